/*
 * Drives the entry box laid over the current grid cell: the constructor makes this object the
 * box's sink, so the box's change, key and mouse calls come back to Change, KeyPress, KeyDown and
 * MouseUp. Each change recases the character just typed by the column's case code, writes the text
 * into the cell at lCurRow, iCurCol with events off so the write does not run Change again, and
 * then tells the change monitor. KeyDown records the key code that Change reads next, and hands
 * Tab, Enter, arrows and function keys to the move helper m_move or to the shared EntryKeys
 * routines. KeyPress checks each printable key against the column's rules in KeyAllowed, and turns
 * a refused digit in a blank box into a ditto of the row above.
 */
#include "myRichTextbox.h"

#include "CellEditorWindow.h"
#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "DataEntryRoutines.h"
#include "EntryBoxCommon.h"
#include "FieldValidators.h"
#include "GridControl.h"
#include "KeyAdapter.h"
#include "MainWindowServices.h"
#include "MarkerRows.h"
#include "PickList.h"
#include "Project.h"
#include "Prompter.h"
#include "Screen.h"
#include "ShowStatus.h"
#include "Transcription.h"
#include "WildcardSyntax.h"
#include "clsEvents.h"

// Set once the pre-1866 age-at-death notice has been shown; it is static and no shown code clears
// it, so every box shares the one notice.
bool myRichTextbox::bAaDWarned = false;

namespace {

bool isAsciiLetter(int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(int c)
{
    return c >= '0' && c <= '9';
}

// Compares c with each byte of the zero-ended set, read as unsigned char; an empty set matches
// nothing.
bool inSet(int c, const char* set)
{
    for (const char* p = set; *p; ++p)
        if (c == static_cast<unsigned char>(*p))
            return true;
    return false;
}

const QString kAaDNotice =
    QStringLiteral("Warning... Prior to 1866, Death records did not contain Age at Death information.\n") +
    QStringLiteral("You can enter the information if you wish but there is no guarantee that Rolvane ") +
    QStringLiteral("will accept the information - currently the website states that the field ") +
    QStringLiteral("should be blank.");

} // namespace

// box must not be null: it is used at once, and the destructor takes the sink away again so the
// box never calls back into a destroyed object.
myRichTextbox::myRichTextbox(Transcription& t, EntryTextBox* box, CellEditorWindow* window,
                             PickList* pickList)
    : m_t(t), m_box(box), m_adapter(box), m_move(t), m_window(window), m_pickList(pickList)
{
    m_box->setSink(this);
}

myRichTextbox::~myRichTextbox()
{
    m_box->setSink(nullptr);
}

void myRichTextbox::HideRtb()
{
    m_box->hide();
}

void myRichTextbox::Clear()
{
    // With events off, emptying the box does not run Change, so the grid cell keeps its text.
    const EventsOffGuard quiet(appEvents());
    m_box->setText(QString());
    m_box->setSelStart(0);
}

QString myRichTextbox::caseCodeOfColumn(int col) const
{
    // The volume column is always upper case under the iVNFxx layout, whatever case code the
    // transcription gives it.
    if (col == m_t.GetVolumeColumn() && m_t.project().ivnf() == Project::iVNFxx)
        return QStringLiteral("U");
    return m_t.CaseCode(col);
}

// iChar is 1-based and names the character just typed. Under code "M", with "smith-j" and iChar 7,
// the character before is '-', so 'j' becomes 'J'. A held Shift swaps upper and lower. An unknown
// code leaves the character as typed, unless Caps Lock is on.
QString myRichTextbox::ReCase(const QString& sText, int iChar) const
{
    if (iCurCol == m_t.colPage || iCurCol == m_t.colAad)
        return sText;
    if (iChar <= 0 || iChar > sText.size() || MarkerRows::IsSpecialText(sText))
        return sText;
    const QString code = caseCodeOfColumn(m_t.grid().Col());
    const bool shift = (m_box->typedShift() & KeyStroke::ShiftMask) != 0;
    QChar c = sText.at(iChar - 1);
    const QChar p = iChar > 1 ? sText.at(iChar - 2) : QChar();
    auto upper = [&] { c = shift ? c.toLower() : c.toUpper(); };
    auto lower = [&] { c = shift ? c.toUpper() : c.toLower(); };
    if (code == QLatin1String("U")) {
        upper();
    } else if (code == QLatin1String("L")) {
        lower();
    } else if (code == QLatin1String("M")) {
        if (iChar == 1 || inSet(p.unicode(), " '-.,"))
            upper();
        else
            lower();
    }
    // Runs after the case code, so Caps Lock makes the letter upper case even in an "L" column, or
    // lower case while Shift is held.
    if (CapsLockOn())
        upper();
    QString out = sText;
    out[iChar - 1] = c;
    return out;
}

// The box, the cell and the caret are set with events off so Change does not recase or write the
// cell a second time; the change monitor is told after the guard ends.
void myRichTextbox::putText(const QString& text)
{
    {
        const EventsOffGuard quiet(appEvents());
        m_box->setText(text);
        m_t.grid().setTextMatrix(lCurRow, iCurCol, text);
        m_box->setSelStart(static_cast<int>(text.size()));
    }
    m_t.changeMonitor().Changed();
}

void myRichTextbox::clearPickList()
{
    if (m_pickList)
        m_pickList->PickClear();
}

void myRichTextbox::Change()
{
    if (appEvents().NoEvents())
        return;
    GridControl& g = m_t.grid();
    const int caret = m_box->SelStart();
    const QString typed = m_box->Text();
    // The caret sits just after the typed character, so that character is the one recased.
    const QString text = ReCase(typed, caret);
    // Read before the cell is overwritten, so the surname branch can see whether the row's kind
    // changed.
    const QString before = g.TextMatrix(lCurRow, iCurCol);
    {
        const EventsOffGuard quiet(appEvents());
        g.setTextMatrix(lCurRow, iCurCol, text);
        if (text != typed) {
            m_box->setText(text);
            m_box->setSelStart(caret);
        }
    }
    // Oversized boxes follow their text: GetBoxPosition gives a left edge and a width in twips,
    // and the left edge's offset from the cell is turned into pixels.
    if (m_t.project().OverSize()) {
        int left = 0;
        int width = 0;
        m_t.GetBoxPosition(text, left, width, m_box->font());
        const int shift = screen().twipsToPixelsX(left - g.CellLeft());
        const QRect cell = g.CellRectPixels(g.Row(), g.Col());
        m_box->setGeometry(cell.left() + shift, m_box->y(), screen().twipsToPixelsX(width), m_box->height());
    }
    m_t.changeMonitor().Changed();

    const int col = iCurCol;
    if (col == m_t.colSurname) {
        // Only a change of the row's kind (data or special row) changes the numbering.
        if (MarkerRows::IsSpecialText(before) != MarkerRows::IsSpecialText(text))
            m_t.RenumberAllRows(g.Row());
        clearPickList();
    } else if (col == m_t.colMother || col == m_t.colSpouse || col == m_t.colPage) {
        clearPickList();
    } else if (col == m_t.colAad) {
        AaDWarning();
        clearPickList();
    } else if (col == m_t.colReg || col == m_t.colDoR) {
        const QString year = QString::number(m_t.project().iYear()).right(2);
        const QString pattern = (col == m_t.colReg ? QStringLiteral("00.") : QStringLiteral("00")) + year;
        if (text.size() < pattern.size() && m_lastKeyCode >= 32) {
            const int end = static_cast<int>(text.size());
            const QString full = text + pattern.mid(end);
            const EventsOffGuard quiet(appEvents());
            m_box->setText(full);
            g.setTextMatrix(lCurRow, iCurCol, full);
            m_box->setSelStart(end);
            m_box->setSelLength(static_cast<int>(full.size()) - end);
            // Tells an immediate Backspace that the selection is a template it must remove too.
            m_templateAdded = true;
        }
    }
}

bool myRichTextbox::IsWildcardKey(int KeyAscii)
{
    return inSet(KeyAscii, "*?[_{}");
}

// silent tells KeyAllowed that the refusal is already handled (a message shown, or a ditto
// coming), so no beep is made. '+' and '#' are allowed only at the start of the box, and only
// while columns 2 onward of the row are blank.
bool myRichTextbox::surnameKeyAllowed(int KeyAscii, const QString& text, int caret, bool& silent)
{
    const QString beforeCaret = text.left(caret);
    if (isAsciiLetter(KeyAscii) || inSet(KeyAscii, " '(-./"))
        return true;
    if (KeyAscii == ')')
        return Transcription::CheckRoundBracket(beforeCaret);
    if (KeyAscii == '+' || KeyAscii == '#') {
        if (caret != 0)
            return false;
        const GridControl& g = m_t.grid();
        const int row = g.Row();
        for (int c = 2; c < g.Cols(); ++c) {
            if (!g.TextMatrix(row, c).trimmed().isEmpty()) {
                silent = true;
                AppMsgBox(QStringLiteral("The rest of this row must be blank first"), Prompter::Critical,
                          AppTitle);
                m_t.GiveFocusBack();
                return false;
            }
        }
        return true;
    }
    if (isDigit(KeyAscii) || KeyAscii == ',') {
        if (WildcardSyntax::InsideBraces(text, caret))
            return true;
        if (text.isEmpty())
            silent = true; // a digit in an empty box asks for a ditto
        return false;
    }
    return false;
}

bool myRichTextbox::KeyAllowed(int& KeyAscii)
{
    // Wildcard characters pass in every column before any column rule is checked.
    if (IsWildcardKey(KeyAscii))
        return true;
    const QString text = m_box->Text();
    const int caret = m_box->SelStart();
    if (KeyAscii == ']' && Transcription::CheckSquareBracket(text.left(caret)))
        return true;

    const int col = m_t.grid().Col();
    bool ok = false;
    bool silent = false;
    if (col == m_t.colAad) {
        ok = FieldValidators::NotNegative(text + QChar(KeyAscii));
        // An 'm' is refused when the box is empty, or when the box's first 'm' is its last
        // character.
        if (ok && KeyAscii == 'm') {
            const int firstM = static_cast<int>(text.indexOf(QLatin1Char('m'), 0, Qt::CaseInsensitive));
            if (text.isEmpty() || firstM == text.size() - 1) {
                ShowStatus().ShowMsg(QStringLiteral("Invalid AaD"), false, true, false, true);
                ok = false;
                silent = true;
            }
        }
    } else if (col == m_t.colDoB || col == m_t.colDoR) {
        ok = true;
    } else if (col == m_t.colEntry) {
        ok = isDigit(KeyAscii);
    } else if (col == m_t.colMother || col == m_t.colSpouse) {
        if (isAsciiLetter(KeyAscii) || inSet(KeyAscii, " '-.("))
            ok = true;
        else if (KeyAscii == ')')
            ok = Transcription::CheckRoundBracket(text.left(caret));
        else if (isDigit(KeyAscii) || KeyAscii == ',')
            ok = WildcardSyntax::InsideBraces(text, caret);
    } else if (col == m_t.colPage) {
        ok = !m_t.project().PageValidate() || isDigit(KeyAscii) || isAsciiLetter(KeyAscii) ||
             inSet(KeyAscii, ", &'/");
    } else if (col == m_t.colReg || col == m_t.colRegNum) {
        // Every key is accepted here. Unusual characters only raise a status message, and a plain
        // key clears it.
        ok = true;
        const bool plain = KeyAscii == '.' || isDigit(KeyAscii) || isAsciiLetter(KeyAscii) || KeyAscii < 32 ||
                           (col == m_t.colRegNum && KeyAscii == '/');
        if (plain)
            ShowStatus().ShowMsg(QString(), false, false, false, false);
        else
            ShowStatus().ShowMsg(QStringLiteral("Unusual character"), false, true, false, true);
    } else if (col == m_t.colSurname) {
        ok = surnameKeyAllowed(KeyAscii, text, caret, silent);
        // A surname refusal gets a second chance as a special-line key, except when the '+'/'#'
        // blank-row message has just been shown.
        if (!ok && !(silent && (KeyAscii == '+' || KeyAscii == '#')))
            ok = m_t.SpecialLineKey(col, KeyAscii);
        if (ok)
            silent = false;
    } else {
        ok = true;
    }
    if (KeyAscii == KeyStroke::VkBack)
        ok = true;
    // A refused digit beeps once, in KeyPress, unless it becomes a ditto.
    if (!ok && !silent && !isDigit(KeyAscii))
        BeepIfOn();
    return ok;
}

void myRichTextbox::KeyPress(int& KeyAscii, int)
{
    const EventsOffGuard quiet(appEvents());
    // Tab and Return are swallowed here because KeyDown has already acted on them.
    if (KeyAscii == KeyStroke::VkTab || KeyAscii == KeyStroke::VkReturn) {
        KeyAscii = 0;
        return;
    }
    if (!isDigit(KeyAscii)) {
        if (!KeyAllowed(KeyAscii))
            KeyAscii = 0;
        return;
    }
    // Allowed digits go through unchanged. A refused digit in a blank box below row 2 becomes a
    // ditto of the name above.
    if (KeyAllowed(KeyAscii))
        return;
    const GridControl& g = m_t.grid();
    if (m_box->Text().trimmed().isEmpty() && g.Row() > 2) {
        QString value = m_t.GetPreviousName(g.Row());
        if (!value.isEmpty()) {
            // The digit limits the copy: with "Smithson" above, '5' gives "Smith". '0', or a digit
            // not less than the name's length, copies it whole.
            const int n = KeyAscii - '0';
            if (n >= 1 && n < value.size())
                value = value.left(n);
            // Events are off for the whole of KeyPress, so the cell write and the change notice
            // that Change would make are done here by hand.
            m_box->setText(value);
            m_t.grid().setTextMatrix(lCurRow, iCurCol, value);
            m_box->setSelStart(static_cast<int>(value.size()));
            m_t.changeMonitor().Changed();
            KeyAscii = 0;
            return;
        }
    }
    KeyAscii = 0;
    BeepIfOn();
}

void myRichTextbox::AaDWarning()
{
    // Only for years before 1866, and only once per run. The focus then goes back to the box the
    // message box took it from.
    if (m_t.project().iYear() >= 1866 || bAaDWarned)
        return;
    AppMsgBox(kAaDNotice, Prompter::Information, AppTitle);
    bAaDWarned = true;
    m_box->setFocus();
}

void myRichTextbox::AddText(const QString& sText)
{
    // The monitor hears of the change before the text is added.
    m_t.changeMonitor().Changed();
    {
        const EventsOffGuard quiet(appEvents());
        QString add = sText;
        if (!m_t.project().DontformatPaste())
            for (int i = 1; i <= add.size(); ++i)
                add = ReCase(add, i);
        m_box->setFocus();
        const QString text = m_box->Text() + add;
        m_box->setText(text);
        // Writes the current cell through the grid's own Text, not lCurRow/iCurCol.
        m_t.grid().setText(text);
        m_box->setSelStart(static_cast<int>(text.size()));
    }
    m_t.RenumberAllRows(m_t.grid().Row());
}

void myRichTextbox::RepositionBox()
{
    const GridControl& g = m_t.grid();
    m_box->placeOverCell(g.CellRectPixels(g.Row(), g.Col()));
}

void myRichTextbox::Fillit(bool bUp)
{
    // A false result from Fill puts the focus back in the box.
    if (!EntryKeys::Fill(m_t, m_box->Text(), bUp))
        m_box->setFocus();
}

void myRichTextbox::Incr_Cell(bool bIgnoreVerticals)
{
    m_move.Incr_Cell(m_box->Text(), bIgnoreVerticals);
}

// True only for a "+CREDIT" line that CheckCredit rejects. A passing line that CheckCredit rewrote
// is put back into the box and cell, and any other text never blocks.
bool myRichTextbox::creditBlocks(const QString& text)
{
    if (!text.trimmed().toUpper().startsWith(QLatin1String("+CREDIT")))
        return false;
    QString checked = text;
    if (!m_t.CheckCredit(checked, true))
        return true;
    if (checked != text)
        putText(checked);
    return false;
}

void myRichTextbox::TabOrEnter(int Shift)
{
    GridControl& g = m_t.grid();
    const int row = g.Row();
    // A selection, such as an added template, is accepted as it stands: the caret goes to the end
    // and the cell gets the whole text.
    if (m_box->SelLength() > 0) {
        const EventsOffGuard quiet(appEvents());
        m_box->setSelStart(static_cast<int>(m_box->Text().size()));
        g.setTextMatrix(lCurRow, iCurCol, m_box->Text());
    }
    const Project& p = m_t.project();
    if (p.ivnf() == Project::iVNF999 && g.Col() == m_t.colDistNum && row > 2) {
        // Three typed digits take the last two of the row above ("123" and "12345" give "12345").
        const QString cell = g.Text();
        if (cell.size() == 3)
            putText((cell + m_t.GetPreviousName(row).mid(3, 2)).trimmed());
    }
    // An empty box takes the row above's value before the move, so the ditto is saved in the cell
    // being left.
    if (m_box->Text().isEmpty() && row > 2) {
        const QString value = m_t.GetPreviousName(row);
        if (!value.isEmpty())
            putText(value);
    }
    // Shift with Tab or Enter moves back one cell, with no credit check and no skip.
    if (Shift != 0) {
        m_move.Decr_Cell();
        return;
    }
    const QString text = m_box->Text();
    if (text.trimmed().toUpper().startsWith(QLatin1String("+CREDIT"))) {
        if (creditBlocks(text))
            return;
        // A passed credit line is a special row: on to the next row.
        Incr_Cell(false);
        return;
    }
    Incr_Cell(false);
    // With Skip on, landing on the surname of a row that is not a comment copies the surname above
    // and moves straight past it.
    if (g.Col() == m_t.colSurname && !m_t.ItsACommentLine(lCurRow) && p.Skip() && !p.Invalid() &&
        g.Row() > 2) {
        putText(m_t.GetPreviousName(g.Row()));
        Incr_Cell(false);
    }
}

void myRichTextbox::backspace(int& KeyCode)
{
    const int caret = m_box->SelStart();
    const int selected = m_box->SelLength();
    // With the caret past the start, the box does the deleting itself. Only a template selection
    // is cut first: "10.71" with "0.71" selected becomes "1", and the box then deletes that as
    // well.
    if (caret > 0) {
        if (selected > 0 && m_templateAdded) {
            // The template goes with the character typed before it.
            const QString kept = m_box->Text().left(caret);
            const EventsOffGuard quiet(appEvents());
            m_box->setText(kept);
            m_box->setSelStart(caret);
            m_t.grid().setTextMatrix(lCurRow, iCurCol, kept);
        }
        return; // the box removes the selection or the character before the caret
    }
    if (selected > 0)
        return;
    // At the start of the box with nothing selected, the key is swallowed. A filled cell is
    // emptied, and an empty one moves back through m_move.
    KeyCode = 0;
    if (!m_t.grid().TextMatrix(lCurRow, iCurCol).isEmpty()) {
        putText(QString());
        return;
    }
    m_move.BackspaceMove();
}

void myRichTextbox::KeyDown(int& KeyCode, int Shift)
{
    m_lastKeyCode = KeyCode;
    const bool templateAdded = m_templateAdded;
    // Cleared on every key, so only a Backspace straight after the template was added sees the
    // flag; letters return with it cleared.
    m_templateAdded = false;
    if (KeyCode >= 'A' && KeyCode <= 'Z')
        return;
    switch (KeyCode) {
    case KeyStroke::VkBack:
        // Restored just for backspace, then cleared again so a second Backspace acts normally.
        m_templateAdded = templateAdded;
        backspace(KeyCode);
        m_templateAdded = false;
        break;
    case KeyStroke::VkTab:
    case KeyStroke::VkReturn:
        KeyCode = 0;
        TabOrEnter(Shift);
        break;
    case KeyStroke::VkRight:
        if (EntryKeys::RightAtEnd(KeyCode, Shift, *m_box)) {
            const QString text = m_box->Text();
            // Moving right past the end of a credit line is checked like Tab. Other text moves
            // with bIgnoreVerticals set, unlike Tab and Enter.
            if (text.trimmed().toUpper().startsWith(QLatin1String("+CREDIT"))) {
                if (!creditBlocks(text))
                    Incr_Cell(false);
            } else {
                Incr_Cell(true);
            }
        }
        break;
    case KeyStroke::VkDown:
        KeyCode = 0;
        // Shift+Down is swallowed without a move.
        if (Shift == 0 && !creditBlocks(m_box->Text()))
            m_move.Down();
        break;
    case KeyStroke::VkInsert:
        KeyCode = 0;
        Fillit((Shift & KeyStroke::ShiftMask) != 0);
        break;
    case KeyStroke::VkF4: {
        KeyCode = 0;
        const int col = iCurCol;
        const bool nameColumn =
            col == m_t.colSurname || col == m_t.colForename || col == m_t.colMother || col == m_t.colSpouse;
        // The special-character window opens only from the four name columns, without Shift and
        // with a window; otherwise the key beeps.
        if (Shift == 0 && nameColumn && m_window)
            m_window->ShowSpecialCharacters();
        else
            BeepIfOn();
        break;
    }
    case KeyStroke::VkF9:
        EntryKeys::F9(
            KeyCode, Shift, [this] { DeleteLastWord(m_t); }, [this] { ClearEntryBox(m_t); });
        break;
    case KeyStroke::VkF11:
    case KeyStroke::VkF12:
        KeyCode = 0; // the scan viewer's zoom
        break;
    default:
        EntryKeys::CellEditorKey(KeyCode, Shift, *m_box, m_move);
        break;
    }
}

void myRichTextbox::MouseUp(Qt::MouseButton button)
{
    // Only the right button acts; other buttons are left to the box.
    if (button == Qt::RightButton)
        EntryBoxRightClick(m_t, m_window);
}
