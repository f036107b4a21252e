/*
 * Builds the real main window over a batch in surname order, for the benchmarks that type and move
 * in it. The constructor installs process-wide services and a change monitor that reads the global
 * current row. It builds the form and a work file over the journal store, fills the grid with
 * events off and starts the work store. It then shows the form and puts the cursor on the middle
 * row's volume column. `press` feeds each benchmark's keys to the focused widget. The destructor
 * detaches the work file and form before destroying them, then clears the services and the shared
 * events.
 */
#pragma once

// A main window over a batch of a given number of entries (offscreen), with the real grid, entry boxes,
// work store and validation, and quiet stand-ins for the lists, status bar and companion values: shared by
// the benchmarks that drive the main window.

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
#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace bench {

// Ignores every notice except the district ones and keeps the last district passed in `last`.
// `District` stores its first argument and `OldRow` its second.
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
    // All three calls dereference `form`, so it must be set before any of them is made. The
    // constructor sets it just after building the form, and the destructor clears it before the
    // form goes.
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
        // The first callback reads the global `lCurRow` at each call, so the monitor sees the
        // grid's current row. The second always returns false.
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
        // The form is made once the transcription has its measurer and monitor; `lists.form` is
        // set right after, as the grid code may ask `lists` for the boxes.
        form = std::make_unique<Form1>(project, t);
        lists.form = form.get();
        form->setCompanion(&companion);
        work = std::make_unique<clsWorkFile>(project, t, &journal);
        work->setgrid(&form->fgInput());
        // The transcription gets the work file before the grid is set up and filled.
        t.setWorkFile(work.get());
        t.SetupInputGrid();
        t.AddLine1();
        GridControl& g = form->fgInput();
        {
            // The guard sits in an inner block, so events are back on for the scroll bar update,
            // the work store start, the show and the cursor moves.
            const EventsOffGuard quiet(appEvents());
            // Two non-data rows above the entries, as in the fill that follows: 100 entries give
            // 102 rows.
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
        // Lets the shown window handle its pending events before the cursor is placed; the second
        // call does the same after the move.
        QApplication::processEvents();
        // For example, 10,000 entries give row 5002 and 100 give row 52.
        middle = entries / 2 + 2;
        g.setRow(middle);
        // Column 4 is the volume cell, the one the keystroke benchmark types into.
        g.setCol(4);
        QApplication::processEvents();
    }
    ~WindowWorld()
    {
        // Set before the close, which runs the window's closing code.
        form->DontCallError = true;
        form->close();
        // The transcription drops its pointer before the work file is destroyed, and `lists.form`
        // is cleared before the form is.
        t.setWorkFile(nullptr);
        work.reset();
        lists.form = nullptr;
        form.reset();
        setShowStatus(nullptr);
        setLists(nullptr);
        setSettingsStore(nullptr);
        setPrompter(nullptr);
        // Leaves the shared events object cleared for the next world built in the same process.
        appEvents().Clear();
    }

    // Sends the press and then the release synchronously, to the widget with focus or to `rtb1`
    // when none has it.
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
        // Declared first among the members, so the application exists before any widget member is
        // built.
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
    // Row 2 is the first data row; the constructor replaces this with the middle row.
    int middle = 2;
};

} // namespace bench
