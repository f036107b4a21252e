#include "FileCommandsWorld.h"

#include "DataEntryGlobals.h"
#include "clsEvents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>

FileCommandsWorld::FileCommandsWorld()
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
    journal = std::make_unique<JournalSettingsStore>(platform.dir() + QStringLiteral("/journal"));
    work = std::make_unique<clsWorkFile>(project, t, journal.get());
    work->setgrid(&grid);
    t.setWorkFile(work.get());
    recent = std::make_unique<Recent_files>(project);
    ops = std::make_unique<BatchFileOps>(project, t, *recent);
    lCurRow = 0;
    iCurCol = 0;
    lEnteredRow = 0;
}

FileCommandsWorld::~FileCommandsWorld()
{
    t.setWorkFile(nullptr);
    work.reset();
    setLists(nullptr);
    setShowStatus(nullptr);
    appEvents().Clear();
}

void FileCommandsWorld::batch(const QString& letter, int year, int qtr, const QList<QStringList>& rows)
{
    project.setKVXLetter(letter);
    project.setiYear(year);
    project.setQtr(qtr);
    project.setSourceType(1);
    project.setSourceRef(QStringLiteral("F12R3"));
    project.setPage(QStringLiteral("12"));
    project.setPageNumberLength(4);
    project.setPageLetter(QStringLiteral("A"));
    project.setivnf(1);
    project.setBatchnumber(105);
    project.setTranscriber(QStringLiteral("A Transcriber"));
    project.setSyndicate(QStringLiteral("Northshire"));
    project.setemail(QStringLiteral("a@example.org"));
    project.setBatchStarted(QDateTime(QDate(2024, 1, 5), QTime(9, 0)));
    project.setBatchName(project.BuildBatchName());
    t.SetupInputGrid();
    t.AddLine1();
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

QString FileCommandsWorld::saveDir() const
{
    return platform.dir() + QStringLiteral("/out");
}

QString FileCommandsWorld::savePath(const QString& name) const
{
    return saveDir() + QLatin1Char('/') + name;
}

QStringList FileCommandsWorld::recentList() const
{
    QStringList out;
    for (int i = 1; i <= recent->Count(); ++i)
        out.append(recent->filename(i));
    return out;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}
