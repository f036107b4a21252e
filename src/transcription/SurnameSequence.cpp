#include "SurnameSequence.h"

#include "WildcardSyntax.h"

#include <array>

namespace SurnameSequence {

namespace {

// Replacements for single-byte codes 192 to 255, one character per code.
const QString kFoldTable = QStringLiteral("AAAAAAACEEEEIIIIDNOOOOO OUUUUY  aaaaaaaceeeeiiiionooooo ouuuuyyz");

// Cuts a name before its first wildcard. Returns false when the name starts with one.
bool cutAtWildcard(QString& name, bool& cut)
{
    const int w = WildcardSyntax::WildPosition(name);
    if (w == 1)
        return false;
    if (w > 1) {
        name = name.left(w - 1);
        cut = true;
    }
    return true;
}

bool isMarked(const QString& name)
{
    return name.startsWith(QLatin1Char('#')) || name.startsWith(QLatin1Char('+'));
}

// The folded forenames, in upper case, are a sex rather than a name.
bool isSex(const QString& folded)
{
    return folded.compare(QLatin1String("FEMALE"), Qt::CaseInsensitive) == 0 ||
           folded.compare(QLatin1String("MALE"), Qt::CaseInsensitive) == 0;
}

// A name that folding leaves as it is: letters, blanks where they are kept (single ones, inside the name),
// and a leading "#" or "+". Most names are such names.
bool foldsToItself(const QString& text, bool dropBlanks)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            continue;
        if (c == u' ' && !dropBlanks && i > 0 && i + 1 < n && text.at(i + 1) != QLatin1Char(' '))
            continue;
        if ((c == u'#' || c == u'+') && i == 0)
            continue;
        return false;
    }
    return true;
}

} // namespace

namespace {

QString foldAnew(const QString& text, bool dropBlanks)
{
    const QString s = WildcardSyntax::Compact(text).trimmed();
    // Most names keep every character as it is: then the name itself is the result.
    bool unchanged = true;
    for (qsizetype i = 0; i < s.size() && unchanged; ++i) {
        const char16_t c = s.at(i).unicode();
        unchanged = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c == u' ' && !dropBlanks) ||
                    ((c == u'#' || c == u'+') && i == 0);
    }
    if (unchanged)
        return s;
    // Every character gives at most one: the result is written straight into a buffer of the text's size.
    QString out(s.size(), Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    qsizetype n = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            to[n++] = c;
        else if (c == u' ') {
            if (!dropBlanks)
                to[n++] = c;
        } else if (c == u'#' || c == u'+') {
            if (i == 0)
                to[n++] = c;
        } else if (c >= 192 && c <= 255) {
            to[n++] = kFoldTable.at(c - 192).unicode();
        }
    }
    out.truncate(n);
    return out;
}

} // namespace

QString FoldName(const QString& text, bool dropBlanks)
{
    if (foldsToItself(text, dropBlanks))
        return text;
    // The sequence check folds each name twice, as its row's name and as the name of the row above the next
    // row: the last few results are kept, and a name equal to a kept one is not folded again.
    struct Folded
    {
        QString in;
        bool dropBlanks = false;
        QString out;
    };
    thread_local std::array<Folded, 4> recent;
    thread_local size_t next = 0;
    for (const Folded& f : recent)
        if (!f.in.isNull() && f.dropBlanks == dropBlanks && f.in.size() == text.size() &&
            (f.in.constData() == text.constData() || f.in == text))
            return f.out;
    QString out = foldAnew(text, dropBlanks);
    recent[next] = {text, dropBlanks, out};
    next = (next + 1) % recent.size();
    return out;
}

namespace {

// The order of the first n characters of two folded names, compared in upper case. Folded names hold ASCII
// only, so upper case is the ASCII one.
int compareUpper(const QString& a, const QString& b, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a.at(i).unicode();
        char16_t y = b.at(i).unicode();
        if (x >= u'a' && x <= u'z')
            x = static_cast<char16_t>(x - 32);
        if (y >= u'a' && y <= u'z')
            y = static_cast<char16_t>(y - 32);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// Whether a sorts before b once both are in upper case (ASCII, as folded names are).
bool upperLess(const QString& a, const QString& b)
{
    const int order = compareUpper(a, b, qMin(a.size(), b.size()));
    return order != 0 ? order < 0 : a.size() < b.size();
}

} // namespace

bool InSequence(const QString& surname, const QString& forenames, const QString& prevSurname,
                const QString& prevForenames)
{
    if (QStringView(surname).trimmed().isEmpty() || isMarked(surname))
        return true;
    QString s = surname;
    bool surnameCut = false;
    bool forenameCut = false;
    if (!cutAtWildcard(s, surnameCut))
        return true;
    s = FoldName(s, true);
    const int l1 = static_cast<int>(s.size());

    QString p = prevSurname;
    if (isMarked(p))
        return true;
    if (!cutAtWildcard(p, surnameCut))
        return true;
    p = FoldName(p, true);
    const int l2 = static_cast<int>(p.size());

    const int h = qMin(l1, l2);
    if (h == 0)
        return true;
    const int order = compareUpper(s, p, h);
    if (order < 0)
        return false;
    if (order > 0)
        return true;
    if (l1 < l2)
        return surnameCut;
    if (l1 > l2)
        return true;

    // The same surname: the forenames decide (only they are looked at, and only here).
    QString f = forenames;
    if (!cutAtWildcard(f, forenameCut))
        f.clear();
    f = FoldName(f, false);
    QString g = prevForenames;
    if (!cutAtWildcard(g, forenameCut))
        g.clear();
    g = FoldName(g, false);
    if (forenameCut) {
        const auto n = qMin(f.size(), g.size());
        f = f.left(n);
        g = g.left(n);
    }
    // Folded names are ASCII: their upper-case order and the sex words are compared in ASCII upper case.
    const QString uf = FoldName(f, false);
    const QString ug = FoldName(g, false);
    if (!uf.isEmpty() && !ug.isEmpty() && !surnameCut && upperLess(uf, ug))
        return isSex(uf) || isSex(ug);
    return true;
}

} // namespace SurnameSequence
