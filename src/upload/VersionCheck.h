#pragma once

#include "UploadNetwork.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

class Project;
class QNetworkAccessManager;
class QNetworkReply;

// Reads the latest published program version from the organisation's version page, "https://" + Site +
// "/addons/quillo/index.html": the text after the first "Quillo Version " (any case) up to the next "<".
// It shows nothing; the answer comes through VersionReady, exactly once per GetVersion, within the deadline:
// the version (at most 20 letters, digits and "."), or an empty text whenever anything went wrong.
class VersionCheck : public QObject
{
    Q_OBJECT
public:
    static inline const QString PagePath = QStringLiteral("/addons/quillo/index.html");
    static constexpr qint64 MaxPageBytes = 64 * 1024;

    VersionCheck(Project& project, const UploadNetwork& network, QObject* parent = nullptr);
    ~VersionCheck() override;

    // Starts reading the page; connect VersionReady first. A call while one is running is ignored.
    void GetVersion();

    // The version a page names, or an empty text.
    static QString VersionFromPage(const QString& page);

Q_SIGNALS:
    void VersionReady(const QString& version);

private:
    // Reads one page; a redirect leads to another call with the address it names.
    void Get(const QUrl& url);
    static bool IsRedirect(int status);
    void OnReadyRead();
    void OnFinished(QNetworkReply* reply);
    void Finish(const QString& version);

    Project& m_project;
    UploadNetwork m_net;
    QNetworkAccessManager* m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_page;
    QTimer m_deadline;
    int m_redirects = 0;
    bool m_running = false;
};
