/*
 * Provides the shared helpers for the fuzz targets. It starts a single offscreen Qt application
 * whose only reaction to messages is to abort on a fatal one. It offers a per-process scratch
 * folder made on first use and deleted at exit, plus helpers for writing, reading, listing and
 * emptying files. Broken properties are reported by printing and aborting. FuzzPrompter registers
 * itself as the prompter for its lifetime, counts every prompt and answers each one at once.
 */
#include "FuzzSupport.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

// Stays null until the first call to scratch(), which creates it and arranges its deletion at
// exit.
QTemporaryDir* scratchDir = nullptr;

} // namespace

void Fuzz::startQt()
{
    // Later calls return here, so the environment and handler are set only once.
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's messages (a picture plugin's complaint about a damaged file, say) would flood the fuzzer's output.
    qputenv("QT_LOGGING_RULES", "*=false");
    // Every message other than a fatal one is dropped; a fatal one is printed and aborts, so
    // libFuzzer records it as a finding.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "Qt fatal: %s\n", qPrintable(message));
            std::abort();
        }
    });
    // QApplication keeps referring to argc and argv, so they are static to outlive this call.
    static int argc = 1;
    static char name[] = "quillo-fuzz";
    static char* argv[] = {name, nullptr};
    // The application is never deleted; instance() finds it on every later call.
    new QApplication(argc, argv);
}

QString Fuzz::scratch()
{
    if (!scratchDir) {
        // QTemporaryDir fills the XXXXXX with random characters, so each process gets its own
        // folder.
        scratchDir = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/quillo-fuzz-XXXXXX"));
        check(scratchDir->isValid(), "scratch folder could not be made");
        std::atexit([] { delete scratchDir; });
    }
    return scratchDir->path();
}

void Fuzz::writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A failed open and a short write both count as failure.
    check(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size(),
          "fuzz input could not be written", path);
}

QByteArray Fuzz::readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList Fuzz::tree(const QString& folder)
{
    QStringList out;
    const QDir base(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // A file "x/y.txt" is listed as is and its folder as "x/", so empty folders show too;
        // sorting lets two trees compare equal regardless of iteration order.
        out << base.relativeFilePath(info.filePath()) + (info.isDir() ? QStringLiteral("/") : QString());
    }
    out.sort();
    return out;
}

void Fuzz::emptyFolder(const QString& folder)
{
    QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries) {
        // A link to a folder is removed as a link and never followed, so nothing outside the
        // folder is emptied.
        if (e.isDir() && !e.isSymLink())
            QDir(e.filePath()).removeRecursively();
        else
            QFile::remove(e.filePath());
    }
}

Fuzz::KeepCurrentFolder::KeepCurrentFolder() : m_folder(QDir::currentPath()) {}

Fuzz::KeepCurrentFolder::~KeepCurrentFolder()
{
    QDir::setCurrent(m_folder);
}

void Fuzz::fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "\n==== property broken: %s\n", what);
    if (!detail.isEmpty())
        std::fprintf(stderr, "     %s\n", detail.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

bool Fuzz::noControlCharacters(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Rejects C0 controls (tab, line ends and NUL among them), DEL, C1 controls, and the
        // Unicode line and paragraph separators.
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F) || u == 0x2028 || u == 0x2029)
            return false;
    }
    return true;
}

FuzzPrompter::FuzzPrompter()
{
    // The destructor sets the prompter back to none.
    setPrompter(this);
}

FuzzPrompter::~FuzzPrompter()
{
    setPrompter(nullptr);
}

int FuzzPrompter::messageBox(const QString&, int style, const QString&)
{
    ++count;
    // The low three bits of style choose the buttons; Yes/No styles get yesNoAnswer, every other
    // style gets Ok.
    switch (style & 7) {
    case YesNoCancel:
    case YesNo:
        return yesNoAnswer;
    default:
        return Ok;
    }
}

QString FuzzPrompter::customBox(const QString&, int, const QString&, const QStringList& captions)
{
    ++count;
    // The first caption stands for the first button; with no captions, or more than six, an empty
    // string is returned.
    return captions.isEmpty() || captions.size() > 6 ? QString() : captions.first();
}

bool FuzzPrompter::inputBox(const QString&, const QString&, QString&, int)
{
    ++count;
    // False reports the dialog as cancelled, and the text argument is left unchanged.
    return false;
}

bool FuzzPrompter::passwordBox(const QString&, const QString&, QString&)
{
    ++count;
    return false;
}

QString FuzzPrompter::openFileName(const QString&, const QString&, const QString&)
{
    ++count;
    return QString();
}

QString FuzzPrompter::saveFileName(const QString&, const QString&, const QString&)
{
    ++count;
    return QString();
}

QString FuzzPrompter::folderName(const QString&, const QString&)
{
    ++count;
    return QString();
}

bool FuzzPrompter::chooseFont(const QString&, QFont&, QColor&)
{
    ++count;
    return false;
}

bool FuzzPrompter::chooseColour(const QString&, QColor&)
{
    ++count;
    return false;
}

int FuzzPrompter::popupBox(const QString&, bool question, int)
{
    ++count;
    return question ? yesNoAnswer : Ok;
}

bool FuzzPrompter::choosePrinter(const QString&, QPrinter&)
{
    ++count;
    return false;
}
