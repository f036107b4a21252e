/*
 * Builds the shared test world. The constructor hooks the status bar, change monitor, grid layout
 * and measurer into the project and transcription, and the destructor undoes the global hooks.
 * Helpers set the save folder, the batch header, grid rows and the work store, and openWork and
 * closeWork keep the transcription's work-file pointer matching the owned clsWorkFile.
 */
#include "BatchWorld.h"

#include "DataEntryGlobals.h"
#include "clsEvents.h"

#include <QDir>
#include <QTableView>

BatchWorld::BatchWorld()
{
    setShowStatus(&status);
    appEvents().Clear();
    // The monitor reads the current row from the global lCurRow, and its second function always
    // answers false.
    monitor = std::make_unique<Change_Monitor>([] { return lCurRow; }, [] { return false; });
    project.setChangeMonitor(monitor.get());
    project.setGridLayout(&t.layoutInfo());
    t.setpic(&measurer);
    t.setChangeMonitor(monitor.get());
}

BatchWorld::~BatchWorld()
{
    // The work store goes first, then the global list and status hooks, so no global is left
    // pointing at a member being destroyed.
    closeWork();
    setLists(nullptr);
    setShowStatus(nullptr);
    appEvents().Clear();
}

void BatchWorld::resetCurrentCell()
{
    lCurRow = 0;
    iCurCol = 0;
    lEnteredRow = 0;
    iEnteredCol = 0;
}

void BatchWorld::installLists(StandInListServices& lists)
{
    setLists(&lists);
    lists.useProject(&project);
}

void BatchWorld::savesInto(const QString& dir)
{
    QDir().mkpath(dir);
    project.setSavePath(dir);
    project.setSaveAsCodePage(Project::ConstantRolvane);
    project.setInputCodePage(Project::ConstantRolvane);
    project.setRowNumbering(QStringLiteral("0"));
}

void BatchWorld::standardHeader(const QString& letter, int year, int qtr, const QString& pageLetter, int vnf)
{
    project.setKVXLetter(letter);
    project.setiYear(year);
    project.setQtr(qtr);
    project.setSourceType(1);
    project.setSourceRef(QStringLiteral("F12R3"));
    project.setPage(QStringLiteral("12"));
    project.setPageLetter(pageLetter);
    project.setivnf(vnf);
    project.setBatchnumber(105);
    project.setTranscriber(QStringLiteral("A Transcriber"));
    project.setSyndicate(QStringLiteral("Northshire"));
    project.setemail(QStringLiteral("a@example.org"));
    project.setBatchStarted(QDateTime(QDate(2024, 1, 5), QTime(9, 0)));
    project.setBatchName(project.BuildBatchName());
}

void BatchWorld::fillGrid(GridControl& grid, const QList<QStringList>& rows, bool renumber)
{
    const EventsOffGuard quiet(appEvents());
    for (int i = 0; i < rows.size(); ++i) {
        // Row i of rows lands on grid row i + 2, so three rows put into a two-row grid grow it to
        // 3, then 4, then 5 rows.
        const int r = i + 2;
        if (r >= grid.Rows())
            grid.setRows(r + 1);
        for (int c = 0; c < rows[i].size(); ++c)
            grid.setTextMatrix(r, c + 1, rows[i][c]);
    }
    if (renumber)
        t.RenumberAllRows(2);
}

void BatchWorld::openWork(GridControl& grid, SettingsStore* store)
{
    if (!store) {
        // With no store given, a journal is kept in the platform folder's "journal" subfolder and
        // owned by the world.
        journal = std::make_unique<JournalSettingsStore>(platform.dir() + QStringLiteral("/journal"));
        store = journal.get();
    }
    work = std::make_unique<clsWorkFile>(project, t, store);
    work->setgrid(&grid);
    t.setWorkFile(work.get());
}

void BatchWorld::closeWork()
{
    // The transcription lets go of the work file before it is deleted, so it never holds a
    // dangling pointer.
    t.setWorkFile(nullptr);
    work.reset();
}

GridWorld::GridWorld()
{
    grid.widget()->resize(800, 400);
    t.setgrid(&grid);
    t.setFrm(&window);
    t.setScrollBar(&scrollBar);
}

GridWorld::~GridWorld()
{
    closeWork();
}
