/*
 * Drives one scan viewer window from the main window: it builds the Scan Viewer menu, opens and
 * closes the viewer from its items, and previews the main window's keys for scrolling, moving the
 * ruler, zooming and pasting snippets. The viewer is made on the first OpenScan, owned by the
 * window given to InstallKeyPreview, and handed this object, which it calls back through the
 * methods at the end; those forward to ScanMainWindow or change the menu. The caption of the
 * Show/Close item records whether a scan is open. FillMenu or BuildMenu must run before any item
 * handler, and InstallKeyPreview before OpenScan so the viewer gets its owner.
 */
#include "ScanViewerCommands.h"

#include "KeyAdapter.h"
#include "Project.h"
#include "ScanMainWindow.h"
#include "clsEvents.h"
#include "frmScanView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

// The Show/Close handler tests the first four letters for "Show", and ScanClosedByUser tests for a
// "Close" prefix, so new captions must keep those prefixes.
const QString kShowScan = QStringLiteral("Show Scan Image");
const QString kCloseScan = QStringLiteral("Close Scan");

// The Scan Viewer menu: item, caption, shortcut, shown at first.
struct MenuItem
{
    const char* name;
    const char* caption;
    int shortcut;
    bool visible;
};

// Table order is menu order; the separator is the entry with no caption. Only the Show/Close item
// is visible at first, and the others appear through ScanOpened or OpenScan.
const MenuItem kScanMenu[] = {
    {"mnuOpenNewScan", "Open New Scan", 0, false},    {"opennewscansep", nullptr, 0, false},
    {"mnuShowScanImage", "Show Scan Image", 0, true}, {"mnuZoomIn", "Zoom In", Qt::Key_F11, false},
    {"mnuZoomOut", "Zoom Out", Qt::Key_F12, false},
};

// The two ranges map to snippets 1 to 9 after subtracting 48 or 96 in Form1_KeyDown: code 50 gives
// snippet 2 and code 99 gives snippet 3.
bool isDigitKey(int code)
{
    return (code >= 49 && code <= 57) || (code >= 97 && code <= 105);
}

// The keys whose shortcut the preview takes over (so they arrive as key presses, not menu shortcuts).
bool previewTakesShortcut(const KeyStroke& k)
{
    // Ctrl+digit is taken only when Ctrl is the sole modifier, matching the test in Form1_KeyDown.
    if (k.keyCode == KeyStroke::VkF11 || k.keyCode == KeyStroke::VkF12)
        return true;
    return isDigitKey(k.keyCode) && k.shift == KeyStroke::CtrlMask;
}

} // namespace

// project and mainWindow are held by reference and must outlive this object.
ScanViewerCommands::ScanViewerCommands(Project& project, ScanMainWindow& mainWindow, QObject* parent)
    : QObject(parent), m_project(project), m_main(mainWindow)
{}

ScanViewerCommands::~ScanViewerCommands()
{
    if (m_view) {
        m_view->Unload();
        delete m_view;
    }
}

QMenu* ScanViewerCommands::BuildMenu(QMenuBar* menuBar)
{
    QMenu* menu = menuBar->addMenu(QStringLiteral("&Scan Viewer"));
    menu->setObjectName(QStringLiteral("mnuScan"));
    FillMenu(menu);
    return menu;
}

// The second loop finds the five actions by name among all of the menu's actions, so when a name
// appears more than once, the last action with it is the one connected.
void ScanViewerCommands::FillMenu(QMenu* mnuScan)
{
    m_mnuScan = mnuScan;
    for (const MenuItem& item : kScanMenu) {
        QAction* a = item.caption ? m_mnuScan->addAction(QString::fromLatin1(item.caption))
                                  : m_mnuScan->addSeparator();
        a->setObjectName(QString::fromLatin1(item.name));
        a->setVisible(item.visible);
        // F11 and F12 are also claimed by the key preview, so while the main window has focus they
        // arrive as key presses and not as these shortcuts.
        if (item.shortcut)
            a->setShortcut(QKeySequence(item.shortcut));
    }
    for (QAction* a : m_mnuScan->actions()) {
        const QString n = a->objectName();
        if (n == QLatin1String("mnuOpenNewScan"))
            m_mnuOpenNewScan = a;
        else if (n == QLatin1String("opennewscansep"))
            m_opennewscansep = a;
        else if (n == QLatin1String("mnuShowScanImage"))
            m_mnuShowScanImage = a;
        else if (n == QLatin1String("mnuZoomIn"))
            m_mnuZoomIn = a;
        else if (n == QLatin1String("mnuZoomOut"))
            m_mnuZoomOut = a;
    }
    connect(m_mnuOpenNewScan, &QAction::triggered, this, &ScanViewerCommands::mnuOpenNewScan_Click);
    connect(m_mnuShowScanImage, &QAction::triggered, this, &ScanViewerCommands::mnuShowScanImage_Click);
    connect(m_mnuZoomIn, &QAction::triggered, this, &ScanViewerCommands::mnuZoomIn_Click);
    connect(m_mnuZoomOut, &QAction::triggered, this, &ScanViewerCommands::mnuZoomOut_Click);
}

void ScanViewerCommands::InstallKeyPreview(QWidget* form1)
{
    m_form1 = form1;
    // The filter sees every key event in the application; eventFilter narrows them to the window
    // passed here.
    qApp->installEventFilter(this);
}

frmScanView* ScanViewerCommands::ScanView() const
{
    return m_view.data();
}

bool ScanViewerCommands::ScanLoaded() const
{
    // Both the project's scan flag and an existing viewer are needed; keys that act on the picture
    // check this first.
    return m_project.ScanOn() && m_view;
}

void ScanViewerCommands::OpenScan(const QString& sPath)
{
    // The viewer belongs to the main window, as the floating pick list does: the window system keeps it
    // above the main window, so giving the keyboard back to the grid's entry box never buries it.
    if (!m_view)
        m_view = new frmScanView(m_project, *this, m_form1);
    // A viewer the user minimised comes back too: an owned window is missing from most task bars and
    // window lists, so nothing else would bring it up again.
    m_view->setWindowState(m_view->windowState() & ~Qt::WindowMinimized);
    // The viewer is shown and activated before loading, so it stays up even when the picture fails
    // to load.
    m_view->show();
    m_view->raise();
    m_view->activateWindow();
    if (m_view->GetPicture(sPath)) {
        if (m_mnuShowScanImage)
            m_mnuShowScanImage->setText(kCloseScan);
        return;
    }
    // On a failed load the project forgets the scan and the item offers Show again.
    m_project.setScanOn(false);
    m_project.setScanFile(QString());
    if (m_mnuShowScanImage)
        m_mnuShowScanImage->setText(kShowScan);
    // The zoom items stay offered after a picture that would not load (they do nothing without a scan).
    if (m_mnuZoomIn)
        m_mnuZoomIn->setVisible(true);
    if (m_mnuZoomOut)
        m_mnuZoomOut->setVisible(true);
}

void ScanViewerCommands::MoveScanRuler(int iLines)
{
    if (m_view && m_project.AutoMoveRuler())
        m_view->MoveRulerToLine(iLines, 0, false);
}

void ScanViewerCommands::mnuShowScanImage_Click()
{
    EventsOffGuard quiet(appEvents());
    // Any caption not starting with "Show" closes the scan. A chosen path leads to CountRows
    // whether or not the picture loads; a cancelled dialog does nothing except return focus.
    if (m_mnuShowScanImage->text().left(4) == QLatin1String("Show")) {
        const QString path = m_main.SelectScanFile();
        if (!path.isEmpty()) {
            OpenScan(path);
            m_main.CountRows();
        }
    } else {
        CloseScan();
    }
    m_main.GiveFocusBack();
}

void ScanViewerCommands::CloseScan()
{
    m_project.setScanFile(QString());
    UnloadViewer();
}

void ScanViewerCommands::UnloadViewer()
{
    if (m_view) {
        // m_view is cleared before Unload, so calls the viewer makes back during Unload already
        // see no viewer. A viewer that is already closing itself is not unloaded again.
        frmScanView* view = m_view;
        m_view = nullptr;
        if (!view->Closing())
            view->Unload();
    }
    if (m_mnuZoomIn)
        m_mnuZoomIn->setVisible(false);
    if (m_mnuZoomOut)
        m_mnuZoomOut->setVisible(false);
    if (m_mnuShowScanImage)
        m_mnuShowScanImage->setText(kShowScan);
}

void ScanViewerCommands::EnableScanTools()
{
    if (m_view && !m_view->Closing())
        m_view->EnableToolItems();
}

void ScanViewerCommands::mnuOpenNewScan_Click()
{
    const QString path = m_main.SelectScanFile();
    // A cancelled dialog or the absence of a viewer leaves the current picture in place.
    if (!path.isEmpty() && m_view)
        m_view->OpenNewPic(path);
}

void ScanViewerCommands::mnuZoomIn_Click()
{
    if (m_view && m_view->isVisible() && m_project.ScanOn())
        m_view->Zoomin();
}

void ScanViewerCommands::mnuZoomOut_Click()
{
    if (m_view && m_view->isVisible() && m_project.ScanOn())
        m_view->ZoomOut();
}

void ScanViewerCommands::PasteSnippet(int n)
{
    const QString text = m_main.CopyPasteItem(n);
    // Only the first visible box gets the text, in the order general, district, forename; when
    // none is visible the snippet is dropped.
    if (m_main.GeneralBoxVisible())
        m_main.GeneralBoxAddText(text);
    else if (m_main.DistrictBoxVisible())
        m_main.DistrictBoxAddText(text, true);
    else if (m_main.ForenameBoxVisible())
        m_main.ForenameBoxAddText(text, true);
}

bool ScanViewerCommands::Form1_KeyDown(const KeyStroke& key)
{
    const int code = key.keyCode;
    const int shift = key.shift;
    const bool loaded = ScanLoaded();
    // Alt pressed while Ctrl is held (the Alt bit of its own press may or may not be reported).
    if (code == KeyStroke::VkMenu && (shift | KeyStroke::AltMask) == 6) {
        CAlt = true;
        return false;
    }
    if (isDigitKey(code)) {
        // Plain digits and digits with other modifiers pass through to the entry box.
        if (shift != KeyStroke::CtrlMask)
            return false;
        PasteSnippet(code >= 97 ? code - 96 : code - 48);
        return true;
    }
    switch (code) {
    case KeyStroke::VkLeft:
    case KeyStroke::VkRight:
        // A plain arrow always reaches the entry box; with any shift key it is the preview's.
        if (shift == 0)
            return false;
        // Other modifier combinations, and Shift without a loaded scan, are consumed without any
        // action.
        if (shift == KeyStroke::ShiftMask && loaded) {
            if (code == KeyStroke::VkLeft)
                m_view->ScrollLeft();
            else
                m_view->ScrollRight();
        }
        return true;
    case KeyStroke::VkUp:
        // Shift+Up scrolls but still lets the key through, and Ctrl+Up is consumed only when a
        // scan is loaded. Shift, Ctrl and Alt with Down are consumed even without a scan.
        if (shift == KeyStroke::ShiftMask) {
            if (loaded)
                m_view->ScrollUp();
            return false;
        }
        if (shift == KeyStroke::CtrlMask) {
            if (!loaded)
                return false;
            m_view->MoveRuler1Line(true);
            return true;
        }
        if (shift == KeyStroke::AltMask && loaded)
            m_view->ScrollPage(0);
        return false;
    case KeyStroke::VkDown:
        if (shift == KeyStroke::ShiftMask) {
            if (loaded)
                m_view->ScrollDown();
            return true;
        }
        if (shift == KeyStroke::CtrlMask) {
            if (loaded)
                m_view->MoveRuler1Line(false);
            return true;
        }
        if (shift == KeyStroke::AltMask) {
            if (loaded)
                m_view->ScrollPage(2);
            return true;
        }
        return false;
    case KeyStroke::VkF11:
        // The zoom handlers check the viewer and the scan themselves, so the keys are consumed
        // even when nothing zooms.
        mnuZoomIn_Click();
        return true;
    case KeyStroke::VkF12:
        mnuZoomOut_Click();
        return true;
    default:
        return false;
    }
}

void ScanViewerCommands::Form1_KeyUp()
{
    CAlt = false;
}

bool ScanViewerCommands::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    QWidget* w = qobject_cast<QWidget*>(watched);
    if (!w || !m_form1 || w->window() != m_form1)
        return QObject::eventFilter(watched, event);
    // A key reaches the focus widget first and then its parents; it is previewed once, at its first stop.
    QWidget* focus = QApplication::focusWidget();
    // The window itself counts as the first stop only when no widget inside it has focus.
    const bool firstStop = w == focus || (w == m_form1 && (!focus || focus->window() != m_form1));
    if (!firstStop)
        return QObject::eventFilter(watched, event);
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const KeyStroke key = KeyStroke::from(*keyEvent);
    if (type == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt deliver these keys as key presses instead of firing a
        // menu shortcut; the event still goes on.
        if (previewTakesShortcut(key))
            event->accept();
        return QObject::eventFilter(watched, event);
    }
    if (type == QEvent::KeyRelease) {
        // Releases are never consumed; the return value of Form1_KeyDown decides whether a press
        // stops here.
        Form1_KeyUp();
        return QObject::eventFilter(watched, event);
    }
    return Form1_KeyDown(key);
}

// ---- What the viewer asks of the main window ----

void ScanViewerCommands::GiveFocusBack()
{
    // These five forward unchanged to the main window for the viewer.
    m_main.GiveFocusBack();
}

void ScanViewerCommands::HideForm1()
{
    m_main.HideForm1();
}

void ScanViewerCommands::ShowForm1()
{
    m_main.ShowForm1();
}

int ScanViewerCommands::CurrentGridRow() const
{
    return m_main.CurrentGridRow();
}

bool ScanViewerCommands::IsSpecialRow(int row) const
{
    return m_main.IsSpecialRow(row);
}

void ScanViewerCommands::ScanOpened()
{
    // Callbacks that arrive before the menu is built change nothing.
    if (!m_mnuScan)
        return;
    m_mnuOpenNewScan->setVisible(true);
    m_opennewscansep->setVisible(true);
    m_mnuZoomIn->setVisible(true);
    m_mnuZoomOut->setVisible(true);
}

void ScanViewerCommands::ScanClosedByUser()
{
    if (!m_mnuScan)
        return;
    if (m_mnuShowScanImage->text().startsWith(QLatin1String("Close")))
        mnuShowScanImage_Click();
    m_mnuZoomIn->setVisible(false);
    m_mnuZoomOut->setVisible(false);
}

void ScanViewerCommands::ViewerClosing()
{
    if (!m_mnuScan)
        return;
    m_mnuOpenNewScan->setVisible(false);
    m_opennewscansep->setVisible(false);
}

QAction* ScanViewerCommands::item(const char* name) const
{
    // Null before the menu is built or for an unknown name.
    if (!m_mnuScan)
        return nullptr;
    for (QAction* a : m_mnuScan->actions())
        if (a->objectName() == QLatin1String(name))
            return a;
    return nullptr;
}
