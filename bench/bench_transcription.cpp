// Saving and reading a large batch, each beside the plain work on the same file in the same run (reading
// the file and splitting its lines; writing the bytes to a temporary file, syncing it and renaming it over
// the old one), and the cost of writing one row to the work store as the batch grows (it must stay flat: a
// change costs one key, whatever the size of the batch).
//
// Targets: the open as the program does it (Restore with the crash-recovery store rewritten) of 10,000 rows
// within 30 times the plain read, SaveData within 10 times the plain write, both linear in rows (100,000
// rows at most 12 times 10,000). "restore" alone, without a store, is kept for comparison. The counters show the plain time
// ("plain_ms") and how many times it the measured call takes ("x_plain").

#include "BatchWorld.h"
#include "BenchSupport.h"
#include "GridControl.h"
#include "IniSettingsStore.h"
#include "JournalSettingsStore.h"
#include "Project.h"
#include "Prompter.h"
#include "SettingsStore.h"
#include "StandInListServices.h"
#include "TextMeasurer.h"
#include "Transcription.h"
#include "clsEvents.h"
#include "clsWorkFile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::BatchWorld;

// The plain limit of reading a batch: the whole file read and split into lines, nothing else.
size_t plainReadAndSplit(const std::string& path)
{
    std::vector<std::string> lines;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return 0;
    std::string all;
    char buffer[1 << 16];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        all.append(buffer, n);
    std::fclose(f);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos)
            end = all.size();
        size_t stop = end;
        if (stop > start && all[stop - 1] == '\r')
            --stop;
        lines.emplace_back(all, start, stop - start);
        start = end + 1;
    }
    return lines.size();
}

// The plain limit of saving a batch: the same bytes written to a temporary file, synced to the disk and
// renamed over the file.
bool plainAtomicWrite(const std::string& path, const QByteArray& bytes)
{
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return written && synced && ::rename(temporary.c_str(), path.c_str()) == 0;
}

// Runs `measured` once per iteration with `plain` run just before it (outside the timing), so that both see
// the same state of a shared machine; reports the plain time and the ratio as counters.
template <typename Plain, typename Measured>
void runAgainstPlain(benchmark::State& state, int rows, Plain plain, Measured measured)
{
    using Clock = std::chrono::steady_clock;
    double plainSeconds = 0;
    double measuredSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto t0 = Clock::now();
        plain();
        plainSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        state.ResumeTiming();
        t0 = Clock::now();
        measured();
        measuredSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plainSeconds / n * 1e3;
    state.counters["x_plain"] = plainSeconds > 0 ? measuredSeconds / plainSeconds : 0;
    state.SetItemsProcessed(state.iterations() * rows);
}

void saveData(benchmark::State& state)
{
    bench::application();
    const int rows = static_cast<int>(state.range(0));
    BatchWorld w(rows);
    w.t.SaveData(false, -10, QStringLiteral("big.KVX"));
    QFile saved(w.dir.path() + QStringLiteral("/big.KVX"));
    saved.open(QIODevice::ReadOnly);
    const QByteArray bytes = saved.readAll();
    const std::string plainPath = (w.dir.path() + QStringLiteral("/plain.KVX")).toStdString();
    runAgainstPlain(
        state, rows, [&] { benchmark::DoNotOptimize(plainAtomicWrite(plainPath, bytes)); },
        [&] { benchmark::DoNotOptimize(w.t.SaveData(false, -10, QStringLiteral("big.KVX"))); });
}

void restore(benchmark::State& state)
{
    bench::application();
    const int rows = static_cast<int>(state.range(0));
    BatchWorld w(rows);
    w.t.SaveData(false, -10, QStringLiteral("big.KVX"));
    const QString path = w.dir.path() + QStringLiteral("/big.KVX");
    const std::string plainPath = path.toStdString();
    runAgainstPlain(
        state, rows, [&] { benchmark::DoNotOptimize(plainReadAndSplit(plainPath)); },
        [&] { benchmark::DoNotOptimize(w.t.Restore(path)); });
    if (w.grid.Rows() != rows + 2)
        state.SkipWithError("the batch did not load whole");
}

// Opening a batch as the program does it: Restore with the crash-recovery store attached, which is rewritten
// (and flushed to the disk) with the rows read.
void openWithStore(benchmark::State& state)
{
    bench::application();
    const int rows = static_cast<int>(state.range(0));
    BatchWorld w(rows);
    w.t.SaveData(false, -10, QStringLiteral("big.KVX"));
    JournalSettingsStore store(w.dir.path() + QStringLiteral("/work"));
    clsWorkFile work(w.project, w.t, &store);
    w.t.setWorkFile(&work);
    const QString path = w.dir.path() + QStringLiteral("/big.KVX");
    const std::string plainPath = path.toStdString();
    runAgainstPlain(
        state, rows, [&] { benchmark::DoNotOptimize(plainReadAndSplit(plainPath)); },
        [&] { benchmark::DoNotOptimize(w.t.Restore(path)); });
    w.t.setWorkFile(nullptr);
    if (w.grid.Rows() != rows + 2)
        state.SkipWithError("the batch did not load whole");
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

BENCHMARK(saveData)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(openWithStore)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(restore)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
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
