/*
 * Keeps a 1-based list of entries, each a grid row and a bit mask of marks; an entry with row 0 is
 * free and is reused before the list grows. GetValidationFlag reports true when the bit is absent,
 * SetValidationFlag finds or claims an entry, and UpdateValidation renumbers entries after inserts
 * and deletes so marks stay on their rows.
 */
#include "ValidationExceptions.h"

ValidationExceptions::ValidationExceptions()
{
    ClearValidation();
}

void ValidationExceptions::ClearValidation()
{
    m_count = 0;
    // Index 0 is never used, so two elements give capacity 1 and count 0.
    m_entries = QVector<ValidationEntry>(2);
}

bool ValidationExceptions::GetValidationFlag(int row, int bit) const
{
    return (flagsOf(row) & bit) == 0;
}

int ValidationExceptions::flagsOf(int row) const
{
    if (row < 1)
        return 0; // free entries carry row 0; no grid row of data is below 1
    for (int i = 1; i <= m_count; ++i) {
        if (m_entries.at(i).Row == row)
            return m_entries.at(i).Flags;
    }
    return 0;
}

void ValidationExceptions::SetValidationFlag(int row, int bit, bool set)
{
    if (row < 1)
        return;
    int use = 0;
    for (int i = 1; i <= m_count && use == 0; ++i) {
        if (m_entries.at(i).Row == row)
            use = i;
    }
    if (use == 0) {
        for (int i = 1; i <= m_count && use == 0; ++i) {
            if (m_entries.at(i).Row == 0)
                use = i;
        }
        if (use == 0) {
            // A full list grows by ten slots: count 1 of capacity 1 becomes capacity 11.
            if (m_count == capacity())
                m_entries.resize(m_count + 10 + 1);
            use = ++m_count;
        }
        m_entries[use].Flags = 0;
    }
    ValidationEntry& entry = m_entries[use];
    entry.Row = row;
    if (set)
        entry.Flags |= bit;
    else
        entry.Flags &= ~bit;
}

void ValidationExceptions::UpdateValidation(int lRow, bool bInsert)
{
    for (int i = 1; i <= m_count; ++i) {
        ValidationEntry& entry = m_entries[i];
        if (entry.Row == 0)
            continue;
        if (bInsert) {
            if (entry.Row >= lRow)
                ++entry.Row;
        } else if (entry.Row == lRow) {
            entry.Row = 0;
        } else if (entry.Row > lRow) {
            --entry.Row;
        }
    }
}
