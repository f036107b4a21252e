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

class QuietCompanion : public CompanionNotices
{
public:
    void YTQ(const QString&) override {}
    void District(const QString& d, const QString&) override { last = d; }
    void OldRow(const QString&, const QString& d, const QString&) override { last = d; }
    void Saved(bool) override {}
    QString last;
};

// The window's own boxes behind the list services the grid code asks for.
class WindowLists : public StandInListServices
{
public:
    ForenameEntry& ForenameBox() override { return form->forenameBox(); }
    DistrictEntry& DistrictBox() override { return form->districtBox(); }
    GeneralEntry& myRichTextbox() override { return form->entryBox(); }
    Form1* form = nullptr;
};

// A births batch of 1890 with `entries` rows in surname order, in data entry on the middle row.
struct WindowWorld
{
    explicit WindowWorld(int entries)
    {
        setPrompter(&prompter);
        setSettingsStore(&userStore);
        setLists(&lists);
        setShowStatus(&status);
        lists.useProject(&project);
        monitor = std::make_unique<Change_Monitor>([] { return lCurRow; }, [] { return false; });
        project.setChangeMonitor(monitor.get());
        project.setGridLayout(&t.layoutInfo());
        project.setPickListWindow(&lists.pickList);
        project.setDataPath(dir.path());
        project.setSavePath(dir.path());
        project.setSaveAsCodePage(Project::ConstantUtf);
        project.setSurnameCase(QStringLiteral("U"));
        project.setKVXLetter(QStringLiteral("B"));
        project.setiYear(1890);
        project.setQtr(1);
        project.setSourceType(1);
        project.setSourceRef(QStringLiteral("F12R3"));
        project.setPage(QStringLiteral("12"));
        project.setPageLetter(QStringLiteral("S"));
        project.setWrongPageletter(true);
        project.setivnf(1);
        project.setBatchName(project.BuildBatchName());
        t.setpic(&measurer);
        t.setChangeMonitor(monitor.get());
        form = std::make_unique<Form1>(project, t);
        lists.form = form.get();
        form->setCompanion(&companion);
        work = std::make_unique<clsWorkFile>(project, t, &journal);
        work->setgrid(&form->fgInput());
        t.setWorkFile(work.get());
        t.SetupInputGrid();
        t.AddLine1();
        GridControl& g = form->fgInput();
        {
            const EventsOffGuard quiet(appEvents());
            g.setRows(entries + 2);
            for (int i = 0; i < entries; ++i) {
                const int r = i + 2;
                g.setTextMatrix(r, 1, QStringLiteral("SURNAME%1").arg(i, 6, 10, QLatin1Char('0')));
                g.setTextMatrix(r, 2, QStringLiteral("John Henry"));
                g.setTextMatrix(r, 3, QStringLiteral("Leeds"));
                g.setTextMatrix(r, 4, QStringLiteral("9b"));
                g.setTextMatrix(r, 5, QStringLiteral("12"));
            }
            t.RenumberAllRows(2);
        }
        t.UpdateScrollBar();
        work->StartNewWorkfile();
        form->resize(900, 500);
        form->ShowInputForm();
        QApplication::processEvents();
        middle = entries / 2 + 2;
        g.setRow(middle);
        g.setCol(4);
        QApplication::processEvents();
    }
    ~WindowWorld()
    {
        form->DontCallError = true;
        form->close();
        t.setWorkFile(nullptr);
        work.reset();
        lists.form = nullptr;
        form.reset();
        setShowStatus(nullptr);
        setLists(nullptr);
        setSettingsStore(nullptr);
        setPrompter(nullptr);
        appEvents().Clear();
    }

    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString())
    {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = form->rtb1();
        QKeyEvent down(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(target, &up);
    }

    // The application comes before any member that draws.
    struct ApplicationFirst
    {
        ApplicationFirst() { bench::application(); }
    } applicationFirst;
    QTemporaryDir dir;
    bench::SilentPrompter prompter;
    IniSettingsStore userStore{dir.path() + QStringLiteral("/user")};
    JournalSettingsStore journal{dir.path() + QStringLiteral("/journal")};
    WindowLists lists;
    StandInStatus status;
    FontTextMeasurer measurer;
    QuietCompanion companion;
    std::unique_ptr<Change_Monitor> monitor;
    Project project;
    Transcription t{project};
    std::unique_ptr<Form1> form;
    std::unique_ptr<clsWorkFile> work;
    int middle = 2;
};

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
