#pragma once

#include "Project.h"
#include "Prompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>

// Shared by the benchmarks: a prompter that answers at once, and one widget application for the run.
namespace bench {

// Answers every box with its first button (Yes where there is one); a benchmark never waits on a window.
class SilentPrompter : public Prompter
{
public:
    int messageBox(const QString&, int style, const QString&) override
    {
        const int buttons = style & 0x0F;
        return buttons == YesNo || buttons == YesNoCancel ? Yes : Ok;
    }
    QString customBox(const QString&, int, const QString&, const QStringList& c) override
    {
        return c.value(0);
    }
    bool inputBox(const QString&, const QString&, QString&, int) override { return false; }
    bool passwordBox(const QString&, const QString&, QString&) override { return false; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString folderName(const QString&, const QString&) override { return {}; }
    bool chooseFont(const QString&, QFont&, QColor&) override { return false; }
    bool chooseColour(const QString&, QColor&) override { return false; }
    int popupBox(const QString&, bool question, int) override { return question ? No : Ok; }
    bool choosePrinter(const QString&, QPrinter&) override { return false; }
};

// The one application of the process (offscreen unless a platform is set), made on first use. It is never
// destroyed: as a function's static it was taken down at exit after Qt's own global objects (the input
// devices of the screens the picture benchmarks had shown windows on), and the run ended in a crash.
inline QApplication& application()
{
    static int argc = 1;
    static char name[] = "quillo_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Copies the default district and forename lists into a scratch data folder and points the project at it,
// with a header of 1900 (volume format "9z", the period with the most districts).
inline void setUpDefaultLists(Project& project, const QString& dataPath)
{
    const QString files = dataPath + QStringLiteral("/Files");
    QDir().mkpath(files);
    const QString source = QStringLiteral(QUILLO_SOURCE_DATA_DIR);
    for (const QString& name : QDir(source).entryList({QStringLiteral("Quillo_*.txt")}, QDir::Files))
        QFile::copy(source + QLatin1Char('/') + name, files + QLatin1Char('/') + name);
    project.setDataPath(dataPath);
    project.setFilesPath(files);
    project.Setup();
    project.setKVXType(1);
    project.setiYear(1900);
    project.setQtr(1);
    project.setivnf(Project::iVNF9z);
}

} // namespace bench
