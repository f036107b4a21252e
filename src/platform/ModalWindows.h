#pragma once

#include <functional>

class QDialog;

// Shows a modal window and returns its result when it has closed. The desktop runs the window's own event
// loop (exec); tests install a driver instead, which works the window's controls while it is shown
// non-modally, so no test waits on a window.
int showModal(QDialog& dialog);

// The driver receives the shown window; when it returns, a window still open is closed with Reject.
using ModalDriver = std::function<void(QDialog& dialog)>;
// Installs a driver; an empty one goes back to the desktop's exec.
void setModalDriver(ModalDriver driver);
