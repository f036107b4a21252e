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
#include "clsEvents.h"
#include "frmAbout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace {

// How often a help failure that must wait looks again whether the program is free to show it.
constexpr int kBusyRetry = 250; // ms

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
    // said so already); a page the desktop cannot show, for want of an opener or of a program that shows
    // web pages, is reported with its path, so the user can open it by hand.
    QString path = HelpPath(topic);
    if (!FileExists(path))
        path = HelpPath(0);
    if (!FileExists(path))
        return;
    if (!m_helpViewer && !m_desktopHelp)
        m_desktopHelp = std::make_unique<DesktopHelpViewer>();
    HelpViewer& viewer = m_helpViewer ? *m_helpViewer : *m_desktopHelp;
    QPointer<QuilloApp> self(this);
    viewer.Open(path, [self, path](HelpViewer::Failure why) {
        if (self)
            self->ReportHelpNotShown(
                HelpOpenFailedText + path + QStringLiteral("\r\n") +
                (why == HelpViewer::NoOpener ? HelpOpenFailedHint : HelpOpenerFailedHint));
    });
}

void QuilloApp::ReportHelpNotShown(const QString& message)
{
    if (m_ended || m_raised)
        return;
    // A failure that comes later finds the program anywhere: in another box or modal window (their own
    // event loops run), or between the two halves of a change made with the control events off. The box
    // waits for that to be over rather than stack on it or break into it.
    if (appEvents().NoEvents() || QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        QTimer::singleShot(kBusyRetry, this, [this, message] { ReportHelpNotShown(message); });
        return;
    }
    AppMsgBox(message, Prompter::Exclamation, AppTitle);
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
