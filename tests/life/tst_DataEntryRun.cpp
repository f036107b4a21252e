// The program from start-up into data entry and out again, typed as a user types, on the real data folder,
// settings store and work store of the test's own home.

#include "LifeWorld.h"

#include "DataEntryGlobals.h"
#include "Form1.h"
#include "GridControl.h"
#include "Project.h"

#include <QApplication>
#include <QDir>
#include <QTest>

class tst_DataEntryRun : public QObject
{
    Q_OBJECT

private:
    // Starts a run to the header form and accepts a new batch; the window takes the keys.
    bool startNewBatch(LifeWorld& w)
    {
        if (!w.startToHeaderForm())
            return false;
        w.acceptNewHeader(QStringLiteral("B"), 1900, 1);
        Form1* form = w.app().MainWindow.get();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form))
            return false;
        form->Set_TextBox();
        return QApplication::focusWidget() != nullptr;
    }

private Q_SLOTS:
    void startsIntoDataEntryOnANewBatch()
    {
        LifeWorld w;
        QVERIFY(startNewBatch(w));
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
        QVERIFY(startNewBatch(w));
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

    void closingAsksToSaveAndEndsCleanly()
    {
        LifeWorld w;
        QVERIFY(startNewBatch(w));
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
        QVERIFY(startNewBatch(w));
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
};

QTEST_MAIN(tst_DataEntryRun)
#include "tst_DataEntryRun.moc"
