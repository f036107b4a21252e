/*
 * Tests the scan viewer's ruler. It first checks the plain arithmetic of RulerSteps: rounding
 * halves to even, splitting a bar step between band and picture, and counting entry lines past
 * special rows. It then drives the setup wizard and ruler movement in a live frmScanView built by
 * ScanWorld. The wizard advances through cmdOk_Click, and the test sets the ruler scrollbar
 * between clicks. Step 2 puts the bar on the stored first line, step 3 puts it nine stored gaps
 * lower, step 4 measures the gap and step 5 closes. Most movement tests calibrate with bars at 200
 * and 389, a gap of (389 - 200) / 9 = 21 pixels.
 */
#include "CommonRoutines.h"
#include "ImageControl.h"
#include "RulerSteps.h"
#include "ScanFixtures.h"
#include "ScanWorld.h"
#include "TestRegistry.h"
#include "frmSetupRuler.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using RulerSteps::Split;

namespace {

QAction* action(QWidget& w, const char* name)
{
    // Looks the action up by object name; a missing name gives null.
    return w.findChild<QAction*>(QString::fromLatin1(name));
}

// Shows the ruler and runs the wizard with the bar at first and tenth, ending at step 5.
void calibrate(ScanWorld& w, int first, int tenth)
{
    frmScanView& v = w.view();
    v.ShowHideRuler();
    frmSetupRuler* s = v.setupWindow();
    QVERIFY(s);
    s->cmdOk_Click(); // step 2: the bar goes to the stored first line
    v.rulerBar()->setValue(first);
    s->cmdOk_Click(); // step 3
    v.rulerBar()->setValue(tenth);
    s->cmdOk_Click(); // step 4: measured
    s->cmdOk_Click(); // step 5: done
    // QTRY_VERIFY polls through the event loop until the viewer no longer reports a setup window.
    QTRY_VERIFY(v.setupWindow() == nullptr);
}

} // namespace

class tst_Ruler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundsHalvesToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        // Halves go to the even neighbour: 20.5 gives 20, 61.5 gives 62 and -2.5 gives -2, while
        // 3.4999 is below a half and goes down.
        QTest::newRow("20.5") << 20.5 << 20;
        QTest::newRow("61.5") << 61.5 << 62;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("3.4999") << 3.4999 << 3;
    }
    void roundsHalvesToEven()
    {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(RulerSteps::RoundEven(value), rounded);
    }

    void splitSteps_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("bandPart");
        QTest::addColumn<int>("imagePart");
        // home 100, picture maximum 1000
        QTest::newRow("up from home, picture at 30") << true << 50 << 100 << 30 << 20 << 30;
        // The band is 20 below home, so it first takes 20 back to home and the picture scrolls the
        // remaining 30.
        QTest::newRow("up, band below home by less") << true << 50 << 120 << 500 << 20 << 30;
        // The band is 80 below home, more than the step, so it takes all 50 and the picture does
        // not move.
        QTest::newRow("up, band below home by more") << true << 50 << 180 << 500 << 50 << 0;
        // The band takes its 20 to home and the picture can scroll only 10, so the band takes the
        // remaining 20 as well: 40 and 10.
        QTest::newRow("up, band below, little to scroll") << true << 50 << 120 << 10 << 40 << 10;
        // The band takes 15 down to home and the picture can scroll only 10 of the remaining 25
        // before 1000, so the band takes 15 more: 30 and 10.
        QTest::newRow("down, band 15 above home, 10 to scroll") << false << 40 << 85 << 990 << 30 << 10;
        QTest::newRow("down from home") << false << 40 << 100 << 500 << 0 << 40;
        // The band is 70 above home, more than the step of 40, so it takes all of it.
        QTest::newRow("down, band above home by more") << false << 40 << 30 << 500 << 40 << 0;
        // At the picture maximum nothing is left to scroll, so the band takes the whole step.
        QTest::newRow("down at the end") << false << 40 << 100 << 1000 << 40 << 0;
    }
    void splitSteps()
    {
        QFETCH(bool, up);
        QFETCH(int, step);
        QFETCH(int, band);
        QFETCH(int, position);
        QFETCH(int, bandPart);
        QFETCH(int, imagePart);
        const Split s = up ? RulerSteps::SplitStepUp(step, band, 100, position)
                           : RulerSteps::SplitStepDown(step, band, 100, position, 1000);
        QCOMPARE(s.bandPart, bandPart);
        QCOMPARE(s.imagePart, imagePart);
    }

    void entryLines_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<qulonglong>("special");
        QTest::addColumn<int>("lines");
        // Each row after from, up to and including to, counts one line unless it is special: 2 to
        // 6 passes rows 3, 4, 5 and 6.
        QTest::newRow("row 2 to 6") << 2 << 6 << 0ULL << 4;
        QTest::newRow("a page row above") << 2 << 6 << (1ULL << 4) << 3;
        QTest::newRow("two special rows") << 2 << 6 << ((1ULL << 3) | (1ULL << 5)) << 2;
        QTest::newRow("onto a comment row") << 2 << 6 << (1ULL << 6) << 3;
        // Upwards the count is negative: 7 to 3 passes rows 3 to 6 less the special row 5, giving
        // -3.
        QTest::newRow("upwards") << 7 << 3 << (1ULL << 5) << -3;
        QTest::newRow("same row") << 4 << 4 << 0ULL << 0;
    }
    void entryLines()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(qulonglong, special);
        QFETCH(int, lines);
        // special is a bitmask of rows; rows outside 0 to 63 are never special, which also keeps
        // the shift inside 64 bits.
        const auto isSpecial = [special](int r) { return r >= 0 && r < 64 && (special >> r) & 1; };
        QCOMPARE(RulerSteps::EntryLinesBetween(from, to, isSpecial), lines);
    }

    void showingTheRulerStartsTheWizard()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("r.tif"));
        // The picture is scrolled first so the test can see that showing the ruler resets it to 0.
        w.image().setVScrollPos(300);
        w.project.setRuleScrollX1(0);
        v.ShowHideRuler();
        // The host's main form is hidden while the wizard runs.
        QVERIFY(!w.host.form1Visible);
        QVERIFY(v.RulerShown());
        QVERIFY(!v.RulerCalibrated());
        QCOMPARE(w.image().VScrollPos(), 0);
        QVERIFY(w.image().BandVisible());
        // The band starts at half the viewer height, rounded half to even, and is 3 mm tall.
        QCOMPARE(w.image().BandTop(), RulerSteps::RoundEven(v.myHeight / 2.0));
        QCOMPARE(w.image().BandHeight(), MmToPixels(3));
        QCOMPARE(v.rulerBar()->value(), w.image().BandTop());
        QVERIFY(!v.rulerBar()->isHidden());
        QCOMPARE(action(v, "mnuShowRuler")->text(), QStringLiteral("Hide Ruler"));
        // Both ruler menu items stay disabled until the wizard ends.
        QVERIFY(!action(v, "mnuShowRuler")->isEnabled());
        QVERIFY(!action(v, "mnuShowHide")->isEnabled());
        frmSetupRuler* s = v.setupWindow();
        QVERIFY(s);
        QVERIFY(s->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(
            s->findChild<QLabel*>(QStringLiteral("Label1"))
                ->text()
                .startsWith(QStringLiteral("A line has been placed across the centre of the scanview.\r\n")));
        // Not calibrated yet: row moves and one-line keys do nothing.
        const int bar = v.rulerBar()->value();
        // Before calibration, moves by one line and moves to a line both leave the bar where it
        // was.
        v.MoveRuler1Line(false);
        v.MoveRulerToLine(3);
        QCOMPARE(v.rulerBar()->value(), bar);
    }

    void wizardMeasuresTheGap()
    {
        ScanWorld w;
        w.project.setRuleVScY1(150);
        w.project.setRuleJumpDistance(21);
        frmScanView& v = w.open(w.monoPage("r.tif", 300, 3000));
        v.ShowHideRuler();
        frmSetupRuler* s = v.setupWindow();
        s->cmdOk_Click();
        QCOMPARE(v.rulerBar()->value(), 150); // the stored first line
        v.rulerBar()->setValue(200);
        s->cmdOk_Click();
        QCOMPARE(v.rulerBar()->value(), 200 + 189); // nine lines of the stored gap
        s->cmdOk_Click();
        // The gap is measured from the two bar values, (389 - 200) / 9 = 21, and stored in the
        // project with the first line.
        QCOMPARE(s->dblGap, 21.0);
        QCOMPARE(w.project.RuleJumpDistance(), 21.0);
        QCOMPARE(w.project.RuleVScY1(), 200);
        QVERIFY(
            s->findChild<QLabel*>(QStringLiteral("Label1"))->text().startsWith(QStringLiteral("Thank You.")));
        w.image().setHScrollPos(0);
        s->cmdOk_Click();
        QTRY_VERIFY(v.setupWindow() == nullptr);
        QVERIFY(v.RulerCalibrated());
        QVERIFY(w.host.form1Visible);
        QVERIFY(action(v, "mnucoltop")->isVisible());
        QVERIFY(action(v, "mnuShowRuler")->isEnabled());
        QCOMPARE(v.rulerBar()->value(), 200); // on the first entry line, the cursor being on row 2
        QCOMPARE(v.lRow1Vsc, 200);
        QCOMPARE(v.dblGapY, 21.0);
    }

    void wizardGaps_data()
    {
        QTest::addColumn<int>("tenth");
        QTest::addColumn<bool>("accepted");
        // A one-pixel difference gives a gap of 1/9, which is still accepted and stored.
        QTest::newRow("200 and 201") << 201 << true;
        // Equal values give no gap and are refused, as is a tenth line above the first.
        QTest::newRow("200 and 200") << 200 << false;
        QTest::newRow("tenth above the first") << 150 << false;
    }
    void wizardGaps()
    {
        QFETCH(int, tenth);
        QFETCH(bool, accepted);
        ScanWorld w;
        w.project.setRuleJumpDistance(5);
        w.project.setRuleVScY1(7);
        frmScanView& v = w.open(w.monoPage("r.tif", 300, 3000));
        v.ShowHideRuler();
        frmSetupRuler* s = v.setupWindow();
        s->cmdOk_Click();
        v.rulerBar()->setValue(200);
        s->cmdOk_Click();
        v.rulerBar()->setValue(tenth);
        s->cmdOk_Click();
        const QString text = s->findChild<QLabel*>(QStringLiteral("Label1"))->text();
        if (accepted) {
            QVERIFY(text.startsWith(QStringLiteral("Thank You.")));
            QCOMPARE(w.project.RuleJumpDistance(), 1 / 9.0);
            return;
        }
        QVERIFY(text.startsWith(QStringLiteral("The ruler distance is less than the minimum.\r\n")));
        QCOMPARE(w.project.RuleJumpDistance(), 5.0); // the earlier values are kept
        QCOMPARE(w.project.RuleVScY1(), 7);
        s->cmdOk_Click(); // starts again
        // After a refusal, OK returns the wizard to step 1.
        QCOMPARE(s->iStep, 1);
        QVERIFY(s->findChild<QLabel*>(QStringLiteral("Label1"))->text().startsWith(QStringLiteral("A line")));
    }

    void cancelOnThankYouHidesTheRuler()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("r.tif", 300, 3000));
        v.ShowHideRuler();
        frmSetupRuler* s = v.setupWindow();
        s->cmdOk_Click();
        v.rulerBar()->setValue(200);
        s->cmdOk_Click();
        v.rulerBar()->setValue(389);
        s->cmdOk_Click();
        // Cancel on the thank-you step keeps the measured gap of 21 but hides the ruler and brings
        // the menus and main form back.
        QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        QTRY_VERIFY(v.setupWindow() == nullptr);
        QCOMPARE(w.project.RuleJumpDistance(), 21.0);
        QVERIFY(!v.RulerShown());
        QVERIFY(!w.image().BandVisible());
        QVERIFY(v.rulerBar()->isHidden());
        QCOMPARE(action(v, "mnuShowRuler")->text(), QStringLiteral("Show Ruler"));
        QVERIFY(action(v, "mnuShowRuler")->isEnabled());
        QVERIFY(w.host.form1Visible);
    }

    void wizardTextIsNeverCut()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("r.tif", 300, 3000));
        v.ShowHideRuler();
        frmSetupRuler* s = v.setupWindow();
        auto* label = s->findChild<QLabel*>(QStringLiteral("Label1"));
        auto* ok = s->findChild<QPushButton*>(QStringLiteral("cmdOk"));
        auto* cancel = s->findChild<QPushButton*>(QStringLiteral("cmdCancel"));
        const auto check = [&](const char* step) {
            // A label height at least its height for the current width means the wrapped text
            // fits.
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), step);
            QVERIFY2(ok->geometry().top() > label->geometry().bottom(), step);
            QVERIFY2(cancel->geometry().top() > label->geometry().bottom(), step);
            QVERIFY2(s->rect().contains(ok->geometry()), step);
            QVERIFY2(s->rect().contains(cancel->geometry()), step);
        };
        check("step 1");
        s->cmdOk_Click();
        check("step 2");
        // The value is set before each click because the step that follows moves the bar itself.
        v.rulerBar()->setValue(100);
        s->cmdOk_Click();
        check("step 3");
        // A short text leaves the window at its design height.
        QCOMPARE(s->height(), fTwipsToPixels(2550, 1));
        // The same value as the first line makes the gap refused, so the retry text is the one
        // checked.
        v.rulerBar()->setValue(100);
        s->cmdOk_Click();
        check("retry");
    }

    void wizardTakesTheKeyboard()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("r.tif", 300, 3000));
        v.activateWindow();
        QTRY_VERIFY(v.isActiveWindow());
        v.ShowHideRuler();
        frmSetupRuler* s = v.setupWindow();
        QTRY_VERIFY(s->isActiveWindow());
    }

    void enterIsOkEscapeIsCancelCloseIsCancel()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("r.tif", 300, 3000));
        v.ShowHideRuler();
        frmSetupRuler* s = v.setupWindow();
        s->activateWindow();
        // Return acts as OK and advances from step 1 to step 2.
        QTest::keyClick(s, Qt::Key_Return);
        QCOMPARE(s->iStep, 2);
        QTest::keyClick(s, Qt::Key_Escape);
        QTRY_VERIFY(v.setupWindow() == nullptr);
        QVERIFY(!v.RulerShown());
        // Closed from the window system before the end: a cancel, so the menus come back.
        v.ShowHideRuler();
        // Closing the window is treated the same as Cancel.
        v.setupWindow()->close();
        QTRY_VERIFY(v.setupWindow() == nullptr);
        QVERIFY(!v.RulerShown());
        QVERIFY(action(v, "mnuShowRuler")->isEnabled());
        QVERIFY(w.host.form1Visible);
    }

    void doneMovesToTheCurrentGridRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<qulonglong>("special");
        QTest::addColumn<int>("lines");
        // Row 2 is the first entry row, so the bar stays at 200; row 6 is 4 lines lower, 200 + 84
        // = 284, or 3 lines with row 3 special, giving 263.
        QTest::newRow("row 2") << 2 << 0ULL << 0;
        QTest::newRow("row 6") << 6 << 0ULL << 4;
        QTest::newRow("row 6, a page row above") << 6 << (1ULL << 3) << 3;
    }
    void doneMovesToTheCurrentGridRow()
    {
        QFETCH(int, row);
        QFETCH(qulonglong, special);
        QFETCH(int, lines);
        ScanWorld w;
        w.host.currentRow = row;
        w.host.specialRows = special;
        w.open(w.monoPage("r.tif", 300, 3000));
        calibrate(w, 200, 389);
        QCOMPARE(w.view().rulerBar()->value(), 200 + 21 * lines);
    }

    void movesByEntryLines()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("r.tif", 300, 3000));
        calibrate(w, 200, 389);
        // The gap is set directly to 20.5 so half-pixel rounding shows: 200 + 20.5 = 220.5 gives
        // 220, and one line up from 282 is 261.5, giving 262.
        v.dblGapY = 20.5;
        v.MoveRulerToLine(1);
        QCOMPARE(v.rulerBar()->value(), 220);
        v.MoveRulerToLine(3);
        QCOMPARE(v.rulerBar()->value(), 282);
        v.MoveRuler1Line(true);
        QCOMPARE(v.rulerBar()->value(), 262);
        v.MoveRulerToLine(0);
        QCOMPARE(v.rulerBar()->value(), 200);
        // The band and the picture together follow the bar.
        QCOMPARE(w.image().VScrollPos() + w.image().BandTop(), v.rulerBar()->value());
    }

    void endOfTheBarWarnsOnce()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("r.tif", 300, 1500));
        calibrate(w, 200, 389);
        QScrollBar* bar = v.rulerBar();
        // Ten from the end with a gap of 25, one line down overshoots, so the bar stops at the
        // maximum with a warning and a beep.
        bar->setValue(bar->maximum() - 10);
        w.status.ShowMsg(QString());
        v.dblGapY = 25;
        const int beeps = w.platform.system.beeps;
        v.MoveRuler1Line(false);
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(w.status.message, QStringLiteral("You need to move the ruler"));
        QCOMPARE(w.status.kind, StandInStatus::Warning);
        QVERIFY(w.platform.system.beeps > beeps);
        w.status.ShowMsg(QString());
        // A second try at the end shows no message again.
        v.MoveRuler1Line(false);
        QCOMPARE(w.status.message, QString());
        // The same at the top.
        bar->setValue(10);
        // Ten from the top with a gap of 25, one line up stops at 0 with the same warning.
        v.MoveRuler1Line(true);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(w.status.message, QStringLiteral("You need to move the ruler"));
    }

    void homeBeyondTheBar()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("r.tif", 300, 1500));
        calibrate(w, 200, 389);
        v.lRow1Vsc = v.rulerBar()->maximum() + 50;
        v.MoveRulerToLine(0);
        QCOMPARE(v.rulerBar()->value(), 100);
    }

    void barStepSharedBetweenBandAndPicture()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("r.tif", 300, 3000));
        calibrate(w, 200, 389);
        ImageControl& img = w.image();
        // Band at home, picture at 30: a step of 50 up scrolls 30 and moves the band 20.
        QCOMPARE(img.BandTop(), v.lRulerHome);
        v.ScrollYNoEvent(30, 30 + v.lRulerHome);
        v.rulerBar()->setValue(v.rulerBar()->value() - 50);
        QCOMPARE(img.VScrollPos(), 0);
        QCOMPARE(img.BandTop(), v.lRulerHome - 20);
        QCOMPARE(v.lImagePart, 30);
        QCOMPARE(v.lBandPart, 20);
        // At the top of the picture the band stops at the top of the control, with a beep.
        const int beeps = w.platform.system.beeps;
        // The step is 5 more than the band's distance from the top, so the band stops at 0 and a
        // beep follows.
        v.rulerBar()->setValue(v.rulerBar()->value() - (img.BandTop() + 5));
        QCOMPARE(img.BandTop(), 0);
        QVERIFY(w.platform.system.beeps > beeps);
    }

    void shiftArrowStepsMoveTheBarByTwo()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("r.tif", 300, 3000));
        calibrate(w, 200, 389);
        QScrollBar* bar = v.rulerBar();
        // From 2, a step of 2 up would reach 0 and the bar stays; from 3 it goes to 1, and one
        // step down returns it to 3.
        bar->setValue(2);
        v.ScrollUp();
        QCOMPARE(bar->value(), 2);
        bar->setValue(3);
        v.ScrollUp();
        QCOMPARE(bar->value(), 1);
        v.ScrollDown();
        QCOMPARE(bar->value(), 3);
    }

    void zoomWarningOnceWhenCalibrated()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("r.tif", 300, 3000));
        calibrate(w, 200, 389);
        w.prompts.answer(Prompter::Ok);
        v.Zoomin();
        // Zooming in gives one warning and zooming out afterwards adds none.
        QCOMPARE(w.prompts.prompts().size(), 1);
        QCOMPARE(w.prompts.prompts().first().title, QStringLiteral("Quillo ScanZoom"));
        QVERIFY(w.prompts.prompts().first().text.startsWith(
            QStringLiteral("Warning - If you change the zoom factor after showing the ruler \r\n")));
        v.ZoomOut();
        QCOMPARE(w.prompts.prompts().size(), 1);
        // A zoom step keeps the first line's value and scales the gap.
        QCOMPARE(v.lRow1Vsc, 200);
        // 21 * 1.25 * 0.75 = 19.6875: the test expects the gap scaled by 1.25 on zoom in and by
        // 0.75 on zoom out.
        QCOMPARE(v.dblGapY, 21.0 * 1.25 * 0.75);
    }

    void newPictureHidesTheRuler()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("r.tif", 300, 3000));
        calibrate(w, 200, 389);
        // Opening another picture hides the ruler and its menu again.
        QVERIFY(v.OpenNewPic(w.monoPage("second.tif")));
        QVERIFY(!v.RulerShown());
        QVERIFY(!w.image().BandVisible());
        QVERIFY(!action(v, "mnucoltop")->isVisible());
        QCOMPARE(action(v, "mnuShowRuler")->text(), QStringLiteral("Show Ruler"));
    }

    // A 300-dpi A3 page at 800 %: far more than 32,767 pixels tall; the ruler still reaches its last entry.
    void tallPageAtHighZoom()
    {
        ScanWorld w;
        // 4961 rows at zoom 8 make 39,688 pixels, and a gap of 160 comes from bars at 200 and
        // 1640.
        QImage page(3508, 4961, QImage::Format_Mono);
        page.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        page.fill(0);
        QVERIFY(ScanFixtures::writeMonoTiff(w.path("a3.tif"), page));
        w.project.setZoom(8);
        frmScanView& v = w.open(w.path("a3.tif"));
        calibrate(w, 200, 200 + 9 * 160);
        QScrollBar* bar = v.rulerBar();
        // A maximum above 39000 shows the bar is not limited to 32,767.
        QVERIFY(bar->maximum() > 39000);
        v.MoveRulerToLine(240); // 200 + 240 * 160 = 38600
        QCOMPARE(bar->value(), 38600);
        QCOMPARE(w.image().VScrollPos() + w.image().BandTop(), 38600);
    }
};

QUILLO_TEST_CLASS(tst_Ruler)
#include "tst_Ruler.moc"
