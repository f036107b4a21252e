/*
 * Checks two period rules of Districts against a batch header built in a fresh ListsTestWorld for
 * each data row. The first rule is which of the six district periods the header's event, year and
 * quarter fall in. The second is whether a district line's start and end span covers that header.
 * Each test writes the header into the world first, then builds Districts over the world's project
 * and compares one result with the row's expected value.
 */
#include "Districts.h"
#include "ListsTestWorld.h"
#include "TestRegistry.h"

#include <QTest>

// The six district periods of a batch header, and whether a district line's span covers the header.
class TestDistrictPeriods : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headerPosition_data();
    void headerPosition();
    void inPeriod_data();
    void inPeriod();
};

// Rows sit on both sides of each period boundary: period 1 ends at 1851 Q4, 2 at 1946 Q2, 3 at
// 1965 Q1 and 4 at 1974 Q1. Period 6 begins in 1993 for events 1 and 2 but only in 1994 for event
// 3.
void TestDistrictPeriods::headerPosition_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("quarter");
    QTest::addColumn<int>("period");

    QTest::newRow("1837 Q1") << 1 << 1837 << 1 << 1;
    QTest::newRow("1851 Q4 last of 1") << 1 << 1851 << 4 << 1;
    QTest::newRow("1851 no quarter counts as Q4") << 1 << 1851 << 0 << 1;
    QTest::newRow("1852 Q1 first of 2") << 2 << 1852 << 1 << 2;
    QTest::newRow("1946 Q2 last of 2") << 1 << 1946 << 2 << 2;
    QTest::newRow("1946 Q3 first of 3") << 1 << 1946 << 3 << 3;
    // A quarter of 0 is expected to count as Q4, so 1946 with quarter 0 lands after the Q2
    // boundary, in period 3 rather than 2.
    QTest::newRow("1946 no quarter is Q4") << 1 << 1946 << 0 << 3;
    QTest::newRow("1965 Q1 last of 3") << 3 << 1965 << 1 << 3;
    QTest::newRow("1965 Q2 first of 4") << 3 << 1965 << 2 << 4;
    QTest::newRow("1965 no quarter is Q4") << 3 << 1965 << 0 << 4;
    QTest::newRow("1974 Q1 last of 4") << 2 << 1974 << 1 << 4;
    QTest::newRow("1974 Q2 first of 5") << 2 << 1974 << 2 << 5;
    QTest::newRow("1974 no quarter is Q4") << 2 << 1974 << 0 << 5;
    QTest::newRow("1983 Q4") << 1 << 1983 << 4 << 5;
    // From 1984 the quarter no longer moves the result, so 1984 Q1 stays in period 5.
    QTest::newRow("1984 quarter ignored") << 1 << 1984 << 1 << 5;
    QTest::newRow("1992 last of 5") << 1 << 1992 << 3 << 5;
    QTest::newRow("1993 births first of 6") << 1 << 1993 << 0 << 6;
    QTest::newRow("1993 deaths") << 2 << 1993 << 0 << 6;
    QTest::newRow("1993 marriages stay in 5") << 3 << 1993 << 0 << 5;
    QTest::newRow("1994 marriages") << 3 << 1994 << 0 << 6;
    QTest::newRow("1998 births") << 1 << 1998 << 0 << 6;
}

void TestDistrictPeriods::headerPosition()
{
    QFETCH(int, event);
    QFETCH(int, year);
    QFETCH(int, quarter);
    QFETCH(int, period);
    ListsTestWorld world;
    world.header(event, year, quarter, Project::iVNF9z);
    Districts districts(world.project);
    QCOMPARE(districts.Get_Header_Position(), period);
}

void TestDistrictPeriods::inPeriod_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("quarter");
    QTest::addColumn<bool>("applies");

    // A line splits on | into name, start year, start quarter, end year, end quarter and further
    // fields. Kington spans 1870 Q2 to 1870 Q4, yet a 1870 Q1 header is expected to apply, while
    // 1869 Q4 and 1871 Q1 do not.
    const QString kington = QStringLiteral("Kington|1870|2|1870|4|0|11b|0|0|0|0");
    QTest::newRow("Kington 1870 Q1 by its end test") << kington << 1870 << 1 << true;
    QTest::newRow("Kington 1870 Q3") << kington << 1870 << 3 << true;
    QTest::newRow("Kington 1869 Q4") << kington << 1869 << 4 << false;
    QTest::newRow("Kington 1871 Q1") << kington << 1871 << 1 << false;

    const QString hursley = QStringLiteral("Hursley|1837|3|1837|3|7|0|0|0|0|0");
    QTest::newRow("Hursley 1837 Q4 by its start test") << hursley << 1837 << 4 << true;
    QTest::newRow("Hursley 1838 Q1") << hursley << 1838 << 1 << false;

    const QString aberayron = QStringLiteral("Aberayron|1837|3|1936|2|27|11b|0|0|0|0");
    QTest::newRow("Aberayron 1837 Q2 before start") << aberayron << 1837 << 2 << false;
    QTest::newRow("Aberayron 1837 Q3 start") << aberayron << 1837 << 3 << true;
    QTest::newRow("Aberayron 1900 inside") << aberayron << 1900 << 1 << true;
    QTest::newRow("Aberayron 1936 Q2 end") << aberayron << 1936 << 2 << true;
    QTest::newRow("Aberayron 1936 Q3 after end") << aberayron << 1936 << 3 << false;

    // Quarters are ignored from 1984, so quarter-0 headers in 1985 and 1990 both fall inside the
    // 1985 Q3 to 1990 Q1 span.
    const QString late = QStringLiteral("Late|1985|3|1990|1|0|0|0|0|7|0");
    QTest::newRow("from 1984 quarters ignored at start") << late << 1985 << 0 << true;
    QTest::newRow("from 1984 quarters ignored at end") << late << 1990 << 0 << true;
    QTest::newRow("from 1984 outside its years") << late << 1991 << 0 << false;

    // A start year that is not a number makes the line apply to any header.
    QTest::newRow("unreadable year applies everywhere")
        << QStringLiteral("Anywhen|x|3|1900|9|3|3a|3b|3c|3|300") << 1990 << 0 << true;
}

void TestDistrictPeriods::inPeriod()
{
    QFETCH(QString, line);
    QFETCH(int, year);
    QFETCH(int, quarter);
    QFETCH(bool, applies);
    ListsTestWorld world;
    // Every row uses event 1; only the year and quarter vary.
    world.header(1, year, quarter, Project::iVNF9z);
    Districts districts(world.project);
    QCOMPARE(districts.InPeriod(line.split(QLatin1Char('|'))), applies);
}

QUILLO_TEST_CLASS(TestDistrictPeriods)
#include "tst_DistrictPeriods.moc"
