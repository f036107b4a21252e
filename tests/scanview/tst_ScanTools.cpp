/*
 * Drives the scan viewer's image tools window through its named child widgets and checks what each
 * control does to the picture, the viewer and the project settings. Each test builds a fresh
 * ScanWorld and opens a generated page. It then calls openTools, clicks buttons, sets sliders or
 * calls slots, and compares pixels read with bgrAt, the ImageControl's state and the project's
 * stored values. Expected pictures are worked out separately with ImageOps on a copy of the loaded
 * picture, so the tools window must give the same result as those routines.
 */
#include "CommonRoutines.h"
#include "ImageControl.h"
#include "ImageOps.h"
#include "ScanFixtures.h"
#include "ScanWorld.h"
#include "TestRegistry.h"
#include "frmScanTools.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QSlider>
#include <QTest>

using ScanFixtures::bgrAt;

namespace {

// Colours are integers with blue in the high byte and red in the low byte, the layout the
// project's colour values and bgrAt are compared in.
const int White = 0xFFFFFF;
const int Black = 0;
const int Blue = 0xFF0000; // BGR
const int Yellow = 0x00FFFF;
const int Red = 0x0000FF;

// Two points on the generated mono page: Paper lies on background and Ink on a text line, as the
// swap and colour tests read them.
const QPoint Paper(50, 10);
const QPoint Ink(50, 20);

// Looks up a child widget by object name and type; if none is found, a test failure is recorded
// that names the widget.
template <typename W> W* child(QWidget* w, const char* name)
{
    W* c = w->findChild<W*>(QString::fromLatin1(name));
    if (!c)
        QTest::qFail(name, __FILE__, __LINE__);
    return c;
}

// Shows the tools window through the viewer and returns the viewer's own pointer to it, which
// every later lookup goes through.
frmScanTools* openTools(ScanWorld& w)
{
    w.view().ShowImageTools();
    return w.view().tools();
}

} // namespace

class tst_ScanTools : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The View menu item opens the tools and changes its caption, and closing the window clears
    // the viewer's pointer (QTRY allows for events to run first) and restores the caption. Two
    // triggers in a row open and then close the tools again, and the third opens them just before
    // a new picture, which must close them.
    void opensFromTheViewMenuAndClosesBack()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("t.tif"));
        QAction* item = v.findChild<QAction*>(QStringLiteral("mnuShowHide"));
        item->trigger();
        QVERIFY(v.tools());
        QCOMPARE(v.tools()->windowTitle(), QStringLiteral("Image Tools"));
        QCOMPARE(item->text(), QStringLiteral("Hide Image Tools"));
        v.tools()->close();
        QTRY_VERIFY(v.tools() == nullptr);
        QCOMPARE(item->text(), QStringLiteral("Show Image Tools"));
        item->trigger();
        item->trigger();
        QVERIFY(v.tools() == nullptr);
        // Opening another picture closes the tools.
        item->trigger();
        QVERIFY(v.OpenNewPic(w.monoPage("u.tif")));
        QVERIFY(v.tools() == nullptr);
    }

    void opensOnTheScreenWhenTheViewerIsAtTheTop()
    {
        // The viewer's first place is the screen's top left corner; the tools window, centred on it, would
        // put its title bar and top controls above the screen.
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("t.tif"));
        v.move(0, 0);
        // Waits until the move has been applied, since the tools window places itself relative to
        // the viewer.
        QTRY_COMPARE(v.pos(), QPoint(0, 0));
        frmScanTools* t = openTools(w);
        QVERIFY(QTest::qWaitForWindowExposed(t));
        const QRect screen = t->screen()->availableGeometry();
        const QRect frame = t->frameGeometry();
        // The whole frame, title bar included, must stay within the available area at the top,
        // left and right; the bottom is not checked.
        QVERIFY2(frame.top() >= screen.top(), qPrintable(QString::number(frame.top())));
        QVERIFY(frame.left() >= screen.left());
        QVERIFY(frame.right() <= screen.right());
    }

    // Runs the check once on a 1-bit TIFF page and once on a 24-bit JPEG page.
    void controlsFollowThePictureKind_data()
    {
        QTest::addColumn<bool>("colour");
        QTest::newRow("1-bit") << false;
        QTest::newRow("24-bit") << true;
    }
    // Colour buttons, swatches, negate and anti-alias are enabled only for 1-bit pictures and
    // smoothing only for colour ones. Ruler width and auto-move are read from the project, the
    // rotate buttons start disabled and gamma starts at 45.
    void controlsFollowThePictureKind()
    {
        QFETCH(bool, colour);
        ScanWorld w;
        // Set before opening, so the tools window must take these values from the project.
        w.project.setRuleWidth(7);
        w.project.setAutoMoveRuler(true);
        if (colour) {
            QVERIFY(ScanFixtures::writeJpeg(w.path("c.jpg"), ScanFixtures::linedPageRgb(100, 100)));
            w.open(w.path("c.jpg"));
        } else {
            w.open(w.monoPage("m.tif"));
        }
        frmScanTools* t = openTools(w);
        for (const char* name : {"cmdBackColour", "cmdTextColour", "cmdBlackWhite", "cbNegate"})
            QCOMPARE(child<QPushButton>(t, name)->isEnabled(), !colour);
        for (const char* name : {"picBackGrnd", "picText"})
            QCOMPARE(child<QFrame>(t, name)->isEnabled(), !colour);
        QCOMPARE(child<QCheckBox>(t, "chkAnti")->isEnabled(), !colour);
        QCOMPARE(child<QCheckBox>(t, "chkSmooth")->isEnabled(), colour);
        QCOMPARE(child<QSlider>(t, "slRulerWidth")->value(), 7);
        QVERIFY(child<QCheckBox>(t, "chkAutoMove")->isChecked());
        QVERIFY(!child<QPushButton>(t, "RotateLeft")->isEnabled());
        QVERIFY(!child<QPushButton>(t, "RotateRight")->isEnabled());
        QCOMPARE(child<QSlider>(t, "SliderGamma")->value(), 45);
    }

    // Picking an amount and calling cmbRotate_Click enables the rotate buttons. Right subtracts
    // the amount and left adds it: 0 − 0.4 = −0.4, then −0.4 + 90 = 89.6.
    void rotateButtonsNeedAnAmount()
    {
        ScanWorld w;
        w.open(w.monoPage("r.tif"));
        frmScanTools* t = openTools(w);
        auto* list = child<QComboBox>(t, "cmbRotate");
        QCOMPARE(list->count(), 7);
        list->setCurrentIndex(0); // "0.4"
        t->cmbRotate_Click();
        QVERIFY(child<QPushButton>(t, "RotateRight")->isEnabled());
        QTest::mouseClick(child<QPushButton>(t, "RotateRight"), Qt::LeftButton);
        QCOMPARE(w.project.Rotation(), -0.4f);
        // No cmbRotate_Click follows this change, yet the left button turns by 90, the amount
        // selected when it is clicked.
        list->setCurrentIndex(6); // "90"
        QTest::mouseClick(child<QPushButton>(t, "RotateLeft"), Qt::LeftButton);
        QCOMPARE(w.project.Rotation(), 89.6f);
    }

    // Ticking the box runs one despeckle pass, unticking leaves the picture alone, and ticking
    // again runs a second pass on the already filtered picture.
    void despeckleRunsOnEachTick()
    {
        ScanWorld w;
        QImage noise(60, 40, QImage::Format_RGB888);
        // The fixed seed keeps the noise, and so both expected pictures, the same on every run.
        QRandomGenerator rng(7);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y,
                               qRgb(int(rng.bounded(256)), int(rng.bounded(256)), int(rng.bounded(256))));
        QVERIFY(noise.save(w.path("noise.png")));
        w.open(w.path("noise.png"));
        // Expected results start from the picture as loaded, not from the saved QImage, so any
        // conversion made while loading is included.
        const QImage before = w.image().picture();
        QImage once = before;
        ImageOps::despeckle(once);
        QImage twice = once;
        ImageOps::despeckle(twice);
        // Checks the test's own premise: if two passes equalled one, the last comparison could not
        // tell a second tick from none.
        QVERIFY(once != twice);
        frmScanTools* t = openTools(w);
        auto* box = child<QCheckBox>(t, "chkDeSpeckle");
        box->click();
        QCOMPARE(w.image().picture(), once);
        box->click(); // unticking does nothing
        QCOMPARE(w.image().picture(), once);
        box->click();
        QCOMPARE(w.image().picture(), twice);
    }

    // Moving the brightness slider on a 1-bit page turns it into 24 bits, and both slider values,
    // negative ones included, pass straight through to the image.
    void brightnessTurnsAOneBitPictureIntoColour()
    {
        ScanWorld w;
        w.open(w.monoPage("b.tif"));
        frmScanTools* t = openTools(w);
        child<QSlider>(t, "slBrightness")->setValue(30);
        QCOMPARE(w.image().BitsPerPixel(), 24);
        QCOMPARE(w.image().Brightness(), 30);
        child<QSlider>(t, "slContrast")->setValue(-20);
        QCOMPARE(w.image().Contrast(), -20);
    }

    // Slider values 45 (the starting position), 100 and 1 stand for gammas 0.45, 1.0 and 0.01.
    void gammaIsTheSliderInHundredths_data()
    {
        QTest::addColumn<int>("slider");
        QTest::newRow("45") << 45;
        QTest::newRow("100") << 100;
        QTest::newRow("1") << 1;
    }
    void gammaIsTheSliderInHundredths()
    {
        QFETCH(int, slider);
        ScanWorld w;
        QVERIFY(ScanFixtures::writeJpeg(w.path("g.jpg"), ScanFixtures::linedPageRgb(60, 60)));
        w.open(w.path("g.jpg"));
        QImage expected = w.image().picture();
        ImageOps::applyGamma(expected, slider / 100.0f);
        frmScanTools* t = openTools(w);
        auto* gamma = child<QSlider>(t, "SliderGamma");
        // QSlider::setValue emits no change when the value is already set, so for the starting
        // value 45 the slot is called directly to apply the gamma.
        if (gamma->value() == slider)
            t->SliderGamma_Click();
        else
            gamma->setValue(slider);
        QCOMPARE(w.image().picture(), expected);
    }

    // With blue text on yellow paper, the negate button exchanges the two colours: the ink turns
    // yellow and the paper blue, and the viewer and the project both record the exchanged pair.
    void swapBlueInkOnYellowPaperGoesThroughGreen()
    {
        ScanWorld w;
        // Set before opening, so the 1-bit page is shown in these colours, as the first pixel
        // check confirms.
        w.project.setScanTextColour(Blue);
        w.project.setScanBackColour(Yellow);
        frmScanView& v = w.open(w.monoPage("s.tif"));
        QCOMPARE(bgrAt(w.image().picture(), Ink.x(), Ink.y()), Blue);
        frmScanTools* t = openTools(w);
        QTest::mouseClick(child<QPushButton>(t, "cbNegate"), Qt::LeftButton);
        QCOMPARE(bgrAt(w.image().picture(), Ink.x(), Ink.y()), Yellow);
        QCOMPARE(bgrAt(w.image().picture(), Paper.x(), Paper.y()), Blue);
        QCOMPARE(v.BackCol(), Blue);
        QCOMPARE(v.TextCol(), Yellow);
        QCOMPARE(w.project.ScanBackColour(), Blue);
        QCOMPARE(w.project.ScanTextColour(), Yellow);
    }

    // On a default black-on-white page the swap keeps 1 bit per pixel and shows white on black;
    // the black-and-white button then stores white paper and black text in the project.
    void swapOnAOneBitPictureNegates()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("s.tif"));
        frmScanTools* t = openTools(w);
        QTest::mouseClick(child<QPushButton>(t, "cbNegate"), Qt::LeftButton);
        QCOMPARE(w.image().BitsPerPixel(), 1);
        QCOMPARE(bgrAt(w.image().picture(), Ink.x(), Ink.y()), White);
        QCOMPARE(bgrAt(w.image().picture(), Paper.x(), Paper.y()), Black);
        QCOMPARE(v.BackCol(), Black);
        QCOMPARE(v.TextCol(), White);
        QTest::mouseClick(child<QPushButton>(t, "cmdBlackWhite"), Qt::LeftButton);
        QCOMPARE(w.project.ScanBackColour(), White);
        QCOMPARE(w.project.ScanTextColour(), Black);
    }

    // A text colour equal to the paper colour is refused with an exclamation message, and one
    // equal to the current text colour is ignored without a message. Any other colour is applied
    // to the viewer, the project, the pixels and the picText swatch's bgr property. The paper
    // button refuses the current text colour in the same way.
    void textAndPaperColours()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("c.tif"));
        frmScanTools* t = openTools(w);
        auto* text = child<QPushButton>(t, "cmdTextColour");
        // The paper's own colour for the text: refused.
        w.prompts.answerColour(QColor(255, 255, 255)).answer(Prompter::Ok);
        QTest::mouseClick(text, Qt::LeftButton);
        QCOMPARE(w.prompts.prompts().last().text,
                 QStringLiteral("Can't change to same colour as background"));
        QCOMPARE(w.prompts.prompts().last().style, int(Prompter::Exclamation));
        QCOMPARE(v.TextCol(), Black);
        // The text's own colour: nothing happens and nothing is said.
        w.prompts.clear();
        // No Ok answer is queued because no message is expected; the single recorded prompt is the
        // colour request itself.
        w.prompts.answerColour(QColor(0, 0, 0));
        QTest::mouseClick(text, Qt::LeftButton);
        QCOMPARE(w.prompts.prompts().size(), 1);
        // Choosing the colour already in use does not turn the picture into 24 bits.
        QCOMPARE(w.image().BitsPerPixel(), 1);
        // Red ink.
        w.prompts.answerColour(QColor(255, 0, 0));
        QTest::mouseClick(text, Qt::LeftButton);
        QCOMPARE(v.TextCol(), Red);
        QCOMPARE(w.project.ScanTextColour(), Red);
        QCOMPARE(bgrAt(w.image().picture(), Ink.x(), Ink.y()), Red);
        QCOMPARE(child<QFrame>(t, "picText")->property("bgr").toInt(), Red);
        // The ink's colour for the paper: refused.
        w.prompts.answerColour(QColor(255, 0, 0)).answer(Prompter::Ok);
        QTest::mouseClick(child<QPushButton>(t, "cmdBackColour"), Qt::LeftButton);
        QCOMPARE(w.prompts.prompts().last().text, QStringLiteral("Can't change to same colour as text"));
        QCOMPARE(v.BackCol(), White);
    }

    // The ruler is shown and its setup finished before the tools open, so no setup window remains.
    // The width slider stores the rule width and sets the band height through MmToPixels, and
    // hands focus back to the host. See-through, auto-move and colour each update the project and
    // the image, and the colour also updates the viewer's ruler.
    void rulerSettings()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("r.tif", 300, 2000));
        v.ShowHideRuler();
        v.DoneRulerSetup(0, 200, 20);
        QVERIFY(v.setupWindow() == nullptr);
        frmScanTools* t = openTools(w);
        child<QSlider>(t, "slRulerWidth")->setValue(10);
        QCOMPARE(w.project.RuleWidth(), 10);
        QCOMPARE(w.image().BandHeight(), MmToPixels(10));
        QVERIFY(w.host.focusBacks > 0);
        QTest::mouseClick(child<QCheckBox>(t, "ChkTrans"), Qt::LeftButton);
        QVERIFY(w.project.RuleSeeThru());
        QVERIFY(w.image().BandSeeThru());
        QTest::mouseClick(child<QCheckBox>(t, "chkAutoMove"), Qt::LeftButton);
        QVERIFY(w.project.AutoMoveRuler());
        // Green is 0x00FF00 in either byte order, so this check does not depend on the layout.
        w.prompts.answerColour(QColor(0, 255, 0));
        QTest::mouseClick(child<QPushButton>(t, "cmdRuleColour"), Qt::LeftButton);
        QCOMPARE(w.project.RuleColour(), 0x00FF00);
        QCOMPARE(w.image().BandColour(), 0x00FF00);
        QCOMPARE(v.RulerColour(), 0x00FF00);
    }

    // Zoom in steps from 100% to 125%, and zoom out multiplies by 0.75, so 1.25 × 0.75 = 0.9375.
    // The flip buttons mirror first vertically and then horizontally, so after both, the picture
    // equals the original mirrored both ways.
    void zoomButtonsAndFlips()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("z.tif"));
        frmScanTools* t = openTools(w);
        QTest::mouseClick(child<QPushButton>(t, "cmdZoomIn"), Qt::LeftButton);
        QCOMPARE(v.windowTitle(), QStringLiteral("Quillo - Scan View z.tif (125%)"));
        QTest::mouseClick(child<QPushButton>(t, "cmdZoomOut"), Qt::LeftButton);
        QCOMPARE(w.image().Zoom(), 0.9375f);
        const QImage before = w.image().picture();
        QTest::mouseClick(child<QPushButton>(t, "cmdFlipUp"), Qt::LeftButton);
        QCOMPARE(w.image().picture(), before.mirrored(false, true));
        QTest::mouseClick(child<QPushButton>(t, "cmdFlipLeft"), Qt::LeftButton);
        QCOMPARE(w.image().picture(), before.mirrored(true, true));
        QTest::mouseClick(child<QCheckBox>(t, "chkAnti"), Qt::LeftButton);
        QVERIFY(w.image().AntiAlias());
    }
};

QUILLO_TEST_CLASS(tst_ScanTools)
#include "tst_ScanTools.moc"
