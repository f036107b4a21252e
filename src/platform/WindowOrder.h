#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// The order in which the program's windows last came up: shown, raised or given the keyboard. That is their
// stacking order on the screen as far as the program can know it (a window manager puts a window it maps or
// activates on top), the latest on top. Watches every window of the application while it exists.
class WindowOrder : public QObject
{
public:
    explicit WindowOrder(QObject* parent = nullptr);
    ~WindowOrder() override;
    WindowOrder(const WindowOrder&) = delete;
    WindowOrder& operator=(const WindowOrder&) = delete;

    // The windows seen so far, bottom first; hidden ones keep the place they had.
    QList<QWidget*> windows() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QPointer<QWidget>> m_order;
};

// Shows again, without taking the keyboard, every window on screen that the owner owns, directly or through
// another window it owns, each just after its owner; windows of one owner go bottom first by the order given
// (a window, with the windows it owns, counts at the place of the latest of them; one not in the order goes
// on top). A window manager may forget the owner of a window while the owner is off the screen (openbox
// does), and then lets the owner cover it; shown again after its owner, a window is put above it anew.
// Modal windows, and the windows they own, are left alone: hiding one would end its question.
void ShowOwnedWindowsAgain(QWidget& owner, const QList<QWidget*>& order);
