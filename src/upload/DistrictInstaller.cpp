/*
 * Checks and installs a district list received from the server. BuildFile turns the received text
 * into the file's bytes and refuses a list the district reader would reject. Install writes those
 * bytes to a new file, backs up the current list, renames the new file over it, records the
 * version and calls the reload callback. When the reload reports failure, the backup (or the
 * absence of any list) is restored with the previous version and the reload runs again, so the
 * stored version matches the list on disk.
 */
#include "DistrictInstaller.h"

#include "Clock.h"
#include "Districts.h"
#include "FileRoutines.h"
#include "Project.h"
#include "UploadReply.h"
#include "WriteWholeFile.h"
#include "clsTranslator.h"

#include <QStringList>
#include <utility>

DistrictInstaller::DistrictInstaller(Project& project, std::function<bool()> reload)
    : m_project(project), m_reload(std::move(reload))
{}

QString DistrictInstaller::BackupName(const QDateTime& when)
{
    return QStringLiteral("CopyofDistrictFile") + when.toString(QStringLiteral("ddMMyyHHmmss")) +
           QStringLiteral(".txt");
}

bool DistrictInstaller::BuildFile(const QString& receivedList, QByteArray& bytes, QString& why)
{
    bytes.clear();
    int records = 0;
    // Splitting on LF alone leaves a CR at the end of each CR LF line; turning it into a blank
    // lets the trim below remove it, so "A\r\nB" gives the lines "A" and "B".
    const QStringList pieces = receivedList.split(QLatin1Char('\n'));
    for (int i = 0; i < pieces.size(); ++i) {
        QString line = pieces.at(i);
        line.replace(QLatin1Char('\r'), QLatin1Char(' '));
        int end = int(line.size());
        while (end > 0 && line.at(end - 1) == QLatin1Char(' '))
            --end;
        line.truncate(end);
        if (!Districts::IsDistrictLineValid(line)) {
            why = QStringLiteral("line %1 is not a district line").arg(i + 1);
            return false;
        }
        const QByteArray encoded = clsTranslator::StringToBytes(line);
        // The round trip catches characters that have no byte: if StringToBytes substitutes for
        // one, decoding no longer gives back the same line.
        if (clsTranslator::BytesToString(encoded) != line) {
            why = QStringLiteral("line %1 holds a character outside Windows-1252").arg(i + 1);
            return false;
        }
        // Only record lines are counted; other valid lines are kept, but a list made of them alone
        // is refused.
        if (Districts::IsDistrictRecordLine(line))
            ++records;
        bytes += encoded;
        bytes += "\r\n";
    }
    if (records == 0) {
        why = QStringLiteral("the list holds no district");
        return false;
    }
    return true;
}

bool DistrictInstaller::Install(const QString& receivedList, const QString& version, QString& why)
{
    if (!UploadReply::IsValidListVersion(version)) {
        why = QStringLiteral("the version is not acceptable");
        return false;
    }
    QByteArray bytes;
    if (!BuildFile(receivedList, bytes, why))
        return false;

    const QString files = m_project.GetFilePath();
    const QString newPath = BuildPath(files, NewFileName);
    const QString listPath = BuildPath(files, Districts::DistrictFileName);
    // The backup name carries the time to the second, so an install in another second keeps
    // earlier backups; the RemoveFile below clears a backup of the same second.
    const QString backupPath = BuildPath(files, BackupName(appClock().now()));

    QString error;
    // The list is written to a separate file first, so a failed or partial write leaves the
    // current list untouched; the partial file is removed.
    if (!WriteWholeFile(newPath, bytes, error)) {
        RemoveFile(newPath);
        why = QStringLiteral("writing ") + NewFileName + QStringLiteral(" failed: ") + error;
        return false;
    }
    const bool hadList = FileExists(listPath);
    if (hadList) {
        RemoveFile(backupPath);
        if (!CopyFileTo(listPath, backupPath, true)) {
            RemoveFile(newPath);
            why = QStringLiteral("the backup of the district list could not be written");
            return false;
        }
    }
    if (!RenameFile(newPath, listPath)) {
        RemoveFile(newPath);
        why = QStringLiteral("the new district list could not be put in place");
        return false;
    }
    const QString oldVersion = m_project.DistrictVersion();
    m_project.setDistrictVersion(version);
    // A missing reload callback counts as a failed load, so the install is undone.
    if (m_reload && m_reload())
        return true;

    // The new list does not load: the old one goes back, with its version, and is loaded again.
    if (hadList)
        CopyFileTo(backupPath, listPath, true);
    else
        RemoveFile(listPath);
    m_project.setDistrictVersion(oldVersion);
    // The result of this second reload is not checked; the caller learns only that the new list
    // failed.
    if (m_reload)
        m_reload();
    why = QStringLiteral("the new district list could not be loaded");
    return false;
}
