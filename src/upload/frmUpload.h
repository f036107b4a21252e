#pragma once

#include "UploadNetwork.h"
#include "UploadRequest.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class Project;
class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QPlainTextEdit;
class QPushButton;

// The upload window: one exchange with the organisation's server, either sending the current batch file
// (UploadFile) or fetching the district list (GetDistrictFile). The send runs on the network manager's
// signals: it builds the request, follows redirects (https, the organisation's hosts, at most five), reads a
// reply of status 200 (CheckforCompletedata), sends again when the reply asks for it, installs a district
// list that came with a successful reply, and ends with exactly one UploadComplete; then the window closes
// and deletes itself. Cancel, or closing the window, ends the exchange as "Upload Cancelled".
class frmUpload : public QWidget
{
    Q_OBJECT
public:
    // The most redirects followed in one exchange, and the most switches to a new machine in one window.
    static constexpr int MaxRedirects = 5;
    static constexpr int MaxLinkChanges = 5;

    frmUpload(Project& project, const UploadNetwork& network, QWidget* owner = nullptr);
    ~frmUpload() override;

    // Loads the district list anew after a received list has been installed (Districts.Read_Districts).
    void setReloadDistricts(std::function<bool()> reload) { m_reload = std::move(reload); }

    // Fetches the district list; bIgnoreV asks for it whatever the version held ("XX").
    void GetDistrictFile(bool bIgnoreV);
    // Sends the current batch file (the save folder joined with the batch name).
    void UploadFile();

    // The closing text of most failure messages: where to send the log.
    QString ContactText() const;
    // True while an exchange is running (started and not yet complete).
    bool Busy() const { return m_started && !m_finished; }

Q_SIGNALS:
    // The outcome: bResult true on success; sReason the outcome message; sAsName the success message and
    // sInfoMsg the reply's information text (both only on success).
    void UploadComplete(bool bResult, const QString& sReason, const QString& sAsName,
                        const QString& sInfoMsg);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Steps of an exchange.
    bool CheckCredentials();
    void ResetSend();
    void Sendfile(const QString& localFile, const QString& user, const QString& password,
                  const QString& uploadName);
    void SendRequest();
    void OnReadyRead();
    void OnFinished(QNetworkReply* reply);
    void HandleRedirect(int status, const QByteArray& location);
    bool SwitchUploadLink(const QString& linkText);
    void NoResponse(const QString& errorText);
    // The reply parser (frmUploadReply.cpp).
    void CheckforCompletedata(const QString& uploadName);
    void HandleReason(const QString& code, const QString& errors, int errorCount, const QString& uploadName);
    void ParseError(int step);
    // Completion.
    void SendOk(const QString& message);
    void SendFail(const QString& message);
    void FinishUpload();
    void ReportFailed(const QString& message);
    void ReportOk(const QString& message, const QString& information);
    void UpCancel_Click();
    // Small helpers.
    void AddMonitorLine(const QString& text);
    void SetUploadStatus(const QString& text);
    void LogLine(const QString& text);
    void ErrorBox(const QString& text, int style);
    QString NowText() const;
    void SetTarget(const QString& host, int port);

    Project& m_project;
    UploadNetwork m_net;
    QNetworkAccessManager* m_manager = nullptr;
    std::function<bool()> m_reload;

    QPlainTextEdit* txtMonitor = nullptr;
    QLabel* lbStatus = nullptr;
    QPushButton* UpCancel = nullptr;

    // State of the window (see the exchange steps).
    QString m_targetHost;
    int m_targetPort = 443;
    bool m_download = false;
    bool m_ignoreVersion = false;
    QString m_versionToSend;
    bool m_resend = false;
    int m_linkChanges = 0;
    bool m_newLink = false;
    bool m_systemError = false;
    bool m_installed = false;
    QString m_replyText;
    QString m_receivedList;
    QString m_infoText;
    QString m_localFile;
    QString m_uploadName;
    UploadRequest m_request;
    int m_redirects = 0;
    // A 301 target or an accepted upload link, stored in the settings only when the exchange succeeds.
    bool m_storeTarget = false;
    QString m_storeSite;
    int m_storePort = 443;
    // The reply being received.
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    bool m_tooBig = false;
    // The outcome.
    bool m_result = false;
    QString m_message;
    QString m_successText;
    QString m_information;
    bool m_started = false;
    bool m_finished = false;
};
