/*
 * Image routines for the scan viewer: loading, turning, colour depth, recolouring and the picture
 * tools. Pictures are kept as Format_Mono (1 bit, most significant bit first), Format_Indexed8 or
 * Format_RGB888. normalise produces these on load, and tools that work on pixels convert any other
 * format to RGB888 first. Every allocation is first checked against AllocationLimitBytes through
 * pictureBytes, which counts at least 32 bits per pixel, so a picture that passes in any format
 * also passes as its 32-bit display copy. Palette pictures are recoloured through their colour
 * table, not their pixels, and colours come in as BGR integers.
 */
#include "ImageOps.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ImageOps {

qint64 pictureBytes(const QSize& size, QImage::Format format)
{
    // An empty or negative size takes no memory and always passes the limit.
    if (size.width() <= 0 || size.height() <= 0)
        return 0;
    // Never counts fewer than 32 bits per pixel: a 1000 by 1000 mono picture counts as 4,000,000
    // bytes, the same as its RGB32 copy. An invalid format counts as 32.
    const int depth = format == QImage::Format_Invalid
                          ? 32
                          : std::max(32, static_cast<int>(QImage::toPixelFormat(format).bitsPerPixel()));
    const qint64 perLine = static_cast<qint64>(size.width()) * (depth / 8);
    // A product that would overflow returns the largest value, so withinLimit fails instead of
    // wrapping round.
    if (perLine > std::numeric_limits<qint64>::max() / size.height())
        return std::numeric_limits<qint64>::max();
    return perLine * size.height();
}

bool withinLimit(const QSize& size, QImage::Format format)
{
    return pictureBytes(size, format) <= AllocationLimitBytes;
}

// Predicts withDepth's result format without converting anything. It returns the same format when
// there is no picture or the depth already matches, and RGB888 for 24. Indexed8 comes only from
// Mono and Mono only from Indexed8; any other request, such as 8 bits from RGB888, leaves the
// format as it is.
QImage::Format depthFormat(const QImage& image, int bpp)
{
    if (image.isNull() || bitsPerPixel(image) == bpp)
        return image.format();
    if (bpp == 24)
        return QImage::Format_RGB888;
    if (bpp == 8 && image.format() == QImage::Format_Mono)
        return QImage::Format_Indexed8;
    if (bpp == 1 && image.format() == QImage::Format_Indexed8)
        return QImage::Format_Mono;
    return image.format();
}

namespace {

const QRgb kWhite = qRgb(255, 255, 255);

bool sameColour(QRgb a, QRgb b)
{
    // The alpha byte is ignored, so transparent and opaque forms of a colour match.
    return (a & 0xFFFFFF) == (b & 0xFFFFFF);
}

// The palette index used for uncovered corners: white, added when missing and there is room, else the
// lightest entry.
int whiteIndex(QImage& image)
{
    QVector<QRgb> table = image.colorTable();
    for (int i = 0; i < table.size(); ++i)
        if (sameColour(table[i], kWhite))
            return i;
    // A mono table holds at most 2 entries and an 8-bit table at most 256.
    const int room = image.format() == QImage::Format_Mono ? 2 : 256;
    if (table.size() < room) {
        table.append(kWhite);
        image.setColorTable(table);
        return static_cast<int>(table.size() - 1);
    }
    // With a full table and no white, the entry with the highest qGray is used; for a mono table
    // of black and dark grey, that is the grey.
    int best = 0;
    for (int i = 1; i < table.size(); ++i)
        if (qGray(table[i]) > qGray(table[best]))
            best = i;
    return best;
}

inline int monoBit(const uchar* line, int x)
{
    // Most significant bit first: x = 10 reads byte 1, shifted right by 7 - 2 = 5.
    return (line[x >> 3] >> (7 - (x & 7))) & 1;
}

inline void setMonoBit(uchar* line, int x, int bit)
{
    const uchar mask = static_cast<uchar>(0x80 >> (x & 7));
    if (bit)
        line[x >> 3] |= mask;
    else
        line[x >> 3] &= static_cast<uchar>(~mask);
}

// Lightness of every palette index, or of a 24-bit pixel.
inline int lightness(QRgb c)
{
    return qGray(c);
}

} // namespace

QRgb rgbFromBgr(int bgr)
{
    // For example, 0x0080FF gives red 255, green 128 and blue 0.
    return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int bgrFromRgb(QRgb rgb)
{
    return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
}

int loadPicture(const QString& path, QImage& out)
{
    const QFileInfo info(path);
    // A missing path or a directory is reported before any attempt to open the file.
    if (path.isEmpty() || !info.exists() || info.isDir())
        return LoadMissing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return LoadUnreadable;
    // The limit is set on QImageReader as a whole, for every reader that follows, not just this
    // one.
    QImageReader::setAllocationLimit(AllocationLimitMiB);
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return LoadNotPicture;
    // A file with several images yields only its first.
    if (reader.imageCount() > 1)
        reader.jumpToImage(0);
    // The size from the header is checked before decoding. When the reader cannot tell the size,
    // it is invalid, pictureBytes gives 0 and the check passes, leaving the check after decoding
    // to catch it.
    if (!withinLimit(reader.size(), reader.imageFormat()))
        return LoadTooLarge;
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        switch (reader.error()) {
        case QImageReader::UnsupportedFormatError:
            return LoadNotPicture;
        case QImageReader::DeviceError:
            return LoadUnreadable;
        default:
            return LoadDamaged;
        }
    }
    // Not every reader checks its picture against the limit itself.
    if (!withinLimit(image.size(), image.format()))
        return LoadTooLarge;
    out = normalise(image);
    // normalise returns a null image only when its conversion would pass the limit.
    return out.isNull() ? LoadTooLarge : LoadOk;
}

QImage normalise(const QImage& image)
{
    if (image.isNull())
        return image;
    // The target format is chosen first so that the limit can be checked before any conversion
    // allocates memory.
    const QImage::Format target = [&] {
        switch (image.format()) {
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
            return QImage::Format_Mono;
        case QImage::Format_Indexed8:
        case QImage::Format_Grayscale8:
        case QImage::Format_Grayscale16:
            return QImage::Format_Indexed8;
        default:
            return QImage::Format_RGB888;
        }
    }();
    if (target != image.format() && !withinLimit(image.size(), target))
        return QImage();
    switch (image.format()) {
    case QImage::Format_Mono:
        return image;
    // The conversion reorders bits to most significant first; the colour table is then copied
    // across so both colours stay as they were.
    case QImage::Format_MonoLSB: {
        QImage mono = image.convertToFormat(QImage::Format_Mono);
        mono.setColorTable(image.colorTable());
        return mono;
    }
    case QImage::Format_Indexed8:
        return image;
    case QImage::Format_Grayscale8:
    // Grey pictures become 8-bit palette pictures with a grey ramp, so byte i shows as grey level
    // i. 16-bit grey is first reduced to 8 bits, and each row's bytes are then copied as they are.
    case QImage::Format_Grayscale16: {
        const QImage grey = image.format() == QImage::Format_Grayscale8
                                ? image
                                : image.convertToFormat(QImage::Format_Grayscale8);
        QImage indexed(grey.size(), QImage::Format_Indexed8);
        if (indexed.isNull())
            return indexed;
        QVector<QRgb> table(256);
        for (int i = 0; i < 256; ++i)
            table[i] = qRgb(i, i, i);
        indexed.setColorTable(table);
        for (int y = 0; y < grey.height(); ++y)
            std::copy_n(grey.constScanLine(y), grey.width(), indexed.scanLine(y));
        indexed.setDotsPerMeterX(image.dotsPerMeterX());
        indexed.setDotsPerMeterY(image.dotsPerMeterY());
        return indexed;
    }
    case QImage::Format_RGB888:
        return image;
    default:
        // Every other format, alpha formats included, becomes 24-bit RGB, and any alpha is lost.
        return image.convertToFormat(QImage::Format_RGB888);
    }
}

int bitsPerPixel(const QImage& image)
{
    if (image.isNull())
        return 0;
    // Grayscale8 counts as 8 bits, and every format without a palette counts as 24, even 32-bit
    // ones.
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return 1;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
        return 8;
    default:
        return 24;
    }
}

namespace {

// Cosine and sine of a turn, exact for quarter turns so those lose no pixel; false for no turn at all.
bool turnOf(double degrees, double& c, double& s)
{
    double turn = std::fmod(degrees, 360.0);
    // Negative angles wrap forward: -90 becomes 270.
    if (turn < 0)
        turn += 360.0;
    // An infinite or NaN angle gives NaN from fmod and, like a whole number of turns, counts as no
    // turn, so callers return the picture unchanged.
    if (turn == 0.0 || !std::isfinite(turn))
        return false;
    c = 0;
    s = 0;
    if (turn == 90.0) {
        s = 1;
    } else if (turn == 180.0) {
        c = -1;
    } else if (turn == 270.0) {
        s = -1;
    } else {
        const double rad = turn * M_PI / 180.0;
        c = std::cos(rad);
        s = std::sin(rad);
    }
    return true;
}

int sideOf(double extent)
{
    // The small tolerance stops rounding in the cosine from adding a pixel: 2480.0000001 gives
    // 2480, not 2481. A side is always at least 1 and no more than the largest int.
    const double whole = std::ceil(extent - 1e-6);
    if (whole >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return std::max(1, static_cast<int>(whole));
}

// The columns [lo, hi) of a row whose source point v0 + d * x lies in [0, limit), worked out from the line
// and then checked against the same per-pixel test the row loop would make.
void insideSpan(double v0, double d, int limit, int width, int& lo, int& hi)
{
    auto inside = [&](int x) {
        const double v = v0 + d * x;
        return v >= 0 && v < limit;
    };
    if (d == 0) {
        lo = 0;
        hi = inside(0) ? width : 0;
        return;
    }
    // Solves v0 + d * x = 0 and v0 + d * x = limit for x, then rounds up to whole columns; the
    // loops walk the ends until they match the pixel test. For example, v0 = -5.5, d = 1 and limit
    // 10 give columns 6 to 16: column 6 is at 0.5, column 5 at -0.5 and column 16 at 10.5.
    double a = -v0 / d;
    double b = (limit - v0) / d;
    if (a > b)
        std::swap(a, b);
    lo = static_cast<int>(std::clamp(std::ceil(a), 0.0, static_cast<double>(width)));
    hi = static_cast<int>(std::clamp(std::ceil(b), 0.0, static_cast<double>(width)));
    while (lo < hi && !inside(lo))
        ++lo;
    while (lo > 0 && inside(lo - 1))
        --lo;
    while (hi > lo && !inside(hi - 1))
        --hi;
    while (hi < width && hi > lo && inside(hi))
        ++hi;
}

} // namespace

QSize rotatedSize(const QSize& size, double degrees)
{
    double c = 0;
    double s = 0;
    if (size.isEmpty() || !turnOf(degrees, c, s))
        return size;
    const double w = size.width();
    const double h = size.height();
    // The bounding box of the turned rectangle: 100 by 50 at 90 degrees gives 50 by 100, and at 45
    // degrees (150 * 0.7071 = 106.07) gives 107 by 107.
    return QSize(sideOf(std::fabs(w * c) + std::fabs(h * s)), sideOf(std::fabs(w * s) + std::fabs(h * c)));
}

QImage rotated(const QImage& source, double degrees)
{
    if (source.isNull())
        return source;
    double c = 0;
    double s = 0;
    if (!turnOf(degrees, c, s))
        return source;
    const QSize outSize = rotatedSize(source.size(), degrees);
    if (!withinLimit(outSize, source.format()))
        return QImage();
    const int w = source.width();
    const int h = source.height();
    const int outW = outSize.width();
    const int outH = outSize.height();

    QImage out(outW, outH, source.format());
    if (out.isNull())
        return out;
    out.setDotsPerMeterX(source.dotsPerMeterX());
    out.setDotsPerMeterY(source.dotsPerMeterY());
    const QImage::Format format = source.format();
    int paper = 0;
    if (format == QImage::Format_Mono || format == QImage::Format_Indexed8) {
        out.setColorTable(source.colorTable());
        // whiteIndex may add white to the output table, which is why it works on out and not on
        // the source.
        paper = whiteIndex(out);
    }
    // The paper byte fills whole bytes: a mono row is all ones when paper is index 1 and all zeros
    // when it is 0, an 8-bit row holds the index, and RGB888 paper is white.
    const uchar paperByte = format == QImage::Format_Mono ? (paper ? 0xFF : 0x00)
                            : format == QImage::Format_Indexed8 ? static_cast<uchar>(paper)
                                                                : 0xFF;

    // Output pixel centre (x, y) comes from source point (c*dx - s*dy + w/2, s*dx + c*dy + h/2), where
    // (dx, dy) is the centre's offset from the middle of the output. Each row is painted paper first; only
    // the columns whose source point falls inside the picture are then looked up.
    const double dx0 = 0.5 - outW / 2.0;
    for (int oy = 0; oy < outH; ++oy) {
        const double dy = oy + 0.5 - outH / 2.0;
        const double sx0 = c * dx0 - s * dy + w / 2.0;
        const double sy0 = s * dx0 + c * dy + h / 2.0;
        uchar* dst = out.scanLine(oy);
        // The whole line, padding included, is filled, so uncovered corners are paper.
        std::fill_n(dst, out.bytesPerLine(), paperByte);
        int loX = 0, hiX = 0, loY = 0, hiY = 0;
        insideSpan(sx0, c, w, outW, loX, hiX);
        // The column span where the x source falls inside and the span where y does are found
        // separately; only their overlap is copied.
        insideSpan(sy0, s, h, outW, loY, hiY);
        const int lo = std::max(loX, loY);
        const int hi = std::min(hiX, hiY);
        // Within the span the source point is inside; the clamps only guard against rounding.
        auto at = [&](int ox, int& ix, int& iy) {
            // Each pixel is the nearest source pixel below the point, found by truncation; there
            // is no interpolation, so palette indexes stay valid.
            ix = std::clamp(static_cast<int>(sx0 + c * ox), 0, w - 1);
            iy = std::clamp(static_cast<int>(sy0 + s * ox), 0, h - 1);
        };
        int ix = 0;
        int iy = 0;
        const uchar* bits = source.constBits();
        const qsizetype stride = source.bytesPerLine();
        switch (format) {
        case QImage::Format_Mono:
            for (int ox = lo; ox < hi; ++ox) {
                at(ox, ix, iy);
                setMonoBit(dst, ox, monoBit(bits + iy * stride, ix));
            }
            break;
        case QImage::Format_Indexed8:
            for (int ox = lo; ox < hi; ++ox) {
                at(ox, ix, iy);
                dst[ox] = bits[iy * stride + ix];
            }
            break;
        default:
            for (int ox = lo; ox < hi; ++ox) {
                at(ox, ix, iy);
                // Three bytes are copied as they are, whatever their order.
                const uchar* q = bits + iy * stride + 3 * ix;
                uchar* p = dst + 3 * ox;
                p[0] = q[0];
                p[1] = q[1];
                p[2] = q[2];
            }
            break;
        }
    }
    return out;
}

QImage withDepth(const QImage& image, int bpp)
{
    if (image.isNull() || bitsPerPixel(image) == bpp)
        return image;
    if (!withinLimit(image.size(), depthFormat(image, bpp)))
        return QImage();
    // Any picture goes to 24 bits through Qt's conversion.
    if (bpp == 24)
        return image.convertToFormat(QImage::Format_RGB888);
    if (bpp == 8) {
        if (image.format() != QImage::Format_Mono)
            return image; // only the 1-bit form goes to 8 bits
        // Each bit becomes an index into the same two-entry table, so the colours shown do not
        // change. If the new picture cannot be made, the picture is returned unchanged.
        QImage out(image.size(), QImage::Format_Indexed8);
        if (out.isNull())
            return image;
        out.setColorTable(image.colorTable());
        out.setDotsPerMeterX(image.dotsPerMeterX());
        out.setDotsPerMeterY(image.dotsPerMeterY());
        for (int y = 0; y < image.height(); ++y) {
            const uchar* src = image.constScanLine(y);
            uchar* dst = out.scanLine(y);
            for (int x = 0; x < image.width(); ++x)
                dst[x] = static_cast<uchar>(monoBit(src, x));
        }
        return out;
    }
    if (bpp == 1) {
        if (image.format() != QImage::Format_Indexed8)
            return image;
        // Only a picture of at most two colours becomes 1-bit; the colours are kept, never dithered.
        const QVector<QRgb> table = image.colorTable();
        QVector<QRgb> colours;
        QVector<int> bitOf(table.size(), 0);
        for (int y = 0; y < image.height(); ++y) {
            const uchar* src = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x) {
                const int i = src[x];
                // An index past the table counts as colour 0.
                const QRgb c = i < table.size() ? table[i] : 0;
                int k = 0;
                while (k < colours.size() && !sameColour(colours[k], c))
                    ++k;
                if (k == colours.size()) {
                    // A third distinct colour stops the scan, and the picture is returned
                    // unchanged at 8 bits.
                    if (colours.size() == 2)
                        return image;
                    colours.append(c);
                }
            }
        }
        if (colours.isEmpty())
            colours.append(kWhite);
        // A single-colour picture gets black or white as its second colour, so the mono table
        // always has two entries.
        if (colours.size() == 1)
            colours.append(sameColour(colours[0], kWhite) ? qRgb(0, 0, 0) : kWhite);
        for (int i = 0; i < table.size(); ++i)
            bitOf[i] = sameColour(table[i], colours[1]) ? 1 : 0;
        QImage out(image.size(), QImage::Format_Mono);
        if (out.isNull())
            return image;
        out.setColorTable(colours);
        out.setDotsPerMeterX(image.dotsPerMeterX());
        out.setDotsPerMeterY(image.dotsPerMeterY());
        for (int y = 0; y < image.height(); ++y) {
            const uchar* src = image.constScanLine(y);
            uchar* dst = out.scanLine(y);
            // The row starts at zero, so only bit-1 pixels need setting and the padding stays
            // clear.
            std::fill_n(dst, out.bytesPerLine(), uchar(0));
            for (int x = 0; x < image.width(); ++x)
                if (src[x] < bitOf.size() && bitOf[src[x]])
                    setMonoBit(dst, x, 1);
        }
        return out;
    }
    return image;
}

bool replaceColour(QImage& image, int oldBgr, int newBgr)
{
    if (image.isNull())
        return true;
    const QRgb from = rgbFromBgr(oldBgr);
    const QRgb to = rgbFromBgr(newBgr);
    // Palette pictures change only their table, and every entry matching the old colour is
    // replaced. The pixels are untouched, so nothing new is allocated and the call cannot fail.
    if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_Indexed8) {
        QVector<QRgb> table = image.colorTable();
        for (QRgb& c : table)
            if (sameColour(c, from))
                c = to;
        image.setColorTable(table);
        return true;
    }
    if (image.format() != QImage::Format_RGB888) {
        if (!withinLimit(image.size(), QImage::Format_RGB888))
            return false;
        // Other formats are first converted to RGB888; that conversion is the only way this call
        // can fail.
        image = image.convertToFormat(QImage::Format_RGB888);
    }
    const uchar r0 = static_cast<uchar>(qRed(from)), g0 = static_cast<uchar>(qGreen(from)),
                b0 = static_cast<uchar>(qBlue(from));
    const uchar r1 = static_cast<uchar>(qRed(to)), g1 = static_cast<uchar>(qGreen(to)),
                b1 = static_cast<uchar>(qBlue(to));
    for (int y = 0; y < image.height(); ++y) {
        uchar* p = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x, p += 3)
            if (p[0] == r0 && p[1] == g0 && p[2] == b0) {
                p[0] = r1;
                p[1] = g1;
                p[2] = b1;
            }
    }
    return true;
}

namespace {

// Runs a byte table over every colour of the picture.
bool mapChannels(QImage& image, const std::array<uchar, 256>& lut)
{
    if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_Indexed8) {
        QVector<QRgb> table = image.colorTable();
        for (QRgb& c : table)
            c = qRgb(lut[qRed(c)], lut[qGreen(c)], lut[qBlue(c)]);
        image.setColorTable(table);
        return true;
    }
    if (image.format() != QImage::Format_RGB888) {
        if (!withinLimit(image.size(), QImage::Format_RGB888))
            return false;
        image = image.convertToFormat(QImage::Format_RGB888);
    }
    for (int y = 0; y < image.height(); ++y) {
        uchar* p = image.scanLine(y);
        // Only width * 3 bytes per row are mapped, so the row padding is left alone.
        for (int i = 0; i < image.width() * 3; ++i)
            p[i] = lut[p[i]];
    }
    return true;
}

} // namespace

bool negate(QImage& image)
{
    if (image.isNull())
        return true;
    std::array<uchar, 256> lut{};
    // For example, a channel value of 30 becomes 225.
    for (int i = 0; i < 256; ++i)
        lut[i] = static_cast<uchar>(255 - i);
    return mapChannels(image, lut);
}

bool applyGamma(QImage& image, double gamma)
{
    // A gamma of zero or less leaves the picture as it is and reports success.
    if (image.isNull() || gamma <= 0)
        return true;
    std::array<uchar, 256> lut{};
    for (int i = 0; i < 256; ++i)
        lut[i] =
            static_cast<uchar>(std::clamp(std::nearbyint(255.0 * std::pow(i / 255.0, gamma)), 0.0, 255.0));
    return mapChannels(image, lut);
}

void despeckle(QImage& image)
{
    // Pictures under 3 by 3 are left alone, and the outer rows and columns are never changed.
    if (image.isNull() || image.width() < 3 || image.height() < 3)
        return;
    if (image.format() != QImage::Format_Mono && image.format() != QImage::Format_Indexed8 &&
        image.format() != QImage::Format_RGB888) {
        if (!withinLimit(image.size(), QImage::Format_RGB888))
            return;
        image = image.convertToFormat(QImage::Format_RGB888);
    }
    image.bits(); // the pixels are made our own before rows are read through pointers
    const int w = image.width();
    const int h = image.height();
    // Each row is judged on the rows as they were: the row above and this row are kept aside before they
    // change, the row below has not changed yet.
    const qsizetype lineBytes = image.bytesPerLine();
    // above holds the original of the first row, and each swap moves the row just kept aside into
    // it.
    QByteArray above(reinterpret_cast<const char*>(image.constScanLine(0)), lineBytes);
    QByteArray here(lineBytes, Qt::Uninitialized);
    if (image.format() == QImage::Format_Mono) {
        for (int y = 1; y < h - 1; ++y) {
            std::copy_n(image.constScanLine(y), lineBytes, reinterpret_cast<uchar*>(here.data()));
            const uchar* up = reinterpret_cast<const uchar*>(above.constData());
            const uchar* mid = reinterpret_cast<const uchar*>(here.constData());
            const uchar* down = image.constScanLine(y + 1);
            uchar* dst = image.scanLine(y);
            for (int x = 1; x < w - 1; ++x) {
                const int v = monoBit(mid, x);
                const int others = monoBit(up, x - 1) + monoBit(up, x) + monoBit(up, x + 1) +
                                   monoBit(mid, x - 1) + monoBit(mid, x + 1) + monoBit(down, x - 1) +
                                   monoBit(down, x) + monoBit(down, x + 1);
                // A mono pixel flips only when all eight of its neighbours have the other value,
                // so only lone dots are removed.
                if (others == (v ? 0 : 8))
                    setMonoBit(dst, x, 1 - v);
            }
            std::swap(above, here);
        }
        return;
    }
    const bool indexed = image.format() == QImage::Format_Indexed8;
    const int bytes = indexed ? 1 : 3;
    QVector<int> paletteLight;
    if (indexed) {
        const QVector<QRgb> table = image.colorTable();
        paletteLight.resize(256);
        for (int i = 0; i < 256; ++i)
            paletteLight[i] = i < table.size() ? lightness(table[i]) : 0;
    }
    // 8-bit pictures take lightness from the palette, and 24-bit ones from the pixel's own bytes.
    auto lightOf = [&](const uchar* p) {
        return indexed ? paletteLight[*p] : lightness(qRgb(p[0], p[1], p[2]));
    };
    std::array<std::pair<int, const uchar*>, 9> block;
    for (int y = 1; y < h - 1; ++y) {
        std::copy_n(image.constScanLine(y), lineBytes, reinterpret_cast<uchar*>(here.data()));
        const uchar* rows[3] = {reinterpret_cast<const uchar*>(above.constData()),
                                reinterpret_cast<const uchar*>(here.constData()), image.constScanLine(y + 1)};
        uchar* dst = image.scanLine(y);
        for (int x = 1; x < w - 1; ++x) {
            int n = 0;
            for (const uchar* row : rows) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const uchar* p = row + (x + dx) * bytes;
                    block[n++] = {lightOf(p), p};
                }
            }
            // The fifth of nine by lightness is the median. Its own bytes are copied, so an 8-bit
            // picture keeps valid indexes and a 24-bit one gains no new colours. Equal lightness
            // picks any of the tied pixels.
            std::nth_element(block.begin(), block.begin() + 4, block.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::copy_n(block[4].second, bytes, dst + x * bytes);
        }
        std::swap(above, here);
    }
}

QVector<uchar> levelsTable(int brightness, int contrast)
{
    QVector<uchar> table(256);
    // Brightness shifts values by up to 255, and contrast scales them about 128 from 0 to 2 times.
    // For example, with brightness 20 and contrast 50 (offset 51, factor 1.5), 200 gives 287,
    // clamped to 255, and 100 gives 137. A contrast of -100 makes every value 128 plus the offset.
    const double offset = std::clamp(brightness, -100, 100) * 255.0 / 100.0;
    const double factor = (100.0 + std::clamp(contrast, -100, 100)) / 100.0;
    for (int i = 0; i < 256; ++i)
        table[i] =
            static_cast<uchar>(std::clamp(std::nearbyint((i - 128) * factor + 128 + offset), 0.0, 255.0));
    return table;
}

void applyTable(QImage& image32, const QVector<uchar>& table)
{
    // A table of the wrong size leaves the picture unchanged.
    if (table.size() != 256)
        return;
    for (int y = 0; y < image32.height(); ++y) {
        QRgb* p = reinterpret_cast<QRgb*>(image32.scanLine(y));
        for (int x = 0; x < image32.width(); ++x)
            p[x] = qRgba(table[qRed(p[x])], table[qGreen(p[x])], table[qBlue(p[x])], qAlpha(p[x]));
    }
}

} // namespace ImageOps
