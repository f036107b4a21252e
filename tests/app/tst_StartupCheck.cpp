/*
 * Drives StartupCheck against a temporary data folder from AppTestWorld. It counts and lists what
 * is missing, repairs a folder, reports each failing later step through the scripted prompter, and
 * switches to another data folder. Every checker made by checkerFor shares the fixture's project,
 * prompter, services and platform. So each test first prepares files and queues prompter answers,
 * then calls Startup_Check, then inspects the folder, the per-user settings store and the recorded
 * prompts. Answers must be queued before the call that shows their box.
 */
#include "AppTestWorld.h"
#include "CommonRoutines.h"
#include "FileSizeLimit.h"
#include "SettingsStore.h"
#include "StartupCheck.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// The check of the data folder at start-up, its repair, and the switch to another data folder.
class TestStartupCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsWhatIsMissing_data();
    void countsWhatIsMissing();
    void missingSupplementaryListsInOrder();
    void completeFolderIsLeftAlone();
    void repairsAFolderLackingOnlyOutput();
    void missingFolderIsAnError();
    void failedRepairListsWhatIsStillMissing();
    void laterStepFails_data();
    void laterStepFails();
    void lockedSettingsFileLeftAfterCancel();
    void firstStartWithoutInstalledFiles();
    void repairWritesTheBuiltInFiles();
    void changeDataFolder();
};

namespace {

// A complete data folder made from the fixture defaults.
void makeComplete(const QString& base)
{
    // Output is left empty; only Files and OriginalFiles get the data files copied below.
    for (const char* sub : {"Files", "OriginalFiles", "Output"})
        QDir().mkpath(base + QLatin1Char('/') + QLatin1String(sub));
    // Each of the seven fixture files goes into both Files and OriginalFiles, so a complete folder
    // holds two copies of each.
    for (const char* sub : {"Files", "OriginalFiles"}) {
        for (const QString& name : sevenDataFiles())
            QFile::copy(AppTestWorld::fixtureDefaults() + QLatin1Char('/') + name,
                        base + QLatin1Char('/') + QLatin1String(sub) + QLatin1Char('/') + name);
    }
    // The settings file sits at the top of the data folder, not inside Files.
    QFile::copy(AppTestWorld::fixtureDefaults() + QStringLiteral("/Quilloini.txt"),
                base + QStringLiteral("/Quilloini.txt"));
}

// Each checker gets the fixture's project and takes its defaults from the fixture folder, so
// repairs copy fixture files here.
StartupCheck checkerFor(AppTestWorld& world)
{
    StartupCheck check;
    check.setaProject(&world.project);
    check.setSourceFolder(AppTestWorld::fixtureDefaults());
    return check;
}

// The section name ends with the platform user, e.g. user "tester" gives "Startup_tester".
QString userStartupSection(const AppTestWorld& world)
{
    return QStringLiteral("Startup_") + world.platform.system.user;
}

} // namespace

void TestStartupCheck::countsWhatIsMissing_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("missing"); // relative to the data folder; "*" for the text itself

    // A blank path and a one-character path both yield one text entry rather than a path, so the
    // count is 1 and the row is marked with "*".
    QTest::newRow("empty path") << "empty" << 1 << QStringList{"*Datapath is blank"};
    QTest::newRow("one character") << "short" << 1 << QStringList{"*Datapath is blank"};
    // With no folder, the list stops after two entries, the folder and its Files folder, instead
    // of naming every file inside.
    QTest::newRow("no folder: two entries only") << "none" << 2 << QStringList{"/", "/Files"};
    QTest::newRow("complete") << "complete" << 0 << QStringList{};
    QTest::newRow("only Output missing") << "noOutput" << 1 << QStringList{"/Output"};
    // A folder carrying a data file's name counts as present, so the check tests only for
    // existence.
    QTest::newRow("a folder stands for a file") << "nameFolder" << 0 << QStringList{};
    QTest::newRow("settings file not checked") << "noIni" << 0 << QStringList{};
}

void TestStartupCheck::countsWhatIsMissing()
{
    QFETCH(QString, setup);
    QFETCH(int, count);
    QFETCH(QStringList, missing);
    AppTestWorld world;
    QString base = world.base();
    // The three setups without a folder skip makeComplete; all the others start complete and then
    // take one thing away.
    if (setup != QLatin1String("none") && setup != QLatin1String("empty") && setup != QLatin1String("short"))
        makeComplete(base);
    if (setup == QLatin1String("noOutput"))
        QDir(base + QStringLiteral("/Output")).removeRecursively();
    if (setup == QLatin1String("nameFolder")) {
        QFile::remove(base + QStringLiteral("/Files/Quillo_Name2.txt"));
        QDir().mkdir(base + QStringLiteral("/Files/Quillo_Name2.txt"));
    }
    if (setup == QLatin1String("noIni"))
        QFile::remove(base + QStringLiteral("/Quilloini.txt"));
    // base is blanked or shortened only after the folder is made, so the expected paths use the
    // same base that is passed to the check.
    if (setup == QLatin1String("empty"))
        base.clear();
    if (setup == QLatin1String("short"))
        base = QStringLiteral("x");

    StartupCheck check = checkerFor(world);
    // The returned count and iMissCount must agree.
    QCOMPARE(check.AllFilesPresent(base), count);
    QCOMPARE(check.iMissCount(), count);
    for (int i = 0; i < missing.size(); ++i) {
        const QString m = missing.at(i);
        // Entries are numbered from 1. A "*" row compares the text after the star; any other row
        // compares base plus the relative part, e.g. "/Files" expects base + "/Files".
        QCOMPARE(check.MissFile(i + 1), m.startsWith(QLatin1Char('*')) ? m.mid(1) : base + m);
    }
    // Index 0, one past the count, and a far index all give an empty string.
    QCOMPARE(check.MissFile(0), QString());
    QCOMPARE(check.MissFile(count + 1), QString());
    QCOMPARE(check.MissFile(500), QString());
}

void TestStartupCheck::missingSupplementaryListsInOrder()
{
    AppTestWorld world;
    const QString base = world.base();
    makeComplete(base);
    // The first two of the seven names stay; the other five are removed from Files only, while
    // OriginalFiles keeps them.
    const QStringList names = sevenDataFiles().mid(2);
    for (const QString& name : names)
        QFile::remove(base + QStringLiteral("/Files/") + name);
    StartupCheck check = checkerFor(world);
    QCOMPARE(check.AllFilesPresent(base), 5);
    // The missing files are listed in the same order that sevenDataFiles gives them.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(check.MissFile(i + 1), base + QStringLiteral("/Files/") + names.at(i));
    QCOMPARE(check.MissFile(6), QString());
    // CheckIniPaths fails with either argument while data files are missing.
    QVERIFY(!check.CheckIniPaths(true));
    QVERIFY(!check.CheckIniPaths(false));
}

void TestStartupCheck::completeFolderIsLeftAlone()
{
    AppTestWorld world;
    const QString base = world.base();
    makeComplete(base);
    // The settings file is removed to show its absence is not checked: Startup_Check still
    // succeeds.
    QFile::remove(base + QStringLiteral("/Quilloini.txt"));
    world.project.setDataPath(base);
    StartupCheck check = checkerFor(world);
    QVERIFY(check.Startup_Check());
    // Nothing written anywhere: no settings file (its absence is not detected), no per-user value.
    QVERIFY(!QFile::exists(base + QStringLiteral("/Quilloini.txt")));
    QVERIFY(!settingsStore().contains(QStringLiteral("Quillo"), userStartupSection(world),
                                      QStringLiteral("DataPath")));
    // The district list stays unloaded, so a complete folder does not reach the steps that a
    // repair runs.
    QVERIFY(!world.project.GetDistrictFile());
    QCOMPARE(world.prompter.prompts().size(), 0);
}

void TestStartupCheck::repairsAFolderLackingOnlyOutput()
{
    AppTestWorld world;
    const QString base = world.base();
    makeComplete(base);
    QDir(base + QStringLiteral("/Output")).removeRecursively();
    const QByteArray seed = AppTestWorld::bytes(base + QStringLiteral("/Quilloini.txt"));
    // The path is given with spaces around it; the later DataPath() comparison shows the check
    // trims it.
    world.project.setDataPath(QStringLiteral("  ") + base + QStringLiteral("  "));
    StartupCheck check = checkerFor(world);
    // Only one entry is missing: the Output folder.
    QCOMPARE(check.AllFilesPresent(base), 1);

    QVERIFY(check.Startup_Check());
    QVERIFY(QFileInfo(base + QStringLiteral("/Output")).isDir());
    QCOMPARE(check.iMissCount(), 0);
    QCOMPARE(world.project.DataPath(), base);
    QCOMPARE(world.project.FilesPath(), base + QStringLiteral("/Files"));
    // After a repair, the district list is loaded and the per-user DataPath is stored, neither of
    // which the complete-folder case does.
    QVERIFY(world.project.GetDistrictFile());
    QCOMPARE(settingsStore().value(QStringLiteral("Quillo"), userStartupSection(world),
                                   QStringLiteral("DataPath")),
             base);
    // The settings file was read and written back in the full layout.
    const QByteArray written = AppTestWorld::bytes(base + QStringLiteral("/Quilloini.txt"));
    // The file differs from its seed because it was written back in the full layout.
    QVERIFY(written != seed);
    QVERIFY(written.contains("[Files]"));
    QVERIFY(written.contains("RowNumbering=1"));
    // Nothing of the data files was rewritten.
    QCOMPARE(AppTestWorld::bytes(base + QStringLiteral("/Files/Quillo_Name2.txt")),
             AppTestWorld::bytes(AppTestWorld::fixtureDefaults() + QStringLiteral("/Quillo_Name2.txt")));
    QCOMPARE(world.prompter.prompts().size(), 0);
}

void TestStartupCheck::missingFolderIsAnError()
{
    AppTestWorld world;
    world.project.setDataPath(world.base());
    // One Ok answer is queued for the error box; the missing folder is not created, as the last
    // check shows.
    world.prompter.answer(Prompter::Ok);
    StartupCheck check = checkerFor(world);
    QVERIFY(!check.Startup_Check());
    QCOMPARE(world.prompter.prompts().size(), 1);
    QCOMPARE(world.prompter.texts().at(0),
             QStringLiteral("Error 76 (Path not found) in Startup_Check Line=30"));
    QCOMPARE(world.prompter.prompts().at(0).title, QStringLiteral("Quillo Startup Checker"));
    QCOMPARE(world.prompter.prompts().at(0).style, int(Prompter::Critical));
    QVERIFY(!QFile::exists(world.base()));
}

void TestStartupCheck::failedRepairListsWhatIsStillMissing()
{
    AppTestWorld world;
    const QString base = world.base();
    makeComplete(base);
    QFile::remove(base + QStringLiteral("/Files/Quillo_Districts.txt"));
    QDir(base + QStringLiteral("/Output")).removeRecursively();
    world.project.setDataPath(base);
    StartupCheck check;
    check.setaProject(&world.project);
    // The source folder does not exist, so nothing can be copied: Output can still be made, but
    // the district list stays missing.
    check.setSourceFolder(world.platform.dir() + QStringLiteral("/no-defaults-here"));
    QVERIFY(!check.Startup_Check());
    // The folder was made; the district list could not be.
    QVERIFY(QFileInfo(base + QStringLiteral("/Output")).isDir());
    QCOMPARE(check.iMissCount(), 1);
    QCOMPARE(check.MissFile(1), base + QStringLiteral("/Files/Quillo_Districts.txt"));
    // A repair that fails stores no per-user DataPath.
    QVERIFY(!settingsStore().contains(QStringLiteral("Quillo"), userStartupSection(world),
                                      QStringLiteral("DataPath")));
}

void TestStartupCheck::laterStepFails_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("firstBox");    // the start of the failing routine's own box; empty: none
    QTest::addColumn<QString>("description"); // "@" stands for the settings file

    // Each row names the failing step, the line number expected in the final box, the start of the
    // step's own box if it shows one, and the description.
    QTest::newRow("per-user value not stored")
        << "store" << 160 << QString() << "the per-user settings could not be written";
    QTest::newRow("settings file unreadable") << "read" << 180 << "Error in OpenINI, Line= "
                                              << "the settings file @ could not be read";
    QTest::newRow("settings file cannot be written (disk full)")
        << "write" << 270 << "Error in SaveiniFile (@), Line=240 "
        << "the settings file @ could not be written";
}

void TestStartupCheck::laterStepFails()
{
    QFETCH(QString, failure);
    QFETCH(int, line);
    QFETCH(QString, firstBox);
    QFETCH(QString, description);
    AppTestWorld world;
    const QString base = world.base();
    makeComplete(base);
    QDir(base + QStringLiteral("/Output")).removeRecursively();
    const QString settingsFile = base + QStringLiteral("/Quilloini.txt");
    const QByteArray seed = AppTestWorld::bytes(settingsFile);
    world.project.setDataPath(base);
    world.services.dataPath.clear(); // no log file: the size limit would cut it too

    if (failure == QLatin1String("store")) {
        // A folder stands where the per-user store's file has to be written.
        const QString storeFile = world.platform.store->fileName(QStringLiteral("Quillo"));
        QFile::remove(storeFile);
        // mkpath on the store file's own path puts a folder where the file must be written, so the
        // write fails.
        QVERIFY(QDir().mkpath(storeFile));
    } else if (failure == QLatin1String("read")) {
        // A settings file whose every read fails, as on a failing disk (any user, root included).
        QVERIFY(QFile::remove(settingsFile));
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), settingsFile));
    }
    // '@' becomes the full settings file path in both expected texts.
    firstBox.replace(QLatin1Char('@'), settingsFile);
    description.replace(QLatin1Char('@'), settingsFile);
    // One Ok is queued for the routine's own box when the row has one, then one for the final
    // error box, in that order.
    if (!firstBox.isEmpty())
        world.prompter.answer(Prompter::Ok);
    world.prompter.answer(Prompter::Ok);

    StartupCheck check = checkerFor(world);
    bool ok = true;
    if (failure == QLatin1String("write")) {
        FileSizeLimit full(1024); // the old file is smaller, the rewritten one larger
        ok = check.Startup_Check();
    } else {
        ok = check.Startup_Check();
    }
    QVERIFY(!ok);
    QVERIFY(QFileInfo(base + QStringLiteral("/Output")).isDir()); // the repair itself was done

    const QStringList texts = world.prompter.texts();
    // There are two boxes when the failing routine shows its own first, otherwise only the final
    // error box.
    QCOMPARE(texts.size(), firstBox.isEmpty() ? 1 : 2);
    if (!firstBox.isEmpty())
        QVERIFY2(texts.first().startsWith(firstBox), qPrintable(texts.first()));
    QCOMPARE(texts.last(), QStringLiteral("Error 75 (") + description +
                               QStringLiteral(") in Startup_Check Line=") + QString::number(line));
    QCOMPARE(world.prompter.prompts().last().title, QStringLiteral("Quillo Startup Checker"));
    QCOMPARE(world.prompter.prompts().last().style, int(Prompter::Critical));
    // No step after the failing one ran.
    QCOMPARE(world.project.GetDistrictFile(), line > 170);
    // The read row is skipped because its settings file is a link whose reads fail.
    if (failure != QLatin1String("read"))
        QCOMPARE(AppTestWorld::bytes(settingsFile), seed);
    // An unreadable settings file ends the program where it is read.
    QCOMPARE(world.services.endRequests.size(), failure == QLatin1String("read") ? 1 : 0);
}

void TestStartupCheck::lockedSettingsFileLeftAfterCancel()
{
    AppTestWorld world;
    const QString base = world.base();
    makeComplete(base);
    QDir(base + QStringLiteral("/Output")).removeRecursively();
    const QString settingsFile = base + QStringLiteral("/Quilloini.txt");
    const QByteArray seed = AppTestWorld::bytes(settingsFile);
    world.project.setDataPath(base);
    // Another program holds the settings file; the user gives up waiting for it.
    const int fd = ::open(QFile::encodeName(settingsFile).constData(), O_RDWR);
    QVERIFY(fd >= 0);
    // LOCK_EX holds an exclusive lock on the settings file until fd is closed after the check.
    QCOMPARE(::flock(fd, LOCK_EX), 0);
    // Cancel answers the "can't open" box, which is the only prompt expected.
    world.prompter.answer(Prompter::Cancel);
    StartupCheck check = checkerFor(world);
    const bool ok = check.Startup_Check();
    ::close(fd);

    // Giving up on the locked file still counts as success: the per-user value is stored and the
    // district list loaded, but the settings file keeps its seed bytes.
    QVERIFY(ok);
    QCOMPARE(world.prompter.prompts().size(), 1);
    QVERIFY(world.prompter.texts().at(0).startsWith(QStringLiteral("I can't open the file Quilloini")));
    QVERIFY(world.prompter.texts().at(0).endsWith(settingsFile));
    QCOMPARE(world.prompter.prompts().at(0).style, int(Prompter::OkCancel));
    QCOMPARE(AppTestWorld::bytes(settingsFile), seed);
    QCOMPARE(settingsStore().value(QStringLiteral("Quillo"), userStartupSection(world),
                                   QStringLiteral("DataPath")),
             base);
    QVERIFY(world.project.GetDistrictFile());
}

void TestStartupCheck::firstStartWithoutInstalledFiles()
{
    // A program moved away from its installation: no shared data folder and nothing beside the program.
    AppTestWorld world;
    const QString base = world.base();
    // Both the shared data folder and the program folder point where nothing exists, so no
    // installed files can be found.
    world.project.setCommonAppData(world.platform.dir() + QStringLiteral("/not-installed"));
    world.project.setProgramFolder(world.platform.dir() + QStringLiteral("/moved"));
    // The per-user DataPath is stored first, so GetPathToFolders finds base.
    QVERIFY(SaveUserSetting(AppTitle, QStringLiteral("Startup"), QStringLiteral("DataPath"), base));
    bool doExit = false;
    // Here the project's folders come from GetPathToFolders rather than from setDataPath as in the
    // other tests.
    QVERIFY(world.project.GetPathToFolders(doExit));
    StartupCheck check;
    check.setaProject(&world.project);
    // With no source folder set, the files written match the program's built-in defaults, as the
    // comparisons below check.
    QVERIFY(check.Startup_Check());
    QCOMPARE(check.iMissCount(), 0);
    QCOMPARE(world.prompter.prompts().size(), 0);

    // Every file is the program's default file, byte for byte.
    for (const QString& path : world.fifteenFiles(base)) {
        QCOMPARE(AppTestWorld::bytes(path),
                 AppTestWorld::bytes(AppTestWorld::realDefaults() + '/' + QFileInfo(path).fileName()));
    }
    QVERIFY(QFileInfo(base + QStringLiteral("/Output")).isDir());
}

void TestStartupCheck::repairWritesTheBuiltInFiles()
{
    // A data folder emptied of everything: the start-up check makes it whole from the built-in files.
    AppTestWorld world;
    const QString base = world.base();
    QVERIFY(QDir().mkpath(base));
    world.project.setCommonAppData(world.platform.dir() + QStringLiteral("/not-installed"));
    world.project.setDataPath(base);
    StartupCheck check;
    check.setaProject(&world.project);
    QVERIFY(check.Startup_Check());
    QCOMPARE(check.iMissCount(), 0);
    const QStringList files = world.fifteenFiles(base);
    // The first fourteen files match the defaults byte for byte; the settings file comes last and
    // is checked on its own.
    for (const QString& path : files.mid(0, 14)) {
        QCOMPARE(AppTestWorld::bytes(path),
                 AppTestWorld::bytes(AppTestWorld::realDefaults() + '/' + QFileInfo(path).fileName()));
    }
    // The settings file was written from the default and then rewritten in the full layout.
    const QByteArray settings = AppTestWorld::bytes(files.last());
    QVERIFY(settings.contains("[Files]"));
    QVERIFY(settings.contains("PickRows=9"));
    // The project reads PickRows 9 back from the rewritten file.
    QCOMPARE(world.project.PickRows(), 9);
    QCOMPARE(world.prompter.prompts().size(), 0);
}

void TestStartupCheck::changeDataFolder()
{
    AppTestWorld world;
    const QString other = world.platform.dir() + QStringLiteral("/Other");
    QDir().mkdir(other);
    StartupCheck check = checkerFor(world);
    // Changing to an existing folder sets both the data path and the Files path under it.
    QVERIFY(check.ChangeiniPaths(other));
    QCOMPARE(world.project.DataPath(), other);
    QCOMPARE(world.project.FilesPath(), other + QStringLiteral("/Files"));

    world.prompter.answer(Prompter::Ok);
    // A missing folder shows one box and returns false, leaving the data path at the earlier
    // folder.
    QVERIFY(!check.ChangeiniPaths(other + QStringLiteral("/gone")));
    QCOMPARE(world.prompter.texts().at(0),
             QStringLiteral("Error Changing ini Paths, new folder not found - ") + other +
                 QStringLiteral("/gone"));
    QCOMPARE(world.project.DataPath(), other);
}

QUILLO_TEST_CLASS(TestStartupCheck)
#include "tst_StartupCheck.moc"
