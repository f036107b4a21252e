/*
 * Runs whole data-entry sessions against a fake platform whose stored settings point the data path
 * at a folder inside the fake's own directory. init builds a fresh platform and scripted prompter
 * for each test and clears the application event list. cleanup drops the prompter, then the
 * platform, and clears the list again, so no test sees another's settings, prompts or events. The
 * tests cover a fresh start, closing with a save, and an abandoned session whose rows the next
 * session brings back.
 */
#include "DataEntryGlobals.h"
#include "DataEntrySession.h"
#include "EntryTextBox.h"
#include "Fakes.h"
#include "Form1.h"
#include "GridControl.h"
#include "ScriptedPrompter.h"
#include "TestRegistry.h"
#include "clsEvents.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <memory>

// The program from start-up into data entry and out again, on a data folder of its own.
class TestDataEntrySession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void startsIntoDataEntryOnANewBatch();
    void closingAsksToSaveAndEndsCleanly();
    void aKilledRunsRowsComeBack();

private:
    // The data folder written into the settings by init; the checks below look for created folders
    // and saved files under it.
    QString dataFolder() const { return m_platform->dir() + QStringLiteral("/Quillo_Files"); }
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<ScriptedPrompter> m_prompts;
};

void TestDataEntrySession::init()
{
    m_platform = std::make_unique<FakePlatform>();
    m_prompts = std::make_unique<ScriptedPrompter>();
    appEvents().Clear();
    m_platform->store->setValue(QStringLiteral("Quillo"), QStringLiteral("Startup_tester"),
                                QStringLiteral("DataPath"), dataFolder());
}

void TestDataEntrySession::cleanup()
{
    m_prompts.reset();
    m_platform.reset();
    appEvents().Clear();
}

void TestDataEntrySession::startsIntoDataEntryOnANewBatch()
{
    DataEntrySession session;
    QVERIFY(session.Start());
    Form1* form = session.window();
    QVERIFY(QTest::qWaitForWindowActive(form));
    // A new batch opens on row 2, column 1, with the entry box focused, the Files folder created
    // and no prompt shown.
    QCOMPARE(lCurRow, 2);
    QCOMPARE(iCurCol, 1);
    QCOMPARE(QApplication::focusWidget(), form->rtb1());
    QVERIFY(QDir(dataFolder() + QStringLiteral("/Files")).exists());
    QVERIFY(form->windowTitle().endsWith(QLatin1String(".KVX")));
    QCOMPARE(m_prompts->prompts().size(), 0);
}

void TestDataEntrySession::closingAsksToSaveAndEndsCleanly()
{
    DataEntrySession session;
    QVERIFY(session.Start());
    Form1* form = session.window();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("smith"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The typed "smith" is stored as "Smith" once Tab leaves the cell.
    QCOMPARE(form->fgInput().TextMatrix(2, 1), QStringLiteral("Smith"));
    const QString workSection = QStringLiteral("WorkFile_1.0_tester");
    // While editing, the journal holds keys for the work-file section; after a clean close they
    // must be gone.
    QVERIFY(!m_platform->journal->keys(QStringLiteral("Quillo"), workSection).isEmpty());
    // Answers are used in order: Yes to the save question, then Ok to the report that follows it.
    m_prompts->answer(Prompter::Yes).answer(Prompter::Ok); // save, then the save report
    form->close();
    QCOMPARE(m_prompts->texts().value(0), QStringLiteral("Do you want to Save your changes first?"));
    QVERIFY(m_prompts->texts().value(1).startsWith(QLatin1String("Your file has been saved.")));
    QCOMPARE(m_prompts->pending(), 0);
    const QStringList saved = QDir(dataFolder() + QStringLiteral("/Output")).entryList({"*.KVX"});
    QCOMPARE(saved.size(), 1);
    // The batch ended cleanly: no crash-recovery copy is left.
    const QStringList left = m_platform->journal->keys(QStringLiteral("Quillo"), workSection);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
}

void TestDataEntrySession::aKilledRunsRowsComeBack()
{
    {
        // A run that is killed: nothing of it is cleaned up.
        auto* killed = new DataEntrySession;
        QVERIFY(killed->Start());
        QVERIFY(QTest::qWaitForWindowActive(killed->window()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("smith"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("John"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(lCurRow, 3);
        // The session is leaked and its window only hidden, so nothing clears the journal as a
        // close would.
        killed->window()->DontCallError = true;
        killed->window()->hide();
        // left alive on purpose, like the killed process's memory
    }
    // Events left by the abandoned session are cleared before the next one starts.
    appEvents().Clear();
    DataEntrySession next;
    QVERIFY(next.Start());
    // Both values typed before the abandonment, "smith" already capitalised, reappear in row 2 of
    // the new session.
    QCOMPARE(next.window()->fgInput().TextMatrix(2, 1), QStringLiteral("Smith"));
    QCOMPARE(next.window()->fgInput().TextMatrix(2, 2), QStringLiteral("John"));
}

QUILLO_TEST_CLASS(TestDataEntrySession)
#include "tst_DataEntrySession.moc"
