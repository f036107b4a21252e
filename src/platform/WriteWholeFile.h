#pragma once

#include <QByteArray>
#include <QString>

// The step at which a whole-file write failed.
enum class WriteStage { Create, Write, Commit };

// Writes a file whole through a temporary file that replaces the old one only when every byte is on disk.
// On failure the old file (if any) is left as it was, error receives the reason and failedAt (when given)
// the step that failed.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString& error,
                    WriteStage* failedAt = nullptr);
