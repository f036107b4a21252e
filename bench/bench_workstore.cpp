// The floor under one work-store row: a line of the same size appended to a file and flushed to the disk,
// which is what the journal does for each row (beside saveRowToWork/journal in bench_transcription.cpp).

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

namespace {

void appendAndSyncLine(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("plain.journal")));
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        state.SkipWithError("cannot create the file");
        return;
    }
    const QByteArray line =
        QByteArrayLiteral("S\tWorkFile_1.0_user\tL01234\t1234,SURNAME001232,José Henry,Leeds,9b,12\n");
    for (auto _ : state) {
        if (::write(fd, line.constData(), static_cast<size_t>(line.size())) != line.size() ||
            ::fdatasync(fd) != 0) {
            state.SkipWithError("write failed");
            break;
        }
    }
    ::close(fd);
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(appendAndSyncLine)->UseRealTime()->Unit(benchmark::kMicrosecond);
