// The main window as the header form's host: the commands of the form's menus that other windows carry out.

#include "Form1.h"

#include "LifeCycle.h"

#include <QApplication>

// The recent-file list joins the header form's menu with the recent-files list itself; until then the form
// lists none.
QStringList Form1::RecentFileCaptions() const
{
    return {};
}

QString Form1::RecentFileName(int) const
{
    return QString();
}

void Form1::RemoveRecentFile(int) {}

void Form1::ProposeRecentFile(const QString&) {}

bool Form1::Offers(Command command) const
{
    return command == HelpContents || command == AboutQuillo;
}

void Form1::Run(Command command)
{
    QWidget* owner = QApplication::activeWindow() ? QApplication::activeWindow() : this;
    if (command == HelpContents)
        lifeCycle().ShowHelpFile(owner);
    else if (command == AboutQuillo)
        lifeCycle().ShowAbout(owner);
}

bool Form1::OpenScanImage()
{
    return false;
}
