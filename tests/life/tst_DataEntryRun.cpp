// The program from start-up into data entry and out again, typed as a user types, on the real data folder,
// settings store and work store of the test's own home.

#include "LifeWorld.h"

#include "DataEntryGlobals.h"
#include "FileRoutines.h"
#include "Form1.h"
#include "Form1ScanLink.h"
#include "GridControl.h"
#include "Project.h"
#include "Transcription.h"
#include "frmHeader.h"
#include "frmPickList.h"
#include "frmScanView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

class tst_DataEntryRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsIntoDataEntryOnANewBatch()
    {
        LifeWorld w;
        QVERIFY(w.startDataEntry());
        Form1* form = w.app().MainWindow.get();
        QCOMPARE(lCurRow, 2);
        QCOMPARE(iCurCol, 1);
        QCOMPARE(QApplication::focusWidget(), form->rtb1());
        QVERIFY(QDir(LifeWorld::dataFolder() + QStringLiteral("/Files")).exists());
        QVERIFY(form->windowTitle().startsWith(QLatin1String("Quillo v")));
        QVERIFY(form->windowTitle().endsWith(QLatin1String("1900 Births Q1 Batch 7 Fiche")));
    }

    // The first moves into the forename and district columns after the start show the pick list for the
    // first time: the keys typed next still go into the column's box, and the box left is gone.
    void theFirstEntryIntoAListColumnKeepsTheKeys()
    {
        LifeWorld w;
        QVERIFY(w.startDataEntry());
        Form1* form = w.app().MainWindow.get();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("o'brien-smith"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::qWait(50); // the window system's answer to the list's showing
        QCOMPARE(QApplication::focusWidget(), form->tbForeName());
        QVERIFY(form->rtb1()->isHidden());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("mary ann"));
        QCOMPARE(form->tbForeName()->Text().trimmed(), QStringLiteral("Mary Ann"));

        for (int tabs = 0; tabs < 10 && QApplication::focusWidget() != form->tbDistrict(); ++tabs) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::qWait(50);
        }
        QCOMPARE(QApplication::focusWidget(), form->tbDistrict());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("xyz"));
        QVERIFY(form->tbDistrict()->Text().contains(QLatin1String("xyz"), Qt::CaseInsensitive));
        QCOMPARE(form->fgInput().TextMatrix(2, 2), QStringLiteral("Mary Ann"));
    }

    // The floating pick list belongs to the main window, as the copy/paste list does: the window system
    // keeps it above the main window, so a maximized main window does not bury it. The run still ends
    // cleanly with the list released by its own holder.
    void thePickListStaysAboveTheMainWindow()
    {
        LifeWorld w;
        QVERIFY(w.startDataEntry());
        Form1* form = w.app().MainWindow.get();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("smith"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("wil"));
        QWidget* pick = w.app().PickListWindow.get();
        QVERIFY(pick->isVisible());
        QVERIFY(pick->isWindow());
        QCOMPARE(pick->parentWidget(), static_cast<QWidget*>(form));
        QVERIFY(pick->windowHandle());
        QCOMPARE(pick->windowHandle()->transientParent(), form->windowHandle());

        w.prompts.answer(Prompter::No); // nothing saved
        form->close();
        QCOMPARE(w.ends, QList<int>{0});
        w.kill();
    }

    // "Show Scan Image" opens the viewer above the main window (it belongs to it) while the keyboard goes
    // back into the grid's entry box.
    void theScanViewerComesUpAboveTheMainWindow()
    {
        LifeWorld w;
        QVERIFY(w.startDataEntry());
        QuilloApp& a = w.app();
        Form1* form = a.MainWindow.get();
        const QString page = LifeWorld::writeScanPage();
        QVERIFY(!page.isEmpty());
        w.prompts.answerPath(page);
        a.MenuItem(QStringLiteral("mnuShowScanImage"))->trigger();
        QPointer<frmScanView> view = a.oScanLink->commands().ScanView();
        QVERIFY(view && view->isVisible());
        QVERIFY(view->windowHandle());
        QCOMPARE(view->windowHandle()->transientParent(), form->windowHandle());
        // The kind of window X11 window managers keep above its owner.
        QCOMPARE(view->windowHandle()->type(), Qt::Dialog);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(form));
        QCOMPARE(QApplication::focusWidget(), form->rtb1());
        w.prompts.answer(Prompter::No); // nothing saved
        form->close();
        QCOMPARE(w.ends, QList<int>{0});
        w.kill();
    }

    // "Spouse Name", "Mother's Name" and "DoB" in Formatting can be used exactly when the grid has the
    // column, at the start and after a header edit that adds or removes it.
    void columnCaseMenusFollowTheHeader_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("fromYear");
        QTest::addColumn<int>("fromQtr");
        QTest::addColumn<int>("toYear");
        QTest::addColumn<int>("toQtr");
        QTest::newRow("Mother added") << "B"
                                      << "mnuMother" << 1911 << 2 << 1911 << 3;
        QTest::newRow("Mother removed") << "B"
                                        << "mnuMother" << 1911 << 3 << 1911 << 2;
        QTest::newRow("Spouse added") << "M"
                                      << "mnuSpouse" << 1911 << 4 << 1912 << 1;
        QTest::newRow("Spouse removed") << "M"
                                        << "mnuSpouse" << 1912 << 1 << 1911 << 4;
        QTest::newRow("DoB added") << "D"
                                   << "mnuDoB" << 1969 << 1 << 1969 << 2;
        QTest::newRow("DoB removed") << "D"
                                     << "mnuDoB" << 1969 << 2 << 1969 << 1;
    }
    void columnCaseMenusFollowTheHeader()
    {
        QFETCH(QString, letter);
        QFETCH(QString, menu);
        QFETCH(int, fromYear);
        QFETCH(int, fromQtr);
        QFETCH(int, toYear);
        QFETCH(int, toQtr);
        LifeWorld w;
        QVERIFY(w.startToHeaderForm());
        w.acceptNewHeader(letter, fromYear, fromQtr);
        QuilloApp& a = w.app();
        Form1* form = a.MainWindow.get();
        const Transcription& t = *a.oTranscription;
        const auto column = [&] {
            return menu == QLatin1String("mnuMother")   ? t.colMother
                   : menu == QLatin1String("mnuSpouse") ? t.colSpouse
                                                        : t.colDoB;
        };
        // Usable: the item in Formatting and the submenu behind it.
        const auto usable = [&] {
            QMenu* m = form->menu(menu);
            return m && m->isEnabled() && m->menuAction()->isEnabled();
        };
        // Every row goes from one side of the column's first quarter to the other: the later end has it.
        const bool before = fromYear > toYear || (fromYear == toYear && fromQtr > toQtr);
        QCOMPARE(column() > 0, before);
        QCOMPARE(usable(), before);

        // File > Edit Header: the year and quarter change, the conversion's questions are agreed to.
        w.prompts.setAcceptAllMessages(true);
        a.MenuItem(QStringLiteral("mnuEditHeader"))->trigger();
        QTRY_VERIFY(a.myFrmHeader());
        frmHeader* header = a.myFrmHeader();
        header->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(header));
        auto* year = header->findChild<QLineEdit*>(QStringLiteral("tbYear"));
        year->setFocus(Qt::TabFocusReason);
        year->selectAll();
        QTest::keyClicks(year, QString::number(toYear));
        auto* quarter = header->findChild<QComboBox*>(QStringLiteral("cboQuarter"));
        quarter->setFocus(Qt::TabFocusReason);
        QTest::keyClick(quarter, Qt::Key_Home);
        for (int i = 1; i < toQtr; ++i)
            QTest::keyClick(quarter, Qt::Key_Down);
        auto* ok = header->findChild<QPushButton*>(QStringLiteral("cbOk"));
        QTRY_VERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_VERIFY(!a.myFrmHeader());
        QCOMPARE(a.oProject->iYear(), toYear);
        QCOMPARE(a.oProject->iQtr(), toQtr);
        QCOMPARE(column() > 0, !before);
        QCOMPARE(usable(), !before);

        form->close();
        w.kill();
    }

    void closingAsksToSaveAndEndsCleanly()
    {
        LifeWorld w;
        QVERIFY(w.startDataEntry());
        Form1* form = w.app().MainWindow.get();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("smith"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(form->fgInput().TextMatrix(2, 1), QStringLiteral("Smith"));
        QVERIFY(LifeWorld::workStoreHolds());
        w.prompts.clear();
        w.prompts.answer(Prompter::Yes);
        w.prompts.setAcceptAllMessages(true); // the save report
        form->close();
        QCOMPARE(w.prompts.texts().value(0), QStringLiteral("Do you want to Save your changes first?"));
        QCOMPARE(w.ends, QList<int>{0});
        const QStringList saved =
            QDir(LifeWorld::dataFolder() + QStringLiteral("/Output")).entryList({"*.KVX"});
        QCOMPARE(saved.size(), 1);
        // The batch ended cleanly: no crash-recovery copy is left, now or once the run is released.
        QVERIFY(!LifeWorld::workStoreHolds());
        w.kill();
        QVERIFY(!LifeWorld::workStoreHolds());
    }

    void aKilledRunsRowsComeBack()
    {
        LifeWorld w;
        QVERIFY(w.startDataEntry());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("smith"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("John"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(lCurRow, 3);
        w.kill();

        QuilloApp& next = w.run();
        w.prompts.clear();
        w.prompts.answer(Prompter::Ok).answer(Prompter::Yes).answerPopup(Prompter::Ok);
        w.prompts.setAcceptAllMessages(true);
        QVERIFY(next.MyMain());
        QCOMPARE(next.MainWindow->fgInput().TextMatrix(2, 1), QStringLiteral("Smith"));
        QCOMPARE(next.MainWindow->fgInput().TextMatrix(2, 2), QStringLiteral("John"));
    }

    // The scan shown belongs to the batch on screen: the commands that replace the batch close it, and
    // only once the batch is really replaced.
    void replacingTheBatchClosesTheShownScan_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("answer"); // the open dialog's file, or the save question's answer
        QTest::addColumn<bool>("closed");
        QTest::newRow("open file") << "mnuFileOpen"
                                   << "other" << true;
        QTest::newRow("open dialog cancelled") << "mnuFileOpen"
                                               << "" << false;
        QTest::newRow("open unreadable file") << "mnuFileOpen"
                                              << "bad" << false;
        QTest::newRow("recent file") << "mnurecent1"
                                     << "" << true;
        QTest::newRow("new batch, No") << "mnuNewPage"
                                       << "No" << true;
        QTest::newRow("new batch, Cancel") << "mnuNewPage"
                                           << "Cancel" << false;
    }

    void replacingTheBatchClosesTheShownScan()
    {
        QFETCH(QString, command);
        QFETCH(QString, answer);
        QFETCH(bool, closed);
        LifeWorld w;
        QVERIFY(w.startDataEntry());
        QuilloApp& a = w.app();
        Form1* form = a.MainWindow.get();
        w.putRows({{"GREEN", "Ada", "Leeds,9b"}});
        const QString surname = form->fgInput().TextMatrix(2, 1);
        QVERIFY(!surname.isEmpty());
        w.prompts.setAcceptAllMessages(true);
        QVERIFY(a.oTranscription->SaveData(false, -10, QString()));
        const QString saved = BuildPath(a.oProject->SavePath(), a.oProject->BatchName());
        const QString other = LifeWorld::home() + QStringLiteral("/other.KVX");
        const QString bad = LifeWorld::home() + QStringLiteral("/bad.KVX");
        QVERIFY(QFile::copy(saved, other));
        {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a batch\r\n");
        }
        form->ProposeRecentFile(other);

        // A scan opened through the Scan Viewer menu, as a user opens one.
        const QString page = LifeWorld::writeScanPage();
        QVERIFY(!page.isEmpty());
        QAction* show = a.MenuItem(QStringLiteral("mnuShowScanImage"));
        QVERIFY(show && a.oScanLink);
        w.prompts.clear();
        w.prompts.answerPath(page);
        show->trigger();
        QPointer<frmScanView> view = a.oScanLink->commands().ScanView();
        QVERIFY(view && view->isVisible());
        QVERIFY(a.oProject->ScanOn());
        const QString scanFile = a.oProject->ScanFile();
        QVERIFY(!scanFile.isEmpty());
        QCOMPARE(show->text(), QStringLiteral("Close Scan"));

        w.prompts.clear();
        if (answer == QLatin1String("other"))
            w.prompts.answerPath(other);
        else if (answer == QLatin1String("bad"))
            w.prompts.answerPath(bad);
        else if (answer == QLatin1String("No"))
            w.prompts.answer(Prompter::No);
        else if (answer == QLatin1String("Cancel"))
            w.prompts.answer(Prompter::Cancel);
        else if (command == QLatin1String("mnuFileOpen"))
            w.prompts.answerPath(QString());
        w.prompts.setAcceptAllMessages(true); // the unreadable file's message
        form->menuItem(command)->trigger();
        QCOMPARE(w.prompts.pending(), 0);
        if (command == QLatin1String("mnuNewPage"))
            QCOMPARE(w.prompts.texts().value(0),
                     QStringLiteral("Do you want to save the existing data first?"));

        if (closed) {
            QTRY_VERIFY(view.isNull() || !view->isVisible());
            QVERIFY(a.oScanLink->commands().ScanView() == nullptr);
            QVERIFY(!a.oProject->ScanOn());
            QCOMPARE(a.oProject->ScanFile(), QString());
            QCOMPARE(show->text(), QStringLiteral("Show Scan Image"));
        } else {
            QVERIFY(view && view->isVisible());
            QVERIFY(a.oProject->ScanOn());
            QCOMPARE(a.oProject->ScanFile(), scanFile);
            QCOMPARE(show->text(), QStringLiteral("Close Scan"));
        }
        if (command == QLatin1String("mnuFileOpen") || command == QLatin1String("mnurecent1")) {
            // The batch on screen is the one read, or still the old one; either way the window is back.
            QVERIFY(form->isVisible());
            QCOMPARE(form->fgInput().TextMatrix(2, 1), surname);
        }
    }
};

QTEST_MAIN(tst_DataEntryRun)
#include "tst_DataEntryRun.moc"
