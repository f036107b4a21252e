#pragma once

#include <QString>
#include <QStringList>

// What the main window's scan commands and keys need of the main window: the entry boxes and the grid, the
// focus, the copy/paste snippets and the scan-picture dialog. Form1 implements it; tests use the stand-in.
class ScanMainWindow
{
public:
    virtual ~ScanMainWindow() = default;

    // Transcription.GiveFocusBack, Form1.HideForm1, Form1.ShowForm1, Transcription.CountRows.
    virtual void GiveFocusBack() = 0;
    virtual void HideForm1() = 0;
    virtual void ShowForm1() = 0;
    virtual void CountRows() = 0;
    // The grid row being edited (lCurRow) and whether a grid row is a special row.
    virtual int CurrentGridRow() const = 0;
    virtual bool IsSpecialRow(int row) const = 0;
    // The scan-picture dialog (SelectScanFile): the chosen path, empty when cancelled.
    virtual QString SelectScanFile() = 0;
    // Copy/paste snippet 1 to 9 (myCopyPaste.GetItem).
    virtual QString CopyPasteItem(int n) const = 0;
    // The three entry boxes: the general box (rtb1), the district box and the forename box.
    virtual bool GeneralBoxVisible() const = 0;
    virtual bool DistrictBoxVisible() const = 0;
    virtual bool ForenameBoxVisible() const = 0;
    virtual void GeneralBoxAddText(const QString& text) = 0;
    virtual void DistrictBoxAddText(const QString& text, bool pasted) = 0;
    virtual void ForenameBoxAddText(const QString& text, bool pasted) = 0;
};

// A main window that records what it is asked and answers from its fields.
class StandInScanMainWindow : public ScanMainWindow
{
public:
    void GiveFocusBack() override { ++focusBacks; }
    void HideForm1() override { form1Visible = false; }
    void ShowForm1() override { form1Visible = true; }
    void CountRows() override { ++rowCounts; }
    int CurrentGridRow() const override { return currentRow; }
    bool IsSpecialRow(int row) const override { return row >= 0 && row < 64 && (specialRows >> row) & 1; }
    QString SelectScanFile() override { return scanFileAnswer; }
    QString CopyPasteItem(int n) const override { return QStringLiteral("snippet %1").arg(n); }
    bool GeneralBoxVisible() const override { return box == 1; }
    bool DistrictBoxVisible() const override { return box == 2; }
    bool ForenameBoxVisible() const override { return box == 3; }
    void GeneralBoxAddText(const QString& text) override { added << QStringLiteral("general:") + text; }
    void DistrictBoxAddText(const QString& text, bool pasted) override
    {
        added << QStringLiteral("district:") + text + (pasted ? QStringLiteral(":pasted") : QString());
    }
    void ForenameBoxAddText(const QString& text, bool pasted) override
    {
        added << QStringLiteral("forename:") + text + (pasted ? QStringLiteral(":pasted") : QString());
    }

    int focusBacks = 0;
    bool form1Visible = true;
    int rowCounts = 0;
    int currentRow = 2;
    unsigned long long specialRows = 0; // bit n set: grid row n is a special row
    QString scanFileAnswer;
    int box = 0; // the visible entry box: 0 none, 1 general, 2 district, 3 forename
    QStringList added;
};
