/*
 * Puts two File-menu items with a separator above them, wired to the upload commands, and
 * registers itself as the window's results window. An application-wide key filter keeps a Ctrl+Alt
 * flag that the download handler reads and clears. setCAlt can point the flag at another key
 * preview's copy and then drops the filter. The destructor undoes the filter, the registration and
 * the menu items in turn. The UploadHost and ResultsWindow methods forward to the window, the
 * transcription or the message window.
 */
#include "Form1UploadLink.h"

#include "DataEntryRoutines.h"
#include "Form1.h"
#include "Transcription.h"
#include "frmMessage.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

// Both items go before "mnuSetPrinter" when present. The separator is then inserted before
// m_transmit, so it sits above the pair.
Form1UploadLink::Form1UploadLink(Form1& form, Project& project, Transcription& transcription,
                                 const UploadNetwork& network)
    : m_form(form), m_t(transcription), m_commands(project, transcription, *this, network)
{
    // The two exchanges sit with the saves, above the printing commands.
    m_transmit =
        addItem("mnuTransmit", QStringLiteral("Send file to Rolvane"), &Form1UploadLink::mnuTransmit_Click);
    m_download = addItem("mnuDownloadDistrict", QStringLiteral("Download District File"),
                         &Form1UploadLink::mnuDownloadDistrict_Click);
    if (QMenu* file = form.menu(QStringLiteral("mnuFile"))) {
        m_separator = new QAction(file);
        m_separator->setSeparator(true);
        m_separator->setObjectName(QStringLiteral("mnuTransmitSep"));
        file->insertAction(m_transmit, m_separator);
    }
    form.setResultsWindow(this);
    // The filter is application-wide because key events go to whichever child has focus;
    // eventFilter keeps only those of the main window.
    qApp->installEventFilter(this);
}

Form1UploadLink::~Form1UploadLink()
{
    qApp->removeEventFilter(this);
    m_form.setResultsWindow(nullptr);
    // The members are QPointers, so an action the menu already destroyed reads as null and its
    // delete does nothing.
    delete m_transmit;
    delete m_download;
    delete m_separator;
}

// Returns null when there is no File menu; the action is parented to the menu.
QAction* Form1UploadLink::addItem(const char* name, const QString& caption, void (Form1UploadLink::*run)())
{
    QMenu* file = m_form.menu(QStringLiteral("mnuFile"));
    if (!file)
        return nullptr;
    auto* a = new QAction(caption, file);
    a->setObjectName(QLatin1String(name));
    QAction* before = m_form.menuItem(QStringLiteral("mnuSetPrinter"));
    // The contains check keeps the insert to an item actually in this menu; otherwise the item
    // goes at the end.
    if (before && file->actions().contains(before))
        file->insertAction(before, a);
    else
        file->addAction(a);
    connect(a, &QAction::triggered, this, run);
    return a;
}

void Form1UploadLink::setCAlt(bool* flag)
{
    // For example, setCAlt(&other) makes CAlt read other and stops this filter; setCAlt(nullptr)
    // goes back to m_ownCAlt and watches keys again.
    m_cAlt = flag ? flag : &m_ownCAlt;
    if (flag)
        qApp->removeEventFilter(this);
    else
        qApp->installEventFilter(this);
}

void Form1UploadLink::mnuTransmit_Click()
{
    m_commands.SendBatch();
}

void Form1UploadLink::mnuDownloadDistrict_Click()
{
    // Ctrl and Alt held while the command was chosen: the list is asked for whatever the version.
    const bool c = *m_cAlt;
    *m_cAlt = false;
    m_commands.DownloadDistricts(c);
}

bool Form1UploadLink::eventFilter(QObject* watched, QEvent* event)
{
    // Alt pressed while Ctrl is held sets the flag; the next key released in the main window clears it.
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    // Events of other top-level windows pass untouched; the filter never swallows an event.
    if (!w || w->window() != &m_form)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // For example, pressing Ctrl then Alt sets the flag, and the first key released clears it.
    if (type == QEvent::KeyRelease)
        m_ownCAlt = false;
    else if (key->key() == Qt::Key_Alt && (key->modifiers() & Qt::ControlModifier))
        m_ownCAlt = true;
    return QObject::eventFilter(watched, event);
}

// ---- UploadHost ----

bool Form1UploadLink::CantUseMenues() const
{
    return m_form.CantUseMenues();
}

QWidget* Form1UploadLink::OwnerWindow()
{
    return &m_form;
}

void Form1UploadLink::HideForm1()
{
    m_form.HideForm1();
}

void Form1UploadLink::ShowForm1()
{
    m_form.ShowForm1();
}

void Form1UploadLink::Set_TextBox()
{
    m_form.Set_TextBox();
}

bool Form1UploadLink::CloseEntryBoxes()
{
    return ::CloseEntryBoxes(m_t, true);
}

// ---- ResultsWindow ----

void Form1UploadLink::ShowSaveResults(QWidget* owner, const QString& resultText, const QString& infoText)
{
    // Closing every message window first leaves only this report shown. m_saveReport is a
    // QPointer, so it becomes null once the window is deleted.
    frmMessage::CloseAll();
    auto* window = new frmMessage(owner);
    m_saveReport = window;
    window->UseForSaveReport();
    window->setResultText(resultText);
    window->setInfoText(infoText);
    window->FlashIt();
    window->show();
    window->raise();
}

void Form1UploadLink::FocusResultsButton()
{
    // Nothing happens once the report window has been destroyed.
    if (m_saveReport) {
        m_saveReport->activateWindow();
        m_saveReport->FocusButton();
    }
}

void Form1UploadLink::CloseResults()
{
    // Closes every message window, not only the save report.
    frmMessage::CloseAll();
}
