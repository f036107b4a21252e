#pragma once

#include <QString>

class GridControl;

// The text search of the input grid: the text, the options and the search position, kept between
// searches. A search walks down a column from the row below its position to the last row and goes on from
// row 2; with "All Columns" it then takes the next column (after the last, column 1). Row 1 (the page line)
// and column 0 are never searched. The search gives up at its start cell (the grid's current cell when the
// find text was last read), and in any case after one pass over the cells it walks, with the message "The
// search text was not found".
class Searcher
{
public:
    Searcher() = default;

    // The grid searched (not owned).
    void setgrid(GridControl* flexgrid) { m_grid = flexgrid; }
    GridControl* grid() const { return m_grid; }

    void setFindInCol(bool bFindinCol) { m_FindInCol = bFindinCol; }
    bool FindInCol() const { return m_FindInCol; }
    // The text to find, as given; what is looked for is the text trimmed (upper-cased unless MatchCase).
    void setFindText(const QString& sFind);
    // Returns the text and makes the grid's current cell the start cell of the next search.
    QString FindText();
    void setMatchCase(bool bMatchCase);
    bool MatchCase() const { return m_MatchCase; }
    bool Found() const { return m_Found; }
    int FoundRow() const { return m_FoundRow; }
    int FoundCol() const { return m_FoundCol; }
    // The start cell (0, 0 until the find text was first read).
    int StartRow() const { return m_lStartRow; }
    int StartCol() const { return m_lStartCol; }

    // Starts a search at the grid's current cell.
    bool Find();
    // Goes on from the search position. Before any search was set up it only beeps.
    bool FindNext();

    // The row of the next cell in column iCol, below lCurRow and on from row 2 after the last row, that is
    // blank after trimming; special rows ("+", "#") are skipped and every row is looked at once at most.
    // 0 when there is none besides lCurRow's own.
    static int FindEmptyRow(const GridControl& grid, int lCurRow, int iCol);
    // The page-break row to go to for "Find Start of Page" from the current row: the nearest row above
    // (row 1 included) whose first cell begins with "+PAGE" and is longer than 4 characters, leaving out the
    // row directly above; 0 when there is none or the current row is 2 or less.
    static int FindPageStart(const GridControl& grid, int currentRow);

    static inline const QString NotFoundMessage = QStringLiteral("The search text was not found");
    static inline const QString FindTitle = QStringLiteral("Find");

private:
    bool AdvanceCell();
    bool CellMatches() const;
    void setKey();

    GridControl* m_grid = nullptr;
    QString m_FindText;
    QString m_sSearchKey;
    bool m_FindInCol = false;
    bool m_MatchCase = false;
    bool m_Found = false;
    int m_FoundRow = 0;
    int m_FoundCol = 0;
    int m_lStartRow = 0;
    int m_lStartCol = 0;
};
