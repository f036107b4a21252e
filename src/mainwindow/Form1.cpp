// The main window's life (load, show, hide, close) and its menu bar.

#include "Form1.h"

#include "KeepOnScreen.h"

#include "AppServices.h"
#include "BatchFileOps.h"
#include "ColumnCase.h"
#include "CommonRoutines.h"
#include "CompanionNotices.h"
#include "DataEntryGlobals.h"
#include "DataEntryRoutines.h"
#include "EntryTextBox.h"
#include "GridControl.h"
#include "LifeCycle.h"
#include "ListServices.h"
#include "MenuBarKeys.h"
#include "PickList.h"
#include "PrinterChoice.h"
#include "Project.h"
#include "Prompter.h"
#include "Screen.h"
#include "Searcher.h"
#include "ShowStatus.h"
#include "Transcription.h"
#include "VorselNotices.h"
#include "clsEvents.h"
#include "clsWorkFile.h"
#include "frmHeader.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>

namespace {

EntryTextBox* makeBox(QTableView* table, const char* name, const QString& toolTip)
{
    auto* box = new EntryTextBox(table->viewport());
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(QLatin1String(name));
    box->setToolTip(toolTip);
    box->hide();
    return box;
}

QTableView* makeTable(QWidget* parent)
{
    auto* table = new QTableView(parent);
    table->setObjectName(QStringLiteral("fgInput"));
    table->setAccessibleName(QStringLiteral("Input grid"));
    return table;
}

} // namespace

namespace {

struct MenuDef
{
    const char* name;
    const char* caption;
    bool inBar; // shown in the menu bar (the pop-ups and the crash menu are not)
};

const MenuDef kMenus[] = {
    {"mnuFile", "&File", true},
    {"mnuScan", "&Scan Viewer", true},
    {"mnuOptions", "&Options", true},
    {"mnuEdit", "&Edit", true},
    {"mnuFormatting", "For&matting", true},
    {"mnuHelp", "&Help", true},
    {"mnuRowPopup", "Row Menu", false},
    {"mnuCellPopup", "Cell Menu", false},
    {"mnucrash", "Crash!", false},
};

} // namespace

Form1::Form1(Project& project, Transcription& transcription, QWidget* parent)
    : QMainWindow(parent), m_project(project), m_t(transcription),
      m_grid(std::make_unique<GridControl>(makeTable(this))),
      m_rtb1(makeBox(m_grid->widget(), "rtb1", QString())),
      m_tbForeName(
          makeBox(m_grid->widget(), "tbForeName", QStringLiteral("Enter the forename(s) of this entry."))),
      m_tbDistrict(makeBox(m_grid->widget(), "tbDistrict",
                           QStringLiteral("Enter a District in the format Name,Code"))),
      m_entryBox(transcription, m_rtb1, this), m_forenameBox(transcription, m_tbForeName),
      m_districtBox(transcription, m_tbDistrict), m_printerChoice(std::make_unique<PrinterChoice>())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(AppTitle);
    // No maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Times New Roman"), 10));

    m_central = new QWidget(this);
    m_central->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(m_central);
    QTableView* view = m_grid->widget();
    view->setParent(m_central);
    // The grid never edits, takes the focus, searches by key or scrolls itself: the entry boxes do all that.
    view->setFocusPolicy(Qt::NoFocus);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(false);
    view->setAutoScroll(false);
    // A click on a title or a row number selects nothing and moves nothing; borders can still be dragged.
    view->horizontalHeader()->setSectionsClickable(false);
    view->verticalHeader()->setSectionsClickable(false);
    view->setDragEnabled(false);
    view->setAcceptDrops(false);
    view->viewport()->installEventFilter(this);
    view->horizontalHeader()->viewport()->installEventFilter(this);
    view->verticalHeader()->viewport()->installEventFilter(this);
    // The grid notes the mouse position before this window acts on a click.
    for (QWidget* w :
         {view->viewport(), view->horizontalHeader()->viewport(), view->verticalHeader()->viewport()})
        w->installEventFilter(m_grid.get());
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int, int, int) { m_columnResized = m_headerPressed; });

    m_vscroll = new QScrollBar(Qt::Vertical, m_central);
    m_vscroll->setObjectName(QStringLiteral("VScroll1"));
    m_vscroll->setFocusPolicy(Qt::NoFocus);
    m_vscroll->setTracking(false);
    m_vscroll->setMinimum(1);
    m_vscroll->setPageStep(7);
    m_vscroll->setValue(2);
    m_scrollValues = std::make_unique<QtScrollBar>(m_vscroll);
    connect(m_vscroll, &QScrollBar::sliderMoved, this, &Form1::VScroll1_Scroll);
    connect(m_vscroll, &QScrollBar::valueChanged, this, [this](int) { VScroll1_Change(); });

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    setStatusBar(m_statusBar);

    for (EntryTextBox* box : {m_rtb1, m_tbForeName, m_tbDistrict}) {
        box->installEventFilter(this);
        box->viewport()->installEventFilter(this);
    }

    buildMenus();

    m_t.setgrid(m_grid.get());
    m_t.setFrm(this);
    m_t.setScrollBar(m_scrollValues.get());
    m_project.setMainWindow(this);

    connect(m_grid.get(), &GridControl::RowColChange, this, [this] { EnterCell(); });
    connect(m_grid.get(), &GridControl::Scroll, this, [this] { fgInput_Scroll(); });
    connect(&m_timer, &QTimer::timeout, this, &Form1::TimerTick);

    // Design size 7080 x 2535 twips at 225, 555; the settings replace it when data entry starts.
    resize(640, 360);
}

Form1::~Form1()
{
    if (m_recent)
        m_recent->removeMenu(this);
    m_header.reset();
    // Nothing of the grid reaches the window while its parts are being taken down.
    m_timer.stop();
    m_grid->disconnect(this);
    m_vscroll->disconnect(this);
    QTableView* view = m_grid->widget();
    for (QWidget* w :
         {view->viewport(), view->horizontalHeader()->viewport(), view->verticalHeader()->viewport()})
        w->removeEventFilter(this);
    for (EntryTextBox* box : {m_rtb1, m_tbForeName, m_tbDistrict}) {
        box->removeEventFilter(this);
        box->viewport()->removeEventFilter(this);
    }
    m_project.setMainWindow(nullptr);
    setPickListWindow(nullptr);
}

void Form1::setVorsel(clsVorsel* vorsel)
{
    m_companion = nullptr;
    m_vorselNotices.reset();
    if (vorsel) {
        m_vorselNotices = std::make_unique<VorselNotices>(*vorsel);
        m_companion = m_vorselNotices.get();
    }
}

void Form1::setPickList(PickList* pickList)
{
    m_pickList = pickList;
    m_entryBox.setPickList(pickList);
}

void Form1::buildMenus()
{
    // The items the data-entry loop uses; the other commands join their menus with their own code.
    static const MenuItem kItems[] = {
        {"mnuRowPopup", "mnuDelRow2", "Delete This Row", "", &Form1::mnuDelRow_Click, false, true, true},
        {"mnuRowPopup", "mnuInsertRow2", "Insert New Row", "", &Form1::mnuInsertRow_Click, false, true, true},
        {"mnuCellPopup", "mnuInsertDown2", "Insert Blank - Move others down", "",
         &Form1::mnuInsertDown2_Click, false, true, true},
        {"mnuCellPopup", "mnuDellUp", "Delete Cell - Move others Up", "", &Form1::mnuDellUp_Click, false,
         true, true},
    };
    for (const MenuDef& def : kMenus) {
        auto* m = new QMenu(QString::fromLatin1(def.caption), this);
        m->setObjectName(QLatin1String(def.name));
        m_menus.insert(QLatin1String(def.name), m);
        if (def.inBar)
            menuBar()->addMenu(m);
    }
    m_menus.value(QStringLiteral("mnucrash"))->setEnabled(false);
    buildFileMenu();
    for (const MenuItem& item : kItems) {
        QMenu* m = m_menus.value(QLatin1String(item.menu));
        QAction* a = m->addAction(QString::fromLatin1(item.caption));
        a->setObjectName(QLatin1String(item.name));
        if (*item.keys)
            a->setShortcut(QKeySequence(QString::fromLatin1(item.keys)));
        a->setCheckable(item.checkable);
        a->setVisible(item.visible);
        a->setEnabled(item.enabled);
        if (item.run)
            connect(a, &QAction::triggered, this, item.run);
        m_actions.insert(QLatin1String(item.name), a);
    }
    buildEditMenus();
    KeepKeyboardOffMenuBar(menuBar());
}

void Form1::menuExit()
{
    close();
}

bool Form1::CantUseMenues() const
{
    return appEvents().NoEvents();
}

int Form1::CurrentRow() const
{
    return m_grid->Row() - 1;
}

void Form1::ShowInputForm()
{
    // The program's life cycle enters data entry whole (window place, menus, caption, pick list, timer);
    // without it (the window's own tests) the window does its part.
    if (lifeCycleInstalled()) {
        lifeCycle().ShowInputForm();
        return;
    }
    ShowOptionChecks();
    m_batchOpen = true;
    UnHook();
    {
        const EventsOffGuard quiet(appEvents());
        m_grid->setRow(2);
        m_grid->setCol(1);
        iCurCol = 1;
        lEnteredRow = 2;
        iEnteredCol = 1;
        SetCurrentRow(m_t, 2);
    }
    if (m_t.workFile())
        m_t.workFile()->SaveGridToWork();
    placeAtStoredGeometry();
    show();
    layOutGrid();
    ShowStatus().ShowCodepage();
    ShowStatus().ShowFile();
    ShowStatus().ShowDuration(false);
    Hook();
    Set_TextBox();
    if (m_companion) {
        m_companion->OldRow(QString(), QStringLiteral("~"), QString());
        const auto cell = [this](int col) {
            return col > 0 ? m_grid->TextMatrix(2, col).trimmed() : QString();
        };
        m_companion->District(cell(m_t.colDistrict), cell(m_t.colPage));
    }
    m_timer.start(60000);
}

void Form1::setVisible(bool visible)
{
    if (visible)
        KeepFramePosition(*this);
    QMainWindow::setVisible(visible);
}

void Form1::HideForm1()
{
    m_pickWasVisible = lists().frmPickList().Visible();
    m_project.HidePickList();
    hideCopyPaste();
    hide();
}

void Form1::placeAtStoredGeometry()
{
    // The place and size the window had when it was last moved or sized, given while it is hidden: moved
    // or resized just after it was shown, before the window system framed it, the window would have its
    // client area put at the place and its title bar above it.
    const Screen& s = ::screen();
    if (isHidden() && m_project.Form1Width() > 0 && m_project.Form1Height() > 0) {
        move(s.twipsToPixelsX(m_project.Form1left()), s.twipsToPixelsY(m_project.Form1Top()));
        resize(s.twipsToPixelsX(m_project.Form1Width()), s.twipsToPixelsY(m_project.Form1Height()));
    }
}

void Form1::ShowForm1()
{
    // The order the windows had before this showing, which the pick list and the copy/paste window coming
    // back would change.
    const QList<QWidget*> order = m_windowOrder.windows();
    const bool wasHidden = isHidden();
    placeAtStoredGeometry();
    show();
    if (m_pickWasVisible)
        m_project.ShowPickList();
    showCopyPaste();
    if (wasHidden) {
        // The windows it owns that stayed on screen (the results window of the save before an upload, the
        // scan viewer and its image tools after the ruler set-up, an upload window still open) come back
        // above it, in the order they were in, with the windows they own above them.
        ShowOwnedWindowsAgain(*this, order);
        // Shown again, the main window takes the keyboard, as it did before it was hidden; a window it owns
        // shown while it was hidden (the scan viewer reopened at start-up) would otherwise keep it.
        activateWindow();
    }
}

void Form1::ClearObjects()
{
    m_timer.stop();
}

void Form1::closeEvent(QCloseEvent* e)
{
    DontUnload = true;
    if (!DontCallError)
        appServices().RaiseError(0, QString(), QString());
    e->accept();
}

void Form1::setCopySurnameVisible(bool visible)
{
    for (const char* name : {"mnuCopySurname", "mnuCopySurnameSep"}) {
        if (QAction* a = menuItem(QLatin1String(name)))
            a->setVisible(visible);
    }
}

bool Form1::VerticalTab() const
{
    const QAction* a = menuItem(QStringLiteral("mnuVertical"));
    return a && a->isChecked();
}

void Form1::ShowSaveResults(const QString& resultText, const QString& infoText)
{
    if (m_results) {
        m_results->ShowSaveResults(this, resultText, infoText);
        return;
    }
    AppMsgBox(infoText.isEmpty() ? resultText : resultText + QLatin1Char('\n') + infoText,
              Prompter::Information, QStringLiteral("Save Results"));
}

void Form1::FocusSaveResultsButton()
{
    if (m_results)
        m_results->FocusResultsButton();
}

void Form1::CloseResults()
{
    if (m_results)
        m_results->CloseResults();
}

void Form1::YTQ(const QString& sYTQ)
{
    if (m_companion)
        m_companion->YTQ(sYTQ);
}

void Form1::Saved(bool bChangeState)
{
    if (m_companion)
        m_companion->Saved(bChangeState);
}

void Form1::setSwitchServerCaption(const QString& caption)
{
    if (QAction* a = menuItem(QStringLiteral("mnuSwitchServer")))
        a->setText(caption);
}

int Form1::GridCols() const
{
    return m_grid->Cols();
}

int Form1::GridColWidth(int col) const
{
    return m_grid->ColWidth(col);
}

void Form1::PopupMenu(bool rowMenu)
{
    QMenu* m = menu(rowMenu ? QStringLiteral("mnuRowPopup") : QStringLiteral("mnuCellPopup"));
    if (m)
        m->popup(QCursor::pos());
}
