// The district box's window half: showing it, its text and completion, writing the cells, the pick list,
// the character filter, picks by number and ditto.

#include "DistrictBox.h"

#include "CellEditorWindow.h"
#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "Districts.h"
#include "EntryBoxCommon.h"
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

#include <QStyle>
#include <QTreeWidget>

namespace {

constexpr int kFocusBackColour = 0xFFFFC0;

int textLength(const QString& s)
{
    return static_cast<int>(s.size());
}

// The text as the district search sees it: each double space made single.
QString searchFolded(const QString& text)
{
    QString q = text;
    // This is one pass of replace, so three spaces in a row become two.
    q.replace(QStringLiteral("  "), QStringLiteral(" "));
    return q;
}

} // namespace

DistrictBox::~DistrictBox()
{
    // The box is told to stop calling into this object before the object is destroyed.
    if (m_box)
        m_box->setSink(nullptr);
}

void DistrictBox::setBox(EntryTextBox* box, Transcription* t, PickList* pickList)
{
    // An earlier box is detached first. The adapter is rebuilt for the new box, or dropped when
    // the box is null.
    if (m_box)
        m_box->setSink(nullptr);
    m_box = box;
    m_t = t;
    m_pickList = pickList;
    m_adapter = box ? std::make_unique<EntryBoxAdapter>(box) : nullptr;
    if (m_box)
        m_box->setSink(this);
}

int DistrictBox::pickCount() const
{
    return m_pickList ? m_pickList->iCount() : 0;
}

QString DistrictBox::pickText(int n) const
{
    return m_pickList ? m_pickList->PickText(n) : QString();
}

void DistrictBox::setVolumeCell(int row, const QString& code)
{
    const int col = m_t->GetVolumeColumn();
    // No write is made when the volume column is 0 or below.
    if (col > 0)
        m_t->grid().setTextMatrix(row, col, code);
}

void DistrictBox::Show()
{
    GridControl& g = m_t->grid();
    QString s;
    {
        // The set-up runs quietly, so setText does not run Change and mark the cell as edited.
        // m_lBoxRow is fixed here; ditto and picks later write to that row.
        const EventsOffGuard quiet(appEvents());
        m_t->changeMonitor().ClearChange();
        s = g.Text();
        m_lBoxRow = g.Row();
        m_t->PositionGrid(m_lBoxRow, false);
        m_sFirstPick.clear();
        m_bBoxChanged = false;
        m_box->setText(s);
        m_sRealText = s;
        m_sPickDigits.clear();
        m_commaTyped = false;
        m_lCellIndex = m_t->faIndex(m_lBoxRow, m_Column);
        // All of the cell's text counts as typed: the ghost starts at its end.
        PaintTyped(textLength(s));
        if (m_project.DropDownPick() && m_project.DistPick() && m_window)
            m_window->Position_DropDown();
        RefreshPick();
        RepositionBox();
        m_box->setBackColor(kFocusBackColour);
        m_box->show();
        m_box->raise();
        if (m_t->Frm().Visible())
            m_box->setFocus(Qt::OtherFocusReason);
        if (m_project.OverSize()) {
            fitToText(m_box->Text());
            m_box->setText(g.Text().trimmed());
        }
        m_box->setSelStart(textLength(s));
    }
}

void DistrictBox::RepositionBox()
{
    const GridControl& g = m_t->grid();
    m_box->placeOverCell(g.CellRectPixels(g.Row(), g.Col()));
}

void DistrictBox::fitToText(const QString& text)
{
    GridControl& g = m_t->grid();
    int left = 0;
    int width = 0;
    // GetBoxPosition works in twips. The offset from the cell's left edge is converted to pixels
    // and applied to the cell rectangle, and the box keeps its top and height.
    m_t->GetBoxPosition(text, left, width, m_box->font());
    const QRect cell = g.CellRectPixels(g.Row(), g.Col());
    const int shift = screen().twipsToPixelsX(left - g.CellLeft());
    m_box->setGeometry(cell.left() + shift, m_box->y(), screen().twipsToPixelsX(width), m_box->height());
}

void DistrictBox::HideRtb()
{
    if (m_box)
        m_box->hide();
}

QString DistrictBox::RealText() const
{
    const QString text = m_box->Text();
    // With ghosts on, the real text ends at the ghost start or the caret, whichever is further.
    // After typing "Lee" with ghost "ds", caret 3 gives "Lee", and one Right gives "Leed".
    if (!m_project.bDistGhost() || m_box->ghostStart() < 0)
        m_sRealText = text;
    else
        m_sRealText = text.left(qMax(m_box->ghostStart(), m_box->SelStart()));
    return m_sRealText;
}

void DistrictBox::PaintTyped(int n)
{
    const EventsOffGuard quiet(appEvents());
    m_box->setGhostFrom(n);
    m_box->setSelStart(n);
}

void DistrictBox::Change()
{
    // Quiet writes reach this handler too; returning here keeps them from counting as typing.
    if (appEvents().NoEvents())
        return;
    m_t->changeMonitor().Changed();
    m_bBoxChanged = true;
    m_iCaretPos = m_box->SelStart();
    // The comma flag set in KeyPress is used once: only the change that typed the comma cuts the
    // text.
    const bool cut = m_commaTyped;
    m_commaTyped = false;
    {
        const EventsOffGuard quiet(appEvents());
        const QString s = RealText();
        setVolumeCell(lCurRow, QString());
        // A failed question-mark check only beeps; the text is still written.
        if (!m_t->CheckQM(s, false))
            BeepIfOn();
        if (m_project.OverSize())
            fitToText(s);
        SplitToCells(s, cut);
    }
    RefreshPick();
    const EventsOffGuard quiet(appEvents());
    // The caret is put back, capped at the new length, because SplitToCells and the ghost may have
    // rewritten the text.
    m_box->setSelStart(qMin(m_iCaretPos, textLength(m_box->Text())));
}

void DistrictBox::SplitToCells(const QString& sText, bool bSplit)
{
    const int caret = m_box->SelStart();
    QString name, code;
    int format = 0;
    m_districts.SplitDistrict(sText, name, code, format);
    const EventsOffGuard quiet(appEvents());
    GridControl& g = m_t->grid();
    // With the volume in the district column, the cell keeps the whole text and the volume cell
    // gets the code. Otherwise the cell gets the name alone when bSplit is set, or the whole text
    // when it is not.
    if (m_project.VolInDist()) {
        m_box->setText(sText);
        g.setTextMatrix(lCurRow, m_t->colDistrict, sText);
        setVolumeCell(lCurRow, code);
    } else {
        const QString kept = bSplit ? name : sText;
        m_box->setText(kept);
        g.setTextMatrix(lCurRow, m_t->colDistrict, kept);
    }
    m_box->setSelStart(qMin(caret, textLength(m_box->Text())));
}

void DistrictBox::RefreshPick()
{
    if (!m_project.DistPick())
        return;
    QString q = m_sRealText;
    if (!q.isEmpty()) {
        // The search text is completed from the volume cell. For example, "Leeds" with code
        // "123456" and colDistNum above 0 searches "Leeds,123".
        if (!m_project.VolInDist()) {
            QString code = m_t->GetVolumeCode(lCurRow);
            if (!code.isEmpty()) {
                if (m_t->colDistNum > 0)
                    code = code.left(3);
                q += QLatin1Char(',') + code;
            }
        }
        m_districts.ListMatchingDistricts(searchFolded(q));
    } else {
        // An empty entry clears the pick list and puts the caret at 0.
        if (m_pickList)
            m_pickList->PickClear();
        const EventsOffGuard quiet(appEvents());
        m_box->setSelStart(0);
    }
    lists().frmPickList().MakeVisible();
    if (pickCount() > 0) {
        m_sFirstPick.clear();
        // A search that begins with a comma gives no completion. Without the volume in the
        // district column, only the name of entry 1 is kept, so the ghost never adds a code.
        if (!q.startsWith(QLatin1Char(','))) {
            m_sFirstPick = pickText(1);
            if (!m_project.VolInDist()) {
                QString name, code;
                int format = 0;
                m_districts.SplitDistrict(m_sFirstPick, name, code, format);
                m_sFirstPick = name;
            }
        }
        ShowGhost();
    }
    m_bPicked = false;
    // The pick window and its list are widened to fit both columns plus the frame on each side.
    if (m_project.OversizedDrop() && m_project.DropDownPick() && pickCount() > 0 && m_pickWindow) {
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

void DistrictBox::ShowGhost()
{
    if (!m_project.bDistGhost())
        return;
    const EventsOffGuard quiet(appEvents());
    const QString text = m_box->Text();
    const int n = textLength(text);
    const int a = m_box->SelStart();
    // The rest of entry 1 is shown only when the entry begins with what was typed, compared as the search
    // compares it: appended by length alone, another entry's letters would land in the box and the cell.
    const QString typed = searchFolded(text).toUpper();
    m_box->clearGhost();
    if (Transcription::WildPosition(text) == 0 && !typed.isEmpty() &&
        m_sFirstPick.toUpper().startsWith(typed) && m_sFirstPick.size() > typed.size()) {
        // For "lee" and entry 1 "Leeds", the box becomes "leeds" with the ghost from position 3;
        // the typed letters keep their case.
        m_box->setText(text + m_sFirstPick.mid(typed.size()));
        m_box->setGhostFrom(n);
    }
    m_box->setSelStart(a);
}

void DistrictBox::ValidateAndMove(int iDirection)
{
    if (!Validate()) {
        m_box->setFocus(Qt::OtherFocusReason);
        // A failed check keeps the box over its cell, focused, with the caret at the end of the
        // real text.
        const EventsOffGuard quiet(appEvents());
        m_box->setSelStart(textLength(m_sRealText));
        return;
    }
    m_box->hide();
    int row = 0;
    int col = 0;
    // The callers use direction 1 for Shift+Tab, 2 for Tab, Enter and picks, and 4 for Down.
    m_t->FindNextCell(iDirection, row, col);
    if (row == 0) {
        Show(); // no cell that way: the box stays over its cell
        return;
    }
    // If the move lands in the district column again and the box is still hidden, the box is shown
    // once more.
    if (col == m_Column && m_box->isHidden())
        Show();
}

bool DistrictBox::Validate()
{
    // A hidden box has nothing to check: it passes, and the drop-down pick list is hidden.
    if (!m_box || m_box->isHidden()) {
        if (m_project.DropDownPick())
            lists().frmPickList().setVisible(false);
        return true;
    }
    if (!ValidateDistrict(lCurRow))
        return false;
    if (m_project.DropDownPick())
        lists().frmPickList().setVisible(false);
    // Only an edited entry is proposed, read through the cell index taken at Show, and never one
    // that holds a wildcard.
    if (m_bBoxChanged) {
        const QString cell = m_t->grid().TextArray(m_lCellIndex);
        if (Transcription::WildPosition(cell) == 0)
            m_districts.Propose(cell);
    }
    return true;
}

void DistrictBox::AddText(const QString& sText, bool Pasted)
{
    // A blank copy/paste item changes nothing (it would wipe the entry being typed).
    if (Pasted && sText.trimmed().isEmpty())
        return;
    // Whether this is a pick or a paste decides which of DontformatPick and DontformatPaste
    // applies.
    m_bPicked = !Pasted;
    m_bBoxChanged = true;
    m_t->changeMonitor().Changed();
    {
        const EventsOffGuard quiet(appEvents());
        QString name, code;
        int format = 0;
        m_districts.SplitDistrict(sText, name, code, format);
        m_box->setFocus(Qt::OtherFocusReason);
        if (m_bPicked ? !m_project.DontformatPick() : !m_project.DontformatPaste()) {
            // Shift counts as up while formatting, so a key held during the pick does not invert
            // the case.
            const ShiftState noShift(false);
            FormatDistrictName(sText, name, code);
            m_bPicked = false;
        }
        if (name.endsWith(QLatin1Char('*')))
            name.chop(1);
        GridControl& g = m_t->grid();
        QString text;
        // The comma and code are kept only when the source text had a comma.
        if (m_project.VolInDist())
            text = sText.contains(QLatin1Char(',')) ? name + QLatin1Char(',') + code : name;
        else
            text = name;
        m_box->setText(text);
        g.setTextMatrix(m_lBoxRow, m_t->colDistrict, text);
        setVolumeCell(m_lBoxRow, code);
        m_box->setSelStart(textLength(text));
        m_sRealText = text;
    }
    if (m_project.AutoTab()) {
        ValidateAndMove(2);
        return;
    }
    // While a pick number is being typed, the list is not refreshed, so later digits count in the
    // same list.
    if (m_sPickDigits.isEmpty())
        RefreshPick();
    m_box->setFocus(Qt::OtherFocusReason);
}

void DistrictBox::CaseChange(int icol)
{
    const QString real = RealText();
    QString name, code;
    {
        const ShiftState noShift(false);
        FormatDistrictName(real, name, code);
    }
    // The comma and code come back only when the volume is in the district column and the text had
    // a comma.
    const QString text =
        m_project.VolInDist() && real.contains(QLatin1Char(',')) ? name + QLatin1Char(',') + code : name;
    {
        const EventsOffGuard quiet(appEvents());
        m_box->setText(text);
        m_t->grid().setTextMatrix(lCurRow, icol, text);
        setVolumeCell(lCurRow, code);
    }
    m_t->Frm().Set_TextBox();
}

void DistrictBox::KeyPress(int& KeyAscii, int Shift)
{
    const int c = KeyAscii;
    const bool digit = c >= '0' && c <= '9';
    // Digits collect into a pick number that may have several digits; any other key starts it
    // again.
    if (digit)
        m_sPickDigits += QChar(c);
    else
        m_sPickDigits.clear();
    if (c == KeyStroke::VkTab || c == KeyStroke::VkReturn) {
        KeyAscii = 0;
        return;
    }
    // Backspace and these punctuation marks pass unchanged. A comma sets the flag that Change
    // reads, and the others clear it.
    if (c == KeyStroke::VkBack || QStringLiteral("&'(,-./:?~").contains(QChar(c))) {
        m_commaTyped = c == ',';
        return;
    }
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (letter || QStringLiteral(" [_*{}").contains(QChar(c))) {
        const QString real = RealText();
        // The case rules read this key's Shift state.
        const ShiftState typedShift((Shift & KeyStroke::ShiftMask) != 0);
        KeyAscii = CaseTypedChar(c, real, m_box->SelStart());
        return;
    }
    // With validation on, a closing bracket is accepted only when an open bracket of its kind lies
    // before the caret.
    if (c == ')' || c == ']') {
        if (!m_project.DistValidate())
            return;
        const QString before = RealText().left(m_box->SelStart());
        const bool open =
            c == ')' ? Transcription::CheckRoundBracket(before) : Transcription::CheckSquareBracket(before);
        if (!open) {
            KeyAscii = 0;
            BeepIfOn();
        }
        return;
    }
    if (digit) {
        pickDigit(KeyAscii);
        return;
    }
    // Any other character is refused with a beep while districts are validated.
    if (m_project.DistValidate()) {
        KeyAscii = 0;
        BeepIfOn();
    }
}

void DistrictBox::pickDigit(int& KeyAscii)
{
    if (!m_project.DistPick())
        return;
    const QString real = RealText();
    const int caret = m_box->SelStart();
    // Inside braces, a digit is text, not a pick number.
    if (WildcardSyntax::InsideBraces(real, caret))
        return;
    int separator = -1;
    // The comma is the separator only when the volume is in the district column; otherwise a tilde
    // is looked for.
    if (m_project.VolInDist())
        separator = static_cast<int>(real.indexOf(QLatin1Char(',')));
    if (separator < 0)
        separator = static_cast<int>(real.indexOf(QLatin1Char('~')));
    const bool pendingBefore = m_sPickDigits.size() > 1;
    // A digit after the separator is code text, unless a number of two or more digits is already
    // under way.
    if (separator >= 0 && separator < caret && !pendingBefore) {
        m_sPickDigits.clear();
        return; // part of a volume code, or of a code prefix for the search
    }
    const int digit = KeyAscii - '0';
    const int count = pickCount();
    int n = m_sPickDigits.toInt();
    // A number past the list starts again at this digit. With 12 entries, typing 1 picks entry 1
    // and a following 2 picks entry 12; with 9 entries, the 2 picks entry 2. A digit that is too
    // large on its own is typed as text.
    if (n > count) {
        n = digit;
        m_sPickDigits = QString::number(digit);
        if (n > count) {
            m_sPickDigits.clear();
            return;
        }
    }
    KeyAscii = 0;
    // 0 copies the previous row's district. On row 2 it only beeps.
    if (n == 0) {
        if (m_lBoxRow < 3) {
            BeepIfOn();
            return;
        }
        {
            const EventsOffGuard quiet(appEvents());
            SplitToCells(m_t->GetPreviousName(m_lBoxRow));
            m_t->changeMonitor().Changed();
            m_box->setSelStart(textLength(m_box->Text()));
            m_sRealText = m_box->Text();
            if (m_pickList)
                m_pickList->PickClear();
        }
        m_sPickDigits.clear();
        return;
    }
    m_bPicked = true;
    AddText(pickText(n), false);
}

void DistrictBox::MouseUp(Qt::MouseButton button)
{
    // m_window may be null here.
    if (button == Qt::RightButton && m_t)
        EntryBoxRightClick(*m_t, m_window);
}
