#pragma once

#include <QString>

// Reading numbers out of cell texts the way the checks need them.
namespace NumericText {

// True when the whole text (blanks around it allowed) reads as one number: an optional sign, digits with
// at most one decimal point (at least one digit), and an optional exponent.
bool IsNumeric(const QString& text);

// The number read from the start of the text, blanks anywhere skipped; reading stops at the first
// character that cannot continue the number. 0 when the text does not start with a number.
double Val(const QString& text);

// A numeric text as a 16-bit whole number, halves rounded to the even neighbour. False when the text is
// not numeric or the number does not fit 16 bits.
bool WholeNumber(const QString& text, int& value);

} // namespace NumericText
