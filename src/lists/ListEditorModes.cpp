/*
 * Keeps the current mode of a list editor and sets its shared controls to match. setControls must
 * come before any mode change, because SetModeButtons uses every control pointer. beginAdd,
 * beginEdit and finish move between modes through SetModeButtons. closing refuses to close in any
 * mode but Idle and calls the host back when it does close. offerReplace and gridChanged serve an
 * editor's replace command.
 */
#include "ListEditorModes.h"

#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "EditorWidgets.h"
#include "ListEditorHost.h"
#include "Prompter.h"
#include "Transcription.h"
#include "clsWorkFile.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

ListEditorModes::ListEditorModes(ListEditorHost* host, const QString& addCaption, const QString& delCaption,
                                 bool addNeedsText)
    : m_host(host), m_addCaption(addCaption), m_delCaption(delCaption), m_addNeedsText(addNeedsText)
{}

ListEditorModes::~ListEditorModes() = default;

void ListEditorModes::setControls(const Controls& controls)
{
    m_c = controls;
    if (m_host)
        m_host->HideForm1();
}

// The Ok button of Edit mode starts disabled. The delete caption is set only in Selected. The text
// box is enabled only in Edit and Add, and the list is disabled while it is.
void ListEditorModes::SetModeButtons(int mode)
{
    m_mode = mode;
    const bool editing = mode == Edit || mode == Add;
    switch (mode) {
    case Edit:
        m_c.doAdd->setText(QStringLiteral("Ok"));
        m_c.doAdd->setEnabled(false);
        m_c.cancelAdd->setText(QStringLiteral("Cancel"));
        break;
    case Add:
        m_c.doAdd->setText(m_addCaption);
        m_c.doAdd->setEnabled(!m_addNeedsText || !m_c.edit->text().trimmed().isEmpty());
        m_c.cancelAdd->setText(QStringLiteral("Cancel Add"));
        break;
    case Selected:
        m_c.doAdd->setText(QStringLiteral("Edit Name"));
        m_c.doAdd->setEnabled(true);
        m_c.cancelAdd->setText(QStringLiteral("Cancel"));
        m_c.del->setText(m_delCaption);
        break;
    default:
        m_c.doAdd->setEnabled(false);
        break;
    }
    m_c.doAdd->setVisible(mode != Idle);
    m_c.cancelAdd->setVisible(mode != Idle);
    m_c.cancelAdd->setEnabled(mode != Idle);
    m_c.del->setVisible(mode == Selected);
    m_c.del->setEnabled(mode == Selected);
    m_c.addNew->setEnabled(mode == Idle);
    m_c.exit->setEnabled(mode == Idle);
    m_c.edit->setEnabled(editing);
    m_c.list->setEnabled(!editing);
}

void ListEditorModes::beginAdd()
{
    m_c.edit->clear();
    SetModeButtons(Add);
    m_c.edit->setFocus();
}

void ListEditorModes::beginEdit()
{
    SetModeButtons(Edit);
    m_c.edit->setFocus();
}

void ListEditorModes::finish()
{
    m_c.edit->clear();
    SetModeButtons(Idle);
}

void ListEditorModes::offerReplace(const QString& question, const QString& title,
                                   const std::function<int()>& replace)
{
    // Anything but Yes returns without running replace.
    if (AppMsgBox(question, Prompter::Question + Prompter::YesNo, title) != Prompter::Yes)
        return;
    const int count = replace();
    // A count of 0 reports "No entries found" rather than "0 Entries changed".
    AppMsgBox(count == 0 ? QStringLiteral("No entries found")
                         : QString::number(count) + QStringLiteral(" Entries changed"),
              Prompter::Information, title);
}

void ListEditorModes::gridChanged(Transcription& t)
{
    t.changeMonitor().Changed();
    // The grid is copied to the work store only when there is one.
    if (t.workFile())
        t.workFile()->SaveGridToWork();
}

void ListEditorModes::closing(QCloseEvent* e, const QString& title)
{
    if (m_mode != Idle) {
        AppMsgBox(EditorWidgets::BusyMessage, Prompter::Exclamation, title);
        // The event is ignored so that the window stays open in its current mode.
        e->ignore();
        return;
    }
    e->accept();
    if (m_host)
        m_host->editExit();
}
