#pragma once

#include <QString>
#include <QStringList>

// The settings file engine: an in-memory image of the settings file as a list of lines (positions from 1),
// loaded at the first lookup while it is empty, changed line by line and written back by SaveiniFile.
// Section headers ("[Name]") and keys ("Key=") are matched at the start of a line, case ignored; a key is
// searched for only up to the next section header. The file is text in the system code page, CR LF lines.

// The value of the key (everything after the first "=", untrimmed, possibly empty), or def when the
// section or the key is missing. Loads the file first when the image is empty.
QString GetProfileString(const QString& path, const QString& section, const QString& key, const QString& def);
// Appends the section header (and firstLine when it is not empty) unless the section exists.
void WriteProfileSection(const QString& section, const QString& firstLine, const QString& path = QString());
// Sets "Key=value" in the section: replaces the key's first line, else adds it at the end of the section;
// a missing section is appended with the line.
void WriteProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value);
// Empties the image.
void ResetINI();
// Writes the image to the file through a temporary file that replaces it only when complete: a single-space
// line before every section header, other lines without their leading spaces, empty lines left out. Waits
// (asking OK / Cancel) while another program holds the file. False, with the old file intact, when the user
// cancels or the write fails; a failed write is reported. cancelled (when given) tells the two apart: true
// only when the user gave up on a locked file.
bool SaveiniFile(const QString& path, bool* cancelled = nullptr);
// Loads the file into the image, keeping every line that holds something besides spaces. A file that cannot
// be read is reported and the program is ended at once (AppServices::EndProgram); false then.
bool OpenINI(const QString& path);
// The first line from position start that begins with the text (trimmed; "=" appended in key mode), case
// ignored; in key mode a section header ends the search. -1 when there is none.
int FindLine(int start, const QString& text, bool keyMode);
// Inserts a line at a position (0 appends); later lines move down.
void InsertLine(const QString& text, int position);

// The number of lines in the image, and the lines (index 0 holds position 1).
int IniLineCount();
const QStringList& IniLines();
