/*
 * Checks how the scan viewer applies the project's stored ink and paper colours, and its stored
 * rotation, when a page opens, and how later turns behave. Each test builds a ScanWorld, sets
 * colours or a rotation on its project, and opens a generated page through it. It then compares
 * the image control's bit depth, pixels sampled with bgrAt, the viewer's TextCol and BackCol, and
 * what the project still holds. A stored colour of -1 means that colour is left alone.
 */
#include "ImageControl.h"
#include "ImageOps.h"
#include "ScanFixtures.h"
#include "ScanWorld.h"
#include "TestRegistry.h"

#include <QTest>

using ScanFixtures::bgrAt;

namespace {

const int White = 0xFFFFFF;
const int Black = 0;
// Colours are packed with red in the low byte, so pure red is 0x0000FF; the tests compare bgrAt
// results against these values directly.
const int Red = 0x0000FF; // BGR
const int Yellow = 0x00FFFF;

// Points of the lined test page: paper at (50, 10), ink on the first entry line at (50, 20).
const QPoint Paper(50, 10);
const QPoint Ink(50, 20);

} // namespace

class tst_ScanColours : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // ink and paper are stored on the project before opening; bpp, inkShown and paperShown are the
    // expected picture and viewer state; storedInk and storedPaper are what the project must still
    // hold afterwards.
    void wantedColoursOnOpening_data()
    {
        QTest::addColumn<int>("ink");
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("bpp");
        QTest::addColumn<int>("inkShown");
        QTest::addColumn<int>("paperShown");
        QTest::addColumn<int>("storedInk");
        QTest::addColumn<int>("storedPaper");
        // Both left alone: black on white, the picture untouched.
        QTest::newRow("-1 and -1") << -1 << -1 << 1 << Black << White << Black << White;
        // Only the ink is set, so the page needs 8 bits to show red. The paper shows white while
        // the project keeps -1 for it.
        QTest::newRow("red ink") << Red << -1 << 8 << Red << White << Red << -1;
        // A swap goes through yellow and ends white on black, back at 1 bit.
        QTest::newRow("white on black") << White << Black << 1 << White << Black << White << Black;
        // With yellow paper the ink goes through green, so ink and paper never merge.
        QTest::newRow("white on yellow") << White << Yellow << 8 << White << Yellow << White << Yellow;
        QTest::newRow("red on yellow") << Red << Yellow << 8 << Red << Yellow << Red << Yellow;
    }
    // Every row opens the same lined mono TIFF, so only the two stored colours differ between
    // runs.
    void wantedColoursOnOpening()
    {
        QFETCH(int, ink);
        QFETCH(int, paper);
        QFETCH(int, bpp);
        QFETCH(int, inkShown);
        QFETCH(int, paperShown);
        QFETCH(int, storedInk);
        QFETCH(int, storedPaper);
        ScanWorld w;
        w.project.setScanTextColour(ink);
        w.project.setScanBackColour(paper);
        frmScanView& v = w.open(w.monoPage("c.tif"));
        const QImage& pic = w.image().picture();
        // The depth must match the row: 1 bit when the page is only black and white, 8 when a real
        // colour has to be shown.
        QCOMPARE(w.image().BitsPerPixel(), bpp);
        QCOMPARE(bgrAt(pic, Ink.x(), Ink.y()), inkShown);
        QCOMPARE(bgrAt(pic, Paper.x(), Paper.y()), paperShown);
        // The viewer's reported colours follow what is drawn, not necessarily what was stored; see
        // the red ink row, where paper is shown white but stored as -1.
        QCOMPARE(v.TextCol(), inkShown);
        QCOMPARE(v.BackCol(), paperShown);
        QCOMPARE(w.project.ScanTextColour(), storedInk);
        QCOMPARE(w.project.ScanBackColour(), storedPaper);
    }

    // A 24-bit JPEG keeps its depth and is never repainted. The viewer reports plain black on
    // white even after setTextCol and a turn, and the project keeps the stored red.
    void colourPicturesAreNeverRecoloured()
    {
        ScanWorld w;
        w.project.setScanTextColour(Red);
        w.project.setScanBackColour(Yellow);
        QVERIFY(ScanFixtures::writeJpeg(w.path("c.jpg"), ScanFixtures::linedPageRgb(200, 100)));
        frmScanView& v = w.open(w.path("c.jpg"));
        QCOMPARE(w.image().BitsPerPixel(), 24);
        // The paper point must stay light, so the stored yellow paper was not painted into the
        // colour picture.
        QVERIFY(qGray(w.image().picture().pixel(Paper)) > 200);
        v.setTextCol(Red);
        v.doRotate(90);
        QCOMPARE(v.BackCol(), White);
        QCOMPARE(v.TextCol(), Black);
        QCOMPARE(w.image().BitsPerPixel(), 24);
        QCOMPARE(w.project.ScanTextColour(), Red);
    }

    // Turns accumulate in the project's Rotation and in lRevolve. The picture always equals the
    // file as loaded, turned by the running total, so going back to 0 restores the exact original
    // pixels.
    void turnsAddUpFromThePictureAsLoaded()
    {
        ScanWorld w;
        frmScanView& v = w.open(w.monoPage("t.tif", 300, 500));
        v.doRotate(90);
        // The 300 by 500 page turned a quarter must now be 500 wide.
        QCOMPARE(w.image().ImageWidth(), 500);
        v.doRotate(90);
        QCOMPARE(w.project.Rotation(), 180.0f);
        QCOMPARE(v.lRevolve, 180.0f);
        QImage page;
        QCOMPARE(ImageOps::loadPicture(w.path("t.tif"), page), 0);
        QCOMPARE(w.image().picture(), ImageOps::rotated(page, 180));
        v.doRotate(-90);
        QCOMPARE(w.project.Rotation(), 90.0f);
        QCOMPARE(w.image().picture(), ImageOps::rotated(page, 90));
        v.doRotate(-90);
        QCOMPARE(w.project.Rotation(), 0.0f);
        QCOMPARE(w.image().picture(), page);
    }

    // A 2-degree turn is not a right angle, yet the scroll position, the red ink and the 8-bit
    // depth all survive it.
    void turnKeepsTheScrollPositionAndTheColours()
    {
        ScanWorld w;
        w.project.setScanTextColour(Red);
        frmScanView& v = w.open(w.monoPage("t.tif", 300, 1500));
        w.image().setVScrollPos(120);
        v.doRotate(2);
        QCOMPARE(w.image().VScrollPos(), 120);
        QCOMPARE(v.TextCol(), Red);
        QCOMPARE(w.image().BitsPerPixel(), 8);
        QCOMPARE(w.project.Rotation(), 2.0f);
        // The corners exposed by a small turn must be filled with the paper colour.
        QCOMPARE(bgrAt(w.image().picture(), 0, 0), White); // an uncovered corner is paper
    }

    // A rotation stored before opening is applied straight away. The 300 by 500 page comes up 500
    // by 300, keeps the white-on-black colours, and is sampled in the middle of the turned
    // picture.
    void storedTurnIsReappliedOnOpening()
    {
        ScanWorld w;
        w.project.setRotation(90);
        w.project.setScanTextColour(White);
        w.project.setScanBackColour(Black);
        frmScanView& v = w.open(w.monoPage("t.tif", 300, 500));
        QCOMPARE(w.image().ImageWidth(), 500);
        QCOMPARE(w.image().ImageHeight(), 300);
        QCOMPARE(v.lRevolve, 90.0f);
        QCOMPARE(v.BackCol(), Black);
        QCOMPARE(bgrAt(w.image().picture(), 250, 150), Black);
    }
};

QUILLO_TEST_CLASS(tst_ScanColours)
#include "tst_ScanColours.moc"
