#pragma once

#include <QString>

class QWidget;

// The results window (frmMessage) as the main window uses it: a save's findings are shown in it, and the
// open, new-batch and edit-header commands close it before their own work. The window itself belongs to the
// upload code; the program hands the main window this view of it at start-up.
class ResultsWindow
{
public:
    virtual ~ResultsWindow() = default;

    // Replaces any results window with the save report: caption "Save Results", the result line and the
    // findings, shown modeless over owner.
    virtual void ShowSaveResults(QWidget* owner, const QString& resultText, const QString& infoText) = 0;
    // Gives the focus to the shown window's "Click Here" button.
    virtual void FocusResultsButton() = 0;
    // Closes every results window that is open.
    virtual void CloseResults() = 0;
};
