/*
 * Prints a grid through clsFlexPrint into PDF files and inspects the result with the pdfinfo and
 * pdftotext command-line tools. PrintWorld holds a deaths batch project and a six-column grid with
 * a title row. Its print() queues a PDF path as the printer-dialog answer, lets PrinterChoice
 * consume it, then calls PrintInputGrid. Its rowsPerPage() runs a separate probe print to learn
 * the page capacity. Other tests call clsFlexPrint directly on their own QPrinter to read column
 * widths, or test its text helpers without printing.
 */
#include "Fakes.h"
#include "GridControl.h"
#include "PrinterChoice.h"
#include "Project.h"
#include "ScriptedPrompter.h"
#include "TestRegistry.h"
#include "clsFlexPrint.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

// A deaths batch of 1990 (no quarter), page 12, and a grid with a title row, the page line and n rows.
struct PrintWorld
{
    FakePlatform platform;
    ScriptedPrompter prompts;
    Project project;
    GridControl grid;
    PrinterChoice choice{false};

    PrintWorld()
    {
        project.setKVXLetter(QStringLiteral("D"));
        project.setiYear(1990);
        // Quarter 2 is set, but the heading test expects "Q0" for this 1990 batch.
        project.setQtr(2);
        project.setPage(QStringLiteral("12"));
        grid.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        grid.setCols(6);
        // Column 0 has no title; it is the right-aligned number column.
        const QStringList titles{"", "Surname", "Forenames", "District", "Vol", "Page"};
        for (int c = 0; c < titles.size(); ++c)
            grid.setTextMatrix(0, c, titles[c]);
        grid.setColAlignment(0, GridControl::RightCenter);
    }

    // Rows 1.. : the page line, then n entries named ROW1.. (the number column holds the row number).
    void rows(int n)
    {
        // Row 0 is the title, row 1 the page line, and entries fill rows 2 to n+1. For example n=3
        // gives ROW1 to ROW3 in rows 2 to 4.
        grid.setRows(n + 2);
        grid.setTextMatrix(1, 1, QStringLiteral("+PAGE,0012"));
        for (int r = 2; r < n + 2; ++r) {
            grid.setTextMatrix(r, 0, QString::number(r));
            grid.setTextMatrix(r, 1, QStringLiteral("ROW%1").arg(r - 1));
            grid.setTextMatrix(r, 2, QStringLiteral("John"));
            grid.setTextMatrix(r, 3, QStringLiteral("Leeds"));
            grid.setTextMatrix(r, 4, QStringLiteral("9b"));
            grid.setTextMatrix(r, 5, QStringLiteral("12"));
        }
    }

    QString pdf() const { return platform.dir() + QStringLiteral("/grid.pdf"); }

    // Chooses the PDF printer through the dialog and prints; true when printed.
    bool print(int hiddenCol = -1)
    {
        // The answer is queued before SelectPrinter, which reads it as the dialog's choice.
        prompts.answerPrinter(pdf());
        choice.SelectPrinter();
        return PrintInputGrid(project, grid, hiddenCol, choice);
    }

    // The rows per page of this font and page size.
    int rowsPerPage()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(platform.dir() + QStringLiteral("/probe.pdf"));
        // RowsPerPage is read only after PrintGrid has laid the grid out on this page size, with
        // the title row on.
        clsFlexPrint flex(project);
        flex.setTitle(true);
        QString error;
        flex.PrintGrid(grid, printer, -1, error);
        return flex.RowsPerPage();
    }
};

QString tool(const char* name)
{
    const QString path = QStandardPaths::findExecutable(QLatin1String(name));
    // An empty path means the tool is not on PATH; callers then run nothing and get empty output.
    if (path.isEmpty())
        qWarning("%s not found: install poppler-utils (scripts/deps)", name);
    return path;
}

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // Waits up to 60 seconds and keeps standard output only.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(tool("pdfinfo"), {pdf}));
    // -1 when the output has no "Pages:" line, for example when pdfinfo is missing.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of one page (0: all), blanks run together.
QString pdfText(const QString& pdf, int page = 0)
{
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    args << QStringLiteral("-layout") << pdf << QStringLiteral("-");
    // simplified() merges runs of blanks, so expected texts use single spaces.
    return run(tool("pdftotext"), args).simplified();
}

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Fails the whole class at once when a tool is missing, instead of test by test.
        QVERIFY2(!tool("pdfinfo").isEmpty() && !tool("pdftotext").isEmpty(),
                 "pdfinfo and pdftotext are needed: install poppler-utils (scripts/deps)");
    }

    void pagesByRowCount_data()
    {
        QTest::addColumn<int>("extra"); // rows after the title row, beyond L
        QTest::addColumn<int>("pages");
        QTest::newRow("L rows: one page") << 0 << 1;
        QTest::newRow("L + 1 rows: two pages") << 1 << 2;
    }
    void pagesByRowCount()
    {
        QFETCH(int, extra);
        QFETCH(int, pages);
        PrintWorld w;
        // One entry is enough to measure the page capacity L.
        w.rows(1);
        const int L = w.rowsPerPage();
        QVERIFY(L > 5);
        // The page line is one of the rows after the title row.
        w.rows(L - 1 + extra);
        QVERIFY(w.print());
        QCOMPARE(pdfPages(w.pdf()), pages);
        const QString first = pdfText(w.pdf(), 1);
        QVERIFY2(first.contains(QStringLiteral("Page 1 of %1").arg(pages)), qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("Printed on 7/Mar/2026")));
        QVERIFY(first.contains(QStringLiteral("ROW%1").arg(L - 1)));
        if (pages == 2) {
            const QString second = pdfText(w.pdf(), 2);
            QVERIFY(second.contains(QStringLiteral("Page 2 of 2")));
            QVERIFY(second.contains(QStringLiteral("Surname"))); // the title row again
            QVERIFY(second.contains(QStringLiteral("ROW%1").arg(L)));
            // The trailing space keeps ROW(L-1) from matching the start of a longer name, such as
            // ROW4 inside ROW40.
            QVERIFY(!second.contains(QStringLiteral("ROW%1 ").arg(L - 1)));
        }
    }

    void headingNamesTheBatch()
    {
        PrintWorld w;
        w.rows(3);
        // The heading holds two spaces before "Page", which appear as one in the simplified PDF
        // text.
        QCOMPARE(clsFlexPrint(w.project).HeadingText(), QStringLiteral("1990 Q0 Deaths  Page 12"));
        QVERIFY(w.print());
        const QString text = pdfText(w.pdf());
        QVERIFY2(text.contains(QStringLiteral("1990 Q0 Deaths Page 12")), qPrintable(text));
    }

    void headingDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        // The day is not zero-padded, the month is a three-letter name, and five spaces come
        // before the page count.
        QTest::newRow("single-digit day") << QDate(2026, 3, 7) << "Printed on 7/Mar/2026     Page 1 of 3";
        QTest::newRow("December") << QDate(1999, 12, 31) << "Printed on 31/Dec/1999     Page 1 of 3";
    }
    void headingDate()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(clsFlexPrint::PrintedOnText(date, 1, 3), text);
    }

    void longCommentDoesNotWidenItsColumn()
    {
        PrintWorld w;
        w.rows(3);
        QVERIFY(w.print());
        const int plain = w.grid.Cols() > 1 ? clsFlexPrintWidth(w, 1) : 0;
        // A 200-character comment row must not widen the surname column.
        w.grid.setTextMatrix(3, 1, QStringLiteral("#COMMENT ") + QString(200, QLatin1Char('w')));
        QCOMPARE(clsFlexPrintWidth(w, 1), plain);
        // A +BREAK row with long text does widen it.
        w.grid.setTextMatrix(3, 1, QStringLiteral("+BREAK ") + QString(60, QLatin1Char('w')));
        QVERIFY(clsFlexPrintWidth(w, 1) > plain); // other special rows count
    }

    void narrowGridIsWidenedToHalfThePage()
    {
        PrintWorld w;
        w.rows(2);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(w.pdf());
        clsFlexPrint flex(w.project);
        QString error;
        QVERIFY(flex.PrintGrid(w.grid, printer, 4, error));
        const QList<int> widths = flex.ColumnWidths();
        QCOMPARE(widths[4], 0);
        int total = 0;
        for (int v : widths)
            total += v;
        // The full page width in points times 20, halved. The column widths must sum to within 10
        // units of this, with hidden column 4 given width 0.
        const int half = qRound(printer.pageLayout().fullRectPoints().width() * 20.0) / 2;
        QVERIFY2(qAbs(total - half) <= 10, qPrintable(QStringLiteral("%1 vs %2").arg(total).arg(half)));
    }

    void volumeColumnHiddenWithTheVolumeInTheDistrict()
    {
        PrintWorld w;
        w.rows(2);
        for (int r = 2; r < 4; ++r)
            w.grid.setTextMatrix(r, 3, QStringLiteral("Leeds,9b"));
        QVERIFY(w.print(4));
        const QString text = pdfText(w.pdf());
        QVERIFY(text.contains(QStringLiteral("Leeds,9b")));
        QVERIFY(!text.contains(QStringLiteral(" Vol ")));
        // The volume column is hidden, so "9b" appears only in the two district cells.
        QCOMPARE(text.count(QStringLiteral("9b")), 2);
    }

    void largeFontStillPrintsARowPerPage()
    {
        PrintWorld w;
        // At 400 points only one row fits a page. The page line and two entries are three rows, so
        // three pages.
        w.grid.setFont(QFont(QStringLiteral("DejaVu Sans"), 400));
        w.rows(2);
        QVERIFY(w.print());
        QCOMPARE(pdfPages(w.pdf()), 3);
    }

    void noPrinterSaysNothingWasPrinted()
    {
        PrintWorld w;
        w.rows(2);
        // An empty answer stands for a cancelled Select Printer dialog.
        w.prompts.answerPrinter(QString()); // Select Printer cancelled
        w.choice.SelectPrinter();
        // Ok answers the message that nothing was printed.
        w.prompts.answer(Prompter::Ok);
        QVERIFY(!PrintInputGrid(w.project, w.grid, -1, w.choice));
        QCOMPARE(w.prompts.texts().last(), PrintText::NoPrinter);
    }

    void printerErrorSaysNothingWasPrinted()
    {
        PrintWorld w;
        w.rows(2);
        // The folder does not exist, so writing the PDF fails and the message ends with the Failed
        // text.
        w.prompts.answerPrinter(w.platform.dir() + QStringLiteral("/no/such/folder/grid.pdf"));
        w.choice.SelectPrinter();
        w.prompts.answer(Prompter::Ok);
        QVERIFY(!PrintInputGrid(w.project, w.grid, -1, w.choice));
        QVERIFY(w.prompts.texts().last().endsWith(PrintText::Failed));
    }

private:
    static int clsFlexPrintWidth(PrintWorld& w, int col)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(w.platform.dir() + QStringLiteral("/w.pdf"));
        // An A3 page is wide enough that narrow grids are not widened, so the natural column width
        // is measured.
        printer.setPageSize(QPageSize(QPageSize::A3)); // wide enough that no column is widened
        printer.setPageOrientation(QPageLayout::Portrait);
        clsFlexPrint flex(w.project);
        QString error;
        flex.PrintGrid(w.grid, printer, -1, error);
        return flex.ColumnWidths().value(col);
    }
};

QUILLO_TEST_CLASS(TestPrinting)
#include "tst_Printing.moc"
