#pragma once

class QKeyEvent;

// One key as the entry boxes and the main window see it: a virtual-key code, a modifier mask and the
// 16-bit character the key types (0 when it types none).
//
// Key codes: Backspace 8, Tab 9 (Backtab is Tab with Shift), Return and keypad Enter 13, Escape 27,
// Space 32, Page Up 33, Page Down 34, End 35, Home 36, arrows 37-40 (Left, Up, Right, Down), Insert 45,
// Delete 46, digits 48-57 (keypad 96-105, keypad operators 106-111), A-Z 65-90, F1-F12 112-123, Shift 16,
// Ctrl 17, Alt 18; punctuation by the US-layout key it sits on (186-192, 219-222; a shifted digit-row
// symbol is its digit key). A key without a code (0, such as an accented letter) still carries its
// character.
struct KeyStroke
{
    enum Mask : int { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };
    enum Code : int {
        VkBack = 8,
        VkTab = 9,
        VkReturn = 13,
        VkShift = 16,
        VkControl = 17,
        VkMenu = 18,
        VkEscape = 27,
        VkSpace = 32,
        VkPrior = 33,
        VkNext = 34,
        VkEnd = 35,
        VkHome = 36,
        VkLeft = 37,
        VkUp = 38,
        VkRight = 39,
        VkDown = 40,
        VkInsert = 45,
        VkDelete = 46,
        VkNumpad0 = 96,
        VkF1 = 112,
        VkF4 = 115,
        VkF9 = 120,
        VkF11 = 122,
        VkF12 = 123,
    };

    int keyCode = 0;
    // Shift 1, Ctrl 2, Alt 4, summed; compared exactly by the handlers.
    int shift = 0;
    // The character typed (Tab 9, Enter 13 and Backspace 8 included); 0 for none.
    int character = 0;

    // Translates a key press or release.
    static KeyStroke from(const QKeyEvent& event);
};
