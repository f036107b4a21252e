#include "KeyAdapter.h"

#include <QKeyEvent>

namespace {

struct KeyRow
{
    int qtKey;
    int code;
};

// Keys that are not letters, digits or function keys.
const KeyRow kKeys[] = {
    {Qt::Key_Backspace, KeyStroke::VkBack},  {Qt::Key_Tab, KeyStroke::VkTab},
    {Qt::Key_Backtab, KeyStroke::VkTab},     {Qt::Key_Return, KeyStroke::VkReturn},
    {Qt::Key_Enter, KeyStroke::VkReturn},    {Qt::Key_Shift, KeyStroke::VkShift},
    {Qt::Key_Control, KeyStroke::VkControl}, {Qt::Key_Alt, KeyStroke::VkMenu},
    {Qt::Key_Escape, KeyStroke::VkEscape},   {Qt::Key_Space, KeyStroke::VkSpace},
    {Qt::Key_PageUp, KeyStroke::VkPrior},    {Qt::Key_PageDown, KeyStroke::VkNext},
    {Qt::Key_End, KeyStroke::VkEnd},         {Qt::Key_Home, KeyStroke::VkHome},
    {Qt::Key_Left, KeyStroke::VkLeft},       {Qt::Key_Up, KeyStroke::VkUp},
    {Qt::Key_Right, KeyStroke::VkRight},     {Qt::Key_Down, KeyStroke::VkDown},
    {Qt::Key_Insert, KeyStroke::VkInsert},   {Qt::Key_Delete, KeyStroke::VkDelete},
};

int codeOf(const QKeyEvent& e)
{
    const int key = e.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (e.modifiers() & Qt::KeypadModifier) ? KeyStroke::VkNumpad0 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key; // Qt's letter keys are the upper-case codes 65-90
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return KeyStroke::VkF1 + (key - Qt::Key_F1);
    for (const KeyRow& row : kKeys)
        if (row.qtKey == key)
            return row.code;
    return 0;
}

} // namespace

KeyStroke KeyStroke::from(const QKeyEvent& e)
{
    KeyStroke k;
    k.keyCode = codeOf(e);
    const Qt::KeyboardModifiers m = e.modifiers();
    if (m & Qt::ShiftModifier || e.key() == Qt::Key_Backtab)
        k.shift |= ShiftMask;
    if (m & Qt::ControlModifier)
        k.shift |= CtrlMask;
    if (m & Qt::AltModifier)
        k.shift |= AltMask;

    switch (k.keyCode) {
    case VkBack:
    case VkTab:
    case VkReturn:
    case VkEscape:
        k.character = k.keyCode;
        return k;
    default:
        break;
    }
    const QString text = e.text();
    // One UTF-16 unit only: a character outside the 16-bit range has no code.
    if (text.size() == 1)
        k.character = text.at(0).unicode();
    return k;
}
