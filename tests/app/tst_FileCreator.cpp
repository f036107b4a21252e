/*
 * Tests a creator that fills a data folder with three subfolders and fifteen default files copied
 * from a source folder, reporting each step in the shared progress list and in a log inside the
 * data folder. Each test builds a fresh world, a creator bound to its project and source, and
 * calls CreateAllNeededFiles on a base path, then checks the files on disk, the progress lines in
 * order and any prompts. Cases cover a fresh folder, files already present, a missing or blank
 * base, a folder in a file's place, a failed write, a missing default, and the real defaults read
 * back by the district and forename lists.
 */
#include "AppTestWorld.h"
#include "Districts.h"
#include "FileCreator.h"
#include "FileSizeLimit.h"
#include "Forenames.h"
#include "TestRegistry.h"
#include "UpdateProgress.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Filling a data folder with the default files: what is created, in what order, and what is never touched.
class TestFileCreator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createsThreeFoldersAndFifteenFiles();
    void neverOverwrites();
    void everythingPresentChangesNothing();
    void missingBaseFolder();
    void emptyBaseFolder();
    void folderNamedLikeAFile();
    void failedWriteLeavesNoFile();
    void missingDefaultFile();
    void realDefaultsMakeAWorkingFolder();
    void districtListAsksForMissingFiles();
};

namespace {

// Builds a creator for the world's project that reads defaults from source, the fixture folder
// unless a test passes another.
FileCreator creatorFor(AppTestWorld& world, const QString& source = AppTestWorld::fixtureDefaults())
{
    FileCreator creator;
    creator.setaProject(&world.project);
    creator.setSourceFolder(source);
    return creator;
}

} // namespace

void TestFileCreator::createsThreeFoldersAndFifteenFiles()
{
    AppTestWorld world;
    const QString base = world.base();
    QVERIFY(QDir().mkdir(base));
    FileCreator creator = creatorFor(world);
    // Spaces around the path are passed on purpose; every check below uses the bare base path.
    creator.CreateAllNeededFiles(QStringLiteral("  ") + base + QStringLiteral(" "));

    for (const char* folder : {"Files", "OriginalFiles", "Output"})
        QVERIFY(QFileInfo(base + QLatin1Char('/') + QLatin1String(folder)).isDir());
    QStringList expected;
    for (const QString& path : world.fifteenFiles(base)) {
        QVERIFY2(QFile::exists(path), qPrintable(path));
        const QString name = QFileInfo(path).fileName();
        QCOMPARE(AppTestWorld::bytes(path),
                 AppTestWorld::bytes(AppTestWorld::fixtureDefaults() + '/' + name));
        // Each created file adds one "Creating <path>" line, in the order fifteenFiles lists them,
        // and FinishedLine ends the list.
        expected << QStringLiteral("Creating ") + path;
    }
    expected << FileCreator::FinishedLine;
    QCOMPARE(updateProgress().lines(), expected);
    // The log file holds the same lines after a leading "CreateAllNeededFiles" entry.
    QCOMPARE(world.logTexts(base), QStringList(QStringLiteral("CreateAllNeededFiles")) + expected);
    // The 1965 supplementary list copied from the fixtures is only a line break.
    QCOMPARE(AppTestWorld::bytes(base + QStringLiteral("/Files/Quillo_Supp_Districts_1965.txt")),
             QByteArray("\r\n"));
    QCOMPARE(world.prompter.prompts().size(), 0);
}

void TestFileCreator::neverOverwrites()
{
    AppTestWorld world;
    const QString base = world.base();
    QDir().mkpath(base + QStringLiteral("/Files"));
    QDir().mkpath(base + QStringLiteral("/OriginalFiles"));
    AppTestWorld::write(base + QStringLiteral("/Files/Quillo_Name2.txt"), "mine");
    AppTestWorld::write(base + QStringLiteral("/OriginalFiles/Quillo_Districts.txt"), "");
    AppTestWorld::write(base + QStringLiteral("/Quilloini.txt"), "[Startup]\r\nmine=1");
    FileCreator creator = creatorFor(world);
    creator.CreateAllNeededFiles(base);

    // The three files written beforehand keep their contents, the empty one and the ini with its
    // own key included.
    QCOMPARE(AppTestWorld::bytes(base + QStringLiteral("/Files/Quillo_Name2.txt")), QByteArray("mine"));
    QCOMPARE(AppTestWorld::bytes(base + QStringLiteral("/OriginalFiles/Quillo_Districts.txt")), QByteArray());
    QCOMPARE(AppTestWorld::bytes(base + QStringLiteral("/Quilloini.txt")), QByteArray("[Startup]\r\nmine=1"));
    // Each missing file is written into the folder that lacks it, and only there.
    QVERIFY(
        !updateProgress().lines().contains(QStringLiteral("Creating ") + base + "/Files/Quillo_Name2.txt"));
    QVERIFY(updateProgress().lines().contains(QStringLiteral("Creating ") + base +
                                              "/OriginalFiles/Quillo_Name2.txt"));
    QVERIFY(updateProgress().lines().contains(QStringLiteral("Creating ") + base +
                                              "/Files/Quillo_Districts.txt"));
    // Three of the fifteen files exist, so twelve Creating lines plus FinishedLine: 15 - 3 + 1 =
    // 13.
    QCOMPARE(updateProgress().lines().size(), 15 - 3 + 1);
}

void TestFileCreator::everythingPresentChangesNothing()
{
    AppTestWorld world;
    const QString base = world.base();
    QDir().mkdir(base);
    FileCreator creator = creatorFor(world);
    creator.CreateAllNeededFiles(base);
    const QByteArray districts = AppTestWorld::bytes(base + QStringLiteral("/Files/Quillo_Districts.txt"));
    // The first run's log is removed so logTexts shows the second run alone.
    QFile::remove(base + QStringLiteral("/Quillo_Logging.txt"));
    updateProgress().clear();

    // The second run reads a different source; with every file present it copies nothing, so the
    // district file keeps the fixture bytes.
    FileCreator again = creatorFor(world, AppTestWorld::realDefaults());
    again.CreateAllNeededFiles(base);
    QCOMPARE(updateProgress().lines(), QStringList({FileCreator::FinishedLine}));
    QCOMPARE(world.logTexts(base), QStringList({"CreateAllNeededFiles", FileCreator::FinishedLine}));
    QCOMPARE(AppTestWorld::bytes(base + QStringLiteral("/Files/Quillo_Districts.txt")), districts);
}

void TestFileCreator::missingBaseFolder()
{
    AppTestWorld world;
    const QString base = world.base() + QStringLiteral("/not/there");
    // One Ok is queued for the single folder error expected below.
    world.prompter.answer(Prompter::Ok);
    FileCreator creator = creatorFor(world);
    creator.CreateAllNeededFiles(base);
    QCOMPARE(world.prompter.prompts().size(), 1);
    QCOMPARE(world.prompter.texts().at(0), QStringLiteral("Error in ADDFOLDER: Path not found Line 20"));
    QCOMPARE(world.prompter.prompts().at(0).style, int(Prompter::OkOnly));
    const QStringList lines = updateProgress().lines();
    // Each of the fifteen files gives a Creating line followed by its error line, then
    // FinishedLine: 15 * 2 + 1 = 31, so index 13 holds the seventh file's error and index 29 the
    // fifteenth, the ini.
    QCOMPARE(lines.size(), 15 * 2 + 1);
    QCOMPARE(lines.at(0), QStringLiteral("Creating ") + base + QStringLiteral("/Files/Quillo_Districts.txt"));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("Error in Create Districts: ")));
    QVERIFY(lines.at(13).startsWith(QStringLiteral("Error in Create Supp1993")));
    QVERIFY(lines.at(29).startsWith(QStringLiteral("Error in Create INI: ")));
    QCOMPARE(lines.last(), FileCreator::FinishedLine);
    // Nothing is created on the way: the missing base stays missing.
    QVERIFY(!QFile::exists(base));
}

void TestFileCreator::emptyBaseFolder()
{
    AppTestWorld world;
    // A data path of only spaces and no path argument, so no destination exists.
    world.project.setDataPath(QStringLiteral("   "));
    FileCreator creator = creatorFor(world);
    creator.CreateAllNeededFiles();
    QStringList expected;
    // Each pass gives seven messages in this order, one prefixed Addname2 and one with a comma;
    // two passes and one more make fifteen, then FinishedLine, with no prompt.
    for (int pass = 0; pass < 2; ++pass) {
        expected << "Destination Folder does not exist - Folder should be "
                 << "Addname2 Destination Folder does not exist - Folder should be ";
        for (int i = 0; i < 4; ++i)
            expected << "Destination Folder does not exist - Folder should be ";
        expected << "Destination Folder does not exist, Folder should be ";
    }
    expected << "Destination Folder does not exist - Folder should be " << FileCreator::FinishedLine;
    QCOMPARE(updateProgress().lines(), expected);
    QCOMPARE(world.prompter.prompts().size(), 0);
}

void TestFileCreator::folderNamedLikeAFile()
{
    AppTestWorld world;
    const QString base = world.base();
    // A directory stands where the Name2 file should go, so copying it fails.
    QDir().mkpath(base + QStringLiteral("/Files/Quillo_Name2.txt"));
    FileCreator creator = creatorFor(world);
    creator.CreateAllNeededFiles(base);
    const QStringList lines = updateProgress().lines();
    const int at =
        int(lines.indexOf(QStringLiteral("Creating ") + base + QStringLiteral("/Files/Quillo_Name2.txt")));
    QVERIFY(at >= 0);
    // The failure is reported straight after its Creating line, and the run goes on to the other
    // files and folders.
    QVERIFY(lines.at(at + 1).startsWith(QStringLiteral("Error in Create Name2: ")));
    QVERIFY(QFileInfo(base + QStringLiteral("/Files/Quillo_Name2.txt")).isDir());
    QVERIFY(QFile::exists(base + QStringLiteral("/Files/Quillo_Supp_Districts.txt")));
    QVERIFY(QFile::exists(base + QStringLiteral("/OriginalFiles/Quillo_Name2.txt")));
}

void TestFileCreator::failedWriteLeavesNoFile()
{
    AppTestWorld world;
    const QString base = world.base();
    QDir().mkdir(base);
    world.services.dataPath.clear(); // no log: the limit would cut it too
    {
        // The limit lasts only for this block; the second run below writes without it.
        FileSizeLimit limit(100);
        FileCreator creator = creatorFor(world);
        creator.CreateAllNeededFiles(base);
    }
    // The district file is larger than the limit: it is not left behind half written.
    QVERIFY(!QFile::exists(base + QStringLiteral("/Files/Quillo_Districts.txt")));
    // The district file gives two error lines, while the supplementary district file was still
    // copied in full.
    QVERIFY(updateProgress().lines().filter(QStringLiteral("Error in Create Districts: ")).size() == 2);
    QCOMPARE(
        AppTestWorld::bytes(base + QStringLiteral("/Files/Quillo_Supp_Districts.txt")),
        AppTestWorld::bytes(AppTestWorld::fixtureDefaults() + QStringLiteral("/Quillo_Supp_Districts.txt")));
    // So the next repair writes it.
    FileCreator creator = creatorFor(world);
    creator.CreateAllNeededFiles(base);
    QCOMPARE(AppTestWorld::bytes(base + QStringLiteral("/Files/Quillo_Districts.txt")),
             AppTestWorld::bytes(AppTestWorld::fixtureDefaults() + QStringLiteral("/Quillo_Districts.txt")));
}

void TestFileCreator::missingDefaultFile()
{
    AppTestWorld world;
    const QString base = world.base();
    QDir().mkdir(base);
    // A source folder holding only the ini default.
    const QString source = world.platform.dir() + QStringLiteral("/source");
    QDir().mkdir(source);
    QFile::copy(AppTestWorld::fixtureDefaults() + QStringLiteral("/Quilloini.txt"),
                source + QStringLiteral("/Quilloini.txt"));
    FileCreator creator = creatorFor(world, source);
    creator.CreateAllNeededFiles(base);
    QVERIFY(!QFile::exists(base + QStringLiteral("/Files/Quillo_Districts.txt")));
    QVERIFY(QFile::exists(base + QStringLiteral("/Quilloini.txt")));
    // Of fifteen files only the ini can be copied, so fourteen Create errors.
    QCOMPARE(updateProgress().lines().filter(QStringLiteral("Error in Create ")).size(), 14);
}

void TestFileCreator::realDefaultsMakeAWorkingFolder()
{
    if (!QFile::exists(AppTestWorld::realDefaults() + QStringLiteral("/Quillo_Districts.txt")))
        QSKIP("the default data files are not there");
    AppTestWorld world;
    const QString base = world.base();
    QDir().mkdir(base);
    // No installed copy of the default files anywhere: the creator writes the program's built-in ones.
    world.project.setCommonAppData(world.platform.dir() + QStringLiteral("/not-installed"));
    // No source folder is set here, unlike in creatorFor.
    FileCreator creator;
    creator.setaProject(&world.project);
    creator.CreateAllNeededFiles(base);
    for (const QString& path : world.fifteenFiles(base)) {
        QCOMPARE(AppTestWorld::bytes(path),
                 AppTestWorld::bytes(AppTestWorld::realDefaults() + '/' + QFileInfo(path).fileName()));
    }
    // Only the program's own files reach a user's data folder.
    const QDir::Filters all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden;
    auto entries = [&all](const QString& folder) {
        QStringList names = QDir(folder).entryList(all);
        names.sort();
        return names;
    };
    QStringList top = entries(base);
    top.removeAll(QStringLiteral("Quillo_Logging.txt"));
    // Apart from the log, the base holds only the three folders and the ini.
    QCOMPARE(top, QStringList({"Files", "OriginalFiles", "Output", "Quilloini.txt"}));
    // Files and OriginalFiles each get the same seven data files; seven, seven and the ini make
    // the fifteen.
    QStringList seven = sevenDataFiles();
    seven.sort();
    for (const char* sub : {"Files", "OriginalFiles"})
        QCOMPARE(entries(base + QLatin1Char('/') + QLatin1String(sub)), seven);
    QVERIFY(QDir(base + QStringLiteral("/Output")).isEmpty());
    QVERIFY(AppTestWorld::bytes(base + QStringLiteral("/Files/Quillo_Districts.txt"))
                .endsWith("Ystradgynlais|1934|4|2009|1|0|11b|8a|8a|26|881"));
    QVERIFY(AppTestWorld::bytes(base + QStringLiteral("/Files/Quillo_Name2.txt")).endsWith("\r\nZillah"));
    QVERIFY(AppTestWorld::bytes(base + QStringLiteral("/Quilloini.txt")).endsWith("\r\nCreditType="));

    // The lists read what was written, in every period, without a complaint.
    world.project.setDataPath(base);
    world.project.setFilesPath(base + QStringLiteral("/Files"));
    // The project is pointed at the new folder before the lists below are built from it.
    world.project.Setup();
    Districts districts(world.project);
    struct Header
    {
        // Period values set on the project before each read, and a district name that must be
        // found in that period's list.
        int event, year, quarter, vnf;
        const char* known;
    };
    const Header headers[] = {{1, 1840, 1, 2, "Aberayron,27"},   {1, 1900, 1, 1, "York,9d"},
                              {1, 1950, 2, 1, "Birmingham,9c"},  {2, 1970, 1, 1, "Birmingham,9c"},
                              {3, 1993, 0, 2, "Ynys Mon,25"},    {1, 1995, 0, 4, "Birmingham,061"},
                              {1, 1840, 1, 3, "Aberayron,XXVII"}};
    // Each header sets the period, reads the district list again and looks up its known name.
    for (const Header& h : headers) {
        world.project.setKVXType(h.event);
        world.project.setiYear(h.year);
        world.project.setQtr(h.quarter);
        world.project.setivnf(h.vnf);
        QVERIFY(districts.Read_Districts());
        QVERIFY2(districts.TestForDistrict(QString::fromLatin1(h.known)), h.known);
    }
    Forenames names(world.project);
    QVERIFY(names.Loaded());
    // The forename list loads from the same folder: nine top names, the first "Ann", and "Zillah",
    // which ends the file, is found.
    QCOMPARE(names.TopCount(), 9);
    QCOMPARE(names.Topn(1), QStringLiteral("Ann"));
    QVERIFY(names.TestForName(QStringLiteral("Zillah")));
    QCOMPARE(world.prompter.prompts().size(), 0);
}

void TestFileCreator::districtListAsksForMissingFiles()
{
    if (!QFile::exists(AppTestWorld::realDefaults() + QStringLiteral("/Quillo_Supp_Districts_1946.txt")))
        QSKIP("the default data files are not there");
    AppTestWorld world;
    const QString base = world.base();
    // Only the main district list is put in place; every other file is missing.
    QDir().mkpath(base + QStringLiteral("/Files"));
    QFile::copy(AppTestWorld::realDefaults() + QStringLiteral("/Quillo_Districts.txt"),
                base + QStringLiteral("/Files/Quillo_Districts.txt"));
    world.project.setDataPath(base);
    world.project.setFilesPath(base + QStringLiteral("/Files"));
    world.project.Setup();
    world.project.setKVXType(1);
    world.project.setiYear(1950);
    world.project.setQtr(1);
    world.project.setivnf(Project::iVNF9z);
    Districts districts(world.project);
    Project& project = world.project;
    // The district list gets a callback that runs the creator for this project on whatever path it
    // passes.
    districts.setCreateAllNeededFiles([&project](const QString& p) { FileCreator::CreateFor(project, p); });
    QVERIFY(districts.Read_Districts());
    // The period's supplementary list came from the defaults, and with it every other missing file.
    QCOMPARE(AppTestWorld::bytes(base + QStringLiteral("/Files/Quillo_Supp_Districts_1946.txt")),
             AppTestWorld::bytes(AppTestWorld::realDefaults() +
                                 QStringLiteral("/Quillo_Supp_Districts_1946.txt")));
    QVERIFY(QFile::exists(base + QStringLiteral("/OriginalFiles/Quillo_Name2.txt")));
    QVERIFY(districts.TestForDistrict(QStringLiteral("Whitchurch,9a")));
    // The missing files were supplied without any prompt.
    QCOMPARE(world.prompter.prompts().size(), 0);
}

QUILLO_TEST_CLASS(TestFileCreator)
#include "tst_FileCreator.moc"
