#pragma once

#include <QVector>

// The per-row do-not-validate marks: a user sure of an unusual page number or district marks that cell of
// the row, and the checks then accept it. The marks follow their rows when rows are inserted or deleted
// and are never saved.
class ValidationExceptions
{
public:
    // Bit values of a row's marks.
    enum Flag : int { PageFlag = 1, DistrictFlag = 2 };

    ValidationExceptions();

    // Empties the list (capacity 1).
    void ClearValidation();
    // False when the row carries the mark `bit`, else True.
    bool GetValidationFlag(int row, int bit) const;
    // Sets (set true) or clears the mark `bit` of a row; reuses the row's entry, else a free one.
    void SetValidationFlag(int row, int bit, bool set);
    // Moves the marks with the rows after a row was inserted (bInsert) or deleted at lRow; a deleted row's
    // entry becomes free.
    void UpdateValidation(int lRow, bool bInsert);

    // Entries in use (free ones included) and the list's capacity.
    int count() const { return m_count; }
    int capacity() const { return static_cast<int>(m_entries.size()) - 1; }
    // The marks of a row (0 when none), for display and tests.
    int flagsOf(int row) const;

private:
    struct ValidationEntry
    {
        int Row = 0; // 0: free
        int Flags = 0;
    };
    int m_count = 0;
    QVector<ValidationEntry> m_entries; // index 0 unused
};
