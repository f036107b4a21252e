#pragma once

class QWidget;

// Moves a top-level window, shown or about to be shown, so that all of it lies on the screen's usable area,
// and at least its title bar and top left corner when it is larger than that area. A window placed
// relative to another one (centred on its owner) can otherwise start above or beside the screen, where the
// user can neither read its top controls nor take it by its title bar.
void KeepOnScreen(QWidget& window);

// Call just before a hidden top-level window is shown: the window system then puts the corner of the
// window's frame (the title bar's corner) at the window's position, as Qt's position of a window means.
// Once the native window exists (the window was shown before, or owns a window that was), Qt may no longer
// know the frame while the window is hidden, and the window would come up with its client area there and
// its title bar above it: off the top of the screen for a window stored at the top.
void KeepFramePosition(QWidget& window);
