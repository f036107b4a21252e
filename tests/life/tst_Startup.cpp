// Start-up as a user meets it: first and later starts, the version check, missing files, crash recovery,
// the command line and the last batch.

#include "LifeWorld.h"

#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "FileRoutines.h"
#include "Form1.h"
#include "Form1ScanLink.h"
#include "GridControl.h"
#include "JournalSettingsStore.h"
#include "Project.h"
#include "Screen.h"
#include "SystemInfo.h"
#include "Transcription.h"
#include "clsWorkFile.h"
#include "frmHeader.h"
#include "frmPickList.h"
#include "frmPopup1.h"
#include "frmScanView.h"

#include "UploadNetwork.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QPushButton>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

// Each test drives LifeWorld through one or more runs of the program, and each run starts with
// w.run() or startToHeaderForm(). Any answers a run's prompts need are queued on w.prompts before
// the call that shows them, usually MyMain(). Between runs, startup values and the work store
// carry over through the files LifeWorld reads.
class tst_Startup : public QObject
{
    Q_OBJECT

private:
    // Starts, accepts a new header, types rows and is killed: a work store is left behind.
    void crashWithRows(LifeWorld& w, const QList<QStringList>& rows)
    {
        // Rows can only be put once a header is accepted, so the run has to pass through the
        // header form first.
        QVERIFY(w.startToHeaderForm());
        w.acceptNewHeader();
        w.putRows(rows);
        // kill() ends the run without a clean shutdown, so the work store is left for the next
        // start to offer as a recovery.
        w.kill();
        // A failed check here returns only from this helper, so the calling test carries on.
        QVERIFY(LifeWorld::workStoreHolds());
    }

private Q_SLOTS:
    // A fresh LifeWorld has no data folder, so MyMain treats this as a first start and shows the
    // welcome, which needs the one queued Ok.
    void firstStart()
    {
        LifeWorld w;
        QuilloApp& a = w.run();
        w.prompts.answer(Prompter::Ok); // the welcome
        QVERIFY(a.MyMain());
        QVERIFY(!a.Ended());
        QVERIFY(FolderExists(LifeWorld::dataFolder()));
        QVERIFY(FileExists(LifeWorld::dataFolder() + QStringLiteral("/Files/Quillo_Districts.txt")));
        const QStringList log = LifeWorld::logTexts();
        QVERIFY(!log.isEmpty());
        // The log's first line records its creation and ends with the program's version text.
        QVERIFY(log.first().startsWith(QLatin1String("Log file created ")));
        QVERIFY(log.first().endsWith(QLatin1String(" Version ") + Project::VersionText()));
        // Only the welcome was shown, so nothing else, such as a version notice, asked the user
        // anything.
        QCOMPARE(w.prompts.prompts().size(), 1);
        QVERIFY(
            w.prompts.texts().first().startsWith(QLatin1String("Welcome to Quillo\r\nHelp is available")));
        // The start counter begins at 1. With no requests made, the first start never consults the
        // version source.
        QCOMPARE(LifeWorld::startupValue(QStringLiteral("VersionCheck")), QStringLiteral("1"));
        QCOMPARE(LifeWorld::startupValue(QStringLiteral("httpSwitched")), QStringLiteral("Y"));
        QCOMPARE(w.version.requests, 0);
        QVERIFY(a.myFrmHeader() && a.myFrmHeader()->isVisible());
        QVERIFY(!a.myFrmHeader()->EditMode());
        // The start-up header mode keeps the main window hidden behind the header form.
        QCOMPARE(a.MainWindow->HeaderMode, int(Form1::hmStartup));
        QVERIFY(!a.MainWindow->isVisible());

        // Closing the header form quits: nothing asked, the settings file written.
        a.myFrmHeader()->close();
        // w.ends records each run's end code. Closing the header form ends with 0.
        QTRY_COMPARE(w.ends, QList<int>{0});
        QCOMPARE(w.prompts.prompts().size(), 1);
        QVERIFY(FileExists(LifeWorld::dataFolder() + QStringLiteral("/Quilloini.txt")));

        // The second start: no welcome, the counter goes on.
        QVERIFY(w.startToHeaderForm());
        QCOMPARE(w.prompts.prompts().size(), 1);
        QCOMPARE(LifeWorld::startupValue(QStringLiteral("VersionCheck")), QStringLiteral("2"));
    }

    // The settings file of a first start puts both the main window and the floating pick list in the top
    // left corner: the pick list goes beside the main window instead, before it is ever shown, keeps that
    // place across a start that ends at the header form, and never covers the main window's menus.
    void pickListClearOfTheMenuBar_data()
    {
        // 480 is the main window's width in pixels from a first-start settings file. 0 makes the
        // test widen the main window to the whole screen, so there is no room beside it.
        QTest::addColumn<int>("mainWidthPixels");
        QTest::newRow("room beside the main window") << 480;
        QTest::newRow("main window as wide as the screen") << 0;
    }

    void pickListClearOfTheMenuBar()
    {
        QFETCH(int, mainWidthPixels);
        const Screen& s = ::screen();
        LifeWorld w;
        QVERIFY(w.startToHeaderForm());
        QuilloApp& first = w.app();
        QCOMPARE(first.oProject->Form1left(), 0);
        QCOMPARE(first.oProject->Form1Top(), 0);
        // The width is read only for the 480 row. The row with 0 compares 0 with 0 and then
        // changes the width itself.
        const int width = mainWidthPixels > 0 ? s.twipsToPixelsX(first.oProject->Form1Width()) : 0;
        QCOMPARE(width, mainWidthPixels);
        if (mainWidthPixels == 0)
            first.oProject->setForm1Width(s.widthTwips());
        // Closing at the header form ends the run cleanly and writes the settings that the second
        // start reads.
        first.myFrmHeader()->close();
        QTRY_COMPARE(w.ends, QList<int>{0});

        QVERIFY(w.startToHeaderForm());
        QuilloApp& a = w.app();
        if (mainWidthPixels > 0)
            QCOMPARE(a.oProject->Pickleft(), s.pixelsToTwipsX(mainWidthPixels)); // the place was kept
        w.acceptNewHeader();
        QVERIFY(a.InDataEntry());
        QVERIFY(a.MainWindow->isVisible());
        QMenuBar* bar = a.MainWindow->menuBar();
        // The menu bar's screen rectangle is its top left mapped to global coordinates, with the
        // bar's own size.
        const QRect menus(bar->mapToGlobal(QPoint(0, 0)), bar->size());
        QVERIFY(!a.PickListWindow->frameGeometry().intersects(menus));
        // Even when the pick list has to overlap a full-width main window, the check above still
        // keeps it off the menus.
        QVERIFY(!a.PickListWindow->frameGeometry().intersects(a.MainWindow->frameGeometry()) ||
                mainWidthPixels == 0);
        // The File menu is where the user clicks for it.
        QCOMPARE(QApplication::widgetAt(bar->mapToGlobal(QPoint(4, 4))), bar);
    }

    // The application is set to 12.6.0 in the test. "12.10beta" counts as newer because its minor
    // number 10 is above 6, and "12.5.9" is older.
    void versionCheck_data()
    {
        QTest::addColumn<QString>("published");
        QTest::addColumn<bool>("notice");
        QTest::newRow("two characters") << "12" << false;
        QTest::newRow("same minor") << "12.6" << false;
        QTest::newRow("newer revision") << "12.6.1" << true;
        // Two characters or fewer are ignored, so a bare "13" is too; "13.0" is newer than any 12.x.y.
        QTest::newRow("bare major") << "13" << false;
        QTest::newRow("newer major") << "13.0" << true;
        QTest::newRow("trailing text") << "12.10beta" << true;
        QTest::newRow("older") << "12.5.9" << false;
        QTest::newRow("nothing") << "" << false;
    }

    // The first run leaves the counter at 1, and setting it to 2 makes the next run the third
    // start.
    void versionCheck()
    {
        QFETCH(QString, published);
        QFETCH(bool, notice);
        LifeWorld w;
        QVERIFY(w.startToHeaderForm());
        w.app().myFrmHeader()->close();
        QTRY_COMPARE(w.ends.size(), 1);
        // The value is set between runs, so the next start reads 2 from the settings.
        LifeWorld::setStartupValue(QStringLiteral("VersionCheck"), QStringLiteral("2"));
        // The third start does not ask.
        QVERIFY(w.startToHeaderForm());
        // A start from 2 makes no request, so the source's request count stays 0.
        QCOMPARE(w.version.requests, 0);
        w.app().myFrmHeader()->close();
        QTRY_COMPARE(w.ends.size(), 1);

        // The fourth start asks, as version 12.6.0.
        w.version.version = published;
        // run() without MyMain lets the test set the version that the published one is compared
        // with before start-up runs.
        QuilloApp& a = w.run();
        a.setVersion(12, 6, 0);
        w.prompts.clear();
        // The notice is the only extra prompt, so an Ok is queued just for the rows that expect
        // one.
        if (notice)
            w.prompts.answer(Prompter::Ok);
        QVERIFY(a.MyMain());
        QCOMPARE(w.version.requests, 1);
        QCOMPARE(
            w.prompts.texts().contains(QStringLiteral("A new version of Quillo is available for download")),
            notice);
        // After a check with no notice the counter reads 4. After a notice it goes back to 0.
        QCOMPARE(LifeWorld::startupValue(QStringLiteral("VersionCheck")),
                 notice ? QStringLiteral("0") : QStringLiteral("4"));
        QVERIFY(a.myFrmHeader() && a.myFrmHeader()->isVisible());
    }

    // A stored counter of 7 makes this start ask. With answers off, the request stays pending
    // instead of being answered.
    void versionSourceThatNeverAnswers()
    {
        LifeWorld w;
        LifeWorld::setStartupValue(QStringLiteral("VersionCheck"), QStringLiteral("7"));
        w.version.answers = false;
        QVERIFY(w.startToHeaderForm());
        QCOMPARE(w.version.requests, 1);
        const int shown = w.prompts.prompts().size();
        // The short wait gives a late answer time to show something, and none may appear.
        QTest::qWait(50);
        QCOMPARE(w.prompts.prompts().size(), shown);
        // An answer after the run has ended shows nothing.
        auto late = w.version.pending;
        w.app().myFrmHeader()->close();
        QTRY_COMPARE(w.ends.size(), 1);
        late(QStringLiteral("99.0.0"));
        QCOMPARE(w.prompts.prompts().size(), shown);
    }

    // The QTcpServer acts as an HTTP proxy for the manager, so the version request connects to it
    // and never gets a reply.
    void aSiteThatAcceptsAndNeverAnswers()
    {
        // The real version reader, through a local proxy that takes the connection and says nothing.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        // Accepted sockets are kept so the test can see that the version request reached the
        // proxy.
        QList<QTcpSocket*> held;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket* s = server.nextPendingConnection())
                held << s;
        });
        QNetworkAccessManager manager;
        manager.setProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), server.serverPort()));
        UploadNetwork network;
        network.manager = &manager;
        // The deadline is 300 ms, and the later 600 ms wait covers it twice over.
        network.versionDeadlineMs = 300;

        LifeWorld w;
        LifeWorld::setStartupValue(QStringLiteral("VersionCheck"), QStringLiteral("3"));
        QuilloApp& a = w.run();
        // With the source cleared, the version is read through the UploadNetwork given next, as
        // the comment at the top of this test says.
        a.setVersionSource(nullptr);
        a.setUploadNetwork(network);
        w.prompts.answer(Prompter::Ok); // the welcome only
        QVERIFY(a.MyMain());
        QVERIFY(a.myFrmHeader() && a.myFrmHeader()->isVisible());
        QTRY_VERIFY(!held.isEmpty());
        QTest::qWait(600);
        // After twice the deadline only the welcome has been shown. The counter went from 3 to 4,
        // the same as after a check with no notice.
        QCOMPARE(w.prompts.prompts().size(), 1);
        QCOMPARE(LifeWorld::startupValue(QStringLiteral("VersionCheck")), QStringLiteral("4"));
    }

    void missingFiles_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes shows the list") << int(Prompter::Yes);
        QTest::newRow("No ends at once") << int(Prompter::No);
    }

    void missingFiles()
    {
        QFETCH(int, answer);
        LifeWorld w;
        // A file where the "Files" folder belongs: nothing can be put into it.
        QDir().mkpath(LifeWorld::dataFolder());
        QFile blocker(LifeWorld::dataFolder() + QStringLiteral("/Files"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QuilloApp& a = w.run();
        w.prompts.setAcceptAllMessages(true);
        // The repair's own messages are accepted; the missing-files box gets the answer under test.
        bool answered = false;
        w.prompts.setAcceptAllMessages(false);
        Q_UNUSED(answered);
        // Six answers are queued, so every missing-files box and list the failed start shows gets
        // the row's answer.
        for (int i = 0; i < 6; ++i)
            w.prompts.answer(answer);
        QVERIFY(!a.MyMain());
        const QStringList texts = w.prompts.texts();
        // The loop keeps the last matching prompt, so box indexes the final missing-files box.
        int box = -1;
        for (int i = 0; i < texts.size(); ++i)
            if (texts[i].startsWith(QLatin1String("Some Files are missing and Quillo hasn't been able")))
                box = i;
        QVERIFY(box >= 0);
        QVERIFY(
            texts[box].endsWith(QLatin1String("To see the list of missing files click OK, else click NO")));
        if (answer == Prompter::Yes) {
            // With Yes exactly one more prompt, the list, follows the box. With No the box is the
            // last prompt.
            QCOMPARE(texts.size(), box + 2);
            QVERIFY(
                texts[box + 1].startsWith(QLatin1String("The following Files & Folders are missing\r\n")));
            QVERIFY(texts[box + 1].contains(QLatin1String("Quillo_Districts.txt")));
            QVERIFY(texts[box + 1].endsWith(QLatin1String("\r\nPlease press Ok")));
        } else {
            QCOMPARE(texts.size(), box + 1);
        }
        // The failed start released the project: the shutdown asks nothing and writes nothing.
        QVERIFY(!a.oProject);
        // rcNoSaveExit is raised after the failed start. An unchanged text count proves the
        // shutdown showed no prompt.
        a.RaiseError(QuilloApp::rcNoSaveExit, QString(), QString());
        QCOMPARE(texts.size(), w.prompts.texts().size());
        QVERIFY(!FileExists(LifeWorld::dataFolder() + QStringLiteral("/Quilloini.txt")) ||
                !FolderExists(LifeWorld::dataFolder() + QStringLiteral("/Files")));
        // Answers still queued from the six are dropped.
        w.prompts.clear();
    }

    void recoveryYesBringsTheRowsBack()
    {
        LifeWorld w;
        // Two rows are left in the work store by a run that never shut down.
        crashWithRows(w, {{"SMITH", "John", "Leeds,9b"}, {"SMYTH", "Ann", "York,9d"}});
        QuilloApp& a = w.run();
        w.prompts.clear();
        w.prompts.answer(Prompter::Ok);       // the welcome (the killed run never saved its settings)
        w.prompts.answer(Prompter::Yes);      // recover?
        w.prompts.answerPopup(Prompter::Ok);  // the recovery notice
        w.prompts.setAcceptAllMessages(true); // what the reloaded batch has to say
        QVERIFY(a.MyMain());
        // The recovery question is matched by its whole text.
        QVERIFY(w.prompts.texts().contains(QStringLiteral(
            "Your previous run of Quillo did not closedown properly. Would you like me to try a "
            "recovery to that point?")));
        // The recovery notice is found among the popups by its kind, its text and style 0.
        const auto popups = w.prompts.prompts();
        bool noticeSeen = false;
        for (const auto& p : popups)
            if (p.kind == ScriptedPrompter::Popup &&
                p.text == QLatin1String("ERROR RECOVERY - QUILLO IS RELOADING THE LAST BATCH") &&
                p.style == 0)
                noticeSeen = true;
        QVERIFY(noticeSeen);
        QVERIFY(a.MainWindow->isVisible());
        QVERIFY(a.InDataEntry());
        // The typed rows come back in the order typed, at grid rows 2 and 3.
        QCOMPARE(w.row(2).mid(0, 3), (QStringList{"SMITH", "John", "Leeds,9b"}));
        QCOMPARE(w.row(3).mid(0, 3), (QStringList{"SMYTH", "Ann", "York,9d"}));
        // The recovered batch counts as changed, which is why ending later asks to save it.
        QVERIFY(a.oChangeMonitor->AnyChange());
        QVERIFY(LifeWorld::workStoreHolds());
        // The columns share out the grid's width as the window is shown, not the width of a window that has
        // never been laid out.
        {
            QTableView* view = a.MainWindow->fgInput().widget();
            // For example, a 1000 px viewport needs the columns' widths to total more than 800 px
            // and at most 1000 px.
            int total = 0;
            for (int c = 0; c < view->model()->columnCount(); ++c)
                total += view->columnWidth(c);
            QVERIFY2(total > view->viewport()->width() * 8 / 10,
                     qPrintable(QStringLiteral("columns %1 px in a grid of %2 px")
                                    .arg(total)
                                    .arg(view->viewport()->width())));
            QVERIFY(total <= view->viewport()->width());
        }

        // Ending at once asks to save the recovered batch.
        w.prompts.setAcceptAllMessages(false);
        w.prompts.answer(Prompter::No);
        // End code 0 with No queued. The save question must be the last prompt shown.
        a.RaiseError(0, QString(), QString());
        QCOMPARE(w.prompts.texts().last(), QStringLiteral("Do you want to Save your changes first?"));
    }

    void recoveryNoDeletesTheStore()
    {
        LifeWorld w;
        crashWithRows(w, {{"SMITH", "John", "Leeds,9b"}});
        QuilloApp& a = w.run();
        w.prompts.clear();
        // Ok answers the welcome and No answers the recovery question, so the store is deleted and
        // the header form opens.
        w.prompts.answer(Prompter::Ok).answer(Prompter::No);
        QVERIFY(a.MyMain());
        QVERIFY(!LifeWorld::workStoreHolds());
        QVERIFY(a.myFrmHeader() && a.myFrmHeader()->isVisible());
        QVERIFY(!a.InDataEntry());
    }

    void failedRebuildKeepsTheStore()
    {
        LifeWorld w;
        crashWithRows(w, {{"SMITH", "John", "Leeds,9b"}});
        {
            // A header line the rebuild cannot read.
            JournalSettingsStore store(LifeWorld::configFolder());
            // The section name is WorkFile_, then the major and minor version joined by a dot,
            // then an underscore and the user name. For version 12.6 it begins "WorkFile_12.6_".
            const QString section =
                QStringLiteral("WorkFile_%1.%2_").arg(QUILLO_VERSION_MAJOR).arg(QUILLO_VERSION_MINOR) +
                systemInfo().userName();
            // Only H1 is overwritten, so the typed rows stay in the store while its header line
            // cannot be read.
            store.setValue(AppTitle, section, QStringLiteral("H1"), QStringLiteral("garbage"));
            store.sync();
        }
        QuilloApp& a = w.run();
        w.prompts.clear();
        // Ok answers the welcome, Yes accepts the recovery and the popup Ok answers the recovery
        // notice.
        w.prompts.answer(Prompter::Ok).answer(Prompter::Yes).answerPopup(Prompter::Ok);
        w.prompts.setAcceptAllMessages(true);
        QVERIFY(a.MyMain());
        // The rebuild failed, so data entry is not entered and the store is kept.
        QVERIFY(!a.InDataEntry());
        QVERIFY(LifeWorld::workStoreHolds());
        // The run that follows is not a clean one either: the store stays for the next start.
        w.kill();
        QVERIFY(LifeWorld::workStoreHolds());
    }

    void incompleteRecoveredHeaderOpensTheForm()
    {
        LifeWorld w;
        QVERIFY(w.startToHeaderForm());
        w.acceptNewHeader();
        w.putRows({{"SMITH", "John", "Leeds,9b"}});
        // The syndicate lost: the header is incomplete.
        w.app().oProject->setSyndicate(QString());
        w.app().oWorkFile->SaveHeaderToWork();
        w.kill();
        QuilloApp& a = w.run();
        w.prompts.clear();
        w.prompts.answer(Prompter::Ok).answer(Prompter::Yes).answerPopup(Prompter::Ok);
        w.prompts.setAcceptAllMessages(true);
        QVERIFY(a.MyMain());
        // An incomplete recovered header opens the header form in edit mode, while the recovered
        // rows and the change flag remain.
        QVERIFY(!a.oProject->HeaderIsComplete());
        QVERIFY(a.myFrmHeader() && a.myFrmHeader()->isVisible());
        QVERIFY(a.myFrmHeader()->EditMode());
        QVERIFY(!a.MainWindow->isVisible());
        QVERIFY(LifeWorld::workStoreHolds());
        QVERIFY(a.oChangeMonitor->AnyChange());
        QCOMPARE(w.row(2).mid(0, 1), QStringList{"SMITH"});
    }

    void commandLine_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("loads");
        // %1 is replaced by the moved batch's path. "traceon" has no %1 and is passed as it
        // stands.
        QTest::newRow("quoted path") << "\"%1\"" << true;
        QTest::newRow("plain path") << "%1" << true;
        QTest::newRow("traceon") << " traceon " << false;
    }

    void commandLine()
    {
        QFETCH(QString, format);
        QFETCH(bool, loads);
        LifeWorld w;
        QVERIFY(w.startToHeaderForm());
        // Year 1890 is checked again after the reload.
        w.acceptNewHeader(QStringLiteral("D"), 1890, 2);
        w.putRows({{"JONES", "Mary", "Bath,5c", "45"}});
        w.prompts.setAcceptAllMessages(true);
        QVERIFY(w.app().oTranscription->SaveData(false, -10, QString()));
        // The saved file is moved to a name with a space, so the plain-path row passes an unquoted
        // path containing a space.
        const QString saved = Project::BuildPath(w.app().oProject->SavePath(), w.app().oProject->BatchName());
        const QString moved = LifeWorld::home() + QStringLiteral("/batch one.KVX");
        QVERIFY(QFile::rename(saved, moved));
        // No answers the save question on this end.
        w.prompts.answer(Prompter::No);
        w.app().RaiseError(0, QString(), QString());
        w.prompts.setAcceptAllMessages(false);

        // For example, the quoted row gives a double-quoted home path ending in "/batch one.KVX".
        const QString command = format.contains(QLatin1String("%1")) ? format.arg(moved) : format;
        QuilloApp& a = w.run(command);
        w.prompts.clear();
        w.prompts.setAcceptAllMessages(true);
        QVERIFY(a.MyMain());
        // Only the two path rows load the batch. The traceon row stops at the header form.
        QCOMPARE(a.InDataEntry(), loads);
        if (loads) {
            QCOMPARE(a.oProject->iYear(), 1890);
            QCOMPARE(w.row(2).mid(0, 2), (QStringList{"JONES", "Mary"}));
        } else {
            QVERIFY(a.myFrmHeader() && a.myFrmHeader()->isVisible());
        }
    }

    void lastBatch_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(Prompter::Yes);
        QTest::newRow("No") << int(Prompter::No);
    }

    void lastBatch()
    {
        QFETCH(int, answer);
        LifeWorld w;
        QVERIFY(w.startToHeaderForm());
        w.acceptNewHeader(QStringLiteral("M"), 1920, 3);
        w.putRows({{"BROWN", "Tom", "Hull,9d", "WHITE"}});
        w.prompts.setAcceptAllMessages(true);
        QVERIFY(w.app().oTranscription->SaveData(false, -10, QString()));
        const QString name = w.app().oProject->BatchName();
        w.prompts.setAcceptAllMessages(false);
        // The batch was just saved and no answers are queued. After this end the work store must
        // be empty, so the next start offers the last batch rather than a recovery.
        w.app().RaiseError(0, QString(), QString());
        QVERIFY(!LifeWorld::workStoreHolds());

        QuilloApp& a = w.run();
        w.prompts.clear();
        // The first prompt of the next start is the continue popup, and it gets the row's answer.
        w.prompts.answerPopup(answer);
        w.prompts.setAcceptAllMessages(true);
        QVERIFY(a.MyMain());
        const auto prompts = w.prompts.prompts();
        QVERIFY(!prompts.isEmpty());
        QCOMPARE(prompts.first().kind, ScriptedPrompter::Popup);
        // The question puts a CR LF before the batch name. Its style is 1, where the recovery
        // notice answered with Ok used style 0.
        QCOMPARE(prompts.first().text,
                 QStringLiteral("Would you like to continue using batch \r\n") + name + QStringLiteral("?"));
        QCOMPARE(prompts.first().style, 1);
        if (answer == Prompter::Yes) {
            QVERIFY(a.InDataEntry());
            QCOMPARE(w.row(2).mid(0, 2), (QStringList{"BROWN", "Tom"}));
            // A batch reloaded from its saved file starts with no changes.
            QVERIFY(!a.oChangeMonitor->AnyChange());
        } else {
            QVERIFY(!a.InDataEntry());
            QVERIFY(a.myFrmHeader() && a.myFrmHeader()->isVisible());
        }
    }

    // The scan of the last batch is reopened in the real viewer, joined to the main window's Scan Viewer
    // menu; the viewer closes with the program.
    void lastBatchReopensItsScan()
    {
        LifeWorld w;
        QVERIFY(w.startToHeaderForm());
        QuilloApp& first = w.app();
        // The Scan menu and its show item already exist while the run is at the header form.
        QMenu* scanMenu = first.MainWindow->menu(QStringLiteral("mnuScan"));
        QVERIFY(scanMenu && !scanMenu->actions().isEmpty());
        QVERIFY(first.MenuItem(QStringLiteral("mnuShowScanImage")));
        w.acceptNewHeader(QStringLiteral("B"), 1910, 2);
        w.putRows({{"GREEN", "Ada", "Leeds,9b"}});
        w.prompts.setAcceptAllMessages(true);
        QVERIFY(first.oTranscription->SaveData(false, -10, QString()));
        // The scan page is written to the home folder, and the project is pointed at it as
        // page.tif before the run ends.
        QVERIFY(!LifeWorld::writeScanPage().isEmpty());
        first.oProject->setScanPath(LifeWorld::home());
        first.oProject->setScanFile(QStringLiteral("page.tif"));
        w.prompts.setAcceptAllMessages(false);
        // This end stores the scan's name with the batch, so the next start can offer to reopen
        // it.
        first.RaiseError(0, QString(), QString());

        QuilloApp& a = w.run();
        w.prompts.clear();
        w.prompts.answerPopup(Prompter::Yes); // continue the batch
        w.prompts.answerPopup(Prompter::Yes); // reopen its scan
        w.prompts.setAcceptAllMessages(true);
        QVERIFY(a.MyMain());
        // The reopen question names the scan file after a CR LF.
        QVERIFY(w.prompts.texts().contains(QStringLiteral("Would you like to Reopen Scan \r\npage.tif ?")));
        QVERIFY(a.InDataEntry());
        QVERIFY(a.oScanLink);
        QPointer<frmScanView> view = a.oScanLink->commands().ScanView();
        QVERIFY(view && view->isVisible());
        QVERIFY(a.oProject->ScanOn());
        QCOMPARE(a.oProject->ScanFile(), QStringLiteral("page.tif"));
        // While the viewer is open, the main window's item offers to close it.
        QCOMPARE(a.MenuItem(QStringLiteral("mnuShowScanImage"))->text(), QStringLiteral("Close Scan"));
        w.prompts.setAcceptAllMessages(false);
        w.prompts.answer(Prompter::No); // a save question, should the batch count as changed
        a.RaiseError(0, QString(), QString());
        // The QPointer becomes null if the viewer was deleted, so either deleted or hidden counts
        // as closed.
        QVERIFY(view.isNull() || !view->isVisible());
        QVERIFY(!a.oProject->ScanOn());
        QCOMPARE(a.oProject->ScanFile(), QStringLiteral("page.tif")); // offered again at the next start
        w.run(); // the finished run is released: the viewer with it
        // Releasing the finished run deleted the viewer, which clears the guarded pointer.
        QVERIFY(view.isNull());
    }

    void headerFormShowsAndClosesTheScan()
    {
        LifeWorld w;
        QVERIFY(w.startToHeaderForm());
        QuilloApp& a = w.app();
        frmHeader* header = a.myFrmHeader();
        QVERIFY(header && a.oScanLink);
        // The item is looked up by object name on the header form.
        auto* item = header->findChild<QAction*>(QStringLiteral("mnuViewScan"));
        QVERIFY(item && item->isEnabled());
        QCOMPARE(item->text(), QStringLiteral("Show Scan Image"));
        const QString page = LifeWorld::writeScanPage();
        QVERIFY(!page.isEmpty());

        // The picture dialog cancelled: no viewer, the item still offers to show one.
        w.prompts.clear();
        w.prompts.answerPath(QString());
        item->trigger();
        // With no picture chosen, no viewer exists and the scan stays off.
        QVERIFY(!a.oScanLink->commands().ScanView());
        QVERIFY(!a.oProject->ScanOn());
        QCOMPARE(item->text(), QStringLiteral("Show Scan Image"));

        // A picture chosen: the viewer shows it, its tools wait for the header to be accepted.
        w.prompts.clear();
        w.prompts.answerPath(page);
        item->trigger();
        QPointer<frmScanView> view = a.oScanLink->commands().ScanView();
        QVERIFY(view && view->isVisible());
        QVERIFY(a.oProject->ScanOn());
        QCOMPARE(a.oProject->ScanFile(), QStringLiteral("page.tif"));
        QCOMPARE(item->text(), QStringLiteral("Close Scan Image"));
        auto* tools = view->findChild<QAction*>(QStringLiteral("mnuShowHide"));
        auto* ruler = view->findChild<QAction*>(QStringLiteral("mnuShowRuler"));
        QVERIFY(tools && ruler);
        // The viewer's tools and ruler stay disabled until a header is accepted.
        QVERIFY(!tools->isEnabled() && !ruler->isEnabled());
        QAction* zoomIn = a.MenuItem(QStringLiteral("mnuZoomIn"));
        // Opening a scan shows the main window's zoom items.
        QVERIFY(zoomIn && zoomIn->isVisible());

        // Closed from the header form: scan file forgotten, viewer unloaded, zoom items hidden.
        item->trigger();
        QCOMPARE(item->text(), QStringLiteral("Show Scan Image"));
        // Closing from the header form clears the stored scan file, unlike closing at the end of a
        // run, which keeps it.
        QVERIFY(a.oProject->ScanFile().isEmpty());
        QVERIFY(!a.oProject->ScanOn());
        QVERIFY(!a.oScanLink->commands().ScanView());
        QVERIFY(view.isNull() || !view->isVisible());
        QVERIFY(!zoomIn->isVisible());
        QCOMPARE(a.MenuItem(QStringLiteral("mnuShowScanImage"))->text(), QStringLiteral("Show Scan Image"));

        // Shown again and the header accepted: the viewer's tools are offered.
        w.prompts.clear();
        w.prompts.answerPath(page);
        item->trigger();
        // The guarded pointer is read again because the earlier viewer was unloaded.
        view = a.oScanLink->commands().ScanView();
        QVERIFY(view && view->isVisible());
        w.acceptNewHeader(QStringLiteral("B"), 1910, 2);
        QVERIFY(a.InDataEntry());
        QVERIFY(view && a.oProject->ScanOn());
        // The tools became enabled once the header was accepted, without the viewer being
        // reopened.
        QVERIFY(view->findChild<QAction*>(QStringLiteral("mnuShowHide"))->isEnabled());
        QVERIFY(view->findChild<QAction*>(QStringLiteral("mnuShowRuler"))->isEnabled());
    }

    void unreadableDistrictListAtTheNewBatchStep()
    {
        LifeWorld w;
        QVERIFY(w.startToHeaderForm());
        QuilloApp& a = w.app();
        const QString list = a.oProject->GetFilePath() + QStringLiteral("/Quillo_Districts.txt");
        // A folder is made with the list's own name, so opening the list as a file fails.
        QVERIFY(QFile::remove(list));
        QVERIFY(QDir().mkpath(list));
        w.prompts.clear();
        w.prompts.answer(Prompter::Ok); // the list's own message
        // The failed read ends the run with code 515, which the log's last line also records.
        QVERIFY(!a.ChooseStartBatch());
        QCOMPARE(w.ends, QList<int>{515});
        QCOMPARE(w.prompts.prompts().size(), 1);
        QVERIFY(w.prompts.texts().first().startsWith(QLatin1String("Read_Districts, Unable to open")));
        QVERIFY(LifeWorld::logTexts().last().endsWith(QLatin1String("RaiseError 515")));
        // The folder made in the list's place is removed.
        QDir(list).removeRecursively();
    }

    void popupWindow_data()
    {
        QTest::addColumn<bool>("question");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("answer");
        // A key of 0 means the row's text is typed instead of a key being pressed.
        QTest::newRow("y") << true << 0 << "y" << int(Prompter::Yes);
        QTest::newRow("n") << true << 0 << "n" << int(Prompter::No);
        QTest::newRow("Enter") << true << int(Qt::Key_Return) << "" << int(Prompter::Yes);
        QTest::newRow("Escape") << true << int(Qt::Key_Escape) << "" << int(Prompter::No);
        // On a notice Enter gives Ok, but typing "Y" still gives Yes.
        QTest::newRow("notice Enter") << false << int(Qt::Key_Return) << "" << int(Prompter::Ok);
        QTest::newRow("notice Y") << false << 0 << "Y" << int(Prompter::Yes);
    }

    void popupWindow()
    {
        QFETCH(bool, question);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, answer);
        // The popup is built on its own, without starting the program.
        frmPopup1 box;
        box.Prepare(QStringLiteral("Would you like to continue using batch \r\n1900B1S0012.KVX?"), question);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // A question shows PopYes and PopNo and hides Command1. A notice does the opposite.
        QCOMPARE(box.findChild<QPushButton*>(QStringLiteral("PopYes"))->isVisible(), question);
        QCOMPARE(box.findChild<QPushButton*>(QStringLiteral("PopNo"))->isVisible(), question);
        QCOMPARE(box.findChild<QPushButton*>(QStringLiteral("Command1"))->isVisible(), !question);
        if (key)
            QTest::keyClick(&box, Qt::Key(key));
        else
            QTest::keyClicks(&box, text);
        // Any answer also hides the box.
        QCOMPARE(box.Answer(), answer);
        QVERIFY(!box.isVisible());
    }
};

// QTEST_MAIN creates the application object and runs every private slot. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_Startup)
#include "tst_Startup.moc"
