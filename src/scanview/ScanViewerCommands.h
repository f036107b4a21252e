#pragma once

#include "ScanViewHost.h"

#include <QObject>
#include <QPointer>
#include <QString>

class Project;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class ScanMainWindow;
class frmScanView;
struct KeyStroke;

// The main window's side of the scan viewer: its "Scan Viewer" menu, the opening and closing of the viewer,
// and the key preview that pastes copy/paste snippets and scrolls, zooms and steps the scan's ruler from
// wherever the cursor is in the main window.
//
// Form1 creates one, hands it its Scan Viewer menu (FillMenu) and calls InstallKeyPreview(this window):
// one application event filter then sees every key of the main window and its children once, before the
// control with the focus.
class ScanViewerCommands : public QObject, public ScanViewHost
{
    Q_OBJECT

public:
    ScanViewerCommands(Project& project, ScanMainWindow& mainWindow, QObject* parent = nullptr);
    ~ScanViewerCommands() override;

    // Adds the "&Scan Viewer" menu to a menu bar, or fills the main window's own (mnuScan) with its items.
    QMenu* BuildMenu(QMenuBar* menuBar);
    void FillMenu(QMenu* mnuScan);
    QAction* item(const char* name) const;
    // Starts previewing the keys of this window and its children.
    void InstallKeyPreview(QWidget* form1);

    // The open viewer, or null.
    frmScanView* ScanView() const;
    // Shows the viewer and opens the picture (OpenScan); the menu then offers "Close Scan".
    void OpenScan(const QString& sPath);
    // Moves the ruler by entry lines (0: to the first entry line) when the viewer is open and the ruler is to
    // follow the grid (Project.AutoMoveRuler).
    void MoveScanRuler(int iLines);
    // Closes the scan: the scan file is forgotten, the viewer unloaded, the zoom items hidden and the menu
    // offers "Show Scan" again.
    void CloseScan();
    // Unloads the viewer when it is loaded; the scan file is kept (offered again at the next start).
    void UnloadViewer();
    // Enables the open viewer's "Show Image Tools" and "Show Ruler" items; nothing when none is open.
    void EnableScanTools();

    // The menu handlers.
    void mnuShowScanImage_Click();
    void mnuOpenNewScan_Click();
    void mnuZoomIn_Click();
    void mnuZoomOut_Click();

    // The key preview: returns true when the key is cancelled (it goes no further).
    bool Form1_KeyDown(const KeyStroke& key);
    void Form1_KeyUp();
    // True from Alt pressed with Ctrl held until the next key release (read by the district download).
    bool CAlt = false;

    // ---- ScanViewHost ----
    void GiveFocusBack() override;
    void HideForm1() override;
    void ShowForm1() override;
    int CurrentGridRow() const override;
    bool IsSpecialRow(int row) const override;
    void ScanOpened() override;
    void ScanClosedByUser() override;
    void ViewerClosing() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ScanLoaded() const;
    void PasteSnippet(int n);

    Project& m_project;
    ScanMainWindow& m_main;
    QPointer<frmScanView> m_view;
    QPointer<QWidget> m_form1;
    QMenu* m_mnuScan = nullptr;
    QAction* m_mnuOpenNewScan = nullptr;
    QAction* m_opennewscansep = nullptr;
    QAction* m_mnuShowScanImage = nullptr;
    QAction* m_mnuZoomIn = nullptr;
    QAction* m_mnuZoomOut = nullptr;
};
