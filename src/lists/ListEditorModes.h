#pragma once

#include <QString>
#include <functional>

class ListEditorHost;
class QCloseEvent;
class QLineEdit;
class QPushButton;
class QWidget;
class Transcription;

// The modes of the two list editors and what each mode shows: the same buttons in the same places, the same
// table of states, the same start and end of an add or an edit, and the same refusal to close while one is
// under way. What an editor's buttons do with its own list stays with the editor.
//
// Modes: 0 idle, 1 the selected entry's new text is being typed, 2 an entry is being added, 4 an entry is
// selected. The window cannot be closed in any mode but 0.
class ListEditorModes
{
public:
    enum Mode { Idle = 0, Edit = 1, Add = 2, Selected = 4 };

    int myMode() const { return m_mode; }

protected:
    // The controls whose state the mode sets, by their roles.
    struct Controls
    {
        QWidget* list;
        QLineEdit* edit;
        QPushButton* doAdd;
        QPushButton* del;
        QPushButton* cancelAdd;
        QPushButton* addNew;
        QPushButton* exit;
    };
    // addCaption and delCaption name the kind of entry ("Add this Name", "Delete Name"). With addNeedsText
    // the add button of mode 2 is enabled only while the trimmed text is not empty, else always.
    ListEditorModes(ListEditorHost* host, const QString& addCaption, const QString& delCaption,
                    bool addNeedsText);
    virtual ~ListEditorModes();
    ListEditorModes(const ListEditorModes&) = delete;
    ListEditorModes& operator=(const ListEditorModes&) = delete;

    // Hands over the controls once they exist, hides the main window and sets mode 0.
    void setControls(const Controls& controls);
    // Sets the mode and the buttons, captions and enabled states of that mode.
    void SetModeButtons(int mode);
    // "Add New": the text box emptied, mode 2, the focus in the text box.
    void beginAdd();
    // "Edit Name" pressed: mode 1, the focus in the text box.
    void beginEdit();
    // An add, edit or delete done, or "Cancel": the text box emptied, mode 0.
    void finish();
    // Asks question (Yes, No) under title; on Yes runs replace, which returns the count of entries it
    // changed in the grid, and tells that count.
    void offerReplace(const QString& question, const QString& title, const std::function<int()>& replace);
    // After a replacement changed the grid: the batch is marked changed and the work store rewritten, so
    // that the saved batch and the crash-recovery copy keep in step with the grid.
    static void gridChanged(Transcription& t);
    // Closing the window: refused in any mode but 0 with the busy message under title; otherwise accepted
    // and the main window called back.
    void closing(QCloseEvent* e, const QString& title);

    ListEditorHost* m_host;
    Controls m_c{};

private:
    int m_mode = Idle;
    QString m_addCaption;
    QString m_delCaption;
    bool m_addNeedsText;
};
