/*
 * Exercises the text helpers of Districts: finding the comma that splits a district name from its
 * code, splitting the two parts, classifying a code's volume format against the header's event and
 * year, and converting to and from Roman numerals. The static helpers are called directly. The
 * rest run on a Districts built over a ListsTestWorld, whose prompter records any message
 * FromRoman shows.
 */
#include "Districts.h"
#include "ListsTestWorld.h"
#include "TestRegistry.h"

#include <QTest>

// Reading district texts: the separator comma, the volume format of a code and Roman numerals.
class TestDistrictTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findSeperator_data();
    void findSeperator();
    void splitDistrict();
    void codeFormat_data();
    void codeFormat();
    void toRoman_data();
    void toRoman();
    void fromRoman_data();
    void fromRoman();
    void fromRomanRefusesOtherCharacters();
};

// The position is 1-based with 0 for none, and the rows expect the last comma outside [] and {}
// groups. In "Richmond, S.,1d" that is the comma at 13, not the one at 9. A ] with no [ gives 0
// even though a comma comes before it.
void TestDistrictTexts::findSeperator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::newRow("plain") << "Leeds,9b" << 6;
    QTest::newRow("name with a comma") << "Richmond, S.,1d" << 13;
    QTest::newRow("comma only inside []") << "Lee[,d]s" << 0;
    QTest::newRow("comma inside {} skipped") << "A{1,2},3a" << 7;
    QTest::newRow("comma before a [] group") << "Le,e[ds]" << 3;
    QTest::newRow("] without [ ends the search") << "Le,eds]" << 0;
    QTest::newRow("no comma") << "Leeds" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestDistrictTexts::findSeperator()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QCOMPARE(Districts::FindSeperator(text), position);
}

void TestDistrictTexts::splitDistrict()
{
    ListsTestWorld world;
    Districts d(world.project);
    QString name, code;
    // Starts at 7 so the checks show that SplitDistrict overwrites it.
    int format = 7;
    d.SplitDistrict(QStringLiteral("Leeds, 9b "), name, code, format);
    QCOMPARE(name, QStringLiteral("Leeds"));
    // The name comes back trimmed, but the code keeps its blanks.
    QCOMPARE(code, QStringLiteral(" 9b "));
    QCOMPARE(format, 1);
    d.SplitDistrict(QStringLiteral("Lee[,d]s"), name, code, format);
    QCOMPARE(name, QStringLiteral("Lee[,d]s"));
    // With no separator the whole text is the name, the code is null and the format is 0, as for
    // an empty code.
    QCOMPARE(code, QString());
    QCOMPARE(format, 0);
}

// Format 1 is number and letter, 2 a number and 3 a Roman numeral in either case. In 1995 any code
// of events 1 and 2 is format 4. A ? or _ wildcard gives -1 in any year.
void TestDistrictTexts::codeFormat_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("format");
    QTest::newRow("1900 number and letter") << 1 << 1900 << "11b" << 1;
    QTest::newRow("1900 number") << 1 << 1900 << "27" << 2;
    QTest::newRow("1900 roman") << 1 << 1900 << "XIV" << 3;
    QTest::newRow("1900 roman lower case") << 1 << 1900 << "xiv" << 3;
    QTest::newRow("1900 letters not roman") << 1 << 1900 << "XL" << 1;
    QTest::newRow("1995 district number") << 1 << 1995 << "661" << 4;
    QTest::newRow("1995 anything") << 2 << 1995 << "abc" << 4;
    QTest::newRow("1993 marriages any code") << 3 << 1993 << "9b" << 2;
    QTest::newRow("1993 births") << 1 << 1993 << "661" << 4;
    QTest::newRow("wildcard ?") << 1 << 1900 << "9?" << -1;
    QTest::newRow("wildcard in 1995") << 1 << 1995 << "6_1" << -1;
    QTest::newRow("empty") << 1 << 1900 << "" << 0;
}

void TestDistrictTexts::codeFormat()
{
    QFETCH(int, event);
    QFETCH(int, year);
    QFETCH(QString, code);
    QFETCH(int, format);
    ListsTestWorld world;
    world.header(event, year, 1, Project::iVNF9z);
    Districts d(world.project);
    QCOMPARE(d.CodeFormat(code), format);
}

void TestDistrictTexts::toRoman_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("roman");
    QTest::newRow("27") << 27 << "XXVII";
    QTest::newRow("1994") << 1994 << "MCMXCIV";
    QTest::newRow("4") << 4 << "IV";
    QTest::newRow("49") << 49 << "XLIX";
    // There is no bar notation, so 4000 is written as four Ms.
    QTest::newRow("4000") << 4000 << "MMMM";
    // Zero returns a message text instead of a numeral, and a negative value returns an empty
    // string.
    QTest::newRow("zero") << 0 << "Zero has no equivalent";
    QTest::newRow("negative") << -3 << "";
}

void TestDistrictTexts::toRoman()
{
    QFETCH(int, value);
    QFETCH(QString, roman);
    QCOMPARE(Districts::ToRoman(value), roman);
}

void TestDistrictTexts::fromRoman_data()
{
    QTest::addColumn<QString>("roman");
    QTest::addColumn<int>("value");
    QTest::newRow("XIV") << "XIV" << 14;
    QTest::newRow("pairwise IIX") << "IIX" << 10;
    QTest::newRow("lower case, blanks") << " xxvii " << 27;
    QTest::newRow("MCMXCIV") << "MCMXCIV" << 1994;
}

void TestDistrictTexts::fromRoman()
{
    QFETCH(QString, roman);
    QFETCH(int, value);
    ListsTestWorld world;
    Districts d(world.project);
    QCOMPARE(d.FromRoman(roman), value);
    // Valid numerals, lower case and surrounding blanks included, must show no message.
    QCOMPARE(world.prompter.prompts().size(), 0);
}

void TestDistrictTexts::fromRomanRefusesOtherCharacters()
{
    ListsTestWorld world;
    Districts d(world.project);
    // Two Ok answers are queued, one for each message the two bad inputs raise.
    world.prompter.answer(Prompter::Ok).answer(Prompter::Ok);
    QCOMPARE(d.FromRoman(QStringLiteral("X9")), 0);
    QCOMPARE(world.prompter.texts().at(0), QStringLiteral("Roman value X9 contains an invalid character"));
    // More than 16 bits hold.
    QCOMPARE(d.FromRoman(QString(40, QLatin1Char('M'))), 0);
    QVERIFY(world.prompter.texts().at(1).startsWith(QStringLiteral("Unable to convert Roman MMMM")));
}

QUILLO_TEST_CLASS(TestDistrictTexts)
#include "tst_DistrictTexts.moc"
