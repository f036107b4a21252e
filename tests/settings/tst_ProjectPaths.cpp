/*
 * Tests how Project finds, creates and fills its data folder, picks its default-file source, and
 * maps header years to supplementary district lists. Each test builds a ProjectWorld or PathsWorld
 * in a scratch folder and calls a Project method, mostly GetPathToFolders or a path accessor. It
 * then checks folders, file contents, the DataPath held in the settings store, and the prompts the
 * world's prompter recorded. PathsWorld points HOME and XDG_CONFIG_HOME into the scratch folder,
 * and GoToSaveDir changes the current directory, so init and cleanup save and restore all three
 * around every test. Where a message is expected, the test queues an Ok answer before the call.
 */
#include "CommonRoutines.h"
#include "DefaultFiles.h"
#include "IniSettingsStore.h"
#include "TestRegistry.h"
#include "tst_ProjectSupport.h"

#include <QFileInfo>
#include <QTest>

// The data folder: finding, creating and filling it; the folders the installation provides; the save
// folder; the supplementary district lists by period.
class TestProjectPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void firstStartCreatesAndFillsTheDataFolder();
    void builtInDefaultsAreTheDataFolderFiles();
    void firstStartWithoutInstalledFiles();
    void existingFilesAreNeverOverwritten();
    void registeredDataPath_data();
    void registeredDataPath();
    void registeredFolderWithoutParent();
    void unchangedDataPathIsNotRewritten();
    void fileInTheWayOfTheFilesFolder();
    void defaultFileSource();
    void installedCommonFolder_data();
    void installedCommonFolder();
    void iconPath();
    void saveAndScanFolders();
    void goToSaveDirFallsBack();
    void validDrive_data();
    void validDrive();
    void suppRange_data();
    void suppRange();
    void suppNames_data();
    void suppNames();
    void suppPathFollowsHeader();

private:
    // HOME as it was before the test; PathsWorld overwrites it, so cleanup puts it back.
    QByteArray m_home;
    // qgetenv gives an empty array both when the variable is unset and when it is empty, so
    // cleanup treats both alike and unsets it.
    QByteArray m_config;
    // Current directory before the test; GoToSaveDir moves it into the save folder.
    QString m_cwd;
};

namespace {

// The seven list files expected in the Files folder. Together with the ini file they are the eight
// built-in defaults, and with Extra.txt they are the nine files of the originals folder.
const char* const kLists[] = {
    "Quillo_Districts.txt",           "Quillo_Name2.txt",
    "Quillo_Supp_Districts.txt",      "Quillo_Supp_Districts_1946.txt",
    "Quillo_Supp_Districts_1965.txt", "Quillo_Supp_Districts_1974.txt",
    "Quillo_Supp_Districts_1993.txt",
};

// A home folder without a desktop, and a shared folder holding the site's own default files.
struct PathsWorld : ProjectWorld
{
    // Scratch home exported as HOME, so the default data folder becomes home/Quillo_Files.
    QString home;
    QString common;
    // Its existence is what makes CopyFromPath choose the site folder over the built-in files, as
    // defaultFileSource shows.
    QString siteDefaults;

    // Each list is written as "default <name>", so a copy can be traced to the site folder and not
    // the built-in files. The data and files paths are cleared so GetPathToFolders behaves as on a
    // first start.
    PathsWorld()
    {
        home = platform.dir() + QStringLiteral("/home");
        common = platform.dir() + QStringLiteral("/common");
        siteDefaults = BuildPath(common, QStringLiteral("Quillo_Files/OriginalFiles"));
        QDir().mkpath(home);
        qputenv("HOME", home.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (platform.dir() + QStringLiteral("/config")).toLocal8Bit());
        for (const char* name : kLists)
            writeFile(BuildPath(siteDefaults, QString::fromLatin1(name)), QByteArray("default ") + name);
        // CRLF ini content that firstStartCreatesAndFillsTheDataFolder compares byte for byte
        // after the copy.
        writeFile(BuildPath(siteDefaults, Project::iniName()), "[Startup]\r\nTranscriber=Default\r\n");
        // Not one of the known lists; its presence in the originals folder shows that the whole
        // site folder is copied there.
        writeFile(BuildPath(siteDefaults, QStringLiteral("Extra.txt")), "extra");
        project.setCommonAppData(common);
        project.setDataPath(QString());
        project.setFilesPath(QString());
    }
    // Folder GetPathToFolders settles on when nothing valid is registered.
    QString dataFolder() const { return BuildPath(home, QStringLiteral("Quillo_Files")); }
    QString registered() const
    {
        // Reads the stored DataPath so tests can check what GetPathToFolders wrote back to the
        // store.
        return platform.store->value(QStringLiteral("Quillo"), QStringLiteral("Startup_tester"),
                                     QStringLiteral("DataPath"));
    }
};

} // namespace

void TestProjectPaths::init()
{
    m_home = qgetenv("HOME");
    m_config = qgetenv("XDG_CONFIG_HOME");
    m_cwd = QDir::currentPath();
}

void TestProjectPaths::cleanup()
{
    qputenv("HOME", m_home);
    // An originally empty value is unset instead of being restored as an empty string.
    if (m_config.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", m_config);
    QDir::setCurrent(m_cwd);
}

// With nothing registered and the site folder present, a first start must raise no prompt. It must
// register home/Quillo_Files, copy the lists into Files and everything into OriginalFiles, and
// create Output.
void TestProjectPaths::firstStartCreatesAndFillsTheDataFolder()
{
    PathsWorld w;
    Project& p = w.project;
    bool doExit = false;
    QVERIFY(p.GetPathToFolders(doExit));
    QVERIFY(!doExit);
    QVERIFY(w.prompts.prompts().isEmpty());
    const QString data = w.dataFolder();
    // Home is reported with a trailing separator, unlike the other paths.
    QCOMPARE(p.Home(), w.home + QStringLiteral("/"));
    QCOMPARE(p.DataPath(), data);
    QCOMPARE(p.FilesPath(), BuildPath(data, QStringLiteral("Files")));
    QCOMPARE(p.GetOriginalFilesPath(), BuildPath(data, QStringLiteral("OriginalFiles")));
    QCOMPARE(w.registered(), data);
    for (const char* name : kLists) {
        QCOMPARE(ProjectWorld::readFile(BuildPath(p.FilesPath(), QString::fromLatin1(name))),
                 QByteArray("default ") + name);
    }
    // 9 = the seven lists + the ini file + Extra.txt.
    QCOMPARE(QDir(p.GetOriginalFilesPath()).entryList(QDir::Files).size(), 9);
    QVERIFY(FileExists(BuildPath(p.GetOriginalFilesPath(), QStringLiteral("Extra.txt"))));
    QVERIFY(FolderExists(BuildPath(data, QStringLiteral("Output"))));
    QCOMPARE(ProjectWorld::readFile(BuildPath(data, Project::iniName())),
             QByteArray("[Startup]\r\nTranscriber=Default\r\n"));
    // The save path defaults to the Output folder created above.
    QCOMPARE(p.SavePath(), BuildPath(data, QStringLiteral("Output")));
}

// The program's built-in default folder holds exactly the seven lists and the ini file, each
// identical to its copy in the source data folder.
void TestProjectPaths::builtInDefaultsAreTheDataFolderFiles()
{
    QStringList names;
    for (const char* name : kLists)
        names << QString::fromLatin1(name);
    names << Project::iniName();
    // Sorted to match the QDir::Name order of entryList.
    names.sort();
    QCOMPARE(QDir(DefaultFilesFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
             names);
    for (const QString& name : names) {
        const QByteArray built = ProjectWorld::readFile(BuildPath(DefaultFilesFolder(), name));
        // Two failed reads would both be empty and compare equal, so emptiness is rejected first.
        QVERIFY2(!built.isEmpty(), qPrintable(name));
        QCOMPARE(built, ProjectWorld::readFile(BuildPath(QStringLiteral(QUILLO_SOURCE_DATA_DIR), name)));
    }
}

// With the shared folder and program folder both pointing at nothing, the copy falls back to the
// built-in files.
void TestProjectPaths::firstStartWithoutInstalledFiles()
{
    // A program moved away from its installation: no shared folder, no folder beside the program.
    PathsWorld w;
    Project& p = w.project;
    p.setCommonAppData(w.platform.dir() + QStringLiteral("/not-installed"));
    p.setProgramFolder(w.platform.dir() + QStringLiteral("/moved"));
    bool doExit = false;
    QVERIFY(p.GetPathToFolders(doExit));
    QVERIFY(w.prompts.prompts().isEmpty());
    const QString data = w.dataFolder();
    const QString source = QStringLiteral(QUILLO_SOURCE_DATA_DIR);
    QStringList all;
    for (const char* name : kLists) {
        const QString list = QString::fromLatin1(name);
        all << list;
        QCOMPARE(ProjectWorld::readFile(BuildPath(p.FilesPath(), list)),
                 ProjectWorld::readFile(BuildPath(source, list)));
    }
    all << Project::iniName();
    // Sorted so it can be compared with the name-ordered listing below.
    all.sort();
    QCOMPARE(ProjectWorld::readFile(BuildPath(data, Project::iniName())),
             ProjectWorld::readFile(BuildPath(source, Project::iniName())));
    // The originals folder holds a copy of every default file, and nothing else.
    QCOMPARE(QDir(p.GetOriginalFilesPath()).entryList(QDir::Files, QDir::Name), all);
    for (const QString& name : all) {
        const QString copy = BuildPath(p.GetOriginalFilesPath(), name);
        QCOMPARE(ProjectWorld::readFile(copy), ProjectWorld::readFile(BuildPath(source, name)));
        // The copies are the user's own files, free to change (the built-in ones read as read-only).
        QVERIFY2(QFile::permissions(copy) & QFileDevice::WriteOwner, qPrintable(copy));
    }
    // The copy in Files must be writable too, not only the one in OriginalFiles.
    QVERIFY(QFile::permissions(BuildPath(p.FilesPath(), QStringLiteral("Quillo_Name2.txt"))) &
            QFileDevice::WriteOwner);
}

// Files the user already has survive a start. Missing lists are still added, and a present
// originals folder is left empty.
void TestProjectPaths::existingFilesAreNeverOverwritten()
{
    PathsWorld w;
    Project& p = w.project;
    const QString data = w.dataFolder();
    ProjectWorld::writeFile(BuildPath(data, QStringLiteral("Files/Quillo_Name2.txt")), "my names");
    ProjectWorld::writeFile(BuildPath(data, Project::iniName()), "[Startup]\r\nTranscriber=Mine\r\n");
    QDir().mkpath(BuildPath(data, QStringLiteral("OriginalFiles")));
    bool doExit = false;
    QVERIFY(p.GetPathToFolders(doExit));
    QCOMPARE(ProjectWorld::readFile(BuildPath(data, QStringLiteral("Files/Quillo_Name2.txt"))),
             QByteArray("my names"));
    QCOMPARE(ProjectWorld::readFile(BuildPath(data, Project::iniName())),
             QByteArray("[Startup]\r\nTranscriber=Mine\r\n"));
    QVERIFY(FileExists(BuildPath(data, QStringLiteral("Files/Quillo_Districts.txt"))));
    // An originals folder that exists already is not refilled, even when empty.
    QVERIFY(QDir(BuildPath(data, QStringLiteral("OriginalFiles"))).entryList(QDir::Files).isEmpty());
}

void TestProjectPaths::registeredDataPath_data()
{
    // message: one "Invalid drive letter" prompt is expected; useDefault: the stored value is
    // replaced by the default data folder.
    QTest::addColumn<QString>("value"); // "@" stands for the scratch folder
    QTest::addColumn<bool>("message");
    QTest::addColumn<bool>("useDefault");

    QTest::newRow("absolute folder") << "@/elsewhere/MyQuillo" << false << false;
    // Relative paths and Windows drive forms are rejected with a message. A too-short absolute
    // path or blanks fall back silently.
    QTest::newRow("relative path") << "relative/path" << true << true;
    QTest::newRow("drive letter and colon") << "C:" << true << true;
    QTest::newRow("absolute but too short") << "/a" << false << true;
    QTest::newRow("windows drive path") << "C:\\Quillo" << true << true;
    QTest::newRow("blank") << "   " << false << true;
}

void TestProjectPaths::registeredDataPath()
{
    QFETCH(QString, value);
    QFETCH(bool, message);
    QFETCH(bool, useDefault);
    PathsWorld w;
    value.replace(QLatin1Char('@'), w.platform.dir());
    QDir().mkpath(w.platform.dir() + QStringLiteral("/elsewhere"));
    // Stored before GetPathToFolders runs, so it is read as the registered value.
    SaveUserSetting(QStringLiteral("Quillo"), QStringLiteral("Startup"), QStringLiteral("DataPath"), value);
    // An answer is queued only when a prompt is expected; the count check below catches any extra
    // prompt.
    if (message)
        w.prompts.answer(Prompter::Ok);
    bool doExit = false;
    QVERIFY(w.project.GetPathToFolders(doExit));
    QCOMPARE(w.project.DataPath(), useDefault ? w.dataFolder() : value);
    // The value settled on is written back either way, so the store always matches DataPath
    // afterwards.
    QCOMPARE(w.registered(), w.project.DataPath());
    QCOMPARE(w.prompts.prompts().size(), message ? 1 : 0);
    if (message) {
        QCOMPARE(w.prompts.texts().first(),
                 QStringLiteral("Invalid drive letter in registry Datapath ") + value);
    }
}

// A start that finds the data folder where the store says leaves the store's file alone.
void TestProjectPaths::unchangedDataPathIsNotRewritten()
{
    // Counts sync calls, so the test can see whether the second start wrote to the store at all.
    struct CountingStore : IniSettingsStore
    {
        using IniSettingsStore::IniSettingsStore;
        bool sync() override
        {
            ++syncs;
            return IniSettingsStore::sync();
        }
        int syncs = 0;
    };
    PathsWorld w;
    bool doExit = false;
    QVERIFY(w.project.GetPathToFolders(doExit));
    const QString data = w.registered();
    QCOMPARE(data, w.dataFolder());

    // Opened on the folder of the world store's file, so it sees the DataPath registered by the
    // first start.
    CountingStore store(QFileInfo(w.platform.store->fileName(QStringLiteral("Quillo"))).path());
    setSettingsStore(&store);
    Project again;
    QVERIFY(again.GetPathToFolders(doExit));
    // The world store is put back before the comparisons, since a failing QCOMPARE returns at
    // once.
    setSettingsStore(w.platform.store.get());
    QCOMPARE(again.DataPath(), data);
    // A registered path that is found unchanged must cause no sync.
    QCOMPARE(store.syncs, 0);
}

// A registered folder whose parent does not exist makes GetPathToFolders return false without
// asking to exit. The error is shown once and DataPath stays empty.
void TestProjectPaths::registeredFolderWithoutParent()
{
    PathsWorld w;
    const QString value = w.platform.dir() + QStringLiteral("/missing/parent/Quillo_Files");
    SaveUserSetting(QStringLiteral("Quillo"), QStringLiteral("Startup"), QStringLiteral("DataPath"), value);
    w.prompts.answer(Prompter::Ok);
    bool doExit = false;
    QVERIFY(!w.project.GetPathToFolders(doExit));
    QVERIFY(!doExit);
    QCOMPARE(w.prompts.texts(),
             QStringList{QStringLiteral("Error in GetPathToFolders No such file or directory At line 150")});
    QCOMPARE(w.project.DataPath(), QString());
}

// A plain file sitting where the data folder should be fails the same way, and the file is left as
// it was.
void TestProjectPaths::fileInTheWayOfTheFilesFolder()
{
    PathsWorld w;
    ProjectWorld::writeFile(w.dataFolder(), "a file, not a folder");
    w.prompts.answer(Prompter::Ok);
    bool doExit = false;
    QVERIFY(!w.project.GetPathToFolders(doExit));
    QVERIFY(!doExit);
    QCOMPARE(w.prompts.texts(),
             QStringList{QStringLiteral("Error in GetPathToFolders Not a directory At line 170")});
    QCOMPARE(ProjectWorld::readFile(w.dataFolder()), QByteArray("a file, not a folder"));
}

// CopyFromPath prefers the site's OriginalFiles folder under the shared folder and otherwise uses
// the built-in files.
void TestProjectPaths::defaultFileSource()
{
    ProjectWorld w;
    Project& p = w.project;
    const QString common = w.platform.dir() + QStringLiteral("/common");
    // Nothing installed: the program's built-in files.
    QCOMPARE(p.CopyFromPath(), DefaultFilesFolder());
    // Default files lying loose in the shared folder or beside the program are not looked for.
    ProjectWorld::writeFile(BuildPath(common, Project::iniName()), "x");
    // Loose defaults in the shared folder or in the program's OriginalFiles folder do not count.
    ProjectWorld::writeFile(BuildPath(p.ProgramFolder(), QStringLiteral("OriginalFiles/Quilloini.txt")), "x");
    QCOMPARE(p.CopyFromPath(), DefaultFilesFolder());
    // A folder of the site's own defaults wins.
    QDir().mkpath(BuildPath(common, QStringLiteral("Quillo_Files/OriginalFiles")));
    QCOMPARE(p.CopyFromPath(), BuildPath(common, QStringLiteral("Quillo_Files/OriginalFiles")));
    // The system files folder sits directly under the shared folder.
    QCOMPARE(p.QuilloSysFiles(), BuildPath(common, QStringLiteral("QuilloSystemFiles")));
}

// The shared folder of an installed program lies beside its bin folder, wherever the installation was put.
void TestProjectPaths::installedCommonFolder_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("common");
    QTest::newRow("package") << QStringLiteral("/usr/bin") << QStringLiteral("/usr/share/quillo");
    QTest::newRow("trailing separator")
        << QStringLiteral("/opt/quillo/bin/") << QStringLiteral("/opt/quillo/share/quillo");
    QTest::newRow("unpacked elsewhere")
        << QStringLiteral("/tmp/root/usr/bin") << QStringLiteral("/tmp/root/usr/share/quillo");
}

// A pure string mapping that replaces the final bin with share/quillo. For example,
// "/opt/quillo/bin/" ignores the trailing separator and gives "/opt/quillo/share/quillo".
void TestProjectPaths::installedCommonFolder()
{
    QFETCH(QString, programFolder);
    QFETCH(QString, common);
    QCOMPARE(Project::InstalledCommonFolder(programFolder), common);
}

// IconPath is empty without an icon and finds one beside the program. When both exist, the
// system-files icon wins.
void TestProjectPaths::iconPath()
{
    ProjectWorld w;
    Project& p = w.project;
    QCOMPARE(p.IconPath(), QString());
    const QString programIcon = BuildPath(p.ProgramFolder(), QStringLiteral("Quillo.ico"));
    ProjectWorld::writeFile(programIcon, "icon");
    QCOMPARE(p.IconPath(), programIcon);
    const QString sysIcon = BuildPath(p.QuilloSysFiles(), QStringLiteral("Quillo.ico"));
    ProjectWorld::writeFile(sysIcon, "icon");
    QCOMPARE(p.IconPath(), sysIcon);
}

// Save and scan paths default to Output and the data folder. Clearing the scan file resets
// rotation to 0, while setting a name keeps 90.
void TestProjectPaths::saveAndScanFolders()
{
    ProjectWorld w;
    Project& p = w.project;
    QCOMPARE(p.SavePath(), BuildPath(w.data, QStringLiteral("Output")));
    QCOMPARE(p.ScanPath(), w.data);
    p.setSavePath(QStringLiteral("/srv/out"));
    p.setScanPath(QStringLiteral("/srv/scans"));
    QCOMPARE(p.SavePath(), QStringLiteral("/srv/out"));
    QCOMPARE(p.ScanPath(), QStringLiteral("/srv/scans"));
    p.setRotation(90);
    p.setScanFile(QStringLiteral("a.tif"));
    QCOMPARE(p.Rotation(), 90.0f);
    p.setScanFile(QString());
    QCOMPARE(p.Rotation(), 0.0f);
}

// GoToSaveDir returns true in every case shown.
void TestProjectPaths::goToSaveDirFallsBack()
{
    ProjectWorld w;
    Project& p = w.project;
    const QString output = BuildPath(w.data, QStringLiteral("Output"));
    const QString gone = w.platform.dir() + QStringLiteral("/gone");

    // Neither the stored folder nor the output folder: one message, the current folder unchanged.
    p.setSavePath(gone);
    w.prompts.answer(Prompter::Ok);
    const QString before = QDir::currentPath();
    QVERIFY(p.GoToSaveDir());
    // When Output is missing too, the message names the output folder, not the stale stored path.
    QCOMPARE(w.prompts.texts().last(), QStringLiteral("Your Save folder ") + output +
                                           QStringLiteral(" no longer exists or is invalid.\nI cannot find a "
                                                          "valid save folder."));
    QCOMPARE(QDir::currentPath(), before);

    // The output folder exists: it is stored, announced and made current.
    QDir().mkpath(output);
    p.setSavePath(gone);
    w.prompts.answer(Prompter::Ok);
    QVERIFY(p.GoToSaveDir());
    // When Output exists, the message names the stale path that was replaced.
    QCOMPARE(w.prompts.texts().last(), QStringLiteral("Your Save folder ") + gone +
                                           QStringLiteral(" no longer exists or is invalid.\nI have reverted "
                                                          "to saving in ") +
                                           output);
    QCOMPARE(p.SavePath(), output);
    // Compared in canonical form so a scratch folder reached through a symbolic link still
    // matches.
    QCOMPARE(QDir::currentPath(), QDir(output).canonicalPath());

    // A folder that exists is simply made current.
    QVERIFY(p.GoToSaveDir());
    // Two prompts in all: the third call, on a valid folder, adds none.
    QCOMPARE(w.prompts.prompts().size(), 2);
}

// Leading blanks are tolerated. "/" alone, relative paths, drive-letter paths and the empty string
// are rejected.
void TestProjectPaths::validDrive_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("valid");
    QTest::newRow("absolute") << "/home/me/Quillo_Files" << true;
    QTest::newRow("absolute after blanks") << "  /data" << true;
    QTest::newRow("root only") << "/" << false;
    QTest::newRow("relative") << "data/Quillo" << false;
    QTest::newRow("drive letter") << "C:\\Quillo" << false;
    QTest::newRow("empty") << "" << false;
}

void TestProjectPaths::validDrive()
{
    QFETCH(QString, path);
    QFETCH(bool, valid);
    QCOMPARE(Project::ValidDrive(path), valid);
}

void TestProjectPaths::suppRange_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("quarter");
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("range");

    QTest::newRow("no year") << 0 << 0 << "B" << 5;
    QTest::newRow("1837") << 1837 << 1 << "B" << 1;
    QTest::newRow("1945 Dec") << 1945 << 4 << "B" << 1;
    QTest::newRow("1946 Jun") << 1946 << 2 << "B" << 1;
    QTest::newRow("1946 no quarter") << 1946 << 0 << "B" << 1;
    QTest::newRow("1946 Sep") << 1946 << 3 << "B" << 2;
    QTest::newRow("1964 Dec") << 1964 << 4 << "D" << 2;
    QTest::newRow("1965 Mar") << 1965 << 1 << "D" << 2;
    QTest::newRow("1965 Jun") << 1965 << 2 << "D" << 3;
    QTest::newRow("1974 Mar") << 1974 << 1 << "M" << 3;
    QTest::newRow("1974 Jun") << 1974 << 2 << "M" << 4;
    QTest::newRow("1992") << 1992 << 0 << "B" << 4;
    QTest::newRow("marriages 1993") << 1993 << 0 << "M" << 4;
    QTest::newRow("births 1993") << 1993 << 0 << "B" << 5;
    QTest::newRow("deaths 1993") << 1993 << 0 << "D" << 5;
    QTest::newRow("marriages 1994") << 1994 << 0 << "M" << 5;
}

// Period 1 runs to 1946 Q2 (quarter 0 counts as early) and 2 from 1946 Q3 to 1965 Q1. Period 3
// runs from 1965 Q2 to 1974 Q1 and 4 from 1974 Q2. Births and deaths move to 5 in 1993, marriages
// in 1994. Year 0 gives 5.
void TestProjectPaths::suppRange()
{
    QFETCH(int, year);
    QFETCH(int, quarter);
    QFETCH(QString, event);
    QFETCH(int, range);
    ProjectWorld w;
    w.project.setKVXLetter(event);
    w.project.setiYear(year);
    w.project.setQtr(quarter);
    QCOMPARE(w.project.iSuppRange(), range);
}

void TestProjectPaths::suppNames_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "Quillo_Supp_Districts.txt";
    QTest::newRow("1") << 1 << "Quillo_Supp_Districts.txt";
    QTest::newRow("2") << 2 << "Quillo_Supp_Districts_1946.txt";
    QTest::newRow("1946") << 1946 << "Quillo_Supp_Districts_1946.txt";
    QTest::newRow("3") << 3 << "Quillo_Supp_Districts_1965.txt";
    QTest::newRow("1965") << 1965 << "Quillo_Supp_Districts_1965.txt";
    QTest::newRow("4") << 4 << "Quillo_Supp_Districts_1974.txt";
    QTest::newRow("1974") << 1974 << "Quillo_Supp_Districts_1974.txt";
    QTest::newRow("5") << 5 << "Quillo_Supp_Districts_1993.txt";
    QTest::newRow("1993") << 1993 << "Quillo_Supp_Districts_1993.txt";
    QTest::newRow("6 is refused") << 6 << "";
    QTest::newRow("1947 is refused") << 1947 << "";
}

// Accepts 0 to 5 or the years 1946, 1965, 1974 and 1993; 0 and 1 share the base list. Anything
// else returns empty and raises one prompt naming the number.
void TestProjectPaths::suppNames()
{
    QFETCH(int, number);
    QFETCH(QString, name);
    ProjectWorld w;
    if (name.isEmpty())
        w.prompts.answer(Prompter::Ok);
    QCOMPARE(w.project.SuppName(number), name);
    if (name.isEmpty())
        QCOMPARE(w.prompts.texts(),
                 QStringList{QStringLiteral("invalid suppname requested - ") + QString::number(number)});
    QCOMPARE(Project::SuppCount, 5);
}

// An argument of 0 or -1 takes the period from the header; other numbers name the list directly.
// Example: M in 1993 gives period 4, the 1974 list; B in 1993 gives 5, the 1993 list; 1950 Q1
// gives 2, the 1946 list.
void TestProjectPaths::suppPathFollowsHeader()
{
    ProjectWorld w;
    Project& p = w.project;
    p.Setup();
    const QString files = p.FilesPath();
    QCOMPARE(p.SuppPath(2), BuildPath(files, QStringLiteral("Quillo_Supp_Districts_1946.txt")));
    p.setKVXLetter(QStringLiteral("M"));
    p.setiYear(1993);
    QCOMPARE(p.SuppPath(0), BuildPath(files, QStringLiteral("Quillo_Supp_Districts_1974.txt")));
    p.setKVXLetter(QStringLiteral("B"));
    QCOMPARE(p.SuppPath(-1), BuildPath(files, QStringLiteral("Quillo_Supp_Districts_1993.txt")));
    p.setiYear(1950);
    p.setQtr(1);
    QCOMPARE(p.SuppPath(0), BuildPath(files, QStringLiteral("Quillo_Supp_Districts_1946.txt")));
}

QUILLO_TEST_CLASS(TestProjectPaths)
#include "tst_ProjectPaths.moc"
