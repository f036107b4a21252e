#pragma once

#include <QList>
#include <QString>

// What the settings layer needs from the program above it (the shutdown routine, the main window, the
// settings object). The application installs its own implementation at start-up; until then a stand-in
// answers with harmless values and only records the shutdown requests.
class AppServices
{
public:
    virtual ~AppServices() = default;

    // The orderly shutdown with its save question and settings write. It returns to its caller, which then
    // ends the program at once (EndProgram).
    virtual void RaiseError(int lErrCode, const QString& sErrTitle, const QString& sErrText) = 0;
    // Ends the program at once, without the shutdown routine and without saving anything.
    virtual void EndProgram(int exitCode) = 0;

    // The grid row being edited (lCurRow).
    virtual int CurrentRow() const = 0;
    // The check mark of the main window's "Warn only when Changed" menu item.
    virtual bool ChangeWarningChecked() const = 0;
    // Whether the warning beep is on (Project.Beepit).
    virtual bool Beepit() const = 0;
    // The folder of the background picture and the help files (Project.QuilloSysFiles).
    virtual QString QuilloSysFiles() const = 0;
    // The data folder (Project.DataPath); empty while there is no settings object, so nothing is logged.
    virtual QString DataPath() const = 0;
};

// The stand-in used until the application installs its own; its values can be set by tests.
class StandInAppServices : public AppServices
{
public:
    void RaiseError(int lErrCode, const QString& sErrTitle, const QString& sErrText) override;
    void EndProgram(int exitCode) override;
    int CurrentRow() const override { return currentRow; }
    bool ChangeWarningChecked() const override { return changeWarning; }
    bool Beepit() const override { return beep; }
    QString QuilloSysFiles() const override { return sysFiles; }
    QString DataPath() const override { return dataPath; }

    int currentRow = 0;
    bool changeWarning = false;
    bool beep = true;
    QString sysFiles;
    QString dataPath;
    // Shutdown requests seen so far: the codes passed to RaiseError and EndProgram.
    QList<int> raisedErrors;
    QList<int> endRequests;
};

// The services in use: the installed ones, or a shared stand-in.
AppServices& appServices();
// Installs services (not owned); nullptr goes back to the stand-in.
void setAppServices(AppServices* services);
