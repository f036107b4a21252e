// The Options menu: the switches and exclusive groups over Project's settings, and "Do Not Validate This
// Entry" (Shift+F1).

#include "Form1.h"

#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "EntryTextBox.h"
#include "GridControl.h"
#include "LifeCycle.h"
#include "ListServices.h"
#include "OptionItems.h"
#include "PickList.h"
#include "PickListWindow.h"
#include "Project.h"
#include "Prompter.h"
#include "Recent_files.h"
#include "ShowStatus.h"
#include "Transcription.h"
#include "clsEvents.h"
#include "clsWorkFile.h"

#include <QActionGroup>
#include <QMenu>

namespace {

// The Options menu in its order: a switch of OptionItems, a member of a group, or another item.
const char* const kOptionsOrder[] = {
    "mnuAutotab",
    "mnuBeep",
    "mnuDontReformatPaste",
    "mnuDontReformatPicklist",
    "mnuAaDIgnore",
    "mnuIgnoreOdd",
    "-numbering",
    "mnuNumberQuillo",
    "mnuNumberRolvane",
    "mnuNumberData",
    "-",
    "mnuMatchOn3",
    "mnuMovePicklist",
    "mnuKeepPickVisible",
    "mnuOversizeBoxes",
    "mnuColWidths",
    "mnuShowStripes",
    "mnudistwithvolume",
    "-",
    "mnuSkipSurname",
    "mnuAddDot",
    "mnuPeriodSpace",
    "mnuVertical",
    "mnuIgnoreEnter",
    "-",
    "mnuWarnNewForename",
    "mnuChangeWarning",
    "mnu1letterwarn",
    "mnuValidateEntry",
    "-",
    "mnuAutoComplete",
    "mnuDistAuto",
    "mnuSpecialChar",
    "mnuShowCopyPaste",
    "mnuShowFullPath",
    "-",
    "mnuSaveasRolvane",
    "mnuSaveAsOriginal",
    "mnuSaveUTF8",
    "-",
    "mnuDistrictPicklist",
    "mnuForenamePicklist",
    "mnuDropDownPicklist",
    "mnuOsDrop",
    "mnuPickKindSep",
    "mnuStdDistPicklist",
    "mnuMRUDistPicklist",
    "-",
    "mnuHidePassword",
    "mnuUseMyEmail",
    "mnuWarnSave",
};

// Looks a name up in the save-character-set group first, then in the row-numbering group, and sets
// saveSet to tell which group matched. When neither group has the name it returns nullptr and
// leaves saveSet as the caller set it. A name present in both groups would count as a save-set
// member.
const OptionChoice* findChoice(const QString& name, bool& saveSet)
{
    for (const OptionChoice& c : SaveCharacterSetItems()) {
        if (name == QLatin1String(c.name)) {
            saveSet = true;
            return &c;
        }
    }
    for (const OptionChoice& c : RowNumberingItems()) {
        if (name == QLatin1String(c.name)) {
            saveSet = false;
            return &c;
        }
    }
    return nullptr;
}

} // namespace

// Walks kOptionsOrder once and resolves each entry in a fixed order: a separator, a switch from
// OptionItems, a member of one of the two exclusive groups, and last one of the named special
// items. An entry that matches none of these adds nothing to the menu.
void Form1::buildOptionsMenu()
{
    QMenu* options = menu(QStringLiteral("mnuOptions"));
    // Separators are numbered from 1 so each gets its own object name. For example, "-numbering"
    // is the first entry starting with '-', so it becomes "mnuOptionsSep1", and the next "-"
    // becomes "mnuOptionsSep2".
    int separators = 0;
    for (const char* name : kOptionsOrder) {
        const QString n = QLatin1String(name);
        // Any entry starting with '-' is a plain separator, "-numbering" included. Its text after
        // the dash is never used.
        if (n.startsWith(QLatin1Char('-'))) {
            addMenuItem(options, qPrintable(QStringLiteral("mnuOptionsSep%1").arg(++separators)),
                        QStringLiteral("-"), "");
            continue;
        }
        if (const OptionItem* item = FindOptionItem(n)) {
            QAction* a = addMenuItem(options, item->name, QString::fromLatin1(item->caption), item->keys);
            a->setCheckable(true);
            // The lambda keeps the item pointer, so the OptionItem it points at has to outlive the
            // action.
            connect(a, &QAction::triggered, this, [this, item] { runOption(*item); });
            continue;
        }
        bool saveSet = false;
        if (const OptionChoice* choice = findChoice(n, saveSet)) {
            QAction* a = addMenuItem(options, choice->name, QString::fromLatin1(choice->caption), "");
            a->setCheckable(true);
            // The name is captured by value, and chooseOption looks the choice up again from it.
            connect(a, &QAction::triggered, this, [this, n] { chooseOption(n); });
            continue;
        }
        QAction* a = nullptr;
        if (n == QLatin1String("mnuValidateEntry")) {
            a = addMenuItem(options, name, QStringLiteral("Do Not Validate This Entry"), "Shift+F1");
            a->setCheckable(true);
            // Created unchecked and disabled. Nothing in this menu's setup enables it.
            a->setEnabled(false);
            connect(a, &QAction::triggered, this, &Form1::mnuValidateEntry_Click);
        } else if (n == QLatin1String("mnuSpecialChar")) {
            a = addMenuItem(options, name, QStringLiteral("Show Special Character Table"), "F4");
            connect(a, &QAction::triggered, this, [this] {
                if (!CantUseMenues())
                    ShowSpecialCharacters();
            });
        } else if (n == QLatin1String("mnuPickKindSep")) {
            // A named separator, so that ShowOptionChecks and DistrictPicklist_Click can hide it
            // together with the two district-picklist kinds.
            addMenuItem(options, name, QStringLiteral("-"), "");
        } else if (n == QLatin1String("mnuStdDistPicklist") || n == QLatin1String("mnuMRUDistPicklist")) {
            const bool standard = n == QLatin1String("mnuStdDistPicklist");
            a = addMenuItem(options, name,
                            standard ? QStringLiteral("Standard District Picklist")
                                     : QStringLiteral("MRU District Picklist"),
                            "");
            a->setCheckable(true);
            connect(a, &QAction::triggered, this, [this, standard] { pickListChoice(standard); });
        } else if (n == QLatin1String("mnuUseMyEmail") || n == QLatin1String("mnuWarnSave")) {
            // Present in the menu's design without a command: hidden and disabled.
            a = addMenuItem(options, name,
                            n == QLatin1String("mnuUseMyEmail") ? QStringLiteral("Use My Email")
                                                                : QStringLiteral("Warn when time to Save"),
                            "");
            a->setVisible(false);
            a->setEnabled(false);
        }
    }
}

// Draws every mark and visibility in the menu from Project's current settings. Switches without an
// action are skipped. The group members and the picklist-kind items are used without a null check,
// so buildOptionsMenu must have run first.
void Form1::ShowOptionChecks()
{
    for (const OptionItem& item : OptionItems()) {
        if (QAction* a = menuItem(QLatin1String(item.name)))
            a->setChecked((m_project.*item.get)());
    }
    // A member is checked only when its value equals the stored code page. A stored value matching
    // no member leaves the whole group unchecked.
    for (const OptionChoice& c : SaveCharacterSetItems())
        menuItem(QLatin1String(c.name))->setChecked(m_project.SaveAsCodePage() == QLatin1String(c.value));
    for (const OptionChoice& c : RowNumberingItems())
        menuItem(QLatin1String(c.name))->setChecked(m_project.RowNumbering() == QLatin1String(c.value));
    // Exactly one of the two district-picklist kinds carries the mark.
    menuItem(QStringLiteral("mnuStdDistPicklist"))->setChecked(m_project.DistPickStd());
    menuItem(QStringLiteral("mnuMRUDistPicklist"))->setChecked(!m_project.DistPickStd());
    // The two kinds and their separator are shown only while the district picklist is on.
    for (const char* n : {"mnuStdDistPicklist", "mnuMRUDistPicklist", "mnuPickKindSep"})
        menuItem(QLatin1String(n))->setVisible(m_project.DistPick());
    // Not built by buildOptionsMenu, so it is looked up with a null check.
    if (QAction* rows = menuItem(QStringLiteral("mnuChangePickRows")))
        rows->setEnabled(m_project.DistPick() || m_project.ForePick());
    // Shown only when KVXType is 2.
    if (QAction* aad = menuItem(QStringLiteral("mnuAaDIgnore")))
        aad->setVisible(m_project.KVXType() == 2);
    // Enabled only for iYear above 1992: 1993 enables it, 1992 does not.
    if (QAction* match3 = menuItem(QStringLiteral("mnuMatchOn3")))
        match3->setEnabled(m_project.iYear() > 1992);
    // Enabled only when there is no district-number column (colDistNum 0 or less).
    if (QAction* vol = menuItem(QStringLiteral("mnudistwithvolume")))
        vol->setEnabled(m_t.colDistNum <= 0);
    ShowFormattingChecks();
}

// Toggles one switch in five steps: checks that refuse the click, work that must see the old
// value, the flip itself, work on the new value, and a registry write when item.rebuild is set. A
// refused click only redraws the mark.
void Form1::runOption(const OptionItem& item)
{
    QAction* a = menuItem(QLatin1String(item.name));
    const bool was = (m_project.*item.get)();
    // A QAction flips its own mark before this runs. Redrawing the mark from Project makes a
    // refused click leave it matching the setting.
    auto keepMark = [&] { a->setChecked((m_project.*item.get)()); };
    if (item.refusedWhileBlocked && CantUseMenues()) {
        keepMark();
        return;
    }
    switch (item.extra) {
    // Moving with the main window cannot be switched while the picklist drops down, because
    // DropDownPicklist_Click holds MovePick on in that mode.
    case OptionItem::MovePickList:
        if (m_project.DropDownPick()) {
            keepMark();
            return;
        }
        break;
    case OptionItem::SkipSurname:
    case OptionItem::VerticalTab:
        // The bool tells SkipOrVerticalAllowed which of the two is being switched. A refusal shows
        // BothTabsRefused and keeps the old value.
        if (!SkipOrVerticalAllowed(m_project, item.extra == OptionItem::SkipSurname)) {
            AppMsgBox(BothTabsRefused, Prompter::Exclamation, AppTitle);
            keepMark();
            return;
        }
        break;
    // The columns are rearranged before the flag flips. When was is true the switch is turning
    // off, so the volume moves to its own column. A box over the register or page column is
    // re-placed, as those columns have moved.
    case OptionItem::VolumeInDist: {
        if (was)
            m_t.VolumeInOwnCol();
        else
            m_t.VolumeInDistCol();
        const int col = m_grid->Col();
        if (col == m_t.colReg || col == m_t.colPage)
            m_entryBox.RepositionBox();
        break;
    }
    // When turning off (was true), the current widths are stored while they are still the
    // remembered ones.
    case OptionItem::ColumnWidths:
        if (was)
            m_project.RememberCols();
        break;
    // When turning on, the floating place is saved now, because MainWindowMoved saves it only
    // while the picklist is not dropped down.
    case OptionItem::DropDownPicks:
        if (!was)
            m_project.SavePickPosition();
        break;
    default:
        break;
    }

    (m_project.*item.set)(!was);
    // The mark is redrawn from the new value, whatever the action's own toggle did.
    keepMark();

    // These cases read the setting after the flip.
    switch (item.extra) {
    case OptionItem::AgeAtDeath:
        // Warns only when the switch is now on and iYear is after 1865.
        if (m_project.iYear() > 1865 && m_project.IgnoreAaD())
            AppMsgBox(AgeAtDeathWarning, Prompter::Exclamation, AppTitle);
        break;
    case OptionItem::Stripes:
        // Recolours from row 2 to the last row, so the stripes follow the new setting. Rows 0 and
        // 1 are not recoloured.
        for (int r = 2; r < m_grid->Rows(); ++r)
            m_t.ColourRow(r);
        break;
    case OptionItem::ColumnWidths:
        // The widths are recomputed first, then the open box is fitted to its cell's new
        // rectangle.
        m_t.SetColumnWidths();
        ResetBox();
        break;
    case OptionItem::KeepPickList:
        // Turning this on shows the picklist. Turning it off hides nothing here.
        if (m_project.KeepPickListVisible())
            lists().frmPickList().MakeVisible();
        break;
    case OptionItem::CopyPasteForm:
        showCopyPaste();
        if (m_project.CopyPaste())
            m_t.GiveFocusBack();
        break;
    case OptionItem::FullPath:
        if (m_recent)
            m_recent->ShowMenu();
        break;
    // The three picklist handlers read the already flipped value from Project.
    case OptionItem::DistrictPicks:
        DistrictPicklist_Click();
        break;
    case OptionItem::ForenamePicks:
        ForenamePicklist_Click();
        break;
    case OptionItem::DropDownPicks:
        DropDownPicklist_Click();
        break;
    default:
        break;
    }

    if (item.rebuild)
        m_project.SetRegistryValues();

    // After the column move, the grid is written to the work file, the district box's tooltip is
    // set to match the new format, and the box is re-placed and re-entered.
    if (item.extra == OptionItem::VolumeInDist) {
        if (m_t.workFile())
            m_t.workFile()->SaveGridToWork();
        lists().DistrictBox().Box().setToolTipText(
            m_project.VolInDist() ? QStringLiteral("Enter a District in format Name,Code")
                                  : QStringLiteral("Enter a District Name"));
        ResetBox();
        Set_TextBox();
    }
}

// Acts on the district picklist after its switch has flipped. It clears the list, then shows or
// hides the floating picklist for the current column. It calls Hook so that MainWindowMoved, which
// does nothing while unhooked, starts dragging the picklist along. Finally it sets the menu items
// that depend on the switch.
void Form1::DistrictPicklist_Click()
{
    ListServices& l = lists();
    if (m_pickList)
        m_pickList->PickClear();
    const bool on = m_project.DistPick();
    const int volume = m_t.GetVolumeColumn();
    if (on) {
        // A floating picklist is shown at once when the current column has one. A dropped-down one
        // is left alone.
        if (!m_project.DropDownPick() && m_project.PickListColumn(iCurCol))
            l.frmPickList().MakeVisible();
        // In any other column the picklist is hidden, unless the column is the forename column
        // with forename picks on.
        if (iCurCol != m_t.colDistrict) {
            if (iCurCol != m_t.colForename || !m_project.ForePick())
                m_project.HidePickIfNotWanted();
        }
        // Forced visible in the district column, or in the volume column when the volume is kept
        // in its own column.
        if (!l.frmPickList().Visible() &&
            (iCurCol == m_t.colDistrict || (iCurCol == volume && !m_project.VolInDist()))) {
            l.frmPickList().MakeVisible();
            m_t.GiveFocusBack();
        }
        Hook();
    } else if (iCurCol != m_t.colForename || !m_project.ForePick()) {
        m_project.HidePickIfNotWanted();
    }
    for (const char* n : {"mnuStdDistPicklist", "mnuMRUDistPicklist", "mnuPickKindSep"})
        menuItem(QLatin1String(n))->setVisible(on);
    // Picklist rows can be changed while either picklist is on.
    menuItem(QStringLiteral("mnuChangePickRows"))->setEnabled(on || m_project.ForePick());
}

// The forename counterpart of DistrictPicklist_Click. It keeps the picklist for the district
// column when district picks are on, does not call Hook, and only hands focus back when the
// forename column's picklist is not visible.
void Form1::ForenamePicklist_Click()
{
    ListServices& l = lists();
    if (m_pickList)
        m_pickList->PickClear();
    const bool on = m_project.ForePick();
    if (on) {
        if (!m_project.DropDownPick() && m_project.PickListColumn(iCurCol))
            l.frmPickList().MakeVisible();
        if (iCurCol != m_t.colForename && (iCurCol != m_t.colDistrict || !m_project.DistPick()))
            m_project.HidePickIfNotWanted();
        if (!l.frmPickList().Visible() && iCurCol == m_t.colForename)
            m_t.GiveFocusBack();
    } else if (iCurCol != m_t.colDistrict || !m_project.DistPick()) {
        m_project.HidePickIfNotWanted();
    }
    menuItem(QStringLiteral("mnuChangePickRows"))->setEnabled(on || m_project.DistPick());
}

// Switches the picklist between dropping down under the cell and floating. All steps run with
// events off, so hiding and moving the picklist do not reach its moved hook or MainWindowMoved.
void Form1::DropDownPicklist_Click()
{
    const EventsOffGuard quiet(appEvents());
    PickListWindow& pick = lists().frmPickList();
    if (m_project.DropDownPick()) {
        // The MovePick setting is kept in bMoveState and then forced on, so the floating setting
        // comes back when the drop-down is turned off.
        m_project.setbMoveState(m_project.MovePick());
        m_project.setMovePick(true);
        pick.setVisible(false);
        pick.setCaption(QString());
        // Placed under the cell right away only when a picklist column is current.
        if (iCurCol == m_t.colDistrict || iCurCol == m_t.colForename)
            Position_DropDown();
    } else {
        // Floating again: the caption and the place and size it had before it dropped down.
        // Placed while hidden: moved just after it is shown, before the window system has framed it, the
        // window would have its client area put at the place and its title bar above it.
        m_project.setMovePick(m_project.bMoveState());
        pick.setVisible(false);
        pick.setCaption(QStringLiteral("Picklist"));
        if (m_project.DistPick() || m_project.ForePick()) {
            lifeCycle().PositionPickList();
            pick.MakeVisible();
        }
    }
    // Redraws the move mark, since MovePick has just been forced or restored.
    if (QAction* move = menuItem(QStringLiteral("mnuMovePicklist")))
        move->setChecked(m_project.MovePick());
    m_t.GiveFocusBack();
}

// Applies one member of an exclusive group. Every member's mark is redrawn, checked only for the
// chosen one, which also undoes the action's own toggle when a checked member is clicked again.
void Form1::chooseOption(const QString& groupMember)
{
    bool saveSet = false;
    const OptionChoice* choice = findChoice(groupMember, saveSet);
    if (!choice)
        return;
    const auto& group = saveSet ? SaveCharacterSetItems() : RowNumberingItems();
    for (const OptionChoice& c : group)
        menuItem(QLatin1String(c.name))->setChecked(&c == choice);
    const QString value = QLatin1String(choice->value);
    // A new code page is shown in the status bar and marks the transcription as changed before it
    // is stored.
    if (saveSet) {
        m_project.setSaveAsCodePage(value);
        ShowStatus().ShowCodepage();
        m_t.changeMonitor().Changed();
        m_project.SetRegistryValues();
    } else {
        m_project.setRowNumbering(value);
        m_project.SetRegistryValues();
        m_t.RenumberAllRows(-1);
        m_t.GiveFocusBack();
    }
}

// Switches between the standard and the MRU district picklist. The standard item always applies.
// The MRU item is refused while the menus are blocked and then only redraws both marks from
// Project.
void Form1::pickListChoice(bool standard)
{
    QAction* std = menuItem(QStringLiteral("mnuStdDistPicklist"));
    QAction* mru = menuItem(QStringLiteral("mnuMRUDistPicklist"));
    const bool districtEdited = iCurCol == m_t.colDistrict && m_project.DistPick();
    // The list is cleared only while the district cell is being edited with district picks on. For
    // the MRU item this also needs the menus usable.
    if (districtEdited && m_pickList && (standard || !CantUseMenues()))
        m_pickList->PickClear();
    if (standard) {
        mru->setChecked(false);
        std->setChecked(true);
        m_project.setDistPickStd(true);
        m_project.SetRegistryValues();
        // The district box is shown again only when it is the one being edited.
        if (districtEdited)
            lists().DistrictBox().Show();
        return;
    }
    if (CantUseMenues()) {
        std->setChecked(m_project.DistPickStd());
        mru->setChecked(!m_project.DistPickStd());
        return;
    }
    // The MRU item flips the stored kind and then draws both marks from it.
    m_project.setDistPickStd(!m_project.DistPickStd());
    mru->setChecked(!m_project.DistPickStd());
    std->setChecked(m_project.DistPickStd());
    m_project.SetRegistryValues();
}

// ---- Do Not Validate This Entry ----

void Form1::mnuValidateEntry_Click()
{
    // Acts only in the district or page column; elsewhere the click just restores the mark. The
    // iCurCol > 0 test keeps column 0 from matching a column number of 0.
    QAction* a = menuItem(QStringLiteral("mnuValidateEntry"));
    // The action flips its own mark when triggered; the mark before the click is what counts.
    a->setChecked(!a->isChecked());
    if (iCurCol > 0 && iCurCol == m_t.colDistrict)
        ToggleDistrictValidation();
    else if (iCurCol > 0 && iCurCol == m_t.colPage)
        TogglePageValidation();
}

namespace {

// The last sentence of both validation warnings.
const QString WarningEnd = QStringLiteral("Are you certain this is what you want to do?");

} // namespace

// An unchecked mark means validation is being switched off for the current row. The question is
// asked once per session unless DistWarned is set. After the first answer, bDistrictAsked stays
// true and yes stays true, so a later click switches validation off without asking, whatever the
// first answer was. Unlike the page version, a Yes leaves DistWarned as it was.
void Form1::ToggleDistrictValidation()
{
    QAction* a = menuItem(QStringLiteral("mnuValidateEntry"));
    if (!a->isChecked()) {
        bool yes = true;
        if (!m_project.DistWarned()) {
            if (!bDistrictAsked) {
                yes = AppMsgBox(
                          QStringLiteral("This option will prevent Quillo from doing any validation on this "
                                         "District and Volume Number.\n"
                                         "This may result in a file which cannot be uploaded if you enter "
                                         "an invalid District Name.\n") +
                              WarningEnd,
                          Prompter::YesNo + Prompter::Exclamation, AppTitle) == Prompter::Yes;
                bDistrictAsked = true;
            }
        }
        if (yes) {
            a->setChecked(true);
            m_t.SetDistrictNotValidated(lCurRow);
            return;
        }
    }
    // Reached on a No, or when the mark was already checked: validation comes back on for the row.
    a->setChecked(false);
    m_t.SetDistrictValidated(lCurRow);
}

// Mirrors ToggleDistrictValidation for the page column. Here a Yes also sets PageWarned, so the
// question is not asked again once it is stored.
void Form1::TogglePageValidation()
{
    QAction* a = menuItem(QStringLiteral("mnuValidateEntry"));
    if (!a->isChecked()) {
        bool yes = true;
        if (!m_project.PageWarned()) {
            if (!bPageAsked) {
                yes = AppMsgBox(
                          QStringLiteral("This option will prevent Quillo from doing any validation on this "
                                         "Page Number.\n"
                                         "This may result in a file which cannot be uploaded if you enter "
                                         "an invalid Page Number.\n") +
                              WarningEnd,
                          Prompter::YesNo + Prompter::Exclamation, AppTitle) == Prompter::Yes;
                bPageAsked = true;
            }
            if (yes)
                m_project.setPageWarned(true);
        }
        if (yes) {
            a->setChecked(true);
            m_t.SetPageNotValidated(lCurRow);
            return;
        }
    }
    a->setChecked(false);
    m_t.SetPageValidated(lCurRow);
}
