#pragma once

#include <QString>

// What the batch grid code uses of the main window and its companions: menu items, the entry-box placing,
// the save report window, the recent-file list and the companion program's values. The main window
// implements it and hands it to Transcription at start-up; until then a stand-in records what it is told.
class MainWindowServices
{
public:
    virtual ~MainWindowServices() = default;

    // Shows or hides the Edit menu's "Copy Surname" item and its separator.
    virtual void setCopySurnameVisible(bool visible) = 0;
    // The check mark of "&Vertical Tab": next and back move within the column.
    virtual bool VerticalTab() const = 0;
    // Whether the main window is shown.
    virtual bool Visible() const = 0;
    // Chooses and places the entry box for the grid's current cell and gives it the focus.
    virtual void Set_TextBox() = 0;

    // The save report (frmMessage), shown modeless over the main window with the caption "Save Results":
    // the result line and the findings.
    virtual void ShowSaveResults(const QString& resultText, const QString& infoText) = 0;
    // Gives the focus to the save report's "Click Here" button.
    virtual void FocusSaveResultsButton() = 0;

    // Puts a saved file (full path) at the top of the recent-file list (Recent_files.Propose).
    virtual void Propose(const QString& sFilename) = 0;
    // The companion program's values (clsVorsel): year, event and quarter, and the saved notice.
    virtual void YTQ(const QString& sYTQ) = 0;
    virtual void Saved(bool bChangeState) = 0;
};

// A main window that only records: used until the real one is installed, and by tests.
class StandInMainWindowServices : public MainWindowServices
{
public:
    void setCopySurnameVisible(bool visible) override { copySurnameVisible = visible; }
    bool VerticalTab() const override { return verticalTab; }
    bool Visible() const override { return visible; }
    void Set_TextBox() override { ++textBoxPlacings; }
    void ShowSaveResults(const QString& resultText, const QString& infoText) override
    {
        ++reportsShown;
        reportResult = resultText;
        reportInfo = infoText;
    }
    void FocusSaveResultsButton() override { reportFocusButton = true; }
    void Propose(const QString& sFilename) override { proposed = sFilename; }
    void YTQ(const QString& sYTQ) override { ytq = sYTQ; }
    void Saved(bool bChangeState) override
    {
        ++savedNotices;
        savedChangeState = bChangeState;
    }

    bool copySurnameVisible = true;
    bool verticalTab = false;
    bool visible = false;
    int textBoxPlacings = 0;
    int reportsShown = 0;
    QString reportResult;
    QString reportInfo;
    bool reportFocusButton = false;
    QString proposed;
    QString ytq;
    int savedNotices = 0;
    bool savedChangeState = false;
};
