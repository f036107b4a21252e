// The scan viewer on a 300-dpi A3 page (3508 x 4961 pixels), as a 1-bit TIFF and as a 24-bit JPEG: loading,
// one zoom step with its repaint, and the repaint after a two-pixel scroll and after a page scroll.
#include "BenchSupport.h"
#include "ImageControl.h"
#include "ImageOps.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPaintEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const int A3Width = 3508;
const int A3Height = 4961;

// A page of index entries: lines of "text" blocks every 50 pixels, in two columns.
QImage a3Page()
{
    QImage page(A3Width, A3Height, QImage::Format_RGB888);
    page.fill(Qt::white);
    QPainter p(&page);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int y = 200; y < A3Height - 200; y += 50)
        for (int x = 200; x < A3Width - 400; x += 280)
            p.drawRect(x, y, 200 + (y / 50 % 5) * 10, 28);
    return page;
}

struct Pages
{
    Pages()
    {
        const QImage page = a3Page();
        tiff = dir.filePath(QStringLiteral("a3.tif"));
        jpeg = dir.filePath(QStringLiteral("a3.jpg"));
        // Compressed, as scanners write them.
        QImageWriter tw(tiff, "tiff");
        tw.setCompression(1);
        tw.write(page.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither));
        QImageWriter jw(jpeg, "jpeg");
        jw.setQuality(85);
        jw.write(page);
    }
    QTemporaryDir dir;
    QString tiff;
    QString jpeg;
};

Pages& pages()
{
    static Pages p;
    return p;
}

const QString& pathFor(int kind)
{
    return kind == 0 ? pages().tiff : pages().jpeg;
}

void labelFor(benchmark::State& state, int kind)
{
    state.SetLabel(QStringLiteral("%1, %2 KiB")
                       .arg(kind == 0 ? QStringLiteral("1-bit TIFF") : QStringLiteral("24-bit JPEG"))
                       .arg(QFileInfo(pathFor(kind)).size() / 1024)
                       .toStdString());
}

void BM_LoadA3(benchmark::State& state)
{
    bench::application();
    const QString& path = pathFor(static_cast<int>(state.range(0)));
    QImage probe;
    if (ImageOps::loadPicture(path, probe) != 0 || probe.size() != QSize(A3Width, A3Height)) {
        state.SkipWithError("the test page does not load");
        return;
    }
    for (auto _ : state) {
        QImage img;
        benchmark::DoNotOptimize(ImageOps::loadPicture(path, img));
    }
    labelFor(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_LoadA3)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A shown picture control of 900 x 700 pixels holding the page.
struct Shown
{
    explicit Shown(int kind)
    {
        control.resize(900, 700);
        loaded = control.setFileName(pathFor(kind)) == 0;
        control.show();
        QCoreApplication::processEvents();
    }
    QApplication& app = bench::application(); // made before the control
    ImageControl control;
    bool loaded = false;
};

void BM_ZoomStepRepaint(benchmark::State& state)
{
    Shown s(static_cast<int>(state.range(0)));
    // Zoom steps in and out between 0.4 and 1.5, each followed by the repaint the user sees.
    float zoom = 0.4f;
    bool in = true;
    for (auto _ : state) {
        zoom = in ? zoom + zoom / 4 : zoom - zoom / 4;
        if (zoom > 1.5f)
            in = false;
        if (zoom < 0.4f)
            in = true;
        s.control.setZoom(zoom);
        QCoreApplication::processEvents();
    }
    labelFor(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ZoomStepRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The limit for the zoom step: a plain widget of the same size that holds the page as a 32-bit image and
// paints the same part at the same zoom with one drawImage, through the same update and repaint.
class PlainView : public QWidget
{
public:
    explicit PlainView(const QImage& page) : m_page(page.convertToFormat(QImage::Format_RGB32))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void setZoom(double z)
    {
        m_zoom = z;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        const QRect exposed = event->rect();
        painter.fillRect(exposed, Qt::white);
        const QRectF source(exposed.x() / m_zoom, exposed.y() / m_zoom, exposed.width() / m_zoom,
                            exposed.height() / m_zoom);
        painter.drawImage(QRectF(exposed), m_page, source & QRectF(m_page.rect()));
    }

private:
    QImage m_page;
    double m_zoom = 1;
};

void BM_ZoomStepRepaintPlainDrawImage(benchmark::State& state)
{
    bench::application();
    QImage page;
    if (ImageOps::loadPicture(pathFor(static_cast<int>(state.range(0))), page) != 0) {
        state.SkipWithError("the test page does not load");
        return;
    }
    PlainView view(page);
    view.resize(900, 700);
    view.show();
    QCoreApplication::processEvents();
    float zoom = 0.4f;
    bool in = true;
    for (auto _ : state) {
        zoom = in ? zoom + zoom / 4 : zoom - zoom / 4;
        if (zoom > 1.5f)
            in = false;
        if (zoom < 0.4f)
            in = true;
        view.setZoom(zoom);
        QCoreApplication::processEvents();
    }
    labelFor(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ZoomStepRepaintPlainDrawImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Turning the thin 40 x 63,262 colour page by the smallest step of the tools window (the largest turn of it
// that stays within the limit), and a full A3 page by a small angle and by a quarter turn.
void BM_Rotate(benchmark::State& state)
{
    bench::application();
    QImage page;
    const int kind = static_cast<int>(state.range(0));
    if (kind == 2) {
        page = QImage(40, 63262, QImage::Format_RGB888);
        page.fill(Qt::white);
    } else if (ImageOps::loadPicture(pathFor(kind), page) != 0) {
        state.SkipWithError("the test page does not load");
        return;
    }
    const double degrees = static_cast<double>(state.range(1)) / 10.0;
    QSize made;
    for (auto _ : state) {
        const QImage out = ImageOps::rotated(page, degrees);
        made = out.size();
        benchmark::DoNotOptimize(out.constBits());
    }
    state.SetLabel(QStringLiteral("%1 x %2 -> %3 x %4")
                       .arg(page.width())
                       .arg(page.height())
                       .arg(made.width())
                       .arg(made.height())
                       .toStdString());
}
BENCHMARK(BM_Rotate)
    ->Args({2, 4})
    ->Args({0, 4})
    ->Args({1, 4})
    ->Args({0, 900})
    ->Args({1, 900})
    ->Unit(benchmark::kMillisecond);

void BM_ScrollRepaint(benchmark::State& state)
{
    Shown s(static_cast<int>(state.range(0)));
    s.control.setZoom(1.0f);
    const int step = static_cast<int>(state.range(1));
    int pos = 0;
    for (auto _ : state) {
        pos += step;
        if (pos > s.control.MaxVScroll())
            pos = 0;
        s.control.setVScrollPos(pos);
        QCoreApplication::processEvents();
    }
    labelFor(state, static_cast<int>(state.range(0)));
    state.counters["step_px"] = step;
}
BENCHMARK(BM_ScrollRepaint)
    ->Args({0, 2})
    ->Args({1, 2})
    ->Args({0, 630})
    ->Args({1, 630})
    ->Unit(benchmark::kMicrosecond);

// With the ruler band shown the whole view is painted on every scroll (the band stays put).
void BM_ScrollRepaintWithBand(benchmark::State& state)
{
    Shown s(static_cast<int>(state.range(0)));
    s.control.setZoom(1.0f);
    s.control.setBandTop(350);
    s.control.setBandHeight(11);
    s.control.setBandSeeThru(true);
    s.control.setBandVisible(true);
    int pos = 0;
    for (auto _ : state) {
        pos += 2;
        if (pos > s.control.MaxVScroll())
            pos = 0;
        s.control.setVScrollPos(pos);
        QCoreApplication::processEvents();
    }
    labelFor(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ScrollRepaintWithBand)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
