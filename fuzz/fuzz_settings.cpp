// The settings file "Quilloini.txt", as the program reads it at start-up (it may have been edited by hand,
// copied from another machine or cut short).
// Properties: no crash or sanitizer report; the batch name it names passes Project::IsSafeBatchName; and
// the settings are written back so that they read the same: the file written from what was read, read and
// written again, comes out byte for byte the same.
#include "Fakes.h"
#include "FileRoutines.h"
#include "FuzzSupport.h"
#include "Project.h"
#include "clsEvents.h"
#include "mdINIBas.h"

#include <QDir>
#include <QFile>

namespace {

QString dataDir;
QString rewritten;

// Loads the settings file of the data folder into a new Project, as start-up does, and writes what was
// loaded to `out`. The batch name loaded is given back.
QByteArray loadAndWrite(QString& batchName)
{
    ResetINI();
    clsEvents events;
    setAppEvents(&events);
    QByteArray bytes;
    {
        Project project;
        project.setEvents(&events);
        project.setDataPath(dataDir);
        project.setFilesPath(BuildPath(dataDir, QStringLiteral("Files")));
        project.Setup();
        batchName = project.BatchName();
        project.SetRegistryValues();
        QFile::remove(rewritten);
        Fuzz::check(SaveiniFile(rewritten), "the settings could not be written");
        QFile f(rewritten);
        Fuzz::check(f.open(QIODevice::ReadOnly), "the settings written cannot be read");
        bytes = f.readAll();
    }
    ResetINI();
    setAppEvents(nullptr);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::startQt();
    static FakePlatform platform;
    static FuzzPrompter prompts;
    dataDir = Fuzz::scratch() + QStringLiteral("/settings/data");
    rewritten = Fuzz::scratch() + QStringLiteral("/settings/rewritten.txt");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Fuzz::KeepCurrentFolder keep;
    QDir(dataDir).removeRecursively();
    QDir().mkpath(BuildPath(dataDir, QStringLiteral("Files")));
    const QString settings = BuildPath(dataDir, Project::iniName());
    Fuzz::writeFile(settings, Fuzz::bytes(data, size));

    QString name;
    const QByteArray first = loadAndWrite(name);
    Fuzz::check(name.isEmpty() || Project::IsSafeBatchName(name), "the settings name an unsafe batch", name);

    // What was written is read as the settings file of the next start.
    Fuzz::writeFile(settings, first);
    QString nameAgain;
    const QByteArray second = loadAndWrite(nameAgain);
    Fuzz::check(nameAgain == name, "the batch name changed on the way through the settings file",
                name + QStringLiteral(" -> ") + nameAgain);
    if (second != first) {
        const QList<QByteArray> a = first.split('\n');
        const QList<QByteArray> b = second.split('\n');
        QString where;
        for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
            const QByteArray x = a.value(i), y = b.value(i);
            if (x != y) {
                where = QStringLiteral("line %1: %2 -> %3")
                            .arg(i + 1)
                            .arg(QString::fromLatin1(x.toPercentEncoding(" =[]")),
                                 QString::fromLatin1(y.toPercentEncoding(" =[]")));
                break;
            }
        }
        Fuzz::fail("the settings read back differently from how they were written", where);
    }
    return 0;
}
