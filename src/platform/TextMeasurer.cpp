/*
 * Text width in pixels from font metrics, scaled to twips by the screen's resolution.
 */
#include "TextMeasurer.h"

#include "Screen.h"

#include <QFontMetricsF>
#include <cmath>

int FontTextMeasurer::TextWidth(const QString& text) const
{
    const double pixels = QFontMetricsF(m_font).horizontalAdvance(text);
    return static_cast<int>(std::lround(pixels * screen().twipsPerPixelX()));
}
