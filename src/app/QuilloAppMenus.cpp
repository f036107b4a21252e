// The option menus, the save character-set warning, the floating pick list's place, the caption and the
// per-batch reset.

#include "QuilloApp.h"

#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "Form1.h"
#include "Form1ScanLink.h"
#include "Project.h"
#include "Prompter.h"
#include "Screen.h"
#include "ShowStatus.h"
#include "Transcription.h"
#include "clsWorkFile.h"
#include "frmPickList.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

using Setting = bool (Project::*)() const;

// Items whose check mark is one Boolean setting.
struct CheckedItem
{
    // Object name of the action, looked up through MenuItem.
    const char* item;
    // Getter called on the project; its result becomes the item's check mark.
    Setting setting;
};

// Each entry's check mark is set from its setting every time SetOptionMenus runs. A name that
// MenuItem cannot find is passed on as null, and setChecked skips it.
const CheckedItem kCheckedItems[] = {
    {"mnuUpCaseDistricts", &Project::DistrictUpper},
    {"mnuLowCaseDistricts", &Project::DistrictLower},
    {"mnuLeaveCaseDistricts", &Project::DistrictLeave},
    {"mnuNameCaseDistrict", &Project::DistrictName},
    {"mnuUppercaseDoB", &Project::DoBUpper},
    {"mnuLowercaseDoB", &Project::DoBLower},
    {"mnuLeavecaseDoB", &Project::DoBLeave},
    {"mnuUpperCaseVolCode", &Project::VolCUpper},
    {"mnuLowerCaseVolCode", &Project::VolCLower},
    {"mnuLeaveCaseVolCode", &Project::VolCLeave},
    {"mnuUppercaseSrceC", &Project::SrceCUpper},
    {"mnuLowercaseSrceC", &Project::SrceCLower},
    {"mnuLeavecaseSrceC", &Project::SrceCLeave},
    {"mnuAddDot", &Project::AddDot},
    {"mnuHidePassword", &Project::HidePassword},
    {"mnuBeep", &Project::Beepit},
    {"mnuDontReformatPaste", &Project::DontformatPaste},
    {"mnuDontReformatPicklist", &Project::DontformatPick},
    {"mnuIgnoreEnter", &Project::IgnoreEnter},
    {"mnu1letterwarn", &Project::SingleLetterWarning},
    {"mnuChangeWarning", &Project::ChangeWarning},
    {"mnuDropDownPicklist", &Project::DropDownPick},
    {"mnuOsDrop", &Project::OversizedDrop},
    {"mnuAutoComplete", &Project::bForeGhost},
    {"mnuDistAuto", &Project::bDistGhost},
    {"mnuWarnNewForename", &Project::ForenameWarning},
    {"mnuForenamePicklist", &Project::ForePick},
    {"mnuOversizeBoxes", &Project::OverSize},
    {"mnuTarnNaming", &Project::bTarnwick},
    {"mnuNoTarnLetter", &Project::bTarnNoLetter},
    {"mnuKeepPickVisible", &Project::KeepPickListVisible},
    {"mnuSkipSurname", &Project::Skip},
    {"mnuMovePicklist", &Project::MovePick},
    {"mnuShowCopyPaste", &Project::CopyPaste},
    {"mnuIgnoreOdd", &Project::IgnoreOdd},
    {"mnuAutotab", &Project::AutoTab},
    {"mnuColWidths", &Project::RestoreColWidth},
    {"mnuVertical", &Project::VerticalTab},
    {"mnuShowStripes", &Project::Stripes},
    {"mnuPeriodSpace", &Project::PeriodSpace},
    {"mnudistwithvolume", &Project::VolInDist},
    {"mnuMatchOn3", &Project::Match3},
};

// A column's four case items, for the codes "M", "U", "L" and "D" in this order.
struct CaseItems
{
    // items[i] is checked when the code equals kCaseCodes[i].
    const char* items[4];
    QString (Project::*code)() const;
};

// For example, SurnameCase returning "U" checks mnuUpCaseSurnames and unchecks the other three
// surname items.
const CaseItems kCaseItems[] = {
    {{"mnuNameCaseMother", "mnuUpCaseMother", "mnuLowCaseMother", "mnuLeaveCaseMother"},
     &Project::MotherNameCase},
    {{"mnuNameCaseSpouse", "mnuUpCaseSpouse", "mnuLowCaseSpouse", "mnuLeaveCaseSpouse"},
     &Project::SpouseNameCase},
    {{"mnuNameCaseForename", "mnuUpCaseForename", "mnuLowcaseForename", "mnuLeaveCaseForename"},
     &Project::ForenameCase},
    {{"mnuNameCaseSurnames", "mnuUpCaseSurnames", "mnuLowCaseSurnames", "mnuLeaveCaseSurnames"},
     &Project::SurnameCase},
};

// The comparison with these codes is case-sensitive, so "u" counts as an unknown code.
const char* const kCaseCodes[4] = {"M", "U", "L", "D"};

// The main window's items that depend on the batch: visible or enabled by a rule of their own.
struct ShownItem
{
    const char* item;
    // A hidden item is also out of reach, while a disabled one stays in view, greyed.
    bool visible; // true: the rule shows or hides the item; false: it enables or disables it
    bool (*rule)(const Project& p, const Transcription& t);
};

// Each rule is evaluated again on every SetOptionMenus call. For example, mnuMatchOn3 is enabled
// only for years after 1992, and mnudistwithvolume only while the transcription has no
// district-number column (colDistNum below 1).
const ShownItem kShownItems[] = {
    {"mnuStdDistPicklist", true, [](const Project& p, const Transcription&) { return p.DistPick(); }},
    {"mnuMRUDistPicklist", true, [](const Project& p, const Transcription&) { return p.DistPick(); }},
    {"mnuDistSep", true, [](const Project& p, const Transcription&) { return p.DistPick(); }},
    {"mnuAaDIgnore", true, [](const Project& p, const Transcription&) { return p.bDeath(); }},
    {"mnuNoTarnLetter", false, [](const Project& p, const Transcription&) { return p.bTarnwick(); }},
    {"mnudistwithvolume", false, [](const Project&, const Transcription& t) { return t.colDistNum < 1; }},
    {"mnuMatchOn3", false, [](const Project& p, const Transcription&) { return p.iYear() > 1992; }},
};

// A null item is ignored. The action is made checkable first, because a non-checkable QAction
// ignores setChecked.
void setChecked(QAction* item, bool on)
{
    if (!item)
        return;
    item->setCheckable(true);
    item->setChecked(on);
}

} // namespace

// Looks in the main window's actions, then its menus (returning the menu's own action), then the
// scan viewer's commands, then the items added with addMenuItem. The first match wins, and nullptr
// means no match. Extra items are held by QPointer, so one that has been deleted is skipped.
QAction* QuilloApp::MenuItem(const QString& name) const
{
    if (MainWindow) {
        if (QAction* a = MainWindow->menuItem(name))
            return a;
        if (QMenu* m = MainWindow->menu(name))
            return m->menuAction();
    }
    // The Scan Viewer menu's items belong to the scan viewer's commands.
    if (oScanLink)
        if (QAction* a = oScanLink->commands().item(name.toLatin1().constData()))
            return a;
    for (const auto& extra : m_extraItems)
        if (extra.first == name && extra.second)
            return extra.second;
    return nullptr;
}

void QuilloApp::addMenuItem(const QString& name, QAction* item)
{
    // Duplicates are not checked; MenuItem returns the earliest live item with the name.
    m_extraItems.append({name, QPointer<QAction>(item)});
}

void QuilloApp::StartNewBatch()
{
    // An empty input code page counts as Rolvane in CheckSaveCodepage until a file sets it.
    oProject->setInputCodePage(QString());
    oWorkFile->StartNewWorkfile();
    oTranscription->ClearValidation();
}

void QuilloApp::SetOptionMenus()
{
    Project& p = *oProject;
    const Transcription& t = *oTranscription;
    const auto item = [this](const char* name) { return MenuItem(QLatin1String(name)); };

    // The standard and most-recently-used district lists are set opposite to each other, so
    // exactly one of the two is checked.
    setChecked(item("mnuStdDistPicklist"), p.DistPickStd());
    setChecked(item("mnuMRUDistPicklist"), !p.DistPickStd());
    if (QAction* rows = item("mnuChangePickRows"))
        rows->setEnabled(true);
    setChecked(item("mnuDistrictPicklist"), p.DistPick());
    // With both pick lists off, the list is emptied and hidden, and the rows item enabled just
    // above is disabled again.
    if (!p.ForePick() && !p.DistPick()) {
        PickListWindow->PickClear();
        PickListWindow->hide();
        if (QAction* rows = item("mnuChangePickRows"))
            rows->setEnabled(false);
    }
    // The question comes only for death batches after 1865 with the option on. "Yes" clears the
    // setting before the check mark below reads it.
    if (p.bDeath() && p.iYear() > 1865 && p.IgnoreAaD()) {
        const int answer =
            AppMsgBox(QStringLiteral("You have Option Ignore AaD selected but this is normally "
                                     "only used prior to 1866.\r\n"
                                     "Would you like to turn off that Option?"),
                      Prompter::YesNo | Prompter::Question, AppTitle);
        if (answer == Prompter::Yes)
            p.setIgnoreAaD(false);
    }
    if (p.bDeath())
        setChecked(item("mnuAaDIgnore"), p.IgnoreAaD());

    const char* const numbering[] = {"mnuNumberQuillo", "mnuNumberRolvane", "mnuNumberData"};
    // Numbering modes 0, 1 and 2 pair with the three items in this order; only the matching one is
    // checked.
    for (int mode = 0; mode < 3; ++mode)
        setChecked(item(numbering[mode]), p.RowNumberingMode() == mode);

    for (const CaseItems& group : kCaseItems) {
        const QString code = (p.*group.code)();
        int which = -1;
        for (int i = 0; i < 4; ++i)
            if (code == QLatin1String(kCaseCodes[i]))
                which = i;
        if (which < 0)
            continue; // an unknown code leaves the four items as they are
        for (int i = 0; i < 4; ++i)
            setChecked(item(group.items[i]), i == which);
    }

    // This runs after the case groups, so it does not disturb them. mnuNoTarnLetter is set here
    // from its setting and then unchecked again below when Tarnwick naming is off.
    for (const CheckedItem& row : kCheckedItems)
        setChecked(item(row.item), (p.*row.setting)());
    for (const ShownItem& row : kShownItems) {
        if (QAction* a = item(row.item)) {
            if (row.visible)
                a->setVisible(row.rule(p, t));
            else
                a->setEnabled(row.rule(p, t));
        }
    }
    if (!p.bTarnwick())
        setChecked(item("mnuNoTarnLetter"), false);
    // "Spouse Name", "Mother's Name" and "DoB": the main window keeps their state by one rule.
    if (MainWindow)
        MainWindow->ShowColumnCaseMenus();

    setChecked(item("mnuSaveUTF8"), p.SaveAsCodePage() == Project::ConstantUtf);
    setChecked(item("mnuSaveasRolvane"), p.SaveAsCodePage() == Project::ConstantRolvane);
    setChecked(item("mnuSaveAsOriginal"), p.SaveAsCodePage() == Project::ConstantOrig);
    ShowStatus().ShowCodepage();
    // A save/input mismatch raises its warning on every call of SetOptionMenus.
    CheckSaveCodepage();

    if (QAction* defPath = item("mnuDefPath")) {
        const QString folder = p.SavePath();
        // For example, a save path of "D:\Batches" gives "&Define Save Path (D:\Batches)"; an
        // empty path leaves the plain text.
        defPath->setText(folder.isEmpty()
                             ? QStringLiteral("&Define Save Path")
                             : QStringLiteral("&Define Save Path (") + folder + QLatin1Char(')'));
    }
    // Except after a recovery, the change monitor is told the data is saved, so setting up the
    // menus does not count as an unsaved change.
    if (!bRecovered)
        oChangeMonitor->DataSaved();
}

// Sorts the save set into 0 (anything else), 1 (Rolvane) or 2 (UTF), and the input set into 1
// (empty or Rolvane, ignoring case), 2 (UTF) or 3 (anything else). It warns only when the save
// kind is non-zero and differs. For example, empty input with a UTF save gives 2 against 1, so it
// warns that the Rolvane input is being saved as UTF. Saving as the original set never warns.
void QuilloApp::CheckSaveCodepage()
{
    const Project& p = *oProject;
    const QString save = p.SaveAsCodePage();
    int saveKind = 0;
    if (save == Project::ConstantRolvane)
        saveKind = 1;
    else if (save == Project::ConstantUtf)
        saveKind = 2;
    const QString input = p.InputCodePage();
    int inputKind = 3;
    QString inputName = input;
    if (input.isEmpty() || input.toLower() == Project::ConstantRolvane) {
        inputKind = 1;
        inputName = Project::ConstantRolvane;
    } else if (input.toLower() == Project::ConstantUtf) {
        inputKind = 2;
        inputName = Project::ConstantUtf;
    }
    if (saveKind == 0 || saveKind == inputKind)
        return;
    QString text = QStringLiteral("This input file is in xxxx format but you are saving as yyyy.\r\n"
                                  "You may want to change the Save Character Set on the Options Menu.");
    text.replace(QStringLiteral("xxxx"), inputName);
    text.replace(QStringLiteral("yyyy"), save);
    AppMsgBox(text, Prompter::Exclamation, AppTitle);
}

void QuilloApp::PositionPickList()
{
    Project& p = *oProject;
    frmPickList& pick = *PickListWindow;
    // Clamps in twips, using the list's size before the resize below. For example, with a screen
    // 19200 wide, a list 4000 wide and a stored left of 17000, the left becomes 15200. Left has no
    // lower bound; top is kept between 0 and the screen height minus the list height.
    const int left = qMin(p.Pickleft(), qRound(::screen().widthTwips() - pick.Width()));
    int top = qMax(p.Picktop(), 0);
    top = qMin(qRound(::screen().heightTwips() - pick.Height()), top);
    pick.Move(left, top);
    pick.resize(::screen().twipsToPixelsX(p.PickWidth()), ::screen().twipsToPixelsY(p.PickHeight()));
    KeepPickListOffMenuBar();
    pick.Resize_Picklist_LV();
    // The list is shown when the current column has a pick list.
    if (p.PickListColumn(iCurCol))
        pick.MakeVisible();
}

// Returns the title bar plus menu bar of the main window, in pixels, or an empty rectangle without
// a main window.
QRect QuilloApp::MainMenuBarArea() const
{
    if (!MainWindow)
        return QRect();
    // Where the main window is, or, while it is hidden, where it will be shown.
    QRect client = MainWindow->geometry();
    QRect frame = MainWindow->frameGeometry();
    const Project& p = *oProject;
    // While the window is hidden and a size is stored, the stored place is used. The frame equals
    // the client area there, so no title-bar height is added.
    if (!MainWindow->isVisible() && p.Form1Width() > 0 && p.Form1Height() > 0) {
        const Screen& s = ::screen();
        client = QRect(s.twipsToPixelsX(p.Form1left()), s.twipsToPixelsY(p.Form1Top()),
                       s.twipsToPixelsX(p.Form1Width()), s.twipsToPixelsY(p.Form1Height()));
        frame = client;
    }
    const int menuHeight = MainWindow->menuBar()->sizeHint().height();
    // The title bar and the menu bar: what the user needs to reach the File menu.
    return QRect(QPoint(frame.left(), frame.top()), QPoint(frame.right(), client.top() + menuHeight - 1));
}

void QuilloApp::KeepPickListOffMenuBar()
{
    frmPickList& pick = *PickListWindow;
    const QRect menus = MainMenuBarArea();
    QRect placed = pick.frameGeometry();
    // For a hidden list the frame rectangle is moved to the widget's position before the overlap
    // test.
    if (pick.isHidden())
        placed.moveTopLeft(pick.pos());
    if (menus.isEmpty() || !placed.intersects(menus))
        return;
    // Beside the main window when the screen has room to its right, else just below its menu bar.
    const int screenWidth = ::screen().twipsToPixelsX(::screen().widthTwips());
    // For example, menus ending at x 799 with a list 300 wide on a 1920-pixel screen gives 800 +
    // 300 ≤ 1920, so the list moves to x 800 and keeps its y.
    if (menus.right() + 1 + placed.width() <= screenWidth)
        pick.move(menus.right() + 1, pick.pos().y());
    else
        pick.move(pick.pos().x(), menus.bottom() + 1);
}

QString QuilloApp::FormCaption() const
{
    const Project& p = *oProject;
    // For example, version 3.1.4, year 1850, letter "B", quarter 2, batch 17 and source type 1
    // give "Quillo v3.1.4 - 1850 Births Q2 Batch 17 Fiche", if 1850 is before FirstYearNoQtrs.
    QString caption = QStringLiteral("Quillo v%1.%2.%3 - ").arg(m_major).arg(m_minor).arg(m_revision);
    caption += QString::number(p.iYear()) + QLatin1Char(' ');
    const QString letter = p.KVXLetter();
    if (letter == QLatin1String("B"))
        caption += QStringLiteral("Births");
    else if (letter == QLatin1String("M"))
        caption += QStringLiteral("Marriages");
    else if (letter == QLatin1String("D"))
        caption += QStringLiteral("Deaths");
    if (p.iYear() < Project::FirstYearNoQtrs)
        caption += QStringLiteral(" Q") + QString::number(p.iQtr());
    // Source type 3 (scan) has no batch number. Types outside 1 to 3 add no source word, and entry
    // 0 of the table is never used.
    if (p.SourceType() != 3)
        caption += QStringLiteral(" Batch ") + QString::number(p.Batchnumber());
    static const char* const kSources[] = {"", " Fiche", " Film", " Scan"};
    if (p.SourceType() >= 1 && p.SourceType() <= 3)
        caption += QLatin1String(kSources[p.SourceType()]);
    return caption;
}

void QuilloApp::SetFormCaption()
{
    // Needs MainWindow to be set; it is not checked here.
    MainWindow->setWindowTitle(FormCaption());
}
