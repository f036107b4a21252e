/*
 * Classifies and checks the text of special grid rows (page breaks, markers, credit lines,
 * comments and theories) as plain functions of their inputs with no shared state. ClassifySurname
 * sorts a surname-column text into a kind; it calls IsPageBreak and ValidateComment, and
 * ValidateComment hands "#THEORY" lines to ValidateTheory. Page values go through
 * GetLastPageNumber, SplitPageNumber and toPageNumber into the number-and-letters pairs that
 * PageInOrder compares. CheckCredit and SplitCredit handle the four-field credit line, and
 * SpecialLineKey decides for each keystroke whether a special row may take a key that the surname
 * rules refuse.
 */
#include "MarkerRows.h"

#include "CommonRoutines.h"
#include "NumericText.h"

#include <QStringList>

#include <cmath>

namespace MarkerRows {

namespace {

bool startsWithCI(const QString& text, const char* prefix)
{
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

// Rounds to the nearest whole number and accepts only the signed 16-bit range; a NaN fails both
// comparisons and is refused, and so is 32768.
bool toPageNumber(double value, int& out)
{
    const double v = std::nearbyint(value);
    if (!(v >= -32768.0 && v <= 32767.0))
        return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

bool IsSpecialText(QStringView firstCell)
{
    // Only space characters are skipped, so an empty or all-blank cell is not special.
    for (const QChar c : firstCell) {
        if (c == QLatin1Char(' '))
            continue;
        return c == QLatin1Char('+') || c == QLatin1Char('#');
    }
    return false;
}

bool IsPageBreak(const QString& text)
{
    return text.size() >= 5 && startsWithCI(text, "+PAGE");
}

bool SplitPageNumber(const QString& sPage, int& iPageNum, QString& sPageLetter)
{
    const QString t = sPage.trimmed();
    iPageNum = -1;
    sPageLetter.clear();
    if (t.isEmpty())
        return true;
    // Counts leading ASCII digits; everything after them becomes the letters, whatever it is.
    // Example: "11B" gives 11 and "B", and "B" alone gives -1 and "B".
    int digits = 0;
    while (digits < t.size() && t.at(digits) >= QLatin1Char('0') && t.at(digits) <= QLatin1Char('9'))
        ++digits;
    sPageLetter = t.mid(digits);
    if (digits == 0)
        return true;
    int n = -1;
    // The letters are already set when this fails: "40000A" returns false with -1 and "A".
    if (!toPageNumber(t.left(digits).toDouble(), n))
        return false;
    iPageNum = n;
    return true;
}

bool GetLastPageNumber(const RowText& firstCell, int startRow, int& iPageNum, QString& sPageLetter)
{
    iPageNum = -1;
    sPageLetter.clear();
    // Stops at the first page break met on the way up, even when its value is missing or out of
    // range; with no page break at all it returns true with -1.
    for (int row = startRow; row >= 1; --row) {
        const QString text = firstCell(row);
        if (text.size() <= 4 || !startsWithCI(text, "+PAGE"))
            continue;
        // "+PAGE" or "+PAGE," has no value, so it counts as found but without a number.
        if (text.size() < 7)
            return true;
        // Skips six characters, whatever the sixth one is: "+PAGE,12A" gives "12A", then 12 and
        // "A".
        const QString value = text.mid(6).trimmed();
        if (NumericText::IsNumeric(value)) {
            int n = -1;
            if (!toPageNumber(NumericText::Val(value), n))
                return false;
            iPageNum = n;
            return true;
        }
        return SplitPageNumber(value, iPageNum, sPageLetter);
    }
    return true;
}

bool PageFormatOk(const QString& upperText)
{
    if (upperText == QLatin1String("+PAGE"))
        return true;
    // indexOf finds the first comma, so "+PAGE,3" passes, while "+PAGES,3" and the six-character
    // "+PAGE," fail.
    return upperText.size() >= 7 && upperText.indexOf(QLatin1Char(',')) == 5;
}

bool PageInOrder(int m, const QString& p, int n, const QString& q)
{
    const QString before = p.trimmed().toUpper();
    const QString here = q.trimmed().toUpper();
    // A page that is unknown on either side is never reported out of order.
    if (m == -1 || n == -1)
        return true;
    if (n == m + 1 && (here.isEmpty() || here == QLatin1String("A")))
        return true;
    // On the same page only the first letter counts, and it must be the next code point: "B"
    // follows "A", and only "A" follows a page with no letter. The same page number again without
    // letters is refused.
    if (n == m && !here.isEmpty()) {
        if (before.isEmpty())
            return here == QLatin1String("A");
        return here.at(0).unicode() == before.at(0).unicode() + 1;
    }
    return false;
}

bool ValidateTheory(const QString& text)
{
    const QString t = text.toUpper();
    if (t.size() > 8 && t.startsWith(QLatin1String("#THEORY ")))
        return true;
    if (t.startsWith(QLatin1String("#THEORY("))) {
        const auto close = t.indexOf(QLatin1Char(')')); // 0-based; position 10 is index 9
        // Needs at least one character between the brackets and one after the closing one:
        // "#THEORY(3)x" passes, while "#THEORY(3)", "#THEORY()x" and "#THEORY(0)x" fail.
        if (t.size() <= 10 || close < 9)
            return false;
        const QString number = t.mid(8, close - 8);
        return NumericText::IsNumeric(number) && NumericText::Val(number) > 0;
    }
    if (t.size() > 16 && t.left(16) == QLatin1String("#THEORY,REF,SEE ")) {
        // Uses the first slash in the text; the letter before it must be J, M, S or D and the
        // digits after it two or four, as in "...SEE M/1950".
        const auto slash = t.indexOf(QLatin1Char('/'));
        if (slash < 1)
            return false;
        const QChar kind = t.at(slash - 1);
        const QString after = t.mid(slash + 1);
        return QStringLiteral("JMSD").contains(kind) && NumericText::IsNumeric(after) &&
               (after.size() == 2 || after.size() == 4);
    }
    return false;
}

bool ValidateComment(const QString& text)
{
    const QString t = text.toUpper();
    QString u = t;
    u.remove(QLatin1Char(' '));
    // Blanks are removed only for this test and the "#COMMENT" test below, so "  #x" counts as a
    // "#" line but then fails the prefix tests, which use the text with its blanks.
    if (!u.startsWith(QLatin1Char('#')))
        return true;
    if (t.size() > 9 &&
        (t.startsWith(QLatin1String("#COMMENT(")) || t.startsWith(QLatin1String("#COMMENT "))))
        return true;
    if (t.startsWith(QLatin1String("#THEORY")))
        return ValidateTheory(text);
    // A "#COMMENT" without the accepted form, such as "#COMMENTS" or "# COMMENT x", is refused
    // here rather than being let through by the "# " rule.
    if (u.startsWith(QLatin1String("#COMMENT")))
        return false;
    return t.size() > 2 && t.startsWith(QLatin1String("# "));
}

Verdict CheckCredit(QString& text)
{
    if (text.contains(QLatin1Char('"')))
        return Verdict::fail(QStringLiteral("Quotes are not allowed in Credit strings"));
    QStringList parts = text.split(QLatin1Char(','));
    // The text is split at every comma and the parts are not trimmed, so exactly three commas are
    // needed and empty fields pass: "+credit,,," becomes "+CREDIT,,,".
    if (parts.size() == 4 && parts.at(0).compare(QLatin1String("+CREDIT"), Qt::CaseInsensitive) == 0) {
        parts[0] = QStringLiteral("+CREDIT");
        text = parts.join(QLatin1Char(','));
        return Verdict::pass();
    }
    return Verdict::fail(QStringLiteral("+CREDIT entries must have the format:\n+CREDIT,name,email,credit"));
}

void SplitCredit(const QString& text, QString& name, QString& email, QString& credit)
{
    const QStringList parts = SplitQuoted(text, QLatin1Char(','));
    // value() gives an empty string past the end, so a line with fewer than four fields leaves the
    // missing ones empty.
    name = parts.value(1).trimmed();
    email = parts.value(2).trimmed();
    credit = parts.value(3).trimmed();
}

bool SpecialLineKey(bool surnameColumn, const QString& firstCell, int keyAscii)
{
    if (!surnameColumn)
        return false;
    if (firstCell.left(5).toUpper() != QLatin1String("+PAGE"))
        return firstCell.startsWith(QLatin1Char('+')) || firstCell.startsWith(QLatin1Char('#'));
    // 44 is the comma and 48 to 57 are the digits: a "+PAGE" row takes its one comma, and takes
    // digits only once that comma sits right after "+PAGE".
    if (keyAscii == 44)
        return !firstCell.contains(QLatin1Char(','));
    if (keyAscii >= 48 && keyAscii <= 57)
        return firstCell.indexOf(QLatin1Char(',')) == 5;
    return false;
}

SurnameText ClassifySurname(const QString& text)
{
    if (text.isEmpty())
        return SurnameText::Empty;
    // This test comes before the "+" and "#" kinds, so "+PAGE+1" and "#a+b" are both PlusInside.
    if (text.size() > 1 && text.indexOf(QLatin1Char('+'), 1) >= 0)
        return SurnameText::PlusInside;
    if (text.startsWith(QLatin1Char('+')) && !IsPageBreak(text)) {
        // The length must be over six, so "+CREDIT" alone is a credit line, while "+CREDI" falls
        // through to the marker test on its "C".
        if (text.size() > 6 && startsWithCI(text, "+CREDIT"))
            return SurnameText::Credit;
        if (text.size() == 1)
            return SurnameText::LonePlus;
        // The second character is compared upper-cased: "+b" is a marker and "+PAG" a bad plus
        // character.
        if (QStringLiteral("CBUF").contains(text.at(1).toUpper()))
            return SurnameText::Marker;
        return SurnameText::BadPlusChar;
    }
    if (IsPageBreak(text))
        return SurnameText::PageBreak;
    if (text.startsWith(QLatin1Char('#'))) {
        if (ValidateComment(text))
            return SurnameText::Comment;
        if (text.toUpper().startsWith(QLatin1String("#THEORY")))
            return SurnameText::BadTheory;
        return SurnameText::DoubtfulComment;
    }
    return SurnameText::Name;
}

} // namespace MarkerRows
