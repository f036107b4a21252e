#pragma once

#include <QByteArray>
#include <QString>

// The step at which a whole-file write failed. At FolderSync the new file has already replaced the old one;
// only flushing the folder that holds it to the disk failed.
enum class WriteStage { Create, Write, Commit, FolderSync };

// How far a whole-file write goes before it reports success.
enum class WriteDurability {
    // The new file has replaced the old one: it survives the program being killed.
    Replaced,
    // Also flushed to the disk, file and folder: it survives a power cut or a system crash.
    OnDisk,
};

// Writes a file whole through a temporary file that replaces the old one only when every byte is written.
// On failure error receives the reason and failedAt (when given) the step that failed; the old file (if any)
// is left as it was, except at FolderSync.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString& error,
                    WriteStage* failedAt = nullptr, WriteDurability durability = WriteDurability::Replaced);

// Flushes a folder's entries (a file created, renamed or removed in it) to the disk.
bool SyncFolder(const QString& folder, QString& error);
