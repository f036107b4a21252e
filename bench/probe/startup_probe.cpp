// A program the start-up benchmark runs: "bare" shows a plain Qt main window, "form" a plain Qt window made
// like the header form (no Quillo code: what Qt alone takes to show that many controls), "quillo" starts
// Quillo to its header form (every box answered at once); each prints "shown" once its window is shown,
// then ends.

#include "../BenchSupport.h"

#include "QuilloApp.h"
#include "frmHeader.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#include <cstdio>

namespace {
// Tells the benchmark the window is shown; what follows is not timed.
void shown()
{
    std::fputs("shown\n", stdout);
    std::fflush(stdout);
}
// The header form's make-up: four menus of 30 items in all, two framed groups holding 28 captions, 14 text
// boxes and 4 drop-down lists, and two buttons.
void fillLikeHeaderForm(QMainWindow& window)
{
    int item = 0;
    for (const char* title : {"&File", "&Options", "&Scan", "&Help"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        for (int i = 0; i < 8 && item < 30; ++i, ++item)
            menu->addAction(QStringLiteral("Menu item %1").arg(item));
    }
    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    int labels = 0, boxes = 0, lists = 0;
    for (const char* title : {"Batch details", "Transcriber details"}) {
        auto* group = new QGroupBox(QString::fromLatin1(title));
        auto* grid = new QGridLayout(group);
        for (int row = 0; row < 9; ++row) {
            if (labels < 28)
                grid->addWidget(new QLabel(QStringLiteral("Caption number %1").arg(labels++)), row, 0);
            if (row % 4 == 0 && lists < 4) {
                auto* list = new QComboBox;
                for (int k = 0; k < 8; ++k)
                    list->addItem(QStringLiteral("Choice %1").arg(k));
                grid->addWidget(list, row, 1);
                ++lists;
            } else if (boxes < 14) {
                grid->addWidget(new QLineEdit, row, 1);
                ++boxes;
            }
            if (labels < 28)
                grid->addWidget(new QLabel(QStringLiteral("Note %1").arg(labels++)), row, 2);
        }
        column->addWidget(group);
    }
    while (labels < 28)
        column->addWidget(new QLabel(QStringLiteral("Caption number %1").arg(labels++)));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QPushButton(QStringLiteral("OK")));
    buttons->addWidget(new QPushButton(QStringLiteral("Cancel")));
    column->addLayout(buttons);
    window.setCentralWidget(central);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("bare") || mode == QLatin1String("form")) {
        QMainWindow window;
        window.resize(640, 360);
        if (mode == QLatin1String("form"))
            fillLikeHeaderForm(window);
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
