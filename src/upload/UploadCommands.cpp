/*
 * Runs the main window's send and download commands. SendBatch passes through a chain of checks,
 * any of which ends the command, saves the batch and calls StartExchange; DownloadDistricts asks
 * for confirmation and calls the same method. StartExchange opens an upload window, hides the main
 * window and starts the exchange. The window's UploadComplete signal brings control back to
 * UploadComplete, which shows the main window again and reports the outcome.
 */
#include "UploadCommands.h"

#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "GridControl.h"
#include "ListServices.h"
#include "Project.h"
#include "Prompter.h"
#include "Transcription.h"
#include "UploadHost.h"
#include "frmMessage.h"
#include "frmUpload.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The icon value passed to MyMsgBox for the confirmation.
constexpr int kQuestionIcon = 32514;

} // namespace

UploadCommands::UploadCommands(Project& project, Transcription& transcription, UploadHost& host,
                               const UploadNetwork& network, QObject* parent)
    : QObject(parent), m_project(project), m_t(transcription), m_host(host), m_net(network)
{}

void UploadCommands::SendBatch()
{
    if (m_host.CantUseMenues())
        return;
    // A copy of the batch as it stands, whatever happens next; the batch itself is not marked saved.
    if (!m_t.SaveCopy(true, SafetyCopyName))
        return;
    if (!m_t.TestForCredit(true))
        return;
    if (!m_host.CloseEntryBoxes()) {
        AppMsgBox(QStringLiteral("I can't upload a file with invalid fields - you must correct them first"),
                  Prompter::Critical, AppTitle);
        return;
    }
    // CheckFinalPageRow may add a row and save, so it runs only after the entry box was closed as
    // valid.
    if (!CheckFinalPageRow())
        return;

    QString text = QStringLiteral("This will Upload the file ") + m_project.BatchName() +
                   QStringLiteral(" To Rolvane.") + kCrLf;
    // The site line appears only when the site differs, ignoring case, from the default site.
    if (m_project.Site().compare(Project::DefaultSite(), Qt::CaseInsensitive) != 0)
        text += m_project.Site() + kCrLf;
    text += QStringLiteral("It will first Save the file.  Do you wish to continue?") + kCrLf;
    // Any result other than the Upload File caption cancels.
    if (MyMsgBox(text, kQuestionIcon, AppTitle, {UploadFileCaption, QStringLiteral("Cancel")}) !=
        UploadFileCaption)
        return;

    // Only a batch file that has just been written whole is sent.
    if (!m_t.SaveData(true, -10, QString()))
        return;
    // Invalid is read after the save, so the user can still choose to send a batch with errors.
    if (m_project.Invalid()) {
        const int answer =
            AppMsgBox(QStringLiteral("I've saved the file but errors were found.") + kCrLf +
                          QStringLiteral("I can still try to upload the file but Rolvane may reject it.") +
                          kCrLf + QStringLiteral("Would you like to try the upload anyway?"),
                      Prompter::Question + Prompter::YesNo, AppTitle);
        if (answer != Prompter::Yes)
            return;
    }
    StartExchange(false, false);
}

bool UploadCommands::CheckFinalPageRow()
{
    GridControl& g = m_t.grid();
    // At least three rows are kept: with five rows whose rows 3 and 4 are blank, both are deleted
    // and three remain.
    while (g.Rows() > 3 && m_t.IsRowBlank(g.Rows() - 1))
        m_t.DeleteRow(g.Rows() - 1);
    if (m_project.RandomFile())
        return true;
    // Column 1 of the last row is compared in upper case, so "+page,12" and "+Break" both pass.
    const QString last = g.TextMatrix(g.Rows() - 1, 1).toUpper();
    if (last.startsWith(QLatin1String("+PAGE")) || last.startsWith(QLatin1String("+BREAK")))
        return true;

    const int answer = AppMsgBox(
        QStringLiteral("The final row of your file should be a +PAGE,n (where n is the next page number)") +
            kCrLf + QStringLiteral("Would you like me to add this row for you?"),
        Prompter::Question + Prompter::YesNoCancel, AppTitle);
    // No still lets the upload go on, but only after a second question; Cancel or any other answer
    // stops it.
    if (answer == Prompter::No) {
        return AppMsgBox(QStringLiteral("You are STRONGLY advised to add this line before uploading.") +
                             kCrLf + QStringLiteral("Do you want to continue the upload without the line?"),
                         Prompter::Question + Prompter::YesNo, AppTitle) == Prompter::Yes;
    }
    if (answer != Prompter::Yes)
        return false;

    // The page row goes into the last row when it is blank, otherwise into a row added after it.
    if (!m_t.IsRowBlank(g.Rows() - 1))
        m_t.AddRow();
    int page = -1;
    QString letter;
    m_t.GetLastPageNumber(page, letter, 0);
    // The next page is the last page found plus one, with anything below 1 taken as 1, so a page
    // left at -1 gives page 2.
    const QString number = QString::number(qMax(page, 1) + 1);
    // Zeros pad the number to the project's page-number length, at most four: a length of 4 and
    // page 8 give "+PAGE,0008".
    const int zeros = qBound(0, m_project.PageNumberLength() - int(number.size()), 4);
    g.setTextMatrix(g.Rows() - 1, 1, QStringLiteral("+PAGE,") + QString(zeros, QLatin1Char('0')) + number);
    // The added row is saved at once; a failed save stops the upload.
    return m_t.SaveData(false, -10, QString());
}

void UploadCommands::DownloadDistricts(bool bIgnoreV)
{
    // Unsaved cell changes stop the download before any question is asked.
    if (m_t.changeMonitor().CellChanged()) {
        AppMsgBox(QStringLiteral("You must save your changes first"), Prompter::Exclamation, AppTitle);
        return;
    }
    const int answer =
        AppMsgBox(QStringLiteral("This will fetch the latest District File from the Rolvane Website.") +
                      kCrLf + QStringLiteral("Quillo does this automatically each time you upload a file") +
                      kCrLf + QStringLiteral("but you can do it now if you really want to.") + kCrLf +
                      QStringLiteral("Is this what you want to do?"),
                  Prompter::Question + Prompter::YesNo, AppTitle);
    if (answer != Prompter::Yes)
        return;
    StartExchange(true, bIgnoreV);
}

void UploadCommands::StartExchange(bool download, bool bIgnoreV)
{
    auto* form = new frmUpload(m_project, m_net, m_host.OwnerWindow());
    // m_upload is a QPointer, so CurrentUpload becomes null once the window is destroyed.
    m_upload = form;
    // Without a callback from setReloadDistricts, the window reloads through the shared district
    // list's Read_Districts.
    form->setReloadDistricts(m_reload ? m_reload : [] { return lists().Districts().Read_Districts(); });
    connect(form, &frmUpload::UploadComplete, this, &UploadCommands::UploadComplete);
    form->show();
    m_host.HideForm1();
    m_project.HidePickList();
    // Above a results window the save before it left open, and with the keyboard (its Cancel button).
    form->raise();
    form->activateWindow();
    if (download)
        form->GetDistrictFile(bIgnoreV);
    else
        form->UploadFile();
}

void UploadCommands::UploadComplete(bool bResult, const QString& sReason, const QString& sAsName,
                                    const QString& sInfoMsg)
{
    m_host.ShowForm1();
    m_project.ShowPickList();
    if (bResult) {
        // Message windows already open are closed first, so the new results window is shown on its
        // own.
        frmMessage::CloseAll();
        auto* results = new frmMessage(m_host.OwnerWindow());
        m_results = results;
        results->setResultText(QStringLiteral("Upload Successful"));
        results->setInfoText(sInfoMsg + sAsName);
        results->FlashIt();
        results->show();
        results->raise();
        // The info message is also stored as the user setting UploadInfo under Startup.
        SaveUserSetting(AppTitle, QStringLiteral("Startup"), QStringLiteral("UploadInfo"), sInfoMsg);
    } else {
        AppMsgBox(QStringLiteral("File Upload Failed.") + kCrLf + sReason, Prompter::Information, AppTitle);
    }
    // These run after a failure as well as a success.
    m_project.SetRegistryValues();
    m_host.Set_TextBox();
}
