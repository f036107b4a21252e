#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// Test pictures made on the spot.
namespace ScanFixtures {

// A white 1-bit page with a black line across every `gap` rows (the entry lines) from row `first`, and a
// black mark of 3 x 3 pixels at (markX, markY).
QImage linedPage(int width, int height, int first = 20, int gap = 20, int markX = 5, int markY = 7);
// The same page as 24-bit colour.
QImage linedPageRgb(int width, int height);

// Writes a 1-bit TIFF through Qt's TIFF writer; false on failure.
bool writeMonoTiff(const QString& path, const QImage& image);
// Writes a JPEG (quality 90).
bool writeJpeg(const QString& path, const QImage& image);
// Writes a multi-page 1-bit TIFF with CCITT G4 compression through libtiff, one white page per size with a
// black square in its top left corner.
bool writeMultiPageG4(const QString& path, const QList<QSize>& pages);
// A white colour page 40 pixels wide and 63,262 high with one black row: tiny as a JPEG, yet turned by most
// angles it would be a picture of gigabytes.
QImage thinPage();
// Writes thinPage() as a colour JPEG of about a kilobyte.
bool writeThinJpeg(const QString& path);
// Writes a text file.
bool writeText(const QString& path, const QByteArray& text);

// The colour of a pixel as a BGR integer.
int bgrAt(const QImage& image, int x, int y);

} // namespace ScanFixtures
