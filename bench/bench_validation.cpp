// The checks a save runs over a batch: every cell of a 10,000-row batch through ValidateBox (quietly, as
// the save report calls it), plus the sequence and odd-character checks of each row.
// Target: at most 0.5 microseconds a cell ("s_per_cell").

#include "BenchSupport.h"
#include "DataEntryGlobals.h"
#include "GridControl.h"
#include "Project.h"
#include "Prompter.h"
#include "ShowStatus.h"
#include "StandInListServices.h"
#include "Transcription.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

namespace {

struct Batch
{
    Batch()
    {
        bench::application();
        setPrompter(&prompts);
        setLists(&lists);
        setShowStatus(&status);
        lists.useProject(&project);
        project.setKVXLetter(QStringLiteral("D"));
        project.setiYear(1975);
        project.setQtr(2);
        project.setPage(QStringLiteral("1"));
        project.setPageLetter(QStringLiteral("A"));
        project.setivnf(1);
        t = std::make_unique<Transcription>(project);
        t->SetupInputGrid();
        t->AddLine1();
        GridControl& g = t->grid();
        g.setRows(2 + 10000);
        int page = 1;
        for (int i = 0; i < 10000; ++i) {
            const int r = 2 + i;
            if (i % 50 == 49) {
                g.setTextMatrix(r, 1, QStringLiteral("+PAGE,%1").arg(++page));
                continue;
            }
            // Surnames in alphabetical order: AAAA, AAAB, ...
            QString surname;
            for (int k = 3, n = i; k >= 0; --k, n /= 26)
                surname.prepend(QChar(u'A' + n % 26));
            g.setTextMatrix(r, 1, surname);
            g.setTextMatrix(r, 2, i % 7 == 0 ? QStringLiteral("J[OA]HN") : QStringLiteral("John Henry"));
            g.setTextMatrix(r, 3, QStringLiteral("12 MY 1905"));
            g.setTextMatrix(r, 4, QStringLiteral("HACKNEY"));
            g.setTextMatrix(r, 5, QStringLiteral("1B"));
            g.setTextMatrix(r, 6, QStringLiteral("123"));
        }
        lCurRow = 2;
        iCurCol = 1;
    }
    ~Batch()
    {
        t.reset();
        setShowStatus(nullptr);
        setLists(nullptr);
        setPrompter(nullptr);
    }

    bench::SilentPrompter prompts;
    StandInListServices lists;
    StandInStatus status;
    Project project;
    std::unique_ptr<Transcription> t;
};

void validateBatch(benchmark::State& state)
{
    Batch batch;
    Transcription& t = *batch.t;
    const int rows = t.grid().Rows();
    const int cols = t.grid().Cols();
    int invalid = 0;
    for (auto _ : state) {
        invalid = 0;
        for (int r = 2; r < rows; ++r) {
            const bool special = t.ItsACommentLine(r); // kept unchanged; only their own rules apply
            if (!t.InSequence(r))
                ++invalid;
            for (int c = 1; c < cols; ++c) {
                QString message;
                if (!special && t.CheckForOddChars(t.grid().TextMatrix(r, c), c))
                    ++invalid;
                if (t.ValidateBox(c, r, true, message) != 3)
                    ++invalid;
            }
        }
        benchmark::DoNotOptimize(invalid);
    }
    state.SetItemsProcessed(state.iterations() * (rows - 2) * (cols - 1));
    state.counters["s_per_cell"] =
        benchmark::Counter(static_cast<double>((rows - 2) * (cols - 1)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["findings"] = invalid; // 0: the batch is clean, so every check runs to its end
}

} // namespace

BENCHMARK(validateBatch)->Unit(benchmark::kMillisecond);
