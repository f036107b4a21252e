#include "HeaderFormWorld.h"

#include "DataEntryGlobals.h"
#include "SettingsStore.h"
#include "clsEvents.h"
#include "mdINIBas.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTest>

HeaderFormWorld::HeaderFormWorld()
{
    appEvents().Clear();
    setAppServices(&services);
    services.beep = true;
    setLists(&listServices);
    listServices.useProject(&project);

    data = platform.dir() + QStringLiteral("/Quillo_Files");
    files = data + QStringLiteral("/Files");
    output = data + QStringLiteral("/Output");
    for (const QString& folder : {files, output, data + QStringLiteral("/OriginalFiles")})
        QDir().mkpath(folder);
    const QDir defaults(QStringLiteral(QUILLO_SOURCE_DATA_DIR));
    for (const QString& name : defaults.entryList({QStringLiteral("Quillo_*.txt")}, QDir::Files))
        QFile::copy(defaults.filePath(name), files + QLatin1Char('/') + name);
    services.dataPath = data;

    ResetINI();
    project.setDataPath(data);
    project.setFilesPath(files);
    project.Setup();
    project.setSavePath(output);
    project.setBeepit(true);
    project.setHdrX(-1);

    monitor = std::make_unique<Change_Monitor>([] { return lCurRow; }, [] { return false; });
    project.setChangeMonitor(monitor.get());
    project.setGridLayout(&t.layoutInfo());
    grid.widget()->resize(800, 400);
    t.setgrid(&grid);
    t.setFrm(&window);
    t.setpic(&measurer);
    t.setScrollBar(&scrollBar);
    t.setChangeMonitor(monitor.get());
    vorsel = std::make_unique<clsVorsel>(project);
    districts = std::make_unique<Districts>(project);
    lCurRow = 0;
    iCurCol = 0;
}

HeaderFormWorld::~HeaderFormWorld()
{
    form.reset();
    districts.reset();
    vorsel.reset();
    setLists(nullptr);
    setAppServices(nullptr);
    appEvents().Clear();
    ResetINI();
}

void HeaderFormWorld::storedHeader(const QString& letter, int year, int qtr, int vnf)
{
    project.setKVXLetter(letter);
    project.setiYear(year);
    project.setQtr(qtr);
    project.setSourceType(1);
    project.setBatchnumber(105);
    project.setSourceRef(QStringLiteral("F12R3"));
    project.setPage(QStringLiteral("12"));
    project.setPageLetter(QStringLiteral("A"));
    project.setivnf(vnf);
    project.setTranscriber(QStringLiteral("A Transcriber"));
    project.setSyndicate(QStringLiteral("Northshire"));
    project.setemail(QStringLiteral("a@example.org"));
    project.setCommentLine(QStringLiteral("Second fiche"));
    project.setBatchStarted(QDateTime(QDate(2024, 1, 5), QTime(9, 0)));
    project.setBatchModified(QDateTime(QDate(2024, 2, 6), QTime(9, 0)));
    project.setBatchName(project.BuildBatchName());
}

void HeaderFormWorld::layOut(const QList<QStringList>& rows)
{
    t.SetupInputGrid();
    t.AddLine1();
    const EventsOffGuard quiet(appEvents());
    for (int i = 0; i < rows.size(); ++i) {
        const int r = i + 2;
        if (r >= grid.Rows())
            grid.setRows(r + 1);
        for (int c = 0; c < rows[i].size(); ++c)
            grid.setTextMatrix(r, c + 1, rows[i][c]);
    }
}

bool HeaderFormWorld::open(bool editing)
{
    t.bEditing = editing;
    form = std::make_unique<frmHeader>(project, t, *districts, *monitor, *vorsel, host);
    finished = std::make_unique<QSignalSpy>(form.get(), &frmHeader::HeaderFormFinished);
    form->show();
    form->activateWindow();
    return QTest::qWaitForWindowActive(form.get());
}

void HeaderFormWorld::unload()
{
    form->Unload();
}

QComboBox* HeaderFormWorld::list(const char* name) const
{
    return form->findChild<QComboBox*>(QLatin1String(name));
}

QLineEdit* HeaderFormWorld::box(const char* name) const
{
    return form->findChild<QLineEdit*>(QLatin1String(name));
}

QLabel* HeaderFormWorld::label(const char* name) const
{
    return form->findChild<QLabel*>(QLatin1String(name));
}

QPushButton* HeaderFormWorld::button(const char* name) const
{
    return form->findChild<QPushButton*>(QLatin1String(name));
}

QAction* HeaderFormWorld::action(const char* name) const
{
    return form->findChild<QAction*>(QLatin1String(name));
}

bool HeaderFormWorld::focus(QWidget* w) const
{
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    return QTest::qWaitFor([w] { return w->hasFocus(); }, 1000);
}

void HeaderFormWorld::choose(const char* name, int index) const
{
    QComboBox* c = list(name);
    focus(c);
    QTest::keyClick(c, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(c, Qt::Key_Down);
}

void HeaderFormWorld::type(const char* name, const QString& text) const
{
    QLineEdit* e = box(name);
    focus(e);
    e->selectAll();
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    else
        QTest::keyClicks(e, text);
}

void HeaderFormWorld::clickOk() const
{
    QTest::mouseClick(button("cbOk"), Qt::LeftButton);
}

QString HeaderFormWorld::ytq() const
{
    return settingsStore().value(clsVorsel::Application, clsVorsel::Section, clsVorsel::KeyYTQ, QString());
}

QString HeaderFormWorld::savePath(const QString& name) const
{
    return output + QLatin1Char('/') + name;
}
