/*
 * Checks transcribed cell text for the wildcard notation; each check is a plain function answering
 * a Verdict, and bracket, brace and star refusals carry the same message as reason and syntax
 * error. ValidateWildCards runs the square-bracket, brace and star/underscore checks in turn, and
 * the square and brace checks recurse on the text after their first closing mark to reach later
 * groups. CheckString chains the "?" rule, the three bracket balances and those wildcard rules,
 * and CheckQM splits district text into name and code before judging each part.
 */
#include "WildcardSyntax.h"

#include <algorithm>

namespace WildcardSyntax {

// The same seven characters that WildPosition matches.
const QString WildcardChars = QStringLiteral("[]*?_{}");
const QString BracketKinds[3] = {QStringLiteral("("), QStringLiteral("["), QStringLiteral("{")};
const QString QmMessage = QStringLiteral("A ? is only allowed if it is the only character in a field.");

namespace {

const QString kLineBreak = QStringLiteral("\n");
// Allowed inside "[ ]" besides the accented range; compared ignoring case, so lower-case letters
// pass too.
const QString kBracketInside = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_*.");

int count(const QString& text, QChar c)
{
    return static_cast<int>(text.count(c));
}

// 1-based position of the first c, 0 when none.
int pos(const QString& text, QChar c)
{
    // indexOf answers -1 when absent, so the +1 turns that into 0 and every hit into a 1-based
    // position.
    return static_cast<int>(text.indexOf(c)) + 1;
}

// A character allowed between "[" and "]": the listed ones in either case, or one of the accented letters
// (single-byte codes 192 and above; every character the single-byte code page lacks counts as below).
bool allowedInSquare(QChar c)
{
    if (kBracketInside.contains(c, Qt::CaseInsensitive))
        return true;
    // Code points 192 to 255 pass; anything above 255 fails here.
    return c.unicode() >= 192 && c.unicode() <= 255;
}

Verdict refuse(const QString& message)
{
    // Both fields get the message, so a caller can show it in a box and also report it as the
    // reason.
    return Verdict::fail(message, message);
}

Verdict checkSquare(const QString& text, bool commentRow)
{
    const int p = pos(text, QLatin1Char('['));
    const int q = pos(text, QLatin1Char(']'));
    // Worked positions: "[ab]" has p 1 and q 4 and passes the length test; "[a]" has q 3 < 4 and
    // is refused, as is a lone "[" (q 0); a "]" without "[" reaches the count test only from
    // position 3 on.
    if (p == 0 && q == 0)
        return Verdict::pass();
    if (q < p + 3)
        return refuse(
            QStringLiteral("Invalid wildcard string - there must be at least 2 chars between [ and ]"));
    const int a = count(text, QLatin1Char('['));
    const int b = count(text, QLatin1Char(']'));
    if (a < b)
        return refuse(QStringLiteral("] needs a matching ["));
    if (a > b)
        return refuse(QStringLiteral("[ needs a matching ]"));
    // Only the first "[ ]" pair's contents are read: for "[ab]", p 1 and q 4 give mid(1, 2), i.e.
    // "ab".
    const QString inside = text.mid(p, q - p - 1);
    for (int i = 0; i < inside.size(); ++i) {
        const QChar c = inside.at(i);
        if (!allowedInSquare(c))
            return refuse(QString(c) + QStringLiteral(" is not a valid character inside [ ]"));
        // The repeat search ignores case, so "[aA]" is refused as a duplicate.
        if (inside.indexOf(c, i + 1, Qt::CaseInsensitive) >= 0)
            return refuse(QString(c) + QStringLiteral(" is only allowed once inside [ ]"));
    }
    // mid(q) starts just after the first "]"; with two or more characters left, every rule runs
    // again on them, e.g. "[ab]x[cd]" re-checks "x[cd]".
    if (text.size() - q >= 2) {
        const Verdict rest = ValidateWildCards(text.mid(q), commentRow);
        if (!rest.ok)
            return rest;
    }
    return Verdict::pass();
}

Verdict checkBraces(const QString& text, bool commentRow)
{
    const int p = pos(text, QLatin1Char('{'));
    const int q = pos(text, QLatin1Char('}'));
    // The character just ahead of "{" is tested before the position and length rules: "a]{2,3}" is
    // refused for "]".
    if (p >= 2) {
        const QChar before = text.at(p - 2);
        if (QStringLiteral("]}[{").contains(before))
            return refuse(QStringLiteral("Invalid wildcard string - { can't follow ") + before);
    }
    if (p == 1)
        return refuse(QStringLiteral("Invalid wildcard string - { cannot be the 1st character"));
    if (p == 0 && q == 0)
        return Verdict::pass();
    // One character between the braces is left to the comma rule below, which names what is missing.
    if (q < p + 2)
        return refuse(
            QStringLiteral("Invalid wildcard string - there must be at least 2 chars between { and }"));
    const int a = count(text, QLatin1Char('{'));
    const int b = count(text, QLatin1Char('}'));
    if (a < b)
        return refuse(QStringLiteral("} needs a matching {"));
    if (a > b)
        return refuse(QStringLiteral("{ needs a matching }"));
    const QString inside = text.mid(p, q - p - 1);
    // comma is the 1-based position of the first comma in the inside text: "2,5" gives 2, so min
    // is "2" and max "5"; no comma gives 0 and a leading comma 1, both refused.
    const int comma = static_cast<int>(inside.indexOf(QLatin1Char(','))) + 1;
    if (comma < 2)
        return refuse(
            QStringLiteral("There must be one comma between { and } and it cannot be the 1st character"));
    const QString min = inside.left(comma - 1);
    const QString max = inside.mid(comma);
    // Only the first comma splits, so "2,3,4" leaves "3,4" as max and its comma is refused as a
    // non-digit.
    for (const QString& part : {min, max}) {
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return refuse(
                    QStringLiteral("The format is {min,max} or {min,}, min and max must be numeric") +
                    kLineBreak + QString(c) + QStringLiteral(" is not a valid character inside {}"));
        }
    }
    // Digits only here, so plain conversion reads them; long runs are compared as numbers, not as 16 bits.
    if (!max.isEmpty() && !(min.toDouble() < max.toDouble()))
        return refuse(QStringLiteral("The format is {min,max} or {min,}, min and max must be numeric and min "
                                     "must be less than max"));
    // As with square brackets, the text after the first "}" is re-checked when two or more
    // characters remain.
    if (text.size() - q >= 2) {
        const Verdict rest = ValidateWildCards(text.mid(q), commentRow);
        if (!rest.ok)
            return rest;
    }
    return Verdict::pass();
}

Verdict checkStarUnderscore(const QString& text)
{
    // A default QChar is null, so the first character never forms a pair; "a**" fails on the
    // second star and "*_" on the underscore.
    QChar previous;
    for (const QChar c : text) {
        if ((c == QLatin1Char('*') && previous == QLatin1Char('_')) ||
            (c == QLatin1Char('_') && previous == QLatin1Char('*')))
            return refuse(QStringLiteral("An '*' and an '_' may not follow each other"));
        if (c == QLatin1Char('*') && previous == QLatin1Char('*'))
            return refuse(
                QStringLiteral("The asterisk wildcard means a unknown number of unreadable characters.") +
                kLineBreak + QStringLiteral("Two consecutive asterisks are not allowed."));
        previous = c;
    }
    return Verdict::pass();
}

// The district list's split: at the last comma outside square brackets and braces, neither part trimmed.
void defaultSplit(const QString& text, QString& name, QString& code)
{
    // "[" or "{" raises the depth and a closing one lowers it, never below 0; "Leeds, 9[ab,c]"
    // splits at the comma after Leeds, and the code keeps its leading blank.
    int depth = 0;
    int last = -1;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('[') || c == QLatin1Char('{'))
            ++depth;
        else if ((c == QLatin1Char(']') || c == QLatin1Char('}')) && depth > 0)
            --depth;
        else if (c == QLatin1Char(',') && depth == 0)
            last = i;
    }
    if (last < 0) {
        name = text;
        code.clear();
    } else {
        name = text.left(last);
        code = text.mid(last + 1);
    }
}

} // namespace

// The characters of WildcardChars, tested one by one.
int WildPosition(const QString& sText)
{
    // A switch over the seven characters; the index becomes 1-based, so a text starting with "*"
    // gives 1.
    const QChar* chars = sText.constData();
    for (qsizetype i = 0; i < sText.size(); ++i) {
        switch (chars[i].unicode()) {
        case u'[':
        case u']':
        case u'*':
        case u'?':
        case u'_':
        case u'{':
        case u'}':
            return static_cast<int>(i) + 1;
        default:
            break;
        }
    }
    return 0;
}

QString Compact(const QString& sString)
{
    const QString t = sString.trimmed();
    // Without two adjacent blanks the trimmed text is returned as it is.
    const auto pair = std::adjacent_find(t.cbegin(), t.cend(), [](QChar a, QChar b) {
        return a == QLatin1Char(' ') && b == QLatin1Char(' ');
    });
    if (pair == t.cend())
        return t;
    QString out;
    out.reserve(t.size());
    for (int i = 0; i < t.size(); ++i) {
        out += t.at(i);
        // Each step skips one blank of a pair, so three blanks become two: "a   b" yields "a  b".
        if (t.at(i) == QLatin1Char(' ') && i + 1 < t.size() && t.at(i + 1) == QLatin1Char(' '))
            ++i; // the pair becomes one blank; the scan goes on after the pair
    }
    return out;
}

Verdict ValidateWildCards(const QString& sText, bool commentRow)
{
    // Rules run square, braces, then star/underscore, and the first refusal is returned.
    if (commentRow || WildPosition(sText) == 0)
        return Verdict::pass();
    Verdict v = checkSquare(sText, commentRow);
    if (!v.ok)
        return v;
    v = checkBraces(sText, commentRow);
    if (!v.ok)
        return v;
    return checkStarUnderscore(sText);
}

bool CheckSquareBracket(const QString& sText)
{
    // Scans from the end, so the nearer bracket decides: "a[b" is true, "[a]b" false, and a text
    // with neither false.
    for (int i = static_cast<int>(sText.size()) - 1; i >= 0; --i) {
        if (sText.at(i) == QLatin1Char('['))
            return true;
        if (sText.at(i) == QLatin1Char(']'))
            return false;
    }
    return false;
}

bool CheckRoundBracket(const QString& sText)
{
    for (int i = static_cast<int>(sText.size()) - 1; i >= 0; --i) {
        if (sText.at(i) == QLatin1Char('('))
            return true;
        if (sText.at(i) == QLatin1Char(')'))
            return false;
    }
    return false;
}

bool InsideBraces(const QString& text, int pos)
{
    if (pos < 1 || text.isEmpty())
        return false;
    // from is the 0-based index of the caret's character, clamped to the text; the "{" must come
    // after any "}" at or before it, e.g. "x{2," at 4 is inside and "x{2}" at 4 is not.
    const int from = qMin(pos, static_cast<int>(text.size())) - 1;
    const auto open = text.lastIndexOf(QLatin1Char('{'), from);
    if (open < 0)
        return false;
    const auto close = text.lastIndexOf(QLatin1Char('}'), from);
    return close < open;
}

Verdict CheckQM(const QString& sText, const QmContext& context)
{
    // A special row, district validation off, or a text without "?" each pass at once.
    if (context.specialRow || !context.distValidate || !sText.contains(QLatin1Char('?')))
        return Verdict::pass();
    bool allowed = false;
    if (context.districtColumn) {
        QString name;
        QString code;
        if (context.split)
            context.split(sText, name, code);
        else
            defaultSplit(sText, name, code);
        // Each part may hold "?" only as its whole trimmed value: "?, 9b" passes, while "Le?ds,
        // 9b" and "?x" are refused.
        const bool nameOk = !name.contains(QLatin1Char('?')) || name.trimmed() == QLatin1String("?");
        const bool codeOk = !code.contains(QLatin1Char('?')) || code.trimmed() == QLatin1String("?");
        allowed = nameOk && codeOk;
    } else {
        // Outside the district column only a text that trims to "?" passes.
        allowed = sText.trimmed() == QLatin1String("?");
    }
    return allowed ? Verdict::pass() : Verdict::fail(QmMessage);
}

Verdict CheckBalancedBrackets(const QString& aString, const QString& sBracket)
{
    // An empty or unrecognised kind is treated as braces.
    const QChar open = sBracket.isEmpty() ? QLatin1Char('{') : sBracket.at(0);
    const QChar close = open == QLatin1Char('(')   ? QLatin1Char(')')
                        : open == QLatin1Char('[') ? QLatin1Char(']')
                                                   : QLatin1Char('}');
    const QChar opening = open == QLatin1Char('(') || open == QLatin1Char('[') ? open : QLatin1Char('{');
    int depth = 0;
    for (const QChar c : aString) {
        // Counting alone is not enough: ")(" balances in number but fails at its first ")" while
        // the depth is 0.
        if (c == close) {
            if (depth == 0)
                return Verdict::fail(QStringLiteral("Unmatched Brackets"));
            --depth;
        } else if (c == opening) {
            ++depth;
        }
    }
    return depth == 0 ? Verdict::pass() : Verdict::fail(QStringLiteral("Unmatched Brackets"));
}

Verdict CheckString(const QString& aString, const QmContext& context, bool commentRow)
{
    // Unlike Transcription::checkStringAt, the balances are checked even when no bracket is
    // present, which passes them at once.
    if (context.specialRow)
        return Verdict::pass();
    Verdict v = CheckQM(aString, context);
    if (!v.ok)
        return v;
    for (const QString& bracket : BracketKinds) {
        v = CheckBalancedBrackets(aString, bracket);
        if (!v.ok)
            return v;
    }
    return ValidateWildCards(aString, commentRow);
}

} // namespace WildcardSyntax
