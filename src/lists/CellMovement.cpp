/*
 * Moves the current cell of a Transcription's grid for the entry boxes' navigation keys. Every
 * move ends in setRow or setCol on the grid, and each such call made with events on runs the
 * cell-entry step. The number and order of these calls therefore decide how often that step runs
 * and for which cell. The stepping moves stop at row 2 and column 1, and Incr_Cell and Down may
 * append a row at the bottom.
 */
#include "CellMovement.h"

#include "DataEntryGlobals.h"
#include "GridControl.h"
#include "MainWindowServices.h"
#include "MarkerRows.h"
#include "Project.h"
#include "Transcription.h"
#include "clsEvents.h"

void CellMovement::MoveTo(int r, int c)
{
    GridControl& g = m_t.grid();
    const bool rowChanges = r != g.Row();
    const bool colChanges = c != g.Col();
    // When both change, the row is set quietly, so only the column call runs the entry step, once,
    // for the destination. When one coordinate changes, one call is made; when neither changes,
    // nothing is called.
    if (rowChanges && colChanges) {
        {
            const EventsOffGuard quiet(appEvents());
            g.setRow(r);
        }
        g.setCol(c);
    } else if (colChanges) {
        g.setCol(c);
    } else if (rowChanges) {
        g.setRow(r);
    }
}

void CellMovement::Incr_Cell(const QString& boxText, bool bIgnoreVerticals)
{
    GridControl& g = m_t.grid();
    int r = g.Row();
    int c = g.Col();
    // A special row's text ends the row. A row is appended when on the last row, the column goes
    // to 1 quietly, and the row call runs the entry step once for column 1 of the next row.
    if (c == m_t.colSurname && MarkerRows::IsSpecialText(boxText)) {
        if (r == g.Rows() - 1)
            m_t.AddRow();
        {
            const EventsOffGuard quiet(appEvents());
            g.setCol(1);
        }
        g.setRow(r + 1);
        return;
    }
    if (m_t.Frm().VerticalTab() && !bIgnoreVerticals)
        ++r;
    else
        ++c;
    if (c > g.Cols() - 1) {
        c = 1;
        ++r;
    }
    // Past the bottom, a row is appended only when the last row holds something, and r is clamped
    // to the last row. With Rows() 11 and row 10 blank, a vertical step from row 10 clamps to 10,
    // so the cell does not change.
    if (r > g.Rows() - 1) {
        if (!m_t.IsRowBlank(g.Rows() - 1))
            m_t.AddRow();
        r = g.Rows() - 1;
    }
    MoveTo(r, c);
}

void CellMovement::Decr_Cell()
{
    GridControl& g = m_t.grid();
    int r = g.Row();
    int c = g.Col();
    if (m_t.Frm().VerticalTab())
        --r;
    else
        --c;
    // With the volume shown in the district column, its own column is stepped over.
    if (c == m_t.GetVolumeColumn() && m_t.project().VolInDist())
        --c;
    if (c < 1) {
        c = g.Cols() - 1;
        --r;
    }
    if (r < 2)
        r = 2;
    MoveTo(r, c);
}

void CellMovement::BackspaceMove()
{
    GridControl& g = m_t.grid();
    const int r = g.Row();
    const int c = g.Col();
    if (m_t.Frm().VerticalTab()) {
        if (r > 2)
            g.setRow(r - 1);
        return;
    }
    if (c >= 2) {
        int to = c - 1;
        // The volume column is stepped over, but never below column 1: with the volume column at
        // 3, column 4 goes to 2.
        if (to == m_t.GetVolumeColumn() && m_t.project().VolInDist() && to > 1)
            --to;
        g.setCol(to);
    } else if (r > 2) {
        // The row first, then the column, both with events on: the step runs for each.
        g.setRow(r - 1);
        g.setCol(g.Cols() - 1);
    }
}

void CellMovement::LeftMove()
{
    GridControl& g = m_t.grid();
    const int r = g.Row();
    const int c = g.Col();
    if (c >= 2) {
        int to = c - 1;
        if (to == m_t.GetVolumeColumn() && m_t.project().VolInDist() && to > 1)
            --to;
        g.setCol(to);
    } else if (r > 2) {
        MoveTo(r - 1, g.Cols() - 1);
    }
}

bool CellMovement::Up()
{
    GridControl& g = m_t.grid();
    if (g.Row() <= 2)
        return false;
    g.setRow(g.Row() - 1);
    return true;
}

void CellMovement::Down()
{
    GridControl& g = m_t.grid();
    const int r = g.Row();
    if (r < g.Rows() - 1) {
        g.setRow(r + 1);
        return;
    }
    // A blank last row gets no row after it; otherwise a row is appended and made current.
    if (m_t.IsRowBlank(r))
        return;
    m_t.AddRow();
    g.setRow(g.Rows() - 1);
}

void CellMovement::ScrollPage(bool up)
{
    GridControl& g = m_t.grid();
    // Counted from the top row: with TopRow 20 and 15 rows visible, up gives 5 and down gives 35,
    // or the last row if there are fewer.
    const int row =
        up ? qMax(2, g.TopRow() - m_t.RowsVisible()) : qMin(g.Rows() - 1, g.TopRow() + m_t.RowsVisible());
    g.setRow(row);
    m_t.ScrollGrid(row, true);
}

void CellMovement::PageUp()
{
    ScrollPage(true);
    m_t.Frm().Set_TextBox();
}

void CellMovement::PageDown()
{
    ScrollPage(false);
    m_t.Frm().Set_TextBox();
}

void CellMovement::Home()
{
    GridControl& g = m_t.grid();
    // Decided by iCurCol, not by the grid's column.
    g.setCol(iCurCol == 1 ? g.Cols() - 1 : 1);
}
