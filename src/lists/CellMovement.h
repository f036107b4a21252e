#pragma once

#include <QString>

class Transcription;

// The moves of the grid's current cell that the entry boxes make on Tab, Enter, Backspace, the arrows,
// Home and the page keys. Setting the grid's row or column runs the main window's cell-entry step, which
// validates the cell left and lays the right box over the new cell; a move of both row and column sets the
// row first with events suppressed, so that the step runs once, for the destination.
class CellMovement
{
public:
    explicit CellMovement(Transcription& t) : m_t(t) {}

    // One cell forward (one row down in vertical-tab mode unless bIgnoreVerticals); past the last column to
    // column 1 of the next row; past the last row a row is appended unless the last row is blank. In the
    // surname column a special row's text ("+" or "#") goes straight to column 1 of the next row.
    // boxText: the text of the open box.
    void Incr_Cell(const QString& boxText, bool bIgnoreVerticals = false);
    // One cell back (one row up in vertical-tab mode), over the hidden volume column; never above row 2.
    void Decr_Cell();
    // Backspace in an empty cell: back one column (two over the hidden volume column), from column 1 to the
    // last column of the row above; in vertical-tab mode one row up.
    void BackspaceMove();
    // Left with the caret at the start: like BackspaceMove without the vertical-tab rule.
    void LeftMove();
    // One row up, never above row 2: false when already there.
    bool Up();
    // One row down; at the last row a row is appended unless it is blank.
    void Down();
    // A page up (or down) from the top row, made the top row: the row at least 2 (at most the last row).
    void ScrollPage(bool up);
    // ScrollPage, then the box of the current cell placed again.
    void PageUp();
    void PageDown();
    // Column 1, or the last column when already in column 1.
    void Home();
    // Moves to (row, col) as the class comment says.
    void MoveTo(int r, int c);

private:
    Transcription& m_t;
};
