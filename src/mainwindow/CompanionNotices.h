#pragma once

#include <QString>

// The values the program keeps for its companion range-keeping program (clsVorsel): the main window tells
// it the year-event-quarter, the district and page of the row entered, the row left, and a save.
class CompanionNotices
{
public:
    virtual ~CompanionNotices() = default;
    virtual void YTQ(const QString& sYTQ) = 0;
    virtual void District(const QString& sDistrict, const QString& sPage) = 0;
    virtual void OldRow(const QString& sRow, const QString& sDistrict, const QString& sPage) = 0;
    virtual void Saved(bool bChangeState) = 0;
};

// The scan viewer's ruler as the data-entry loop moves it (frmScanView.MoveRulerToLine).
class ScanRuler
{
public:
    virtual ~ScanRuler() = default;
    // 0 puts the ruler on the scan's first entry line; any other value moves it by that many lines.
    virtual void MoveRulerToLine(int lLines) = 0;
    // The wheel turned with only the right button held while a scan is loaded: the scan scrolls up (away
    // from the user) or down instead of the rows (frmScanView.ScrollUp, ScrollDown).
    virtual void ScrollUp() {}
    virtual void ScrollDown() {}
};
