#pragma once

#include <QString>

class QWidget;

// The program's life-cycle routines that the windows call: entering data entry, the per-batch reset, the
// option menus, the pick-list window's place and font, the caption, the header form, help and the scan
// viewer. The application object implements them and installs itself at start-up; until then (and in
// window tests) a stand-in only counts the calls.
class LifeCycle
{
public:
    virtual ~LifeCycle() = default;

    // Puts the main window into data entry (cursor on row 2, column 1; work store written; timer running).
    virtual void ShowInputForm() = 0;
    // Resets the per-batch state before a batch is started or loaded.
    virtual void StartNewBatch() = 0;
    // Sets the Options and Formatting menus' marks from the settings.
    virtual void SetOptionMenus() = 0;
    // The main window's caption from the version and the batch header.
    virtual void SetFormCaption() = 0;
    // Places and sizes the floating pick-list window from the settings, inside the screen.
    virtual void PositionPickList() = 0;
    // Applies the stored pick-list font.
    virtual void SetPickListFont() = 0;
    // Opens the header form, modeless (Form1.WaitForHeaderForm).
    virtual void WaitForHeaderForm() = 0;
    // Opens the help contents page.
    virtual void ShowHelpFile(QWidget* owner) = 0;
    // Shows the About window, modal.
    virtual void ShowAbout(QWidget* owner) = 0;
    // Shows the scan viewer on a picture file; on failure the scan state is reset.
    virtual void OpenScan(const QString& sPath) = 0;
};

class StandInLifeCycle : public LifeCycle
{
public:
    void ShowInputForm() override { ++inputForms; }
    void StartNewBatch() override { ++newBatches; }
    void SetOptionMenus() override { ++optionMenus; }
    void SetFormCaption() override { ++captions; }
    void PositionPickList() override { ++pickPlacings; }
    void SetPickListFont() override { ++pickFonts; }
    void WaitForHeaderForm() override { ++headerForms; }
    void ShowHelpFile(QWidget*) override { ++helpShown; }
    void ShowAbout(QWidget*) override { ++aboutShown; }
    void OpenScan(const QString& sPath) override { scans += sPath; }

    int inputForms = 0;
    int newBatches = 0;
    int optionMenus = 0;
    int captions = 0;
    int pickPlacings = 0;
    int pickFonts = 0;
    int headerForms = 0;
    int helpShown = 0;
    int aboutShown = 0;
    QString scans;
};

// The life cycle in use: the installed one, or a shared stand-in.
LifeCycle& lifeCycle();
// Installs a life cycle (not owned); nullptr goes back to the stand-in.
void setLifeCycle(LifeCycle* lifeCycle);
// True while the program's own life cycle is installed (not the stand-in).
bool lifeCycleInstalled();
