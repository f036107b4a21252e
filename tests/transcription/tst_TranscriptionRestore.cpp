/*
 * Checks that Restore reads a saved batch file into the project header and the grid, and what
 * follows from it: prompts, cell colours, the work store and the next save. Each test writes a
 * file under savePath from kHeader plus its own lines and queues one answer for each prompt it
 * expects. It then calls Restore and checks rows, header fields and prompt texts and styles.
 * openBatch and expectOpenBatch set up a batch that is already open and then confirm it is
 * unchanged, which shows that a failed or cancelled read leaves the previous batch in place. Some
 * results are then saved with SaveData, to show that rows read in are written back in the same
 * form.
 */
#include "AppServices.h"
#include "DataEntryGlobals.h"
#include "TestRegistry.h"
#include "TranscriptionWorld.h"
#include "clsEvents.h"

#include <QFile>
#include <QTest>

namespace {

// Five header lines: the +INFO line, a details line starting "#,", a second comment line, the +F
// line carrying year and quarter, and a +PAGE line. Tests replace the start of the +F line to
// change the year.
const char* const kHeader = "+INFO,a@example.org,Password,SEQUENCED,BIRTHS\r\n"
                            "#,9z,A Transcriber,Northshire,1890B1A0012.KVX,5-Jan-2024,N,N,N,A,105,1.0.0\r\n"
                            "#,Second fiche\r\n"
                            "+F,1890,Mar,,105,F12R3,7-Jan-2024\r\n"
                            "+PAGE,12\r\n";

void writeFile(const QString& path, const QByteArray& bytes)
{
    // The QFile closes when it goes out of scope, so the whole file is written before the caller
    // runs Restore.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The batch open before a read that is going to fail.
void openBatch(TranscriptionWorld& w)
{
    w.header("M", 1912, 2);
    w.layOut();
    w.fill({{"ADAMS", "John", "BROWN", "Leeds", "9b", "12"}, {"#COMMENT kept"}});
    // Marks the batch as changed, so expectOpenBatch can show that a failed read keeps the
    // unsaved-change flag.
    w.monitor->Changed();
}

// Checks each part a failed Restore must leave alone: header fields, the column count, the Spouse
// heading and its column index, and the rows, with the comment row padded to six blanks. It also
// checks the page marker in row 1, the change flag, the pending events and redraw.
void expectOpenBatch(TranscriptionWorld& w)
{
    QCOMPARE(w.project.KVXLetter(), QString("M"));
    QCOMPARE(w.project.iYear(), 1912);
    QCOMPARE(w.project.iQtr(), 2);
    QCOMPARE(w.project.Page(), QString("12"));
    QCOMPARE(w.project.Transcriber(), QString("A Transcriber"));
    QCOMPARE(iDataCols, 6);
    QCOMPARE(w.grid.TextMatrix(0, 3), QString("Spouse"));
    QCOMPARE(w.t.colSpouse, 3);
    QCOMPARE(w.rows(), (QList<QStringList>{{"ADAMS", "John", "BROWN", "Leeds", "9b", "12"},
                                           {"#COMMENT kept", "", "", "", "", ""}}));
    QCOMPARE(w.grid.TextMatrix(1, 1), QString("+PAGE,12"));
    QVERIFY(w.monitor->AnyChange());
    QVERIFY(!appEvents().NoEvents());
    QVERIFY(w.grid.Redraw());
}

} // namespace

class TestTranscriptionRestore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void quotedFileNameIsFound();
    void yearsAfter1998AreRefused();
    void year1998Loads();
    void semicolonsSeparateDataFieldsOnly();
    void semicolonsInSpecialLines_data();
    void semicolonsInSpecialLines();
    void dataLinesKeepTheirFieldsAndQuotes();
    void creditLinesMoveToTheHeader_data();
    void creditLinesMoveToTheHeader();
    void volumeFormatAndPageLetterSuppliedFromTheData();
    void wrongFieldCountKeptAsCommentRow_data();
    void wrongFieldCountKeptAsCommentRow();
    void cancelAtWrongFieldCountKeepsThePreviousBatch();
    void missingFileKeepsThePreviousBatch();
    void unreadableHeaderKeepsThePreviousBatch();
    void readBatchIsInTheWorkStore();
    void longFileFillsOneRowALine();
    void emptyNameRecoversTheWorkStore();
    void districtListUnreadableEndsTheProgram();
};

void TestTranscriptionRestore::quotedFileNameIsFound()
{
    TranscriptionWorld w;
    writeFile(w.savePath("a b.KVX"), QByteArray(kHeader) + "ADAMS,John,Leeds,9b,12\r\n");
    // The path contains a space and is wrapped in blanks and double quotes, so Restore must strip
    // both before it opens the file.
    QVERIFY(w.t.Restore("  \"" + w.savePath("a b.KVX") + "\" "));
    QCOMPARE(w.row(2), (QStringList{"ADAMS", "John", "Leeds", "9b", "12"}));
    // ytq is expected to be year, letter and quarter run together, as read from the +F and +INFO
    // lines.
    QCOMPARE(w.window.ytq, QString("1890B1"));
    QCOMPARE(w.status.message, QString());
}

void TestTranscriptionRestore::yearsAfter1998AreRefused()
{
    TranscriptionWorld w;
    openBatch(w);
    // Only the year in the +F line changes, so the refusal rests on the year alone.
    QByteArray bytes = QByteArray(kHeader).replace("+F,1890,Mar", "+F,1999,Mar");
    writeFile(w.savePath("late.KVX"), bytes + "ADAMS,John,Mary,Leeds,101,A1,123,0399\r\n");
    w.prompts.answer(Prompter::Ok);
    // The refusal is one exclamation prompt, with no error raised through the app services, and
    // the open batch survives.
    QVERIFY(!w.t.Restore(w.savePath("late.KVX")));
    QCOMPARE(w.prompts.texts(), QStringList{"This version of Quillo cannot load years after 1998"});
    QCOMPARE(w.prompts.prompts().first().style, int(Prompter::Exclamation));
    expectOpenBatch(w);
    QVERIFY(static_cast<StandInAppServices&>(appServices()).raisedErrors.isEmpty());
}

void TestTranscriptionRestore::year1998Loads()
{
    TranscriptionWorld w;
    // The quarter is emptied as well, and the eight-field data line matches the 1998 layout, so no
    // prompt is queued and Restore must succeed.
    QByteArray bytes = QByteArray(kHeader).replace("+F,1890,Mar", "+F,1998,");
    writeFile(w.savePath("y.KVX"), bytes + "ADAMS,John,Mary,Leeds,101,A1,123,0398\r\n");
    QVERIFY(w.t.Restore(w.savePath("y.KVX")));
    QCOMPARE(w.row(2), (QStringList{"ADAMS", "John", "Mary", "Leeds", "101", "A1", "123", "0398"}));
}

void TestTranscriptionRestore::semicolonsSeparateDataFieldsOnly()
{
    TranscriptionWorld w;
    // A ";" splits a data line into fields, but a comment line keeps its semicolons. In the third
    // line "Ann;Mary" adds a field, giving six where five are wanted.
    writeFile(w.savePath("s.KVX"), QByteArray(kHeader) + "ADAMS;John;Leeds;9b;12\r\n"
                                                         "#COMMENT a; b, c\r\n"
                                                         "BAKER,Ann;Mary,Leeds,9b,12\r\n");
    w.prompts.answer(Prompter::Ok); // the last line has six fields once its ";" is a separator
    QVERIFY(w.t.Restore(w.savePath("s.KVX")));
    QCOMPARE(w.row(2), (QStringList{"ADAMS", "John", "Leeds", "9b", "12"}));
    QCOMPARE(w.grid.TextMatrix(3, 1), QString("#COMMENT a; b, c"));
    // The rejected line is kept as a "# " comment row, with its ";" already rewritten as ",".
    QCOMPARE(w.grid.TextMatrix(4, 1), QString("# BAKER,Ann,Mary,Leeds,9b,12"));
}

void TestTranscriptionRestore::semicolonsInSpecialLines_data()
{
    // The line read between ADAMS and CLARK; what stands in grid row 3 afterwards (CLARK when the line
    // takes no row); the credit fields in the header; the line the next save writes for it.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("row3");
    QTest::addColumn<QStringList>("credit");
    QTest::addColumn<QString>("written");

    const QStringList clark{"CLARK", "Ann", "Leeds", "9b", "13"};
    // A marker line with ";" becomes its own row with the ";" turned into ",", in upper or lower
    // case.
    QTest::newRow("page break") << "+PAGE;13" << QStringList{"+PAGE,13", "", "", "", ""}
                                << QStringList{"", "", ""} << "+PAGE,13";
    QTest::newRow("page break in lower case")
        << "+page;13" << QStringList{"+page,13", "", "", "", ""} << QStringList{"", "", ""} << "+page,13";
    // A credit line takes no grid row, so CLARK moves up to row 3, and its three fields go to the
    // header.
    QTest::newRow("credit line") << "+CREDIT;Jo;jo@x;Helper" << clark << QStringList{"Jo", "jo@x", "Helper"}
                                 << "+CREDIT,Jo,jo@x,Helper";
    QTest::newRow("other marker") << "+BREAK;x" << QStringList{"+BREAK,x", "", "", "", ""}
                                  << QStringList{"", "", ""} << "+BREAK,x";
    // Comment and theory lines keep their semicolons as written, both in the row and in the next
    // save.
    QTest::newRow("comment kept") << "#COMMENT torn; see next page"
                                  << QStringList{"#COMMENT torn; see next page", "", "", "", ""}
                                  << QStringList{"", "", ""} << "#COMMENT torn; see next page";
    QTest::newRow("short comment kept")
        << "# a; b" << QStringList{"# a; b", "", "", "", ""} << QStringList{"", "", ""} << "# a; b";
    QTest::newRow("theory kept") << "#THEORY BAKER; or BAXTER"
                                 << QStringList{"#THEORY BAKER; or BAXTER", "", "", "", ""}
                                 << QStringList{"", "", ""} << "#THEORY BAKER; or BAXTER";
    QTest::newRow("data line") << "BAKER;Ann;Leeds;9b;13" << QStringList{"BAKER", "Ann", "Leeds", "9b", "13"}
                               << QStringList{"", "", ""} << "BAKER,Ann,Leeds,9b,13";
}

void TestTranscriptionRestore::semicolonsInSpecialLines()
{
    QFETCH(QString, line);
    QFETCH(QStringList, row3);
    QFETCH(QStringList, credit);
    QFETCH(QString, written);
    TranscriptionWorld w;
    writeFile(w.savePath("s.KVX"), QByteArray(kHeader) + "ADAMS,John,Leeds,9b,12\r\n" + line.toUtf8() +
                                       "\r\nCLARK,Ann,Leeds,9b,13\r\n");
    // Only a credit line raises a prompt, so an answer is queued just then; pending() of 0 shows
    // that no prompt went unanswered and no answer went unused.
    const bool creditLine = line.startsWith("+CREDIT");
    if (creditLine)
        w.prompts.answer(Prompter::Ok);
    QVERIFY(w.t.Restore(w.savePath("s.KVX")));
    if (creditLine)
        QCOMPARE(w.prompts.texts(), QStringList{"+Credit at line 2 moved to Header"}); // accepted
    QCOMPARE(w.prompts.pending(), 0);
    QCOMPARE(w.row(3), row3);
    QCOMPARE(QStringList({w.project.CreditName(), w.project.CreditEmail(), w.project.CreditType()}), credit);

    // The batch saves as it reads: the page break is a page break in order, not a refused format.
    QVERIFY(w.t.SaveData(false, -10, "out.KVX"));
    QFile out(w.savePath("out.KVX"));
    QVERIFY(out.open(QIODevice::ReadOnly));
    // Lines are split on CRLF, the line ending the batch files use.
    const QStringList lines = QString::fromUtf8(out.readAll()).split("\r\n");
    // On failure every saved line is printed, joined by " | ".
    QVERIFY2(lines.contains(written), qPrintable(lines.join(" | ")));
    // An empty save report and a valid project show that the read-in markers and comments are
    // accepted by the save.
    QCOMPARE(w.t.LastSaveReport(), QString());
    QVERIFY(!w.project.Invalid());
}

void TestTranscriptionRestore::dataLinesKeepTheirFieldsAndQuotes()
{
    TranscriptionWorld w;
    // One line each for a quoted comma, an empty district, a lower-case marker, a bare marker, and
    // outer blanks around the whole line.
    writeFile(w.savePath("q.KVX"), QByteArray(kHeader) + "ADAMS,\"Mary, Ann\",Leeds,9b,12\r\n"
                                                         "BAKER,John,,9b,12\r\n"
                                                         "+page,13\r\n"
                                                         "+BREAK\r\n"
                                                         "  CLARK , Ann ,Bath,5c,13  \r\n");
    QVERIFY(w.t.Restore(w.savePath("q.KVX")));
    QCOMPARE(w.row(2), (QStringList{"ADAMS", "Mary, Ann", "Leeds", "9b", "12"}));
    // With the district empty, the volume "9b" is not kept.
    QCOMPARE(w.row(3), (QStringList{"BAKER", "John", "", "", "12"})); // no district: the volume is dropped
    QCOMPARE(w.grid.TextMatrix(4, 1), QString("+page,13"));
    QCOMPARE(w.grid.CellBackColorAt(4, 1), Transcription::SpecialCellColour);
    QCOMPARE(w.grid.TextMatrix(5, 1), QString("+BREAK"));
    // Only the blanks at the ends of the line are trimmed; those beside the inner commas stay in
    // the cells.
    QCOMPARE(w.row(6), (QStringList{"CLARK ", " Ann ", "Bath", "5c", "13"}));
    // Rows 0 and 1 come before the data, so five lines fill rows 2 to 6.
    QCOMPARE(w.grid.Rows(), 7);
}

void TestTranscriptionRestore::creditLinesMoveToTheHeader_data()
{
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    // A credit with name, email and type gives an information prompt. One with only a name is
    // still moved, but with a critical prompt saying the file cannot be saved until fixed.
    QTest::newRow("valid") << "+credit,Jo Bloggs,jo@example.org,Typed by"
                           << "+Credit at line 2 moved to Header" << int(Prompter::Information);
    QTest::newRow("invalid")
        << "+CREDIT,Jo Bloggs"
        << "The +Credit entry at line 2 has been moved to the Header.\r\nIt is however invalid and the file "
           "cannot "
           "be saved or uploaded until corrected.\r\nPlease use Edit Header to fix the entry"
        << int(Prompter::Critical);
}

void TestTranscriptionRestore::creditLinesMoveToTheHeader()
{
    QFETCH(QString, credit);
    QFETCH(QString, message);
    QFETCH(int, icon);
    TranscriptionWorld w;
    writeFile(w.savePath("c.KVX"), QByteArray(kHeader) + "ADAMS,John,Leeds,9b,12\r\n" + credit.toUtf8() +
                                       "\r\nBAKER,Ann,Leeds,9b,12\r\n");
    w.prompts.answer(Prompter::Ok);
    QVERIFY(w.t.Restore(w.savePath("c.KVX")));
    QCOMPARE(w.prompts.texts(), QStringList{message});
    QCOMPARE(w.prompts.prompts().first().style, icon);
    QCOMPARE(w.project.CreditName(), QString("Jo Bloggs"));
    // The credit line takes no row, so BAKER sits in row 3 and the grid ends at row 3.
    QCOMPARE(w.grid.Rows(), 4);
    QCOMPARE(w.grid.TextMatrix(3, 1), QString("BAKER"));
}

void TestTranscriptionRestore::volumeFormatAndPageLetterSuppliedFromTheData()
{
    TranscriptionWorld w;
    // No details line: neither a volume format nor a page letter.
    writeFile(w.savePath("v.KVX"), QByteArray("+INFO,,Password,SEQUENCED,BIRTHS\r\n"
                                              "#,Second fiche\r\n"
                                              "+F,1890,Mar,,105,F12R3,7-Jan-2024\r\n"
                                              "+PAGE,12\r\n"
                                              "123,John,,,12\r\n"
                                              "smith,Ann,Leeds,9b,12\r\n"
                                              "TAYLOR,Ann,Leeds,9b,12\r\n"));
    // Three prompts are expected, in order: missing details, volume format, page letter.
    w.prompts.answer(Prompter::Ok).answer(Prompter::Ok).answer(Prompter::Ok);
    QVERIFY(w.t.Restore(w.savePath("v.KVX")));
    const QStringList texts = w.prompts.texts();
    QCOMPARE(texts.size(), 3);
    QVERIFY(texts.at(0).startsWith("That File has details missing from the Header section."));
    QCOMPARE(texts.at(1), QString("The file did not contain a Volume Format.\r\n"
                                  "I have supplied one from the first valid data row.\r\n"
                                  "This format was 9z\r\n"
                                  "Please check very carefully that this is correct and amend it\r\n"
                                  "if needed using Edit Header."));
    // The page letter "S" comes from "smith", as the surname "123" is not counted as legible, and
    // is upper-cased.
    QCOMPARE(texts.at(2), QString("The file did not contain Page Letter.\r\n"
                                  "I have supplied one from the first legible data row\r\n"
                                  "This was an 'S'\r\n"
                                  "Please check very carefully that this is correct and amend it\r\n"
                                  "if needed using Edit Header."));
    QCOMPARE(w.project.ivnf(), 1);
    QCOMPARE(w.project.PageLetter(), QString("S"));
    QVERIFY(!w.project.NoPageLetter());
}

void TestTranscriptionRestore::wrongFieldCountKeptAsCommentRow_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("reason");
    // Five fields are expected, so six is too many and four too few.
    QTest::newRow("too many") << "BAKER,John,Henry,Leeds,9b,12"
                              << "has too many fields";
    QTest::newRow("too few") << "BAKER,John,Leeds,9b"
                             << "has insufficient fields";
}

void TestTranscriptionRestore::wrongFieldCountKeptAsCommentRow()
{
    QFETCH(QString, line);
    QFETCH(QString, reason);
    TranscriptionWorld w;
    writeFile(w.savePath("f.KVX"), QByteArray(kHeader) + "ADAMS,John,Leeds,9b,12\r\n" + line.toUtf8() +
                                       "\r\nCLARK,Ann,Leeds,9b,12\r\n");
    w.prompts.answer(Prompter::Ok);
    QVERIFY(w.t.Restore(w.savePath("f.KVX")));
    // The prompt cites the line number and the text, and says the line is kept as a comment row.
    QCOMPARE(w.prompts.texts(), QStringList{"Line 3 - " + line + "\r\n" + reason +
                                            " and has been kept as a comment row for you to correct"});
    // The style is the OkCancel buttons added to the Critical icon; Ok keeps the line and the read
    // goes on.
    QCOMPARE(w.prompts.prompts().first().style, int(Prompter::OkCancel + Prompter::Critical));
    QCOMPARE(w.grid.TextMatrix(3, 1), "# " + line);
    QCOMPARE(w.row(4), (QStringList{"CLARK", "Ann", "Leeds", "9b", "12"}));

    // The next save keeps the line.
    QVERIFY(w.t.SaveData(false, -10, "again.KVX"));
    QFile saved(w.savePath("again.KVX"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The saved file holds the comment row as a whole CRLF-bounded line.
    QVERIFY(saved.readAll().contains(("\r\n# " + line + "\r\n").toUtf8()));
}

void TestTranscriptionRestore::cancelAtWrongFieldCountKeepsThePreviousBatch()
{
    TranscriptionWorld w;
    openBatch(w);
    writeFile(w.savePath("f.KVX"), QByteArray(kHeader) + "ADAMS,John,Leeds,9b,12\r\nBAKER,John\r\n");
    // Cancelling at the field-count prompt stops the read, and Restore returns false with the
    // previous batch intact.
    w.prompts.answer(Prompter::Cancel);
    QVERIFY(!w.t.Restore(w.savePath("f.KVX")));
    expectOpenBatch(w);
}

void TestTranscriptionRestore::missingFileKeepsThePreviousBatch()
{
    TranscriptionWorld w;
    openBatch(w);
    w.prompts.answer(Prompter::Ok);
    QVERIFY(!w.t.Restore(w.savePath("none.KVX")));
    QCOMPARE(w.prompts.texts(), QStringList{"File " + w.savePath("none.KVX") + " does not exist"});
    expectOpenBatch(w);
}

void TestTranscriptionRestore::unreadableHeaderKeepsThePreviousBatch()
{
    TranscriptionWorld w;
    openBatch(w);
    // With no header lines at all the file is refused.
    writeFile(w.savePath("bad.KVX"), "ADAMS,John,Leeds,9b,12\r\n");
    w.prompts.answer(Prompter::Ok);
    QVERIFY(!w.t.Restore(w.savePath("bad.KVX")));
    expectOpenBatch(w);
}

void TestTranscriptionRestore::readBatchIsInTheWorkStore()
{
    TranscriptionWorld w;
    writeFile(w.savePath("w.KVX"), QByteArray(kHeader) + "ADAMS,John,Leeds,9b,12\r\n#COMMENT x, y\r\n");
    QVERIFY(w.t.Restore(w.savePath("w.KVX")));
    // A freshly read batch counts as unchanged even though it is written to the work store.
    QVERIFY(!w.monitor->AnyChange());
    QVERIFY(w.work->WorkExists());
    QCOMPARE(w.work->RowKeys(), (QList<int>{2, 3}));
    QString value;
    QVERIFY(w.work->ReadSeqRecord(2, value));
    // Each row record starts with its grid row number, followed by the row as saved.
    QCOMPARE(value, QString("2,ADAMS,John,Leeds,9b,12"));
    QVERIFY(w.work->ReadSeqRecord(3, value));
    QCOMPARE(value, QString("3,#COMMENT x, y"));
    // Header lines are stored under negative keys: the +PAGE line at -6, while -5 is empty because
    // this file has no credit.
    QVERIFY(w.work->ReadSeqRecord(-6, value));
    QCOMPARE(value, QString("+PAGE,12"));
    QVERIFY(!w.work->ReadSeqRecord(-5, value)); // no credit
}

void TestTranscriptionRestore::longFileFillsOneRowALine()
{
    // Blank lines and a credit line among 2,000 data lines take no row; the grid ends at the last line,
    // every row numbered and coloured, and the work store holds every row and no other.
    TranscriptionWorld w;
    const int lines = 2000;
    QByteArray bytes(kHeader);
    for (int i = 0; i < lines; ++i) {
        if (i == 700)
            bytes += "+CREDIT,Jo Bloggs,jo@example.org,Typed by\r\n\r\n";
        if (i % 100 == 99)
            bytes += "#COMMENT note " + QByteArray::number(i) + "\r\n\n";
        else
            bytes += "SMITH" + QByteArray::number(i) + ",John,Leeds,9b,12\r\n";
    }
    writeFile(w.savePath("long.KVX"), bytes);
    w.prompts.answer(Prompter::Ok);
    QVERIFY(w.t.Restore(w.savePath("long.KVX")));
    QCOMPARE(w.project.CreditName(), QString("Jo Bloggs"));
    // Rows 0 and 1 come first, so 2,000 lines end at row 2001; the comment for i = 1999 sits there
    // and the one for i = 99 at row 101.
    QCOMPARE(w.grid.Rows(), lines + 2);
    QCOMPARE(w.row(2), (QStringList{"SMITH0", "John", "Leeds", "9b", "12"}));
    QCOMPARE(w.row(lines), (QStringList{"SMITH1998", "John", "Leeds", "9b", "12"}));
    QCOMPARE(w.grid.TextMatrix(lines + 1, 1), QString("#COMMENT note 1999"));
    QCOMPARE(w.grid.TextMatrix(101, 1), QString("#COMMENT note 99"));
    QCOMPARE(w.grid.CellBackColorAt(101, 1), Transcription::SpecialCellColour);
    const int first = w.grid.TextMatrix(2, 0).toInt();
    // The row numbers in column 0 run on with no gaps, so row 2001 holds the first number plus
    // 1999.
    QCOMPARE(w.grid.TextMatrix(lines + 1, 0).toInt(), first + lines - 1);
    for (const int r : {2, 3, 1000, lines}) {
        // When stripes are on, even rows get the stripe colour and odd rows white.
        const int stripe =
            w.project.Stripes() && r % 2 == 0 ? Transcription::StripeColour : Transcription::White;
        QCOMPARE(w.grid.CellBackColorAt(r, 2), stripe);
    }
    // 2,000 lines less the 20 comment rows leaves 1,980 data lines.
    QCOMPARE(w.project.DataLines(), lines - lines / 100);
    const QList<int> keys = w.work->RowKeys();
    QCOMPARE(keys.size(), lines);
    QCOMPARE(keys.first(), 2);
    QCOMPARE(keys.last(), lines + 1);
}

void TestTranscriptionRestore::emptyNameRecoversTheWorkStore()
{
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    w.layOut();
    w.fill({{"ADAMS", "John", "Leeds", "9b", "12"}});
    // The grid is stored in the work store before the header is cleared, so only the work store
    // can bring it back.
    w.work->SaveGridToWork();
    // The batch's own file does not exist: the recovery must not look for it.
    w.project.ClearHeader();
    // An empty name reads from the work store without any prompt, restoring both the year and the
    // rows.
    QVERIFY(w.t.Restore(QString()));
    QCOMPARE(w.prompts.prompts().size(), 0);
    QCOMPARE(w.project.iYear(), 1890);
    QCOMPARE(w.row(2), (QStringList{"ADAMS", "John", "Leeds", "9b", "12"}));
}

void TestTranscriptionRestore::districtListUnreadableEndsTheProgram()
{
    TranscriptionWorld w;
    StandInAppServices services;
    setAppServices(&services);
    writeFile(w.savePath("d.KVX"), QByteArray(kHeader) + "ADAMS,John,Leeds,9b,12\r\n");
    // Reading the district list is made to fail after the file is written, so that failure alone
    // stops the read.
    w.listServices.districts.readResult = false;
    QVERIFY(!w.t.Restore(w.savePath("d.KVX")));
    // Exactly one error, 515, is raised through the installed services.
    QCOMPARE(services.raisedErrors, QList<int>{515});
    // The services object is local, so the global pointer is cleared before it goes out of scope.
    setAppServices(nullptr);
}

QUILLO_TEST_CLASS(TestTranscriptionRestore)
#include "tst_TranscriptionRestore.moc"
