/*
 * Joins the main window to the scan viewer's commands. The constructor fills the scan menu (when
 * the window has one), installs the key preview, and registers this object as the window's ruler.
 * It also hands the window lambdas for closing the shown scan and for opening, closing, enabling
 * tools and unloading the viewer. The destructor clears these registrations. The other methods
 * forward to the window, the transcription or the current viewer. Text added to the district and
 * forename boxes goes through the entry boxes when the window has them, else straight into the
 * window's widgets.
 */
#include "Form1ScanLink.h"

#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "DistrictBox.h"
#include "EntryBoxes.h"
#include "EntryTextBox.h"
#include "FileRoutines.h"
#include "Form1.h"
#include "OpenDialog.h"
#include "Project.h"
#include "Prompter.h"
#include "Transcription.h"
#include "frmCopyPaste.h"
#include "frmScanView.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

// m_commands is declared last, so it is built after the three references it may use, and it is
// given this link as its main window.
Form1ScanLink::Form1ScanLink(Form1& form, Transcription& transcription, Project& project)
    : m_form(form), m_t(transcription), m_project(project), m_commands(project, *this)
{
    // Only the menu depends on the window having "mnuScan"; the key preview and the hooks are
    // installed either way.
    if (QMenu* menu = form.menu(QStringLiteral("mnuScan")))
        m_commands.FillMenu(menu);
    m_commands.InstallKeyPreview(&form);
    form.setScanRuler(this);
    form.setCloseShownScan([this] { CloseShownScan(); });
    Form1::ScanImageHooks hooks;
    // A cancelled dialog gives an empty path, so the hook returns false without calling OpenScan.
    hooks.open = [this] {
        const QString path = SelectScanFile();
        return !path.isEmpty() && OpenScan(path);
    };
    hooks.close = [this] { m_commands.CloseScan(); };
    hooks.enableTools = [this] { m_commands.EnableScanTools(); };
    hooks.unloadViewer = [this] { m_commands.UnloadViewer(); };
    form.setScanImageHooks(std::move(hooks));
}

Form1ScanLink::~Form1ScanLink()
{
    // Each hook captures this, so the window must drop them before the link goes, or a later call
    // would reach a destroyed object.
    m_form.setScanImageHooks({});
    m_form.setCloseShownScan(nullptr);
    m_form.setScanRuler(nullptr);
}

void Form1ScanLink::CloseShownScan()
{
    // The menu's own close; only while it offers "Close Scan" (otherwise the item would ask for a picture).
    const QAction* item = m_commands.item("mnuShowScanImage");
    if (item && item->text().startsWith(QLatin1String("Close")))
        m_commands.mnuShowScanImage_Click();
}

bool Form1ScanLink::OpenScan(const QString& sPath)
{
    m_commands.OpenScan(sPath);
    // A picture that did not load leaves the scan off (the viewer has said why).
    return m_project.ScanOn() && m_commands.ScanView() != nullptr;
}

void Form1ScanLink::MoveRulerToLine(int lLines)
{
    // A ruler move with no viewer is dropped; unlike scrolling, it does not also need the
    // project's scan flag.
    if (frmScanView* view = m_commands.ScanView())
        view->MoveRulerToLine(lLines, 0, false);
}

void Form1ScanLink::ScrollUp()
{
    frmScanView* view = m_commands.ScanView();
    if (view && m_project.ScanOn())
        view->ScrollUp();
}

void Form1ScanLink::ScrollDown()
{
    frmScanView* view = m_commands.ScanView();
    if (view && m_project.ScanOn())
        view->ScrollDown();
}

void Form1ScanLink::GiveFocusBack()
{
    m_t.GiveFocusBack();
}

void Form1ScanLink::HideForm1()
{
    m_form.HideForm1();
}

void Form1ScanLink::ShowForm1()
{
    m_form.ShowForm1();
}

void Form1ScanLink::CountRows()
{
    m_t.CountRows();
}

int Form1ScanLink::CurrentGridRow() const
{
    // Reads lCurRow directly rather than asking the transcription.
    return lCurRow;
}

bool Form1ScanLink::IsSpecialRow(int row) const
{
    // A special row is one the transcription reports as a comment line.
    return m_t.ItsACommentLine(row);
}

QString Form1ScanLink::SelectScanFile()
{
    // The program's one scan-picture dialog: the scan folder (the data folder when it is gone), and the
    // chosen picture's folder remembered.
    QString path;
    ::SelectScanFile(path, m_project);
    return path;
}

QString Form1ScanLink::CopyPasteItem(int n) const
{
    // The copy/paste window holds the snippets; without it there is nothing to paste.
    return m_form.entryBoxes() ? m_form.entryBoxes()->copyPaste().GetItem(n) : QString();
}

bool Form1ScanLink::GeneralBoxVisible() const
{
    // isHidden is the widget's own hidden flag, so a box not hidden inside a hidden window still
    // counts as visible.
    return m_form.rtb1() && !m_form.rtb1()->isHidden();
}

bool Form1ScanLink::DistrictBoxVisible() const
{
    return m_form.tbDistrict() && !m_form.tbDistrict()->isHidden();
}

bool Form1ScanLink::ForenameBoxVisible() const
{
    return m_form.tbForeName() && !m_form.tbForeName()->isHidden();
}

void Form1ScanLink::GeneralBoxAddText(const QString& text)
{
    m_form.entryBox().AddText(text);
}

void Form1ScanLink::DistrictBoxAddText(const QString& text, bool pasted)
{
    // The pasted flag only reaches the entry-box route; the direct route inserts the text as plain
    // text.
    if (m_form.entryBoxes())
        m_form.entryBoxes()->districtBox().AddText(text, pasted);
    else
        m_form.tbDistrict()->insertPlainText(text);
}

void Form1ScanLink::ForenameBoxAddText(const QString& text, bool pasted)
{
    if (m_form.entryBoxes())
        m_form.entryBoxes()->forenameBox().AddText(text, pasted);
    else
        m_form.tbForeName()->insertPlainText(text);
}
