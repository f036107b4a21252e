// The Edit menu: row and cell-shift commands, fill, the text and case commands, find, the list editors,
// fonts and pick-list rows.

#include "Form1.h"

#include "Change_Monitor.h"
#include "Choose_Font.h"
#include "ColumnCase.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "DataEntryRoutines.h"
#include "DistrictBox.h"
#include "Districts.h"
#include "EntryBoxCommon.h"
#include "EntryTextBox.h"
#include "Forenames.h"
#include "GridControl.h"
#include "ListServices.h"
#include "ModalWindows.h"
#include "Project.h"
#include "Prompter.h"
#include "Searcher.h"
#include "ShowStatus.h"
#include "Transcription.h"
#include "clsEvents.h"
#include "clsWorkFile.h"
#include "frmDistricts.h"
#include "frmFind.h"
#include "frmForenames.h"
#include "frmPickList.h"

#include <QApplication>
#include <QMenu>
#include <QTableView>
#include <QTreeWidget>

namespace {

QString upperCased(const QString& s)
{
    return s.toUpper();
}
QString lowerCased(const QString& s)
{
    return s.toLower();
}

// Cuts a text after its last blank (trimmed first): "JOHN HENRY" gives "JOHN ", one word gives "".
QString withoutLastWord(const QString& text)
{
    // Trimming first keeps trailing blanks from being taken as the last word: "JOHN HENRY " trims
    // to "JOHN HENRY", its last blank is at index 4, and left(5) keeps the blank, giving "JOHN ".
    const QString t = text.trimmed();
    const int blank = int(t.lastIndexOf(QLatin1Char(' ')));
    return blank < 0 ? QString() : t.left(blank + 1);
}

// The text commands on a plain box that writes every change into the cell being edited: the stand-in
// for the forename and district boxes' own commands.
class PlainBoxCommands : public ForenameBoxCommands, public DistrictBoxCommands
{
public:
    // names points at the window's own Forenames pointer rather than copying it, so a list set
    // later through setForenames is seen, and each command checks it for null when it runs.
    PlainBoxCommands(Transcription& t, EntryTextBox* box, Forenames** names)
        : m_t(t), m_box(box), m_names(names)
    {}
    void UpperCase() override { recase(&upperCased); }
    void LowerCase() override { recase(&lowerCased); }
    void InvertCase() override { recase(&Forenames::InvertCase); }
    // Does nothing while no Forenames list is set; otherwise the text is lowered before
    // ProperCaseName re-cases it, and the caret is put back because setText moves it.
    void ProperCase() override
    {
        if (!*m_names)
            return;
        const EventsOffGuard quiet(appEvents());
        const int caret = m_box->SelStart();
        put((*m_names)->ProperCaseName(m_box->Text().toLower()));
        m_box->setSelStart(caret);
    }
    // Clears only the box here, with events off; the change monitor is marked only when the box is
    // tbDistrict.
    void ClearBox() override
    {
        const EventsOffGuard quiet(appEvents());
        m_box->setText(QString());
        m_box->setSelStart(0);
        if (m_box->objectName() == QLatin1String("tbDistrict"))
            m_t.changeMonitor().Changed();
    }
    // The district box loses its whole text while other boxes lose their last word; put writes the
    // result to the cell, then the caret goes to the end and focus comes back to the box.
    void DelWord() override
    {
        const EventsOffGuard quiet(appEvents());
        put(m_box->objectName() == QLatin1String("tbDistrict") ? QString() : withoutLastWord(m_box->Text()));
        m_box->setSelStart(int(m_box->Text().size()));
        m_box->setFocus();
    }
    // Focus goes back to the box only when EntryKeys::Fill returns false.
    void Fillit(bool bUp) override
    {
        if (!EntryKeys::Fill(m_t, m_box->Text(), bUp))
            m_box->setFocus();
    }

private:
    // With no selection (length 0 or less) f re-cases the whole text; otherwise only the selected
    // span, e.g. "smith" with start 2 and length 3 under upperCased gives "smITH". The selection
    // is restored afterwards because put replaces the text.
    void recase(QString (*f)(const QString&))
    {
        const EventsOffGuard quiet(appEvents());
        const int start = m_box->SelStart();
        const int length = m_box->SelLength();
        QString text = m_box->Text();
        if (length <= 0)
            text = f(text);
        else
            text.replace(start, length, f(text.mid(start, length)));
        put(text);
        m_box->setSelStart(start);
        m_box->setSelLength(length);
    }
    // Writes the grid cell at the globals lCurRow and iCurCol, not at the grid's current cell,
    // then marks the batch as changed.
    void put(const QString& text)
    {
        m_box->setText(text);
        m_t.grid().setTextMatrix(lCurRow, iCurCol, text);
        m_t.changeMonitor().Changed();
    }

    Transcription& m_t;
    EntryTextBox* m_box;
    Forenames** m_names;
};

// An Edit-menu entry; a null run leaves the item with no handler (separators, Undo, and Edit
// Header, whose action is made elsewhere).
struct EditItem
{
    const char* name;
    const char* caption; // "-" for a separator
    const char* keys;
    void (Form1::*run)();
    bool visible;
    bool enabled;
};

// The Edit menu, in its order.
const EditItem kEditItems[] = {
    {"mnuCopySurname", "Copy Surname", "Ctrl+M", &Form1::mnuCopySurname_Click, false, true},
    {"mnuCopySurnameSep", "-", "", nullptr, false, true},
    {"mnuundo", "Undo", "Ctrl+Z", nullptr, false, false},
    {"mnuUppercase", "Uppercase", "Ctrl+U", &Form1::mnuUppercase_Click, true, true},
    {"mnuLowercase", "Lowercase", "Ctrl+L", &Form1::mnuLowercase_Click, true, true},
    {"mnuProperCase", "Proper Case", "Ctrl+P", &Form1::mnuProperCase_Click, true, true},
    {"mnuInvertCase", "Invert case", "Ctrl+I", &Form1::mnuInvertCase_Click, true, true},
    {"edsep2", "-", "", nullptr, true, true},
    {"mnuFindEmpty", "Find Empty Box", "Ctrl+E", &Form1::mnuFindEmpty_Click, true, true},
    {"mnuFindWarning", "Find Next Warning", "Ctrl+W", &Form1::mnuFindWarning_Click, true, true},
    {"mnuFindPageStart", "Find Start of Page", "Ctrl+S", &Form1::mnuFindPageStart_Click, true, true},
    {"mnuFindString", "Find Text", "Ctrl+F", &Form1::mnuFindString_Click, true, true},
    {"mnuFindNextString", "Find Next Text", "Ctrl+C", &Form1::mnuFindNextString_Click, true, true},
    {"mnuinsetsep", "-", "", nullptr, true, true},
    {"mnuInsertDown", "Insert Blank - Move others down", "F5", &Form1::mnuInsertDown_Click, true, true},
    {"mnuInsertUp", "Replace Blank - Pull others Up", "F6", &Form1::mnuInsertUp_Click, true, true},
    {"mnufillsep", "-", "", nullptr, true, true},
    {"mnuFillUp", "Fill Up", "Shift+Ins", &Form1::mnuFillUp_Click, true, true},
    {"mnuFillDown", "Fill Down", "", &Form1::mnuFillDown_Click, true, true},
    {"mnuspace", "-", "", nullptr, true, true},
    {"mnuInsertRow", "Insert New Row", "F7", &Form1::mnuInsertRow_Click, true, true},
    {"mnuDelRow", "Delete this Row", "F8", &Form1::mnuDelRow_Click, true, true},
    {"mnuDelWord", "Delete last word", "F9", &Form1::mnuDelWord_Click, true, true},
    {"mnuClearBox", "Clear current box", "Shift+F9", &Form1::mnuClearBox_Click, true, true},
    {"mnuReplaceRow", "Replace Deleted Row", "", &Form1::mnuReplaceRow_Click, false, true},
    {"mnusep5", "-", "", nullptr, true, true},
    {"mnuChangeFont", "Change Font", "", &Form1::mnuChangeFont_Click, true, true},
    {"mnusepfont", "-", "", nullptr, true, true},
    {"mnuChangePickFont", "Change Picklist Font", "", &Form1::mnuChangePickFont_Click, true, true},
    {"mnuChangePickRows", "Change number of Picklist Rows", "", &Form1::mnuChangePickRows_Click, true, true},
    {"mnupicksep", "-", "", nullptr, true, true},
    {"mnuEditForenames", "Edit &Forenames", "", &Form1::mnuEditForenames_Click, true, true},
    {"mnuEditDistricts", "Edit &Districts", "", &Form1::mnuEditDistricts_Click, true, true},
    {"mnusep7", "-", "", nullptr, true, true},
    {"mnuEditHeader", "Edit &Header Details", "", nullptr, true, true},
};

} // namespace

// A "-" caption makes a separator, but it is still named and registered in m_actions so menuItem
// can find it; a shortcut is set only when keys is non-empty, and a repeated name replaces the
// earlier hash entry.
QAction* Form1::addMenuItem(QMenu* menu, const char* name, const QString& caption, const char* keys)
{
    QAction* a = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    if (keys && *keys)
        a->setShortcut(QKeySequence(QString::fromLatin1(keys)));
    m_actions.insert(QLatin1String(name), a);
    return a;
}

// Sets the defaults that the setters fall back to: the window's own searcher bound to the grid,
// and plain box commands over tbForeName and tbDistrict, both reading m_forenames. Then come the
// Edit items, the Options, Formatting and Help menus, and last the check marks, which need those
// items to exist.
void Form1::buildEditMenus()
{
    m_ownSearcher = std::make_unique<Searcher>();
    m_searcher = m_ownSearcher.get();
    m_searcher->setgrid(m_grid.get());
    m_plainForenameCommands = std::make_unique<PlainBoxCommands>(m_t, m_tbForeName, &m_forenames);
    m_plainDistrictCommands = std::make_unique<PlainBoxCommands>(m_t, m_tbDistrict, &m_forenames);
    m_forenameCommands = m_plainForenameCommands.get();
    m_districtCommands = m_plainDistrictCommands.get();
    // ColumnCase gets two callbacks: the district re-casing below and Set_TextBox, which refreshes
    // the entry box after a column is re-cased.
    m_columnCase = std::make_unique<ColumnCase>(
        m_t,
        [this](const QString& s, QString& name, QString& vol) {
            // The district box's case rules split and re-case "name,code".
            if (m_districts) {
                const DistrictBox rules(m_project, *m_districts);
                rules.FormatDistrictName(s, name, vol);
                return;
            }
            // Without a district list, the text is split into name and code, the name follows the
            // district column's case rule, and the code follows VolCCase.
            QString n, c;
            int f = 0;
            lists().Districts().SplitDistrict(s, n, c, f);
            name = m_t.ConvertName(n, m_t.colDistrict);
            const QString rule = m_project.VolCCase();
            // Rule "U" turns a code "ab" into "AB", "L" lowers it, and any other rule leaves it
            // unchanged.
            vol = rule == QLatin1String("U") ? c.toUpper() : rule == QLatin1String("L") ? c.toLower() : c;
        },
        [this] { Set_TextBox(); });

    QMenu* edit = menu(QStringLiteral("mnuEdit"));
    for (const EditItem& item : kEditItems) {
        // An item another part of the window made already (Edit Header) takes its place in the order.
        if (QAction* made = menuItem(QLatin1String(item.name))) {
            edit->removeAction(made);
            edit->addAction(made);
            continue;
        }
        QAction* a = addMenuItem(edit, item.name, QString::fromLatin1(item.caption), item.keys);
        a->setVisible(item.visible);
        a->setEnabled(item.enabled);
        // Only items with a handler are connected; an item moved by the branch above keeps the
        // connections it already had.
        if (item.run)
            connect(a, &QAction::triggered, this, item.run);
    }
    buildOptionsMenu();
    buildFormattingMenu();
    QMenu* help = menu(QStringLiteral("mnuHelp"));
    connect(addMenuItem(help, "mnuQuilloHelp", QStringLiteral("Quillo Help"), ""), &QAction::triggered, this,
            &Form1::mnuQuilloHelp_Click);
    connect(addMenuItem(help, "mnuAbout", QStringLiteral("About"), ""), &QAction::triggered, this,
            &Form1::mnuAbout_Click);
    ShowOptionChecks();
}

// A null searcher returns the window to its own searcher; the grid is bound again each time, so
// whichever searcher is chosen works on this grid.
void Form1::setSearcher(Searcher* searcher)
{
    m_searcher = searcher ? searcher : m_ownSearcher.get();
    m_searcher->setgrid(m_grid.get());
}

void Form1::setForenameCommands(ForenameBoxCommands* commands)
{
    m_forenameCommands = commands ? commands : m_plainForenameCommands.get();
}

void Form1::setDistrictCommands(DistrictBoxCommands* commands)
{
    m_districtCommands = commands ? commands : m_plainDistrictCommands.get();
}

// ---- Rows ----

void Form1::mnuInsertRow_Click()
{
    // Inserts a row at lCurRow, copies the grid to the work store when there is one, and gives
    // focus back.
    if (MenusBlocked(m_t))
        return;
    const int row = lCurRow;
    m_t.InsertRow(row);
    if (m_t.workFile())
        m_t.workFile()->SaveGridToWork();
    m_t.GiveFocusBack();
}

// Events stay off while the row is deleted, so the grid's row moves do not run the cell-entry
// step. lCurRow is read back from the grid before events come back on, and Set_TextBox then places
// the box over the new current cell.
void Form1::mnuDelRow_Click()
{
    if (MenusBlocked(m_t))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    appEvents().EventsOff();
    m_t.DeleteRow(lCurRow);
    if (m_t.workFile())
        m_t.workFile()->SaveGridToWork();
    // "Replace Deleted Row" is offered once a row has been deleted; mnuReplaceRow_Click hides it
    // again after one undo.
    menuItem(QStringLiteral("mnuReplaceRow"))->setVisible(true);
    lCurRow = m_grid->Row();
    appEvents().EventsOn();
    Set_TextBox();
    QApplication::restoreOverrideCursor();
}

// Has no menu-block check; it undoes the delete at lCurRow, saves the grid and re-reads the row as
// the delete does.
void Form1::mnuReplaceRow_Click()
{
    m_t.UndoDeleteRow(lCurRow);
    if (m_t.workFile())
        m_t.workFile()->SaveGridToWork();
    lCurRow = m_grid->Row();
    Set_TextBox();
    menuItem(QStringLiteral("mnuReplaceRow"))->setVisible(false);
}

// Looks from the given row (at least row 2) to the grid's last row, ignoring leading blanks in
// column 1. A "+" or "#" entry there shows the message, gives focus back and returns true, so the
// shifting commands stop.
bool Form1::specialRowAtOrBelow(int row) const
{
    for (int r = std::max(row, 2); r < m_grid->Rows(); ++r) {
        QString first = m_grid->TextMatrix(r, 1);
        while (!first.isEmpty() && first.front().isSpace())
            first.remove(0, 1);
        if (first.startsWith(QLatin1Char('+')) || first.startsWith(QLatin1Char('#'))) {
            AppMsgBox(QStringLiteral("Can't be done with a following +PAGE or #COMMENT entry"),
                      Prompter::Critical, AppTitle);
            m_t.GiveFocusBack();
            return true;
        }
    }
    return false;
}

// AddRow comes first so the column's last value has a row to move into. The copy runs bottom-up
// from the row before the new last row, so each cell is read before it is overwritten. With a
// district column, its volume column moves too, and the cell (and volume) at the starting row are
// left blank.
void Form1::shiftColumnDown()
{
    GridControl& g = *m_grid;
    const int c = g.Col();
    const int r0 = g.Row();
    const int vol = c == m_t.colDistrict ? m_t.GetVolumeColumn() : 0;
    m_t.AddRow();
    for (int r = g.Rows() - 2; r >= r0; --r) {
        g.setTextMatrix(r + 1, c, g.TextMatrix(r, c));
        if (vol > 0)
            g.setTextMatrix(r + 1, vol, g.TextMatrix(r, vol));
    }
    g.setTextMatrix(r0, c, QString());
    if (vol > 0)
        g.setTextMatrix(r0, vol, QString());
}

// The special-row check runs before any shift. The shift and save happen with events off, and
// Set_TextBox runs after the guard ends so the box is refilled from the now-blank cell.
void Form1::mnuInsertDown_Click()
{
    if (MenusBlocked(m_t) || specialRowAtOrBelow(m_grid->Row()))
        return;
    {
        const EventsOffGuard quiet(appEvents());
        shiftColumnDown();
        m_t.changeMonitor().Changed();
        if (m_t.workFile())
            m_t.workFile()->SaveGridToWork();
    }
    Set_TextBox();
}

// Works only on a blank cell; otherwise the status bar says so and nothing moves. Cells below are
// copied up top-down, and the last row's cell (and volume cell) is emptied, so the row count stays
// the same.
void Form1::shiftColumnUp()
{
    GridControl& g = *m_grid;
    const int c = g.Col();
    const int r0 = g.Row();
    if (!g.TextMatrix(r0, c).trimmed().isEmpty()) {
        ShowStatus().ShowMsg(QStringLiteral("Cell must be blank"), true, false, false, true);
        return;
    }
    const int vol = c == m_t.colDistrict ? m_t.GetVolumeColumn() : 0;
    for (int r = r0 + 1; r < g.Rows(); ++r) {
        g.setTextMatrix(r - 1, c, g.TextMatrix(r, c));
        if (vol > 0)
            g.setTextMatrix(r - 1, vol, g.TextMatrix(r, vol));
    }
    g.setTextMatrix(g.Rows() - 1, c, QString());
    if (vol > 0)
        g.setTextMatrix(g.Rows() - 1, vol, QString());
}

void Form1::mnuInsertUp_Click()
{
    if (MenusBlocked(m_t) || specialRowAtOrBelow(m_grid->Row()))
        return;
    {
        const EventsOffGuard quiet(appEvents());
        QApplication::setOverrideCursor(Qt::WaitCursor);
        shiftColumnUp();
        if (m_t.workFile())
            m_t.workFile()->SaveGridToWork();
        m_t.changeMonitor().Changed();
        QApplication::restoreOverrideCursor();
    }
    Set_TextBox();
}

// Puts the grid's cell back at lCurRow and iCurCol with events off before the usual command, which
// acts on the grid's Row and Col.
void Form1::mnuInsertDown2_Click()
{
    {
        const EventsOffGuard quiet(appEvents());
        m_grid->setCol(iCurCol);
        m_grid->setRow(lCurRow);
    }
    mnuInsertDown_Click();
}

void Form1::mnuDellUp_Click()
{
    {
        const EventsOffGuard quiet(appEvents());
        m_grid->setCol(iCurCol);
        m_grid->setRow(lCurRow);
    }
    mnuInsertUp_Click();
}

// Fill is refused with a beep in the district column; the forename column uses the forename
// commands and every other column uses the entry box.
void Form1::fill(bool bUp)
{
    if (iCurCol == m_t.colDistrict) {
        BeepIfOn();
        return;
    }
    if (iCurCol == m_t.colForename)
        m_forenameCommands->Fillit(bUp);
    else
        m_entryBox.Fillit(bUp);
}

void Form1::mnuFillUp_Click()
{
    fill(true);
}

void Form1::mnuFillDown_Click()
{
    fill(false);
}

// ---- Text and case ----

void Form1::mnuClearBox_Click()
{
    // Acts on the first shown box, checking the general box, then forename, then district; with
    // none shown nothing happens.
    if (!m_rtb1->isHidden())
        ClearEntryBox(m_t);
    else if (!m_tbForeName->isHidden())
        m_forenameCommands->ClearBox();
    else if (!m_tbDistrict->isHidden())
        m_districtCommands->ClearBox();
}

void Form1::mnuDelWord_Click()
{
    if (!m_rtb1->isHidden())
        DeleteLastWord(m_t);
    else if (!m_tbForeName->isHidden())
        m_forenameCommands->DelWord();
    else if (!m_tbDistrict->isHidden())
        m_districtCommands->DelWord();
}

void Form1::mnuCopySurname_Click()
{
    // Only a mother or spouse column, with a surname column present (above 0), takes the surname;
    // a blank surname does nothing.
    const bool nameColumn =
        iCurCol > 0 && (iCurCol == m_t.colMother || iCurCol == m_t.colSpouse) && m_t.colSurname > 0;
    if (!nameColumn)
        return;
    const QString s = m_grid->TextMatrix(lCurRow, m_t.colSurname).trimmed();
    if (s.isEmpty())
        return;
    m_rtb1->setText(s); // the box's own change handling writes the cell
    m_entryBox.Incr_Cell(false);
}

// Works like the plain boxes' recase, but the result goes to the grid's current cell through
// setText rather than to lCurRow and iCurCol.
void Form1::caseOnGeneralBox(QString (*f)(const QString&))
{
    const EventsOffGuard quiet(appEvents());
    const int start = m_rtb1->SelStart();
    const int length = m_rtb1->SelLength();
    QString text = m_rtb1->Text();
    if (length <= 0)
        text = f(text);
    else
        text.replace(start, length, f(text.mid(start, length)));
    m_rtb1->setText(text);
    m_grid->setText(m_rtb1->Text());
    m_rtb1->setSelStart(start);
    m_rtb1->setSelLength(length);
    m_t.changeMonitor().Changed();
}

void Form1::mnuUppercase_Click()
{
    // In the district column the case commands do nothing.
    if (iCurCol == m_t.colForename)
        m_forenameCommands->UpperCase();
    else if (iCurCol != m_t.colDistrict)
        caseOnGeneralBox(&upperCased);
}

void Form1::mnuLowercase_Click()
{
    if (iCurCol == m_t.colForename)
        m_forenameCommands->LowerCase();
    else if (iCurCol != m_t.colDistrict)
        caseOnGeneralBox(&lowerCased);
}

void Form1::mnuInvertCase_Click()
{
    if (iCurCol == m_t.colForename)
        m_forenameCommands->InvertCase();
    else if (iCurCol != m_t.colDistrict)
        caseOnGeneralBox(&Forenames::InvertCase);
}

void Form1::mnuProperCase_Click()
{
    if (iCurCol == m_t.colForename) {
        m_forenameCommands->ProperCase();
        return;
    }
    // Without a Forenames list, Proper Case does nothing outside the forename column. The box and
    // the grid cell are each re-cased from their own text, and only the caret is restored, not the
    // selection.
    if (iCurCol == m_t.colDistrict || !m_forenames)
        return;
    const EventsOffGuard quiet(appEvents());
    const int start = m_rtb1->SelStart();
    m_rtb1->setText(m_forenames->ProperCaseName(m_rtb1->Text().toLower()));
    m_grid->setText(m_forenames->ProperCaseName(m_grid->Text().toLower()));
    m_rtb1->setSelStart(start);
    m_t.changeMonitor().Changed();
}

// ---- Find ----

void Form1::mnuFindEmpty_Click()
{
    if (MenusBlocked(m_t))
        return;
    // A result of 0 means no empty cell was found; enterRow makes the cell-entry step run even
    // when the row does not change.
    const int row = Searcher::FindEmptyRow(*m_grid, lCurRow, iCurCol);
    if (row == 0) {
        m_t.GiveFocusBack();
        ShowStatus().ShowMsg(QStringLiteral("No Empty cell"), false, true, false, true);
        return;
    }
    enterRow(row);
}

void Form1::mnuFindWarning_Click()
{
    // The search starts one cell after the current cell and wraps past iDataCols to column 1 of
    // the next row: with iDataCols 6, row 5 and column 6 become row 6 and column 1.
    int row = lCurRow;
    int col = iCurCol + 1;
    if (col > iDataCols) {
        ++row;
        col = 1;
    }
    bool bSeqError = false;
    bool bQM = false;
    QString sOther;
    if (!m_t.FindNextWarning(row, col, bSeqError, bQM, sOther)) {
        ShowStatus().ShowMsg(QStringLiteral("No more Errors"), false, true, false, true);
        Set_TextBox();
        return;
    }
    {
        // Events stay off while the grid is scrolled and the cursor moved, and the globals are set
        // directly, so the cell-entry step does not run; Set_TextBox then places the box.
        const EventsOffGuard quiet(appEvents());
        m_t.PositionGrid(row, false);
        m_grid->setCol(col);
        m_grid->setRow(row);
        SetCurrentRow(m_t, row);
        m_t.GiveFocusBack();
        lCurRow = row;
        iCurCol = col;
    }
    Set_TextBox();
    // Only one message is shown, in this order of priority: out of sequence, a lone "?", the
    // finder's own text, and otherwise "Blank".
    if (bSeqError)
        ShowStatus().ShowMsg(QStringLiteral("Out of Sequence"), false, true, false, true);
    else if (bQM)
        ShowStatus().ShowMsg(QStringLiteral("? Must be only character in field"), true, false, false, true);
    else if (!sOther.isEmpty())
        ShowStatus().ShowMsg(sOther, true, false, false, true);
    else
        ShowStatus().ShowMsg(QStringLiteral("Blank"), true, false, false, true);
}

void Form1::mnuFindPageStart_Click()
{
    if (MenusBlocked(m_t))
        return;
    // When a page start is found, the box is placed on the page row with events off, then enterRow
    // moves to the row below it with the cell-entry step. Set_TextBox runs again in every case.
    const int page = Searcher::FindPageStart(*m_grid, m_grid->Row());
    if (page > 0) {
        {
            const EventsOffGuard quiet(appEvents());
            m_grid->setRow(page);
            Set_TextBox();
        }
        enterRow(page + 1);
    }
    Set_TextBox();
}

void Form1::mnuFindString_Click()
{
    if (MenusBlocked(m_t))
        return;
    bool found = false;
    {
        // The dialog lives in its own block so it is destroyed before the cursor moves; whether it
        // found a cell is read before that.
        frmFind find(*m_searcher, this);
        showModal(find);
        found = find.FoundHere();
    }
    const int row = m_searcher->FoundRow();
    const int col = m_searcher->FoundCol();
    // Only a cell found in this opening of the window, and only one inside the grid, moves the cursor.
    if (found && row >= 2 && row < m_grid->Rows() && col >= 1 && col < m_grid->Cols()) {
        {
            const EventsOffGuard quiet(appEvents());
            m_grid->setCol(col);
        }
        enterRow(row);
        return;
    }
    Set_TextBox();
}

void Form1::mnuFindNextString_Click()
{
    if (MenusBlocked(m_t))
        return;
    const bool found = m_searcher->FindNext();
    const int row = m_searcher->FoundRow();
    const int col = m_searcher->FoundCol();
    // The same bounds as Find Text: rows from 2 and columns from 1 up to the grid's size.
    if (found && row >= 2 && row < m_grid->Rows() && col >= 1 && col < m_grid->Cols()) {
        {
            const EventsOffGuard quiet(appEvents());
            m_grid->setCol(col);
        }
        enterRow(row);
        return;
    }
    Set_TextBox();
}

// ---- List editors ----

void Form1::mnuEditDistricts_Click()
{
    // Checks run in this order: menus usable and a district list set, then the credit test, then
    // the menu block. MovePick is stored before the hooks come off, and the pick list is hidden.
    // The editor deletes itself on close, which sets the QPointer to null.
    if (CantUseMenues() || !m_districts)
        return;
    if (!m_t.TestForCredit(true))
        return;
    if (MenusBlocked(m_t))
        return;
    bMovePickSaved = m_project.MovePick();
    UnHook();
    m_project.HidePickList();
    m_frmDistricts = new frmDistricts(*m_districts, m_t, this);
    m_frmDistricts->setAttribute(Qt::WA_DeleteOnClose);
    m_frmDistricts->show();
}

void Form1::mnuEditForenames_Click()
{
    // Unlike the district editor, the pick list is not hidden here.
    if (MenusBlocked(m_t) || !m_forenames)
        return;
    if (!m_t.TestForCredit(true))
        return;
    bMovePickSaved = m_project.MovePick();
    UnHook();
    m_frmForenames = new frmForenames(*m_forenames, m_t, this);
    m_frmForenames->setAttribute(Qt::WA_DeleteOnClose);
    m_frmForenames->show();
}

frmForenames* Form1::ForenameEditor() const
{
    return m_frmForenames;
}

frmDistricts* Form1::DistrictEditor() const
{
    return m_frmDistricts;
}

void Form1::editExit()
{
    // Both editor pointers are cleared, and the box is placed before the hooks come back.
    ShowForm1();
    m_frmForenames = nullptr;
    m_frmDistricts = nullptr;
    Set_TextBox();
    Hook();
}

// ---- Fonts and pick-list rows ----

void Form1::mnuChangeFont_Click()
{
    if (CantUseMenues())
        return;
    // The dialog starts from the grid's current font and the stored colour; nothing changes unless
    // the dialog is accepted.
    const QFont current = m_grid->Font();
    QString name = current.family();
    int size = Choose_Font::WholePoints(current.pointSizeF());
    bool bold = current.bold();
    bool italic = current.italic();
    int colour = m_project.FontColour();
    if (!Choose_Font::ShowFontDialog(name, size, bold, italic, colour))
        return;
    {
        const EventsOffGuard quiet(appEvents());
        QFont font(name);
        font.setPointSize(size);
        font.setBold(bold);
        font.setItalic(italic);
        m_grid->setFont(font);
        QPalette p = m_grid->widget()->palette();
        // The colour int holds red in its low byte, then green, then blue: 0x0000FF gives red 255,
        // green 0, blue 0.
        p.setColor(QPalette::Text, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
        m_grid->widget()->setPalette(p);
        QFont boxFont = font;
        // The entry boxes use the grid font two points larger: a 10-point grid gives 12-point
        // boxes.
        boxFont.setPointSize(size + 2);
        for (EntryTextBox* box : {m_rtb1, m_tbForeName, m_tbDistrict})
            box->setFont(boxFont);
    }
    QApplication::processEvents();
    // The settings are stored only after pending events have been processed.
    m_project.Set_Font(name, size, bold, italic, colour);
}

void Form1::mnuChangePickFont_Click()
{
    // The dialog starts from the stored pick-list font, replaced by the list's live font when a
    // pick form is set; the colour always comes from the settings.
    QString name = m_project.Pfontname();
    int size = m_project.PFontSize();
    bool bold = m_project.PFontBold();
    bool italic = m_project.PFontItal();
    int colour = m_project.PFontColour();
    if (m_pickForm) {
        const QFont f = m_pickForm->lvPick()->font();
        name = f.family();
        size = Choose_Font::WholePoints(f.pointSizeF());
        bold = f.bold();
        italic = f.italic();
    }
    if (Choose_Font::ShowFontDialog(name, size, bold, italic, colour)) {
        if (m_pickForm) {
            QFont font(name);
            font.setPointSize(size);
            font.setBold(bold);
            font.setItalic(italic);
            const QColor text(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
            // Font and colour go to both the list and its form, with Text and WindowText both set.
            for (QWidget* w :
                 {static_cast<QWidget*>(m_pickForm->lvPick()), static_cast<QWidget*>(m_pickForm)}) {
                w->setFont(font);
                QPalette p = w->palette();
                p.setColor(QPalette::Text, text);
                p.setColor(QPalette::WindowText, text);
                w->setPalette(p);
            }
            m_pickForm->NewFontSize();
        }
        QApplication::processEvents();
        Set_TextBox();
        m_project.Set_PickFont(name, size, bold, italic, colour);
    }
    // Focus is given back even when the dialog is cancelled.
    m_t.GiveFocusBack();
}

void Form1::mnuChangePickRows_Click()
{
    if (CantUseMenues())
        return;
    QString answer;
    if (!prompter().inputBox(PickRowsPrompt, AppTitle, answer))
        return;
    const PickRowsAnswer rows = ParsePickRows(answer);
    // An empty answer returns without giving focus back. Bad answers show their message, and a
    // valid count goes to the pick form when there is one, otherwise straight to the settings.
    switch (rows.kind) {
    case PickRowsAnswer::Empty:
        return;
    case PickRowsAnswer::NotNumber:
        AppMsgBox(PickRowsNotNumber, Prompter::Exclamation, AppTitle);
        break;
    case PickRowsAnswer::OutOfRange:
        AppMsgBox(PickRowsOutOfRange, Prompter::Exclamation, AppTitle);
        break;
    case PickRowsAnswer::Rows:
        if (m_pickForm)
            m_pickForm->ChangeRows(rows.rows);
        else
            m_project.setPickRows(rows.rows);
        break;
    }
    m_t.GiveFocusBack();
}
