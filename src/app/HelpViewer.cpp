#include "HelpViewer.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

DesktopHelpViewer::DesktopHelpViewer() : m_opener(QStandardPaths::findExecutable(QStringLiteral("xdg-open")))
{}

DesktopHelpViewer::~DesktopHelpViewer()
{
    // QProcess would end a running opener in its destructor anyway, with a warning; do it here, quietly
    // and before any report could be made. The browser an opener started is its own process and runs on;
    // it writes to the program's own output (forwarded), not into a pipe that closes with us.
    for (QProcess* process : m_openers.findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        process->disconnect();
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(1000);
        }
    }
}

int DesktopHelpViewer::RunningOpeners() const
{
    int running = 0;
    for (const QProcess* process : m_openers.findChildren<QProcess*>(Qt::FindDirectChildrenOnly))
        if (process->state() != QProcess::NotRunning)
            ++running;
    return running;
}

void DesktopHelpViewer::Open(const QString& path, FailureHandler failed)
{
    const QFileInfo opener(m_opener);
    if (m_opener.isEmpty() || !opener.isFile() || !opener.isExecutable()) {
        failed(NoOpener);
        return;
    }
    auto* process = new QProcess(&m_openers);
    // No pipes: the browser inherits the opener's channels and may outlive the program.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    auto* watch = new QTimer(process);
    watch->setSingleShot(true);
    // Reported once, and only while the watch period runs.
    auto report = [watch, failed = std::move(failed)](Failure why) {
        if (!watch->isActive())
            return;
        watch->stop();
        failed(why);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, report](int code, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || code != 0)
                             report(OpenerFailed);
                         process->deleteLater();
                     });
    // A crash also ends in finished; a start that failed does not.
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, report](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         report(NoOpener);
                         process->deleteLater();
                     });
    watch->start(m_watchPeriod);
    process->start(m_opener, {path});
}
