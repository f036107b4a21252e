// The typing path through the real main window (offscreen): one keystroke into the cell editor, a move
// within a row, and a move to another row (the cell left validated, the changed row written to the work
// store and synced, the rows counted, the companion told), at 100, 1,000 and 10,000 rows.
//
// Targets: a keystroke and a move within a row under 1 ms, a row move under 5 ms, and 10,000 rows at most
// twice the time of 100.

#include "BenchSupport.h"
#include "Change_Monitor.h"
#include "CompanionNotices.h"
#include "DataEntryGlobals.h"
#include "EntryTextBox.h"
#include "Form1.h"
#include "GridControl.h"
#include "IniSettingsStore.h"
#include "JournalSettingsStore.h"
#include "MainWindowBenchWorld.h"
#include "Project.h"
#include "ShowStatus.h"
#include "StandInListServices.h"
#include "TextMeasurer.h"
#include "Transcription.h"
#include "clsEvents.h"
#include "clsWorkFile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <memory>

namespace {

using bench::WindowWorld;

// One key into the volume cell: a letter, then Backspace, alternately (each is one keystroke to the cell).
void keystroke(benchmark::State& state)
{
    WindowWorld w(static_cast<int>(state.range(0)));
    bool add = true;
    for (auto _ : state) {
        if (add)
            w.press(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        else
            w.press(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        add = !add;
    }
    benchmark::DoNotOptimize(w.form->fgInput().TextMatrix(w.middle, 4));
}

// Tab and Shift+Tab between the volume and page cells of one row.
void moveWithinRow(benchmark::State& state)
{
    WindowWorld w(static_cast<int>(state.range(0)));
    bool forward = true;
    for (auto _ : state) {
        if (forward)
            w.press(Qt::Key_Tab);
        else
            w.press(Qt::Key_Backtab, Qt::ShiftModifier);
        forward = !forward;
    }
    if (lCurRow != w.middle)
        state.SkipWithError("the move left the row");
}

// Down and Up between two rows, the row left changed each time: validation, a synced work-store row,
// the counts and the companion values.
void moveToAnotherRow(benchmark::State& state)
{
    WindowWorld w(static_cast<int>(state.range(0)));
    bool down = true;
    for (auto _ : state) {
        state.PauseTiming();
        w.press(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        w.press(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        state.ResumeTiming();
        w.press(down ? Qt::Key_Down : Qt::Key_Up);
        down = !down;
    }
    if (lCurRow != w.middle && lCurRow != w.middle + 1)
        state.SkipWithError("the rows moved unexpectedly");
}

} // namespace

BENCHMARK(keystroke)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(moveWithinRow)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(moveToAnotherRow)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
