#pragma once

#include <QString>
#include <functional>

class Transcription;

// Re-casing what is already entered in a grid column after the user chose a new case for it (the
// "Formatting" menu). The new case setting is in force before this runs.
class ColumnCase
{
public:
    // Splits "name,code" and re-cases both parts by the district case options (DistrictBox).
    using DistrictFormatter = std::function<void(const QString& sName, QString& name, QString& vol)>;

    ColumnCase(Transcription& transcription, DistrictFormatter formatDistrict,
               std::function<void()> setTextBox = {});

    // Asks "Would you like to change the <label> already entered to <case>" when the grid has a data row,
    // and on Yes re-cases the column in every row but special rows, records a change and rewrites the work
    // store. The settings image is rebuilt in any case, unless the layout has no such column (iGridCol 0
    // or less), when nothing happens. True when cells were re-cased.
    bool ChangeColumnCase(const QString& sLabel, int iGridCol, bool bUpper, bool bLower, bool bName);

    // The question for a label and case.
    static QString Question(const QString& sLabel, bool bUpper, bool bLower);

private:
    void convertRow(int r, int iGridCol);

    Transcription& m_t;
    DistrictFormatter m_formatDistrict;
    std::function<void()> m_setTextBox;
};
