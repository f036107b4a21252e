#include "Keyboard.h"

#include <QGuiApplication>
#include <X11/XKBlib.h>

namespace {
Keyboard* g_installed = nullptr;
}

bool DesktopKeyboard::shiftDown() const
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

bool DesktopKeyboard::capsLockOn() const
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return false;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return false;
    unsigned int state = 0;
    if (XkbGetIndicatorState(display, XkbUseCoreKbd, &state) != Success)
        return false;
    return (state & 0x01) != 0; // the first indicator is Caps Lock
}

Keyboard& keyboard()
{
    static DesktopKeyboard desktop;
    return g_installed ? *g_installed : desktop;
}

void setKeyboard(Keyboard* k)
{
    g_installed = k;
}
