#include "ListServicesAdapter.h"

#include "DataEntryGlobals.h"
#include "DistrictBox.h"
#include "Districts.h"

// m_standIn is declared before m_districtBox, so it is built first and its district box already
// exists when the entry adapter binds to it as the starting window.
ListServicesAdapter::ListServicesAdapter(::Districts& districts, ::DistrictBox& districtBox)
    : m_districts(districts), m_districtBox(districtBox, m_standIn.districtBox)
{}

bool ListServicesAdapter::DistrictListAdapter::Read_Districts()
{
    return m_list.Read_Districts();
}

void ListServicesAdapter::DistrictListAdapter::SplitDistrict(const QString& sDistCode, QString& sDist,
                                                             QString& sCode, int& iCodeFormat)
{
    m_list.SplitDistrict(sDistCode, sDist, sCode, iCodeFormat);
}

int ListServicesAdapter::DistrictListAdapter::CodeFormat(const QString& sCode)
{
    return m_list.CodeFormat(sCode);
}

bool ListServicesAdapter::DistrictListAdapter::ConvertDistrictVNF(const QString& sOldDistrict,
                                                                  QString& sNewDistrict)
{
    return m_list.ConvertDistrictVNF(sOldDistrict, sNewDistrict);
}

bool ListServicesAdapter::DistrictListAdapter::ValidateDistrict(const QString& InsDist, bool bAllowWilds,
                                                                bool bOnly1VNFMSG, QString& sMessage)
{
    return m_list.ValidateDistrict(InsDist, bAllowWilds, bOnly1VNFMSG, sMessage);
}

void ListServicesAdapter::DistrictListAdapter::setVnFMsgDone(bool bSetting)
{
    m_list.setVnFMsgDone(bSetting);
}

// Visibility is read from the installed window, but the check itself is DistrictBox's, run on the
// global row being edited.
bool ListServicesAdapter::DistrictEntryAdapter::Validate()
{
    if (!m_window->Box().Visible())
        return true;
    return m_box.ValidateDistrict(lCurRow);
}

// Unlike Validate, this checks the given row whether or not the box is showing.
bool ListServicesAdapter::DistrictEntryAdapter::ValidateDistrict(int aRow)
{
    return m_box.ValidateDistrict(aRow);
}
