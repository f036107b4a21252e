#pragma once

// What the scan viewer needs of the main window: its focus and visibility, the grid row being edited, and
// its Scan Viewer menu. The main window's scan commands implement it; tests use the stand-in.
class ScanViewHost
{
public:
    virtual ~ScanViewHost() = default;

    // Gives the keyboard focus back to the main window's entry box (Transcription.GiveFocusBack).
    virtual void GiveFocusBack() = 0;
    // Form1.HideForm1 and Form1.ShowForm1.
    virtual void HideForm1() = 0;
    virtual void ShowForm1() = 0;
    // The grid row being edited (lCurRow), and whether a grid row is a special row (page, comment ...).
    virtual int CurrentGridRow() const = 0;
    virtual bool IsSpecialRow(int row) const = 0;

    // A picture has been opened: "Open New Scan", its separator, "Zoom In" and "Zoom Out" are shown.
    virtual void ScanOpened() = 0;
    // The user closed the viewer with its close box: the main window closes the scan on its side (when its
    // item reads "Close Scan") and hides "Zoom In" and "Zoom Out".
    virtual void ScanClosedByUser() = 0;
    // The viewer is going: "Open New Scan" and its separator are hidden.
    virtual void ViewerClosing() = 0;
};

// A main window that only records what the viewer asks of it.
class StandInScanViewHost : public ScanViewHost
{
public:
    void GiveFocusBack() override { ++focusBacks; }
    void HideForm1() override { form1Visible = false; }
    void ShowForm1() override { form1Visible = true; }
    int CurrentGridRow() const override { return currentRow; }
    bool IsSpecialRow(int row) const override { return row >= 0 && row < 64 && (specialRows >> row) & 1; }
    void ScanOpened() override { scanItemsShown = true; }
    void ScanClosedByUser() override { ++closedByUser; }
    void ViewerClosing() override { scanItemsShown = false; }

    int focusBacks = 0;
    bool form1Visible = true;
    int currentRow = 2;
    unsigned long long specialRows = 0; // bit n set: grid row n is a special row
    bool scanItemsShown = false;
    int closedByUser = 0;
};
