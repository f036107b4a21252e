#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

// Keeps the controls of a resizable editor window in place as the window changes size. Each control is
// registered with its rule at the window's design size; resize() re-places every control for the window's
// present size.
class EditorAnchor
{
public:
    enum Rule {
        // Grows and shrinks with the window in both directions (top-left corner fixed).
        Stretch,
        // Keeps its height and its distance from the bottom edge; stretches in width.
        FixedHeight,
        // Keeps its size and its distances from the right and bottom edges.
        FixedSize,
    };

    // designSize: the window's client size that the controls' geometries were given for.
    explicit EditorAnchor(const QSize& designSize) : m_design(designSize) {}

    void AddItem(QWidget* control, Rule rule);
    // Re-places every control for the window's client size.
    void resize(const QSize& clientSize) const;

private:
    struct Item
    {
        QWidget* control;
        Rule rule;
        QRect design;
    };
    QSize m_design;
    QList<Item> m_items;
};
