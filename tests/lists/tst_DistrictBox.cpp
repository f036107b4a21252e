#include "DistrictBox.h"
#include "Districts.h"
#include "ListGridContext.h"
#include "ListsTestWorld.h"
#include "ShowStatus.h"
#include "TestRegistry.h"

#include <QTest>

// The district box's case rules and its check of a grid row against the district list.
class TestDistrictBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs each _data slot before the test of the same name, once per row, and QFETCH reads
    // that row's columns by name.
    void formatDistrictName_data();
    void formatDistrictName();
    void typing_data();
    void typing();
    void volumeCharacters();
    void validateRow_data();
    void validateRow();
    void unknownDistrictQuestion_data();
    void unknownDistrictQuestion();
    void separateVolumeColumn();
};

namespace {

// Data rows carry these values as plain ints, so the order here fixes the numbers stored in each
// row.
enum DistrictCase { NameCase, Upper, Lower, Leave };

// Sets one district case option on the project; NameCase and any value outside the enum both take
// the default branch and select name case.
void setDistrictCase(Project& p, int c)
{
    switch (c) {
    case Upper:
        p.setDistrictUpper(true);
        break;
    case Lower:
        p.setDistrictLower(true);
        break;
    case Leave:
        p.setDistrictLeave(true);
        break;
    default:
        p.setDistrictName(true);
        break;
    }
}

// Only "U" and "L" are matched; every other code, including the "D" used by most rows, selects the
// leave rule.
void setVolumeCase(Project& p, const QString& code)
{
    if (code == QLatin1String("U"))
        p.setVolCUpper(true);
    else if (code == QLatin1String("L"))
        p.setVolCLower(true);
    else
        p.setVolCLeave(true);
}

struct BoxWorld : ListsTestWorld
{
    BoxWorld()
    {
        copyFixture(Districts::DistrictFileName);
        // Supplement files for ranges 1 to 5 start empty, so reading range 1 afterwards shows only
        // districts the box itself added.
        for (int range = 1; range <= 5; ++range)
            writeFile(project.SuppName(range), {});
        districts.setGridContext(&grid);
        box.setGridContext(&grid);
        setShowStatus(&status);
    }
    ~BoxWorld() { setShowStatus(nullptr); }

    // Declared before box because box takes districts in its initializer, and members are built in
    // declaration order.
    Districts districts{project};
    DistrictBox box{project, districts};
    StandInListGridContext grid;
    StandInStatus status;
};

} // namespace

void TestDistrictBox::formatDistrictName_data()
{
    QTest::addColumn<int>("districtCase");
    QTest::addColumn<QString>("volumeCase");
    QTest::addColumn<int>("vnf");
    QTest::addColumn<bool>("inVolumeColumn");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("caps");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("volume");

    // Worked case: "bury st ed,3a" splits at the comma, each word of the name gets a capital first
    // letter, and volume rule U upper-cases "3a" to "3A".
    QTest::newRow("name case") << int(NameCase) << "U" << 1 << false << false << false << "bury st ed,3a"
                               << "Bury St Ed"
                               << "3A";
    // Finished formatting treats '-', '.', '/' and ',' as word starts, unlike typing, where
    // "stow-on-w" keeps a lower-case 'o'.
    QTest::newRow("name case after - . , /")
        << int(NameCase) << "D" << 1 << false << false << false << "stow-on-w.x/y,7b"
        << "Stow-On-W.X/Y"
        << "7b";
    QTest::newRow("name case lowers the rest")
        << int(NameCase) << "L" << 1 << false << false << false << "LEEDS,9B"
        << "Leeds"
        << "9b";
    QTest::newRow("one letter") << int(NameCase) << "D" << 1 << false << false << false << "a,1a"
                                << "A"
                                << "1a";
    // Shift inverts the name-case result, giving "lEEDS" rather than "Leeds".
    QTest::newRow("name case with shift") << int(NameCase) << "D" << 1 << false << true << false << "leeds,9b"
                                          << "lEEDS"
                                          << "9b";
    QTest::newRow("upper") << int(Upper) << "D" << 1 << false << false << false << "leeds,9b"
                           << "LEEDS"
                           << "9b";
    QTest::newRow("upper with shift") << int(Upper) << "D" << 1 << false << true << false << "Leeds,9b"
                                      << "leeds"
                                      << "9b";
    QTest::newRow("lower") << int(Lower) << "D" << 1 << false << false << false << "LeEds,9b"
                           << "leeds"
                           << "9b";
    // Caps lock inverts the lower rule, and also upper-cases under the leave rule in the next row.
    QTest::newRow("lower with caps lock") << int(Lower) << "D" << 1 << false << false << true << "Leeds,9b"
                                          << "LEEDS"
                                          << "9b";
    QTest::newRow("leave with caps lock") << int(Leave) << "D" << 1 << false << false << true << "lEeds,9b"
                                          << "LEEDS"
                                          << "9b";
    QTest::newRow("leave") << int(Leave) << "D" << 1 << false << false << false << "lEeds,9b"
                           << "lEeds"
                           << "9b";
    // With vnf 3 the same text gives "LEEDS" when the current column is the volume column but
    // "Leeds" in the district column.
    QTest::newRow("roman, volume column current")
        << int(NameCase) << "D" << 3 << true << false << false << "leeds,xiv"
        << "LEEDS"
        << "xiv";
    QTest::newRow("roman, district column")
        << int(NameCase) << "D" << 3 << false << false << false << "leeds,xiv"
        << "Leeds"
        << "xiv";
}

void TestDistrictBox::formatDistrictName()
{
    QFETCH(int, districtCase);
    QFETCH(QString, volumeCase);
    QFETCH(int, vnf);
    QFETCH(bool, inVolumeColumn);
    QFETCH(bool, shift);
    QFETCH(bool, caps);
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, volume);
    BoxWorld world;
    world.header(1, 1900, 1, vnf);
    setDistrictCase(world.project, districtCase);
    setVolumeCase(world.project, volumeCase);
    // Current column stays 3; moving the volume column between 3 and 4 decides whether the cell
    // being formatted counts as the volume column.
    world.grid.currentColumn = 3;
    world.grid.volumeColumn = inVolumeColumn ? 3 : 4;
    world.platform.keyboard.shift = shift;
    world.platform.keyboard.capsLock = caps;
    QString formattedName, formattedVolume;
    world.box.FormatDistrictName(text, formattedName, formattedVolume);
    QCOMPARE(formattedName, name);
    QCOMPARE(formattedVolume, volume);
}

void TestDistrictBox::typing_data()
{
    QTest::addColumn<int>("districtCase");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("caps");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("typed");

    QTest::newRow("name case") << int(NameCase) << false << false << "bury st ed"
                               << "Bury St Ed";
    // While typing, '-' does not start a new word, so only the first letter is raised.
    QTest::newRow("name case ignores - while typing") << int(NameCase) << false << false << "stow-on-w"
                                                      << "Stow-on-w";
    // Caps lock inverts name case per character: "bury st" becomes "bURY sT".
    QTest::newRow("name case with caps lock") << int(NameCase) << false << true << "bury st"
                                              << "bURY sT";
    QTest::newRow("upper") << int(Upper) << false << false << "leeds"
                           << "LEEDS";
    QTest::newRow("upper with shift") << int(Upper) << true << false << "LEEDS"
                                      << "leeds";
    QTest::newRow("lower with caps lock") << int(Lower) << false << true << "leeds"
                                          << "LEEDS";
    QTest::newRow("leave") << int(Leave) << false << false << "lEeDs"
                           << "lEeDs";
    QTest::newRow("digits and marks unchanged") << int(Upper) << false << false << "a1.&"
                                                << "A1.&";
}

void TestDistrictBox::typing()
{
    QFETCH(int, districtCase);
    QFETCH(bool, shift);
    QFETCH(bool, caps);
    QFETCH(QString, keys);
    QFETCH(QString, typed);
    BoxWorld world;
    world.project.setVolInDist(false);
    setDistrictCase(world.project, districtCase);
    world.platform.keyboard.shift = shift;
    world.platform.keyboard.capsLock = caps;
    QString text;
    // Each key is cased against the text typed so far with the cursor at its end, so name case
    // sees the preceding space before 's' in "bury st" and raises it.
    for (const QChar key : keys)
        text += QChar(char16_t(world.box.CaseTypedChar(key.unicode(), text, int(text.size()))));
    QCOMPARE(text, typed);
}

void TestDistrictBox::volumeCharacters()
{
    BoxWorld world;
    world.project.setVolInDist(true);
    world.project.setDistrictUpper(true);
    world.project.setVolCLower(true);
    // After the comma the typed character belongs to the volume code and takes its rule.
    QCOMPARE(QChar(char16_t(world.box.CaseTypedChar('B', QStringLiteral("Leeds,9"), 7))), QLatin1Char('b'));
    QCOMPARE(QChar(char16_t(world.box.CaseTypedChar('d', QStringLiteral("Leeds,9"), 3))), QLatin1Char('D'));
    world.platform.keyboard.shift = true;
    // Shift inverts the volume rule too, so lower 'b' comes out upper.
    QCOMPARE(QChar(char16_t(world.box.CaseTypedChar('b', QStringLiteral("Leeds,9"), 7))), QLatin1Char('B'));
    world.platform.keyboard.shift = false;

    QCOMPARE(world.box.CaseVolumeChar(QLatin1Char('a'), QStringLiteral("U")), QLatin1Char('A'));
    QCOMPARE(world.box.CaseVolumeChar(QLatin1Char('A'), QStringLiteral("L")), QLatin1Char('a'));
    // Rule "D" leaves the character as typed until caps lock is on, when it is upper-cased.
    QCOMPARE(world.box.CaseVolumeChar(QLatin1Char('a'), QStringLiteral("D")), QLatin1Char('a'));
    world.platform.keyboard.capsLock = true;
    QCOMPARE(world.box.CaseVolumeChar(QLatin1Char('a'), QStringLiteral("D")), QLatin1Char('A'));
    world.project.setVolCLeave(true);
    QCOMPARE(world.box.CaseVolume(QStringLiteral("3a")), QStringLiteral("3a"));
}

void TestDistrictBox::validateRow_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("volInDist");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<int>("status"); // StandInStatus::Kind of "Invalid District", -1 none
    QTest::addColumn<int>("boxes");

    // An empty cell passes with no prompt and no status message.
    QTest::newRow("empty cell") << "" << true << true << -1 << 0;
    QTest::newRow("known") << "Leeds,9b" << true << true << -1 << 0;
    QTest::newRow("known, spaces compacted") << "Lee  Green,9z" << true << true << -1 << 0;
    // Under the 9z volume format "0b" fails; boxes 1 means one prompt is expected and one Ok
    // answer is queued for it.
    QTest::newRow("bad volume: error") << "Leeds,0b" << true << false << int(StandInStatus::Error) << 1;
    QTest::newRow("bad name: error") << "Le~ds,9b" << true << false << int(StandInStatus::Error) << 1;
}

void TestDistrictBox::validateRow()
{
    QFETCH(QString, cell);
    QFETCH(bool, volInDist);
    QFETCH(bool, passes);
    QFETCH(int, status);
    QFETCH(int, boxes);
    BoxWorld world;
    world.header(1, 1900, 1, Project::iVNF9z);
    world.project.setVolInDist(volInDist);
    QVERIFY(world.districts.Read_Districts());
    world.grid.districtText = cell;
    // Answers are queued before the call; the prompt count check afterwards proves the box raised
    // exactly that many.
    for (int i = 0; i < boxes; ++i)
        world.prompter.answer(Prompter::Ok);
    QCOMPARE(world.box.ValidateDistrict(2), passes);
    QCOMPARE(world.prompter.prompts().size(), boxes);
    if (status < 0) {
        QCOMPARE(world.status.message, QString());
    } else {
        QCOMPARE(world.status.message, DistrictBox::InvalidDistrict);
        QCOMPARE(int(world.status.kind), status);
    }

    // During a save nothing is put on the status bar.
    world.status.message.clear();
    // With a save running the pass or fail result is unchanged, but the status bar must stay
    // empty.
    world.grid.saveRunning = true;
    for (int i = 0; i < boxes; ++i)
        world.prompter.answer(Prompter::Ok);
    QCOMPARE(world.box.ValidateDistrict(2), passes);
    QCOMPARE(world.status.message, QString());

    // A row marked not to be validated, or validation off, passes whatever it holds.
    world.grid.saveRunning = false;
    // Either switch alone lets the row pass even though the bad cells above fail otherwise.
    world.grid.validated = false;
    QVERIFY(world.box.ValidateDistrict(2));
    world.grid.validated = true;
    world.project.setDistValidate(false);
    QVERIFY(world.box.ValidateDistrict(2));
}

void TestDistrictBox::unknownDistrictQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<bool>("added");
    // Yes adds the district and passes, No passes without adding, Cancel fails and adds nothing.
    QTest::newRow("Yes adds") << int(Prompter::Yes) << true << true;
    QTest::newRow("No passes") << int(Prompter::No) << true << false;
    QTest::newRow("Cancel fails") << int(Prompter::Cancel) << false << false;
}

void TestDistrictBox::unknownDistrictQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, passes);
    QFETCH(bool, added);
    BoxWorld world;
    world.header(1, 1900, 1, Project::iVNF9z);
    world.project.setVolInDist(true);
    QVERIFY(world.districts.Read_Districts());
    // The three spaces in this name show the compaction rule spelled out at the prompt text check.
    world.grid.districtText = QStringLiteral("New   town,4b");
    world.prompter.answer(answer);
    QCOMPARE(world.box.ValidateDistrict(2), passes);
    QCOMPARE(world.prompter.prompts().size(), 1);
    const ScriptedPrompter::Prompt& p = world.prompter.prompts().at(0);
    // One pass of compaction: three spaces leave two.
    QCOMPARE(
        p.text,
        QStringLiteral("New  town,4b is a new District.\r\nWould you like to add it to your District File?"));
    QCOMPARE(p.style, Prompter::YesNoCancel + Prompter::Question + 512);
    QCOMPARE(p.title, QStringLiteral("Quillo"));
    // An added district must show both in the in-memory list and as a line in range 1's supplement
    // file.
    QCOMPARE(world.districts.TestForDistrict(QStringLiteral("New  town,4b")), added);
    QCOMPARE(world.readLines(world.project.SuppName(1)).contains(QStringLiteral("New  town,4b")), added);

    // An unchanged cell, or a save, asks nothing and passes.
    world.grid.districtText = QStringLiteral("Other,5c");
    // The prompt count still being 1 at the end shows that neither the unchanged cell nor the save
    // raised a new question.
    world.grid.cellChanged = false;
    QVERIFY(world.box.ValidateDistrict(2));
    world.grid.cellChanged = true;
    world.grid.saveRunning = true;
    QVERIFY(world.box.ValidateDistrict(2));
    QCOMPARE(world.prompter.prompts().size(), 1);
}

void TestDistrictBox::separateVolumeColumn()
{
    BoxWorld world;
    // Separate-column setup: the volume code lives in column 4, not after a comma in the district
    // text.
    world.header(1, 1995, 0, Project::iVNF999);
    world.project.setVolInDist(false);
    QVERIFY(world.districts.Read_Districts());
    world.grid.volumeColumn = 4;

    // A name without a volume, or a volume without a name, passes unchecked.
    world.grid.districtText = QStringLiteral("Nowhere");
    world.grid.volumeCode = QString();
    QVERIFY(world.box.ValidateDistrict(2));
    world.grid.districtText = QString();
    world.grid.volumeCode = QStringLiteral("x");
    QVERIFY(world.box.ValidateDistrict(2));

    // A five-character district number is checked by its first three.
    world.grid.districtText = QStringLiteral("York");
    world.grid.volumeCode = QStringLiteral("66123");
    QVERIFY(world.box.ValidateDistrict(2));
    // No prompt either: a valid pair passes silently.
    QCOMPARE(world.prompter.prompts().size(), 0);

    // A failed check shows as a warning with separate columns.
    world.grid.volumeCode = QStringLiteral("a61");
    QVERIFY(!world.box.ValidateDistrict(2));
    // With volume in the district cell a failure shows as an error; with separate columns the same
    // message comes as a warning.
    QCOMPARE(world.status.message, DistrictBox::InvalidDistrict);
    QCOMPARE(world.status.kind, StandInStatus::Warning);

    // The wildcard check decides for a text with wildcards.
    world.grid.volumeCode = QStringLiteral("6_1");
    world.grid.wildCardsOk = false;
    QVERIFY(!world.box.ValidateDistrict(2));
    world.grid.wildCardsOk = true;
    QVERIFY(world.box.ValidateDistrict(2));
    // The "?" and bracket checks come first.
    world.grid.checkString = false;
    // With the string check failing, the row fails even though the wildcard check would pass.
    QVERIFY(!world.box.ValidateDistrict(2));
}

// Registers the class with the test runner; the moc include is needed because a Q_OBJECT class is
// defined in this .cpp file.
QUILLO_TEST_CLASS(TestDistrictBox)
#include "tst_DistrictBox.moc"
