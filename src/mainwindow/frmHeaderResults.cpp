// The header form's batch name and its five results: OK for a new or an edited header, Cancel, Open, a
// recent file, Exit and the closing of the window.
#include "frmHeader.h"

#include "AppServices.h"
#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "Districts.h"
#include "FileRoutines.h"
#include "HeaderFormHost.h"
#include "Project.h"
#include "ProjectConversions.h"
#include "Prompter.h"
#include "Screen.h"
#include "Transcription.h"
#include "clsEvents.h"
#include "clsVorsel.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The code RaiseError takes when the district list cannot be read.
constexpr int DistrictListUnreadable = 515;
// The question icon of a custom box.
constexpr int QuestionIcon = 32514;

// Pads on the left with zeros and keeps the last four characters: "7" gives "0007", "12345" gives
// "2345" and an empty page gives "0000".
QString fourDigitPage(const QString& page)
{
    return (QStringLiteral("0000") + page).right(4);
}

} // namespace

// Appends, in order, the year box's text as typed, the event's first letter, the 1-based quarter
// digit for years before FirstYearNoQtrs, the page letter, the four-digit page, an "S" for a
// random file and ".KVX". For example, year 1850, an event starting "B", quarter index 2, letter
// "A" and page "12" give "1850B3A0012.KVX". With no quarter chosen the digit is 0.
void frmHeader::ShowBatchID()
{
    if (m_project.bTarnwick()) {
        ShowTarnwickBatchID();
        return;
    }
    QString name = Text(tbYear);
    if (ListIndex(cboEvent) >= 0)
        name += list(cboEvent)->currentText().left(1);
    if (yearValue() < Project::FirstYearNoQtrs)
        name += QString::number(ListIndex(cboQuarter) + 1);
    name += trimmed(tbPageLetter);
    if (!trimmed(tbPage).isEmpty())
        name += fourDigitPage(trimmed(tbPage));
    if (m_project.RandomFile())
        name += QLatin1Char('S');
    setCaption(lblBatchID, name + QStringLiteral(".KVX"));
}

void frmHeader::ShowTarnwickBatchID()
{
    const QString year = trimmed(tbYear);
    // The last two characters of the year as typed, but only once the trimmed year has at least
    // two characters.
    const QString yy = year.size() > 1 ? Text(tbYear).right(2) : QString();
    const QString l = ListIndex(cboEvent) >= 0 ? list(cboEvent)->currentText().left(1) : QString();
    const QString q = yearValue() < Project::FirstYearNoQtrs && ListIndex(cboQuarter) >= 0
                          ? QString::number(ListIndex(cboQuarter) + 1)
                          : QString();
    const QString p = m_project.bTarnNoLetter() ? QString() : trimmed(tbPageLetter);
    const QString n = fourDigitPage(trimmed(tbPage)).trimmed();
    QString b;
    if (!trimmed(tbBatch).isEmpty()) {
        int number = 0;
        ProjectConversions::TolerantInteger(trimmed(tbBatch), -32768, 32767, number);
        // Numbers below 100 are raised by 100, so 5 becomes "105" while 150 stays "150". An empty
        // batch box leaves b empty, so the "P" names then end in a bare dot.
        b = QString::number(number < 100 ? number + 100 : number);
    }
    QString name;
    // Source index 2 gives a name ending in ".SCA", and indexes 0 and 1 give "P", the event
    // letter, the page and the batch number as the extension. Any other index, including none
    // chosen, gives yy, letter, quarter and page letter with no extension.
    switch (ListIndex(cboSource)) {
    case 2:
        name = yy + l + q + p + n + QStringLiteral(".SCA");
        break;
    case 0:
    case 1:
        name = QStringLiteral("P") + l + n + QLatin1Char('.') + b;
        break;
    default:
        name = yy + l + q + p;
        break;
    }
    setCaption(lblBatchID, name);
}

void frmHeader::BuildBatchName()
{
    setCaption(lblBatchID, m_project.BuildBatchName());
    m_project.GoToSaveDir();
    // Only a new transcription is warned about an existing file of the same name.
    if (!m_transcription.bEditing && FileExists(m_project.BatchPath(Caption(lblBatchID)))) {
        AppMsgBox(QStringLiteral("Warning - that output file already exists"), Prompter::Exclamation,
                  AppTitle);
    }
}

// m_HeaderResult is set before the signal, so the deferred messages queued by tbYear_LostFocus and
// tbBatch_LostFocus see that the form has ended and stay silent.
void frmHeader::finish(int result)
{
    m_HeaderResult = result;
    Q_EMIT HeaderFormFinished(result);
}

// Both modes refresh the batch name and record the page length. An edit then either ends as Cancel
// when nothing changed or converts the grid, while a new header checks the submitter ID and any
// existing file. Both then store the project, read the districts and finish with their OK result.
void frmHeader::cbOk_Click()
{
    if (eventsOff())
        return;
    ShowBatchID();
    if (m_project.ScanOn())
        m_host.EnableScanTools();
    // The length of the trimmed page text, so "012" gives 3.
    m_project.setPageNumberLength(int(trimmed(tbPage).size()));

    if (m_editMode) {
        // The companion learns which batch is open again: the header as it was before this edit.
        m_vorsel.YTQ(clsVorsel::YTQText(m_project));
        // An unchanged header ends as Cancel, with no store, no grid conversion and no district
        // read.
        if (!m_bHdrChanged) {
            finish(hrCancel);
            return;
        }
        m_project.Store();
        // True only when a volume number format was captured before the edit and the current one
        // differs from it.
        const bool bVNF = !m_snapVnf.isEmpty() && m_snapVnf != m_project.vnf();
        m_transcription.ConvertGrid(ListIndex(cboEvent) + 1, trimmed(tbYear).toInt(), m_project.iQtr(), bVNF);
        m_transcription.AddLine1();
    } else {
        if (trimmed(tbSubmitterID).isEmpty()) {
            // Any answer but OK returns to the submitter ID box and leaves the form open.
            const int answer = AppMsgBox(
                QStringLiteral(
                    "You have not entered a submitterID and will not be able to use the File Upload "
                    "to Rolvane feature.") +
                    QStringLiteral("\r\n") +
                    QStringLiteral("Click OK to ignore this omission or Cancel to enter your ID and Password "
                                   "now."),
                Prompter::OkCancel + Prompter::Exclamation, AppTitle);
            if (answer != Prompter::Ok) {
                box(tbSubmitterID)->setFocus(Qt::OtherFocusReason);
                return;
            }
        } else if (!CheckSubmitterID()) {
            return;
        }
        m_project.GoToSaveDir();
        const QString name = Caption(lblBatchID);
        const QString path = m_project.BatchPath(name);
        if (FileExists(path)) {
            const QString answer = prompter().customBox(
                QStringLiteral("A file with the name ") + name + QStringLiteral(" already exists.") +
                    QStringLiteral("\r\n\r\n") +
                    QStringLiteral("To continue with that name you have 2 options...") +
                    QStringLiteral("\r\n\r\n") + QStringLiteral("1. Open it using the File->Open Menu.") +
                    QStringLiteral("\r\n") + QStringLiteral("2. Delete the file."),
                QuestionIcon, AppTitle, {QStringLiteral("Open It"), QStringLiteral("Delete It")});
            // Every answer but "Delete It", including closing the box, enables File->Open,
            // refreshes the recent files and leaves the form open. Only "Delete It" removes the
            // file and goes on.
            if (answer != QLatin1String("Delete It")) {
                m_mnuOpen->setEnabled(true);
                ShowRecentFiles();
                m_cbOk->setFocus(Qt::OtherFocusReason);
                return;
            }
            RemoveFile(path);
        }
    }

    // Both modes.
    m_monitor.Changed();
    m_host.ProposeRecentFile(m_project.BatchPath(Caption(lblBatchID)));
    m_project.Store();
    m_vorsel.YTQ(clsVorsel::YTQText(m_project));
    // When the district list cannot be read, the program is ended with code 515 and no result is
    // emitted.
    if (!m_districts.Read_Districts()) {
        appServices().RaiseError(DistrictListUnreadable, QString(), QString());
        appServices().EndProgram(DistrictListUnreadable);
        return;
    }
    m_districts.ConvertFormat();
    finish(m_editMode ? hrEditOk : hrNewHeaderOk);
}

void frmHeader::cmdCancel_Click()
{
    finish(hrCancel);
}

void frmHeader::mnuOpen_Click()
{
    m_sFileToOpen.clear();
    finish(hrOpenFile);
}

// Action i is shown, captioned "&<i+1> <caption>", only while a caption exists for it. The rest
// are hidden with empty text, and the separator is hidden when the list is empty.
void frmHeader::ShowRecentFiles()
{
    const QStringList captions = m_host.RecentFileCaptions();
    for (int i = 0; i < m_mnuruf.size(); ++i) {
        QAction* a = m_mnuruf.at(i);
        const bool shown = i < captions.size();
        a->setVisible(shown);
        a->setText(shown ? QStringLiteral("&%1 %2").arg(i + 1).arg(captions.at(i)) : QString());
    }
    m_recentSeparator->setVisible(!captions.isEmpty());
}

void frmHeader::mnuruf_Click(int n)
{
    m_project.GoToSaveDir();
    const QString path = m_host.RecentFileName(n);
    // An empty or missing path beeps, warns, drops entry n from the list and rebuilds the menu,
    // and the form stays open.
    if (!path.isEmpty() && FileExists(path)) {
        m_sFileToOpen = path;
        finish(hrOpenFile);
        return;
    }
    BeepIfOn();
    AppMsgBox(QStringLiteral("Sorry - I can't find that file"), Prompter::Exclamation, AppTitle);
    m_host.RemoveRecentFile(n);
    ShowRecentFiles();
}

void frmHeader::mnuExit_Click()
{
    // The result is hrQuit already while the scan viewer unloads; finish sets it again and emits
    // it.
    m_HeaderResult = hrQuit;
    m_host.UnloadScanViewer();
    finish(hrQuit);
}

void frmHeader::Unload()
{
    // Marks the close as made by code, so closeEvent emits no hrQuit of its own.
    m_unloadingByCode = true;
    close();
}

void frmHeader::closeEvent(QCloseEvent* event)
{
    // The window position is saved in twips on every close, while the project itself is stored
    // only after an OK result.
    m_project.setHdrX(::screen().pixelsToTwipsX(x()));
    m_project.setHdrY(::screen().pixelsToTwipsY(y()));
    if (m_HeaderResult == hrNewHeaderOk || m_HeaderResult == hrEditOk)
        m_project.Store();
    event->accept();
    if (m_unloadingByCode)
        return;
    // The close box, or the desktop ending the session: the user wants out.
    finish(hrQuit);
}
