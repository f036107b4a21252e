#pragma once

#include "BatchWorld.h"
#include "CompanionNotices.h"
#include "Form1.h"
#include "PickList.h"

#include <QList>
#include <QStringList>
#include <QTableView>
#include <memory>

// The lists a test needs: the stand-in district list (every district accepted) and the window's own boxes.
class WindowLists : public StandInListServices
{
public:
    ForenameEntry& ForenameBox() override
    {
        return form ? static_cast<ForenameEntry&>(form->forenameBox()) : forenameBox;
    }
    DistrictEntry& DistrictBox() override
    {
        return form ? static_cast<DistrictEntry&>(form->districtBox()) : districtBox;
    }
    GeneralEntry& myRichTextbox() override
    {
        return form ? static_cast<GeneralEntry&>(form->entryBox()) : generalBox;
    }
    PickListWindow& frmPickList() override { return window ? *window : pickList; }
    // A real pick-list window in place of the stand-in (null: the stand-in again).
    void setPickListWindow(PickListWindow* w) { window = w; }
    Form1* form = nullptr;
    PickListWindow* window = nullptr;
};

// Records what the companion program is told.
class RecordingCompanion : public CompanionNotices
{
public:
    void YTQ(const QString& s) override { calls << QStringLiteral("YTQ ") + s; }
    void District(const QString& d, const QString& p) override
    {
        calls << QStringLiteral("District ") + d + "," + p;
    }
    void OldRow(const QString& r, const QString& d, const QString& p) override
    {
        calls << QStringLiteral("OldRow ") + r + "," + d + "," + p;
    }
    void Saved(bool b) override { calls << QStringLiteral("Saved ") + (b ? "1" : "0"); }
    QStringList calls;
};

// Counts the ruler's moves.
class RecordingRuler : public ScanRuler
{
public:
    void MoveRulerToLine(int lLines) override { moves << lLines; }
    void ScrollUp() override { scrolls << QStringLiteral("up"); }
    void ScrollDown() override { scrolls << QStringLiteral("down"); }
    QList<int> moves;
    QStringList scrolls;
};

// The main window over a real grid, work store and batch header, with fake desktop services, scripted
// prompts, the stand-in status bar and list checks. start() shows the window in data entry.
class MainWindowWorld : public BatchWorld
{
public:
    // The header: event letter, year, quarter (page 12, letter S, format 9z, fiche).
    MainWindowWorld(const QString& letter = QStringLiteral("B"), int year = 1900, int qtr = 1,
                    SettingsStore* store = nullptr);
    ~MainWindowWorld() override;

    // Lays the grid out (with these rows from row 2) and enters data entry; false when the window does not
    // become active.
    bool start(const QList<QStringList>& rows = {});
    // The widget with the keyboard focus (the open entry box).
    QWidget* focus() const;
    // Types text / presses one key into the focused widget.
    void type(const QString& text);
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // The text of the visible entry box ("" when none).
    QString boxText() const;
    QString cell(int row, int col) const { return form->fgInput().TextMatrix(row, col); }
    // Makes (row, col) current the way a click would, running the cell-entry step.
    void moveTo(int row, int col);
    // The cells of columns 1.. of a row.
    QStringList row(int r) const;

    WindowLists lists;
    std::unique_ptr<Form1> form;
    RecordingCompanion companion;
    RecordingRuler ruler;
    PickListModel pick;
};
