// Help: HTML pages in the system-files folder, the general entry box's topic by column, F1, and the About
// window.

#include "QuilloApp.h"

#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "EntryTextBox.h"
#include "FileRoutines.h"
#include "Form1.h"
#include "HelpViewer.h"
#include "ModalWindows.h"
#include "Project.h"
#include "Prompter.h"
#include "Transcription.h"
#include "frmAbout.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// The general entry box's topic by column, in the order the columns are compared.
struct TopicColumn
{
    int (*column)(const Transcription& t);
    int topic;
};

const TopicColumn kTopicColumns[] = {
    {[](const Transcription& t) { return t.colSurname; }, QuilloApp::htSurname},
    {[](const Transcription& t) { return t.colDoB; }, QuilloApp::htDoB},
    {[](const Transcription& t) { return t.colAad; }, QuilloApp::htAaD},
    {[](const Transcription& t) { return t.colMother; }, QuilloApp::htMother},
    {[](const Transcription& t) { return t.colPage; }, QuilloApp::htPage},
    {[](const Transcription& t) { return t.colSpouse; }, QuilloApp::htSpouse},
    {[](const Transcription& t) { return t.colReg; }, QuilloApp::htReg},
    {[](const Transcription& t) { return t.GetVolumeColumn(); }, QuilloApp::htVolume},
};

} // namespace

int QuilloApp::HelpTopicFor(int iCol, const Transcription& t)
{
    if (iCol < 1)
        return 0;
    for (const TopicColumn& row : kTopicColumns)
        if (row.column(t) == iCol)
            return row.topic;
    return 0;
}

void QuilloApp::SetHelpContext()
{
    if (!oTranscription)
        return;
    if (const int topic = HelpTopicFor(iCurCol, *oTranscription))
        m_helpContext = topic;
}

QString QuilloApp::HelpPath(int topic) const
{
    const QString folder =
        BuildPath(oProject ? oProject->QuilloSysFiles() : QString(), QStringLiteral("help"));
    return BuildPath(folder, topic > 0 ? QString::number(topic) + QStringLiteral(".html")
                                       : QStringLiteral("index.html"));
}

void QuilloApp::ShowHelpTopic(int topic)
{
    // A topic without its page opens the contents. Without any page there is nothing to show (start-up has
    // said so already); a page the desktop cannot open, for want of a program that shows web pages, is
    // reported with its path, so the user can open it by hand.
    QString path = HelpPath(topic);
    if (!FileExists(path))
        path = HelpPath(0);
    if (!FileExists(path))
        return;
    static DesktopHelpViewer desktop;
    if (!(m_helpViewer ? m_helpViewer : &desktop)->Open(path))
        AppMsgBox(HelpOpenFailedText + path + QStringLiteral("\r\n") + HelpOpenFailedHint,
                  Prompter::Exclamation, AppTitle);
}

void QuilloApp::ShowHelpFile(QWidget*)
{
    ShowHelpTopic(0);
}

void QuilloApp::ShowAbout(QWidget* owner)
{
    frmAbout about(owner, oProject.get());
    showModal(about);
}

bool QuilloApp::eventFilter(QObject* watched, QEvent* e)
{
    if (!MainWindow || m_raised)
        return false;
    EntryTextBox* general = MainWindow->rtb1();
    switch (e->type()) {
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::FocusIn:
        // The general box laid over a cell, or given the focus, takes that column's topic.
        if (watched == general)
            SetHelpContext();
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            break;
        // One F1 reaches the filter once per widget on its way up; take it at the focused widget only.
        if (watched != QApplication::focusWidget())
            break;
        const bool generalFocused = general && (QApplication::focusWidget() == general ||
                                                general->isAncestorOf(QApplication::focusWidget()));
        ShowHelpTopic(generalFocused && m_helpContext ? m_helpContext : 0);
        return true;
    }
    default:
        break;
    }
    return false;
}
