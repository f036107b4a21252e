// Reading district texts and volume codes: splitting "name,code", classifying a code by its format and
// converting volume numbers to and from Roman numerals.
#include "Districts.h"

#include "CommonRoutines.h"
#include "NumericText.h"
#include "Project.h"
#include "Prompter.h"
#include "WildcardSyntax.h"

#include <limits>

// Splits a district entry of the form "name,code" and works out which volume-code format the code
// part has; it also converts volume numbers to and from Roman numerals. SplitDistrict finds the
// comma with FindSeperator, then classifies the text after it with CodeFormat. The format depends
// on the project's letter and year as well as the text itself. FindSeperator scans from the end
// and returns the 1-based position of the last comma that is not inside a [..] or {..} group, or 0
// when there is none.
int Districts::FindSeperator(const QString& sText)
{
    int i = int(sText.size()); // 1-based position of the character looked at
    while (i >= 1) {
        const QChar c = sText.at(i - 1);
        if (c == QLatin1Char(',')) {
            return i;
        }
        if (c == QLatin1Char(']') || c == QLatin1Char('}')) {
            const QChar open = c == QLatin1Char(']') ? QLatin1Char('[') : QLatin1Char('{');
            // lastIndexOf searches back from the closing bracket's 0-based index, so the nearest
            // opening bracket of the same kind is taken and nesting is not counted; for "Ab,[1,2]"
            // the ']' at 8 finds '[' at 4, the scan resumes at 3 and returns 3, so the comma
            // inside the group is skipped.
            const int openAt = int(sText.lastIndexOf(open, i - 1)) + 1; // at or before i
            // An unmatched closing bracket means there is no separator at all.
            if (openAt < 1)
                return 0;
            i = openAt - 1;
            continue;
        }
        --i;
    }
    return 0;
}

void Districts::SplitDistrict(const QString& sDistCode, QString& sDist, QString& sCode,
                              int& iCodeFormat) const
{
    iCodeFormat = 0;
    const int sep = FindSeperator(sDistCode);
    if (sep == 0) {
        sDist = sDistCode;
        sCode.clear();
        return;
    }
    // sep is 1-based, so for "Leeds,12" sep is 6, giving "Leeds" and "12"; the comma itself goes
    // to neither part.
    sDist = sDistCode.left(sep - 1);
    sCode = sDistCode.mid(sep);
    iCodeFormat = CodeFormat(sCode);
}

int Districts::CodeFormat(const QString& sCode) const
{
    if (sCode.isEmpty())
        return 0;
    // A wildcard code returns -1 before the year rules, so searches keep their pattern whatever
    // the project.
    if (WildcardSyntax::WildPosition(sCode) > 0)
        return -1;
    // This must come before the general rule below; otherwise a 1993 project with letter M would
    // get iVNF999.
    if (m_project.KVXLetter() == QLatin1String("M") && m_project.iYear() == 1993)
        return Project::iVNF99;
    if (m_project.iYear() > 1992)
        return Project::iVNF999;
    // The code is only inspected for projects of 1992 and earlier; the project rules above decide
    // every later year.
    if (NumericText::IsNumeric(sCode))
        return Project::iVNF99;
    // Only I, X and V in either case count as Roman here; any other letter, or a mix with digits,
    // gives iVNF9z.
    bool roman = true;
    for (const QChar c : sCode) {
        const QChar u = c.toUpper();
        if (u != QLatin1Char('I') && u != QLatin1Char('X') && u != QLatin1Char('V')) {
            roman = false;
            break;
        }
    }
    return roman ? Project::iVNFxx : Project::iVNF9z;
}

QString Districts::ToRoman(int lCell)
{
    // Zero has no Roman numeral, so it returns the ZeroRoman text, and a negative value returns an
    // empty string.
    if (lCell == 0)
        return ZeroRoman;
    if (lCell < 0)
        return QString();
    struct Pair
    {
        int value;
        const char* symbol;
    };
    static const Pair pairs[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                                 {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                                 {5, "V"},    {4, "IV"},   {1, "I"}};
    QString out;
    int rest = lCell;
    // Each value is subtracted greedily from largest to smallest, with the subtractive pairs
    // listed in order: 14 gives "X", leaving 4, then "IV", so the result is "XIV".
    for (const Pair& p : pairs) {
        while (rest >= p.value) {
            out += QLatin1String(p.symbol);
            rest -= p.value;
        }
    }
    return out;
}

bool Districts::NumberToRoman(const QString& sCode, QString& sRoman)
{
    int value = 0;
    // Only whole numbers of 1 or more are converted; on false, sRoman is left unchanged.
    if (!NumericText::WholeNumber(sCode, value) || value < 1)
        return false;
    sRoman = ToRoman(value);
    return true;
}

int Districts::FromRoman(const QString& sText) const
{
    const QString t = sText.trimmed().toUpper();
    auto valueOf = [](QChar c) {
        switch (c.unicode()) {
        case 'M':
            return 1000;
        case 'D':
            return 500;
        case 'C':
            return 100;
        case 'L':
            return 50;
        case 'X':
            return 10;
        case 'V':
            return 5;
        case 'I':
            return 1;
        default:
            return 0;
        }
    };
    QList<int> values;
    values.reserve(t.size());
    for (const QChar c : t) {
        const int v = valueOf(c);
        if (v == 0) {
            AppMsgBox(QStringLiteral("Roman value ") + sText +
                          QStringLiteral(" contains an invalid character"),
                      Prompter::Exclamation, AppTitle);
            // 0 is also the result on failure, after the message box has been shown.
            return 0;
        }
        values.append(v);
    }
    // The sum is kept to 16 bits, as the volume codes are.
    long long sum = 0;
    for (int i = 0; i < values.size(); ++i) {
        const bool last = i + 1 == values.size();
        // A letter worth less than the one after it is subtracted: "XIV" gives +10, then -1
        // (because V follows I), then +5, which is 14.
        if (!last && values.at(i + 1) > values.at(i))
            sum -= values.at(i);
        else
            sum += values.at(i);
        // The limit is checked after every letter, so a long string of M's fails as soon as the
        // running sum passes 32767.
        if (sum > std::numeric_limits<qint16>::max() || sum < std::numeric_limits<qint16>::min()) {
            AppMsgBox(QStringLiteral("Unable to convert Roman ") + sText +
                          QStringLiteral(", is it too big?") + QStringLiteral("\r\n") +
                          QStringLiteral("Overflow"),
                      Prompter::Exclamation, AppTitle);
            return 0;
        }
    }
    return int(sum);
}
