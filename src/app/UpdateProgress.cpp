/*
 * Keeps the repair's progress lines in memory for the run and passes each one to the log as it
 * arrives.
 */
#include "UpdateProgress.h"

#include "Logging.h"

void UpdateProgress::AddText(const QString& sLine)
{
    m_lines.append(sLine);
    LogText(sLine);
}

QString UpdateProgress::Text1() const
{
    QString text;
    for (const QString& line : m_lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

UpdateProgress& updateProgress()
{
    // A function-local static: it is created on first use, and every caller shares the same
    // record.
    static UpdateProgress progress;
    return progress;
}

void LogText(const QString& text)
{
    WriteLog(text);
}
