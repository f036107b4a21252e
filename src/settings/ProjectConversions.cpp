/*
 * Converts settings text to and from numbers and dates. StrictNumber requires the whole trimmed
 * text to be a number: an &H/&O radix form, or a decimal read first with the C locale and then
 * with the system locale, optionally rounded halves-to-even, then range-checked. LeadingNumber
 * reads only a leading number after stripping all whitespace, giving 0 when there is none, and
 * TolerantInteger builds on it. NumberText writes fixed notation, and the date writers produce
 * day, English month abbreviation and year, which ReadDate accepts along with ISO dates.
 */
#include "ProjectConversions.h"

#include <QLocale>
#include <QRegularExpression>
#include <charconv>
#include <cmath>

namespace ProjectConversions {

namespace {

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

// Rounds to the nearest integer, halves to the even neighbour.
double roundEven(double v)
{
    return std::nearbyint(v); // the default rounding mode rounds halves to even
}

// "&H1F" / "&O17" prefixes; true when the text has one (value set, 0 for no digits).
bool radixNumber(const QString& text, double& value, bool wholeText)
{
    if (text.size() < 2 || text[0] != QLatin1Char('&'))
        return false;
    const QChar kind = text[1].toUpper();
    int base = kind == QLatin1Char('H') ? 16 : kind == QLatin1Char('O') ? 8 : 0;
    if (base == 0)
        return false;
    double v = 0;
    int i = 2;
    for (; i < text.size(); ++i) {
        // The digit's position in the hex table is its value, so a digit at or beyond the base
        // stops the scan; for example, "&O17" gives 1*8+7 = 15, while "&O18" stops at the 8.
        const int digit = QStringLiteral("0123456789ABCDEF").indexOf(text[i].toUpper());
        if (digit < 0 || digit >= base)
            break;
        v = v * base + digit;
    }
    // Whole-text mode rejects "&H" with no digits and any trailing characters, whereas leading
    // mode accepts "&H" as 0 and "&H1Fzz" as 31.
    if (wholeText && (i == 2 || i != text.size()))
        return false;
    value = v;
    return true;
}

int monthFromName(const QString& name)
{
    for (int m = 0; m < 12; ++m) {
        if (name.compare(QLatin1String(kMonths[m]), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String(kMonthNames[m]), Qt::CaseInsensitive) == 0)
            return m + 1;
    }
    // English names are tried first so they match in every locale; the system locale's short and
    // long names then allow localized month words.
    const QLocale sys = QLocale::system();
    for (int m = 1; m <= 12; ++m) {
        if (name.compare(sys.monthName(m, QLocale::ShortFormat), Qt::CaseInsensitive) == 0 ||
            name.compare(sys.monthName(m, QLocale::LongFormat), Qt::CaseInsensitive) == 0)
            return m;
    }
    return 0;
}

template <typename T> QString shortestFixed(T value)
{
    // Without a precision, to_chars gives the shortest text that round-trips, in fixed notation,
    // so 0.1 gives "0.1" and 1e20 gives all 21 digits; 400 bytes holds the longest fixed double.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc())
        return QString::number(double(value), 'g', 17);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

} // namespace

bool StrictNumber(const QString& text, double min, double max, bool integral, double& value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    double v = 0;
    if (!radixNumber(t, v, true)) {
        bool ok = false;
        // The C locale comes first so a dot decimal always parses; the system locale then allows
        // forms such as "1,5" where a comma is the decimal mark.
        v = QLocale::c().toDouble(t, &ok);
        if (!ok)
            v = QLocale::system().toDouble(t, &ok);
        if (!ok || !std::isfinite(v))
            return false;
    }
    // Rounding happens before the range check, so 2.5 becomes 2 and fails a minimum of 3.
    if (integral)
        v = roundEven(v);
    if (v < min || v > max)
        return false;
    value = v;
    return true;
}

double LeadingNumber(const QString& text)
{
    QString t = text;
    // Whitespace is removed everywhere, not only at the ends, so "1 234" reads as 1234.
    t.remove(QLatin1Char(' '));
    t.remove(QLatin1Char('\t'));
    t.remove(QLatin1Char('\n'));
    t.remove(QLatin1Char('\r'));
    double radix = 0;
    if (radixNumber(t, radix, false))
        return radix;
    // Accepts forms such as "12." and ".5", plus an exponent marked d or D that is turned into e
    // below, so "1d3x" gives 1000.
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?"));
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch())
        return 0;
    QString number = m.captured(0);
    number.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    bool ok = false;
    const double v = QLocale::c().toDouble(number, &ok);
    return ok && std::isfinite(v) ? v : 0;
}

bool TolerantInteger(const QString& text, int min, int max, int& value)
{
    // "7.5x" gives 7.5, which rounds to 8; text with no number gives 0, which passes whenever 0 is
    // in range.
    const double v = roundEven(LeadingNumber(text));
    if (v < min || v > max)
        return false;
    value = int(v);
    return true;
}

QString NumberText(double value)
{
    return shortestFixed(value);
}

QString NumberText(float value)
{
    return shortestFixed(value);
}

QString HeaderDate(const QDate& date)
{
    if (!date.isValid())
        return QString();
    // The day is unpadded and the year is zero-padded to four digits, a form that ReadDate's
    // second pattern parses back.
    return QStringLiteral("%1-%2-%3")
        .arg(date.day())
        .arg(QLatin1String(kMonths[date.month() - 1]))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString SettingsDate(const QDate& date)
{
    if (!date.isValid())
        return QString();
    // Same layout as HeaderDate but with slashes, which ReadDate also accepts as separators.
    return QStringLiteral("%1/%2/%3")
        .arg(date.day())
        .arg(QLatin1String(kMonths[date.month() - 1]))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QDate ReadDate(const QString& text)
{
    const QString t = text.trimmed();
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    QRegularExpressionMatch m = iso.match(t);
    if (m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    static const QRegularExpression dmy(
        QStringLiteral("^(\\d{1,2})[-/. ]+([^-/. \\d]+)\\.?[-/. ]+(\\d{4})$"));
    m = dmy.match(t);
    if (!m.hasMatch())
        return QDate();
    const int month = monthFromName(m.captured(2));
    if (month == 0)
        return QDate();
    return QDate(m.captured(3).toInt(), month, m.captured(1).toInt());
}

} // namespace ProjectConversions
