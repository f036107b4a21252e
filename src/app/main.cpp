#include "CommonRoutines.h"
#include "DesignedFonts.h"
#include "Prompter.h"
#include "QuilloApp.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillo"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLO_VERSION));
    InstallFontStandIns();

    // Before any file is touched: a second copy for the same user says so and ends.
    SingleInstance instance;
    if (!instance.tryAcquire()) {
        prompter().messageBox(SingleInstance::RunningMessage, Prompter::Exclamation, AppTitle);
        return 0;
    }

    // The command line is one optional batch file path (or "TRACEON").
    const QStringList args = QCoreApplication::arguments().mid(1);
    QuilloApp quillo(args.join(QLatin1Char(' ')));
    if (!quillo.MyMain()) {
        quillo.RaiseError(QuilloApp::rcNoSaveExit, QString(), QString());
        return 0;
    }
    if (quillo.Ended())
        return 0;
    QApplication::exec();
    return 0;
}
