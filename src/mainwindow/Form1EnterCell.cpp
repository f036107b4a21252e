// The cell-entry step: runs on every move of the grid's current cell while events are on. It settles the
// cell just left (validation, work-store copy, counts, companion values, page-break colours, surname
// sequence), prepares the cell entered (pick list, age-at-death skip, the validation-exception item, the
// scan ruler) and lays the right entry box over it.

#include "Form1.h"

#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "CompanionNotices.h"
#include "DataEntryGlobals.h"
#include "DataEntryRoutines.h"
#include "GridControl.h"
#include "ListServices.h"
#include "PickList.h"
#include "Project.h"
#include "ShowStatus.h"
#include "Transcription.h"
#include "clsEvents.h"
#include "clsWorkFile.h"

#include <QAction>

namespace {

// Background given to column 1 of a row left whose column-1 text starts with "+PAGE" (compared in
// upper case); the other columns of that row are set to kWhite at the same time.
constexpr int kPageBreakColour = 0x93FDC0;
constexpr int kWhite = 0xFFFFFF;
// Back colour for a surname cell whose row fails InSequence; it is also the colour tested to tell
// whether an old mark must be cleared.
constexpr int kSequenceMark = 0x00FFFF;

// True when the text begins with '#' or '+'. Empty text gives false, so an empty row is treated as
// an ordinary entry row.
bool startsSpecial(const QString& text)
{
    return text.startsWith(QLatin1Char('#')) || text.startsWith(QLatin1Char('+'));
}

} // namespace

// Does nothing unless a ruler exists and the project has AutoMoveRuler on, so callers may call it
// unconditionally.
void Form1::MoveScanRuler(int lLines)
{
    if (m_scanRuler && m_project.AutoMoveRuler())
        m_scanRuler->MoveRulerToLine(lLines);
}

void Form1::EnterCell()
{
    clsEvents& events = appEvents();
    if (events.NoEvents())
        return;
    GridControl& g = *m_grid;
    // Both are cleared first, so the early returns below leave them at 0 apart from the page-line
    // case.
    lEnteredRow = 0;
    iEnteredCol = 0;
    // Row 0 is never a cell to settle or enter; the cell left is not validated or saved on this
    // path.
    if (g.Row() == 0)
        return;
    if (g.Row() == 1) {
        // The page line cannot be edited: back to the cell left.
        BeepIfOn();
        // The current row and column are put back to lCurRow and iCurCol with events off, so the
        // move back does not run EnterCell again.
        lEnteredRow = 2;
        const EventsOffGuard quiet(events);
        g.setCol(iCurCol);
        SetCurrentRow(m_t, lCurRow);
        m_t.GiveFocusBack();
        return;
    }

    lEnteredRow = g.Row();
    // A column below 1 is treated as column 1, so a click in the row-number column enters the
    // first data column.
    if (g.Col() < 1) {
        iEnteredCol = 1;
    } else {
        iEnteredCol = g.Col();
        // Special rows are edited in column 1 only.
        if (startsSpecial(g.TextMatrix(lEnteredRow, 1)) && iEnteredCol != 1) {
            // The guard keeps this column change from re-entering EnterCell while the entered cell
            // is still being worked out.
            const EventsOffGuard quiet(events);
            g.setCol(1);
            iEnteredCol = 1;
        }
    }
    // Until SetCurrentRow below, lCurRow and iCurCol still name the cell being left, and every
    // step down to there relies on that.
    const bool rowChanged = lCurRow != lEnteredRow;

    if (iCurCol == m_t.colForename)
        lists().ForenameBox().AddForeNamePeriod();
    QString message;
    // The cell left is validated before anything is copied or counted; the result is kept in
    // lLastValidate.
    lLastValidate = m_t.ValidateBox(iCurCol, lCurRow, false, message);

    // The row left goes to the work store only when the change monitor reports a row change, the
    // move really left that row, and a work file exists.
    if (m_t.changeMonitor().RowChanged() && rowChanged && m_t.workFile())
        m_t.workFile()->SaveRowToWork(lCurRow);
    if (rowChanged) {
        m_t.CountRows();
        ShowStatus().ShowFile();
    }

    // A column index of 0 or below yields empty text instead of reading the grid.
    auto cell = [&g](int row, int col) { return col > 0 ? g.TextMatrix(row, col).trimmed() : QString(); };
    if (m_companion) {
        // Staying on the row and entering the page column only refreshes District. A row change
        // first reports the row left (its column-0 text, district and page), then the entered
        // row's district and page.
        if (!rowChanged && iEnteredCol == m_t.colPage) {
            m_companion->District(cell(lEnteredRow, m_t.colDistrict), cell(lEnteredRow, m_t.colPage));
        } else if (rowChanged) {
            m_companion->OldRow(g.TextMatrix(lCurRow, 0).trimmed(), cell(lCurRow, m_t.colDistrict),
                                cell(lCurRow, m_t.colPage));
            m_companion->District(cell(lEnteredRow, m_t.colDistrict), cell(lEnteredRow, m_t.colPage));
        }
    }

    if (g.TextMatrix(lCurRow, 1).toUpper().startsWith(QLatin1String("+PAGE"))) {
        const EventsOffGuard quiet(events);
        for (int c = 1; c < g.Cols(); ++c)
            g.setCellBackColorAt(lCurRow, c, c == 1 ? kPageBreakColour : kWhite);
    }

    // Sequence checks run when the surname column is left or the row changes. On a row change both
    // the row left and the row entered are checked.
    if (iCurCol == m_t.colSurname || rowChanged) {
        const EventsOffGuard quiet(events);
        const int surname = m_t.colSurname;
        bool error = false;
        if (!m_t.InSequence(lCurRow)) {
            g.setCellBackColorAt(lCurRow, surname, kSequenceMark);
            error = true;
        }
        if (rowChanged && !m_t.InSequence(lEnteredRow)) {
            g.setCellBackColorAt(lEnteredRow, surname, kSequenceMark);
            error = true;
        }
        // With no error, a leftover mark on the row left is replaced by the back colour of the
        // cell to its right, so the cell matches its row.
        if (!error && g.CellBackColorAt(lCurRow, surname) == kSequenceMark)
            g.setCellBackColorAt(lCurRow, surname, g.CellBackColorAt(lCurRow, surname + 1));
        // Any earlier status message whose first 8 characters are "Sequence" (any case) is cleared
        // before a new error is shown.
        if (ShowStatus().MsgText().left(8).compare(QLatin1String("Sequence"), Qt::CaseInsensitive) == 0)
            ShowStatus().ShowMsg(QString(), false, false, false, false);
        if (error)
            ShowStatus().ShowMsg(QStringLiteral("Sequence Error"), false, true, false, true);
        // The current cell is set back to the entered cell with events still off, so the colour
        // changes cannot leave the grid elsewhere.
        g.setRow(lEnteredRow);
        g.setCol(iEnteredCol);
    }

    if (m_pickList)
        m_pickList->PickClear();

    if (m_project.bDeath() && iEnteredCol == m_t.colAad && m_project.IgnoreAaD()) {
        const EventsOffGuard quiet(events);
        // The age-at-death column is skipped in the direction of travel. For example, coming from
        // column 4 into colAad 5 lands on 6; coming from 6 into 5 lands on 4.
        g.setCol(iCurCol < g.Col() ? g.Col() + 1 : g.Col() - 1);
        iEnteredCol = g.Col();
    }

    // The validation-exception item is only offered on the district and page columns. Its check
    // mark shows that the entered row is currently not validated.
    if (QAction* item = menuItem(QStringLiteral("mnuValidateEntry"))) {
        const EventsOffGuard quiet(events);
        if (iEnteredCol == m_t.colDistrict) {
            m_project.setDistValidate(true);
            item->setText(QStringLiteral("Do Not Validate this District"));
            item->setEnabled(true);
            item->setChecked(!m_t.IsDistrictValidated(lEnteredRow));
        } else if (iEnteredCol == m_t.colPage) {
            m_project.setPageValidate(true);
            item->setText(QStringLiteral("Do Not Validate this Page Number"));
            item->setEnabled(true);
            item->setChecked(!m_t.IsPageValidated(lEnteredRow));
        } else {
            item->setEnabled(false);
            item->setChecked(false);
        }
    }

    // The ruler only moves on a row change, and it uses lCurRow and m_onCommentRow before they are
    // updated below.
    if (rowChanged)
        scanRulerStep();

    // Whether the entered row was special when entered; scanRulerStep reads this on the next row
    // change to spot a row that became special while it was current.
    m_onCommentRow = m_t.ItsACommentLine(lEnteredRow);
    // From here on, iCurCol and lCurRow name the entered cell.
    iCurCol = iEnteredCol;
    {
        const EventsOffGuard quiet(events);
        SetCurrentRow(m_t, lEnteredRow);
    }
    // A current row below 1 has no entry box to lay over it.
    if (lCurRow < 1)
        return;
    Set_TextBox();
    // Comment lines get an entry box but no odd-character check.
    if (m_t.ItsACommentLine(lCurRow))
        return;
    if (m_t.CheckForOddChars(g.TextMatrix(lCurRow, iCurCol), iCurCol))
        ShowStatus().ShowMsg(QStringLiteral("Unusual Character"), false, true, false, true);
}

// The ruler counts entry lines on the scan, so special rows between the row left and the row entered do
// not count.
void Form1::scanRulerStep()
{
    // Walks up from row to the first non-special row, stopping at 2. If every row from row down to
    // 2 is special, it gives 2.
    auto entryRowAtOrAbove = [this](int row) {
        for (int r = row; r >= 2; --r)
            if (!m_t.ItsACommentLine(r))
                return r;
        return 2;
    };
    // A special target is measured from the entry row at or above it, and a special row left is
    // measured from the entry row above it.
    const int target = m_t.ItsACommentLine(lEnteredRow) ? entryRowAtOrAbove(lEnteredRow) : lEnteredRow;
    int source = lCurRow;
    if (m_t.ItsACommentLine(lCurRow) && lCurRow - 1 >= 2)
        source = entryRowAtOrAbove(lCurRow - 1);
    int d = target - source;
    // The row left was an entry row when it was entered but is now a special row: the ruler already moved
    // onto it.
    if (!m_onCommentRow && m_t.ItsACommentLine(lCurRow))
        --d;
    // Direction of the walk from source to target. A d of zero walks nothing and only tests source
    // itself.
    const int step = d >= 0 ? 1 : -1;
    int specials = 0;
    // Special rows from source to target, both ends included, are counted. For example, source 3
    // and target 6 with row 5 special give d = 3, specials = 1, and a move of 2.
    for (int r = source;; r += step) {
        if (m_t.ItsACommentLine(r))
            ++specials;
        if (r == target)
            break;
    }
    d -= specials * step;
    // Nothing moves when the net count is 0. Reaching row 2 passes 0 rather than the difference.
    if (d != 0)
        MoveScanRuler(target == 2 ? 0 : d);
}
