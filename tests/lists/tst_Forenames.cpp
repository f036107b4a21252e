/*
 * Tests Forenames over a ListsTestWorld that supplies the name file, a recording prompter and
 * keyboard state. In the file layout the rows pin, lines starting with a space are comments and
 * lines starting with @ are top names. The remaining lines are names kept in case-insensitive
 * order, grouped by initial with a blank line before each group. An AddName that adds a name, and
 * a DeleteName, save the whole list back, so several tests reread the file or build a second
 * Forenames to check the round trip. Matching fills a PickListModel whose row limit comes from a
 * callback.
 */
#include "AppServices.h"
#include "FileSizeLimit.h"
#include "Forenames.h"
#include "ListsTestWorld.h"
#include "PickList.h"
#include "TestRegistry.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

// The forename list: its file read and written in its layout, known names, adding and deleting, matching
// for the pick list, and the forename case rule.
class TestForenames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsItsLayout();
    void writesItsLayout();
    void defaultListKeepsItsLayout();
    void oddLines();
    void tooManyTopNames();
    void knownNames();
    void addAndDelete();
    void failedSaveKeepsOldFile();
    void missingFileEndsTheProgram();
    void matching_data();
    void matching();
    void caseRule_data();
    void caseRule();
    void invertCase();
};

namespace {

struct NameWorld : ListsTestWorld
{
    // Starts each test from the fixture name file.
    NameWorld() { copyFixture(Forenames::NameFileName); }
};

QStringList listed(const Forenames& names)
{
    return names.ListAllForenames();
}

} // namespace

void TestForenames::readsItsLayout()
{
    NameWorld world;
    Forenames names(world.project);
    QVERIFY(names.Loaded());
    QCOMPARE(names.TopCount(), 3);
    // Topn counts from 1; 0 and anything past TopCount give an empty string.
    QCOMPARE(names.Topn(1), QStringLiteral("John"));
    QCOMPARE(names.Topn(3), QStringLiteral("William"));
    QCOMPARE(names.Topn(4), QString());
    QCOMPARE(names.Topn(0), QString());
    QCOMPARE(names.NameStart(), 3); // two header comment lines
    QCOMPARE(names.Entry(1).Name, QStringLiteral(" A small forename list for the tests."));
    QCOMPARE(listed(names), QStringList({"Aaron", "Ada", "Barbara", "Bertha", "Jane", "Janet", "Jean", "Joan",
                                         "Jonas", "Zachary", "Zillah"}));
    // Entries count from 1 with the comments first. The two A names sit at 3 and 4, so B starts at
    // 5, C with no names gives -1, and index 27 points one past the last entry.
    QCOMPARE(names.LetterIndex(1), 3);
    QCOMPARE(names.LetterIndex(2), 5);
    QCOMPARE(names.LetterIndex(3), -1);
    QCOMPARE(names.LetterIndex(27), names.NameCount() + 1);
    QCOMPARE(world.prompter.prompts().size(), 0);
}

void TestForenames::writesItsLayout()
{
    ListsTestWorld world;
    // Names out of order and without group lines: the first save puts them in order, grouped.
    world.writeFile(Forenames::NameFileName,
                    {" Header line", "", "@John", "@Mary", "Barbara", "ada", "Aaron"}, false);
    Forenames names(world.project);
    QCOMPARE(names.AddName(QStringLiteral("Bea")), QStringLiteral("Bea"));
    // The save sorts without regard to case, so ada follows Aaron, and it puts a blank line before
    // each initial's group.
    QCOMPARE(world.readLines(Forenames::NameFileName),
             QStringList({" Header line", "", "@John", "@Mary", "", "Aaron", "ada", "", "Barbara", "Bea"}));
    // Each line, the last included, ends in CR LF.
    QVERIFY(world.readBytes(Forenames::NameFileName).endsWith("Bea\r\n"));

    // And it reads back the same.
    Forenames again(world.project);
    QCOMPARE(again.TopCount(), 2);
    QCOMPARE(listed(again), QStringList({"Aaron", "ada", "Barbara", "Bea"}));
}

// The shipped list survives a save unchanged: its comment, top names, order and groups are the layout the
// program writes (only a line end follows the last name).
void TestForenames::defaultListKeepsItsLayout()
{
    ListsTestWorld world;
    // The shipped list is read as bytes and handed over split on CR LF, so the round trip can
    // compare exact bytes.
    QFile shipped(QStringLiteral(QUILLO_SOURCE_DATA_DIR "/Quillo_Name2.txt"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QByteArray original = shipped.readAll();
    world.writeFile(Forenames::NameFileName, QString::fromLatin1(original).split(QStringLiteral("\r\n")),
                    false);
    Forenames names(world.project);
    QCOMPARE(names.TopCount(), 9);
    QCOMPARE(names.NameStart(), 17);
    QCOMPARE(names.ListAllForenames().size(), 614);
    QCOMPARE(names.AddName(QStringLiteral("Xanthe")), QStringLiteral("Xanthe"));
    names.DeleteName(QStringLiteral("Xanthe"));
    // Adding and then deleting a name forces two saves; only a final CR LF is expected to differ
    // from the shipped bytes.
    QCOMPARE(world.readBytes(Forenames::NameFileName), original + "\r\n");
}

void TestForenames::oddLines()
{
    ListsTestWorld world;
    world.writeFile(Forenames::NameFileName, {" Header", "NoSpaceHeader", "   ", " Between names", "@",
                                              "@Ann", " After the top names", "Zoe"});
    Forenames names(world.project);
    // A line of spaces is empty; "@" alone is an empty top name that is counted but not listed.
    QCOMPARE(names.TopCount(), 2);
    QCOMPARE(names.Topn(1), QString());
    // The callback sets the pick list's row limit; 999 rows is enough for every name here.
    PickListModel pick([] { return 999; });
    names.setPickList(&pick);
    names.ListTopNames(QString());
    QCOMPARE(pick.entries(), QStringList({"Ann"}));
    // A header line without its space is a name; a comment after the top names is dropped.
    QCOMPARE(listed(names), QStringList({"NoSpaceHeader", "Zoe"}));
    // The name made from the header-like line matches without regard to case.
    QVERIFY(names.TestForName(QStringLiteral("nospaceheader")));

    names.AddName(QStringLiteral("Amy"));
    const QStringList lines = world.readLines(Forenames::NameFileName);
    QCOMPARE(lines, QStringList({" Header", "", "@", "@Ann", " Between names", "", "Amy", "", "NoSpaceHeader",
                                 "", "Zoe"}));
    // The comment that stood between the names lands after the top names, and the next reading drops it.
    Forenames again(world.project);
    QCOMPARE(listed(again), QStringList({"Amy", "NoSpaceHeader", "Zoe"}));
    // With only the header comment kept, names start at entry 2.
    QCOMPARE(again.NameStart(), 2);
}

void TestForenames::tooManyTopNames()
{
    ListsTestWorld world;
    QStringList lines{" Header", ""};
    // This gives 1000 top names, one more than the 999 kept.
    for (int i = 1; i <= 1000; ++i)
        lines << QStringLiteral("@Top%1").arg(i);
    lines << ""
          << "Aaron";
    world.writeFile(Forenames::NameFileName, lines);
    // The single warning is answered before construction, because the constructor raises it.
    world.prompter.answer(Prompter::Ok);
    Forenames names(world.project);
    QCOMPARE(world.prompter.prompts().size(), 1);
    QCOMPARE(world.prompter.texts().at(0),
             QStringLiteral("Forenames Init, Too many Most Common (@) names found - 1st 999 only used"));
    QCOMPARE(world.prompter.prompts().at(0).style, int(Prompter::Exclamation));
    QCOMPARE(names.TopCount(), 999);
    QCOMPARE(names.Topn(999), QStringLiteral("Top999"));
    names.AddName(QStringLiteral("Abel"));
    // The dropped top name is not written back, so the save holds exactly 999 @ lines.
    QCOMPARE(world.readLines(Forenames::NameFileName).filter(QRegularExpression(QStringLiteral("^@"))).size(),
             999);
}

void TestForenames::knownNames()
{
    NameWorld world;
    Forenames names(world.project);
    QVERIFY(names.TestForName(QStringLiteral("jean")));
    QVERIFY(names.TestForName(QStringLiteral("ZILLAH")));
    QVERIFY(names.TestForName(QStringLiteral("Bertha"))); // trailing spaces of the file dropped
    // A prefix of a name is not a match.
    QVERIFY(!names.TestForName(QStringLiteral("Jea")));
    QVERIFY(!names.TestForName(QString()));
    QVERIFY(!names.TestForName(QStringLiteral(" Jean"))); // used untrimmed
    // A top name in any case, though it is not among the name lines.
    QVERIFY(names.TestForName(QStringLiteral("wILLIAM")));
    QVERIFY(names.TestForName(QStringLiteral("Mary")));
}

void TestForenames::addAndDelete()
{
    NameWorld world;
    Forenames names(world.project);
    // AddName returns an empty string when it adds nothing: for a name already present in any
    // case, a blank name or a top name. Otherwise it returns the name and saves the file.
    QCOMPARE(names.AddName(QStringLiteral("JANE")), QString());
    QCOMPARE(names.AddName(QStringLiteral("   ")), QString());
    QCOMPARE(names.AddName(QStringLiteral("Mary")), QString()); // a top name
    QCOMPARE(names.AddName(QStringLiteral("Jacob")), QStringLiteral("Jacob"));
    QVERIFY(names.TestForName(QStringLiteral("jacob")));
    QVERIFY(world.readLines(Forenames::NameFileName).contains(QStringLiteral("Jacob")));

    // A name whose first character is not A to Z is never found, so each add adds it again.
    const QString accented = QString::fromUtf8("\xc3\x89mile");
    QCOMPARE(names.AddName(accented), accented);
    QCOMPARE(names.AddName(accented), accented);
    QVERIFY(!names.TestForName(accented));

    // Deleting the first name of an initial leaves the others of that initial findable.
    names.DeleteName(QStringLiteral("jacob"));
    QVERIFY(!names.TestForName(QStringLiteral("Jacob")));
    QVERIFY(names.TestForName(QStringLiteral("Jonas")));
    QVERIFY(names.TestForName(QStringLiteral("Jane")));
    QVERIFY(!world.readLines(Forenames::NameFileName).contains(QStringLiteral("Jacob")));
    QCOMPARE(world.prompter.prompts().size(), 0);
}

void TestForenames::failedSaveKeepsOldFile()
{
    NameWorld world;
    const QByteArray before = world.readBytes(Forenames::NameFileName);
    Forenames names(world.project);
    // The save-failure message needs one answer, queued before the add.
    world.prompter.answer(Prompter::Ok);
    {
        // While this limit lives the save is expected to fail; leaving the scope ends the limit
        // before the checks run.
        FileSizeLimit limit(32);
        QCOMPARE(names.AddName(QStringLiteral("Abigail")), QStringLiteral("Abigail"));
    }
    // The name stays added in memory, although the file on disk keeps its old bytes.
    QVERIFY(names.TestForName(QStringLiteral("Abigail")));
    QCOMPARE(world.prompter.prompts().size(), 1);
    QVERIFY(world.prompter.texts().at(0).startsWith(
        QStringLiteral("Savenames, Unable to open kvxname2 to save your new forename ") +
        world.filePath(Forenames::NameFileName) + QStringLiteral(" - ")));
    QCOMPARE(world.readBytes(Forenames::NameFileName), before);
}

void TestForenames::missingFileEndsTheProgram()
{
    // No fixture is copied, so the name file is missing.
    ListsTestWorld world;
    StandInAppServices services;
    setAppServices(&services);
    world.prompter.answer(Prompter::Ok);
    Forenames names(world.project);
    setAppServices(nullptr);
    QVERIFY(!names.Loaded());
    QCOMPARE(world.prompter.prompts().size(), 1);
    QVERIFY(world.prompter.texts().at(0).startsWith(
        QStringLiteral("Forenames Init, Unable to find your Name File ") +
        world.filePath(Forenames::NameFileName)));
    // The missing file is expected to raise error 518 and to ask once for the program to end.
    QCOMPARE(services.raisedErrors, QList<int>({518}));
    QCOMPARE(services.endRequests.size(), 1);
}

void TestForenames::matching_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("entries");

    // Nothing typed, or a lone ? or _, lists the top names instead of matching.
    QTest::newRow("nothing typed: top names") << "" << 9 << 3 << QStringList{"John", "Mary", "William"};
    QTest::newRow("? : top names") << "?" << 9 << 3 << QStringList{"John", "Mary", "William"};
    QTest::newRow("_ : top names") << "_" << 9 << 3 << QStringList{"John", "Mary", "William"};
    QTest::newRow("prefix") << "ja" << 9 << 2 << QStringList{"Jane", "Janet"};
    // An _ stands for one character, so j_n catches Jane, Janet and Jonas.
    QTest::newRow("underscore") << "j_n" << 9 << 3 << QStringList{"Jane", "Janet", "Jonas"};
    // The row limit of 2 caps both the count and the entries.
    QTest::newRow("limit") << "j" << 2 << 2 << QStringList{"Jane", "Janet"};
    // An unclosed [ still finds the names starting A or Z, by scanning the whole list rather than
    // one initial's group.
    QTest::newRow("unclosed list scans every name")
        << "[AZ" << 9 << 4 << QStringList{"Aaron", "Ada", "Zachary", "Zillah"};
    QTest::newRow("range") << "[B-C]" << 9 << 2 << QStringList{"Barbara", "Bertha"};
    QTest::newRow("letter without names") << "q" << 9 << 0 << QStringList{};
}

void TestForenames::matching()
{
    QFETCH(QString, typed);
    QFETCH(int, rows);
    QFETCH(int, count);
    QFETCH(QStringList, entries);
    NameWorld world;
    world.project.setPickRows(rows);
    Forenames names(world.project);
    // The pick list takes its row limit from the project's PickRows, which each row sets above.
    PickListModel pick([&] { return world.project.PickRows(); });
    names.setPickList(&pick);
    QCOMPARE(names.ListMatchingNames(QStringLiteral("Mary "), typed), count);
    QCOMPARE(pick.entries(), entries);
}

// Code M upper-cases the first letter of each part after a blank, hyphen, apostrophe, full stop or
// comma. U forces upper case, L lower case, and D leaves the text as typed. Shift inverts the
// result, caps lock forces upper case whatever the code, and caps lock with shift gives lower
// case. The texts (male) and (Female) are left as typed.
void TestForenames::caseRule_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("caps");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("formatted");

    QTest::newRow("name case") << "M" << false << false << "mary-ann o'neil"
                               << "Mary-Ann O'Neil";
    QTest::newRow("name case after . and ,") << "M" << false << false << "j.r,ann"
                                             << "J.R,Ann";
    QTest::newRow("name case with shift") << "M" << true << false << "mary ann"
                                          << "mARY aNN";
    QTest::newRow("caps lock whatever the code") << "M" << false << true << "mary-ann o'neil"
                                                 << "MARY-ANN O'NEIL";
    QTest::newRow("caps lock on leave") << "D" << false << true << "Mary"
                                        << "MARY";
    QTest::newRow("caps lock and shift") << "U" << true << true << "Mary"
                                         << "mary";
    QTest::newRow("upper") << "U" << false << false << "mary"
                           << "MARY";
    QTest::newRow("upper with shift") << "U" << true << false << "Mary"
                                      << "mary";
    QTest::newRow("lower") << "L" << false << false << "MaRy"
                           << "mary";
    QTest::newRow("lower with shift") << "L" << true << false << "mary"
                                      << "MARY";
    QTest::newRow("leave") << "D" << false << false << "mArY"
                           << "mArY";
    QTest::newRow("(male) untouched") << "U" << false << true << "(male)"
                                      << "(male)";
    QTest::newRow("(FEMALE) untouched") << "L" << false << false << "(Female)"
                                        << "(Female)";
}

void TestForenames::caseRule()
{
    QFETCH(QString, code);
    QFETCH(bool, shift);
    QFETCH(bool, caps);
    QFETCH(QString, typed);
    QFETCH(QString, formatted);
    NameWorld world;
    world.project.setForenameCase(code);
    // The keyboard state lives in the world's platform, so each row sets both keys before
    // formatting.
    world.platform.keyboard.shift = shift;
    world.platform.keyboard.capsLock = caps;
    Forenames names(world.project);
    QCOMPARE(names.FormatForeName(typed, true), formatted);
}

void TestForenames::invertCase()
{
    // Every letter swaps case; apostrophes, hyphens, blanks and digits pass through unchanged.
    QCOMPARE(Forenames::InvertCase(QStringLiteral("Mary Ann")), QStringLiteral("mARY aNN"));
    QCOMPARE(Forenames::InvertCase(QStringLiteral("O'Neil-2")), QStringLiteral("o'nEIL-2"));
}

QUILLO_TEST_CLASS(TestForenames)
#include "tst_Forenames.moc"
