#pragma once

#include <QString>

class Project;

// The values the companion range-keeping program Vorsel reads: which batch is open, the district and page
// of the current row, the row just left and the last save. They live in the per-user settings store under
// the application "Quillo", section "Vorsel" (shared by every user of the machine, so no user suffix), and
// only ever flow one way: nothing the companion writes there is read back. "~" stands for no value.
//
// Creating the object writes "~" to "YTQ", "District" and "Saved" ("OldRow" is left as it was); releasing
// it empties all four.
class clsVorsel
{
public:
    // The project gives the save folder and batch name for "Saved" (not owned).
    explicit clsVorsel(const Project& project);
    ~clsVorsel();
    clsVorsel(const clsVorsel&) = delete;
    clsVorsel& operator=(const clsVorsel&) = delete;

    // "District": "~" when sDistrict is empty, else the district, "," and the page ("~" for an empty page).
    void District(const QString& sDistrict = NoValue, const QString& sPage = NoValue);
    // "OldRow": "~" when sDistrict is "~" (an empty district is kept empty), else the row, ",", the district,
    // "," and the page, an empty row or page written as "~".
    void OldRow(const QString& sRow = NoValue, const QString& sDistrict = NoValue,
                const QString& sPage = NoValue);
    // "YTQ": the year, event letter and quarter text, "~" when empty.
    void YTQ(const QString& sYTQ = NoValue);
    // "Saved": the batch file's full path, the date "d/m", the time "h:m" (24-hour, no leading zeros) and
    // "T" or "F" for whether the batch had unsaved changes when the save began, joined by commas.
    void Saved(bool bChangeState);

    // The "YTQ" text of a header: the year, the event letter and the quarter digit (0 from 1984).
    static QString YTQText(const Project& project);

    static inline const QString NoValue = QStringLiteral("~");
    static inline const QString Application = QStringLiteral("Quillo");
    static inline const QString Section = QStringLiteral("Vorsel");
    static inline const QString KeyYTQ = QStringLiteral("YTQ");
    static inline const QString KeyDistrict = QStringLiteral("District");
    static inline const QString KeyOldRow = QStringLiteral("OldRow");
    static inline const QString KeySaved = QStringLiteral("Saved");

private:
    static void write(const QString& key, const QString& value);

    const Project& m_project;
};
