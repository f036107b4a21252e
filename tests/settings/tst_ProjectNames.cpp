/*
 * Checks how Project builds batch file names: its own scheme from year, event letter, quarter,
 * page letter, page and the random flag; the Tarnwick scheme, whose form depends on the source
 * type and batch number; and the upload name cut from a stored batch name. Each test sets fields
 * on a fresh ProjectWorld's project and compares BuildBatchName, UploadName or PageLetter with the
 * row's expected text. IsSafeBatchName is tested on a table of names. It is then used to check
 * that header lines full of separators, "..", line ends or NUL still give safe batch, upload and
 * Tarnwick names.
 */
#include "TestRegistry.h"
#include "tst_ProjectSupport.h"

#include <QFileInfo>
#include <QTest>

// Batch file names in the program's own scheme and in Tarnwick's, and the upload name.
class TestProjectNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ownScheme_data();
    void ownScheme();
    void tarnwickScheme_data();
    void tarnwickScheme();
    void uploadName_data();
    void uploadName();
    // Both naming options are suppressible setters, so this test turns events off between its
    // sets.
    void namingOptionsIgnoredWhileEventsOff();
    void safeBatchNames_data();
    void safeBatchNames();
    void hostileHeaderLines_data();
    void hostileHeaderLines();
    void pageLetterSetterTakesLettersAndDigitsOnly_data();
    void pageLetterSetterTakesLettersAndDigitsOnly();
};

namespace {

// Fills the header fields a name is built from, after ClearHeader resets them, so nothing from an
// earlier step leaks into the name. A null letter skips setPageLetter, and the letter stays as
// ClearHeader left it. An empty but non-null letter goes through the setter, which stores "0" (see
// the page letter rows).
void setHeader(Project& p, int year, const QString& event, int quarter, const QString& letter,
               const QString& page)
{
    p.ClearHeader();
    p.setKVXLetter(event);
    p.setiYear(year);
    p.setQtr(quarter);
    if (!letter.isNull())
        p.setPageLetter(letter);
    p.setPage(page);
}

} // namespace

void TestProjectNames::ownScheme_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("quarter");
    QTest::addColumn<QString>("letter"); // null: left empty as after ClearHeader
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("random");
    QTest::addColumn<QString>("name");

    // Own scheme: four-digit year, event, quarter digit, page letter, page padded to four digits,
    // then ".KVX". For example 1911, B, 3, A and "12" give 1911 B 3 A 0012.
    QTest::newRow("births 1911 Sep") << 1911 << "B" << 3 << "A"
                                     << "12" << false << "1911B3A0012.KVX";
    // The random flag adds "S" just before the extension.
    QTest::newRow("random") << 1911 << "B" << 3 << "A"
                            << "12" << true << "1911B3A0012S.KVX";
    // For 1990 the expected name has no quarter digit at all, while the 1911 row below with
    // quarter 0 writes "0".
    QTest::newRow("deaths 1990") << 1990 << "D" << 0 << "C"
                                 << "345" << false << "1990DC0345.KVX";
    QTest::newRow("no quarter chosen gives 0") << 1911 << "B" << 0 << "A"
                                               << "12" << false << "1911B0A0012.KVX";
    // An empty letter is stored as "0", so the name reads 1911 M 4 0 0007.
    QTest::newRow("no letter is 0") << 1911 << "M" << 4 << ""
                                    << "7" << false << "1911M400007.KVX";
    // Only the last four digits of a longer page are kept: "12345" becomes "2345".
    QTest::newRow("long page keeps last four") << 1950 << "D" << 1 << "Z"
                                               << "12345" << false << "1950D1Z2345.KVX";
    // With a null letter nothing is set after ClearHeader, and the expected name is five zeros
    // before the extension.
    QTest::newRow("cleared header") << 0 << "" << 0 << QString() << "" << false << "00000.KVX";
}

void TestProjectNames::ownScheme()
{
    QFETCH(int, year);
    QFETCH(QString, event);
    QFETCH(int, quarter);
    QFETCH(QString, letter);
    QFETCH(QString, page);
    QFETCH(bool, random);
    QFETCH(QString, name);
    ProjectWorld w;
    setHeader(w.project, year, event, quarter, letter, page);
    w.project.setRandomFile(random);
    QCOMPARE(w.project.BuildBatchName(), name);
}

void TestProjectNames::tarnwickScheme_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("quarter");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("noLetter");
    QTest::addColumn<int>("batch");
    QTest::addColumn<QString>("name");

    // Scan (source 3): two-digit year, event, quarter, letter, four-digit page, then ".SCA". For
    // example 1911, B, 3, A and page 12 give 11 B 3 A 0012.
    QTest::newRow("scan") << 3 << 1911 << 3 << "A" << false << 0 << "11B3A0012.SCA";
    // The no-letter option drops the letter even when one is set.
    QTest::newRow("scan without letter option") << 3 << 1911 << 3 << "A" << true << 0 << "11B30012.SCA";
    QTest::newRow("scan letter 0 never written") << 3 << 1911 << 3 << "" << false << 0 << "11B30012.SCA";
    // Quarter 0 writes no quarter digit here, unlike the own scheme, which writes "0".
    QTest::newRow("scan no quarter chosen") << 3 << 1911 << 0 << "A" << false << 0 << "11BA0012.SCA";
    // From 1990 the quarter is left out even when one is stored.
    QTest::newRow("scan 1990 stored quarter ignored")
        << 3 << 1990 << 2 << "A" << false << 0 << "90BA0012.SCA";
    // Fiche (1) and film (2): "P", event and page, then the batch number as the extension. In the
    // expected names batch 5 becomes 105 and batch 0 becomes 100, while 123 is kept.
    QTest::newRow("fiche batch 5") << 1 << 1911 << 3 << "A" << false << 5 << "PB0012.105";
    QTest::newRow("fiche batch 123") << 1 << 1911 << 3 << "A" << false << 123 << "PB0012.123";
    QTest::newRow("film batch 100") << 2 << 1911 << 3 << "A" << false << 100 << "PB0012.100";
    QTest::newRow("fiche batch 0") << 1 << 1911 << 3 << "A" << false << 0 << "PB0012.100";
    // Source 0 gives only the year, event and quarter part, with no page and no extension.
    QTest::newRow("no source") << 0 << 1911 << 3 << "A" << false << 0 << "11B3";
}

void TestProjectNames::tarnwickScheme()
{
    QFETCH(int, source);
    QFETCH(int, year);
    QFETCH(int, quarter);
    QFETCH(QString, letter);
    QFETCH(bool, noLetter);
    QFETCH(int, batch);
    QFETCH(QString, name);
    ProjectWorld w;
    Project& p = w.project;
    // Event and page are fixed at B and 12 for every row, so only source, year, quarter, letter,
    // option and batch vary.
    setHeader(p, year, QStringLiteral("B"), 0, letter, QStringLiteral("12"));
    p.setQtr(quarter);
    p.setSourceType(source);
    p.setBatchnumber(batch);
    // setbTarnwick selects the Tarnwick scheme for BuildBatchName. It and setbTarnNoLetter are set
    // while events are on, because both are ignored otherwise (see
    // namingOptionsIgnoredWhileEventsOff).
    p.setbTarnwick(true);
    p.setbTarnNoLetter(noLetter);
    QCOMPARE(p.BuildBatchName(), name);
}

void TestProjectNames::uploadName_data()
{
    QTest::addColumn<QString>("batchName");
    QTest::addColumn<bool>("tarnwick");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("batch");
    QTest::addColumn<QString>("upload");

    // Own scheme: the upload name is the batch name without its extension.
    QTest::newRow("own scheme") << "1911B3A0012.KVX" << false << 1 << 105 << "1911B3A0012";
    // Tarnwick fiche and film: the dot becomes an underscore, and the part after it is the batch
    // number padded to three digits, not the old extension. Film batch 5 gives "_005" although the
    // name ends in ".105".
    QTest::newRow("tarnwick fiche") << "PB0012.105" << true << 1 << 105 << "PB0012_105";
    QTest::newRow("tarnwick film small number") << "PB0012.105" << true << 2 << 5 << "PB0012_005";
    // Batch numbers above 999 keep all their digits.
    QTest::newRow("tarnwick big number") << "PB0012.1234" << true << 1 << 1234 << "PB0012_1234";
    // Scan names lose their extension, as own-scheme names do.
    QTest::newRow("tarnwick scan") << "11B3A0012.SCA" << true << 3 << 0 << "11B3A0012";
    // A name whose only dot is its first character, or a name with no dot, comes back unchanged.
    QTest::newRow("only dot first") << ".KVX" << false << 1 << 0 << ".KVX";
    QTest::newRow("no dot") << "NAME" << false << 1 << 0 << "NAME";
}

void TestProjectNames::uploadName()
{
    QFETCH(QString, batchName);
    QFETCH(bool, tarnwick);
    QFETCH(int, source);
    QFETCH(int, batch);
    QFETCH(QString, upload);
    ProjectWorld w;
    Project& p = w.project;
    p.setbTarnwick(tarnwick);
    p.setSourceType(source);
    p.setBatchnumber(batch);
    p.setBatchName(batchName);
    QCOMPARE(p.UploadName(), upload);
}

void TestProjectNames::namingOptionsIgnoredWhileEventsOff()
{
    ProjectWorld w;
    Project& p = w.project;
    p.setbTarnwick(false);
    p.setbTarnNoLetter(true);
    // The values set before events go off are the ones the getters must still report after the
    // ignored setters.
    w.events.EventsOff();
    p.setbTarnwick(true);
    p.setbTarnNoLetter(false);
    QVERIFY(!p.bTarnwick());
    QVERIFY(p.bTarnNoLetter());
    w.events.EventsOn();
    p.setbTarnwick(true);
    QVERIFY(p.bTarnwick());
}

void TestProjectNames::safeBatchNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    // Names in either scheme and upload names pass. Each refused row carries one of these: empty,
    // "." or "..", a slash or backslash anywhere, a C0 or C1 control, DEL, the line separator
    // U+2028, a double quote, or a leading colon.
    QTest::newRow("own name") << "1911B3A0012.KVX" << true;
    QTest::newRow("tarnwick name") << "PB0012.105" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("upload name") << "1911B3A0012" << true;
    QTest::newRow("random batch") << "1911B3A0012S.KVX" << true;
    QTest::newRow("dot dot then slash") << "M00../.KVX" << false;
    QTest::newRow("year, dot dot, slash") << "1984A0../.KVX" << false;
    QTest::newRow("slash in the page") << "1890M1A/KVX.KVX" << false;
    QTest::newRow("leading folder") << "0/KVX.KVX" << false;
    QTest::newRow("backslash in the letter") << "M0No\\S0000.KVX" << false;
    QTest::newRow("line feed") << "1911B3A\n0012.KVX" << false;
    QTest::newRow("carriage return") << "1911B3A0012.KVX\r" << false;
    QTest::newRow("NUL") << QString(QStringLiteral("1911B3A") + QChar(0) + QStringLiteral("0012.KVX"))
                         << false;
    QTest::newRow("tab") << "1911B3A\t0012.KVX" << false;
    QTest::newRow("delete") << QString(QStringLiteral("1911B3A") + QChar(0x7f) + QStringLiteral("0012.KVX"))
                            << false;
    QTest::newRow("C1 control") << QString(QStringLiteral("1911") + QChar(0x85) + QStringLiteral(".KVX"))
                                << false;
    QTest::newRow("line separator") << QString(QStringLiteral("1911") + QChar(0x2028) +
                                               QStringLiteral(".KVX"))
                                    << false;
    QTest::newRow("double quote") << "1911\"B.KVX" << false;
    // 250 characters is the longest name accepted; 251 is refused.
    QTest::newRow("longest") << QString(250, QLatin1Char('A')) << true;
    QTest::newRow("longer than a file name") << QString(251, QLatin1Char('A')) << false;
    // Accented letters are accepted.
    QTest::newRow("accented letters") << QString::fromUtf8("Ménière.KVX") << true;
    QTest::newRow("slash") << "../x.KVX" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("backslash") << "..\\x.KVX" << false;
    QTest::newRow("dot dot alone") << ".." << false;
    QTest::newRow("folder inside") << "sub/1911B3A0012.KVX" << false;
    QTest::newRow("leading colon") << ":escape.KVX" << false;
    QTest::newRow("colon alone") << ":" << false;
    // Only a leading colon is refused; a colon inside the name passes.
    QTest::newRow("colon inside") << "1911B3A:0012.KVX" << true;
}

void TestProjectNames::safeBatchNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(Project::IsSafeBatchName(name), safe);
}

namespace {

QString detailsLine(const QString& name, const QString& letter)
{
    // Builds a details line with the batch name as the fifth comma field and the page letter as
    // the tenth; the other fields are fixed.
    return QStringLiteral("#,9z,A Transcriber,Northshire,") + name + QStringLiteral(",5-Jan-2024,Y,N,N,") +
           letter + QStringLiteral(",105,1.0.0");
}

} // namespace

// Header lines as a hostile file (or a damaged work store) may hold them: the batch name field is refused, so
// the name is built again from the other fields, which hold path separators, "..", line ends or NUL.
void TestProjectNames::hostileHeaderLines_data()
{
    QTest::addColumn<QStringList>("lines");
    const QString info = QStringLiteral("+INFO,,Password,SEQUENCED,MARRIAGES");
    const QString comment = QStringLiteral("#,comment");
    const QString scan1890 = QStringLiteral("+S,1890,Mar,REF,7-Jan-2024");
    const QString scan1984 = QStringLiteral("+S,1984,,REF,7-Jan-2024");
    const QString fiche = QStringLiteral("+F,1911,Sep,,105,REF,7-Jan-2024");
    const QString nul(QChar(0));
    // Each row gives an info line, a details line with hostile name and letter fields, a comment,
    // one source line (scan 1890 with a month, scan 1984 without one, or fiche 1911) and a page
    // line.
    QTest::newRow("page ending in ../")
        << QStringList{info, detailsLine("../x.KVX", "A"), comment, scan1984, "+PAGE,0../"};
    QTest::newRow("page /KVX") << QStringList{info, detailsLine("..\\x.KVX", "A"), comment, scan1890,
                                              "+PAGE,/KVX"};
    QTest::newRow("letter climbing out")
        << QStringList{info, detailsLine("/etc/x.KVX", "M/../../outside"), comment, fiche, "+PAGE,12"};
    QTest::newRow("letter with a backslash")
        << QStringList{info, detailsLine("a/b", "No\\S"), comment, scan1890, "+PAGE,"};
    QTest::newRow("letter with a line feed")
        << QStringList{info, detailsLine("../n", "A\nB"), comment, fiche, "+PAGE,12"};
    QTest::newRow("page with a line end")
        << QStringList{info, detailsLine("../n", "A"), comment, fiche, "+PAGE,1\r\n2"};
    QTest::newRow("letter with NUL") << QStringList{info, detailsLine("../n", "B" + nul + "/x"), comment,
                                                    fiche, "+PAGE,12"};
    QTest::newRow("name and page with NUL")
        << QStringList{info, detailsLine("a" + nul + "b", "C"), comment, fiche, "+PAGE,1" + nul + "/"};
    QTest::newRow("name with a leading colon")
        << QStringList{info, detailsLine(":escape.KVX", "A"), comment, fiche, "+PAGE,12"};
    // A shorter details line with only six fields, whose name carries a path after the quarter.
    QTest::newRow("old details line, name with a letter path")
        << QStringList{info, "#,9z,T,S,1911M3/../x.KVX,5-Jan-2024", comment, fiche, "+PAGE,12"};
}

void TestProjectNames::hostileHeaderLines()
{
    QFETCH(QStringList, lines);
    ProjectWorld w;
    w.prompts.setAcceptAllMessages(true);
    Project& p = w.project;
    // Sets the save folder so BatchPath has a known folder to compare against below.
    p.setSavePath(w.platform.dir() + QStringLiteral("/save"));
    p.ClearHeader();
    // counter starts at 1 and advances only after a line that ParseHeaderLine accepts and does not
    // flag as a credit line.
    int counter = 1;
    for (const QString& line : lines) {
        bool credit = false;
        if (p.ParseHeaderLine(line, counter, credit) && !credit)
            ++counter;
    }
    QVERIFY2(Project::IsSafeBatchName(p.BatchName()), qPrintable(p.BatchName()));
    // The letter may stay empty, but if it is set it must pass IsPageLetter.
    QVERIFY2(p.PageLetter().isEmpty() || Project::IsPageLetter(p.PageLetter()), qPrintable(p.PageLetter()));
    const QString path = p.BatchPath(p.BatchName());
    // The built path's parent folder must be the save folder itself, so neither ".." nor a
    // separator in the name can place the file elsewhere.
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(p.SavePath()).absoluteFilePath());
    // The name with a prefix in front must stay safe as well.
    QVERIFY(Project::IsSafeBatchName(QStringLiteral("Pre_") + p.BatchName()));
    QVERIFY(Project::IsSafeBatchName(p.UploadName()));
    // The sibling program's names are built from the same fields.
    p.setbTarnwick(true);
    // Fiche (1) and scan (3) cover both Tarnwick forms, each with and without the no-letter
    // option. Each built name is stored so that UploadName is checked on it too.
    for (int source : {1, 3}) {
        p.setSourceType(source);
        for (bool noLetter : {false, true}) {
            p.setbTarnNoLetter(noLetter);
            const QString name = p.BuildBatchName();
            QVERIFY2(Project::IsSafeBatchName(name), qPrintable(name));
            p.setBatchName(name);
            QVERIFY2(Project::IsSafeBatchName(p.UploadName()), qPrintable(p.UploadName()));
        }
    }
}

// The setter keeps the first character, case kept, when it can stand in a file name; anything else is no
// letter ("0").
void TestProjectNames::pageLetterSetterTakesLettersAndDigitsOnly_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("stored");
    QTest::newRow("letter") << "A"
                            << "A";
    QTest::newRow("lower case") << "b"
                                << "b";
    QTest::newRow("none") << ""
                          << "0";
    QTest::newRow("slash") << "/A"
                           << "0";
    QTest::newRow("backslash") << "\\"
                               << "0";
    QTest::newRow("dot") << ".."
                         << "0";
    QTest::newRow("control") << QString(QChar(1) + QStringLiteral("A")) << "0";
}

void TestProjectNames::pageLetterSetterTakesLettersAndDigitsOnly()
{
    QFETCH(QString, given);
    QFETCH(QString, stored);
    ProjectWorld w;
    Project& p = w.project;
    // The row's value goes through setPageLetter inside setHeader; an empty string is not null, so
    // it reaches the setter too.
    setHeader(p, 1911, QStringLiteral("B"), 3, given, QStringLiteral("12"));
    QCOMPARE(p.PageLetter(), stored);
    // Whatever letter was stored, the own-scheme name built from it must be safe.
    QVERIFY(Project::IsSafeBatchName(p.BuildBatchName()));
}

QUILLO_TEST_CLASS(TestProjectNames)
#include "tst_ProjectNames.moc"
