// The main window's File menu (open, recent files, save, save and exit, Save As, new batch, exit, the
// folder commands, printing), LoadFile, and the main window's side of the header round trip: Edit Header
// with its safety copy, the header form's result, renaming and the Tarnwick naming items.
//
// Every save that comes before replacing, renaming or leaving the batch must succeed: when it fails its
// message stands and the command stops with the batch open as it was.

#include "AppServices.h"
#include "BatchFileOps.h"
#include "Change_Monitor.h"
#include "Clock.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "DataEntryRoutines.h"
#include "Districts.h"
#include "FileRoutines.h"
#include "Form1.h"

#include "GridControl.h"
#include "LifeCycle.h"
#include "ListServices.h"
#include "OpenDialog.h"
#include "PickList.h"
#include "PrinterChoice.h"
#include "Project.h"
#include "Prompter.h"
#include "ShowStatus.h"
#include "Transcription.h"
#include "clsEvents.h"
#include "clsVorsel.h"
#include "clsWorkFile.h"
#include "frmHeader.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <algorithm>

namespace {

const QString kSaveFirst = QStringLiteral("Do you want to save the existing data first?");
const QString kCantFind = QStringLiteral("Sorry - I can't find that file");
const QString kStillExit = QStringLiteral("Do you still wish to Exit?");
const QString kStillNewPage = QStringLiteral("Do you still want to start a new Page?");
const QString kSaveChangesFirst = QStringLiteral("You need to save your changes first");
const QString kTarnwickWarning =
    QStringLiteral("Warning, You have selected to use Tarnwick filename format.\n"
                   "This format is no longer recommended.\n"
                   "You should ONLY use this option if your syndicate Coodinator has requested it.\n"
                   "If you are uncertain you should not use this option before checking with your "
                   "coordinator.\n"
                   "Are you certain you want to change to Tarnwick filenames?");

// Builds the confirmation text with the current data folder placed in the middle.
QString newFolderQuestion(const QString& dataPath)
{
    return QStringLiteral("This allows you to switch to using a different Quillo_Files folder.\n"
                          "The current location is ") +
           dataPath +
           QStringLiteral("\nPlease be VERY careful where you change to as many virus checkers block "
                          "some access to certain folders such as Documents and this can cause "
                          "Quillo to crash and fail to start.\n"
                          "The new folder must already exist and must contain all the needed files.\n"
                          "This basically means all those files currently in the \\Files folder plus "
                          "the other two folders below Quillo_Files, and of course Quilloini.txt.\n"
                          "Do you still want to select a new folder?");
}

// The date as "dd-mmm-yyyy" with English month names.
QString createdDate(const QDate& d)
{
    // The month is clamped to 1..12 before indexing, so an out-of-range month still picks a valid
    // name. For example, day 5 of month 3 gives "05-Mar-" followed by the year, which is not
    // padded.
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QStringLiteral("%1-%2-%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(months[std::max(1, std::min(12, d.month())) - 1]))
        .arg(d.year());
}

} // namespace

// ---- The menu ----

void Form1::buildFileMenu()
{
    // Each entry gives the menu, object name, caption, shortcut, handler, and then the checkable,
    // visible and enabled flags. The new-folder item starts hidden and disabled and is reached
    // through Run(SelectDataFolder). The page-letter item starts disabled until Tarnwick naming is
    // set.
    static const MenuItem kItems[] = {
        {"mnuFile", "mnuFileOpen", "&Open File", "", &Form1::mnuFileOpen_Click, false, true, true},
        {"mnuFile", "mnuNewPage", "Start &New Batch", "", &Form1::mnuNewPage_Click, false, true, true},
        {"mnuFile", "mnuDefPath", "&Define Save Path", "", &Form1::mnuDefPath_Click, false, true, true},
        {"mnuFile", "mnuSelNewFolder", "Select new Quillo_Files folder", "", &Form1::mnuSelNewFolder_Click,
         false, false, false},
        {"mnuFile", "mnuFileLocate", "Where are my files", "", &Form1::mnuFileLocate_Click, false, true,
         true},
        {"mnuFile", "mnuSaveCont", "&Save Current Batch", "F3", &Form1::mnuSaveCont_Click, false, true, true},
        {"mnuFile", "mnuSaveExit", "Save Batch and Exit", "", &Form1::mnuSaveExit_Click, false, true, true},
        {"mnuFile", "mnuSaveas", "Save &As...", "", &Form1::mnuSaveas_Click, false, true, true},
        {"mnuFile", "mnuSetPrinter", "Select Printer", "", &Form1::mnuSetPrinter_Click, false, true, true},
        {"mnuFile", "mnuprint", "Print", "", &Form1::mnuprint_Click, false, true, true},
        {"mnuEdit", "mnuEditHeader", "Edit &Header Details", "", &Form1::mnuEditHeader_Click, false, true,
         true},
        {"mnuOptions", "mnuTarnNaming", "Tarnwick Filenames", "", &Form1::mnuTarnNaming_Click, true, true,
         true},
        {"mnuOptions", "mnuNoTarnLetter", "Tarnwick filenames do NOT include a Page Letter", "",
         &Form1::mnuNoTarnLetter_Click, true, true, false},
    };
    const auto add = [this](const MenuItem& item) {
        // The named menu must already be in m_menus before this runs.
        QMenu* m = m_menus.value(QLatin1String(item.menu));
        QAction* a = m->addAction(QString::fromLatin1(item.caption));
        a->setObjectName(QLatin1String(item.name));
        // An empty keys string gives the item no shortcut.
        if (*item.keys)
            a->setShortcut(QKeySequence(QString::fromLatin1(item.keys)));
        a->setCheckable(item.checkable);
        a->setVisible(item.visible);
        a->setEnabled(item.enabled);
        if (item.run)
            connect(a, &QAction::triggered, this, item.run);
        // Every item is registered by its object name, which is how later code finds it with
        // menuItem.
        m_actions.insert(QLatin1String(item.name), a);
    };
    for (const MenuItem& item : kItems)
        add(item);

    // The recent files (hidden until filled), then the exit.
    QMenu* file = m_menus.value(QStringLiteral("mnuFile"));
    QAction* sep = file->addSeparator();
    sep->setObjectName(QStringLiteral("mnurecentsep"));
    sep->setVisible(false);
    m_actions.insert(QStringLiteral("mnurecentsep"), sep);
    // Placeholder items numbered 1..MaxShown stay hidden until ShowRecentFiles fills them. Each
    // passes its own number to mnurecent1_Click.
    for (int i = 1; i <= Recent_files::MaxShown; ++i) {
        QAction* a = file->addAction(QStringLiteral("File%1").arg(i));
        a->setObjectName(QStringLiteral("mnurecent%1").arg(i));
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, i] { mnurecent1_Click(i); });
        m_actions.insert(a->objectName(), a);
    }
    file->addSeparator();
    add({"mnuFile", "mnuExit", "E&xit without saving", "", &Form1::menuExit, false, true, true});
}

// Must follow buildFileMenu, because it dereferences the Tarnwick items. A second call first
// detaches the menu from the previous recent-file list, then builds a new BatchFileOps over the
// new list.
void Form1::setFileServices(Recent_files& recent, Districts& districts, clsVorsel& vorsel)
{
    if (m_recent)
        m_recent->removeMenu(this);
    m_recent = &recent;
    m_districts = &districts;
    m_vorsel = &vorsel;
    // The data-entry loop tells the companion program through the same object.
    setVorsel(&vorsel);
    m_fileOps = std::make_unique<BatchFileOps>(m_project, m_t, recent);
    recent.addMenu(this);
    menuItem(QStringLiteral("mnuTarnNaming"))->setChecked(m_project.bTarnwick());
    menuItem(QStringLiteral("mnuNoTarnLetter"))->setEnabled(m_project.bTarnwick());
    menuItem(QStringLiteral("mnuNoTarnLetter"))->setChecked(m_project.bTarnNoLetter());
}

// Without a missing-items check, a new data folder is always refused. Without a path changer, the
// data path is never switched.
void Form1::setDataFolderCheck(std::function<int(const QString&)> missingItems,
                               std::function<bool(const QString&)> changePaths)
{
    m_missingItems = std::move(missingItems);
    m_changePaths = std::move(changePaths);
}

// Captions past the end of the list come back empty, so those items are hidden. For example, two
// captions show items 1 and 2 only. The separator shows only when at least one item shows.
void Form1::ShowRecentFiles(const QStringList& captions)
{
    bool any = false;
    for (int i = 1; i <= Recent_files::MaxShown; ++i) {
        QAction* a = menuItem(QStringLiteral("mnurecent%1").arg(i));
        const QString caption = captions.value(i - 1);
        a->setText(caption.isEmpty() ? QStringLiteral("File%1").arg(i) : caption);
        a->setVisible(!caption.isEmpty());
        any = any || !caption.isEmpty();
    }
    menuItem(QStringLiteral("mnurecentsep"))->setVisible(any);
}

void Form1::Propose(const QString& sFilename)
{
    if (m_recent)
        m_recent->Propose(sFilename);
}

// ---- Shared steps ----

bool Form1::askSaveFirst()
{
    // Returns false on Cancel or on a failed save, and the batch is left open. No carries on
    // without saving.
    const int answer = AppMsgBox(kSaveFirst, Prompter::YesNoCancel | Prompter::Question, AppTitle);
    if (answer == Prompter::Cancel) {
        m_t.GiveFocusBack();
        return false;
    }
    if (answer == Prompter::Yes) {
        CloseEntryBoxes(m_t, false);
        if (!m_t.SaveData(true, -10, QString()))
            return false;
    }
    return true;
}

// When a life cycle is installed it does all of this instead; otherwise the input code page is
// cleared, a new work file is started and validation is cleared.
void Form1::StartNewBatch()
{
    if (lifeCycleInstalled()) {
        lifeCycle().StartNewBatch();
        return;
    }
    m_project.setInputCodePage(QString());
    if (m_t.workFile())
        m_t.workFile()->StartNewWorkfile();
    m_t.ClearValidation();
}

// The exit code only goes to RaiseError; the program itself ends with 0.
void Form1::endProgram(int code)
{
    appServices().RaiseError(code, QString(), QString());
    appServices().EndProgram(0);
}

void Form1::SetFormCaption()
{
    if (lifeCycleInstalled()) {
        lifeCycle().SetFormCaption();
        return;
    }
    setWindowTitle(AppTitle + QStringLiteral(" - ") + m_project.BatchName());
}

// The first checked item in table order wins. Items that do not exist are skipped.
void Form1::applySaveCharacterSet()
{
    // The "Save Character Set" items keep the save set; when none is checked it stays as it is.
    static const struct
    {
        const char* item;
        const QString& set;
    } kSets[] = {{"mnuSaveasRolvane", Project::ConstantRolvane},
                 {"mnuSaveAsOriginal", Project::ConstantOrig},
                 {"mnuSaveUTF8", Project::ConstantUtf}};
    for (const auto& s : kSets) {
        const QAction* a = menuItem(QLatin1String(s.item));
        if (a && a->isChecked()) {
            m_project.setSaveAsCodePage(s.set);
            break;
        }
    }
    ShowStatus().ShowCodepage();
}

// ---- Opening ----

bool Form1::LoadFile(const QString& sFile)
{
    // Opens without closing the shown scan. Only the menu paths ask for that.
    return openBatch(sFile, false);
}

void Form1::closeShownScan()
{
    if (m_project.ScanOn() && m_closeShownScan)
        m_closeShownScan();
}

// Returns false only when the file was read but its header is incomplete and the header form was
// opened. A cancelled choice and a failed read both return true with HeaderResult set to hrCancel.
bool Form1::openBatch(const QString& sFile, bool closeScan)
{
    CloseResults();
    QString name = sFile.trimmed();
    HeaderResult = 0;
    // An empty name asks for a file; a name that was given is used without a dialog.
    if (name.isEmpty() && !SelectInputFile(name, m_project)) {
        // Cancelled: nothing was reset, and the batch that was open comes back as it was.
        HeaderResult = frmHeader::hrCancel;
        if (m_batchOpen) {
            ShowForm1();
            Set_TextBox();
            Hook();
        }
        return true;
    }

    m_project.GoToSaveDir();
    // The code page and invalid flag are kept so that a failed Restore can put them back. They are
    // cleared so that Restore starts from none.
    const QString inputCodePage = m_project.InputCodePage();
    const bool invalid = m_project.Invalid();
    m_project.setInputCodePage(QString());
    m_project.setInvalid(false);
    if (!m_t.Restore(name)) {
        // Restore has said why, and put the batch that was open back whole (grid, header, flags, work
        // store); the open batch, if any, comes back as after a cancel.
        m_project.setInputCodePage(inputCodePage);
        m_project.setInvalid(invalid);
        HeaderResult = frmHeader::hrCancel;
        if (m_batchOpen) {
            ShowForm1();
            Set_TextBox();
            Hook();
        }
        return true;
    }

    // The new batch replaces the old one from here on; the scan shown was the old batch's page.
    if (closeScan)
        closeShownScan();
    // StartNewBatch clears the input code page, so the value Restore read is saved around it.
    const QString readInputCodePage = m_project.InputCodePage();
    StartNewBatch();
    m_project.setInputCodePage(readInputCodePage);
    m_t.bEditing = false;
    m_project.setBatchName(m_project.BuildBatchName());
    m_batchOpen = true;
    if (!m_project.HeaderIsComplete()) {
        Edit_Header(true);
        return false;
    }
    // A relative name is proposed to the recent list joined to the save path.
    if (m_recent)
        m_recent->Propose(IsWholePath(name) ? name : BuildPath(m_project.SavePath(), name));
    m_project.SaveProject();
    YTQ(clsVorsel::YTQText(m_project));
    m_t.AddLine1();
    if (m_districts)
        m_districts->ConvertFormat();
    ShowStatus().ShowMsg(QStringLiteral("Batch =") + QString::number(m_project.Batchnumber()), false, false,
                         false, true);
    ShowStatus().ShowFile();
    ShowInputForm();
    ShowStatus().ShowCodepage();
    {
        const EventsOffGuard quiet(appEvents());
        // A grid with no entry row gets one, so the cursor can be placed on row 2, column 1.
        if (m_grid->Rows() <= 2)
            m_t.AddRow();
        iCurCol = 1;
        lCurRow = 2;
        m_grid->setCol(1);
        m_grid->setRow(2);
        // The freshly loaded batch counts as unchanged.
        m_t.changeMonitor().DataSaved();
    }
    Set_TextBox();
    m_t.CountRows();
    SetFormCaption();
    return true;
}

void Form1::mnuFileOpen_Click()
{
    if (CantUseMenues())
        return;
    CloseResults();
    // The save offer is made only when something has changed; a cancel or failed save stops before
    // anything is hidden.
    if (m_t.changeMonitor().AnyChange() && !askSaveFirst())
        return;
    m_project.SavePickPosition();
    m_project.SetRegistryValues();
    HideForm1();
    m_project.HidePickList();
    m_project.RememberCols();
    HeaderResult = 0;
    // An empty name makes openBatch show the file dialog, and true closes the scan once the new
    // batch replaces the old one.
    openBatch(QString(), true);
}

void Form1::mnurecent1_Click(int Index)
{
    if (CantUseMenues() || !m_recent)
        return;
    m_project.GoToSaveDir();
    const QString path = m_recent->filename(Index);
    // A listed file that no longer exists is dropped from the recent list, and the open batch
    // stays as it is.
    if (!FileExists(path)) {
        BeepIfOn();
        AppMsgBox(kCantFind, Prompter::Exclamation, AppTitle);
        m_recent->RemoveIndex(Index);
        m_t.GiveFocusBack();
        return;
    }
    if (m_t.changeMonitor().AnyChange() && !askSaveFirst())
        return;
    // Nothing is cleared before the file has been read: a file that cannot be read leaves the batch.
    HideForm1();
    HeaderResult = 0;
    openBatch(path, true);
}

// ---- Saving ----

void Form1::mnuSaveCont_Click()
{
    if (CantUseMenues() || !m_t.TestForCredit(false))
        return;
    CloseEntryBoxes(m_t, false);
    // The save directory is re-entered even after a failed save. The safety copy is deleted and
    // the file proposed only after a successful save.
    const bool saved = m_t.SaveData(true, -10, QString());
    m_project.GoToSaveDir();
    if (!saved)
        return;
    if (m_fileOps)
        m_fileOps->DeletePreCopy();
    Propose(m_project.BatchPath(m_project.BatchName()));
}

void Form1::mnuSaveExit_Click()
{
    if (CantUseMenues() || !m_t.TestForCredit(false))
        return;
    CloseEntryBoxes(m_t, false);
    if (!m_t.SaveData(true, -10, QString()))
        return; // the batch stays open with its work store
    // A batch saved with a sequence error, an invalid flag or a wrong page letter asks once more
    // before exiting.
    if (m_project.SequenceError() || m_project.Invalid() || m_project.WrongPageletter()) {
        if (AppMsgBox(kStillExit, Prompter::YesNo | Prompter::Question, AppTitle) != Prompter::Yes) {
            m_t.GiveFocusBack();
            return;
        }
    }
    Propose(m_project.BatchPath(m_project.BatchName()));
    m_project.GoToSaveDir();
    if (m_fileOps)
        m_fileOps->DeletePreCopy();
    endProgram(-88);
}

void Form1::mnuSaveas_Click()
{
    if (CantUseMenues() || !m_t.TestForCredit(false))
        return;
    CloseEntryBoxes(m_t, false);
    QString target;
    // SaveAs runs only when a target was chosen and file operations exist. Focus goes back to the
    // grid either way.
    if (SelectSaveFile(target, m_project) && m_fileOps)
        m_fileOps->SaveAs(target);
    m_t.GiveFocusBack();
}

// ---- A new batch ----

void Form1::mnuNewPage_Click()
{
    if (CantUseMenues())
        return;
    // Asked whether the batch changed or not.
    const int answer = AppMsgBox(kSaveFirst, Prompter::YesNoCancel | Prompter::Question, AppTitle);
    if (answer == Prompter::Cancel) {
        m_t.GiveFocusBack();
        return;
    }
    if (answer == Prompter::Yes) {
        CloseEntryBoxes(m_t, false);
        if (!m_t.SaveData(true, -10, QString()))
            return;
        // A save that produced a report asks once more before the batch is thrown away.
        if (!m_t.LastSaveReport().isEmpty() &&
            AppMsgBox(kStillNewPage, Prompter::YesNo | Prompter::Question, AppTitle) != Prompter::Yes) {
            m_t.GiveFocusBack();
            return;
        }
        CloseResults();
    }
    // From here the old batch is discarded: work store deleted, names and code pages cleared,
    // boxes emptied, and the grid cut back to its first two rows with events off.
    UnHook();
    m_project.RememberCols();
    closeShownScan();
    if (m_t.workFile())
        m_t.workFile()->DeleteWork();
    m_project.HidePickList();
    m_project.setBatchName(QString());
    m_project.setSaveAsCodePage(QString());
    m_project.setInputCodePage(QString());
    {
        const EventsOffGuard quiet(appEvents());
        lists().myRichTextbox().HideRtb();
        lists().myRichTextbox().Clear();
        lists().DistrictBox().Box().setText(QString());
        lists().DistrictBox().HideRtb();
        lists().ForenameBox().Box().setText(QString());
        lists().ForenameBox().HideRtb();
        if (m_pickList)
            m_pickList->PickClear();
        m_grid->Clear();
        m_grid->setRows(2);
    }
    // Row 1 is the page line, so no entry row is current until a header is accepted.
    lCurRow = 1;
    iCurCol = 1;
    StartNewBatch();
    m_t.bEditing = false;
    m_batchOpen = false;

    // Any kept header form is dropped, so WaitForHeaderForm builds a new one.
    m_header.reset();
    WaitForHeaderForm();
    int length = m_project.PageNumberLength();
    // The page number length is read, given to NextPage, and stored back on the project together
    // with the next page number.
    m_project.setPage(BatchFileOps::NextPage(m_project.Page(), length));
    m_project.setPageNumberLength(length);
    fillNewBatchForm();
    // Kept for HeaderFormFinished, which calls Hook only when this is set.
    bMovePickSaved = m_project.MovePick();
    // Tells HeaderFormFinished that the form's result belongs to a new batch.
    HeaderMode = hmNewBatch;
}

void Form1::fillNewBatchForm()
{
    // A header form loads blank for a new batch: it starts from the last batch's header.
    m_project.ShowProject();
    // Created and updated both get today's date, formatted by createdDate.
    const QString today = createdDate(appClock().today());
    m_header->setCaption(HeaderFormView::lblCreated, today);
    m_header->setCaption(HeaderFormView::lblUpdated, today);
    // The change runs the form's field checks.
    m_header->setText(HeaderFormView::tbSourceRef,
                      m_header->Text(HeaderFormView::tbSourceRef) + QLatin1Char(' '));
}

// ---- Folders ----

void Form1::mnuFileLocate_Click()
{
    AppMsgBox(QStringLiteral("Your Files are stored below folder:\n") + m_project.SavePath(),
              Prompter::Information, AppTitle);
}

void Form1::mnuDefPath_Click()
{
    if (CantUseMenues())
        return;
    QString folder;
    if (SelectFolder(folder, QStringLiteral("Home"))) {
        m_project.setSavePath(folder);
        m_project.SetRegistryValues();
    }
    // The caption is refreshed even when the chooser was cancelled, as long as a save path is set.
    if (!m_project.SavePath().isEmpty())
        menuItem(QStringLiteral("mnuDefPath"))
            ->setText(QStringLiteral("&Define Save Path (") + m_project.SavePath() + QLatin1Char(')'));
}

void Form1::mnuSelNewFolder_Click()
{
    // Refused outright while any change is unsaved.
    if (m_t.changeMonitor().AnyChange()) {
        AppMsgBox(kSaveChangesFirst, Prompter::Information, AppTitle);
        return;
    }
    if (AppMsgBox(newFolderQuestion(m_project.DataPath()), Prompter::YesNo | Prompter::Question, AppTitle) !=
        Prompter::Yes)
        return;
    QString folder;
    if (!SelectFolder(folder, QStringLiteral("Home")))
        return;
    // The chosen folder must report zero missing items. The data path changes only when
    // m_changePaths succeeds.
    if (!m_missingItems || m_missingItems(folder) != 0) {
        AppMsgBox(QStringLiteral("That folder does not contain a complete set of files\nPlease try another."),
                  Prompter::Exclamation, AppTitle);
        return;
    }
    if (m_changePaths && m_changePaths(folder)) {
        m_project.setDataPath(folder);
        if (!m_project.SavePath().isEmpty())
            menuItem(QStringLiteral("mnuDefPath"))
                ->setText(QStringLiteral("&Define Save Path (") + m_project.SavePath() + QLatin1Char(')'));
    }
    // Brings an open header form back to the front.
    if (m_header)
        m_header->activateWindow();
}

// ---- Printing ----

void Form1::mnuSetPrinter_Click()
{
    m_printerChoice->SelectPrinter();
}

void Form1::mnuprint_Click()
{
    if (CantUseMenues())
        return;
    // With volume-in-district on, the volume column is left out of the print; -1 hides no column.
    const int hidden = m_project.VolInDist() ? m_t.GetVolumeColumn() : -1;
    PrintInputGrid(m_project, *m_grid, hidden, *m_printerChoice);
    m_t.GiveFocusBack();
}

// ---- The header round trip ----

void Form1::mnuEditHeader_Click()
{
    Edit_Header(false);
}

// bForce skips the menu and credit checks, the save, and the safety-copy message. openBatch uses
// it for a batch read with an incomplete header.
void Form1::Edit_Header(bool bForce)
{
    CloseResults();
    if (!bForce && (MenusBlocked(m_t) || !m_t.TestForCredit(true)))
        return;
    m_project.RememberCols();
    m_project.SetRegistryValues();
    // Compared with the name after the form closes, to tell whether the batch must be saved under
    // a new name.
    sOldBatchName = m_project.BatchName();
    m_project.HidePickList();
    // The batch is saved before the header is edited. A failed save stops here with nothing
    // cleared.
    if (!bForce && !m_t.SaveData(false, -10, QString())) {
        m_t.GiveFocusBack();
        return; // the batch stays open as it was
    }
    if (m_t.workFile())
        m_t.workFile()->DeleteWork();
    // False when there are no file operations or the copy could not be made; the message shown
    // says which.
    const bool copied = m_fileOps && m_fileOps->MakePreCopy();
    if (!bForce && m_project.HeaderIsComplete())
        AppMsgBox((copied ? FileText::PreCopySaved : FileText::PreCopyNotMade) + m_project.BatchName(),
                  Prompter::Information, AppTitle);
    {
        const EventsOffGuard quiet(appEvents());
        lists().DistrictBox().Box().setText(QString());
        lists().ForenameBox().Box().setText(QString());
        lists().myRichTextbox().Clear();
    }
    m_t.bEditing = true;
    bMovePickSaved = m_project.MovePick();
    UnHook();
    HeaderMode = hmEditHeader;
    WaitForHeaderForm();
}

// Reuses an existing form, otherwise builds one. It does not block: the result arrives later
// through HeaderFormFinished.
void Form1::WaitForHeaderForm()
{
    if (!m_header) {
        m_header =
            std::make_unique<frmHeader>(m_project, m_t, *m_districts, m_t.changeMonitor(), *m_vorsel, *this);
        // Queued: the form has finished its own handler (and may be deleted) when the result is handled.
        connect(m_header.get(), &frmHeader::HeaderFormFinished, this, &Form1::HeaderFormFinished,
                Qt::QueuedConnection);
    }
    m_header->show();
}

void Form1::HeaderFormFinished(int iResult)
{
    if (!m_header)
        return;
    // The results are read before the form is unloaded. m_header is emptied at once, so the next
    // WaitForHeaderForm builds a fresh form.
    HeaderResult = m_header->HeaderResult();
    sFileToOpen = m_header->sFileToOpen();
    m_header->Unload();
    m_header.release()->deleteLater();

    // Quit ends the program whatever the mode.
    if (iResult == frmHeader::hrQuit) {
        endProgram(0);
        return;
    }
    switch (HeaderResult) {
    case frmHeader::hrNewHeaderOk:
        eHdrExit();
        break;
    case frmHeader::hrEditOk:
        eHdrEditOk();
        break;
    case frmHeader::hrCancel:
        eHdrCancel();
        break;
    default:
        break;
    }

    // For a new batch or an edited header, the choices are: open the file named on the form, go
    // back to the grid if the header is complete, or show the form again.
    if (HeaderMode == hmNewBatch || HeaderMode == hmEditHeader) {
        if (iResult == frmHeader::hrOpenFile) {
            const int mode = HeaderMode;
            HeaderMode = hmNone;
            m_project.HidePickList();
            m_project.GoToSaveDir();
            // Goes through openBatch without closing the scan. A failed or cancelled read sets
            // HeaderResult to hrCancel.
            LoadFile(sFileToOpen);
            if (m_batchOpen) {
                ShowForm1();
            } else if (HeaderResult == frmHeader::hrCancel) {
                // No batch to go back to: the header form again, as it was before the open was asked for
                // and waited for as before, so that its next result is handled the same way.
                HeaderMode = mode;
                WaitForHeaderForm();
                if (mode == hmNewBatch)
                    fillNewBatchForm();
            }
        } else if (m_project.HeaderIsComplete()) {
            HeaderMode = hmNone;
            ShowForm1();
            // Hook runs only if the pick list was set to move when the form was opened.
            if (bMovePickSaved)
                Hook();
        } else {
            m_t.bEditing = true;
            WaitForHeaderForm();
        }
    } else if (HeaderMode == hmStartup) {
        HeaderMode = hmNone;
        if (iResult == frmHeader::hrOpenFile) {
            m_project.HidePickList();
            if (m_t.workFile())
                m_t.workFile()->DeleteWork();
            m_project.GoToSaveDir();
            LoadFile(sFileToOpen);
            // Any result other than hrCancel means the file was read (or its header form is
            // showing). A cancel or failed read falls through to the startup checks below.
            if (HeaderResult != frmHeader::hrCancel)
                return;
            m_project.SetRegistryValues();
        }
        if (m_project.HeaderIsComplete()) {
            ShowStatus().ShowDuration(false);
            ShowInputForm();
        } else {
            m_t.bEditing = false;
            HeaderMode = hmStartup;
            WaitForHeaderForm();
        }
    }
}

// A new header: a fresh work store is taken from the grid. If SetupInputGrid fails, the program
// ends with -88.
void Form1::eHdrExit()
{
    if (m_t.workFile()) {
        m_t.workFile()->StartNewWorkfile();
        m_t.workFile()->SaveGridToWork();
    }
    ShowForm1();
    applySaveCharacterSet();
    m_t.changeMonitor().DataSaved();
    if (!m_t.SetupInputGrid()) {
        endProgram(-88);
        return;
    }
    m_t.AddLine1();
    m_project.SaveProject();
    SetFormCaption();
    ShowInputForm();
}

void Form1::eHdrEditOk()
{
    if (m_t.workFile()) {
        m_t.workFile()->StartNewWorkfile();
        m_t.workFile()->SaveGridToWork();
    }
    ShowForm1();
    m_t.changeMonitor().Changed();
    // A changed batch name is saved under the new name, and the safety copy is deleted only if
    // that succeeds. Otherwise the batch is saved in place.
    if (sOldBatchName != m_project.BatchName() && m_fileOps) {
        // Saved under the new name first; the old file and the safety copy go only after that succeeded.
        if (m_fileOps->SaveWithNewName(sOldBatchName, BatchFileOps::EditedHeader))
            m_fileOps->DeletePreCopy();
    } else {
        m_t.SaveData(false, -10, QString());
    }
    applySaveCharacterSet();
    // SetupInputGrid runs only when bEditing was already clear on entry here.
    if (!m_t.bEditing)
        m_t.SetupInputGrid();
    m_t.bEditing = false;
    SetFormCaption();
    ShowInputForm();
    if (m_pickList)
        m_pickList->PickClear();
    m_t.Check_PageLetter(1, 2, true);
}

void Form1::eHdrCancel()
{
    // The batch saved before editing comes back from the safety copy, if file operations exist.
    if (m_fileOps)
        m_fileOps->RestorePreCopy();
    // The header is no longer being edited: saves check every row again.
    m_t.bEditing = false;
    if (m_t.workFile())
        m_t.workFile()->SaveGridToWork();
    ShowForm1();
    Set_TextBox();
    Hook();
}

// ---- Tarnwick names ----

void Form1::saveUnderNewName(const QString& oldName, bool tarnwickOn)
{
    // Saved as Tarnwick or Quillo naming according to tarnwickOn; caption and form are refreshed
    // either way.
    if (m_fileOps)
        m_fileOps->SaveWithNewName(oldName, tarnwickOn ? BatchFileOps::Tarnwick : BatchFileOps::Quillo);
    SetFormCaption();
    ShowInputForm();
}

void Form1::mnuTarnNaming_Click()
{
    if (CantUseMenues())
        return;
    const QString oldName = m_project.BatchName();
    QAction* naming = menuItem(QStringLiteral("mnuTarnNaming"));
    QAction* noLetter = menuItem(QStringLiteral("mnuNoTarnLetter"));
    // The item's check mark has already flipped when it was triggered.
    const bool on = naming->isChecked();
    // Puts the item's check mark and the page-letter item back as they were before the click.
    const auto undo = [&] {
        naming->setChecked(!on);
        noLetter->setEnabled(!on);
    };
    noLetter->setEnabled(on);
    // Turning Tarnwick on must pass the warning; turning it off asks nothing.
    if (on) {
        noLetter->setChecked(m_project.bTarnNoLetter());
        if (AppMsgBox(kTarnwickWarning, Prompter::YesNo | Prompter::Exclamation, AppTitle) != Prompter::Yes) {
            undo();
            m_t.GiveFocusBack();
            return;
        }
    }
    m_project.setbTarnwick(on);
    const QString newName = m_project.BuildBatchName();
    // A refused replace puts the project flag and both items back, and the batch keeps its old
    // name.
    if (m_fileOps && !m_fileOps->ConfirmReplace(oldName, newName)) {
        m_project.setbTarnwick(!on);
        undo();
        m_t.GiveFocusBack();
        return;
    }
    m_project.setBatchName(newName);
    saveUnderNewName(oldName, on);
}

void Form1::mnuNoTarnLetter_Click()
{
    if (CantUseMenues())
        return;
    const QString oldName = m_project.BatchName();
    QAction* noLetter = menuItem(QStringLiteral("mnuNoTarnLetter"));
    const bool on = noLetter->isChecked();
    // The project flag changes even when Tarnwick naming is off. The batch is renamed only while
    // Tarnwick naming is checked.
    m_project.setbTarnNoLetter(on);
    if (!menuItem(QStringLiteral("mnuTarnNaming"))->isChecked())
        return;
    const QString newName = m_project.BuildBatchName();
    if (m_fileOps && !m_fileOps->ConfirmReplace(oldName, newName)) {
        m_project.setbTarnNoLetter(!on);
        noLetter->setChecked(!on);
        m_t.GiveFocusBack();
        return;
    }
    m_project.setBatchName(newName);
    saveUnderNewName(oldName, true);
}

// ---- HeaderFormHost ----

QStringList Form1::RecentFileCaptions() const
{
    return m_recent ? m_recent->MenuNames() : QStringList();
}

QString Form1::RecentFileName(int n) const
{
    return m_recent ? m_recent->filename(n) : QString();
}

void Form1::RemoveRecentFile(int n)
{
    if (m_recent)
        m_recent->RemoveIndex(n);
}

void Form1::ProposeRecentFile(const QString& path)
{
    Propose(path);
}

// ShowScanImage is offered only when both the open and close callbacks are set. The four listed
// commands are always offered, and any other command is not.
bool Form1::Offers(Command command) const
{
    if (command == ShowScanImage)
        return bool(m_scanImage.open) && bool(m_scanImage.close);
    return command == SelectDataFolder || command == WhereAreMyFiles || command == HelpContents ||
           command == AboutQuillo;
}

bool Form1::OpenScanImage()
{
    // False when no open callback is set.
    return m_scanImage.open && m_scanImage.open();
}

void Form1::CloseScanImage()
{
    if (m_scanImage.close)
        m_scanImage.close();
}

void Form1::EnableScanTools()
{
    if (m_scanImage.enableTools)
        m_scanImage.enableTools();
}

void Form1::UnloadScanViewer()
{
    if (m_scanImage.unloadViewer)
        m_scanImage.unloadViewer();
}

void Form1::Run(Command command)
{
    // Help and About are owned by the active window, or by this window when none is active.
    QWidget* owner = QApplication::activeWindow() ? QApplication::activeWindow() : this;
    if (command == SelectDataFolder)
        mnuSelNewFolder_Click();
    else if (command == WhereAreMyFiles)
        mnuFileLocate_Click();
    else if (command == HelpContents)
        lifeCycle().ShowHelpFile(owner);
    else if (command == AboutQuillo)
        lifeCycle().ShowAbout(owner);
}
