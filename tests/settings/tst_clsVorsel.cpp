/*
 * Checks clsVorsel, which passes values to a companion program through the settings store, in
 * application "Quillo" and section "Vorsel". It uses four keys: YTQ, District, OldRow and Saved.
 * Construction marks three of the keys with "~" and destruction empties all four. Each setter
 * turns omitted or empty arguments into "~" by its own rules. Each test builds a ProjectWorld
 * first, so the global settings image is empty before the companion object touches it.
 */
#include "FileRoutines.h"
#include "SettingsStore.h"
#include "TestRegistry.h"
#include "clsVorsel.h"
#include "tst_ProjectSupport.h"

#include <QTest>
#include <optional>

// The companion values as the companion program would read them: application "Quillo", section "Vorsel".
static QString vorsel(const QString& key)
{
    // "<absent>" makes a missing key distinguishable from a key written with an empty value.
    return settingsStore().value(QStringLiteral("Quillo"), QStringLiteral("Vorsel"), key,
                                 QStringLiteral("<absent>"));
}

class TestClsVorsel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void creationMarksThreeValuesEmpty();
    void releaseEmptiesAllFour();
    void sectionHasNoUserSuffix();
    void district_data();
    void district();
    void oldRow_data();
    void oldRow();
    void ytq_data();
    void ytq();
    void ytqText_data();
    void ytqText();
    void saved_data();
    void saved();
};

void TestClsVorsel::creationMarksThreeValuesEmpty()
{
    ProjectWorld w;
    // The value is written through clsVorsel's own names and read back through the fixed names, so
    // those constants must name the same place.
    settingsStore().setValue(clsVorsel::Application, clsVorsel::Section, QStringLiteral("OldRow"),
                             QStringLiteral("12,Leeds,9b"));
    clsVorsel companion(w.project);
    QCOMPARE(vorsel(QStringLiteral("YTQ")), QStringLiteral("~"));
    QCOMPARE(vorsel(QStringLiteral("District")), QStringLiteral("~"));
    QCOMPARE(vorsel(QStringLiteral("Saved")), QStringLiteral("~"));
    // OldRow is not reset by the constructor, so an earlier run's value survives until it is set
    // again.
    QCOMPARE(vorsel(QStringLiteral("OldRow")), QStringLiteral("12,Leeds,9b")); // left as it was
}

void TestClsVorsel::releaseEmptiesAllFour()
{
    ProjectWorld w;
    {
        clsVorsel companion(w.project);
        companion.YTQ(QStringLiteral("1911B3"));
        companion.District(QStringLiteral("Leeds"), QStringLiteral("12"));
        companion.OldRow(QStringLiteral("5"), QStringLiteral("Leeds"), QStringLiteral("12"));
        companion.Saved(true);
    }
    for (const char* key : {"YTQ", "District", "OldRow", "Saved"})
        QCOMPARE(vorsel(QLatin1String(key)), QString());
}

void TestClsVorsel::sectionHasNoUserSuffix()
{
    ProjectWorld w;
    clsVorsel companion(w.project);
    companion.YTQ(QStringLiteral("1990D0"));
    // The per-user routines would have written to "Vorsel_tester".
    QCOMPARE(settingsStore().keys(QStringLiteral("Quillo"), QStringLiteral("Vorsel_tester")), QStringList());
    QCOMPARE(vorsel(QStringLiteral("YTQ")), QStringLiteral("1990D0"));
}

void TestClsVorsel::district_data()
{
    // An optional separates an omitted argument, which takes the default, from one passed as an
    // empty string.
    QTest::addColumn<std::optional<QString>>("district");
    QTest::addColumn<std::optional<QString>>("page");
    QTest::addColumn<QString>("expected");
    const auto none = std::optional<QString>();
    QTest::newRow("both omitted: defaults are ~, not empty") << none << none << "~,~";
    QTest::newRow("page omitted") << std::optional<QString>("Leeds") << none << "Leeds,~";
    QTest::newRow("district and page")
        << std::optional<QString>("Leeds") << std::optional<QString>("12") << "Leeds,12";
    QTest::newRow("empty page") << std::optional<QString>("Leeds") << std::optional<QString>("") << "Leeds,~";
    // An empty district writes "~" alone and drops the page, so only a non-empty district carries
    // a page after it.
    QTest::newRow("empty district, with page")
        << std::optional<QString>("") << std::optional<QString>("12") << "~";
    QTest::newRow("empty district and page")
        << std::optional<QString>("") << std::optional<QString>("") << "~";
    // The district is written as given, so a comma inside it adds a field before the page.
    QTest::newRow("district with volume")
        << std::optional<QString>("Leeds,9b") << std::optional<QString>("301") << "Leeds,9b,301";
}

void TestClsVorsel::district()
{
    QFETCH(std::optional<QString>, district);
    QFETCH(std::optional<QString>, page);
    QFETCH(QString, expected);
    ProjectWorld w;
    clsVorsel companion(w.project);
    // The overload is picked by how many arguments the row supplies, so defaults and explicit
    // values are both exercised.
    if (!district)
        companion.District();
    else if (!page)
        companion.District(*district);
    else
        companion.District(*district, *page);
    QCOMPARE(vorsel(QStringLiteral("District")), expected);
}

void TestClsVorsel::oldRow_data()
{
    QTest::addColumn<QStringList>("args"); // the arguments passed, in order; fewer means the rest omitted
    QTest::addColumn<QString>("expected");
    QTest::newRow("all omitted") << QStringList() << "~";
    // A district of "~" discards the row and page and writes "~" alone.
    QTest::newRow("district ~") << QStringList{"7", "~", "12"} << "~";
    QTest::newRow("full row") << QStringList{"7", "Leeds", "12"} << "7,Leeds,12";
    // Unlike row and page, an empty district is kept empty in the comma list.
    QTest::newRow("empty district kept empty") << QStringList{"7", "", "12"} << "7,,12";
    QTest::newRow("empty row and page") << QStringList{"", "Leeds", ""} << "~,Leeds,~";
    QTest::newRow("page omitted") << QStringList{"7", "Leeds"} << "7,Leeds,~";
    // With only the row given, the district defaults to "~", which collapses the whole value to
    // "~".
    QTest::newRow("only row: district defaults to ~") << QStringList{"7"} << "~";
    QTest::newRow("all empty") << QStringList{"", "", ""} << "~,,~";
}

void TestClsVorsel::oldRow()
{
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    ProjectWorld w;
    clsVorsel companion(w.project);
    switch (args.size()) {
    case 0:
        companion.OldRow();
        break;
    case 1:
        companion.OldRow(args[0]);
        break;
    case 2:
        companion.OldRow(args[0], args[1]);
        break;
    default:
        companion.OldRow(args[0], args[1], args[2]);
    }
    QCOMPARE(vorsel(QStringLiteral("OldRow")), expected);
}

void TestClsVorsel::ytq_data()
{
    QTest::addColumn<std::optional<QString>>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("omitted") << std::optional<QString>() << "~";
    QTest::newRow("empty") << std::optional<QString>("") << "~";
    QTest::newRow("text") << std::optional<QString>("1875B1") << "1875B1";
}

void TestClsVorsel::ytq()
{
    QFETCH(std::optional<QString>, value);
    QFETCH(QString, expected);
    ProjectWorld w;
    clsVorsel companion(w.project);
    // A value is set first so the check proves that the second call overwrites it.
    companion.YTQ(QStringLiteral("1990D0"));
    if (value)
        companion.YTQ(*value);
    else
        companion.YTQ();
    QCOMPARE(vorsel(QStringLiteral("YTQ")), expected);
}

void TestClsVorsel::ytqText_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("quarter");
    QTest::addColumn<QString>("expected");
    // In the rows for deaths of 1990 and births of 1984, quarter 0 is written in place of the
    // Project's quarter. The rows for 1875 and 1983 keep it.
    QTest::newRow("deaths 1990: quarter 0") << "D" << 1990 << 2 << "1990D0";
    QTest::newRow("births 1875 March") << "B" << 1875 << 1 << "1875B1";
    QTest::newRow("marriages 1983 December") << "M" << 1983 << 4 << "1983M4";
    QTest::newRow("births 1984: quarter 0") << "B" << 1984 << 3 << "1984B0";
}

void TestClsVorsel::ytqText()
{
    QFETCH(QString, letter);
    QFETCH(int, year);
    QFETCH(int, quarter);
    QFETCH(QString, expected);
    ProjectWorld w;
    w.project.setKVXLetter(letter);
    w.project.setiYear(year);
    w.project.setQtr(quarter);
    QCOMPARE(clsVorsel::YTQText(w.project), expected);
}

void TestClsVorsel::saved_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("stamp"); // what follows the path
    QTest::newRow("five past nine, 3 April, changed")
        << QDateTime(QDate(2026, 4, 3), QTime(9, 5, 30)) << true << ",3/4,9:5,T";
    QTest::newRow("nothing changed") << QDateTime(QDate(2026, 4, 3), QTime(9, 5)) << false << ",3/4,9:5,F";
    QTest::newRow("afternoon, two-digit day and month")
        << QDateTime(QDate(2026, 12, 25), QTime(17, 45)) << false << ",25/12,17:45,F";
    QTest::newRow("midnight") << QDateTime(QDate(2027, 1, 1), QTime(0, 0)) << true << ",1/1,0:0,T";
}

void TestClsVorsel::saved()
{
    QFETCH(QDateTime, when);
    QFETCH(bool, changed);
    QFETCH(QString, stamp);
    ProjectWorld w;
    // Setting the fake clock fixes the time that Saved stamps.
    w.platform.clock.time = when;
    const QString folder = w.platform.dir() + QStringLiteral("/out");
    w.project.setSavePath(folder);
    w.project.setBatchName(QStringLiteral("1911B3A0012.KVX"));
    clsVorsel companion(w.project);
    companion.Saved(changed);
    // The value is the save folder joined with the batch name, then the stamp.
    QCOMPARE(vorsel(QStringLiteral("Saved")), BuildPath(folder, QStringLiteral("1911B3A0012.KVX")) + stamp);
}

QUILLO_TEST_CLASS(TestClsVorsel)
#include "tst_clsVorsel.moc"
