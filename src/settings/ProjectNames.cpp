// Batch file names: the program's own scheme, the sibling program Tarnwick's scheme and the upload name.
#include "Project.h"

#include <QFile>

namespace {
// The page as four characters: the last four of "0000" followed by the page.
QString fourDigitPage(const QString& page)
{
    return (QStringLiteral("0000") + page).right(4);
}

bool isNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// The page as it may stand in a file name: its ASCII letters and digits only (all a page typed into the
// header form can hold). A page read from a file can hold anything, path separators and line ends among them.
QString namePage(const QString& page)
{
    QString out;
    for (const QChar c : page)
        if (isNameCharacter(c))
            out += c;
    return out;
}
} // namespace

bool Project::IsNameCharacter(const QString& text)
{
    return text.size() == 1 && isNameCharacter(text.at(0));
}

bool Project::IsPageLetter(const QString& letter)
{
    return letter.size() == 1 && letter.at(0) >= QLatin1Char('A') && letter.at(0) <= QLatin1Char('Z');
}

QString Project::NamePageLetter() const
{
    return IsNameCharacter(m_PageLetter) ? m_PageLetter : QString();
}

QString Project::BuildBatchName() const
{
    if (m_bTarnwick)
        return BuildTarnwickName();
    QString name;
    if (m_iYear > 0)
        name += QString::number(m_iYear).right(4);
    if (m_KVXType > 0)
        name += KVXLetter();
    if (m_iYear < FirstYearNoQtrs && iQtr() >= 0)
        name += QString::number(iQtr());
    name += NamePageLetter();
    name += fourDigitPage(namePage(Page()));
    if (m_RandomFile)
        name += QLatin1Char('S');
    return name + QStringLiteral(".KVX");
}

QString Project::BuildTarnwickName() const
{
    const QString yearPart = m_iYear > 0 ? QString::number(m_iYear).right(2) : QString();
    const QString eventPart = m_KVXType > 0 ? KVXLetter() : QString();
    const QString quarterPart = m_iYear < FirstYearNoQtrs && iQtr() > 0 ? QString::number(iQtr()) : QString();
    const QString letter = NamePageLetter();
    const QString letterPart = letter != QLatin1String("0") && !m_bTarnNoLetter ? letter : QString();
    if (m_SourceType <= 0)
        return yearPart + eventPart + quarterPart;
    const QString pagePart = fourDigitPage(namePage(Page()));
    if (m_SourceType == 3)
        return yearPart + eventPart + quarterPart + letterPart + pagePart + QStringLiteral(".SCA");
    QString batchPart = QString::number(m_Batchnumber).trimmed();
    if (!batchPart.isEmpty() && m_Batchnumber < 100)
        batchPart = QString::number(m_Batchnumber + 100);
    return QStringLiteral("P") + eventPart + pagePart + QLatin1Char('.') + batchPart;
}

QString Project::UploadName() const
{
    QString name = m_BatchName;
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot > 0)
        name = name.left(dot);
    if (m_SourceType == 3 || !m_bTarnwick)
        return name;
    return name + QLatin1Char('_') + QStringLiteral("%1").arg(m_Batchnumber, 3, 10, QLatin1Char('0'));
}

bool Project::IsSafeBatchName(const QString& name)
{
    // File systems take names of at most 255 bytes; 250 keeps the safety copy's "Pre_" + the name within
    // that.
    constexpr qsizetype MaxNameBytes = 250;
    // A leading ':' is Qt's mark of a built-in resource: such a name counts as a whole path to Qt and would
    // be written relative to the current folder instead of into the save folder.
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")) ||
        name.startsWith(QLatin1Char(':')))
        return false;
    for (const QChar c : name) {
        // Path separators of both desktops; NUL, line ends and every other control character; the line
        // and paragraph separators; the double quote, which would end the file name of an upload's form
        // field.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('"') ||
            c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            return false;
    }
    return QFile::encodeName(name).size() <= MaxNameBytes;
}

QString Project::BatchPath(const QString& name) const
{
    return IsSafeBatchName(name) ? BuildPath(SavePath(), name) : QString();
}

void Project::resolveRefusedBatchName()
{
    if (!m_BatchNameRefused)
        return;
    m_BatchName = BuildBatchName();
    m_BatchNameRefused = false;
}
