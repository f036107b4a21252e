#pragma once

#include "PickListWindow.h"

#include <QFont>
#include <QString>

// What the batch grid code uses of the district and forename lists, the three entry boxes laid over the
// grid's current cell and the floating pick list. The lists library implements it with the real lists and
// boxes and installs it at start-up; until then (and in tests) a stand-in answers (StandInListServices).
//
// The names are those the grid code calls: lists().Districts().SplitDistrict(...),
// lists().DistrictBox().Validate(), lists().myRichTextbox().Clear(), ...
class ListServices
{
public:
    // One rich-text entry box as the grid code sees it (tbDistrict, tbForeName and the general box).
    class EntryBox
    {
    public:
        virtual ~EntryBox() = default;
        virtual bool Visible() const = 0;
        virtual void setVisible(bool visible) = 0;
        virtual void SetFocus() = 0;
        virtual QString Text() const = 0;
        virtual void setText(const QString& text) = 0;
        // Caret position (characters from the start) and selection length.
        virtual void setSelStart(int pos) = 0;
        virtual void setSelLength(int length) = 0;
        virtual QFont Font() const = 0;
        virtual void setToolTipText(const QString& text) = 0;
    };

    // The district list (Districts).
    class DistrictList
    {
    public:
        virtual ~DistrictList() = default;
        // Loads the list for the current header's event, year and quarter; false when it cannot be read.
        virtual bool Read_Districts() = 0;
        // Splits "name,code" at the last comma outside [] and {}: name and code untrimmed, the code's format
        // in iCodeFormat; without such a comma the name is the whole text, the code empty, the format 0.
        virtual void SplitDistrict(const QString& sDistCode, QString& sDist, QString& sCode,
                                   int& iCodeFormat) = 0;
        // The VolumeFormat of a volume code (0 empty, -1 wildcard, 1 "9z", 2 "99", 3 "XX", 4 "999").
        virtual int CodeFormat(const QString& sCode) = 0;
        // Brings the code of "name,code" into the header's volume number format; see the lists library.
        virtual bool ConvertDistrictVNF(const QString& sOldDistrict, QString& sNewDistrict) = 0;
        // Checks a district entry against the list and the header's volume format. A sMessage coming in as
        // "Missing" asks for refusals in message boxes; otherwise a short reason is put into it.
        virtual bool ValidateDistrict(const QString& InsDist, bool bAllowWilds, bool bOnly1VNFMSG,
                                      QString& sMessage) = 0;
        // Re-arms (false) or silences (true) the once-only volume-format box of ValidateDistrict.
        virtual void setVnFMsgDone(bool bSetting) = 0;
    };

    // The district entry box (DistrictBox).
    class DistrictEntry
    {
    public:
        virtual ~DistrictEntry() = default;
        virtual EntryBox& Box() = 0;
        // The grid column the box edits.
        virtual void setColumn(int iCol) = 0;
        // Shows the box over the grid's current cell with its text, focused, pick list refreshed.
        virtual void Show() = 0;
        virtual void HideRtb() = 0;
        // The typed text without the greyed completion after the caret.
        virtual QString RealText() const = 0;
        // Checks the row being edited when the box is visible; false when it fails.
        virtual bool Validate() = 0;
        // Checks the district and volume of a row against the list.
        virtual bool ValidateDistrict(int aRow) = 0;
    };

    // The forename entry box (ForenameBox).
    class ForenameEntry
    {
    public:
        virtual ~ForenameEntry() = default;
        virtual EntryBox& Box() = 0;
        virtual void setColumn(int iCol) = 0;
        // Shows the box over the grid's current cell with its text, focused.
        virtual void Show() = 0;
        virtual void HideRtb() = 0;
        virtual QString RealText() const = 0;
        // Checks the forenames of a row (and may offer to add unknown names to the list).
        virtual bool ValidateforeName(int lRow) = 0;
        // Completes the forename being typed with its period.
        virtual void AddForeNamePeriod() = 0;
    };

    // The general entry box over every other cell (myRichTextbox).
    class GeneralEntry
    {
    public:
        virtual ~GeneralEntry() = default;
        virtual EntryBox& aRTB() = 0;
        virtual void HideRtb() = 0;
        // Empties the box (events suppressed), caret at 0; the grid cell is not changed.
        virtual void Clear() = 0;
    };

    virtual ~ListServices() = default;

    virtual DistrictList& Districts() = 0;
    virtual DistrictEntry& DistrictBox() = 0;
    virtual ForenameEntry& ForenameBox() = 0;
    virtual GeneralEntry& myRichTextbox() = 0;
    // The floating pick-list window (the settings layer's interface of it).
    virtual PickListWindow& frmPickList() = 0;
};

// The list services in use: the installed ones, or a shared stand-in.
ListServices& lists();
// Installs list services (not owned); nullptr goes back to the stand-in.
void setLists(ListServices* services);
