// Checks the default data files in the source data/ folder against the formats their readers
// expect: line ends and character set, the eleven fields of the district list with a volume code
// of the right form for each period, the sorted supplementary lists, the forename list's layout
// and the default settings file.
#include "TestRegistry.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Every read below is relative to the source data folder fixed when the tests are built.
const QString kDataDir = QStringLiteral(QUILLO_SOURCE_DATA_DIR);

// A missing or unreadable file gives an empty array, which lineEnds reports as missing or empty.
QByteArray readData(const QString& name)
{
    QFile f(kDataDir + QLatin1Char('/') + name);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// The file's lines as its readers see them: split at CR LF, a last line without a line end
// counted as a line.
QStringList dataLines(const QString& name)
{
    const QByteArray bytes = readData(name);
    // For example, "a\r\nb" gives ["a","b"], and "a\r\nb\r\n" splits to ["a","b",""] before the
    // trailing empty item is removed. The 1965 list, "\r\n", becomes one empty line [""], and an
    // empty file also gives [""].
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (bytes.endsWith("\r\n"))
        lines.removeLast();
    return lines;
}

// A year and quarter as one comparable number; 9999|9 is later than every real quarter.
constexpr int quarterKey(int year, int quarter)
{
    // 1837 quarter 3 is 18373. A quarter is one digit, so the keys order like the dates, and 9999
    // quarter 9 gives 99999, the highest key.
    return year * 10 + quarter;
}

// first and last are inclusive quarter keys. codePattern is the body of a regular expression,
// which callers anchor with ^ and $.
struct Period
{
    int first;
    int last;
    const char* codePattern;
};

// The six district periods and the form of their volume codes in the default list.
const Period kPeriods[6] = {
    {quarterKey(1837, 1), quarterKey(1851, 4), "[1-9][0-9]?"},
    {quarterKey(1852, 1), quarterKey(1946, 2), "[1-9][0-9]?[a-z]"},
    {quarterKey(1946, 3), quarterKey(1965, 1), "[1-9][0-9]?[a-z]"},
    {quarterKey(1965, 2), quarterKey(1974, 1), "[1-9][0-9]?[a-z]"},
    {quarterKey(1974, 2), quarterKey(1992, 4), "[1-9][0-9]?"},
    {quarterKey(1993, 1), quarterKey(9999, 9), "[0-9]{3}"},
};

// The default files whose bytes lineEnds checks, one test row each.
const char* const kDataFiles[] = {
    "Quillo_Districts.txt",           "Quillo_Name2.txt",
    "Quillo_Supp_Districts.txt",      "Quillo_Supp_Districts_1946.txt",
    "Quillo_Supp_Districts_1965.txt", "Quillo_Supp_Districts_1974.txt",
    "Quillo_Supp_Districts_1993.txt", "Quilloini.txt",
};

// Splits a supplementary line at its last comma, the separator its reader uses (the default
// names hold no bracket groups).
bool splitSupp(const QString& line, QString* name, QString* code)
{
    // The last comma is taken, so "London, 1c" gives the name "London" and the code " 1c" with its
    // space. suppLists trims the code before matching it. A line with no comma, or one that starts
    // with a comma, is rejected.
    const int comma = line.lastIndexOf(QLatin1Char(','));
    if (comma <= 0)
        return false;
    *name = line.left(comma);
    *code = line.mid(comma + 1);
    return true;
}

// Two volumes that lines of one name give for the same quarters of one period.
struct Clash
{
    QString name;
    int period;    // 1 to 6
    QString codeA; // the smaller of the two in character order
    QString codeB;
    int first; // the quarters both lines apply to
    int last;

    // For example, a clash of Dudley in period 2 between 6b and 6c reads "Dudley V2 6b/6c".
    QString text() const { return QStringLiteral("%1 V%2 %3/%4").arg(name).arg(period).arg(codeA, codeB); }
};

// The quarters in which a district line is loaded: from 1984 the header has no quarter, so a
// line applies to the whole of its first and last years.
void loadedSpan(const QStringList& f, int* first, int* last)
{
    // For example, "Chelsea|1985|3|1992|4" loads from 19851, because 1985 is from 1984 on, and
    // runs to 19924. An end year of 9999 keeps its quarter 9, which gives 99999. Years before 1984
    // keep the quarters the line gives.
    const int startYear = f[1].toInt();
    const int endYear = f[3].toInt();
    *first = quarterKey(startYear, startYear >= 1984 ? 1 : f[2].toInt());
    *last = quarterKey(endYear, endYear >= 1984 && endYear < 9999 ? 4 : f[4].toInt());
}

// Every pair of lines of one name (compared without regard to case, as the district box finds
// them) that give two different volumes for the same quarter.
QList<Clash> codeClashes(const QStringList& lines)
{
    // Lines are grouped by lower-cased name, so "Isle Of Wight" and "Isle of Wight" are compared.
    // A line without exactly eleven fields is skipped, and a clash takes the spelling of the
    // earlier line in its pair.
    QMap<QString, QList<QStringList>> byName;
    for (const QString& line : lines) {
        const QStringList f = line.split(QLatin1Char('|'));
        if (f.size() == 11)
            byName[f[0].toLower()].append(f);
    }
    QList<Clash> clashes;
    for (const QList<QStringList>& same : std::as_const(byName)) {
        for (int i = 0; i < same.size(); ++i) {
            for (int j = i + 1; j < same.size(); ++j) {
                int firstA, lastA, firstB, lastB;
                loadedSpan(same[i], &firstA, &lastA);
                loadedSpan(same[j], &firstB, &lastB);
                // Fields 5 to 10 hold the volumes of periods 1 to 6. A "0" means the line has no
                // volume for that period, and equal codes are not a clash.
                for (int p = 0; p < 6; ++p) {
                    const QString& a = same[i][5 + p];
                    const QString& b = same[j][5 + p];
                    if (a == QLatin1String("0") || b == QLatin1String("0") || a == b)
                        continue;
                    // The shared quarters are where both loaded spans and the period overlap. For
                    // Ely, A runs from 18373 to 19003 and B from 19003 to 19462, and period 2 is
                    // 18521 to 19462, so first and last are both 19003: one shared quarter and a
                    // clash.
                    const int first = std::max({firstA, firstB, kPeriods[p].first});
                    const int last = std::min({lastA, lastB, kPeriods[p].last});
                    if (first <= last)
                        clashes.append({same[i][0], p + 1, std::min(a, b), std::max(a, b), first, last});
                }
            }
        }
    }
    return clashes;
}

// Names the default list may give two volumes at once: the GRO book has two districts of the
// name, in different counties (Kington's second volume is the hand-set line of 1870). Each is
// allowed for these two volumes only, and only within these quarters.
const struct
{
    // Each entry matches a Clash by its exact name, period and ordered codes, and bounds the
    // quarters where that clash is allowed.
    const char* name;
    int period;
    const char* codeA;
    const char* codeB;
    int first;
    int last;
} kTwoDistricts[] = {
    {"Bootle", 2, "10b", "8c", quarterKey(1934, 3), quarterKey(1939, 2)},
    {"Kington", 2, "11b", "6a", quarterKey(1870, 1), quarterKey(1870, 4)},
    {"Newport", 1, "18", "26", quarterKey(1837, 3), quarterKey(1851, 4)},
    {"Newport", 2, "11a", "6a", quarterKey(1852, 1), quarterKey(1935, 2)},
    {"Wellington", 1, "10", "18", quarterKey(1837, 3), quarterKey(1851, 4)},
    {"Wellington", 2, "5c", "6a", quarterKey(1852, 1), quarterKey(1936, 2)},
    {"Whitchurch", 1, "18", "7", quarterKey(1837, 3), quarterKey(1851, 4)},
    {"Whitchurch", 2, "2c", "6a", quarterKey(1852, 1), quarterKey(1932, 2)},
};

// A clash is allowed only when its shared quarters lie wholly inside the entry's quarters. A clash
// of the same pair of codes that runs past them is reported as unexpected.
bool twoDistricts(const Clash& c)
{
    for (const auto& t : kTwoDistricts) {
        if (c.name == QLatin1String(t.name) && c.period == t.period && c.codeA == QLatin1String(t.codeA) &&
            c.codeB == QLatin1String(t.codeB) && c.first >= t.first && c.last <= t.last)
            return true;
    }
    return false;
}

} // namespace

class TestDefaultData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineEnds_data();
    void lineEnds();
    void districtLines();
    void districtCodesFitTheirSpans();
    void quotedDistrictLines_data();
    void quotedDistrictLines();
    void districtFirstAndLastLines();
    void districtOneCodeAtATime();
    void codeClashes_data();
    void codeClashes();
    void suppLists_data();
    void suppLists();
    void suppNamedLines_data();
    void suppNamedLines();
    void forenameHeader();
    void forenameGroups_data();
    void forenameGroups();
    void forenameNames();
    void settingsFile_data();
    void settingsFile();
    void settingsLayout();
};

void TestDefaultData::lineEnds_data()
{
    QTest::addColumn<QString>("file");
    for (const char* name : kDataFiles)
        QTest::newRow(name) << QString::fromLatin1(name);
}

// ASCII, CR LF between lines and no line end after the last line; the empty 1965 list is
// exactly one CR LF.
void TestDefaultData::lineEnds()
{
    QFETCH(QString, file);
    const QByteArray bytes = readData(file);
    QVERIFY2(!bytes.isEmpty(), qPrintable(file + QStringLiteral(" is missing or empty")));
    // The 1965 list is only compared with a single CR LF, because the rule below forbidding a
    // trailing line end would reject it.
    if (file == QLatin1String("Quillo_Supp_Districts_1965.txt")) {
        QCOMPARE(bytes, QByteArray("\r\n"));
        return;
    }
    // Every byte must be printable ASCII, CR or LF. A CR must be followed by an LF and an LF must
    // follow a CR, so a lone line end of either kind fails and reports its offset.
    for (int i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes.at(i));
        QVERIFY2(c < 0x80 && (c >= 0x20 || c == '\r' || c == '\n'),
                 qPrintable(QStringLiteral("byte %1 at %2").arg(c).arg(i)));
        if (c == '\r')
            QVERIFY2(i + 1 < bytes.size() && bytes.at(i + 1) == '\n', qPrintable(QString::number(i)));
        if (c == '\n')
            QVERIFY2(i > 0 && bytes.at(i - 1) == '\r', qPrintable(QString::number(i)));
    }
    // The last line has no line end after it.
    QVERIFY(!bytes.endsWith('\n'));
    QVERIFY(!bytes.endsWith('\r'));
}

// Every line is read as a district: longer than ten characters, no comment mark, eleven fields,
// a name that begins with a letter, numeric years and quarters in order.
void TestDefaultData::districtLines()
{
    const QStringList lines = dataLines(QStringLiteral("Quillo_Districts.txt"));
    // The minimum line count stops a truncated or empty file from passing the per-line checks with
    // nothing to check.
    QVERIFY(lines.size() > 1000);
    const QRegularExpression nameChars(QStringLiteral("^[A-Z][A-Za-z0-9 .'/&,-]*$"));
    for (const QString& line : lines) {
        QVERIFY2(line.trimmed().size() > 10, qPrintable(line));
        QVERIFY2(line == line.trimmed() && !line.startsWith(QLatin1Char('#')), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1Char('"')), qPrintable(line));
        const QStringList f = line.split(QLatin1Char('|'));
        QVERIFY2(f.size() == 11, qPrintable(line));
        QVERIFY2(nameChars.match(f[0]).hasMatch() && f[0] == f[0].trimmed(), qPrintable(line));
        bool ok[4];
        const int startYear = f[1].toInt(&ok[0]);
        const int startQtr = f[2].toInt(&ok[1]);
        const int endYear = f[3].toInt(&ok[2]);
        const int endQtr = f[4].toInt(&ok[3]);
        QVERIFY2(ok[0] && ok[1] && ok[2] && ok[3], qPrintable(line));
        // Starts must lie in years 1837 to 2001 and no earlier than 18373. An open end must be
        // written 9999|9, which gives the key 99999, the last quarter of period 6.
        QVERIFY2(startYear >= 1837 && startYear <= 2001 && startQtr >= 1 && startQtr <= 4, qPrintable(line));
        QVERIFY2(quarterKey(startYear, startQtr) >= quarterKey(1837, 3), qPrintable(line));
        if (endYear == 9999)
            QVERIFY2(endQtr == 9, qPrintable(line));
        else
            QVERIFY2(endYear >= 1837 && endYear < 2100 && endQtr >= 1 && endQtr <= 4, qPrintable(line));
        // The start key must not be later than the end key, so a line never has a negative span.
        QVERIFY2(quarterKey(startYear, startQtr) <= quarterKey(endYear, endQtr), qPrintable(line));
    }
}

// Each volume field holds "0" or a code of its period's form, and a code only for a period the
// line's span reaches, so that every code is loaded for some header; no line is all "0".
void TestDefaultData::districtCodesFitTheirSpans()
{
    const QStringList lines = dataLines(QStringLiteral("Quillo_Districts.txt"));
    QList<QRegularExpression> forms;
    for (const Period& p : kPeriods)
        forms << QRegularExpression(QStringLiteral("^%1$").arg(QLatin1String(p.codePattern)));
    for (const QString& line : lines) {
        const QStringList f = line.split(QLatin1Char('|'));
        QVERIFY2(f.size() == 11, qPrintable(line));
        // The quarters are used as written, unlike loadedSpan, so a code must fit the span the
        // line states.
        const int start = quarterKey(f[1].toInt(), f[2].toInt());
        const int end = quarterKey(f[3].toInt(), f[4].toInt());
        bool anyCode = false;
        for (int p = 0; p < 6; ++p) {
            const QString& code = f[5 + p];
            if (code == QLatin1String("0"))
                continue;
            anyCode = true;
            QVERIFY2(forms[p].match(code).hasMatch(),
                     qPrintable(QStringLiteral("V%1 in ").arg(p + 1) + line));
            // For example, a line running from 1837|3 to 1936|2 (18373 to 19362) with a period 3
            // code fails, because period 3 begins at 19463.
            QVERIFY2(start <= kPeriods[p].last && end >= kPeriods[p].first,
                     qPrintable(QStringLiteral("V%1 outside the span in ").arg(p + 1) + line));
        }
        QVERIFY2(anyCode, qPrintable(line));
    }
}

void TestDefaultData::quotedDistrictLines_data()
{
    QTest::addColumn<QString>("line");
    // Each line must appear word for word, including lines whose volumes span several periods.
    const char* const lines[] = {
        "Aberayron|1837|3|1936|2|27|11b|0|0|0|0",
        "York|1837|3|1937|4|23|9d|0|0|0|0",
        "York|1938|1|9999|9|0|9c|2d|2d|2|661",
        "Ynys Mon|1974|2|9999|9|0|0|0|0|25|857",
        "Birmingham|1932|4|9999|9|0|6d|9c|9c|32|061",
        "Aberconwy|1975|3|2007|2|0|0|0|0|25|845",
        "Ystradgynlais|1934|4|2009|1|0|11b|8a|8a|26|881",
        "Kington|1870|2|1870|4|0|11b|0|0|0|0",
        "Hursley|1837|3|1837|3|7|0|0|0|0|0",
        // cells of the GRO book that gave two volumes, or an older period's volume
        "Dudley|1837|3|9999|9|18|6c|9d|9b|33|065",
        "Weymouth|1837|3|1997|2|8|5a|6a|7c|23|433",
        "Tunstall|1837|3|2001|4|17|6b|9b|9b|30|735",
        "St Lukes Chelsea|1837|3|1981|2|3|1a|5c|5c|11|0",
        "St Lukes Chelsea|1981|3|2001|4|0|0|0|0|13|239",
    };
    for (const char* l : lines)
        QTest::newRow(l) << QString::fromLatin1(l);
}

void TestDefaultData::quotedDistrictLines()
{
    QFETCH(QString, line);
    QVERIFY(dataLines(QStringLiteral("Quillo_Districts.txt")).contains(line));
}

// The list opens and closes with fixed lines, and a Barton of 1935 carries 8c as the
// supplementary list's "Barton,8c" does.
void TestDefaultData::districtFirstAndLastLines()
{
    const QStringList lines = dataLines(QStringLiteral("Quillo_Districts.txt"));
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.first(), QStringLiteral("Aberayron|1837|3|1936|2|27|11b|0|0|0|0"));
    QCOMPARE(lines.last(), QStringLiteral("Ystradgynlais|1934|4|2009|1|0|11b|8a|8a|26|881"));
    // Field 6 is the period 2 volume, and the line's span must cover all four quarters of 1935.
    bool barton = false;
    for (const QString& line : lines) {
        const QStringList f = line.split(QLatin1Char('|'));
        if (f[0] == QLatin1String("Barton") && f[6] == QLatin1String("8c") &&
            quarterKey(f[1].toInt(), f[2].toInt()) <= quarterKey(1935, 1) &&
            quarterKey(f[3].toInt(), f[4].toInt()) >= quarterKey(1935, 4))
            barton = true;
    }
    QVERIFY(barton);
}

// A name has one volume at any time of a period, so that the header's period loads one code
// for it, unless the GRO book has two districts of the name; a change of volume from one span
// to the next (York 9d, then 9c from 1938) is not a clash.
void TestDefaultData::districtOneCodeAtATime()
{
    const QStringList lines = dataLines(QStringLiteral("Quillo_Districts.txt"));
    QVERIFY(lines.size() > 1000);
    QStringList unexpected;
    int allowed = 0;
    // The :: prefix reaches the namespace function, which the slot of the same name would
    // otherwise hide.
    for (const Clash& c : ::codeClashes(lines)) {
        if (twoDistricts(c))
            ++allowed;
        else
            unexpected << c.text();
    }
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(", "))));
    // every allowance is still needed: a district it named has not been merged or dropped
    QCOMPARE(allowed, int(std::size(kTwoDistricts)));
}

void TestDefaultData::codeClashes_data()
{
    // Each row gives lines and the clash texts expected from them. York does not clash because A
    // ends at 19374 and B starts at 19381. The two 1981 Chelsea lines, 19812 then 19813, also miss
    // each other. From 1984 the 1985 lines both cover 19851 to 19854, so they clash.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("clashes");
    QTest::newRow("second line over one period")
        << QStringList{QStringLiteral("Dudley|1837|3|9999|9|18|6b|9d|9b|33|065"),
                       QStringLiteral("Dudley|1852|1|1946|2|0|6c|0|0|0|0")}
        << QStringList{QStringLiteral("Dudley V2 6b/6c")};
    QTest::newRow("next span, next volume")
        << QStringList{QStringLiteral("York|1837|3|1937|4|23|9d|0|0|0|0"),
                       QStringLiteral("York|1938|1|9999|9|0|9c|2d|2d|2|661")}
        << QStringList();
    QTest::newRow("same volume twice") << QStringList{QStringLiteral("Leeds|1837|3|1900|4|23|9b|0|0|0|0"),
                                                      QStringLiteral("Leeds|1890|1|1946|2|0|9b|0|0|0|0")}
                                       << QStringList();
    QTest::newRow("one line without a volume")
        << QStringList{QStringLiteral("Leeds|1837|3|1900|4|23|9b|0|0|0|0"),
                       QStringLiteral("Leeds|1890|1|1965|1|0|0|2b|0|0|0")}
        << QStringList();
    QTest::newRow("name in another case")
        << QStringList{QStringLiteral("Isle of Wight|1837|3|1946|2|8|2b|0|0|0|0"),
                       QStringLiteral("Isle Of Wight|1837|3|1946|2|8|2c|0|0|0|0")}
        << QStringList{QStringLiteral("Isle of Wight V2 2b/2c")};
    QTest::newRow("one quarter shared") << QStringList{QStringLiteral("Ely|1837|3|1900|3|14|3b|0|0|0|0"),
                                                       QStringLiteral("Ely|1900|3|1946|2|0|4a|0|0|0|0")}
                                        << QStringList{QStringLiteral("Ely V2 3b/4a")};
    QTest::newRow("quarters of 1981") << QStringList{QStringLiteral("Chelsea|1974|2|1981|2|0|0|0|0|11|0"),
                                                     QStringLiteral("Chelsea|1981|3|1992|4|0|0|0|0|13|0")}
                                      << QStringList();
    QTest::newRow("no quarters from 1984")
        << QStringList{QStringLiteral("Chelsea|1974|2|1985|2|0|0|0|0|11|0"),
                       QStringLiteral("Chelsea|1985|3|1992|4|0|0|0|0|13|0")}
        << QStringList{QStringLiteral("Chelsea V5 11/13")};
    QTest::newRow("current line") << QStringList{QStringLiteral("Hull|1993|1|9999|9|0|0|0|0|0|555"),
                                                 QStringLiteral("Hull|2000|1|2001|4|0|0|0|0|0|556")}
                                  << QStringList{QStringLiteral("Hull V6 555/556")};
}

// Clashes come out in the map's key order, then by line pair and period, so rows with more than
// one clash depend on that order.
void TestDefaultData::codeClashes()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, clashes);
    QStringList found;
    for (const Clash& c : ::codeClashes(lines))
        found << c.text();
    QCOMPARE(found, clashes);
}

void TestDefaultData::suppLists_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("codeForm");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("to 1946") << QStringLiteral("Quillo_Supp_Districts.txt")
                             << QStringLiteral("[1-9][0-9]?[a-z]") << QStringLiteral("Aberystwith,11b")
                             << QStringLiteral("Whitchurch,2c");
    QTest::newRow("1946") << QStringLiteral("Quillo_Supp_Districts_1946.txt")
                          << QStringLiteral("[1-9][0-9]?[a-z]") << QStringLiteral("Ashby Z.,3a")
                          << QStringLiteral("Worth V.,2c");
    QTest::newRow("1974") << QStringLiteral("Quillo_Supp_Districts_1974.txt") << QStringLiteral("[1-9][0-9]?")
                          << QStringLiteral("B Stortford,10") << QStringLiteral("Ystradgynls,26");
    QTest::newRow("1993") << QStringLiteral("Quillo_Supp_Districts_1993.txt") << QStringLiteral("[0-9]{3}")
                          << QStringLiteral("Alyn/Deeside,800") << QStringLiteral("Ystradgynls,881");
}

// "name,code" lines that the reader takes whole, codes of the range's form, sorted by name and
// then code in character order, no line twice.
void TestDefaultData::suppLists()
{
    // Each row gives the regular expression for the file's codes and the exact first and last
    // lines.
    QFETCH(QString, file);
    QFETCH(QString, codeForm);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const QStringList lines = dataLines(file);
    QVERIFY(lines.size() > 10);
    QCOMPARE(lines.first(), first);
    QCOMPARE(lines.last(), last);
    const QRegularExpression form(QStringLiteral("^%1$").arg(codeForm));
    const QRegularExpression nameChars(QStringLiteral("^[A-Z][A-Za-z .'/&-]*$"));
    QByteArray prevName;
    QByteArray prevCode;
    QSet<QString> seen;
    for (const QString& line : lines) {
        // Three characters is the shortest line a one-character name, a comma and a one-character
        // code can make.
        QVERIFY2(line.size() >= 3 && line == line.trimmed() && !line.contains(QLatin1Char('"')),
                 qPrintable(line));
        QString name;
        QString code;
        QVERIFY2(splitSupp(line, &name, &code), qPrintable(line));
        QVERIFY2(nameChars.match(name).hasMatch(), qPrintable(line));
        QVERIFY2(form.match(code.trimmed()).hasMatch(), qPrintable(line));
        QVERIFY2(!seen.contains(line), qPrintable(line));
        seen.insert(line);
        // Order is compared on Latin-1 bytes, where a space is below any letter, so "B Stortford"
        // sorts before names such as "Barrow/F". A repeated name must have a larger code than the
        // line before it.
        const QByteArray n = name.toLatin1();
        const QByteArray c = code.toLatin1();
        // The first line has no previous line, and a null array marks that case.
        if (!prevName.isNull())
            QVERIFY2(prevName < n || (prevName == n && prevCode < c), qPrintable(line));
        prevName = n;
        prevCode = c;
    }
}

void TestDefaultData::suppNamedLines_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("line");
    // The space after the comma is part of the line as stored.
    QTest::newRow("London") << QStringLiteral("Quillo_Supp_Districts.txt") << QStringLiteral("London, 1c");
    QTest::newRow("London C") << QStringLiteral("Quillo_Supp_Districts.txt")
                              << QStringLiteral("London C, 1c");
    QTest::newRow("Barton") << QStringLiteral("Quillo_Supp_Districts.txt") << QStringLiteral("Barton,8c");
    QTest::newRow("Whitchurch 1946") << QStringLiteral("Quillo_Supp_Districts_1946.txt")
                                     << QStringLiteral("Whitchurch,9a");
    QTest::newRow("Barrow/F") << QStringLiteral("Quillo_Supp_Districts_1974.txt")
                              << QStringLiteral("Barrow/F,1");
    QTest::newRow("Newcastle/T") << QStringLiteral("Quillo_Supp_Districts_1993.txt")
                                 << QStringLiteral("Newcastle/T,053");
    QTest::newRow("Bury St Ed") << QStringLiteral("Quillo_Supp_Districts_1993.txt")
                                << QStringLiteral("Bury St Ed,742");
}

void TestDefaultData::suppNamedLines()
{
    QFETCH(QString, file);
    QFETCH(QString, line);
    QVERIFY(dataLines(file).contains(line));
}

// The 16 comment lines, the separator, the nine top names and the separator before the names.
void TestDefaultData::forenameHeader()
{
    const QStringList lines = dataLines(QStringLiteral("Quillo_Name2.txt"));
    // 665 lines are 16 comment lines, a blank, the 9 @ names and another blank (27 lines), then
    // 614 names and 24 blanks.
    QCOMPARE(lines.size(), 665);
    const char* const header[] = {
        " This file is a key part of Quillo so please",
        " take care when making changes. You should NOT be changing",
        " this file - change Quillo_Name2.TXT instead.  If you do mess",
        " it up then delete Quillo_Name2.TXT",
        " and start again, the original Quillo_Name.TXT (this file)",
        " will then be copied to Quillo_Name2.TXT and you can try again.",
        " The main rule is keep all names starting with the same letter",
        " together. They do not have to be in strict alphabetical order.",
        " Also make sure that each name is typed hard over to the left",
        " of the line. Any line starting with a space (like this one)",
        " is ignored when loading.",
        " This file was generated by including all forenames in the current",
        " Rolvane database with more than 6000 occurences.",
        " Note that you can have a first block of 9 most common names",
        " starting with @. These are shown as soon as you begin the First Name",
        " field and can be immediately selected by number.",
    };
    for (int i = 0; i < 16; ++i)
        QCOMPARE(lines[i], QString::fromLatin1(header[i]));
    QCOMPARE(lines[16], QString());
    const QStringList top = {
        QStringLiteral("@Ann"),   QStringLiteral("@Elizabeth"), QStringLiteral("@George"),
        QStringLiteral("@Henry"), QStringLiteral("@James"),     QStringLiteral("@John"),
        QStringLiteral("@Mary"),  QStringLiteral("@Thomas"),    QStringLiteral("@William")};
    QCOMPARE(lines.mid(17, 9), top);
    QCOMPARE(lines[26], QString());
    QCOMPARE(lines[27], QStringLiteral("Aaron"));
    QCOMPARE(lines.last(), QStringLiteral("Zillah"));
}

void TestDefaultData::forenameGroups_data()
{
    QTest::addColumn<QChar>("initial");
    QTest::addColumn<int>("size");
    const struct
    {
        char initial;
        int size;
    } groups[] = {{'A', 51}, {'B', 31}, {'C', 41}, {'D', 23}, {'E', 56}, {'F', 20}, {'G', 27},
                  {'H', 44}, {'I', 11}, {'J', 40}, {'K', 10}, {'L', 40}, {'M', 53}, {'N', 16},
                  {'O', 7},  {'P', 24}, {'Q', 1},  {'R', 36}, {'S', 34}, {'T', 14}, {'U', 2},
                  {'V', 9},  {'W', 22}, {'Y', 1},  {'Z', 1}};
    for (const auto& g : groups)
        QTest::newRow(QByteArray(1, g.initial).constData()) << QChar::fromLatin1(g.initial) << g.size;
}

// Each initial has one group of its size, in upper-case order, preceded by one empty line.
void TestDefaultData::forenameGroups()
{
    QFETCH(QChar, initial);
    QFETCH(int, size);
    const QStringList lines = dataLines(QStringLiteral("Quillo_Name2.txt"));
    QVERIFY(lines.size() > 27);
    int start = -1;
    for (int i = 27; i < lines.size(); ++i) {
        if (!lines[i].isEmpty() && lines[i].at(0) == initial) {
            start = i;
            break;
        }
    }
    QVERIFY(start >= 27);
    QVERIFY(lines[start - 1].isEmpty());
    int end = start;
    // A group ends at the next blank line or at the end of the file.
    while (end < lines.size() && !lines[end].isEmpty())
        ++end;
    QCOMPARE(end - start, size);
    for (int i = start; i < end; ++i) {
        QCOMPARE(lines[i].at(0), initial);
        if (i > start)
            QVERIFY2(lines[i - 1].toUpper().toLatin1() < lines[i].toUpper().toLatin1(), qPrintable(lines[i]));
    }
}

// Names are letters only, at most eleven of them, each once, with no blank line doubled and none
// at the end; X has no group.
void TestDefaultData::forenameNames()
{
    const QStringList lines = dataLines(QStringLiteral("Quillo_Name2.txt"));
    QVERIFY(lines.size() > 27);
    // One capital followed by at most ten letters allows names of up to eleven letters.
    const QRegularExpression letters(QStringLiteral("^[A-Z][A-Za-z]{0,10}$"));
    QSet<QString> seen;
    int names = 0;
    int blanks = 0;
    for (int i = 27; i < lines.size(); ++i) {
        const QString& l = lines[i];
        if (l.isEmpty()) {
            ++blanks;
            QVERIFY2(!lines[i - 1].isEmpty() && i + 1 < lines.size(), qPrintable(QString::number(i)));
            // The initial letters must increase across each blank, which keeps the groups in
            // alphabetical order and stops a group being split.
            QVERIFY(lines[i - 1].at(0) < lines[i + 1].at(0));
            continue;
        }
        QVERIFY2(letters.match(l).hasMatch(), qPrintable(l));
        QVERIFY2(l.at(0) != QLatin1Char('X'), qPrintable(l));
        QVERIFY2(!seen.contains(l.toUpper()), qPrintable(l));
        seen.insert(l.toUpper());
        ++names;
    }
    // The 614 names are the sizes of the 25 groups in forenameGroups_data added up, and the 24
    // blanks are the gaps between those groups.
    QCOMPARE(names, 614);
    QCOMPARE(blanks, 24);
}

void TestDefaultData::settingsFile_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    const struct
    {
        const char* section;
        const char* key;
        const char* value;
    } keys[] = {
        {"Startup", "AppPath", ""},
        {"Startup", "SysPath", ""},
        {"Startup", "Version", "9.7.0"},
        {"Startup", "BatchName", ""},
        {"Startup", "Submitter", ""},
        {"Startup", "SubEmail", ""},
        {"Startup", "Syndicate", ""},
        {"Startup", "Transcriber", ""},
        {"Startup", "Password", ""},
        {"Startup", "InitialHelp", "N"},
        {"Startup", "DoBQtr", "2"},
        {"Startup", "MomQtr", "3"},
        {"Startup", "SpouseQtr", "1"},
        {"Startup", "SavePath", ""},
        {"Startup", "ScanPath", ""},
        {"Startup", "ScanFile", ""},
        {"Forms", "F1Top", "0"},
        {"Forms", "F1Left", "0"},
        {"Forms", "F1Height", "3500"},
        {"Forms", "F1Width", "7200"},
        {"Forms", "CPHeight", "0"},
        {"Forms", "CPWidth", "0"},
        {"Forms", "CPSize", "0"},
        {"Forms", "ScanLeft", "0"},
        {"Forms", "ScanTop", "0"},
        {"Forms", "ScanWidth", "13800"},
        {"Forms", "ScanHeight", "7330"},
        {"Forms", "ScanZoom", "1"},
        {"Forms", "Rotate", "0"},
        {"Forms", "ScanBackC", "16777215"},
        {"Forms", "ScanTextC", "0"},
        {"Forms", "ColWidth5", "225:2205:3510:3600:1245"},
        {"Forms", "ColWidth6", "225:2205:2205:840:3030:765"},
        {"Forms", "RestoreCols", "N"},
        {"Picklist", "DistPick", "Y"},
        {"Picklist", "ForePick", "Y"},
        {"Picklist", "OverSize", "N"},
        {"Picklist", "DropDownPick", "N"},
        {"Picklist", "ForeGhost", "N"},
        {"Picklist", "DistGhost", "N"},
        {"Picklist", "MovePick", "N"},
        {"Picklist", "MoveState", "N"},
        {"Picklist", "PickLeft", "0"},
        {"Picklist", "PickTop", "0"},
        {"Picklist", "PickRows", "9"},
        {"Picklist", "PickHeight", "2700"},
        {"Picklist", "PickWidth", "1695"},
        {"Picklist", "MRUPicklist", "N"},
        {"Picklist", "StdPicklist", "Y"},
        {"Options", "AllCaps", "N"},
        {"Options", "AutoTab", "N"},
        {"Options", "VerticalTab", "N"},
        {"Options", "RowNumbering", "1"},
        {"Options", "TarnwickFn", "N"},
        {"Options", "TarnNoLetter", "Y"},
        {"Options", "IgnoreEnter", "N"},
        {"Options", "SkipSurname", "N"},
        {"Warnings", "Warn1Char", "Y"},
        {"Warnings", "ForeWarn", "Y"},
        {"Warnings", "ChangeWarning", "N"},
        {"Warnings", "IgnoreAaD", "N"},
        {"Web", "Port", "80"},
        {"Web", "WebSite", "www.rolvane.org.uk"},
        {"Fonts", "FontName", "Times New Roman"},
        {"Fonts", "FontSize", "10"},
        {"Fonts", "FontBold", "N"},
        {"Fonts", "FontItal", "N"},
        {"Fonts", "ForeColour", "0"},
        {"Fonts", "PFontName", "Times New Roman"},
        {"Fonts", "PFontSize", "8"},
        {"Fonts", "PFontBold", "N"},
        {"Fonts", "PFontItal", "N"},
        {"Fonts", "PForeColour", "0"},
        {"Ruler", "RuleColour", "16744576"},
        {"Ruler", "RuleWidth", "3"},
        {"Ruler", "RuleJump", "0"},
        {"Ruler", "ScrollX1", "0"},
        {"Ruler", "ScrollY1", "0"},
        {"Ruler", "SeeThru", "N"},
        {"Ruler", "AutoMoveRuler", "Y"},
        {"Batch", "KVXType", "0"},
        {"Batch", "BatchYear", "0"},
        {"Batch", "BatchQtr", "1"},
        {"Batch", "BatchNo", "1"},
        {"Batch", "BatchStarted", "1/Nov/2005"},
        {"Batch", "BatchModified", "1/Nov/2005"},
        {"Batch", "BatchSrceType", "1"},
        {"Batch", "BatchRef", ""},
        {"Batch", "BatchVolFmt", "1"},
        {"Batch", "BatchComment", ""},
        {"Batch", "BatchPage", "1"},
        {"Batch", "BatchLetter", "A"},
        {"Batch", "BatchSuffix", ""},
        {"Batch", "CreditName", ""},
        {"Batch", "CreditEmail", ""},
        {"Batch", "CreditType", ""},
    };
    // Each row is named "Section/Key", so a failure shows which setting failed.
    for (const auto& k : keys)
        QTest::newRow(QByteArray(k.section).append('/').append(k.key).constData())
            << QString::fromLatin1(k.section) << QString::fromLatin1(k.key) << QString::fromLatin1(k.value);
}

// Each key stands once in its section with its value (an empty value is the key and "=").
void TestDefaultData::settingsFile()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QStringList lines = dataLines(QStringLiteral("Quilloini.txt"));
    QString current;
    int found = 0;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('['))) {
            // A header line such as "[Startup]" sets the current section to the text between the
            // brackets.
            current = line.mid(1, line.size() - 2);
            continue;
        }
        // The text before the first '=' is the key. The whole line must then be exactly key, "="
        // and value, so an empty value means the line "Key=".
        if (line.section(QLatin1Char('='), 0, 0) == key) {
            QCOMPARE(current, section);
            QCOMPARE(line, key + QLatin1Char('=') + value);
            ++found;
        }
    }
    // The key is counted across the whole file, so the same key in a second section fails here.
    QCOMPARE(found, 1);
}

// 105 lines: nine sections in order with their numbers of keys, nothing else, "CreditType=" last.
void TestDefaultData::settingsLayout()
{
    const QStringList lines = dataLines(QStringLiteral("Quilloini.txt"));
    // 105 lines are 9 section headers plus 96 keys, which is the sum of the counts below.
    QCOMPARE(lines.size(), 105);
    const QList<QPair<QString, int>> sections = {
        {QStringLiteral("Startup"), 16}, {QStringLiteral("Forms"), 18},   {QStringLiteral("Picklist"), 15},
        {QStringLiteral("Options"), 8},  {QStringLiteral("Warnings"), 4}, {QStringLiteral("Web"), 2},
        {QStringLiteral("Fonts"), 10},   {QStringLiteral("Ruler"), 7},    {QStringLiteral("Batch"), 16}};
    int i = 0;
    const QRegularExpression keyLine(QStringLiteral("^[A-Za-z0-9]+=.*$"));
    for (const auto& s : sections) {
        // value() returns an empty string past the end, so a short file fails the comparison
        // instead of indexing out of range.
        QCOMPARE(lines.value(i), QLatin1Char('[') + s.first + QLatin1Char(']'));
        ++i;
        for (int k = 0; k < s.second; ++k, ++i)
            QVERIFY2(keyLine.match(lines.value(i)).hasMatch(), qPrintable(lines.value(i)));
    }
    // i must land exactly on the file's size, so no line may follow the last section's keys.
    QCOMPARE(i, lines.size());
    QCOMPARE(lines.last(), QStringLiteral("CreditType="));
}

QUILLO_TEST_CLASS(TestDefaultData)
#include "tst_DefaultData.moc"
