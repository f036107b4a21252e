// The shutdown routine, entering data entry, the option menus, the caption, the pick list's place and help.

#include "LifeWorld.h"

#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "EntryTextBox.h"
#include "FileRoutines.h"
#include "Form1.h"
#include "GridControl.h"
#include "Project.h"
#include "Screen.h"
#include "ShowStatus.h"
#include "TestFiles.h"
#include "Transcription.h"
#include "clsWorkFile.h"
#include "frmHeader.h"
#include "frmPickList.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <signal.h>

namespace {

// A value of the data folder's settings file, "" when absent.
QString iniValue(const QString& key)
{
    // Reads the file afresh on each call; an unopenable file gives "<no file>" rather than an
    // empty string, so a check against a stored number cannot pass by accident when the file was
    // never written.
    QFile f(LifeWorld::dataFolder() + QStringLiteral("/Quilloini.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<no file>");
    // Each line is trimmed, so a trailing '\r' from CRLF endings is dropped before the key is
    // matched; the first matching line wins.
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        // The '=' after the key keeps a longer key with the same start from matching; for
        // "F1Width=10500" the value is mid(8), "10500".
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    // The file exists but has no line for this key.
    return QString();
}

// The main window's item of that name, or, while the window has none yet, the stand-in given.
QAction* itemOr(QuilloApp& a, const char* name, QAction& standIn)
{
    // A window that already has the item is used as it is, so the test drives the real menu.
    if (QAction* own = a.MenuItem(QLatin1String(name)))
        return own;
    // Otherwise the caller's action is registered under the name, so the app's code that looks the
    // item up changes it; the caller owns it and must keep it alive for the test.
    a.addMenuItem(QLatin1String(name), &standIn);
    return &standIn;
}

} // namespace

// Each private slot is one test and each *_data slot feeds rows to the slot of the same name;
// every test builds its own LifeWorld, so no state carries from one test to the next except the
// globals the app itself keeps.
class tst_Lifecycle : public QObject
{
    Q_OBJECT

private:
    // A run in data entry on a new births batch of 1900, with nothing unsaved.
    bool enterDataEntry(LifeWorld& w, const QString& letter = QStringLiteral("B"), int year = 1900,
                        int qtr = 1)
    {
        // The header form must be reached first; acceptNewHeader then fills and accepts it with
        // the letter, year and quarter given.
        if (!w.startToHeaderForm())
            return false;
        w.acceptNewHeader(letter, year, qtr);
        // Marking the batch saved means the shutdown sees no unsaved change unless a test adds
        // rows afterwards with putRows.
        w.app().oChangeMonitor->DataSaved();
        // Success needs both the app's own data-entry flag and a shown main window.
        return w.app().InDataEntry() && w.app().MainWindow->isVisible();
    }

    // Asks for help as the user does: "F1" in the general entry box, the Help menu's item
    // ("mnuQuilloHelp") or the header form's Help Contents ("HelpContents").
    static bool askForHelp(QuilloApp& a, const QString& way)
    {
        // The three ways differ in what must be set up first: only F1 needs the window active and
        // the general box focused.
        Form1& f = *a.MainWindow;
        if (way == QLatin1String("F1")) {
            f.activateWindow();
            // Focus and key events go only to an active window; a timeout here reports failure
            // instead of sending F1 nowhere.
            if (!QTest::qWaitForWindowActive(&f))
                return false;
            f.Set_TextBox();
            // Focus may land on the box itself or on its viewport, so either counts.
            if (!QTest::qWaitFor([&f] { return f.rtb1()->hasFocus() || f.rtb1()->viewport()->hasFocus(); }))
                return false;
            // The key goes to whatever has focus, as a real keypress would.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        } else if (way == QLatin1String("mnuQuilloHelp")) {
            // The action is found by its object name; without it the help cannot be asked for this
            // way.
            auto* item = f.findChild<QAction*>(way);
            if (!item)
                return false;
            item->trigger();
        } else {
            // Any other way string runs the header form host's Help Contents.
            f.Run(HeaderFormHost::HelpContents);
        }
        // True only means help was asked for, not that any page opened.
        return true;
    }

    // A help opener in the folder: /bin/sh running the body with the page as $1 and the folder as $dir.
    static QString writeOpener(const QString& folder, const QByteArray& body)
    {
        // The script is named "opener" in the given folder, and the folder is set as the shell
        // variable dir so the body can write files beside it.
        const QString path = folder + QStringLiteral("/opener");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) ||
            f.write("#!/bin/sh\ndir='" + folder.toUtf8() + "'\n" + body + "\n") < 0 || !f.flush())
            return QString();
        f.close();
        // The owner-execute bit lets the script be started directly through its first line.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // Whether the process of the pid written into the file still runs (a reaped one does not).
    static bool processRuns(const QString& pidFile)
    {
        // A missing or empty pid file gives 0, which counts as not running.
        const int pid = QString::fromLatin1(TestFiles::readFile(pidFile)).trimmed().toInt();
        // Signal 0 sends nothing and only tests whether the process exists.
        return pid > 0 && ::kill(pid, 0) == 0;
    }

private Q_SLOTS:
    // The rows show when the work store survives the shutdown: code 0 keeps it only when the save
    // fails, -88 only with unsaved changes, and 515 and 518 in every row here.
    void shutdown_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("changes");
        QTest::addColumn<int>("answer");    // to the save question; 0: none expected
        QTest::addColumn<bool>("failSave"); // the save folder cannot be written
        QTest::addColumn<QString>("errorBox");
        QTest::addColumn<bool>("storeKept");
        // Unchanged rows expect no save question, so answer is 0; "-88 changed" also expects none
        // even though rows were added.
        QTest::newRow("0 unchanged") << 0 << false << 0 << false << "" << false;
        QTest::newRow("0 changed, Yes") << 0 << true << int(Prompter::Yes) << false << "" << false;
        QTest::newRow("0 changed, No") << 0 << true << int(Prompter::No) << false << "" << false;
        QTest::newRow("0 changed, Yes, save fails") << 0 << true << int(Prompter::Yes) << true << "" << true;
        QTest::newRow("-88 unchanged") << -88 << false << 0 << false << "" << false;
        QTest::newRow("-88 changed") << -88 << true << 0 << false << "" << true;
        QTest::newRow("515 unchanged") << 515 << false << 0 << false << "" << true;
        QTest::newRow("515 changed, No") << 515 << true << int(Prompter::No) << false << "" << true;
        // Only 518 shows a box, its lines joined with CRLF.
        QTest::newRow("518 unchanged")
            << 518 << false << 0 << false
            << "Error Number 518\r\nUnable to open Name File\r\nPlease press Ok to exit cleanly" << true;
        QTest::newRow("518 changed, No")
            << 518 << true << int(Prompter::No) << false
            << "Error Number 518\r\nUnable to open Name File\r\nPlease press Ok to exit cleanly" << true;
    }

    void shutdown()
    {
        // The columns are fetched in the order they were added in shutdown_data.
        QFETCH(int, code);
        QFETCH(bool, changes);
        QFETCH(int, answer);
        QFETCH(bool, failSave);
        QFETCH(QString, errorBox);
        QFETCH(bool, storeKept);
        LifeWorld w;
        QVERIFY(enterDataEntry(w));
        QuilloApp& a = w.app();
        if (changes)
            w.putRows({{"SMITH", "John", "Leeds,9b"}});
        // A plain file named blocker sits where the save path needs a folder, so creating
        // blocker/Output fails and the save cannot succeed.
        if (failSave) {
            QFile blocker(LifeWorld::home() + QStringLiteral("/blocker"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            a.oProject->setSavePath(LifeWorld::home() + QStringLiteral("/blocker/Output"));
        }
        // The width set here is the one expected later in the settings file, converted to twips.
        a.MainWindow->resize(700, 300);
        // The store must exist beforehand, or its absence afterwards would prove nothing.
        QVERIFY(LifeWorld::workStoreHolds());
        w.prompts.clear();
        // Answers are queued in the order the questions come: the save question first, then Ok for
        // the error box.
        if (answer)
            w.prompts.answer(answer);
        if (!errorBox.isEmpty())
            w.prompts.answer(Prompter::Ok);
        // While a save runs, its own messages must not wait for answers; only a failing save or a
        // Yes starts one.
        w.prompts.setAcceptAllMessages(failSave || answer == Prompter::Yes);

        // Only code 518 carries a title and text; the other codes pass empty strings.
        const QString title = code == 518 ? AppTitle : QString();
        const QString text = code == 518 ? QStringLiteral("Unable to open Name File") : QString();
        // RaiseError with the code, then EndProgram with the same code, as the app's own error
        // path does.
        a.RaiseError(code, title, text);
        a.EndProgram(code);

        const QStringList texts = w.prompts.texts();
        // The save question appears exactly when the row expects an answer to it.
        QCOMPARE(texts.contains(QStringLiteral("Do you want to Save your changes first?")), answer != 0);
        if (!errorBox.isEmpty()) {
            // The error box is the last prompt, after any save question, with critical style and
            // the app's title.
            QCOMPARE(texts.last(), errorBox);
            QCOMPARE(w.prompts.prompts().last().style, int(Prompter::Critical));
            QCOMPARE(w.prompts.prompts().last().title, AppTitle);
        }
        // The app's own flag and the store on disk must agree.
        QCOMPARE(a.WorkStoreKept(), storeKept);
        QCOMPARE(LifeWorld::workStoreHolds(), storeKept);
        // At 15 twips per pixel the 700 pixel width would be stored as 10500.
        QCOMPARE(iniValue(QStringLiteral("F1Width")), QString::number(screen().pixelsToTwipsX(700)));
        // After a Yes and a writable folder the batch file exists at the save path under the batch
        // name.
        if (answer == Prompter::Yes && !failSave)
            QVERIFY(FileExists(Project::BuildPath(a.oProject->SavePath(), a.oProject->BatchName())));
        QVERIFY(!a.MainWindow->isVisible());
        // ends holds one entry, the code, so EndProgram ended the run once.
        QCOMPARE(w.ends, QList<int>{code});
        // The log's last line names RaiseError and the code, e.g. "RaiseError 518".
        QVERIFY(LifeWorld::logTexts().last().endsWith(QLatin1String("RaiseError ") + QString::number(code)));
        // Released with the run: the store stays as decided.
        w.kill();
        // Killing the world releases the run, but does not undo what the shutdown decided about
        // the store.
        QCOMPARE(LifeWorld::workStoreHolds(), storeKept);
        // The flag is reset so it does not leak into later prompts.
        w.prompts.setAcceptAllMessages(false);
    }

    // Closing the window and a later error must give one shutdown between them.
    void shutdownRunsOnce()
    {
        LifeWorld w;
        QVERIFY(enterDataEntry(w));
        w.putRows({{"SMITH", "John", "Leeds,9b"}});
        w.prompts.clear();
        // The close finds unsaved rows, so the save question comes and is answered No.
        w.prompts.answer(Prompter::No);
        // The user closes the main window: its close handler runs the shutdown, which does not close it
        // twice.
        w.app().MainWindow->close();
        // The close handler ended the program with code 0.
        QCOMPARE(w.ends, QList<int>{0});
        // A later error after the shutdown must not run it again: the only prompt stays the save
        // question from the close.
        w.app().RaiseError(518, AppTitle, QStringLiteral("Unable to open Name File"));
        QCOMPARE(w.prompts.prompts().size(), 1);
    }

    // A minimised window's size is not what the user set, so the shutdown must leave the stored
    // width alone.
    void minimisedWindowKeepsItsStoredPlace()
    {
        LifeWorld w;
        QVERIFY(enterDataEntry(w));
        QuilloApp& a = w.app();
        a.MainWindow->resize(700, 300);
        a.MainWindow->showMinimized();
        QTRY_VERIFY(a.MainWindow->isMinimized());
        // 5000 twips is stored while the window is minimised, and the settings file must show 5000
        // rather than the 700 pixels converted.
        a.oProject->setForm1Width(5000);
        a.RaiseError(0, QString(), QString());
        QCOMPARE(iniValue(QStringLiteral("F1Width")), QStringLiteral("5000"));
    }

    // With the data folder gone, the shutdown must not recreate it to write settings, and must not
    // ask anything.
    void removedDataFolderWritesNoSettingsFile()
    {
        LifeWorld w;
        QVERIFY(enterDataEntry(w));
        QVERIFY(QDir(LifeWorld::dataFolder()).removeRecursively());
        w.prompts.clear();
        w.app().RaiseError(0, QString(), QString());
        QVERIFY(!FileExists(LifeWorld::dataFolder() + QStringLiteral("/Quilloini.txt")));
        QCOMPARE(w.prompts.prompts().size(), 0);
        // The window still closes even though nothing could be written.
        QVERIFY(!w.app().MainWindow->isVisible());
    }

    void failedStartShutdownWritesNothing()
    {
        LifeWorld w;
        // run() only starts the app, so no header form, batch or main window content exists yet.
        QuilloApp& a = w.run();
        // Before anything was made, as when the start routine gave up and released the project.
        a.RaiseError(-88, QString(), QString());
        QCOMPARE(w.prompts.prompts().size(), 0);
        QVERIFY(!FileExists(LifeWorld::dataFolder() + QStringLiteral("/Quilloini.txt")));
    }

    void showInputFormTwice()
    {
        LifeWorld w;
        QVERIFY(enterDataEntry(w));
        QuilloApp& a = w.app();
        Form1& f = *a.MainWindow;
        // Entering data entry starts the one-minute timer and hooks the form.
        QVERIFY(f.eTime().isActive());
        QCOMPARE(f.eTime().interval(), 60000);
        QVERIFY(f.Hooked());
        // A second ShowInputForm must reuse the timer and the hook rather than adding to them.
        a.ShowInputForm();
        // The one timer restarted, not a second one: a full minute to the next tick.
        QVERIFY(f.eTime().isActive());
        QVERIFY(!f.eTime().isSingleShot());
        // More than 59000 of the 60000 ms left shows the timer was just restarted, and a repeating
        // timer, not a one-off, keeps ticking.
        QVERIFY(f.eTime().remainingTime() > 59000);
        QVERIFY(f.Hooked());
        // The grid and the globals for the current and entered cell all point at row 2, column 1,
        // the first data cell after the title and page rows.
        QCOMPARE(f.fgInput().Row(), 2);
        QCOMPARE(f.fgInput().Col(), 1);
        QCOMPARE(lCurRow, 2);
        QCOMPARE(iCurCol, 1);
        QCOMPARE(lEnteredRow, 2);
        QCOMPARE(iEnteredCol, 1);
    }

    // Rows 0 and 1 are the title and page rows, so the first data row is index 2.
    void emptyGridGetsRowTwo()
    {
        LifeWorld w;
        QVERIFY(w.startToHeaderForm());
        QuilloApp& a = w.app();
        w.acceptNewHeader();
        GridControl& g = a.MainWindow->fgInput();
        // A fresh batch already has a data row; it is removed next to test the empty case.
        QVERIFY(g.Rows() >= 3);
        // The grid cut back to its title and page rows: entering data entry adds the first data row.
        g.setRows(2);
        a.ShowInputForm();
        // Exactly one row is added, making 3, and the cursor lands on it.
        QCOMPARE(g.Rows(), 3);
        QCOMPARE(g.Row(), 2);
    }

    void boxFontsTwoPointsUpAndGridInWholeRows()
    {
        LifeWorld w;
        QVERIFY(w.startToHeaderForm());
        QuilloApp& a = w.app();
        // Size 11 is set before the header is accepted, so the form is built with it.
        a.oProject->Set_Font(QStringLiteral("DejaVu Serif"), 11, false, false, 0);
        a.oProject->setForm1Height(4000);
        w.acceptNewHeader();
        Form1& f = *a.MainWindow;
        a.SetInputFont();
        // The grid uses the project's size as given.
        QCOMPARE(f.fgInput().widget()->font().pointSize(), 11);
        for (EntryTextBox* box : {f.rtb1(), f.tbForeName(), f.tbDistrict()})
            QCOMPARE(box->font().pointSize(), 13);
        // An empty name and size 0 keep the grid's own font, and the values used are stored back.
        a.oProject->Set_Font(QString(), 0, false, false, 0);
        a.SetInputFont();
        // The grid's own size, 11 from before, is written back to the project, and the font name
        // likewise becomes the grid's family.
        QCOMPARE(a.oProject->FontSize(), 11);
        QCOMPARE(a.oProject->fontname(), f.fgInput().widget()->font().family());

        a.ShowInputForm();
        QTableView* view = f.fgInput().widget();
        const int rowHeight = view->verticalHeader()->defaultSectionSize();
        // The space for data rows is the view's height less both frame edges and the header row.
        const int inner = view->height() - 2 * view->frameWidth() - view->horizontalHeader()->height();
        // A height in whole rows leaves no part-row at the bottom; e.g. rows of 24 pixels and 96
        // pixels of space give 4 rows and remainder 0.
        QCOMPARE(inner % rowHeight, 0);
        QVERIFY(inner / rowHeight >= 2);
    }

    // Deaths at 1870 with the option on asks; deaths at 1865 and births at 1870 do not.
    void optionMenus_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("asked");
        QTest::newRow("deaths 1870 asks") << "D" << 1870 << true;
        QTest::newRow("deaths 1865 does not") << "D" << 1865 << false;
        QTest::newRow("births 1870 does not") << "B" << 1870 << false;
    }

    void optionMenus()
    {
        QFETCH(QString, letter);
        QFETCH(int, year);
        QFETCH(bool, asked);
        LifeWorld w;
        QVERIFY(w.startToHeaderForm());
        QuilloApp& a = w.app();
        // The local action lives until the end of the test, outlasting every use through the
        // window.
        QAction standIn;
        QAction& aad = *itemOr(a, "mnuAaDIgnore", standIn);
        // The item starts unchecked so the checks after data entry show what the app set.
        aad.setCheckable(true);
        aad.setChecked(false);
        // The option is on in the project before the header is accepted.
        a.oProject->setIgnoreAaD(true);
        w.prompts.clear();
        // Every question of the header form and of entering data entry is answered Yes.
        w.acceptNewHeader(letter, year, 1);
        const QString question =
            QStringLiteral("You have Option Ignore AaD selected but this is normally only "
                           "used prior to 1866.\r\nWould you like to turn off that Option?");
        // Yes to the question turns the option off, so the project flag and the check mark follow
        // asked.
        QCOMPARE(w.prompts.texts().contains(question), asked);
        // The item is shown only for deaths batches.
        QCOMPARE(aad.isVisible(), letter == QLatin1String("D"));
        if (letter == QLatin1String("D"))
            QCOMPARE(aad.isChecked(), !asked);
        QCOMPARE(a.oProject->IgnoreAaD(), !asked);
    }

    // An empty input stands for a new batch, named rolvane in the warning; checked names the one
    // item expected checked, empty for none.
    void saveCharacterSets_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("warning");
        const QString tail =
            QStringLiteral("\r\nYou may want to change the Save Character Set on the Options Menu.");
        // utf-8 saving of a new batch warns, while rolvane saving of it does not.
        QTest::newRow("new batch as utf-8")
            << ""
            << "utf-8"
            << "mnuSaveUTF8"
            << QStringLiteral("This input file is in rolvane format but you are saving as utf-8.") + tail;
        QTest::newRow("new batch as rolvane") << ""
                                              << "rolvane"
                                              << "mnuSaveasRolvane"
                                              << "";
        // Saving as original never warns, whatever the input.
        QTest::newRow("original never warns") << "cp437"
                                              << "original"
                                              << "mnuSaveAsOriginal"
                                              << "";
        QTest::newRow("cp437 as rolvane")
            << "cp437"
            << "rolvane"
            << "mnuSaveasRolvane"
            << QStringLiteral("This input file is in cp437 format but you are saving as rolvane.") + tail;
        // cp850 has no menu item, so none is checked, and no warning is shown.
        QTest::newRow("cp850 silent") << "utf-8"
                                      << "cp850"
                                      << ""
                                      << "";
    }

    void saveCharacterSets()
    {
        QFETCH(QString, input);
        QFETCH(QString, save);
        QFETCH(QString, checked);
        QFETCH(QString, warning);
        LifeWorld w;
        QVERIFY(enterDataEntry(w));
        QuilloApp& a = w.app();
        // Three local actions, each registered only if the window lacks the item of that name.
        QAction standIns[3];
        QAction& utf = *itemOr(a, "mnuSaveUTF8", standIns[0]);
        QAction& rolvane = *itemOr(a, "mnuSaveasRolvane", standIns[1]);
        QAction& original = *itemOr(a, "mnuSaveAsOriginal", standIns[2]);
        a.oProject->setInputCodePage(input);
        a.oProject->setSaveAsCodePage(save);
        w.prompts.clear();
        // Only a row that expects the warning queues the Ok that closes it.
        if (!warning.isEmpty())
            w.prompts.answer(Prompter::Ok);
        // SetOptionMenus sets the check marks from the project's code pages and shows any mismatch
        // warning.
        a.SetOptionMenus();
        QCOMPARE(utf.isChecked(), checked == QLatin1String("mnuSaveUTF8"));
        QCOMPARE(rolvane.isChecked(), checked == QLatin1String("mnuSaveasRolvane"));
        QCOMPARE(original.isChecked(), checked == QLatin1String("mnuSaveAsOriginal"));
        // The warning, when there is one, is the only prompt.
        QCOMPARE(w.prompts.texts(), warning.isEmpty() ? QStringList() : QStringList{warning});
        if (!warning.isEmpty())
            QCOMPARE(w.prompts.prompts().first().style, int(Prompter::Exclamation));
    }

    void tarnwickItemsAndTheChangeFlag()
    {
        LifeWorld w;
        QVERIFY(enterDataEntry(w));
        QuilloApp& a = w.app();
        QAction standIns[2];
        QAction& tarn = *itemOr(a, "mnuTarnNaming", standIns[0]);
        QAction& noLetter = *itemOr(a, "mnuNoTarnLetter", standIns[1]);
        // Both flags on: the no-letter item is checked and enabled beside the naming item.
        a.oProject->setbTarnNoLetter(true);
        a.oProject->setbTarnwick(true);
        a.SetOptionMenus();
        QVERIFY(tarn.isChecked());
        QVERIFY(noLetter.isChecked());
        QVERIFY(noLetter.isEnabled());
        // With the naming item off, the no-letter item is unchecked and disabled with it.
        a.oProject->setbTarnwick(false);
        // A row is added so the change flag is set before the menus are updated.
        w.putRows({{"SMITH"}});
        QVERIFY(a.oChangeMonitor->AnyChange());
        a.SetOptionMenus();
        QVERIFY(!tarn.isChecked());
        QVERIFY(!noLetter.isChecked());
        QVERIFY(!noLetter.isEnabled());
        // Setting the menus marks the batch saved, except a recovered batch.
        QVERIFY(!a.oChangeMonitor->AnyChange());
        // A recovered batch keeps its change flag, so its data is still offered for saving.
        a.bRecovered = true;
        a.oChangeMonitor->Changed();
        a.SetOptionMenus();
        QVERIFY(a.oChangeMonitor->AnyChange());
    }

    // The caption is the year, the event, "Q" and the quarter unless it is 0, "Batch" and the
    // number unless it is 0, then the source name, or nothing for source 0.
    void caption_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("qtr");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("batch");
        QTest::addColumn<QString>("caption");
        // Source 3 is Scan and batch 0 leaves out the batch part.
        QTest::newRow("scan") << "B" << 1850 << 1 << 3 << 0 << "1850 Births Q1 Scan";
        QTest::newRow("fiche") << "B" << 1850 << 2 << 1 << 12 << "1850 Births Q2 Batch 12 Fiche";
        // Quarter 0 leaves out the quarter part; source 2 is Film.
        QTest::newRow("film from 1984") << "D" << 1990 << 0 << 2 << 7 << "1990 Deaths Batch 7 Film";
        QTest::newRow("no source") << "M" << 1900 << 4 << 0 << 3 << "1900 Marriages Q4 Batch 3";
    }

    void caption()
    {
        QFETCH(QString, letter);
        QFETCH(int, year);
        QFETCH(int, qtr);
        QFETCH(int, source);
        QFETCH(int, batch);
        QFETCH(QString, caption);
        LifeWorld w;
        QVERIFY(w.startToHeaderForm());
        QuilloApp& a = w.app();
        // The version gives the caption's prefix "Quillo v12.6.0 - ".
        a.setVersion(12, 6, 0);
        Project& p = *a.oProject;
        p.setKVXLetter(letter);
        p.setiYear(year);
        p.setQtr(qtr);
        p.setSourceType(source);
        p.setBatchnumber(batch);
        a.SetFormCaption();
        // E.g. the fiche row gives "Quillo v12.6.0 - 1850 Births Q2 Batch 12 Fiche".
        QCOMPARE(a.MainWindow->windowTitle(), QStringLiteral("Quillo v12.6.0 - ") + caption);
    }

    // Places are in twips; -2 and -3 in left and top are worked out in the test from the list's
    // size.
    void pickListPlace_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("expectLeft"); // -1: the screen width less the window's width
        QTest::addColumn<int>("expectTop");  // -1: the screen height less the window's height
        QTest::newRow("inside") << 1000 << 1000 << 1000 << 1000;
        // A left past the screen's right edge moves the list back so its right edge meets the
        // screen's.
        QTest::newRow("too far right") << 1000000 << 500 << -1 << 500;
        QTest::newRow("near the right edge") << -2 << 500 << -1 << 500;
        // Negative places are clamped to 0.
        QTest::newRow("negative") << -500 << -500 << 0 << 0;
        QTest::newRow("too low") << 100 << -3 << 100 << -1;
    }

    void pickListPlace()
    {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, expectLeft);
        QFETCH(int, expectTop);
        LifeWorld w;
        QVERIFY(enterDataEntry(w));
        QuilloApp& a = w.app();
        frmPickList& pick = *a.PickListWindow;
        // The list's width and height are in twips and rounded to whole numbers for the sums.
        const int width = qRound(pick.Width());
        const int height = qRound(pick.Height());
        const int screenW = screen().widthTwips();
        const int screenH = screen().heightTwips();
        // The main window's menus lie between the places tried here, so only the clamping moves the list.
        a.MainWindow->move(0, screen().twipsToPixelsY(screenH) / 2);
        // -2 and -3 stand for places that only just fit the screen.
        a.oProject->setPickleft(left == -2 ? screenW - width / 2 : left);
        // -3 gives a top half the list's height and 200 twips above the bottom, so the list
        // overhangs the bottom.
        a.oProject->setPicktop(top == -3 ? screenH - height / 2 - 200 : top);
        // PositionPickList clamps the stored place to the screen.
        a.PositionPickList();
        // One pixel's worth of twips, rounded up, plus one, allows for rounding between twips and
        // pixels; at 15 twips per pixel that is 16.
        const int tolerance = qCeil(screen().twipsPerPixelX()) + 1;
        QVERIFY2(qAbs(pick.Left() - (expectLeft == -1 ? screenW - width : expectLeft)) <= tolerance,
                 qPrintable(QString::number(pick.Left())));
        QVERIFY2(qAbs(pick.Top() - (expectTop == -1 ? screenH - height : expectTop)) <= tolerance,
                 qPrintable(QString::number(pick.Top())));
    }

    // Each row gives a column and the help topic it should have; 0 means the column has none.
    void helpTopics_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("column"); // the Transcription column name
        QTest::addColumn<int>("topic");
        QTest::newRow("surname") << "B" << 1900 << "colSurname" << 6135;
        QTest::newRow("mother") << "B" << 1920 << "colMother" << 6140;
        QTest::newRow("spouse") << "M" << 1920 << "colSpouse" << 6141;
        QTest::newRow("age at death") << "D" << 1900 << "colAad" << 6138;
        QTest::newRow("date of birth") << "D" << 1975 << "colDoB" << 6143;
        QTest::newRow("volume") << "B" << 1900 << "volume" << 6142;
        // In 1995 the volume column is the district number column, with the same topic.
        QTest::newRow("1993-98 district number") << "B" << 1995 << "volume" << 6142;
        QTest::newRow("forenames has none") << "B" << 1900 << "colForename" << 0;
    }

    void helpTopics()
    {
        QFETCH(QString, letter);
        QFETCH(int, year);
        QFETCH(QString, column);
        QFETCH(int, topic);
        LifeWorld w;
        QVERIFY(w.startToHeaderForm());
        w.prompts.setAcceptAllMessages(true);
        w.acceptNewHeader(letter, year, 1);
        QuilloApp& a = w.app();
        const Transcription& t = *a.oTranscription;
        // Each name maps to that Transcription column, and any other name, as "volume", to
        // GetVolumeColumn.
        const int col = column == QLatin1String("colSurname")    ? t.colSurname
                        : column == QLatin1String("colMother")   ? t.colMother
                        : column == QLatin1String("colSpouse")   ? t.colSpouse
                        : column == QLatin1String("colAad")      ? t.colAad
                        : column == QLatin1String("colDoB")      ? t.colDoB
                        : column == QLatin1String("colForename") ? t.colForename
                                                                 : t.GetVolumeColumn();
        // The column must exist in this batch's layout.
        QVERIFY(col > 0);
        QCOMPARE(QuilloApp::HelpTopicFor(col, t), topic);
        // For the 1993-98 row the volume column is colDistNum itself.
        if (year == 1995)
            QCOMPARE(col, t.colDistNum);
        // Every topic has its page, and the contents exists.
        if (topic)
            QVERIFY(FileExists(a.HelpPath(topic)));
        // Topic 0 is the contents page.
        QVERIFY(FileExists(a.HelpPath(0)));
        w.prompts.setAcceptAllMessages(false);
    }

    void f1OpensTheColumnsPage()
    {
        LifeWorld w;
        QVERIFY(enterDataEntry(w));
        QuilloApp& a = w.app();
        Form1& f = *a.MainWindow;
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Set_TextBox();
        QTRY_VERIFY(f.rtb1()->hasFocus() || f.rtb1()->viewport()->hasFocus());
        // With the general box focused on the surname column, the context is the surname topic.
        QCOMPARE(a.HelpContext(), int(QuilloApp::htSurname));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        // F1 opens exactly one page, the surname topic's.
        QCOMPARE(w.help.opened, QStringList{a.HelpPath(QuilloApp::htSurname)});
        // The topic number is the page's file name, 6135.html, under the help folder.
        QVERIFY(w.help.opened.first().endsWith(QLatin1String("/QuilloSystemFiles/help/6135.html")));
        // The forenames column has no topic of its own: the general box keeps the surname's.
        iCurCol = a.oTranscription->colForename;
        // SetHelpContext recomputes the context for the current column, here forenames.
        a.SetHelpContext();
        QCOMPARE(a.HelpContext(), int(QuilloApp::htSurname));
        // Help Contents of the header form's host opens the contents.
        f.Run(HeaderFormHost::HelpContents);
        // The contents page is the one for topic 0.
        QCOMPARE(w.help.opened.last(), a.HelpPath(0));
    }

    void helpThatCannotOpenIsReported_data()
    {
        QTest::addColumn<QString>("way"); // how help is asked for
        QTest::addColumn<int>("topic");   // the page expected
        // F1 asks for the surname page; the Help menu and Help Contents ask for the contents,
        // topic 0.
        QTest::newRow("F1 in the general box") << "F1" << int(QuilloApp::htSurname);
        QTest::newRow("Help menu") << "mnuQuilloHelp" << 0;
        QTest::newRow("header form's Help Contents") << "HelpContents" << 0;
    }

    // A desktop with no program to show web pages cannot open the page: the user is told so, with the
    // page's path, in an exclamation box.
    void helpThatCannotOpenIsReported()
    {
        QFETCH(QString, way);
        QFETCH(int, topic);
        LifeWorld w;
        QVERIFY(enterDataEntry(w));
        QuilloApp& a = w.app();
        // With opens false, w.help records the page but fails to open it.
        w.help.opens = false;
        w.prompts.clear();
        // One Ok is queued for the box; pending 0 later shows it was used.
        w.prompts.answer(Prompter::Ok);
        QVERIFY(askForHelp(a, way));
        const QString page = a.HelpPath(topic);
        // The page was asked for exactly once, even though it could not be opened.
        QCOMPARE(w.help.opened, QStringList{page});
        QCOMPARE(w.prompts.pending(), 0);
        QCOMPARE(w.prompts.prompts().size(), 1);
        const ScriptedPrompter::Prompt& box = w.prompts.prompts().first();
        // The report is a message box, not a question.
        QCOMPARE(box.kind, ScriptedPrompter::Message);
        QCOMPARE(box.text, QStringLiteral("Unable to open the help page ") + page +
                               QStringLiteral("\r\nNo program to show web pages could be started. On "
                                              "Debian, the package xdg-utils provides one."));
        QVERIFY(box.text.contains(QLatin1String("/QuilloSystemFiles/help/")));
        // Only the bits under 0x70 are compared, so other flags in the style may vary.
        QCOMPARE(box.style & 0x70, int(Prompter::Exclamation));
        // The box's title is the plain "Quillo".
        QCOMPARE(box.title, QStringLiteral("Quillo"));
    }

    void helpOpenerThatFailsIsReported_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("topic");
        QTest::addColumn<QByteArray>("opener"); // the script's body; empty: no opener at that path
        QTest::addColumn<bool>("installed");    // which hint the box gives
        // The script writes the page it got as $1 to "asked", prints an error and exits with 3.
        const QByteArray noMethod = "printf '%s' \"$1\" > \"$dir/asked\"\n"
                                    "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3";
        // This script also records the page, then ends itself with SIGTERM.
        const QByteArray crash = "printf '%s' \"$1\" > \"$dir/asked\"\nkill -TERM $$";
        QTest::newRow("F1, no method") << "F1" << int(QuilloApp::htSurname) << noMethod << true;
        QTest::newRow("Help Contents, no method") << "HelpContents" << 0 << noMethod << true;
        QTest::newRow("F1, opener crashes") << "F1" << int(QuilloApp::htSurname) << crash << true;
        // Not installed: no script is written and the opener path names a file that does not
        // exist.
        QTest::newRow("F1, not installed") << "F1" << int(QuilloApp::htSurname) << QByteArray() << false;
        QTest::newRow("Help Contents, not installed") << "HelpContents" << 0 << QByteArray() << false;
    }

    // The desktop's viewer: an opener that runs and fails (xdg-open finding no browser exits with 3), or
    // none installed, leaves the page unseen, and the user is told so with its path. A missing opener is
    // known at once; a failing one shortly after.
    void helpOpenerThatFailsIsReported()
    {
        QFETCH(QString, way);
        QFETCH(int, topic);
        QFETCH(QByteArray, opener);
        QFETCH(bool, installed);
        LifeWorld w;
        QVERIFY(enterDataEntry(w));
        QuilloApp& a = w.app();
        QTemporaryDir scripts;
        QVERIFY(scripts.isValid());
        // A local viewer set on the app for this test, with its opener path and watch period set
        // first.
        DesktopHelpViewer viewer;
        viewer.setOpener(installed ? writeOpener(scripts.path(), opener)
                                   : scripts.filePath(QStringLiteral("xdg-open")));
        // An empty path here means writeOpener failed.
        QVERIFY(!viewer.Opener().isEmpty());
        // A failure within 60 s counts as one, so a slow start still reports it.
        viewer.setWatchPeriod(60000); // the script fails at once; a slow machine must not hide it
        a.setHelpViewer(&viewer);
        w.prompts.clear();
        w.prompts.answer(Prompter::Ok);
        QVERIFY(askForHelp(a, way));
        const QString page = a.HelpPath(topic);
        // A script that runs is known to fail only after it exits, so the box is waited for; the
        // asked file holds exactly the page path given.
        if (installed) {
            QTRY_COMPARE(w.prompts.prompts().size(), 1);
            QCOMPARE(TestFiles::readFile(scripts.filePath(QStringLiteral("asked"))), page.toUtf8());
        } else {
            // A missing opener cannot start, so the box is already there once help was asked for.
            QCOMPARE(w.prompts.prompts().size(), 1);
        }
        // Once no opener runs, a short wait shows no second box follows the first.
        QTRY_COMPARE(viewer.RunningOpeners(), 0);
        QTest::qWait(50);
        QCOMPARE(w.prompts.prompts().size(), 1);
        QCOMPARE(w.prompts.pending(), 0);
        const ScriptedPrompter::Prompt& box = w.prompts.prompts().first();
        QCOMPARE(box.kind, ScriptedPrompter::Message);
        // The hint differs: a script that ran and failed, or an opener that could not be started.
        QCOMPARE(box.text,
                 QStringLiteral("Unable to open the help page ") + page + QStringLiteral("\r\n") +
                     (installed ? QStringLiteral("No program to show web pages was found or could "
                                                 "be started.")
                                : QStringLiteral("No program to show web pages could be started. On "
                                                 "Debian, the package xdg-utils provides one.")));
        QCOMPARE(box.style & 0x70, int(Prompter::Exclamation));
        QCOMPARE(box.title, QStringLiteral("Quillo"));
    }

    void helpOpenerStillRunningIsNotReported_data()
    {
        QTest::addColumn<QString>("way");
        // true: released after the watch period and exits with 3; false: still running when the
        // test ends.
        QTest::addColumn<bool>("exitsBeforeEnd"); // fails after the watch period, or still runs at the end
        QTest::newRow("F1, fails later") << "F1" << true;
        QTest::newRow("F1, runs at the end") << "F1" << false;
        QTest::newRow("Help Contents, fails later") << "HelpContents" << true;
    }

    // Where the desktop has no opener of its own, xdg-open waits for the browser it started. The program
    // runs on meanwhile; the browser closed (even with an error) after the watch period is no failure to
    // show help, and an opener still running when the program ends is ended without a word or a wait.
    void helpOpenerStillRunningIsNotReported()
    {
        QFETCH(QString, way);
        QFETCH(bool, exitsBeforeEnd);
        LifeWorld w;
        QVERIFY(enterDataEntry(w));
        QuilloApp& a = w.app();
        QTemporaryDir scripts;
        QVERIFY(scripts.isValid());
        const QString pid = scripts.filePath(QStringLiteral("pid"));
        const QString release = scripts.filePath(QStringLiteral("release"));
        // The browser's stand-in: it runs until released (30 seconds at most), then fails.
        auto viewer = std::make_unique<DesktopHelpViewer>();
        // The script writes its pid, then polls every 0.1 s for the release file, up to 300 polls,
        // about 30 s, and then exits with 3.
        viewer->setOpener(writeOpener(scripts.path(),
                                      "echo $$ > \"$dir/pid\"\n"
                                      "i=0\n"
                                      "while [ ! -e \"$dir/release\" ] && [ $i -lt 300 ]; do\n"
                                      "    sleep 0.1; i=$((i + 1))\n"
                                      "done\n"
                                      "exit 3"));
        // A 1 s period, so that a failure after it is not reported.
        viewer->setWatchPeriod(1000);
        a.setHelpViewer(viewer.get());
        w.prompts.clear();
        QVERIFY(askForHelp(a, way));
        // The opener was started and is being watched.
        QCOMPARE(viewer->RunningOpeners(), 1);
        // The pid file is written by the script, so it is waited for before the process is
        // checked.
        QTRY_VERIFY(processRuns(pid));
        // The event loop runs while the opener does: a key posted to the general box reaches it.
        if (way == QLatin1String("F1")) {
            QWidget* box = QApplication::focusWidget();
            QVERIFY(box);
            QCoreApplication::postEvent(
                box, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
            QCoreApplication::postEvent(
                box, new QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
            // The box's text gains the typed "a".
            QTRY_VERIFY(a.MainWindow->rtb1()->Text().contains(QLatin1String("a"), Qt::CaseInsensitive));
        }
        bool fired = false;
        // A zero-delay timer fires only from a running event loop, so this shows the loop is not
        // blocked by the opener.
        QTimer::singleShot(0, [&fired] { fired = true; });
        QTRY_VERIFY(fired);
        // Nothing so far has ended the opener.
        QVERIFY(processRuns(pid));
        // The watch period passes with the opener still running.
        QTest::qWait(2 * viewer->WatchPeriod());
        QVERIFY(processRuns(pid));
        if (exitsBeforeEnd) {
            // The release file ends the script's loop, so it exits with 3 well after the watch
            // period.
            TestFiles::writeFile(release, QByteArray());
            QTRY_COMPARE(viewer->RunningOpeners(), 0);
            QTest::qWait(300); // a box waiting for the program to be free would come by now
        } else {
            // Destroying the viewer ends its opener, and the app is pointed back at w.help so it
            // holds no pointer to the destroyed viewer.
            viewer.reset();
            a.setHelpViewer(&w.help);
            // Checked at once, without QTRY: the opener is gone as soon as the viewer is.
            QVERIFY(!processRuns(pid));
        }
        // Neither a late failure nor ending a running opener shows any box.
        QCOMPARE(w.prompts.prompts().size(), 0);
    }
};

// QTEST_MAIN makes the application object and runs every test slot in order.
QTEST_MAIN(tst_Lifecycle)
#include "tst_Lifecycle.moc"
