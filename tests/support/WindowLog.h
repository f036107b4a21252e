#pragma once

#include <QObject>
#include <QStringList>

// Records, in order, what tells a window manager where the application's windows go: a window shown
// ("viewer shown", or "viewer shown quietly" when it does not take the keyboard), raised ("viewer raised")
// and given the keyboard ("viewer active"). Windows go by their object name. Watches every window while it
// exists.
class WindowLog : public QObject
{
public:
    WindowLog();
    ~WindowLog() override;
    WindowLog(const WindowLog&) = delete;
    WindowLog& operator=(const WindowLog&) = delete;

    QStringList events;
    // The events of one kind ("shown", "raised" or "active"), in order, each with its window's name.
    QStringList of(const QString& kind) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
