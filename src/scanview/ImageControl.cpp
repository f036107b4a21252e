/*
 * Shows one picture in a scroll area, zoomed and scrolled, with an optional ruler band painted on
 * top. Three images are kept: m_loaded as read, m_picture after turns and tools, and m_display, a
 * 32-bit copy with the brightness and contrast table applied, made lazily at paint time. Rotate
 * rebuilds m_picture from m_loaded, so tool changes made before a turn are not carried over; the
 * other tools change m_picture in place. Operations that could need more memory check the ImageOps
 * limit first and report the refused size through refuse(). pictureChanged also resets the scroll
 * ranges; displayChanged only drops the display copy.
 */
#include "ImageControl.h"

#include "ImageOps.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

ImageControl::ImageControl(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("ImageX1"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(pal);
    // The page is painted whole from the picture; nothing of the window behind shows through.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Both bars report through the one scrollChanged signal, with no way to tell which bar moved.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ImageControl::scrollChanged);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &ImageControl::scrollChanged);
}

// An empty path closes the picture and counts as a successful load. A failed load returns before
// anything but m_loadResult changes. A successful one resets the turn, the brightness, the
// contrast and the levels table.
int ImageControl::setFileName(const QString& path)
{
    if (path.isEmpty()) {
        Close();
        m_loadResult = ImageOps::LoadOk;
        return m_loadResult;
    }
    QImage image;
    m_loadResult = ImageOps::loadPicture(path, image);
    if (m_loadResult != ImageOps::LoadOk)
        return m_loadResult;
    m_fileName = path;
    m_display = QImage();
    m_loaded = image;
    m_picture = image;
    m_rotation = 0;
    m_brightness = 0;
    m_contrast = 0;
    m_levels.clear();
    pictureChanged();
    return m_loadResult;
}

// Brightness, contrast and the levels table are left as they are here; only the next load resets
// them.
void ImageControl::Close()
{
    m_fileName.clear();
    m_loaded = QImage();
    m_picture = QImage();
    m_display = QImage();
    m_rotation = 0;
    pictureChanged();
}

// 1, 8 or 24 for a shown picture, and 0 when there is none.
int ImageControl::BitsPerPixel() const
{
    return ImageOps::bitsPerPixel(m_picture);
}

// The zoomed size changes, so the scroll ranges are worked out again; setRange pulls a scroll
// value back inside the new range.
void ImageControl::setZoom(float zoom)
{
    m_zoom = std::clamp(zoom, 0.001f, 100.0f);
    updateScrollRanges();
    viewport()->update();
}

int ImageControl::VScrollPos() const
{
    return verticalScrollBar()->value();
}

int ImageControl::HScrollPos() const
{
    return horizontalScrollBar()->value();
}

void ImageControl::setVScrollPos(int pos)
{
    verticalScrollBar()->setValue(pos);
}

void ImageControl::setHScrollPos(int pos)
{
    horizontalScrollBar()->setValue(pos);
}

int ImageControl::MaxVScroll() const
{
    return verticalScrollBar()->maximum();
}

int ImageControl::MaxHScroll() const
{
    return horizontalScrollBar()->maximum();
}

int ImageControl::VisibleViewHeight() const
{
    return viewport()->height();
}

// Returns false so that operations can end with `return refuse(...)` in one step.
bool ImageControl::refuse(qint64 bytes)
{
    m_refusedBytes = bytes;
    return false;
}

// The angle counts from the picture as loaded, not from the current turn: Rotate(90) followed by
// Rotate(180) leaves the picture at 180 degrees. With no picture this does nothing and returns
// true. The size check comes before any allocation, so a refusal leaves everything as it was.
bool ImageControl::Rotate(double totalDegrees)
{
    if (m_loaded.isNull())
        return true;
    const QSize size = ImageOps::rotatedSize(m_loaded.size(), totalDegrees);
    if (!ImageOps::withinLimit(size, m_loaded.format()))
        return refuse(ImageOps::pictureBytes(size, m_loaded.format()));
    // The display copy of the picture shown before is given up first; it is made again from the new one.
    m_display = QImage();
    m_displayReady = false;
    QImage turned = ImageOps::rotated(m_loaded, totalDegrees);
    if (turned.isNull())
        return refuse(ImageOps::pictureBytes(size, m_loaded.format()));
    m_picture = turned;
    m_rotation = totalDegrees;
    pictureChanged();
    return true;
}

// depthFormat predicts the format the conversion will give, so the limit is checked before
// converting. With no picture, both images stay null and the call returns true.
bool ImageControl::ColourDepth(int bpp)
{
    const QImage::Format format = ImageOps::depthFormat(m_picture, bpp);
    if (!ImageOps::withinLimit(m_picture.size(), format))
        return refuse(ImageOps::pictureBytes(m_picture.size(), format));
    const QImage changed = ImageOps::withDepth(m_picture, bpp);
    if (changed.isNull() && !m_picture.isNull())
        return refuse(ImageOps::pictureBytes(m_picture.size(), format));
    m_picture = changed;
    displayChanged();
    return true;
}

bool ImageControl::ReplaceColour(int oldBgr, int newBgr)
{
    // ImageOps fails here only when converting to 24 bits would pass the limit, so the refused
    // size is counted at that format.
    if (!ImageOps::replaceColour(m_picture, oldBgr, newBgr))
        return refuse(ImageOps::pictureBytes(m_picture.size(), QImage::Format_RGB888));
    displayChanged();
    return true;
}

bool ImageControl::Negate()
{
    if (!ImageOps::negate(m_picture))
        return refuse(ImageOps::pictureBytes(m_picture.size(), QImage::Format_RGB888));
    displayChanged();
    return true;
}

void ImageControl::Flip()
{
    // Flipping keeps the size, so no limit check is needed; mirrored(false, true) turns the
    // picture upside down.
    m_picture = m_picture.mirrored(false, true);
    displayChanged();
}

void ImageControl::Mirror()
{
    m_picture = m_picture.mirrored(true, false);
    displayChanged();
}

void ImageControl::Despeckle()
{
    ImageOps::despeckle(m_picture);
    displayChanged();
}

bool ImageControl::Gamma(float gamma)
{
    if (!ImageOps::applyGamma(m_picture, gamma))
        return refuse(ImageOps::pictureBytes(m_picture.size(), QImage::Format_RGB888));
    displayChanged();
    return true;
}

void ImageControl::setBrightness(int v)
{
    // Only a non-zero brightness or contrast builds a table. The empty vector tells makeDisplay to
    // skip the pass, and the picture data itself never changes.
    m_brightness = std::clamp(v, -100, 100);
    m_levels = (m_brightness == 0 && m_contrast == 0) ? QVector<uchar>()
                                                      : ImageOps::levelsTable(m_brightness, m_contrast);
    displayChanged();
}

void ImageControl::setContrast(int v)
{
    m_contrast = std::clamp(v, -100, 100);
    m_levels = (m_brightness == 0 && m_contrast == 0) ? QVector<uchar>()
                                                      : ImageOps::levelsTable(m_brightness, m_contrast);
    displayChanged();
}

void ImageControl::setAntiAlias(bool on)
{
    m_antiAlias = on;
    viewport()->update();
}

void ImageControl::setSmooth(bool on)
{
    m_smooth = on;
    viewport()->update();
}

void ImageControl::setBandVisible(bool on)
{
    m_bandVisible = on;
    viewport()->update();
}

void ImageControl::setBandTop(int top)
{
    m_bandTop = top;
    viewport()->update();
}

void ImageControl::setBandHeight(int height)
{
    // The band is never less than one pixel high.
    m_bandHeight = std::max(1, height);
    viewport()->update();
}

void ImageControl::setBandColour(int bgr)
{
    m_bandColour = bgr;
    viewport()->update();
}

void ImageControl::setBandSeeThru(bool on)
{
    m_bandSeeThru = on;
    viewport()->update();
}

// The picture's size may have changed, so the scroll ranges are updated along with the display.
void ImageControl::pictureChanged()
{
    updateScrollRanges();
    displayChanged();
}

void ImageControl::displayChanged()
{
    // Nothing is made here; the next paint calls makeDisplay once, however many changes come in
    // between.
    m_display = QImage();
    m_displayReady = false;
    viewport()->update();
}

void ImageControl::makeDisplay()
{
    // Every picture held is within the limit counted at 32 bits per pixel, so its display copy is too; the
    // check stays so that a picture that somehow is not is shown blank rather than copied.
    m_displayReady = true;
    m_display = QImage();
    if (m_picture.isNull() || !ImageOps::withinLimit(m_picture.size(), QImage::Format_RGB32))
        return;
    m_display = m_picture.convertToFormat(QImage::Format_RGB32);
    if (!m_levels.isEmpty())
        ImageOps::applyTable(m_display, m_levels);
}

int ImageControl::zoomedWidth() const
{
    // Rounded to the nearest pixel: a 2480-pixel-wide picture at zoom 0.25 is 620 pixels wide.
    return static_cast<int>(std::lround(m_picture.width() * static_cast<double>(m_zoom)));
}

int ImageControl::zoomedHeight() const
{
    return static_cast<int>(std::lround(m_picture.height() * static_cast<double>(m_zoom)));
}

void ImageControl::updateScrollRanges()
{
    const QSize view = viewport()->size();
    // The scroll maximum is the zoomed size less the viewport, and never negative. For example, a
    // 2000-pixel zoomed height in a 600-pixel viewport gives 0 to 1400, a page step of 600 and a
    // single step of 30.
    const int maxV = std::max(0, zoomedHeight() - view.height());
    const int maxH = std::max(0, zoomedWidth() - view.width());
    verticalScrollBar()->setRange(0, maxV);
    verticalScrollBar()->setPageStep(std::max(1, view.height()));
    verticalScrollBar()->setSingleStep(std::max(1, view.height() / 20));
    horizontalScrollBar()->setRange(0, maxH);
    horizontalScrollBar()->setPageStep(std::max(1, view.width()));
    horizontalScrollBar()->setSingleStep(std::max(1, view.width() / 20));
}

void ImageControl::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new viewport size changes how much of the page fits, and so the scroll ranges.
    updateScrollRanges();
}

void ImageControl::scrollContentsBy(int dx, int dy)
{
    // The band stays put while the page moves behind it, so with the band shown the view is painted afresh;
    // otherwise the shown pixels are moved and only the uncovered strip is painted.
    if (m_bandVisible)
        viewport()->update();
    else
        viewport()->scroll(dx, dy);
}

void ImageControl::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect exposed = event->rect();
    // Every exposed area is first painted white, which is why the viewport can be marked opaque.
    painter.fillRect(exposed, Qt::white);
    if (!m_picture.isNull()) {
        const double z = m_zoom;
        const int h = horizontalScrollBar()->value();
        const int v = verticalScrollBar()->value();
        // The part of the picture under the exposed rectangle, one pixel wider on each side for scaling.
        const QRectF wanted((exposed.x() + h) / z, (exposed.y() + v) / z, exposed.width() / z,
                            exposed.height() / z);
        QRect source(static_cast<int>(std::floor(wanted.left())) - 1,
                     static_cast<int>(std::floor(wanted.top())) - 1,
                     static_cast<int>(std::ceil(wanted.width())) + 3,
                     static_cast<int>(std::ceil(wanted.height())) + 3);
        source &= m_picture.rect();
        if (!m_displayReady)
            makeDisplay();
        if (!m_display.isNull() && !source.isEmpty()) {
            // Maps the source back to viewport pixels: 49 * 2 - 100 gives -2, 206 wide. The clip
            // keeps drawing inside the exposed rectangle.
            const QRectF target(source.x() * z - h, source.y() * z - v, source.width() * z,
                                source.height() * z);
            painter.setClipRect(exposed);
            // Either flag switches on smooth scaling; there is no separate anti-alias mode.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, m_smooth || m_antiAlias);
            painter.drawImage(target, m_display, QRectF(source));
            painter.setClipping(false);
        }
    }
    if (m_bandVisible) {
        // The band is placed in viewport coordinates, so it does not move with scrolling.
        const QRect band(0, m_bandTop, viewport()->width(), m_bandHeight);
        if (m_bandSeeThru)
            painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        painter.fillRect(band, QColor(ImageOps::rgbFromBgr(m_bandColour)));
    }
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    // Any other button is reported as 0.
    int button = 0;
    switch (event->button()) {
    case Qt::LeftButton:
        button = 1;
        break;
    case Qt::RightButton:
        button = 2;
        break;
    case Qt::MiddleButton:
        button = 4;
        break;
    default:
        break;
    }
    int shift = 0;
    if (event->modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (event->modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (event->modifiers() & Qt::AltModifier)
        shift |= 4;
    // x and y are passed as the event gives them, not converted to picture pixels.
    const QPoint p = event->position().toPoint();
    Q_EMIT mouseReleased(button, shift, p.x(), p.y());
    QAbstractScrollArea::mouseReleaseEvent(event);
}
