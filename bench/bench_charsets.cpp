/*
 * Times clsTranslator::Translate over 10,000 lines for each of the five character-set names.
 * `saveBatch` converts text out to the named set, with false and the name as the fourth argument.
 * `loadBatch` first converts the lines out, then times converting them back, with true and the
 * name as the third argument. The lines are built outside the timed loops, and the summed sizes go
 * to DoNotOptimize so the calls are kept.
 */
#include "clsTranslator.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

namespace {

// A batch of typical data lines with the accented letters the character sets differ in.
QStringList batchLines()
{
    QStringList lines;
    lines.reserve(10000);
    for (int i = 0; i < 10000; ++i)
        lines.append(
            QStringLiteral("\"MÜLLER\",\"José Ångström\",\"ABERGAVENNY\",\"11A\",%1,\"Çé ñ\"").arg(i));
    return lines;
}

// The DenseRange(0, 4) registrations below index this array, so its five entries match that range.
const char* const Names[] = {"rolvane", "utf-8", "macintosh", "cp437", "cp850"};

void saveBatch(benchmark::State& state)
{
    const QString name = QString::fromLatin1(Names[state.range(0)]);
    const QStringList lines = batchLines();
    for (auto _ : state) {
        qsizetype total = 0;
        for (const QString& line : lines)
            total += clsTranslator::Translate(line, false, QString(), name).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetLabel(Names[state.range(0)]);
    state.SetItemsProcessed(state.iterations() * lines.size());
}

void loadBatch(benchmark::State& state)
{
    const QString name = QString::fromLatin1(Names[state.range(0)]);
    QStringList fileLines;
    // The conversion out is done once, untimed, so only the conversion back is measured.
    for (const QString& line : batchLines())
        fileLines.append(clsTranslator::Translate(line, false, QString(), name));
    for (auto _ : state) {
        qsizetype total = 0;
        for (const QString& line : fileLines)
            total += clsTranslator::Translate(line, true, name, QString()).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetLabel(Names[state.range(0)]);
    state.SetItemsProcessed(state.iterations() * fileLines.size());
}

} // namespace

BENCHMARK(saveBatch)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(loadBatch)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
