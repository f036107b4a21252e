#pragma once

#include "AppServices.h"
#include "Fakes.h"
#include "Project.h"
#include "ScriptedPrompter.h"

#include <QString>
#include <QStringList>

// A world for the start-up tests: fake desktop services, a scripted prompter, application services whose
// data folder is the test's folder (so the log lands there), and a Project.
struct AppTestWorld
{
    AppTestWorld();
    ~AppTestWorld();

    // The test's data folder (not created).
    QString base() const { return platform.dir() + QStringLiteral("/Quillo_Files"); }
    // The fixture folder of default files, and the program's real default data folder.
    static QString fixtureDefaults();
    static QString realDefaults();
    // The paths of the 15 files a repair writes, in the order it writes them.
    QStringList fifteenFiles(const QString& folder) const;
    // The lines of the log file in the folder, each without its time.
    QStringList logTexts(const QString& folder) const;

    static QByteArray bytes(const QString& path);
    static void write(const QString& path, const QByteArray& bytes);

    FakePlatform platform;
    ScriptedPrompter prompter;
    StandInAppServices services;
    Project project;
};

// The seven data files, in the order they are written.
QStringList sevenDataFiles();
