#pragma once

#include "ResultsWindow.h"
#include "UploadCommands.h"
#include "UploadHost.h"
#include "UploadNetwork.h"
#include "frmMessage.h"
#include "frmUpload.h"

#include <QObject>
#include <QPointer>
#include <functional>

class Form1;
class Project;
class QAction;
class Transcription;

// Joins the upload code to the main window: the File menu gets "Send file to Rolvane" (mnuTransmit) and
// "Download District File" (mnuDownloadDistrict), the exchanges see the main window through UploadHost, and
// the main window shows a save's findings in the results window. Made once the main window exists; it must
// not outlive the window.
class Form1UploadLink : public QObject, public UploadHost, public ResultsWindow
{
    Q_OBJECT
public:
    Form1UploadLink(Form1& form, Project& project, Transcription& transcription,
                    const UploadNetwork& network = UploadNetwork());
    ~Form1UploadLink() override;
    Form1UploadLink(const Form1UploadLink&) = delete;
    Form1UploadLink& operator=(const Form1UploadLink&) = delete;

    UploadCommands& commands() { return m_commands; }
    // Loads the district list anew after a list from the server was installed.
    void setReloadDistricts(std::function<bool()> reload)
    {
        m_commands.setReloadDistricts(std::move(reload));
    }
    // The flag that Ctrl and Alt are held (CAlt), when another key preview keeps it (the scan viewer's);
    // until then this link watches the main window's keys for it itself. Null goes back to its own.
    void setCAlt(bool* flag);
    bool CAlt() const { return *m_cAlt; }

    // The menu handlers.
    void mnuTransmit_Click();
    void mnuDownloadDistrict_Click();

    // ---- UploadHost ----
    bool CantUseMenues() const override;
    QWidget* OwnerWindow() override;
    void HideForm1() override;
    void ShowForm1() override;
    void Set_TextBox() override;
    bool CloseEntryBoxes() override;

    // ---- ResultsWindow ----
    void ShowSaveResults(QWidget* owner, const QString& resultText, const QString& infoText) override;
    void FocusResultsButton() override;
    void CloseResults() override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QAction* addItem(const char* name, const QString& caption, void (Form1UploadLink::*run)());

    Form1& m_form;
    Transcription& m_t;
    UploadCommands m_commands;
    QPointer<frmMessage> m_saveReport;
    QPointer<QAction> m_transmit;
    QPointer<QAction> m_download;
    QPointer<QAction> m_separator;
    bool m_ownCAlt = false;
    bool* m_cAlt = &m_ownCAlt;
};
