#pragma once

#include "AppServices.h"
#include "PickList.h"

#include <memory>

class Change_Monitor;
class DistrictBox;
class Districts;
class Form1;
class Forenames;
class ListServicesAdapter;
class Project;
class ShowStatusBar;
class Transcription;
class TranscriptionGridContext;
class clsWorkFile;
class clsVorsel;
class Recent_files;

// The program's objects from start-up to shutdown, in their creation order, as far as data entry needs
// them: the data folder and settings, the lists, the batch grid with its work store, and the main window.
// Until the header form exists a new batch starts with a fixed header; a work store left by a run that did
// not end cleanly is taken up again. It is also the program's AppServices: the shutdown routine.
class DataEntrySession : public AppServices
{
public:
    DataEntrySession();
    ~DataEntrySession() override;
    DataEntrySession(const DataEntrySession&) = delete;
    DataEntrySession& operator=(const DataEntrySession&) = delete;

    // Finds the data folder, loads the settings and lists, chooses the batch and enters data entry. False
    // when the program must end.
    bool Start();

    // The orderly end: the save question (not for -88), the settings written, the work store deleted.
    void RaiseError(int lErrCode, const QString& sErrTitle, const QString& sErrText) override;
    void EndProgram(int exitCode) override;
    int CurrentRow() const override;
    bool ChangeWarningChecked() const override { return false; }
    bool Beepit() const override;
    QString QuilloSysFiles() const override;
    QString DataPath() const override;

    Form1* window() const { return m_form.get(); }

private:
    void newBatchHeader();

    std::unique_ptr<Project> m_project;
    std::unique_ptr<Change_Monitor> m_changeMonitor;
    std::unique_ptr<Transcription> m_transcription;
    std::unique_ptr<TranscriptionGridContext> m_gridContext;
    PickListModel m_pickList;
    std::unique_ptr<Districts> m_districts;
    std::unique_ptr<DistrictBox> m_districtRules;
    std::unique_ptr<Forenames> m_forenames;
    std::unique_ptr<ListServicesAdapter> m_lists;
    std::unique_ptr<clsVorsel> m_vorsel;
    std::unique_ptr<Recent_files> m_recentFiles;
    std::unique_ptr<Form1> m_form;
    std::unique_ptr<ShowStatusBar> m_status;
    std::unique_ptr<clsWorkFile> m_workFile;
    bool m_shutDown = false;
    bool m_ended = false;
};
