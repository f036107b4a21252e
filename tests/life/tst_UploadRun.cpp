// The File menu's exchanges with the server in a running program: the batch typed into the grid is sent
// to a loopback HTTPS server, the district list is fetched and installed, and the main window comes back.

#include "Districts.h"
#include "Form1.h"
#include "Form1UploadLink.h"
#include "LifeWorld.h"
#include "Project.h"
#include "TestFiles.h"
#include "TlsTestServer.h"
#include "Transcription.h"
#include "UploadCommands.h"
#include "frmMessage.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Wraps the given text in the HTML page and the FILEUPLOAD element marked RESULT=OK that the tests
// queue as a successful server answer. The extra text goes in just before the closing tag, so it
// has to carry its own line ends.
QByteArray okReply(const QByteArray& extra)
{
    return "<html><body>\n<FILEUPLOAD RESULT=OK\n" + extra + "</FILEUPLOAD>\n</body></html>\n";
}

} // namespace

// Each test builds its own LifeWorld and loopback TlsTestServer, and the server records each
// request it receives in requests, so a test can check what the program sent after the exchange
// ends.
class tst_UploadRun : public QObject
{
    Q_OBJECT

private:
    // A run in data entry on a new batch whose exchanges reach the server.
    bool startNewBatch(LifeWorld& w, TlsTestServer& server, bool matchVolumes = true)
    {
        // The world's network manager and TLS settings point at the test server before data entry
        // starts, so the File menu's exchanges reach the loopback server. The 3000 ms transfer
        // timeout is shorter than the 8000 ms the tests wait for the window to return.
        w.network.manager = server.manager();
        w.network.tls = server.tls();
        w.network.transferTimeoutMs = 3000;
        // When data entry cannot start, returning false lets the caller's QVERIFY fail before any
        // menu is touched.
        if (!w.startDataEntry())
            return false;
        // The header's volume format agrees with the tests' volumes.
        if (matchVolumes)
            w.app().oProject->setivnf(w.app().oDistricts->CodeFormat(QStringLiteral("9b")));
        return true;
    }

    // Searches only the File menu, by object name, and returns nullptr when no action there has
    // that name, so callers can test the result.
    static QAction* item(Form1* form, const char* name)
    {
        for (QAction* a : form->menu(QStringLiteral("mnuFile"))->actions()) {
            if (a->objectName() == QLatin1String(name))
                return a;
        }
        return nullptr;
    }

    // The Output subfolder of the data folder, where the tests look for the saved batch and the
    // safety copy.
    static QString output(const QString& name)
    {
        return LifeWorld::dataFolder() + QStringLiteral("/Output/") + name;
    }

private Q_SLOTS:
    // Each test starts from a wiped world, so the startup settings, log lines and output files
    // written by one test cannot reach the next.
    void init() { LifeWorld::wipe(); }

    void theFileMenuOffersBothExchanges()
    {
        LifeWorld w;
        TlsTestServer server;
        QVERIFY(startNewBatch(w, server));
        Form1* form = w.app().MainWindow.get();
        QAction* send = item(form, "mnuTransmit");
        QAction* download = item(form, "mnuDownloadDistrict");
        QVERIFY(send && download);
        QCOMPARE(send->text(), QStringLiteral("Send file to Rolvane"));
        QCOMPARE(download->text(), QStringLiteral("Download District File"));
        QVERIFY(send->isEnabled() && send->isVisible());
        QVERIFY(download->isEnabled() && download->isVisible());
        // With the saves, above the printing commands.
        const QList<QAction*> actions = form->menu(QStringLiteral("mnuFile"))->actions();
        // The checks pin the order: Save As comes before send, download comes straight after send,
        // and Set Printer comes straight after download.
        const int saveAs = int(actions.indexOf(item(form, "mnuSaveas")));
        QVERIFY(saveAs < int(actions.indexOf(send)));
        QCOMPARE(actions.indexOf(download), actions.indexOf(send) + 1);
        QCOMPARE(actions.indexOf(item(form, "mnuSetPrinter")), actions.indexOf(download) + 1);
    }

    void sendUploadsTheSavedBatchAndBringsTheWindowBack()
    {
        LifeWorld w;
        TlsTestServer server;
        QVERIFY(startNewBatch(w, server));
        Form1* form = w.app().MainWindow.get();
        // The first row is an entry whose SMITH the test later finds in the uploaded body, and the
        // second is a +PAGE row.
        w.putRows({{"SMITH", "John", "Leeds,9b", "9b", "123"}, {"+PAGE,13"}});
        // Clearing the prompts drops whatever data entry recorded on the way in, so the scripted
        // answers and pending() count only the upload's questions.
        w.prompts.clear();
        // The confirmation, then the submitter and the password the settings lack.
        w.prompts.answerCaption(UploadCommands::UploadFileCaption)
            .answer(Prompter::Yes)
            .answerInput(QStringLiteral("SUB123"))
            .answer(Prompter::Yes)
            .answerInput(QStringLiteral("s3cret-Pw"));
        // One reply is queued for the single request the upload makes. Its information text is
        // what the results window and the UploadInfo setting are checked against.
        server.queue(TlsTestServer::reply(okReply("<information>\nThank you\n</information>\n")));
        item(form, "mnuTransmit")->trigger();
        // The main window hides as soon as the exchange starts. If it is still visible the upload
        // never began, and the last save report is printed to show why.
        QVERIFY2(!form->isVisible(), qPrintable(w.app().oTranscription->LastSaveReport()));
        // QTRY keeps processing events while it polls, so the asynchronous exchange can finish and
        // the window can come back within eight seconds.
        QTRY_VERIFY_WITH_TIMEOUT(form->isVisible(), 8000);
        QCOMPARE(w.prompts.pending(), 0);

        const QString batch = w.app().oProject->BatchName();
        QCOMPARE(server.requests.size(), 1);
        // The content2 part of the request must be byte for byte the batch file saved in Output
        // under the project's batch name.
        QCOMPARE(server.requests.first().part(QStringLiteral("content2")).body,
                 TestFiles::readFile(output(batch)));
        QVERIFY(server.requests.first().part(QStringLiteral("content2")).body.contains("SMITH"));
        // The safety copy lies beside it.
        QVERIFY(QFile::exists(output(UploadCommands::SafetyCopyName)));

        // The results window is parented to the main window, so it stays with the main window that
        // came back.
        frmMessage* results = w.app().UploadLink->commands().ResultsWindow();
        QVERIFY(results && results->isVisible());
        QCOMPARE(results->parentWidget(), form);
        QCOMPARE(results->findChild<QLabel*>(QStringLiteral("lbResult"))->text(),
                 QStringLiteral("Upload Successful"));
        QVERIFY(results->findChild<QPlainTextEdit*>(QStringLiteral("txInfo"))
                    ->toPlainText()
                    .startsWith(QLatin1String("Thank you")));
        // The reply's information block is "Thank you" followed by a line end, and the stored
        // UploadInfo setting holds it without that line end.
        QCOMPARE(LifeWorld::startupValue(QStringLiteral("UploadInfo")), QStringLiteral("Thank you"));
        // The password went to the server, never to the log.
        QCOMPARE(server.requests.first().field(QStringLiteral("password")), QStringLiteral("s3cret-Pw"));
        // Every log line is searched, so the password must not appear in any message the exchange
        // logs.
        for (const QString& line : LifeWorld::logTexts())
            QVERIFY2(!line.contains(QLatin1String("s3cret-Pw")), qPrintable(line));
    }

    void aFailedSendTellsWhyAndShowsNoResults()
    {
        LifeWorld w;
        TlsTestServer server;
        QVERIFY(startNewBatch(w, server));
        Form1* form = w.app().MainWindow.get();
        w.app().oProject->setSubmitter(QStringLiteral("SUB123"));
        w.app().oProject->setPassword(QStringLiteral("pw"));
        w.putRows({{"SMITH", "John", "Leeds,9b", "9b", "123"}, {"+PAGE,13"}});
        w.prompts.clear();
        // The submitter and password are already set, so the only question left is the
        // confirmation, answered Ok.
        w.prompts.answerCaption(UploadCommands::UploadFileCaption).answer(Prompter::Ok);
        server.queue(
            TlsTestServer::reply("<FILEUPLOAD RESULT=FAILED\nREASON=ACCOUNTSUSPENDED>\n</FILEUPLOAD>\n"));
        item(form, "mnuTransmit")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(form->isVisible(), 8000);
        // A RESULT=FAILED reply must end in a last prompt that begins "File Upload Failed." and CR
        // LF, and no results window may be created.
        QVERIFY(w.prompts.texts().last().startsWith(QLatin1String("File Upload Failed.\r\n")));
        QVERIFY(w.app().UploadLink->commands().ResultsWindow() == nullptr);
    }

    void downloadInstallsTheListAndCtrlAltAsksWhateverTheVersion()
    {
        LifeWorld w;
        TlsTestServer server;
        QVERIFY(startNewBatch(w, server));
        Form1* form = w.app().MainWindow.get();
        w.app().oProject->setSubmitter(QStringLiteral("SUB123"));
        w.app().oProject->setPassword(QStringLiteral("pw"));
        w.prompts.clear();
        // Two prompts are expected, and the second one shown (index 1) is the message about the
        // new version.
        w.prompts.answer(Prompter::Yes).answer(Prompter::Ok);
        // The update element carries key 2027.1 and a new district list of two eleven-field lines,
        // which the program must install.
        server.queue(TlsTestServer::reply(
            okReply("<update quillo/Districts.txt key=2027.1>\n# new list\n"
                    "Newtown|1837|1|1999|4|10|11a|12|13|14|15\nOtherby|1837|1|1999|4|20|21b|22|23|24|25\n"
                    "</update>\n")));
        // Ctrl held, then Alt pressed in the main window, before the command is chosen.
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::ControlModifier);
        // Pressing Alt with Ctrl held sets the link's CAlt flag. Triggering the download uses the
        // flag up and clears it, so a later command starts without it.
        QVERIFY(w.app().UploadLink->CAlt());
        item(form, "mnuDownloadDistrict")->trigger();
        QVERIFY(!w.app().UploadLink->CAlt());
        QTRY_VERIFY_WITH_TIMEOUT(form->isVisible(), 8000);
        QCOMPARE(w.prompts.texts().value(1),
                 QStringLiteral("I've download a new version of the District File"));
        QCOMPARE(server.requests.size(), 1);
        QVERIFY(!server.requests.first().hasPart(QStringLiteral("content2")));
        // With the flag set, the data_version field ends in ":XX", which is how the test checks
        // that the download asks for the list whatever version is held.
        QVERIFY(server.requests.first().field(QStringLiteral("data_version")).endsWith(QLatin1String(":XX")));

        // The update's key becomes the project's district version, and the body is written to
        // Files/Quillo_Districts.txt.
        QCOMPARE(w.app().oProject->DistrictVersion(), QStringLiteral("2027.1"));
        const QByteArray list =
            TestFiles::readFile(LifeWorld::dataFolder() + QStringLiteral("/Files/Quillo_Districts.txt"));
        QVERIFY(list.contains("Newtown|1837"));
        // The running program reads the new list at once.
        Districts& d = *w.app().oDistricts;
        QStringList names;
        // Walking the records from 0 through LastIndex inclusive shows that the in-memory
        // Districts were reloaded from the new file without a restart.
        for (int i = 0; i <= d.LastIndex(); ++i)
            names << d.Record(i).Name;
        QVERIFY2(names.contains(QStringLiteral("Newtown")), qPrintable(names.join(QLatin1Char(','))));
        QVERIFY(w.app().UploadLink->commands().ResultsWindow() != nullptr);
        QVERIFY(w.app()
                    .UploadLink->commands()
                    .ResultsWindow()
                    ->findChild<QPlainTextEdit*>(QStringLiteral("txInfo"))
                    ->toPlainText()
                    .contains(QLatin1String("I downloaded a new District File")));
    }

    void aSavesFindingsShowInTheResultsWindow()
    {
        LifeWorld w;
        TlsTestServer server;
        // Passing false leaves the header's volume format unmatched, so the typed volumes are of
        // another format.
        QVERIFY(startNewBatch(w, server, false));
        Form1* form = w.app().MainWindow.get();
        // Volumes of another format are only findings: the file is saved and the findings are shown.
        w.putRows({{"SMITH", "John", "Leeds,9b", "123"}, {"ADAMS", "Ann", "Leeds,9b", "124"}});
        w.prompts.clear();
        // The save must succeed with a non-empty report and show no prompt. The findings go to a
        // window instead of a message box.
        QVERIFY(w.app().oTranscription->SaveData(true, -10, QString()));
        QVERIFY(!w.app().oTranscription->LastSaveReport().isEmpty());
        QCOMPARE(w.prompts.prompts().size(), 0);
        frmMessage* report = nullptr;
        // The report is not reached through UploadLink here, so the test scans the top-level
        // widgets and keeps the last visible frmMessage it finds.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* m = qobject_cast<frmMessage*>(top); m && m->isVisible())
                report = m;
        }
        QVERIFY(report);
        QCOMPARE(report->windowTitle(), QStringLiteral("Save Results"));
        QVERIFY(!report->findChild<QLabel*>(QStringLiteral("lbFixedText"))->isVisible());
        QVERIFY(report->findChild<QLabel*>(QStringLiteral("lbResult"))
                    ->text()
                    .startsWith(QLatin1String("Your file has been saved.")));
        // The window shows the report with each CR LF turned into LF, so the comparison applies
        // the same replacement.
        QCOMPARE(
            report->findChild<QPlainTextEdit*>(QStringLiteral("txInfo"))->toPlainText(),
            w.app().oTranscription->LastSaveReport().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // Opening another batch closes it, even when the open dialog is then cancelled.
        QPointer<frmMessage> watched = report;
        // An empty path cancels the open dialog, and accepting all messages keeps any question
        // about the current batch from holding up the command.
        w.prompts.answerPath(QString());
        w.prompts.setAcceptAllMessages(true);
        form->menuItem(QStringLiteral("mnuFileOpen"))->trigger();
        QTRY_VERIFY(watched.isNull() || !watched->isVisible());
    }

    void aBoxClosedWhileTheMainWindowIsHiddenEndsNothing()
    {
        // During an exchange the main window is hidden and the upload window belongs to it. A box asked
        // while no window was active (the submitter or password question) has no owner: closing it left
        // nothing of the program's on screen, and that ended the run, cancelling the upload on the way.
        LifeWorld w;
        TlsTestServer server;
        QVERIFY(startNewBatch(w, server));
        Form1* form = w.app().MainWindow.get();
        // The sequence mirrors an exchange: the main window is hidden and a top-level window owned
        // by it stays on screen.
        form->HideForm1();
        QWidget exchange(form, Qt::Window);
        exchange.show();
        bool ranOn = false;
        // The timers run inside the application's event loop. The box accepts itself as soon as
        // its own loop starts, and 100 ms after it closes, ranOn is set and the loop exits with 0.
        QTimer::singleShot(0, &exchange, [&] {
            QDialog box;
            QTimer::singleShot(0, &box, &QDialog::accept);
            box.exec();
            QTimer::singleShot(100, &exchange, [&] {
                ranOn = true;
                QCoreApplication::exit(0);
            });
        });
        // If nothing else stops the loop, this timer exits it with 1 after five seconds, so a
        // stuck run fails instead of hanging.
        QTimer::singleShot(5000, &exchange, [] { QCoreApplication::exit(1); });
        // exec returns when a timer calls exit. If closing the ownerless box had ended the run,
        // ranOn would still be false.
        QApplication::exec();
        QVERIFY(ranOn);
        QVERIFY(exchange.isVisible());
        // The exchange window must still be up and w.ends must hold no entries.
        QVERIFY(w.ends.isEmpty());
    }
};

QTEST_MAIN(tst_UploadRun)
#include "tst_UploadRun.moc"
