#pragma once

#include <functional>

// Records whether the batch, the current cell and the current row have unsaved changes.
class Change_Monitor
{
public:
    // currentRow gives the grid row being edited; warnOnlyWhenChanged the check of "Warn only when Changed".
    // Left empty, both are asked of appServices().
    explicit Change_Monitor(std::function<int()> currentRow = {},
                            std::function<bool()> warnOnlyWhenChanged = {});

    // Records a change in the current row.
    void Changed();
    // The current cell counts as unchanged again; nothing else.
    void ClearChange();
    // The batch counts as saved; nothing else.
    void DataSaved();

    bool CellChanged() const { return CellChangedFlag; }
    bool AnyChange() const { return AnyChangeFlag; }
    // True when a change has been recorded and the last one was in the current row.
    bool RowChanged() const;
    // With "Warn only when Changed" checked, whether the cell changed; otherwise always true.
    bool IfCellChanged() const;

private:
    int currentRow() const;

    std::function<int()> m_currentRow;
    std::function<bool()> m_warnOnlyWhenChanged;
    int ChangedRow = -1;
    bool ChangeRecorded = false;
    bool CellChangedFlag = false;
    bool AnyChangeFlag = false;
};
