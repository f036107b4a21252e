// Start-up: the start routine, the data folder, the one-time switch to secure uploads, the version check
// and the creation of the global objects.

#include "QuilloApp.h"

#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "DistrictBox.h"
#include "Districts.h"
#include "EntryBoxes.h"
#include "FileCreator.h"
#include "FileRoutines.h"
#include "Forenames.h"
#include "Form1.h"
#include "Form1ScanLink.h"
#include "Form1UploadLink.h"
#include "GridControl.h"
#include "HelpViewer.h"
#include "IniSettingsStore.h"
#include "JournalSettingsStore.h"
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
#include "UploadVersionSource.h"
#include "VersionSource.h"
#include "VorselCompanion.h"
#include "clsEvents.h"
#include "clsTranslator.h"
#include "clsVorsel.h"
#include "clsWorkFile.h"
#include "frmAbout.h"
#include "frmPickList.h"
#include "mdINIBas.h"
#include "myRichTextbox.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QThread>

namespace {

const QString kStartup = QStringLiteral("Startup");
const QString kVersionCheck = QStringLiteral("VersionCheck");
const QString kHttpSwitched = QStringLiteral("httpSwitched");
const QString kCrLf = QStringLiteral("\r\n");

// A version text's part read as a number by its leading digits (none: 0).
int leadingNumber(const QString& part)
{
    int n = 0;
    for (const QChar c : part) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
        if (n > 1000000)
            break;
    }
    return n;
}

} // namespace

QuilloApp::QuilloApp(const QString& commandLine, QObject* parent)
    : QObject(parent), m_commandLine(commandLine), m_major(QUILLO_VERSION_MAJOR),
      m_minor(QUILLO_VERSION_MINOR), m_revision(QUILLO_VERSION_PATCH)
{
    // The per-user values and the crash-recovery journal live in the user's config folder.
    m_settings = std::make_unique<IniSettingsStore>();
    m_journal = std::make_unique<JournalSettingsStore>(IniSettingsStore::userFolder());
    setSettingsStore(m_settings.get());
    setWorkStore(m_journal.get());
    ResetINI();
    appEvents().Clear();
    lCurRow = iCurCol = lEnteredRow = iEnteredCol = 0;
    setAppServices(this);
    setLifeCycle(this);
    // A run ends only through the shutdown routine. Left to Qt, closing a box while the main window is
    // hidden (behind the header form, a file dialog or an upload) would count as closing the last window
    // and end the run, closing the upload window and cancelling its exchange on the way.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

QuilloApp::~QuilloApp()
{
    ReleaseGlobals();
    setLifeCycle(nullptr);
    setAppServices(nullptr);
    setWorkStore(nullptr);
    setSettingsStore(nullptr);
    m_journal.reset();
    m_settings.reset();
    appEvents().Clear();
}

void QuilloApp::setVersion(int major, int minor, int revision)
{
    m_major = major;
    m_minor = minor;
    m_revision = revision;
}

void QuilloApp::failStart(bool releaseCheck)
{
    // A failed start releases the project first, so that the shutdown asks nothing and writes nothing.
    oEvents = nullptr;
    oProject.reset();
    if (releaseCheck)
        oStartupCheck.reset();
}

bool QuilloApp::MyMain()
{
    bSaveRunning = false;
    oEvents = &appEvents();
    oProject = std::make_unique<Project>();
    oProject->setEvents(oEvents);
    oStartupCheck = std::make_unique<StartupCheck>();
    oStartupCheck->setaProject(oProject.get());

    bool doExit = false;
    if (!oProject->GetPathToFolders(doExit) && doExit) {
        oStartupCheck.reset();
        failStart(false);
        AppMsgBox(QStringLiteral("Quillo cannot continue without that Folder"), Prompter::Critical,
                  AppTitle + QStringLiteral(" Ending"));
        return false;
    }

    RemoveFile(BuildPath(oProject->DataPath(), LogFileName));
    StartLog();
    WriteLog(QStringLiteral("MyMain"));

    if (!oStartupCheck->Startup_Check()) {
        const QString common = oProject->CommonAppData();
        failStart(false);
        const int answer = AppMsgBox(
            QStringLiteral("Some Files are missing and Quillo hasn't been able to replace them") + kCrLf +
                QStringLiteral("A list of missing items follows.  If you are able to replace them,") + kCrLf +
                QStringLiteral("for example by copying them from the Quillo folder below ") + common + kCrLf +
                QStringLiteral(" otherwise install Quillo again, this should") + kCrLf +
                QStringLiteral("replace them.  Otherwise contact ") + SupportAddress + kCrLf +
                QStringLiteral("To see the list of missing files click OK, else click NO"),
            Prompter::Critical | Prompter::YesNo, AppTitle);
        if (answer == Prompter::Yes) {
            QString list = QStringLiteral("The following Files & Folders are missing") + kCrLf;
            for (int i = 1; i <= oStartupCheck->iMissCount(); ++i)
                list += oStartupCheck->MissFile(i) + kCrLf;
            list += kCrLf + QStringLiteral("Please press Ok");
            AppMsgBox(list, Prompter::Information, AppTitle);
        }
        oStartupCheck.reset();
        return false;
    }

    const int extent = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    lHScrollHeight = qRound(extent * ::screen().twipsPerPixelY());
    lVScrollWidth = qRound(extent * ::screen().twipsPerPixelX());

    oProject->Setup();
    oStartupCheck.reset();
    SwitchToHttps();
    CheckVersion();

    if (!FolderExists(oProject->GetFilePath())) {
        AppMsgBox(QStringLiteral("I can't find the folder holding your files.") + kCrLf +
                      QStringLiteral("Your ini says it should be ") + oProject->GetFilePath() + kCrLf +
                      QStringLiteral("You either need to replace it or contact ") + SupportAddress + kCrLf +
                      QStringLiteral("Quillo will now exit so that you can do that."),
                  Prompter::Critical, AppTitle);
        failStart(false);
        return false;
    }

    oVorsel = std::make_unique<clsVorsel>(*oProject);
    m_companion = std::make_unique<VorselCompanion>(*oVorsel);

    if (!FileExists(HelpPath(0)))
        AppMsgBox(QStringLiteral("Unable to access the helpfile in ") + oProject->CommonAppData() + kCrLf +
                      QStringLiteral("Quillo will continue but no help will be available.") + kCrLf +
                      QStringLiteral("Click Ok to continue"),
                  Prompter::Information, AppTitle);

    if (!MakeFileFolder()) {
        // The folder routine's box said what failed; without the files and output folders nothing can be
        // saved, so start-up ends here.
        m_companion.reset();
        oVorsel.reset();
        failStart(false);
        return false;
    }

    {
        frmAbout splash(nullptr, oProject.get());
        splash.setObjectName(QStringLiteral("frmSplash"));
        splash.cmdOK()->hide();
        splash.lblDescription()->setText(
            QStringLiteral("Please wait... The program is reading your District and Name files"));
        splash.setCursor(Qt::WaitCursor);
        splash.show();
        CreateObjects();
    }
    if (m_ended)
        return true;

    if (!oProject->InitialHelp()) {
        AppMsgBox(
            QStringLiteral("Welcome to Quillo") + kCrLf +
                QStringLiteral("Help is available for every entry box.") + kCrLf +
                QStringLiteral("If ever you don't know what to type, or don't know the format then") + kCrLf +
                QStringLiteral("go into the box in question (either by Tab, Return, Arrow Key, or Mouse "
                               "click),") +
                kCrLf + QStringLiteral("then press the F1 key.") + kCrLf + kCrLf +
                QStringLiteral("On the input form there are a number of Menus.  You may find it helpful") +
                kCrLf +
                QStringLiteral("to read the helpfile for the Options Menu which has items intended for you") +
                kCrLf +
                QStringLiteral("to customise Quillo so that it works in a way that you find comfortable.") +
                kCrLf + kCrLf + QStringLiteral("You can browse the help file via the Help Menu."),
            Prompter::Information, AppTitle);
        oProject->setInitialHelp(true);
    }
    if (oProject->GetDistrictFile())
        oProject->setDistrictVersion(QStringLiteral("??"));
    if (!oTranslator) {
        oTranslator = std::make_unique<clsTranslator>();
        oProject->setTranslator(oTranslator.get());
    }

    MainWindow->HeaderMode = Form1::hmNone;
    MainWindow->HeaderResult = 0;
    const bool loaded = ChooseStartBatch();
    if (m_ended)
        return true;
    if (loaded) {
        if (oProject->HeaderIsComplete()) {
            ShowInputForm();
        } else if (bRecovered) {
            // A recovered batch with an incomplete header: the header form opens to complete it; the work
            // store stays and the batch stays marked changed.
            oTranscription->bEditing = true;
            MainWindow->HeaderMode = Form1::hmEditHeader;
            WaitForHeaderForm();
        }
        return true;
    }
    oTranscription->bEditing = false;
    oProject->setiYear(0);
    MainWindow->HeaderMode = Form1::hmStartup;
    WaitForHeaderForm();
    return true;
}

bool QuilloApp::MakeFileFolder()
{
    int line = 50;
    QString dataPathLong;
    const auto fail = [&](const QString& why) {
        const bool outputThere = FolderExists(BuildPath(dataPathLong, QStringLiteral("Output")));
        AppMsgBox(QStringLiteral("Error in MakeFileFolder, Line: ") + QString::number(line) +
                      QStringLiteral(" #") + QString::number(76) + kCrLf + why + kCrLf +
                      QStringLiteral("Dirpath=") + dataPathLong +
                      (outputThere ? QStringLiteral(" (Exists)") : QStringLiteral(" (Does not Exist)")) +
                      kCrLf + QStringLiteral("Quillo can try to continue but may fail"),
                  Prompter::Exclamation, AppTitle);
        return false;
    };
    dataPathLong = GetLongPath(oProject->DataPath());
    line = 80;
    if (oProject->GetFilePath().isEmpty())
        oProject->setFilesPath(BuildPath(dataPathLong, QStringLiteral("Files")));
    line = 110;
    if (!FolderExists(oProject->GetFilePath()) && !QDir().mkpath(oProject->GetFilePath()))
        return fail(QStringLiteral("Path not found: ") + oProject->GetFilePath());
    line = 136;
    const QString output = BuildPath(dataPathLong, QStringLiteral("Output"));
    if (!FolderExists(output) && !QDir().mkpath(output))
        return fail(QStringLiteral("Path not found: ") + output);
    return true;
}

void QuilloApp::SwitchToHttps()
{
    const QString done = GetUserSetting(AppTitle, kStartup, kHttpSwitched, QStringLiteral("N"));
    if (done.trimmed().toUpper().left(1) != QLatin1String("N"))
        return;
    oProject->setPort(443);
    oProject->setUseHttps(true);
    oProject->SetRegistryValues();
    // Goes to the disk with the start's other settings; a crash before that only repeats the switch.
    SetUserSetting(AppTitle, kStartup, kHttpSwitched, QStringLiteral("Y"));
}

void QuilloApp::CheckVersion()
{
    const int count =
        leadingNumber(GetUserSetting(AppTitle, kStartup, kVersionCheck, QStringLiteral("0")).trimmed()) + 1;
    // The count goes to the disk with the start's other settings, not with a write of its own.
    SetUserSetting(AppTitle, kStartup, kVersionCheck, QString::number(count));
    if (count <= 3)
        return;
    if (!m_versionSource) {
        m_ownVersionSource = std::make_unique<UploadVersionSource>(*oProject, m_network);
        m_versionSource = m_ownVersionSource.get();
    }
    // The answer comes when it comes; a run that has ended by then, or a late answer, shows nothing more.
    QPointer<QuilloApp> self(this);
    m_versionSource->GetVersion([self](const QString& version) {
        if (self)
            self->versionAnswered(version);
    });
}

void QuilloApp::versionAnswered(const QString& version)
{
    if (m_ended || m_raised || version.size() <= 2)
        return;
    const QStringList parts = version.trimmed().split(QLatin1Char('.'));
    const int major = leadingNumber(parts.value(0));
    const int minor = parts.size() >= 2 ? leadingNumber(parts.value(1)) : 0;
    const int revision = parts.size() >= 3 ? leadingNumber(parts.value(2)) : 0;
    const bool newer = major > m_major || (major == m_major && minor > m_minor) ||
                       (major == m_major && minor == m_minor && revision > m_revision);
    if (!newer)
        return;
    AppMsgBox(QStringLiteral("A new version of Quillo is available for download"), Prompter::Information,
              AppTitle);
    SaveUserSetting(AppTitle, kStartup, kVersionCheck, QStringLiteral("0"));
}

void QuilloApp::CreateObjects()
{
    myRichTextbox::bAaDWarned = false;
    iCurCol = 0;
    lCurRow = 0;
    oProject->setDataLines(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    oProject->setColType(6);

    oChangeMonitor =
        std::make_unique<Change_Monitor>([] { return lCurRow; }, [this] { return ChangeWarningChecked(); });
    oProject->setChangeMonitor(oChangeMonitor.get());
    oTranscription = std::make_unique<Transcription>(*oProject);
    Transcription& t = *oTranscription;
    oProject->setGridLayout(&t.layoutInfo());
    t.setChangeMonitor(oChangeMonitor.get());
    m_gridContext = std::make_unique<TranscriptionGridContext>(t);

    // The main window carries the grid and the three entry boxes.
    MainWindow = std::make_unique<Form1>(*oProject, t);
    MainWindow->setCompanion(m_companion.get());
    oScanLink = std::make_unique<Form1ScanLink>(*MainWindow, t, *oProject);

    oWorkFile = std::make_unique<clsWorkFile>(*oProject, t);
    oWorkFile->setgrid(&MainWindow->fgInput());
    t.setWorkFile(oWorkFile.get());

    // Owned by the main window, as the copy/paste list is: the window manager keeps it above the main
    // window, so it stays in sight when the main window is maximized or clicked.
    PickListWindow = std::make_unique<frmPickList>(*oProject, oEvents, MainWindow.get());
    oProject->setPickListWindow(PickListWindow.get());
    MainWindow->setPickList(PickListWindow.get());
    // Placed before it is first shown: a window never placed would keep (and store) the corner of the
    // screen, over the main window's menus.
    PositionPickList();
    PickListWindow->show();
    PickListWindow->raise();
    PickListWindow->hide();

    SetInputFont();
    MainWindow->HideForm1();
    QCoreApplication::processEvents();

    oForenames = std::make_unique<Forenames>(*oProject);
    if (m_ended || !oForenames->Loaded()) {
        QApplication::restoreOverrideCursor();
        return;
    }
    oForenames->setPickList(PickListWindow.get());

    oShowStatus = std::make_unique<ShowStatusBar>(MainWindow->StatusBar1(), *oProject, oEvents);
    setShowStatus(oShowStatus.get());

    oDistricts = std::make_unique<Districts>(*oProject);
    Project& p = *oProject;
    oDistricts->setPickList(PickListWindow.get());
    oDistricts->setGridContext(m_gridContext.get());
    oDistricts->setCreateAllNeededFiles([&p](const QString& path) { FileCreator::CreateFor(p, path); });
    oRecentFiles = std::make_unique<Recent_files>(p);
    MainWindow->setFileServices(*oRecentFiles, *oDistricts, *oVorsel);
    MainWindow->setDataFolderCheck(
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
    oDistrictBox = std::make_unique<DistrictBox>(p, *oDistricts);
    oDistrictBox->setGridContext(m_gridContext.get());
    // The Edit, Options and Help menus' collaborators: the list editors and Proper Case's forename rule,
    // the pick-list window, Find, and the help pages.
    MainWindow->setForenames(oForenames.get());
    MainWindow->setDistricts(oDistricts.get());
    MainWindow->setPickListForm(PickListWindow.get());
    MainWindow->setHelpFile(this);
    UploadLink = std::make_unique<Form1UploadLink>(*MainWindow, p, t, m_network);
    UploadLink->setReloadDistricts([this] { return oDistricts && oDistricts->Read_Districts(); });
    // One Ctrl+Alt flag for the window: the scan keys' preview keeps it, the download command reads it.
    if (oScanLink)
        UploadLink->setCAlt(&oScanLink->commands().CAlt);
    oSearcher = std::make_unique<Searcher>();
    oSearcher->setgrid(&MainWindow->fgInput());
    MainWindow->setSearcher(oSearcher.get());
    m_lists = std::make_unique<ListServicesAdapter>(*oDistricts, *oDistrictBox);
    oEntryBoxes = MainWindow->CreateEntryBoxes(*oForenames, *oDistrictBox, PickListWindow.get(), *m_lists);
    m_lists->setPickListWindow(PickListWindow.get());
    setLists(m_lists.get());
    lists().ForenameBox().setColumn(t.colForename);
    lists().DistrictBox().setColumn(t.colDistrict);

    // F1 and the general box's help topic.
    qApp->installEventFilter(this);
    QApplication::restoreOverrideCursor();
}
