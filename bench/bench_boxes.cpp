// One key typed into the forename box and into the district box of the real main window, with the pick
// list and the grey completion on and the full default lists: the filter, the re-casing, the cell write,
// the pick-list search and the completion (target: under 1 ms a key). Each iteration types a letter and
// takes it back with Backspace, so the box stays the same; the rate counts both keys.

#include "BenchSupport.h"
#include "Change_Monitor.h"
#include "DataEntryGlobals.h"
#include "DistrictBox.h"
#include "Districts.h"
#include "EntryBoxes.h"
#include "Forenames.h"
#include "Form1.h"
#include "GridControl.h"
#include "IniSettingsStore.h"
#include "ListServicesAdapter.h"
#include "Project.h"
#include "SettingsStore.h"
#include "Transcription.h"
#include "TranscriptionGridContext.h"
#include "frmPickList.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <memory>

namespace {

// Wires the real district and forename lists, one pick list and the main window's entry boxes over
// the default list files, with the pick list and grey completion on for both boxes.
struct BoxesBenchWorld
{
    // `dir` is declared before `store`, so its path is ready for this initializer.
    BoxesBenchWorld() : store(dir.path() + QStringLiteral("/store"))
    {
        // The application is made before any widget below.
        bench::application();
        setSettingsStore(&store);
        setPrompter(&prompts);
        bench::setUpDefaultLists(project, dir.path());
        project.setSourceType(1);
        project.setPage(QStringLiteral("1"));
        project.setPageLetter(QStringLiteral("A"));
        project.setWrongPageletter(true);
        project.setDistPick(true);
        project.setForePick(true);
        project.setbDistGhost(true);
        project.setbForeGhost(true);
        project.setForenameWarning(false);
        project.setDistrictName(true);

        // Same monitor as the window world: it reads the global current row, and its second
        // callback always returns false.
        monitor = std::make_unique<Change_Monitor>([] { return lCurRow; }, [] { return false; });
        project.setChangeMonitor(monitor.get());
        t = std::make_unique<Transcription>(project);
        project.setGridLayout(&t->layoutInfo());
        t->setChangeMonitor(monitor.get());
        context = std::make_unique<TranscriptionGridContext>(*t);
        // The one pick list is shared by the districts, forenames, list adapter, project and form.
        pick = std::make_unique<frmPickList>(project);
        districts = std::make_unique<Districts>(project);
        districts->setPickList(pick.get());
        districts->setGridContext(context.get());
        rules = std::make_unique<DistrictBox>(project, *districts);
        rules->setGridContext(context.get());
        names = std::make_unique<Forenames>(project);
        names->setPickList(pick.get());
        lists = std::make_unique<ListServicesAdapter>(*districts, *rules);
        // The adapter becomes the process-wide list service, and the destructor clears it.
        setLists(lists.get());
        lists->setPickListWindow(pick.get());
        project.setPickListWindow(pick.get());
        // `&&` stops early: if the districts fail to read, `names->Loaded()` is not asked.
        loaded = districts->Read_Districts() && names->Loaded();

        form = std::make_unique<Form1>(project, *t);
        form->setPickList(pick.get());
        // The world owns the boxes; the destructor detaches them from the form before freeing
        // them, then frees the form.
        boxes = form->CreateEntryBoxes(*names, *rules, pick.get(), *lists);
        t->SetupInputGrid();
        t->AddLine1();
        form->resize(900, 400);
        form->ShowInputForm();
    }

    ~BoxesBenchWorld()
    {
        form->DontCallError = true;
        form->close();
        form->setEntryBoxes(nullptr);
        boxes.reset();
        form.reset();
        setLists(nullptr);
        setPrompter(nullptr);
        setSettingsStore(nullptr);
    }

    // Opens the box of a column on row 2 with some text typed.
    EntryTextBox* open(int col, const QString& typed)
    {
        // Clears the cell on row 2, makes it current and opens its box; each character is then
        // sent as its upper-case key with the character as text, so 'j' goes as Key_J with "j".
        GridControl& g = form->fgInput();
        g.setTextMatrix(2, col, QString());
        g.setRow(2);
        g.setCol(col);
        form->Set_TextBox();
        // Only two boxes are handled: any column but the forename one gets the district box.
        EntryTextBox* box = col == t->colForename ? form->tbForeName() : form->tbDistrict();
        for (const QChar c : typed)
            key(box, Qt::Key(c.toUpper().unicode()), QString(c));
        return box;
    }

    static void key(QWidget* w, Qt::Key k, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        QApplication::sendEvent(w, &release);
    }

    QTemporaryDir dir;
    IniSettingsStore store;
    bench::SilentPrompter prompts;
    Project project;
    std::unique_ptr<Change_Monitor> monitor;
    std::unique_ptr<Transcription> t;
    std::unique_ptr<TranscriptionGridContext> context;
    std::unique_ptr<frmPickList> pick;
    std::unique_ptr<Districts> districts;
    std::unique_ptr<DistrictBox> rules;
    std::unique_ptr<Forenames> names;
    std::unique_ptr<ListServicesAdapter> lists;
    std::unique_ptr<Form1> form;
    std::unique_ptr<EntryBoxes> boxes;
    bool loaded = false;
};

// Built on first use and shared by all three benchmarks, so the lists load only once per run.
BoxesBenchWorld& world()
{
    static BoxesBenchWorld w;
    return w;
}

void keyInBox(benchmark::State& state, int col, const QString& typed, QChar letter)
{
    BoxesBenchWorld& w = world();
    // Other benchmarks put the desktop prompter back when they end: no question may wait on a window.
    setPrompter(&w.prompts);
    // Without both lists the typing would not measure the matching, so the run is skipped.
    if (!w.loaded) {
        state.SkipWithError("the default lists could not be loaded");
        return;
    }
    // The box is opened once, outside the timed loop.
    EntryTextBox* box = w.open(col, typed);
    const Qt::Key k = Qt::Key(letter.toUpper().unicode());
    for (auto _ : state) {
        BoxesBenchWorld::key(box, k, QString(letter));
        // Backspace sent with text "\b" (character 8) takes the letter back, so each iteration
        // starts from the same text.
        BoxesBenchWorld::key(box, Qt::Key_Backspace, QString(QChar(8)));
    }
    // Two keys per iteration: the letter and the Backspace.
    state.SetItemsProcessed(2 * state.iterations());
    // How many entries the pick list holds once the loop ends.
    state.counters["picks"] = w.pick->iCount();
    state.SetLabel(
        (box->Text() + QStringLiteral(" -> ") + w.form->fgInput().TextMatrix(2, col)).toStdString());
    // kIsRate divides 2 × iterations by the elapsed time and kInvert turns that into time per key.
    state.counters["per_key"] = benchmark::Counter(2.0 * double(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void forenameKey(benchmark::State& state)
{
    // Column 2 is the forename cell: "john wil" then 'l'.
    keyInBox(state, 2, QStringLiteral("john wil"), QLatin1Char('l'));
}

void districtKey(benchmark::State& state)
{
    // Column 3 is the district cell: "bar" then 'n'.
    keyInBox(state, 3, QStringLiteral("bar"), QLatin1Char('n'));
}

void districtFirstLetter(benchmark::State& state)
{
    // Empty text times the first letter typed into an empty box.
    keyInBox(state, 3, QString(), QLatin1Char('s'));
}

} // namespace

BENCHMARK(forenameKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(districtKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(districtFirstLetter)->Unit(benchmark::kMicrosecond);
