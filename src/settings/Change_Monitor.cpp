/*
 * Keeps four change flags: Changed sets all of them and notes the row, while ClearChange and
 * DataSaved each clear only one. The current row and the warning option come from the given
 * functions, or else from appServices().
 */
#include "Change_Monitor.h"

#include "AppServices.h"

#include <utility>

Change_Monitor::Change_Monitor(std::function<int()> currentRow, std::function<bool()> warnOnlyWhenChanged)
    : m_currentRow(std::move(currentRow)), m_warnOnlyWhenChanged(std::move(warnOnlyWhenChanged))
{}

int Change_Monitor::currentRow() const
{
    return m_currentRow ? m_currentRow() : appServices().CurrentRow();
}

void Change_Monitor::Changed()
{
    ChangedRow = currentRow();
    ChangeRecorded = true;
    CellChangedFlag = true;
    AnyChangeFlag = true;
}

void Change_Monitor::ClearChange()
{
    CellChangedFlag = false;
}

void Change_Monitor::DataSaved()
{
    AnyChangeFlag = false;
}

bool Change_Monitor::RowChanged() const
{
    return ChangeRecorded && ChangedRow == currentRow();
}

bool Change_Monitor::IfCellChanged() const
{
    const bool warnOnlyWhenChanged =
        m_warnOnlyWhenChanged ? m_warnOnlyWhenChanged() : appServices().ChangeWarningChecked();
    // With the option off, the result is true whatever the cell flag holds.
    return warnOnlyWhenChanged ? CellChangedFlag : true;
}
