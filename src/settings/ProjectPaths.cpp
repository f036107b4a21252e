// The data folder and its subfolders, the folders the installation provides, the save and scan folders,
// and the supplementary district lists by period.
#include "Project.h"

#include "CommonRoutines.h"
#include "DefaultFiles.h"
#include "FileRoutines.h"
#include "Prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

namespace {

// The user's desktop folder, or the home folder when there is none, with a trailing separator.
QString desktopFolder()
{
    // No desktop location, or one that does not exist, falls back to the home folder.
    QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (desktop.isEmpty() || !FolderExists(desktop))
        desktop = QDir::homePath();
    if (!desktop.endsWith(QLatin1Char('/')))
        desktop += QLatin1Char('/');
    return desktop;
}

// Creates one folder level. A name that already exists (a file of that name included) counts as done; any
// other failure gives the system's reason.
bool makeFolder(const QString& path, QString& reason)
{
    if (PathExists(path))
        return true;
    std::error_code ec;
    // One level only; the parent must already exist. The path passes as UTF-8.
    std::filesystem::create_directory(std::filesystem::path(path.toStdString()), ec);
    // No error, or the folder appeared anyway (made meanwhile by something else), counts as done.
    if (!ec || PathExists(path))
        return true;
    reason = QString::fromStdString(ec.message());
    return false;
}

// Copied into the Files folder on each start when missing there.
const char* const kDefaultLists[] = {
    "Quillo_Districts.txt",           "Quillo_Name2.txt",
    "Quillo_Supp_Districts.txt",      "Quillo_Supp_Districts_1946.txt",
    "Quillo_Supp_Districts_1965.txt", "Quillo_Supp_Districts_1974.txt",
    "Quillo_Supp_Districts_1993.txt",
};

} // namespace

QString Project::BuildPath(const QString& Path1, const QString& Path2)
{
    return ::BuildPath(Path1, Path2);
}

QString Project::InstalledCommonFolder(const QString& programFolder)
{
    // The compile-time relative path is joined to the program folder and cleaned, so its ".."
    // parts are resolved.
    return QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(QUILLO_COMMON_FROM_PROGRAM)));
}

QString Project::DefaultCommonFolder()
{
    // An installed program finds its shared folder beside it, wherever the installation was put (a package
    // in /usr, a copy unpacked elsewhere); a program run from its build tree uses the source data/ folder.
    const QString beside = QCoreApplication::instance()
                               ? InstalledCommonFolder(QCoreApplication::applicationDirPath())
                               : QString();
    if (!beside.isEmpty() && FolderExists(beside))
        return beside;
    const QString source = QDir::cleanPath(QStringLiteral(QUILLO_SOURCE_DATA_DIR));
    // The source data folder when it exists or when there was no beside-folder; otherwise the
    // beside path, even though it is missing.
    return FolderExists(source) || beside.isEmpty() ? source : beside;
}

void Project::setCommonAppData(const QString& CommAppFolder)
{
    // The shared folder is already the program's own (share/quillo), so no "Quillo" level is added.
    m_CommonAppData = CommAppFolder;
}

QString Project::CopyFromPath() const
{
    const QString originals = BuildPath(m_CommonAppData, QStringLiteral("Quillo_Files/OriginalFiles"));
    if (FolderExists(originals))
        return originals;
    // The program carries its own defaults, so a moved or partly installed program still fills a new folder.
    return DefaultFilesFolder();
}

QString Project::QuilloSysFiles() const
{
    return BuildPath(m_CommonAppData, QStringLiteral("QuilloSystemFiles"));
}

QString Project::IconPath() const
{
    // The system files folder first, then the program folder, else no icon.
    const QString sysIcon = BuildPath(QuilloSysFiles(), QStringLiteral("Quillo.ico"));
    if (FileExists(sysIcon))
        return sysIcon;
    const QString programIcon = BuildPath(m_ProgramFolder, QStringLiteral("Quillo.ico"));
    return FileExists(programIcon) ? programIcon : QString();
}

QString Project::GetOriginalFilesPath() const
{
    return BuildPath(m_DataPath, QStringLiteral("OriginalFiles"));
}

QString Project::SavePath() const
{
    // An empty setting means the data folder's Output subfolder.
    return m_SavePath.isEmpty() ? BuildPath(m_DataPath, QStringLiteral("Output")) : m_SavePath;
}

QString Project::ScanPath() const
{
    // An empty setting means the data folder itself.
    return m_ScanPath.isEmpty() ? m_DataPath : m_ScanPath;
}

void Project::setScanFile(const QString& sFile)
{
    m_ScanFile = sFile;
    // Clearing the scan file also resets its rotation.
    if (sFile.isEmpty())
        m_Rotation = 0;
}

bool Project::ValidDrive(const QString& sPath)
{
    const QString t = sPath.trimmed();
    // The length test uses the untrimmed text, the absolute-path test the trimmed one.
    return sPath.size() >= 2 && QDir::isAbsolutePath(t);
}

void Project::CopyIfMissing(const QString& source, const QString& name, const QString& target)
{
    // "*" copies every file in the source folder and stops at the first copy that fails.
    if (name == QLatin1String("*")) {
        const QStringList files = QDir(source).entryList(QDir::Files, QDir::Name);
        for (const QString& file : files) {
            if (!CopyFileTo(BuildPath(source, file), BuildPath(target, file), false))
                return;
        }
        return;
    }
    const QString to = BuildPath(target, name).trimmed();
    // A single name is copied only when the target does not already hold it.
    if (FileExists(to))
        return;
    CopyFileTo(BuildPath(source, name), to, false);
}

bool Project::GetPathToFolders(bool& DoExit)
{
    // `step` marks the stage for the error message; `reason` is filled by makeFolder.
    int step = 20;
    QString reason;
    auto fail = [&step, &reason]() {
        AppMsgBox(QStringLiteral("Error in GetPathToFolders ") + reason + QStringLiteral(" At line ") +
                      QString::number(step),
                  Prompter::OkOnly, AppTitle);
        return false;
    };

    const QString home = desktopFolder().trimmed();
    m_Home = home;
    const QString source = CopyFromPath();
    QString path = GetUserSetting(QStringLiteral("Quillo"), QStringLiteral("Startup"),
                                  QStringLiteral("DataPath"), QString());
    // A blank value is no value (it would otherwise name a folder of blanks in the current folder).
    if (path.trimmed().isEmpty())
        path.clear();
    if (!path.isEmpty() && !ValidDrive(path)) {
        AppMsgBox(QStringLiteral("Invalid drive letter in registry Datapath ") + path, Prompter::Exclamation,
                  AppTitle);
        path.clear();
    }
    // A cleared or too-short path (under 3 characters) becomes Quillo_Files on the desktop.
    if (path.size() < 3)
        path = BuildPath(home, QStringLiteral("Quillo_Files"));

    step = 150;
    if (!FolderExists(path) && !makeFolder(path, reason))
        return fail();
    const QString files = BuildPath(path, QStringLiteral("Files"));
    step = 170;
    if (!FolderExists(files) && !makeFolder(files, reason))
        return fail();
    for (const char* name : kDefaultLists)
        CopyIfMissing(source, QString::fromLatin1(name), files);

    const QString originals = BuildPath(path, QStringLiteral("OriginalFiles"));
    // The originals folder is filled with every default file only when it is first created; an
    // existing one is left as it is.
    if (!FolderExists(originals)) {
        step = 270;
        if (!makeFolder(originals, reason))
            return fail();
        CopyIfMissing(source, QStringLiteral("*"), originals);
    }
    const QString output = BuildPath(path, QStringLiteral("Output"));
    step = 310;
    if (!FolderExists(output) && !makeFolder(output, reason))
        return fail();

    // Checked again after the creations above; failing here asks the caller to exit.
    if (!FolderExists(path)) {
        AppMsgBox(QStringLiteral("The folder where the data files are stored no longer exists\n"
                                 "It should be ") +
                      path +
                      QStringLiteral("\nI have tried to create a new one but it failed\n"
                                     "This may be due to permissions on the folder or perhaps\n"
                                     "your anti-virus. Check that you may create and write to that folder "
                                     "and its parent folder.\n"),
                  Prompter::Critical, AppTitle);
        DoExit = true;
        return false;
    }

    // Written (and flushed to the disk) only when it changed: most starts find it as they left it.
    if (GetUserSetting(QStringLiteral("Quillo"), QStringLiteral("Startup"), QStringLiteral("DataPath")) !=
        path)
        SaveUserSetting(QStringLiteral("Quillo"), QStringLiteral("Startup"), QStringLiteral("DataPath"),
                        path);
    m_DataPath = path;
    m_FilesPath = files;

    const QString target = BuildPath(path, iniName());
    const QString from = BuildPath(source, iniName());
    // The settings file is copied only when the data folder lacks one and the source has one.
    if (!FileExists(target) && FileExists(from))
        CopyFileTo(from, target, true);
    return true;
}

bool Project::GoToSaveDir()
{
    QString folder = SavePath();
    // A missing or under-two-character save folder reverts to the data folder's Output subfolder,
    // which becomes the stored save path.
    if (!FolderExists(folder) || folder.size() < 2) {
        const QString old = folder;
        m_SavePath = BuildPath(m_DataPath, QStringLiteral("Output"));
        folder = m_SavePath;
        if (!FolderExists(folder)) {
            AppMsgBox(
                QStringLiteral("Your Save folder ") + folder +
                    QStringLiteral(" no longer exists or is invalid.\nI cannot find a valid save folder."),
                Prompter::Exclamation, AppTitle);
            // Every path returns true, this one included; only the messages tell the outcomes
            // apart.
            return true;
        }
        AppMsgBox(QStringLiteral("Your Save folder ") + old +
                      QStringLiteral(" no longer exists or is invalid.\nI have reverted to saving in ") +
                      folder,
                  Prompter::Exclamation, AppTitle);
    }
    if (!QDir::setCurrent(folder)) {
        AppMsgBox(QStringLiteral("Error 76 (Path not found) in procedure GoToSaveDir"), Prompter::OkOnly,
                  AppTitle);
    }
    return true;
}

void Project::GoToFileDir()
{
    if (!QDir::setCurrent(GetFilePath())) {
        AppMsgBox(QStringLiteral("Error 76 (Path not found) in procedure GoToFileDir.\nPath=") +
                      GetFilePath(),
                  Prompter::OkOnly, AppTitle);
    }
}

// Example: 1946 with quarter 1 or 2 gives 1 and with 3 or 4 gives 2; quarter 0 counts as early.
// 1993 gives 4 for type 3 and 5 otherwise. No year gives 5.
int Project::iSuppRange() const
{
    const int y = m_iYear;
    const int q = m_Qtr;
    if (y <= 0)
        return 5;
    if (y <= 1945)
        return 1;
    if (y == 1946)
        return q <= 2 ? 1 : 2;
    if (y <= 1964)
        return 2;
    if (y == 1965)
        return q <= 1 ? 2 : 3;
    if (y <= 1973)
        return 3;
    if (y == 1974)
        return q <= 1 ? 3 : 4;
    if (y <= 1992)
        return 4;
    if (y == 1993 && m_KVXType == 3)
        return 4;
    return 5;
}

QString Project::SuppName(int iSuppNum) const
{
    // Takes either the range number (0 counts as 1) or the year the range starts; anything else
    // reports the error and gives no name.
    switch (iSuppNum) {
    case 0:
    case 1:
        return QStringLiteral("Quillo_Supp_Districts.txt");
    case 2:
    case 1946:
        return QStringLiteral("Quillo_Supp_Districts_1946.txt");
    case 3:
    case 1965:
        return QStringLiteral("Quillo_Supp_Districts_1965.txt");
    case 4:
    case 1974:
        return QStringLiteral("Quillo_Supp_Districts_1974.txt");
    case 5:
    case 1993:
        return QStringLiteral("Quillo_Supp_Districts_1993.txt");
    default:
        AppMsgBox(QStringLiteral("invalid suppname requested - ") + QString::number(iSuppNum),
                  Prompter::OkOnly, AppTitle);
        return QString();
    }
}

QString Project::SuppPath(int iRangeNum) const
{
    // Zero or a negative number means the range for the current year and quarter.
    const int range = iRangeNum <= 0 ? iSuppRange() : iRangeNum;
    return range >= 1 && range <= SuppCount ? m_SuppPaths[size_t(range)].trimmed() : QString();
}

void Project::SetSuppPaths()
{
    // Must follow GetPathToFolders, which sets the Files folder these paths are built in.
    for (int range = 1; range <= SuppCount; ++range)
        m_SuppPaths[size_t(range)] = BuildPath(m_FilesPath, SuppName(range));
}
