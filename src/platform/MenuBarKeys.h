#pragma once

class QMenuBar;

// Keeps a window's menu bar from taking the keyboard for itself. Left to the toolkit, Alt pressed and
// released alone, or Escape closing one of the bar's menus, leaves the keyboard with the bar; under the
// default style nothing on screen shows it, and the next letters typed open its menus and run their commands
// instead of reaching the field the user was typing into. With this, the keyboard stays with that field:
// Alt+letter still opens its menu, and an open menu's keys (arrows, letters, Return, Escape) work as ever.
void KeepKeyboardOffMenuBar(QMenuBar* bar);
