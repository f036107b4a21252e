/*
 * Tests how Districts builds its list: the district file's bar-separated lines filtered by event,
 * year, quarter and format, the per-range supplementary files of user districts, duplicate marking
 * and the letter index. It also tests adding and deleting user districts with their file saves,
 * error reporting, and the per-letter most-recently-used lists in the settings store. Each test
 * sets the header, constructs Districts on world.project and calls Read_Districts before querying
 * records. Boxes go to world.prompter. The MRU lists are read from the store when a Districts
 * object is built and written back when it is destroyed, so stores are inspected after a scope
 * closes.
 */
#include "Districts.h"
#include "FileSizeLimit.h"
#include "IniSettingsStore.h"
#include "ListsTestWorld.h"
#include "SettingsStore.h"
#include "TestRegistry.h"

#include <QFile>
#include <QTest>

// Loading the district list for a period, the supplementary files, duplicates, adding and deleting user
// districts, and the most-recently-used lists in the per-user store.
class TestDistrictFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsCodesOfThePeriod_data();
    void loadsCodesOfThePeriod();
    void romanHeaderReadsNumericCodes();
    void duplicatesMarked();
    void userDuplicateKeptInItsFile();
    void quotedNameWithCommaRoundTrips();
    void addAndDeleteDistricts();
    void failedSaveKeepsOldFile();
    void badLinesGiveOneMessage();
    void missingDistrictFile();
    void missingSupplementaryFileIsCreated();
    void emptyList();
    void lastLetterFound();
    void match3ComparesThreeCharacters();
    void districtFileRestoredFromOriginals();
    void mruRoundTrips();
    void mruWrittenToDiskOnce();
    void mruProposeMovesToFront();
};

namespace {

// A world with the fixture district list and an empty supplementary file for every range.
struct DistrictWorld : ListsTestWorld
{
    DistrictWorld()
    {
        copyFixture(Districts::DistrictFileName);
        for (int range = 1; range <= 5; ++range)
            writeFile(project.SuppName(range), {});
    }
};

} // namespace

void TestDistrictFiles::loadsCodesOfThePeriod_data()
{
    // Each row sets the header and names one "name,code" that Read_Districts must or must not
    // load. The code is taken from the column of the header's period and event.
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("quarter");
    QTest::addColumn<int>("vnf");
    QTest::addColumn<QString>("district");
    QTest::addColumn<bool>("loaded");

    QTest::newRow("1900 first line") << 1 << 1900 << 1 << 1 << "Aberayron,11b" << true;
    // TestForDistrict ignores case, so the uppercase entry is found.
    QTest::newRow("1900 in any case") << 1 << 1900 << 1 << 1 << "ABERAYRON,11B" << true;
    QTest::newRow("1900 York of its span") << 1 << 1900 << 1 << 1 << "York,9d" << true;
    // York has separate lines for different year spans, and only the one covering 1900 is loaded.
    QTest::newRow("1900 York of the later span") << 1 << 1900 << 1 << 1 << "York,9c" << false;
    QTest::newRow("1900 not yet created") << 1 << 1900 << 1 << 1 << "Birmingham,6d" << false;
    QTest::newRow("1900 quoted bar in name") << 1 << 1900 << 1 << 1 << "Quoted|Bar,9a" << true;
    QTest::newRow("1900 comma in name") << 1 << 1900 << 1 << 1 << "Richmond, S.,1d" << true;
    // A line whose years cannot be read is still loaded.
    QTest::newRow("1900 unreadable years") << 1 << 1900 << 1 << 1 << "Anywhen,3a" << true;
    // The 1900 code is of the 9z format, so a header of another format leaves the line out.
    QTest::newRow("1900 other format skipped") << 1 << 1900 << 1 << 2 << "Aberayron,11b" << false;
    QTest::newRow("1840 numbers") << 1 << 1840 << 2 << 2 << "Aberayron,27" << true;
    QTest::newRow("1837 Q4 Hursley") << 2 << 1837 << 4 << 2 << "Hursley,7" << true;
    QTest::newRow("1870 Q1 Kington") << 2 << 1870 << 1 << 1 << "Kington,11b" << true;
    QTest::newRow("1935 Birmingham") << 1 << 1935 << 1 << 1 << "Birmingham,6d" << true;
    QTest::newRow("1950 period 3") << 1 << 1950 << 1 << 1 << "Leek,9a" << true;
    QTest::newRow("1970 period 4") << 1 << 1970 << 1 << 1 << "Hammersmith & Fulham,5a" << true;
    QTest::newRow("1980 period 5") << 1 << 1980 << 0 << 2 << "Ynys Mon,25" << true;
    QTest::newRow("1980 created 1975") << 1 << 1980 << 0 << 2 << "Aberconwy,25" << true;
    // At 1993 the event decides the column: marriages take the code named V5 here, and births the
    // one named V6.
    QTest::newRow("1993 marriages read V5") << 3 << 1993 << 0 << 2 << "York,2" << true;
    QTest::newRow("1993 births read V6") << 1 << 1993 << 0 << 4 << "York,661" << true;
    QTest::newRow("1993 leading zero kept") << 2 << 1993 << 0 << 4 << "Birmingham,061" << true;
    // A line with only ten fields has no V6 value, so it gives nothing for 1995 births. The next
    // row shows that the same line still supplies period 5.
    QTest::newRow("10-field line has no V6") << 1 << 1995 << 0 << 4 << "Tenfield,0" << false;
    QTest::newRow("10-field line in period 5") << 1 << 1980 << 0 << 2 << "Tenfield,5" << true;
}

void TestDistrictFiles::loadsCodesOfThePeriod()
{
    QFETCH(int, event);
    QFETCH(int, year);
    QFETCH(int, quarter);
    QFETCH(int, vnf);
    QFETCH(QString, district);
    QFETCH(bool, loaded);
    DistrictWorld world;
    world.header(event, year, quarter, vnf);
    Districts d(world.project);
    QVERIFY(d.Read_Districts());
    QCOMPARE(d.TestForDistrict(district), loaded);
    // The fixture's odd lines raise no box in any period.
    QCOMPARE(world.prompter.prompts().size(), 0);
}

void TestDistrictFiles::romanHeaderReadsNumericCodes()
{
    DistrictWorld world;
    world.writeFile(Districts::DistrictFileName,
                    {"Aberayron|1837|3|1936|2|27|11b|0|0|0|0", "Oddone|1837|3|1900|4|5a|0|0|0|0|0",
                     "Zeroed|1837|3|1900|4|00|0|0|0|0|0", "Anywhen|x|3|9999|9|3|3a|3b|3c|3|300"});
    world.header(1, 1840, 1, Project::iVNFxx);
    Districts d(world.project);
    QVERIFY(d.Read_Districts());
    // Three of the four lines remain: Zeroed, whose code reads as 0, is dropped.
    QCOMPARE(d.LastIndex(), 2);
    QCOMPARE(d.Record(0).Name, QStringLiteral("Aberayron"));
    QCOMPARE(d.Record(0).Code, QStringLiteral("XXVII"));
    QCOMPARE(d.Record(0).Format, int(Project::iVNFxx));
    // Records are sorted by name, so Anywhen is at index 1, its 3 turned into III under the Roman
    // header.
    QCOMPARE(d.Record(1).Code, QStringLiteral("III"));
    // A code of another format is kept as it is and counted as Roman.
    QCOMPARE(d.Record(2).Name, QStringLiteral("Oddone"));
    QCOMPARE(d.Record(2).Code, QStringLiteral("5a"));
    QCOMPARE(d.Record(2).Format, int(Project::iVNFxx));
    // A volume that reads as 0 is no volume: its line is left out, never stored with a message as its code.
    for (int i = 0; i <= d.LastIndex(); ++i)
        QVERIFY(d.Record(i).Code != Districts::ZeroRoman);
}

void TestDistrictFiles::duplicatesMarked()
{
    DistrictWorld world;
    world.writeFile(Districts::DistrictFileName,
                    {"Dupe|1837|3|9999|9|1|1a|0|0|0|0", "Dupe|1837|3|9999|9|1|1a|0|0|0|0",
                     "Dupe|1837|3|9999|9|1|1a|0|0|0|0", "DUPE|1837|3|9999|9|1|1a|0|0|0|0",
                     "Dupe|1837|3|9999|9|1|1b|0|0|0|0"});
    world.header(1, 1900, 1, Project::iVNF9z);
    Districts d(world.project);
    QVERIFY(d.Read_Districts());
    // All five lines stay as records. A duplicate is marked, not removed, so indexes are
    // unchanged.
    QCOMPARE(d.LastIndex(), 4);
    QStringList marks;
    for (int i = 0; i <= d.LastIndex(); ++i)
        marks << (d.Record(i).Deleted ? d.Record(i).Name
                                      : d.Record(i).Name + QLatin1Char(',') + d.Record(i).Code);
    // Three identical lines in a row: only the middle one is marked, as the third meets the new name.
    QCOMPARE(marks.count(Districts::DeletedName), 1);
    // DUPE differs from the line before it only in case and is not marked, so this duplicate check
    // compares exactly.
    QVERIFY(marks.contains(QStringLiteral("DUPE,1a")));
    QVERIFY(marks.contains(QStringLiteral("Dupe,1b")));
    QCOMPARE(marks.count(QStringLiteral("Dupe,1a")), 2);
    // ListAllDistricts leaves out the marked record, giving 4.
    QCOMPARE(d.ListAllDistricts().size(), 4);
}

void TestDistrictFiles::userDuplicateKeptInItsFile()
{
    DistrictWorld world;
    world.header(1, 1935, 1, Project::iVNF9z);
    world.writeFile(world.project.SuppName(1), {"Barton,8c", "Ashby Z,7a"});
    Districts d(world.project);
    QVERIFY(d.Read_Districts());
    int barton = -1;
    for (int i = 0; i <= d.LastIndex(); ++i) {
        if (d.Record(i).Name == QLatin1String("Barton"))
            barton = i;
    }
    // Barton must have a record after it for the marked copy checked below.
    QVERIFY(barton >= 0 && barton < d.LastIndex());
    // The district-file copy is the one marked, so the user's own line is never dropped from its file.
    QVERIFY(d.Record(barton).Supp);
    QCOMPARE(d.Record(barton + 1).Name, Districts::DeletedName);
    QVERIFY(!d.Record(barton + 1).Supp);
    // The next save of the user's file still holds the user's own line.
    QString added = QStringLiteral("Newplace,4b");
    // Adding rewrites range 1's file sorted by name, so Ashby Z now comes before Barton, though
    // the file held them the other way round.
    QVERIFY(d.AddDistrict(added));
    QCOMPARE(world.readLines(world.project.SuppName(1)),
             QStringList({"Ashby Z,7a", "Barton,8c", "Newplace,4b"}));
}

void TestDistrictFiles::quotedNameWithCommaRoundTrips()
{
    DistrictWorld world;
    {
        Districts d(world.project);
        QVERIFY(d.Read_Districts());
        QString added = QStringLiteral("  Upton, Over ,7a");
        QVERIFY(d.AddDistrict(added));
        // AddDistrict trims the name and the code in the caller's string. The last comma separates
        // the code, so the comma inside the name survives.
        QCOMPARE(added, QStringLiteral("Upton, Over,7a"));
    }
    // The name holds a comma, so it is written in quotes, and the reload below reads it back as
    // one name.
    QCOMPARE(world.readLines(world.project.SuppName(1)), QStringList({"\"Upton, Over\",7a"}));
    Districts again(world.project);
    QVERIFY(again.Read_Districts());
    QVERIFY(again.TestForDistrict(QStringLiteral("Upton, Over,7a")));
    bool found = false;
    for (int i = 0; i <= again.LastIndex(); ++i) {
        if (again.Record(i).Supp) {
            QCOMPARE(again.Record(i).Name, QStringLiteral("Upton, Over"));
            QCOMPARE(again.Record(i).Code, QStringLiteral("7a"));
            found = true;
        }
    }
    QVERIFY(found);
}

void TestDistrictFiles::addAndDeleteDistricts()
{
    DistrictWorld world;
    world.header(1, 1950, 1, Project::iVNF9z);
    // A 1950 header makes range 2's file the one that takes new districts.
    const QString supp = world.project.SuppName(2);
    world.writeFile(supp, {"Ashby Z.,3a", "Worth V.,2c"});
    Districts d(world.project);
    QVERIFY(d.Read_Districts());

    QString known = QStringLiteral("YORK,2D");
    // A district already in the list, matched without regard to case, is refused, and the caller's
    // text is left unchanged.
    QVERIFY(!d.AddDistrict(known));
    QCOMPARE(known, QStringLiteral("YORK,2D"));
    QString again = QStringLiteral("ashby z.,3A");
    // A case-only variant of a user district is refused too, and the file is not rewritten.
    QVERIFY(!d.AddDistrict(again));
    QCOMPARE(world.readLines(supp), QStringList({"Ashby Z.,3a", "Worth V.,2c"}));

    QString added = QStringLiteral("Bury St Ed,7b");
    QVERIFY(d.AddDistrict(added));
    QVERIFY(d.TestForDistrict(QStringLiteral("Bury St Ed,7b")));
    // The new line is written in name order between the two existing ones.
    QCOMPARE(world.readLines(supp), QStringList({"Ashby Z.,3a", "Bury St Ed,7b", "Worth V.,2c"}));

    QVERIFY(!d.DeleteDistrict(QStringLiteral("bury st ed,7b"))); // deleting compares exactly
    QVERIFY(d.DeleteDistrict(QStringLiteral("Bury St Ed,7b")));
    QVERIFY(!d.TestForDistrict(QStringLiteral("Bury St Ed,7b")));
    QCOMPARE(world.readLines(supp), QStringList({"Ashby Z.,3a", "Worth V.,2c"}));
    QCOMPARE(world.prompter.prompts().size(), 0);
}

void TestDistrictFiles::failedSaveKeepsOldFile()
{
    DistrictWorld world;
    QStringList old;
    for (int i = 0; i < 40; ++i)
        old << QStringLiteral("Userplace %1,%2a").arg(i, 2, 10, QLatin1Char('0')).arg(i % 9 + 1);
    const QString supp = world.project.SuppName(1);
    world.writeFile(supp, old);
    const QByteArray before = world.readBytes(supp);
    Districts d(world.project);
    QVERIFY(d.Read_Districts());
    world.prompter.answer(Prompter::Ok);
    QString added = QStringLiteral("Newplace,4b");
    {
        // While the limit is in scope the save of the supplementary file cannot finish. Once it
        // goes out of scope, later writes are unaffected.
        FileSizeLimit limit(64);
        QVERIFY(d.AddDistrict(added)); // the district is in the loaded list ...
    }
    QVERIFY(d.TestForDistrict(QStringLiteral("Newplace,4b")));
    // ... the user is told, and the file on disk is the old one, whole.
    QCOMPARE(world.prompter.prompts().size(), 1);
    QVERIFY(world.prompter.texts().at(0).startsWith(QStringLiteral(
        "SaveDistricts, Unable to open Supplementary district file to save your new District: ")));
    // A byte-for-byte compare proves the old file survived whole, not just partly written.
    QCOMPARE(world.readBytes(supp), before);
}

void TestDistrictFiles::badLinesGiveOneMessage()
{
    DistrictWorld world;
    // The nine-field Ninefield line is invalid. The lines starting with "#" and "Short" are not
    // among those reported below.
    world.writeFile(Districts::DistrictFileName,
                    {"Aberayron|1837|3|1936|2|27|11b|0|0|0|0", "Ninefield|1837|3|9999|9|1|1a|0|0", "Short",
                     "# Comment|a|b|c|d|e|f|g|h|i|j"});
    world.writeFile(world.project.SuppName(1), {"Nocomma 7a", ",7a", "Emptycode, ", "Good,7a"});
    world.prompter.answer(Prompter::Ok);
    Districts d(world.project);
    QVERIFY(d.Read_Districts());
    // Every bad line of both files goes into one Critical box, the lines joined by CRLF.
    // District-file findings come first, then the supplementary file's findings in file order.
    QCOMPARE(world.prompter.prompts().size(), 1);
    const ScriptedPrompter::Prompt& p = world.prompter.prompts().at(0);
    QCOMPARE(p.style, int(Prompter::Critical));
    QCOMPARE(p.text.split(QStringLiteral("\r\n")),
             QStringList({"Invalid line in district file = Ninefield|1837|3|9999|9|1|1a|0|0",
                          "Invalid line in Supplementary District file = Nocomma 7a",
                          "Invalid line in Supplementary District file = ,7a",
                          "Invalid line in Supplementary District file (no volume number) = Emptycode,"}));
    // Good lines around the bad ones are still loaded from both files.
    QVERIFY(d.TestForDistrict(QStringLiteral("Good,7a")));
    QVERIFY(d.TestForDistrict(QStringLiteral("Aberayron,11b")));
}

void TestDistrictFiles::missingDistrictFile()
{
    ListsTestWorld world;
    world.prompter.answer(Prompter::Ok);
    Districts d(world.project);
    // No district file was copied into this world, so reading fails with one Information box that
    // names the full path.
    QVERIFY(!d.Read_Districts());
    QCOMPARE(world.prompter.prompts().size(), 1);
    QVERIFY(world.prompter.texts().at(0).startsWith(
        QStringLiteral("Read_Districts, Unable to open your District File ") +
        world.filePath(Districts::DistrictFileName) + QStringLiteral(", Line 100, ")));
    QCOMPARE(world.prompter.prompts().at(0).style, int(Prompter::Information));
}

void TestDistrictFiles::missingSupplementaryFileIsCreated()
{
    ListsTestWorld world;
    world.copyFixture(Districts::DistrictFileName);
    Districts d(world.project);
    QStringList calls;
    // The creator hook is called once, with an empty string, when the supplementary file is
    // missing.
    d.setCreateAllNeededFiles([&](const QString& path) { calls << path; });
    QVERIFY(d.Read_Districts());
    QCOMPARE(calls, QStringList({QString()}));
    // The creator wrote nothing, so the file is created empty.
    QVERIFY(QFile::exists(world.filePath(world.project.SuppName(1))));
    QCOMPARE(world.readBytes(world.project.SuppName(1)), QByteArray());
}

void TestDistrictFiles::emptyList()
{
    DistrictWorld world;
    // A file holding only a "#" line gives an empty list.
    world.writeFile(Districts::DistrictFileName, {"# nothing here"});
    Districts d(world.project);
    QVERIFY(d.Read_Districts());
    QCOMPARE(d.LastIndex(), -1);
    for (int k = 1; k <= 27; ++k)
        QCOMPARE(d.LetterIndex(k), -1);
    QVERIFY(!d.TestForDistrict(QStringLiteral("York,9d")));
    QVERIFY(!d.TestForDistrict(QString()));
}

void TestDistrictFiles::lastLetterFound()
{
    DistrictWorld world;
    world.header(1, 1935, 1, Project::iVNF9z);
    world.writeFile(world.project.SuppName(1), {"Zzyzx,9z", "Zeal,1a"});
    Districts d(world.project);
    QVERIFY(d.Read_Districts());
    // Zzyzx sorts last, after the fixture's own last name, so it becomes the last record.
    QCOMPARE(d.Record(d.LastIndex()).Name, QStringLiteral("Zzyzx"));
    QVERIFY(d.TestForDistrict(QStringLiteral("Zzyzx,9z")));
    QVERIFY(d.TestForDistrict(QStringLiteral("Zeal,1a")));
    QVERIFY(d.TestForDistrict(QStringLiteral("Ystradgynlais,11b")));
    // Slot 27 holds the last index, one past Z's slot 26.
    QCOMPARE(d.LetterIndex(27), d.LastIndex());
    // Every name of a letter lies within that letter's range.
    for (int i = 0; i <= d.LastIndex(); ++i) {
        const QChar c = d.Record(i).Name.at(0).toUpper();
        // Names not starting with a letter have no slot and are skipped.
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            continue;
        // Maps A to slot 1 and Z to slot 26.
        const int k = c.unicode() - 'A' + 1;
        QVERIFY(d.LetterIndex(k) >= 0 && d.LetterIndex(k) <= i);
        for (int next = k + 1; next <= 26; ++next) {
            if (d.LetterIndex(next) >= 0) {
                QVERIFY(i < d.LetterIndex(next));
                break;
            }
        }
    }
}

void TestDistrictFiles::match3ComparesThreeCharacters()
{
    DistrictWorld world;
    world.header(1, 1995, 0, Project::iVNF999);
    Districts d(world.project);
    QVERIFY(d.Read_Districts());
    // With Match3 on, as the world starts, only the first three characters of the code are
    // compared, so 66123 matches York's 661.
    QVERIFY(d.TestForDistrict(QStringLiteral("York,66123")));
    world.project.setMatch3(false);
    // With Match3 off, the code must match exactly.
    QVERIFY(!d.TestForDistrict(QStringLiteral("York,66123")));
    QVERIFY(d.TestForDistrict(QStringLiteral("York,661")));
    world.header(1, 1990, 0, Project::iVNF99);
    world.project.setMatch3(true);
    // The list is reread under the 99 header before checking, since the codes loaded depend on the
    // header.
    QVERIFY(d.Read_Districts());
    QVERIFY(!d.TestForDistrict(QStringLiteral("York,2345")));
}

void TestDistrictFiles::districtFileRestoredFromOriginals()
{
    ListsTestWorld world;
    // Only the saved copy among the originals exists. Constructing Districts alone must put the
    // district file into the working folder.
    QVERIFY(QFile::copy(listsFixture(Districts::DistrictFileName),
                        world.originals + QLatin1Char('/') + Districts::DistrictFileName));
    Districts d(world.project);
    QVERIFY(QFile::exists(world.filePath(Districts::DistrictFileName)));
}

void TestDistrictFiles::mruRoundTrips()
{
    ListsTestWorld world;
    {
        Districts d(world.project);
        d.Propose(QStringLiteral("Leeds,9b"));
        for (int i = 1; i <= 9; ++i)
            d.Propose(QStringLiteral("Yorkshire Dales %1,9d").arg(i));
    }
    // The MRU section is named per user and holds one key per letter.
    const QString section = QStringLiteral("DistrictMRU_") + world.platform.system.user;
    const QString l = settingsStore().value(QStringLiteral("Quillo"), section, QStringLiteral("L"));
    // Each letter's value is its nine slots, each followed by QChar(8). One entry and eight empty
    // slots give "Leeds,9b" and nine of those characters, and a letter never used gives nine on
    // their own.
    QCOMPARE(l, QStringLiteral("Leeds,9b") + QString(9, QChar(8)));
    QCOMPARE(settingsStore().value(QStringLiteral("Quillo"), section, QStringLiteral("B")),
             QString(9, QChar(8)));
    // A stored value longer than 100 characters comes back whole.
    QVERIFY(settingsStore().value(QStringLiteral("Quillo"), section, QStringLiteral("Y")).size() > 100);

    Districts again(world.project);
    // A new Districts reads the lists back from the store when it is built.
    QCOMPARE(again.MruSlot(QLatin1Char('L'), 1), QStringLiteral("Leeds,9b"));
    for (int slot = 2; slot <= 9; ++slot)
        QCOMPARE(again.MruSlot(QLatin1Char('L'), slot), QString());
    for (int slot = 1; slot <= 9; ++slot)
        QCOMPARE(again.MruSlot(QLatin1Char('Y'), slot),
                 QStringLiteral("Yorkshire Dales %1,9d").arg(10 - slot));
}

namespace {
// The user's store that counts its writes to disk.
class CountingStore : public IniSettingsStore
{
public:
    using IniSettingsStore::IniSettingsStore;
    // Counts each write of the store to disk, then lets the base class do the write.
    bool sync() override
    {
        ++syncs;
        return IniSettingsStore::sync();
    }
    int syncs = 0;
};
} // namespace

// Releasing the list writes all 26 letters with one write of the store, not one per letter.
void TestDistrictFiles::mruWrittenToDiskOnce()
{
    ListsTestWorld world;
    CountingStore store(world.platform.dir() + QStringLiteral("/counted"));
    // Replaces the global store so that the counted writes are this test's only.
    setSettingsStore(&store);
    {
        Districts d(world.project);
        d.Propose(QStringLiteral("Leeds,9b"));
        // The count is reset after Propose, so only the writes made when d is destroyed are
        // counted.
        store.syncs = 0;
    }
    QCOMPARE(store.syncs, 1);
    IniSettingsStore reread(world.platform.dir() + QStringLiteral("/counted"));
    const QString section = QStringLiteral("DistrictMRU_") + world.platform.system.user;
    // All 26 letters are written, though only L was used.
    QCOMPARE(reread.keys(QStringLiteral("Quillo"), section).size(), 26);
    QCOMPARE(reread.value(QStringLiteral("Quillo"), section, QStringLiteral("L")),
             QStringLiteral("Leeds,9b") + QString(9, QChar(8)));
    // Restores the world's store so later tests do not use this local one after it is gone.
    setSettingsStore(world.platform.store.get());
}

void TestDistrictFiles::mruProposeMovesToFront()
{
    ListsTestWorld world;
    Districts d(world.project);
    // Proposing A9 down to A1 leaves A1 in slot 1 and A4 in slot 4.
    for (int i = 9; i >= 1; --i)
        d.Propose(QStringLiteral("A%1,1a").arg(i));
    QCOMPARE(d.MruSlot(QLatin1Char('A'), 4), QStringLiteral("A4,1a"));
    // Proposing an entry already listed moves it to slot 1. A1 to A3 shift down one slot, and A5
    // to A9 stay where they were.
    d.Propose(QStringLiteral("A4,1a"));
    const QStringList expected = {"A4,1a", "A1,1a", "A2,1a", "A3,1a", "A5,1a",
                                  "A6,1a", "A7,1a", "A8,1a", "A9,1a"};
    for (int slot = 1; slot <= 9; ++slot)
        QCOMPARE(d.MruSlot(QLatin1Char('A'), slot), expected.at(slot - 1));
    // A new entry in a full list pushes out the entry in slot 9.
    d.Propose(QStringLiteral("Anew,2b"));
    QCOMPARE(d.MruSlot(QLatin1Char('A'), 1), QStringLiteral("Anew,2b"));
    QCOMPARE(d.MruSlot(QLatin1Char('A'), 9), QStringLiteral("A8,1a")); // A9 dropped
    // Proposing the entry already in slot 1 leaves the order unchanged.
    d.Propose(QStringLiteral("Anew,2b"));
    QCOMPARE(d.MruSlot(QLatin1Char('A'), 2), QStringLiteral("A4,1a"));
    // A text whose first character is not a letter has no list, so the call changes nothing.
    d.Propose(QStringLiteral(" 9,1a")); // not a letter: nothing happens
    QCOMPARE(d.MruSlot(QLatin1Char('A'), 1), QStringLiteral("Anew,2b"));
}

QUILLO_TEST_CLASS(TestDistrictFiles)
#include "tst_DistrictFiles.moc"
