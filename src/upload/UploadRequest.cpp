/*
 * Builds the multipart/form-data body of one request to the server. Fields are kept as ordered
 * name/value pairs, with an optional file part that always goes last. BuildBody turns them into
 * parts, picks a boundary that occurs in none of them, and frames each part with it. Field and
 * file names pass through quotedParameter so they stay inside their quotes. The boundary comes
 * from a source that can be set, or by default from the system random generator.
 */
#include "UploadRequest.h"

#include <QRandomGenerator>

namespace {

// A value for a quoted-string parameter of a Content-Disposition header: quotes and line ends cannot end it
// early or start a header of their own.
QByteArray quotedParameter(const QString& value)
{
    // Escapes in percent form keep every byte inside the quotes: the name a"b followed by CR
    // becomes "a%22b%0D", with its own enclosing quotes added at the end.
    QByteArray bytes = value.toUtf8();
    bytes.replace('"', "%22");
    bytes.replace('\r', "%0D");
    bytes.replace('\n', "%0A");
    return '"' + bytes + '"';
}

// A boundary no one would type: a fixed word and 128 random bits in hexadecimal.
QByteArray randomBoundary()
{
    // Two 64-bit draws are written in base 16 without padding, so the text after the fixed prefix
    // can hold fewer than 32 digits.
    return "quillo-boundary-" + QByteArray::number(QRandomGenerator::system()->generate64(), 16) +
           QByteArray::number(QRandomGenerator::system()->generate64(), 16);
}

} // namespace

QString UploadRequest::DataVersion(const QString& version)
{
    return DistrictsName + QLatin1Char(':') + version;
}

QString UploadRequest::UserAgent()
{
    return QStringLiteral("Quillo/%1.%2.%3")
        .arg(QUILLO_VERSION_MAJOR)
        .arg(QUILLO_VERSION_MINOR)
        .arg(QUILLO_VERSION_PATCH);
}

QList<QPair<QByteArray, QByteArray>> UploadRequest::Headers() const
{
    return {{"Connection", "Keep-Alive"}, {"User-Agent", UserAgent().toUtf8()}, {"Accept", "text/html"}};
}

void UploadRequest::AddField(const QString& name, const QString& value)
{
    m_fields.append({name, value});
}

void UploadRequest::RemoveField(const QString& name)
{
    // Walks backwards so that removeAt does not shift entries that have not been visited yet;
    // every entry with that name is removed, not only the first.
    for (int i = int(m_fields.size()) - 1; i >= 0; --i) {
        if (m_fields.at(i).first == name)
            m_fields.removeAt(i);
    }
}

bool UploadRequest::HasField(const QString& name) const
{
    for (const auto& f : m_fields) {
        if (f.first == name)
            return true;
    }
    return false;
}

QString UploadRequest::Field(const QString& name) const
{
    // The first field with that name wins, and names compare case-sensitively; an unknown name
    // gives a null QString.
    for (const auto& f : m_fields) {
        if (f.first == name)
            return f.second;
    }
    return QString();
}

void UploadRequest::SetFile(const QByteArray& contents, const QString& fileName)
{
    // A second call replaces both the contents and the name of the earlier file.
    m_file = contents;
    m_fileName = fileName;
    m_hasFile = true;
}

UploadRequest::Body UploadRequest::BuildBody() const
{
    struct Part
    {
        QByteArray headers;
        QByteArray body;
    };
    // Field parts come first, in the order they were added, and the file part comes last; each
    // part's header lines end in CR LF.
    QList<Part> parts;
    for (const auto& f : m_fields)
        parts.append({"Content-Disposition: form-data; name=" + quotedParameter(f.first) + "\r\n",
                      f.second.toUtf8()});
    if (m_hasFile)
        parts.append({"Content-Disposition: form-data; name=" + quotedParameter(FilePartName) +
                          "; filename=" + quotedParameter(m_fileName) +
                          "\r\nContent-Type: application/octet-stream\r\n",
                      m_file});

    // A boundary that no part holds.
    QByteArray boundary;
    // Draws again until a candidate occurs in no part's headers or body, so no part's bytes can be
    // read as a delimiter.
    for (;;) {
        // An empty std::function falls back to the random boundary.
        boundary = m_boundarySource ? m_boundarySource() : randomBoundary();
        bool inUse = false;
        for (const Part& p : parts)
            inUse = inUse || p.body.contains(boundary) || p.headers.contains(boundary);
        if (!inUse)
            break;
    }

    Body out;
    out.contentType = "multipart/form-data; boundary=\"" + boundary + '"';
    for (const Part& p : parts)
        out.bytes += "--" + boundary + "\r\n" + p.headers + "\r\n" + p.body + "\r\n";
    // The closing delimiter carries the two trailing dashes.
    out.bytes += "--" + boundary + "--\r\n";
    return out;
}
