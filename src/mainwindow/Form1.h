#pragma once

#include "BoxCommands.h"
#include "CellEditorWindow.h"
#include "HeaderFormHost.h"
#include "ListEditorHost.h"
#include "MainWindowHooks.h"
#include "MainWindowServices.h"
#include "PlainEntryBoxes.h"
#include "Recent_files.h"
#include "ResultsWindow.h"
#include "VerticalScrollBar.h"
#include "WindowOrder.h"
#include "myRichTextbox.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

class BatchFileOps;
class ColumnCase;
class CompanionNotices;
class DistrictBox;
class EntryBoxes;
class ListServicesAdapter;
class Districts;
class PrinterChoice;
class clsVorsel;
class frmHeader;
class EntryTextBox;
class Forenames;
class HelpFile;
class Searcher;
class frmDistricts;
class frmForenames;
class frmPickList;
class GridControl;
class PickList;
class Project;
class QAction;
class QMenu;
class QScrollBar;
class QStatusBar;
class ScanRuler;
class Transcription;

// The main window: the input grid fgInput with the entry box laid over its current cell, the own vertical
// scroll bar, the status bar and the menu bar. It binds itself to Transcription (grid, scroll bar, window
// services) and to Project (main-window hooks) when it is made.
//
// Its handlers live in files by subject: Form1.cpp (life, menus), Form1EnterCell.cpp (the cell-entry step),
// Form1TextBox.cpp (placing the entry box, the scroll bar, pop-ups), Form1Hooks.cpp (wheel, moves, column
// drags, the timer, resizing), Form1File.cpp (the File menu, opening and saving batches, the header round
// trip, recent files, printing), Form1Edit.cpp, Form1Options.cpp, Form1Formatting.cpp and Form1Help.cpp (the
// Edit, Options, Formatting and Help menus).
class Form1 : public QMainWindow,
              public MainWindowServices,
              public MainWindowHooks,
              public CellEditorWindow,
              public HeaderFormHost,
              public RecentFileMenu,
              public ListEditorHost
{
    Q_OBJECT

public:
    Form1(Project& project, Transcription& transcription, QWidget* parent = nullptr);
    ~Form1() override;

    // ---- Collaborators (not owned; each may be left unset) ----
    void setCompanion(CompanionNotices* companion) { m_companion = companion; }
    void setPickList(PickList* pickList);
    void setScanRuler(ScanRuler* ruler) { m_scanRuler = ruler; }
    // The forename and district boxes with the copy/paste list and the special-character table.
    void setEntryBoxes(EntryBoxes* boxes) { m_entryBoxes = boxes; }
    // Builds them over this window's tbForeName and tbDistrict and hands them to the lists, to this window
    // (its Edit-menu commands, F4, the copy/paste settings) and to the pick list's clicks. The caller owns
    // the result and releases it before this window.
    std::unique_ptr<EntryBoxes> CreateEntryBoxes(Forenames& forenames, DistrictBox& districtBox,
                                                 frmPickList* pickList, ListServicesAdapter& lists);
    EntryBoxes* entryBoxes() const { return m_entryBoxes; }
    // The companion values go to clsVorsel (null: nowhere); replaces any companion set before.
    void setVorsel(clsVorsel* vorsel);
    // The floating pick-list window: its moves and resizes reach PickListMoved, and the Edit menu's
    // pick-list commands act on it (null: none).
    void setPickListWindow(frmPickList* window);
    // What the File menu and the header form need beside the window: the recent-file list, the district
    // list (its volume formats follow the header) and the companion values. Set once at start-up.
    void setFileServices(Recent_files& recent, Districts& districts, clsVorsel& vorsel);
    // The data-folder check of "Select new Quillo_Files folder": the number of missing items of a folder,
    // and the switch to it (true when done). Unset: the command refuses every folder.
    void setDataFolderCheck(std::function<int(const QString&)> missingItems,
                            std::function<bool(const QString&)> changePaths);
    // Closes the scan shown in the scan viewer, as its "Close Scan" item does (scan file forgotten, viewer
    // unloaded). Open File, a recent file and Start New Batch run it when a scan is on and the batch is
    // being replaced. Unset: no viewer, nothing to close.
    void setCloseShownScan(std::function<void()> closeShownScan)
    {
        m_closeShownScan = std::move(closeShownScan);
    }
    // The scan viewer as the header form's "Show Scan Image" item uses it. Unset (no viewer in the program):
    // the item is not offered.
    struct ScanImageHooks
    {
        std::function<bool()> open;         // picture dialog then the viewer; true when a picture is shown
        std::function<void()> close;        // scan file forgotten, viewer unloaded, zoom items hidden
        std::function<void()> enableTools;  // the viewer's "Show Image Tools" and "Show Ruler" enabled
        std::function<void()> unloadViewer; // the viewer unloaded when loaded
    };
    void setScanImageHooks(ScanImageHooks hooks) { m_scanImage = std::move(hooks); }
    // The printer "Print" uses (owned by the window).
    PrinterChoice& printerChoice() { return *m_printerChoice; }
    BatchFileOps* fileOps() const { return m_fileOps.get(); }

    // ---- Controls ----
    GridControl& fgInput() const { return *m_grid; }
    EntryTextBox* rtb1() const { return m_rtb1; }
    EntryTextBox* tbForeName() const { return m_tbForeName; }
    EntryTextBox* tbDistrict() const { return m_tbDistrict; }
    QScrollBar* VScroll1() const { return m_vscroll; }
    QStatusBar* StatusBar1() const { return m_statusBar; }
    QTimer& eTime() { return m_timer; }
    // A menu item or menu by its name (mnuValidateEntry, mnuRowPopup...); null when there is none.
    QAction* menuItem(const QString& name) const { return m_actions.value(name); }
    QMenu* menu(const QString& name) const { return m_menus.value(name); }
    // The box drivers the window owns: the cell editor and the plain forename and district boxes.
    myRichTextbox& entryBox() { return m_entryBox; }
    PlainForenameBox& forenameBox() { return m_forenameBox; }
    PlainDistrictBox& districtBox() { return m_districtBox; }

    // ---- Data entry ----
    // The cell-entry step: run on every move of the grid's current cell while events are on.
    void EnterCell();
    // True while control events are suppressed: menus and the timer do nothing.
    bool CantUseMenues() const;
    // Moves the scan ruler by lLines entry lines (0: to the first line) when a scan and the option are on.
    void MoveScanRuler(int lLines);
    // Chooses, fills and places the entry box for the grid's current cell.
    void Set_TextBox() override;
    // Puts the visible box back exactly over its cell.
    void ResetBox();
    // Places the pick list under (or above) the current cell.
    void Position_DropDown() override;
    // The grid's current row - 1.
    int CurrentRow() const;

    // ---- Hooks, timer, resizing ----
    void Hook();
    void UnHook();
    bool Hooked() const { return m_hooked; }
    // The pick-list window was moved or sized: its place and size are stored while the hooks are in
    // place, events are on and both windows are visible.
    void PickListMoved();
    // One timer tick: a minute more on the status bar unless the menus are blocked.
    void TimerTick();
    // Sets the grid's height to whole rows (at least 2) above the status bar; the scroll bar follows.
    void FitGridToForm();

    // ---- Life ----
    // Enters data entry: the cursor on row 2, column 1, the header and grid copied to the work store, the
    // window shown, the hooks in place, the entry box placed and the minute timer running.
    void ShowInputForm();
    // Whether a batch is open in data entry (the life cycle says so when it enters data entry).
    bool BatchOpen() const { return m_batchOpen; }
    void setBatchOpen(bool open) { m_batchOpen = open; }
    void HideForm1() override;
    void ShowForm1();
    void ClearObjects();
    bool DontCallError = false;
    bool DontUnload = false;

    // ---- MainWindowServices ----
    void setCopySurnameVisible(bool visible) override;
    bool VerticalTab() const override;
    bool Visible() const override { return isVisible(); }
    void ShowSaveResults(const QString& resultText, const QString& infoText) override;
    void FocusSaveResultsButton() override;
    void Propose(const QString& sFilename) override;
    void YTQ(const QString& sYTQ) override;
    void Saved(bool bChangeState) override;

    // ---- MainWindowHooks ----
    void setSwitchServerCaption(const QString& caption) override;
    int GridCols() const override;
    int GridColWidth(int col) const override;
    bool HasCopyPaste() const override;
    QString CopyPasteList() const override;
    double CopyPasteLeft() const override;
    double CopyPasteTop() const override;
    double CopyPasteWidth() const override;

    // ---- File menu and header round trip (Form1File.cpp) ----
    // Why the header form is up.
    enum HeaderModeCode { hmNone = -1, hmNewBatch = 0, hmEditHeader = 1, hmStartup = 2 };
    int HeaderMode = hmNone;
    // The header form's last result (codes of frmHeader::HeaderResultCode).
    int HeaderResult = 0;
    // The recent file the header form named (empty: ask with the open dialog).
    QString sFileToOpen;
    // Opens a batch file (the open dialog when sFile is empty) into the header and the grid and enters data
    // entry. The file is read before anything is reset: a cancelled dialog or a file that cannot be read
    // leaves the batch that was open as it was (HeaderResult 3). False when the loaded header is incomplete
    // and the header form has been opened instead.
    bool LoadFile(const QString& sFile = QString());
    // Opens the header form over the open batch (bForce: a loaded batch with an incomplete header; no
    // checks, save or message).
    void Edit_Header(bool bForce = false);
    // Shows the header form (made when there is none), modeless.
    void WaitForHeaderForm();
    // The header form in use (null when none).
    frmHeader* myFrmHeader() const { return m_header.get(); }
    // The handler of the header form's result.
    void HeaderFormFinished(int iResult);
    void eHdrExit();
    void eHdrEditOk();
    void eHdrCancel();
    // The handlers of the File menu and of the header round trip's menu items.
    void mnuFileOpen_Click();
    void mnurecent1_Click(int Index);
    void mnuSaveCont_Click();
    void mnuSaveExit_Click();
    void mnuSaveas_Click();
    void mnuNewPage_Click();
    void mnuFileLocate_Click();
    void mnuDefPath_Click();
    void mnuSelNewFolder_Click();
    void mnuSetPrinter_Click();
    void mnuprint_Click();
    void mnuEditHeader_Click();
    void mnuTarnNaming_Click();
    void mnuNoTarnLetter_Click();

    // ---- HeaderFormHost ----
    QStringList RecentFileCaptions() const override;
    QString RecentFileName(int n) const override;
    void RemoveRecentFile(int n) override;
    void ProposeRecentFile(const QString& path) override;
    bool Offers(Command command) const override;
    void Run(Command command) override;
    bool OpenScanImage() override;
    void CloseScanImage() override;
    void EnableScanTools() override;
    void UnloadScanViewer() override;

    // ---- RecentFileMenu ----
    void ShowRecentFiles(const QStringList& captions) override;

    // ---- CellEditorWindow ----
    void PopupMenu(bool rowMenu) override;
    void ShowSpecialCharacters() override;

    // ---- Edit, Options, Formatting and Help menus (Form1Edit.cpp, Form1Options.cpp, Form1Formatting.cpp,
    // Form1Help.cpp) ----
    // Collaborators (not owned; each may be left unset, its commands then do nothing or use a stand-in).
    void setForenames(Forenames* forenames) { m_forenames = forenames; }
    void setDistricts(Districts* districts) { m_districts = districts; }
    // The searcher of Find Text (the window's own until set).
    void setSearcher(Searcher* searcher);
    Searcher& searcher() const { return *m_searcher; }
    void setPickListForm(frmPickList* form) { setPickListWindow(form); }
    void setHelpFile(HelpFile* help) { m_help = help; }
    // Where a save's findings are shown (the results window); without one they come in a message box.
    void setResultsWindow(ResultsWindow* results) { m_results = results; }
    // Closes the results window when one is open.
    void CloseResults();
    // The boxes' text commands (plain stand-ins over tbForeName and tbDistrict until set).
    void setForenameCommands(ForenameBoxCommands* commands);
    void setDistrictCommands(DistrictBoxCommands* commands);
    // The list editors while one is open (null otherwise).
    frmForenames* ForenameEditor() const;
    frmDistricts* DistrictEditor() const;
    // An editor has closed: the main window, its entry box and its hooks come back.
    void editExit() override;
    // Sets every check mark of the Options and Formatting menus from the settings.
    void ShowOptionChecks();
    // Enables "Spouse Name", "Mother's Name" and "DoB" in Formatting exactly when the batch's period has
    // that column; the only code that sets their state.
    void ShowColumnCaseMenus();

    // The commands, by their menu items.
    void mnuInsertRow_Click();
    void mnuDelRow_Click();
    void mnuReplaceRow_Click();
    void mnuInsertDown_Click();
    void mnuInsertUp_Click();
    void mnuInsertDown2_Click();
    void mnuDellUp_Click();
    void mnuFillUp_Click();
    void mnuFillDown_Click();
    void mnuClearBox_Click();
    void mnuDelWord_Click();
    void mnuCopySurname_Click();
    void mnuUppercase_Click();
    void mnuLowercase_Click();
    void mnuProperCase_Click();
    void mnuInvertCase_Click();
    void mnuFindEmpty_Click();
    void mnuFindWarning_Click();
    void mnuFindPageStart_Click();
    void mnuFindString_Click();
    void mnuFindNextString_Click();
    void mnuValidateEntry_Click();
    void mnuEditDistricts_Click();
    void mnuEditForenames_Click();
    void mnuChangeFont_Click();
    void mnuChangePickFont_Click();
    void mnuChangePickRows_Click();
    void mnuQuilloHelp_Click();
    void mnuAbout_Click();

    // Every showing puts the window's frame, title bar included, at its stored place.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // One menu item: the menu it belongs to, its name, caption, shortcut, handler, and its initial state.
    struct MenuItem
    {
        const char* menu;
        const char* name;
        const char* caption;
        const char* keys;
        void (Form1::*run)();
        bool checkable;
        bool visible;
        bool enabled;
    };
    void buildMenus();
    void buildFileMenu();
    // The save question before a batch is replaced: false when the command must stop (Cancel, or a save
    // that failed).
    bool askSaveFirst();
    // LoadFile; closeScan: a shown scan is closed once the file has been read and replaces the batch.
    bool openBatch(const QString& sFile, bool closeScan);
    // Closes the shown scan when a scan is on (Project.ScanOn).
    void closeShownScan();
    // Fills the header form just shown for a new batch from the header, with today's dates.
    void fillNewBatchForm();
    // The save character set from the "Save Character Set" items, then the status bar's panel.
    void applySaveCharacterSet();
    // Starts a batch afresh: input character set emptied, a new work store, validation marks cleared.
    void StartNewBatch();
    // The orderly end through the shutdown routine; the program then ends.
    void endProgram(int code);
    void SetFormCaption();
    void saveUnderNewName(const QString& oldName, bool tarnwickOn);
    // Builds the items of the Edit, Options, Formatting and Help menus.
    void buildEditMenus();
    void buildOptionsMenu();
    void buildFormattingMenu();
    void ShowFormattingChecks();
    void chooseCase(int submenu, int item);
    QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption, const char* keys);
    void runOption(const struct OptionItem& item);
    void chooseOption(const QString& groupMember);
    void pickListChoice(bool standard);
    void DistrictPicklist_Click();
    void ForenamePicklist_Click();
    void DropDownPicklist_Click();
    void ToggleDistrictValidation();
    void TogglePageValidation();
    // The general box's Uppercase, Lowercase and Invert case: f on the selection, or the whole text.
    void caseOnGeneralBox(QString (*f)(const QString&));
    bool specialRowAtOrBelow(int row) const;
    void shiftColumnDown();
    void shiftColumnUp();
    void fill(bool bUp);
    void menuExit();
    // Sets the grid's row with events on so that the cell-entry step runs, also when the row stays.
    void enterRow(int row);
    void VScroll1_Scroll(int value);
    void VScroll1_Change();
    void fgInput_MouseUp(Qt::MouseButton button);
    void fgInput_Scroll();
    bool onNamedBox(QObject* watched) const;
    void namedBox_MouseUp();
    bool wheel(QWheelEvent* e);
    void MainWindowMoved();
    void layOutGrid();
    void placeAtStoredGeometry();
    void scanRulerStep();
    // The copy/paste window follows the main window (Form1EntryBoxes.cpp).
    void hideCopyPaste();
    void showCopyPaste();

    Project& m_project;
    Transcription& m_t;
    CompanionNotices* m_companion = nullptr;
    EntryBoxes* m_entryBoxes = nullptr;
    PickList* m_pickList = nullptr;
    ScanRuler* m_scanRuler = nullptr;

    std::unique_ptr<GridControl> m_grid;
    QWidget* m_central = nullptr;
    QScrollBar* m_vscroll = nullptr;
    std::unique_ptr<QtScrollBar> m_scrollValues;
    QStatusBar* m_statusBar = nullptr;
    EntryTextBox* m_rtb1 = nullptr;
    EntryTextBox* m_tbForeName = nullptr;
    EntryTextBox* m_tbDistrict = nullptr;
    myRichTextbox m_entryBox;
    PlainForenameBox m_forenameBox;
    PlainDistrictBox m_districtBox;
    QTimer m_timer;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QMenu*> m_menus;

    bool m_hooked = false;
    bool m_scrolling = false;
    bool m_onCommentRow = false;
    bool m_headerPressed = false;
    bool m_columnResized = false;
    int m_wheelSum = 0;
    QPoint m_lastPos;
    bool m_lastPosKnown = false;
    bool m_pickWasVisible = false;
    // The order the program's windows came up in, which ShowForm1 keeps for the windows on screen.
    WindowOrder m_windowOrder;
    std::unique_ptr<CompanionNotices> m_vorselNotices;
    QPointer<frmPickList> m_pickWindow;

    // File menu and header round trip
    Recent_files* m_recent = nullptr;
    Districts* m_districts = nullptr;
    clsVorsel* m_vorsel = nullptr;
    std::unique_ptr<BatchFileOps> m_fileOps;
    std::unique_ptr<PrinterChoice> m_printerChoice;
    std::unique_ptr<frmHeader> m_header;
    std::function<int(const QString&)> m_missingItems;
    std::function<bool(const QString&)> m_changePaths;
    std::function<void()> m_closeShownScan;
    ScanImageHooks m_scanImage;
    QString sOldBatchName;
    bool bMovePickSaved = false;
    // A batch is open in the grid (loaded, or started from an accepted header).
    bool m_batchOpen = false;

    // Edit, Options, Formatting and Help menus.
    Forenames* m_forenames = nullptr;
    std::unique_ptr<Searcher> m_ownSearcher;
    Searcher* m_searcher = nullptr;
    frmPickList* m_pickForm = nullptr;
    HelpFile* m_help = nullptr;
    ResultsWindow* m_results = nullptr;
    std::unique_ptr<ForenameBoxCommands> m_plainForenameCommands;
    std::unique_ptr<DistrictBoxCommands> m_plainDistrictCommands;
    ForenameBoxCommands* m_forenameCommands = nullptr;
    DistrictBoxCommands* m_districtCommands = nullptr;
    std::unique_ptr<ColumnCase> m_columnCase;
    QPointer<frmForenames> m_frmForenames;
    QPointer<frmDistricts> m_frmDistricts;
    bool bDistrictAsked = false;
    bool bPageAsked = false;
};
