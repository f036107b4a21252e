#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QPrinter;

// Every message box, question, input box and file, folder, font or colour dialog the program shows goes
// through this interface. The desktop implementation uses Qt's dialogs; tests install a scripted one.
class Prompter
{
public:
    // Button sets, icons and default-button flag of a message box style word (added together).
    enum Style : int {
        OkOnly = 0,
        OkCancel = 1,
        YesNoCancel = 3,
        YesNo = 4,
        Critical = 16,
        Question = 32,
        Exclamation = 48,
        Information = 64,
        DefaultButton2 = 256,
    };
    // Answer codes of a message box.
    enum Answer : int { NoAnswer = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7 };

    virtual ~Prompter() = default;

    // A message box with the given style word; returns the answer code of the button pressed.
    virtual int messageBox(const QString& prompt, int style, const QString& title) = 0;
    // A box with one button per caption (1 to 6); returns the caption of the button pressed, "" without
    // showing anything for no captions or more than six. icon is a system icon number: 32513 error, 32514
    // question, 32515 exclamation, 32516 information, anything else none. A later caption "Cancel" answers
    // Esc and a later "Yes" or "Ok" answers Enter; the box cannot be closed but by a button.
    virtual QString customBox(const QString& prompt, int icon, const QString& title,
                              const QStringList& captions) = 0;
    // An input box showing text as its default answer; returns false when the user cancels (the text is then
    // left as it was), true with the answer in text otherwise (an empty answer is not a cancel). A help
    // topic above 0 gives the box a Help button that opens that topic.
    virtual bool inputBox(const QString& prompt, const QString& title, QString& text, int helpTopic = 0) = 0;
    // The same for a secret (a password): what is typed is shown masked, and the text starts empty.
    virtual bool passwordBox(const QString& prompt, const QString& title, QString& text) = 0;
    // File and folder choosers; an empty result means the user cancelled.
    virtual QString openFileName(const QString& title, const QString& folder, const QString& filter) = 0;
    // The save chooser never asks before overwriting an existing file: its caller asks.
    virtual QString saveFileName(const QString& title, const QString& suggested, const QString& filter) = 0;
    virtual QString folderName(const QString& title, const QString& folder) = 0;
    // Font and colour choosers; false when the user cancelled (the values are then unchanged). The font
    // chooser offers the text colour as well.
    virtual bool chooseFont(const QString& title, QFont& font, QColor& colour) = 0;
    virtual bool chooseColour(const QString& title, QColor& colour) = 0;
    // The big-text window (frmPopup1): a notice with OK, or a question with Yes and No; labelColour is the
    // label's blue-green-red colour. Returns Ok for a notice, Yes or No for a question (Y and N also close a
    // notice, and then answer Yes or No).
    virtual int popupBox(const QString& text, bool question, int labelColour) = 0;
    // The printer set-up dialog over the given printer, which takes the choice; false when cancelled (the
    // printer is then unchanged).
    virtual bool choosePrinter(const QString& title, QPrinter& printer) = 0;
};

// The prompter the program uses; the desktop one unless another has been installed.
Prompter& prompter();
// Installs a prompter (not owned); nullptr goes back to the desktop one.
void setPrompter(Prompter* p);
