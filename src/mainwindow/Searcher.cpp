/*
 * Searches the input grid column by column for a substring and keeps the found cell and the start
 * cell between calls. setFindText and setMatchCase rebuild the search key. FindText also takes the
 * start cell from the grid, and FindNext calls it on every search, so each walk stops where the
 * grid's cursor stood when that search began. Find moves the search position to the current cell
 * before going on. The two static helpers use no searcher state.
 */
#include "Searcher.h"

#include "CommonRoutines.h"
#include "GridControl.h"
#include "Prompter.h"
#include "clsEvents.h"

#include <algorithm>

void Searcher::setFindText(const QString& sFind)
{
    m_FindText = sFind;
    setKey();
}

QString Searcher::FindText()
{
    if (m_grid) {
        // Reading the text has a side effect: the grid's current cell becomes the cell at which
        // the next walk stops.
        m_lStartRow = m_grid->Row();
        m_lStartCol = m_grid->Col();
    }
    return m_FindText;
}

void Searcher::setMatchCase(bool bMatchCase)
{
    m_MatchCase = bMatchCase;
    setKey();
}

void Searcher::setKey()
{
    // The key is built once here, so that CellMatches only has to upper-case the cell text.
    m_sSearchKey = m_MatchCase ? m_FindText.trimmed() : m_FindText.trimmed().toUpper();
}

bool Searcher::Find()
{
    if (m_grid) {
        m_FoundRow = m_grid->Row();
        m_FoundCol = m_grid->Col();
    }
    return FindNext();
}

bool Searcher::FindNext()
{
    // A start cell of 0,0 means FindText was never read. This test comes before the FindText call
    // below, so until the text has been read from outside, even Find only beeps.
    if (m_lStartRow == 0 && m_lStartCol == 0) {
        BeepIfOn();
        return false;
    }
    // This FindText call moves the start cell to the grid's current cell.
    if (!m_grid || FindText().isEmpty())
        return false;
    m_Found = false;
    const int rows = m_grid->Rows();
    const int cols = m_grid->Cols();
    // With 2 rows or fewer there is no row 2, and with 1 column or fewer there is no column 1, so
    // there is no cell to search.
    if (rows <= 2 || cols <= 1) {
        AppMsgBox(NotFoundMessage, Prompter::Exclamation, FindTitle);
        return false;
    }
    const EventsOffGuard quiet(appEvents());
    // Rows may have gone since the last search: the position is brought inside the grid first.
    m_FoundRow = std::clamp(m_FoundRow, 1, rows - 1);
    m_FoundCol = std::clamp(m_FoundCol, 1, cols - 1);
    // One pass: each cell of the walk is visited once at most, whether or not the walk meets the start cell.
    const long long cells = static_cast<long long>(rows - 2) * (m_FindInCol ? 1 : cols - 1);
    for (long long step = 0; step < cells; ++step) {
        if (!AdvanceCell())
            break;
        if (CellMatches()) {
            m_Found = true;
            return true;
        }
    }
    AppMsgBox(NotFoundMessage, Prompter::Exclamation, FindTitle);
    return false;
}

bool Searcher::AdvanceCell()
{
    // Rows wrap to 2, so row 1 is never visited; columns wrap to 1, so column 0 is never visited.
    ++m_FoundRow;
    if (m_FoundRow >= m_grid->Rows()) {
        m_FoundRow = 2;
        if (!m_FindInCol) {
            ++m_FoundCol;
            if (m_FoundCol >= m_grid->Cols())
                m_FoundCol = 1;
        }
    }
    // Returns false on reaching the start cell, so that cell itself is never tested.
    return !(m_FoundRow == m_lStartRow && m_FoundCol == m_lStartCol);
}

bool Searcher::CellMatches() const
{
    const QString text = m_grid->TextMatrix(m_FoundRow, m_FoundCol);
    if (m_MatchCase)
        return text.contains(m_sSearchKey);
    return text.toUpper().contains(m_sSearchKey);
}

int Searcher::FindEmptyRow(const GridControl& grid, int lCurRow, int iCol)
{
    const int rows = grid.Rows();
    if (iCol < 1 || iCol >= grid.Cols() || rows <= 2)
        return 0;
    // A lCurRow of 0 or 1 gives a row below 2, which the wrap below turns into row 2.
    int r = lCurRow + 1;
    // Each data row is looked at once at most; the walk also ends at lCurRow when that is a data row.
    for (int visited = 0; visited < rows - 2; ++visited) {
        if (r >= rows || r < 2)
            r = 2;
        if (r == lCurRow)
            return 0;
        const QString first = grid.TextMatrix(r, 1);
        // Rows whose first cell begins with "+" or "#" never count as empty.
        const bool special = first.startsWith(QLatin1Char('+')) || first.startsWith(QLatin1Char('#'));
        if (!special && grid.TextMatrix(r, iCol).trimmed().isEmpty())
            return r;
        ++r;
    }
    return 0;
}

int Searcher::FindPageStart(const GridControl& grid, int currentRow)
{
    if (currentRow <= 2)
        return 0;
    // The walk starts above currentRow, or at the last row when currentRow lies past the grid. Row
    // currentRow-1 is passed over, so from row 10 with "+PAGE" lines at 9 and 4, the result is 4.
    for (int r = std::min(currentRow, grid.Rows()) - 1; r >= 1; --r) {
        if (r == currentRow - 1)
            continue;
        const QString first = grid.TextMatrix(r, 1).toUpper();
        if (first.size() > 4 && first.startsWith(QLatin1String("+PAGE")))
            return r;
    }
    return 0;
}
