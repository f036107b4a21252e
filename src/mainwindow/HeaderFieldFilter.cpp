/*
 * Applies the header form's character rules at three levels. Accept decides one character, Apply
 * runs it over a text and moves a cursor, and validate finds the part of an edit the user added.
 * validate then filters that part with Apply and cuts it to the limit. validate stores each result
 * in m_last, so every call compares against the previous accepted text.
 */
#include "HeaderFieldFilter.h"

#include "CommonRoutines.h"

#include <algorithm>

namespace {

// These tests cover ASCII ranges only, so digits and letters of other scripts are refused.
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

HeaderFieldFilter::HeaderFieldFilter(Kind kind, int limit, QObject* parent)
    : QValidator(parent), m_kind(kind), m_limit(limit)
{}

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

// For Year, text "1a2" with *pos 3 drops 'a' at index 1, which is before the cursor. *pos becomes
// 2, the text becomes "12" and 1 is returned.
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
    // A cursor past the end of the shortened text is pulled back to its end.
    if (pos && *pos > text.size())
        *pos = text.size();
    return refused;
}

QValidator::State HeaderFieldFilter::validate(QString& input, int& pos) const
{
    // Text set while bypassing is still recorded, so the next user edit is compared with it and
    // that text is never filtered itself.
    if (m_bypass || input == m_last) {
        m_last = input;
        return Acceptable;
    }
    // The change replaced the middle of the old text: keep what both share at the start and at the end.
    const int oldSize = int(m_last.size());
    const int newSize = int(input.size());
    int head = 0;
    while (head < oldSize && head < newSize && m_last.at(head) == input.at(head))
        ++head;
    int tail = 0;
    while (tail < oldSize - head && tail < newSize - head &&
           m_last.at(oldSize - 1 - tail) == input.at(newSize - 1 - tail))
        ++tail;
    // Example: m_last "12" and input "1x2" give head 1 and tail 1 (tail may not reach into the
    // shared head), so only "x" is filtered.
    QString added = input.mid(head, newSize - head - tail);
    int cursor = pos - head;
    const bool cursorInside = cursor >= 0 && cursor <= added.size();
    const int refused = Apply(m_kind, added, cursorInside ? &cursor : nullptr);
    if (m_limit > 0 && head + added.size() + tail > m_limit) {
        // The limit counts the kept head and tail as well, so a paste into a full box keeps none
        // of its characters.
        added.truncate(std::max(0, m_limit - head - tail));
        cursor = std::min(cursor, int(added.size()));
    }
    if (cursorInside)
        pos = head + cursor;
    else if (pos > head)
        pos -= refused;
    input = input.left(head) + added + input.right(tail);
    m_last = input;
    if (refused > 0)
        BeepIfOn();
    return Acceptable;
}
