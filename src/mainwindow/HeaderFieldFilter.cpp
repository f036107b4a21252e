#include "HeaderFieldFilter.h"

#include "CommonRoutines.h"
#include "clsEvents.h"

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isAsciiUpper(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool isAsciiLower(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

} // namespace

HeaderFieldFilter::HeaderFieldFilter(Kind kind, QObject* parent) : QValidator(parent), m_kind(kind) {}

QChar HeaderFieldFilter::Accept(Kind kind, QChar c)
{
    switch (kind) {
    case Year:
    case Batch:
        return isAsciiDigit(c) ? c : QChar();
    case Page:
        return isAsciiDigit(c) || isAsciiUpper(c) || isAsciiLower(c) ? c : QChar();
    case PageLetter:
        if (isAsciiLower(c))
            return c.toUpper();
        return isAsciiUpper(c) ? c : QChar();
    case SubmitterID:
        return isAsciiDigit(c) || isAsciiUpper(c) || isAsciiLower(c) || c == QLatin1Char('-') ||
                       c == QLatin1Char('_')
                   ? c
                   : QChar();
    case FreeText:
        // Control characters (line ends and tabs among them) and the double quote, which would break the
        // comma-separated header lines, stay out; surrogate halves pass so that any character can be typed.
        if (c == QLatin1Char('"') || c.category() == QChar::Other_Control)
            return QChar();
        return c;
    }
    return QChar();
}

int HeaderFieldFilter::Apply(Kind kind, QString& text, int* pos)
{
    int refused = 0;
    QString kept;
    kept.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = Accept(kind, text.at(i));
        if (c.isNull()) {
            ++refused;
            if (pos && i < *pos)
                --*pos;
            continue;
        }
        kept.append(c);
    }
    text = kept;
    if (pos && *pos > text.size())
        *pos = text.size();
    return refused;
}

QValidator::State HeaderFieldFilter::validate(QString& input, int& pos) const
{
    if (Apply(m_kind, input, &pos) > 0 && !appEvents().NoEvents())
        BeepIfOn();
    return Acceptable;
}
