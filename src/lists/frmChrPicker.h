#pragma once

#include <QLabel>
#include <QVector>
#include <QWidget>

class ForenameBox;
class Project;
class QLineEdit;
class EntryTextBox;

// The special-character table (frmChrPicker): the characters of codes 192 to 255 (read as Windows-1252, the
// accented Latin-1 letters and a few signs), seven rows of ten, for the name columns whose keyboard filters
// refuse them. A double click inserts the character at the caret of the open cell editor, or hands it to
// the forename box, and hides the table; with no such box open it does nothing. Pressing a mouse button on
// a character shows it magnified beside the table. Codes in [Forms] NotUsedChars give disabled, empty boxes.
//
// A tool window owned by the main window, loaded at its first use and then hidden or shown; its close
// button only hides it. Its size is kept in [Forms] CPWidth and CPHeight (twips), and the boxes and their
// font scale with it.
class frmChrPicker : public QWidget
{
    Q_OBJECT

public:
    // rtb1: the cell editor's box; forenames: the forename box (neither owned; either may be null).
    frmChrPicker(Project& project, EntryTextBox* rtb1, ForenameBox* forenames, QWidget* owner = nullptr);
    ~frmChrPicker() override;

    // Shows the table with control events suppressed around the showing.
    void Wakeup();
    // The program's own unloading at its end: the preview goes and the table closes.
    void Unload();

    // Box i (0 to 70) of the control array tbChr.
    QLineEdit* tbChr(int i) const { return m_boxes.value(i); }
    // The magnified preview window and its label.
    QWidget* frmBigChr() const { return m_big; }
    QLabel* lbBig() const { return m_lbBig; }

    // A double click on box i.
    void tbChr_DblClick(int i);

    static constexpr int FirstCode = 192;
    static constexpr int BoxCount = 71;
    static inline const QString Caption = QStringLiteral("Quillo - Special Characters");

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ScaleBoxes();
    void LayoutBoxes();
    void preview(int i);

    Project& m_project;
    EntryTextBox* m_rtb1;
    ForenameBox* m_forenames;
    QVector<QLineEdit*> m_boxes;
    QWidget* m_big;
    QLabel* m_lbBig;
    bool m_unloading = false;

    // Remembered at load, in pixels and points.
    double m_designWidth = 0;
    double m_designHeight = 0;
    double m_lastWidth = 0;
    double m_left0 = 0, m_top0 = 0, m_width0 = 0, m_height0 = 0;
    double m_designFont = 9.75;
    // Box 0's place, size and font as scaled now.
    double m_left = 0, m_top = 0, m_width = 0, m_height = 0, m_font = 9.75;
};
