/*
 * Converts between the stored blue-green-red colour integers and QColor, runs the font and colour
 * choosers through the prompter, and parses the answer for the number of picklist rows. The
 * choosers write their values back only after an OK, and an exception thrown by the prompter
 * counts as a cancel.
 */
#include "Choose_Font.h"

#include "Prompter.h"

#include <QColor>
#include <QFont>
#include <QRegularExpression>
#include <cmath>

namespace {

QColor fromBgr(int bgr)
{
    // Red sits in the low byte: 0x0000FF gives pure red, and 0xFF0000 gives pure blue.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int toBgr(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace

namespace Choose_Font {

int WholePoints(double points)
{
    // nearbyint follows the current rounding mode, which by default rounds to the nearest value
    // with halves going to the even number.
    return static_cast<int>(std::nearbyint(points));
}

bool ShowFontDialog(QString& sFontName, int& iFontSize, bool& bFontBold, bool& bFontItalic, int& lColour)
{
    QFont font(sFontName);
    // A stored size of zero or less opens the dialog at 10 points.
    font.setPointSizeF(iFontSize > 0 ? iFontSize : 10);
    font.setBold(bFontBold);
    font.setItalic(bFontItalic);
    QColor colour = fromBgr(lColour);
    try {
        if (!prompter().chooseFont(QStringLiteral("Font"), font, colour))
            return false;
    } catch (const std::exception&) {
        return false;
    }
    sFontName = font.family();
    bFontBold = font.bold();
    iFontSize = WholePoints(font.pointSizeF());
    bFontItalic = font.italic();
    lColour = toBgr(colour);
    return true;
}

bool PickColour(int& lColour)
{
    QColor colour = fromBgr(lColour);
    try {
        if (!prompter().chooseColour(QStringLiteral("Colour"), colour) || !colour.isValid())
            return false;
    } catch (const std::exception&) {
        return false;
    }
    lColour = toBgr(colour);
    return true;
}

} // namespace Choose_Font

PickRowsAnswer ParsePickRows(const QString& answer)
{
    // Only a truly empty string counts as Empty here. An answer of only spaces trims to nothing,
    // fails the pattern below and ends as NotNumber.
    if (answer.isEmpty())
        return {PickRowsAnswer::Empty, 0};
    static const QRegularExpression plainDecimal(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    const QString text = answer.trimmed();
    if (!plainDecimal.match(text).hasMatch())
        return {PickRowsAnswer::NotNumber, 0};
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        return {PickRowsAnswer::NotNumber, 0};
    const double rounded = std::nearbyint(value);
    if (rounded < 1 || rounded > 999)
        return {PickRowsAnswer::OutOfRange, 0};
    return {PickRowsAnswer::Rows, static_cast<int>(rounded)};
}
