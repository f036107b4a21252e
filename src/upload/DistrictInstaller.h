#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

class Project;

// Puts a district list received from the server in place of "Quillo_Districts.txt" in the "Files" folder:
// the list and its version are checked before anything is touched, the new file is written whole, the old
// list is copied to a dated backup, the new file is renamed over the list, the version stored and the list
// reloaded. When any step fails the old list and version are kept, or put back.
class DistrictInstaller
{
public:
    static inline const QString NewFileName = QStringLiteral("NewDistrictFile.txt");
    // The line added to an outcome when a received list was not installed.
    static inline const QString NotInstalledText =
        QStringLiteral("The District File received could not be installed; your existing one was kept.");

    // reload: loads the district list anew (Districts.Read_Districts); false when it cannot.
    DistrictInstaller(Project& project, std::function<bool()> reload);

    // Installs the list (its lines joined by CR LF or LF) as version `version`. False when the list or the
    // version was refused or a step failed; `why` then tells which, for the log.
    bool Install(const QString& receivedList, const QString& version, QString& why);

    // "CopyofDistrictFile" + day, month, two-digit year, hour, minute, second + ".txt".
    static QString BackupName(const QDateTime& when);
    // The bytes of the file to write: each line with its CRs turned to blanks and trailing blanks removed,
    // ended by CR LF, in Windows-1252. False when a line breaks the district reader's rules, a character has
    // no Windows-1252 byte, or no line is a district at all.
    static bool BuildFile(const QString& receivedList, QByteArray& bytes, QString& why);

private:
    Project& m_project;
    std::function<bool()> m_reload;
};
