#pragma once

#include "UploadNetwork.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class Project;
class Transcription;
class UploadHost;
class frmMessage;
class frmUpload;

// The main window's two exchanges with the server and the handling of their outcome.
//
// Form1 owns one instance and calls SendBatch from "Send file to Rolvane" (mnuTransmit) and
// DownloadDistricts from "Download District File" (mnuDownloadDistrict, passing whether Ctrl and Alt were
// held, CAlt, which it then clears). Each opens a new upload window over the hidden main window; its
// completion brings the main window back and shows the outcome, on success in the results window.
class UploadCommands : public QObject
{
    Q_OBJECT
public:
    static inline const QString SafetyCopyName = QStringLiteral("SaveSafe.KVX");
    static inline const QString UploadFileCaption = QStringLiteral("Upload File");

    UploadCommands(Project& project, Transcription& transcription, UploadHost& host,
                   const UploadNetwork& network = UploadNetwork(), QObject* parent = nullptr);

    // Loads the district list anew after a list received from the server was installed.
    void setReloadDistricts(std::function<bool()> reload) { m_reload = std::move(reload); }
    void setNetwork(const UploadNetwork& network) { m_net = network; }

    // The send command: safety copy, credit line, entry box, final row, confirmation, save, upload.
    void SendBatch();
    // The download command; bIgnoreV asks for the list whatever the version held.
    void DownloadDistricts(bool bIgnoreV);
    // Before an upload: drops trailing blank rows and offers to end the batch with a page break. True when
    // the upload may go on.
    bool CheckFinalPageRow();

    // The upload window of the exchange running (myFrmUpload), and the results window shown last.
    frmUpload* CurrentUpload() const { return m_upload; }
    frmMessage* ResultsWindow() const { return m_results; }

public Q_SLOTS:
    // The completion of an exchange (the upload window's UploadComplete).
    void UploadComplete(bool bResult, const QString& sReason, const QString& sAsName,
                        const QString& sInfoMsg);

private:
    void StartExchange(bool download, bool bIgnoreV);

    Project& m_project;
    Transcription& m_t;
    UploadHost& m_host;
    UploadNetwork m_net;
    std::function<bool()> m_reload;
    QPointer<frmUpload> m_upload;
    QPointer<frmMessage> m_results;
};
