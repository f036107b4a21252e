#pragma once

#include "GridModel.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

class QRect;
class QTableView;

// The input grid as the program addresses it: a table view over a model of our own (GridModel).
//
// Coordinates are the program's own: row 0 is the fixed title row (shown as the table's column headers),
// column 0 the fixed number column (shown as the row headers), data cells start at row 1, column 1. A cell
// is also reachable by its flat index, Cols() x row + col. Sizes are in twips, colours are the stored
// blue-green-red integers (red in the low byte); both are converted at the widget edge.
class GridControl : public QObject
{
    Q_OBJECT

public:
    // Column alignment codes: horizontal third (left, centre, right) x vertical third (top, centre, bottom).
    enum Alignment : int {
        LeftTop = 0,
        LeftCenter = 1,
        LeftBottom = 2,
        CenterTop = 3,
        CenterCenter = 4,
        CenterBottom = 5,
        RightTop = 6,
        RightCenter = 7,
        RightBottom = 8,
    };
    static constexpr int White = 0xFFFFFF;
    static constexpr int Black = 0;

    // Works on the given view, or on a view of its own when none is given (owned then). The view is given
    // the grid's own model and never edits.
    explicit GridControl(QTableView* table = nullptr, QObject* parent = nullptr);
    ~GridControl() override;
    GridControl(const GridControl&) = delete;
    GridControl& operator=(const GridControl&) = delete;

    // The view: its rows and columns are the data cells (grid row r is view row r - 1, grid column c view
    // column c - 1); the titles are its horizontal header, the row numbers its vertical header.
    QTableView* widget() const;
    GridModel* model() const { return m_model; }

    // Row and column counts, the fixed title row and number column included (at least 1 each).
    int Rows() const;
    void setRows(int n);
    int Cols() const;
    void setCols(int n);

    // The current cell (row 1.., column 1..).
    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int col);

    // The first scrollable row shown under the title row.
    int TopRow() const;
    void setTopRow(int row);

    QString TextMatrix(int row, int col) const;
    // The same text without a copy, for reading many cells; valid only until the grid next changes.
    QStringView TextAt(int row, int col) const;
    // The rows from 1 whose column-1 text begins with "+" / with "#", in ascending order (kept as the texts
    // change: no pass over the grid).
    const std::vector<int>& PlusRows() const;
    const std::vector<int>& HashRows() const;
    void setTextMatrix(int row, int col, const QString& text);
    QString TextArray(int index) const;
    void setTextArray(int index, const QString& text);
    // Text of the current cell.
    QString Text() const;
    void setText(const QString& text);

    // Colours of the current cell, and of any cell by address.
    int CellBackColor() const;
    void setCellBackColor(int bgr);
    int CellForeColor() const;
    void setCellForeColor(int bgr);
    int CellBackColorAt(int row, int col) const;
    void setCellBackColorAt(int row, int col, int bgr);
    int CellForeColorAt(int row, int col) const;
    void setCellForeColorAt(int row, int col, int bgr);
    // Column 1 of a data row gets the background `first`, the columns after it `rest`: the same as
    // setCellBackColorAt for each of them, without going cell by cell.
    void setRowBackColours(int row, int first, int rest);

    // Column width in twips: 0 hides the column, -1 gives the default width.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // Every column's width at once (column 0 first; 0 hides, -1 the default), shared out in pixels from
    // the grid's left edge so that the columns together are as wide as their twips together.
    void setColWidths(const std::vector<int>& twips);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int code);
    // Row height in twips (row 0 is the title row).
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);

    // The size of the grid's cell area (inside its frame) in twips.
    int Width() const;
    int Height() const;
    void setWidth(int twips);
    void setHeight(int twips);

    QFont Font() const;
    void setFont(const QFont& font);

    // Inserts a row at index (1..Rows(), Rows() appends); the text fills its cells from column 0,
    // separated by tabs. The current cell keeps its row and column numbers.
    void AddItem(const QString& text, int index);
    // Removes the row at index (1..Rows()-1); the current cell keeps its numbers where it still exists.
    void RemoveItem(int index);
    // Empties every cell, the titles included, and clears the cell colours.
    void Clear();
    // Writes a row's texts at once from column firstCol on (as far as the row reaches); the same as
    // setTextMatrix for each of them.
    void setRowTexts(int row, int firstCol, const QStringList& texts);
    // Every cell's text at this moment (copying no text; see GridModel::Texts).
    GridModel::Texts Texts() const;

    // True when the row is wholly in view.
    bool RowIsVisible(int row) const;

    bool Redraw() const;
    void setRedraw(bool on);
    // The grid's own scroll bars: 0 none, 2 vertical.
    int ScrollBars() const;
    void setScrollBars(int which);
    void Refresh();

    // The current cell's place inside the grid, in twips from the grid's top-left corner.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;

    // A cell's rectangle in pixels, in the coordinates of the view's viewport (where the entry boxes
    // live); an empty rectangle for the title row, the number column and cells outside the grid.
    QRect CellRectPixels(int row, int col) const;
    // The row and column under the mouse when it was last seen over the grid: row 0 is the title row,
    // column 0 the number column; -1 beyond the last row or column.
    int MouseRow() const;
    int MouseCol() const;

Q_SIGNALS:
    // The current cell moved (by the user or by code).
    void RowColChange();
    // The top row changed.
    void Scroll();

private:
    int titleHeightPixels() const;
    int visibleDataRows() const;
    // A column's width: `twips` 0 hides it, less than 0 gives the default width, more gives `pixels`.
    void applyColWidth(int col, int twips, int pixels);
    void setCurrentCell(int row, int col);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QTableView* m_table;
    GridModel* m_model;
    bool m_ownsTable;
    // Moves made by inserting or removing rows are not the user's: no RowColChange for them.
    bool m_quietMoves = false;
    std::vector<int> m_alignment; // per column, column 0 included
    int m_topRow = 1;
    int m_scrollBars = 2;
    bool m_redraw = true;
    int m_rowHeightPixels;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
};
