/*
 * Stands in for every dialog during a test: each dialog method builds a Prompt and hands it to
 * take, which records it, checks the front of the answer queue for a matching kind, and either
 * pops that answer or fails the running test. The method then turns the answer into its own
 * result, or falls back to Cancel, an empty text or false. The builder methods fill the queue in
 * the order prompts are expected.
 */
#include "ScriptedPrompter.h"

#include <QPrinter>
#include <QTest>

namespace {

// Gives the words used in failure messages; the array follows the order of the Kind enumerators,
// so a new kind needs its name at the same place.
const char* kindName(ScriptedPrompter::Kind k)
{
    static const char* const names[] = {"message box",      "custom box",       "input box",
                                        "open-file dialog", "save-file dialog", "folder dialog",
                                        "font dialog",      "colour dialog",    "printer dialog",
                                        "big-text window"};
    return names[k];
}

// The dialogs that return a path, all of which accept an answer queued by answerPath.
bool isPathKind(ScriptedPrompter::Kind k)
{
    return k == ScriptedPrompter::OpenFile || k == ScriptedPrompter::SaveFile ||
           k == ScriptedPrompter::Folder;
}

} // namespace

// Paired with the destructor, which passes null so no prompt reaches this object once it is gone.
ScriptedPrompter::ScriptedPrompter()
{
    setPrompter(this);
}

ScriptedPrompter::~ScriptedPrompter()
{
    setPrompter(nullptr);
}

ScriptedPrompter& ScriptedPrompter::answer(int code)
{
    m_queue.append({Message, code});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::answerCaption(const QString& c)
{
    m_queue.append({Custom, c});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::answerInput(const QString& text)
{
    m_queue.append({Input, text});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::cancelInput()
{
    // ok false marks the Cancel; the empty text is never handed back, because inputBox and
    // passwordBox return before copying it.
    m_queue.append({Input, QString(), false});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::answerPath(const QString& path)
{
    // Queued as OpenFile for every path dialog; take lets an OpenFile answer serve a save or
    // folder dialog too.
    m_queue.append({OpenFile, path});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::answerFont(const QFont& font, const QColor& colour)
{
    // Font and colour travel as a two-entry list that chooseFont unpacks by position.
    m_queue.append({Font, QVariantList{font, colour}});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::cancelFont()
{
    m_queue.append({Font, QVariant(), false});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::answerColour(const QColor& colour)
{
    m_queue.append({Colour, colour});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::answerPopup(int code)
{
    m_queue.append({Popup, code});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::answerPrinter(const QString& pdfPath)
{
    // An empty path queues a refusal, so choosePrinter returns false without touching the printer.
    m_queue.append({Printer, pdfPath, !pdfPath.isEmpty()});
    return *this;
}

QStringList ScriptedPrompter::texts() const
{
    QStringList out;
    for (const Prompt& p : m_prompts)
        out.append(p.text);
    return out;
}

// The accept-all switch and the answered hook are left as they are.
void ScriptedPrompter::clear()
{
    m_prompts.clear();
    m_inputs.clear();
    m_dialogs.clear();
    m_queue.clear();
}

bool ScriptedPrompter::take(Kind kind, const Prompt& prompt, Answer& out)
{
    // Recorded before the check, so an unexpected prompt still shows in prompts() and texts().
    m_prompts.append(prompt);
    const bool matches = !m_queue.isEmpty() && (m_queue.first().kind == kind ||
                                                (isPathKind(kind) && m_queue.first().kind == OpenFile));
    if (!matches) {
        const QString why =
            QStringLiteral("Unexpected %1: \"%2\" (%3)")
                .arg(QLatin1String(kindName(kind)), prompt.text,
                     m_queue.isEmpty() ? QStringLiteral("no answer queued")
                                       : QStringLiteral("next answer is for a %1")
                                             .arg(QLatin1String(kindName(m_queue.first().kind))));
        // Records the failure on the running test and returns, so the caller goes on with its
        // fallback value.
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
        return false;
    }
    out = m_queue.takeFirst();
    // The hook sees the prompt after its answer has left the queue, before the caller uses it.
    if (m_onAnswered)
        m_onAnswered(prompt);
    return true;
}

int ScriptedPrompter::messageBox(const QString& prompt, int style, const QString& title)
{
    const Prompt p{Message, prompt, title, style, {}};
    // Queued answers come first: accept-all applies only once the queue is empty, and then nothing
    // is taken and nothing can fail.
    if (m_acceptAll && m_queue.isEmpty()) {
        m_prompts.append(p);
        if (m_onAnswered)
            m_onAnswered(p);
        // The low four bits pick the button set; a Yes/No or Yes/No/Cancel box answers Yes, any
        // other Ok.
        const int buttons = style & 0x0F;
        return buttons == YesNo || buttons == YesNoCancel ? Yes : Ok;
    }
    Answer a{Message, {}};
    if (!take(Message, p, a))
        return Cancel;
    return a.value.toInt();
}

QString ScriptedPrompter::customBox(const QString& prompt, int icon, const QString& title,
                                    const QStringList& captions)
{
    // Like the desktop box: no captions, or more than six, shows nothing and answers an empty text.
    if (captions.isEmpty() || captions.size() > 6)
        return QString();
    Answer a{Custom, {}};
    if (!take(Custom, {Custom, prompt, title, icon, captions}, a))
        return QString();
    return a.value.toString();
}

bool ScriptedPrompter::inputBox(const QString& prompt, const QString& title, QString& text, int helpTopic)
{
    Answer a{Input, {}};
    // Logged before the answer is taken, so a failing box still has its entry; passwordBox adds
    // none, so masked boxes are absent from inputs().
    m_inputs.append({text, helpTopic});
    // On Cancel or an unexpected box, text keeps what the caller passed in.
    if (!take(Input, {Input, prompt, title, 0, {}}, a) || !a.ok)
        return false;
    text = a.value.toString();
    return true;
}

bool ScriptedPrompter::passwordBox(const QString& prompt, const QString& title, QString& text)
{
    Answer a{Input, {}};
    if (!take(Input, {Input, prompt, title, 0, {}, true}, a) || !a.ok)
        return false;
    text = a.value.toString();
    return true;
}

QString ScriptedPrompter::pathAnswer(Kind kind, const QString& title, const QString& folder,
                                     const QString& filter)
{
    // The setup is logged first; the title then serves as both text and title of the recorded
    // prompt.
    m_dialogs.append({kind, title, folder, filter});
    Answer a{kind, {}};
    if (!take(kind, {kind, title, title, 0, {}}, a))
        return QString();
    return a.value.toString();
}

QString ScriptedPrompter::openFileName(const QString& title, const QString& folder, const QString& filter)
{
    return pathAnswer(OpenFile, title, folder, filter);
}

QString ScriptedPrompter::saveFileName(const QString& title, const QString& suggested, const QString& filter)
{
    return pathAnswer(SaveFile, title, suggested, filter);
}

QString ScriptedPrompter::folderName(const QString& title, const QString& folder)
{
    return pathAnswer(Folder, title, folder, QString());
}

bool ScriptedPrompter::chooseFont(const QString& title, QFont& font, QColor& colour)
{
    Answer a{Font, {}};
    if (!take(Font, {Font, title, title, 0, {}}, a) || !a.ok)
        return false;
    const QVariantList chosen = a.value.toList();
    // Missing entries give a default font and an invalid colour, and an invalid colour leaves the
    // caller's colour unchanged.
    font = chosen.value(0).value<QFont>();
    const QColor c = chosen.value(1).value<QColor>();
    if (c.isValid())
        colour = c;
    return true;
}

bool ScriptedPrompter::chooseColour(const QString& title, QColor& colour)
{
    Answer a{Colour, {}};
    if (!take(Colour, {Colour, title, title, 0, {}}, a))
        return false;
    colour = a.value.value<QColor>();
    return true;
}

int ScriptedPrompter::popupBox(const QString& text, bool question, int labelColour)
{
    Answer a{Popup, {}};
    // The label colour is recorded as decimal text; an unexpected popup answers No to a question
    // and Ok to a notice.
    if (!take(Popup, {Popup, text, QString(), question ? 1 : 0, {QString::number(labelColour)}}, a))
        return question ? No : Ok;
    return a.value.toInt();
}

bool ScriptedPrompter::choosePrinter(const QString& title, QPrinter& printer)
{
    Answer a{Printer, {}};
    if (!take(Printer, {Printer, title, title, 0, {}}, a) || !a.ok)
        return false;
    // The printer writes a PDF file at the queued path.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(a.value.toString());
    return true;
}
