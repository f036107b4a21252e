/*
 * Sets up a GridWorld for transcription tests in a fixed order: lists, data path, save folder,
 * work store, and last of all no current cell. It also gives helpers that fill and read the grid
 * from row 2 on.
 */
#include "TranscriptionWorld.h"

#include "DataEntryGlobals.h"

TranscriptionWorld::TranscriptionWorld(SettingsStore* store)
{
    installLists(listServices);
    project.setDataPath(platform.dir());
    savesInto(saveDir());
    openWork(grid, store);
    resetCurrentCell();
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
    // Both are set before standardHeader, which builds the batch name from the header.
    project.setPageNumberLength(0);
    project.setCommentLine(QStringLiteral("Second fiche"));
    standardHeader(letter, year, qtr, QStringLiteral("A"));
}

void TranscriptionWorld::layOut()
{
    t.SetupInputGrid();
    t.AddLine1();
}

void TranscriptionWorld::fill(const QList<QStringList>& rows)
{
    fillGrid(grid, rows, true);
}

void TranscriptionWorld::typeRow(int row, const QStringList& cells)
{
    // AddRow runs until the grid has the row, so typing row 5 into a three-row grid adds rows 3, 4
    // and 5.
    while (grid.Rows() <= row)
        t.AddRow();
    for (int c = 0; c < cells.size(); ++c)
        grid.setTextMatrix(row, c + 1, cells[c]);
    work->SaveRowToWork(row);
}

QStringList TranscriptionWorld::row(int r) const
{
    QStringList out;
    // Stops early when the grid has fewer columns than iDataCols.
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
