#include "KeepOnScreen.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

void KeepOnScreen(QWidget& window)
{
    QRect outer = window.frameGeometry();
    // Before the window is first shown its frame is not known yet: allow for a title bar above it.
    if (outer.size() == window.size())
        outer.setHeight(outer.height() +
                        window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window));
    QScreen* screen = QGuiApplication::screenAt(outer.center());
    if (!screen)
        screen = window.screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The right and bottom edges first, then the left and top ones, which win when the window is too big.
    int x = std::min(outer.left(), area.right() + 1 - outer.width());
    int y = std::min(outer.top(), area.bottom() + 1 - outer.height());
    x = std::max(x, area.left());
    y = std::max(y, area.top());
    if (x != outer.left() || y != outer.top())
        window.move(x, y);
}

void KeepFramePosition(QWidget& window)
{
    if (window.isVisible() || !window.isWindow())
        return;
    if (QWindow* native = window.windowHandle()) {
        // The size first, as the showing will have it: the layout grows a window smaller than its contents'
        // minimum, and a native window given a new size takes it with the client position, which would
        // undo the frame position.
        if (QLayout* layout = window.layout())
            layout->activate();
        native->resize(window.size());
        native->setFramePosition(window.pos());
    }
}
