/*
 * Holds read-only tables of the index fields and of the grid layouts per event and period, and
 * answers lookups into them. Field finds a field's row by its code, Choose picks the layout row
 * for an event letter, year and quarter, and CaseCode maps a field's case source to the current
 * project's case setting. The tables have static storage, so the pointers handed out stay valid
 * for the whole run.
 */
#include "GridLayouts.h"

#include "GridControl.h"
#include "Project.h"

namespace GridLayouts {

namespace {

// Short aliases for the grid alignment codes, so each row of the field table fits on one line.
constexpr int L = GridControl::LeftBottom;
constexpr int C = GridControl::CenterBottom;
constexpr int R = GridControl::RightBottom;

// Field returns the first row whose code matches, so each code must appear only once; a second row
// with the same code would never be found.
const FieldInfo kFields[] = {
    {PageField, "Page", R, -1, CaseSource::NameCase},
    {DistrictField, "District", L, 3, CaseSource::District},
    {SurnameField, "Surname", L, 1, CaseSource::Surname},
    {ForenamesField, "Forenames", L, 2, CaseSource::Forenames},
    {MotherField, "Mother", L, 0, CaseSource::Mother},
    {SpouseField, "Spouse", L, 0, CaseSource::Spouse},
    {DoBField, "DoB", L, -1, CaseSource::DoB},
    {AaDField, "AaD", L, -1, CaseSource::NameCase},
    {RegField, "Reg", C, 0, CaseSource::Reg},
    {VolField, "Vol", R, -1, CaseSource::Vol},
    {DoRField, "DoR", R, -1, CaseSource::NameCase},
    {MonthField, "Month", C, -1, CaseSource::NameCase},
    {SourceField, "Source", C, -1, CaseSource::Source},
    {EntryField, "Entry", C, -1, CaseSource::NameCase},
    {RegNumField, "Reg No", C, 0, CaseSource::RegNum},
    {DistNumField, "No.", R, -1, CaseSource::NameCase},
};

// Within an event the rows run in time order; the last row whose start is not after the batch wins.
const Layout kLayouts[] = {
    {"B", 0, 0, {3, 4, 2, 10, 1}, 5, 5, "Vol"},
    {"B", 1911, 3, {3, 4, 5, 2, 10, 1}, 6, 6, "Vol"},
    {"B", 1984, 0, {3, 4, 5, 2, 9, 10, 1}, 7, 7, "Vol"},
    {"B", 1993, 0, {3, 4, 5, 2, 16, 15, 14, 11}, 8, 8, "Vol"},
    {"D", 0, 0, {3, 4, 8, 2, 10, 1}, 6, 6, "Vol"},
    {"D", 1969, 2, {3, 4, 7, 2, 10, 1}, 6, 6, "Vol"},
    {"D", 1984, 0, {3, 4, 7, 2, 9, 10, 1}, 7, 7, "Vol"},
    {"D", 1993, 0, {3, 4, 7, 2, 16, 15, 14, 11}, 8, 8, "Vol"},
    {"M", 0, 0, {3, 4, 2, 10, 1}, 5, 5, "Vol"},
    {"M", 1912, 0, {3, 4, 6, 2, 10, 1}, 6, 6, "Vol"},
    {"M", 1984, 0, {3, 4, 6, 2, 9, 10, 1}, 7, 7, "Vol"},
    {"M", 1993, 0, {3, 4, 6, 2, 11, 10, 1}, 7, 7, "Vol"},
    {"M", 1994, 0, {3, 4, 6, 2, 10, 12, 1, 14, 13}, 9, 9, "No."},
};

// Returned for any letter that no row of kLayouts matches, the empty one included: it names two
// field codes but counts four data columns.
const Layout kNoEvent = {"", 0, 0, {3, 4}, 2, 4, "Vol"};

constexpr int kLastYear = 1998;

} // namespace

const FieldInfo* Field(int code)
{
    for (const FieldInfo& f : kFields)
        if (f.code == code)
            return &f;
    return nullptr;
}

const Layout* Choose(const QString& kvxLetter, int year, int qtr)
{
    const Layout* chosen = nullptr;
    for (const Layout& l : kLayouts) {
        if (kvxLetter != QLatin1String(l.event))
            continue;
        // A row is taken when the batch year is later, or the same year at or after its quarter;
        // the event's first row is taken regardless, so a batch before every switch still gets the
        // oldest layout. Example: "D", 1969, quarter 1 keeps the "D" year-0 row because 1 < 2,
        // while quarter 2 takes the 1969 row.
        if (year > l.fromYear || (year == l.fromYear && qtr >= l.fromQtr) || !chosen)
            chosen = &l;
    }
    if (!chosen)
        return &kNoEvent;
    // The year limit applies only after a letter matched, so an unknown letter gives the no-event
    // layout in any year.
    return year > kLastYear ? nullptr : chosen;
}

QString CaseCode(int code, const Project& p)
{
    const FieldInfo* f = Field(code);
    // A code with no table row is treated as name case and gets "M".
    switch (f ? f->caseSource : CaseSource::NameCase) {
    case CaseSource::Surname:
        return p.SurnameCase();
    case CaseSource::Forenames:
        return p.ForenameCase();
    case CaseSource::Mother:
        return p.MotherNameCase();
    case CaseSource::Spouse:
        return p.SpouseNameCase();
    case CaseSource::DoB:
        return p.DoBCase();
    case CaseSource::Vol:
        return p.VolCCase();
    case CaseSource::Source:
        return p.SrceCCase();
    case CaseSource::Reg:
        // Reg and Reg No take their case from Project's static values, not from this project's
        // options.
        return Project::RegCase();
    case CaseSource::RegNum:
        return Project::RegNumCase();
    case CaseSource::District:
        // The district flags are tested in this order, so upper wins when several are set, and
        // none set gives name case.
        return p.DistrictUpper()   ? QStringLiteral("U")
               : p.DistrictLower() ? QStringLiteral("L")
               : p.DistrictLeave() ? QStringLiteral("D")
                                   : QStringLiteral("M");
    case CaseSource::NameCase:
        break;
    }
    return QStringLiteral("M");
}

} // namespace GridLayouts
