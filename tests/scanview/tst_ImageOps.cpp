/*
 * Tests the ImageOps picture functions on small pictures that are built in memory or written to a
 * temporary folder. The cases cover loading and its result codes, exact and free rotation, colour
 * depth changes, colour replacement, despeckling, gamma, negation and level tables. Colours are
 * compared as BGR integers through bgrAt, which is why Red is 0x0000FF. Most cases use a 1-bit
 * picture from twoColour, whose pixel indices let the tests count inked pixels exactly.
 */
#include "ImageOps.h"
#include "ScanFixtures.h"
#include "TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace ImageOps;
using namespace ScanFixtures;

namespace {

const int White = 0xFFFFFF;
const int Black = 0;
const int Red = 0x0000FF; // BGR
const int Yellow = 0x00FFFF;

// A 1-bit picture with the given paper (index 0) and ink (index 1) colours.
QImage twoColour(int w, int h, QRgb paper, QRgb ink)
{
    QImage img(w, h, QImage::Format_Mono);
    img.setColorTable({paper, ink});
    // fill(0) paints every pixel with the paper colour.
    img.fill(0);
    return img;
}

} // namespace

class tst_ImageOps : public QObject
{
    Q_OBJECT

private:
    // Every row of load reads the files that load_data wrote into this folder, so they exist for
    // the whole test object.
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }

private Q_SLOTS:
    void load_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("bpp");
        QTest::addColumn<QSize>("size");

        QVERIFY(writeMonoTiff(path("page.tif"), linedPage(200, 300)));
        QVERIFY(writeJpeg(path("page.jpg"), linedPageRgb(200, 300)));
        // Three pages of different sizes; the load rows expect only the first, 120 x 90, to be
        // read.
        QVERIFY(writeMultiPageG4(path("pages.tif"), {QSize(120, 90), QSize(300, 400), QSize(64, 64)}));
        QImage grey(50, 40, QImage::Format_Grayscale8);
        grey.fill(128);
        QVERIFY(grey.save(path("grey.png")));
        QVERIFY(writeText(path("notes.tif"), "This is a text file, not a picture.\n"));
        QFile tiff(path("page.tif"));
        QVERIFY(tiff.open(QIODevice::ReadOnly));
        const QByteArray bytes = tiff.readAll();
        // A TIFF cut short in its picture data.
        QVERIFY(writeText(path("cut.tif"), bytes.left(bytes.size() / 3) + QByteArray(64, '\xAB')));

        // A bitmap whose header claims 16000 x 16000 pixels: far past the memory limit, refused unread.
        QByteArray bmp("BM");
        // Appends values in little-endian order, the byte order of the BMP header.
        auto put32 = [&bmp](quint32 v) {
            for (int i = 0; i < 4; ++i)
                bmp.append(char((v >> (8 * i)) & 0xFF));
        };
        auto put16 = [&bmp](quint16 v) {
            bmp.append(char(v & 0xFF));
            bmp.append(char(v >> 8));
        };
        // File size field: the 54-byte header plus the 64 pixel bytes appended below.
        put32(54 + 64);
        put32(0);
        // The pixel data starts at offset 54, and the info header that follows is 40 bytes long.
        put32(54);
        put32(40);
        // A width and height of 16000 at 24 bits make 768,000,000 bytes of pixels, while the file
        // holds only 64.
        put32(16000);
        put32(16000);
        put16(1);
        put16(24);
        // The six zero fields are compression, image size, both resolutions and both colour
        // counts.
        for (int i = 0; i < 6; ++i)
            put32(0);
        bmp.append(QByteArray(64, '\0'));
        QVERIFY(writeText(path("huge.bmp"), bmp));

        QTest::newRow("1-bit TIFF") << "page.tif" << int(LoadOk) << 1 << QSize(200, 300);
        QTest::newRow("24-bit JPEG") << "page.jpg" << int(LoadOk) << 24 << QSize(200, 300);
        QTest::newRow("grey PNG is 8-bit") << "grey.png" << int(LoadOk) << 8 << QSize(50, 40);
        QTest::newRow("multi-page G4 TIFF shows page 1") << "pages.tif" << int(LoadOk) << 1 << QSize(120, 90);
        // Failed loads are expected to leave img null, so the depth reads 0 and the size 0 x 0.
        QTest::newRow("missing file") << "nothing.tif" << int(LoadMissing) << 0 << QSize(0, 0);
        QTest::newRow("text named .tif") << "notes.tif" << int(LoadNotPicture) << 0 << QSize(0, 0);
        QTest::newRow("damaged TIFF") << "cut.tif" << int(LoadDamaged) << 0 << QSize(0, 0);
        QTest::newRow("too large") << "huge.bmp" << int(LoadTooLarge) << 0 << QSize(0, 0);
    }
    void load()
    {
        QFETCH(QString, name);
        QFETCH(int, result);
        QFETCH(int, bpp);
        QFETCH(QSize, size);
        QImage img;
        QCOMPARE(loadPicture(path(name), img), result);
        QCOMPARE(bitsPerPixel(img), bpp);
        QCOMPARE(img.size(), size);
    }

    void loadKeepsBothColoursOfAWhiteOnBlackPicture()
    {
        // The paper (index 0) is black and the ink white; the test expects the loader to keep that
        // table and not swap the indices.
        QImage page = twoColour(40, 30, qRgb(0, 0, 0), qRgb(255, 255, 255));
        page.setPixel(3, 4, 1);
        QVERIFY(writeMonoTiff(path("negative.tif"), page));
        QImage img;
        QCOMPARE(loadPicture(path("negative.tif"), img), int(LoadOk));
        QCOMPARE(img.format(), QImage::Format_Mono);
        QCOMPARE(bgrAt(img, 0, 0), Black);
        QCOMPARE(bgrAt(img, 3, 4), White);
    }

    void quarterTurnsAreExact_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("mark"); // where source pixel (2, 1) of a 6 x 4 picture lands
        // A 6 x 4 picture turned 90 anticlockwise becomes 4 x 6, and (x, y) goes to (y, 5 - x), so
        // (2, 1) lands on (1, 3); clockwise, (x, y) goes to (3 - y, x), giving (2, 2).
        QTest::newRow("90 anticlockwise") << 90.0 << QSize(4, 6) << QPoint(1, 3);
        QTest::newRow("180") << 180.0 << QSize(6, 4) << QPoint(3, 2);
        QTest::newRow("-90 clockwise") << -90.0 << QSize(4, 6) << QPoint(2, 2);
        QTest::newRow("270 is -90") << 270.0 << QSize(4, 6) << QPoint(2, 2);
        QTest::newRow("360 is none") << 360.0 << QSize(6, 4) << QPoint(2, 1);
    }
    void quarterTurnsAreExact()
    {
        QFETCH(double, degrees);
        QFETCH(QSize, size);
        QFETCH(QPoint, mark);
        QImage img = twoColour(6, 4, qRgb(255, 255, 255), qRgb(0, 0, 0));
        img.setPixel(2, 1, 1);
        const QImage out = rotated(img, degrees);
        QCOMPARE(out.format(), QImage::Format_Mono);
        QCOMPARE(out.size(), size);
        int black = 0;
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                black += out.pixelIndex(x, y);
        // Exactly one inked pixel proves the turn neither drops nor smears the mark.
        QCOMPARE(black, 1);
        QCOMPARE(out.pixelIndex(mark), 1);
    }

    void smallTurnGrowsThePictureWithWhiteCorners()
    {
        QImage img = twoColour(100, 50, qRgb(0, 0, 0), qRgb(255, 255, 255)); // all black paper
        QImage rgb = img.convertToFormat(QImage::Format_RGB888);
        // The same checks run on the 1-bit source and on its 24-bit copy.
        for (const QImage& source : {img, rgb}) {
            const QImage out = rotated(source, 5);
            QCOMPARE(out.format(), source.format());
            // A turn that is not a multiple of 90 needs a larger bounding box than the source.
            QVERIFY(out.width() > 100 && out.height() > 50);
            // The corners fall outside the turned source and are expected white, while the centre
            // stays inside the black paper.
            QCOMPARE(bgrAt(out, 0, 0), White);
            QCOMPARE(bgrAt(out, out.width() - 1, out.height() - 1), White);
            QCOMPARE(bgrAt(out, out.width() / 2, out.height() / 2), Black);
        }
    }

    void turnsFromTheLoadedPictureAddUp()
    {
        QImage img = twoColour(7, 5, qRgb(255, 255, 255), qRgb(0, 0, 0));
        img.setPixel(1, 3, 1);
        // Two quarter turns must equal a half turn pixel for pixel, and a zero turn must return an
        // equal picture.
        QCOMPARE(rotated(rotated(img, 90), 90), rotated(img, 180));
        QCOMPARE(rotated(img, 0), img);
    }

    void depthRoundTripKeepsTheColours()
    {
        QImage img = twoColour(9, 9, qRgb(255, 255, 255), qRgb(0, 0, 0));
        img.setPixel(4, 4, 1);
        const QImage eight = withDepth(img, 8);
        QCOMPARE(bitsPerPixel(eight), 8);
        QCOMPARE(bgrAt(eight, 4, 4), Black);
        QCOMPARE(bgrAt(eight, 0, 0), White);
        const QImage one = withDepth(eight, 1);
        QCOMPARE(bitsPerPixel(one), 1);
        QCOMPARE(bgrAt(one, 4, 4), Black);
        QCOMPARE(bgrAt(one, 0, 0), White);
        QCOMPARE(bitsPerPixel(withDepth(img, 24)), 24);
        QCOMPARE(bgrAt(withDepth(img, 24), 4, 4), Black);
    }

    void threeColoursStayEightBit()
    {
        QImage img = withDepth(twoColour(4, 4, qRgb(255, 255, 255), qRgb(0, 0, 0)), 8);
        // A third palette entry is used by a pixel, so reducing to 1 bit is expected to keep the
        // picture at 8 bits.
        img.setColorCount(3);
        img.setColor(2, qRgb(255, 0, 0));
        img.setPixel(1, 1, 1);
        img.setPixel(2, 2, 2);
        QCOMPARE(bitsPerPixel(withDepth(img, 1)), 8);
    }

    // The swap of Rotation and colours: black to yellow, white to black, yellow to white, then 1 bit.
    void replaceColourSwapsExactly()
    {
        QImage img = withDepth(twoColour(5, 5, qRgb(255, 255, 255), qRgb(0, 0, 0)), 8);
        img.setPixel(2, 2, 1);
        // Yellow is absent from the picture and serves as a holding colour, so the black pixels
        // are not turned white again by the second step.
        replaceColour(img, Black, Yellow);
        replaceColour(img, White, Black);
        replaceColour(img, Yellow, White);
        img = withDepth(img, 1);
        QCOMPARE(bitsPerPixel(img), 1);
        QCOMPARE(bgrAt(img, 2, 2), White);
        QCOMPARE(bgrAt(img, 0, 0), Black);
    }

    void replaceColourOnColourPixels()
    {
        QImage img(3, 1, QImage::Format_RGB888);
        img.setPixel(0, 0, qRgb(0, 0, 0));
        img.setPixel(1, 0, qRgb(255, 255, 255));
        img.setPixel(2, 0, qRgb(0, 0, 0));
        // Only pixels that match are changed; the white pixel between them keeps its colour.
        replaceColour(img, Black, Red);
        QCOMPARE(bgrAt(img, 0, 0), Red);
        QCOMPARE(bgrAt(img, 1, 0), White);
        QCOMPARE(bgrAt(img, 2, 0), Red);
    }

    void despeckleMono()
    {
        QImage img = twoColour(8, 8, qRgb(255, 255, 255), qRgb(0, 0, 0));
        img.setPixel(2, 2, 1); // a lone speck
        img.setPixel(5, 5, 1); // a 2 x 2 block is no speck
        img.setPixel(6, 5, 1);
        img.setPixel(5, 6, 1);
        img.setPixel(6, 6, 1);
        // The lone speck is expected to go and the 2 x 2 block to stay.
        despeckle(img);
        QCOMPARE(img.pixelIndex(2, 2), 0);
        QCOMPARE(img.pixelIndex(5, 5), 1);
        QCOMPARE(img.pixelIndex(6, 6), 1);
        // A white hole in black paper is filled.
        QImage hole = twoColour(5, 5, qRgb(255, 255, 255), qRgb(0, 0, 0));
        // fill(1) inks every pixel, then one paper pixel is left as the hole.
        hole.fill(1);
        hole.setPixel(2, 2, 0);
        despeckle(hole);
        QCOMPARE(hole.pixelIndex(2, 2), 1);
    }

    void despeckleGreyTakesTheMedian()
    {
        // The lambda only builds the grey picture, which is passed through normalise before
        // despeckle works on it.
        QImage img = normalise([] {
            QImage g(5, 5, QImage::Format_Grayscale8);
            g.fill(100);
            return g;
        }());
        // One bright and one dark outlier among pixels of 100; the test expects the median of
        // their neighbours to restore both to 100.
        img.setPixel(2, 2, 250);
        img.setPixel(1, 1, 10);
        despeckle(img);
        QCOMPARE(qGray(img.pixel(2, 2)), 100);
        QCOMPARE(qGray(img.pixel(1, 1)), 100);
    }

    void gamma()
    {
        QImage img = normalise([] {
            QImage g(1, 1, QImage::Format_Grayscale8);
            g.fill(64);
            return g;
        }());
        applyGamma(img, 0.45);
        // 64 / 255 is about 0.251, which raised to 0.45 is about 0.537; times 255 that rounds to
        // 137.
        QCOMPARE(qGray(img.pixel(0, 0)), int(std::nearbyint(255 * std::pow(64 / 255.0, 0.45))));
        QImage one = img.copy();
        // A gamma of 1.0 is expected to change nothing.
        applyGamma(one, 1.0);
        QCOMPARE(one, img);
    }

    void negateAndLevels()
    {
        QImage img = twoColour(2, 1, qRgb(255, 255, 255), qRgb(0, 0, 0));
        img.setPixel(1, 0, 1);
        negate(img);
        QCOMPARE(bgrAt(img, 0, 0), Black);
        QCOMPARE(bgrAt(img, 1, 0), White);
        // A table built with both arguments zero is expected to map every value to itself.
        const QVector<uchar> same = levelsTable(0, 0);
        for (int i = 0; i < 256; ++i)
            QCOMPARE(int(same[i]), i);
        // A positive first argument is expected to lift 100, and -100 as the second argument to
        // map 10 to 128.
        QVERIFY(levelsTable(50, 0)[100] > 100);
        QCOMPARE(int(levelsTable(0, -100)[10]), 128);
    }
};

QUILLO_TEST_CLASS(tst_ImageOps)
#include "tst_ImageOps.moc"
