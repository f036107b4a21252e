#pragma once

#include <QString>

// What the district checks read of the batch grid and its owner: the cell being edited, the volume column,
// the "do not validate" marks and the wildcard checks with their messages. The program hands the lists an
// implementation over the real grid; tests use the stand-in below.
class ListGridContext
{
public:
    virtual ~ListGridContext() = default;

    // The grid row and column being edited (lCurRow, iCurCol).
    virtual int CurrentRow() const = 0;
    virtual int CurrentColumn() const = 0;
    // The grid column of the volume (or district number); below 1 when the layout has neither.
    virtual int GetVolumeColumn() const = 0;
    // The trimmed text of the volume column in a row.
    virtual QString GetVolumeCode(int lRow) const = 0;
    // The text of the district column in a row.
    virtual QString DistrictText(int lRow) const = 0;
    // False when the row carries a "do not validate" mark.
    virtual bool IsDistrictValidated(int lRow) const = 0;
    // The "?" rule, bracket balance and wildcard checks of a cell text, showing their own messages.
    virtual bool CheckString(const QString& aString) = 0;
    // The wildcard syntax check of a cell text, showing its own message.
    virtual bool ValidateWildCards(const QString& sText) = 0;
    // True while a batch is being saved (bSaveRunning): the checks stay quiet.
    virtual bool SaveRunning() const = 0;
    // Whether questions are due for the current cell (Change_Monitor.IfCellChanged).
    virtual bool IfCellChanged() const = 0;
};

// A grid context that holds its answers in plain members; every row is validated and passes the checks.
class StandInListGridContext : public ListGridContext
{
public:
    int CurrentRow() const override { return currentRow; }
    int CurrentColumn() const override { return currentColumn; }
    int GetVolumeColumn() const override { return volumeColumn; }
    QString GetVolumeCode(int) const override { return volumeCode.trimmed(); }
    QString DistrictText(int) const override { return districtText; }
    bool IsDistrictValidated(int) const override { return validated; }
    bool CheckString(const QString&) override { return checkString; }
    bool ValidateWildCards(const QString&) override { return wildCardsOk; }
    bool SaveRunning() const override { return saveRunning; }
    bool IfCellChanged() const override { return cellChanged; }

    int currentRow = 2;
    int currentColumn = 3;
    int volumeColumn = -1;
    QString volumeCode;
    QString districtText;
    bool validated = true;
    bool checkString = true;
    bool wildCardsOk = true;
    bool saveRunning = false;
    bool cellChanged = true;
};
