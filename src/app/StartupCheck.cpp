/*
 * Checks and repairs the data folder before the program runs. Startup_Check runs AllFilesPresent
 * on the data path, has FileCreator write the defaults for any missing entries, and checks again.
 * It then stores the folder in the per-user settings, reloads and rewrites the folder's settings
 * file, and reports any failure with its error and step number. CheckPath and addMissing build the
 * missing list that MissFile and iMissCount read back. ChangeiniPaths only repoints the project's
 * paths in memory.
 */
#include "StartupCheck.h"

#include "CommonRoutines.h"
#include "FileCreator.h"
#include "FileRoutines.h"
#include "Project.h"
#include "Prompter.h"
#include "mdINIBas.h"

#include <QFileInfo>

namespace {
const char* const DataFiles[] = {"Quillo_Districts.txt", "Quillo_Name2.txt"};
// The error numbers of the reports: a missing folder, and a file or store that cannot be read or written.
constexpr int PathNotFound = 76;
constexpr int FileAccessError = 75;
} // namespace

QString StartupCheck::MissFile(int iwhich) const
{
    // Entries are stored from index 1 (see addMissing), so index 0 is always an empty text.
    if (iwhich < 0 || iwhich >= int(m_missing.size()))
        return QString();
    return m_missing[std::size_t(iwhich)];
}

void StartupCheck::addMissing(const QString& path)
{
    // The count is raised before the store, so the first missing path lands at index 1. With 13
    // slots, the 13th missing path makes the count 13, the vector grows to 19, and the path is
    // stored at 13.
    ++m_missCount;
    if (m_missCount >= int(m_missing.size()))
        m_missing.resize(std::size_t(m_missCount) + 6);
    m_missing[std::size_t(m_missCount)] = path;
}

void StartupCheck::CheckPath(const QString& folder, const QString& name)
{
    const QString path = Project::BuildPath(folder, name);
    if (!PathExists(path))
        addMissing(path);
}

int StartupCheck::AllFilesPresent(const QString& sPath)
{
    // Each call starts a fresh list of 13 empty slots, so MissFile only reports this call's
    // results.
    m_missing.assign(13, QString());
    m_missCount = 0;
    // A path under two characters counts as blank; it is reported as one entry and nothing else is
    // checked.
    if (sPath.size() < 2) {
        addMissing(BlankPath);
        return m_missCount;
    }
    CheckPath(sPath, QString());
    CheckPath(sPath, QStringLiteral("Files"));
    // Without the folder or its Files sub-folder, nothing below them can exist, so the check stops
    // there.
    if (m_missCount > 0)
        return m_missCount;
    CheckPath(sPath, QStringLiteral("Output"));
    CheckPath(sPath, QStringLiteral("OriginalFiles"));
    const QString files = Project::BuildPath(sPath, QStringLiteral("Files"));
    for (const char* name : DataFiles)
        CheckPath(files, QString::fromLatin1(name));
    for (int n = 1; n <= Project::SuppCount; ++n)
        CheckPath(files, m_project ? m_project->SuppName(n) : QString());
    return m_missCount;
}

bool StartupCheck::CheckIniPaths(bool bFix)
{
    Q_UNUSED(bFix)
    return false;
}

bool StartupCheck::ChangeiniPaths(const QString& sPath)
{
    if (FolderExists(sPath)) {
        m_project->setFilesPath(Project::BuildPath(sPath, QStringLiteral("Files")));
        m_project->setDataPath(sPath);
        return true;
    }
    AppMsgBox(QStringLiteral("Error Changing ini Paths, new folder not found - ") + sPath, Prompter::Critical,
              AppTitle);
    return false;
}

void StartupCheck::reportError(int number, const QString& description, int line) const
{
    AppMsgBox(QStringLiteral("Error ") + QString::number(number) + QStringLiteral(" (") + description +
                  QStringLiteral(") in Startup_Check") + QStringLiteral(" Line=") + QString::number(line),
              Prompter::Critical, AppTitle + QStringLiteral(" Startup Checker"));
}

bool StartupCheck::Startup_Check()
{
    const QString named = m_project->DataPath().trimmed();
    const QFileInfo info(named);
    // The report uses step 30, the first of the numbered steps.
    if (named.isEmpty() || !info.isDir()) {
        reportError(PathNotFound, QStringLiteral("Path not found"), 30);
        return false;
    }
    const QString folder = info.absoluteFilePath();
    if (AllFilesPresent(folder) == 0)
        return true;

    {
        FileCreator creator;
        creator.setaProject(m_project);
        creator.setSourceFolder(m_source);
        creator.CreateAllNeededFiles(folder);
    }
    // A folder that is still incomplete after the repair fails the start, and nothing is stored.
    if (AllFilesPresent(folder) > 0)
        return false;

    // Each later step that fails is reported with its step number, and the folder counts as not ready.
    m_project->setDataPath(folder);
    if (!SaveUserSetting(AppTitle, QStringLiteral("Startup"), QStringLiteral("DataPath"), folder)) {
        reportError(FileAccessError, QStringLiteral("the per-user settings could not be written"), 160);
        return false;
    }
    m_project->setGetDistrictFile(true);
    // The settings are read afresh from the folder's own file, not from an image loaded earlier.
    ResetINI();
    if (!m_project->GetRegistryValues()) {
        reportError(FileAccessError,
                    QStringLiteral("the settings file ") + m_project->SettingsFilePath() +
                        QStringLiteral(" could not be read"),
                    180);
        return false;
    }
    // Set again after the read, so the repaired folder is the one in use whatever the settings
    // file held.
    m_project->setDataPath(folder);
    m_project->setFilesPath(Project::BuildPath(folder, QStringLiteral("Files")));
    m_project->SetRegistryValues();
    // A settings file that another program keeps locked, and that the user gives up on, stays as it was:
    // the folder itself is complete, so the start goes on.
    const QString settingsFile = Project::BuildPath(folder, Project::iniName());
    bool cancelled = false;
    // A write the user cancelled is not an error. Only a failure without cancelling stops the
    // start.
    if (!SaveiniFile(settingsFile, &cancelled) && !cancelled) {
        reportError(FileAccessError,
                    QStringLiteral("the settings file ") + settingsFile +
                        QStringLiteral(" could not be written"),
                    270);
        return false;
    }
    return true;
}
