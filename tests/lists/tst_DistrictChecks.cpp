/*
 * Drives Districts through a test world to check entries against the header's volume number
 * format, codes converted between numbers and Roman numerals, TextCompare's wildcard matching, and
 * the PickListModel filled from typed text. Each test builds a ListsTestWorld, or CheckWorld with
 * the fixture district file and empty supplementary files, and sets the header's event, year,
 * quarter and format. It then constructs Districts on world.project, and where the list is needed
 * calls Read_Districts. Boxes the code raises go to world.prompter, which records their text and
 * style and gives back queued answers, so tests can count them.
 */
#include "Districts.h"
#include "ListGridContext.h"
#include "ListsTestWorld.h"
#include "PickList.h"
#include "TestRegistry.h"
#include "TextCompare.h"

#include <QTest>

// The district checks for the header's volume format, the conversions between numbers and Roman numerals,
// and the pick-list matching of what the user types.
class TestDistrictChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void validateQuiet_data();
    void validateQuiet();
    void validateBoxes();
    void validateWithVolumeColumn();
    void convertDistrictVNF_data();
    void convertDistrictVNF();
    void convertFormat();
    void textLike_data();
    void textLike();
    void forenameLike();
    void matching_data();
    void matching();
    void matchingMostRecentlyUsed();
    void matchingListsEveryEntryTheListTakes();
};

namespace {

// Supplies the fixture district list and an empty supplementary file for ranges 1 to 5, so no
// range's file is missing when the list is read. A test can then overwrite one range's file with
// its own lines.
struct CheckWorld : ListsTestWorld
{
    CheckWorld()
    {
        copyFixture(Districts::DistrictFileName);
        for (int range = 1; range <= 5; ++range)
            writeFile(project.SuppName(range), {});
    }
};

} // namespace

void TestDistrictChecks::validateQuiet_data()
{
    // The vnf column takes the format as an int, and each row's name starts with the format it
    // exercises. The message column is the exact text expected back, including an empty string for
    // a clean pass.
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("vnf");
    QTest::addColumn<QString>("district");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("message");

    QTest::newRow("9z valid") << 1 << 1900 << 1 << "Leeds,9b" << true << "";
    // 0 and 100, on the next row, both fall outside 1-99 and give the same range text under this
    // format.
    QTest::newRow("9z range") << 1 << 1900 << 1 << "Leeds,0b" << false << "Volume Number must be 1-99";
    QTest::newRow("9z too big") << 1 << 1900 << 1 << "Leeds,100b" << false << "Volume Number must be 1-99";
    QTest::newRow("9z length") << 1 << 1900 << 1 << "Leeds,b" << false << "Last char of Volume not A-Z";
    QTest::newRow("9z last char") << 1 << 1900 << 1 << "Leeds,9b9" << false << "Last char of Volume not A-Z";
    QTest::newRow("9z leading chars")
        << 1 << 1900 << 1 << "Leeds,1 2b" << false << "First chars of Volume Number must be numeric";
    // A code of digits only under this format is a format mismatch, not a range error, even at 100
    // on the next row.
    QTest::newRow("9z given a number")
        << 1 << 1900 << 1 << "Leeds,9" << false << "Wrong Volume Number Format";
    QTest::newRow("9z given 100") << 1 << 1900 << 1 << "York,100" << false << "Wrong Volume Number Format";
    QTest::newRow("no code") << 1 << 1900 << 1 << "Leeds" << false << "Volume Number missing";
    QTest::newRow("no name") << 1 << 1900 << 1 << ",9b" << false << "District Name missing";
    // In a plain name the tilde and hash are refused. The wildcard row below shows that a name
    // holding ? passes even with a tilde in it.
    QTest::newRow("tilde refused") << 1 << 1900 << 1 << "Le~ds,9b" << false << "Invalid char in District";
    QTest::newRow("hash refused") << 1 << 1900 << 1 << "Le#ds,9b" << false << "Invalid char in District";
    QTest::newRow("accent refused") << 1 << 1900 << 1 << QString::fromUtf8("L\xc3\xa9\x65\x64s,9b") << false
                                    << "Invalid char in District";
    QTest::newRow("ampersand and punctuation")
        << 1 << 1900 << 1 << "Barton &c (St. M'y) a/b\\c,9b" << true << "";
    QTest::newRow("wildcard name passes") << 1 << 1900 << 1 << "L?e~ds,9b" << true << "";
    // A wildcard in the code counts as valid yet still sets a message, so a non-empty message does
    // not always mean failure.
    QTest::newRow("wildcard code") << 1 << 1900 << 1 << "Leeds,9?" << true << "Volume Number has a wildcard";
    QTest::newRow("99 valid") << 1 << 1850 << 2 << "York,23" << true << "";
    // The range text under this format uses a lowercase "number", unlike the 9z text above. The
    // compare is exact, so the two must not be merged.
    QTest::newRow("99 range") << 1 << 1850 << 2 << "York,100" << false << "Volume number must be 1-99";
    QTest::newRow("99 zero") << 1 << 1850 << 2 << "York,0" << false << "Volume number must be 1-99";
    // The space before 23 makes the code non-numeric. The code is not trimmed here, as it is in
    // ConvertDistrictVNF.
    QTest::newRow("99 not digits") << 1 << 1850 << 2 << "York, 23" << false
                                   << "Volume number must be numeric";
    QTest::newRow("xx valid") << 1 << 1850 << 3 << "York,xxiii" << true << "";
    // The row name marks the final character as unchecked under this format, so 09a is expected to
    // pass.
    QTest::newRow("999 last char untested") << 1 << 1995 << 4 << "York,09a" << true << "";
    QTest::newRow("999 one letter") << 1 << 1995 << 4 << "York,a" << false << "Volume should be numeric";
    QTest::newRow("999 letter inside")
        << 1 << 1995 << 4 << "York,a61" << false << "Volume number should only be numbers";
}

// Runs each row with a grid context attached. Every row, failing ones included, must come back
// through the message alone, with no box shown.
void TestDistrictChecks::validateQuiet()
{
    QFETCH(int, event);
    QFETCH(int, year);
    QFETCH(int, vnf);
    QFETCH(QString, district);
    QFETCH(bool, valid);
    QFETCH(QString, message);
    ListsTestWorld world;
    world.header(event, year, 1, vnf);
    world.project.setVolInDist(true);
    Districts d(world.project);
    StandInListGridContext grid;
    d.setGridContext(&grid);
    // The message is preset to non-empty text so the compare proves ValidateDistrict overwrites
    // it, clearing it on a clean pass.
    QString sMessage = QStringLiteral("left over");
    QCOMPARE(d.ValidateDistrict(district, true, false, sMessage), valid);
    QCOMPARE(sMessage, message);
    QCOMPARE(world.prompter.prompts().size(), 0);

    // A row marked not to be validated passes whatever it holds.
    grid.validated = false;
    QVERIFY(d.ValidateDistrict(district, false, false, sMessage));
    // The message is cleared even though the row's content was never checked.
    QCOMPARE(sMessage, QString());
}

// Without a grid context, format and range failures raise Critical boxes and return an empty
// message. Three Ok answers are queued for the at most three boxes this test expects.
void TestDistrictChecks::validateBoxes()
{
    ListsTestWorld world;
    world.header(1, 1900, 1, Project::iVNF9z);
    world.project.setVolInDist(true);
    Districts d(world.project);
    world.prompter.answer(Prompter::Ok).answer(Prompter::Ok).answer(Prompter::Ok);

    QString message = QStringLiteral("Missing");
    // York,100 under 9z fails on format. The box carries the text, so the message comes back
    // empty.
    QVERIFY(!d.ValidateDistrict(QStringLiteral("York,100"), true, false, message));
    QCOMPARE(message, QString());
    QCOMPARE(
        world.prompter.texts().last(),
        QStringLiteral("The format of the Volume Number does not match that specified on the Header Form - "
                       "it should be 9z"));
    QCOMPARE(world.prompter.prompts().last().style, int(Prompter::Critical));
    // VnFMsgDone reports that the format box has been shown, which the next call relies on to stay
    // silent.
    QVERIFY(d.VnFMsgDone());

    // The next mismatching cell of the same pass gets no box.
    message = QStringLiteral("Missing");
    QVERIFY(!d.ValidateDistrict(QStringLiteral("Leeds,27"), true, true, message));
    // With no box shown, the short format text is returned in the message instead.
    QCOMPARE(message, QStringLiteral("Wrong Volume Number Format"));
    QCOMPARE(world.prompter.prompts().size(), 1);

    // A new pass shows it again.
    message = QStringLiteral("Missing");
    QVERIFY(!d.ValidateDistrict(QStringLiteral("Leeds,27"), true, false, message));
    QCOMPARE(world.prompter.prompts().size(), 2);

    message = QStringLiteral("Missing");
    // A range failure has its own box wording, longer than the quiet "Volume Number must be 1-99".
    QVERIFY(!d.ValidateDistrict(QStringLiteral("Leeds,0b"), true, false, message));
    QCOMPARE(world.prompter.texts().last(), QStringLiteral("Volume Number must be in the range 1-99"));
    QCOMPARE(message, QString());

    // Findings without a box still come back as text.
    world.header(1, 1995, 0, Project::iVNF999);
    world.project.setVolInDist(true);
    message = QStringLiteral("Missing");
    QVERIFY(!d.ValidateDistrict(QStringLiteral("York,a"), true, false, message));
    QCOMPARE(message, QStringLiteral("Volume should be numeric"));
    // The count stays at 3: two format boxes and one range box. The 999 finding only fills the
    // message.
    QCOMPARE(world.prompter.prompts().size(), 3);
}

// With setVolInDist(false), the district text is a bare name. The code is read from the grid's
// volume column through the grid context, whose current column is 3 and volume column is 4.
void TestDistrictChecks::validateWithVolumeColumn()
{
    ListsTestWorld world;
    world.header(1, 1900, 1, Project::iVNF9z);
    world.project.setVolInDist(false);
    Districts d(world.project);
    StandInListGridContext grid;
    grid.currentColumn = 3;
    grid.volumeColumn = 4;
    d.setGridContext(&grid);
    QString message;

    // An empty code passes while the cursor is outside the volume column.
    grid.volumeCode = QString();
    QVERIFY(d.ValidateDistrict(QStringLiteral("Leeds"), false, false, message));
    grid.volumeCode = QStringLiteral("9b");
    QVERIFY(d.ValidateDistrict(QStringLiteral("Leeds"), false, false, message));
    // The code from the column is checked by the same 9z rules and gives the same 1-99 text as a
    // code inside the district.
    grid.volumeCode = QStringLiteral("0b");
    QVERIFY(!d.ValidateDistrict(QStringLiteral("Leeds"), false, false, message));
    QCOMPARE(message, QStringLiteral("Volume Number must be 1-99"));
    grid.volumeCode = QStringLiteral("9b");
    // An empty district with a valid code still fails. The expected text is "Missing Volume Code".
    QVERIFY(!d.ValidateDistrict(QString(), false, false, message));
    QCOMPARE(message, QStringLiteral("Missing Volume Code"));
    // In the volume column itself an empty code is checked.
    grid.currentColumn = 4;
    grid.volumeCode = QString();
    QVERIFY(!d.ValidateDistrict(QStringLiteral("Leeds"), false, false, message));
    QCOMPARE(message, QStringLiteral("Missing Volume Code"));
}

void TestDistrictChecks::convertDistrictVNF_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("vnf");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("fits");

    // Each row's "before" is given to ConvertDistrictVNF under the row's format. "after" is the
    // text expected back, and "fits" is the expected result.
    QTest::newRow("same format") << 1 << 1850 << 3 << "York,XXIII"
                                 << "York,XXIII" << true;
    // Spaces around the name and the code are trimmed, and 23 becomes XXIII under the xx format.
    QTest::newRow("number to roman") << 1 << 1850 << 3 << " York , 23 "
                                     << "York,XXIII" << true;
    // 0 has no Roman form, so the text comes back unchanged and the call returns false.
    QTest::newRow("zero has no roman") << 1 << 1850 << 3 << "York,0"
                                       << "York,0" << false;
    QTest::newRow("9z under xx") << 1 << 1850 << 3 << "York,9d"
                                 << "York,9d" << false;
    QTest::newRow("roman to number") << 1 << 1850 << 2 << "York ,xxiii"
                                     << "York,23" << true;
    QTest::newRow("roman pairwise") << 1 << 1850 << 2 << "York,IIX"
                                    << "York,10" << true;
    // Under 9z, a Roman code is turned into a number (XIV gives 14), and on the next row a plain
    // number is left as it is.
    QTest::newRow("roman under 9z") << 1 << 1900 << 1 << "York,XIV"
                                    << "York,14" << true;
    QTest::newRow("number under 9z") << 1 << 1900 << 1 << "York,23"
                                     << "York,23" << true;
    QTest::newRow("9z under 99") << 1 << 1850 << 2 << "York,9d"
                                 << "York,9d" << false;
    // A wildcard code is accepted unchanged as fitting.
    QTest::newRow("wildcard") << 1 << 1850 << 2 << "York,2?"
                              << "York,2?" << true;
    QTest::newRow("no code") << 1 << 1850 << 2 << "York"
                             << "York" << false;
    // Under 999, a one-digit code does not fit and is left as it is.
    QTest::newRow("number under 999") << 3 << 1993 << 4 << "York,2"
                                      << "York,2" << false;
    // With no header format (vnf 0), nothing is converted and the call returns false.
    QTest::newRow("number without header format") << 1 << 1850 << 0 << "York,23"
                                                  << "York,23" << false;
}

void TestDistrictChecks::convertDistrictVNF()
{
    QFETCH(int, event);
    QFETCH(int, year);
    QFETCH(int, vnf);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, fits);
    ListsTestWorld world;
    world.header(event, year, 1, vnf);
    Districts d(world.project);
    // The output is preset so the compare proves it is always written, even when the call returns
    // false.
    QString converted = QStringLiteral("unset");
    QCOMPARE(d.ConvertDistrictVNF(before, converted), fits);
    QCOMPARE(converted, after);
}

void TestDistrictChecks::convertFormat()
{
    CheckWorld world;
    world.header(1, 1850, 1, Project::iVNF99);
    // Olde's Roman code in the supplementary file is read under the 99 header and stays XIV after
    // reading.
    world.writeFile(world.project.SuppName(1), {"Newe,7", "Olde,XIV", "Zero,00", "Mixed,4a"});
    Districts d(world.project);
    QVERIFY(d.Read_Districts());
    // Scans every record from 0 to LastIndex. It returns "absent" when no record has the name, so
    // a district that was never loaded fails the compare.
    auto codeOf = [&](const QString& name) {
        for (int i = 0; i <= d.LastIndex(); ++i) {
            if (d.Record(i).Name == name)
                return d.Record(i).Code;
        }
        return QStringLiteral("absent");
    };
    QCOMPARE(codeOf(QStringLiteral("York")), QStringLiteral("23"));
    QCOMPARE(codeOf(QStringLiteral("Olde")), QStringLiteral("XIV"));

    // Under xx, ConvertFormat rewrites the loaded numeric codes in place: 23 becomes XXIII and 7
    // becomes VII. Roman codes, mixed codes such as 4a, and 00 are left alone.
    world.project.setivnf(Project::iVNFxx);
    d.ConvertFormat();
    QCOMPARE(codeOf(QStringLiteral("York")), QStringLiteral("XXIII"));
    QCOMPARE(codeOf(QStringLiteral("Newe")), QStringLiteral("VII"));
    QCOMPARE(codeOf(QStringLiteral("Olde")), QStringLiteral("XIV"));
    QCOMPARE(codeOf(QStringLiteral("Mixed")), QStringLiteral("4a"));
    QCOMPARE(codeOf(QStringLiteral("Zero")), QStringLiteral("00")); // never "Zero has no equivalent"

    // Back under 99, Roman codes become numbers, including Olde's XIV, which the load had kept as
    // Roman.
    world.project.setivnf(Project::iVNF99);
    d.ConvertFormat();
    QCOMPARE(codeOf(QStringLiteral("York")), QStringLiteral("23"));
    QCOMPARE(codeOf(QStringLiteral("Olde")), QStringLiteral("14"));

    world.project.setivnf(Project::iVNF9z);
    d.ConvertFormat(); // nothing happens for other formats
    QCOMPARE(codeOf(QStringLiteral("York")), QStringLiteral("23"));
}

void TestDistrictChecks::textLike_data()
{
    // TextLike ignores case. ? takes exactly one character, * takes none or more, and # takes one
    // digit. [..] is a list and [!..] a negated list, and the dash inside a list is a literal, not
    // a range.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");
    QTest::newRow("case ignored") << "leeds"
                                  << "LEEDS" << true;
    QTest::newRow("? one character") << "Leeds"
                                     << "L?EDS" << true;
    QTest::newRow("? not none") << "Leds"
                                << "L?EDS" << false;
    QTest::newRow("* inside") << "Leeds"
                              << "L*S" << true;
    QTest::newRow("* also none") << "LS"
                                 << "L*S" << true;
    QTest::newRow("* then tail") << "Lewisham"
                                 << "L*S*" << true;
    QTest::newRow("# digit") << "L3"
                             << "L#" << true;
    QTest::newRow("# not a letter") << "LX"
                                    << "L#" << false;
    QTest::newRow("list") << "Leeds"
                          << "[AL]*" << true;
    QTest::newRow("negated list") << "B"
                                  << "[!A]" << true;
    QTest::newRow("negated list refuses") << "A"
                                          << "[!A]" << false;
    // Without ranges, [A-C] holds only A, the dash and C, so B is not matched.
    QTest::newRow("no ranges: B not in A-C") << "B"
                                             << "[A-C]" << false;
    QTest::newRow("dash in list matches dash") << "a-b"
                                               << "A[-]B" << true;
    QTest::newRow("dash literal") << "Stow-on-W"
                                  << "STOW-ON-W" << true;
    // An unclosed bracket makes the pattern match nothing, while the closed form on the next row
    // matches.
    QTest::newRow("unclosed bracket matches nothing") << "ABC"
                                                      << "A[BC" << false;
    QTest::newRow("closed bracket") << "ABC"
                                    << "A[BC]*" << true;
}

void TestDistrictChecks::textLike()
{
    QFETCH(QString, value);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    QCOMPARE(TextCompare::TextLike(value, pattern), matches);
}

void TestDistrictChecks::forenameLike()
{
    // These options make the match case-sensitive and read a dash in a list as a range.
    TextCompare::LikeOptions o;
    o.caseInsensitive = false;
    o.ranges = true;
    QVERIFY(TextCompare::Like(u"MARY", u"[K-N]*", o));
    QVERIFY(!TextCompare::Like(u"ANN", u"[K-N]*", o));
    QVERIFY(TextCompare::Like(u"ANN", u"[!K-N]*", o));
    QVERIFY(!TextCompare::Like(u"mary", u"MARY", o));
    // Matching JOHN, ? takes O, then N is needed but H follows, so it fails. Matching JAN, ? takes
    // A, N matches and * takes nothing.
    QVERIFY(TextCompare::Like(u"JOHN", u"J?N*", o) == false);
    QVERIFY(TextCompare::Like(u"JAN", u"J?N*", o));
}

void TestDistrictChecks::matching_data()
{
    // "listed" is the exact ordered content expected in the pick list. Its size is also the count
    // that ListMatchingDistricts must return.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");

    // A single letter lists every L district of the list in order. Lowtown is left out because its
    // code is not of the 9z format.
    QTest::newRow("one letter") << "L" << QStringList{"Lambeth,1d", "Ledbury,6a", "Lee Green,9z", "Leeds,9b",
                                                      "Leek,6b",    "Lewes,2b",   "Lewisham,1d"};
    // The text after ~ is matched against the start of the code, so Leek,6b drops out of the LEE
    // districts.
    QTest::newRow("name and code prefix") << "LEE~9" << QStringList{"Lee Green,9z", "Leeds,9b"};
    QTest::newRow("code only") << ",9b" << QStringList{"Leeds,9b"};
    // The code is matched without regard to case, across every letter. That includes a name that
    // itself holds a comma.
    QTest::newRow("code only, every letter")
        << ",1D" << QStringList{"Lambeth,1d", "Lewisham,1d", "Richmond, S.,1d"};
    // Here _ stands for one character: le_ds lists Leeds.
    QTest::newRow("underscore") << "le_ds" << QStringList{"Leeds,9b"};
    // Unlike TextLike, where A[BC matches nothing, the typed text still offers the districts
    // starting Ab.
    QTest::newRow("unclosed bracket") << "A[BC" << QStringList{"Aberayron,11b", "Abergavenny,11a"};
    QTest::newRow("star") << "L*S" << QStringList{"Leeds,9b", "Lewes,2b", "Lewisham,1d"};
    QTest::newRow("name with code") << "Leeds,9" << QStringList{"Leeds,9b"};
    QTest::newRow("name with other code") << "Leeds,2" << QStringList{};
    // A list in the first position spans several letters: the A districts come first, then York.
    QTest::newRow("starts with a list")
        << "[AY]" << QStringList{"Aberayron,11b", "Abergavenny,11a", "Anywhen,3a", "York,9d"};
    QTest::newRow("letter with no districts") << "X" << QStringList{};
    QTest::newRow("nothing typed") << "" << QStringList{};
}

void TestDistrictChecks::matching()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    CheckWorld world;
    world.header(1, 1900, 1, Project::iVNF9z);
    world.writeFile(world.project.SuppName(1), {"Lowtown,7"}); // a "99" code: not offered under "9z"
    Districts d(world.project);
    // The row count of 999 lets the pick list keep every match, so no row is cut off.
    PickListModel pick([] { return 999; });
    d.setPickList(&pick);
    QVERIFY(d.Read_Districts());
    QCOMPARE(d.ListMatchingDistricts(typed), int(listed.size()));
    QCOMPARE(pick.entries(), listed);
}

void TestDistrictChecks::matchingMostRecentlyUsed()
{
    CheckWorld world;
    // With the standard pick off, one typed letter lists that letter's most-recently-used slots
    // instead of the district list.
    world.project.setDistPickStd(false);
    Districts d(world.project);
    PickListModel pick([] { return 999; });
    d.setPickList(&pick);
    QVERIFY(d.Read_Districts());
    d.Propose(QStringLiteral("Leeds,9b"));
    d.Propose(QStringLiteral("Lewes,2b"));
    QCOMPARE(d.ListMatchingDistricts(QStringLiteral("l")), 9);
    // Nine slots come back, most recent first, and unused slots are empty strings. The lowercase l
    // still picks the L list.
    QCOMPARE(pick.entries(), QStringList({"Lewes,2b", "Leeds,9b", "", "", "", "", "", "", ""}));
    // Longer texts are matched against the list as usual.
    QCOMPARE(d.ListMatchingDistricts(QStringLiteral("LEEDS")), 1);
}

void TestDistrictChecks::matchingListsEveryEntryTheListTakes()
{
    CheckWorld world;
    // The pick list's row count is read from the project, here 2. The lambda captures the world by
    // reference, so it follows later changes.
    world.project.setPickRows(2);
    Districts d(world.project);
    PickListModel pick([&] { return world.project.PickRows(); });
    d.setPickList(&pick);
    QVERIFY(d.Read_Districts());
    // The list hands over every match; the pick list keeps as many as it shows.
    QCOMPARE(d.ListMatchingDistricts(QStringLiteral("L")), 7);
    // Seven matches are handed over, but the model keeps only the two it shows.
    QCOMPARE(pick.iCount(), 2);
    // PickText counts from 1, and a row beyond those kept reads as empty.
    QCOMPARE(pick.PickText(1), QStringLiteral("Lambeth,1d"));
    QCOMPARE(pick.PickText(3), QString());
}

QUILLO_TEST_CLASS(TestDistrictChecks)
#include "tst_DistrictChecks.moc"
