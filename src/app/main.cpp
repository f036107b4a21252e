#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillo"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLO_VERSION));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quillo"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
