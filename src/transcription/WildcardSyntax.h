#pragma once

#include "Verdict.h"

#include <QString>
#include <functional>

// The wildcard syntax of cell texts. Transcribers mark unreadable characters with "[]*?_{}":
//   "*"        any number of unreadable characters (never "**", never next to "_")
//   "_"        one unreadable character
//   "[..]"     a choice of at least two distinct characters (letters, digits, "_", "*", ".", accented)
//   "{min,max}" / "{min,}"  a repeat range after a character
//   "?"        the whole field (or, in the district column, the whole name or the whole code) unreadable
// Round, square and curly brackets must balance. Every check here is a plain function of its inputs: it
// answers a Verdict and shows nothing.
namespace WildcardSyntax {

// The seven wildcard characters.
extern const QString WildcardChars;
// The opening brackets whose balance a cell's check tests, in the order it tests them.
extern const QString BracketKinds[3];

// Position (from 1) of the first wildcard character, 0 when there is none.
int WildPosition(const QString& sText);

// Trimmed, then each pair of adjacent blanks replaced by one in a single left-to-right pass.
QString Compact(const QString& sString);

// The bracket, brace, asterisk and underscore rules. `commentRow`: the row checked is a "#" row (the first
// character of its trimmed surname cell is "#"), where every text passes. A refusal carries its message in
// both `reason` and `syntaxError`.
Verdict ValidateWildCards(const QString& sText, bool commentRow = false);

// True when the text ends inside an unclosed "[" (or "(").
bool CheckSquareBracket(const QString& sText);
bool CheckRoundBracket(const QString& sText);

// True when the 1-based caret position lies inside an open "{" (digits and "," are then literal).
bool InsideBraces(const QString& text, int pos);

// Splits a district text into its name and volume code (the district list's SplitDistrict).
using DistrictSplitter = std::function<void(const QString& text, QString& name, QString& code)>;

// What the "?" rule needs to know about the cell it checks.
struct QmContext
{
    bool specialRow = false;     // the cell's row is a special row ("+" or "#"): every text passes
    bool distValidate = true;    // district validation on; off lets every "?" pass
    bool districtColumn = false; // the cell is in the district column
    DistrictSplitter split;      // used in the district column; without it the text splits at its last comma
};

// Message of a refused "?".
extern const QString QmMessage;

// The "?" rule: "?" only as the entire text (district column: the entire name or the entire code).
Verdict CheckQM(const QString& sText, const QmContext& context);

// The text's brackets of one kind ("(", "[" or "{") balance and never close before they open.
// A refusal's reason is "Unmatched Brackets".
Verdict CheckBalancedBrackets(const QString& aString, const QString& sBracket);

// The whole-cell check: "?" rule, the three bracket balances, then the wildcard rules (skipped on special
// rows). `commentRow` is as for ValidateWildCards.
Verdict CheckString(const QString& aString, const QmContext& context, bool commentRow);

} // namespace WildcardSyntax
