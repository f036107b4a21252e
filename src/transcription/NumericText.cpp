#include "NumericText.h"

#include <cmath>

namespace NumericText {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads a number from s starting at i: sign, digits, point, exponent. Returns the characters it took as a
// plain C-locale number text and whether it held at least one digit; i is left after the last character.
QString scanNumber(const QString& s, int& i, bool skipBlanks, bool& hadDigit)
{
    auto skip = [&] {
        while (skipBlanks && i < s.size() && (s.at(i) == QLatin1Char(' ') || s.at(i) == QLatin1Char('\t')))
            ++i;
    };
    QString out;
    hadDigit = false;
    skip();
    if (i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) {
        out += s.at(i++);
        skip();
    }
    bool point = false;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (isDigit(c)) {
            out += c;
            hadDigit = true;
        } else if (c == QLatin1Char('.') && !point) {
            out += c;
            point = true;
        } else {
            break;
        }
        ++i;
        skip();
    }
    if (hadDigit && i < s.size() && (s.at(i) == QLatin1Char('e') || s.at(i) == QLatin1Char('E'))) {
        int j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < s.size() && (s.at(j) == QLatin1Char('+') || s.at(j) == QLatin1Char('-')))
            exp += s.at(j++);
        const int digitsFrom = j;
        while (j < s.size() && isDigit(s.at(j)))
            exp += s.at(j++);
        if (j > digitsFrom) {
            out += exp;
            i = j;
        }
    }
    return out;
}

} // namespace

bool IsNumeric(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    int i = 0;
    bool hadDigit = false;
    scanNumber(t, i, false, hadDigit);
    return hadDigit && i == t.size();
}

double Val(const QString& text)
{
    int i = 0;
    bool hadDigit = false;
    const QString number = scanNumber(text, i, true, hadDigit);
    if (!hadDigit)
        return 0.0;
    bool ok = false;
    const double v = number.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

bool WholeNumber(const QString& text, int& value)
{
    // Plain digits, as in the district and name files' year and quarter fields, are read straight off:
    // the same value as the general reading below, without building and converting a number text.
    if (!text.isEmpty() && text.size() <= 9) {
        int n = 0;
        bool digits = true;
        for (const QChar c : text) {
            if (!isDigit(c)) {
                digits = false;
                break;
            }
            n = n * 10 + (c.unicode() - '0');
        }
        if (digits) {
            if (n > 32767)
                return false;
            value = n;
            return true;
        }
    }
    if (!IsNumeric(text))
        return false;
    const double v = std::nearbyint(Val(text)); // the default rounding mode rounds halves to even
    if (!(v >= -32768.0 && v <= 32767.0))
        return false;
    value = static_cast<int>(v);
    return true;
}

} // namespace NumericText
