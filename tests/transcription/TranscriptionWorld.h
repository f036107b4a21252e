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

// Every character 120 twips wide (8 pixels at 96 dpi), so widths come out exact.
class FixedMeasurer : public TextMeasurer
{
public:
    void setFont(const QFont& f) override { m_font = f; }
    QFont font() const override { return m_font; }
    int TextWidth(const QString& text) const override { return 120 * static_cast<int>(text.size()); }

private:
    QFont m_font;
};

// A small world for the batch grid: fake desktop, scripted prompts, a header, the grid, the stand-in lists
// and main window, and a work store in its own journal. Everything lives in a temporary folder.
class TranscriptionWorld
{
public:
    // store: where the work store is kept; a journal in the scratch folder when null.
    explicit TranscriptionWorld(SettingsStore* store = nullptr);
    ~TranscriptionWorld();
    TranscriptionWorld(const TranscriptionWorld&) = delete;
    TranscriptionWorld& operator=(const TranscriptionWorld&) = delete;

    // A complete header for the event letter, year and quarter (page 12, letter A, format 9z, fiche).
    void header(const QString& letter, int year, int qtr = 0);
    // Lays out an empty grid for the header and writes the page line.
    void layOut();
    // Puts rows into the grid from row 2 on (each list: the cells of columns 1..).
    void fill(const QList<QStringList>& rows);
    // The cells of columns 1..iDataCols of a row.
    QStringList row(int r) const;
    // Every data row from row 2 on.
    QList<QStringList> rows() const;
    // The folder batches are saved into.
    QString saveDir() const;
    // The path of a file in the save folder.
    QString savePath(const QString& name) const;

    FakePlatform platform;
    ScriptedPrompter prompts;
    StandInListServices listServices;
    StandInStatus status;
    StandInMainWindowServices window;
    FixedMeasurer measurer;
    PlainScrollBar scrollBar;
    GridControl grid;
    std::unique_ptr<JournalSettingsStore> journal;
    Project project;
    Transcription t{project};
    std::unique_ptr<clsWorkFile> work;
    std::unique_ptr<Change_Monitor> monitor;
};
