#pragma once

#include "BatchFileOps.h"
#include "Change_Monitor.h"
#include "Fakes.h"
#include "GridControl.h"
#include "JournalSettingsStore.h"
#include "MainWindowServices.h"
#include "Project.h"
#include "Recent_files.h"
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

// Every character 120 twips wide.
class FileWorldMeasurer : public TextMeasurer
{
public:
    void setFont(const QFont& f) override { m_font = f; }
    QFont font() const override { return m_font; }
    int TextWidth(const QString& text) const override { return 120 * static_cast<int>(text.size()); }

private:
    QFont m_font;
};

// A recent-file menu that keeps the captions it was last shown.
class RecordingRecentMenu : public RecentFileMenu
{
public:
    void ShowRecentFiles(const QStringList& c) override
    {
        captions = c;
        ++refreshes;
    }
    QStringList captions;
    int refreshes = 0;
};

// The batch grid with a header, fake desktop services, scripted prompts, a work store, the recent-file list
// and the file operations, in a temporary folder; no window. Saves go into saveDir().
class FileCommandsWorld
{
public:
    FileCommandsWorld();
    ~FileCommandsWorld();
    FileCommandsWorld(const FileCommandsWorld&) = delete;
    FileCommandsWorld& operator=(const FileCommandsWorld&) = delete;

    // A complete header (page 12, letter A, format 9z, fiche) and an empty grid laid out for it, with rows.
    void batch(const QString& letter, int year, int qtr, const QList<QStringList>& rows = {});
    QString saveDir() const;
    QString savePath(const QString& name) const;
    // The recent-file list as its entries.
    QStringList recentList() const;

    FakePlatform platform;
    ScriptedPrompter prompts;
    StandInListServices listServices;
    StandInStatus status;
    StandInMainWindowServices window;
    FileWorldMeasurer measurer;
    PlainScrollBar scrollBar;
    GridControl grid;
    std::unique_ptr<JournalSettingsStore> journal;
    Project project;
    Transcription t{project};
    std::unique_ptr<clsWorkFile> work;
    std::unique_ptr<Change_Monitor> monitor;
    std::unique_ptr<Recent_files> recent;
    std::unique_ptr<BatchFileOps> ops;
};

// Reads a whole file as bytes ("" when missing).
QByteArray fileBytes(const QString& path);
// Writes bytes into a file (folders made as needed).
void writeBytes(const QString& path, const QByteArray& bytes);
