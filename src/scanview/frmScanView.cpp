/*
 * Runs the scan viewer window: building it, loading a picture, zooming, scrolling, following
 * resizes, closing and opening or closing the image tools window. The constructor builds the
 * client widget, the image control, a hidden ruler scroll bar, the diagnostics frame and the
 * menus, then Form_Load places and sizes the window from the twips kept in Project. OpenNewPic
 * loads a picture, applies the saved turn, colours and zoom, and then calls GetScrollLimits; that
 * call must follow every zoom or size change, since it works out the view sizes from the viewport
 * and the zoom. Form_Load and Form_Resize size things inside an EventsOffGuard block, and the
 * resize, scroll and mouse handlers return at once while appEvents().NoEvents() holds. closeEvent
 * writes the placement and zoom back to Project.
 */
#include "frmScanView.h"

#include "CommonRoutines.h"
#include "FileRoutines.h"
#include "ImageControl.h"
#include "MenuBarKeys.h"
#include "Project.h"
#include "Prompter.h"
#include "RulerSteps.h"
#include "ScanViewHost.h"
#include "clsEvents.h"
#include "frmScanTools.h"
#include "frmSetupRuler.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <cmath>

using RulerSteps::RoundEven;

namespace {

// The fixed start of every title; OpenNewPic adds the file name and the zoom in brackets after it.
const QString kCaption = QStringLiteral("Quillo - Scan View");

// The zoom as the caption shows it: the zoom times 100 in single precision, general number form.
QString percentText(float zoom)
{
    // Multiplied in float before widening, so 7 significant digits show the float value without
    // extra noise: two Zoom In steps from 1 give 1.5625, shown as 156.25.
    const float percent = zoom * 100.0f;
    return QString::number(static_cast<double>(percent), 'g', 7);
}

// Shows the hourglass pointer for the life of the object.
class BusyCursor
{
public:
    // Override cursors stack and each restore removes one, so every object undoes exactly its own
    // push; copying is deleted so no second restore can happen.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

frmScanView::frmScanView(Project& project, ScanViewHost& host, QWidget* parent)
    : QMainWindow(parent), m_project(project), m_host(host)
{
    setObjectName(QStringLiteral("frmScanView"));
    // Closing deletes the window, so callers must not keep a plain pointer to it past close().
    setAttribute(Qt::WA_DeleteOnClose);
    // With an owner it is an owned window (a dialog to the window system): X11 window managers keep only
    // those above their owner, so a plain window would go under the main window as soon as the keyboard
    // goes back to the grid.
    setWindowFlags((parent ? Qt::Dialog : Qt::Window) | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);
    // Resizes of the client area reach Form_Resize through eventFilter.
    m_client->installEventFilter(this);

    m_ImageX1 = new ImageControl(m_client);
    m_ImageX1->installEventFilter(this);
    connect(m_ImageX1, &ImageControl::scrollChanged, this, &frmScanView::ImageScrolled);
    connect(m_ImageX1, &ImageControl::mouseReleased, this, &frmScanView::ImageMouseUp);

    m_VScroll1 = new QScrollBar(Qt::Vertical, m_client);
    m_VScroll1->setObjectName(QStringLiteral("VScroll1"));
    // A step of 2 matches the 2 used by ScrollUp and ScrollDown.
    m_VScroll1->setSingleStep(2);
    m_VScroll1->setPageStep(20);
    // The bar stays hidden until the ruler shows it; ScrollUp, ScrollDown and Form_Resize choose
    // their path by whether it is hidden.
    m_VScroll1->hide();
    connect(m_VScroll1, &QScrollBar::valueChanged, this, &frmScanView::BarChanged);

    // A child of the image control, so it floats over the picture; DiagBoxRefresh places it top
    // right.
    m_DiagFrame = new QFrame(m_ImageX1);
    m_DiagFrame->setObjectName(QStringLiteral("DiagFrame"));
    m_DiagFrame->setAutoFillBackground(true);
    QPalette diagPal = m_DiagFrame->palette();
    diagPal.setColor(QPalette::Window, QColor(0x80, 0x80, 0xFF)); // BGR &H00FF8080
    m_DiagFrame->setPalette(diagPal);
    m_DiagFrame->setFrameShape(QFrame::NoFrame);
    // Sizes are given in twips; the second argument of fTwipsToPixels is 0 for the horizontal axis
    // and 1 for the vertical one, as throughout this window.
    m_DiagFrame->resize(fTwipsToPixels(4455, 0), fTwipsToPixels(4935, 1));
    m_DiagBox = new QLabel(QStringLiteral("Diagnostic box - ALT D to show"), m_DiagFrame);
    m_DiagBox->setObjectName(QStringLiteral("DiagBox"));
    m_DiagBox->setFrameShape(QFrame::Box);
    m_DiagBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSizeF(8.25);
    m_DiagBox->setFont(mono);
    m_DiagBox->setGeometry(fTwipsToPixels(120, 0), fTwipsToPixels(150, 1), fTwipsToPixels(4215, 0),
                           fTwipsToPixels(4650, 1));
    m_DiagFrame->hide();

    // Menus come before Form_Load, which enables their items and subtracts the menu bar height.
    buildMenus();
    resize(fTwipsToPixels(6135, 0), fTwipsToPixels(6375, 1));
    move(fTwipsToPixels(165, 0), fTwipsToPixels(810, 1));
    Form_Load();
}

frmScanView::~frmScanView()
{
    // QPointer reads null once its window has been deleted elsewhere, so only windows still open
    // are deleted here.
    if (m_setup)
        delete m_setup;
    if (m_tools)
        delete m_tools;
}

frmScanTools* frmScanView::tools() const
{
    // Null while the tools window is not open or after it has been deleted.
    return m_tools.data();
}

frmSetupRuler* frmScanView::setupWindow() const
{
    return m_setup.data();
}

void frmScanView::buildMenus()
{
    m_mnuView = menuBar()->addMenu(QStringLiteral("View"));
    m_mnuView->setObjectName(QStringLiteral("mnuView"));
    // The items are checked again against the header form each time the menu opens.
    connect(m_mnuView, &QMenu::aboutToShow, this, &frmScanView::ViewMenuOpening);
    m_mnuShowHide =
        m_mnuView->addAction(QStringLiteral("Show Image Tools"), this, &frmScanView::ShowHideTools);
    m_mnuShowHide->setObjectName(QStringLiteral("mnuShowHide"));
    m_mnuShowRuler = m_mnuView->addAction(QStringLiteral("Show Ruler"), this, &frmScanView::ShowHideRuler);
    m_mnuShowRuler->setObjectName(QStringLiteral("mnuShowRuler"));
    // The magnifier is not offered: its item stays hidden and disabled.
    m_mnuShowMag = m_mnuView->addAction(QStringLiteral("Show Magnifier"));
    m_mnuShowMag->setObjectName(QStringLiteral("mnuShowMag"));
    m_mnuShowMag->setVisible(false);
    m_mnuShowMag->setEnabled(false);

    // Added straight to the menu bar, not to a menu, and hidden here.
    m_mnucoltop =
        menuBar()->addAction(QStringLiteral("Move Ruler to Top of Column"), this, &frmScanView::ColTop);
    m_mnucoltop->setObjectName(QStringLiteral("mnucoltop"));
    m_mnucoltop->setVisible(false);

    m_mnuZoom = menuBar()->addMenu(QStringLiteral("Zoom"));
    m_mnuZoom->setObjectName(QStringLiteral("mnuZoom"));
    // The warning comes from the menu opening, not from its items; the F11 and F12 shortcuts reach
    // ZoomStep without opening the menu, so they give no warning.
    connect(m_mnuZoom, &QMenu::aboutToShow, this, &frmScanView::ZoomWarning);
    m_mnuZoomIn = m_mnuZoom->addAction(QStringLiteral("Zoom In"), this, [this] { ZoomStep(+1); });
    m_mnuZoomIn->setObjectName(QStringLiteral("mnuZoomIn"));
    m_mnuZoomIn->setShortcut(QKeySequence(Qt::Key_F11));
    m_mnuZoomOut = m_mnuZoom->addAction(QStringLiteral("Zoom Out"), this, [this] { ZoomStep(-1); });
    m_mnuZoomOut->setObjectName(QStringLiteral("mnuZoomOut"));
    m_mnuZoomOut->setShortcut(QKeySequence(Qt::Key_F12));
    KeepKeyboardOffMenuBar(menuBar());
}

int frmScanView::ScrollBarWidthPixels() const
{
    // Used to keep the ruler bar and the diagnostics box clear of the picture's scroll bar.
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void frmScanView::Form_Load()
{
    m_lRulerShown = 0;
    m_bRulerSetUp = false;
    bZoomWarned = false;
    m_lastWindowState = Qt::WindowNoState;
    RulerSeeThru = m_project.RuleSeeThru();
    m_BackCol = 0xFFFFFF;
    m_TextCol = 0;
    {
        EventsOffGuard quiet(appEvents());
        // The stored place is the outer corner (see closeEvent), so move() takes it unchanged.
        move(fTwipsToPixels(m_project.Scanleft(), 0), fTwipsToPixels(m_project.ScanTop(), 1));
        int w = width();
        int h = height();
        // Only positive stored sizes are used, each at least 1000 twips: a stored width of 600
        // opens 1000 twips wide, and 0 keeps the constructor's size.
        if (m_project.ScanWidth() > 0)
            w = fTwipsToPixels(std::max(m_project.ScanWidth(), 1000), 0);
        if (m_project.ScanHeight() > 0)
            h = fTwipsToPixels(std::max(m_project.ScanHeight(), 1000), 1);
        resize(w, h);
        setWindowTitle(kCaption);
        m_project.setScanOn(false);
        // The client area is laid out by the window system only when shown; work it out from the size.
        const QSize client(w, std::max(1, h - menuBar()->sizeHint().height()));
        const int edge = fTwipsToPixels(5, 0);
        // The control sits 5 twips in from the top left and fills the rest of the client area.
        m_ImageX1->setGeometry(edge, fTwipsToPixels(5, 1), std::max(1, client.width() - edge),
                               std::max(1, client.height() - fTwipsToPixels(5, 1)));
        m_ImageX1->hide();
        // Measured while hidden; OpenNewPic measures again through GetScrollLimits once the
        // control is shown.
        myHeight = m_ImageX1->viewport()->height();
        myWidth = m_ImageX1->viewport()->width();
        m_ImageX1->Magnifier(5, 1, 0);
        // The baseline that Form_Resize divides the next client size by.
        m_lastScaleWidth = client.width();
        m_lastScaleHeight = client.height();
        // With the header form open, both tool items start disabled and marked as held, so
        // ViewMenuOpening gives them back once the form has gone.
        const bool headerOpen = IsFormLoaded(QStringLiteral("frmHeader"));
        m_mnuShowHide->setEnabled(!headerOpen);
        m_mnuShowRuler->setEnabled(!headerOpen);
        m_toolsHeldForHeader = headerOpen;
    }
}

bool frmScanView::GetPicture(const QString& sPath)
{
    return OpenNewPic(sPath);
}

bool frmScanView::OpenNewPic(const QString& sPath)
{
    HideImageTools();
    // A missing file gives a message and false, and leaves the picture and all state as they were.
    if (!FileExists(sPath)) {
        AppMsgBox(QStringLiteral("Sorry but I can't find that file"), Prompter::Critical, AppTitle);
        return false;
    }
    int result = 0;
    {
        BusyCursor busy;
        // The control decodes the new picture before it gives up the old one, so a failure keeps it.
        result = m_ImageX1->setFileName(sPath);
        // 0 means success; only then are the colours, the ruler and the grey-scale flag reset for
        // the new picture.
        if (result == 0) {
            m_ImageX1->hide();
            m_VScroll1->hide();
            m_BackCol = 0xFFFFFF;
            m_TextCol = 0;
            ResetRuler();
            // More than 1 bit per pixel counts as grey scale; a depth of 0 or less counts as 1, so
            // it is not.
            m_project.setGreyScale(std::max(1, m_ImageX1->BitsPerPixel()) > 1);
        }
    }
    if (result != 0) {
        AppMsgBox(QStringLiteral("Error code %1 opening file").arg(result), Prompter::Critical, AppTitle);
        return false;
    }
    // doRotate adds to lRevolve and turns from the picture as loaded, so clearing it first applies
    // the saved turn in one step.
    lRevolve = 0;
    if (m_project.Rotation() != 0)
        doRotate(m_project.Rotation());
    ApplyColours();

    // Shown before it is measured: a hidden control does not lay out its picture area.
    m_ImageX1->show();
    const double zoomIn = m_project.Zoom();
    // A stored zoom outside (0.001, 100] opens at 1.
    const float z = (zoomIn > 0.001 && zoomIn <= 100) ? static_cast<float>(zoomIn) : 1.0f;
    m_ImageX1->setZoom(z);
    // Twips across the control times 100 over the zoomed picture width in pixels: a control 9000
    // twips wide showing a 2400-pixel picture at zoom 1 gives 375; a width of 0 gives 0 rather
    // than a division by 0.
    sngScale100 = m_ImageX1->ImageWidth() > 0
                      ? static_cast<float>(fPixelsToTwips(m_ImageX1->width(), 0) * 100.0 /
                                           (m_ImageX1->Zoom() * m_ImageX1->ImageWidth()))
                      : 0.0f;
    GetScrollLimits();
    m_VScroll1->raise();
    m_host.ScanOpened();

    const QString title = QFileInfo(sPath).fileName();
    // The caption, a space, the file name, then the zoom, e.g. "page.png (125%)" after the
    // caption; ShowZoomCaption later rewrites from the bracket on.
    setWindowTitle(kCaption + QLatin1Char(' ') + title + QStringLiteral(" (") +
                   percentText(m_ImageX1->Zoom()) + QStringLiteral("%)"));
    m_project.setScanOn(true);
    // The folder and the file name are stored apart.
    m_project.setScanPath(QFileInfo(sPath).absolutePath());
    m_project.setScanFile(QFileInfo(sPath).fileName());
    return true;
}

void frmScanView::GetScrollLimits()
{
    // The control's own maximum is read directly; a written maximum would be clamped to the wrong range on
    // tall pages.
    myHeight = m_ImageX1->viewport()->height();
    myWidth = m_ImageX1->viewport()->width();
    lMaxScrollY = m_ImageX1->MaxVScroll();
    const double z = m_ImageX1->Zoom();
    // View sizes are viewport sizes in unzoomed picture pixels: a 500-pixel viewport at zoom 1.25
    // gives 400.
    m_ImageX1->setViewHeight(RoundEven(myHeight / z));
    m_ImageX1->setViewWidth(RoundEven(myWidth / z));
}

void frmScanView::ZoomWarning()
{
    // Warns only once the ruler has been calibrated, and only once until bZoomWarned is cleared;
    // Form_Load clears it.
    if (!m_bRulerSetUp || bZoomWarned)
        return;
    AppMsgBox(
        QStringLiteral("Warning - If you change the zoom factor after showing the ruler \r\n"
                       "then the Move Ruler to Column Top button will not work properly.\r\n"
                       "To avoid this problem - close the ruler, change the zoom and reshow the ruler."),
        Prompter::Exclamation, QStringLiteral("Quillo ScanZoom"));
    bZoomWarned = true;
}

void frmScanView::Zoomin()
{
    // The main window's keys do not open the Zoom menu, so the warning is given here before the
    // step.
    ZoomWarning();
    ZoomStep(+1);
    DiagBoxRefresh();
}

void frmScanView::ZoomOut()
{
    ZoomWarning();
    ZoomStep(-1);
    DiagBoxRefresh();
}

void frmScanView::ZoomStep(int sngStep)
{
    const float before = m_ImageX1->Zoom();
    const float old = std::max(before, 0.04f);
    // Each step is a quarter of the old zoom: from 1, in gives 1.25 and out gives 0.75; a zoom
    // below 0.04 steps from 0.04.
    const float wanted = sngStep > 0 ? old + old / 4.0f : old - old / 4.0f;
    if (wanted != old) {
        m_ImageX1->setZoom(wanted);
        // Read back rather than taken from wanted, since the control may not take the value asked
        // for.
        const float now = m_ImageX1->Zoom();
        m_project.setZoom(now);
        GetScrollLimits();
        // The ruler gap follows the zoom actually changed: below 0.04 a step starts from 0.04, and at 100 the
        // zoom stays, so the step's own ratio would stretch or shrink the gap on a picture that kept its
        // size.
        const float r = now / before;
        if (r != 1.0f) {
            // lRow1Vsc is kept in unzoomed units: carried to the new zoom, rounded, and carried
            // back, so only rounding moves it (401 at r 1.25: 501.25 rounds to 501, back to 400.8,
            // rounds to 401).
            lRow1Vsc = RoundEven(RoundEven(lRow1Vsc * static_cast<double>(r)) / static_cast<double>(r));
            // The gap is in zoomed pixels and grows with the picture: 40 at r 1.25 becomes 50; the
            // view sizes shrink by the same ratio, 400 to 320.
            dblGapY *= r;
            m_ImageX1->setViewHeight(RoundEven(m_ImageX1->ViewHeight() / static_cast<double>(r)));
            m_ImageX1->setViewWidth(RoundEven(m_ImageX1->ViewWidth() / static_cast<double>(r)));
        }
    }
    DiagBoxRefresh();
    ShowZoomCaption();
    // The keyboard goes back to the host after each step.
    m_host.GiveFocusBack();
}

void frmScanView::ShowZoomCaption()
{
    QString caption = windowTitle();
    // Without a bracket (no picture loaded) the title stays as it is.
    const int open = static_cast<int>(caption.indexOf(QLatin1Char('(')));
    if (open < 0)
        return;
    // Everything from the first '(' on is replaced by the new zoom.
    caption = caption.left(open) + QLatin1Char('(') + percentText(m_ImageX1->Zoom()) + QStringLiteral("%)");
    setWindowTitle(caption);
}

void frmScanView::ScrollDown()
{
    // With the ruler bar shown, scrolling moves the bar, whose valueChanged goes to BarChanged;
    // otherwise the picture moves directly.
    if (!m_VScroll1->isHidden()) {
        if (m_VScroll1->value() + 2 <= m_VScroll1->maximum())
            m_VScroll1->setValue(m_VScroll1->value() + 2);
    } else {
        m_ImageX1->setVScrollPos(m_ImageX1->VScrollPos() + 2);
    }
}

void frmScanView::ScrollUp()
{
    if (!m_VScroll1->isHidden()) {
        // The value must stay above 0, so from 2 the bar does not move.
        if (m_VScroll1->value() - 2 > 0)
            m_VScroll1->setValue(m_VScroll1->value() - 2);
    } else {
        m_ImageX1->setVScrollPos(m_ImageX1->VScrollPos() - 2);
    }
}

void frmScanView::ScrollLeft()
{
    // Horizontal scrolling has no bar and always moves the picture.
    m_ImageX1->setHScrollPos(m_ImageX1->HScrollPos() - 2);
    DiagBoxRefresh();
}

void frmScanView::ScrollRight()
{
    m_ImageX1->setHScrollPos(m_ImageX1->HScrollPos() + 2);
    DiagBoxRefresh();
}

void frmScanView::ScrollPage(int iDirection)
{
    const int visible = m_ImageX1->VisibleViewHeight();
    // Pages overlap by the ruler gap once there is one, otherwise by a tenth of the visible
    // height: 600 visible with no gap moves 540.
    const float overlap = dblGapY >= 0.5 ? static_cast<float>(dblGapY) : visible / 10.0f;
    const int position = m_ImageX1->VScrollPos();
    if (iDirection == 0) {
        const int next = RoundEven(position - (visible - overlap));
        // A page up that would reach 0 or less does not move, so from 300 with a 540 page the
        // position stays at 300.
        if (next > 0)
            m_ImageX1->setVScrollPos(next);
    } else {
        const int next = RoundEven(visible - overlap + position);
        // A page down moves only while the zoomed picture height is still past the new position:
        // from 1000 it goes to 1540 only if the picture is taller than 1540.
        if (m_ImageX1->ImageHeight() * static_cast<double>(m_ImageX1->Zoom()) > next)
            m_ImageX1->setVScrollPos(next);
    }
}

bool frmScanView::eventFilter(QObject* watched, QEvent* event)
{
    // Only the client area's resizes are handled; every event, that one included, still goes on to
    // QMainWindow.
    if (watched == m_client && event->type() == QEvent::Resize)
        Form_Resize();
    return QMainWindow::eventFilter(watched, event);
}

void frmScanView::Form_Resize()
{
    if (appEvents().NoEvents())
        return;
    // Minimising and restoring never re-lay the window.
    const Qt::WindowStates state = windowState() & (Qt::WindowMinimized | Qt::WindowMaximized);
    if (state != m_lastWindowState) {
        m_lastWindowState = state;
        return;
    }
    if (state & Qt::WindowMinimized)
        return;
    const QSize client = m_client->size();
    // No baseline yet, or an empty client area, would give a ratio of 0 or one divided by 0.
    if (m_lastScaleWidth <= 0 || m_lastScaleHeight <= 0 || client.isEmpty())
        return;
    {
        EventsOffGuard quiet(appEvents());
        // The control keeps its share of the client area: a client going from 400 to 600 wide
        // gives 1.5, so a 390-pixel control becomes 585.
        const double xr = static_cast<double>(client.width()) / m_lastScaleWidth;
        const double yr = static_cast<double>(client.height()) / m_lastScaleHeight;
        m_ImageX1->resize(std::max(1, RoundEven(m_ImageX1->width() * xr)),
                          std::max(1, RoundEven(m_ImageX1->height() * yr)));
        myHeight = m_ImageX1->viewport()->height();
        myWidth = m_ImageX1->viewport()->width();
        if (!m_VScroll1->isHidden()) {
            // The ruler's home is half the viewport height; the bar is placed 20 twips in from the
            // control's right edge and spans its height.
            lRulerHome = RoundEven(myHeight / 2.0);
            GetScrollLimits();
            m_VScroll1->setGeometry(m_ImageX1->x() + m_ImageX1->width() - ScrollBarWidthPixels() -
                                        fTwipsToPixels(20, 0),
                                    m_ImageX1->y(), ScrollBarWidthPixels(), m_ImageX1->height());
            m_VScroll1->raise();
            // The bar covers the viewport height plus the picture's largest scroll position.
            m_VScroll1->setMaximum(myHeight + lMaxScrollY);
        }
    }
    // Moved only after a resize was applied.
    m_lastScaleWidth = client.width();
    m_lastScaleHeight = client.height();
    DiagBoxRefresh();
}

void frmScanView::EnableToolItems()
{
    m_toolsHeldForHeader = false;
    m_mnuShowHide->setEnabled(true);
    m_mnuShowRuler->setEnabled(true);
}

void frmScanView::ViewMenuOpening()
{
    // The ruler hides the main window and the header form, and gives back only the main window when it
    // ends; started while the header form is open (opened again during data entry, or the viewer opened
    // from it), it would leave the header edit unfinished out of sight. So both items wait for the header
    // form to go, as they do when the viewer itself opens beside it, and come back once it has gone,
    // whichever way it ended.
    if (IsFormLoaded(QStringLiteral("frmHeader"))) {
        // The hold is set only when an item was enabled, so a menu opening again changes nothing.
        if (m_mnuShowHide->isEnabled() || m_mnuShowRuler->isEnabled()) {
            m_mnuShowHide->setEnabled(false);
            m_mnuShowRuler->setEnabled(false);
            m_toolsHeldForHeader = true;
        }
    } else if (m_toolsHeldForHeader) {
        EnableToolItems();
    }
}

void frmScanView::Unload()
{
    // Marks the close as the program's, so closeEvent keeps the scan file and does not tell the
    // host the user closed it.
    m_programUnload = true;
    close();
}

void frmScanView::closeEvent(QCloseEvent* event)
{
    // A second close during or after the first is accepted with nothing done again.
    if (m_closing) {
        event->accept();
        return;
    }
    m_closing = true;
    const bool byUser = !m_programUnload;
    HideImageTools();
    m_project.setScanOn(false);

    // Back to normal state first, so the stored place and size are the normal window's, not the
    // maximised one's.
    setWindowState(Qt::WindowNoState);
    // The place is the outer corner (what move() takes back at the next opening); the size is the inner
    // one (what resize() takes). Storing the inner corner made the window creep by its frame each time.
    const QRect g = geometry();
    m_project.setScanHeight(fPixelsToTwips(g.height(), 1));
    m_project.setScanleft(fPixelsToTwips(pos().x(), 0));
    m_project.setScanTop(fPixelsToTwips(pos().y(), 1));
    m_project.setScanWidth(fPixelsToTwips(g.width(), 0));
    m_lastWindowState = Qt::WindowNoState;
    // The placement is written to the settings before anything else is torn down.
    m_project.SetRegistryValues();

    if (byUser) {
        m_project.setScanFile(QString());
        m_host.ScanClosedByUser();
    }
    if (m_setup) {
        m_setup->Unload();
        m_setup = nullptr;
    }
    m_host.ViewerClosing();
    // The zoom is saved before the control closes, so the next OpenNewPic opens at it.
    m_project.setZoom(m_ImageX1->Zoom());
    m_ImageX1->Close();
    m_BackCol = 0xFFFFFF;
    m_TextCol = 0;
    event->accept();
}

void frmScanView::keyPressEvent(QKeyEvent* event)
{
    // Alt+D is taken here; every other key goes on to QMainWindow.
    if (event->key() == Qt::Key_D && (event->modifiers() & Qt::AltModifier)) {
        ToggleDiagnostics();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void frmScanView::ToggleDiagnostics()
{
    m_DiagFrame->setVisible(!m_DiagFrame->isVisible());
    // The box content is refreshed after it is shown; DiagBoxRefresh does nothing while the box is
    // hidden.
    DiagBoxRefresh();
}

void frmScanView::ImageScrolled()
{
    if (appEvents().NoEvents())
        return;
    DiagBoxRefresh();
    // Kept for the diagnostics box's "Ypos" and "Track" lines.
    lLastScrollY = m_ImageX1->VScrollPos();
}

void frmScanView::ImageMouseUp(int button, int, int, int)
{
    if (appEvents().NoEvents())
        return;
    // Button value 2 gives the keyboard back to the host; other buttons do nothing.
    if (button == 2)
        m_host.GiveFocusBack();
}

void frmScanView::ShowHideTools()
{
    // The item's label carries the state: ShowImageTools and HideImageTools set it, so "Show"
    // means no tools window is open.
    if (m_mnuShowHide->text().startsWith(QLatin1String("Show")))
        ShowImageTools();
    else
        HideImageTools();
}

void frmScanView::ShowImageTools()
{
    // At most one tools window; a second call only relabels the item.
    if (!m_tools) {
        m_tools = new frmScanTools(*this);
        m_tools->show();
    }
    m_mnuShowHide->setText(QStringLiteral("Hide Image Tools"));
}

void frmScanView::HideImageTools()
{
    if (m_tools) {
        frmScanTools* tools = m_tools;
        // The pointer is cleared before close(), so code the close reaches finds no tools window;
        // the window is then deleted here.
        m_tools = nullptr;
        tools->close();
        delete tools;
    }
    m_mnuShowHide->setText(QStringLiteral("Show Image Tools"));
}
