#pragma once

#include "CellEditorWindow.h"
#include "MainWindowHooks.h"
#include "MainWindowServices.h"
#include "PlainEntryBoxes.h"
#include "VerticalScrollBar.h"
#include "myRichTextbox.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <memory>

class CompanionNotices;
class EntryTextBox;
class GridControl;
class PickList;
class Project;
class QAction;
class QMenu;
class QScrollBar;
class QStatusBar;
class ScanRuler;
class Transcription;
class clsVorsel;
class frmPickList;

// The main window: the input grid fgInput with the entry box laid over its current cell, the own vertical
// scroll bar, the status bar and the menu bar. It binds itself to Transcription (grid, scroll bar, window
// services) and to Project (main-window hooks) when it is made.
//
// Its handlers live in files by subject: Form1.cpp (life, menus), Form1EnterCell.cpp (the cell-entry step),
// Form1TextBox.cpp (placing the entry box, the scroll bar, pop-ups), Form1Hooks.cpp (wheel, moves, column
// drags, the timer, resizing).
class Form1 : public QMainWindow, public MainWindowServices, public MainWindowHooks, public CellEditorWindow
{
    Q_OBJECT

public:
    Form1(Project& project, Transcription& transcription, QWidget* parent = nullptr);
    ~Form1() override;

    // ---- Collaborators (not owned; each may be left unset) ----
    void setCompanion(CompanionNotices* companion) { m_companion = companion; }
    void setPickList(PickList* pickList);
    void setScanRuler(ScanRuler* ruler) { m_scanRuler = ruler; }
    // The companion values go to clsVorsel (null: nowhere); replaces any companion set before.
    void setVorsel(clsVorsel* vorsel);
    // The floating pick-list window: its moves and resizes reach PickListMoved (null: none).
    void setPickListWindow(frmPickList* window);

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
    void Position_DropDown();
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
    void HideForm1();
    void ShowForm1();
    void ClearObjects();
    bool DontCallError = false;
    bool DontUnload = false;

    // ---- MainWindowServices ----
    void setCopySurnameVisible(bool visible) override;
    bool VerticalTab() const override;
    bool Visible() const override { return isVisible(); }
    void ShowSaveResults(const QString& resultText, const QString& infoText) override;
    void FocusSaveResultsButton() override {}
    void Propose(const QString&) override {}
    void YTQ(const QString& sYTQ) override;
    void Saved(bool bChangeState) override;

    // ---- MainWindowHooks ----
    void setSwitchServerCaption(const QString& caption) override;
    int GridCols() const override;
    int GridColWidth(int col) const override;
    bool HasCopyPaste() const override { return false; }
    QString CopyPasteList() const override { return QString(); }
    double CopyPasteLeft() const override { return 0; }
    double CopyPasteTop() const override { return 0; }
    double CopyPasteWidth() const override { return 0; }

    // ---- CellEditorWindow ----
    void PopupMenu(bool rowMenu) override;
    void ShowSpecialCharacters() override {}

protected:
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct MenuItem;
    void buildMenus();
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
    void scanRulerStep();

    Project& m_project;
    Transcription& m_t;
    CompanionNotices* m_companion = nullptr;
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
    std::unique_ptr<CompanionNotices> m_vorselNotices;
    QPointer<frmPickList> m_pickWindow;
};
