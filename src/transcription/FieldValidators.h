#pragma once

#include "Verdict.h"

#include <QString>

// The rules of each field of an index entry. Every validator is a plain function of the cell text (and of
// the batch facts it needs), answers a Verdict and shows nothing: the caller puts the reason on the status
// bar or into the save report and shows a wildcard-syntax refusal in an error box.
// `commentRow` tells the wildcard check that the cell's row is a "#" row, where every wildcard passes.
namespace FieldValidators {

// What a grid column holds (the layout's field codes).
enum FieldCode : int {
    fcNone = 0,
    fcPage = 1,
    fcDistrict = 2,
    fcSurname = 3,
    fcForenames = 4,
    fcMother = 5,
    fcSpouse = 6,
    fcDoB = 7,
    fcAaD = 8,
    fcReg = 9,
    fcVol = 10,
    fcDoR = 11,
    fcMonth = 12,
    fcSource = 13,
    fcEntry = 14,
    fcRegNum = 15,
    fcDistNum = 16,
};

// Age at death: 0 to 150, optionally ending in "m" (months), or two ages joined by "-", the first not
// below the second; "-" alone for none.
Verdict ValidateAaD(const QString& cell, bool commentRow = false);
// District number (1993 to 1998): letters and digits only.
Verdict ValidateDistrictNum(const QString& cell, bool commentRow = false);
// Date of birth: day, two-letter month code, numeric year ("12 MY 1905", "12MY1905"); "-", "ABT"... pass.
Verdict ValidateDoB(const QString& cell, bool commentRow = false);
// Date of registration: two-digit month and the batch year's two last digits ("0395" in 1995).
Verdict ValidateDoR(const QString& cell, int batchYear, bool commentRow = false);
// Entry number: three digits, not all zero.
Verdict ValidateEntry(const QString& cell, bool commentRow = false);
// Month and year of registration (1984 to 1992): "MM.YY" with the batch year.
Verdict ValidateReg(const QString& cell, int batchYear);
// Register number: 2 to 5 letters, digits or "/", not starting with "0".
Verdict ValidateRegNum(const QString& cell, bool commentRow = false);
// Month (marriages 1994 to 1998): a three-letter month name; shorter texts pass.
Verdict ValidateMonth(const QString& cell, bool commentRow = false);
// Page: the wildcard rules only (no reason of its own).
Verdict ValidatePage(const QString& cell, bool commentRow = false);
// Source (marriages 1994 to 1998): starts with a capital letter.
Verdict ValidateSource(const QString& cell, bool commentRow = false);
// The wildcard step of the mother's and spouse's name checks (fcMother or fcSpouse); the name rules
// themselves are the surname check's.
Verdict ValidateNameWildcards(const QString& cell, int fieldCode, bool commentRow = false);

struct DoBParts
{
    QString day;
    QString month;
    QString year;
};
// Splits a date of birth into day, month and year (at blanks, else by the shape of the text).
DoBParts SplitDoB(const QString& text);

// True when the text holds a character outside the set allowed in a column of that field.
bool CheckForOddChars(const QString& sText, int fieldCode, bool ignoreOdd = false);

// The case options that re-casing reads ("U" upper, "L" lower, anything else name case).
struct CaseOptions
{
    QString surnameCase = QStringLiteral("M");
    QString forenameCase = QStringLiteral("M");
    QString motherCase = QStringLiteral("M");
    QString spouseCase = QStringLiteral("M");
    QString dobCase = QStringLiteral("D");
    QString sourceCase = QStringLiteral("D");
    bool districtUpper = false;
    bool districtLower = false;
    bool volInDist = false;
};
// Re-cases a name by its column's case setting (special-row texts come back unchanged).
QString ConvertName(const QString& sName, int fieldCode, const CaseOptions& options);

// Occurrences of sChar in sText, case mattering; they may overlap ("aa" in "aaa" is 2).
int CountOccurance(const QString& sText, const QString& sChar);

// False only for a text that starts with "-" and is longer than one character.
bool NotNegative(const QString& text);

} // namespace FieldValidators
