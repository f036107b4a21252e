#pragma once

#include <QString>

// One loaded district of the district list.
struct DistrictRecord
{
    bool Deleted = false; // deleted by the user or marked as a duplicate; the name is then "????????"
    QString Name;         // district name
    QString Code;         // volume code
    bool Supp = false;    // a user district (from the supplementary file or added by AddDistrict)
    int Format = 0;       // VolumeFormat of the record
};

// One row of the district editor's list: name, volume and "*" for a user district.
struct DistrictListRow
{
    QString Name;
    QString Code;
    QString Mark;
};
