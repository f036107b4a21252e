// The send and download commands of the File menu and the handling of an exchange's outcome.
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "UploadCommands.h"
#include "UploadHost.h"
#include "UploadWorld.h"
#include "WindowLog.h"
#include "frmMessage.h"
#include "frmUpload.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// The results window of a save with findings, left open over the main window with the keyboard.
frmMessage* showSaveResults(QWidget& main)
{
    // The window is parented to the main window, so it belongs to it. It is raised and activated
    // so that it holds the keyboard, and callers wait for that with qWaitForWindowActive before
    // they send.
    auto* results = new frmMessage(&main);
    results->UseForSaveReport();
    results->show();
    results->raise();
    results->activateWindow();
    return results;
}

// Two entry rows, the second carrying the surname SMYTHE that the safety-copy check searches for.
// Neither row is a +PAGE row, so a batch of only these rows makes the final-row check ask its
// question.
const QList<QStringList> kRows = {{"SMITH", "John", "Leeds", "9b", "123"},
                                  {"SMYTHE", "Ann", "Leeds", "9b", "124"}};

} // namespace

// Each slot builds its own UploadWorld, StandInUploadHost and UploadCommands. The only thing that
// can outlive a test is an open message window, and cleanup closes those.
class TestUploadCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test function and after each data row. Closing every frmMessage keeps a
    // results window left open by one case from holding focus or being found by the next.
    void cleanup() { frmMessage::CloseAll(); }

    void safetyCopyLeavesTheBatchAlone()
    {
        UploadWorld w;
        w.batch(kRows);
        StandInUploadHost host;
        UploadCommands cmds(w.project, w.t, host, w.network());
        // Marking the batch as changed lets the later AnyChange check show that writing the safety
        // copy did not count as a save that clears the flag.
        w.monitorFlags->Changed();
        // Emptied here so the later isEmpty check sees only what SendBatch itself adds.
        w.window.proposed.clear();
        // The count is taken before the send; an equal count afterwards shows the safety copy
        // raised no saved notice.
        const int notices = w.window.savedNotices;
        // Cancel is the only scripted answer, and it goes to the question about the missing final
        // +PAGE row. The asserts below show the safety copy was already written by then and that
        // nothing was sent.
        w.prompts.answer(Prompter::Cancel); // the final-row question
        cmds.SendBatch();
        QVERIFY(TestFiles::readFile(w.savePath(UploadCommands::SafetyCopyName)).contains("SMYTHE"));
        QVERIFY(w.monitorFlags->AnyChange());
        QVERIFY(w.window.proposed.isEmpty());
        QCOMPARE(w.window.savedNotices, notices);
        // The batch still has the name BuildBatchName gives it, so writing the safety copy did not
        // rename the batch.
        QCOMPARE(w.project.BatchName(), w.project.BuildBatchName());
        // In sendShowsTheOutcomeInTheResultsWindow hides reaches 1 once an upload starts, so 0
        // here means no upload began.
        QCOMPARE(host.hides, 0);
        QVERIFY(w.server.connects.isEmpty());
    }

    // Each row names one way SendBatch gives up before connecting, together with the start of the
    // first prompt it must show. An empty expected prompt means no prompt at all.
    void refusals_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("firstPrompt");
        QTest::newRow("menus blocked") << "blocked"
                                       << "";
        QTest::newRow("credit line") << "credit"
                                     << "There is a +Credit entry at row";
        QTest::newRow("invalid entry box")
            << "invalid"
            << "I can't upload a file with invalid fields - you must correct them first";
        QTest::newRow("final row refused") << "final"
                                           << "The final row of your file should be a +PAGE,n";
        QTest::newRow("confirmation cancelled") << "confirm"
                                                << "This will Upload the file";
        QTest::newRow("invalid batch not sent") << "batchInvalid"
                                                << "This will Upload the file";
    }
    void refusals()
    {
        QFETCH(QString, how);
        QFETCH(QString, firstPrompt);
        UploadWorld w;
        // Every row starts from the shared rows plus a closing +PAGE,13, so the final-row check
        // passes unless a branch below replaces the batch.
        QList<QStringList> rows = kRows;
        rows.append({"+PAGE,13"});
        // The credit row is inserted at index 1, between the two entries, so the check must look
        // beyond the first and last rows.
        if (how == QLatin1String("credit"))
            rows.insert(1, {"+CREDIT,Jo Bloggs,jo@example.org,Thanks"});
        // A row with an empty forename, which makes the save that comes before the upload report
        // errors.
        if (how == QLatin1String("batchInvalid"))
            rows.insert(1, {"SMYTH", "", "Leeds", "9b", "125"});
        w.batch(rows);
        StandInUploadHost host;
        // Only the blocked row stops the command before any prompt and, as the QFile::exists check
        // below shows, before the safety copy is written.
        host.menusBlocked = how == QLatin1String("blocked");
        host.entryBoxValid = how != QLatin1String("invalid");
        if (how == QLatin1String("final")) {
            // The batch is replaced by the two entries with no +PAGE row. The two No answers
            // decline adding the row and then decline uploading without it.
            w.batch(kRows);
            w.prompts.answer(Prompter::No).answer(Prompter::No);
        } else if (how == QLatin1String("confirm")) {
            // The confirmation is a custom prompt with named buttons, so it is answered by caption
            // rather than by a standard answer.
            w.prompts.answerCaption(QStringLiteral("Cancel"));
        } else if (how == QLatin1String("batchInvalid")) {
            // The confirmation is accepted, and No answers the message about errors found at save,
            // so the invalid batch is never sent.
            w.prompts.answerCaption(UploadCommands::UploadFileCaption).answer(Prompter::No);
        } else {
            // The remaining rows accept every message, so any refusal comes from the check itself
            // and not from a declined answer.
            w.prompts.setAcceptAllMessages(true);
        }
        UploadCommands cmds(w.project, w.t, host, w.network());
        cmds.SendBatch();
        // On failure, QVERIFY2 prints the actual first prompt text.
        if (firstPrompt.isEmpty())
            QVERIFY(w.prompts.prompts().isEmpty());
        else
            QVERIFY2(w.prompts.texts().first().startsWith(firstPrompt),
                     qPrintable(w.prompts.texts().first()));
        if (how == QLatin1String("batchInvalid"))
            QVERIFY(w.prompts.texts().last().startsWith(
                QStringLiteral("I've saved the file but errors were found.")));
        // Every scripted answer was used up, so each question the row expects was asked.
        QCOMPARE(w.prompts.pending(), 0);
        // The safety copy exists in every row but blocked. So it is written after the menu check
        // and before the credit, entry-box, final-row and confirmation refusals.
        QCOMPARE(QFile::exists(w.savePath(UploadCommands::SafetyCopyName)), how != QLatin1String("blocked"));
        QCOMPARE(host.hides, 0);
        QVERIFY(cmds.CurrentUpload() == nullptr);
        // The 50 ms pause gives any connection started asynchronously time to reach the test
        // server before connects is read.
        QTest::qWait(50);
        QVERIFY(w.server.connects.isEmpty());
    }

    // The expected number is zero-padded to the length only when that length is longer than its
    // three digits. A length of 4 gives +PAGE,0100, while 2, 1 and 0 all leave +PAGE,100.
    void finalRowIsAdded_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("row");
        QTest::newRow("padded to four") << 4 << "+PAGE,0100";
        QTest::newRow("longer than two") << 2 << "+PAGE,100";
        QTest::newRow("one digit") << 1 << "+PAGE,100";
        QTest::newRow("no length") << 0 << "+PAGE,100";
    }
    void finalRowIsAdded()
    {
        QFETCH(int, length);
        QFETCH(QString, row);
        UploadWorld w;
        // The batch already holds +PAGE,99 in the middle and ends with two empty rows. The row
        // that is added carries 100, the number after the earlier page.
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"},
                 {"+PAGE,99"},
                 {"SMYTHE", "Ann", "Leeds", "9b", "124"},
                 {},
                 {}});
        w.project.setPageNumberLength(length);
        // The current row is placed on the grid's last row, one of the empty ones, before the
        // check runs.
        lCurRow = w.grid.Rows() - 1;
        StandInUploadHost host;
        UploadCommands cmds(w.project, w.t, host, w.network());
        // Yes accepts adding the missing page row.
        w.prompts.answer(Prompter::Yes);
        QVERIFY(cmds.CheckFinalPageRow());
        QCOMPARE(w.grid.Rows(), 2 + 4);
        // The added row is the grid's last, and its column 1 holds the page text.
        QCOMPARE(w.grid.TextMatrix(w.grid.Rows() - 1, 1), row);
        // The saved batch file contains the new row, so the check saves the batch after adding it.
        QVERIFY(TestFiles::readFile(w.savePath(w.project.BatchName())).contains(row.toLatin1()));
    }

    // Three ways the check passes without asking anything: a +PAGE last row, a +break last row in
    // lower case (so the match ignores case), and a random batch that needs no closing row at all.
    void finalRowChecksThatPass_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("random");
        QTest::newRow("page break") << "+PAGE,13" << false;
        QTest::newRow("break in lower case") << "+break" << false;
        QTest::newRow("random batch") << "" << true;
    }
    void finalRowChecksThatPass()
    {
        QFETCH(QString, last);
        QFETCH(bool, random);
        UploadWorld w;
        QList<QStringList> rows = kRows;
        if (!last.isEmpty())
            rows.append({last});
        w.batch(rows);
        w.project.setRandomFile(random);
        StandInUploadHost host;
        UploadCommands cmds(w.project, w.t, host, w.network());
        QVERIFY(cmds.CheckFinalPageRow());
        QVERIFY(w.prompts.prompts().isEmpty());
    }

    void noThenYesUploadsWithoutTheRow()
    {
        UploadWorld w;
        w.batch(kRows);
        StandInUploadHost host;
        UploadCommands cmds(w.project, w.t, host, w.network());
        // No declines adding the row and Yes agrees to upload without it. The check then returns
        // true, and the last row is still the SMYTHE entry.
        w.prompts.answer(Prompter::No).answer(Prompter::Yes);
        QVERIFY(cmds.CheckFinalPageRow());
        QCOMPARE(w.grid.TextMatrix(w.grid.Rows() - 1, 1), QStringLiteral("SMYTHE"));
    }

    // The default site is left out of the confirmation in any letter case; any other site gets a
    // line of its own after the opening line.
    void confirmationNamesAnotherSite_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("named");
        QTest::newRow("default host") << Project::DefaultSite() << false;
        QTest::newRow("default in other case") << Project::DefaultSite().toUpper() << false;
        QTest::newRow("another host") << "test.rolvane.org.uk" << true;
    }
    void confirmationNamesAnotherSite()
    {
        QFETCH(QString, site);
        QFETCH(bool, named);
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}, {"+PAGE,13"}});
        w.project.setSite(site);
        StandInUploadHost host;
        UploadCommands cmds(w.project, w.t, host, w.network());
        // Cancelling the confirmation ends the send once the prompt is recorded, so its text and
        // buttons can be examined without a server exchange.
        w.prompts.answerCaption(QStringLiteral("Cancel"));
        cmds.SendBatch();
        const ScriptedPrompter::Prompt& p = w.prompts.prompts().first();
        QCOMPARE(p.kind, ScriptedPrompter::Custom);
        QCOMPARE(p.style, 32514);
        QCOMPARE(p.captions, (QStringList{"Upload File", "Cancel"}));
        const QString start = QStringLiteral("This will Upload the file ") + w.project.BatchName() +
                              QStringLiteral(" To Rolvane.\r\n");
        const QString end = QStringLiteral("It will first Save the file.  Do you wish to continue?\r\n");
        // For the other host the expected text is the opening line, then the site and CR LF, then
        // the closing line. For the default site it is the two lines alone.
        QCOMPARE(p.text, named ? start + site + QStringLiteral("\r\n") + end : start + end);
    }

    void sendShowsTheOutcomeInTheResultsWindow()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}, {"+PAGE,13"}});
        // Set before the send, so the later check can show that a successful upload clears the
        // changed flag.
        w.monitorFlags->Changed();
        StandInUploadHost host;
        UploadCommands cmds(w.project, w.t, host, w.network());
        w.prompts.answerCaption(UploadCommands::UploadFileCaption);
        // Saving first ensures the batch file exists and the project is not invalid; if the save
        // fails, its report is printed.
        QVERIFY2(w.t.SaveData(false, -10, QString()) && !w.project.Invalid(),
                 qPrintable(w.t.LastSaveReport()));
        // The information block carries HTML markup, which must reach the window as literal
        // characters.
        w.server.queue(
            TlsTestServer::reply(UploadWorld::ok("<information>\nThanks <i>all</i>\n</information>\n")));
        cmds.SendBatch();
        // SendBatch returns with the upload window still current and the host already hidden once,
        // so the exchange finishes asynchronously. QTRY waits up to 8000 ms for the host to be
        // shown again.
        QVERIFY(cmds.CurrentUpload() != nullptr);
        QCOMPARE(host.hides, 1);
        QTRY_COMPARE_WITH_TIMEOUT(host.shows, 1, 8000);
        QVERIFY(!w.monitorFlags->AnyChange());
        QCOMPARE(w.server.requests.size(), 1);
        // The content2 part of the request is byte for byte the saved batch file.
        QCOMPARE(w.server.requests.first().part("content2").body,
                 TestFiles::readFile(w.savePath(w.project.BatchName())));
        QPointer<frmMessage> results = cmds.ResultsWindow();
        QVERIFY(results);
        QVERIFY(results->isVisible());
        QCOMPARE(results->findChild<QLabel*>(QStringLiteral("lbResult"))->text(),
                 QStringLiteral("Upload Successful"));
        // Plain-text format keeps any markup in the result text from being rendered.
        QCOMPARE(results->findChild<QLabel*>(QStringLiteral("lbResult"))->textFormat(), Qt::PlainText);
        QCOMPARE(results->findChild<QPlainTextEdit*>(QStringLiteral("txInfo"))->toPlainText(),
                 QStringLiteral("Thanks <i>all</i> uploaded successfully"));
        // The information text is also stored in the user settings, under the Startup section as
        // UploadInfo.
        QCOMPARE(GetUserSetting(AppTitle, QStringLiteral("Startup"), QStringLiteral("UploadInfo")),
                 QStringLiteral("Thanks <i>all</i>"));
        QCOMPARE(host.textBoxPlacings, 1);
        QCOMPARE(w.prompts.pending(), 0);
        // After a further 100 ms the host has still been shown only once, so the end of the
        // exchange shows it a single time.
        QTest::qWait(100);
        QCOMPARE(host.shows, 1);
        QTest::mouseClick(results->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        // Clicking Command1 closes and deletes the window, which the QPointer sees by becoming
        // null.
        QTRY_VERIFY(results.isNull());
    }

    // The results window of a save: "Click Here" holds the keyboard and is the default button, so Return
    // closes the window wherever its focus is.
    void resultsWindowClosesWithReturn_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("as it opens") << "";
        QTest::newRow("in the information box") << "txInfo";
    }
    void resultsWindowClosesWithReturn()
    {
        QFETCH(QString, focus);
        // Built without a parent and without a main window, so only the window's own
        // default-button and focus handling can close it.
        QPointer<frmMessage> results = new frmMessage();
        results->UseForSaveReport();
        results->setResultText(QStringLiteral("Problems found"));
        results->setInfoText(QStringLiteral("Row 2: district"));
        results->FlashIt();
        results->show();
        results->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(results));
        auto* button = results->findChild<QPushButton*>(QStringLiteral("Command1"));
        // As the window opens, Command1 has the keyboard.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(button));
        if (!focus.isEmpty()) {
            // Focus moves into the named child, so Return must close the window from there too.
            results->findChild<QWidget*>(focus)->setFocus();
            QVERIFY(!button->hasFocus());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(results.isNull());
    }

    // A save with findings leaves its results window open; the upload window that follows comes up above it
    // with the keyboard, so its progress and its Cancel button are seen.
    void uploadWindowComesUpAboveTheSaveResults()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}, {"+PAGE,13"}});
        QWidget main;
        main.resize(300, 200);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        StandInUploadHost host;
        host.owner = &main;
        // The host's owner is the main window, so the upload window opens with the same owner as
        // the results window.
        UploadCommands cmds(w.project, w.t, host, w.network(3000));
        QPointer<frmMessage> results = showSaveResults(main);
        QVERIFY(QTest::qWaitForWindowActive(results));
        w.prompts.answerCaption(UploadCommands::UploadFileCaption);
        w.prompts.setAcceptAllMessages(true);
        // The stalled reply keeps the exchange and its window open while activation is checked.
        w.server.queue(TlsTestServer::stall());
        cmds.SendBatch();
        QPointer<frmUpload> upload = cmds.CurrentUpload();
        QVERIFY(upload);
        QCOMPARE(upload->windowTitle(), QStringLiteral("Quillo - File Upload"));
        // QTRY polls until the upload window, and not the results window, is the active window.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(upload.data()));
        QVERIFY(upload->isVisible());
        // Waiting for the host to be shown again lets the stalled exchange end before the test's
        // locals are destroyed.
        QTRY_COMPARE_WITH_TIMEOUT(host.shows, 1, 8000);
        frmMessage::CloseAll();
    }

    // With no submitter ID and password stored, the upload window asks for them before it sends. Each
    // question belongs to the window that had the keyboard as it came up (the results window of the save
    // before, while the upload window's own activation was still on its way), and the window system brings
    // that window up with the question and gives it the keyboard back as the question closes. The upload
    // window then goes back on top with the keyboard, above the results window, as it does when nothing is
    // asked.
    void uploadWindowComesBackAboveTheSaveResultsAfterAskingForTheID()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}, {"+PAGE,13"}});
        // With submitter and password emptied, the upload window must ask for both before it
        // sends.
        w.project.setSubmitter(QString());
        w.project.setPassword(QString());
        QWidget main;
        main.resize(300, 200);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        StandInUploadHost host;
        host.owner = &main;
        UploadCommands cmds(w.project, w.t, host, w.network(3000));
        QPointer<frmMessage> results = showSaveResults(main);
        QVERIFY(QTest::qWaitForWindowActive(results));
        // The answers in order: the Upload File caption for the confirmation, then Yes and the
        // input tester, then Yes and the input secret. The password question is therefore the
        // fifth prompt, index 4.
        w.prompts.answerCaption(UploadCommands::UploadFileCaption)
            .answer(Prompter::Yes)
            .answerInput(QStringLiteral("tester"))
            .answer(Prompter::Yes)
            .answerInput(QStringLiteral("secret"));
        w.prompts.setAcceptAllMessages(true);
        // After each answer the results window is raised and activated again, so the test takes
        // the worst case in which the window system hands the keyboard back to it.
        w.prompts.setOnAnswered([&results](const ScriptedPrompter::Prompt&) {
            if (results) {
                results->raise();
                results->activateWindow();
            }
        });
        w.server.queue(TlsTestServer::stall());
        // WindowLog records each raise during the send, so the last entry shows which window went
        // on top last.
        WindowLog log;
        cmds.SendBatch();
        QPointer<frmUpload> upload = cmds.CurrentUpload();
        QVERIFY(upload);
        QCOMPARE(w.project.Submitter(), QStringLiteral("tester"));
        QCOMPARE(w.prompts.prompts().at(4).text, QStringLiteral("Enter Password"));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(upload.data()));
        QCOMPARE(log.of(QStringLiteral("raised")).last(), QStringLiteral("frmUpload raised"));
        QVERIFY(results && results->isVisible());
        // Clearing the hook before waiting stops later prompts from pulling the results window
        // forward again.
        w.prompts.setOnAnswered(nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(host.shows, 1, 8000);
        frmMessage::CloseAll();
    }

    void failureIsShownInABox()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}, {"+PAGE,13"}});
        StandInUploadHost host;
        UploadCommands cmds(w.project, w.t, host, w.network());
        // The Upload File caption confirms the send, and Ok dismisses the failure box.
        w.prompts.answerCaption(UploadCommands::UploadFileCaption).answer(Prompter::Ok);
        w.server.queue(TlsTestServer::reply(UploadWorld::failed("ACCOUNTSUSPENDED")));
        cmds.SendBatch();
        QTRY_COMPARE_WITH_TIMEOUT(host.shows, 1, 8000);
        const ScriptedPrompter::Prompt& p = w.prompts.prompts().last();
        QCOMPARE(p.text,
                 QStringLiteral("File Upload Failed.\r\nError in Upload.  Your file was NOT sent.  The "
                                "SubmitterID you specified is suspended. Contact your Coordinator. : "));
        // A failed exchange is reported in an Information-style box, and no results window is
        // opened.
        QCOMPARE(p.style, int(Prompter::Information));
        QVERIFY(cmds.ResultsWindow() == nullptr);
    }

    void aFailedSaveUploadsNothing()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}, {"+PAGE,13"}});
        // The save path names a folder that does not exist, so the save before the upload fails.
        w.project.setSavePath(w.data + QStringLiteral("/no such folder"));
        StandInUploadHost host;
        UploadCommands cmds(w.project, w.t, host, w.network());
        w.prompts.setAcceptAllMessages(true);
        cmds.SendBatch();
        // The failed save leaves no upload window, no hidden host and, after 50 ms, no connection.
        QVERIFY(cmds.CurrentUpload() == nullptr);
        QCOMPARE(host.hides, 0);
        QTest::qWait(50);
        QVERIFY(w.server.connects.isEmpty());
    }

    void downloadRefusesAnUnsavedCell()
    {
        UploadWorld w;
        StandInUploadHost host;
        UploadCommands cmds(w.project, w.t, host, w.network());
        // With unsaved changes the download is refused, and its one message is the only prompt.
        w.monitorFlags->Changed();
        w.prompts.answer(Prompter::Ok);
        cmds.DownloadDistricts(false);
        QCOMPARE(w.prompts.texts(), QStringList{QStringLiteral("You must save your changes first")});
        QVERIFY(cmds.CurrentUpload() == nullptr);
    }

    void downloadWithCtrlAltAsksWhateverTheVersion()
    {
        UploadWorld w;
        StandInUploadHost host;
        UploadCommands cmds(w.project, w.t, host, w.network());
        // Yes answers the question about fetching the district file; Ok dismisses the message that
        // follows.
        w.prompts.answer(Prompter::Yes).answer(Prompter::Ok);
        w.server.queue(TlsTestServer::reply(UploadWorld::ok()));
        cmds.DownloadDistricts(true);
        QTRY_COMPARE_WITH_TIMEOUT(host.shows, 1, 8000);
        QVERIFY(w.prompts.texts().first().startsWith(
            QStringLiteral("This will fetch the latest District File from the Rolvane Website.")));
        // Passing true sends the XX version marker, so the server is asked for the file whatever
        // version is held.
        QCOMPARE(w.server.requests.first().field("data_version"), QStringLiteral("quillo/Districts.txt:XX"));
        // A download sends no content2 part, unlike an upload.
        QVERIFY(!w.server.requests.first().hasPart(QStringLiteral("content2")));
        QVERIFY(cmds.ResultsWindow());
        QVERIFY(cmds.ResultsWindow()
                    ->findChild<QPlainTextEdit*>(QStringLiteral("txInfo"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("Download Ended Ok ")));
    }
};

QUILLO_TEST_CLASS(TestUploadCommands)
#include "tst_UploadCommands.moc"
