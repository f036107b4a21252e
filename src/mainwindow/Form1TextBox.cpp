// Placing the entry box over the current cell, the own vertical scroll bar, and the right-click pop-ups.

#include "Form1.h"

#include "Change_Monitor.h"
#include "DataEntryGlobals.h"
#include "DataEntryRoutines.h"
#include "EntryTextBox.h"
#include "GridControl.h"
#include "ListServices.h"
#include "PickListWindow.h"
#include "Project.h"
#include "Screen.h"
#include "Transcription.h"
#include "clsEvents.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

namespace {
constexpr int kFocusBackColour = 0xFFFFC0;
}

// Chooses and shows the entry box for the current cell: the forename box, the district box, or the
// main box for every other column. It clears the change flag and brings the grid to the current
// row before choosing.
void Form1::Set_TextBox()
{
    GridControl& g = *m_grid;
    m_t.changeMonitor().ClearChange();
    m_t.PositionGrid(g.Row(), false);
    iCurCol = g.Col();
    // Only one step is taken. For example, with 10 columns and column 9 hidden, the box goes to
    // column 1. If the next column is hidden too, the box stays there.
    if (g.ColWidth(iCurCol) == 0) {
        // A hidden column hands the box on to the right; a hidden last column to column 1.
        const EventsOffGuard quiet(appEvents());
        g.setCol(iCurCol >= g.Cols() - 1 ? 1 : iCurCol + 1);
        iCurCol = g.Col();
    }
    ListServices& l = lists();
    if (iCurCol == m_t.colForename) {
        m_entryBox.HideRtb();
        l.DistrictBox().HideRtb();
        l.ForenameBox().HideRtb();
        // The picklist is shown for forenames only when forename picks are on; otherwise it is
        // hidden unless still wanted.
        if (m_project.ForePick())
            l.frmPickList().setVisible(true);
        else
            m_project.HidePickIfNotWanted();
        l.ForenameBox().setColumn(iCurCol);
        l.ForenameBox().Show();
        return;
    }
    if (iCurCol == m_t.colDistrict) {
        m_entryBox.HideRtb();
        l.ForenameBox().HideRtb();
        l.DistrictBox().HideRtb();
        if (m_project.DistPick())
            l.frmPickList().setVisible(true);
        else
            m_project.HidePickIfNotWanted();
        l.DistrictBox().setColumn(iCurCol);
        l.DistrictBox().Show();
        return;
    }
    l.ForenameBox().HideRtb();
    l.DistrictBox().HideRtb();
    // The main box is raised over the grid and filled from the cell with events off, so setting
    // its text is not taken as an edit.
    m_rtb1->raise();
    m_project.HidePickIfNotWanted();
    {
        const EventsOffGuard quiet(appEvents());
        m_rtb1->setText(g.Text());
        m_entryBox.RepositionBox();
        m_rtb1->show();
        // Focus, the back colour and the caret at the end are given only while the window is
        // visible.
        if (isVisible()) {
            m_rtb1->setFocus(Qt::OtherFocusReason);
            m_rtb1->setBackColor(kFocusBackColour);
            m_rtb1->setSelStart(static_cast<int>(m_rtb1->Text().size()));
        }
    }
}

// Fits the first visible box, taken in the order main, forename, district, to the current cell and
// gives it focus. With no visible box, only the grid is scrolled to the row.
void Form1::ResetBox()
{
    GridControl& g = *m_grid;
    EntryTextBox* box = nullptr;
    for (EntryTextBox* b : {m_rtb1, m_tbForeName, m_tbDistrict})
        if (!b->isHidden()) {
            box = b;
            break;
        }
    if (!box) {
        m_t.ScrollGrid(g.Row(), false);
        return;
    }
    {
        const EventsOffGuard quiet(appEvents());
        if (!g.RowIsVisible(g.Row()))
            m_t.ScrollGrid(g.Row(), false);
        box->setGeometry(g.CellRectPixels(g.Row(), g.Col()));
    }
    box->setEnabled(true);
    box->setFocus(Qt::OtherFocusReason);
}

// Places the dropped-down picklist under the current cell, as wide as the cell. It flips above the
// cell when the picklist's bottom would come within 500 twips of the screen's bottom. For example,
// with a 15000-twip screen, a picklist 3000 high and the cell's bottom at 12000: 15000 is more
// than 14500, so the top becomes the cell's top minus 3000, used only if that is above 0.
void Form1::Position_DropDown()
{
    const EventsOffGuard quiet(appEvents());
    GridControl& g = *m_grid;
    QTableView* view = g.widget();
    PickListWindow& pick = lists().frmPickList();
    const QRect cell = g.CellRectPixels(g.Row(), g.Col());
    const QPoint below = view->viewport()->mapToGlobal(QPoint(cell.left(), cell.bottom() + 1));
    const QPoint above = view->viewport()->mapToGlobal(QPoint(cell.left(), cell.top()));
    const Screen& s = ::screen();
    double top = s.pixelsToTwipsY(below.y());
    const double screenHeight = s.pixelsToTwipsY(s.heightPixels());
    if (top + pick.Height() > screenHeight - 500) {
        const double candidate = s.pixelsToTwipsY(above.y()) - pick.Height();
        if (candidate > 0)
            top = candidate;
    }
    // Under the cell, as wide as the cell, without a caption.
    pick.setCaption(QString());
    pick.MoveAndSize(s.pixelsToTwipsX(below.x()), top, s.pixelsToTwipsX(cell.width()), pick.Height());
}

// The grid starts the cell-entry step only when its row changes, so for the current row EnterCell
// is called directly.
void Form1::enterRow(int row)
{
    GridControl& g = *m_grid;
    if (g.Row() != row)
        g.setRow(row); // the grid runs the cell-entry step
    else
        EnterCell();
}

// m_scrolling makes VScroll1_Change skip the change that follows a drag. The row entered is kept
// between 1 and the grid's last row.
void Form1::VScroll1_Scroll(int value)
{
    if (appEvents().NoEvents())
        return;
    {
        const EventsOffGuard quiet(appEvents());
        CloseEntryBoxes(m_t, false);
        m_t.PositionGrid(value, true);
        m_scrolling = true;
    }
    enterRow(qBound(1, value, m_grid->Rows() - 1));
}

// Handles clicks on the scroll bar itself. A jump of more than one row is taken as a page click
// and moves a page from the top row. For example, current row 10, value 25, top row 5 and 12 rows
// visible give row 17 as the new top. The row entered is at least 2.
void Form1::VScroll1_Change()
{
    if (m_scrolling) {
        m_scrolling = false;
        return;
    }
    if (appEvents().NoEvents())
        return;
    GridControl& g = *m_grid;
    const int v = m_vscroll->value();
    const int r = g.Row();
    CloseEntryBoxes(m_t, false);
    int row = v;
    bool makeTop = false;
    if (qAbs(v - r) > 1) {
        row = v > r ? g.TopRow() + m_t.RowsVisible() : g.TopRow() - m_t.RowsVisible();
        makeTop = true;
    }
    row = qBound(1, row, g.Rows() - 1);
    m_t.PositionGrid(row, makeTop);
    enterRow(qMax(2, row));
}

// Opens a pop-up for the cell under the mouse, after the open box is closed and the row entered.
// Rows before 1 are ignored, and column 0 gets the row menu.
void Form1::fgInput_MouseUp(Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    GridControl& g = *m_grid;
    const int col = g.MouseCol();
    const int row = g.MouseRow();
    if (row < 1)
        return;
    CloseEntryBoxes(m_t, false);
    enterRow(row);
    Set_TextBox();
    PopupMenu(col == 0);
}

// Keeps the open box over its cell while the grid scrolls. An invalid cell (result 2) pins its row
// at the top instead. The box taken is the last visible one in the order main, forename, district;
// it is hidden while its row is out of view, and only the main box gets focus back.
void Form1::fgInput_Scroll()
{
    if (appEvents().NoEvents())
        return;
    QString message;
    const int result = m_t.ValidateBox(iCurCol, lCurRow, false, message);
    GridControl& g = *m_grid;
    const EventsOffGuard quiet(appEvents());
    if (result == 2) {
        // An invalid cell keeps its row in view.
        g.setTopRow(lCurRow);
        return;
    }
    EntryTextBox* box = nullptr;
    for (EntryTextBox* b : {m_rtb1, m_tbForeName, m_tbDistrict})
        if (!b->isHidden())
            box = b;
    if (!box)
        return;
    if (g.RowIsVisible(lCurRow)) {
        box->placeOverCell(g.CellRectPixels(lCurRow, iCurCol));
        if (box == m_rtb1)
            box->setFocus(Qt::OtherFocusReason);
    } else {
        box->hide();
    }
}
