#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>

class ImageControl;
class Project;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QScrollBar;
class ScanViewHost;
class frmScanTools;
class frmSetupRuler;

// The scan viewer: one scanned index page beside the main window, zoomed, scrolled, turned and recoloured,
// with a ruler band that marks the entry being typed. Closing the window ends its life (it deletes itself).
class frmScanView : public QMainWindow
{
    Q_OBJECT

public:
    frmScanView(Project& project, ScanViewHost& host, QWidget* parent = nullptr);
    ~frmScanView() override;

    // ---- Pictures ----
    // Opens a picture (OpenNewPic); true on success.
    bool GetPicture(const QString& sPath);
    // Loads the picture in place of the current one; a failure keeps the picture shown before.
    bool OpenNewPic(const QString& sPath);
    // Re-measures the largest vertical scroll position and the view sizes.
    void GetScrollLimits();

    // ---- Zoom and scrolling (the main window's keys) ----
    void Zoomin();
    void ZoomOut();
    void ScrollDown();
    void ScrollUp();
    void ScrollLeft();
    void ScrollRight();
    // 0 a page up, any other value a page down; the picture only, never the ruler bar.
    void ScrollPage(int iDirection);

    // ---- Rotation and colours ----
    // Turns the picture lAmount degrees more (anticlockwise positive) from the picture as loaded. A turn
    // whose picture would pass the memory limit is refused with a message: nothing changes.
    void doRotate(float lAmount);
    // Brings ink and paper to the wanted colours of the settings (1-bit pictures only). False, with a message
    // and the picture and its colours as they were, when the picture is too large to recolour.
    bool ApplyColours();
    // Tells the user that the picture is too large for what was asked ("turn it by 90 degrees"), from the
    // size the image control worked out for the refused picture.
    void PictureTooLarge(const QString& what);
    // The paper and ink colours now in the picture (BGR); setting them records a colour only.
    int BackCol() const { return m_BackCol; }
    void setBackCol(int lNewBack) { m_BackCol = lNewBack; }
    int TextCol() const { return m_TextCol; }
    void setTextCol(int lNewText) { m_TextCol = lNewText; }

    // ---- Ruler ----
    // Shows or hides the ruler (the "Show Ruler" item).
    void ShowHideRuler();
    void RulerDepth(int iWidthMM);
    // Blue while the ruler is not shown; the let colours the band only while it is shown.
    int RulerColour() const;
    void setRulerColour(int lNewColour);
    void SeeThru(bool bSeeThru);
    // Moves the ruler iRow entry lines (0: to the first entry line). iCurrentRow is not used.
    void MoveRulerToLine(int iRow, int iCurrentRow = 0, bool bSetup = false);
    void MoveRuler1Line(bool bUp);
    void ScrollYNoEvent(double lNewY, double lVsc);
    // The end of the calibration: takes the measured values and puts the ruler on the grid's current row.
    void DoneRulerSetup(double lx1, double lVScY1, double sGapY);
    // The calibration was cancelled: the ruler goes away.
    void CancelRuler();
    bool RulerCalibrated() const { return m_bRulerSetUp; }
    bool RulerShown() const { return m_lRulerShown > 0; }

    // ---- Diagnostics ----
    void DiagBoxRefresh();
    // Shows or hides the diagnostics box (Alt+D).
    void ToggleDiagnostics();

    // ---- Image tools ----
    void ShowImageTools();
    void HideImageTools();

    // Unloads the window from the program (not the user's close box): the scan file is kept.
    void Unload();
    // Enables the "Show Image Tools" and "Show Ruler" items (kept disabled while the header form is open).
    void EnableToolItems();
    // The View menu opening: the tool items wait while the header form is open (see Form_Load).
    void ViewMenuOpening();
    bool Closing() const { return m_closing; }

    // ---- State read by the tools, the wizard, the main window and tests ----
    ImageControl* imageControl() const { return m_ImageX1; }
    QScrollBar* rulerBar() const { return m_VScroll1; }
    frmScanTools* tools() const;
    frmSetupRuler* setupWindow() const;
    Project& project() const { return m_project; }
    ScanViewHost& host() const { return m_host; }
    int myHeight = 0;
    int myWidth = 0;
    float lRevolve = 0;
    bool RulerSeeThru = false;
    int lMaxScrollY = 0;
    int lLastScrollY = 0;
    float sngScale100 = 0;
    bool bZoomWarned = false;
    int lRow1Vsc = 0;
    double dblGapY = 0;
    int lRulerHome = 0;
    int lLastBarValue = 0;
    int lBandPart = 0;
    int lImagePart = 0;
    int lLastRulerTop = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void Form_Load();
    void Form_Resize();
    void ZoomStep(int sngStep);
    void ZoomWarning();
    void ShowZoomCaption();
    void ResetRuler();
    void SetupRulerBar();
    void RememberTrack();
    void BarChanged(int value);
    void RulerBarUp(int step);
    void RulerBarDown(int step);
    void MoveBandUp(int step);
    void MoveBandDown(int step);
    void ColTop();
    void ImageScrolled();
    void ImageMouseUp(int button, int shift, int x, int y);
    void ShowHideTools();
    void MenusForRuler(bool enabled);
    int ScrollBarWidthPixels() const;

    Project& m_project;
    ScanViewHost& m_host;
    QWidget* m_client = nullptr;
    ImageControl* m_ImageX1 = nullptr;
    QScrollBar* m_VScroll1 = nullptr;
    QFrame* m_DiagFrame = nullptr;
    QLabel* m_DiagBox = nullptr;
    QMenu* m_mnuView = nullptr;
    QMenu* m_mnuZoom = nullptr;
    QAction* m_mnuShowHide = nullptr;
    QAction* m_mnuShowRuler = nullptr;
    QAction* m_mnuShowMag = nullptr;
    QAction* m_mnucoltop = nullptr;
    QAction* m_mnuZoomIn = nullptr;
    QAction* m_mnuZoomOut = nullptr;
    QPointer<frmScanTools> m_tools;
    QPointer<frmSetupRuler> m_setup;

    int m_BackCol = 0xFFFFFF;
    int m_TextCol = 0;
    int m_lRulerShown = 0;
    bool m_bRulerSetUp = false;
    int m_lastScaleWidth = 0;
    int m_lastScaleHeight = 0;
    Qt::WindowStates m_lastWindowState = Qt::WindowNoState;
    bool m_closing = false;
    bool m_programUnload = false;
    // "Show Image Tools" and "Show Ruler" are held disabled while the batch header form is open.
    bool m_toolsHeldForHeader = false;
};
