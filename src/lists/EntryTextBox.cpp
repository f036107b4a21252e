/*
 * Handles the entry box's events so that every character reaching its text goes past the sink
 * first. A key press goes to the sink's KeyDown, then, for a character, to its KeyPress, which may
 * swallow or replace it. Pasted and input-method text take the same KeyPress path one character at
 * a time through insertFiltered. While a typed character is inserted, m_typedShift holds that
 * key's modifiers, so a Change call made during the insert can read them through typedShift.
 */
#include "EntryTextBox.h"

#include "KeyAdapter.h"
#include "Screen.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// The keypad bit is masked off so a numpad key matches its main-keyboard twin; all other modifiers
// must match exactly, so Ctrl+Shift+C is not Ctrl+C.
bool isKey(const QKeyEvent* k, Qt::Key key, Qt::KeyboardModifiers mods)
{
    return k->key() == key && (k->modifiers() & ~Qt::KeypadModifier) == mods;
}

} // namespace

EntryTextBox::EntryTextBox(QWidget* parent) : QTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUndoRedoEnabled(false);
    setAcceptRichText(false);
    setAcceptDrops(false);
    setTabChangesFocus(false);
    setWordWrapMode(QTextOption::NoWrap);
    document()->setDocumentMargin(1);
    setContentsMargins(0, 0, 0, 0);
    setViewportMargins(0, 0, 0, 0);
    // Every text change reaches the sink, including those from setText and from the filtered
    // inserts; without a sink it goes nowhere.
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (m_sink)
            m_sink->Change();
    });
}

void EntryTextBox::setText(const QString& text)
{
    setPlainText(text);
}

int EntryTextBox::SelStart() const
{
    const QTextCursor c = textCursor();
    return c.selectionStart();
}

int EntryTextBox::SelLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

// Clamps pos to 0..length, so 50 in a 10-character text puts the caret at 10; moving without
// KeepAnchor collapses the selection.
void EntryTextBox::setSelStart(int pos)
{
    QTextCursor c = textCursor();
    const int length = static_cast<int>(toPlainText().size());
    c.setPosition(qBound(0, pos, length));
    setTextCursor(c);
}

// The anchor goes to the selection's start and the end is clamped to start..total: start 3, length
// 10, total 8 selects 3 to 8, and a negative length leaves an empty selection at 3.
void EntryTextBox::setSelLength(int length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int total = static_cast<int>(toPlainText().size());
    c.setPosition(start);
    c.setPosition(qBound(start, start + length, total), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString EntryTextBox::SelText() const
{
    return textCursor().selectedText();
}

// The low byte is red, the next green and the third blue, so 0x0000FF gives pure red.
void EntryTextBox::setBackColor(int bgr)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
    setPalette(p);
}

void EntryTextBox::placeOverCell(const QRect& cell)
{
    // The top moves up by the lift and the height grows by the same amount, so the bottom edge
    // stays on the cell's bottom.
    const int lift = ::screen().twipsToPixelsY(10);
    setGeometry(cell.left(), cell.top() - lift, cell.width(), cell.height() + lift);
}

bool EntryTextBox::event(QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The window's menu shortcuts win over the editor's own copy and paste.
        if (isKey(k, Qt::Key_C, Qt::ControlModifier) || isKey(k, Qt::Key_Insert, Qt::ShiftModifier)) {
            // Ignoring the override leaves the key to the shortcut map, so the window's action
            // runs and QTextEdit never copies by itself.
            e->ignore();
            return true;
        }
        // The box's own keys, before any menu item with the same shortcut.
        if (isKey(k, Qt::Key_F4, Qt::NoModifier) || isKey(k, Qt::Key_F9, Qt::NoModifier) ||
            isKey(k, Qt::Key_F9, Qt::ShiftModifier) || isKey(k, Qt::Key_Z, Qt::ControlModifier)) {
            // Accepting delivers the key to keyPressEvent as a KeyPress even when a menu shortcut
            // uses it; Ctrl+Z arrives there only to be dropped.
            e->accept();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Tab and Backtab come to the box before the focus chain sees them.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return QTextEdit::event(e);
}

void EntryTextBox::keyPressEvent(QKeyEvent* e)
{
    // The sink's KeyDown sees every key first and may zero its code; a zeroed code ends the
    // handling before any character filtering.
    const KeyStroke k = KeyStroke::from(*e);
    int code = k.keyCode;
    if (m_sink && code != 0)
        m_sink->KeyDown(code, k.shift);
    e->accept();
    if (code == 0 && k.keyCode != 0)
        return; // consumed at key-down: the character filter never sees it
    if (k.keyCode == KeyStroke::VkTab || k.keyCode == KeyStroke::VkReturn)
        return;
    if (isKey(e, Qt::Key_Z, Qt::ControlModifier))
        return; // no undo
    const int ch = k.character;
    // Backspace goes to KeyPress too. If the sink keeps it, QTextEdit deletes; if the sink swaps
    // in a printable code, that code goes through insertFiltered, which offers it to KeyPress a
    // second time.
    if (ch == KeyStroke::VkBack) {
        int typed = ch;
        if (m_sink)
            m_sink->KeyPress(typed, k.shift);
        if (typed == KeyStroke::VkBack)
            QTextEdit::keyPressEvent(e);
        else if (typed >= 32)
            insertFiltered(QString(QChar(typed)), 0);
        return;
    }
    // A printable character without Ctrl or Alt, with 127 left out. If the sink replaces it with a
    // code below 32, such as 0, nothing is inserted.
    if (ch >= 32 && ch != 127 && !(k.shift & (KeyStroke::CtrlMask | KeyStroke::AltMask))) {
        int typed = ch;
        if (m_sink)
            m_sink->KeyPress(typed, k.shift);
        if (typed >= 32) {
            // Set only around the insert, so the Change call it triggers knows the Shift of this
            // key; reset at once, so code-made changes see 0.
            m_typedShift = k.shift;
            textCursor().insertText(QString(QChar(typed)));
            m_typedShift = 0;
        }
        return;
    }
    // Ctrl or Alt chords such as Ctrl+V also carry control characters, so they fall past this test
    // to QTextEdit; a paste then comes back through insertFromMimeData.
    if (ch > 0 && ch < 32 && !(k.shift & (KeyStroke::CtrlMask | KeyStroke::AltMask)))
        return; // Escape and other control characters never enter
    // Keys that type nothing (caret moves, Delete) and the editing chords (select all, cut, copy, paste).
    QTextEdit::keyPressEvent(e);
}

// Carriage returns, line feeds and other codes below 32 are skipped before the sink sees them.
// Each remaining character is offered to KeyPress on its own and inserted only if the code it
// leaves is 32 or more, so a pasted "a", line break, "b" offers just "a" and "b".
void EntryTextBox::insertFiltered(const QString& text, int shift)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() < 32)
            continue;
        int typed = c.unicode();
        if (m_sink)
            m_sink->KeyPress(typed, shift);
        if (typed >= 32) {
            m_typedShift = shift;
            textCursor().insertText(QString(QChar(typed)));
            m_typedShift = 0;
        }
    }
}

void EntryTextBox::inputMethodEvent(QInputMethodEvent* e)
{
    const QString commit = e->commitString();
    // With an empty commit string QTextEdit handles the composition unchanged.
    if (commit.isEmpty()) {
        QTextEdit::inputMethodEvent(e);
        return;
    }
    // The composition is shown as usual; the committed text goes in through the filter.
    QInputMethodEvent rest(e->preeditString(), e->attributes());
    QTextEdit::inputMethodEvent(&rest);
    insertFiltered(commit, 0);
    e->accept();
}

bool EntryTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    // Any source with text is accepted, but only its plain text is read, so formatting never
    // enters; with drops off, this serves pastes.
    return source->hasText();
}

void EntryTextBox::insertFromMimeData(const QMimeData* source)
{
    if (source->hasText())
        insertFiltered(source->text(), 0);
}

void EntryTextBox::mousePressEvent(QMouseEvent* e)
{
    // Press and release of the middle button are both swallowed, the release without reaching the
    // sink.
    if (e->button() == Qt::MiddleButton) {
        e->accept();
        return;
    }
    QTextEdit::mousePressEvent(e);
}

void EntryTextBox::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::MiddleButton) {
        e->accept();
        return;
    }
    QTextEdit::mouseReleaseEvent(e);
    // The sink hears the release only after QTextEdit has placed the caret or selection.
    if (m_sink)
        m_sink->MouseUp(e->button());
}

void EntryTextBox::contextMenuEvent(QContextMenuEvent* e)
{
    // A right click opens the window's row or cell menu (MouseUp), not the editor's own menu.
    e->accept();
}
