/*
 * Start builds the program's objects one at a time, each handed the ones made before it: the
 * Project and its data folder, the start-up check, the settings, the change monitor, the
 * transcription grid, the lists, the main window and the work store. A restored work store
 * supplies the batch; otherwise a fixed header starts a new one. The session registers itself as
 * the global AppServices while it lives, so code reached from Start can call RaiseError or
 * EndProgram. RaiseError is the single shutdown path and runs at most once, guarded by m_shutDown.
 * If nothing called it, the destructor calls it with -88, the quiet variant.
 */
#include "DataEntrySession.h"

#include "Recent_files.h"
#include "clsVorsel.h"

#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "DistrictBox.h"
#include "Districts.h"
#include "FileCreator.h"
#include "Forenames.h"
#include "Form1.h"
#include "ListServicesAdapter.h"
#include "Logging.h"
#include "Project.h"
#include "Prompter.h"
#include "ShowStatus.h"
#include "ShowStatusBar.h"
#include "StartupCheck.h"
#include "Transcription.h"
#include "TranscriptionGridContext.h"
#include "clsEvents.h"
#include "clsWorkFile.h"

#include <QApplication>
#include <QDateTime>

DataEntrySession::DataEntrySession()
{
    setAppServices(this);
}

DataEntrySession::~DataEntrySession()
{
    // -88 skips the save question, the settings save and the message box, but still stops the
    // window's timer, unhooks it and deletes the work store.
    if (!m_shutDown)
        RaiseError(-88, QString(), QString());
    // The global pointers are cleared in the destructor body, which runs before the unique_ptr
    // members are destroyed, so nothing can reach the objects as they go.
    setShowStatus(nullptr);
    setLists(nullptr);
    setAppServices(nullptr);
}

int DataEntrySession::CurrentRow() const
{
    // lCurRow is a global, so this answers even before Start has built the grid.
    return lCurRow;
}

bool DataEntrySession::Beepit() const
{
    // Before Start has made the Project, this and the path getters below answer false or empty.
    return m_project && m_project->Beepit();
}

QString DataEntrySession::QuilloSysFiles() const
{
    return m_project ? m_project->QuilloSysFiles() : QString();
}

QString DataEntrySession::DataPath() const
{
    return m_project ? m_project->DataPath() : QString();
}

void DataEntrySession::newBatchHeader()
{
    // A fixed header until the header form is built: births, March quarter 1900, fiche, page 1.
    Project& p = *m_project;
    // Every field is set before BuildBatchName, which derives the batch name from them.
    p.setKVXLetter(QStringLiteral("B"));
    p.setiYear(1900);
    p.setQtr(1);
    p.setSourceType(1);
    p.setSourceRef(QStringLiteral("Fiche 1"));
    p.setPage(QStringLiteral("1"));
    p.setPageLetter(QStringLiteral("A"));
    p.setWrongPageletter(true);
    p.setivnf(Project::iVNF9z);
    // The start time is the moment the header is made, not when the first entry is typed.
    p.setBatchStarted(QDateTime::currentDateTime());
    p.setBatchName(p.BuildBatchName());
}

bool DataEntrySession::Start()
{
    m_project = std::make_unique<Project>();
    Project& p = *m_project;
    p.setProgramFolder(QCoreApplication::applicationDirPath());
    bool doExit = false;
    if (!p.GetPathToFolders(doExit))
        return false;
    // The log starts only after GetPathToFolders has found the data folder.
    StartLog();
    {
        StartupCheck check;
        check.setaProject(&p);
        if (!check.Startup_Check())
            return false;
    }
    // Setup loads the settings only after the start-up check has passed for the data folder.
    p.Setup();

    // The monitor learns the current row through this callback, which reads the global each time
    // it is called.
    m_changeMonitor = std::make_unique<Change_Monitor>([] { return lCurRow; });
    p.setChangeMonitor(m_changeMonitor.get());
    m_transcription = std::make_unique<Transcription>(p);
    Transcription& t = *m_transcription;
    p.setGridLayout(&t.layoutInfo());
    t.setChangeMonitor(m_changeMonitor.get());
    m_gridContext = std::make_unique<TranscriptionGridContext>(t);

    m_districts = std::make_unique<Districts>(p);
    m_districts->setPickList(&m_pickList);
    m_districts->setGridContext(m_gridContext.get());
    // p refers to the session's own Project, so the repair callback stays usable for as long as
    // m_districts lives.
    m_districts->setCreateAllNeededFiles([&p](const QString& path) { FileCreator::CreateFor(p, path); });
    m_districtRules = std::make_unique<DistrictBox>(p, *m_districts);
    m_districtRules->setGridContext(m_gridContext.get());
    m_forenames = std::make_unique<Forenames>(p);
    // m_ended is tested because EndProgram may already have been called during the steps above,
    // and QCoreApplication::exit has no effect before the event loop runs.
    if (m_ended || !m_forenames->Loaded())
        return false;
    m_forenames->setPickList(&m_pickList);
    m_lists = std::make_unique<ListServicesAdapter>(*m_districts, *m_districtRules);
    setLists(m_lists.get());
    p.setPickListWindow(&m_lists->frmPickList());

    m_form = std::make_unique<Form1>(p, t);
    m_form->setPickList(&m_pickList);
    m_vorsel = std::make_unique<clsVorsel>(p);
    m_recentFiles = std::make_unique<Recent_files>(p);
    m_form->setFileServices(*m_recentFiles, *m_districts, *m_vorsel);
    // The list editors of the Edit menu, and Proper Case's forename rule.
    m_form->setForenames(m_forenames.get());
    m_form->setDistricts(m_districts.get());
    // Each callback makes its own StartupCheck on every call, so no check object stays alive
    // between folder changes.
    m_form->setDataFolderCheck(
        [&p](const QString& folder) {
            StartupCheck check;
            check.setaProject(&p);
            return check.AllFilesPresent(folder);
        },
        [&p](const QString& folder) {
            StartupCheck check;
            check.setaProject(&p);
            return check.ChangeiniPaths(folder);
        });
    m_status = std::make_unique<ShowStatusBar>(m_form->StatusBar1(), p);
    setShowStatus(m_status.get());
    m_lists->setGeneralBox(&m_form->entryBox());
    m_lists->setForenameBox(&m_form->forenameBox());
    m_lists->setDistrictWindow(&m_form->districtBox());

    m_workFile = std::make_unique<clsWorkFile>(p, t);
    m_workFile->setgrid(&m_form->fgInput());
    t.setWorkFile(m_workFile.get());

    // A work store left behind means the last run did not end cleanly: its batch comes back.
    bool restored = false;
    // If the restore fails, the code falls through and starts a fresh batch, just as when no work
    // store exists.
    if (m_workFile->WorkExists()) {
        WriteLog(QStringLiteral("Recovering the batch from the work store"));
        restored = t.RestoreWorkfile();
    }
    if (!restored) {
        newBatchHeader();
        if (!t.SetupInputGrid())
            return false;
        t.AddLine1();
        m_workFile->StartNewWorkfile();
    }
    // This runs after both the restore and the fresh header, so the flag is set whichever way the
    // batch was obtained.
    p.setWrongPageletter(true);
    if (!m_districts->Read_Districts()) {
        // Code 515 saves the settings but shows no message box, because RaiseError leaves out the
        // critical box for 0, -88 and 515.
        RaiseError(515, QString(), QString());
        return false;
    }
    t.UpdateScrollBar();
    m_form->setWindowTitle(AppTitle + QStringLiteral(" - ") + p.BatchName());
    m_form->resize(900, 480);
    m_form->ShowInputForm();
    return true;
}

void DataEntrySession::RaiseError(int lErrCode, const QString& sErrTitle, const QString& sErrText)
{
    // A second call does nothing, so a window closing during shutdown cannot start it again.
    if (m_shutDown)
        return;
    m_shutDown = true;
    WriteLog(QStringLiteral("RaiseError ") + QString::number(lErrCode) + QLatin1Char(' ') + sErrTitle +
             QLatin1Char(' ') + sErrText);
    // The question is asked only when the change monitor has recorded a change. For example,
    // RaiseError(515) with no edits logs, saves the settings and closes the window without asking
    // anything.
    if (lErrCode != -88 && m_transcription && m_changeMonitor && m_changeMonitor->AnyChange()) {
        const int answer = AppMsgBox(QStringLiteral("Do you want to Save your changes first?"),
                                     Prompter::YesNo | Prompter::Question, AppTitle);
        if (answer == Prompter::Yes)
            m_transcription->SaveData(true, -10, QString());
    }
    if (m_project && lErrCode != -88)
        m_project->SaveProject();
    if (lErrCode != 0 && lErrCode != -88 && lErrCode != 515)
        AppMsgBox(sErrTitle + QLatin1Char('\n') + sErrText, Prompter::Critical, AppTitle);
    if (m_form) {
        m_form->eTime().stop();
        m_form->UnHook();
    }
    // The transcription is detached before the work store is destroyed, so it keeps no pointer to
    // the deleted object.
    if (m_transcription)
        m_transcription->setWorkFile(nullptr);
    m_workFile.reset(); // deletes the work store: the batch ended cleanly
    if (m_form) {
        m_form->DontCallError = true;
        if (!m_form->DontUnload)
            m_form->close();
    }
}

void DataEntrySession::EndProgram(int exitCode)
{
    // The flag is needed because exit only ends an event loop that is running; Start reads it to
    // return false.
    m_ended = true;
    QCoreApplication::exit(exitCode);
}
