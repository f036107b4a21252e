#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class frmScanView;

// The ruler set-up wizard ("Align Ruler"): a small top-most window that leads the user through placing the
// ruler under the first and the tenth entry of the page, and hands the measured gap to the viewer. Enter
// presses "Ok", Escape "Cancel"; closing it before the end cancels. It deletes itself when it goes.
class frmSetupRuler : public QDialog
{
    Q_OBJECT

public:
    explicit frmSetupRuler(frmScanView& viewer);
    ~frmSetupRuler() override;

    // Runs the step in iStep; after a cancel, takes the ruler away and unloads the window.
    void DoSetup();
    // Closes the window from the program (no cancel of its own).
    void Unload();

    bool bCancel = false;
    int iStep = 1;
    bool bRestart = false;
    double dblScrollX1 = 0;
    double dblVsc1 = 0;
    double dblVsc10 = 0;
    double dblGap = 0;

    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Step1Intro();
    void Step2FirstLine();
    void Step3TenthLine();
    void Step4Measure();
    void StepRetry();
    void setLabelColour(int bgr);
    // Sizes the label, the buttons and the window to the text shown.
    void FitText();

    frmScanView& m_viewer;
    QLabel* m_Label1 = nullptr;
    QPushButton* m_cmdOk = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    bool m_unloading = false;
};
