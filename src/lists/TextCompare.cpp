#include "TextCompare.h"

namespace TextCompare {

namespace {

QChar fold(QChar c, const LikeOptions& o)
{
    if (o.dashIsPercent && c == QLatin1Char('-'))
        c = QLatin1Char('%');
    return o.caseInsensitive ? c.toUpper() : c;
}

// Tests c against the list that starts after the "[" at pattern[start]. On success of the parse, end is set
// to the index of the closing "]"; false is returned with end = -1 when the list is not closed.
bool matchList(QChar c, QStringView pattern, qsizetype start, qsizetype& end, const LikeOptions& o)
{
    qsizetype i = start + 1;
    bool negate = false;
    if (i < pattern.size() && pattern[i] == QLatin1Char('!')) {
        negate = true;
        ++i;
    }
    const QChar fc = fold(c, o);
    bool found = false;
    bool first = true;
    for (; i < pattern.size(); ++i) {
        const QChar p = pattern[i];
        if (p == QLatin1Char(']') && !first) {
            end = i;
            return found != negate;
        }
        if (p == QLatin1Char(']') && first) {
            // "[]" is an empty list: it matches nothing (and "[!]" anything).
            end = i;
            return negate;
        }
        first = false;
        if (o.ranges && !o.dashIsPercent && i + 2 < pattern.size() && pattern[i + 1] == QLatin1Char('-') &&
            pattern[i + 2] != QLatin1Char(']')) {
            const QChar lo = fold(p, o);
            const QChar hi = fold(pattern[i + 2], o);
            if (fc >= lo && fc <= hi)
                found = true;
            i += 2;
            continue;
        }
        if (fold(p, o) == fc)
            found = true;
    }
    end = -1;
    return false;
}

// Checks once that every "[" of the pattern is closed, so the matcher can trust the lists.
bool listsClosed(QStringView pattern)
{
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != QLatin1Char('['))
            continue;
        qsizetype j = i + 1;
        if (j < pattern.size() && pattern[j] == QLatin1Char('!'))
            ++j;
        if (j < pattern.size() && pattern[j] == QLatin1Char(']')) {
            i = j;
            continue;
        }
        while (j < pattern.size() && pattern[j] != QLatin1Char(']'))
            ++j;
        if (j >= pattern.size())
            return false;
        i = j;
    }
    return true;
}

} // namespace

bool Like(QStringView value, QStringView pattern, const LikeOptions& o)
{
    if (!listsClosed(pattern))
        return false;
    qsizetype v = 0, p = 0;
    qsizetype starP = -1, starV = 0; // the last "*" seen and the value position it is trying
    while (v < value.size()) {
        bool step = false;
        if (p < pattern.size()) {
            const QChar pc = pattern[p];
            if (pc == QLatin1Char('*')) {
                starP = p++;
                starV = v;
                continue;
            }
            if (pc == QLatin1Char('?')) {
                step = true;
                ++p;
            } else if (pc == QLatin1Char('#')) {
                if (value[v] >= QLatin1Char('0') && value[v] <= QLatin1Char('9')) {
                    step = true;
                    ++p;
                }
            } else if (pc == QLatin1Char('[')) {
                qsizetype end = -1;
                if (matchList(value[v], pattern, p, end, o)) {
                    step = true;
                    p = end + 1;
                }
            } else if (fold(pc, o) == fold(value[v], o)) {
                step = true;
                ++p;
            }
        }
        if (step) {
            ++v;
            continue;
        }
        if (starP < 0)
            return false;
        p = starP + 1;
        v = ++starV;
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

bool TextLike(QStringView value, QStringView pattern)
{
    LikeOptions o;
    o.caseInsensitive = true;
    o.dashIsPercent = true;
    return Like(value, pattern, o);
}

} // namespace TextCompare
