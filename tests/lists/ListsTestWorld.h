#pragma once

#include "Fakes.h"
#include "Project.h"
#include "ScriptedPrompter.h"

#include <QString>
#include <QStringList>

// A small world for the list tests: fake desktop services, a scripted prompter, and a Project whose data
// folder (with Files, OriginalFiles and Output) lies in a temporary folder.
struct ListsTestWorld
{
    ListsTestWorld();
    ~ListsTestWorld();

    // Sets the batch header: event type (1 births, 2 deaths, 3 marriages), year, quarter, volume format.
    void header(int eventType, int year, int quarter, int vnf);
    // Writes a file in the Files folder: the lines joined by CR LF, with a final CR LF when asked.
    void writeFile(const QString& name, const QStringList& lines, bool finalLineEnd = true) const;
    // Copies a fixture from tests/data/lists into the Files folder.
    void copyFixture(const QString& name, const QString& as = QString()) const;
    // The lines of a file of the Files folder (CR LF or LF line ends), and its raw bytes.
    QStringList readLines(const QString& name) const;
    QByteArray readBytes(const QString& name) const;
    QString filePath(const QString& name) const;

    FakePlatform platform;
    ScriptedPrompter prompter;
    Project project;
    QString data;
    QString files;
    QString originals;
};

// The fixture folder of the list tests.
QString listsFixture(const QString& name);
