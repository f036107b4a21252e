/*
 * Loads the forename file into three parts: header lines, up to PickMax top names, and a name list
 * kept sorted by upper-case text with an index of where each initial letter begins. The
 * constructor reads the file once; every later add re-sorts and re-indexes the names from
 * m_NameStart to m_NameCount, and every add or delete writes the whole file back through
 * Savenames. Lookups and the pick-list matching scan only the range of the word's initial letter.
 * The case rule comes from the project's case code, the Shift key and Caps Lock.
 */
#include "Forenames.h"

#include "AppServices.h"
#include "CommonRoutines.h"
#include "InitialLetter.h"
#include "Keyboard.h"
#include "ListSort.h"
#include "PickList.h"
#include "Project.h"
#include "Prompter.h"
#include "TextCompare.h"
#include "WriteWholeFile.h"
#include "clsTranslator.h"

#include <QFile>

namespace {

// The code passed to both RaiseError and EndProgram when the file cannot be read.
constexpr int NameFileUnreadable = 518;

// Removes only trailing spaces. Tabs and other whitespace stay.
QString rightTrimSpaces(const QString& s)
{
    int n = int(s.size());
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

// DeleteName blanks a record in place rather than removing it, so IndexNames and Savenames skip
// records like this.
bool isDeleted(const Forenames::NameRecord& r)
{
    return r.Name.isEmpty() && r.NameUpper.isEmpty();
}

} // namespace

// Slot 0 of the name list stays empty, so names start at 1. The top-name slots run 1 to PickMax +
// 1, and the extra slot catches overflow. An unreadable file ends the program here.
Forenames::Forenames(Project& project) : m_project(project)
{
    m_LetterIndex.fill(-1);
    m_NameList.resize(1);
    m_TopNames.resize(std::size_t(Project::PickMax) + 2);
    m_loaded = readFile();
    if (!m_loaded) {
        appServices().RaiseError(NameFileUnreadable, AppTitle, QStringLiteral("Unable to open Name File"));
        appServices().EndProgram(NameFileUnreadable);
    }
}

QString Forenames::FilePath() const
{
    return Project::BuildPath(m_project.GetFilePath(), NameFileName);
}

bool Forenames::readFile()
{
    const QString path = FilePath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        BeepIfOn();
        AppMsgBox(QStringLiteral("Forenames Init, Unable to find your Name File ") + path + QLatin1Char(' ') +
                      file.errorString(),
                  Prompter::Information, AppTitle);
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    // The top count stops at PickMax + 1, and later "@" lines overwrite that slot. With PickMax 10
    // and 13 such lines, the count stops at 11, slot 11 holds the 13th name, and the check below
    // cuts the count to 10.
    const int spare = Project::PickMax + 1;
    bool topSeen = false;
    const QList<QByteArray> raw = bytes.split('\n');
    for (int i = 0; i < raw.size(); ++i) {
        QByteArray rawLine = raw.at(i);
        // Drops only the empty piece that follows a final newline.
        if (i + 1 == raw.size() && rawLine.isEmpty())
            break;
        if (rawLine.endsWith('\r'))
            rawLine.chop(1);
        const QString line = rightTrimSpaces(clsTranslator::BytesToString(rawLine));
        if (line.startsWith(QLatin1Char('@'))) {
            topSeen = true;
            m_TopCount = std::min(m_TopCount + 1, spare);
            const QString name = line.mid(1);
            m_TopNames[std::size_t(m_TopCount)] = {name, name.toUpper()};
        } else if (line.isEmpty()) {
            continue;
        } else if (line.startsWith(QLatin1Char(' '))) {
            // Lines beginning with a space are kept as header only before the first "@" line.
            // After it they are dropped.
            if (!topSeen) {
                m_NameList.push_back({line, line.toUpper()});
                m_NameCount = int(m_NameList.size()) - 1;
            }
        } else {
            m_NameList.push_back({line, line.toUpper()});
            m_NameCount = int(m_NameList.size()) - 1;
            // The first real name marks where the sorted part begins. Slots 1 to m_NameStart - 1
            // hold the header, which Savenames writes back first.
            if (m_NameStart == 0)
                m_NameStart = m_NameCount;
        }
    }

    if (m_TopCount > Project::PickMax) {
        AppMsgBox(QStringLiteral("Forenames Init, Too many Most Common (@) names found - 1st ") +
                      QString::number(Project::PickMax) + QStringLiteral(" only used"),
                  Prompter::Exclamation, AppTitle);
        m_TopCount = Project::PickMax;
    }
    // Only the names are sorted, so the header keeps its order.
    SortNames(m_NameStart, m_NameCount);
    IndexNames(m_NameStart);
    return true;
}

void Forenames::SortNames(int first, int last)
{
    ListSort(m_NameList, first, last,
             [](const NameRecord& a, const NameRecord& b) { return a.NameUpper < b.NameUpper; });
}

// Because the list is sorted, each letter's search starts just after the first entry found for an
// earlier letter. A letter with no names keeps -1, and slot 27 is set to m_NameCount + 1.
void Forenames::IndexNames(int start)
{
    int pos = start;
    for (int k = 1; k <= 26; ++k) {
        m_LetterIndex[std::size_t(k)] = -1;
        for (int i = pos; i <= m_NameCount; ++i) {
            const NameRecord& r = m_NameList[std::size_t(i)];
            if (!isDeleted(r) && InitialLetter(r.NameUpper) == k) {
                m_LetterIndex[std::size_t(k)] = i;
                pos = i + 1;
                break;
            }
        }
    }
    m_LetterIndex[27] = m_NameCount + 1;
}

// A range ends just before the next letter's first entry. With A at 5 and B at 9, A covers 5 to 8.
// When the next letter has no names, the range runs to m_NameCount.
bool Forenames::letterRange(int k, int& first, int& last) const
{
    first = m_LetterIndex[std::size_t(k)];
    if (first < 0)
        return false;
    const int next = m_LetterIndex[std::size_t(k + 1)];
    last = (k == 26 || next < 0) ? m_NameCount : next - 1;
    return true;
}

// Compares whole names without regard to case, and only within the initial letter's range. It
// returns -1 for a text that does not begin with a letter.
int Forenames::FindName(const QString& text) const
{
    const int k = InitialLetter(text);
    if (k == 0)
        return -1;
    int first = 0, last = 0;
    if (!letterRange(k, first, last))
        return -1;
    for (int i = first; i <= last; ++i) {
        if (QString::compare(m_NameList[std::size_t(i)].Name, text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Top names are compared by their upper-case text.
bool Forenames::TestForName(const QString& sName) const
{
    if (sName.isEmpty())
        return false;
    if (FindName(sName) >= 0)
        return true;
    const QString upper = sName.toUpper();
    for (int i = 1; i <= m_TopCount; ++i) {
        if (m_TopNames[std::size_t(i)].NameUpper == upper)
            return true;
    }
    return false;
}

// A known or blank name adds nothing. The key is trimmed and upper-cased, but the name is stored
// as given. The list is re-sorted and re-indexed before the file is written.
QString Forenames::AddName(const QString& NewName)
{
    if (TestForName(NewName))
        return QString();
    const QString key = NewName.trimmed().toUpper();
    if (key.isEmpty())
        return QString();
    m_NameList.push_back({NewName, key});
    m_NameCount = int(m_NameList.size()) - 1;
    SortNames(m_NameStart, m_NameCount);
    IndexNames(m_NameStart);
    Savenames();
    return NewName;
}

void Forenames::DeleteName(const QString& DelName)
{
    const int index = FindName(DelName);
    // Not found gives -1, so the name is left alone. The blanked record stays in place until the
    // file is next read.
    if (index <= 0)
        return;
    m_NameList[std::size_t(index)] = NameRecord{};
    Savenames();
}

// The file is written whole to a temporary file that replaces the old one only when complete, so a failed
// write leaves the old list on disk.
bool Forenames::Savenames()
{
    QStringList lines;
    // Writes the header, an empty line, the "@" top names, then the names. An empty line comes
    // before each new initial. lastInitial starts as a space, so the first group gets one too:
    // Ann, Anne, Bob is written as "", Ann, Anne, "", Bob. Every line ends with CRLF.
    for (int i = 1; i < m_NameStart; ++i)
        lines.append(m_NameList[std::size_t(i)].Name);
    lines.append(QString());
    for (int i = 1; i <= m_TopCount; ++i)
        lines.append(QLatin1Char('@') + m_TopNames[std::size_t(i)].Name);
    QChar lastInitial = QLatin1Char(' ');
    for (int i = m_NameStart; i <= m_NameCount; ++i) {
        const NameRecord& r = m_NameList[std::size_t(i)];
        if (isDeleted(r))
            continue;
        const QChar initial = r.NameUpper.isEmpty() ? QChar() : r.NameUpper.at(0);
        if (initial != lastInitial)
            lines.append(QString());
        lastInitial = initial;
        lines.append(r.Name);
    }
    QByteArray bytes;
    for (const QString& line : std::as_const(lines)) {
        bytes += clsTranslator::StringToBytes(line);
        bytes += "\r\n";
    }

    const QString path = FilePath();
    QString error;
    if (WriteWholeFile(path, bytes, error))
        return true;
    BeepIfOn();
    AppMsgBox(QStringLiteral("Savenames, Unable to open kvxname2 to save your new forename ") + path +
                  QStringLiteral(" - ") + error,
              Prompter::Information, AppTitle);
    return false;
}

void Forenames::ListTopNames(const QString& sPrefix)
{
    // With no pick list nothing is done. Empty top-name slots are not listed.
    Q_UNUSED(sPrefix)
    if (!m_pickList)
        return;
    m_pickList->PickClear();
    for (int i = 1; i <= m_TopCount; ++i) {
        const QString& name = m_TopNames[std::size_t(i)].Name;
        if (!name.isEmpty())
            m_pickList->setNextText(name);
    }
}

QString Forenames::Topn(int iwhich) const
{
    // Returns an empty text for slots outside 1 to m_TopCount.
    if (iwhich < 1 || iwhich > m_TopCount)
        return QString();
    return m_TopNames[std::size_t(iwhich)].Name;
}

int Forenames::ListMatchingNames(const QString& sPrefix, const QString& Smatch)
{
    Q_UNUSED(sPrefix)
    if (m_pickList)
        m_pickList->PickClear();
    QString pattern = Smatch.trimmed().toUpper();
    // The number of matches is capped at PickRows, or at PickMax when PickRows is 0 or less.
    int limit = m_project.PickRows();
    if (limit <= 0)
        limit = Project::PickMax;
    int first = m_NameStart;
    int last = m_NameCount;
    const int k = InitialLetter(pattern);
    // A word that begins with a letter is searched only within that letter's range. A letter with
    // no names lists nothing.
    if (!Smatch.isEmpty() && k > 0 && !letterRange(k, first, last))
        return 0;
    // "_" works like "?". An unclosed "[" is closed, and the trailing "*" makes the pattern match
    // by prefix. For example "m[ae" becomes "M[AE]*".
    pattern.replace(QLatin1Char('_'), QLatin1Char('?'));
    if (pattern.count(QLatin1Char('[')) > pattern.count(QLatin1Char(']')))
        pattern += QLatin1Char(']');
    pattern += QLatin1Char('*');

    // An empty word, "?" or "_" lists the top names instead.
    if (Smatch.isEmpty() || Smatch == QLatin1String("?") || Smatch == QLatin1String("_")) {
        ListTopNames(QString());
        return m_TopCount;
    }

    TextCompare::LikeOptions options;
    // Case-sensitive matching is enough here because both the pattern and NameUpper are upper
    // case.
    options.caseInsensitive = false;
    options.ranges = true;
    int count = 0;
    for (int i = first; i <= last && count < limit; ++i) {
        const NameRecord& r = m_NameList[std::size_t(i)];
        // Skips blanked records and header lines.
        if (r.Name.isEmpty() || r.Name.startsWith(QLatin1Char(' ')))
            continue;
        if (!TextCompare::Like(r.NameUpper, pattern, options))
            continue;
        if (m_pickList)
            m_pickList->setNextText(r.Name);
        ++count;
    }
    return count;
}

QString Forenames::InvertCase(const QString& sNames)
{
    QString out = sNames;
    // A character with no case equals its upper form, so it is "lowered" and stays unchanged.
    for (QChar& c : out)
        c = c == c.toUpper() ? c.toLower() : c.toUpper();
    return out;
}

QString Forenames::CaseOneChar(const QString& text, int position) const
{
    // Uses the live Shift state from the keyboard.
    return CaseOneChar(text, position, keyboard().shiftDown());
}

QString Forenames::CaseOneChar(const QString& text, int position, bool shift) const
{
    // Position is 1-based, and a position outside the text returns it unchanged. Code "U" gives
    // upper case and "L" gives lower case, each reversed while Shift is held. Code "M" capitalises
    // the first character and any character after a space, apostrophe, hyphen, period or comma,
    // also reversed by Shift. Caps Lock overrides all of these with upper case unless Shift is
    // held. Any other code keeps the character.
    if (position <= 0 || position > text.size())
        return text;
    const QChar c = text.at(position - 1);
    auto upper = [&](bool wantUpper) { return wantUpper ? c.toUpper() : c.toLower(); };
    QChar result = c;
    const QString code = m_project.ForenameCase();
    if (code == QLatin1String("U")) {
        result = upper(!shift);
    } else if (code == QLatin1String("L")) {
        result = upper(shift);
    } else if (code == QLatin1String("M")) {
        static const QString starters = QStringLiteral(" '-.,");
        const bool capital = position == 1 || starters.contains(text.at(position - 2));
        result = upper(capital != shift);
    }
    if (CapsLockOn())
        result = upper(!shift);
    QString out = text;
    out[position - 1] = result;
    return out;
}

QString Forenames::FormatForeName(const QString& sNames, bool bDoEveryChar, int iChar) const
{
    const QString upper = sNames.toUpper();
    // "(female)" and "(male)", in any case, are returned untouched.
    if (upper == QLatin1String("(FEMALE)") || upper == QLatin1String("(MALE)"))
        return sNames;
    // With the default iChar of 0, CaseOneChar returns the text unchanged. With bDoEveryChar the
    // loop simply starts from position 1.
    if (!bDoEveryChar)
        return CaseOneChar(sNames, iChar);
    QString text = sNames;
    for (int p = iChar; p <= text.size(); ++p)
        text = CaseOneChar(text, p);
    return text;
}

QString Forenames::ProperCaseName(const QString& sNames) const
{
    const QString upper = sNames.toUpper();
    if (upper == QLatin1String("(FEMALE)") || upper == QLatin1String("(MALE)"))
        return sNames;
    QString text = sNames;
    // Shift is forced to false, but Caps Lock still counts.
    for (int p = 1; p <= text.size(); ++p)
        text = CaseOneChar(text, p, false);
    return text;
}

QStringList Forenames::ListAllForenames() const
{
    QStringList names;
    // Also skips blanked records and any names beginning with "@" or a space.
    for (int i = std::max(m_NameStart, 0); i <= m_NameCount; ++i) {
        const QString& name = m_NameList[std::size_t(i)].Name;
        if (name.isEmpty() || name.startsWith(QLatin1Char('@')) || name.startsWith(QLatin1Char(' ')))
            continue;
        names.append(name);
    }
    return names;
}
