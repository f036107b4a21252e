#pragma once

#include "Prompter.h"

#include <functional>

// Prompts shown with Qt's standard dialogs, parented to the active window. Message texts are always shown
// as plain text: they may quote what a server or a file said, which must never be read as markup.
class DesktopPrompter : public Prompter
{
public:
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
    int popupBox(const QString& text, bool question, int labelColour) override;
    bool choosePrinter(const QString& title, QPrinter& printer) override;

    // What the Help button of an input box runs with its topic; without one the button does nothing.
    static void setHelpHandler(std::function<void(int topic)> handler);

    // How wide a message box's text may be kept on a screen this wide (available pixels), when the icon,
    // spacing and margins beside the text take besidesText pixels: lines wider than this wrap.
    static int MessageTextWidthLimit(int screenWidth, int besidesText);
};
