// Moving the current cell, filling a value down or up the column, placing an entry box over the cell, and
// giving the keyboard focus back to the entry box that shows.

#include "Transcription.h"

#include "BusyPointer.h"
#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "GridControl.h"
#include "ListServices.h"
#include "MainWindowServices.h"
#include "NumericText.h"
#include "Project.h"
#include "Prompter.h"
#include "MarkerRows.h"
#include "TextMeasurer.h"
#include "VerticalScrollBar.h"
#include "clsEvents.h"
#include "clsWorkFile.h"

#include <QCoreApplication>
#include <QFont>
#include <cmath>

namespace {

const QString kInvalidFill = QStringLiteral("Can't fill with invalid entry - please correct it first");

// Runs GiveFocusBack when a fill ends, whichever way it ends, while events are still suppressed.
class FocusBackOnExit
{
public:
    explicit FocusBackOnExit(Transcription& t) : m_t(t) {}
    ~FocusBackOnExit() { m_t.GiveFocusBack(); }
    FocusBackOnExit(const FocusBackOnExit&) = delete;
    FocusBackOnExit& operator=(const FocusBackOnExit&) = delete;

private:
    Transcription& m_t;
};

} // namespace

// Directions are 1 previous cell, 2 next cell, 3 row above, 4 row below. With a vertical tab,
// directions 1 and 2 step rows and keep the column. lRow comes back 0 when no move is made, and
// icol is then left untouched. Any other direction keeps the current cell but still repositions to
// it.
void Transcription::FindNextCell(int iDirection, int& lRow, int& icol)
{
    GridControl& g = grid();
    int r = g.Row();
    int c = g.Col();
    const int lastCol = g.Cols() - 1;
    const bool vertical = Frm().VerticalTab();
    switch (iDirection) {
    // Horizontal example: row 5, column 1 gives column 0, which is below 1, so the cell wraps to
    // the last column of row 4. Rows below 2 are not data rows, so stepping into them is refused.
    case 1:
        if (vertical) {
            --r;
        } else if (--c < 1) {
            c = lastCol;
            --r;
        }
        if (r < 2) {
            lRow = 0;
            BeepIfOn();
            return;
        }
        break;
    case 2:
        if (vertical) {
            ++r;
        } else if (++c > lastCol) {
            c = 1;
            ++r;
        }
        // Past the last row, a new row is added only when the last row holds something, so
        // repeated moves cannot pile up blank rows.
        if (r >= g.Rows()) {
            if (IsRowBlank(g.Rows() - 1)) {
                lRow = 0;
                BeepIfOn();
                return;
            }
            AddRow();
            r = g.Rows() - 1;
        }
        break;
    case 3:
        // Row 2 is the first data row, so there is nothing above row 2 to move to.
        if (r < 3) {
            lRow = 0;
            BeepIfOn();
            return;
        }
        --r;
        break;
    case 4:
        if (r < g.Rows() - 1) {
            ++r;
        } else {
            // Same rule as direction 2, but without the beep.
            if (IsRowBlank(r)) {
                lRow = 0;
                return;
            }
            AddRow();
            r = g.Rows() - 1;
        }
        break;
    default:
        break;
    }
    PositionGrid(r);
    g.setCol(c);
    g.setRow(r);
    lRow = g.Row();
    icol = g.Col();
}

bool Transcription::fillProtected(int lRow, int icol) const
{
    // A page break, marker or comment lives in the first cell of its row; a fill never replaces it.
    return icol == colSurname && lRow >= 2 && lRow < grid().Rows() &&
           MarkerRows::IsSpecialText(cellText(lRow, 1));
}

bool Transcription::fillValueAccepted(int lRow, int icol, const QString& sText, QString& cell)
{
    GridControl& g = grid();
    // The trimmed text is written first because ValidateBox checks what the cell holds. A rejected
    // value stays in the cell.
    g.setTextMatrix(lRow, icol, sText.trimmed());
    QString message;
    // Only a result of 3 counts as valid.
    if (ValidateBox(icol, lRow, false, message) != 3) {
        AppMsgBox(kInvalidFill, Prompter::Critical, AppTitle);
        return false;
    }
    // The check may have re-cased the value; the copies take the text the cell now holds.
    cell = g.TextMatrix(lRow, icol);
    if (cell.startsWith(QLatin1Char('#')) || cell.startsWith(QLatin1Char('+'))) {
        AppMsgBox(
            QStringLiteral("Can't fill on a ") +
                (cell.startsWith(QLatin1Char('+')) ? QStringLiteral("+PAGE") : QStringLiteral("comment")) +
                QStringLiteral(" line"),
            Prompter::Critical, AppTitle);
        return false;
    }
    return true;
}

void Transcription::FillDown(const QString& sText)
{
    const EventsOffGuard quiet(appEvents());
    // Declared after quiet, so it is destroyed first and focus moves back while events are still
    // off; swapping the two lines would move focus with events already back on.
    const FocusBackOnExit focus(*this);
    GridControl& g = grid();
    const int col = iCurCol;
    const int start = lCurRow;
    QString cell;
    if (!fillValueAccepted(start, col, sText, cell))
        return;

    // Cancel, a blank answer, non-numeric text or more than 1000 all end the fill silently. The
    // guards still return focus and lift the event suppression.
    QString answer = QStringLiteral("0");
    if (!prompter().inputBox(QStringLiteral("How many copies of \"") + cell +
                                 QStringLiteral("\" do you want inserting?\nMaximum is 1000."),
                             AppTitle + QStringLiteral(" FillDown"), answer))
        return;
    if (answer.trimmed().isEmpty() || !NumericText::IsNumeric(answer) || NumericText::Val(answer) > 1000)
        return;
    int copies = 0;
    if (!NumericText::WholeNumber(answer, copies))
        copies = 0; // far below zero: nothing to fill

    // With zero copies, the loop is skipped, but the change flag, the scroll bar and the cursor
    // are still updated below.
    if (copies >= 1) {
        bool insert = true;
        // The question is asked only when rows exist below start; otherwise every copy goes into a
        // new row.
        if (start < g.Rows() - 1) {
            const QString choice = prompter().customBox(
                QStringLiteral("There are existing rows below this one.\nDo you want to insert \"") + cell +
                    QStringLiteral("\" into those Existing Rows,\n or Insert New Rows?"),
                32514, AppTitle, {QStringLiteral("Use Existing Rows"), QStringLiteral("Insert New Rows")});
            insert = choice != QLatin1String("Use Existing Rows");
        }
        const BusyPointer busy;
        QCoreApplication::processEvents();
        g.setRedraw(false);
        // Example: start 10 with 3 copies fills rows 11 to 13. A row past the end is inserted even
        // when existing rows were chosen.
        for (int i = 1; i <= copies; ++i) {
            const int r = start + i;
            if (insert || r >= g.Rows())
                InsertRow(r);
            if (!fillProtected(r, col))
                g.setTextMatrix(r, col, cell);
            // Each row is stored as it is filled, so the work store keeps up with the grid row by
            // row.
            if (workFile())
                workFile()->SaveRowToWork(r);
        }
    }
    g.setRedraw(true);
    changeMonitor().Changed();
    ScrollBar().setMax(g.Rows() - 1);
    g.setRow(qMax(1, g.Row() - 1));
    g.setRow(start);
    g.setCol(col);
}

void Transcription::FillUp(const QString& sText)
{
    const EventsOffGuard quiet(appEvents());
    const FocusBackOnExit focus(*this);
    GridControl& g = grid();
    const int col = iCurCol;
    const int start = lCurRow;
    // Row 2 is the first data row, so a fill from it or above has no rows to fill.
    if (start <= 2) {
        BeepIfOn();
        return;
    }
    QString cell;
    if (!fillValueAccepted(start, col, sText, cell))
        return;

    // Rows 2 through start-1 can be filled. Example: start 7 allows 5 copies, filling rows 6 down
    // to 2.
    const int maximum = start - 2;
    QString answer = QStringLiteral("0");
    if (!prompter().inputBox(QStringLiteral("How many copies of \"") + cell +
                                 QStringLiteral("\" do you want inserting?\nMaximum is ") +
                                 QString::number(maximum),
                             AppTitle + QStringLiteral(" FillUp"), answer) ||
        answer.isEmpty())
        return;
    if (!NumericText::IsNumeric(answer)) {
        AppMsgBox(QStringLiteral("Must be a number in the range 1 to ") + QString::number(maximum),
                  Prompter::Critical, AppTitle);
        return;
    }
    // Rounded to the nearest whole number, so 2.4 gives 2, while 0 or a negative answer ends
    // silently.
    const double wanted = std::nearbyint(NumericText::Val(answer));
    if (wanted <= 0)
        return;
    if (wanted > maximum) {
        AppMsgBox(QStringLiteral("There are insufficient rows available to insert that many copies"),
                  Prompter::Critical, AppTitle);
        return;
    }
    const int copies = static_cast<int>(wanted);
    // Only the first row that holds data triggers the question. Answering No abandons the whole
    // fill; answering Yes overwrites that row and every later one. Column 0 supplies the row label
    // for the message.
    for (int r = start - 1; r >= start - copies; --r) {
        if (fillProtected(r, col) || g.TextMatrix(r, col).trimmed().isEmpty())
            continue;
        const int overwrite = AppMsgBox(QStringLiteral("There is data in row ") + g.TextMatrix(r, 0) +
                                            QStringLiteral(", do you want to overwrite it?"),
                                        Prompter::YesNo | Prompter::Question, AppTitle);
        if (overwrite != Prompter::Yes)
            return;
        break;
    }
    g.setRedraw(false);
    // Existing rows are overwritten in place and none are inserted. The whole grid is then saved
    // to the work store at once rather than row by row.
    for (int r = start - 1; r >= start - copies; --r) {
        if (!fillProtected(r, col))
            g.setTextMatrix(r, col, cell);
    }
    if (workFile())
        workFile()->SaveGridToWork();
    g.setRedraw(true);
    changeMonitor().Changed();
}

void Transcription::GetBoxPosition(const QString& sText, int& lleft, int& lWidth, const QFont& boxFont)
{
    const GridControl& g = grid();
    const int cellLeft = g.CellLeft();
    const int cellWidth = g.CellWidth();
    // Without the oversize setting, the box exactly covers the cell.
    if (!project().OverSize()) {
        lleft = cellLeft;
        lWidth = cellWidth;
        return;
    }
    pic().setFont(boxFont);
    // One extra X is measured as a margin, and the box is never narrower than the cell.
    lWidth = qMax(pic().TextWidth(sText + QLatin1Char('X')), cellWidth);
    // In the surname column the box grows rightward from the cell's left edge. In other columns it
    // grows leftward so the right edges stay aligned. Example: left 100, width 80, text 120 gives
    // left 60.
    lleft = g.Col() == colSurname ? cellLeft : cellLeft + cellWidth - lWidth;
}

void Transcription::GiveFocusBack()
{
    if (!Frm().Visible())
        return;
    ListServices& l = lists();
    // The first visible box in this order gets focus: rich text, forename, district, then the
    // form's own text box.
    if (l.myRichTextbox().aRTB().Visible()) {
        l.myRichTextbox().aRTB().SetFocus();
    } else if (l.ForenameBox().Box().Visible()) {
        l.ForenameBox().Box().SetFocus();
        // The caret is set to the length of RealText, that is, after the last character.
        l.ForenameBox().Box().setSelStart(static_cast<int>(l.ForenameBox().RealText().size()));
    } else if (l.DistrictBox().Box().Visible()) {
        l.DistrictBox().Box().SetFocus();
        l.DistrictBox().Box().setSelStart(static_cast<int>(l.DistrictBox().RealText().size()));
    } else {
        Frm().Set_TextBox();
    }
}
