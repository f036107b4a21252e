#pragma once

#include "Prompter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// A prompter for tests: every prompt is recorded, and answered from a queue of scripted answers in order.
// A prompt with no answer queued (or of another kind than the answer expects) fails the running test and
// is answered with Cancel / an empty text, so a test never waits on a window.
class ScriptedPrompter : public Prompter
{
public:
    enum Kind { Message, Custom, Input, OpenFile, SaveFile, Folder, Font, Colour, Printer, Popup };

    struct Prompt
    {
        Kind kind;
        QString text;  // the prompt text (or dialog title)
        QString title; // the window title
        int style = 0; // the message box style word, or the custom box icon
        QStringList captions;
        bool masked = false; // an input box that hides what is typed
    };
    // What an input box offered beside its prompt: the default answer and the help topic.
    struct InputDetails
    {
        QString defaultText;
        int helpTopic = 0;
    };
    // How a file or folder dialog was set up.
    struct Dialog
    {
        Kind kind;
        QString title;
        QString folder; // the start folder, or the proposed file of a save dialog
        QString filter; // the filter list (empty for a folder)
    };

    ScriptedPrompter();           // installs itself as the program's prompter
    ~ScriptedPrompter() override; // and puts the desktop one back

    // Queue answers, consumed in order.
    ScriptedPrompter& answer(int code);                 // a message box answer (Prompter::Yes, ...)
    ScriptedPrompter& answerCaption(const QString& c);  // a custom box answer
    ScriptedPrompter& answerInput(const QString& text); // an input box (masked or not): OK with this text
    ScriptedPrompter& cancelInput();                    // an input box: Cancel
    ScriptedPrompter& answerPath(const QString& path);  // a file or folder dialog (empty = cancelled)
    // A font dialog: OK with this font and, when valid, this colour (else the colour stays).
    ScriptedPrompter& answerFont(const QFont& font, const QColor& colour = QColor());
    ScriptedPrompter& cancelFont(); // a font dialog: Cancel
    ScriptedPrompter& answerColour(const QColor& colour);
    ScriptedPrompter& answerPopup(int code); // the big-text window: Prompter::Ok, Yes or No
    // The printer dialog: OK with the printer writing a PDF file at that path; an empty path cancels.
    ScriptedPrompter& answerPrinter(const QString& pdfPath);

    // Runs after each prompt is answered, before the answer goes back: a test acts there as the desktop
    // does while a question closes (the window system giving the keyboard to the question's owner).
    void setOnAnswered(std::function<void(const Prompt&)> hook) { m_onAnswered = std::move(hook); }

    // Accept every message box with its first button, without queuing answers.
    void setAcceptAllMessages(bool on) { m_acceptAll = on; }
    bool acceptingAll() const { return m_acceptAll; }

    const QList<Prompt>& prompts() const { return m_prompts; }
    // One entry per input box shown, in order.
    const QList<InputDetails>& inputs() const { return m_inputs; }
    // The file and folder dialogs shown so far, in order.
    const QList<Dialog>& dialogs() const { return m_dialogs; }
    // The texts of all prompts so far, in order.
    QStringList texts() const;
    int pending() const { return m_queue.size(); }
    void clear();

    int messageBox(const QString& prompt, int style, const QString& title) override;
    QString customBox(const QString& prompt, int icon, const QString& title,
                      const QStringList& captions) override;
    bool inputBox(const QString& prompt, const QString& title, QString& text, int helpTopic = 0) override;
    bool passwordBox(const QString& prompt, const QString& title, QString& text) override;
    QString openFileName(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& suggested, const QString& filter) override;
    QString folderName(const QString& title, const QString& folder) override;
    bool chooseFont(const QString& title, QFont& font, QColor& colour) override;
    bool chooseColour(const QString& title, QColor& colour) override;
    // Recorded with style 1 for a question, 0 for a notice, and the label colour as its only caption.
    int popupBox(const QString& text, bool question, int labelColour) override;
    bool choosePrinter(const QString& title, QPrinter& printer) override;

private:
    struct Answer
    {
        Kind kind;
        QVariant value;
        bool ok = true;
    };
    bool take(Kind kind, const Prompt& prompt, Answer& out);
    QString pathAnswer(Kind kind, const QString& title, const QString& folder, const QString& filter);

    QList<Prompt> m_prompts;
    QList<InputDetails> m_inputs;
    QList<Dialog> m_dialogs;
    QList<Answer> m_queue;
    bool m_acceptAll = false;
    std::function<void(const Prompt&)> m_onAnswered;
};
