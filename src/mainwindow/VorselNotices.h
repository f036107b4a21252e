#pragma once

#include "CompanionNotices.h"
#include "clsVorsel.h"

// The companion values as the main window tells them, written by clsVorsel into the settings store.
class VorselNotices : public CompanionNotices
{
public:
    explicit VorselNotices(clsVorsel& vorsel) : m_vorsel(vorsel) {}

    void YTQ(const QString& sYTQ) override { m_vorsel.YTQ(sYTQ); }
    void District(const QString& sDistrict, const QString& sPage) override
    {
        m_vorsel.District(sDistrict, sPage);
    }
    void OldRow(const QString& sRow, const QString& sDistrict, const QString& sPage) override
    {
        m_vorsel.OldRow(sRow, sDistrict, sPage);
    }
    void Saved(bool bChangeState) override { m_vorsel.Saved(bChangeState); }

private:
    clsVorsel& m_vorsel;
};
