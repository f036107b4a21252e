#pragma once

#include "ListServices.h"
#include "StandInListServices.h"

class Districts;
class DistrictBox;

// Hands the batch grid code the real district list and the district box's row check, and the entry boxes
// the main window installs. Until a box or the pick-list window is installed, the stand-in's serves.
class ListServicesAdapter : public ListServices
{
public:
    ListServicesAdapter(::Districts& districts, ::DistrictBox& districtBox);

    DistrictList& Districts() override { return m_districts; }
    DistrictEntry& DistrictBox() override { return m_districtBox; }
    ForenameEntry& ForenameBox() override { return m_forenameBox ? *m_forenameBox : m_standIn.forenameBox; }
    GeneralEntry& myRichTextbox() override { return m_generalBox ? *m_generalBox : m_standIn.generalBox; }
    PickListWindow& frmPickList() override { return m_pickList ? *m_pickList : m_standIn.pickList; }

    // The boxes and windows in use (not owned; nullptr goes back to the stand-in's). The district window is
    // the box's window half: its text, showing and hiding; the row check stays the district rules'.
    void setGeneralBox(GeneralEntry* box) { m_generalBox = box; }
    void setForenameBox(ForenameEntry* box) { m_forenameBox = box; }
    void setDistrictWindow(DistrictEntry* window) { m_districtBox.setWindow(window); }
    void setPickListWindow(PickListWindow* window) { m_pickList = window; }

private:
    class DistrictListAdapter : public DistrictList
    {
    public:
        explicit DistrictListAdapter(::Districts& districts) : m_list(districts) {}
        bool Read_Districts() override;
        void SplitDistrict(const QString& sDistCode, QString& sDist, QString& sCode,
                           int& iCodeFormat) override;
        int CodeFormat(const QString& sCode) override;
        bool ConvertDistrictVNF(const QString& sOldDistrict, QString& sNewDistrict) override;
        bool ValidateDistrict(const QString& InsDist, bool bAllowWilds, bool bOnly1VNFMSG,
                              QString& sMessage) override;
        void setVnFMsgDone(bool bSetting) override;

    private:
        ::Districts& m_list;
    };

    class DistrictEntryAdapter : public DistrictEntry
    {
    public:
        DistrictEntryAdapter(::DistrictBox& box, StandInListServices::StandInDistrictBox& window)
            : m_box(box), m_standInWindow(window), m_window(&window)
        {}
        void setWindow(DistrictEntry* window) { m_window = window ? window : &m_standInWindow; }
        EntryBox& Box() override { return m_window->Box(); }
        void setColumn(int iCol) override { m_window->setColumn(iCol); }
        void Show() override { m_window->Show(); }
        void HideRtb() override { m_window->HideRtb(); }
        QString RealText() const override { return m_window->RealText(); }
        // Checks the row being edited while the box is visible; true otherwise.
        bool Validate() override;
        bool ValidateDistrict(int aRow) override;

    private:
        ::DistrictBox& m_box;
        StandInListServices::StandInDistrictBox& m_standInWindow;
        DistrictEntry* m_window;
    };

    StandInListServices m_standIn;
    DistrictListAdapter m_districts;
    DistrictEntryAdapter m_districtBox;
    GeneralEntry* m_generalBox = nullptr;
    ForenameEntry* m_forenameBox = nullptr;
    PickListWindow* m_pickList = nullptr;
};
