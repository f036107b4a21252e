#include "CommonRoutines.h"
#include "DataEntrySession.h"
#include "Prompter.h"
#include "SingleInstance.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillo"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLO_VERSION));

    // Before any file is touched: a second copy for the same user says so and ends.
    SingleInstance instance;
    if (!instance.tryAcquire()) {
        prompter().messageBox(SingleInstance::RunningMessage, Prompter::Exclamation, AppTitle);
        return 0;
    }

    DataEntrySession session;
    if (!session.Start()) {
        session.RaiseError(-88, QString(), QString());
        return 0;
    }
    return QApplication::exec();
}
