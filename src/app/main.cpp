#include "CommonRoutines.h"
#include "DesignedFonts.h"
#include "Prompter.h"
#include "QuilloApp.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QIcon>
#include <QStringList>

namespace {

// The program's icon from its resources, in every size drawn for it.
QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/uk.org.rolvane.Quillo.png").arg(size),
                     QSize(size, size));
    return icon;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillo"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLO_VERSION));
    // The desktop matches the windows to the menu entry by its name, and shows the icon on each of them.
    QGuiApplication::setDesktopFileName(QStringLiteral("uk.org.rolvane.Quillo"));
    QApplication::setWindowIcon(programIcon());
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
