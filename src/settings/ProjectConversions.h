#pragma once

#include <QDate>
#include <QString>

// Value conversions shared by the settings keys, the header lines and the header form: numbers read
// strictly or from the start of a text, numbers written the same way on every machine, and dates in a
// fixed English form so that a file written on one machine reads on another.
namespace ProjectConversions {

// The whole text as a number: blanks around it allowed, "&H" hexadecimal and "&O" octal accepted, a "."
// decimal point (a comma too when the machine's locale uses one). For whole-number types (integral) a
// fraction is rounded to the nearest integer, halves to the even one. False for an empty text, a text that
// is not a number, or a number outside min .. max.
bool StrictNumber(const QString& text, double min, double max, bool integral, double& value);

// The number at the start of the text (digits, sign, "." and an exponent; blanks and tabs anywhere are
// ignored; "&H" and "&O" prefixes), 0 when it does not start with a number.
double LeadingNumber(const QString& text);
// LeadingNumber rounded to the nearest integer (halves to the even one); false when outside min .. max.
bool TolerantInteger(const QString& text, int min, int max, int& value);

// The shortest decimal text that reads back as the same value ("1", "2.346", "0.1"), "." as separator.
QString NumberText(double value);
QString NumberText(float value);

// "D-MMM-YYYY": day without leading zero, English month abbreviation, four-digit year ("5-Jan-2024").
QString HeaderDate(const QDate& date);
// "D/MMM/YYYY", the settings file's form ("5/Jan/2024").
QString SettingsDate(const QDate& date);
// Reads a date written as day, English month name or abbreviation and year separated by "-", "/", "."
// or blanks (any letter case), or as ISO "YYYY-MM-DD"; the machine's own month names are accepted too.
// An invalid date when the text is none of these.
QDate ReadDate(const QString& text);

} // namespace ProjectConversions
