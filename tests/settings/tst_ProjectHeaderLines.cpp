/*
 * Tests how Project writes and reads the header lines at the top of a batch file: +INFO, a '#'
 * details line, a '#' comment, a source line (+F, +M or +S), an optional +CREDIT line and +PAGE.
 * Helpers build CR LF file contents from lines, clear the header and read it through a QBuffer,
 * which leaves the buffer at the first data line for ByteGetInFile. Reading problems go to
 * w.prompts, which records each prompt's text, style and captions and answers with a queued
 * button. Tests check both the parsed fields and exactly which prompts appeared.
 */
#include "TestRegistry.h"
#include "clsTranslator.h"
#include "tst_ProjectSupport.h"

#include <QBuffer>
#include <QTest>

// The header lines of batch files: writing every line kind, reading them back, and the reader's fallbacks
// and questions.
class TestProjectHeaderLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reQuote_data();
    void reQuote();
    void writesTheSampleHeader();
    void codePageField_data();
    void codePageField();
    void writtenHeaderReadsBack_data();
    void writtenHeaderReadsBack();
    void detailsLineFieldCounts_data();
    void detailsLineFieldCounts();
    void creditLineAnywhere();
    void fallbacks_data();
    void fallbacks();
    void commentLineForms_data();
    void commentLineForms();
    void missingPageLineQuestion_data();
    void missingPageLineQuestion();
    void randomFileWithoutPageLineKeepsFirstDataLineWhole();
    void linesReadWholeMatchLinesReadOneByOne_data();
    void linesReadWholeMatchLinesReadOneByOne();
    void unknownLine_data();
    void unknownLine();
    void firstLineMustBeInfo();
    void blankLinesBeforeInfoAreSkipped();
    void incompleteHeaderIsReported();
    void batchNameFromFileMustStayInSaveFolder();
    void pageLetterFromName_data();
    void pageLetterFromName();
};

namespace {

// Encodes each line as UTF-8 and puts CR LF after every line, including the last.
QByteArray fileOf(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// Reads the header lines of the given file contents; the buffer stays open at the first data line.
void readHeader(Project& p, QBuffer& buffer, const QByteArray& contents)
{
    buffer.setData(contents);
    buffer.open(QIODevice::ReadOnly);
    // The header is cleared first, so fields from the Project's earlier state cannot leak into
    // what the read produced.
    p.ClearHeader();
    p.GetProjFromFile(buffer);
}

// These constants form a valid sequenced births header in file order. kInfo has no code page
// field, and kSource holds year 1911, quarter Sep, batch 105, reference F12R3 and change date
// 7-Jan-2024.
const QString kInfo = QStringLiteral("+INFO,me@example.org,Password,SEQUENCED,BIRTHS");
const QString kDetails =
    QStringLiteral("#,9z,A Transcriber,Northshire,1911B3A0012.KVX,5-Jan-2024,Y,N,N,A,105,1.0.0");
const QString kComment = QStringLiteral("#,Second fiche");
const QString kSource = QStringLiteral("+F,1911,Sep,,105,F12R3,7-Jan-2024");
const QString kPage = QStringLiteral("+PAGE,12");

// Builds a complete header carrying the batch number, comment, batch name and start date that the
// k constants hold.
void sampleHeader(Project& p)
{
    ProjectWorld::completeHeader(p);
    p.setBatchnumber(105);
    p.setCommentLine(QStringLiteral("Second fiche"));
    p.setBatchName(QStringLiteral("1911B3A0012.KVX"));
    p.setBatchStarted(QDateTime(QDate(2024, 1, 5), QTime(0, 0)));
    p.setSurnameCase(QStringLiteral("U"));
}

} // namespace

// ReQuote trims blanks, tabs and line ends, strips outer quotes, turns inner double quotes into
// apostrophes and wraps the result in quotes when it holds a comma. For example, ' a"b,c ' becomes
// "a'b,c", and a lone quote gives an empty result.
void TestProjectHeaderLines::reQuote_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("result");
    QTest::newRow("plain") << "  Smith  "
                           << "Smith";
    QTest::newRow("outer quotes and inner quote") << "\"say \"hi\" now\""
                                                  << "say 'hi' now";
    QTest::newRow("comma") << "Smith, John"
                           << "\"Smith, John\"";
    QTest::newRow("one quote") << "\""
                               << "";
    QTest::newRow("quoted with comma") << "\"a,b\""
                                       << "\"a,b\"";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("quote and comma inside") << " a\"b,c "
                                            << "\"a'b,c\"";
    QTest::newRow("tab and line end trimmed") << "\tSmith\r\n"
                                              << "Smith";
}

void TestProjectHeaderLines::reQuote()
{
    QFETCH(QString, given);
    QFETCH(QString, result);
    QCOMPARE(Project::ReQuote(given), result);
    // Appended after what a line already holds, the same text.
    QString line = QStringLiteral("ADAMS,");
    Project::AppendReQuoted(line, given);
    QCOMPARE(line, QStringLiteral("ADAMS,") + result);
    Project::AppendReQuoted(line, given, QLatin1Char(','));
    QCOMPARE(line, QStringLiteral("ADAMS,") + result + QLatin1Char(',') + result);
}

void TestProjectHeaderLines::writesTheSampleHeader()
{
    ProjectWorld w;
    Project& p = w.project;
    // The clock is set to 7 Jan 2024, which the source line writes as its change date 7-Jan-2024.
    w.platform.clock.time = QDateTime(QDate(2024, 1, 7), QTime(10, 0));
    sampleHeader(p);
    p.setSurnameCase(QStringLiteral("M"));
    // The empty e-mail leaves the second +INFO field blank, and utf-8 is added as a sixth field.
    p.setemail(QString());
    p.setCommentLine(QStringLiteral("Second fiche"));
    p.setSaveAsCodePage(QStringLiteral("utf-8"));

    QStringList lines;
    // BuildHeaderLines returns the number of lines it wrote. HeadLineCount matches that number,
    // while HeaderLines is one fewer: 5 and 4 here, 6 and 5 with a credit.
    QCOMPARE(p.BuildHeaderLines(lines), 5);
    QCOMPARE(lines,
             (QStringList{
                 QStringLiteral("+INFO,,Password,SEQUENCED,BIRTHS,utf-8"),
                 QStringLiteral("#,9z,A Transcriber,Northshire,1911B3A0012.KVX,5-Jan-2024,N,N,N,A,105,") +
                     Project::VersionText(),
                 QStringLiteral("#,Second fiche"),
                 QStringLiteral("+F,1911,Sep,,105,F12R3,7-Jan-2024"),
                 QStringLiteral("+PAGE,12"),
             }));
    QCOMPARE(p.HeadLineCount(), 5);
    QCOMPARE(p.HeaderLines(), 4);

    // A credit adds its line before +PAGE; the e-mail is written without quoting.
    p.setCreditName(QStringLiteral(" Smith, J "));
    p.setCreditEmail(QStringLiteral(" j@x.org "));
    QCOMPARE(p.BuildHeaderLines(lines), 6);
    QCOMPARE(lines[4], QStringLiteral("+CREDIT,\"Smith, J\",j@x.org,"));
    QCOMPARE(lines[5], QStringLiteral("+PAGE,12"));
    QCOMPARE(p.HeaderLines(), 5);

    // Scans and films have their own source lines; random batches say so; an unknown format is empty.
    p.setSourceType(3);
    p.setRandomFile(true);
    p.setKVXType(0);
    p.setivnf(9);
    // Source type 3 writes +S with no blank field and no batch field. Random mode writes RANDOM
    // and, with event 0, an empty event word, and format 9 leaves the details line's format field
    // empty.
    QCOMPARE(p.BuildProjLine(4), QStringLiteral("+S,1911,Sep,F12R3,7-Jan-2024"));
    QCOMPARE(p.BuildProjLine(1), QStringLiteral("+INFO,,Password,RANDOM,,utf-8"));
    QVERIFY(p.BuildProjLine(2).startsWith(QStringLiteral("#,,A Transcriber")));
    p.setSourceType(2);
    p.setQtr(0);
    // Type 2 writes +M, and quarter 0 writes an empty quarter field; line numbers 0 and 7 build
    // nothing.
    QCOMPARE(p.BuildProjLine(4), QStringLiteral("+M,1911,,,105,F12R3,7-Jan-2024"));
    QCOMPARE(p.BuildProjLine(7), QString());
    QCOMPARE(p.BuildProjLine(0), QString());
}

// The sixth +INFO field names a code page: the save set lower-cased and trimmed ('UTF-8 ' gives
// utf-8), or the input set when saving as 'original'. The field is left out when the set to name
// is rolvane, except when saving the work store, which always names the input set.
void TestProjectHeaderLines::codePageField_data()
{
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("work");
    QTest::addColumn<QString>("line");

    const QString base = QStringLiteral("+INFO,,Password,SEQUENCED,DEATHS");
    QTest::newRow("own set leaves the field out") << "rolvane"
                                                  << "utf-8" << false << base;
    QTest::newRow("utf-8") << "UTF-8 "
                           << "rolvane" << false << base + ",utf-8";
    QTest::newRow("original takes the input set") << "original"
                                                  << "cp850" << false << base + ",cp850";
    QTest::newRow("original of own set") << "original"
                                         << "rolvane" << false << base;
    QTest::newRow("work store always names the input") << "utf-8"
                                                       << "rolvane" << true << base + ",rolvane";
}

void TestProjectHeaderLines::codePageField()
{
    QFETCH(QString, save);
    QFETCH(QString, input);
    QFETCH(bool, work);
    QFETCH(QString, line);
    ProjectWorld w;
    Project& p = w.project;
    p.setKVXLetter(QStringLiteral("D"));
    p.setSaveAsCodePage(save);
    p.setInputCodePage(input);
    p.setSavingWork(work);
    QCOMPARE(p.BuildProjLine(1), line);
}

// Each row writes a header with one source type, year, credit choice and random choice, then reads
// it back into a fresh Project. The reference holds a comma and the comment holds quotes, so
// quoting is checked in both directions.
void TestProjectHeaderLines::writtenHeaderReadsBack_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("credit");
    QTest::addColumn<bool>("random");
    QTest::newRow("fiche 1911") << 1 << 1911 << false << false;
    QTest::newRow("film 1950 with credit") << 2 << 1950 << true << false;
    QTest::newRow("scan 1990 random") << 3 << 1990 << false << true;
    QTest::newRow("scan 1875 with credit") << 3 << 1875 << true << false;
}

void TestProjectHeaderLines::writtenHeaderReadsBack()
{
    QFETCH(int, source);
    QFETCH(int, year);
    QFETCH(bool, credit);
    QFETCH(bool, random);

    ProjectWorld w;
    Project& out = w.project;
    sampleHeader(out);
    out.setemail(QStringLiteral("me@example.org"));
    out.setSourceType(source);
    out.setiYear(year);
    out.setRandomFile(random);
    out.setSourceRef(QStringLiteral("Ref, with comma"));
    out.setCommentLine(QStringLiteral("A \"quoted\" comment"));
    out.setivnf(Project::iVNFxx);
    // Scans carry batch number 0, so the read-back comparison sees 0 on both sides.
    if (source == 3)
        out.setBatchnumber(0);
    if (credit) {
        out.setCreditName(QStringLiteral("Helper"));
        out.setCreditEmail(QStringLiteral("h@example.org"));
        out.setCreditType(QStringLiteral("Checked"));
    }
    // The name is built from the final fields, so the name read back is compared with a name that
    // matches the written header.
    out.setBatchName(out.BuildBatchName());
    QStringList lines;
    const int count = out.BuildHeaderLines(lines);
    QCOMPARE(count, credit ? 6 : 5);

    // A fresh Project shares only the world's events object, so nothing reaches it from out except
    // through the lines.
    Project in;
    in.setEvents(&w.events);
    QBuffer buffer;
    readHeader(in, buffer, fileOf(lines) + "DATA,LINE\r\n");
    QVERIFY(!in.Invalid());
    QCOMPARE(in.email(), out.email());
    QCOMPARE(in.RandomFile(), random);
    QCOMPARE(in.KVXType(), 1);
    QCOMPARE(in.ivnf(), Project::iVNFxx);
    QCOMPARE(in.UserID(), out.UserID());
    QCOMPARE(in.Syndicate(), out.Syndicate());
    QCOMPARE(in.BatchName(), out.BatchName());
    QCOMPARE(in.BatchStarted().date(), QDate(2024, 1, 5));
    QCOMPARE(in.BatchModified().date(), w.platform.clock.today());
    QCOMPARE(in.PageLetter(), QStringLiteral("A"));
    QCOMPARE(in.Batchnumber(), out.Batchnumber());
    // Double quotes in the comment come back as apostrophes, because ReQuote turns them into
    // apostrophes when writing.
    QCOMPARE(in.CommentLine(), QStringLiteral("A 'quoted' comment"));
    QCOMPARE(in.SourceType(), source);
    QCOMPARE(in.iYear(), year);
    QCOMPARE(in.iQtr(), out.iQtr());
    QCOMPARE(in.SourceRef(), QStringLiteral("Ref, with comma"));
    QCOMPARE(in.CreditName(), out.CreditName());
    QCOMPARE(in.CreditEmail(), out.CreditEmail());
    QCOMPARE(in.CreditType(), out.CreditType());
    QCOMPARE(in.HeaderLines(), credit ? 5 : 4);
    QCOMPARE(in.Page(), QStringLiteral("12"));
    // HeadLineCount is 5 whether or not a +CREDIT line was read, while HeaderLines is one higher
    // when a credit is present.
    QCOMPARE(in.HeadLineCount(), 5);
    // The file is left on the first data line.
    QCOMPARE(Project::ByteGetInFile(buffer), QStringLiteral("DATA,LINE"));
    QVERIFY(w.prompts.prompts().isEmpty());
}

// A details line may carry 6 to 12 fields. With 9 fields the page letter comes from the batch name
// in field 5. With 10 fields the letter is field 9 and the batch is field 10; with 11 or 12 the
// letter is field 10 and the batch is field 11, read up to the first non-digit ('12x' gives 12). A
// letter of 0, or a lower-case letter, means no letter.
void TestProjectHeaderLines::detailsLineFieldCounts_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("batch");
    QTest::addColumn<bool>("noLetter");

    QTest::newRow("9 fields: letter from the name") << "#,9z,N,S,1911B3C0012.KVX,5-Jan-2024,Y,N,N"
                                                    << "C" << 0 << false;
    QTest::newRow("9 fields: tarnwick name") << "#,9z,N,S,11B3D0012.SCA,5-Jan-2024,Y,N,N"
                                             << "D" << 0 << false;
    QTest::newRow("10 fields") << "#,9z,N,S,X.KVX,5-Jan-2024,Y,N,B,42"
                               << "B" << 42 << false;
    QTest::newRow("11 fields") << "#,9z,N,S,X.KVX,5-Jan-2024,Y,N,N, E ,77"
                               << "E" << 77 << false;
    QTest::newRow("12 fields with version") << "#,9z,N,S,X.KVX,5-Jan-2024,Y,N,N,F,12x,1.0.0"
                                            << "F" << 12 << false;
    QTest::newRow("letter 0 reads as none") << "#,9z,N,S,X.KVX,5-Jan-2024,Y,N,N,0,5,1.0.0"
                                            << "" << 5 << true;
    QTest::newRow("lower case letter reads as none") << "#,9z,N,S,X.KVX,5-Jan-2024,Y,N,N,a,5,1.0.0"
                                                     << "" << 5 << true;
    // With only 6 fields the letter is also looked for in the name, and X.KVX gives none, so
    // NoPageLetter is set and the batch becomes 0.
    QTest::newRow("6 fields, name without letter") << "#,99,N,S,X.KVX,5-Jan-2024"
                                                   << "" << 0 << true;
}

void TestProjectHeaderLines::detailsLineFieldCounts()
{
    QFETCH(QString, line);
    QFETCH(QString, letter);
    QFETCH(int, batch);
    QFETCH(bool, noLetter);
    ProjectWorld w;
    Project& p = w.project;
    // Batch 99 is preset, so rows expecting 0 show that the parse overwrote it.
    p.setBatchnumber(99);
    // The credit flag starts true, and parsing a details line must clear it.
    bool credit = true;
    QVERIFY(p.ParseHeaderLine(line, 2, credit));
    QVERIFY(!credit);
    QVERIFY(p.HeadLineGet(2));
    QCOMPARE(p.PageLetter(), letter);
    QCOMPARE(p.Batchnumber(), batch);
    QCOMPARE(p.NoPageLetter(), noLetter);
    QCOMPARE(p.BatchStarted().date(), QDate(2024, 1, 5));
}

void TestProjectHeaderLines::creditLineAnywhere()
{
    ProjectWorld w;
    Project& p = w.project;
    QBuffer buffer;
    // Before the details line and again after the source line: neither takes a place.
    readHeader(p, buffer,
               fileOf({kInfo, QStringLiteral("+CREDIT,First,f@x.org,Typing"), kDetails, kComment, kSource,
                       QStringLiteral("+credit, \"Smith, J\" , j@x.org , Checking "), kPage}));
    QVERIFY(!p.Invalid());
    // The later +credit line, written in lower case with padded fields, replaces the earlier one;
    // its quoted name loses the quotes and every field is trimmed.
    QCOMPARE(p.CreditName(), QStringLiteral("Smith, J"));
    QCOMPARE(p.CreditEmail(), QStringLiteral("j@x.org"));
    QCOMPARE(p.CreditType(), QStringLiteral("Checking"));
    // Two credit lines still give HeaderLines 5, the same as one credit line.
    QCOMPARE(p.HeaderLines(), 5);
    QCOMPARE(p.Page(), QStringLiteral("12"));
    QVERIFY(w.prompts.prompts().isEmpty());
}

// Each row damages one header line, then names the expected prompt and the values the reader falls
// back to. A year that is not a number, is below 1837 or is 99999 becomes 1837; the quarter word
// 'Sept' becomes 1, March; and '9y' as the format becomes 1.
void TestProjectHeaderLines::fallbacks_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("quarter");
    QTest::addColumn<int>("format");

    // 'Births' in mixed case is not accepted as an event word, which gives the Marriages fallback
    // and event 3.
    const QString bad = QStringLiteral("+INFO,,Password,SEQUENCED,Births");
    QTest::newRow("event word") << QStringList{bad, kDetails, kComment, kSource, kPage}
                                << "Invalid Event Type in Project File - Marriages assumed" << 3 << 1911 << 3
                                << 1;
    QTest::newRow("fiche year not a number")
        << QStringList{kInfo, kDetails, kComment, QStringLiteral("+F,19x1,Sep,,105,R,7-Jan-2024"), kPage}
        << "Year out of range 1837-2999 in Project File - Changed to 1837" << 1 << 1837 << 3 << 1;
    QTest::newRow("year too early") << QStringList{kInfo, kDetails, kComment,
                                                   QStringLiteral("+M,1836,Sep,,105,R,7-Jan-2024"), kPage}
                                    << "Year out of range 1837-2999 in Project File - Changed to 1837" << 1
                                    << 1837 << 3 << 1;
    QTest::newRow("year beyond 16 bits")
        << QStringList{kInfo, kDetails, kComment, QStringLiteral("+S,99999,Sep,R,7-Jan-2024"), kPage}
        << "Year out of range 1837-2999 in Project File - Changed to 1837" << 1 << 1837 << 3 << 1;
    QTest::newRow("scan year without number")
        << QStringList{kInfo, kDetails, kComment, QStringLiteral("+S,abc,Sep,R,7-Jan-2024"), kPage}
        << "Year out of range 1837-2999 in Project File - Changed to 1837" << 1 << 1837 << 3 << 1;
    QTest::newRow("quarter word") << QStringList{kInfo, kDetails, kComment,
                                                 QStringLiteral("+F,1911,Sept,,105,R,7-Jan-2024"), kPage}
                                  << "Invalid Quarter in Project File - March assumed" << 1 << 1911 << 1 << 1;
    QTest::newRow("volume format")
        << QStringList{kInfo, QStringLiteral("#,9y,A,B,1911B3A0012.KVX,5-Jan-2024,Y,N,N,A,105,1.0.0"),
                       kComment, kSource, kPage}
        << "Invalid VFN in Project File - 9z assumed" << 1 << 1911 << 3 << 1;
    QTest::newRow("change date") << QStringList{kInfo, kDetails, kComment,
                                                QStringLiteral("+F,1911,Sep,,105,R,yesterday"), kPage}
                                 << "Invalid Last Change Date in Project File - Today assumed" << 1 << 1911
                                 << 3 << 1;
    // The leading digits of '1990abc' give 1990 with no prompt, and from 1984 the unrecognised
    // quarter word is ignored, leaving quarter 0.
    QTest::newRow("scan year with trailing text, 1984 ignores quarter")
        << QStringList{kInfo, kDetails, kComment, QStringLiteral("+S,1990abc,Whatever,R,7-Jan-2024"), kPage}
        << "" << 1 << 1990 << 0 << 1;
    // A source line cut to three fields is reported with the line's text and a request to check
    // the header, while the year and quarter it does hold are kept.
    QTest::newRow("short source line")
        << QStringList{kInfo, kDetails, kComment, QStringLiteral("+F,1911,Sep"), kPage}
        << "+F,1911,Sep\n\nThis line has missing field(s), you need to check the header details\n"
           "Please do that with Edit Header once I've finished loading"
        << 1 << 1911 << 3 << 1;
}

void TestProjectHeaderLines::fallbacks()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, message);
    QFETCH(int, event);
    QFETCH(int, year);
    QFETCH(int, quarter);
    QFETCH(int, format);
    ProjectWorld w;
    Project& p = w.project;
    // Every prompt is accepted, so reading never stops and every fallback can be checked.
    w.prompts.setAcceptAllMessages(true);
    QBuffer buffer;
    readHeader(p, buffer, fileOf(lines));
    QVERIFY(!p.Invalid());
    QCOMPARE(p.KVXType(), event);
    QCOMPARE(p.iYear(), year);
    QCOMPARE(p.iQtr(), quarter);
    QCOMPARE(p.ivnf(), format);
    const QStringList texts = w.prompts.texts();
    // An empty message means no prompt at all. Otherwise the expected text must be among those
    // shown, and on failure all the texts are printed joined by '|'.
    if (message.isEmpty()) {
        QVERIFY2(texts.isEmpty(), qPrintable(texts.join(QLatin1Char('|'))));
    } else {
        QVERIFY2(texts.contains(message), qPrintable(texts.join(QLatin1Char('|'))));
    }
}

// Only the field after '#,' is the comment, so '#,Third, fiche' keeps just Third; a '#' line with
// no comma gives the rest of the line, or nothing.
void TestProjectHeaderLines::commentLineForms_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("comment");
    QTest::newRow("hash alone") << "#"
                                << "";
    QTest::newRow("hash and text") << "#Third fiche"
                                   << "Third fiche";
    QTest::newRow("normal") << "#,Third, fiche"
                            << "Third";
}

void TestProjectHeaderLines::commentLineForms()
{
    QFETCH(QString, line);
    QFETCH(QString, comment);
    ProjectWorld w;
    Project& p = w.project;
    QBuffer buffer;
    readHeader(p, buffer, fileOf({kInfo, kDetails, line, kSource, kPage}));
    QVERIFY(!p.Invalid());
    QCOMPARE(p.CommentLine(), comment);
    QCOMPARE(p.Page(), QStringLiteral("12"));
    // A "#" line with six fields in the comment's place is a details line; the source line then supplies the
    // missing comment.
    Project q;
    QBuffer second;
    readHeader(q, second, fileOf({kInfo, kDetails, kDetails, kSource, kPage}));
    QCOMPARE(q.CommentLine(), QString());
    QVERIFY(q.HeadLineGet(3));
}

// answer is the button the prompt recorder will press. A value of 0 queues none, for the random
// case where no question should come.
void TestProjectHeaderLines::missingPageLineQuestion_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("answer"); // 0: no question expected
    QTest::addColumn<bool>("invalid");
    QTest::addColumn<bool>("random");

    // Yes turns the sequenced file into a random one and loading goes on, while No and Cancel both
    // abort the load.
    QTest::newRow("sequenced, Yes") << "SEQUENCED" << int(Prompter::Yes) << false << true;
    QTest::newRow("sequenced, No") << "SEQUENCED" << int(Prompter::No) << true << false;
    QTest::newRow("sequenced, Cancel") << "SEQUENCED" << int(Prompter::Cancel) << true << false;
    QTest::newRow("random: no question") << "RANDOM" << 0 << false << true;
}

void TestProjectHeaderLines::missingPageLineQuestion()
{
    QFETCH(QString, order);
    QFETCH(int, answer);
    QFETCH(bool, invalid);
    QFETCH(bool, random);
    ProjectWorld w;
    Project& p = w.project;
    if (answer != 0)
        w.prompts.answer(answer);
    const QString info = QStringLiteral("+INFO,,Password,%1,BIRTHS").arg(order);
    QBuffer buffer;
    // A second +INFO line in the +PAGE line's place is not recognised either.
    readHeader(p, buffer, fileOf({info, kDetails, kComment, kSource, info, QStringLiteral("SMITH,John")}));
    QCOMPARE(p.Invalid(), invalid);
    QCOMPARE(p.RandomFile(), random);
    QCOMPARE(w.prompts.prompts().size(), answer != 0 ? 1 : 0);
    if (answer != 0) {
        QCOMPARE(w.prompts.prompts().first().text,
                 QStringLiteral("This file has a missing +Page line but is described as Sequential, is it a "
                                "Random file?"));
        QCOMPARE(w.prompts.prompts().first().style, int(Prompter::YesNoCancel + Prompter::Question));
    }
    if (invalid) {
        // An aborted load closes the buffer.
        QVERIFY(!buffer.isOpen());
    } else {
        // When the file is taken as random without a +PAGE line, the page is recorded as 0.
        QCOMPARE(p.Page(), QStringLiteral("0"));
        // The line in the +PAGE line's place is read again as the first data line.
        QCOMPARE(Project::ByteGetInFile(buffer), info);
    }
}

// A random file needs no +PAGE line, so the reader must leave the first data line unread and
// intact. Reading that line as raw bytes and translating it from the utf-8 named in +INFO must
// give back the accented text.
void TestProjectHeaderLines::randomFileWithoutPageLineKeepsFirstDataLineWhole()
{
    ProjectWorld w;
    Project& p = w.project;
    QBuffer buffer;
    const QString data = QStringLiteral("MÜLLER,Zoë,ÅRHUS");
    readHeader(
        p, buffer,
        fileOf({QStringLiteral("+INFO,,Password,RANDOM,BIRTHS,utf-8"), kDetails, kComment, kSource, data}));
    QVERIFY(!p.Invalid());
    QCOMPARE(p.InputCodePage(), QStringLiteral("utf-8"));
    const QString raw = Project::ByteGetInFile(buffer);
    QCOMPARE(clsTranslator::Translate(raw, true, p.InputCodePage(), p.SaveAsCodePage()), data);
}

// ByteGetInFile and RestOfFileLines must split the same bytes into the same lines. CR LF, LF and a
// lone CR each end a line, and empty lines are skipped. Tabs and low control bytes are dropped
// while 0x7F is kept, and non-UTF-8 bytes are read as Windows-1252, as the row names.
void TestProjectHeaderLines::linesReadWholeMatchLinesReadOneByOne_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF") << QByteArray("A,1\r\nB,2\r\n") << QStringList{"A,1", "B,2"};
    QTest::newRow("LF, lone CR, no end") << QByteArray("A\nB\rC") << QStringList{"A", "B", "C"};
    QTest::newRow("blank lines and control bytes")
        << QByteArray("\r\n\r\n\x01\x02\r\nA\tB\x7F\r\n\n\n C \r\n") << QStringList{"AB\x7F", " C "};
    QTest::newRow("Windows-1252 bytes") << QByteArray("M\xDCLLER\r\n\x80\r\n")
                                        << QStringList{QString::fromUtf8("MÜLLER"), QString::fromUtf8("€")};
    QTest::newRow("nothing") << QByteArray() << QStringList{};
    // Lines longer than the block the one-by-one reader looks ahead by, ending just across it.
    QByteArray longLines = QByteArray(1023, 'x') + "\r\n" + QByteArray(1500, 'y') + "\r" + QByteArray(3, 'z');
    QTest::newRow("long lines") << longLines
                                << QStringList{QString(1023, 'x'), QString(1500, 'y'), QString(3, 'z')};
}

void TestProjectHeaderLines::linesReadWholeMatchLinesReadOneByOne()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QBuffer one(&bytes);
    QVERIFY(one.open(QIODevice::ReadOnly));
    QStringList read;
    // An empty string marks the end of input; this works only because empty lines are skipped
    // rather than returned.
    for (QString line = Project::ByteGetInFile(one); !line.isEmpty(); line = Project::ByteGetInFile(one)) {
        read.append(line);
        // The reader stands just after the line end that ended the line.
        if (!one.atEnd())
            QVERIFY(bytes.at(one.pos() - 1) == '\r' || bytes.at(one.pos() - 1) == '\n');
    }
    QCOMPARE(read, lines);
    QBuffer whole(&bytes);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    QCOMPARE(Project::RestOfFileLines(whole), lines);
}

// The answer is chosen by button caption: Ok skips the unknown line, and Cancel marks the load
// invalid.
void TestProjectHeaderLines::unknownLine_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("invalid");
    QTest::newRow("Ok ignores the line") << "Ok" << false;
    QTest::newRow("Cancel aborts") << "Cancel" << true;
}

void TestProjectHeaderLines::unknownLine()
{
    QFETCH(QString, caption);
    QFETCH(bool, invalid);
    ProjectWorld w;
    Project& p = w.project;
    w.prompts.answerCaption(caption);
    QBuffer buffer;
    // The ignored line takes the comment's place, so the source line and +PAGE follow in theirs.
    readHeader(p, buffer, fileOf({kInfo, kDetails, QStringLiteral("JUNK"), kSource, kPage}));
    QCOMPARE(p.Invalid(), invalid);
    QCOMPARE(w.prompts.prompts().size(), 1);
    const auto prompt = w.prompts.prompts().first();
    QCOMPARE(prompt.text,
             QStringLiteral("Unknown line in File - JUNK\nClick Ok to ignore this line, or Cancel to "
                            "abort this load"));
    QCOMPARE(prompt.captions, (QStringList{QStringLiteral("Ok"), QStringLiteral("Cancel")}));
    QVERIFY(!w.events.NoEvents());
    if (!invalid)
        QCOMPARE(p.Page(), QStringLiteral("12"));
}

// A file whose first non-blank line is not +INFO is refused with a Critical prompt, marked
// invalid, and has its buffer closed.
void TestProjectHeaderLines::firstLineMustBeInfo()
{
    ProjectWorld w;
    Project& p = w.project;
    w.prompts.answer(Prompter::Ok);
    QBuffer buffer;
    readHeader(p, buffer, fileOf({kDetails, kInfo}));
    QVERIFY(p.Invalid());
    QVERIFY(!buffer.isOpen());
    QCOMPARE(w.prompts.texts(), QStringList{QStringLiteral(
                                    "That is not a valid file - The first line does not start with +INFO.")});
    QCOMPARE(w.prompts.prompts().first().style, int(Prompter::Critical));
}

void TestProjectHeaderLines::blankLinesBeforeInfoAreSkipped()
{
    ProjectWorld w;
    Project& p = w.project;
    QBuffer buffer;
    // Empty lines with every kind of line end before +INFO, and one between +INFO and the details
    // line, are passed over without a prompt.
    readHeader(p, buffer, "\r\n\n\r\r\n" + fileOf({kInfo, QString(), kDetails, kComment, kSource, kPage}));
    QVERIFY(!p.Invalid());
    QCOMPARE(p.Page(), QStringLiteral("12"));
    QVERIFY(w.prompts.prompts().isEmpty());
}

void TestProjectHeaderLines::incompleteHeaderIsReported()
{
    ProjectWorld w;
    Project& p = w.project;
    w.prompts.answer(Prompter::Ok);
    QBuffer buffer;
    // The file ends before +PAGE: what was read stays and loading goes on.
    readHeader(p, buffer, fileOf({kInfo, kDetails}));
    QVERIFY(!p.Invalid());
    QVERIFY(buffer.isOpen());
    QCOMPARE(p.UserID(), QStringLiteral("A Transcriber"));
    // Only this one prompt is shown, and it promises the Header Screen after the data lines.
    QCOMPARE(w.prompts.texts(), QStringList{QStringLiteral(
                                    "That File has details missing from the Header section.\n"
                                    "When the Data Lines have been read I will display the Header Screen\n"
                                    "Please use that to enter the missing details.")});
}

// A batch name holding a path is replaced by 1911B3A0012.KVX, matching this header's year, event,
// quarter, letter and page. That holds whether the whole header is read from a file or its lines
// are parsed one at a time.
void TestProjectHeaderLines::batchNameFromFileMustStayInSaveFolder()
{
    ProjectWorld w;
    Project& p = w.project;
    QBuffer buffer;
    readHeader(p, buffer,
               fileOf({kInfo, QStringLiteral("#,9z,A,B,../../home/user/.bashrc,5-Jan-2024,Y,N,N,A,105,1.0.0"),
                       kComment, kSource, kPage}));
    QVERIFY(!p.Invalid());
    QCOMPARE(p.BatchName(), QStringLiteral("1911B3A0012.KVX"));
    // The work-store reader parses line by line: the name is built once the +PAGE line arrives.
    Project q;
    bool credit = false;
    for (const QString& line : {kInfo, QStringLiteral("#,9z,A,B,/tmp/x.KVX,5-Jan-2024,Y,N,N,A,105,1.0.0"),
                                kComment, kSource, kPage})
        q.ParseHeaderLine(line, 1, credit);
    QCOMPARE(q.BatchName(), QStringLiteral("1911B3A0012.KVX"));
}

// PageLetterFromName takes the character that follows the year digits (four digits, or two in the
// tarnwick form), an event letter and a quarter digit, and upper-cases it. A name that breaks that
// pattern or is too short gives an empty letter.
void TestProjectHeaderLines::pageLetterFromName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("letter");
    QTest::newRow("own scheme") << "1911B3A0012.KVX"
                                << "A";
    QTest::newRow("tarnwick scan") << "11B3A0012.SCA"
                                   << "A";
    QTest::newRow("lower case letter") << "1911m3c0012.KVX"
                                       << "C";
    QTest::newRow("five characters") << "1911B.KVX"
                                     << "";
    QTest::newRow("not numeric") << "AB11B3A0012.KVX"
                                 << "";
    QTest::newRow("not an event letter") << "1911X3A0012.KVX"
                                         << "";
    QTest::newRow("digit in letter place") << "1911B300012.KVX"
                                           << "";
    QTest::newRow("no extension") << "1990DC0345"
                                  << "";
}

void TestProjectHeaderLines::pageLetterFromName()
{
    QFETCH(QString, name);
    QFETCH(QString, letter);
    QCOMPARE(Project::PageLetterFromName(name), letter);
}

QUILLO_TEST_CLASS(TestProjectHeaderLines)
#include "tst_ProjectHeaderLines.moc"
