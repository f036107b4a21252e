/*
 * Computes pixel positions for the custom message box from its captions and measured text sizes.
 * The button width is fixed first, then the window width and the label rectangle, then the button
 * row's top and the client height, and last each button's place and its Esc or Enter role.
 */
#include "CustomBoxLayout.h"

#include <cmath>

namespace {

constexpr int MinButtonWidth = 75;
constexpr int ButtonGap = 20;
constexpr int IconLabelLeft = 52;
constexpr int IconLabelTop = 16;
constexpr int IconButtonTop = 52;

// Whole pixels, halves to the even neighbour.
int whole(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// The label height estimated for a prompt that wraps inside a 500-pixel window.
int wrappedLabelHeight(const CustomBoxMeasures& m)
{
    // For example, promptHeight 20 and promptWidth 900 give 22 * 900 / 450 + 10 = 54.
    return whole(double(m.promptHeight + 2) * m.promptWidth / 450.0 + 10);
}

} // namespace

CustomBoxLayout LayOutCustomBox(const QStringList& captions, const CustomBoxMeasures& m)
{
    CustomBoxLayout out;
    const int upper = int(captions.size()) - 1;
    // upper is the last caption index, so zero captions or more than six leave the layout invalid.
    if (upper < 0 || upper > 5)
        return out;
    out.valid = true;

    int width = qMax(m.captionWidth + 10, MinButtonWidth);
    int buttonHeight = m.buttonHeight;
    // Six captions at width 120 need 5 * 140 = 700 pixels, so the width halves to 60 (5 * 80 = 400
    // fits) and the buttons grow one caption line taller. A single caption never loops.
    while (upper * (width + ButtonGap) > CustomBoxMaxWidth) {
        width = whole(width / 2.0);
        buttonHeight += m.captionLineHeight + 1;
    }
    out.buttonWidth = width;
    const int a = width + ButtonGap;
    const int n = upper + 1;
    const int T = m.promptWidth;
    const int lineHeight = m.promptHeight + 5;

    QRect& label = out.label;
    if (!m.hasIcon) {
        label.moveTo(10, m.labelTop);
        if (T + 20 > CustomBoxMaxWidth) {
            out.windowWidth = CustomBoxMaxWidth;
            label.setSize(QSize(480, wrappedLabelHeight(m)));
        } else if (n * a < T + 20) {
            out.windowWidth = T + 20;
            label.setSize(QSize(T, lineHeight));
        } else {
            out.windowWidth = n * a;
            label.setSize(QSize(n * a - 20, lineHeight));
        }
    } else {
        // The icon adds 62 pixels: the label's left of 52 plus a 10-pixel right margin.
        const int U = T + 62;
        if (U > CustomBoxMaxWidth) {
            out.windowWidth = CustomBoxMaxWidth;
            label.moveTo(IconLabelLeft, m.labelTop);
            label.setSize(QSize(438, wrappedLabelHeight(m)));
        } else if (n * a < U) {
            out.windowWidth = U;
            label.moveTo(IconLabelLeft, IconLabelTop);
            label.setSize(QSize(T, lineHeight));
        } else {
            out.windowWidth = n * a;
            label.moveTo(IconLabelLeft, IconLabelTop);
            label.setSize(QSize(out.windowWidth - IconLabelLeft, lineHeight));
        }
    }

    int buttonTop;
    // A label shorter than the icon puts the buttons at a fixed top under the icon rather than
    // under the label.
    if (m.hasIcon && label.height() < CustomBoxIconSize) {
        buttonTop = IconButtonTop;
        out.clientHeight = buttonHeight + 62;
    } else {
        buttonTop = label.top() + label.height() + 10;
        out.clientHeight = label.height() + buttonHeight + 30;
    }

    for (int q = 0; q <= upper; ++q) {
        int left;
        if (q == 0)
            left = upper == 0 ? whole((out.windowWidth - width) / 2.0) : m.buttonLeft;
        else
            left = whole(double(out.windowWidth - 10 - width) * q / upper);
        out.buttons.append(QRect(left, buttonTop, width, buttonHeight));
        if (q == 0)
            continue;
        const QString& caption = captions.at(q);
        // When several later captions qualify, the last one takes the role.
        if (caption.compare(QLatin1String("Cancel"), Qt::CaseInsensitive) == 0)
            out.cancelButton = q;
        if (caption.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0 ||
            caption.compare(QLatin1String("Ok"), Qt::CaseInsensitive) == 0)
            out.defaultButton = q;
    }
    return out;
}
