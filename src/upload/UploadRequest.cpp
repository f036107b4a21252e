#include "UploadRequest.h"

#include <QHttpMultiPart>
#include <QHttpPart>
#include <QNetworkRequest>

namespace {

// A value for a quoted-string parameter of a Content-Disposition header: quotes and line ends cannot end it
// early or start a header of their own.
QByteArray quotedParameter(const QString& value)
{
    QByteArray bytes = value.toUtf8();
    bytes.replace('"', "%22");
    bytes.replace('\r', "%0D");
    bytes.replace('\n', "%0A");
    return '"' + bytes + '"';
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
    for (const auto& f : m_fields) {
        if (f.first == name)
            return f.second;
    }
    return QString();
}

void UploadRequest::SetFile(const QByteArray& contents, const QString& fileName)
{
    m_file = contents;
    m_fileName = fileName;
    m_hasFile = true;
}

QHttpMultiPart* UploadRequest::BuildBody(QObject* parent) const
{
    auto* body = new QHttpMultiPart(QHttpMultiPart::FormDataType, parent);
    for (const auto& f : m_fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QByteArray("form-data; name=") + quotedParameter(f.first));
        part.setBody(f.second.toUtf8());
        body->append(part);
    }
    if (m_hasFile) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QByteArray("form-data; name=") + quotedParameter(FilePartName) +
                           QByteArray("; filename=") + quotedParameter(m_fileName));
        part.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
        part.setBody(m_file);
        body->append(part);
    }
    return body;
}
