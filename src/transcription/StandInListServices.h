#pragma once

#include "ListServices.h"

#include <QStringList>
#include <functional>

class Project;

// List services that need no list files: district splitting and volume formats follow the lists' own rules,
// every district and forename is accepted, the boxes only keep their state. Used until the lists library
// installs the real ones, and by tests, which can read and set every value.
class StandInListServices : public ListServices
{
public:
    class Box : public EntryBox
    {
    public:
        bool Visible() const override { return visible; }
        void setVisible(bool v) override { visible = v; }
        void SetFocus() override { ++focusCount; }
        QString Text() const override { return text; }
        void setText(const QString& t) override { text = t; }
        void setSelStart(int pos) override { selStart = pos; }
        void setSelLength(int length) override { selLength = length; }
        QFont Font() const override { return font; }
        void setToolTipText(const QString& t) override { toolTip = t; }

        bool visible = false;
        int focusCount = 0;
        QString text;
        int selStart = 0;
        int selLength = 0;
        QFont font;
        QString toolTip;
    };

    class StandInDistricts : public DistrictList
    {
    public:
        bool Read_Districts() override;
        void SplitDistrict(const QString& sDistCode, QString& sDist, QString& sCode,
                           int& iCodeFormat) override;
        int CodeFormat(const QString& sCode) override;
        bool ConvertDistrictVNF(const QString& sOldDistrict, QString& sNewDistrict) override;
        bool ValidateDistrict(const QString& InsDist, bool bAllowWilds, bool bOnly1VNFMSG,
                              QString& sMessage) override;
        void setVnFMsgDone(bool bSetting) override { vnfMsgDone = bSetting; }

        // The batch's event type, year and volume format (Project's header when not set by a test).
        std::function<int()> eventType;
        std::function<int()> year;
        std::function<int()> ivnf;
        bool readResult = true;
        int readCount = 0;
        bool vnfMsgDone = false;
        // Districts refused by ValidateDistrict (compared as written), with the reason "Invalid District".
        QStringList refused;
    };

    class StandInDistrictBox : public DistrictEntry
    {
    public:
        EntryBox& Box() override { return box; }
        void setColumn(int iCol) override { column = iCol; }
        void Show() override
        {
            box.visible = true;
            ++shows;
        }
        void HideRtb() override { box.visible = false; }
        QString RealText() const override { return box.text; }
        bool Validate() override { return validateResult; }
        bool ValidateDistrict(int) override { return validateResult; }

        StandInListServices::Box box;
        int column = 0;
        int shows = 0;
        bool validateResult = true;
    };

    class StandInForenameBox : public ForenameEntry
    {
    public:
        EntryBox& Box() override { return box; }
        void setColumn(int iCol) override { column = iCol; }
        void Show() override
        {
            box.visible = true;
            ++shows;
        }
        void HideRtb() override { box.visible = false; }
        QString RealText() const override { return box.text; }
        bool ValidateforeName(int) override { return validateResult; }
        void AddForeNamePeriod() override { ++periodsAdded; }

        StandInListServices::Box box;
        int column = 0;
        int shows = 0;
        bool validateResult = true;
        int periodsAdded = 0;
    };

    class StandInGeneralBox : public GeneralEntry
    {
    public:
        EntryBox& aRTB() override { return box; }
        void HideRtb() override { box.visible = false; }
        void Clear() override
        {
            box.text.clear();
            box.selStart = 0;
            box.selLength = 0;
        }

        StandInListServices::Box box;
    };

    StandInListServices();
    // Takes the batch's event, year and volume format from this header (not owned).
    void useProject(const Project* project);

    DistrictList& Districts() override { return districts; }
    DistrictEntry& DistrictBox() override { return districtBox; }
    ForenameEntry& ForenameBox() override { return forenameBox; }
    GeneralEntry& myRichTextbox() override { return generalBox; }
    PickListWindow& frmPickList() override { return pickList; }

    StandInDistricts districts;
    StandInDistrictBox districtBox;
    StandInForenameBox forenameBox;
    StandInGeneralBox generalBox;
    StandInPickListWindow pickList;
};
