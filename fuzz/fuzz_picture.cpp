// The scan viewer's picture: a file of any content is loaded as the viewer loads a scan, then turned at
// several angles, brought to each colour depth, recoloured, cleaned and painted on screen at several zooms.
// Properties: no crash or sanitizer report; every picture the viewer holds stays within the load limit
// (ImageOps::AllocationLimitMiB), and no single allocation passes it by much (-malloc_limit_mb, set by
// scripts/fuzz); a picture the loader refuses leaves nothing shown.
#include "FuzzSupport.h"
#include "ImageControl.h"
#include "ImageOps.h"

#include <QImage>
#include <QScrollBar>

namespace {

constexpr qint64 kLimitBytes = qint64(ImageOps::AllocationLimitMiB) * 1024 * 1024;

void checkHeld(const ImageControl& view, const char* step)
{
    Fuzz::check(view.picture().sizeInBytes() <= kLimitBytes, step,
                QStringLiteral("%1 x %2, %3 bytes")
                    .arg(view.picture().width())
                    .arg(view.picture().height())
                    .arg(view.picture().sizeInBytes()));
}

void paint(ImageControl& view, float zoom)
{
    view.setZoom(zoom);
    view.setHScrollPos(view.MaxHScroll() / 2);
    view.setVScrollPos(view.MaxVScroll());
    QImage canvas(view.viewport()->size(), QImage::Format_RGB32);
    view.viewport()->render(&canvas);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Fuzz::KeepCurrentFolder keep;
    static const QString path = Fuzz::scratch() + QStringLiteral("/scan");
    Fuzz::writeFile(path, Fuzz::bytes(data, size));

    ImageControl view;
    view.resize(320, 240);
    const int result = view.setFileName(path);
    Fuzz::check(result >= ImageOps::LoadOk && result <= ImageOps::LoadTooLarge, "unknown load result",
                QString::number(result));
    if (result != ImageOps::LoadOk) {
        Fuzz::check(!view.HasPicture(), "a refused picture is shown");
        return 0;
    }
    checkHeld(view, "loaded picture passes the limit");
    const int bpp = view.BitsPerPixel();
    Fuzz::check(bpp == 1 || bpp == 8 || bpp == 24, "loaded picture is not in one of the three forms",
                QString::number(bpp));

    // The turns of the thin picture, the worst case (45 degrees), a quarter turn and one angle the
    // input chooses.
    const double chosen = double(size % 7200) / 20.0 - 180.0;
    for (const double angle : {172.5, 45.0, 90.0, -30.0, chosen}) {
        view.Rotate(angle);
        checkHeld(view, "turned picture passes the limit");
    }
    view.Rotate(0);
    paint(view, 1.0f);

    for (const int depth : {24, 8, 1, 24}) {
        view.ColourDepth(depth);
        checkHeld(view, "picture of a new colour depth passes the limit");
    }
    const int colour = size > 0 ? int(data[0]) * 0x010101 : 0;
    view.ReplaceColour(colour, 0x00FF00);
    view.Negate();
    view.Gamma(0.5f);
    // The median filter is slow on its own terms; it is tried on pictures of ordinary page size.
    if (qint64(view.ImageWidth()) * view.ImageHeight() <= 4'000'000)
        view.Despeckle();
    checkHeld(view, "recoloured picture passes the limit");

    view.setBrightness(40);
    view.setContrast(-30);
    for (const float zoom : {0.001f, 0.37f, 3.0f, 100.0f})
        paint(view, zoom);
    return 0;
}
