#include "Logging.h"

#include "AppServices.h"
#include "Clock.h"
#include "FileRoutines.h"
#include "WriteWholeFile.h"
#include "clsTranslator.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

namespace {

QString logTime(const QTime& time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

QByteArray logLine(const QString& text)
{
    return clsTranslator::StringToBytes(text) + QByteArrayLiteral("\r\n");
}

} // namespace

QString LogFilePath()
{
    const QString folder = appServices().DataPath();
    return folder.isEmpty() ? QString() : BuildPath(folder, LogFileName);
}

void StartLog()
{
    const QString path = LogFilePath();
    if (path.isEmpty())
        return;
    const QDateTime now = appClock().now();
    const QString first = QStringLiteral("Log file created ") +
                          QLocale::system().toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                          logTime(now.time()) + QStringLiteral(" Version ") +
                          QStringLiteral("%1.%2.%3")
                              .arg(QUILLO_VERSION_MAJOR)
                              .arg(QUILLO_VERSION_MINOR)
                              .arg(QUILLO_VERSION_PATCH);
    // A log that cannot be started is simply not there; the program goes on without it.
    QString ignored;
    WriteWholeFile(path, logLine(first), ignored);
}

bool WriteLog(const QString& text)
{
    const QString path = LogFilePath();
    if (path.isEmpty())
        return true;
    bool written = false;
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            const QByteArray line = logLine(logTime(appClock().now().time()) + QLatin1Char(' ') + text);
            written = file.write(line) == line.size();
        }
    }
    // The file is closed before the yield, so a handler that logs meanwhile finds it free. User input waits
    // until the operation that logged is done.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return written;
}
