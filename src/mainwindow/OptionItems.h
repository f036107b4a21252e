#pragma once

#include <QString>
#include <vector>

class Project;

// The Options menu's switches: each item flips one Boolean setting of Project and shows it as its check
// mark. What an item does beyond the flip (a message, a grid change, a window shown) is told by its extra
// code and done by the main window.
struct OptionItem
{
    enum Extra {
        None,
        AgeAtDeath,    // warning when turned on for a batch year after 1865
        Stripes,       // recolours every row
        VolumeInDist,  // moves the volume numbers between their column and the district column
        SkipSurname,   // refused while Vertical Tab is on
        VerticalTab,   // refused while Skip Surname is on
        ColumnWidths,  // remembers or restores the column widths
        FullPath,      // rewrites the recent-file captions
        CopyPasteForm, // shows or hides the copy/paste window
        KeepPickList,  // turning it on shows the pick list
        MovePickList,  // does nothing while the drop-down pick list is on
        DistrictPicks, // the district pick list and its menu items
        ForenamePicks, // the forename pick list and its menu items
        DropDownPicks, // floating or drop-down pick list
        IgnoreEnter,   // Enter in the forename box drops the grey completion
    };

    const char* name;
    const char* caption;
    const char* keys;             // shortcut, "" for none
    bool (Project::*get)() const; // the setting
    void (Project::*set)(bool);   // sets it
    bool refusedWhileBlocked;     // does nothing while control events are suppressed
    bool rebuild;                 // rebuilds the settings image afterwards
    Extra extra;
};

// Every switch of the Options menu, in menu order.
const std::vector<OptionItem>& OptionItems();
// The switch of that name, or null.
const OptionItem* FindOptionItem(const QString& name);

// One member of an exclusive group of the Options menu: the save character set and the row numbering.
struct OptionChoice
{
    const char* name;
    const char* caption;
    const char* value; // the setting's value when this member is chosen
};
const std::vector<OptionChoice>& SaveCharacterSetItems();
const std::vector<OptionChoice>& RowNumberingItems();

// Whether Skip Surname (skip true) or Vertical Tab may be flipped: always to turn it off, and to turn it
// on only while the other is off.
bool SkipOrVerticalAllowed(const Project& project, bool skip);
inline const QString BothTabsRefused =
    QStringLiteral("Sorry but you can't select both Vertical Tabbing and Surname Skip");
inline const QString AgeAtDeathWarning =
    QStringLiteral("Warning - Age at Death is normally only ignored prior to 1866");
