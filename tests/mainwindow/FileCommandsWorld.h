#pragma once

#include "BatchFileOps.h"
#include "BatchWorld.h"
#include "Recent_files.h"

#include <QList>
#include <QStringList>
#include <memory>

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
class FileCommandsWorld : public GridWorld
{
public:
    FileCommandsWorld();

    // A complete header (page 12, letter A, format 9z, fiche) and an empty grid laid out for it, with rows.
    void batch(const QString& letter, int year, int qtr, const QList<QStringList>& rows = {});
    QString saveDir() const;
    QString savePath(const QString& name) const;
    // The recent-file list as its entries.
    QStringList recentList() const;

    StandInListServices listServices;
    std::unique_ptr<Recent_files> recent;
    std::unique_ptr<BatchFileOps> ops;
};

// Reads a whole file as bytes ("" when missing).
QByteArray fileBytes(const QString& path);
// Writes bytes into a file (folders made as needed).
void writeBytes(const QString& path, const QByteArray& bytes);
