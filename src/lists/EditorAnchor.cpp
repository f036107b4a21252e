/*
 * Each control's geometry is recorded as its design rectangle when AddItem is called, so controls
 * must still be at their design places then. resize moves or stretches every control by the
 * difference between the client size and the design size.
 */
#include "EditorAnchor.h"

#include <QWidget>
#include <algorithm>

void EditorAnchor::AddItem(QWidget* control, Rule rule)
{
    m_items.append({control, rule, control->geometry()});
}

void EditorAnchor::resize(const QSize& clientSize) const
{
    const int dw = clientSize.width() - m_design.width();
    const int dh = clientSize.height() - m_design.height();
    for (const Item& item : m_items) {
        const QRect d = item.design;
        QRect r = d;
        switch (item.rule) {
        case Stretch:
            // Width and height never drop below 1, even when the window shrinks past the design
            // size.
            r.setSize(QSize(std::max(1, d.width() + dw), std::max(1, d.height() + dh)));
            break;
        case FixedHeight:
            r.moveTop(d.top() + dh);
            r.setWidth(std::max(1, d.width() + dw));
            break;
        case FixedSize:
            r.moveTopLeft(d.topLeft() + QPoint(dw, dh));
            break;
        }
        item.control->setGeometry(r);
    }
}
