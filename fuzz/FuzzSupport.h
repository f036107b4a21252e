#pragma once

#include "Prompter.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// Shared pieces of the fuzz targets: the Qt application they run in, a prompter that answers every prompt
// at once, a scratch folder, and the check that turns a broken property into a finding.

namespace Fuzz {

// Starts the Qt application once (offscreen, so no display is needed). Every target calls it from
// LLVMFuzzerInitialize.
void startQt();

// A folder of this process's own, removed at exit.
QString scratch();

// Writes the bytes as the whole file; aborts when it cannot (the target itself is broken then).
void writeFile(const QString& path, const QByteArray& bytes);

// The whole file, or "<missing>" when it cannot be read (so a missing file never equals any content).
QByteArray readFile(const QString& path);

// Every file below the folder, as paths relative to it, sorted; folders end with "/".
QStringList tree(const QString& folder);

// Empties a folder (its contents only).
void emptyFolder(const QString& folder);

// A broken property: prints what broke and aborts, which libFuzzer reports as a finding with its input.
[[noreturn]] void fail(const char* what, const QString& detail = QString());
inline void check(bool ok, const char* what, const QString& detail = QString())
{
    if (!ok)
        fail(what, detail);
}

// True when the text holds no control character (line ends and NUL included).
bool noControlCharacters(const QString& text);

// Puts the current folder back as it was when it goes out of scope. The program changes folders (the save
// folder, the lists folder), and libFuzzer reads its inputs by paths that may be relative.
class KeepCurrentFolder
{
public:
    KeepCurrentFolder();
    ~KeepCurrentFolder();
    KeepCurrentFolder(const KeepCurrentFolder&) = delete;
    KeepCurrentFolder& operator=(const KeepCurrentFolder&) = delete;

private:
    QString m_folder;
};

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace Fuzz

// Answers every prompt at once, as a user pressing the first button would (the first caption of a custom
// box, OK or Yes of a message box); text, file and font dialogs are cancelled. Counts the prompts.
class FuzzPrompter : public Prompter
{
public:
    FuzzPrompter();
    ~FuzzPrompter() override;
    FuzzPrompter(const FuzzPrompter&) = delete;
    FuzzPrompter& operator=(const FuzzPrompter&) = delete;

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

    // Prompts shown since the last reset.
    int count = 0;
    // The answer to a Yes/No question (Yes unless set).
    int yesNoAnswer = Prompter::Yes;
};
