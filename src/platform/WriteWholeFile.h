#pragma once

#include <QByteArray>
#include <QString>

// Writes a file whole through a temporary file that replaces the old one only when every byte is on disk.
// On failure the old file (if any) is left as it was and error receives the reason.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString& error);
