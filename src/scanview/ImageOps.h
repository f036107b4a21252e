#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QVector>

// The picture work of the scan viewer as plain functions on QImage, so each can be checked without a window.
//
// A picture in the viewer is held in one of three forms: Format_Mono (1 bit per pixel, two colours),
// Format_Indexed8 (8 bits: a palette, or grey levels) or Format_RGB888 (24-bit colour).
// Colours passed in and out are the stored BGR integers (red in the low byte).
namespace ImageOps {

// Load results, as the viewer reports them ("Error code N opening file").
enum LoadResult : int {
    LoadOk = 0,
    LoadMissing = 1,    // no file at the path
    LoadUnreadable = 2, // the file cannot be opened for reading
    LoadNotPicture = 3, // not a picture format we know
    LoadDamaged = 4,    // a known format that fails to decode
    LoadTooLarge = 5,   // the decoded picture would pass the memory limit
};

// Decoded pictures above this size in MiB are refused, and no picture the viewer makes from one (turned,
// at another colour depth, recoloured, or the copy painted on screen) may pass it either.
constexpr int AllocationLimitMiB = 512;
constexpr qint64 AllocationLimitBytes = static_cast<qint64>(AllocationLimitMiB) * 1024 * 1024;

// The bytes a picture of this size and form counts against the limit: every pixel at 32 bits (more for a
// deeper form), as the picture reader counts a picture before decoding it. So no picture the viewer makes
// is larger than one it could load, its 32-bit display copy always fits, and the work of any operation is
// bounded. A size too large to count gives a figure past any limit.
qint64 pictureBytes(const QSize& size, QImage::Format format);
// Whether a picture of this size and form may be made.
bool withinLimit(const QSize& size, QImage::Format format);
// The size rotated() gives the picture when turned by degrees.
QSize rotatedSize(const QSize& size, double degrees);
// The form withDepth() gives the picture at bpp (its own form when it does not change).
QImage::Format depthFormat(const QImage& image, int bpp);

// Reads the first picture of a file (the first page of a multi-page TIFF), recognised by its content, and
// brings it into one of the three forms. out is only written on success.
int loadPicture(const QString& path, QImage& out);

// Brings any image into one of the three forms: depth 1 keeps both colours (no dithering), grey or indexed
// pictures become Indexed8, everything else RGB888. A null image when the result would pass the limit.
QImage normalise(const QImage& image);

// 1, 8 or 24 for the three forms (0 for a null image).
int bitsPerPixel(const QImage& image);

QRgb rgbFromBgr(int bgr);
int bgrFromRgb(QRgb rgb);

// Turns the picture by degrees, anticlockwise for positive values, about its centre; the result is the
// bounding box of the turned picture, nearest pixel, with the uncovered corners white (the palette's white,
// added when it has none and there is room, else its lightest entry). Quarter turns are exact. The form of
// the picture is kept, so a 1-bit picture stays 1-bit. A null image when the result would pass the limit
// (rotatedSize tells beforehand).
QImage rotated(const QImage& image, double degrees);

// The colour-depth operation: 1 (only when the picture has at most two colours; otherwise unchanged),
// 8 (Indexed8 with the same colours) or 24 (RGB888). A null image when the result would pass the limit.
QImage withDepth(const QImage& image, int bpp);

// Every pixel of colour oldBgr takes the colour newBgr. In palette forms only the palette changes, so the
// swap is exact; two entries may end up with the same colour. False, with the picture unchanged, when it is
// in none of the three forms and the 24-bit form would pass the limit.
bool replaceColour(QImage& image, int oldBgr, int newBgr);

// Inverts every colour (palette entries for the palette forms). False as replaceColour.
bool negate(QImage& image);

// 255 * (v / 255) ^ gamma on every channel. False as replaceColour.
bool applyGamma(QImage& image, double gamma);

// Removes isolated specks: on a 1-bit picture a pixel unlike all 8 neighbours is flipped; otherwise each
// pixel takes the neighbour (of the 3 x 3 block) of median lightness. The outermost pixels are left as they
// are. Works in place with three rows of the picture as it was, so it makes no second picture.
void despeckle(QImage& image);

// The display lookup of a brightness and contrast pair (each -100 to 100; 0 and 0 is the identity).
QVector<uchar> levelsTable(int brightness, int contrast);
// Applies a lookup table to every channel of a 32-bit image (the display copy of the visible part).
void applyTable(QImage& image32, const QVector<uchar>& table);

} // namespace ImageOps
