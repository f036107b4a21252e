/*
 * Checks a multipart/form-data upload strictly and splits it into parts. parse first asks
 * boundaryOf for the boundary, which parseHeaderValue reads from the content type. Then parse
 * walks the body with one running position. It hands each part's header lines to parseHeaders,
 * which reuses parseHeaderValue, and cuts the part's content at the next CR LF delimiter. Each
 * check stops at the first fault with a message, and the caller's list of parts is filled only
 * once the whole body has passed.
 */
#include "MultipartForm.h"

#include <QPair>

namespace {

const QByteArray kCrLf = "\r\n";

// Space, ';', '=' and '"' are not token characters, so each of them ends a name or a bare value.
bool isTokenChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           QByteArray("!#$%&'*+-.^_`|~").contains(c);
}

// Empty text is never a token.
bool isToken(const QByteArray& text)
{
    if (text.isEmpty())
        return false;
    for (char c : text) {
        if (!isTokenChar(c))
            return false;
    }
    return true;
}

// The characters a boundary may hold.
bool isBoundaryChar(char c)
{
    // Unlike the token set, this alphabet holds space, '(', ')', ',', '/', ':', '=' and '?', so a
    // boundary containing any of them can only arrive quoted.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           QByteArray("'()+_,-./:=? ").contains(c);
}

// Only space and tab count; CR and LF inside a header line are refused by parseHeaders instead.
bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

QString quoted(const QByteArray& text)
{
    return QLatin1Char('"') + QString::fromUtf8(text) + QLatin1Char('"');
}

// A header value of the form: type *(";" name "=" (token / quoted-string)). Parameter names come back in
// lower case; a name given twice is an error.
struct HeaderValue
{
    // Everything before the first ';' or blank, lower-cased; it is not checked here and may be
    // empty.
    QByteArray type;
    // Kept in order of appearance; has and value scan the list, and value gives an empty array for
    // an absent name.
    QList<QPair<QByteArray, QByteArray>> parameters;

    bool has(const QByteArray& name) const
    {
        for (const auto& p : parameters) {
            if (p.first == name)
                return true;
        }
        return false;
    }
    QByteArray value(const QByteArray& name) const
    {
        for (const auto& p : parameters) {
            if (p.first == name)
                return p.second;
        }
        return QByteArray();
    }
};

// For example, ` multipart/form-data; boundary="a b"` gives the type "multipart/form-data" and one
// parameter ("boundary", "a b"). On a false return, *out may already hold the parameters read
// before the fault.
bool parseHeaderValue(const QByteArray& text, HeaderValue* out, QString* error)
{
    int pos = 0;
    const int n = int(text.size());
    auto skipSpace = [&] {
        while (pos < n && isSpace(text.at(pos)))
            ++pos;
    };
    skipSpace();
    const int typeStart = pos;
    // The type runs to the first ';' or blank, so any other byte, such as '/' or '=', is taken
    // into it.
    while (pos < n && text.at(pos) != ';' && !isSpace(text.at(pos)))
        ++pos;
    out->type = text.mid(typeStart, pos - typeStart).toLower();
    skipSpace();
    while (pos < n) {
        // After the type or a value, only ';' may follow once blanks are skipped; "text/plain x"
        // fails here.
        if (text.at(pos) != ';') {
            *error = QStringLiteral("unexpected text after %1 in %2").arg(quoted(out->type), quoted(text));
            return false;
        }
        ++pos;
        skipSpace();
        const int nameStart = pos;
        while (pos < n && isTokenChar(text.at(pos)))
            ++pos;
        const QByteArray name = text.mid(nameStart, pos - nameStart).toLower();
        // Catches "; =x" (no name) as well as "; name" and "; name x" (no '=').
        if (name.isEmpty() || pos >= n || text.at(pos) != '=') {
            *error = QStringLiteral("a parameter without a name or \"=\" in %1").arg(quoted(text));
            return false;
        }
        ++pos;
        QByteArray value;
        // Inside quotes a backslash takes the next byte as it is. A final backslash with nothing
        // after it is kept, the loop runs out, and the value counts as unclosed. An empty quoted
        // value such as "" is accepted.
        if (pos < n && text.at(pos) == '"') {
            ++pos;
            bool closed = false;
            while (pos < n) {
                const char c = text.at(pos++);
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && pos < n)
                    value += text.at(pos++);
                else
                    value += c;
            }
            if (!closed) {
                *error =
                    QStringLiteral("an unclosed quoted value of %1 in %2").arg(quoted(name), quoted(text));
                return false;
            }
        } else {
            // A bare value is one or more token characters. Whatever byte stops it must then be a
            // blank or ';' for the loop above to go on.
            const int valueStart = pos;
            while (pos < n && isTokenChar(text.at(pos)))
                ++pos;
            value = text.mid(valueStart, pos - valueStart);
            if (value.isEmpty()) {
                *error = QStringLiteral("no value for %1 in %2").arg(quoted(name), quoted(text));
                return false;
            }
        }
        // Names are already lower-cased, so "Name" and "name" count as the same parameter.
        if (out->has(name)) {
            *error = QStringLiteral("the parameter %1 twice in %2").arg(quoted(name), quoted(text));
            return false;
        }
        out->parameters.append({name, value});
        skipSpace();
    }
    return true;
}

// Reads the header lines of part `number` from `pos` up to and past the empty line that ends them.
bool parseHeaders(const QByteArray& body, const QByteArray& boundary, int number, int* pos,
                  MultipartForm::Part* part, QString* error)
{
    const QString which = QStringLiteral("part %1").arg(number);
    bool haveDisposition = false;
    bool haveType = false;
    for (;;) {
        // Lines are split only at CR LF, so a lone CR or LF stays inside the line and is refused
        // below. On success, *pos ends just past the empty line, at the start of the content.
        const int eol = int(body.indexOf(kCrLf, *pos));
        if (eol < 0) {
            *error = which + QStringLiteral("'s headers do not end with an empty line");
            return false;
        }
        const QByteArray line = body.mid(*pos, eol - *pos);
        *pos = eol + 2;
        if (line.isEmpty())
            break;
        if (line.contains('\r') || line.contains('\n')) {
            *error = which + QStringLiteral(" has a header line with a bare CR or LF: %1").arg(quoted(line));
            return false;
        }
        if (line.contains(boundary)) {
            *error = which + QStringLiteral(" holds the boundary in its headers: %1").arg(quoted(line));
            return false;
        }
        const int colon = int(line.indexOf(':'));
        // indexOf gives -1 when there is no colon; qMax keeps the count given to left() from going
        // negative.
        const QByteArray name = line.left(qMax(colon, 0)).toLower();
        if (colon <= 0 || !isToken(name)) {
            *error = which + QStringLiteral(" has a line that is not a header: %1").arg(quoted(line));
            return false;
        }
        HeaderValue value;
        // The value starts right after the colon; parseHeaderValue skips any leading blanks.
        if (!parseHeaderValue(line.mid(colon + 1), &value, error)) {
            *error = which + QStringLiteral(": ") + *error;
            return false;
        }
        if (name == "content-disposition") {
            if (haveDisposition) {
                *error = which + QStringLiteral(" has two Content-Disposition headers");
                return false;
            }
            haveDisposition = true;
            // The type was lower-cased, so "Form-Data" passes.
            if (value.type != "form-data") {
                *error = which + QStringLiteral(" is not form-data: %1").arg(quoted(line));
                return false;
            }
            for (const auto& p : value.parameters) {
                if (p.first != "name" && p.first != "filename") {
                    *error = which + QStringLiteral(" has the unknown parameter %1").arg(quoted(p.first));
                    return false;
                }
            }
            if (!value.has("name")) {
                *error = which + QStringLiteral(" has no name");
                return false;
            }
            // A missing filename reads as empty, so a part with filename="" looks the same as a
            // plain field.
            part->name = QString::fromUtf8(value.value("name"));
            part->fileName = QString::fromUtf8(value.value("filename"));
        } else if (name == "content-type") {
            if (haveType) {
                *error = which + QStringLiteral(" has two Content-Type headers");
                return false;
            }
            haveType = true;
            // Only the '/' is checked; the content type's parameters are accepted whatever they
            // are.
            if (!value.type.contains('/')) {
                *error = which + QStringLiteral(" has a content type that is not one: %1").arg(quoted(line));
                return false;
            }
        } else {
            *error = which + QStringLiteral(" has a header a form part may not carry: %1").arg(quoted(line));
            return false;
        }
    }
    if (!haveDisposition) {
        *error = which + QStringLiteral(" has no Content-Disposition header");
        return false;
    }
    return true;
}

} // namespace

// For example, `multipart/form-data; boundary=abc` yields "abc". Parameters other than boundary
// are not checked.
bool MultipartForm::boundaryOf(const QByteArray& contentType, QByteArray* boundary, QString* error)
{
    HeaderValue value;
    if (!parseHeaderValue(contentType, &value, error)) {
        *error = QStringLiteral("the content type: ") + *error;
        return false;
    }
    if (value.type != "multipart/form-data") {
        *error = QStringLiteral("the content type is not multipart/form-data: %1").arg(quoted(contentType));
        return false;
    }
    if (!value.has("boundary")) {
        *error = QStringLiteral("the content type names no boundary: %1").arg(quoted(contentType));
        return false;
    }
    const QByteArray b = value.value("boundary");
    // The flag is carried through the loop, so a single byte outside the alphabet is enough to
    // refuse the boundary.
    bool allowed = !b.isEmpty() && b.size() <= 70 && !b.endsWith(' ');
    for (char c : b)
        allowed = allowed && isBoundaryChar(c);
    if (!allowed) {
        *error = QStringLiteral("the boundary %1 is not 1 to 70 boundary characters").arg(quoted(b));
        return false;
    }
    *boundary = b;
    return true;
}

bool MultipartForm::parse(const QByteArray& contentType, const QByteArray& body, QList<Part>* parts,
                          QString* error)
{
    // Cleared first, so every false return leaves the list empty.
    parts->clear();
    QByteArray boundary;
    if (!boundaryOf(contentType, &boundary, error))
        return false;
    const QByteArray dashBoundary = "--" + boundary;
    // The delimiter owns the CR LF before "--boundary", so that CR LF never becomes part of a
    // part's content.
    const QByteArray delimiter = kCrLf + dashBoundary;
    // Tested before the opening check, so a body of just "--b--" reports that the form has no
    // parts.
    if (body.startsWith(dashBoundary + "--")) {
        *error = QStringLiteral("the form has no parts");
        return false;
    }
    if (!body.startsWith(dashBoundary + kCrLf)) {
        *error = QStringLiteral("the body does not start with %1 and CR LF").arg(quoted(dashBoundary));
        return false;
    }
    QList<Part> found;
    int pos = int(dashBoundary.size() + 2);
    // With boundary "b", the body "--b\r\nContent-Disposition: form-data;
    // name=\"x\"\r\n\r\n1\r\n--b--" starts at pos 5, reads headers naming x, cuts the content "1"
    // at the delimiter, and finds "--" with nothing after it, giving one part.
    for (int number = 1;; ++number) {
        if (pos >= body.size()) {
            *error = QStringLiteral("the body ends before the closing delimiter %1")
                         .arg(quoted(dashBoundary + "--"));
            return false;
        }
        Part part;
        if (!parseHeaders(body, boundary, number, &pos, &part, error))
            return false;
        // The first match ends the part, which is why a boundary inside the content is refused
        // below.
        const int end = int(body.indexOf(delimiter, pos));
        if (end < 0) {
            *error = QStringLiteral("part %1 is not ended by a delimiter: no closing %2")
                         .arg(number)
                         .arg(quoted(dashBoundary + "--"));
            return false;
        }
        part.body = body.mid(pos, end - pos);
        // Any occurrence is refused, even one that is not preceded by CR LF "--".
        if (part.body.contains(boundary)) {
            *error = QStringLiteral("part %1 holds the boundary in its content").arg(number);
            return false;
        }
        found.append(part);
        pos = end + int(delimiter.size());
        // Near the end of the body, mid() returns fewer than two bytes; that matches neither case
        // and fails below.
        const QByteArray after = body.mid(pos, 2);
        if (after == kCrLf) {
            pos += 2;
            continue;
        }
        if (after == "--") {
            const QByteArray rest = body.mid(pos + 2);
            // After the closing "--", only nothing or exactly one CR LF may follow.
            if (!rest.isEmpty() && rest != kCrLf) {
                *error = QStringLiteral("%1 byte(s) follow the closing delimiter").arg(rest.size());
                return false;
            }
            break;
        }
        *error =
            QStringLiteral("the delimiter after part %1 is followed by neither CR LF nor \"--\"").arg(number);
        return false;
    }
    *parts = found;
    return true;
}
