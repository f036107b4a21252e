#pragma once

#include <QString>

// The program's log: "Quillo_Logging.txt" in the data folder, emptied at each start. Lines are written in
// the system code page (Windows-1252) and end with CR LF. Writing the log never interrupts the caller.

inline const QString LogFileName = QStringLiteral("Quillo_Logging.txt");

// The log file's path: the data folder (appServices().DataPath()) joined with LogFileName; empty while no
// data folder is known.
QString LogFilePath();
// Creates or empties the log and writes its first line ("Log file created ", date and time, " Version ",
// version). Every failure is ignored.
void StartLog();
// Appends the current time, a blank and the text as one line, then lets pending non-input events run once.
// Writes nothing while no data folder is known. False when the line could not be written.
bool WriteLog(const QString& text);
