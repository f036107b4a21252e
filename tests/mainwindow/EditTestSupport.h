#pragma once

#include "GridControl.h"
#include "MainWindowWorld.h"
#include "clsWorkFile.h"

#include <QAction>
#include <QStringList>

// Helpers of the menu command tests over the main window.
namespace EditTest {

// Runs a menu item as a click on it would.
inline void trigger(MainWindowWorld& w, const char* name)
{
    QAction* a = w.form->menuItem(QLatin1String(name));
    if (a)
        a->trigger();
}

// The rows the work store holds, and the grid's rows in the same form (row number, "," and data line).
inline QStringList storedRows(MainWindowWorld& w)
{
    QStringList out;
    for (int key : w.work->RowKeys()) {
        QString line;
        w.work->ReadSeqRecord(key, line);
        out.append(line);
    }
    return out;
}

inline QStringList gridRows(MainWindowWorld& w)
{
    QStringList out;
    for (int r = 2; r < w.form->fgInput().Rows(); ++r)
        out.append(QString::number(r) + QLatin1Char(',') + w.t.BuildOutputRow(r));
    return out;
}

// The texts of one column from row 2 on.
inline QStringList column(MainWindowWorld& w, int col)
{
    QStringList out;
    for (int r = 2; r < w.form->fgInput().Rows(); ++r)
        out.append(w.cell(r, col));
    return out;
}

} // namespace EditTest
