/*
 * Forwards each of the four notices unchanged to the same clsVorsel.
 */
#pragma once

#include "CompanionNotices.h"
#include "clsVorsel.h"

// Hands the main window's companion notices to the companion program's values (clsVorsel).
class VorselCompanion : public CompanionNotices
{
public:
    explicit VorselCompanion(clsVorsel& vorsel) : m_vorsel(vorsel) {}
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
    // Held by reference, so the clsVorsel must outlive this object.
    clsVorsel& m_vorsel;
};
