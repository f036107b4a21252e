/*
 * Runs the program in-process the way a user would, for the life tests. wipe() empties the test's
 * home, config and runtime folders. run() builds a fresh QuilloApp wired to this world's fake
 * version source, help viewer, upload network, and an end hook that records exit codes. The
 * helpers type into the header form and the grid through real focus and key events. kill() drops a
 * run as a crashed process would, keeping the work store and restoring the settings file's bytes.
 * The static readers load the per-user startup values, the work store and the log from disk on
 * each call.
 */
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

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

LifeWorld::LifeWorld()
{
    // Every world starts from emptied folders, so earlier tests leave nothing behind.
    wipe();
}

LifeWorld::~LifeWorld()
{
    // A run that has not ended is killed, so destruction leaves the work store and the settings
    // file as a crash would.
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
    // The recreated runtime folder is given owner-only read, write and execute.
    QFile::setPermissions(qEnvironmentVariable("XDG_RUNTIME_DIR"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir().mkpath(desktop());
}

QuilloApp& LifeWorld::run(const QString& commandLine)
{
    // The old run is released before the new one is built, and ends is cleared so it holds only
    // the new run's codes.
    m_app.reset();
    ends.clear();
    m_app = std::make_unique<QuilloApp>(commandLine);
    m_app->setVersionSource(&version);
    m_app->setHelpViewer(&help);
    m_app->setUploadNetwork(network);
    // Ending appends the code instead of quitting the test process.
    m_app->setEndHook([this](int code) { ends << code; });
    return *m_app;
}

void LifeWorld::kill()
{
    if (!m_app)
        return;
    // KeepOnRelease is called before the release so the work store survives it.
    if (m_app->oWorkFile)
        m_app->oWorkFile->KeepOnRelease();
    // A killed process writes nothing more: the settings file stays as it was.
    const QString ini = Project::BuildPath(dataFolder(), Project::iniName());
    // The settings bytes are read before the release and written back afterwards, undoing any
    // write the release makes; an absent or empty file is not restored.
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
    // Messages are accepted only during MyMain, which answers the boxes shown at start-up.
    prompts.setAcceptAllMessages(true);
    const bool ok = a.MyMain();
    prompts.setAcceptAllMessages(false);
    // Success needs MyMain to return true and the header form to be shown.
    return ok && a.myFrmHeader() && a.myFrmHeader()->isVisible();
}

namespace {

bool focusOn(QWidget* w)
{
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Waits up to 1000 ms, since the window system may deliver focus late.
    return QTest::qWaitFor([w] { return w->hasFocus(); }, 1000);
}

void choose(frmHeader* form, const char* name, int index)
{
    auto* c = form->findChild<QComboBox*>(QLatin1String(name));
    focusOn(c);
    // Home selects the first entry and each Down moves one on, so index 2 reaches the third item.
    QTest::keyClick(c, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(c, Qt::Key_Down);
}

void type(frmHeader* form, const char* name, const QString& text)
{
    auto* e = form->findChild<QLineEdit*>(QLatin1String(name));
    focusOn(e);
    // The text is selected first so the typed keys replace what the box held.
    e->selectAll();
    QTest::keyClicks(e, text);
}

} // namespace

bool LifeWorld::startDataEntry()
{
    if (!startToHeaderForm())
        return false;
    acceptNewHeader(QStringLiteral("B"), 1900, 1);
    Form1* form = app().MainWindow.get();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form))
        return false;
    // Set_TextBox places the entry box; the wait of up to 2000 ms ends once rtb1 has focus.
    form->Set_TextBox();
    return QTest::qWaitFor([form] { return QApplication::focusWidget() == form->rtb1(); }, 2000);
}

QString LifeWorld::writeScanPage()
{
    QImage img(300, 3000, QImage::Format_Mono);
    img.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // Colour index 0 is white, so fill(0) gives a blank white page.
    img.fill(0);
    const QString page = home() + QStringLiteral("/page.tif");
    return QImageWriter(page, "tiff").write(img) ? page : QString();
}

void LifeWorld::acceptNewHeader(const QString& letter, int year, int qtr)
{
    // The user fills the header form and presses OK; its questions (no submitter) are accepted.
    frmHeader* form = app().myFrmHeader();
    QVERIFY(form);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    const bool acceptAll = prompts.acceptingAll();
    prompts.setAcceptAllMessages(true);
    // The letter's position in "BDM" picks the event, e.g. "D" gives index 1.
    choose(form, "cboEvent", QStringLiteral("BDM").indexOf(letter));
    type(form, "tbYear", QString::number(year));
    // A quarter is chosen only for years before Project::FirstYearNoQtrs; qtr 1 gives index 0.
    if (year < Project::FirstYearNoQtrs)
        choose(form, "cboQuarter", qtr - 1);
    choose(form, "cboSource", 0);
    type(form, "tbBatch", QStringLiteral("7"));
    const auto* vnf = form->findChild<QComboBox*>(QStringLiteral("cboVNF"));
    // The VNF box is set only when it is both enabled and visible.
    if (vnf->isEnabled() && vnf->isVisible())
        choose(form, "cboVNF", 0);
    type(form, "tbPage", QStringLiteral("12"));
    type(form, "tbPageLetter", QStringLiteral("S"));
    type(form, "tbSourceRef", QStringLiteral("F12R3"));
    type(form, "tbName", QStringLiteral("A Transcriber"));
    type(form, "tbSyndicate", QStringLiteral("Northshire"));
    auto* ok = form->findChild<QPushButton*>(QStringLiteral("cbOk"));
    QVERIFY(ok && ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    // QTRY waits until processing OK removes the form; the earlier accept-all setting is restored
    // afterwards.
    QTRY_VERIFY(!app().myFrmHeader());
    prompts.setAcceptAllMessages(acceptAll);
    // Page letter S agrees with the tests' surnames.
    app().oProject->setWrongPageletter(true);
}

void LifeWorld::putRows(const QList<QStringList>& rows)
{
    GridControl& g = app().MainWindow->fgInput();
    {
        // Events are held off only within this block; the work-store save and Changed run after it
        // ends.
        const EventsOffGuard quiet(appEvents());
        for (int i = 0; i < rows.size(); ++i) {
            // Data rows begin at grid row 2, so rows[0] lands in row 2, and the grid grows until r
            // is a valid row.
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
    // Column 0 is skipped, so the list starts at column 1, matching how putRows writes.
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
    // sync writes to disk at once, so the next run reads the value.
    store.sync();
}

bool LifeWorld::workStoreHolds()
{
    // The work store's first header value, as WorkExists reads it.
    JournalSettingsStore store(configFolder());
    const QString section =
        QStringLiteral("WorkFile_%1.%2_").arg(QUILLO_VERSION_MAJOR).arg(QUILLO_VERSION_MINOR) +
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
    // Blank lines are dropped and every kept line is trimmed.
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (!text.isEmpty())
            out << text;
    }
    return out;
}
