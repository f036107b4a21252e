#pragma once

#include <QChar>
#include <QString>

class Project;
class Districts;
class ListGridContext;

// The district entry box's rules that need no window: the case rules for district names and volume codes,
// and the check of a grid row's district against the district list (with the offer to add an unknown one
// to the user's supplementary file). The typing, pick-list and placement parts of the box build on these.
class DistrictBox
{
public:
    DistrictBox(Project& project, Districts& districts);
    DistrictBox(const DistrictBox&) = delete;
    DistrictBox& operator=(const DistrictBox&) = delete;

    // The grid the box works over (not owned).
    void setGridContext(ListGridContext* context) { m_grid = context; }

    // ---- Case rules ----
    // Splits "name,code" and returns the name and the code, each re-cased.
    void FormatDistrictName(const QString& sName, QString& FormattedName, QString& FormattedVol) const;
    // A volume code re-cased as a whole by the volume case option.
    QString CaseVolume(const QString& sCode) const;
    // The text with the district case rule applied to the character at position i (from 1).
    QString CaseDistrictChar(const QString& sText, int i) const;
    // True when position i of the text counts as part of a Roman-numeral volume code.
    bool InVolumePart(const QString& sText, int i) const;
    // One typed volume character re-cased by a case code ("U", "L" or "D").
    QChar CaseVolumeChar(QChar sChar, const QString& sCase) const;
    // The case of one character typed into the box, whose real text and caret (characters before it) are
    // given; returns the new character code.
    int CaseTypedChar(int KeyAscii, const QString& realText, int caret) const;

    // ---- Validation ----
    // Checks a row's district and volume code against the district list; true when it passes.
    bool ValidateDistrict(int aRow);

    static inline const QString InvalidDistrict = QStringLiteral("Invalid District");

private:
    ListGridContext& grid() const;

    Project& m_project;
    Districts& m_districts;
    ListGridContext* m_grid = nullptr;
};
