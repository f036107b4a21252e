// The Edit and Formatting menus' heavier commands through the real main window (offscreen) at 10,000 rows:
// a Find Text pass that matches nothing, Insert New Row with its work-store rewrite, and the case
// conversion of every surname (with its work-store rewrite).
//
// Targets at 10,000 rows: the find pass under 50 ms, Insert New Row under 100 ms, the case conversion under
// 200 ms.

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
#include "Searcher.h"
#include "ShowStatus.h"
#include "StandInListServices.h"
#include "TextMeasurer.h"
#include "Transcription.h"
#include "clsEvents.h"
#include "clsWorkFile.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <memory>

namespace {

using EditWorld = bench::WindowWorld;

// One whole pass of Find Text over every data cell for a text that is nowhere: the not-found box is
// answered at once.
void findTextNoMatch(benchmark::State& state)
{
    EditWorld w(static_cast<int>(state.range(0)));
    Searcher& s = w.form->searcher();
    s.FindText();
    s.setFindText(QStringLiteral("QQQQ"));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.Find());
    if (s.Found())
        state.SkipWithError("the text was found");
}

// Insert New Row (F7) on the middle row: the rows below move down and are renumbered, and the whole grid is
// written to the work store.
void insertNewRow(benchmark::State& state)
{
    EditWorld w(static_cast<int>(state.range(0)));
    QAction* insert = w.form->menuItem(QStringLiteral("mnuInsertRow"));
    for (auto _ : state)
        insert->trigger();
    if (w.form->fgInput().Rows() < static_cast<int>(state.range(0)) + 3)
        state.SkipWithError("no row was inserted");
}

// Formatting > Surnames > Upper Case and Lower Case in turn, each answered Yes: every surname re-cased and
// the work store rewritten.
void surnameCaseConversion(benchmark::State& state)
{
    EditWorld w(static_cast<int>(state.range(0)));
    QAction* lower = w.form->menuItem(QStringLiteral("mnuLowCaseSurnames"));
    QAction* upper = w.form->menuItem(QStringLiteral("mnuUpCaseSurnames"));
    bool toLower = true;
    for (auto _ : state) {
        (toLower ? lower : upper)->trigger();
        toLower = !toLower;
    }
    if (w.form->fgInput().TextMatrix(2, 1).isEmpty())
        state.SkipWithError("the surnames went");
}

} // namespace

BENCHMARK(findTextNoMatch)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(insertNewRow)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(surnameCaseConversion)->Arg(10000)->Unit(benchmark::kMillisecond);
