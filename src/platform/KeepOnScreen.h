#pragma once

class QWidget;

// Moves a top-level window, shown or about to be shown, so that all of it lies on the screen's usable area,
// and at least its title bar and top left corner when it is larger than that area. A window placed
// relative to another one (centred on its owner) can otherwise start above or beside the screen, where the
// user can neither read its top controls nor take it by its title bar.
void KeepOnScreen(QWidget& window);
