#include "LifeWorld.h"

#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "Form1.h"
#include "GridControl.h"
#include "IniSettingsStore.h"
#include "JournalSettingsStore.h"
#include "Logging.h"
#include "Project.h"
#include "SystemInfo.h"
#include "Transcription.h"
#include "clsEvents.h"
#include "clsWorkFile.h"
#include "frmHeader.h"

#include <QDir>
#include <QFile>
#include <QTest>

LifeWorld::LifeWorld()
{
    wipe();
}

LifeWorld::~LifeWorld()
{
    if (m_app && !m_app->Ended())
        kill();
    m_app.reset();
}

QString LifeWorld::home()
{
    return QDir::homePath();
}

QString LifeWorld::configFolder()
{
    return IniSettingsStore::userFolder();
}

void LifeWorld::wipe()
{
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = qEnvironmentVariable(var);
        // Never a real user's folders: the tests wipe them.
        if (!folder.contains(QLatin1String("/tests/life/")))
            qFatal("%s is not a test folder: run these tests through ctest", var);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
    QFile::setPermissions(qEnvironmentVariable("XDG_RUNTIME_DIR"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir().mkpath(desktop());
}

QuilloApp& LifeWorld::run(const QString& commandLine)
{
    m_app.reset();
    ends.clear();
    m_app = std::make_unique<QuilloApp>(commandLine);
    m_app->setVersionSource(&version);
    m_app->setHelpViewer(&help);
    m_app->setEndHook([this](int code) { ends << code; });
    return *m_app;
}

void LifeWorld::kill()
{
    if (!m_app)
        return;
    if (m_app->oWorkFile)
        m_app->oWorkFile->KeepOnRelease();
    // A killed process writes nothing more: the settings file stays as it was.
    const QString ini = Project::BuildPath(dataFolder(), Project::iniName());
    const QByteArray before = QFile::exists(ini) ? [&] {
        QFile f(ini);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }()
                                                 : QByteArray();
    m_app.reset();
    if (!before.isEmpty()) {
        QFile f(ini);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(before);
    }
}

bool LifeWorld::startToHeaderForm(const QString& commandLine)
{
    QuilloApp& a = run(commandLine);
    prompts.setAcceptAllMessages(true);
    const bool ok = a.MyMain();
    prompts.setAcceptAllMessages(false);
    return ok && a.myFrmHeader && a.myFrmHeader->isVisible();
}

void LifeWorld::acceptNewHeader(const QString& letter, int year, int qtr)
{
    Project& p = *app().oProject;
    p.setKVXLetter(letter);
    p.setiYear(year);
    p.setQtr(qtr);
    p.setSourceType(1);
    p.setSourceRef(QStringLiteral("F12R3"));
    p.setPage(QStringLiteral("12"));
    p.setPageLetter(QStringLiteral("S"));
    p.setWrongPageletter(true);
    p.setivnf(1);
    p.setBatchnumber(7);
    p.setTranscriber(QStringLiteral("A Transcriber"));
    p.setSyndicate(QStringLiteral("Northshire"));
    p.setBatchStarted(QDateTime(QDate(2024, 1, 5), QTime(9, 0)));
    p.setBatchName(p.BuildBatchName());
    app().HeaderFormFinished(frmHeader::hrNewHeaderOk);
}

void LifeWorld::putRows(const QList<QStringList>& rows)
{
    GridControl& g = app().MainWindow->fgInput();
    {
        const EventsOffGuard quiet(appEvents());
        for (int i = 0; i < rows.size(); ++i) {
            const int r = i + 2;
            if (r >= g.Rows())
                g.setRows(r + 1);
            for (int c = 0; c < rows[i].size(); ++c)
                g.setTextMatrix(r, c + 1, rows[i][c]);
        }
        app().oTranscription->RenumberAllRows(2);
    }
    app().oWorkFile->SaveGridToWork();
    app().oChangeMonitor->Changed();
}

QStringList LifeWorld::row(int r) const
{
    QStringList out;
    const GridControl& g = m_app->MainWindow->fgInput();
    for (int c = 1; c < g.Cols(); ++c)
        out << g.TextMatrix(r, c);
    return out;
}

QString LifeWorld::startupValue(const QString& key)
{
    IniSettingsStore store(configFolder());
    return store.value(AppTitle, QStringLiteral("Startup_") + systemInfo().userName(), key,
                       QStringLiteral("<none>"));
}

void LifeWorld::setStartupValue(const QString& key, const QString& value)
{
    IniSettingsStore store(configFolder());
    store.setValue(AppTitle, QStringLiteral("Startup_") + systemInfo().userName(), key, value);
    store.sync();
}

bool LifeWorld::workStoreHolds()
{
    // The work store's first header value, as WorkExists reads it.
    JournalSettingsStore store(configFolder());
    const QString section = QStringLiteral("WorkFile_%1.%2_").arg(QUILLO_VERSION_MAJOR).arg(QUILLO_VERSION_MINOR) +
                            systemInfo().userName();
    const QString h1 = store.value(AppTitle, section, QStringLiteral("H1"));
    return !h1.isEmpty() && h1 != QLatin1String("??");
}

QStringList LifeWorld::logTexts()
{
    QFile f(Project::BuildPath(dataFolder(), LogFileName));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (!text.isEmpty())
            out << text;
    }
    return out;
}
