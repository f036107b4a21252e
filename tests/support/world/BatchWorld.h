#pragma once

#include "Change_Monitor.h"
#include "Fakes.h"
#include "GridControl.h"
#include "JournalSettingsStore.h"
#include "MainWindowServices.h"
#include "Project.h"
#include "ScriptedPrompter.h"
#include "ShowStatus.h"
#include "StandInListServices.h"
#include "TextMeasurer.h"
#include "Transcription.h"
#include "VerticalScrollBar.h"
#include "clsWorkFile.h"

#include <QList>
#include <QStringList>
#include <memory>

// Every character 120 twips wide (8 pixels at 96 dpi), so widths come out exact without a real font.
class FixedWidthMeasurer : public TextMeasurer
{
public:
    void setFont(const QFont& f) override { m_font = f; }
    QFont font() const override { return m_font; }
    int TextWidth(const QString& text) const override { return 120 * static_cast<int>(text.size()); }

private:
    QFont m_font;
};

// What the small test worlds share: a fake desktop, scripted prompts, the stand-in status bar, the batch
// header with its grid layout and change monitor, and a work store. A world adds its grid (GridWorld) or its
// main window, its list services and its folders. Everything lives in a temporary folder.
class BatchWorld
{
public:
    BatchWorld(const BatchWorld&) = delete;
    BatchWorld& operator=(const BatchWorld&) = delete;

    FakePlatform platform;
    ScriptedPrompter prompts;
    StandInStatus status;
    FixedWidthMeasurer measurer;
    std::unique_ptr<JournalSettingsStore> journal;
    Project project;
    Transcription t{project};
    std::unique_ptr<Change_Monitor> monitor;
    std::unique_ptr<clsWorkFile> work;

protected:
    BatchWorld();
    virtual ~BatchWorld();

    // No current or last entered cell: the last step of a world's set-up.
    static void resetCurrentCell();
    // Makes lists the program's list services, over this world's header.
    void installLists(StandInListServices& lists);
    // Batches are saved into dir (made here) in the Rolvane character set, rows numbered from 0.
    void savesInto(const QString& dir);
    // The header the tests start from: event letter, year, quarter, page letter and volume format code; fiche
    // 105 ("F12R3"), page 12, a transcriber, syndicate and e-mail, started on 5 January 2024 at 9:00. The
    // batch name is built from it, so header fields of a world's own are set before.
    void standardHeader(const QString& letter, int year, int qtr, const QString& pageLetter, int vnf = 1);
    // Puts rows into grid from row 2 on (each list: the cells of columns 1..), adding rows as needed, with
    // events off; then, with renumber, numbers the rows.
    void fillGrid(GridControl& grid, const QList<QStringList>& rows, bool renumber);
    // A work store over grid, kept in store (a journal in the scratch folder when null).
    void openWork(GridControl& grid, SettingsStore* store = nullptr);
    // Releases the work store (its records deleted); done before the grid goes.
    void closeWork();
};

// A batch world with a grid of its own, the stand-in main window and a plain scroll bar.
class GridWorld : public BatchWorld
{
public:
    StandInMainWindowServices window;
    PlainScrollBar scrollBar;
    GridControl grid;

protected:
    GridWorld();
    ~GridWorld() override;
};
