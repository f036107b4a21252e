// A program the start-up benchmark runs: "bare" shows a plain Qt main window, "quillo" starts Quillo to
// its header form (every box answered at once); each prints "shown" once its window is shown, then ends.

#include "../BenchSupport.h"

#include "QuilloApp.h"
#include "frmHeader.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdio>

namespace {
// Tells the benchmark the window is shown; what follows is not timed.
void shown()
{
    std::fputs("shown\n", stdout);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("bare")) {
        QMainWindow window;
        window.resize(640, 360);
        window.show();
        QCoreApplication::processEvents();
        if (!window.isVisible())
            return 1;
        shown();
        return 0;
    }
    bench::SilentPrompter prompts;
    setPrompter(&prompts);
    QuilloApp quillo;
    quillo.setEndHook([](int) {});
    const bool shown = quillo.MyMain() && quillo.myFrmHeader() && quillo.myFrmHeader()->isVisible();
    QCoreApplication::processEvents();
    if (shown)
        ::shown();
    quillo.RaiseError(QuilloApp::rcNormalExit, QString(), QString());
    setPrompter(nullptr);
    return shown ? 0 : 1;
}
