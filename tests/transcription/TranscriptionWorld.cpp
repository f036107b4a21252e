#include "TranscriptionWorld.h"

#include "DataEntryGlobals.h"
#include "clsEvents.h"

#include <QDir>
#include <QTableView>

TranscriptionWorld::TranscriptionWorld(SettingsStore* store)
{
    setLists(&listServices);
    listServices.useProject(&project);
    setShowStatus(&status);
    appEvents().Clear();
    monitor = std::make_unique<Change_Monitor>([] { return lCurRow; }, [] { return false; });
    project.setChangeMonitor(monitor.get());
    project.setGridLayout(&t.layoutInfo());
    project.setDataPath(platform.dir());
    QDir().mkpath(saveDir());
    project.setSavePath(saveDir());
    project.setSaveAsCodePage(Project::ConstantRolvane);
    project.setInputCodePage(Project::ConstantRolvane);
    project.setRowNumbering(QStringLiteral("0"));

    grid.widget()->resize(800, 400);
    t.setgrid(&grid);
    t.setFrm(&window);
    t.setpic(&measurer);
    t.setScrollBar(&scrollBar);
    t.setChangeMonitor(monitor.get());
    if (!store) {
        journal = std::make_unique<JournalSettingsStore>(platform.dir() + QStringLiteral("/journal"));
        store = journal.get();
    }
    work = std::make_unique<clsWorkFile>(project, t, store);
    work->setgrid(&grid);
    t.setWorkFile(work.get());
    lCurRow = 0;
    iCurCol = 0;
    lEnteredRow = 0;
}

TranscriptionWorld::~TranscriptionWorld()
{
    t.setWorkFile(nullptr);
    work.reset();
    setLists(nullptr);
    setShowStatus(nullptr);
    appEvents().Clear();
}

QString TranscriptionWorld::saveDir() const
{
    return platform.dir() + QStringLiteral("/out");
}

QString TranscriptionWorld::savePath(const QString& name) const
{
    return saveDir() + QLatin1Char('/') + name;
}

void TranscriptionWorld::header(const QString& letter, int year, int qtr)
{
    project.setKVXLetter(letter);
    project.setiYear(year);
    project.setQtr(qtr);
    project.setSourceType(1);
    project.setSourceRef(QStringLiteral("F12R3"));
    project.setPage(QStringLiteral("12"));
    project.setPageNumberLength(0);
    project.setPageLetter(QStringLiteral("A"));
    project.setivnf(1);
    project.setBatchnumber(105);
    project.setTranscriber(QStringLiteral("A Transcriber"));
    project.setSyndicate(QStringLiteral("Northshire"));
    project.setemail(QStringLiteral("a@example.org"));
    project.setCommentLine(QStringLiteral("Second fiche"));
    project.setBatchStarted(QDateTime(QDate(2024, 1, 5), QTime(9, 0)));
    project.setBatchName(project.BuildBatchName());
}

void TranscriptionWorld::layOut()
{
    t.SetupInputGrid();
    t.AddLine1();
}

void TranscriptionWorld::fill(const QList<QStringList>& rows)
{
    const EventsOffGuard quiet(appEvents());
    for (int i = 0; i < rows.size(); ++i) {
        const int r = i + 2;
        if (r >= grid.Rows())
            grid.setRows(r + 1);
        for (int c = 0; c < rows[i].size(); ++c)
            grid.setTextMatrix(r, c + 1, rows[i][c]);
    }
    t.RenumberAllRows(2);
}

QStringList TranscriptionWorld::row(int r) const
{
    QStringList out;
    for (int c = 1; c <= iDataCols && c < grid.Cols(); ++c)
        out.append(grid.TextMatrix(r, c));
    return out;
}

QList<QStringList> TranscriptionWorld::rows() const
{
    QList<QStringList> out;
    for (int r = 2; r < grid.Rows(); ++r)
        out.append(row(r));
    return out;
}
