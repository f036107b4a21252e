// The choice of the first batch, the big-text window's questions, the scan of the last run, and the header
// form while start-up or a new batch waits on it.

#include "QuilloApp.h"

#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "Districts.h"
#include "FileRoutines.h"
#include "Form1.h"
#include "Form1ScanLink.h"
#include "Logging.h"
#include "Project.h"
#include "Prompter.h"
#include "ScanOpener.h"
#include "ShowStatus.h"
#include "Transcription.h"
#include "clsEvents.h"
#include "clsVorsel.h"
#include "clsWorkFile.h"
#include "frmHeader.h"
#include "frmPopup1.h"

#include <QAction>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

int QuilloApp::popup(const QString& text, bool question, int colour)
{
    const int answer = prompter().popupBox(text, question, colour);
    if (answer == Prompter::Yes)
        bPopYes = true;
    else if (answer == Prompter::No)
        bPopYes = false;
    return answer;
}

bool QuilloApp::ChooseStartBatch()
{
    Transcription& t = *oTranscription;
    Project& p = *oProject;

    // 1. A work store left behind: the last run did not end cleanly.
    if (oWorkFile->WorkExists()) {
        const int answer = AppMsgBox(QStringLiteral("Your previous run of Quillo did not closedown properly. "
                                                    "Would you like me to try a recovery to that point?"),
                                     Prompter::YesNo | Prompter::Question, AppTitle);
        if (answer == Prompter::Yes) {
            popup(QStringLiteral("ERROR RECOVERY - QUILLO IS RELOADING THE LAST BATCH"), false,
                  frmPopup1::NoticeColour);
            const bool rebuilt = t.RestoreWorkfile();
            if (m_ended)
                return false;
            if (rebuilt) {
                oVorsel->YTQ(clsVorsel::YTQText(p));
                // The rebuilt batch counts as changed until it is saved.
                bRecovered = true;
                oChangeMonitor->Changed();
                SetOptionMenus();
                ShowStatus().ShowCodepage();
                return true;
            }
            WriteLog(QStringLiteral("Recovery from the work store failed; the store is kept"));
        } else {
            oWorkFile->DeleteWork();
        }
    }

    // 2. A batch file named on the command line.
    const QString command = m_commandLine.trimmed();
    if (!command.isEmpty() && command.toUpper() != QLatin1String("TRACEON")) {
        const bool loaded = t.Restore(m_commandLine);
        if (m_ended)
            return false;
        if (loaded) {
            if (!p.HeaderIsComplete())
                MainWindow->Edit_Header(true);
            return true;
        }
    }

    // 3. The batch of the last run, when the user wants to go on with it.
    p.setBatchName(p.BuildBatchName());
    p.GoToSaveDir();
    if (FileExists(p.BatchPath(p.BatchName()))) {
        oEvents->EventsOff();
        if (MainWindow)
            MainWindow->HideForm1();
        popup(QStringLiteral("Would you like to continue using batch ") + kCrLf + p.BatchName() +
                  QStringLiteral("?"),
              true, frmPopup1::NoticeColour);
        oEvents->EventsOn();
        if (bPopYes) {
            const bool loaded = t.Restore(QString());
            if (m_ended || !loaded)
                return false;
            if (!p.HeaderIsComplete())
                MainWindow->Edit_Header(true);
            if (!p.ScanFile().isEmpty())
                OfferReopenScan();
            SetOptionMenus();
            ShowStatus().ShowCodepage();
            return true;
        }
    }

    // 4. A new batch: the header form follows once the district list is in.
    if (oDistricts->Read_Districts())
        return false;
    RaiseError(rcDistrictsFailed, QString(), QString());
    EndProgram(rcDistrictsFailed);
    return false;
}

void QuilloApp::OfferReopenScan()
{
    Project& p = *oProject;
    const QString path = BuildPath(p.ScanPath(), p.ScanFile());
    if (!FileExists(path))
        return;
    popup(QStringLiteral("Would you like to Reopen Scan ") + kCrLf + p.ScanFile() + QStringLiteral(" ?"),
          true, frmPopup1::TealColour);
    if (bPopYes)
        OpenScan(path);
    else
        p.setScanFile(QString());
}

void QuilloApp::OpenScan(const QString& sPath)
{
    ScanOpener* opener = m_scanOpener ? m_scanOpener : static_cast<ScanOpener*>(oScanLink.get());
    if (opener && opener->OpenScan(sPath))
        return;
    // Without a viewer, or with a picture it could not load, the scan is forgotten.
    oProject->setScanOn(false);
    oProject->setScanFile(QString());
    if (QAction* item = MenuItem(QStringLiteral("mnuShowScanImage")))
        item->setText(QStringLiteral("Show Scan Image"));
}

void QuilloApp::WaitForHeaderForm()
{
    MainWindow->WaitForHeaderForm();
    if (frmHeader* form = MainWindow->myFrmHeader()) {
        form->raise();
        form->activateWindow();
    }
}

frmHeader* QuilloApp::myFrmHeader() const
{
    return MainWindow ? MainWindow->myFrmHeader() : nullptr;
}
