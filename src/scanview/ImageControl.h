#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QString>
#include <QVector>

// The scan viewer's picture control (ImageX1): one picture, zoomed and scrolled, with the ruler band drawn
// over it. Scroll positions are screen pixels of the zoomed page. Colours are BGR integers.
class ImageControl : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit ImageControl(QWidget* parent = nullptr);

    // ---- Picture ----
    // Loads the picture at path (empty: closes it) and returns the load result (ImageOps codes). A failed
    // load keeps the picture shown before.
    int setFileName(const QString& path);
    QString FileName() const { return m_fileName; }
    int LoadResult() const { return m_loadResult; }
    bool HasPicture() const { return !m_picture.isNull(); }
    // Closes the picture (the file name becomes empty).
    void Close();
    int BitsPerPixel() const;
    int ImageWidth() const { return m_picture.width(); }
    int ImageHeight() const { return m_picture.height(); }
    // The picture as shown (after turns, recolouring and the picture tools).
    const QImage& picture() const { return m_picture; }

    // ---- Zoom and scrolling ----
    float Zoom() const { return m_zoom; }
    // Held within 0.001 to 100.
    void setZoom(float zoom);
    int VScrollPos() const;
    int HScrollPos() const;
    // Written values are clamped to the scroll range.
    void setVScrollPos(int pos);
    void setHScrollPos(int pos);
    int MaxVScroll() const;
    int MaxHScroll() const;
    // Kept for the caller; they change nothing else.
    int ViewHeight() const { return m_viewHeight; }
    void setViewHeight(int v) { m_viewHeight = v; }
    int ViewWidth() const { return m_viewWidth; }
    void setViewWidth(int v) { m_viewWidth = v; }
    // The height of the part of the page shown, in screen pixels.
    int VisibleViewHeight() const;

    // ---- Picture operations ----
    // An operation that makes a larger picture works out the new picture's size first. When that would pass
    // the memory limit (ImageOps::AllocationLimitMiB) nothing changes, the operation returns false and
    // RefusedBytes() tells how much the new picture would have taken.
    // Turns the picture as loaded by the total angle (degrees, anticlockwise positive).
    bool Rotate(double totalDegrees);
    double RotationValue() const { return m_rotation; }
    // 1, 8 or 24 bits per pixel (ImageOps::withDepth).
    bool ColourDepth(int bpp);
    bool ReplaceColour(int oldBgr, int newBgr);
    bool Negate();
    void Flip();   // up-down
    void Mirror(); // left-right
    void Despeckle();
    bool Gamma(float gamma);
    // The size in bytes of the picture the last refused operation would have made.
    qint64 RefusedBytes() const { return m_refusedBytes; }
    // Display levels, -100 to 100, 0 after a load; the picture data is not changed.
    int Brightness() const { return m_brightness; }
    void setBrightness(int v);
    int Contrast() const { return m_contrast; }
    void setContrast(int v);
    // Either switches smooth scaling of the display on.
    bool AntiAlias() const { return m_antiAlias; }
    void setAntiAlias(bool on);
    bool Smooth() const { return m_smooth; }
    void setSmooth(bool on);
    // The magnifier is not offered: the call is accepted and shows nothing.
    void Magnifier(int, int, int) {}

    // ---- The ruler band ----
    void setBandVisible(bool on);
    bool BandVisible() const { return m_bandVisible; }
    // Top and height in pixels within the control's picture area; the band is as wide as that area.
    void setBandTop(int top);
    int BandTop() const { return m_bandTop; }
    void setBandHeight(int height);
    int BandHeight() const { return m_bandHeight; }
    void setBandColour(int bgr);
    int BandColour() const { return m_bandColour; }
    // See-through: the band's colour is ANDed with the picture beneath; otherwise it is opaque.
    void setBandSeeThru(bool on);
    bool BandSeeThru() const { return m_bandSeeThru; }

Q_SIGNALS:
    // The first handled event: a scroll position changed.
    void scrollChanged();
    // The second: a mouse button released over the picture (button 1 left, 2 right, 4 middle; shift
    // Shift 1 + Ctrl 2 + Alt 4; x and y in pixels).
    void mouseReleased(int button, int shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void pictureChanged();
    // The shown pixels changed (picture or levels): the display copy is made again at the next paint.
    void displayChanged();
    void makeDisplay();
    bool refuse(qint64 bytes);
    void updateScrollRanges();
    int zoomedWidth() const;
    int zoomedHeight() const;

    QString m_fileName;
    int m_loadResult = 0;
    QImage m_loaded;  // as read from the file
    QImage m_picture; // as shown
    // The picture as painted: 32-bit with the display levels applied, at the picture's own size, made once
    // per change of picture or levels so that zooming and scrolling only scale and draw.
    QImage m_display;
    bool m_displayReady = false;
    qint64 m_refusedBytes = 0;
    double m_rotation = 0;
    float m_zoom = 1.0f;
    int m_viewHeight = 0;
    int m_viewWidth = 0;
    int m_brightness = 0;
    int m_contrast = 0;
    QVector<uchar> m_levels; // empty while brightness and contrast are both 0
    bool m_antiAlias = false;
    bool m_smooth = false;
    bool m_bandVisible = false;
    int m_bandTop = 0;
    int m_bandHeight = 1;
    int m_bandColour = 0xFF8080;
    bool m_bandSeeThru = false;
};
