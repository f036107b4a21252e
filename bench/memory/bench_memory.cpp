// Peak heap of opening a batch as the program does it (Restore with the crash-recovery store rewritten),
// beside the file's size and beside the plain limit of holding the same lines as a QStringList, measured in
// the same run. Every allocation of the process is counted (malloc and its kin are wrapped), so the figures
// are exact and do not depend on the load of the machine.
//
// Target: the peak added by the open of 100,000 rows within 10 times the file's size ("x_file"), growing
// linearly with the rows.

#include "../BatchWorld.h"
#include "JournalSettingsStore.h"
#include "clsWorkFile.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <malloc.h>

extern "C" {
void* __libc_malloc(size_t);
void __libc_free(void*);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
}

namespace {

std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

void counted(void* p)
{
    if (!p)
        return;
    const long long now = g_live += static_cast<long long>(malloc_usable_size(p));
    long long peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void uncounted(void* p)
{
    if (p)
        g_live -= static_cast<long long>(malloc_usable_size(p));
}

} // namespace

extern "C" {
void* malloc(size_t n)
{
    void* p = __libc_malloc(n);
    counted(p);
    return p;
}
void free(void* p)
{
    uncounted(p);
    __libc_free(p);
}
void* calloc(size_t n, size_t size)
{
    void* p = __libc_calloc(n, size);
    counted(p);
    return p;
}
void* realloc(void* old, size_t n)
{
    uncounted(old);
    void* p = __libc_realloc(old, n);
    if (p)
        counted(p);
    else if (old && n != 0)
        counted(old); // the old block stays
    return p;
}
void* memalign(size_t alignment, size_t n)
{
    void* p = __libc_memalign(alignment, n);
    counted(p);
    return p;
}
void* aligned_alloc(size_t alignment, size_t n)
{
    return memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n)
{
    void* p = memalign(alignment, n);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}
}

namespace {

// Resets the peak to what is live now and returns that.
long long resetPeak()
{
    const long long now = g_live.load();
    g_peak = now;
    return now;
}

void openPeak(benchmark::State& state)
{
    bench::application();
    const int rows = static_cast<int>(state.range(0));
    QTemporaryDir files;
    const QString path = files.path() + QStringLiteral("/big.KVX");
    {
        bench::BatchWorld made(rows);
        made.t.SaveData(false, -10, path);
    }
    const double fileBytes = static_cast<double>(QFileInfo(path).size());
    double openBytes = 0;
    double plainBytes = 0;
    for (auto _ : state) {
        // The open as at start-up: an empty grid, the store attached.
        {
            bench::BatchWorld w(0);
            JournalSettingsStore store(w.dir.path() + QStringLiteral("/work"));
            clsWorkFile work(w.project, w.t, &store);
            w.t.setWorkFile(&work);
            const long long base = resetPeak();
            if (!w.t.Restore(path) || w.grid.Rows() != rows + 2)
                state.SkipWithError("the batch did not load whole");
            openBytes = static_cast<double>(g_peak.load() - base);
            w.t.setWorkFile(nullptr);
        }
        // The plain limit: the same lines held as a QStringList.
        {
            const long long base = resetPeak();
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
            benchmark::DoNotOptimize(lines.size());
            plainBytes = static_cast<double>(g_peak.load() - base);
        }
    }
    state.counters["file_MB"] = fileBytes / 1e6;
    state.counters["open_peak_MB"] = openBytes / 1e6;
    state.counters["x_file"] = openBytes / fileBytes;
    state.counters["plain_qstringlist_MB"] = plainBytes / 1e6;
}

} // namespace

BENCHMARK(openPeak)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
