// Printing a whole batch: a 10,000-row births grid printed to a PDF file with a heading on every page.
// Target: under 10 s.

#include "BenchSupport.h"
#include "Clock.h"
#include "GridControl.h"
#include "Project.h"
#include "clsFlexPrint.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

// Column 0 holds the row number, starting at 1 on row 2. Row 1 carries only a page marker in
// column 1, and the data runs from row 2 to rows + 1.
void fillGrid(GridControl& grid, int rows)
{
    grid.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    grid.setCols(7);
    const QStringList titles{"", "Surname", "Forenames", "District", "Vol", "Page", "Mother"};
    for (int c = 0; c < titles.size(); ++c)
        grid.setTextMatrix(0, c, titles[c]);
    grid.setRows(rows + 2);
    grid.setTextMatrix(1, 1, QStringLiteral("+PAGE,0012"));
    for (int r = 2; r < rows + 2; ++r) {
        grid.setTextMatrix(r, 0, QString::number(r - 1));
        grid.setTextMatrix(r, 1, QStringLiteral("SURNAME%1").arg(r));
        grid.setTextMatrix(r, 2, QStringLiteral("John Henry"));
        grid.setTextMatrix(r, 3, QStringLiteral("Leeds"));
        grid.setTextMatrix(r, 4, QStringLiteral("9b"));
        // The page number steps every 50 rows: rows 2 to 49 get 12, and row 50 gets 13.
        grid.setTextMatrix(r, 5, QString::number(12 + r / 50));
        grid.setTextMatrix(r, 6, QStringLiteral("SMITH"));
    }
}

void printBatchToPdf(benchmark::State& state)
{
    bench::application();
    const int rows = static_cast<int>(state.range(0));
    Project project;
    project.setKVXLetter(QStringLiteral("B"));
    project.setiYear(1920);
    project.setQtr(1);
    project.setPage(QStringLiteral("12"));
    GridControl grid;
    fillGrid(grid, rows);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("batch.pdf"));
    int pages = 0;
    for (auto _ : state) {
        // A fresh printer each iteration, so each pass writes the same PDF file from a new start.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        clsFlexPrint flex(project);
        flex.setTitle(true);
        QString error;
        if (!flex.PrintGrid(grid, printer, -1, error)) {
            state.SkipWithError("printing failed");
            break;
        }
        // Keeps the page count of the last pass for the counter.
        pages = flex.Pages();
    }
    state.counters["pages"] = pages;
    // Size of the last PDF written, in KiB.
    state.counters["pdf_kB"] = static_cast<double>(QFileInfo(pdf).size()) / 1024.0;
    state.SetItemsProcessed(state.iterations() * rows);
}

} // namespace

// Fixed at three iterations with wall-clock time, since one pass is long.
BENCHMARK(printBatchToPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
