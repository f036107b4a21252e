#pragma once

#include <QString>

// File tests and file operations. None of them shows a message: a refusal of the file system gives false.

// Joins a folder and a name with exactly one '/' between them; an empty folder gives the name unchanged.
// The name may hold several levels.
QString BuildPath(const QString& Path1, const QString& Path2);

// True for a path that starts at the root folder, as every path from a file dialog does. Qt also takes a
// name beginning with ':' for a whole path (its built-in resources), which on disk is a name in the current
// folder; that is not one.
bool IsWholePath(const QString& path);

// True when a file or folder of that name exists.
bool PathExists(const QString& path);
// True when the path exists and is not a folder.
bool FileExists(const QString& path);
// True when the path exists and is a folder.
bool FolderExists(const QString& path);
// Deletes an existing file; false for a missing file, a folder or a failed deletion.
bool RemoveFile(const QString& path);
// Moves a file to a new name, replacing a file of that name. The replaced file is only gone once the move
// has succeeded; a failed move leaves both files as they were and gives false.
bool RenameFile(const QString& oldPath, const QString& newPath);
// Copies a file; an existing target is replaced only when overwrite is set (else false, target untouched).
// The target is written whole or not at all. The source may be one of the program's built-in files.
bool CopyFileTo(const QString& source, const QString& target, bool overwrite);
// True when the file cannot be opened for reading (missing, no permission) or another program holds a lock
// on it.
bool FileInUse(const QString& path);
// The long form of a path written with short names: paths here have no short names, so the path itself.
QString GetLongPath(const QString& path);
