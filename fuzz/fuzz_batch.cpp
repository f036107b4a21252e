// A batch file from anywhere (shared by a volunteer, downloaded): it is opened as the program opens a batch
// (header lines, then the data lines into the grid), and then saved as the program saves it.
// Properties: no crash or sanitizer report; a batch that opens is saved as at most one file, directly in the
// save folder, under a name that passes Project::IsSafeBatchName and holds no control character; nothing
// is written anywhere else; a refused batch writes nothing at all.
#include "Change_Monitor.h"
#include "DataEntryGlobals.h"
#include "Fakes.h"
#include "FuzzSupport.h"
#include "GridControl.h"
#include "MainWindowServices.h"
#include "Project.h"
#include "ShowStatus.h"
#include "StandInListServices.h"
#include "TextMeasurer.h"
#include "Transcription.h"
#include "VerticalScrollBar.h"
#include "clsEvents.h"

#include <QDir>
#include <QTableView>
#include <memory>

namespace {

class FixedMeasurer : public TextMeasurer
{
public:
    void setFont(const QFont& f) override { m_font = f; }
    QFont font() const override { return m_font; }
    int TextWidth(const QString& text) const override { return 120 * int(text.size()); }

private:
    QFont m_font;
};

// The batch grid as the transcription tests set it up, without a work store.
struct BatchWorld
{
    explicit BatchWorld(const QString& saveDir)
    {
        setLists(&listServices);
        listServices.useProject(&project);
        setShowStatus(&status);
        appEvents().Clear();
        monitor = std::make_unique<Change_Monitor>([] { return lCurRow; }, [] { return false; });
        project.setChangeMonitor(monitor.get());
        project.setGridLayout(&t.layoutInfo());
        project.setSavePath(saveDir);
        project.setSaveAsCodePage(Project::ConstantRolvane);
        project.setInputCodePage(Project::ConstantRolvane);
        project.setRowNumbering(QStringLiteral("0"));
        grid.widget()->resize(800, 400);
        t.setgrid(&grid);
        t.setFrm(&window);
        t.setpic(&measurer);
        t.setScrollBar(&scrollBar);
        t.setChangeMonitor(monitor.get());
        lCurRow = 0;
        iCurCol = 0;
        lEnteredRow = 0;
    }
    ~BatchWorld()
    {
        setLists(nullptr);
        setShowStatus(nullptr);
        appEvents().Clear();
    }
    BatchWorld(const BatchWorld&) = delete;
    BatchWorld& operator=(const BatchWorld&) = delete;

    FuzzPrompter prompts;
    StandInListServices listServices;
    StandInStatus status;
    StandInMainWindowServices window;
    FixedMeasurer measurer;
    PlainScrollBar scrollBar;
    GridControl grid;
    Project project;
    Transcription t{project};
    std::unique_ptr<Change_Monitor> monitor;
};

QString root;
QString inputPath;
QString saveDir;

// A name with folders in it reaches outside the save folder only through folders that exist. They are made
// here, as if they happened to be there, so that a save that climbs out is seen writing outside.
void makeFoldersOnTheWay(const QString& name)
{
    QString at = saveDir;
    const QStringList parts = name.split(QLatin1Char('/'));
    for (int i = 0; i + 1 < parts.size(); ++i) {
        at += QLatin1Char('/') + parts[i];
        if (!parts[i].isEmpty() && parts[i] != QLatin1String(".") && parts[i] != QLatin1String("..") &&
            !parts[i].contains(QChar(0)))
            QDir().mkdir(at);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::startQt();
    static FakePlatform platform;
    // The save folder lies deep enough that a name climbing out of it still lands inside the scratch
    // folder, where it is seen.
    root = Fuzz::scratch() + QStringLiteral("/batch");
    inputPath = root + QStringLiteral("/in/input.KVX");
    saveDir = root + QStringLiteral("/a/b/save");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Fuzz::KeepCurrentFolder keep;
    QDir(root).removeRecursively();
    QDir().mkpath(QFileInfo(inputPath).path());
    QDir().mkpath(saveDir);
    Fuzz::writeFile(inputPath, Fuzz::bytes(data, size));
    QStringList before = Fuzz::tree(root);

    bool opened = false;
    bool saved = false;
    {
        BatchWorld w(saveDir);
        opened = w.t.Restore(inputPath);
        if (opened) {
            makeFoldersOnTheWay(w.project.BatchName());
            before = Fuzz::tree(root);
            saved = w.t.SaveData(false, -10, QString());
        }
    }

    const QStringList after = Fuzz::tree(root);
    if (!opened) {
        Fuzz::check(after == before, "a refused batch wrote files", after.join(QLatin1Char(' ')));
        return 0;
    }
    const QString saveFolder = QDir(root).relativeFilePath(saveDir) + QLatin1Char('/');
    int written = 0;
    for (const QString& path : after) {
        if (before.contains(path))
            continue;
        Fuzz::check(path.startsWith(saveFolder), "a file was written outside the save folder", path);
        const QString name = path.mid(saveFolder.size());
        Fuzz::check(Project::IsSafeBatchName(name) && !name.contains(QLatin1Char('/')),
                    "the batch was saved under an unsafe name", name);
        Fuzz::check(Fuzz::noControlCharacters(name),
                    "the batch was saved under a name with a control character", name);
        ++written;
    }
    // A save that sets the page letter from the first surname renames the batch on the way: it is written
    // under the new name only, never also under the old one.
    Fuzz::check(written <= 1, "one save wrote more than one file", after.join(QLatin1Char(' ')));
    Fuzz::check(!saved || written >= 1, "the save reported success but wrote no file");
    return 0;
}
