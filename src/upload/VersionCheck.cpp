/*
 * Fetches one HTTPS page from the project's site and takes a version text from it, then reports
 * the result through VersionReady. GetVersion starts the deadline timer and the first request. Get
 * sends each request with redirects handled by hand, OnReadyRead gathers at most MaxPageBytes into
 * m_page, and OnFinished either parses the page, follows a redirect back through Get, or gives up.
 * Every outcome passes through Finish, which m_running guards so that the signal goes out once per
 * run; Finish also stops the timer and aborts any reply still open. Because m_reply is a QPointer,
 * OnFinished can tell a stale reply from the current one.
 */
#include "VersionCheck.h"

#include "Logging.h"
#include "Project.h"
#include "SendOnceBody.h"
#include "UploadReply.h"
#include "frmUpload.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

VersionCheck::VersionCheck(Project& project, const UploadNetwork& network, QObject* parent)
    : QObject(parent), m_project(project), m_net(network)
{
    // A manager handed in through the network settings is used as it is; otherwise this object
    // creates and owns one.
    m_manager = m_net.manager ? m_net.manager : new QNetworkAccessManager(this);
    m_deadline.setSingleShot(true);
    // Running out of time counts as finding nothing. A timeout that comes after the run has ended
    // is dropped by Finish's guard.
    connect(&m_deadline, &QTimer::timeout, this, [this] { Finish(QString()); });
}

VersionCheck::~VersionCheck()
{
    if (m_reply) {
        QNetworkReply* reply = m_reply;
        m_reply = nullptr;
        // The reply is disconnected before the abort, so no signal raised by aborting reaches an
        // object that is being destroyed.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

// Example: "...quillo version 2.4.1</b>" gives "2.4.1". "Quillo Version 2.4 beta<" gives an empty
// text, because the blank is neither a letter, a digit nor ".".
QString VersionCheck::VersionFromPage(const QString& page)
{
    static const QString marker = QStringLiteral("Quillo Version ");
    // Only the first marker counts, whatever its case; any later one is ignored.
    const int p = int(page.indexOf(marker, 0, Qt::CaseInsensitive));
    if (p < 0)
        return QString();
    const int from = p + int(marker.size());
    const int q = int(page.indexOf(QLatin1Char('<'), from));
    if (q < 0)
        return QString();
    const QString version = page.mid(from, q - from);
    if (version.isEmpty() || version.size() > 20)
        return QString();
    for (const QChar c : version) {
        // isLetterOrNumber alone would also accept accented or other non-ASCII letters, so the
        // range check narrows the test to ASCII.
        if (!c.isLetterOrNumber() || c.unicode() > 127) {
            if (c != QLatin1Char('.'))
                return QString();
        }
    }
    return version;
}

void VersionCheck::GetVersion()
{
    if (m_running)
        return;
    m_running = true;
    // The redirect count starts again for each run, and the deadline covers the whole run,
    // redirects included.
    m_redirects = 0;
    m_deadline.start(m_net.versionDeadlineMs);
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    // A blank Site leaves the host empty, and Get then finishes with nothing.
    url.setHost(m_project.Site().trimmed());
    url.setPort(443);
    url.setPath(PagePath);
    Get(url);
}

void VersionCheck::Get(const QUrl& url)
{
    if (url.host().isEmpty() || !url.isValid()) {
        // Answered from the event loop, as every other outcome is.
        QTimer::singleShot(0, this, [this] { Finish(QString()); });
        return;
    }
    QNetworkRequest request(url);
    request.setSslConfiguration(m_net.tlsConfiguration());
    // With manual redirects, every target passes through OnFinished's scheme and host checks
    // before it is requested.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The transfer timeout limits a stalled single request; the deadline timer still limits the
    // whole run.
    request.setTransferTimeout(m_net.versionDeadlineMs);
    // Cleared for each request, so the body of a redirect reply never comes before the real page.
    m_page.clear();
    QNetworkReply* reply = SendOnceBody::get(*m_manager, request);
    m_reply = reply;
    connect(reply, &QNetworkReply::readyRead, this, &VersionCheck::OnReadyRead);
    // Capturing the reply lets OnFinished ignore a reply that is no longer current.
    connect(reply, &QNetworkReply::finished, this, [this, reply] { OnFinished(reply); });
}

bool VersionCheck::IsRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

void VersionCheck::OnReadyRead()
{
    QNetworkReply* reply = m_reply;
    if (!reply || !reply->isOpen())
        return;
    // Reads no more than the room that is left, so m_page never grows past MaxPageBytes.
    m_page += reply->read(qMax<qint64>(0, MaxPageBytes - m_page.size()));
    if (m_page.size() >= MaxPageBytes) {
        // Enough: the marker stands near the top of a real page.
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
        Finish(VersionFromPage(UploadReply::DecodeBody(m_page)));
    }
}

void VersionCheck::OnFinished(QNetworkReply* reply)
{
    // Every reply that reaches this point is freed, the stale ones included.
    reply->deleteLater();
    if (reply != m_reply || !m_running)
        return;
    // Drains any bytes that are still unread; that can hit the cap and end the run, which the
    // check below catches.
    OnReadyRead();
    if (!m_running)
        return;
    m_reply = nullptr;
    const QVariant statusValue = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A reply with no HTTP status, such as a refused connection, is treated as status 0.
    const int status = statusValue.isValid() ? statusValue.toInt() : 0;
    const bool redirect = IsRedirect(status);
    // A redirect status can arrive with an error already set, so it goes on to the redirect
    // branch; any other error ends the run with nothing.
    if (reply->error() != QNetworkReply::NoError && !redirect) {
        Finish(QString());
        return;
    }
    // Only a 200 reply is parsed; other statuses such as 404 fall through to the empty Finish at
    // the end.
    if (status == 200) {
        Finish(VersionFromPage(UploadReply::DecodeBody(m_page)));
        return;
    }
    if (redirect) {
        // The page asked for is the one the Location names, whole: a relative one is taken from the address
        // it answered.
        const QUrl location(QString::fromUtf8(reply->rawHeader("Location")).trimmed(), QUrl::StrictMode);
        const QUrl url = location.isValid() ? reply->url().resolved(location) : QUrl();
        // The count is raised before the comparison, so the limit shared with the upload window is
        // the number of redirects followed. The target must be https and the organisation's domain
        // or one of its sub-domains.
        if (++m_redirects > frmUpload::MaxRedirects || location.isEmpty() || !url.isValid() ||
            url.scheme() != QLatin1String("https") || !UploadReply::IsRolvaneHost(url.host())) {
            Finish(QString());
            return;
        }
        // Get clears m_page and replaces m_reply for the new address.
        Get(url);
        return;
    }
    Finish(QString());
}

void VersionCheck::Finish(const QString& version)
{
    if (!m_running)
        return;
    // The flag is cleared first, so any re-entry from the abort below returns at once.
    m_running = false;
    m_deadline.stop();
    if (m_reply) {
        QNetworkReply* reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    WriteLog(QStringLiteral("GetVersion ") + (version.isEmpty() ? QStringLiteral("found none") : version));
    Q_EMIT VersionReady(version);
}
