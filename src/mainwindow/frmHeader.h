#pragma once

#include "HeaderFieldFilter.h"
#include "HeaderFormView.h"

#include <QMainWindow>
#include <QPointer>

class Change_Monitor;
class Districts;
class HeaderFormHost;
class Project;
class Transcription;
class clsVorsel;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// The batch header window: a new batch's header or an edit of the current one. The window works on its own
// controls; the header in Project is written only when the user accepts. It never closes itself: it
// reports one of five results through HeaderFormFinished, and the main window's handler closes it
// (Unload). In edit mode (Transcription.bEditing at construction) it shows the stored header; otherwise it
// starts with the batch details empty and the transcriber's details carried over.
class frmHeader : public QMainWindow, public HeaderFormView
{
    Q_OBJECT
public:
    // The result the form reports (HeaderResult).
    enum HeaderResultCode {
        hrNone = 0,        // nothing decided yet
        hrNewHeaderOk = 1, // the header of a new batch is accepted and stored
        hrEditOk = 2,      // the edited header is stored and the grid converted
        hrCancel = 3,      // the header is unchanged
        hrOpenFile = 4,    // open sFileToOpen, or ask with the open dialog when it is empty
        hrQuit = 5,        // end the program
    };

    // Background colours (blue-green-red).
    static constexpr int RequiredBackColour = 0xC0C0FF;
    static constexpr int FocusBackColour = 0xFFFFC0;
    static constexpr int White = 0xFFFFFF;

    // Builds and loads the form: it registers itself as Project's header form, hides the main window and
    // tells the companion program that no range is current. Show it with show().
    frmHeader(Project& project, Transcription& transcription, Districts& districts, Change_Monitor& monitor,
              clsVorsel& vorsel, HeaderFormHost& host, QWidget* parent = nullptr);
    ~frmHeader() override;

    // ---- HeaderFormView (Project.ShowProject and Project.Store) ----
    int ListIndex(Combo box) const override;
    void setListIndex(Combo box, int index) override;
    QString Text(TextBox box) const override;
    void setText(TextBox box, const QString& text) override;
    QString Caption(Label label) const override;
    void setCaption(Label label, const QString& caption) override;
    void setQuarterVisible(bool visible) override;
    void setBatchVisible(bool visible) override;
    // Shows the name Project builds from the stored header; warns when that file exists in the save folder
    // and no header is being edited.
    void BuildBatchName() override;

    // ---- The handshake ----
    int HeaderResult() const { return m_HeaderResult; }
    // The recent file chosen on the form (empty: ask with the open dialog).
    QString sFileToOpen() const { return m_sFileToOpen; }
    // Closes the window as the program's own code does: the place is remembered and an accepted header is
    // stored once more, but no result is raised.
    void Unload();

    // ---- State, for the main window and tests ----
    bool EditMode() const { return m_editMode; }
    bool bHdrChanged() const { return m_bHdrChanged; }
    // A control's background as a blue-green-red value.
    static int BackColour(const QWidget* control);
    // The system colour of window backgrounds, blue-green-red.
    static int WindowColour();

Q_SIGNALS:
    // Raised once a result is decided, before the handler that decided it returns.
    void HeaderFormFinished(int iResult);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Construction
    void buildControls();
    void buildMenus();
    QLineEdit* makeBox(const char* name, HeaderFieldFilter::Kind kind, int maxLength, int backColour,
                       const QString& toolTip);
    QComboBox* makeList(const char* name, const QStringList& entries, const QString& toolTip);
    void Load();
    void placeButtons(bool editedLayout);

    // Controls by the view's enums
    QComboBox* list(Combo box) const;
    QLineEdit* box(TextBox box) const;
    QLabel* label(Label label) const;
    static void setBackColour(QWidget* control, int bgr);
    // Sets a list's selection; with events on its Click handler runs when the selection changed.
    void selectList(QComboBox* combo, int index);
    void runListClick(QComboBox* combo);

    // Focus colours and the checks made on focus loss
    void focusIn(QWidget* control);
    void focusOut(QWidget* control);
    bool isCreditBox(const QWidget* control) const;
    // The colour a control had before it took the focus colour: its own for most, the window colour for
    // the batch, comment and credit boxes (the credit boxes then coloured together).
    void giveBackFocusColour(QWidget* control);

    // Change handlers (frmHeader.cpp)
    void MarkEdited();
    void cboEvent_Click();
    void cboQuarter_Click();
    void cboSource_Click();
    void cboVNF_Click();
    void tbYear_Change();
    void tbPage_Change();
    void tbBatch_Change();
    void tbPageLetter_Change();
    void requiredText_Change();
    void tbSubmitterID_Change();
    void tbPassword_Change();
    void tbComments_Change();
    void credit_Change();
    void ShowBatchField();
    void mnuCreateSupp_Click();
    void mnuLargeFont_Click();
    void mnuViewScan_Click();

    // Checks (frmHeaderChecks.cpp)
    void DisableOk();
    void UpdateOkButton();
    void CheckVolumeFormat();
    void ColourCredit();
    // The page check; true ("cancel") when the page does not begin with a digit, after the message.
    bool tbPage_Validate();
    void tbYear_LostFocus();
    void tbBatch_LostFocus();
    bool CheckSubmitterID();
    void WarnEventChange();
    void WarnYearChange();

    // Batch name and results (frmHeaderResults.cpp)
    void ShowBatchID();
    void ShowTarnwickBatchID();
    void cbOk_Click();
    void cmdCancel_Click();
    void mnuOpen_Click();
    void mnuruf_Click(int n);
    void mnuExit_Click();
    void ShowRecentFiles();
    void finish(int result);

    // Helpers
    bool eventsOff() const;
    QString trimmed(TextBox b) const { return Text(b).trimmed(); }
    // The year box read as the number at its start (0 when it starts with none).
    int yearValue() const;
    QString today() const;

    Project& m_project;
    Transcription& m_transcription;
    Districts& m_districts;
    Change_Monitor& m_monitor;
    clsVorsel& m_vorsel;
    HeaderFormHost& m_host;

    QComboBox* m_lists[ComboCount] = {};
    QLineEdit* m_boxes[TextBoxCount] = {};
    QLabel* m_labels[LabelCount] = {};
    QLabel* m_Label3 = nullptr;  // the quarter list's caption
    QLabel* m_lbBatch = nullptr; // the batch box's caption
    QLabel* m_lblSupp = nullptr;
    QLabel* m_Label19 = nullptr;
    QWidget* m_buttonBar = nullptr;
    QPushButton* m_cbOk = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QAction* m_mnuOpen = nullptr;
    QAction* m_mnuCreateSupp = nullptr;
    QAction* m_mnuSelectFolder = nullptr;
    QAction* m_mnuWhereFiles = nullptr;
    QAction* m_mnuViewScan = nullptr;
    QAction* m_mnuLargeFont = nullptr;
    QAction* m_mnuHelp = nullptr;
    QAction* m_mnuAbout = nullptr;
    QAction* m_mnuExit = nullptr;
    QAction* m_recentSeparator = nullptr;
    QList<QAction*> m_mnuruf;

    bool m_editMode = false;
    bool m_bHdrChanged = false;
    int m_lSavedBackColor = 0;
    // The control showing the focus colour, which it gives back when it loses the focus.
    QPointer<QWidget> m_focusColoured;
    QString m_snapVnf;
    int m_HeaderResult = hrNone;
    QString m_sFileToOpen;
    bool m_unloadingByCode = false;
};
