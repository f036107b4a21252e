// The one orderly end of the program and the release of the global objects.

#include "QuilloApp.h"

#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "DistrictBox.h"
#include "Districts.h"
#include "EntryBoxes.h"
#include "FileRoutines.h"
#include "Forenames.h"
#include "Form1.h"
#include "Form1ScanLink.h"
#include "Form1UploadLink.h"
#include "ListServicesAdapter.h"
#include "Logging.h"
#include "Project.h"
#include "Prompter.h"
#include "Recent_files.h"
#include "Screen.h"
#include "Searcher.h"
#include "ShowStatusBar.h"
#include "StartupCheck.h"
#include "Transcription.h"
#include "TranscriptionGridContext.h"
#include "VorselCompanion.h"
#include "clsEvents.h"
#include "clsTranslator.h"
#include "clsVorsel.h"
#include "clsWorkFile.h"
#include "frmHeader.h"
#include "frmPickList.h"
#include "frmScanView.h"
#include "mdINIBas.h"

#include <QAction>
#include <QApplication>
#include <QThread>

void QuilloApp::RaiseError(int lErrCode, const QString& sErrTitle, const QString& sErrText)
{
    // Runs once a run: a second call (the main window closing after a shutdown began) changes nothing.
    if (m_raised)
        return;
    m_raised = true;
    if (oProject)
        WriteLog(QStringLiteral("RaiseError ") + QString::number(lErrCode));
    if (oEvents)
        oEvents->EventsOff();

    // Is anything left unsaved once the question is answered?
    bool unsaved = oChangeMonitor && oChangeMonitor->AnyChange();
    if (unsaved && lErrCode != rcNoSaveExit) {
        const int answer = AppMsgBox(QStringLiteral("Do you want to Save your changes first?"),
                                     Prompter::YesNo | Prompter::Question, sErrTitle);
        if (answer == Prompter::Yes)
            unsaved = !oTranscription->SaveData(true, -10, QString());
        else
            unsaved = false;
    }

    if (oProject) {
        Project& p = *oProject;
        if (PickListWindow) {
            PickListWindow->setWindowTitle(QStringLiteral("Closing"));
            p.SavePickPosition();
        }
        // Closed from here the viewer stores its place and the scan-off state but keeps the scan's name.
        if (oScanLink)
            if (frmScanView* view = oScanLink->commands().ScanView())
                view->Unload();
        if (MainWindow && MainWindow->isVisible() && !MainWindow->isMinimized()) {
            p.setForm1Height(::screen().pixelsToTwipsY(MainWindow->height()));
            p.setForm1left(::screen().pixelsToTwipsX(MainWindow->x()));
            p.setForm1Top(::screen().pixelsToTwipsY(MainWindow->y()));
            p.setForm1Width(::screen().pixelsToTwipsX(MainWindow->width()));
        }
        p.SetRegistryValues();
        if (FolderExists(p.DataPath()))
            SaveiniFile(Project::BuildPath(p.DataPath(), Project::iniName()));
    }

    if (lErrCode != rcNormalExit && lErrCode != rcNoSaveExit && lErrCode != rcDistrictsFailed)
        AppMsgBox(QStringLiteral("Error Number ") + QString::number(lErrCode) + QStringLiteral("\r\n") +
                      sErrText + QStringLiteral("\r\nPlease press Ok to exit cleanly"),
                  Prompter::Critical, sErrTitle);

    if (MainWindow) {
        MainWindow->eTime().stop();
        MainWindow->UnHook();
    }

    // The crash-recovery store goes only on a clean exit with nothing left unsaved: a normal exit, or the
    // exit after "Save Batch and Exit" from data entry. Any other end leaves it for the next start.
    const bool clean = lErrCode == rcNormalExit || (lErrCode == rcNoSaveExit && m_inDataEntry);
    m_storeKept = !clean || unsaved;
    if (oWorkFile) {
        if (m_storeKept)
            oWorkFile->KeepOnRelease();
        else
            oWorkFile->DeleteWork();
    }

    // The windows go at once; the objects are released when the run ends.
    if (frmHeader* form = myFrmHeader()) {
        form->Unload();
        form->hide();
    }
    if (PickListWindow)
        PickListWindow->hide();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != MainWindow.get() && w->isVisible() &&
            w->objectName().compare(QLatin1String("Form1"), Qt::CaseInsensitive) != 0)
            w->hide();
    if (MainWindow) {
        MainWindow->ClearObjects();
        MainWindow->DontCallError = true;
        if (MainWindow->DontUnload)
            EndProgram(lErrCode); // the main window is closing: its own close ends the program
        else
            MainWindow->close();
    }
}

void QuilloApp::EndProgram(int exitCode)
{
    if (m_ended)
        return;
    m_ended = true;
    if (m_endHook) {
        m_endHook(exitCode);
        return;
    }
    // The exit status is always 0; the code is in the log. Before the event loop runs, main() sees Ended().
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void QuilloApp::ReleaseGlobals()
{
    if (m_released)
        return;
    m_released = true;
    qApp->removeEventFilter(this);
    oStartupCheck.reset();
    oEvents = nullptr;
    if (oProject)
        oProject->setTranslator(nullptr);
    oTranslator.reset();
    if (oProject)
        oProject->setChangeMonitor(nullptr);
    if (oTranscription) {
        oTranscription->setChangeMonitor(nullptr);
        oTranscription->setWorkFile(nullptr);
    }
    oWorkFile.reset();
    // The windows go before the lists and the batch they show: nothing of theirs may outlive those.
    setShowStatus(nullptr);
    oShowStatus.reset();
    if (MainWindow) {
        MainWindow->setEntryBoxes(nullptr);
        MainWindow->setForenameCommands(nullptr);
        MainWindow->setDistrictCommands(nullptr);
    }
    oEntryBoxes.reset();
    setLists(nullptr);
    m_lists.reset();
    if (oProject)
        oProject->setPickListWindow(nullptr);
    UploadLink.reset();
    oScanLink.reset(); // closes the scan viewer while the main window it returns to still exists
    // The pick list is released below, by its own holder: the main window must not take it down too.
    if (PickListWindow)
        PickListWindow->setParent(nullptr, PickListWindow->windowFlags());
    MainWindow.reset();
    oSearcher.reset();
    PickListWindow.reset();
    oChangeMonitor.reset();
    oForenames.reset();
    oDistrictBox.reset();
    oDistricts.reset(); // writes the district most-recently-used lists
    if (oProject)
        oProject->setGridLayout(nullptr);
    m_gridContext.reset();
    oTranscription.reset();
    oRecentFiles.reset();
    m_companion.reset();
    oVorsel.reset(); // empties the companion program's values
    m_versionSource = nullptr;
    m_ownVersionSource.reset();
    oProject.reset();
}

int QuilloApp::CurrentRow() const
{
    return lCurRow;
}

bool QuilloApp::ChangeWarningChecked() const
{
    if (QAction* item = MenuItem(QStringLiteral("mnuChangeWarning")))
        return item->isChecked();
    return oProject && oProject->ChangeWarning();
}

bool QuilloApp::Beepit() const
{
    return oProject && oProject->Beepit();
}

QString QuilloApp::QuilloSysFiles() const
{
    return oProject ? oProject->QuilloSysFiles() : QString();
}

QString QuilloApp::DataPath() const
{
    return oProject ? oProject->DataPath() : QString();
}
