#include "Keyboard.h"

#include <QGuiApplication>
#include <X11/XKBlib.h>

namespace {

Keyboard* g_installed = nullptr;
// -1: the key's own state; 0 or 1: the state a ShiftState set.
int g_shiftOverride = -1;

Keyboard& installed()
{
    static DesktopKeyboard desktop;
    return g_installed ? *g_installed : desktop;
}

// The keyboard handed out: the installed one, with Shift overridden while a ShiftState lives.
class KeyboardInUse : public Keyboard
{
public:
    bool shiftDown() const override
    {
        return g_shiftOverride >= 0 ? g_shiftOverride == 1 : installed().shiftDown();
    }
    bool capsLockOn() const override { return installed().capsLockOn(); }
};

} // namespace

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
    static KeyboardInUse inUse;
    return inUse;
}

void setKeyboard(Keyboard* k)
{
    g_installed = k;
}

ShiftState::ShiftState(bool down) : m_previous(g_shiftOverride)
{
    g_shiftOverride = down ? 1 : 0;
}

ShiftState::~ShiftState()
{
    g_shiftOverride = m_previous;
}
