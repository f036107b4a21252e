/*
 * Keeps the settings file as a list of lines in one file-level list that every function here
 * shares. OpenINI fills it from the file's bytes through the system code page and drops blank
 * lines. FindLine and InsertLine search and edit it by 1-based position, and GetProfileString and
 * WriteProfileString are built on those two. Only GetProfileString loads the file, and only while
 * the list is empty; the write functions never load it, so a write before any read works on an
 * empty image. SaveiniFile turns the lines back into bytes and hands them to WriteWholeFile.
 */
#include "mdINIBas.h"

#include "WriteWholeFile.h"

#include "AppServices.h"
#include "CommonRoutines.h"
#include "FileRoutines.h"
#include "Prompter.h"
#include "clsTranslator.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// The image: IniLines.at(i) holds position i + 1; its size is IniLineCount.
QStringList g_lines;

const QChar SectionStart = QLatin1Char('[');
const QChar Space = QLatin1Char(' ');
const QByteArray LineEnd = QByteArrayLiteral("\r\n");

// Only U+0020 is removed; a tab at the start stays, so "  a=1" becomes "a=1".
QString trimLeadingSpaces(const QString& text)
{
    int first = 0;
    while (first < text.size() && text.at(first) == Space)
        ++first;
    return text.mid(first);
}

QString header(const QString& section)
{
    return SectionStart + section + QLatin1Char(']');
}

// Splits file contents into lines at CR LF, LF or a lone CR.
QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    // "a\r\nb\rc\n" gives "a", "b" and "c"; a final break adds no empty line, but "a\n\nb" keeps
    // the empty line between.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // A CR directly followed by LF is one break, not two.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Text after the last break, with no terminator of its own, is still a line.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

const QString LockedFileMessage =
    QStringLiteral("I can't open the file Quilloini in your Quillo_Files folder\r\n"
                   "Has something else got it open?\r\n"
                   "Please try closing anything that may have it open, then\r\n"
                   "Click Ok to try again or Cancel\r\n"
                   "note that cancel will not save any Option changes or other settings\r\n"
                   "Path is ");

} // namespace

int IniLineCount()
{
    return static_cast<int>(g_lines.size());
}

const QStringList& IniLines()
{
    return g_lines;
}

int FindLine(int start, const QString& text, bool keyMode)
{
    QString search = TrimBlanks(text);
    // The "=" keeps a key from matching a longer key: "Name" finds "name=x" but not "NameX=x". A
    // blank before the "=" in the file stops a match.
    if (keyMode)
        search += QLatin1Char('=');
    // A start below 1 is treated as 1.
    for (int pos = qMax(start, 1); pos <= IniLineCount(); ++pos) {
        const QString& line = g_lines.at(pos - 1);
        // The header test comes before the match, so in key mode the search never leaves the
        // section it started in.
        if (keyMode && line.startsWith(SectionStart))
            return -1;
        if (line.startsWith(search, Qt::CaseInsensitive))
            return pos;
    }
    return -1;
}

void InsertLine(const QString& text, int position)
{
    // Position 0, a negative position or one past the end appends. With three lines, position 2
    // puts the text at index 1, before the old second line.
    if (position <= 0 || position > IniLineCount())
        g_lines.append(text);
    else
        g_lines.insert(position - 1, text);
}

void ResetINI()
{
    g_lines.clear();
}

bool OpenINI(const QString& path)
{
    // Clearing first means a failed read leaves the image empty.
    g_lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        AppMsgBox(QStringLiteral("Error in OpenINI, Line= 60 ") + file.errorString(), Prompter::OkOnly,
                  AppTitle);
        appServices().EndProgram(1);
        return false;
    }
    const QByteArray contents = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        const QString description = file.errorString();
        g_lines.clear();
        AppMsgBox(QStringLiteral("Error in OpenINI, Line= 70 ") + description, Prompter::OkOnly, AppTitle);
        appServices().EndProgram(1);
        return false;
    }
    // Each byte becomes one character, which StringToBytes turns back into the same byte on save.
    const QStringList lines = splitLines(clsTranslator::BytesToString(contents));
    for (const QString& line : lines) {
        // Lines of blanks only are dropped, so positions count only lines that hold something.
        if (!TrimBlanks(line).isEmpty())
            g_lines.append(line);
    }
    return true;
}

QString GetProfileString(const QString& path, const QString& section, const QString& key, const QString& def)
{
    if (IniLineCount() <= 0)
        OpenINI(path);
    const int sectionLine = FindLine(1, header(section), false);
    if (sectionLine < 0)
        return def;
    const int keyLine = FindLine(sectionLine + 1, key, true);
    if (keyLine < 0)
        return def;
    const QString& line = g_lines.at(keyLine - 1);
    // Everything after the first "=" is returned: "Path=C:\a=b" gives "C:\a=b".
    return line.mid(line.indexOf(QLatin1Char('=')) + 1);
}

void WriteProfileSection(const QString& section, const QString& firstLine, const QString& /*path*/)
{
    // An existing section is left alone and firstLine is not added.
    if (FindLine(1, header(section), false) > 0)
        return;
    InsertLine(header(section), 0);
    if (!firstLine.isEmpty())
        InsertLine(firstLine, 0);
}

void WriteProfileString(const QString& /*path*/, const QString& section, const QString& key,
                        const QString& value)
{
    const QString newLine = TrimBlanks(key) + QLatin1Char('=') + value;
    const int sectionLine = FindLine(1, header(section), false);
    if (sectionLine < 0) {
        InsertLine(header(section), 0);
        InsertLine(newLine, 0);
        return;
    }
    const int keyLine = FindLine(sectionLine + 1, key, true);
    if (keyLine > 0) {
        // Only the first matching line in the section is replaced; any later duplicate stays.
        g_lines[keyLine - 1] = newLine;
        return;
    }
    // Inserting at the next header's position makes the line the last of its section; with no
    // later header it goes to the end.
    const int nextSection = FindLine(sectionLine + 1, QString(SectionStart), false);
    InsertLine(newLine, nextSection > 0 ? nextSection : 0);
}

bool SaveiniFile(const QString& path, bool* cancelled)
{
    if (cancelled)
        *cancelled = false;
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // A missing file is not waited for; a held file asks again after each OK.
    while (FileExists(path) && FileInUse(path)) {
        if (AppMsgBox(LockedFileMessage + path, Prompter::OkCancel, AppTitle) != Prompter::Ok) {
            if (cancelled)
                *cancelled = true;
            return false;
        }
    }

    QByteArray contents;
    for (const QString& line : qAsConst(g_lines)) {
        if (line.isEmpty())
            continue;
        if (line.startsWith(SectionStart))
            contents += ' ' + LineEnd;
        contents += clsTranslator::StringToBytes(trimLeadingSpaces(line)) + LineEnd;
    }

    // The new contents go to a temporary file that replaces the old one only once it is complete, so a
    // failed write leaves the previous settings in place.
    QString description;
    // The stage starts at Create, so unless WriteWholeFile changes it the report names step 230.
    WriteStage stage = WriteStage::Create;
    if (WriteWholeFile(path, contents, description, &stage))
        return true;
    // The reported step: 230 creating the file, 240 writing the lines, 300 closing it.
    const int step = stage == WriteStage::Create ? 230 : stage == WriteStage::Write ? 240 : 300;
    AppMsgBox(QStringLiteral("Error in SaveiniFile (") + path + QStringLiteral("), Line=") +
                  QString::number(step) + QLatin1Char(' ') + description,
              Prompter::Critical, AppTitle);
    // A failed write leaves cancelled false, so the caller can tell it from a user cancel.
    return false;
}
