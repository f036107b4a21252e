#pragma once

#include <QString>

// The font and colour choosers of the main window's commands and the image tools. Colours are the stored
// blue-green-red integers (red in the low byte); sizes whole points.
namespace Choose_Font {

// Shows the font chooser with the five values; on OK writes the chosen values back (the size rounded to
// whole points, halves to the even number) and returns true. Cancel or a failure: false, nothing changed.
bool ShowFontDialog(QString& sFontName, int& iFontSize, bool& bFontBold, bool& bFontItalic, int& lColour);
// Shows the colour chooser; on OK writes the colour back and returns true.
bool PickColour(int& lColour);

// A size in points rounded to whole points, halves to the even number (10.5 gives 10, 11.5 gives 12).
int WholePoints(double points);

} // namespace Choose_Font

// The answer to "Change number of Picklist Rows".
struct PickRowsAnswer
{
    enum Kind { Empty, NotNumber, OutOfRange, Rows };
    Kind kind;
    int rows; // the number of rows for Rows
};
// Reads the answer: empty (also Cancel) ends the command; a trimmed plain decimal number (sign, digits, an
// optional fraction) rounded to whole rows, halves to the even number, must lie from 1 to 999.
PickRowsAnswer ParsePickRows(const QString& answer);
inline const QString PickRowsPrompt =
    QStringLiteral("Please enter the number of rows to display in the Picklist (1-999)");
inline const QString PickRowsNotNumber = QStringLiteral("Sorry - it must be a number");
inline const QString PickRowsOutOfRange = QStringLiteral("The value must be in the range 1 to 999");
