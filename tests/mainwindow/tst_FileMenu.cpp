/*
 * Drives the main window's File menu, and the file handling behind it, from outside. Each test
 * builds a FileWindowWorld and starts it with batch rows. It queues answers for the prompts and
 * dialogs the code will raise, usually triggers a menu item by its object name, and then checks
 * the prompt log, the batch name, grid cells, the change monitor, the work store and the files on
 * disk. Queued answers must be in place before the trigger, in the order the prompts appear. Most
 * tests end by checking that pending() is zero, meaning every queued answer was taken. The helpers
 * read and write raw files, make a save fail by putting a folder where the file should be, and
 * mark the batch changed as a user edit would.
 */
#include "BatchFileOps.h"
#include "DataEntryGlobals.h"
#include "FileRoutines.h"
#include "FileWindowWorld.h"
#include "Form1.h"
#include "PrinterChoice.h"
#include "TestRegistry.h"
#include "clsEvents.h"
#include "frmHeader.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Births of 1911 Q3: surname, forenames, mother's name, district, volume, page.
const QList<QStringList> kRows = {{"ADAMS", "John", "SMITH", "Leeds", "9b", "12"},
                                  {"ALLEN", "Mary", "JONES", "Bath", "5c", "12"}};
// A second batch on page 13. It is saved beside the page-12 batch so tests have another file to
// open, load or propose as a recent file.
const QList<QStringList> kOtherRows = {{"AKERS", "Ann", "BROWN", "Ely", "3a", "13"}};

// Returns the whole file, or an empty array when the file cannot be opened, so a missing file
// compares as empty instead of stopping the test here.
QByteArray bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// On a failed open, QVERIFY returns only from this helper; the calling test goes on with the
// failure already recorded. WriteOnly truncates any existing content.
void write(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A save into this file fails: a folder stands in its place.
void block(const QString& path)
{
    // The file is removed first so the folder can take its exact path. A later save to that path
    // then cannot open a file there.
    QFile::remove(path);
    QDir().mkpath(path);
}

// Types into the first data cell as the user would have, marking the batch changed.
void change(FileWindowWorld& f)
{
    // With application events off, setting the cell triggers none of the window's own reactions.
    // Changed() is then called by hand so the monitor counts the batch as changed. "ADAMS"
    // becoming "ADAMSON" lets tests tell from the file whether the edit was saved.
    const EventsOffGuard quiet(appEvents());
    f.w.form->fgInput().setTextMatrix(2, 1, QStringLiteral("ADAMSON"));
    f.w.monitor->Changed();
}

// These values index items[] in saveQuestion and the commands[] labels in saveQuestion_data, so
// the three orders must match.
enum Command { OpenFile, OpenRecent, NewBatch };
// YesFailing answers Yes to the save question, but the save fails because the batch file has been
// blocked. It indexes answers[] and replies[] like the other three.
enum Reply { Yes, No, Cancel, YesFailing };

// Another page's batch whose header lacks the syndicate; its path.
QString saveIncompletePage(FileWindowWorld& f)
{
    // This rewrite works only while saveOtherPage writes the header with exactly this transcriber
    // and syndicate text. If that text changes, replace() matches nothing and the header stays
    // complete.
    const QString other = f.saveOtherPage(QStringLiteral("13"), kOtherRows);
    QByteArray data = bytes(other);
    data.replace("A Transcriber,Northshire,", "A Transcriber,,");
    write(other, data);
    return other;
}

} // namespace

// Qt Test runs each private slot as a test. A slot named with _data supplies the rows for the slot
// of the same name without it.
class TestFileMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Builds 3 × 4 = 12 rows, each carrying a command index and a reply index. For example, c = 2
    // and r = 3 give the row "Start New Batch, Yes, save fails" with the values 2 and 3.
    void saveQuestion_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("reply");
        const char* commands[] = {"Open File", "Open Recent File", "Start New Batch"};
        const char* replies[] = {"Yes", "No", "Cancel", "Yes, save fails"};
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 4; ++r)
                QTest::addRow("%s, %s", commands[c], replies[r]) << c << r;
    }
    // Each command first asks whether to save the changed batch. The reply decides whether the
    // batch is saved and whether the command goes ahead.
    void saveQuestion()
    {
        QFETCH(int, command);
        QFETCH(int, reply);
        FileWindowWorld f;
        const QString other = f.saveOtherPage(QStringLiteral("13"), kOtherRows);
        QVERIFY(f.start(kRows));
        // Saving first means the batch file exists at batchPath(), so the later edit is the only
        // unsaved difference.
        QVERIFY(f.w.t.SaveData(false, -10, QString()));
        // Makes the page-13 file the entry behind mnurecent1 for the Open Recent File rows.
        f.recent->Propose(other);
        change(f);
        // The block goes in after the edit and before the trigger, so only the save raised by the
        // question fails.
        if (reply == YesFailing)
            block(f.batchPath());

        // YesFailing maps to Yes as well; its failure comes from the blocked file, not from the
        // answer.
        static const int answers[] = {Prompter::Yes, Prompter::No, Prompter::Cancel, Prompter::Yes};
        f.w.prompts.answer(answers[reply]);
        // Queued straight after Yes because the failed save's box is the next prompt raised.
        if (reply == YesFailing)
            f.w.prompts.answer(Prompter::Ok); // the save's own report
        // Cancel and YesFailing both leave the current batch in place. For example, reply 3 gives
        // goesOn false, so none of the command's own answers below are queued.
        const bool goesOn = reply == Yes || reply == No;
        // Only Open File shows a file dialog; Open Recent uses the proposed path.
        if (goesOn && command == OpenFile)
            f.w.prompts.answerPath(other);
        // The new batch's page is 13, and the page-13 file saved above already exists, so the
        // header form raises a notice.
        if (goesOn && command == NewBatch)
            f.w.prompts.answer(Prompter::Ok); // the header form: the next page's file exists already
        static const char* items[] = {"mnuFileOpen", "mnurecent1", "mnuNewPage"};
        f.trigger(items[command]);

        // Whatever the command, the first prompt is the save question with Yes, No and Cancel
        // buttons.
        QCOMPARE(f.w.prompts.prompts().first().text,
                 QStringLiteral("Do you want to save the existing data first?"));
        QCOMPARE(f.w.prompts.prompts().first().style, int(Prompter::YesNoCancel | Prompter::Question));
        // Zero pending means each answer queued above was used, so the prompts came in the
        // expected number and order.
        QCOMPARE(f.w.prompts.pending(), 0);
        if (!goesOn) {
            // The batch stays as it was, changes and work store included.
            QCOMPARE(f.w.project.BatchName(), QStringLiteral("1911B3A0012.KVX"));
            QCOMPARE(f.w.cell(2, 1), QStringLiteral("ADAMSON"));
            QVERIFY(f.w.monitor->AnyChange());
            QVERIFY(f.workStoreHolds());
            QVERIFY(!f.w.form->myFrmHeader());
            QVERIFY(f.w.form->isVisible());
            return;
        }
        // The file holds the edit only after Yes. After No, the earlier save without the edit
        // stays on disk.
        QCOMPARE(bytes(f.batchPath()).contains("ADAMSON"), reply == Yes);
        if (command == NewBatch) {
            QVERIFY(f.w.form->myFrmHeader());
            QCOMPARE(f.w.form->HeaderMode, int(Form1::hmNewBatch));
            // The proposed page is one after 12, written with four digits as 0013.
            QCOMPARE(f.w.project.Page(), QStringLiteral("0013"));
        } else {
            QCOMPARE(f.w.project.BatchName(), QStringLiteral("1911B3A0013.KVX"));
            QCOMPARE(f.w.cell(2, 1), QStringLiteral("AKERS"));
            // The freshly opened page-13 batch shows AKERS in the first data cell and counts as
            // unchanged.
            QVERIFY(!f.w.monitor->AnyChange());
            QVERIFY(f.w.form->isVisible());
        }
    }

    void loadFile_data()
    {
        QTest::addColumn<QString>("kind");
        // The message is a substring of the text expected in the box.
        QTest::addColumn<QString>("message"); // the one box shown, "" for none
        QTest::addColumn<bool>("loaded");
        QTest::newRow("good file") << "good"
                                   << "" << true;
        QTest::newRow("missing file") << "missing"
                                      << "does not exist" << false;
        // The saved page-13 file has its year field rewritten from 1911 to 1999 below.
        QTest::newRow("year 1999") << "1999"
                                   << "This version of Quillo cannot load years after 1998" << false;
    }
    void loadFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(bool, loaded);
        FileWindowWorld f;
        QString other = f.saveOtherPage(QStringLiteral("13"), kOtherRows);
        QVERIFY(f.start(kRows));
        // The edit made before loading lets the failure rows check that a refused load keeps
        // unsaved work.
        change(f);
        if (kind == QLatin1String("missing")) {
            QFile::remove(other);
        } else if (kind == QLatin1String("1999")) {
            QByteArray data = bytes(other);
            // Rewrites only the first "+F,1911," in the saved file, which is where the year sits
            // in that record.
            data.replace("+F,1911,", "+F,1999,");
            write(other, data);
        }
        // One Ok is queued only for rows that expect a box; the good-file row raises none.
        if (!message.isEmpty())
            f.w.prompts.answer(Prompter::Ok);
        // LoadFile returns true in all three rows, including the refused loads. In
        // incompleteHeaderOpensTheHeaderForm below it returns false.
        QVERIFY(f.w.form->LoadFile(other));
        if (!message.isEmpty())
            QVERIFY2(f.w.prompts.texts().last().contains(message), qPrintable(f.w.prompts.texts().last()));
        QCOMPARE(f.w.prompts.pending(), 0);
        QVERIFY(f.w.form->isVisible());
        if (loaded) {
            QCOMPARE(f.w.project.BatchName(), QStringLiteral("1911B3A0013.KVX"));
            QCOMPARE(f.w.cell(2, 1), QStringLiteral("AKERS"));
            // A loaded file becomes the first recent file.
            QCOMPARE(f.recent->filename(1), other);
            QVERIFY(!f.w.monitor->AnyChange());
        } else {
            // The batch open before comes back whole.
            QCOMPARE(f.w.project.BatchName(), QStringLiteral("1911B3A0012.KVX"));
            QCOMPARE(f.w.cell(2, 1), QStringLiteral("ADAMSON"));
            QCOMPARE(f.w.cell(3, 1), QStringLiteral("ALLEN"));
            QCOMPARE(f.w.project.iYear(), 1911);
            QVERIFY(f.w.monitor->AnyChange());
            QVERIFY(f.workStoreHolds());
            // After a refused load the header result is hrCancel. An empty raisedErrors list shows
            // the program was not ended.
            QCOMPARE(f.w.form->HeaderResult, int(frmHeader::hrCancel));
            QVERIFY(f.shutdown.raisedErrors.isEmpty());
        }
    }

    void cancelledOpenDialogChangesNothing()
    {
        FileWindowWorld f;
        QVERIFY(f.start(kRows));
        change(f);
        // No passes the save question, and an empty path stands for a cancelled open dialog.
        f.w.prompts.answer(Prompter::No).answerPath(QString());
        f.trigger("mnuFileOpen");
        QCOMPARE(f.w.prompts.dialogs().size(), 1);
        QCOMPARE(f.w.cell(2, 1), QStringLiteral("ADAMSON"));
        QVERIFY(f.w.monitor->AnyChange()); // still unsaved
        QVERIFY(f.workStoreHolds());
        QVERIFY(f.w.form->isVisible());
        // A cancelled open adds nothing to the recent files.
        QCOMPARE(f.recent->Count(), 0);
        QCOMPARE(f.w.form->HeaderResult, int(frmHeader::hrCancel));
    }

    void incompleteHeaderOpensTheHeaderForm()
    {
        FileWindowWorld f;
        const QString other = saveIncompletePage(f);
        QVERIFY(f.start(kRows));
        f.w.prompts.answer(Prompter::Ok);
        // A file whose header lacks a field is not loaded as it is. Instead the header form opens
        // in edit mode and hides the main window.
        QVERIFY(!f.w.form->LoadFile(other));
        QVERIFY(f.w.prompts.texts().first().startsWith(QStringLiteral("That File has details missing")));
        QVERIFY(f.w.form->myFrmHeader());
        QVERIFY(f.w.form->myFrmHeader()->EditMode());
        QCOMPARE(f.w.form->HeaderMode, int(Form1::hmEditHeader));
        QVERIFY(!f.w.form->isVisible());
    }

    void incompleteHeaderCancelledThenCompletedIsStored()
    {
        // Cancel leaves the loaded header incomplete, so the form comes back for it; the details then
        // completed there are what the batch takes, and data entry follows.
        FileWindowWorld f;
        const QString other = saveIncompletePage(f);
        QVERIFY(f.start(kRows));
        f.w.prompts.answer(Prompter::Ok);
        QVERIFY(!f.w.form->LoadFile(other));
        QPointer<frmHeader> first = f.w.form->myFrmHeader();
        QVERIFY(first);
        // Puts an edit into the comments box before Cancel is pressed.
        QTest::keyClicks(f.headerControl<QLineEdit>("tbComments"), QStringLiteral("x"));
        f.clickHeader("cmdCancel");
        // The first form goes away only as events are processed, so QTRY_VERIFY polls until the
        // QPointer drops to null.
        QTRY_VERIFY(first.isNull());
        QVERIFY(f.w.form->myFrmHeader() && f.w.form->myFrmHeader()->EditMode());
        QLineEdit* syndicate = f.headerControl<QLineEdit>("tbSyndicate");
        QVERIFY(syndicate);
        QTest::keyClicks(syndicate, QStringLiteral("Northshire"));
        // From here on any message box is accepted, so the header form's notices need no queued
        // answers.
        f.w.prompts.setAcceptAllMessages(true);
        f.clickHeader("cbOk");
        QVERIFY(f.headerDone());
        QVERIFY(f.w.project.HeaderIsComplete());
        QCOMPARE(f.w.form->HeaderMode, int(Form1::hmNone));
        QVERIFY(f.w.form->isVisible());
        // The batch is saved under the name built from its header, with the syndicate typed into
        // the form.
        QVERIFY(bytes(f.savePath(QStringLiteral("1911B3A0013.KVX"))).contains("Northshire"));
    }

    void fileOpenedUnderAnotherNameIsSavedUnderItsHeadersName()
    {
        FileWindowWorld f;
        const QString other = f.saveOtherPage(QStringLiteral("13"), kOtherRows);
        const QString renamed = f.savePath(QStringLiteral("my copy.KVX"));
        // After the rename nothing remains at the header's own file name, so the FileExists check
        // below can only pass if the save writes it.
        QVERIFY(QFile::rename(other, renamed));
        QVERIFY(f.start(kRows));
        QVERIFY(f.w.form->LoadFile(renamed));
        // The batch name comes from the file's header, not from the name on disk.
        QCOMPARE(f.w.project.BatchName(), QStringLiteral("1911B3A0013.KVX"));
        f.w.prompts.setAcceptAllMessages(true); // the save's report of the page column
        f.trigger("mnuSaveCont");
        QVERIFY(FileExists(other));
    }

    void saveCurrentBatchTopsTheRecentFiles()
    {
        FileWindowWorld f;
        QVERIFY(f.start(kRows));
        f.trigger("mnuSaveCont");
        // A saved batch file begins with the +INFO record.
        QVERIFY(bytes(f.batchPath()).startsWith("+INFO"));
        QAction* first = f.item("mnurecent1");
        QVERIFY(first->isVisible());
        // The caption is "&1", two spaces and the file name, since full paths are off by default
        // here.
        QCOMPARE(first->text(), QStringLiteral("&1  1911B3A0012.KVX"));
        QVERIFY(f.item("mnurecentsep")->isVisible());
        QVERIFY(!f.item("mnurecent2")->isVisible());
        QCOMPARE(f.item("mnuSaveCont")->shortcut(), QKeySequence(Qt::Key_F3));
    }

    void missingRecentFileIsReportedAndDropped()
    {
        FileWindowWorld f;
        QVERIFY(f.start(kRows));
        f.trigger("mnuSaveCont");
        // The file is deleted after it has been listed, so the recent entry points at nothing.
        QFile::remove(f.batchPath());
        f.w.prompts.answer(Prompter::Ok);
        f.trigger("mnurecent1");
        // Exactly one box is shown, and the dead entry is then hidden.
        QCOMPARE(f.w.prompts.texts(), QStringList{QStringLiteral("Sorry - I can't find that file")});
        QVERIFY(!f.item("mnurecent1")->isVisible());
    }

    void saveBatchAndExit_data()
    {
        QTest::addColumn<QString>("kind");
        // ends tells whether the program is closed, which shows as -88 in the shutdown's raised
        // errors.
        QTest::addColumn<bool>("ends");
        QTest::newRow("clean") << "clean" << true;
        QTest::newRow("sequence error, Yes") << "seq-yes" << true;
        QTest::newRow("sequence error, No") << "seq-no" << false;
        QTest::newRow("failed save") << "fail" << false;
    }
    void saveBatchAndExit()
    {
        QFETCH(QString, kind);
        QFETCH(bool, ends);
        FileWindowWorld f;
        QList<QStringList> rows = kRows;
        // Putting AYRES ahead of ADAMS and ALLEN breaks the alphabetical order of the surnames,
        // which the row names call a sequence error.
        if (kind.startsWith(QLatin1String("seq")))
            rows.prepend({"AYRES", "Tom", "SMITH", "Leeds", "9b", "12"});
        QVERIFY(f.start(rows));
        change(f);
        if (kind == QLatin1String("fail"))
            block(f.batchPath());
        // Every kind but clean raises a save report answered Ok. The sequence rows then ask
        // whether to exit, answered Yes or No.
        if (kind != QLatin1String("clean"))
            f.w.prompts.answer(Prompter::Ok); // the save's report
        if (kind == QLatin1String("seq-yes"))
            f.w.prompts.answer(Prompter::Yes);
        if (kind == QLatin1String("seq-no"))
            f.w.prompts.answer(Prompter::No);
        f.trigger("mnuSaveExit");
        QCOMPARE(f.w.prompts.pending(), 0);
        if (kind.startsWith(QLatin1String("seq")))
            QCOMPARE(f.w.prompts.texts().last(), QStringLiteral("Do you still wish to Exit?"));
        // When the program ends, exactly one error value, -88, is raised; otherwise none is.
        QCOMPARE(f.shutdown.raisedErrors, ends ? QList<int>{-88} : QList<int>{});
        // The work store is emptied only when the program ends.
        QCOMPARE(f.workStoreHolds(), !ends);
        // In the fail row the path is a folder, so there is no file content to check.
        if (kind != QLatin1String("fail"))
            QVERIFY(bytes(f.batchPath()).contains("ADAMSON"));
    }

    void saveAsOntoAnExistingFileAsksFirst()
    {
        FileWindowWorld f;
        QVERIFY(f.start(kRows));
        const QString target = f.savePath(QStringLiteral("other.KVX"));
        write(target, "keep me");
        // The path picked in the dialog is an existing file, so an overwrite question follows; No
        // declines it.
        f.w.prompts.answerPath(target).answer(Prompter::No);
        f.trigger("mnuSaveas");
        // The save-as dialog opens at the current batch's path.
        QCOMPARE(f.w.prompts.dialogs().first().folder, f.batchPath());
        QCOMPARE(bytes(target), QByteArray("keep me"));
        QCOMPARE(f.w.prompts.pending(), 0);
    }

    void editHeaderCancelRestoresTheFile_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Cancel") << "cmdCancel";
        QTest::newRow("OK with nothing changed") << "cbOk";
    }
    void editHeaderCancelRestoresTheFile()
    {
        QFETCH(QString, button);
        FileWindowWorld f;
        QVERIFY(f.start(kRows));
        f.w.prompts.answer(Prompter::Ok);
        // Editing the header first saves the batch again and copies it to a Pre_ file, announced
        // in one box answered Ok.
        f.trigger("mnuEditHeader");
        const QString pre = f.savePath(QStringLiteral("Pre_1911B3A0012.KVX"));
        QCOMPARE(f.w.prompts.texts(),
                 QStringList{QStringLiteral("I have saved your existing data as Pre_1911B3A0012.KVX")});
        QVERIFY(f.w.form->myFrmHeader());
        QVERIFY(FileExists(pre));
        const QByteArray saved = bytes(f.batchPath());
        QCOMPARE(bytes(pre), saved);
        // Overwrites the batch file while the form is open, so the check below can show that the
        // form's close restores the Pre_ copy's bytes.
        write(f.batchPath(), "changed meanwhile");
        f.clickHeader(button.toLatin1().constData());
        QVERIFY(f.headerDone());
        QCOMPARE(bytes(f.batchPath()), saved);
        // Once its content has been put back, the Pre_ copy is removed, and editing mode ends.
        QVERIFY(!FileExists(pre));
        QVERIFY(f.w.form->isVisible());
        QVERIFY(!f.w.t.bEditing);
    }

    void editHeaderRename_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(Prompter::Yes);
        QTest::newRow("No") << int(Prompter::No);
    }
    void editHeaderRename()
    {
        QFETCH(int, answer);
        FileWindowWorld f;
        QVERIFY(f.start(kRows));
        f.w.prompts.answer(Prompter::Ok);
        f.trigger("mnuEditHeader");
        QLineEdit* page = f.headerControl<QLineEdit>("tbPage");
        QVERIFY(page);
        page->selectAll();
        // selectAll makes the typed "13" replace the page instead of adding to it.
        QTest::keyClicks(page, QStringLiteral("13"));
        // This answers the question that follows OK when the new page gives the batch a new name.
        f.w.prompts.answer(answer);
        f.clickHeader("cbOk");
        QVERIFY(f.headerDone());
        QCOMPARE(f.w.prompts.pending(), 0);
        QCOMPARE(f.w.prompts.texts().last(), FileText::NameChanged);
        QCOMPARE(f.w.project.BatchName(), QStringLiteral("1911B3A0013.KVX"));
        QVERIFY(FileExists(f.savePath(QStringLiteral("1911B3A0013.KVX"))));
        // The file at batchPath() survives only when the answer is No; the file under the new name
        // exists either way.
        QCOMPARE(FileExists(f.batchPath()), answer == Prompter::No);
        QVERIFY(!FileExists(f.savePath(QStringLiteral("Pre_1911B3A0012.KVX"))));
    }

    void editHeaderWithoutASafetyCopySaysSo()
    {
        FileWindowWorld f;
        QVERIFY(f.start(kRows));
        // A folder at the Pre_ path stops the safety copy, so the box reports that it was not
        // made, followed by the batch name.
        block(f.savePath(QStringLiteral("Pre_1911B3A0012.KVX")));
        f.w.prompts.answer(Prompter::Ok);
        f.trigger("mnuEditHeader");
        QCOMPARE(f.w.prompts.texts(),
                 QStringList{FileText::PreCopyNotMade + QStringLiteral("1911B3A0012.KVX")});
        f.clickHeader("cmdCancel");
        QVERIFY(f.headerDone());
        QVERIFY(FileExists(f.batchPath())); // nothing was moved over it
    }

    void newBatchHeaderEntersDataEntry()
    {
        FileWindowWorld f;
        QVERIFY(f.start(kRows));
        // No answers the save question for the unchanged batch. Its header form then opens with
        // the work store emptied.
        f.w.prompts.answer(Prompter::No);
        f.trigger("mnuNewPage");
        QVERIFY(f.w.form->myFrmHeader());
        QVERIFY(!f.workStoreHolds());
        f.w.prompts.setAcceptAllMessages(true); // the header form's own notices
        f.clickHeader("cbOk");
        QVERIFY(f.headerDone());
        QCOMPARE(f.w.form->HeaderMode, int(Form1::hmNone));
        QCOMPARE(f.w.project.BatchName(), QStringLiteral("1911B3A0013.KVX"));
        QVERIFY(f.w.form->isVisible());
        // The new batch starts with an empty first data cell, and the work store holds data again
        // once entry begins.
        QCOMPARE(f.w.cell(2, 1), QString());
        QVERIFY(f.workStoreHolds());
    }

    void openCancelledFromANewBatchHeaderComesBackToIt()
    {
        // Behind a new batch's header form there is no batch to go back to: a cancelled open dialog brings
        // that form back as it was, every time, instead of a blank one and then no window at all.
        FileWindowWorld f;
        QVERIFY(f.start(kRows));
        f.w.prompts.answer(Prompter::No);
        f.trigger("mnuNewPage");
        QVERIFY(f.w.form->myFrmHeader());
        const QString page = f.headerControl<QLineEdit>("tbPage")->text();
        QCOMPARE(page, QStringLiteral("0013"));
        // Two rounds show the form is restored on each cancel, not only the first time.
        for (int round = 1; round <= 2; ++round) {
            QPointer<frmHeader> form = f.w.form->myFrmHeader();
            f.w.prompts.answerPath(QString());
            // Triggers the header form's own Open item; the empty path queued just before cancels
            // its dialog.
            form->findChild<QAction*>(QStringLiteral("mnuOpen"))->trigger();
            QTRY_VERIFY(form.isNull());
            QVERIFY2(f.w.form->myFrmHeader() && f.w.form->myFrmHeader()->isVisible(),
                     qPrintable(QString::number(round)));
            QVERIFY(!f.w.form->myFrmHeader()->EditMode());
            QCOMPARE(f.w.form->HeaderMode, int(Form1::hmNewBatch));
            QCOMPARE(f.headerControl<QLineEdit>("tbYear")->text(), QStringLiteral("1911"));
            QCOMPARE(f.headerControl<QLineEdit>("tbPage")->text(), page);
        }
        f.w.prompts.setAcceptAllMessages(true);
        f.clickHeader("cbOk");
        QVERIFY(f.headerDone());
        QCOMPARE(f.w.form->HeaderMode, int(Form1::hmNone));
        QCOMPARE(f.w.project.BatchName(), QStringLiteral("1911B3A0013.KVX"));
        QVERIFY(f.w.form->isVisible());
    }

    void editHeaderRefusesWithACreditRow()
    {
        FileWindowWorld f;
        QList<QStringList> rows = kRows;
        // A single field starting with +CREDIT forms a credit row after the two data rows.
        rows.append({"+CREDIT,A Helper,h@example.org,typing"});
        QVERIFY(f.start(rows));
        f.w.prompts.answer(Prompter::Ok);
        f.trigger("mnuEditHeader");
        QVERIFY(f.w.prompts.texts().last().endsWith(
            QStringLiteral("The requested action cannot happen until this entry is removed")));
        QVERIFY(!f.w.form->myFrmHeader());
        // The refusal comes before any safety copy is made.
        QVERIFY(!FileExists(f.savePath(QStringLiteral("Pre_1911B3A0012.KVX"))));
    }

    void tarnwickNames_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("name");
        QTest::newRow("No: the option stays off") << int(Prompter::No) << "1911B3A0012.KVX";
        QTest::newRow("Yes: saved under the Tarnwick name") << int(Prompter::Yes) << "PB0012.105";
    }
    void tarnwickNames()
    {
        QFETCH(int, answer);
        QFETCH(QString, name);
        FileWindowWorld f;
        QVERIFY(f.start(kRows));
        f.trigger("mnuSaveCont");
        // The first answer is to switching the naming on. On Yes, a second Yes lets the file under
        // the old name be deleted.
        f.w.prompts.answer(answer);
        if (answer == Prompter::Yes)
            f.w.prompts.answer(Prompter::Yes); // delete the file under the old name
        f.trigger("mnuTarnNaming");
        QCOMPARE(f.w.prompts.pending(), 0);
        const bool on = answer == Prompter::Yes;
        QCOMPARE(f.w.project.bTarnwick(), on);
        QCOMPARE(f.item("mnuTarnNaming")->isChecked(), on);
        QCOMPARE(f.item("mnuNoTarnLetter")->isEnabled(), on);
        QCOMPARE(f.w.project.BatchName(), name);
        QVERIFY(FileExists(f.savePath(name)));
        // The old file is kept only when the option stays off.
        QCOMPARE(FileExists(f.batchPath()), !on);
    }

    void tarnwickNameOfAnotherFileIsAskedAbout()
    {
        FileWindowWorld f;
        QVERIFY(f.start(kRows));
        f.trigger("mnuSaveCont");
        write(f.savePath(QStringLiteral("PB0012.105")), "another year's fiche batch");
        // Yes to switching on, then No to the "already exists" question that the file written just
        // above triggers.
        f.w.prompts.answer(Prompter::Yes).answer(Prompter::No);
        f.trigger("mnuTarnNaming");
        QCOMPARE(f.w.prompts.pending(), 0);
        QVERIFY(f.w.prompts.texts().last().contains(QStringLiteral("already exists")));
        QVERIFY(!f.w.project.bTarnwick());
        QVERIFY(!f.item("mnuTarnNaming")->isChecked());
        QCOMPARE(f.w.project.BatchName(), QStringLiteral("1911B3A0012.KVX"));
        // The other file's content is left as it was.
        QCOMPARE(bytes(f.savePath(QStringLiteral("PB0012.105"))), QByteArray("another year's fiche batch"));
    }

    void pageLetterToggle_data()
    {
        QTest::addColumn<bool>("tarnwick");
        QTest::newRow("Tarnwick names on: same file name") << true;
        QTest::newRow("Tarnwick names off: only the option") << false;
    }
    void pageLetterToggle()
    {
        QFETCH(bool, tarnwick);
        FileWindowWorld f;
        QVERIFY(f.start(kRows));
        f.trigger("mnuSaveCont");
        if (tarnwick) {
            f.w.prompts.answer(Prompter::Yes).answer(Prompter::Yes);
            f.trigger("mnuTarnNaming");
        }
        const QString name = f.w.project.BatchName();
        const QStringList files = QDir(f.w.project.SavePath()).entryList(QDir::Files);
        // Clearing the log makes the prompt count below cover only the toggle.
        f.w.prompts.clear();
        QAction* letter = f.item("mnuNoTarnLetter");
        const bool before = f.w.project.bTarnNoLetter();
        QCOMPARE(letter->isChecked(), before);
        // The item is enabled only while the Tarnwick naming option is on, as tarnwickNames
        // checks, so it is forced on here to toggle it in the off row too.
        letter->setEnabled(true);
        letter->trigger();
        QCOMPARE(f.w.project.bTarnNoLetter(), !before);
        QCOMPARE(f.w.project.BatchName(), name); // a fiche name carries no page letter
        QCOMPARE(f.w.prompts.prompts().size(), 0);
        // The toggle neither creates nor removes any file in the save folder.
        QCOMPARE(QDir(f.w.project.SavePath()).entryList(QDir::Files), files);
    }

    void defineSavePath()
    {
        FileWindowWorld f;
        QVERIFY(f.start(kRows));
        const QString folder = f.w.platform.dir() + QStringLiteral("/elsewhere");
        QDir().mkpath(folder);
        f.w.prompts.answerPath(folder);
        f.trigger("mnuDefPath");
        // The folder dialog opens at the user's home folder, not at the current save path.
        QCOMPARE(f.w.prompts.dialogs().first().folder, QDir::homePath());
        QCOMPARE(f.w.project.SavePath(), folder);
        // The menu caption carries the chosen folder in parentheses.
        QCOMPARE(f.item("mnuDefPath")->text(),
                 QStringLiteral("&Define Save Path (") + folder + QLatin1Char(')'));
    }

    void whereAreMyFiles()
    {
        FileWindowWorld f;
        QVERIFY(f.start(kRows));
        f.w.prompts.answer(Prompter::Ok);
        f.trigger("mnuFileLocate");
        QCOMPARE(f.w.prompts.texts(), QStringList{QStringLiteral("Your Files are stored below folder:\n") +
                                                  f.w.project.SavePath()});
    }

    void newDataFolder_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("missing");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("switched");
        QTest::newRow("unsaved changes") << true << 0 << "You need to save your changes first" << false;
        QTest::newRow("incomplete folder")
            << false << 1
            << "That folder does not contain a complete set of files\nPlease try "
               "another."
            << false;
        QTest::newRow("complete folder") << false << 0 << "" << true;
    }
    void newDataFolder()
    {
        QFETCH(bool, changed);
        QFETCH(int, missing);
        QFETCH(QString, message);
        QFETCH(bool, switched);
        FileWindowWorld f;
        QVERIFY(f.start(kRows));
        const QString folder = f.w.platform.dir() + QStringLiteral("/other data");
        QStringList checked;
        f.w.form->setDataFolderCheck(
            [&](const QString& d) {
                checked << d;
                return missing;
            },
            [](const QString&) { return true; });
        if (changed) {
            change(f);
            // With unsaved changes the only prompt is the refusal, so a single Ok suffices and no
            // folder is asked for.
            f.w.prompts.answer(Prompter::Ok);
        } else {
            // Yes to going on, then the folder picked in the dialog; a missing file adds a box
            // answered Ok.
            f.w.prompts.answer(Prompter::Yes).answerPath(folder);
            if (!message.isEmpty())
                f.w.prompts.answer(Prompter::Ok);
        }
        f.w.form->Run(HeaderFormHost::SelectDataFolder);
        QCOMPARE(f.w.prompts.pending(), 0);
        if (!message.isEmpty())
            QCOMPARE(f.w.prompts.texts().last(), message);
        // The folder check runs only when there are no unsaved changes.
        QCOMPARE(checked.isEmpty(), changed);
        // DataPath moves to the new folder only when none of its files is missing.
        QCOMPARE(f.w.project.DataPath() == folder, switched);
    }

    void printWithoutAPrinterSaysSo()
    {
        FileWindowWorld f;
        QVERIFY(f.start(kRows));
        f.w.prompts.answer(Prompter::Ok);
        f.trigger("mnuprint");
        QCOMPARE(f.w.prompts.texts(), QStringList{PrintText::NoPrinter});
    }

    void printToAPdfFile()
    {
        FileWindowWorld f;
        QVERIFY(f.start(kRows));
        const QString pdf = f.w.platform.dir() + QStringLiteral("/grid.pdf");
        // The printer answer directs printing into a PDF file at this path.
        f.w.prompts.answerPrinter(pdf);
        f.trigger("mnuSetPrinter");
        f.trigger("mnuprint");
        QVERIFY(QFileInfo(pdf).size() > 0);
        // Across choosing the printer and printing, exactly one prompt is logged.
        QCOMPARE(f.w.prompts.prompts().size(), 1);
    }

    void printDoesNothingWhileEventsAreOff()
    {
        FileWindowWorld f;
        QVERIFY(f.start(kRows));
        const EventsOffGuard quiet(appEvents());
        // Called directly, since with events off the click handler returns without raising any
        // prompt.
        f.w.form->mnuprint_Click();
        QCOMPARE(f.w.prompts.prompts().size(), 0);
    }
};

QUILLO_TEST_CLASS(TestFileMenu)
#include "tst_FileMenu.moc"
