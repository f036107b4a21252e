// The upload window: its controls, the request, the send loop with its redirects and upload links, and the
// completion path. The reply parser is in frmUploadReply.cpp.
#include "frmUpload.h"

#include "Clock.h"
#include "CommonRoutines.h"
#include "DistrictInstaller.h"
#include "FileRoutines.h"
#include "Logging.h"
#include "Project.h"
#include "Prompter.h"
#include "SendOnceBody.h"
#include "UploadReply.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QUrl>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kCaption = QStringLiteral("Quillo - File Upload");
const QString kErrorTitle = QStringLiteral("Quillo Upload Error");

// Window and control placement in twips, as the window was drawn.
struct Place
{
    int left, top, width, height;
};
// Twips rectangles for the window and its three controls, turned into pixels by pixels() below.
constexpr Place kWindow{0, 0, 4110, 2775};
constexpr Place kMonitor{188, 120, 3735, 1575};
constexpr Place kStatus{570, 1800, 2970, 315};
constexpr Place kCancel{1680, 2280, 735, 375};

QRect pixels(const Place& p)
{
    return QRect(fTwipsToPixels(p.left, 0), fTwipsToPixels(p.top, 1), fTwipsToPixels(p.width, 0),
                 fTwipsToPixels(p.height, 1));
}

// A colour stored as blue-green-red.
QColor bgr(int value)
{
    // Example: 0xC0E0FF gives red 0xFF, green 0xE0 and blue 0xC0; the Cancel colour 0x8080FF gives
    // red 0xFF with green and blue at 0x80.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace

frmUpload::frmUpload(Project& project, const UploadNetwork& network, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_project(project), m_net(network)
{
    setObjectName(QStringLiteral("frmUpload"));
    // FinishUpload ends with close(), so after each exchange the window emits UploadComplete and
    // is then destroyed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    setFont(QFont(QStringLiteral("Times New Roman"), 10));
    setFixedSize(pixels(kWindow).size());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, bgr(0xC0E0FF));
    setPalette(pal);
    setAutoFillBackground(true);

    txtMonitor = new QPlainTextEdit(this);
    txtMonitor->setObjectName(QStringLiteral("txtMonitor"));
    txtMonitor->setReadOnly(true);
    txtMonitor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMonitor->setGeometry(pixels(kMonitor));

    lbStatus = new QLabel(this);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    lbStatus->setTextFormat(Qt::PlainText);
    lbStatus->setAlignment(Qt::AlignCenter);
    lbStatus->setFrameShape(QFrame::Box);
    lbStatus->setAutoFillBackground(true);
    QPalette white = lbStatus->palette();
    white.setColor(QPalette::Window, Qt::white);
    lbStatus->setPalette(white);
    lbStatus->setGeometry(pixels(kStatus));

    UpCancel = new QPushButton(QStringLiteral("Cancel"), this);
    UpCancel->setObjectName(QStringLiteral("UpCancel"));
    QPalette red = UpCancel->palette();
    red.setColor(QPalette::Button, bgr(0x8080FF));
    UpCancel->setPalette(red);
    UpCancel->setGeometry(pixels(kCancel));
    connect(UpCancel, &QPushButton::clicked, this, &frmUpload::UpCancel_Click);

    TileBackground(this);

    LogLine(QStringLiteral("Load frmUpload"));
    // A manager from the network settings is used if one is given; otherwise the window creates
    // and owns its own.
    m_manager = m_net.manager ? m_net.manager : new QNetworkAccessManager(this);
    // The wait cursor stays on until FinishUpload or closeEvent removes it.
    setCursor(Qt::WaitCursor);
}

frmUpload::~frmUpload()
{
    // The reply is disconnected before the abort, so none of its signals reaches an object that is
    // being destroyed.
    if (m_reply) {
        QNetworkReply* reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

// ---- Helpers ----

void frmUpload::AddMonitorLine(const QString& text)
{
    txtMonitor->appendPlainText(text);
    // Keeps the newest line in view. repaint draws it at once instead of waiting for the event
    // loop.
    txtMonitor->verticalScrollBar()->setValue(txtMonitor->verticalScrollBar()->maximum());
    txtMonitor->repaint();
}

void frmUpload::SetUploadStatus(const QString& text)
{
    lbStatus->setText(text);
    lbStatus->repaint();
}

void frmUpload::LogLine(const QString& text)
{
    WriteLog(text);
}

void frmUpload::ErrorBox(const QString& text, int style)
{
    AppMsgBox(text, style, AppTitle);
}

QString frmUpload::NowText() const
{
    return appClock().now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString frmUpload::ContactText() const
{
    // Adds a CR LF, the request to send the log file to SupportContact, and the project's data
    // folder on its own line.
    return kCrLf + QStringLiteral("Please send the file Quillo_Logging to ") + SupportContact + kCrLf +
           QStringLiteral("This can be found in:") + kCrLf + m_project.DataPath();
}

void frmUpload::SetTarget(const QString& host, int port)
{
    m_targetHost = host;
    m_targetPort = port;
}

// ---- Starting an exchange ----

bool frmUpload::CheckCredentials()
{
    // Each missing value is asked for in turn. A No, a cancelled box or a blank entry leaves it
    // empty and makes the check return false. The password is only looked at once a submitter is
    // set.
    if (m_project.Submitter().isEmpty()) {
        const int answer =
            AppMsgBox(QStringLiteral("You have not specified a Rolvane Submitter ID.") + kCrLf +
                          QStringLiteral("You must enter one to use the upload feature.") + kCrLf +
                          QStringLiteral("Would you like to enter one now?"),
                      Prompter::Question + Prompter::YesNo, AppTitle);
        if (answer == Prompter::Yes) {
            QString id;
            if (prompter().inputBox(QStringLiteral("Enter SubmitterID"), AppTitle, id) &&
                !id.trimmed().isEmpty())
                m_project.setSubmitter(id);
        }
        if (m_project.Submitter().isEmpty())
            return false;
    }
    if (m_project.Password().isEmpty()) {
        const int answer = AppMsgBox(QStringLiteral("You have not specified a Rolvane Password.") + kCrLf +
                                         QStringLiteral("You must enter one to use the upload feature.") +
                                         kCrLf + QStringLiteral("Would you like to enter one now?"),
                                     Prompter::Question + Prompter::YesNo, AppTitle);
        if (answer == Prompter::Yes) {
            QString password;
            if (prompter().passwordBox(QStringLiteral("Enter Password"), AppTitle, password) &&
                !password.trimmed().isEmpty())
                m_project.setPassword(password);
        }
        if (m_project.Password().isEmpty())
            return false;
    }
    return true;
}

void frmUpload::ResetSend()
{
    // Puts the state of one exchange back to its start. It runs once per exchange and not between
    // resends, so the redirect count and the current target carry over from one send to the next.
    m_resend = false;
    m_systemError = false;
    m_download = false;
    m_ignoreVersion = false;
    m_redirects = 0;
    m_storeTarget = false;
    m_receivedList.clear();
    m_infoText.clear();
    // This version is both the one sent in data_version and the one FinishUpload installs a
    // received district list under.
    m_versionToSend = m_project.DistrictVersion();
    // The target starts as the project's site and port; redirects and new upload links move it
    // later.
    SetTarget(m_project.Site().trimmed(), m_project.Port());
    LogLine(QStringLiteral("Uploading to Live ") + m_targetHost);
}

void frmUpload::UploadFile()
{
    // Each window runs at most one exchange; any later call to either entry point is ignored.
    if (m_started)
        return;
    m_started = true;
    LogLine(QStringLiteral("In Uploadfile"));
    m_download = false;
    // Recorded before CheckCredentials can fill in the missing values, so the raise below happens
    // only when a question was actually asked.
    const bool asking = m_project.Submitter().isEmpty() || m_project.Password().isEmpty();
    if (!CheckCredentials()) {
        AddMonitorLine(QStringLiteral("No ID Specified"));
        m_result = false;
        m_message = QStringLiteral("No ID Specified");
        FinishUpload();
        return;
    }
    if (asking) {
        // The questions belonged to the window that had the keyboard as they came up (the results window of
        // the save before, while this window's own activation was still on its way), and the window system
        // brought that window up with them and gave it the keyboard back as they closed. This window, with
        // its progress and its Cancel button, goes back on top.
        raise();
        activateWindow();
    }
    m_localFile = m_project.BatchPath(m_project.BatchName());
    ResetSend();
    m_uploadName = m_project.UploadName();
    // The file sent and the name it is sent under both come from the batch name: one that is not a plain
    // file name in the save folder is never used.
    if (m_localFile.isEmpty() || !Project::IsSafeBatchName(m_uploadName)) {
        const QString why =
            QStringLiteral("The batch name cannot be used as a file name; check the header with "
                           "Edit Header, then save and upload again");
        LogLine(why);
        AddMonitorLine(why);
        AppMsgBox(why, Prompter::Critical, AppTitle);
        m_result = false;
        m_message = why;
        FinishUpload();
        return;
    }
    LogLine(QStringLiteral("Sending File ") + m_localFile);
    LogLine(QStringLiteral("Uploadname=") + m_uploadName);
    AddMonitorLine(QStringLiteral("Sending File ") + m_uploadName);
    // Both the credentials and the version go to Sendfile as the project holds them now; Sendfile
    // trims them.
    Sendfile(m_localFile, m_project.Submitter(), m_project.Password(), m_uploadName);
}

void frmUpload::GetDistrictFile(bool bIgnoreV)
{
    if (m_started)
        return;
    m_started = true;
    ResetSend();
    // Set after ResetSend, which clears both this flag and m_download.
    m_ignoreVersion = bIgnoreV;
    AddMonitorLine(QStringLiteral("Started Get Districtfile"));
    m_download = true;
    m_localFile.clear();
    m_uploadName.clear();
    // A download carries no file part and no "file" field.
    Sendfile(QString(), m_project.Submitter(), m_project.Password(), QString());
}

void frmUpload::Sendfile(const QString& localFile, const QString& user, const QString& password,
                         const QString& uploadName)
{
    LogLine(QStringLiteral("Sendfile ") + localFile + QLatin1Char(' ') + NowText());
    // A new request for every exchange. The fields go in this order: UploadAgent, user, password,
    // file for an upload only, and data_version.
    m_request = UploadRequest();
    m_request.AddField(QStringLiteral("UploadAgent"), QStringLiteral("InterfaceVersion1.5"));
    m_request.AddField(QStringLiteral("user"), user.trimmed());
    m_request.AddField(QStringLiteral("password"), password.trimmed());
    SetUploadStatus(QStringLiteral("Connecting for Send"));
    if (!m_download)
        m_request.AddField(QStringLiteral("file"), uploadName);
    QString version = m_download ? QStringLiteral("??") : m_versionToSend.trimmed();
    if (m_ignoreVersion)
        version = QStringLiteral("XX");
    m_request.AddField(QStringLiteral("data_version"), UploadRequest::DataVersion(version));

    if (!m_download) {
        // The file is read once for the whole exchange: every send of it carries the same bytes.
        QFile file(localFile);
        QByteArray contents;
        // The read counts only if the file opens and readAll leaves no error; a failure ends the
        // exchange through SendFail before anything goes over the network.
        bool read = file.open(QIODevice::ReadOnly);
        if (read) {
            contents = file.readAll();
            read = file.error() == QFileDevice::NoError;
        }
        if (!read) {
            SendFail(QStringLiteral("Failed adding file") + kCrLf + file.errorString());
            return;
        }
        m_request.SetFile(contents, QFileInfo(localFile).fileName());
    }
    txtMonitor->clear();
    SendRequest();
}

// ---- The send loop ----

void frmUpload::SendRequest()
{
    // Every send builds the URL again from the current target and builds a new body with a fresh
    // boundary, so a resend after a redirect reaches the new host with the same fields and file.
    if (m_finished)
        return;
    // Cleared here, so only this send's outcome can ask for another send.
    m_resend = false;
    SetUploadStatus(QString());
    SetUploadStatus(QStringLiteral("Starting Upload"));
    LogLine(QString(60, QLatin1Char('*')));
    LogLine(QStringLiteral("Start of Send"));
    LogLine(QStringLiteral("Sending to ") + m_targetHost + QStringLiteral(" Port=") +
            QString::number(m_targetPort) + QStringLiteral(" ssl=1 ") + NowText());

    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(m_targetHost);
    url.setPort(m_targetPort);
    url.setPath(UploadRequest::Path);
    // What the log keeps of a request: never a field's value, so never the password.
    LogLine(UploadRequest::Verb + QLatin1Char(' ') + m_targetHost + QLatin1Char(':') +
            QString::number(m_targetPort) + UploadRequest::Path + QStringLiteral(", fields=") +
            QString::number(m_request.Fields().size()) + QStringLiteral(", file bytes=") +
            QString::number(m_request.HasFile() ? m_request.FileSize() : 0));
    if (m_finished)
        return;
    // An empty or invalid host ends the exchange through NoResponse, with no request made.
    if (!url.isValid() || m_targetHost.isEmpty()) {
        NoResponse(QStringLiteral("Invalid host name \"") + m_targetHost + QLatin1Char('"'));
        return;
    }

    QNetworkRequest request(url);
    request.setSslConfiguration(m_net.tlsConfiguration());
    // Redirects are handled by hand, so HandleRedirect checks every target before it is used.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(m_net.transferTimeoutMs);
    for (const auto& h : m_request.Headers())
        request.setRawHeader(h.first, h.second);

    // The buffer and the too-long flag start fresh for each send.
    m_body.clear();
    m_tooBig = false;
    const UploadRequest::Body body = m_request.BuildBody();
    request.setHeader(QNetworkRequest::ContentTypeHeader, body.contentType);
    QNetworkReply* reply = SendOnceBody::post(*m_manager, request, body.bytes);
    m_reply = reply;
    connect(reply, &QNetworkReply::readyRead, this, &frmUpload::OnReadyRead);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { OnFinished(reply); });
}

void frmUpload::OnReadyRead()
{
    QNetworkReply* reply = m_reply;
    if (!reply || m_tooBig || !reply->isOpen())
        return;
    // The room is one byte larger than the limit, and reading that extra byte proves the reply too
    // long. With exactly MaxReplyBytes held, room is 1; one more byte makes the size go over and
    // sets m_tooBig.
    const qint64 room = UploadReply::MaxReplyBytes + 1 - m_body.size();
    m_body += reply->read(qMax<qint64>(0, room));
    if (m_body.size() > UploadReply::MaxReplyBytes) {
        m_tooBig = true;
        // After the abort the reply still finishes, and OnFinished finds m_tooBig set.
        reply->abort();
    }
}

void frmUpload::OnFinished(QNetworkReply* reply)
{
    // Every reply that reaches this point is freed, the stale ones included.
    reply->deleteLater();
    if (reply != m_reply || m_finished)
        return;
    // Collects any bytes still waiting before the reply is judged.
    OnReadyRead();
    m_reply = nullptr;

    const QVariant statusValue = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusValue.isValid() ? statusValue.toInt() : 0;
    const QNetworkReply::NetworkError error = reply->error();
    LogLine(QStringLiteral("Reply from ") + m_targetHost + QLatin1Char(':') + QString::number(m_targetPort) +
            QStringLiteral(", status=") + QString::number(status) + QStringLiteral(", bytes=") +
            QString::number(m_body.size()));
    if (m_finished)
        return;

    // A reply whose connection broke before its end is no reply at all.
    const bool cutShort =
        error != QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError;
    // A reply that was too long is judged first, whatever its status.
    if (m_tooBig) {
        AddMonitorLine(QStringLiteral("No recognised response"));
        SendFail(QStringLiteral("There was no recognised response from Rolvane.  ") + QStringLiteral(" : ") +
                 ContactText());
    } else if (status > 0 && !cutShort) {
        LogLine(QStringLiteral("LastMethodSuccess 1, Statuscode=") + QString::number(status));
        // A 200 reply's bytes are decoded and handed to the reply parser together with the name
        // the file was sent under, which is empty for a district-list download.
        if (status == 200) {
            LogLine(QStringLiteral("After Send Http & Resp are set"));
            m_replyText = UploadReply::DecodeBody(m_body);
            CheckforCompletedata(m_uploadName);
        } else if (status == 301 || status == 302 || status == 307) {
            HandleRedirect(status, reply->rawHeader("Location"));
        } else {
            const QString text = QStringLiteral("Invalid response code, code=") + QString::number(status);
            LogLine(text);
            ErrorBox(text + ContactText(), Prompter::Critical);
            SendFail(QStringLiteral("Invalid response code ") + QString::number(status));
        }
    } else if (error == QNetworkReply::SslHandshakeFailedError) {
        // The client turned the server down (its certificate is not to be trusted).
        const QString text =
            QStringLiteral("Failure in Synchronous request") + kCrLf + reply->errorString() + ContactText();
        AddMonitorLine(text);
        ErrorBox(text, Prompter::Critical);
        SendFail(QStringLiteral("Failed Synchronousrequest") + kCrLf + text);
    } else {
        // Every other failure, including a reply with no status at all, is reported as a likely
        // connection problem.
        NoResponse(reply->errorString());
    }

    // When a handler above asked for another send and nothing has finished the exchange, the
    // request goes out again to the current target.
    if (m_resend && !m_finished)
        SendRequest();
}

void frmUpload::NoResponse(const QString& errorText)
{
    AddMonitorLine(QStringLiteral("No Internet Connection?"));
    LogLine(QStringLiteral("Resp is Nothing"));
    LogLine(QStringLiteral("httplasterrortext=") + errorText);
    const QString text =
        QStringLiteral("An error happened in the upload.") + kCrLf +
        QStringLiteral("These are often caused by a temporary internet problem.") + kCrLf +
        QStringLiteral(
            "Please check your internet, wait until you can browse to the Rolvane website, then try "
            "the upload again.") +
        kCrLf + QStringLiteral("If it still fails then") + ContactText();
    LogLine(text);
    // Brings the upload window forward before the error box opens.
    raise();
    AppMsgBox(text, Prompter::Critical, kErrorTitle);
    SendFail(QStringLiteral("Unknown error in Upload"));
}

void frmUpload::HandleRedirect(int status, const QByteArray& location)
{
    const QString where = QString::fromUtf8(location);
    // The count is raised before it is checked and is reset only by ResetSend, so every redirect
    // of the whole exchange counts towards MaxRedirects.
    if (++m_redirects > MaxRedirects) {
        AddMonitorLine(QStringLiteral("Too many redirects"));
        LogLine(QStringLiteral("Too many redirects"));
        SendFail(QStringLiteral("Too many redirects"));
        return;
    }
    // StrictMode rejects a loosely formed Location. A relative one has no host and is refused
    // below.
    const QUrl url(where.trimmed(), QUrl::StrictMode);
    LogLine(QStringLiteral("Redirected to ") + url.host() + QStringLiteral(", Code=") +
            QString::number(status) + QLatin1Char(' ') + NowText());
    if (m_finished)
        return;
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        ErrorBox(QStringLiteral("Received invalid redirect to non-https") + kCrLf +
                     QStringLiteral("invalid url was ") + where + ContactText(),
                 Prompter::Critical);
        SendFail(QStringLiteral("Non-https redirect"));
        return;
    }
    // A redirect would carry the password on to the next host, so only the organisation's domain
    // and its sub-domains are followed.
    if (!UploadReply::IsRolvaneHost(url.host())) {
        LogLine(QStringLiteral("Redirected to Non-Rolvane site"));
        ErrorBox(QStringLiteral("I've been redirected to what looks like a non-Rolvane site") + ContactText(),
                 Prompter::Critical);
        SendFail(QStringLiteral("Redirected to Non-Rolvane site"));
        return;
    }
    // A URL without a port goes to 443.
    SetTarget(url.host(), url.port(443));
    // Only a permanent redirect is remembered for the project; 302 and 307 move this exchange
    // alone.
    if (status == 301) {
        m_storeTarget = true;
        m_storeSite = m_targetHost;
        m_storePort = m_targetPort;
    }
    m_resend = true;
}

// Returns true when the link can be used: either it names the current target (no change) or a new
// target has been accepted. A false return comes after SendFail has already ended the exchange.
bool frmUpload::SwitchUploadLink(const QString& linkText)
{
    const QUrl url(linkText.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
        ErrorBox(QStringLiteral("Received incomplete Redirect") + kCrLf + linkText + kCrLf + ContactText(),
                 Prompter::Critical);
        SendFail(QStringLiteral("Incomplete Redirect"));
        return false;
    }
    if (url.scheme() != QLatin1String("https")) {
        ErrorBox(QStringLiteral("Received invalid redirect to non-https") + kCrLf +
                     QStringLiteral("Invalid url was ") + url.toString() + ContactText(),
                 Prompter::Critical);
        SendFail(QStringLiteral("Non-https redirect"));
        return false;
    }
    const QString host = url.host();
    const int port = url.port(443);
    // Makes "Upload.Rolvane.org.uk." and "upload.rolvane.org.uk" compare equal.
    auto bare = [](QString h) {
        h = h.trimmed().toLower();
        if (h.endsWith(QLatin1Char('.')))
            h.chop(1);
        return h;
    };
    if (bare(host) == bare(m_targetHost) && port == m_targetPort) {
        m_newLink = false;
        return true;
    }
    // A link hands the password to another machine: only the organisation's own are taken.
    if (!UploadReply::IsRolvaneHost(host)) {
        LogLine(QStringLiteral("Redirected to Non-Rolvane site"));
        ErrorBox(QStringLiteral("I've been redirected to what looks like a non-Rolvane site") + ContactText(),
                 Prompter::Critical);
        SendFail(QStringLiteral("Redirected to Non-Rolvane site"));
        return false;
    }
    // Counted across the window's single exchange; going over MaxLinkChanges fails it.
    ++m_linkChanges;
    m_newLink = true;
    if (m_linkChanges > MaxLinkChanges) {
        AddMonitorLine(QStringLiteral("Too Many Redirects"));
        m_newLink = false;
        m_resend = false;
        SendFail(
            QStringLiteral("I've been redirected to a new machine more than the maximum number of items.") +
            QStringLiteral(" : ") + ContactText());
        return false;
    }
    SetTarget(host, port);
    // The new target is only stored for the project if the exchange then succeeds.
    m_storeTarget = true;
    m_storeSite = host;
    m_storePort = port;
    AddMonitorLine(QStringLiteral("New Upload link, Site=") + host + QStringLiteral(", Port=") +
                   QString::number(port));
    return true;
}

// ---- Completion ----

void frmUpload::SendOk(const QString& message)
{
    if (m_finished)
        return;
    m_message = message;
    AddMonitorLine(QStringLiteral("SendOk ") + message);
    AddMonitorLine(QStringLiteral("Sent to ") + m_targetHost);
    // m_result stays true unless FinishUpload finds that a district-list download failed to
    // install.
    m_result = true;
    FinishUpload();
}

void frmUpload::SendFail(const QString& message)
{
    if (m_finished)
        return;
    AddMonitorLine(QStringLiteral("SendFail ") + message);
    m_result = false;
    m_message = message;
    FinishUpload();
}

void frmUpload::FinishUpload()
{
    // Only the first call does anything, whichever of SendOk, SendFail, Cancel or an early failure
    // made it.
    if (m_finished)
        return;
    m_finished = true;
    // Clears any pending resend, so OnFinished will not send again after this.
    m_resend = false;
    if (m_reply) {
        QNetworkReply* reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }

    // A received list is installed only after a successful exchange with no system error; a cancel
    // clears the list first.
    if (m_result && !m_receivedList.isEmpty() && !m_systemError) {
        DistrictInstaller installer(m_project, m_reload);
        QString why;
        if (installer.Install(m_receivedList, m_versionToSend, why)) {
            m_installed = true;
            m_message += kCrLf + QStringLiteral("I downloaded a new District File");
        } else {
            LogLine(QStringLiteral("District File not installed: ") + why);
            AddMonitorLine(DistrictInstaller::NotInstalledText);
            // A download that fails to install counts as a failure; an upload stays a success with
            // a note added.
            if (m_download) {
                m_result = false;
                m_message = DistrictInstaller::NotInstalledText;
            } else {
                m_message += kCrLf + DistrictInstaller::NotInstalledText;
            }
        }
    }
    if (m_result && m_storeTarget) {
        // A permanent redirect or a new upload link that led to success is where the next exchange goes.
        m_project.setSite(m_storeSite);
        m_project.setPort(m_storePort);
        // Every stored target passed an https check in HandleRedirect or SwitchUploadLink.
        m_project.setUseHttps(true);
        m_project.SetRegistryValues();
    }
    if (m_result)
        ReportOk(m_message, m_infoText);
    else
        ReportFailed(m_message);
    LogLine(QStringLiteral("End of Sendfile"));
    unsetCursor();
    // Emitted before close(). m_finished is already set, so closeEvent does not treat the close as
    // a cancel.
    Q_EMIT UploadComplete(m_result, m_message, m_successText, m_information);
    close();
}

void frmUpload::ReportFailed(const QString& message)
{
    SetUploadStatus(QStringLiteral("Failed "));
    AddMonitorLine(QStringLiteral("Upload Failed - ") + message);
    m_result = false;
    m_message = message;
}

void frmUpload::ReportOk(const QString& message, const QString& information)
{
    SetUploadStatus(QStringLiteral("Ok"));
    AddMonitorLine(QStringLiteral("Upload Ok - ") + message);
    // For a download a message box always appears: either the new list was installed or the user
    // already had the latest one.
    if (m_download) {
        if (m_installed) {
            const QString line = QStringLiteral("I've download a new version of the District File");
            AddMonitorLine(line);
            AppMsgBox(line, Prompter::Information, AppTitle);
        } else {
            AppMsgBox(QStringLiteral("You already have the latest District File"), Prompter::Information,
                      AppTitle);
        }
    } else if (m_installed) {
        AppMsgBox(QStringLiteral("I've downloaded a new version of the District File.") + kCrLf +
                      QStringLiteral("There is nothing that you need to do"),
                  Prompter::Information, AppTitle);
    }
    // These two values are the success text and information that UploadComplete carries.
    m_successText = message;
    m_result = true;
    m_information = information;
}

void frmUpload::UpCancel_Click()
{
    if (m_finished)
        return;
    AddMonitorLine(QStringLiteral("Upload Cancel Clicked"));
    LogLine(QStringLiteral("Upload Cancel Clicked"));
    if (m_finished)
        return;
    // Cleared so FinishUpload installs nothing that may already have been received.
    m_receivedList.clear();
    m_result = false;
    m_message = QStringLiteral("Upload Cancelled");
    FinishUpload();
}

void frmUpload::closeEvent(QCloseEvent* event)
{
    // Closing the window while an exchange is still running counts as Cancel; after the exchange
    // has finished it simply closes.
    if (m_started && !m_finished) {
        LogLine(QStringLiteral("Formupload Queryunload 0"));
        UpCancel_Click();
    }
    unsetCursor();
    event->accept();
}
