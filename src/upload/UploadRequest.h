#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

// The request of one send to the server: a multipart POST to "/cgi/kvx-files.pl" with three headers, the
// form fields in the order they were added (a field removed and added again goes last) and, for an upload,
// the batch file as the part "content2". A fresh multipart body is built from it for every send.
class UploadRequest
{
public:
    static inline const QString Verb = QStringLiteral("POST");
    static inline const QString Path = QStringLiteral("/cgi/kvx-files.pl");
    static inline const QString ContentType = QStringLiteral("multipart/form-data");
    static inline const QString FilePartName = QStringLiteral("content2");
    static inline const QString DistrictsName = QStringLiteral("quillo/Districts.txt");

    // "quillo/Districts.txt:" followed by the version.
    static QString DataVersion(const QString& version);
    // "Quillo/" and the program's major, minor and revision numbers joined by ".".
    static QString UserAgent();

    // The three headers, in order: Connection, User-Agent, Accept.
    QList<QPair<QByteArray, QByteArray>> Headers() const;

    void AddField(const QString& name, const QString& value);
    // Removes every field of that name.
    void RemoveField(const QString& name);
    bool HasField(const QString& name) const;
    QString Field(const QString& name) const;
    const QList<QPair<QString, QString>>& Fields() const { return m_fields; }

    // The file part: its content and the file name it is sent under. Without one nothing but the fields
    // is sent (a district-list download).
    void SetFile(const QByteArray& contents, const QString& fileName);
    bool HasFile() const { return m_hasFile; }
    QString FileName() const { return m_fileName; }

    // The multipart body of the fields and the file part, and the content type that names its boundary.
    struct Body
    {
        QByteArray contentType;
        QByteArray bytes;
    };
    Body BuildBody() const;
    // Where BuildBody's boundaries come from: it takes them one after another until one appears in no part.
    // Random by default; a test hands in its own to choose what is proposed. An empty source restores the
    // default.
    using BoundarySource = std::function<QByteArray()>;
    void SetBoundarySource(BoundarySource source) { m_boundarySource = std::move(source); }
    // Sizes for the log: the number of fields and the file's bytes.
    int FileSize() const { return int(m_file.size()); }

private:
    QList<QPair<QString, QString>> m_fields;
    QByteArray m_file;
    QString m_fileName;
    bool m_hasFile = false;
    BoundarySource m_boundarySource;
};
