// Saving and reading a large batch, and the cost of writing one row to the work store as the batch grows
// (it must stay flat: a change costs one key, whatever the size of the batch).

#include "GridControl.h"
#include "IniSettingsStore.h"
#include "JournalSettingsStore.h"
#include "Project.h"
#include "BenchSupport.h"
#include "Prompter.h"
#include "SettingsStore.h"
#include "StandInListServices.h"
#include "TextMeasurer.h"
#include "Transcription.h"
#include "clsEvents.h"
#include "clsWorkFile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>

namespace {

// A births batch of 1890 with the given number of entry rows, saved into a scratch folder.
struct BatchWorld
{
    explicit BatchWorld(int entries)
    {
        setPrompter(&prompter);
        setSettingsStore(&userStore);
        setLists(&listServices);
        listServices.useProject(&project);
        project.setGridLayout(&t.layoutInfo());
        project.setDataPath(dir.path());
        project.setSavePath(dir.path());
        project.setSaveAsCodePage(Project::ConstantUtf);
        project.setKVXLetter(QStringLiteral("B"));
        project.setiYear(1890);
        project.setQtr(1);
        project.setSourceType(1);
        project.setSourceRef(QStringLiteral("F12R3"));
        project.setPage(QStringLiteral("12"));
        project.setPageLetter(QStringLiteral("A"));
        project.setivnf(1);
        project.setTranscriber(QStringLiteral("A Transcriber"));
        project.setSyndicate(QStringLiteral("Northshire"));
        project.setBatchName(project.BuildBatchName());
        grid.widget()->resize(800, 400);
        t.setgrid(&grid);
        t.setpic(&measurer);
        t.SetupInputGrid();
        t.AddLine1();
        const EventsOffGuard quiet(appEvents());
        grid.setRows(entries + 2);
        for (int i = 0; i < entries; ++i) {
            const int r = i + 2;
            if (i % 50 == 49) {
                grid.setTextMatrix(r, 1, QStringLiteral("#COMMENT note %1, checked").arg(i));
                continue;
            }
            grid.setTextMatrix(r, 1, QStringLiteral("SURNAME%1").arg(i, 6, 10, QLatin1Char('0')));
            grid.setTextMatrix(r, 2, QStringLiteral("José Henry"));
            grid.setTextMatrix(r, 3, QStringLiteral("Leeds"));
            grid.setTextMatrix(r, 4, QStringLiteral("9b"));
            grid.setTextMatrix(r, 5, QStringLiteral("12"));
        }
        t.RenumberAllRows(2);
    }
    ~BatchWorld()
    {
        setLists(nullptr);
        setSettingsStore(nullptr);
        setPrompter(nullptr);
    }

    QTemporaryDir dir;
    bench::SilentPrompter prompter;
    IniSettingsStore userStore{dir.path() + QStringLiteral("/user")};
    StandInListServices listServices;
    FontTextMeasurer measurer;
    GridControl grid;
    Project project;
    Transcription t{project};
};

void saveData10000(benchmark::State& state)
{
    bench::application();
    BatchWorld w(10000);
    for (auto _ : state)
        benchmark::DoNotOptimize(w.t.SaveData(false, -10, QString()));
    state.SetItemsProcessed(state.iterations() * 10000);
}

void restore10000(benchmark::State& state)
{
    bench::application();
    BatchWorld w(10000);
    w.t.SaveData(false, -10, QStringLiteral("big.KVX"));
    const QString path = w.dir.path() + QStringLiteral("/big.KVX");
    for (auto _ : state)
        benchmark::DoNotOptimize(w.t.Restore(path));
    state.SetItemsProcessed(state.iterations() * 10000);
}

// One row written to the work store, as when the cursor leaves a changed row, in a batch of range(0) rows.
template <typename Store> void saveRowToWork(benchmark::State& state)
{
    bench::application();
    const int entries = static_cast<int>(state.range(0));
    BatchWorld w(entries);
    Store store(w.dir.path() + QStringLiteral("/work"));
    clsWorkFile work(w.project, w.t, &store);
    work.SaveGridToWork();
    int row = 2;
    for (auto _ : state) {
        work.SaveRowToWork(row);
        row = row + 37 < entries + 2 ? row + 37 : 2;
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(saveData10000)->Unit(benchmark::kMillisecond);
BENCHMARK(restore10000)->Unit(benchmark::kMillisecond);
BENCHMARK(saveRowToWork<JournalSettingsStore>)
    ->Name("saveRowToWork/journal")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseRealTime() // a row is flushed to the disk before the call returns: the disk's time is its cost
    ->Unit(benchmark::kMicrosecond);
// For comparison: the whole-file settings store rewrites every value at each sync.
BENCHMARK(saveRowToWork<IniSettingsStore>)
    ->Name("saveRowToWork/ini")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
