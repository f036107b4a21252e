/*
 * Tests the conversions used to read and write numbers and dates in the project's settings and
 * header lines. StrictNumber accepts a whole text or nothing, LeadingNumber takes whatever number
 * starts the text, NumberText writes the shortest plain form, and ReadDate accepts several date
 * layouts. The last test switches the default locale to German and checks that the project's own
 * header lines and settings output still use English month names and a '.' decimal point.
 */
#include "ProjectConversions.h"
#include "TestRegistry.h"
#include "tst_ProjectSupport.h"

#include <QLocale>
#include <QTest>

using namespace ProjectConversions;

// Numbers and dates as the settings file and the header lines hold them, the same on every machine.
class TestProjectConversions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void strictNumbers_data();
    void strictNumbers();
    void leadingNumbers_data();
    void leadingNumbers();
    void numberText_data();
    void numberText();
    void readDate_data();
    void readDate();
    void datesAreEnglishWhateverTheLocale();
};

void TestProjectConversions::strictNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    // In these rows the whole text must be a number within -32768..32767; with the fourth argument
    // true it is rounded to a whole number, with halves going to the even neighbour: 2.5 gives 2
    // and 3.5 gives 4.
    QTest::newRow("plain") << "42" << true << 42.0;
    QTest::newRow("blanks around") << "  -7 " << true << -7.0;
    QTest::newRow("half rounds to even") << "2.5" << true << 2.0;
    QTest::newRow("other half rounds to even") << "3.5" << true << 4.0;
    // The &H and &O prefixes mark hexadecimal and octal: &H1F is 31 and &O17 is 15.
    QTest::newRow("hexadecimal") << "&H1F" << true << 31.0;
    QTest::newRow("octal") << "&O17" << true << 15.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("trailing letters") << "12pt" << false << 0.0;
    // The limits are inclusive: 32768 is one past the top, while -32768 is the bottom itself.
    QTest::newRow("beyond 16 bits") << "32768" << false << 0.0;
    QTest::newRow("16-bit limit") << "-32768" << true << -32768.0;
}

void TestProjectConversions::strictNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    double v = 0;
    QCOMPARE(StrictNumber(text, -32768, 32767, true, v), ok);
    // The output value is compared only on success; these tests do not fix what it holds after a
    // failure.
    if (ok)
        QCOMPARE(v, value);
}

void TestProjectConversions::leadingNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("trailing letters") << "12pt" << 12.0;
    // Blanks are skipped even between digits, so " 1 2 3" reads as 123; reading stops at the first
    // character that cannot continue a number, and no number at all gives 0.
    QTest::newRow("blanks inside") << " 1 2 3" << 123.0;
    QTest::newRow("fraction and exponent") << "1.5e2x" << 150.0;
    QTest::newRow("sign") << "-4abc" << -4.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("hexadecimal") << "&HFF zz" << 255.0;
}

void TestProjectConversions::leadingNumbers()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(LeadingNumber(text), value);
}

void TestProjectConversions::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("single");
    QTest::addColumn<QString>("text");
    // No thousands separators and no trailing zeros, and a whole number has no decimal point.
    QTest::newRow("whole") << 1.0 << false << "1";
    QTest::newRow("three places") << 2.346 << false << "2.346";
    QTest::newRow("large") << 1000000.0 << false << "1000000";
    // Passed as float so the single-precision overload is used; 0.1f must print as "0.1", not as
    // the longer value its double form would show.
    QTest::newRow("single tenth") << 0.1 << true << "0.1";
    QTest::newRow("single half") << 12.5 << true << "12.5";
    QTest::newRow("negative") << -0.25 << false << "-0.25";
}

void TestProjectConversions::numberText()
{
    QFETCH(double, value);
    QFETCH(bool, single);
    QFETCH(QString, text);
    QCOMPARE(single ? NumberText(float(value)) : NumberText(value), text);
}

void TestProjectConversions::readDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("header form") << "5-Jan-2024" << QDate(2024, 1, 5);
    QTest::newRow("settings form") << "25/Dec/1999" << QDate(1999, 12, 25);
    QTest::newRow("capitals") << "05-SEP-2023" << QDate(2023, 9, 5);
    QTest::newRow("full month name") << "7 March 2026" << QDate(2026, 3, 7);
    QTest::newRow("ISO") << "2024-02-07" << QDate(2024, 2, 7);
    QTest::newRow("not a date") << "yesterday" << QDate();
    // The form is right but the day does not exist, so the result is an invalid date.
    QTest::newRow("no such day") << "31-Feb-2024" << QDate();
    QTest::newRow("unknown month") << "5-Foo-2024" << QDate();
}

void TestProjectConversions::readDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(ReadDate(text), date);
}

void TestProjectConversions::datesAreEnglishWhateverTheLocale()
{
    // Saves the default locale so it can be restored at the end.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Month abbreviations stay English under a German default locale.
    QCOMPARE(HeaderDate(QDate(2024, 3, 5)), QStringLiteral("5-Mar-2024"));
    QCOMPARE(SettingsDate(QDate(2024, 10, 15)), QStringLiteral("15/Oct/2024"));
    ProjectWorld w;
    w.platform.clock.time = QDateTime(QDate(2024, 12, 1), QTime(9, 0));
    w.project.setBatchStarted(QDateTime(QDate(2024, 5, 3), QTime(0, 0)));
    w.project.setSourceType(3);
    QVERIFY(w.project.BuildProjLine(2).contains(QStringLiteral(",3-May-2024,")));
    QVERIFY(w.project.BuildProjLine(4).endsWith(QStringLiteral(",1-Dec-2024")));
    w.project.setZoom(2.5);
    w.project.SetRegistryValues();
    // Zoom is written with a '.' decimal point, where German would use a comma.
    QVERIFY(IniLines().contains(QStringLiteral("ScanZoom=2.5")));
    QLocale::setDefault(before);
}

QUILLO_TEST_CLASS(TestProjectConversions)
#include "tst_ProjectConversions.moc"
