#include "AppTestWorld.h"
#include "SettingsStore.h"
#include "StartupCheck.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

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
    void changeDataFolder();
};

namespace {

// A complete data folder made from the fixture defaults.
void makeComplete(const QString& base)
{
    for (const char* sub : {"Files", "OriginalFiles", "Output"})
        QDir().mkpath(base + QLatin1Char('/') + QLatin1String(sub));
    for (const char* sub : {"Files", "OriginalFiles"}) {
        for (const QString& name : sevenDataFiles())
            QFile::copy(AppTestWorld::fixtureDefaults() + QLatin1Char('/') + name,
                        base + QLatin1Char('/') + QLatin1String(sub) + QLatin1Char('/') + name);
    }
    QFile::copy(AppTestWorld::fixtureDefaults() + QStringLiteral("/Quilloini.txt"),
                base + QStringLiteral("/Quilloini.txt"));
}

StartupCheck checkerFor(AppTestWorld& world)
{
    StartupCheck check;
    check.setaProject(&world.project);
    check.setSourceFolder(AppTestWorld::fixtureDefaults());
    return check;
}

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

    QTest::newRow("empty path") << "empty" << 1 << QStringList{"*Datapath is blank"};
    QTest::newRow("one character") << "short" << 1 << QStringList{"*Datapath is blank"};
    QTest::newRow("no folder: two entries only") << "none" << 2 << QStringList{"/", "/Files"};
    QTest::newRow("complete") << "complete" << 0 << QStringList{};
    QTest::newRow("only Output missing") << "noOutput" << 1 << QStringList{"/Output"};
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
    if (setup == QLatin1String("empty"))
        base.clear();
    if (setup == QLatin1String("short"))
        base = QStringLiteral("x");

    StartupCheck check = checkerFor(world);
    QCOMPARE(check.AllFilesPresent(base), count);
    QCOMPARE(check.iMissCount(), count);
    for (int i = 0; i < missing.size(); ++i) {
        const QString m = missing.at(i);
        QCOMPARE(check.MissFile(i + 1), m.startsWith(QLatin1Char('*')) ? m.mid(1) : base + m);
    }
    QCOMPARE(check.MissFile(0), QString());
    QCOMPARE(check.MissFile(count + 1), QString());
    QCOMPARE(check.MissFile(500), QString());
}

void TestStartupCheck::missingSupplementaryListsInOrder()
{
    AppTestWorld world;
    const QString base = world.base();
    makeComplete(base);
    const QStringList names = sevenDataFiles().mid(2);
    for (const QString& name : names)
        QFile::remove(base + QStringLiteral("/Files/") + name);
    StartupCheck check = checkerFor(world);
    QCOMPARE(check.AllFilesPresent(base), 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(check.MissFile(i + 1), base + QStringLiteral("/Files/") + names.at(i));
    QCOMPARE(check.MissFile(6), QString());
    QVERIFY(!check.CheckIniPaths(true));
    QVERIFY(!check.CheckIniPaths(false));
}

void TestStartupCheck::completeFolderIsLeftAlone()
{
    AppTestWorld world;
    const QString base = world.base();
    makeComplete(base);
    QFile::remove(base + QStringLiteral("/Quilloini.txt"));
    world.project.setDataPath(base);
    StartupCheck check = checkerFor(world);
    QVERIFY(check.Startup_Check());
    // Nothing written anywhere: no settings file (its absence is not detected), no per-user value.
    QVERIFY(!QFile::exists(base + QStringLiteral("/Quilloini.txt")));
    QVERIFY(!settingsStore().contains(QStringLiteral("Quillo"), userStartupSection(world),
                                      QStringLiteral("DataPath")));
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
    world.project.setDataPath(QStringLiteral("  ") + base + QStringLiteral("  "));
    StartupCheck check = checkerFor(world);
    QCOMPARE(check.AllFilesPresent(base), 1);

    QVERIFY(check.Startup_Check());
    QVERIFY(QFileInfo(base + QStringLiteral("/Output")).isDir());
    QCOMPARE(check.iMissCount(), 0);
    QCOMPARE(world.project.DataPath(), base);
    QCOMPARE(world.project.FilesPath(), base + QStringLiteral("/Files"));
    QVERIFY(world.project.GetDistrictFile());
    QCOMPARE(settingsStore().value(QStringLiteral("Quillo"), userStartupSection(world),
                                   QStringLiteral("DataPath")),
             base);
    // The settings file was read and written back in the full layout.
    const QByteArray written = AppTestWorld::bytes(base + QStringLiteral("/Quilloini.txt"));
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
    check.setSourceFolder(world.platform.dir() + QStringLiteral("/no-defaults-here"));
    QVERIFY(!check.Startup_Check());
    // The folder was made; the district list could not be.
    QVERIFY(QFileInfo(base + QStringLiteral("/Output")).isDir());
    QCOMPARE(check.iMissCount(), 1);
    QCOMPARE(check.MissFile(1), base + QStringLiteral("/Files/Quillo_Districts.txt"));
    QVERIFY(!settingsStore().contains(QStringLiteral("Quillo"), userStartupSection(world),
                                      QStringLiteral("DataPath")));
}

void TestStartupCheck::changeDataFolder()
{
    AppTestWorld world;
    const QString other = world.platform.dir() + QStringLiteral("/Other");
    QDir().mkdir(other);
    StartupCheck check = checkerFor(world);
    QVERIFY(check.ChangeiniPaths(other));
    QCOMPARE(world.project.DataPath(), other);
    QCOMPARE(world.project.FilesPath(), other + QStringLiteral("/Files"));

    world.prompter.answer(Prompter::Ok);
    QVERIFY(!check.ChangeiniPaths(other + QStringLiteral("/gone")));
    QCOMPARE(world.prompter.texts().at(0),
             QStringLiteral("Error Changing ini Paths, new folder not found - ") + other +
                 QStringLiteral("/gone"));
    QCOMPARE(world.project.DataPath(), other);
}

QUILLO_TEST_CLASS(TestStartupCheck)
#include "tst_StartupCheck.moc"
