/*
 * Translates a Qt key event into a KeyStroke. codeOf checks, in order, the keypad operators (only
 * with the keypad modifier), the digit, letter and function-key ranges, then the named keys and
 * the punctuation table. from then adds the Shift/Ctrl/Alt mask and the typed character. A key
 * found nowhere gets code 0 but still carries its text.
 */
#include "KeyAdapter.h"

#include <QKeyEvent>

namespace {

// Pairs a Qt key value with the code it becomes.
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

// Punctuation keys by the key they sit on (the shifted symbol names the same key): the OEM codes of a US
// layout, and the digit keys for the shifted digit-row symbols.
const KeyRow kPunctuation[] = {
    {Qt::Key_Semicolon, 186},    {Qt::Key_Colon, 186},      {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},         {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},        {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},      {Qt::Key_Slash, 191},      {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},    {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},    {Qt::Key_Backslash, 220},  {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},     {Qt::Key_Exclam, '1'},     {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},   {Qt::Key_Dollar, '4'},     {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},  {Qt::Key_Ampersand, '7'},  {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},    {Qt::Key_ParenRight, '0'},
};

// The keypad's operator keys.
const KeyRow kKeypad[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},  {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Slash, 111},
};

int codeOf(const QKeyEvent& e)
{
    const int key = e.key();
    // Keypad operators are checked first because the same Qt keys (asterisk, plus, minus, period,
    // slash) also appear in kPunctuation; without this, keypad * would come out as the '8' digit
    // key.
    if (e.modifiers() & Qt::KeypadModifier)
        for (const KeyRow& row : kKeypad)
            if (row.qtKey == key)
                return row.code;
    // Keypad 3 arrives as Key_3 with the keypad modifier and gives 96 + 3 = 99, while the main-row
    // 3 keeps its own value, 51.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (e.modifiers() & Qt::KeypadModifier) ? KeyStroke::VkNumpad0 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key; // Qt's letter keys are the upper-case codes 65-90
    // F5 gives 112 + 4 = 116; F13 and above fall through to the tables and end as 0.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return KeyStroke::VkF1 + (key - Qt::Key_F1);
    for (const KeyRow& row : kKeys)
        if (row.qtKey == key)
            return row.code;
    // A shifted symbol shares its unshifted key's code: Key_Colon and Key_Semicolon both give 186.
    for (const KeyRow& row : kPunctuation)
        if (row.qtKey == key)
            return row.code;
    // 0 means the key has no code.
    return 0;
}

} // namespace

KeyStroke KeyStroke::from(const QKeyEvent& e)
{
    KeyStroke k;
    k.keyCode = codeOf(e);
    const Qt::KeyboardModifiers m = e.modifiers();
    // Qt reports Shift+Tab as Key_Backtab, which codeOf maps to VkTab, so Shift is added here to
    // keep the pair.
    if (m & Qt::ShiftModifier || e.key() == Qt::Key_Backtab)
        k.shift |= ShiftMask;
    if (m & Qt::ControlModifier)
        k.shift |= CtrlMask;
    if (m & Qt::AltModifier)
        k.shift |= AltMask;

    // These four keys take their code as the character, whatever the event's text holds.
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
