/*
 * Checks the text of each transcription column and returns a Verdict: a pass, or a reason with any
 * syntax error ValidateWildCards found. Most validators hand text that holds a wildcard character
 * to ValidateWildCards and accept it when that passes, then apply the column's own format rules to
 * plain text. CheckForOddChars looks characters up in a per-column table built once on first use.
 * ConvertName applies name capitalisation and then the per-field case choices of CaseOptions.
 * Number parsing and wildcard handling come from the NumericText and WildcardSyntax helpers.
 */
#include "FieldValidators.h"

#include "NumericText.h"
#include "WildcardSyntax.h"

#include <QStringList>

#include <algorithm>
#include <array>

using NumericText::IsNumeric;
using NumericText::Val;
using NumericText::WholeNumber;
using WildcardSyntax::Compact;
using WildcardSyntax::ValidateWildCards;
using WildcardSyntax::WildPosition;

namespace FieldValidators {

namespace {

// Three letters per month; ValidateMonth steps by 3, so only whole names match and "ANF" is never
// found.
const QString kMonthNames = QStringLiteral("JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC");
// Two letters per month, read in steps of 2 by ValidateDoB; "MY" sits at index 8 and matches.
const QString kMonthCodes = QStringLiteral("JAFEMRAPMYJEJYAUSEOCNODE");
// These wildcard characters are allowed in every column's table.
const QString kWild = QStringLiteral("[]*?_{}");
const QString kBase = QStringLiteral(" ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890-.',\"");

bool hasWildcard(const QString& text)
{
    return WildPosition(text) > 0;
}

bool allIn(const QString& text, const QString& set, Qt::CaseSensitivity cs)
{
    // An empty text passes, whatever the set.
    for (const QChar c : text) {
        if (!set.contains(c, cs))
            return false;
    }
    return true;
}

// A refusal that keeps the wildcard check's message for the caller's error box.
Verdict failWith(const QString& reason, const Verdict& wildcards)
{
    // The new reason replaces any earlier one, but the wildcard syntax error carried by wildcards
    // is kept.
    return Verdict::fail(reason, wildcards.syntaxError);
}

QString nameCase(const QString& name)
{
    // Everything is lower-cased, then the first character and each character after a blank,
    // hyphen, apostrophe, period or comma is raised: "o'brien-smith" becomes "O'Brien-Smith". The
    // text must not be empty; ConvertName checks this.
    QString s = name.toLower();
    s[0] = s.at(0).toUpper();
    for (const QChar sep : QStringLiteral(" -'.,")) {
        for (int i = 0; i + 1 < s.size(); ++i) {
            if (s.at(i) == sep)
                s[i + 1] = s.at(i + 1).toUpper();
        }
    }
    return s;
}

QString byCaseCode(const QString& name, const QString& code)
{
    // "U" gives upper case, "L" lower case; any other code keeps the name-cased form.
    if (code == QLatin1String("U"))
        return name.toUpper();
    if (code == QLatin1String("L"))
        return name.toLower();
    return name;
}

} // namespace

Verdict ValidateAaD(const QString& cell, bool commentRow)
{
    QString text = Compact(cell);
    // An empty cell or a lone "-" passes.
    if (text.isEmpty() || text == QLatin1String("-"))
        return Verdict::pass();

    Verdict result;
    if (hasWildcard(text)) {
        const Verdict w = ValidateWildCards(text, commentRow);
        if (w.ok)
            return Verdict::pass();
        // Wildcard text that fails the syntax check still goes through the format checks below, so
        // the verdict can carry both the syntax error and an age reason.
        result = Verdict::fail(QString(), w.syntaxError);
    }
    // Only a lower-case "m" counts and only at the end: "6m" is checked as "6", "m6" is refused.
    const auto m = text.indexOf(QLatin1Char('m'));
    if (m >= 0) {
        if (m != text.size() - 1)
            return failWith(QStringLiteral("The 'm' must be the last character"), result);
        text.chop(1);
    }
    const auto dash = text.indexOf(QLatin1Char('-'));
    const QString first = dash >= 0 ? text.left(dash) : text;
    // Without a dash both parts are the whole text, so one age is checked twice and the order
    // check compares equal values. "45-40" passes; "40-45" is refused.
    const QString second = dash >= 0 ? text.mid(dash + 1) : text;

    const QString range = QStringLiteral("Age should be numeric 0-150");
    if (!IsNumeric(first) || !IsNumeric(second))
        result = failWith(range, result);
    // Each failure overwrites result, so the last failing check gives the reason, while failWith
    // keeps the syntax error.
    for (const QString& part : {first, second}) {
        const double v = Val(part);
        if (v < 0 || v > 150)
            result = failWith(range, result);
    }
    // Two ages joined by "-" are written greater first; the order finding replaces any other.
    if (Val(first) < Val(second))
        result = failWith(QStringLiteral("1st Age should be > 2nd"), result);
    // When no check failed and no wildcard was tried, the default Verdict is returned.
    return result;
}

Verdict ValidateDistrictNum(const QString& cell, bool commentRow)
{
    if (!hasWildcard(cell)) {
        // Only letters and digits, in either case; the empty cell passes.
        if (!allIn(cell, QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz"), Qt::CaseInsensitive))
            return Verdict::fail(QStringLiteral("Unusual char in districtnum"));
        return Verdict::pass();
    }
    const Verdict w = ValidateWildCards(cell, commentRow);
    return w.ok ? Verdict::pass() : failWith(QStringLiteral("Invalid DistrictNum"), w);
}

DoBParts SplitDoB(const QString& text)
{
    // Three blank-separated pieces are day, month and year. Otherwise the blanks are removed and
    // the second character decides: a letter means a one-digit day ("5JA1900" gives 5, JA, 1900),
    // a digit a two-digit day ("12MY1890" gives 12, MY, 1890); the month always takes two
    // characters. A shorter or other text comes back whole as the day.
    const QString s = Compact(text.toUpper());
    const QStringList pieces = s.split(QLatin1Char(' '));
    if (pieces.size() == 3)
        return {pieces.at(0), pieces.at(1), pieces.at(2)};
    QString joined = s;
    joined.remove(QLatin1Char(' '));
    const QChar second = joined.size() >= 2 ? joined.at(1) : QChar();
    if (second >= QLatin1Char('A') && second <= QLatin1Char('Z'))
        return {joined.left(1), joined.mid(1, 2), joined.mid(3)};
    if (second >= QLatin1Char('0') && second <= QLatin1Char('9'))
        return {joined.left(2), joined.mid(2, 2), joined.mid(4)};
    return {text, QString(), QString()};
}

Verdict ValidateDoB(const QString& cell, bool commentRow)
{
    const QString text = Compact(cell);
    if (text.isEmpty())
        return Verdict::pass();
    if (hasWildcard(text)) {
        const Verdict w = ValidateWildCards(text, commentRow);
        return w.ok ? Verdict::pass() : failWith(QStringLiteral("Invalid DoB"), w);
    }
    const DoBParts parts = SplitDoB(text);
    // A "-" for the day or the month passes.
    if (parts.day == QLatin1String("-") || parts.month == QLatin1String("-"))
        return Verdict::pass();
    const QString upper = text.trimmed().toUpper();
    // These words pass as prefixes, so "ABT 1900" is accepted.
    for (const char* word : {"ABOUT", "ABOU", "ABT", "UNKNOWN"}) {
        if (upper.startsWith(QLatin1String(word)))
            return Verdict::pass();
    }
    const QString month = parts.month.trimmed().toUpper();
    bool knownMonth = false;
    for (int i = 0; i < kMonthCodes.size(); i += 2)
        knownMonth = knownMonth || month == kMonthCodes.mid(i, 2);
    const double day = Val(parts.day);
    // The year only has to be numeric; no range applies to it.
    if (IsNumeric(parts.day) && IsNumeric(parts.year) && day >= 1 && day <= 31 && knownMonth)
        return Verdict::pass();
    return Verdict::fail(QStringLiteral("Invalid DoB"));
}

Verdict ValidateDoR(const QString& cell, int batchYear, bool commentRow)
{
    const QString text = cell.trimmed();
    if (hasWildcard(text)) {
        const Verdict w = ValidateWildCards(text, commentRow);
        return w.ok ? Verdict::pass() : failWith(QStringLiteral("Invalid wildchar in DoR"), w);
    }
    // The character test comes before the empty test; an empty cell passes.
    if (!allIn(text, QStringLiteral("0123456789."), Qt::CaseInsensitive))
        return Verdict::fail(QStringLiteral("Unusual char in DoR"));
    if (text.isEmpty())
        return Verdict::pass();
    if (text.size() != 4)
        return Verdict::fail(QStringLiteral("DoR should be 4 chars"));
    // With a batch year of 1911, yy is 11: "0611" passes, "0612" fails on the year, "1311" on the
    // month. The year is checked first.
    const int yy = batchYear % 100;
    int year = 0;
    // Two periods where the year or the month should be are refused with that part's message.
    if (!WholeNumber(text.right(2), year) || year != yy)
        return Verdict::fail(QStringLiteral("DoR Year should be ") + QString::number(yy));
    int month = 0;
    if (!WholeNumber(text.left(2), month) || month < 1 || month > 12)
        return Verdict::fail(QStringLiteral("DoR Month not 01-12"));
    return Verdict::pass();
}

Verdict ValidateEntry(const QString& cell, bool commentRow)
{
    const QString text = cell.trimmed();
    if (hasWildcard(text)) {
        const Verdict w = ValidateWildCards(text, commentRow);
        return w.ok ? Verdict::pass() : failWith(QStringLiteral("Invalid wildchar"), w);
    }
    if (!allIn(text, QStringLiteral("0123456789"), Qt::CaseSensitive))
        return Verdict::fail(QStringLiteral("Entry is usually numeric"));
    if (text.isEmpty())
        return Verdict::pass();
    // Zero is refused before the length, so "000" gets the zero message rather than the length
    // one.
    if (Val(text) < 1)
        return Verdict::fail(QStringLiteral("Entry should not be 0"));
    // Exactly three digits: "012" passes, "12" is refused.
    if (text.size() != 3)
        return Verdict::fail(QStringLiteral("Entry should be 3 characters"));
    return Verdict::pass();
}

Verdict ValidateReg(const QString& cell, int batchYear)
{
    const QString text = Compact(cell).trimmed();
    // Text with a wildcard passes here without any syntax check.
    if (text.isEmpty() || hasWildcard(text))
        return Verdict::pass();
    if (!allIn(text, QStringLiteral("0123456789."), Qt::CaseSensitive))
        return Verdict::fail(QStringLiteral("Unusual char in Reg"));
    if (!text.contains(QLatin1Char('.')))
        return Verdict::fail(QStringLiteral("Missing period in reg"));
    if (text.size() != 5)
        return Verdict::fail(QStringLiteral("Reg has unusual format"));
    int year = 0;
    if (!WholeNumber(text.right(2), year))
        return Verdict::fail(QStringLiteral("Reg Year not numeric"));
    const int yy = batchYear % 100;
    // The form is month, period, year: with a batch year of 1911, "03.11" passes and "03.12" is
    // refused.
    if (year != yy)
        return Verdict::fail(QStringLiteral("Reg Year should be ") + QString::number(yy));
    int month = 0;
    if (!WholeNumber(text.left(2), month))
        return Verdict::fail(QStringLiteral("Reg Month not numeric"));
    if (month < 1 || month > 12)
        return Verdict::fail(QStringLiteral("Reg Month not 01-12"));
    return Verdict::pass();
}

Verdict ValidateRegNum(const QString& cell, bool commentRow)
{
    const QString text = cell.trimmed();
    if (hasWildcard(text)) {
        const Verdict w = ValidateWildCards(text, commentRow);
        return w.ok ? Verdict::pass() : failWith(QStringLiteral("Invalid wildchar in Regnum"), w);
    }
    if (text.isEmpty())
        return Verdict::pass();
    // The length is tested before the characters.
    if (text.size() > 5 || text.size() < 2)
        return Verdict::fail(QStringLiteral("Regnum is usually 2 to 5 chars"));
    if (!allIn(text.toUpper(), QStringLiteral("/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"), Qt::CaseInsensitive))
        return Verdict::fail(QStringLiteral("Unusual char in Reg"));
    // A leading zero is refused: "012" fails.
    if (text.at(0) == QLatin1Char('0'))
        return Verdict::fail(QStringLiteral("Unusual First char - ") + text.at(0));
    return Verdict::pass();
}

Verdict ValidateMonth(const QString& cell, bool commentRow)
{
    const QString text = cell.trimmed().toUpper();
    // Fewer than three characters pass unchecked, wildcards included.
    if (text.size() < 3)
        return Verdict::pass();
    if (hasWildcard(text)) {
        const Verdict w = ValidateWildCards(text, commentRow);
        return w.ok ? Verdict::pass() : failWith(QStringLiteral("Invalid wildcard"), w);
    }
    // Case is ignored because the text was upper-cased; longer texts such as "JANUARY" match no
    // name and are refused.
    for (int i = 0; i < kMonthNames.size(); i += 3) {
        if (text == kMonthNames.mid(i, 3))
            return Verdict::pass();
    }
    return Verdict::fail(QStringLiteral("Unknown Month"));
}

Verdict ValidatePage(const QString& cell, bool commentRow)
{
    const Verdict w = ValidateWildCards(Compact(cell).trimmed(), commentRow);
    // Only the wildcard check applies; a failure carries the syntax error with an empty reason.
    return w.ok ? Verdict::pass() : failWith(QString(), w);
}

Verdict ValidateSource(const QString& cell, bool commentRow)
{
    const QString text = cell.trimmed();
    const Verdict w = ValidateWildCards(text, commentRow);
    if (!w.ok)
        return failWith(QStringLiteral("Invalid wildchar in Source"), w);
    // The wildcard check runs on every text, and after it the first character must be A to Z:
    // "*Parish" or "smith" is refused, the empty text passes.
    if (text.isEmpty() || (text.at(0) >= QLatin1Char('A') && text.at(0) <= QLatin1Char('Z')))
        return Verdict::pass();
    return Verdict::fail(QStringLiteral("Source normally starts with an uppercase letter"));
}

Verdict ValidateNameWildcards(const QString& cell, int fieldCode, bool commentRow)
{
    const Verdict w = ValidateWildCards(cell.trimmed(), commentRow);
    if (w.ok)
        return Verdict::pass();
    // Every field code other than fcSpouse gets the mother message.
    return failWith(fieldCode == fcSpouse ? QStringLiteral("Invalid wildchar in Spouse")
                                          : QStringLiteral("Invalid wildchar in mother"),
                    w);
}

namespace {

// The characters a column allows, as a lookup by character code; every allowed character is below 256.
struct AllowedChars
{
    explicit AllowedChars(const QString& chars)
    {
        for (const QChar c : chars)
            allowed[c.unicode()] = true;
    }
    // Codes of 256 and above are never allowed, so the lookup stays inside the table.
    bool has(QChar c) const { return c.unicode() < 256 && allowed[c.unicode()]; }
    std::array<bool, 256> allowed{};
};

const AllowedChars& allowedChars(int fieldCode)
{
    // Each table is built once, on the first call, and shared by every later one.
    static const AllowedChars district(kWild + kBase + QStringLiteral("&/()"));
    static const AllowedChars code(kWild + kBase);
    static const AllowedChars page(kWild + kBase + QStringLiteral("/"));
    static const AllowedChars age(kWild + kBase + QStringLiteral("()"));
    static const AllowedChars digits(kWild + QStringLiteral("0123456789"));
    static const AllowedChars reg(kWild + QStringLiteral("1234567890."));
    static const AllowedChars regNum(
        kWild + QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890"));
    static const AllowedChars names = [] {
        QString set = kWild + kBase;
        // Name columns also allow the Latin-1 codes 192 to 255: the accented letters plus × and ÷.
        for (char16_t c = 192; c <= 255; ++c)
            set += QChar(c);
        return AllowedChars(set);
    }();
    switch (fieldCode) {
    case fcDistrict:
        return district;
    case fcVol:
    case fcDistNum:
        return code;
    case fcPage:
        return page;
    case fcAaD:
        return age;
    case fcEntry:
    case fcDoR:
        return digits;
    case fcReg:
        return reg;
    case fcRegNum:
        return regNum;
    // Any other field, surnames and forenames included, uses the name table.
    default:
        return names;
    }
}

} // namespace

bool CheckForOddChars(const QString& sText, int fieldCode, bool ignoreOdd)
{
    // With ignoreOdd nothing is reported; otherwise true means at least one character outside the
    // column's set.
    if (ignoreOdd)
        return false;
    // Only surrounding blanks are trimmed; inner blanks are checked, and kBase allows the blank.
    const QStringView t = QStringView(sText).trimmed();
    if (fieldCode == fcForenames && (t.compare(QLatin1String("(FEMALE)"), Qt::CaseInsensitive) == 0 ||
                                     t.compare(QLatin1String("(MALE)"), Qt::CaseInsensitive) == 0))
        return false;
    const AllowedChars& set = allowedChars(fieldCode);
    return std::any_of(t.begin(), t.end(), [&set](QChar c) { return !set.has(c); });
}

QString ConvertName(const QString& sName, int fieldCode, const CaseOptions& options)
{
    if (sName.isEmpty())
        return QString();
    // A first "#" or "+" keeps the text exactly as typed.
    if (sName.at(0) == QLatin1Char('#') || sName.at(0) == QLatin1Char('+'))
        return sName;
    // Name case comes first, then the field's code: "smith" becomes "Smith", and with surnameCase
    // "U" it becomes "SMITH".
    const QString named = nameCase(sName);
    switch (fieldCode) {
    case fcSurname:
        return byCaseCode(named, options.surnameCase);
    case fcSpouse:
        return byCaseCode(named, options.spouseCase);
    case fcMother:
        return byCaseCode(named, options.motherCase);
    case fcForenames:
        return byCaseCode(named, options.forenameCase);
    case fcDoB:
        return byCaseCode(named, options.dobCase);
    case fcSource:
        return byCaseCode(named, options.sourceCase);
    case fcDistrict: {
        const auto comma = named.lastIndexOf(QLatin1Char(','));
        // With volInDist and a comma, the part up to and including the last comma takes the
        // district case and the rest is always upper-cased: "st giles,2a" becomes "St Giles,2A".
        // districtUpper wins over districtLower.
        const bool split = options.volInDist && comma >= 0;
        QString district = split ? named.left(comma + 1) : named;
        if (options.districtUpper)
            district = district.toUpper();
        else if (options.districtLower)
            district = district.toLower();
        // A comma at the very end leaves only the district part.
        if (split && comma + 1 < named.size())
            return district + named.mid(comma + 1).toUpper();
        return district;
    }
    default:
        return named;
    }
}

int CountOccurance(const QString& sText, const QString& sChar)
{
    if (sChar.isEmpty())
        return 0;
    int n = 0;
    // The search resumes one past each match, so overlapping matches count: "aa" in "aaa" gives 2.
    for (auto at = sText.indexOf(sChar); at >= 0; at = sText.indexOf(sChar, at + 1))
        ++n;
    return n;
}

bool NotNegative(const QString& text)
{
    // Only a "-" followed by more text counts as negative: "-5" gives false, "-" and the empty
    // text give true.
    return !(text.startsWith(QLatin1Char('-')) && text.size() > 1);
}

} // namespace FieldValidators
