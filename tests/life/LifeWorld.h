#pragma once

#include "HelpViewer.h"
#include "QuilloApp.h"
#include "ScriptedPrompter.h"
#include "UploadNetwork.h"
#include "VersionSource.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// Answers the version check with a set text, at once, or never.
class FakeVersionSource : public VersionSource
{
public:
    void GetVersion(std::function<void(const QString&)> done) override
    {
        ++requests;
        if (answers)
            done(version);
        else
            pending = std::move(done);
    }
    QString version;
    bool answers = true;
    int requests = 0;
    std::function<void(const QString&)> pending;
};

// Records the help pages it is asked to open; opens them, or fails at once as a desktop without an opener
// does.
class RecordingHelpViewer : public HelpViewer
{
public:
    void Open(const QString& path, FailureHandler failed) override
    {
        opened << path;
        if (!opens)
            failed(NoOpener);
    }
    QStringList opened;
    bool opens = true;
};

// One simulated run of the program after another, as a user would start it: the real home, config and
// runtime folders of the test process (set by CTest, wiped by wipe()), the scripted prompter for every box,
// a fake version source and help viewer, and an end hook that records instead of ending the process.
class LifeWorld
{
public:
    LifeWorld();
    ~LifeWorld();

    // Empties the home, config and runtime folders and makes the desktop folder.
    static void wipe();
    static QString home();
    static QString desktop() { return home() + QStringLiteral("/Desktop"); }
    static QString dataFolder() { return desktop() + QStringLiteral("/Quillo_Files"); }
    static QString configFolder();

    // A new run (the last one, if any, released first) with the command line.
    QuilloApp& run(const QString& commandLine = QString());
    // Ends the current run as a killed process would: the work store is left, nothing is written.
    void kill();
    // The current run's object.
    QuilloApp& app() { return *m_app; }

    // Starts the run to the header form of a new batch, the welcome answered when it comes.
    bool startToHeaderForm(const QString& commandLine = QString());
    // Fills a complete header into the project and accepts it as the header form's OK would.
    void acceptNewHeader(const QString& letter = QStringLiteral("B"), int year = 1900, int qtr = 1);
    // Starts the run into data entry on a new batch (births 1900, March quarter): the main window active and
    // its general entry box over the first cell, taking the keys.
    bool startDataEntry();
    // Writes a blank one-page scan (300 x 3000 pixels, black and white TIFF) into the home folder as
    // "page.tif" and gives its path; empty when it could not be written.
    static QString writeScanPage();
    // Types rows (columns from 1) into the grid from row 2 and stores them in the work store.
    void putRows(const QList<QStringList>& rows);
    QStringList row(int r) const;

    // Per-user values of section "Startup" and the work store's presence, read afresh from disk.
    static QString startupValue(const QString& key);
    static void setStartupValue(const QString& key, const QString& value);
    static bool workStoreHolds();
    static QStringList logTexts();

    ScriptedPrompter prompts;
    FakeVersionSource version;
    RecordingHelpViewer help;
    // How each run reaches the server (tests point it at a loopback server).
    UploadNetwork network;
    QList<int> ends;

private:
    std::unique_ptr<QuilloApp> m_app;
};
