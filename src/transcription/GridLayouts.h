#pragma once

#include <QString>

class Project;

// The fields of an index entry (FieldCode) and the grid layouts by event and period, as tables.
namespace GridLayouts {

// Field codes: what a grid column and a data-line field hold.
enum Field : int {
    PageField = 1,
    DistrictField = 2,
    SurnameField = 3,
    ForenamesField = 4,
    MotherField = 5,
    SpouseField = 6,
    DoBField = 7,
    AaDField = 8,
    RegField = 9,
    VolField = 10,
    DoRField = 11,
    MonthField = 12,
    SourceField = 13,
    EntryField = 14,
    RegNumField = 15,
    DistNumField = 16,
};
constexpr int FirstField = 1;
constexpr int LastField = 16;
constexpr int MaxDataCols = 9;

// Where a column's letter case comes from (the case codes "U", "L", "M", "D").
enum class CaseSource {
    NameCase,
    Surname,
    Forenames,
    Mother,
    Spouse,
    District,
    DoB,
    Vol,
    Source,
    Reg,
    RegNum
};

// One field: its grid title, column alignment (grid alignment code), the value its Transcription column
// field holds when the layout lacks it, and where its letter case comes from.
struct FieldInfo
{
    int code;
    const char* title;
    int alignment;
    int absent;
    CaseSource caseSource;
};

// One layout: for an event letter, from a year and quarter on (a quarter of 0 counts before any switch
// within that year), the field codes of grid columns 1..n and the number of data columns.
struct Layout
{
    const char* event; // "B", "D", "M", or "" for a header without event
    int fromYear;
    int fromQtr;
    int codes[MaxDataCols];
    int count;    // field codes given
    int dataCols; // iDataCols (4 for the no-event layout, which names only two fields)
    const char* volumeTitle;
};

// Every field, by code (nullptr outside 1..16).
const FieldInfo* Field(int code);
// The layout for an event letter, year and quarter; nullptr for a year after 1998 (births, deaths and
// marriages only). An unknown letter gives the no-event layout.
const Layout* Choose(const QString& kvxLetter, int year, int qtr);
// The letter case code ("U", "L", "M" name case, "D" as typed) of a field under the current options.
QString CaseCode(int code, const Project& project);

} // namespace GridLayouts
