/*
 * Implements the header record, period rules and user options of the settings object, and copies
 * the header between it and the header form. ShowProject fills the form from the members and Store
 * reads the form back into them. Collaborators are held as unowned pointers. When one is unset,
 * events() falls back to appEvents(), and the window accessors fall back to function-local static
 * default objects, so callers never test for null. Many setters do nothing while events are off
 * (eventsOff()), and several of them finish by calling SaveProject or SetRegistryValues so that
 * the settings image follows each change.
 */
#include "Project.h"

#include "Change_Monitor.h"
#include "Clock.h"
#include "CommonRoutines.h"
#include "Encryption.h"
#include "GridLayoutInfo.h"
#include "HeaderFormView.h"
#include "MainWindowHooks.h"
#include "PickListWindow.h"
#include "ProjectConversions.h"
#include "Screen.h"
#include "clsEvents.h"
#include "clsTranslator.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

using namespace ProjectConversions;

Project::Project()
{
    // applicationDirPath needs a running application object; without one the program folder stays
    // empty.
    if (QCoreApplication::instance())
        m_ProgramFolder = QCoreApplication::applicationDirPath();
    setCommonAppData(DefaultCommonFolder().trimmed());
    m_GetDistrictFile = false;
    m_SavingWork = false;
}

Project::~Project() = default;

// ---- Collaborators ----

void Project::setEvents(clsEvents* events)
{
    m_events = events;
}

void Project::setChangeMonitor(Change_Monitor* monitor)
{
    m_changeMonitor = monitor;
}

void Project::setTranslator(clsTranslator* translator)
{
    m_translator = translator;
}

void Project::setHeaderForm(HeaderFormView* form)
{
    m_headerForm = form;
}

void Project::releaseHeaderForm(HeaderFormView* form)
{
    if (m_headerForm == form)
        m_headerForm = nullptr;
}

void Project::setMainWindow(MainWindowHooks* window)
{
    m_mainWindow = window;
}

void Project::setPickListWindow(PickListWindow* window)
{
    m_pickList = window;
}

void Project::setGridLayout(GridLayoutInfo* layout)
{
    m_gridLayout = layout;
}

clsEvents& Project::events() const
{
    // Falls back to the shared application events object, so eventsOff() and EventsOffGuard always
    // have an object to work on.
    return m_events ? *m_events : appEvents();
}

bool Project::eventsOff() const
{
    return events().NoEvents();
}

MainWindowHooks& Project::mainWindow() const
{
    // Created on the first call and shared by every Project; calls meant for the main window go to
    // it while none is set.
    static StandInMainWindow standIn;
    return m_mainWindow ? *m_mainWindow : standIn;
}

PickListWindow& Project::pickListWindow() const
{
    static StandInPickListWindow standIn;
    return m_pickList ? *m_pickList : standIn;
}

GridLayoutInfo& Project::gridLayout() const
{
    static StandInGridLayout standIn;
    return m_gridLayout ? *m_gridLayout : standIn;
}

// ---- Batch header record ----

QString Project::KVXLetter() const
{
    switch (m_KVXType) {
    case 1:
        return QStringLiteral("B");
    case 2:
        return QStringLiteral("D");
    case 3:
        return QStringLiteral("M");
    default:
        return QString();
    }
}

void Project::setKVXLetter(const QString& letter)
{
    // Only the first letter counts and case is ignored: " death" gives "D", which sets 2. An
    // unknown or empty text leaves m_KVXType unchanged rather than clearing it.
    const QString t = letter.trimmed().left(1).toUpper();
    if (t == QLatin1String("B"))
        m_KVXType = 1;
    else if (t == QLatin1String("D"))
        m_KVXType = 2;
    else if (t == QLatin1String("M"))
        m_KVXType = 3;
}

void Project::setiYear(int year)
{
    m_iYear = year;
    // From 1984 the quarter is dropped: setiYear(1990) with m_Qtr 3 leaves m_Qtr 0, and setting
    // 1980 afterwards does not bring 3 back.
    if (year >= FirstYearNoQtrs)
        m_Qtr = 0;
}

int Project::iQtr() const
{
    return m_iYear < FirstYearNoQtrs ? m_Qtr : 0;
}

void Project::setPageLetter(const QString& letter)
{
    // "0" stands for no letter. The letter becomes part of file names, so only a letter or digit is taken
    // (case kept); anything else (a path separator, a dot, a control character) is no letter.
    const QString t = letter.trimmed().left(1);
    m_PageLetter = IsNameCharacter(t) ? t : QStringLiteral("0");
}

void Project::setPageSuffix(const QString& suffix)
{
    // Only spaces are skipped, not tabs. "  a7" keeps "a", while an empty or all-space text stores
    // an empty suffix.
    int i = 0;
    while (i < suffix.size() && suffix[i] == QLatin1Char(' '))
        ++i;
    m_PageSuffix = suffix.mid(i, 1);
}

QString Project::vnf() const
{
    switch (m_ivnf) {
    case iVNF9z:
        return QStringLiteral("9z");
    case iVNF99:
        return QStringLiteral("99");
    case iVNFxx:
        return QStringLiteral("xx");
    case iVNF999:
        return QStringLiteral("999");
    default:
        return QString();
    }
}

void Project::setSubmitter(const QString& id)
{
    m_Submitter = id.trimmed();
    // Every call rebuilds the whole settings image, not only the submitter key.
    SetRegistryValues();
}

void Project::setPassword(const QString& password)
{
    m_Password = password.trimmed();
    m_Encpw2 = EncryptText(m_Password);
}

void Project::setEncrpw2(const QString& cipherText)
{
    m_Encpw2 = cipherText;
    // This is the reverse of setPassword. The deciphered text is stored as it is, and Password()
    // trims it on reading.
    m_Password = DecryptText(cipherText);
}

void Project::setCreditEmail(const QString& address)
{
    m_CreditEmail = address;
    SetRegistryValues();
}

void Project::setCreditType(const QString& type)
{
    m_CreditType = type;
    SetRegistryValues();
}

// ---- Period rules ----

bool Project::IsIt1984Births() const
{
    return m_iYear >= FirstYearNoQtrs && m_KVXType == 1;
}

bool Project::IsIt1984Marriage() const
{
    return m_iYear >= FirstYearNoQtrs && m_KVXType == 3;
}

bool Project::IsIt1984Deaths() const
{
    return m_iYear >= FirstYearNoQtrs && m_KVXType == 2;
}

bool Project::DoB() const
{
    // Reads m_Qtr directly. With m_DoBQtr 2, deaths in 1969 quarter 2 give true, quarter 1 gives
    // false, and any quarter of 1970 gives true. From 1984 the quarter is 0, but the year test
    // already passes.
    return bDeath() && (m_iYear > DoBYear || (m_iYear == DoBYear && m_Qtr >= m_DoBQtr));
}

bool Project::Mother() const
{
    // With the default m_MomsQtr 3, births in 1911 quarter 3 give true and quarter 2 gives false.
    return m_KVXType == 1 && (m_iYear > MothersYear || (m_iYear == MothersYear && m_Qtr >= m_MomsQtr));
}

bool Project::Spouse() const
{
    return m_KVXType == 3 && (m_iYear > SpouseYear || (m_iYear == SpouseYear && m_Qtr >= m_SpouseQtr));
}

// ---- Header operations ----

void Project::ShowProject()
{
    if (!m_headerForm)
        return;
    HeaderFormView& form = *m_headerForm;
    // Events stay off while this guard lives, so setters that check eventsOff() ignore the calls
    // made while the form is being filled.
    EventsOffGuard quiet(events());

    // Maps codes 1..count to list indexes 0..count-1. Any other code gives -1, meaning no
    // selection: m_KVXType 2 gives index 1, and 0 gives -1.
    auto select = [&form](HeaderFormView::Combo box, int code, int count) {
        form.setListIndex(box, code >= 1 && code <= count ? code - 1 : -1);
    };
    select(HeaderFormView::cboEvent, m_KVXType, 3);
    // A year below 1837 is shown blank, the same lower limit that HeaderIsComplete requires.
    form.setText(HeaderFormView::tbYear, m_iYear >= 1837 ? QString::number(m_iYear) : QString());
    if (m_iYear < FirstYearNoQtrs) {
        form.setQuarterVisible(true);
        select(HeaderFormView::cboQuarter, m_Qtr, 4);
    } else {
        form.setQuarterVisible(false);
    }
    select(HeaderFormView::cboSource, m_SourceType, 3);
    form.setText(HeaderFormView::tbPage, m_Page);
    form.setText(HeaderFormView::tbPageLetter, m_PageLetter.trimmed());
    // The batch box is shown only for source types 1 and 2. A scan (3) or no source hides it, and
    // Store then sets the batch number to 0 for a scan.
    if (m_SourceType == 1 || m_SourceType == 2) {
        form.setBatchVisible(true);
        form.setText(HeaderFormView::tbBatch, QString::number(m_Batchnumber));
    } else {
        form.setBatchVisible(false);
    }
    select(HeaderFormView::cboVNF, m_ivnf, 4);

    QString name, synd, mail, submit, passw;
    GetProjNames(name, synd, mail, submit, passw);
    form.setText(HeaderFormView::tbName, name);
    form.setText(HeaderFormView::tbSyndicate, synd);
    form.setText(HeaderFormView::tbEmail, mail);
    form.setText(HeaderFormView::tbSubmitterID, submit);
    form.setText(HeaderFormView::tbPassword, passw);
    form.setText(HeaderFormView::tbSourceRef, m_SourceRef);
    form.setText(HeaderFormView::tbComments, m_CommentLine);
    form.setText(HeaderFormView::tbCreditName, m_CreditName);
    form.setText(HeaderFormView::tbCreditEmail, m_CreditEmail);
    form.setText(HeaderFormView::tbCreditType, m_CreditType);

    // An invalid or pre-1900 date is replaced by the current time, so this display method also
    // changes the stored creation and update times.
    if (!m_BatchStarted.isValid() || m_BatchStarted.date().year() < 1900)
        m_BatchStarted = appClock().now();
    form.setCaption(HeaderFormView::lblCreated, HeaderDate(m_BatchStarted.date()));
    if (!m_BatchModified.isValid() || m_BatchModified.date().year() < 1900)
        m_BatchModified = appClock().now();
    form.setCaption(HeaderFormView::lblUpdated, HeaderDate(m_BatchModified.date()));

    // Called last, once every field the form builds the name from has been filled.
    form.BuildBatchName();
}

void Project::GetProjNames(QString& TranName, QString& Synd, QString& email, QString& Submit,
                           QString& Passw) const
{
    TranName = m_Transcriber;
    Synd = m_Syndicate;
    email = m_email;
    Submit = m_Submitter;
    Passw = m_Password;
}

void Project::ClearHeader()
{
    m_CreditEmail.clear();
    m_CreditName.clear();
    m_CreditType.clear();
    m_CommentLine.clear();
    // The page letter becomes empty, not "0", so a later HeaderIsComplete stops at the page letter
    // and sets NoPageLetter.
    m_PageLetter.clear();
    m_PageSuffix.clear();
    m_SourceRef.clear();
    m_Page.clear();
    m_iYear = 0;
    m_Qtr = 0;
    m_KVXType = 0;
    m_SourceType = 0;
    m_ivnf = 0;
    ClearHeadLines();
    if (m_changeMonitor)
        m_changeMonitor->ClearChange();
}

bool Project::HeaderIsComplete()
{
    // Reset on entry. It is set only when every earlier check passes and the letter alone is
    // missing, so a true value means the page letter is the first gap.
    m_NoPageLetter = false;
    if (m_iYear < 1837)
        return false;
    if (m_iYear < FirstYearNoQtrs && m_Qtr < 1)
        return false;
    if (m_KVXType < 1 || m_SourceType < 1 || m_Page.isEmpty())
        return false;
    if (m_PageLetter.isEmpty()) {
        m_NoPageLetter = true;
        return false;
    }
    if (m_ivnf < 1 || m_SourceRef.isEmpty() || m_Transcriber.isEmpty() || m_Syndicate.isEmpty())
        return false;
    // A password needs a submitter ID: submitter "" with password "x" fails, while an empty
    // password passes with or without an ID.
    return !m_Submitter.isEmpty() || m_Password.isEmpty();
}

QString Project::EventToString(int iEventType)
{
    switch (iEventType) {
    case 1:
        return QStringLiteral("B");
    case 2:
        return QStringLiteral("D");
    case 3:
        return QStringLiteral("M");
    default:
        return QStringLiteral("?");
    }
}

void Project::Store()
{
    if (!m_headerForm)
        return;
    const HeaderFormView& form = *m_headerForm;
    // Each step stands alone: one that cannot be carried out leaves its member as it was.
    auto itemData = [&form](HeaderFormView::Combo box, int& out) {
        const int index = form.ListIndex(box);
        if (index < 0)
            return false;
        out = index + 1;
        return true;
    };

    // The batch label is read before any member changes, so it is the name the form showed when
    // Store was called.
    const QString labelName = form.Caption(HeaderFormView::lblBatchID);
    itemData(HeaderFormView::cboEvent, m_KVXType);
    m_CommentLine = form.Text(HeaderFormView::tbComments).trimmed();
    m_CreditName = form.Text(HeaderFormView::tbCreditName).trimmed();
    m_CreditEmail = form.Text(HeaderFormView::tbCreditEmail).trimmed();
    m_CreditType = form.Text(HeaderFormView::tbCreditType).trimmed();
    m_email = form.Text(HeaderFormView::tbEmail).trimmed();
    m_BatchModified = appClock().now();
    double year = 0;
    // A year that fails the strict number check keeps the old m_iYear. The quarter test below then
    // uses whichever year is now stored, so the year must be read first.
    if (StrictNumber(form.Text(HeaderFormView::tbYear), -32768, 32767, true, year))
        m_iYear = int(year);
    if (m_iYear < FirstYearNoQtrs)
        itemData(HeaderFormView::cboQuarter, m_Qtr);
    else
        m_Qtr = 0;
    m_Submitter = form.Text(HeaderFormView::tbSubmitterID).trimmed();
    m_Password = form.Text(HeaderFormView::tbPassword).trimmed();
    // Re-enciphered on every Store, so Encpw2 always matches the password just read.
    m_Encpw2 = EncryptText(m_Password);
    m_SourceRef = form.Text(HeaderFormView::tbSourceRef).trimmed();
    itemData(HeaderFormView::cboSource, m_SourceType);
    const QDate started = ReadDate(form.Caption(HeaderFormView::lblCreated));
    if (started.isValid())
        m_BatchStarted = QDateTime(started, QTime(0, 0));
    m_Syndicate = form.Text(HeaderFormView::tbSyndicate).trimmed();
    m_Transcriber = form.Text(HeaderFormView::tbName).trimmed();
    itemData(HeaderFormView::cboVNF, m_ivnf);
    m_Page = form.Text(HeaderFormView::tbPage).trimmed();
    m_PageLetter = form.Text(HeaderFormView::tbPageLetter).trimmed();
    // Exactly one letter A to Z is kept. Anything else, including "0", is stored empty, which
    // HeaderIsComplete reports as NoPageLetter.
    if (!IsPageLetter(m_PageLetter))
        m_PageLetter.clear();
    if (m_SourceType == 3) {
        m_Batchnumber = 0;
    } else {
        int number = 0;
        // A text that fails the lenient integer check keeps the old batch number.
        if (TolerantInteger(form.Text(HeaderFormView::tbBatch), -32768, 32767, number))
            m_Batchnumber = number;
    }
    // The label names the file that saving writes and that the header form may delete: a name that could
    // reach outside the save folder is not taken; the stored header names the file instead.
    if (IsSafeBatchName(labelName)) {
        m_BatchName = labelName;
    } else {
        // Built from the members just stored, so this must come after them. When neither name
        // passes, m_BatchName keeps its old value.
        const QString built = BuildBatchName();
        if (IsSafeBatchName(built))
            m_BatchName = built;
    }
    // Run last, so the settings image holds every value read above.
    SetRegistryValues();
}

// ---- Names ----

void Project::setbTarnwick(bool on)
{
    // Ignored while events are off, for example while ShowProject fills the form; then nothing is
    // saved either.
    if (eventsOff())
        return;
    m_bTarnwick = on;
    SaveProject();
    SetRegistryValues();
}

void Project::setbTarnNoLetter(bool on)
{
    if (eventsOff())
        return;
    m_bTarnNoLetter = on;
    SaveProject();
    SetRegistryValues();
}

// ---- Character sets ----

void Project::setInputCodePage(const QString& sPage)
{
    const QString t = sPage.trimmed().toLower();
    m_InputCodePage = t.isEmpty() ? ConstantRolvane : t;
}

void Project::setSaveAsCodePage(const QString& sNewPage)
{
    const QString t = sNewPage.trimmed().toLower();
    m_SaveAsCodePage = t.isEmpty() ? ConstantRolvane : t;
}

bool Project::IsItValidCP(const QString& aCPname)
{
    return clsTranslator::IsItValidCP(aCPname);
}

// ---- Options ----

void Project::applyGroup(std::initializer_list<bool*> group, bool* flag, bool on)
{
    *flag = on;
    // Setting a flag false clears only that flag, so a group can end with no flag set.
    // setDoBFlag(&m_DoBLower, true) clears DoBUpper and DoBLeave.
    if (!on)
        return;
    for (bool* other : group) {
        if (other != flag)
            *other = false;
    }
}

void Project::setDistrictFlag(bool* flag, bool on)
{
    applyGroup({&m_DistrictUpper, &m_DistrictLower, &m_DistrictLeave, &m_DistrictName}, flag, on);
}

void Project::setDoBFlag(bool* flag, bool on)
{
    applyGroup({&m_DoBUpper, &m_DoBLower, &m_DoBLeave}, flag, on);
}

void Project::setVolCFlag(bool* flag, bool on)
{
    applyGroup({&m_VolCUpper, &m_VolCLower, &m_VolCLeave}, flag, on);
}

void Project::setSrceCFlag(bool* flag, bool on)
{
    applyGroup({&m_SrceCUpper, &m_SrceCLower, &m_SrceCLeave}, flag, on);
}

static QString derivedCase(bool upper, bool lower)
{
    // Upper is tested first, so it wins if both flags were ever set. Leave, or no flag at all,
    // both give "D".
    return upper ? QStringLiteral("U") : lower ? QStringLiteral("L") : QStringLiteral("D");
}

QString Project::DoBCase() const
{
    return derivedCase(m_DoBUpper, m_DoBLower);
}

QString Project::VolCCase() const
{
    return derivedCase(m_VolCUpper, m_VolCLower);
}

QString Project::SrceCCase() const
{
    return derivedCase(m_SrceCUpper, m_SrceCLower);
}

void Project::setAutoTab(bool on)
{
    if (eventsOff())
        return;
    m_AutoTab = on;
    SaveProject();
}

void Project::setForenameWarning(bool on)
{
    // Takes effect only while events are on; otherwise the held value is kept.
    if (!eventsOff())
        m_ForenameWarning = on;
}

void Project::setSingleLetterWarning(bool on)
{
    if (!eventsOff())
        m_SingleLetterWarning = on;
}

void Project::setChangeWarning(bool on)
{
    if (eventsOff())
        return;
    m_ChangeWarning = on;
    SetRegistryValues();
}

void Project::setRestoreColWidth(bool on)
{
    m_RestoreColWidth = on;
    SetRegistryValues();
}

bool Project::VolInDist() const
{
    // A layout with a district-number column always reads false, and the setter ignores calls for
    // it.
    if (gridLayout().colDistNum() > 0)
        return false;
    return m_iYear < FirstYearSplitVol ? m_VolInDist : m_VolInDist84;
}

void Project::setVolInDist(bool on)
{
    if (gridLayout().colDistNum() > 0)
        return;
    // Writes the flag of the current year's period. Changing the year later switches which flag
    // VolInDist reads, so the two settings are separate.
    if (m_iYear < FirstYearSplitVol)
        m_VolInDist = on;
    else
        m_VolInDist84 = on;
}

QString Project::RowNumbering() const
{
    return m_RowNumbering >= 0 && m_RowNumbering <= 2 ? QString::number(m_RowNumbering) : QString();
}

void Project::setRowNumbering(const QString& code)
{
    // Matching is exact: " 1" or "01" leaves the mode unchanged.
    if (code == QLatin1String("0"))
        m_RowNumbering = 0;
    else if (code == QLatin1String("1"))
        m_RowNumbering = 1;
    else if (code == QLatin1String("2"))
        m_RowNumbering = 2;
}

void Project::setUseTestMachine(bool on)
{
    m_UseTestMachine = on;
    // The caption is set on every call, even when the value does not change.
    mainWindow().setSwitchServerCaption(on ? QStringLiteral("Uploading to Test Server")
                                           : QStringLiteral("Uploading to Live Server"));
}

bool Project::IsCharUsed(int iChar) const
{
    return !m_NotUsedChars.contains(iChar);
}

// ---- Windows ----

namespace {
int screenWidth()
{
    return screen().widthTwips();
}
int screenHeight()
{
    return screen().heightTwips();
}
// The lower bound first, then the upper one, so the upper wins on a screen smaller than the constant.
int clampTo(int v, int low, int high)
{
    return std::min(std::max(v, low), high);
}
} // namespace

int Project::Form1left() const
{
    // The getter only raises a negative value to 0. The setter clamps both ways: on a
    // 15360-twip-wide screen, setForm1left(20000) stores 15160.
    return std::max(m_Form1left, 0);
}

void Project::setForm1left(int v)
{
    m_Form1left = clampTo(v, 0, screenWidth() - 200);
}

int Project::Form1Top() const
{
    // Clamped again on every read, so a stored value fits a screen that has since become smaller.
    return clampTo(m_Form1Top, 0, screenHeight() - 200);
}

void Project::setForm1Top(int v)
{
    m_Form1Top = clampTo(v, 0, screenHeight() - 200);
}

int Project::Form1Width() const
{
    return clampTo(m_Form1Width, 0, screenWidth() - 200);
}

void Project::setForm1Width(int v)
{
    m_Form1Width = clampTo(v, 0, screenWidth() - 200);
}

int Project::Form1Height() const
{
    // Only an upper limit is applied, so a negative stored height is returned as it is.
    return std::min(m_Form1Height, screenHeight() - 200);
}

void Project::setForm1Height(int v)
{
    m_Form1Height = std::min(v, screenHeight() - 200);
}

int Project::CPHeight() const
{
    return std::max(m_CPHeight, 0);
}

void Project::setCPHeight(int v)
{
    // Both limits apply. A width or height above 32767 is stored as 32767 so that it fits the
    // file's 16-bit field.
    if (!eventsOff())
        m_CPHeight = std::clamp(v, 0, CPMaxTwips);
}

int Project::CPWidth() const
{
    return std::max(m_CPWidth, 0);
}

void Project::setCPWidth(int v)
{
    if (!eventsOff())
        m_CPWidth = std::clamp(v, 0, CPMaxTwips);
}

void Project::setCPSize(float v)
{
    if (!eventsOff())
        m_CPSize = v;
}

int Project::Scanleft() const
{
    return std::max(m_Scanleft, 0);
}

void Project::setScanleft(int v)
{
    m_Scanleft = std::max(v, 0);
}

int Project::ScanTop() const
{
    return std::max(m_ScanTop, 0);
}

void Project::setScanTop(int v)
{
    m_ScanTop = std::max(v, 0);
}

int Project::ScanWidth() const
{
    // Read and set with a floor of 500, so a stored 0 reads back as 500.
    return std::max(m_ScanWidth, 500);
}

void Project::setScanWidth(int v)
{
    m_ScanWidth = std::max(v, 500);
}

int Project::ScanHeight() const
{
    return std::max(m_ScanHeight, 500);
}

void Project::setScanHeight(int v)
{
    m_ScanHeight = std::max(v, 500);
}

void Project::setDistPick(bool on)
{
    if (!eventsOff())
        m_DistPick = on;
}

void Project::setForePick(bool on)
{
    if (!eventsOff())
        m_ForePick = on;
}

void Project::setDropDownPick(bool on)
{
    if (!eventsOff())
        m_DropDownPick = on;
}

void Project::setOverSize(bool on)
{
    if (!eventsOff())
        m_OverSize = on;
}

void Project::setDistPickStd(bool on)
{
    m_DistPickStd = on;
    // The standard and most-recently-used pick-list flags are always set to opposite values here.
    m_MRUPicklist = !on;
}

int Project::Pickleft() const
{
    // A stored value outside the screen reads as 0 rather than being clamped: 20000 on a
    // 15360-twip screen gives 0.
    return m_Pickleft >= 0 && m_Pickleft <= screenWidth() ? m_Pickleft : 0;
}

void Project::setPickleft(int v)
{
    // Ignored in drop-down mode, and the same applies to top and width; only the height is kept in
    // that mode.
    if (m_DropDownPick)
        return;
    m_Pickleft = clampTo(v, 0, screenWidth() - 500);
}

int Project::Picktop() const
{
    return m_Picktop >= 0 && m_Picktop <= screenHeight() - 100 ? m_Picktop : 0;
}

void Project::setPicktop(int v)
{
    if (m_DropDownPick)
        return;
    // Unlike setPickleft, an out-of-range value is dropped and the old one kept. The setter
    // accepts only values below height−500, while the getter accepts up to height−100.
    if (v >= 0 && v < screenHeight() - 500)
        m_Picktop = v;
}

void Project::setPickWidth(int v)
{
    if (!m_DropDownPick)
        m_PickWidth = v;
}

int Project::PickHeight() const
{
    return std::max(m_PickHeight, 200);
}

void Project::setPickHeight(int v)
{
    m_PickHeight = std::max(v, 200);
}

bool Project::isEntryColumn(int col) const
{
    const GridLayoutInfo& layout = gridLayout();
    // The column must be positive, so a layout column number of 0 matches nothing.
    return col > 0 && (col == layout.colForename() || col == layout.colDistrict());
}

void Project::ShowPickList()
{
    PickListWindow& window = pickListWindow();
    const int col = gridLayout().CurrentColumn();
    // Only when a district or forename pick list is on: the window is restored and, if it is kept
    // visible or the current column is an entry column, shown and moved to the stored place.
    if (m_DistPick || m_ForePick) {
        window.setNormalState();
        EventsOffGuard quiet(events());
        if (m_KeepPickListVisible || isEntryColumn(col)) {
            if (!window.Visible())
                window.MakeVisible();
            window.Move(Pickleft(), Picktop());
        }
    }
    // In drop-down mode the list is hidden whenever the current column is not an entry column.
    if (m_DropDownPick && !isEntryColumn(col))
        window.setVisible(false);
}

void Project::HidePickList()
{
    PickListWindow& window = pickListWindow();
    if (window.Visible())
        window.setVisible(false);
}

void Project::HidePickIfNotWanted()
{
    if (!m_KeepPickListVisible)
        pickListWindow().setVisible(false);
}

void Project::SavePickPosition()
{
    const PickListWindow& window = pickListWindow();
    // A minimised window is skipped, so the last stored geometry stays.
    if (window.Minimised())
        return;
    if (!m_DropDownPick) {
        // Rounded values go through the setters, so their clamping and refusal rules apply to what
        // is stored.
        setPickleft(int(std::lround(window.Left())));
        setPicktop(int(std::lround(window.Top())));
        setPickWidth(int(std::lround(window.Width())));
    }
    setPickHeight(int(std::lround(window.Height())));
}

bool Project::PickListColumn(int icol) const
{
    const GridLayoutInfo& layout = gridLayout();
    // A column is a pick-list column only when its own pick list is switched on; forename is
    // checked before district.
    if (icol > 0 && icol == layout.colForename() && m_ForePick)
        return true;
    return icol > 0 && icol == layout.colDistrict() && m_DistPick;
}

void Project::Set_Font(const QString& sName, int iSize, bool bBold, bool bItal, int lColour)
{
    m_fontname = sName;
    m_FontSize = iSize;
    m_FontBold = bBold;
    m_FontItal = bItal;
    m_FontColour = lColour;
}

void Project::Set_PickFont(const QString& sName, int iSize, bool bBold, bool bItal, int lColour)
{
    m_Pfontname = sName;
    m_PFontSize = iSize;
    m_PFontBold = bBold;
    m_PFontItal = bItal;
    m_PFontColour = lColour;
}

void Project::setZoom(double v)
{
    // Values are rounded to 3 decimals: 1.23456 gives 1.235, while 0 or a negative value gives
    // 1.0.
    if (v < 0.001 || v > 100)
        m_Zoom = 1.0;
    else
        m_Zoom = std::nearbyint(v * 1000.0) / 1000.0;
}

int Project::RuleWidth()
{
    // The getter writes the clamped value back, so after reading, the held width is within range:
    // 0 becomes 1 and 20 becomes 15.
    m_RuleWidth = clampTo(m_RuleWidth, 1, 15);
    return m_RuleWidth;
}
