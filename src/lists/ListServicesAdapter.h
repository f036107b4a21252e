#pragma once

#include "ListServices.h"
#include "StandInListServices.h"

class Districts;
class DistrictBox;

// Hands the batch grid code the real district list and the district box's row check, and the pick-list
// window once it is installed. The entry boxes' windows are still the stand-in's until they are built.
class ListServicesAdapter : public ListServices
{
public:
    ListServicesAdapter(::Districts& districts, ::DistrictBox& districtBox);

    DistrictList& Districts() override { return m_districts; }
    DistrictEntry& DistrictBox() override { return m_districtBox; }
    ForenameEntry& ForenameBox() override { return m_standIn.forenameBox; }
    GeneralEntry& myRichTextbox() override { return m_standIn.generalBox; }
    PickListWindow& frmPickList() override { return m_pickList ? *m_pickList : m_standIn.pickList; }
    // The pick-list window in use (not owned); a stand-in's until the real one is installed.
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
            : m_box(box), m_window(window)
        {}
        EntryBox& Box() override { return m_window.Box(); }
        void setColumn(int iCol) override { m_window.setColumn(iCol); }
        void Show() override { m_window.Show(); }
        void HideRtb() override { m_window.HideRtb(); }
        QString RealText() const override { return m_window.RealText(); }
        // Checks the row being edited while the box is visible; true otherwise.
        bool Validate() override;
        bool ValidateDistrict(int aRow) override;

    private:
        ::DistrictBox& m_box;
        StandInListServices::StandInDistrictBox& m_window;
    };

    StandInListServices m_standIn;
    PickListWindow* m_pickList = nullptr;
    DistrictListAdapter m_districts;
    DistrictEntryAdapter m_districtBox;
};
