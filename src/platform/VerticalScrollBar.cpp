/*
 * Keeps scroll bar bounds within 16 bits, in plain fields or in a QScrollBar.
 */
#include "VerticalScrollBar.h"

#include <QScrollBar>
#include <algorithm>

void PlainScrollBar::setMin(int value)
{
    m_min = clamp16(value);
    // A minimum above the maximum raises the maximum: min 50 over max 10 gives max 50, value 50.
    m_max = std::max(m_max, m_min);
    m_value = std::clamp(m_value, m_min, m_max);
}

void PlainScrollBar::setMax(int value)
{
    m_max = clamp16(value);
    // A maximum below the minimum lowers the minimum likewise.
    m_min = std::min(m_min, m_max);
    m_value = std::clamp(m_value, m_min, m_max);
}

void PlainScrollBar::setValue(int value)
{
    // 40000 becomes 32767 before being clamped into the range.
    m_value = std::clamp(clamp16(value), m_min, m_max);
}

int QtScrollBar::Min() const
{
    return m_bar->minimum();
}

void QtScrollBar::setMin(int value)
{
    m_bar->setMinimum(clamp16(value));
}

int QtScrollBar::Max() const
{
    return m_bar->maximum();
}

void QtScrollBar::setMax(int value)
{
    m_bar->setMaximum(clamp16(value));
}

int QtScrollBar::Value() const
{
    return m_bar->value();
}

void QtScrollBar::setValue(int value)
{
    m_bar->setValue(clamp16(value));
}
