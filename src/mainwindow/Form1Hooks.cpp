// What the controls do not report themselves: the mouse wheel, window moves and resizes, a finished drag
// of a grid column border, and the one-minute timer.

#include "Form1.h"

#include "CompanionNotices.h"
#include "DataEntryGlobals.h"
#include "DataEntryRoutines.h"
#include "EntryTextBox.h"
#include "GridControl.h"
#include "ListServices.h"
#include "PickListWindow.h"
#include "Project.h"
#include "Screen.h"
#include "ShowStatus.h"
#include "Transcription.h"
#include "clsEvents.h"
#include "frmPickList.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QWheelEvent>

#include <cmath>

void Form1::Hook()
{
    if (m_hooked)
        return;
    if (!isMinimized()) {
        m_lastPos = pos();
        m_lastPosKnown = true;
    }
    m_hooked = true;
}

void Form1::UnHook()
{
    m_hooked = false;
}

void Form1::TimerTick()
{
    if (CantUseMenues())
        return;
    ShowStatus().ShowDuration(true);
}

bool Form1::wheel(QWheelEvent* e)
{
    // High-resolution wheels report parts of a notch: one key per notch's worth.
    m_wheelSum += e->angleDelta().y();
    if (qAbs(m_wheelSum) < 120)
        return true;
    const int distance = m_wheelSum;
    m_wheelSum = 0;
    if (e->buttons() == Qt::RightButton && e->modifiers() == Qt::NoModifier) {
        // The right button held: the scan scrolls, when one is loaded, and the rows stay.
        if (m_scanRuler && m_project.ScanOn()) {
            if (distance < 0)
                m_scanRuler->ScrollDown();
            else
                m_scanRuler->ScrollUp();
        }
        return true;
    }
    const int key = distance < 0 ? Qt::Key_Down : Qt::Key_Up;
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = m_rtb1;
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
    return true;
}

bool Form1::eventFilter(QObject* watched, QEvent* e)
{
    QTableView* view = m_grid->widget();
    const bool onGrid = watched == view->viewport();
    const bool onHeader = watched == view->horizontalHeader()->viewport();
    const bool onNumbers = watched == view->verticalHeader()->viewport();
    switch (e->type()) {
    case QEvent::Wheel:
        // The grid's hook stays once made; the others only while hooked.
        if (onGrid || onHeader || onNumbers || m_hooked)
            return wheel(static_cast<QWheelEvent*>(e));
        return false;
    case QEvent::MouseMove:
        // No drag-selection: a press moves the cell once.
        if (onGrid && static_cast<QMouseEvent*>(e)->buttons() != Qt::NoButton)
            return true;
        return false;
    case QEvent::MouseButtonPress:
        if (onHeader && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            m_headerPressed = true;
            m_columnResized = false;
        }
        if ((onGrid || onNumbers) && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton)
            return true; // the right button acts on release
        if (onNumbers)
            return true; // the number column selects nothing
        return false;
    case QEvent::MouseButtonDblClick:
        return onGrid || onNumbers;
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton && onNamedBox(watched)) {
            namedBox_MouseUp();
            return true;
        }
        if (onHeader && m->button() == Qt::LeftButton) {
            m_headerPressed = false;
            if (m_columnResized) {
                // A column border was dragged in the title row: remember the widths.
                m_columnResized = false;
                m_project.RememberCols();
                ResetBox();
            }
            return false;
        }
        if ((onGrid || onNumbers) && m->button() == Qt::RightButton) {
            fgInput_MouseUp(Qt::RightButton);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

bool Form1::onNamedBox(QObject* watched) const
{
    for (EntryTextBox* box : {m_tbForeName, m_tbDistrict})
        if (watched == box || watched == box->viewport())
            return true;
    return false;
}

void Form1::namedBox_MouseUp()
{
    // The forenames and district boxes: the cell menu for their cell (never the row menu, as the box lies
    // over a data column), after the box is closed without its check.
    const int col = iCurCol;
    CloseEntryBoxes(m_t, false);
    {
        const EventsOffGuard quiet(appEvents());
        m_grid->setRow(lEnteredRow);
        m_grid->setCol(iEnteredCol);
    }
    Set_TextBox();
    PopupMenu(col == 0);
}

void Form1::MainWindowMoved()
{
    if (appEvents().NoEvents() || !m_hooked)
        return;
    const Screen& s = ::screen();
    PickListWindow& pick = lists().frmPickList();
    const bool minimised = isMinimized();
    if (m_project.MovePick() && isVisible() && !minimised) {
        if (m_project.DropDownPick()) {
            Position_DropDown();
        } else if (m_lastPosKnown) {
            const EventsOffGuard quiet(appEvents());
            pick.Move(pick.Left() + s.pixelsToTwipsX(pos().x() - m_lastPos.x()),
                      pick.Top() + s.pixelsToTwipsY(pos().y() - m_lastPos.y()));
        }
    }
    if (!minimised) {
        // The window's place and its inside size, so that the next run shows it the same.
        m_project.setForm1left(s.pixelsToTwipsX(pos().x()));
        m_project.setForm1Top(s.pixelsToTwipsY(pos().y()));
        m_project.setForm1Height(s.pixelsToTwipsY(height()));
        m_project.setForm1Width(s.pixelsToTwipsX(width()));
        m_lastPos = pos();
        m_lastPosKnown = true;
    }
    if (!m_project.DropDownPick() && !minimised)
        m_project.SavePickPosition();
}

void Form1::setPickListWindow(frmPickList* window)
{
    if (m_pickWindow)
        m_pickWindow->setMovedHook({});
    m_pickWindow = window;
    m_pickForm = window;
    if (window)
        window->setMovedHook([this] { PickListMoved(); });
}

void Form1::PickListMoved()
{
    if (appEvents().NoEvents() || !m_hooked)
        return;
    const PickListWindow& pick =
        m_pickWindow ? static_cast<const PickListWindow&>(*m_pickWindow) : lists().frmPickList();
    if (!isVisible() || !pick.Visible())
        return;
    m_project.setPickHeight(int(std::lround(pick.Height())));
    m_project.setPickleft(int(std::lround(pick.Left())));
    m_project.setPicktop(int(std::lround(pick.Top())));
    m_project.setPickWidth(int(std::lround(pick.Width())));
}

void Form1::moveEvent(QMoveEvent* e)
{
    QMainWindow::moveEvent(e);
    MainWindowMoved();
}

void Form1::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    layOutGrid();
    MainWindowMoved();
}

void Form1::layOutGrid()
{
    if (isMinimized())
        return;
    // The grid takes the window's size first: the standard column layout shares out the grid's width, so
    // widths worked out before it would follow the window's previous size (or, at the first show, the size
    // a window has before it is laid out, a few pixels a column).
    FitGridToForm();
    if (m_t.colSurname > 0 && m_grid->Cols() > 1)
        m_t.SetColumnWidths();
    ResetBox();
}

void Form1::FitGridToForm()
{
    QTableView* view = m_grid->widget();
    const int barWidth = m_vscroll->sizeHint().width();
    const int width = qMax(1, m_central->width() - barWidth);
    const int frame = 2 * view->frameWidth();
    const int title = view->horizontalHeader()->isHidden() ? 0 : view->horizontalHeader()->height();
    const int rowHeight = qMax(1, view->verticalHeader()->defaultSectionSize());
    const int rows = qMax(2, (m_central->height() - frame - title) / rowHeight);
    const int height = frame + title + rows * rowHeight;
    view->setGeometry(0, 0, width, height);
    m_vscroll->setGeometry(width, 0, barWidth, height);
    m_vscroll->setPageStep(qMax(1, m_t.RowsVisible()));
}
