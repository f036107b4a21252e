/*
 * Defines the static tables behind the Options menu and two choice menus, plus a lookup into the
 * options table. Each OptionItem joins a menu item name, caption and shortcut with a Project
 * getter and setter, two flags and an OptionItem kind. Each table is built on the first call to
 * its function and lives for the program's run, so pointers into it stay valid.
 */
#include "OptionItems.h"

#include "Project.h"

const std::vector<OptionItem>& OptionItems()
{
    using P = Project;
    // The getter and setter are member-function pointers on Project, so a setting can be read and
    // written through its entry. The "&" in "&Vertical Tab" marks the mnemonic letter. "F2" and
    // "Shift+F2" are the only shortcuts given.
    static const std::vector<OptionItem> items = {
        {"mnuAutotab", "Auto Tab on Picklist Select", "", &P::AutoTab, &P::setAutoTab, true, true,
         OptionItem::None},
        {"mnuBeep", "Beep", "", &P::Beepit, &P::setBeepit, false, true, OptionItem::None},
        {"mnuDontReformatPaste", "Do NOT reformat Copy/Paste", "", &P::DontformatPaste,
         &P::setDontformatPaste, false, true, OptionItem::None},
        {"mnuDontReformatPicklist", "Do NOT reformat Picklist", "", &P::DontformatPick, &P::setDontformatPick,
         false, true, OptionItem::None},
        {"mnuAaDIgnore", "Ignore Age at Death", "", &P::IgnoreAaD, &P::setIgnoreAaD, true, true,
         OptionItem::AgeAtDeath},
        {"mnuIgnoreOdd", "Ignore Unusual Characters", "", &P::IgnoreOdd, &P::setIgnoreOdd, false, true,
         OptionItem::None},
        {"mnuMatchOn3", "Match District No. on first 3 only", "", &P::Match3, &P::setMatch3, false, true,
         OptionItem::None},
        {"mnuMovePicklist", "Move Picklist with Main Window", "", &P::MovePick, &P::setMovePick, false, true,
         OptionItem::MovePickList},
        {"mnuKeepPickVisible", "Keep Picklist visible", "", &P::KeepPickListVisible,
         &P::setKeepPickListVisible, false, true, OptionItem::KeepPickList},
        {"mnuOversizeBoxes", "Oversized Entry Boxes", "", &P::OverSize, &P::setOverSize, false, true,
         OptionItem::None},
        {"mnuColWidths", "Remember Column Widths", "", &P::RestoreColWidth, &P::setRestoreColWidth, false,
         true, OptionItem::ColumnWidths},
        {"mnuShowStripes", "Show Stripes", "", &P::Stripes, &P::setStripes, true, true, OptionItem::Stripes},
        {"mnudistwithvolume", "Show Volume in District column", "", &P::VolInDist, &P::setVolInDist, false,
         true, OptionItem::VolumeInDist},
        {"mnuSkipSurname", "Skip Surname", "F2", &P::Skip, &P::setSkip, false, true, OptionItem::SkipSurname},
        {"mnuAddDot", "Period after forenames", "", &P::AddDot, &P::setAddDot, false, false,
         OptionItem::None},
        {"mnuPeriodSpace", "Space after Forename Period", "", &P::PeriodSpace, &P::setPeriodSpace, false,
         true, OptionItem::None},
        {"mnuVertical", "&Vertical Tab", "Shift+F2", &P::VerticalTab, &P::setVerticalTab, false, true,
         OptionItem::VerticalTab},
        {"mnuIgnoreEnter", "Enter key ignores Auto-Complete", "", &P::IgnoreEnter, &P::setIgnoreEnter, false,
         true, OptionItem::IgnoreEnter},
        {"mnuWarnNewForename", "Warn on Unknown Forename", "", &P::ForenameWarning, &P::setForenameWarning,
         false, true, OptionItem::None},
        {"mnuChangeWarning", "Warn only when Changed", "", &P::ChangeWarning, &P::setChangeWarning, false,
         true, OptionItem::None},
        {"mnu1letterwarn", "Warnings include 1 letter names", "", &P::SingleLetterWarning,
         &P::setSingleLetterWarning, true, true, OptionItem::None},
        {"mnuAutoComplete", "Show Forename Auto Complete", "", &P::bForeGhost, &P::setbForeGhost, true, true,
         OptionItem::None},
        {"mnuDistAuto", "Show District Auto Complete", "", &P::bDistGhost, &P::setbDistGhost, true, true,
         OptionItem::None},
        {"mnuShowCopyPaste", "Show Copy/Paste Form", "", &P::CopyPaste, &P::setCopyPaste, false, true,
         OptionItem::CopyPasteForm},
        {"mnuShowFullPath", "Show full pathnames on File menu", "", &P::ShowFullPath, &P::setShowFullPath,
         false, true, OptionItem::FullPath},
        {"mnuDistrictPicklist", "Show District Picklist", "", &P::DistPick, &P::setDistPick, true, true,
         OptionItem::DistrictPicks},
        {"mnuForenamePicklist", "Show Forename Picklist", "", &P::ForePick, &P::setForePick, false, true,
         OptionItem::ForenamePicks},
        {"mnuDropDownPicklist", "Drop-Down Picklist", "", &P::DropDownPick, &P::setDropDownPick, true, true,
         OptionItem::DropDownPicks},
        {"mnuOsDrop", "Oversized Drop-Down", "", &P::OversizedDrop, &P::setOversizedDrop, false, false,
         OptionItem::None},
        {"mnuHidePassword", "Hide Password", "", &P::HidePassword, &P::setHidePassword, false, true,
         OptionItem::None},
    };
    return items;
}

// This is a linear search by exact, case-sensitive name. The first match wins, and an unknown name
// gives nullptr.
const OptionItem* FindOptionItem(const QString& name)
{
    for (const OptionItem& item : OptionItems()) {
        if (name == QLatin1String(item.name))
            return &item;
    }
    return nullptr;
}

// Each choice pairs a menu item name and caption with a third string, here the lower-case name of
// the set.
const std::vector<OptionChoice>& SaveCharacterSetItems()
{
    static const std::vector<OptionChoice> items = {
        {"mnuSaveasRolvane", "Save as Rolvane Character Set", "rolvane"},
        {"mnuSaveAsOriginal", "Save as Original", "original"},
        {"mnuSaveUTF8", "Save as UTF-8", "utf-8"},
    };
    return items;
}

const std::vector<OptionChoice>& RowNumberingItems()
{
    // The third strings give the numbering modes as the digits "0", "1" and "2", in menu order.
    static const std::vector<OptionChoice> items = {
        {"mnuNumberQuillo", "Number as Quillo", "0"},
        {"mnuNumberRolvane", "Number as Rolvane", "1"},
        {"mnuNumberData", "Number only data rows", "2"},
    };
    return items;
}

// Returns false only when the asked option (Skip for skip true, Vertical Tab otherwise) is off and
// the other is on. For skip true with Skip off and Vertical Tab on, Skip() || !VerticalTab() is
// false || false, so the answer is false.
bool SkipOrVerticalAllowed(const Project& project, bool skip)
{
    return skip ? (project.Skip() || !project.VerticalTab()) : (project.VerticalTab() || !project.Skip());
}
