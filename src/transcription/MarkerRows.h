#pragma once

#include "Verdict.h"

#include <QString>
#include <QStringView>
#include <functional>

// The rules of special rows: rows whose first cell (leading blanks ignored) begins with "+" or "#" — page
// breaks ("+PAGE,12A"), other markers ("+BREAK"), credit lines, comments and theories. Plain functions
// of their inputs; the grid-facing checks of Transcription call them and do the showing.
namespace MarkerRows {

// The first-cell text makes its row a special row.
bool IsSpecialText(QStringView firstCell);

// The text is a page break: at least 5 characters beginning with "+PAGE" in any case.
bool IsPageBreak(const QString& text);

// Splits a page value ("11B") into its leading number (-1 when none) and the letters after it.
// False (number -1) when the digits do not fit a 16-bit page number.
bool SplitPageNumber(const QString& sPage, int& iPageNum, QString& sPageLetter);

// The first-column text of a grid row.
using RowText = std::function<QString(int row)>;

// Number and letters of the nearest page break at or above `startRow` (walking up to row 1); -1 and no
// letters when there is none or it has no value. False when its number does not fit 16 bits (-1 then).
bool GetLastPageNumber(const RowText& firstCell, int startRow, int& iPageNum, QString& sPageLetter);

// A page break's format (text upper-cased): "+PAGE" alone, or at least 7 characters with the first comma at
// position 6.
bool PageFormatOk(const QString& upperText);

// The page-order rule: page n with letters q may follow page m with letters p.
bool PageInOrder(int m, const QString& p, int n, const QString& q);

// The "#THEORY" forms: "#THEORY text", "#THEORY(n)...", "#THEORY,REF,see ... X/nn[nn]".
bool ValidateTheory(const QString& text);

// True when the text is not a "#" line, or is an acceptable comment or theory.
bool ValidateComment(const QString& text);

// A credit line "+CREDIT,name,email,credit": on success the tag is put into upper case in `text`; a
// refusal's reason is the text of its box.
Verdict CheckCredit(QString& text);

// The three fields of a credit line, trimmed (missing ones empty); the tag is ignored.
void SplitCredit(const QString& text, QString& name, QString& email, QString& credit);

// Whether a key refused by the surname column's own rules is let through because the row is special:
// any key in a marker, comment or credit row; in a "+PAGE" row one comma, and digits after it.
bool SpecialLineKey(bool surnameColumn, const QString& firstCell, int keyAscii);

// What a (compacted) surname-column text is, for the surname check. The wildcard step comes first and is
// not part of this.
enum class SurnameText {
    Empty,           // acceptable
    PlusInside,      // "+" after the first character: "Invalid Surname: + Must be 1st char"
    Credit,          // "+CREDIT..." line: belongs in the header
    LonePlus,        // "+" alone: refused quietly
    Marker,          // "+B...", "+C...", "+U...", "+F...": acceptable
    BadPlusChar,     // "+" with another second character: "Invalid char after +"
    PageBreak,       // "+PAGE...": format and page order
    Comment,         // an acceptable "#" line
    BadTheory,       // "#THEORY" that fails the theory rule: "Invalid #THEORY"
    DoubtfulComment, // another "#" line that fails the comment rule: "Likely invalid #Comment"
    Name,            // an index entry's surname
};
SurnameText ClassifySurname(const QString& text);

} // namespace MarkerRows
