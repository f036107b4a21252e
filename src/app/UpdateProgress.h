#pragma once

#include <QString>
#include <QStringList>

// The progress record of the default-file repair: every line is kept for the run and written to the log.
// It stands for a window that is never shown, so it has no widget.
class UpdateProgress
{
public:
    static inline const QString Caption = QStringLiteral("Version 7 Setup");

    // Appends one progress line and writes it to the log.
    void AddText(const QString& sLine);
    // The collected text, each line followed by CR LF.
    QString Text1() const;
    // The lines in order.
    const QStringList& lines() const { return m_lines; }
    void clear() { m_lines.clear(); }

private:
    QStringList m_lines;
};

// The run's one progress record.
UpdateProgress& updateProgress();

// Passes a progress line to the log.
void LogText(const QString& text);
