// The choice of the first batch, the big-text window's questions, the scan of the last run, and the header
// form while start-up or a new batch waits on it.

#include "QuilloApp.h"

#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "Districts.h"
#include "FileRoutines.h"
#include "Form1.h"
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
            if (!p.HeaderIsComplete()) {
                t.bEditing = true;
                HeaderMode = 1;
                WaitForHeaderForm();
            }
            return true;
        }
    }

    // 3. The batch of the last run, when the user wants to go on with it.
    p.setBatchName(p.BuildBatchName());
    p.GoToSaveDir();
    if (FileExists(BuildPath(p.SavePath(), p.BatchName()))) {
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
            if (!p.HeaderIsComplete()) {
                t.bEditing = true;
                HeaderMode = 1;
                WaitForHeaderForm();
            }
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
    popup(QStringLiteral("Would you like to Reopen Scan ") + kCrLf + p.ScanFile() + QStringLiteral(" ?"), true,
          frmPopup1::TealColour);
    if (bPopYes)
        OpenScan(path);
    else
        p.setScanFile(QString());
}

void QuilloApp::OpenScan(const QString& sPath)
{
    if (m_scanOpener && m_scanOpener->OpenScan(sPath))
        return;
    // Without a viewer, or with a picture it could not load, the scan is forgotten.
    oProject->setScanOn(false);
    oProject->setScanFile(QString());
    if (QAction* item = MenuItem(QStringLiteral("mnuShowScanImage")))
        item->setText(QStringLiteral("Show Scan Image"));
}

void QuilloApp::WaitForHeaderForm()
{
    if (!myFrmHeader) {
        myFrmHeader = new frmHeader(*oProject, *oTranscription, *oDistricts, *oChangeMonitor, *oVorsel,
                                    *MainWindow);
        myFrmHeader->setAttribute(Qt::WA_DeleteOnClose, false);
        connect(myFrmHeader.data(), &frmHeader::HeaderFormFinished, this, &QuilloApp::HeaderFormFinished,
                Qt::QueuedConnection);
    }
    myFrmHeader->show();
    myFrmHeader->raise();
    myFrmHeader->activateWindow();
}

bool QuilloApp::newBatchAccepted()
{
    Transcription& t = *oTranscription;
    StartNewBatch();
    oWorkFile->SaveHeaderToWork();
    oWorkFile->SaveGridToWork();
    MainWindow->ShowForm1();
    oChangeMonitor->DataSaved();
    bRecovered = false;
    if (!t.SetupInputGrid()) {
        RaiseError(rcNoSaveExit, QString(), QString());
        EndProgram(rcNoSaveExit);
        return false;
    }
    t.AddLine1();
    oProject->SaveProject();
    ShowInputForm();
    return true;
}

void QuilloApp::HeaderFormFinished(int iResult)
{
    if (m_raised)
        return;
    Project& p = *oProject;
    Transcription& t = *oTranscription;
    HeaderResult = iResult;
    QString fileToOpen;
    if (frmHeader* form = myFrmHeader.data()) {
        fileToOpen = form->sFileToOpen();
        myFrmHeader = nullptr;
        form->Unload();
        form->deleteLater();
    }
    if (iResult == frmHeader::hrQuit) {
        RaiseError(rcNormalExit, QString(), QString());
        EndProgram(rcNormalExit);
        return;
    }
    switch (iResult) {
    case frmHeader::hrNewHeaderOk:
        if (!newBatchAccepted())
            return;
        break;
    case frmHeader::hrEditOk:
        // The completed header of a batch that never reached data entry (a recovered or loaded one): the
        // work store takes the new header and the batch carries on, still marked changed.
        oWorkFile->SaveHeaderToWork();
        oWorkFile->SaveGridToWork();
        oChangeMonitor->Changed();
        t.bEditing = false;
        ShowInputForm();
        break;
    case frmHeader::hrCancel:
        if (HeaderMode == 0 || HeaderMode == 1) {
            oWorkFile->SaveHeaderToWork();
            oWorkFile->SaveGridToWork();
        }
        break;
    default:
        break;
    }

    if (HeaderMode == 2) {
        HeaderMode = -1;
        if (iResult == frmHeader::hrOpenFile) {
            p.HidePickList();
            oWorkFile->DeleteWork();
            if (m_loadFile) {
                m_loadFile(fileToOpen);
                if (m_ended || HeaderResult == 5 || HeaderResult == 0)
                    return;
            }
            p.SetRegistryValues();
        }
        if (p.HeaderIsComplete()) {
            ShowStatus().ShowDuration(false);
            ShowInputForm();
        } else {
            t.bEditing = false;
            HeaderMode = 2;
            WaitForHeaderForm();
        }
    } else if (HeaderMode == 0 || HeaderMode == 1) {
        if (p.HeaderIsComplete()) {
            HeaderMode = -1;
            MainWindow->ShowForm1();
        } else {
            t.bEditing = true;
            WaitForHeaderForm();
        }
    }
}
