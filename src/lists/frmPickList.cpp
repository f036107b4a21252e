#include "frmPickList.h"

#include "KeepOnScreen.h"

#include "Project.h"
#include "Screen.h"
#include "clsEvents.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

#include <cmath>

namespace {

// The list's text column leaves this much room at its right edge (twips).
constexpr int TextColumnMargin = 70;

} // namespace

frmPickList::frmPickList(Project& project, clsEvents* events, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_project(&project),
      m_events(events), m_model([this] { return m_project ? m_project->PickRows() : 0; }),
      m_lvPick(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("frmPickList"));
    // The list never takes the keyboard: keys typed while it appears belong to the entry box. A window
    // system may still make it the active window when it is shown (no window manager and the pointer over
    // it, or a platform that activates every window it shows): it then hands the keys straight back.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setWindowTitle(FloatingCaption);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(QFont(QStringLiteral("Times New Roman"), 8));

    m_lvPick->setObjectName(QStringLiteral("lvPick"));
    m_lvPick->setFocusPolicy(Qt::NoFocus); // a click picks; the keyboard stays with the entry box
    m_lvPick->setColumnCount(2);
    m_lvPick->setHeaderHidden(true);
    m_lvPick->setRootIsDecorated(false);
    m_lvPick->setItemsExpandable(false);
    m_lvPick->setUniformRowHeights(true);
    m_lvPick->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvPick->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lvPick->header()->setStretchLastSection(false);
    m_lvPick->header()->setMinimumSectionSize(1);
    m_lvPick->viewport()->installEventFilter(this);

    // The window's load, with events off.
    EventsOffGuard quiet(this->events());
    resize(::screen().twipsToPixelsX(project.PickWidth()), ::screen().twipsToPixelsY(project.PickHeight()));
    Resize_Picklist_LV();
    if (project.PickRows() <= 0)
        project.setPickRows(Project::PickMax);
    PickClear();
}

clsEvents& frmPickList::events() const
{
    return m_events ? *m_events : appEvents();
}

void frmPickList::setColumnWidths(const QString& numberSample)
{
    // The sample's width, and the room the list leaves between a cell's edges and its text: without that
    // room a two-digit number in a column as wide as "999" is cut away altogether.
    const int textMargins =
        2 * (m_lvPick->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_lvPick) + 1);
    const int number = QFontMetrics(font()).horizontalAdvance(numberSample) + textMargins;
    m_lvPick->setColumnWidth(0, number);
    fitTextColumn();
}

void frmPickList::fitTextColumn()
{
    // The text column takes the room inside the list's frame that the number column leaves, less the
    // vertical scroll bar while it shows: columns wider than that would bring a horizontal scroll bar and
    // cut the texts' ends off. The viewport's own width lags while the window is hidden, so the room is
    // worked out from the list's size.
    const QScrollBar* bar = m_lvPick->verticalScrollBar();
    const int room =
        m_lvPick->maximumViewportSize().width() - (bar->isVisibleTo(m_lvPick) ? bar->sizeHint().width() : 0);
    const int text = room - m_lvPick->columnWidth(0) - ::screen().twipsToPixelsX(TextColumnMargin);
    if (m_lvPick->columnWidth(1) != qMax(0, text))
        m_lvPick->setColumnWidth(1, qMax(0, text));
}

void frmPickList::Resize_Picklist_LV()
{
    m_lvPick->setGeometry(0, 0, width(), height());
    setColumnWidths(QStringLiteral("9999"));
}

void frmPickList::ShowFOptions()
{
    PickClear();
}

void frmPickList::MakeVisible()
{
    show();
}

void frmPickList::NewFontSize()
{
    QFont windowFont = font();
    const QFont listFont = m_lvPick->font();
    windowFont.setFamily(listFont.family());
    windowFont.setBold(listFont.bold());
    windowFont.setPointSizeF(listFont.pointSizeF());
    setFont(windowFont);
    const int rows = m_project ? m_project->PickRows() : 0;
    setColumnWidths(rows > 99 ? QStringLiteral("9999") : QStringLiteral("999"));
}

void frmPickList::ChangeRows(int iNewMaxRows)
{
    if (m_project)
        m_project->setPickRows(iNewMaxRows);
    NewFontSize();
}

void frmPickList::Unload()
{
    m_unloading = true;
    close();
    m_unloading = false;
}

void frmPickList::PickClear()
{
    m_model.PickClear();
    m_lvPick->clear();
}

void frmPickList::setNextText(const QString& sText)
{
    const int before = m_model.iCount();
    m_model.setNextText(sText);
    const int n = m_model.iCount();
    if (n == before)
        return;
    auto* item = new QTreeWidgetItem(m_lvPick);
    item->setText(0, QString::number(n));
    item->setData(0, Qt::UserRole, QStringLiteral("K") + QString::number(n));
    item->setText(1, m_model.PickText(n));
}

int frmPickList::iCount() const
{
    return m_model.iCount();
}

QString frmPickList::PickText(int iEntry) const
{
    return m_model.PickText(iEntry);
}

void frmPickList::setNormalState()
{
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void frmPickList::Move(double left, double top)
{
    move(::screen().twipsToPixelsX(int(std::lround(left))), ::screen().twipsToPixelsY(int(std::lround(top))));
}

void frmPickList::setCaption(const QString& caption)
{
    setWindowTitle(caption);
    const bool frameless = caption.isEmpty();
    if (windowFlags().testFlag(Qt::FramelessWindowHint) == frameless)
        return;
    // A new frame means a new native window: it is hidden on the way, and shown again where it was.
    const bool shown = isVisible();
    setWindowFlag(Qt::FramelessWindowHint, frameless);
    m_placeWhenShown = true;
    if (shown)
        show();
}

void frmPickList::setVisible(bool visible)
{
    const bool showing = visible && isHidden();
    if (showing)
        KeepFramePosition(*this);
    QWidget::setVisible(visible);
    if (!showing || !m_placeWhenShown)
        return;
    m_placeWhenShown = false;
    // The first showing of the frameless drop-down: the window system may put it where the framed window
    // was, or in the screen's corner, instead of under its cell. A change of place after the showing puts it
    // right. (A framed window keeps the place given before the showing; placed again now, before the window
    // system has framed it, it would have its client area put there and its title bar above it.)
    if (!windowFlags().testFlag(Qt::FramelessWindowHint) || !m_dropPlace.isValid())
        return;
    EventsOffGuard quiet(events());
    QWidget::setGeometry(m_dropPlace.adjusted(0, 0, 1, 0));
    QWidget::setGeometry(m_dropPlace);
}

void frmPickList::MoveAndSize(double left, double top, double width, double height)
{
    const Screen& s = ::screen();
    m_dropPlace =
        QRect(s.twipsToPixelsX(int(std::lround(left))), s.twipsToPixelsY(int(std::lround(top))),
              s.twipsToPixelsX(int(std::lround(width))), s.twipsToPixelsY(int(std::lround(height))));
    setGeometry(m_dropPlace);
    Resize_Picklist_LV();
}

double frmPickList::Left() const
{
    return ::screen().pixelsToTwipsX(x());
}

double frmPickList::Top() const
{
    return ::screen().pixelsToTwipsY(y());
}

double frmPickList::Width() const
{
    return ::screen().pixelsToTwipsX(width());
}

double frmPickList::Height() const
{
    return ::screen().pixelsToTwipsY(height());
}

void frmPickList::lvPick_Click()
{
    if (!m_client)
        return;
    if (iCount() == 0) {
        m_client->GiveFocusBack();
        return;
    }
    const QList<QTreeWidgetItem*> selected = m_lvPick->selectedItems();
    const int n = selected.isEmpty() ? 0 : selected.first()->text(0).toInt();
    if (n <= 0)
        return;
    const int col = m_client->CurrentColumn();
    if (col == m_client->DistrictColumn()) {
        m_client->DistrictAddText(PickText(n));
        m_client->GiveFocusBack();
    } else if (col == m_client->ForenameColumn()) {
        m_client->ForenameAddText(PickText(n));
    }
}

void frmPickList::lvPick_DblClick()
{
    // The first click of the double-click has already taken the entry.
    if (m_client)
        m_client->GiveFocusBack();
}

void frmPickList::Form_Resize()
{
    if (events().NoEvents())
        return;
    if (windowState() & Qt::WindowMaximized) {
        setWindowState(windowState() & ~Qt::WindowMaximized);
        return;
    }
    if (windowState() != m_lastWindowState) {
        m_lastWindowState = windowState();
        return;
    }
    if (windowState() & Qt::WindowMinimized)
        return;
    EventsOffGuard quiet(events());
    const int minWidth = ::screen().twipsToPixelsX(MinWidthTwips);
    const int minHeight = ::screen().twipsToPixelsY(MinHeightTwips);
    if (height() < minHeight || width() < minWidth)
        resize(qMax(width(), minWidth), qMax(height(), minHeight));
    Resize_Picklist_LV();
}

void frmPickList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
    if (m_movedHook)
        m_movedHook();
}

void frmPickList::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (m_movedHook)
        m_movedHook();
}

void frmPickList::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
    else if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_keyboardOwner)
        handKeysBack(nullptr);
}

void frmPickList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QWidget* active = QApplication::activeWindow();
    m_keyboardOwner = active != this ? active : nullptr;
}

void frmPickList::keyPressEvent(QKeyEvent* event)
{
    handKeysBack(event);
}

void frmPickList::keyReleaseEvent(QKeyEvent* event)
{
    handKeysBack(event);
}

void frmPickList::handKeysBack(QKeyEvent* event)
{
    if (!m_client || !isVisible() || !m_keyboardOwner || !m_keyboardOwner->isVisible())
        return;
    m_client->GiveFocusBack();
    QWidget* box = QApplication::focusWidget();
    if (event && box && box->window() != this) {
        // A key that reached the list before the entry box had the keyboard again goes on to the box.
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                       event->count());
        QApplication::sendEvent(box, &copy);
    }
}

void frmPickList::closeEvent(QCloseEvent* event)
{
    setNormalState();
    if (m_project && !m_project->DropDownPick()) {
        m_project->setPickHeight(int(std::lround(Height())));
        m_project->setPickWidth(int(std::lround(Width())));
    }
    if (m_unloading)
        event->accept();
    else
        event->ignore();
}

bool frmPickList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lvPick->viewport()) {
        if (event->type() == QEvent::Resize) {
            // A new width, or the vertical scroll bar came or went.
            fitTextColumn();
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            m_afterDoubleClick = true;
            lvPick_DblClick();
        } else if (event->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // The release that ends a double-click is no further click.
            if (m_afterDoubleClick)
                m_afterDoubleClick = false;
            else
                lvPick_Click();
        }
    }
    return QWidget::eventFilter(watched, event);
}
