/*
 * Exercises the scan viewer window frmScanView together with its ImageControl and the project
 * settings it reads and writes. Each test builds a ScanWorld, opens a generated picture and calls
 * viewer methods or sends keys and clicks. It then checks the caption, the image's zoom, scroll
 * position and size, the project's stored scan values, the prompts shown and the host's counters.
 * Zoom steps by 1.25 in and 0.75 out within limits, and the ruler gap dblGapY is rescaled only
 * when a step is taken.
 */
#include "ImageControl.h"
#include "RulerSteps.h"
#include "ScanFixtures.h"
#include "ScanWorld.h"
#include "TestRegistry.h"
#include "clsEvents.h"
#include "frmScanTools.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

class tst_ScanView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Opening sets the caption to the file name and 100%, switches scanning on, stores file name
    // and folder separately, and asks the host to show its scan items; a 1-bit TIFF is not marked
    // grey scale.
    void opensAPicture()
    {
        ScanWorld w;
        const QString page = w.monoPage("page1.tif");
        frmScanView& v = w.open(page);
        QCOMPARE(v.windowTitle(), QStringLiteral("Quillo - Scan View page1.tif (100%)"));
        QVERIFY(w.project.ScanOn());
        QCOMPARE(w.project.ScanFile(), QStringLiteral("page1.tif"));
        QCOMPARE(w.project.ScanPath(), w.platform.dir());
        QVERIFY(!w.project.GreyScale());
        QVERIFY(w.host.scanItemsShown);
        QVERIFY(!w.image().isHidden());
        QCOMPARE(w.image().ImageHeight(), 1200);
    }

    // A JPEG is marked grey scale and loads as 24 bits; a three-page G4 TIFF then clears the flag
    // and shows the first page's 150 by 90 size.
    void jpegIsGreyScaleAndMultiPageShowsPageOne()
    {
        ScanWorld w;
        QVERIFY(ScanFixtures::writeJpeg(w.path("colour.jpg"), ScanFixtures::linedPageRgb(200, 300)));
        w.open(w.path("colour.jpg"));
        QVERIFY(w.project.GreyScale());
        QCOMPARE(w.image().BitsPerPixel(), 24);
        QVERIFY(ScanFixtures::writeMultiPageG4(w.path("three.tif"),
                                               {QSize(150, 90), QSize(400, 500), QSize(60, 60)}));
        w.view().OpenNewPic(w.path("three.tif"));
        QVERIFY(!w.project.GreyScale());
        QCOMPARE(w.image().ImageWidth(), 150);
        QCOMPARE(w.image().ImageHeight(), 90);
    }

    // Stored zooms of 0, 0.001 and 101 are not used and open at 100%, while 0.002 opens at 0.2%
    // and 1.5 at 150%.
    void storedZoomOnOpening_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("caption");
        QTest::newRow("0") << 0.0 << "100";
        QTest::newRow("0.001") << 0.001 << "100";
        QTest::newRow("101") << 101.0 << "100";
        QTest::newRow("0.002") << 0.002 << "0.2";
        QTest::newRow("1.5") << 1.5 << "150";
    }
    void storedZoomOnOpening()
    {
        QFETCH(double, stored);
        QFETCH(QString, caption);
        ScanWorld w;
        const QString page = w.monoPage("p.tif");
        w.project.setZoom(stored);
        w.view().OpenNewPic(page);
        QCOMPARE(w.view().windowTitle(), QStringLiteral("Quillo - Scan View p.tif (%1%)").arg(caption));
    }

    // Two steps in give 1.25 and then 1.5625, each step handing focus back to the host; from 1, a
    // step out gives 0.75.
    void zoomSteps()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("z.tif"));
        v.Zoomin();
        QCOMPARE(v.windowTitle(), QStringLiteral("Quillo - Scan View z.tif (125%)"));
        v.Zoomin();
        QCOMPARE(v.windowTitle(), QStringLiteral("Quillo - Scan View z.tif (156.25%)"));
        QCOMPARE(w.project.Zoom(), 1.562); // 1.5625 to three places, halves to even
        QCOMPARE(w.host.focusBacks, 2);
        w.image().setZoom(1);
        v.ZoomOut();
        QCOMPARE(v.windowTitle(), QStringLiteral("Quillo - Scan View z.tif (75%)"));
        QVERIFY(w.prompts.prompts().isEmpty()); // no warning while the ruler is not calibrated
    }

    // From 0.04 a step out gives 0.03, the floor, and a second step out changes neither the zoom
    // nor the gap. A step in from 0.03 lands on 0.05, not 0.0375, and the gap is scaled by the
    // ratio actually reached, 0.05 / 0.03.
    void smallestZoomByStepsIsThreeHundredths()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("z.tif"));
        w.image().setZoom(0.04f);
        v.dblGapY = 12;
        v.ZoomOut();
        QCOMPARE(w.image().Zoom(), 0.03f);
        // The gap shrinks with the picture: 12 × 0.75 = 9.
        QCOMPARE(v.dblGapY, 12 * 0.75);
        v.ZoomOut();
        QCOMPARE(w.image().Zoom(), 0.03f);
        QCOMPARE(v.dblGapY, 12 * 0.75); // the picture kept its size, so the gap keeps its length
        v.Zoomin();
        QCOMPARE(w.image().Zoom(), 0.05f);
        QCOMPARE(float(v.dblGapY), 12 * 0.75f * (0.05f / 0.03f));
    }

    // From 90 a step in would give 112.5 and is held at 100. At 100 a further step in changes
    // nothing, so the gap set to 10 is left as it is.
    void zoomIsHeldAtOneHundred()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("z.tif", 40, 40));
        w.image().setZoom(90);
        v.Zoomin();
        QCOMPARE(w.image().Zoom(), 100.0f);
        const double gap = v.dblGapY = 10;
        v.Zoomin();
        QCOMPARE(w.image().Zoom(), 100.0f);
        QCOMPARE(v.dblGapY, gap); // no step, no change of the ruler gap
    }

    // A path that does not exist gives a critical message and a false result, and the previous
    // picture and the stored scan file stay as they were.
    void missingFileKeepsThePicture()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("keep.tif"));
        w.prompts.answer(Prompter::Ok);
        QVERIFY(!v.OpenNewPic(w.path("gone.tif")));
        QCOMPARE(w.prompts.texts(), QStringList{QStringLiteral("Sorry but I can't find that file")});
        QCOMPARE(w.prompts.prompts().first().style, int(Prompter::Critical));
        QCOMPARE(w.prompts.prompts().first().title, QStringLiteral("Quillo"));
        QVERIFY(w.image().HasPicture());
        QVERIFY(w.project.ScanOn());
        QCOMPARE(w.project.ScanFile(), QStringLiteral("keep.tif"));
    }

    // A file that exists but is not a picture gives error code 3, and the picture, its height and
    // the caption stay as before.
    void unreadablePictureKeepsThePicture()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("keep.tif"));
        const QString caption = v.windowTitle();
        QVERIFY(ScanFixtures::writeText(w.path("text.tif"), "not a picture\n"));
        w.prompts.answer(Prompter::Ok);
        QVERIFY(!v.OpenNewPic(w.path("text.tif")));
        QCOMPARE(w.prompts.texts(), QStringList{QStringLiteral("Error code 3 opening file")});
        QVERIFY(w.image().HasPicture());
        QCOMPARE(w.image().ImageHeight(), 1200);
        QVERIFY(w.project.ScanOn());
        QCOMPARE(v.windowTitle(), caption);
    }

    // Each arrow-key scroll moves by 2, so two steps down reach 4. Scrolling left twice from 2
    // stops at 0.
    void scrollKeys()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("s.tif", 1000, 2000));
        ImageControl& img = w.image();
        v.ScrollDown();
        v.ScrollDown();
        QCOMPARE(img.VScrollPos(), 4);
        v.ScrollUp();
        QCOMPARE(img.VScrollPos(), 2);
        v.ScrollRight();
        QCOMPARE(img.HScrollPos(), 2);
        v.ScrollLeft();
        v.ScrollLeft();
        QCOMPARE(img.HScrollPos(), 0);
    }

    // ScrollPage(2) pages down and ScrollPage(0) up, each by the visible height less the gap; a
    // step up that would not land above 0 is skipped rather than clamped.
    void scrollPage()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("s.tif", 300, 3000));
        ImageControl& img = w.image();
        const int visible = img.VisibleViewHeight();
        img.setVScrollPos(100);
        v.dblGapY = 20;
        v.ScrollPage(0); // 100 - (visible - 20) is not above 0
        QCOMPARE(img.VScrollPos(), 100);
        v.ScrollPage(2);
        QCOMPARE(img.VScrollPos(), visible - 20 + 100);
        v.ScrollPage(0);
        QCOMPARE(img.VScrollPos(), 100);
        // Without a gap a tenth of the view overlaps.
        v.dblGapY = 0;
        img.setVScrollPos(1000);
        v.ScrollPage(0);
        // The new position goes through RulerSteps::RoundEven; for a 500-pixel view starting at
        // 1000 the step is 450, giving 550.
        QCOMPARE(img.VScrollPos(), RulerSteps::RoundEven(1000 - (visible - visible / 10.0f)));
    }

    // Closing as the user does clears the scan file and the rotation and switches scanning off. It
    // also stores the size in twips at 15 per pixel (500 → 7500) and the zoom, counts one user
    // close and hides the host's scan items.
    void closeBoxEmptiesTheScanAndStoresThePlace()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("c.tif"));
        w.project.setRotation(90);
        v.move(150, 120);
        v.resize(500, 450);
        // Lets the move and resize take effect before close reads the window's geometry.
        QTest::qWait(20);
        w.image().setZoom(1.25f);
        v.close(); // as the close box does
        // The close may either delete the viewer or leave it in its closing state; both are
        // accepted.
        QVERIFY(w.viewer.isNull() || w.viewer->Closing());
        QCOMPARE(w.project.ScanFile(), QString());
        QCOMPARE(w.project.Rotation(), 0.0f);
        QVERIFY(!w.project.ScanOn());
        QCOMPARE(w.project.ScanWidth(), 500 * 15);
        QCOMPARE(w.project.ScanHeight(), 450 * 15);
        QCOMPARE(w.project.Zoom(), 1.25);
        QCOMPARE(w.host.closedByUser, 1);
        QVERIFY(!w.host.scanItemsShown);
    }

    // Unload stores the window's place, and each reopen must come back to exactly that point.
    void closingAndReopeningKeepsTheWindowWhereItWas()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("p.tif"));
        v.move(150, 120);
        QTRY_COMPARE(v.pos(), QPoint(150, 120));
        v.Unload();
        delete w.viewer;
        // Reopened from the stored place, twice: the window neither creeps down nor sideways by its frame.
        for (int round = 0; round < 2; ++round) {
            frmScanView& again = w.open(w.path("p.tif"));
            QTRY_COMPARE(again.pos(), QPoint(150, 120));
            again.Unload();
            delete w.viewer;
        }
    }

    // The View menu's ruler and tools items are disabled while a widget named frmHeader exists,
    // and the check is made again each time the menu is about to show. While the ruler is being
    // calibrated, the ruler item stays disabled even without that widget.
    void toolItemsWaitWhileTheHeaderFormIsOpen()
    {
        ScanWorld w;
        auto* header = new QWidget;
        header->setObjectName(QStringLiteral("frmHeader"));
        // Opened beside the header form: both items wait for it to go, however it goes.
        frmScanView& v = w.open(w.monoPage("h.tif"));
        auto* view = v.findChild<QMenu*>(QStringLiteral("mnuView"));
        auto* ruler = v.findChild<QAction*>(QStringLiteral("mnuShowRuler"));
        auto* tools = v.findChild<QAction*>(QStringLiteral("mnuShowHide"));
        QVERIFY(!ruler->isEnabled() && !tools->isEnabled());
        // Emitting aboutToShow runs the same update as opening the menu.
        Q_EMIT view->aboutToShow();
        QVERIFY(!ruler->isEnabled() && !tools->isEnabled());
        delete header;
        Q_EMIT view->aboutToShow();
        QVERIFY(ruler->isEnabled() && tools->isEnabled());
        // The header form opened again later: the same.
        header = new QWidget;
        header->setObjectName(QStringLiteral("frmHeader"));
        Q_EMIT view->aboutToShow();
        QVERIFY(!ruler->isEnabled() && !tools->isEnabled());
        delete header;
        Q_EMIT view->aboutToShow();
        QVERIFY(ruler->isEnabled() && tools->isEnabled());
        // Items held back by the ruler's calibration are not the header's to give back.
        v.ShowHideRuler();
        QVERIFY(!ruler->isEnabled());
        Q_EMIT view->aboutToShow();
        QVERIFY(!ruler->isEnabled());
    }

    // Unloading by the program keeps the scan file name, unlike the close box, and counts no user
    // close, but still switches scanning off.
    void unloadByTheProgramKeepsTheScanFile()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("k.tif"));
        v.Unload();
        QCOMPARE(w.project.ScanFile(), QStringLiteral("k.tif"));
        QCOMPARE(w.host.closedByUser, 0);
        QVERIFY(!w.project.ScanOn());
    }

    void storedWidthIsAtLeastAThousandTwips_data()
    {
        QTest::addColumn<int>("stored");
        QTest::newRow("800") << 800;
        QTest::newRow("0") << 0;
    }
    // Constructing the viewer directly, with no picture opened, is enough to apply the minimum
    // stored width.
    void storedWidthIsAtLeastAThousandTwips()
    {
        QFETCH(int, stored);
        ScanWorld w;
        w.project.setScanWidth(stored);
        frmScanView v(w.project, w.host);
        QCOMPARE(v.width(), 1000 / 15 + 1); // 66.67 pixels round to 67
    }

    // Minimising and then restoring must leave the image control at its earlier size.
    void minimiseAndRestoreKeepTheLayout()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("m.tif"));
        const QSize before = w.image().size();
        v.showMinimized();
        QTest::qWait(20);
        v.showNormal();
        QTest::qWait(20);
        QCOMPARE(w.image().size(), before);
    }

    // Widening the window widens the image control but keeps its height; QTRY waits for the resize
    // to be handled.
    void resizeScalesThePicture()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("r.tif"));
        const QSize before = w.image().size();
        v.resize(v.width() + 100, v.height());
        QTRY_VERIFY(w.image().width() > before.width());
        QCOMPARE(w.image().height(), before.height());
    }

    // Only the right button hands focus back to the host, so the left click leaves the count at
    // one.
    void rightClickOnThePictureGivesTheFocusBack()
    {
        ScanWorld w;
        w.open(w.monoPage("f.tif"));
        QTest::mouseClick(w.image().viewport(), Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
        QCOMPARE(w.host.focusBacks, 1);
        QTest::mouseClick(w.image().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QCOMPARE(w.host.focusBacks, 1);
    }

    // The diagnostics frame starts hidden and Alt+D toggles it. While it is hidden, DiagBoxRefresh
    // leaves the prompt text alone. Once shown, the box holds 22 lines, including image size and
    // zoom, and a zoom step refreshes it.
    void diagnosticsBox()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("d.tif"));
        auto* frame = v.findChild<QFrame*>(QStringLiteral("DiagFrame"));
        auto* box = v.findChild<QLabel*>(QStringLiteral("DiagBox"));
        QVERIFY(frame && box);
        QVERIFY(frame->isHidden());
        v.DiagBoxRefresh();
        QCOMPARE(box->text(), QStringLiteral("Diagnostic box - ALT D to show")); // a hidden box reads nothing
        QTest::keyClick(&v, Qt::Key_D, Qt::AltModifier);
        QVERIFY(!frame->isHidden());
        const QStringList lines = box->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 22);
        QCOMPARE(lines.first(), QStringLiteral("Diagnostics -"));
        QCOMPARE(lines[9], QStringLiteral("Image Height/Width     : 1200 300"));
        QCOMPARE(lines[11], QStringLiteral("Image Zoom / Rotation  : 1.00 0.00"));
        QCOMPARE(lines.last(), QStringLiteral("Press ALT and D keys to hide"));
        // The box sits in the picture's top right corner, and goes back there after a resize.
        const int right = w.image().width() - v.style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 3;
        QCOMPARE(frame->geometry().right() + 1, right);
        QCOMPARE(frame->y(), 3);
        v.resize(v.width() + 60, v.height());
        QTRY_COMPARE(frame->geometry().right() + 1,
                     w.image().width() - v.style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 3);
        v.Zoomin();
        QVERIFY(box->text().contains(QStringLiteral("Image Zoom / Rotation  : 1.25 0.00")));
        QTest::keyClick(&v, Qt::Key_D, Qt::AltModifier);
        QVERIFY(frame->isHidden());
    }
};

QUILLO_TEST_CLASS(tst_ScanView)
#include "tst_ScanView.moc"
