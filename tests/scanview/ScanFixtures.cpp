/*
 * Builds test pictures in memory and writes them to disk for the scan viewer tests. linedPage
 * draws the ruled page that linedPageRgb and the ScanWorld page helper reuse. The writers go
 * through QImageWriter for TIFF and JPEG, through libtiff directly for multi-page CCITT G4 TIFFs,
 * and through QFile for plain text. Each writer returns false on failure and leaves it to the
 * caller to fail the test.
 */
#include "ScanFixtures.h"

#include "ImageOps.h"

#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <tiffio.h>
#include <vector>

namespace ScanFixtures {

QImage linedPage(int width, int height, int first, int gap, int markX, int markY)
{
    QImage page(width, height, QImage::Format_Mono);
    // Index 0 is white and index 1 black, so fill(0) clears to white and setPixel with 1 inks a
    // pixel.
    page.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    page.fill(0);
    // With the defaults first 20 and gap 20 on a 1200-row page, rows 20, 40, ... 1180 are inked:
    // 59 lines.
    for (int y = first; y < height; y += gap)
        for (int x = 0; x < width; ++x)
            page.setPixel(x, y, 1);
    // The mark is clipped at the page edge, so a mark near the border draws fewer than 9 pixels.
    for (int y = markY; y < markY + 3 && y < height; ++y)
        for (int x = markX; x < markX + 3 && x < width; ++x)
            page.setPixel(x, y, 1);
    return page;
}

QImage linedPageRgb(int width, int height)
{
    return linedPage(width, height).convertToFormat(QImage::Format_RGB888);
}

bool writeMonoTiff(const QString& path, const QImage& image)
{
    QImageWriter writer(path, "tiff");
    return writer.write(image);
}

bool writeJpeg(const QString& path, const QImage& image)
{
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    return writer.write(image);
}

QImage thinPage()
{
    // At 3 bytes a pixel each row is 120 bytes, so the loaded page is about 7.6 MB.
    QImage page(40, 63262, QImage::Format_RGB888);
    page.fill(Qt::white);
    // Zeroing the whole scanline makes row 500 black in every channel, while every other row stays
    // white.
    std::fill_n(page.scanLine(500), page.bytesPerLine(), uchar(0));
    return page;
}

bool writeThinJpeg(const QString& path)
{
    QImageWriter writer(path, "jpeg");
    // Low quality and optimized coding keep the file small enough for the size checks made on it
    // elsewhere.
    writer.setQuality(30);
    writer.setOptimizedWrite(true);
    return writer.write(thinPage());
}

bool writeMultiPageG4(const QString& path, const QList<QSize>& pages)
{
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tif)
        return false;
    bool ok = true;
    for (const QSize& size : pages) {
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(size.width()));
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(size.height()));
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        TIFFSetField(tif, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        // One strip holds the whole page, so each page's rows are written in order from row 0.
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(size.height()));
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, 300.0);
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, 300.0);
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        // Rows pack 8 pixels per byte, rounded up: a width of 120 gives 15 bytes and 300 gives 38.
        const int bytes = (size.width() + 7) / 8;
        std::vector<unsigned char> row(static_cast<size_t>(bytes));
        for (int y = 0; y < size.height() && ok; ++y) {
            std::fill(row.begin(), row.end(), 0); // 0 is white with MINISWHITE
            // Under MSB-to-LSB fill order, a first byte of 0xFF inks pixels 0 to 7 on rows 0 to 7.
            if (y < 8)
                row[0] = 0xFF; // an 8 x 8 black square in the corner
            // After the first failed scanline, ok stays false, so the later row loops and
            // directory writes are all skipped.
            ok = TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0) >= 0;
        }
        // Each TIFFWriteDirectory ends one page, so a successful call writes one directory per
        // entry in pages.
        ok = ok && TIFFWriteDirectory(tif) != 0;
    }
    // The handle is closed on success and on failure alike.
    TIFFClose(tif);
    return ok;
}

bool writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // A short write counts as a failure.
    return f.write(text) == text.size();
}

int bgrAt(const QImage& image, int x, int y)
{
    return ImageOps::bgrFromRgb(image.pixel(x, y));
}

} // namespace ScanFixtures
