#pragma once

#include "ListServices.h"

#include <QTextEdit>

// What an entry box reports to the object that drives it (the cell editor, the forename and district boxes).
// Key codes, masks and characters are those of KeyStroke; setting a code or character to 0 consumes it.
class EntryKeySink
{
public:
    virtual ~EntryKeySink() = default;
    // Every key press first, before the box acts on it.
    virtual void KeyDown(int& KeyCode, int Shift) = 0;
    // Each character about to enter the box (typed, pasted or committed by an input method); a code the
    // handler replaces is inserted instead.
    virtual void KeyPress(int& KeyAscii, int Shift) = 0;
    // The text changed (also for changes made by code; the handler checks the events counter).
    virtual void Change() = 0;
    // A mouse button was released over the box.
    virtual void MouseUp(Qt::MouseButton) {}
};

// The one-line plain-text editor laid over a grid cell: frameless, no wrapping, no scroll bars, no undo.
// Tab and Enter never insert or move the focus; no control character but Backspace enters the text; pasted
// and input-method text passes the driver's character filter one character at a time (line breaks
// dropped); drops and the middle-button paste are off. Ctrl+C and Shift+Insert are left to the window's
// shortcuts; F4, F9 and Shift+F9 are the box's own keys.
class EntryTextBox : public QTextEdit
{
    Q_OBJECT

public:
    explicit EntryTextBox(QWidget* parent = nullptr);

    void setSink(EntryKeySink* sink) { m_sink = sink; }

    QString Text() const { return toPlainText(); }
    // Replaces the whole text; the caret goes to the start.
    void setText(const QString& text);
    int SelStart() const;
    int SelLength() const;
    // Puts the caret at pos, dropping the selection.
    void setSelStart(int pos);
    // Selects length characters from the caret.
    void setSelLength(int length);
    QString SelText() const;
    // The modifier mask of the key whose character is being inserted right now; 0 at any other time.
    int typedShift() const { return m_typedShift; }
    // The background colour as a stored blue-green-red integer.
    void setBackColor(int bgr);
    // Lays the box over a cell rectangle of the grid's viewport, 10 twips higher and taller than the cell.
    void placeOverCell(const QRect& cell);

    // The grey completion: the text from ghostStart() to the end is the completion shown after what was
    // typed, painted GhostGrey; everything before it is typed text, painted black. -1 when none is shown.
    // Typing before the completion moves its start along; typing inside it leaves the start where it is.
    int ghostStart() const { return m_ghostStart; }
    // Shows the text from pos on as the completion (none when pos is outside the text).
    void setGhostFrom(int pos);
    void clearGhost() { setGhostFrom(-1); }
    // The stored blue-green-red value of the completion's colour (&H808080).
    static constexpr int GhostGrey = 8421504;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    // Passes each character through the filter and inserts the accepted ones at the caret.
    void insertFiltered(const QString& text, int shift);
    void contentsChanged(int position, int removed, int added);
    void paintGhost();

    EntryKeySink* m_sink = nullptr;
    int m_typedShift = 0;
    int m_ghostStart = -1;
};

// The box as the batch grid code addresses it.
class EntryBoxAdapter : public ListServices::EntryBox
{
public:
    explicit EntryBoxAdapter(EntryTextBox* box) : m_box(box) {}
    EntryTextBox* widget() const { return m_box; }

    // Shown (its own flag: a box is visible while its hidden window waits to be shown).
    bool Visible() const override { return !m_box->isHidden(); }
    void setVisible(bool visible) override { m_box->setVisible(visible); }
    // The keyboard comes back to the box even from another of the program's windows (the pick list).
    void SetFocus() override
    {
        if (!m_box->isActiveWindow())
            m_box->activateWindow();
        m_box->setFocus(Qt::OtherFocusReason);
    }
    QString Text() const override { return m_box->Text(); }
    void setText(const QString& text) override { m_box->setText(text); }
    void setSelStart(int pos) override { m_box->setSelStart(pos); }
    void setSelLength(int length) override { m_box->setSelLength(length); }
    QFont Font() const override { return m_box->font(); }
    void setToolTipText(const QString& text) override { m_box->setToolTip(text); }

private:
    EntryTextBox* m_box;
};
