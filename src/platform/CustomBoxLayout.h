#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

// What the layout of the custom message box is computed from, in pixels of the box's font.
struct CustomBoxMeasures
{
    int promptWidth = 0;       // the prompt's widest line
    int promptHeight = 0;      // the height of all the prompt's lines
    int captionWidth = 0;      // the widest caption
    int captionLineHeight = 0; // one line of a caption
    bool hasIcon = false;
    // The designed places: the label's top, the first button's left and height.
    int labelTop = 8;
    int buttonLeft = 8;
    int buttonHeight = 25;
};

// The custom message box laid out: window size, the prompt label and one button per caption, left to
// right, with the roles the captions give them.
struct CustomBoxLayout
{
    bool valid = false; // false for no captions or more than six: nothing is shown
    int windowWidth = 0;
    int clientHeight = 0;
    QRect label;
    int buttonWidth = 0;
    QVector<QRect> buttons;
    int cancelButton = -1;  // the button Esc presses, -1 none
    int defaultButton = -1; // the button Enter presses, -1 none
};

// The box's widest allowed window, and the icon's size and place.
constexpr int CustomBoxMaxWidth = 500;
constexpr int CustomBoxIconSize = 32;
constexpr int CustomBoxIconOffset = 10;

// Lays the box out for its captions. Buttons are at least 75 pixels wide and shrink (growing a caption line
// taller each time) until the row fits into 500 pixels; the window is as wide as the prompt or the button
// row needs, at most 500 pixels, where a longer prompt wraps. A later caption reading "Cancel" (any case)
// becomes the cancel button, "Yes" or "Ok" the default button; the first caption never takes either role,
// so that the button the box opens on is never answered by a stray Enter or Esc.
CustomBoxLayout LayOutCustomBox(const QStringList& captions, const CustomBoxMeasures& m);
