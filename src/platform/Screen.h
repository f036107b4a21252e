#pragma once

// The screen's resolution and size. Window geometry is kept in twips (1/1440 inch) and converted to
// pixels at the widget edge from the logical resolution.
class Screen
{
public:
    virtual ~Screen() = default;

    // Pixels per logical inch, across and down.
    virtual double dpiX() const = 0;
    virtual double dpiY() const = 0;
    // The screen's size in pixels.
    virtual int widthPixels() const = 0;
    virtual int heightPixels() const = 0;

    double twipsPerPixelX() const { return 1440.0 / dpiX(); }
    double twipsPerPixelY() const { return 1440.0 / dpiY(); }
    int widthTwips() const;
    int heightTwips() const;
    int twipsToPixelsX(int twips) const;
    int twipsToPixelsY(int twips) const;
    int pixelsToTwipsX(int pixels) const;
    int pixelsToTwipsY(int pixels) const;
};

// The primary screen of the running application (96 dpi and 1024x768 when there is none).
class DesktopScreen : public Screen
{
public:
    double dpiX() const override;
    double dpiY() const override;
    int widthPixels() const override;
    int heightPixels() const override;
};

Screen& screen();
void setScreen(Screen* s);
