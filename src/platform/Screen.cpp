/*
 * Converts between twips and pixels from a Screen's resolution, and supplies a desktop Screen that
 * reads Qt's primary screen. The conversions call the virtual getters, so an installed Screen
 * changes every conversion.
 */
#include "Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {

Screen* g_installed = nullptr;

int roundEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

QScreen* primary()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                        : nullptr;
}

} // namespace

int Screen::widthTwips() const
{
    // At 96 dpi a 1024-pixel screen gives 1024 × 15 = 15360 twips.
    return roundEven(widthPixels() * twipsPerPixelX());
}

int Screen::heightTwips() const
{
    return roundEven(heightPixels() * twipsPerPixelY());
}

int Screen::twipsToPixelsX(int twips) const
{
    // 1440 twips is one inch: 720 twips at 96 dpi gives 48 pixels.
    return roundEven(twips / 1440.0 * dpiX());
}

int Screen::twipsToPixelsY(int twips) const
{
    return roundEven(twips / 1440.0 * dpiY());
}

int Screen::pixelsToTwipsX(int pixels) const
{
    return roundEven(pixels * 1440.0 / dpiX());
}

int Screen::pixelsToTwipsY(int pixels) const
{
    return roundEven(pixels * 1440.0 / dpiY());
}

double DesktopScreen::dpiX() const
{
    QScreen* s = primary();
    return s && s->logicalDotsPerInchX() > 0 ? s->logicalDotsPerInchX() : 96.0;
}

double DesktopScreen::dpiY() const
{
    QScreen* s = primary();
    return s && s->logicalDotsPerInchY() > 0 ? s->logicalDotsPerInchY() : 96.0;
}

int DesktopScreen::widthPixels() const
{
    QScreen* s = primary();
    return s ? s->geometry().width() : 1024;
}

int DesktopScreen::heightPixels() const
{
    QScreen* s = primary();
    return s ? s->geometry().height() : 768;
}

Screen& screen()
{
    static DesktopScreen desktop;
    return g_installed ? *g_installed : desktop;
}

void setScreen(Screen* s)
{
    g_installed = s;
}
