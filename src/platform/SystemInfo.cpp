/*
 * Reports the user name and beeps from the system, unless another SystemInfo has been installed.
 */
#include "SystemInfo.h"

#include <QApplication>
#include <pwd.h>
#include <unistd.h>

namespace {
SystemInfo* g_installed = nullptr;
}

QString DesktopSystemInfo::userName() const
{
    // The effective user's passwd entry first; USER only when there is none.
    if (const passwd* pw = getpwuid(geteuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

void DesktopSystemInfo::beep()
{
    // Without a QApplication the beep does nothing.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

SystemInfo& systemInfo()
{
    static DesktopSystemInfo desktop;
    return g_installed ? *g_installed : desktop;
}

void setSystemInfo(SystemInfo* s)
{
    g_installed = s;
}
