#include "WindowOrder.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>

WindowOrder::WindowOrder(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

WindowOrder::~WindowOrder()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

QList<QWidget*> WindowOrder::windows() const
{
    QList<QWidget*> out;
    for (const QPointer<QWidget>& w : m_order) {
        if (w)
            out.append(w);
    }
    return out;
}

bool WindowOrder::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::WindowActivate && type != QEvent::ZOrderChange)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !w->isWindow())
        return false;
    m_order.removeIf([w](const QPointer<QWidget>& known) { return known.isNull() || known == w; });
    m_order.append(w);
    return false;
}

namespace {

// The windows the owner owns itself that are on screen and ask nothing.
QList<QWidget*> ownedOnScreen(const QWidget& owner)
{
    QList<QWidget*> out;
    for (QObject* child : owner.children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && w->isWindow() && w->isVisible() && !w->isModal())
            out.append(w);
    }
    return out;
}

// Where a window stands with the windows it owns: a window manager raises a window together with its owner
// and the owner's other windows, so the family stands at the place of the latest of them.
qsizetype familyPlace(const QWidget& window, const QList<QWidget*>& order)
{
    qsizetype place = order.indexOf(&window);
    if (place < 0)
        place = order.size();
    for (const QWidget* owned : ownedOnScreen(window))
        place = std::max(place, familyPlace(*owned, order));
    return place;
}

void showAgain(QWidget& window)
{
    const bool quiet = window.testAttribute(Qt::WA_ShowWithoutActivating);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.hide();
    window.show();
    window.setAttribute(Qt::WA_ShowWithoutActivating, quiet);
}

} // namespace

void ShowOwnedWindowsAgain(QWidget& owner, const QList<QWidget*>& order)
{
    QList<QWidget*> owned = ownedOnScreen(owner);
    std::stable_sort(owned.begin(), owned.end(), [&order](const QWidget* a, const QWidget* b) {
        return familyPlace(*a, order) < familyPlace(*b, order);
    });
    for (QWidget* window : owned) {
        showAgain(*window);
        // Shown again, the window is new to the window manager, which no longer knows the windows it owns.
        ShowOwnedWindowsAgain(*window, order);
    }
}
