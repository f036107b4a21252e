// The forename box's keys, its editing commands, the period added on leaving the cell and the check of the
// names against the forename list.

#include "ForenameBox.h"

#include "CellEditorWindow.h"
#include "CellMovement.h"
#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "EntryBoxCommon.h"
#include "Forenames.h"
#include "GridControl.h"
#include "KeyAdapter.h"
#include "Keyboard.h"
#include "Project.h"
#include "Prompter.h"
#include "ShowStatus.h"
#include "Transcription.h"
#include "clsEvents.h"

namespace {

// Converts Qt's size type to int, because the box's caret and selection positions are ints.
int textLength(const QString& s)
{
    return static_cast<int>(s.size());
}

} // namespace

// A branch that sets KeyCode to 0 takes the key for itself; a key left unchanged, or left to an
// EntryKeys helper, goes on to the box's own handling.
void ForenameBox::KeyDown(int& KeyCode, int Shift)
{
    GridControl& g = m_t.grid();
    Project& p = m_t.project();
    CellMovement move(m_t);
    switch (KeyCode) {
    case KeyStroke::VkTab:
    case KeyStroke::VkReturn: {
        // Read before KeyCode is zeroed, since the zeroed code can no longer tell Enter from Tab.
        const bool enter = KeyCode == KeyStroke::VkReturn;
        KeyCode = 0;
        // The box text is replaced by RealText with events off, so no change handler runs, and the
        // caret goes to its end.
        if (enter && p.IgnoreEnter()) {
            const EventsOffGuard quiet(appEvents());
            const QString real = RealText();
            m_box->setText(real);
            m_box->setSelStart(textLength(real));
        }
        // Only a changed cell is re-cased. FormatForeName with bDoEveryChar true works from the
        // 1-based position m_iCaretPos + 1 to the end, so with the caret at 3 in "annE" only the
        // characters from position 4 on are re-cased.
        if (m_t.changeMonitor().CellChanged()) {
            RealText(); // keeps the caret in m_iCaretPos
            QString text;
            {
                // A commit re-cases the rest of the text without the Shift held for Shift+Tab.
                const ShiftState noShift(false);
                text = m_forenames.FormatForeName(m_box->Text(), true, m_iCaretPos + 1);
            }
            setTextWithEvents(text);
        }
        // An empty box on any row after row 2 takes the name of the row before it from
        // GetPreviousName.
        if (m_box->Text().isEmpty() && m_lBoxRow > 2)
            setTextWithEvents(m_t.GetPreviousName(m_lBoxRow));
        // Shift alone gives direction 1 and any other state gives direction 2; the numbers are
        // those FindNextCell takes.
        CommitAndMove(Shift == KeyStroke::ShiftMask ? 1 : 2);
        break;
    }
    case KeyStroke::VkBack:
        // Backspace acts here only at position 0 with nothing selected. A box with text is
        // emptied, and its cell is emptied with events off; an empty box moves the entry in
        // direction 1. Any other Backspace stays an ordinary edit.
        if (m_box->SelStart() == 0 && m_box->SelLength() == 0) {
            KeyCode = 0;
            if (!RealText().isEmpty()) {
                setTextWithEvents(QString());
                const EventsOffGuard quiet(appEvents());
                g.setTextArray(m_lCellIndex, QString());
            } else {
                CommitAndMove(1);
            }
        }
        break;
    case KeyStroke::VkPrior:
    case KeyStroke::VkNext:
        EntryKeys::PageKey(KeyCode, move);
        break;
    case KeyStroke::VkHome:
        KeyCode = 0;
        // Home acts only when the name passes ValidateforeName, so a Cancel in the new-name prompt
        // keeps the entry in this cell.
        if (ValidateforeName(lCurRow)) {
            // The cell-entry step checks the cell left again: the answers just given stand for it.
            m_checkedRow = lCurRow;
            m_checkedText = g.TextMatrix(lCurRow, m_Column);
            m_box->hide();
            g.setCol(1);
            // Cleared again so that a later check of this row asks its questions in full.
            m_checkedRow = 0;
        }
        break;
    case KeyStroke::VkUp:
        EntryKeys::Up(KeyCode, Shift, move, true);
        break;
    case KeyStroke::VkDown:
        KeyCode = 0;
        // Down with no modifier commits and moves in direction 4; with a modifier the key is
        // swallowed and nothing moves.
        if (Shift == 0)
            CommitAndMove(4);
        break;
    case KeyStroke::VkLeft:
        EntryKeys::Left(KeyCode, Shift, *m_box, move);
        break;
    case KeyStroke::VkRight: {
        // Shift+Right is swallowed so that it does not extend a selection.
        if (Shift != 0) {
            KeyCode = 0;
            break;
        }
        const int caret = m_box->SelStart();
        const QString text = m_box->Text();
        // Only with ghost completion on, the caret at or past the ghost start and no selection.
        // For "Mar" typed with the ghost "y" shown, the caret and ghost start are both 3, so the
        // ghost now starts at 4 and the cell gets "Mary".
        if (p.bForeGhost() && m_box->ghostStart() >= 0 && caret >= m_box->ghostStart() &&
            m_box->SelLength() == 0) {
            // One character of the completion becomes typed text.
            {
                const EventsOffGuard quiet(appEvents());
                m_box->setGhostFrom(caret + 1);
                g.setTextArray(m_lCellIndex, text.left(caret + 1));
            }
            m_t.changeMonitor().Changed();
        }
        // Compared with the text read before the ghost step. At its end with no selection the
        // caret cannot move further, so the cell takes RealText and Incr_Cell moves to the next
        // cell.
        if (caret >= textLength(text) && m_box->SelLength() == 0) {
            KeyCode = 0;
            {
                const EventsOffGuard quiet(appEvents());
                g.setTextArray(m_lCellIndex, RealText());
            }
            move.Incr_Cell(RealText(), true);
        }
        break;
    }
    case KeyStroke::VkInsert:
        KeyCode = 0;
        // Shift, tested as a bit, makes the fill go upward.
        Fillit((Shift & KeyStroke::ShiftMask) != 0);
        break;
    case KeyStroke::VkF4:
        KeyCode = 0;
        // Only with no modifier and only while a window is attached.
        if (Shift == 0 && m_window)
            m_window->ShowSpecialCharacters();
        break;
    case KeyStroke::VkF9:
        // Passes the two editing actions to EntryKeys::F9, which decides by Shift which of them
        // runs.
        EntryKeys::F9(
            KeyCode, Shift, [this] { DelWord(); }, [this] { ClearBox(); });
        break;
    default:
        break;
    }
}

// The cell is written with events off so that no change handler runs during the move. If
// FindNextCell leaves row at 0, the box is shown again where it was.
void ForenameBox::CommitAndMove(int iDirection)
{
    {
        const EventsOffGuard quiet(appEvents());
        m_t.grid().setTextArray(m_lCellIndex, RealText());
    }
    int row = 0;
    int col = 0;
    m_t.FindNextCell(iDirection, row, col);
    if (row == 0)
        Show();
}

void ForenameBox::DelWord()
{
    // Cuts the text after its last space, keeping that space: "Mary Ann " is trimmed to "Mary
    // Ann", the last space is at 4, and "Mary " remains. A single word leaves nothing.
    QString t = RealText().trimmed();
    const int space = static_cast<int>(t.lastIndexOf(QLatin1Char(' ')));
    t = space >= 0 ? t.left(space + 1) : QString();
    setTextWithEvents(t);
    m_t.changeMonitor().Changed();
    // The box is set with events on, then the cell is written with events off, and the caret goes
    // to the end of the shortened text.
    const EventsOffGuard quiet(appEvents());
    m_t.grid().setTextArray(m_lCellIndex, t);
    m_box->setSelStart(textLength(t));
}

void ForenameBox::ClearBox()
{
    // Only the box is emptied. With events off, neither the cell nor the change monitor hears of
    // it.
    const EventsOffGuard quiet(appEvents());
    m_box->setText(QString());
    m_box->setSelStart(0);
}

// Kind 0 converts to upper case, 1 to lower case, and any other value swaps the case. With no
// selection the whole RealText is converted. With a selection only the selected text is replaced
// through the text cursor, and it is painted as typed up to a + b. The selection is saved first
// and put back after RefreshPick, with events off.
void ForenameBox::caseCommand(int kind)
{
    const int a = m_box->SelStart();
    const int b = m_box->SelLength();
    auto convert = [kind](const QString& text) {
        switch (kind) {
        case 0:
            return text.toUpper();
        case 1:
            return text.toLower();
        default:
            return Forenames::InvertCase(text);
        }
    };
    {
        const EventsOffGuard quiet(appEvents());
        if (b <= 0) {
            m_box->setText(convert(RealText()));
        } else {
            QTextCursor c = m_box->textCursor();
            c.insertText(convert(m_box->SelText()));
            PaintTyped(a + b);
        }
        m_t.changeMonitor().Changed();
    }
    RefreshPick();
    const EventsOffGuard quiet(appEvents());
    m_box->setSelStart(a);
    m_box->setSelLength(b);
}

void ForenameBox::UpperCase()
{
    caseCommand(0);
}

void ForenameBox::LowerCase()
{
    caseCommand(1);
}

void ForenameBox::InvertCase()
{
    caseCommand(2);
}

// Lowers the whole text, then applies the case rule from position 1. ShiftState(false) keeps a
// held Shift from reversing the rule. The selection is kept as it was.
void ForenameBox::ProperCase()
{
    const int a = m_box->SelStart();
    const int b = m_box->SelLength();
    {
        const EventsOffGuard quiet(appEvents());
        const ShiftState noShift(false);
        m_box->setText(m_forenames.FormatForeName(RealText().toLower(), true, 1));
        m_t.changeMonitor().Changed();
    }
    RefreshPick();
    const EventsOffGuard quiet(appEvents());
    m_box->setSelStart(a);
    m_box->setSelLength(b);
}

void ForenameBox::SpecialChar(const QString& sChar)
{
    const QString real = RealText();
    // The caret is limited to the text's length, so a caret at 7 in a four-letter text appends the
    // character.
    const int c = qMin(m_iCaretPos, textLength(real));
    m_box->setText(real.left(c) + sChar + real.mid(c)); // with events on: Change re-cases and writes the cell
    const int length = textLength(m_box->Text());
    PaintTyped(length);
    m_t.changeMonitor().Changed();
    RefreshPick();
    m_box->setFocus(Qt::OtherFocusReason);
    const EventsOffGuard quiet(appEvents());
    // The caret goes to the start of the ghost completion when there is one, else to the end of
    // the text.
    m_box->setSelStart(m_box->ghostStart() >= 0 ? m_box->ghostStart() : textLength(m_box->Text()));
}

void ForenameBox::Fillit(bool bUp)
{
    // When EntryKeys::Fill reports false, focus goes back to the transcription.
    if (!EntryKeys::Fill(m_t, RealText(), bUp))
        m_t.GiveFocusBack();
}

void ForenameBox::AddForeNamePeriod()
{
    // A blank text is left as it is. When nothing is added, the box keeps its untrimmed text,
    // because it is rewritten only if something changed.
    QString t = RealText().trimmed();
    if (t.isEmpty())
        return;
    const Project& p = m_t.project();
    bool changed = false;
    // With AddDot and PeriodSpace both set, "Wm" becomes "Wm. ". A period already typed still gets
    // the space.
    if (p.AddDot() && !t.endsWith(QLatin1Char('.'))) {
        t += QLatin1Char('.');
        m_t.changeMonitor().Changed();
        ShowStatus().ShowMsg(QStringLiteral("Added Period"), false, false, true, false);
        changed = true;
    }
    if (t.endsWith(QLatin1Char('.')) && p.PeriodSpace()) {
        t += QLatin1Char(' ');
        m_t.changeMonitor().Changed();
        changed = true;
    }
    if (changed)
        setTextWithEvents(t);
}

// Only the ASCII letters A to Z count, so an accented initial returns false.
bool ForenameBox::StartsWithLetter(const QString& sWord)
{
    if (sWord.isEmpty())
        return false;
    const QChar c = sWord.at(0).toUpper();
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool ForenameBox::ValidateforeName(int lRow)
{
    const QString text = m_t.grid().TextMatrix(lRow, m_Column);
    // An empty cell passes. So does the row and text just confirmed by the Home key, which skips
    // the prompt a second time.
    if (text.isEmpty() || (lRow == m_checkedRow && text == m_checkedText))
        return true;
    // A wildcard or string check that fails puts focus back in a visible box and keeps the entry
    // in the cell.
    if (!m_t.ValidateWildCards(text) || !m_t.CheckString(text)) {
        if (!m_box->isHidden())
            m_box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const Project& p = m_t.project();
    if (bSaveRunning || !p.ForenameWarning())
        return true;
    // Periods and commas become spaces, so "J.R,Tom" is tested as the words "J", "R" and "Tom".
    QString spaced = text;
    spaced.replace(QLatin1Char('.'), QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char(' '));
    const QStringList words = spaced.split(QLatin1Char(' '));
    for (const QString& raw : words) {
        const QString word = raw.trimmed();
        if (word.isEmpty())
            continue;
        // A word is skipped when it does not begin with a letter, holds a wildcard, is already
        // known, or the cell has not changed. A single letter is also skipped unless
        // SingleLetterWarning is set.
        if (!StartsWithLetter(word) || Transcription::WildPosition(word) != 0 ||
            m_forenames.TestForName(word) || !m_t.changeMonitor().IfCellChanged() ||
            (word.size() <= 1 && !p.SingleLetterWarning()))
            continue;
        BeepIfOn();
        const int answer = AppMsgBox(
            word + QStringLiteral(" is a new Forename - Do you want to add it to your Forenames file?"),
            Prompter::YesNoCancel | Prompter::Question | Prompter::DefaultButton2,
            AppTitle + QStringLiteral(" - New Name"));
        // Cancel makes the whole check fail. No only goes on to the next word.
        if (answer == Prompter::Cancel)
            return false;
        // Yes adds the word, and an empty result from AddName brings the error message.
        if (answer == Prompter::Yes && m_forenames.AddName(word).isEmpty())
            AppMsgBox(QStringLiteral("Name failed to add - Please report this error"), Prompter::Critical,
                      AppTitle);
    }
    return true;
}
