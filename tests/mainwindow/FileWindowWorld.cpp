/*
 * Builds a main window in data entry on a births batch, with list files copied from the source
 * data folder and every header value set on the project before the batch name is built from them.
 * The district list, companion values and recent-file list are made on that project and handed to
 * the window in start(), which also marks the started batch as saved. saveOtherPage() writes a
 * second batch file through the same grid and then puts page 12 back, so it must run before
 * start(). The other helpers reach the window's menu actions and header form by object name.
 */
#include "FileWindowWorld.h"

#include "DataEntryGlobals.h"
#include "Form1.h"
#include "PrinterChoice.h"
#include "clsEvents.h"
#include "frmHeader.h"
#include "mdINIBas.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

FileWindowWorld::FileWindowWorld()
{
    // The shutdown object is the global services from here on, and its work pointer lets a raised
    // error delete the window's work store.
    setAppServices(&shutdown);
    shutdown.work = w.work.get();
    Project& p = w.project;
    const QString files = w.platform.dir() + QStringLiteral("/Files");
    QDir().mkpath(files);
    const QDir defaults(QStringLiteral(QUILLO_SOURCE_DATA_DIR));
    // QFile::copy does not overwrite an existing target, so any list file already in the folder is
    // kept.
    for (const QString& name : defaults.entryList({QStringLiteral("Quillo_*.txt")}, QDir::Files))
        QFile::copy(defaults.filePath(name), files + QLatin1Char('/') + name);
    p.setFilesPath(files);
    // The settings as a new data folder has them (the supplementary list paths among them), then the batch.
    const QString save = p.SavePath();
    ResetINI();
    p.Setup();
    p.setSavePath(save);
    p.setSaveAsCodePage(Project::ConstantRolvane);
    p.setInputCodePage(Project::ConstantRolvane);
    p.setRowNumbering(QStringLiteral("0"));
    p.setSurnameCase(QStringLiteral("U"));
    p.setMotherNameCase(QStringLiteral("U"));
    p.setSpouseNameCase(QStringLiteral("U"));
    p.setKVXLetter(QStringLiteral("B"));
    p.setiYear(1911);
    p.setQtr(3);
    p.setSourceType(1);
    p.setSourceRef(QStringLiteral("F12R3"));
    p.setPage(QStringLiteral("12"));
    p.setPageLetter(QStringLiteral("A"));
    p.setivnf(1);
    p.setBatchnumber(105);
    p.setTranscriber(QStringLiteral("A Transcriber"));
    p.setSyndicate(QStringLiteral("Northshire"));
    p.setemail(QStringLiteral("a@example.org"));
    p.setBatchStarted(QDateTime(QDate(2024, 1, 5), QTime(9, 0)));
    p.setWrongPageletter(false);
    p.setPageNumberLength(4);
    // Built only after every value it draws on is set; with page length 4, page "12" is padded to
    // "0012".
    p.setBatchName(p.BuildBatchName());
    p.setHdrX(-1);
    districts = std::make_unique<Districts>(p);
    vorsel = std::make_unique<clsVorsel>(p);
    recent = std::make_unique<Recent_files>(p);
    w.form->printerChoice().setUseSystemPrinters(false);
}

FileWindowWorld::~FileWindowWorld()
{
    // The global services are cleared before the members are destroyed, and ResetINI keeps this
    // test's settings from reaching the next one.
    setAppServices(nullptr);
    ResetINI();
}

QString FileWindowWorld::saveOtherPage(const QString& page, const QList<QStringList>& rows)
{
    Project& p = w.project;
    w.t.SetupInputGrid();
    w.t.AddLine1();
    GridControl& g = w.form->fgInput();
    {
        // Events stay off only inside this block, so filling the cells raises none, but the save
        // below runs with events on.
        const EventsOffGuard quiet(appEvents());
        // Data starts at grid row 2 and column 1; two rows of data give 4 grid rows.
        g.setRows(rows.size() + 2);
        for (int i = 0; i < rows.size(); ++i)
            for (int c = 0; c < rows[i].size(); ++c)
                g.setTextMatrix(i + 2, c + 1, rows[i][c]);
    }
    p.setPage(page);
    p.setBatchName(p.BuildBatchName());
    // The path is taken after the name is rebuilt with the other page, so it names that page's
    // file.
    const QString path = savePath(p.BatchName());
    w.t.SaveData(false, -10, QString());
    // Page 12 and its name are restored, so a later start() works on the main batch.
    p.setPage(QStringLiteral("12"));
    p.setBatchName(p.BuildBatchName());
    return path;
}

bool FileWindowWorld::start(const QList<QStringList>& rows)
{
    // The services must be set before w.start so that the window's file commands have them from
    // the first moment.
    w.form->setFileServices(*recent, *districts, *vorsel);
    const bool started = w.start(rows);
    w.monitor->DataSaved();
    return started;
}

QAction* FileWindowWorld::item(const char* name) const
{
    return w.form->menuItem(QLatin1String(name));
}

void FileWindowWorld::trigger(const char* name)
{
    QAction* a = item(name);
    // On failure QVERIFY2 returns from this function, so no action is triggered, and the name
    // appears in the test log.
    QVERIFY2(a, name);
    a->trigger();
}

template <class T> T* FileWindowWorld::headerControl(const char* name) const
{
    frmHeader* f = w.form->myFrmHeader();
    // Null while no header form is open.
    return f ? f->findChild<T*>(QLatin1String(name)) : nullptr;
}
// The template is defined here, so only these two instantiations can be used from other files.
template QPushButton* FileWindowWorld::headerControl<QPushButton>(const char*) const;
template QLineEdit* FileWindowWorld::headerControl<QLineEdit>(const char*) const;

void FileWindowWorld::clickHeader(const char* button)
{
    QPushButton* b = headerControl<QPushButton>(button);
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

bool FileWindowWorld::headerDone()
{
    // Polls until the window has let its header form go; false after 3000 ms.
    return QTest::qWaitFor([this] { return w.form->myFrmHeader() == nullptr; }, 3000);
}

QString FileWindowWorld::savePath(const QString& name) const
{
    return w.project.SavePath() + QLatin1Char('/') + name;
}

bool FileWindowWorld::workStoreHolds() const
{
    return w.work->WorkExists();
}
