// The forename box: showing it, its text and completion, the pick list, the character filter, picks by
// number and ditto.

#include "ForenameBox.h"

#include "CellEditorWindow.h"
#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "EntryBoxCommon.h"
#include "Forenames.h"
#include "GridControl.h"
#include "KeyAdapter.h"
#include "Keyboard.h"
#include "MainWindowServices.h"
#include "PickList.h"
#include "PickListWindow.h"
#include "Project.h"
#include "Screen.h"
#include "Transcription.h"
#include "WildcardSyntax.h"
#include "clsEvents.h"
#include "frmPickList.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {

// The blue-green-red background Show gives the box while it is on a cell.
constexpr int kFocusBackColour = 0xFFFFC0;

// QString's size as an int, for the caret arithmetic below.
int textLength(const QString& s)
{
    return static_cast<int>(s.size());
}

// ASCII letters only; KeyPress rejects any other character not on its allowed list, accented
// letters included.
bool isLetter(int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

ForenameBox::ForenameBox(Transcription& t, Forenames& forenames, EntryTextBox* box, PickList* pickList)
    : m_t(t), m_forenames(forenames), m_box(box), m_adapter(box), m_pickList(pickList)
{
    // The box reports to this object from now on; the destructor clears the sink again, so the box
    // never calls into a destroyed object.
    m_box->setSink(this);
}

ForenameBox::~ForenameBox()
{
    m_box->setSink(nullptr);
}

int ForenameBox::pickCount() const
{
    // Without a pick list there are no entries and pickText gives an empty string; entries are
    // numbered from 1, as the digit picks count them.
    return m_pickList ? m_pickList->iCount() : 0;
}

QString ForenameBox::pickText(int n) const
{
    return m_pickList ? m_pickList->PickText(n) : QString();
}

void ForenameBox::makePickVisible()
{
    lists().frmPickList().MakeVisible();
}

void ForenameBox::writeCell(const QString& text)
{
    // With events off, the grid's own change handling does not run for this write.
    const EventsOffGuard quiet(appEvents());
    m_t.grid().setTextMatrix(lCurRow, m_Column, text);
}

void ForenameBox::Show()
{
    GridControl& g = m_t.grid();
    Project& p = m_t.project();
    QString text;
    {
        // Events stay off while the box is filled, so Change neither re-cases this text nor writes
        // the cell; the completion, pick and period state of the last cell is reset.
        const EventsOffGuard quiet(appEvents());
        m_t.changeMonitor().ClearChange();
        m_sFirstPick.clear();
        m_sBeforePick.clear();
        m_spaceAfterPeriod = false;
        text = g.Text().trimmed();
        m_box->setText(text);
        // The row is kept for the ditto lookup and its row test.
        m_lBoxRow = g.Row();
        m_t.PositionGrid(m_lBoxRow, false);
        m_lCellIndex = m_t.faIndex(m_lBoxRow, m_Column);
        if (p.DropDownPick() && p.ForePick() && m_window)
            m_window->Position_DropDown();
    }
    // Runs with events on, between the two quiet blocks; for a non-empty cell the list stays as it
    // is until the first change.
    if (text.isEmpty())
        RefreshPick();
    {
        const EventsOffGuard quiet(appEvents());
        RepositionBox();
        m_box->setBackColor(kFocusBackColour);
        m_box->show();
        m_box->raise();
        if (m_t.Frm().Visible())
            m_box->setFocus(Qt::OtherFocusReason);
        // The oversize width follows the text; the caret then goes to the text's end.
        if (p.OverSize()) {
            fitToText(text);
            m_box->setText(text);
        }
        m_box->setSelStart(textLength(text));
    }
}

void ForenameBox::RepositionBox()
{
    const GridControl& g = m_t.grid();
    m_box->placeOverCell(g.CellRectPixels(g.Row(), g.Col()));
}

// GetBoxPosition gives left and width in twips. Only the x offset from the cell's left and the
// width change; y and height stay as placeOverCell set them. For left 1500 and CellLeft 1200, the
// box starts twipsToPixelsX(300) pixels right of the cell.
void ForenameBox::fitToText(const QString& text)
{
    GridControl& g = m_t.grid();
    int left = 0;
    int width = 0;
    m_t.GetBoxPosition(text, left, width, m_box->font());
    const QRect cell = g.CellRectPixels(g.Row(), g.Col());
    const int shift = screen().twipsToPixelsX(left - g.CellLeft());
    m_box->setGeometry(cell.left() + shift, m_box->y(), screen().twipsToPixelsX(width), m_box->height());
}

void ForenameBox::HideRtb()
{
    m_box->hide();
}

// Also stores the caret in m_iCaretPos, which Change and KeyPress read right after calling it. The
// text is cut at the later of the completion's start and the caret: with "John" shown, "hn" grey
// from 2 and the caret at 2, it returns "Jo"; with the caret moved to 4 it returns "John", as text
// before the caret counts as accepted.
QString ForenameBox::RealText() const
{
    const QString text = m_box->Text();
    m_iCaretPos = m_box->SelStart();
    if (!m_t.project().bForeGhost() || m_box->ghostStart() < 0)
        return text;
    return text.left(qMax(m_box->ghostStart(), m_iCaretPos));
}

// Puts the completion's start one past n and the caret at n. AddText passes the length of the box
// text, so for "John " (5 characters) the start is 6, outside the text, and no grey part remains.
void ForenameBox::PaintTyped(int n)
{
    if (!m_t.project().bForeGhost())
        return;
    const EventsOffGuard quiet(appEvents());
    m_box->setGhostFrom(n + 1);
    m_box->setSelStart(n);
}

// No events guard here, so the textChanged of this setText reaches Change.
void ForenameBox::setTextWithEvents(const QString& text)
{
    m_box->setText(text);
    m_box->setSelStart(textLength(text));
}

void ForenameBox::Change()
{
    // Guarded setText calls land here with events off and return, which keeps this handler from
    // recursing into itself.
    if (appEvents().NoEvents())
        return;
    Project& p = m_t.project();
    m_t.changeMonitor().Changed();
    {
        const EventsOffGuard quiet(appEvents());
        // The grey completion is left out of what is formatted and written, and the caret is read
        // before setText moves it to the start.
        const QString real = RealText();
        const int c = m_iCaretPos;
        if (p.OverSize())
            fitToText(real);
        QString text;
        {
            // The character just typed takes the Shift of its own key; any other change none.
            const ShiftState shift((m_box->typedShift() & KeyStroke::ShiftMask) != 0);
            text = m_forenames.FormatForeName(real, false, c);
        }
        // The formatted text replaces the box text, dropping any completion, and goes to the cell
        // as it is; RefreshPick below may show a new completion.
        m_box->setText(text);
        m_t.grid().setTextMatrix(lCurRow, m_Column, text);
        m_box->setSelStart(m_iCaretPos);
    }
    RefreshPick();
    if (m_spaceAfterPeriod) {
        // "Space after Forename Period": the space follows the period just typed, through this same
        // change handling (it re-cases, writes the cell and refreshes the list).
        m_spaceAfterPeriod = false;
        const QString text = m_box->Text();
        const int caret = m_box->SelStart();
        // A space already at the caret is stepped over instead of doubled; this is the case after
        // a period typed in front of an existing space, as KeyPress arranges.
        if (caret >= textLength(text) || text.at(caret) != QLatin1Char(' ')) {
            QTextCursor cursor = m_box->textCursor();
            cursor.setPosition(caret);
            m_box->setTextCursor(cursor);
            cursor.insertText(QStringLiteral(" "));
        } else {
            m_box->setSelStart(caret + 1);
        }
    }
}

void ForenameBox::RefreshPick()
{
    Project& p = m_t.project();
    if (!p.ForePick()) {
        m_sFirstPick.clear();
        return;
    }
    if (m_box->Text().trimmed().isEmpty())
        m_forenames.ListTopNames(QString());
    else
        MatchLastWord();
    makePickVisible();
    if (p.bForeGhost()) {
        m_sFirstPick.clear();
        const QString t = m_box->Text();
        const int space = static_cast<int>(t.lastIndexOf(QLatin1Char(' ')));
        // A completion is offered only while the text ends in a word: for "Mary " the part after
        // the last space is blank and m_sFirstPick stays empty, while for "Mary J" it takes the
        // first entry.
        const bool lastWord = space < 0 || !t.mid(space + 1).trimmed().isEmpty();
        if (pickCount() >= 1 && !t.isEmpty() && lastWord)
            m_sFirstPick = pickText(1);
        ShowGhost();
    }
    // The oversized drop-down widens the pick window and its list to both columns' contents plus a
    // frame on each side.
    if (p.OversizedDrop() && p.DropDownPick() && pickCount() >= 1 && m_pickWindow) {
        QTreeWidget* lv = m_pickWindow->lvPick();
        lv->resizeColumnToContents(0);
        lv->resizeColumnToContents(1);
        const EventsOffGuard quiet(appEvents());
        const int frame = 2 * m_pickWindow->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        const int width = lv->columnWidth(0) + lv->columnWidth(1) + frame;
        m_pickWindow->resize(width, m_pickWindow->height());
        lv->resize(width, lv->height());
    }
}

// The compacted text is split at its last space into the names before it and the word being typed,
// and ListMatchingNames gets both; a text without a space is all word with an empty prefix. A
// trailing space in the box is appended to t again, so the word after it is empty.
void ForenameBox::MatchLastWord()
{
    const QString text = m_box->Text();
    QString t = Transcription::Compact(text);
    if (text.endsWith(QLatin1Char(' ')))
        t += QLatin1Char(' ');
    const int p = static_cast<int>(t.lastIndexOf(QLatin1Char(' ')));
    QString word = t;
    QString prefix;
    if (p >= 0) {
        word = t.mid(p + 1);
        prefix = t.left(p);
    }
    m_forenames.ListMatchingNames(prefix, word);
}

// The completion is the first entry's remainder after the word typed, matched case-insensitively:
// "jo" with first entry "John" gives "hn", so the box shows "john" with the grey from 2 while the
// typed letters keep their case. When the text is empty or ends in a space, the whole first entry
// is the completion. setText moves the caret, so it is put back afterwards.
void ForenameBox::ShowGhost()
{
    if (!m_t.project().bForeGhost())
        return;
    const EventsOffGuard quiet(appEvents());
    const int caret = m_box->SelStart();
    const QString text = m_box->Text();
    const int len = textLength(text);
    const int start = static_cast<int>(text.lastIndexOf(QLatin1Char(' '))) + 1; // from 0
    QString g;
    if (start >= len) {
        g = m_sFirstPick;
    } else {
        const QString first = m_sFirstPick.trimmed().toUpper();
        const QString word = text.mid(start).trimmed().toUpper();
        // Only a first entry that begins with the word typed completes it: appending the rest of another
        // name would put letters the user never typed into the box and the cell.
        if (!first.isEmpty() && !word.isEmpty() && first.startsWith(word))
            g = m_sFirstPick.trimmed().mid(word.size());
    }
    m_box->clearGhost();
    if (!g.isEmpty() && Transcription::WildPosition(WordAtCaret()) == 0) {
        m_box->setText(text + g);
        m_box->setGhostFrom(len);
    }
    m_box->setSelStart(caret);
}

// Each word counts its length plus the space after it, and the first word whose running total
// reaches the caret is returned. In "Mary Jo", caret 6 gives "Jo"; caret 5, just after the space,
// still gives "Mary".
QString ForenameBox::WordAtCaret() const
{
    const QString text = m_box->Text();
    if (!text.contains(QLatin1Char(' ')))
        return text;
    const QStringList parts = text.split(QLatin1Char(' '));
    const int caret = m_box->SelStart();
    if (caret <= 0)
        return parts.first();
    int sum = 0;
    for (const QString& part : parts) {
        sum += textLength(part) + 1;
        if (sum >= caret)
            return part;
    }
    return parts.last();
}

// Each delimiter stays at the end of the word it closes and starts a new one, so the list always
// has at least one element and ends with an empty one after a final delimiter: "Mary Ann." with "
// ." gives "Mary ", "Ann." and "".
QStringList ForenameBox::SplitWords(const QString& sText, const QString& sDelims)
{
    QStringList words(QString{});
    for (const QChar c : sText) {
        words.last() += c;
        if (sDelims.contains(c))
            words.append(QString());
    }
    return words;
}

// With an empty box, the first word of the previous name is copied with its delimiter; otherwise
// the first of its words not already in the box, compared trimmed and upper-cased, is appended.
// For the previous name "Mary Ann" and the box "Mary ", "Ann" is added and a space follows, giving
// "Mary Ann ". Events are off, so Change does not re-case the copy; it goes to the cell as it
// stands.
void ForenameBox::DittoWord()
{
    const QString prev = m_t.GetPreviousName(m_lBoxRow);
    if (prev.isEmpty())
        return;
    {
        const EventsOffGuard quiet(appEvents());
        m_t.changeMonitor().Changed();
        const QStringList words = SplitWords(prev, QStringLiteral(" ."));
        const QString real = RealText();
        QString text;
        if (real.trimmed().isEmpty()) {
            text = words.first();
        } else {
            QStringList have;
            for (const QString& w : SplitWords(real, QStringLiteral(" .")))
                have << w.trimmed().toUpper();
            QString next;
            bool found = false;
            for (const QString& w : words) {
                if (!have.contains(w.trimmed().toUpper())) {
                    next = w;
                    found = true;
                    break;
                }
            }
            if (!found) {
                // Every word of the row above is there already: nothing changes.
                m_box->setText(real);
                m_box->setSelStart(textLength(real));
                return;
            }
            text = real + next;
        }
        if (!text.endsWith(QLatin1Char('.')) && !text.endsWith(QLatin1Char(' ')))
            text += QLatin1Char(' ');
        m_box->setText(text);
        m_box->setSelStart(textLength(text));
        m_t.grid().setTextMatrix(lCurRow, m_Column, text);
    }
}

void ForenameBox::AddText(const QString& sText, bool Pasted)
{
    // A blank copy/paste item changes nothing (it would wipe the word being typed).
    if (Pasted && sText.trimmed().isEmpty())
        return;
    Project& p = m_t.project();
    int end = 0;
    {
        const EventsOffGuard quiet(appEvents());
        const QString real = RealText();
        // The text before the pick is kept so a second digit can undo the first digit's pick in
        // pickDigit.
        m_sBeforePick = real;
        QString t;
        if (Pasted ? p.DontformatPaste() : p.DontformatPick()) {
            t = sText;
        } else {
            const ShiftState noShift(false);
            t = m_forenames.FormatForeName(sText, true, 1).trimmed();
        }
        QString text;
        // A name with a space, or a box with no space, replaces everything; otherwise the part up
        // to the last space stays and the last word is replaced. "Mary Jo" with "John" becomes
        // "Mary John", shown as "Mary John " with the caret at 10, while the cell gets it without
        // the space.
        if (t.contains(QLatin1Char(' ')) || !real.contains(QLatin1Char(' ')))
            text = t;
        else
            text = real.left(real.lastIndexOf(QLatin1Char(' ')) + 1) + t;
        end = textLength(text) + 1;
        m_box->setText(text + QLatin1Char(' '));
        m_box->setSelStart(end);
        PaintTyped(end);
        m_t.grid().setTextArray(m_lCellIndex, text);
        m_t.changeMonitor().Changed();
        if (p.OverSize()) {
            fitToText(text + QLatin1Char(' '));
            m_box->setText(text + QLatin1Char(' '));
        }
    }
    // With ten or more entries and digits pending, the list is left as it is, so a second digit
    // picks from the same numbering.
    if (!(pickCount() >= 10 && !m_sPickDigits.isEmpty()))
        RefreshPick();
    m_box->setFocus(Qt::OtherFocusReason);
    const EventsOffGuard quiet(appEvents());
    m_box->setSelStart(end);
}

void ForenameBox::KeyPress(int& KeyAscii, int Shift)
{
    Q_UNUSED(Shift)
    const bool digit = KeyAscii >= '0' && KeyAscii <= '9';
    if (digit)
        m_sPickDigits += QChar(KeyAscii);
    else
        m_sPickDigits.clear();

    const int c = KeyAscii;
    if (c == KeyStroke::VkTab || c == KeyStroke::VkReturn) {
        KeyAscii = 0; // their work is done at key-down
        return;
    }
    // Letters, Backspace and these punctuation marks pass unchanged; everything else must pass a
    // check below or is dropped with a beep.
    if (isLetter(c) || c == KeyStroke::VkBack || QStringLiteral(" '(*,-[_{}").contains(QChar(c)))
        return;
    const QString real = RealText();
    const int caret = m_iCaretPos;
    bool ok = false;
    if (c == ')') {
        // A closing bracket is checked against the text before the caret only.
        ok = Transcription::CheckRoundBracket(real.left(caret));
    } else if (c == ']') {
        ok = Transcription::CheckSquareBracket(real.left(caret));
    } else if (c == '.') {
        ok = true;
        // After a space the caret steps back over it, so the period lands before that space. With
        // "Mary " and the caret at 5, the caret goes to 4, the period makes "Mary. ", and Change
        // then steps over the space.
        if (caret > 0) {
            if (m_box->Text().at(caret - 1) == QLatin1Char(' ')) {
                const EventsOffGuard quiet(appEvents());
                m_box->setSelStart(caret - 1);
            }
            const Project& p = m_t.project();
            m_spaceAfterPeriod = p.PeriodSpace() && !p.AddDot();
        }
    } else if (c == '?') {
        // A question mark is checked as if already appended to the real text.
        ok = m_t.CheckQM(real + QLatin1Char('?'), false);
    } else if (digit) {
        pickDigit(KeyAscii);
        return;
    }
    if (!ok) {
        KeyAscii = 0;
        BeepIfOn();
    }
}

void ForenameBox::pickDigit(int& KeyAscii)
{
    const QString text = m_box->Text();
    if (WildcardSyntax::InsideBraces(text, m_box->SelStart()))
        return; // a repeat count of a wildcard
    const int digit = KeyAscii - '0';
    // From here on the digit never enters the text.
    KeyAscii = 0;
    const int count = pickCount();
    // The run of digits is the entry number; past the count it restarts from this digit alone.
    // With 12 entries, "1" picks entry 1 and a following "2" makes 12. With 5 entries, "1" then
    // "7" gives 17, then 7, which is still too high and beeps.
    int n = m_sPickDigits.toInt();
    if (n > count) {
        n = digit;
        m_sPickDigits = QString::number(digit);
    }
    if (n > count) {
        BeepIfOn();
        return;
    }
    // A two-digit number first restores the text from before the first digit's pick, so entry 12
    // replaces what entry 1 put in.
    if (n > 9) {
        const EventsOffGuard quiet(appEvents());
        m_box->setText(m_sBeforePick);
        m_box->setSelStart(textLength(m_sBeforePick));
    }
    // Zero runs the ditto instead, and each further "0" copies one more word of the row above.
    if (n != 0) {
        AddText(pickText(n).trimmed(), false);
        return;
    }
    if (m_lBoxRow > 2)
        DittoWord();
    else
        BeepIfOn();
}

// Only the right button acts; other buttons are left to the box.
void ForenameBox::MouseUp(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        EntryBoxRightClick(m_t, m_window);
}
