// Batch file names: the program's own scheme, the sibling program Tarnwick's scheme and the upload name.
#include "Project.h"

namespace {
// The page as four characters: the last four of "0000" followed by the page.
QString fourDigitPage(const QString& page)
{
    return (QStringLiteral("0000") + page).right(4);
}
} // namespace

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
    name += m_PageLetter;
    name += fourDigitPage(Page());
    if (m_RandomFile)
        name += QLatin1Char('S');
    return name + QStringLiteral(".KVX");
}

QString Project::BuildTarnwickName() const
{
    const QString yearPart = m_iYear > 0 ? QString::number(m_iYear).right(2) : QString();
    const QString eventPart = m_KVXType > 0 ? KVXLetter() : QString();
    const QString quarterPart = m_iYear < FirstYearNoQtrs && iQtr() > 0 ? QString::number(iQtr()) : QString();
    const QString letter = m_PageLetter.trimmed();
    const QString letterPart = letter != QLatin1String("0") && !m_bTarnNoLetter ? letter : QString();
    if (m_SourceType <= 0)
        return yearPart + eventPart + quarterPart;
    const QString pagePart = fourDigitPage(Page());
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
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1String("..")) && !name.contains(QChar(0));
}

void Project::resolveRefusedBatchName()
{
    if (!m_BatchNameRefused)
        return;
    m_BatchName = BuildBatchName();
    m_BatchNameRefused = false;
}
