/*
 * Builds one test fixture that points the shared settings image and event hub at objects it owns,
 * then points a Project at folders under the fake platform's scratch directory. The constructor
 * and destructor both reset the global state, so each test that makes a ProjectWorld starts and
 * ends with an empty image and no installed events.
 */
#pragma once

// A small world for the Project tests: fake desktop services, scripted prompts, an empty settings image,
// a scratch data folder and a Project that uses them.
#include "Fakes.h"
#include "FileRoutines.h"
#include "Project.h"
#include "ScriptedPrompter.h"
#include "clsEvents.h"
#include "mdINIBas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

struct ProjectWorld
{
    FakePlatform platform;
    ScriptedPrompter prompts;
    clsEvents events;
    QString data;
    Project project;

    ProjectWorld()
    {
        // The settings image is process-wide, so it is emptied before this world's Project reads
        // or writes anything.
        ResetINI();
        // The event hub is installed globally as well as on the Project, so code that reaches it
        // either way sees the same suppression state.
        setAppEvents(&events);
        data = platform.dir() + QStringLiteral("/data");
        // mkpath creates the data folder and any missing parents, so tests can write files there
        // at once.
        QDir().mkpath(data);
        project.setEvents(&events);
        project.setDataPath(data);
        project.setFilesPath(BuildPath(data, QStringLiteral("Files")));
        project.setProgramFolder(platform.dir() + QStringLiteral("/program"));
        project.setCommonAppData(platform.dir() + QStringLiteral("/common"));
    }
    ~ProjectWorld()
    {
        ResetINI();
        setAppEvents(nullptr);
    }
    ProjectWorld(const ProjectWorld&) = delete;
    ProjectWorld& operator=(const ProjectWorld&) = delete;

    static void writeFile(const QString& path, const QByteArray& contents)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // An open failure is silently ignored, and the test then finds the file missing or
        // unchanged.
        if (f.open(QIODevice::WriteOnly))
            f.write(contents);
    }
    // A complete header: births of 1911, September quarter, fiche, page 12, letter A.
    static void completeHeader(Project& p)
    {
        p.setKVXLetter(QStringLiteral("B"));
        p.setiYear(1911);
        p.setQtr(3);
        p.setSourceType(1);
        p.setPage(QStringLiteral("12"));
        p.setPageLetter(QStringLiteral("A"));
        p.setivnf(Project::iVNF9z);
        p.setSourceRef(QStringLiteral("F12R3"));
        p.setTranscriber(QStringLiteral("A Transcriber"));
        p.setSyndicate(QStringLiteral("Northshire"));
    }
    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        // Gives an empty array when the file cannot be opened, so a missing file and an empty file
        // compare the same.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
