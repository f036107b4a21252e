#pragma once

#include <QStringList>
#include <QWidget>

class Project;
class QListWidget;
class Transcription;

// The copy/paste list (frmCopyPaste): nine short texts of the user's choice, pasted into the cell being
// edited with Ctrl+1 to Ctrl+9. A tool window owned by the main window, caption "Copy/Paste", without
// close, minimise or maximise buttons, its height held at 2460 twips; a click on a line asks for that
// item's new text. The nine texts live in the settings as one line, each quoted ([Forms] CpyPaste).
//
// Created once at start-up (the window's load) and kept until the program ends; positions in twips.
class frmCopyPaste : public QWidget
{
    Q_OBJECT

public:
    // t: the grid owner, for the change flag and the focus going back to the entry box (may be null).
    frmCopyPaste(Project& project, Transcription* t, QWidget* owner = nullptr);

    // The nine texts in stored form: each in double quotes, separated by commas.
    QString GetList() const;
    // The text of item iItem (1 to 9); empty for any other number.
    QString GetItem(int iItem) const;
    // Fills the nine lines from a stored form; missing parts give empty items, parts after the ninth are
    // ignored.
    void FillList(const QString& text);
    // Asks for the new text of the selected line (the list's click).
    void List1_Click();
    QListWidget* List1() const { return m_list; }

    // The window's place in twips, as the settings store it.
    double Left() const;
    double Top() const;
    double Width() const;

    static constexpr int HeightTwips = 2460;
    static constexpr int ListHeightTwips = 1815;
    static constexpr int HelpTopic = 5242;
    static inline const QString Caption = QStringLiteral("Copy/Paste");

    // The first showing places a window without a stored place; every showing puts the window's frame, title
    // bar included, at its place.
    void setVisible(bool visible) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void holdHeight();
    // Without a stored place: beside the owner, or at the screen's right edge below its menu bar.
    void placeBesideOwner();

    Project& m_project;
    Transcription* m_t;
    QListWidget* m_list;
    bool m_placed = false;
};
