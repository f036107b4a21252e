#pragma once

#include "CompanionNotices.h"
#include "ScanMainWindow.h"
#include "ScanOpener.h"
#include "ScanViewerCommands.h"

class Form1;
class Project;
class Transcription;

// Joins the scan viewer to the main window: the main window's "Scan Viewer" menu gets its items and
// commands, its keys are previewed for the scan and snippet shortcuts, and the scan ruler follows the grid
// row. It is also the program's ScanOpener: the start's "Reopen Scan" goes through the viewer's own opening.
// Made once the main window exists; it must not outlive the window.
class Form1ScanLink : public ScanMainWindow, public ScanRuler, public ScanOpener
{
public:
    Form1ScanLink(Form1& form, Transcription& transcription, Project& project);
    ~Form1ScanLink() override;
    Form1ScanLink(const Form1ScanLink&) = delete;
    Form1ScanLink& operator=(const Form1ScanLink&) = delete;

    ScanViewerCommands& commands() { return m_commands; }

    // ---- ScanOpener: shows the viewer on the picture; false when it could not be loaded ----
    bool OpenScan(const QString& sPath) override;
    // Closes the scan the viewer shows, as "Close Scan" does; nothing when none is shown. The main window
    // runs it when another batch replaces the open one.
    void CloseShownScan();

    // ---- ScanRuler: the data-entry loop's ruler moves ----
    void MoveRulerToLine(int lLines) override;
    void ScrollUp() override;
    void ScrollDown() override;

    // ---- ScanMainWindow ----
    void GiveFocusBack() override;
    void HideForm1() override;
    void ShowForm1() override;
    void CountRows() override;
    int CurrentGridRow() const override;
    bool IsSpecialRow(int row) const override;
    // The scan-picture dialog: starts in the scan folder (the data folder when that is missing) and
    // remembers the folder of the picture chosen.
    QString SelectScanFile() override;
    QString CopyPasteItem(int n) const override;
    bool GeneralBoxVisible() const override;
    bool DistrictBoxVisible() const override;
    bool ForenameBoxVisible() const override;
    void GeneralBoxAddText(const QString& text) override;
    void DistrictBoxAddText(const QString& text, bool pasted) override;
    void ForenameBoxAddText(const QString& text, bool pasted) override;

private:
    Form1& m_form;
    Transcription& m_t;
    Project& m_project;
    ScanViewerCommands m_commands;
};
