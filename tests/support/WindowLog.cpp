/*
 * Installs one event filter on the whole application for its lifetime. For each show, raise or
 * activation of a top-level widget it appends a "name kind" line to events, and of() picks lines
 * out by kind.
 */
#include "WindowLog.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

WindowLog::WindowLog()
{
    qApp->installEventFilter(this);
}

WindowLog::~WindowLog()
{
    qApp->removeEventFilter(this);
}

QStringList WindowLog::of(const QString& kind) const
{
    QStringList out;
    for (const QString& e : events) {
        // The kind is the second space-separated word, so "viewer shown quietly" counts as
        // "shown".
        if (e.section(QLatin1Char(' '), 1, 1) == kind)
            out.append(e);
    }
    return out;
}

bool WindowLog::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::ZOrderChange && type != QEvent::WindowActivate)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !w->isWindow())
        return false;
    if (type == QEvent::Show)
        events << w->objectName() + QStringLiteral(" shown") +
                      (w->testAttribute(Qt::WA_ShowWithoutActivating) ? QStringLiteral(" quietly")
                                                                      : QString());
    else if (type == QEvent::ZOrderChange)
        events << w->objectName() + QStringLiteral(" raised");
    else
        events << w->objectName() + QStringLiteral(" active");
    // Returning false lets every event go on to its widget.
    return false;
}
