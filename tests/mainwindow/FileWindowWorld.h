#pragma once

#include "AppServices.h"
#include "Districts.h"
#include "MainWindowWorld.h"
#include "Recent_files.h"
#include "clsVorsel.h"

#include <QAction>
#include <memory>

// The shutdown's stand-in: records each end and, like the real one, deletes the work store.
class RecordingShutdown : public StandInAppServices
{
public:
    void RaiseError(int lErrCode, const QString& sErrTitle, const QString& sErrText) override
    {
        StandInAppServices::RaiseError(lErrCode, sErrTitle, sErrText);
        if (work)
            work->DeleteWork();
    }
    clsWorkFile* work = nullptr;
};

// The main window in data entry on a births batch of 1911 Q3, page 12, letter A ("1911B3A0012.KVX" in the
// save folder), with the real district list and header form, the recent-file list, the companion values,
// a PDF-only printer choice and the shutdown's stand-in.
class FileWindowWorld
{
public:
    FileWindowWorld();
    ~FileWindowWorld();
    FileWindowWorld(const FileWindowWorld&) = delete;
    FileWindowWorld& operator=(const FileWindowWorld&) = delete;

    // Lays the grid out with these rows and enters data entry (the window wired to the file services).
    bool start(const QList<QStringList>& rows);
    // Saves the batch shown as another page's file ("1911B3A00<page>.KVX") and puts the header back; the
    // file's path. Call before start().
    QString saveOtherPage(const QString& page, const QList<QStringList>& rows);
    // Runs a menu item by its name.
    void trigger(const char* item);
    QAction* item(const char* name) const;
    // The header form's control; the form's button clicked.
    template <class T> T* headerControl(const char* name) const;
    void clickHeader(const char* button);
    // Waits until the header form's result has been handled.
    bool headerDone();

    QString savePath(const QString& name) const;
    QString batchPath() const { return savePath(QStringLiteral("1911B3A0012.KVX")); }
    bool workStoreHolds() const;

    // Declared before the window so that they outlive it.
    RecordingShutdown shutdown;
    std::unique_ptr<Districts> districts;
    std::unique_ptr<clsVorsel> vorsel;
    std::unique_ptr<Recent_files> recent;
    MainWindowWorld w{QStringLiteral("B"), 1911, 3};
};
