// The row half of Transcription: page line, row numbers and colours, insert, delete and undo, counting,
// the ditto, scrolling.

#include "Transcription.h"

#include "BusyPointer.h"
#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "GridControl.h"
#include "MarkerRows.h"
#include "Project.h"
#include "Prompter.h"
#include "ShowStatus.h"
#include "VerticalScrollBar.h"
#include "clsEvents.h"

#include <QVector>
#include <algorithm>

namespace {

// The number a row-number cell shows; 0 when it holds none.
int numberIn(const QString& text)
{
    // Trims the text and reads it as an integer, so " 12 " gives 12, while "", "12a" or "3.5" fail
    // the parse and give 0.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Accepts any trimmed text that parses as a double, such as "7" or "3.5"; CountRows uses it to
// tell a numeric page label from one with a suffix.
bool isNumeric(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

int Transcription::faIndex(int Row, int Col) const
{
    // Row-major flat index of a cell: with 10 columns, row 3 column 2 gives 32.
    return grid().Cols() * Row + Col;
}

int Transcription::RowsVisible() const
{
    // Row 0's height is the unit. A 400-pixel grid with 20-pixel rows holds 20 rows, 19 after the
    // title row. A zero title height returns 0 instead of dividing by zero.
    const int title = grid().RowHeight(0);
    return title > 0 ? grid().Height() / title - 1 : 0;
}

int Transcription::FirstRowNumber() const
{
    // Mode 0 numbers from 1 and mode 1 from the header line count plus one, so 5 header lines give
    // 6. Any other mode gives 0; RenumberAllRows treats mode 2 as data-row numbering.
    switch (m_project.RowNumberingMode()) {
    case 0:
        return 1;
    case 1:
        return m_project.HeaderLines() + 1;
    default:
        return 0;
    }
}

int Transcription::GetRowNumber(int lRow) const
{
    // Rows past the end read as 0 instead of indexing outside the grid.
    if (lRow >= grid().Rows())
        return 0;
    return numberIn(grid().TextMatrix(lRow, 0));
}

void Transcription::colourPageLine(int row)
{
    GridControl& g = grid();
    // Column 1 of the page line takes the special colour and the data columns go white; column 0
    // keeps its colour.
    g.setCellBackColorAt(row, 1, SpecialCellColour);
    for (int c = 2; c < g.Cols(); ++c)
        g.setCellBackColorAt(row, c, White);
}

void Transcription::AddLine1()
{
    GridControl& g = grid();
    g.setTextMatrix(1, 0, QString::number(FirstRowNumber()));
    // An unset length (below 1) is taken from the current page number, so later page lines pad to
    // the same width.
    if (m_project.PageNumberLength() < 1)
        m_project.setPageNumberLength(m_project.PageNumber().size());
    // Pads with four zeros, then keeps the rightmost characters: page "7" with length 3 gives
    // "00007".right(3), so "+PAGE,007".
    const QString padded = QStringLiteral("0000") + m_project.PageNumber();
    g.setTextMatrix(1, 1, QStringLiteral("+PAGE,") + padded.right(m_project.PageNumberLength()));
    {
        const EventsOffGuard quiet(appEvents());
        g.setCellBackColorAt(1, 1, SpecialCellColour);
        // Row 0 is the title and row 1 the page line, so fewer than 3 rows means no data row yet;
        // AddRow supplies row 2.
        if (g.Rows() < 3)
            AddRow();
    }
    SetColumnWidths();
}

void Transcription::RenumberAllRows(int lstart)
{
    const BusyPointer busy;
    const EventsOffGuard quiet(appEvents());
    GridControl& g = grid();
    // The caller's redraw setting is saved and put back, so a caller that already turned drawing
    // off keeps it off.
    const bool redraw = g.Redraw();
    g.setRedraw(false);
    g.setTextMatrix(1, 0, QString::number(FirstRowNumber()));
    // Numbering never starts above row 2 and carries on from the number shown in the row before
    // the start. If row 4 shows 7, row 5 gets 8.
    const int start = std::max(lstart, 2);
    const bool dataRowsOnly = m_project.RowNumberingMode() == 2;
    int n = start - 1 >= 1 ? numberIn(g.TextMatrix(start - 1, 0)) : 0;
    for (int i = start; i < g.Rows(); ++i) {
        const QStringView first = g.TextAt(i, 1);
        // With data-row numbering, a row whose column 1 starts with "+" or "#" repeats the
        // previous number: 10, then "+PAGE" 10, then the next data row 11.
        if (!(dataRowsOnly && (first.startsWith(QLatin1Char('+')) || first.startsWith(QLatin1Char('#')))))
            ++n;
        g.setTextMatrix(i, 0, QString::number(n));
        // Each renumbered row is recoloured, so stripes follow the rows' new positions after an
        // insert or a delete.
        ColourRow(i);
    }
    g.setRedraw(redraw);
}

void Transcription::ColourRow(int lRowNum)
{
    const EventsOffGuard quiet(appEvents());
    GridControl& g = grid();
    // Odd rows are white and even rows striped; with stripes off every row is white.
    int colour = lRowNum % 2 == 1 ? White : StripeColour;
    if (!m_project.Stripes())
        colour = White;
    int first = colour;
    // A special row shows the special colour in its first column and white elsewhere, whatever the
    // stripe setting.
    if (MarkerRows::IsSpecialText(g.TextAt(lRowNum, 1))) {
        first = SpecialCellColour;
        colour = White;
    }
    g.setRowBackColours(lRowNum, first, colour);
}

void Transcription::AddRow()
{
    GridControl& g = grid();
    g.setRows(g.Rows() + 1);
    const int last = g.Rows() - 1;
    // The new last row is numbered one above the row before it ("41" gives "42") whatever the
    // numbering mode.
    g.setTextMatrix(last, 0, QString::number(numberIn(g.TextMatrix(last - 1, 0)) + 1));
    ColourRow(last);
    changeMonitor().Changed();
    UpdateScrollBar();
}

void Transcription::InsertRow(int Prerow)
{
    const EventsOffGuard quiet(appEvents());
    GridControl& g = grid();
    // The empty row goes in at Prerow and pushes the rows below it down. Renumbering starts one
    // above the grid's current row, clamped to row 2. UpdateValidation then shifts the per-row
    // marks to match.
    g.AddItem(QString(), Prerow);
    UpdateScrollBar();
    changeMonitor().Changed();
    RenumberAllRows(g.Row() - 1);
    ColourRow(Prerow);
    UpdateValidation(Prerow, true);
    g.setRow(Prerow);
    g.setCol(1);
}

void Transcription::DeleteRow(int aRow)
{
    GridControl& g = grid();
    // Keeps the title, the page line and at least one data row.
    if (g.Rows() < 4) {
        AppMsgBox(QStringLiteral("Can't Delete the last row"), Prompter::Exclamation, AppTitle);
        return;
    }
    // A blank row goes without asking. A row with data is painted in the delete colour while the
    // question is open, then its saved colours (index c-1 for column c) are restored before the
    // answer is acted on.
    bool remove = IsRowBlank(aRow);
    if (!remove) {
        const EventsOffGuard quiet(appEvents());
        QVector<int> back;
        QVector<int> fore;
        for (int c = 1; c < g.Cols(); ++c) {
            back.append(g.CellBackColorAt(aRow, c));
            fore.append(g.CellForeColorAt(aRow, c));
            g.setCellBackColorAt(aRow, c, DeleteMarkColour);
            g.setCellForeColorAt(aRow, c, 0);
        }
        const int answer = AppMsgBox(QStringLiteral("There is data in Row ") + g.TextMatrix(aRow, 0) +
                                         QStringLiteral(" ! Delete anyway?"),
                                     Prompter::YesNo, AppTitle + QStringLiteral(" Delete Row!"));
        for (int c = 1; c < g.Cols(); ++c) {
            g.setCellBackColorAt(aRow, c, back[c - 1]);
            g.setCellForeColorAt(aRow, c, fore[c - 1]);
        }
        remove = answer == Prompter::Yes;
    }
    if (remove) {
        sUndoRow.clear();
        // The one-level undo keeps every column including the number, plus one empty entry, so its
        // size is Cols()+1. UndoDeleteRow checks that size against the grid's current column
        // count.
        for (int c = 0; c < g.Cols(); ++c)
            sUndoRow.append(g.TextMatrix(aRow, c));
        sUndoRow.append(QString());
        bUndoValid = true;
        g.RemoveItem(aRow);
        UpdateValidation(aRow, false);
        // If the current row was the deleted one, the current row steps up one.
        if (aRow == lCurRow)
            --lCurRow;
        RenumberAllRows(g.Row() - 1);
    }
    // Keeps the grid's current row inside the shortened grid.
    if (g.Row() >= g.Rows())
        g.setRow(g.Rows() - 1);
    changeMonitor().Changed();
    UpdateScrollBar();
}

void Transcription::UndoDeleteRow(int lRow)
{
    GridControl& g = grid();
    // Column 0 is not restored; renumbering writes it. Success or not, the undo is then spent and
    // the snapshot reset.
    if (bUndoValid && g.Cols() == sUndoRow.size() - 1) {
        InsertRow(lRow);
        {
            const EventsOffGuard quiet(appEvents());
            for (int c = 1; c < g.Cols(); ++c)
                g.setTextMatrix(lRow, c, sUndoRow.at(c));
        }
        // The row may be a special row: its number (data-row numbering) and colour follow its text.
        RenumberAllRows(lRow - 1);
    } else {
        AppMsgBox(QStringLiteral("No valid row to restore"), Prompter::Information, AppTitle);
    }
    bUndoValid = false;
    sUndoRow = QStringList{QString(), QString()};
}

int Transcription::CountRows()
{
    // The grid keeps the rows whose column 1 begins with "+" or "#" as they change, so a row move costs a
    // visit of the page rows only, not a pass over every row of the batch.
    const GridControl& g = grid();
    const std::vector<int>& plus = g.PlusRows();
    const std::vector<int>& hash = g.HashRows();
    const int lastRow = g.Rows() - 1;
    // The number of rows from row 1 to the last, less the marker rows. std::upper_bound needs both
    // lists in ascending order. With rows 0 to 19, plus rows {1,8} and hash rows {12}, total is
    // 19-3=16. At current row 10, rows 1 to 10 less the two plus rows give 8.
    const int total = std::max(0, lastRow) - static_cast<int>(plus.size() + hash.size());
    const int current = std::min(g.Row(), lastRow);
    const auto atOrAbove = [current](const std::vector<int>& rows) {
        return static_cast<int>(std::upper_bound(rows.begin(), rows.end(), current) - rows.begin());
    };
    const int upToCurrent = current < 1 ? 0 : current - atOrAbove(plus) - atOrAbove(hash);

    int lastPage = 0;
    QString pageText;
    for (const int r : plus) {
        // Only page breaks up to the last entered row count toward the last page.
        if (r > lEnteredRow)
            break;
        const QString text = g.TextMatrix(r, 1);
        if (!MarkerRows::IsPageBreak(text))
            continue;
        // Drops the first six characters, the length of the "+PAGE," prefix AddLine1 writes. An
        // empty label counts up one from the last page. A numeric label sets the page. Otherwise
        // the last character is dropped, so "12A" gives 12 and "A" counts up.
        const QString p = text.mid(6).trimmed();
        pageText = p;
        if (p.isEmpty()) {
            ++lastPage;
            pageText = QString::number(lastPage);
        } else if (isNumeric(p)) {
            lastPage = numberIn(p);
        } else {
            const QString number = p.left(p.size() - 1).trimmed();
            if (number.isEmpty())
                ++lastPage;
            else if (isNumeric(number))
                lastPage = numberIn(number);
        }
    }
    m_project.setDataLines(total);
    ShowStatus().ShowPanel3(QStringLiteral("Datarows = ") + QString::number(total));
    m_project.setLastPageString(pageText);
    return upToCurrent;
}

QString Transcription::GetPreviousName(int lRow) const
{
    const GridControl& g = grid();
    int r = lRow - 1;
    // Walks up past special rows to the nearest data row, never above row 2; with none left the
    // name is empty.
    while (r >= 2 && MarkerRows::IsSpecialText(g.TextMatrix(r, 1)))
        --r;
    if (r < 2)
        return QString();
    QString text = g.TextMatrix(r, iCurCol);
    // In the district column the volume code is appended after a comma when the volume is not part
    // of the district.
    if (iCurCol == colDistrict && !m_project.VolInDist())
        text += QLatin1Char(',') + GetVolumeCode(r);
    return text;
}

bool Transcription::IsRowBlank(int Row) const
{
    const GridControl& g = grid();
    // Column 0 holds the row number, so only columns 1 onward count; whitespace-only cells are
    // blank.
    for (int c = 1; c < g.Cols(); ++c)
        if (!QStringView(g.TextAt(Row, c)).trimmed().isEmpty())
            return false;
    return true;
}

void Transcription::PositionGrid(int lNewRow, bool bMakeTop)
{
    GridControl& g = grid();
    if (g.RowIsVisible(lNewRow) && !bMakeTop)
        return;
    // Moving up puts the row at the top; moving down makes it the last visible row: row 50 with 19
    // visible rows gives top 32. bMakeTop always puts it at the top.
    int top = lNewRow < g.TopRow() ? lNewRow : lNewRow - RowsVisible() + 1;
    if (bMakeTop)
        top = lNewRow;
    g.setScrollBars(2);
    {
        const EventsOffGuard quiet(appEvents());
        g.setTopRow(top);
        g.Refresh();
        g.setScrollBars(0);
        // The separate scroll bar is moved with events off, so its change does not scroll the grid
        // again.
        if (ScrollBar().Value() != lNewRow)
            ScrollBar().setValue(lNewRow);
    }
}

void Transcription::ScrollGrid(int lNewRow, bool bMakeTop)
{
    GridControl& g = grid();
    g.setScrollBars(2);
    // Unless bMakeTop is set, the top row never goes above row 2.
    g.setTopRow(bMakeTop ? lNewRow : std::max(lNewRow, 2));
    g.setScrollBars(0);
    g.setRow(lNewRow);
}

void Transcription::UpdateScrollBar()
{
    // The maximum is the last row index. Only the value change is made with events off.
    ScrollBar().setMax(grid().Rows() - 1);
    const EventsOffGuard quiet(appEvents());
    ScrollBar().setValue(grid().Row());
}
