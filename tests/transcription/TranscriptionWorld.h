#pragma once

#include "BatchWorld.h"

#include <QList>
#include <QStringList>

// A small world for the batch grid: fake desktop, scripted prompts, a header, the grid, the stand-in lists
// and main window, and a work store in its own journal. Everything lives in a temporary folder.
class TranscriptionWorld : public GridWorld
{
public:
    // store: where the work store is kept; a journal in the scratch folder when null.
    explicit TranscriptionWorld(SettingsStore* store = nullptr);

    // A complete header for the event letter, year and quarter (page 12, letter A, format 9z, fiche).
    void header(const QString& letter, int year, int qtr = 0);
    // Lays out an empty grid for the header and writes the page line.
    void layOut();
    // Puts rows into the grid from row 2 on (each list: the cells of columns 1..).
    void fill(const QList<QStringList>& rows);
    // What the data-entry loop does when the cursor leaves a changed row: the cells go into the grid from
    // column 1 (rows added as needed) and the row goes to the work store.
    void typeRow(int row, const QStringList& cells);
    // The cells of columns 1..iDataCols of a row.
    QStringList row(int r) const;
    // Every data row from row 2 on.
    QList<QStringList> rows() const;
    // The folder batches are saved into.
    QString saveDir() const;
    // The path of a file in the save folder.
    QString savePath(const QString& name) const;

    StandInListServices listServices;
};
