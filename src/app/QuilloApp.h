#pragma once

#include "AppServices.h"
#include "HelpFile.h"
#include "LifeCycle.h"
#include "UploadNetwork.h"
#include "VersionSource.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class Change_Monitor;
class DistrictBox;
class Districts;
class EntryBoxes;
class Form1;
class Form1UploadLink;
class Form1ScanLink;
class Forenames;
class HelpViewer;
class IniSettingsStore;
class JournalSettingsStore;
class ListServicesAdapter;
class Project;
class QAction;
class Recent_files;
class Searcher;
class QWidget;
class ScanOpener;
class ShowStatusBar;
class StartupCheck;
class Transcription;
class TranscriptionGridContext;
class VorselCompanion;
class clsEvents;
class clsTranslator;
class clsVorsel;
class clsWorkFile;
class frmHeader;
class frmPickList;

// The program's life cycle: start-up (MyMain) with the creation and wiring of every global object, the
// choice of the first batch, the entry into data entry, the option menus and caption, help, and the one
// orderly end (RaiseError). It owns the global objects under their names and releases them in a fixed
// order. It is also the program's AppServices (the shutdown) and LifeCycle (what the windows call).
//
// One object per run: main() makes it, calls MyMain and runs the event loop unless the program has ended.
// Tests make one per simulated run with a temporary home, config and runtime folder.
class QuilloApp : public QObject, public AppServices, public LifeCycle, public HelpFile
{
    Q_OBJECT

public:
    // Exit codes of RaiseError.
    enum ExitCode { rcNormalExit = 0, rcNoSaveExit = -88, rcDistrictsFailed = 515, rcNameFileFailed = 518 };
    // Help topics by column (the general entry box's context).
    enum HelpTopic {
        htSurname = 6135,
        htDoB = 6143,
        htAaD = 6138,
        htMother = 6140,
        htPage = 6204,
        htSpouse = 6141,
        htReg = 6148,
        htVolume = 6142,
        htCopyPaste = 5242,
    };
    static inline const QString SupportAddress = QStringLiteral(QUILLO_SUPPORT_ADDRESS);
    static inline const QString AuthorName = QStringLiteral(QUILLO_AUTHOR);

    // commandLine: the program's arguments as one text (a batch file to open, or "TRACEON"). Installs its
    // own settings store and work store in the user's config folder, and itself as the AppServices and
    // LifeCycle.
    explicit QuilloApp(const QString& commandLine = QString(), QObject* parent = nullptr);
    ~QuilloApp() override;
    QuilloApp(const QuilloApp&) = delete;
    QuilloApp& operator=(const QuilloApp&) = delete;

    // ---- Seams (not owned; set before MyMain) ----
    // Without a version source the upload code's reader is used, over this network set-up.
    void setVersionSource(VersionSource* source) { m_versionSource = source; }
    void setUploadNetwork(const UploadNetwork& network) { m_network = network; }
    // Without a help viewer the desktop's opens the help pages.
    void setHelpViewer(HelpViewer* viewer) { m_helpViewer = viewer; }
    // Without a scan opener the scan viewer joined to the main window opens scans.
    void setScanOpener(ScanOpener* opener) { m_scanOpener = opener; }
    // The running program's version (the build's by default).
    void setVersion(int major, int minor, int revision);
    // What ends the process; by default the event loop is left (or, before it runs, main() sees Ended()).
    void setEndHook(std::function<void(int code)> hook) { m_endHook = std::move(hook); }

    // ---- Start-up ----
    // The start routine: true when the header form or data entry is shown, false when the program must
    // end (the caller then ends through RaiseError(-88)).
    bool MyMain();
    // The data folder in its long form made current in memory, its "Files" and "Output" folders made.
    bool MakeFileFolder();
    void CreateObjects();
    void SwitchToHttps();
    // The version check: counts the start and, from the fourth, asks the version source.
    void CheckVersion();
    // The first batch: true when one is loaded (recovery, command line, last batch).
    bool ChooseStartBatch();
    void OfferReopenScan();
    // True once the program has been told to end (RaiseError, or EndProgram).
    bool Ended() const { return m_ended; }
    // Whether the shutdown left the crash-recovery store for the next start (only known after RaiseError).
    bool WorkStoreKept() const { return m_storeKept; }
    // True once data entry has been entered in this run.
    bool InDataEntry() const { return m_inDataEntry; }

    // ---- LifeCycle ----
    void ShowInputForm() override;
    void StartNewBatch() override;
    void SetOptionMenus() override;
    void SetFormCaption() override;
    void PositionPickList() override;
    void SetPickListFont() override;
    void WaitForHeaderForm() override;
    void ShowHelpFile(QWidget* owner) override;
    void ShowAbout(QWidget* owner) override;
    void OpenScan(const QString& sPath) override;

    void CheckSaveCodepage();
    void SetInputFont();
    // The caption SetFormCaption gives for the current header.
    QString FormCaption() const;

    // ---- Help ----
    // The general entry box's topic for a grid column; 0 when the column has none.
    static int HelpTopicFor(int iCol, const Transcription& t);
    // Sets the general box's topic from iCurCol; a column without one keeps the last.
    void SetHelpContext();
    int HelpContext() const { return m_helpContext; }
    // The help page of a topic (0: the contents), and opening it; a page that could not be shown is
    // reported when the viewer says so, which may be a little later.
    QString HelpPath(int topic) const;
    void ShowHelpTopic(int topic);
    // The message when the desktop cannot open a help page: this text, the page's path, a line break and
    // the hint: the first when there is no opener, the second when the opener ran and failed.
    static inline const QString HelpOpenFailedText = QStringLiteral("Unable to open the help page ");
    static inline const QString HelpOpenFailedHint =
        QStringLiteral("No program to show web pages could be started. On Debian, the package xdg-utils "
                       "provides one.");
    static inline const QString HelpOpenerFailedHint =
        QStringLiteral("No program to show web pages was found or could be started.");

    // ---- AppServices ----
    void RaiseError(int lErrCode, const QString& sErrTitle, const QString& sErrText) override;
    void EndProgram(int exitCode) override;
    int CurrentRow() const override;
    bool ChangeWarningChecked() const override;
    bool Beepit() const override;
    QString QuilloSysFiles() const override;
    QString DataPath() const override;

    // The header form while it is open (the main window's), else null.
    frmHeader* myFrmHeader() const;

    // ---- The global objects, created in this order ----
    clsEvents* oEvents = nullptr; // the program's event counter (appEvents)
    std::unique_ptr<Project> oProject;
    std::unique_ptr<StartupCheck> oStartupCheck;
    std::unique_ptr<clsVorsel> oVorsel;
    std::unique_ptr<Change_Monitor> oChangeMonitor;
    std::unique_ptr<clsWorkFile> oWorkFile;
    std::unique_ptr<frmPickList> PickListWindow;
    std::unique_ptr<Forenames> oForenames;
    std::unique_ptr<ShowStatusBar> oShowStatus;
    std::unique_ptr<Transcription> oTranscription;
    std::unique_ptr<Districts> oDistricts;
    std::unique_ptr<DistrictBox> oDistrictBox; // the district box's rules; its window is Form1's
    std::unique_ptr<Searcher> oSearcher;
    std::unique_ptr<clsTranslator> oTranslator;
    std::unique_ptr<Recent_files> oRecentFiles;
    std::unique_ptr<Form1> MainWindow;
    // The forename and district boxes, the copy/paste list and the special-character table.
    std::unique_ptr<EntryBoxes> oEntryBoxes;
    // The main window joined to the upload code (its File menu's exchanges, the results window).
    std::unique_ptr<Form1UploadLink> UploadLink;
    // The scan viewer's menu, keys and ruler on the main window; made after it and released before it.
    std::unique_ptr<Form1ScanLink> oScanLink;
    // The menu item of a name: the main window's, else one a test added; null when there is none.
    QAction* MenuItem(const QString& name) const;
    void addMenuItem(const QString& name, QAction* item);

    // The answer of the last big-text question.
    bool bPopYes = false;
    // True after a batch was rebuilt from the work store and not yet saved: it stays marked changed.
    bool bRecovered = false;

private:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void failStart(bool releaseCheck);
    // The main window's title and menu bars on the screen (where it will be shown while it is hidden).
    QRect MainMenuBarArea() const;
    // Moves the floating pick-list window down when it would cover the main window's menu bar.
    void KeepPickListOffMenuBar();
    void ReleaseGlobals();
    void wireWindow();
    void versionAnswered(const QString& version);
    int popup(const QString& text, bool question, int colour);
    // Shows the message of a help page not shown once no box or modal window is open and no control is
    // being changed; nothing once the program is ending.
    void ReportHelpNotShown(const QString& message);

    QString m_commandLine;
    std::unique_ptr<IniSettingsStore> m_settings;
    std::unique_ptr<JournalSettingsStore> m_journal;
    std::unique_ptr<TranscriptionGridContext> m_gridContext;
    std::unique_ptr<ListServicesAdapter> m_lists;
    std::unique_ptr<VorselCompanion> m_companion;
    VersionSource* m_versionSource = nullptr;
    std::unique_ptr<VersionSource> m_ownVersionSource;
    UploadNetwork m_network;
    HelpViewer* m_helpViewer = nullptr;
    std::unique_ptr<HelpViewer> m_desktopHelp; // made when help is first asked for without a viewer set
    ScanOpener* m_scanOpener = nullptr;
    std::function<void(int)> m_endHook;
    QList<QPair<QString, QPointer<QAction>>> m_extraItems;
    int m_major;
    int m_minor;
    int m_revision;
    int m_helpContext = 0;
    bool m_raised = false;
    bool m_ended = false;
    bool m_released = false;
    bool m_storeKept = false;
    bool m_inDataEntry = false;
};
