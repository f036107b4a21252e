#pragma once

class QScrollBar;

// The vertical scroll bar beside the grid: minimum, maximum and value, each kept within 16 bits.
class VerticalScrollBar
{
public:
    virtual ~VerticalScrollBar() = default;
    virtual int Min() const = 0;
    virtual void setMin(int value) = 0;
    virtual int Max() const = 0;
    virtual void setMax(int value) = 0;
    virtual int Value() const = 0;
    virtual void setValue(int value) = 0;

    static int clamp16(int v) { return v < -32768 ? -32768 : v > 32767 ? 32767 : v; }
};

// A scroll bar without a widget: the values only (tests, and code run before the window exists).
class PlainScrollBar : public VerticalScrollBar
{
public:
    int Min() const override { return m_min; }
    void setMin(int value) override;
    int Max() const override { return m_max; }
    void setMax(int value) override;
    int Value() const override { return m_value; }
    void setValue(int value) override;

private:
    int m_min = 0;
    int m_max = 0;
    int m_value = 0;
};

// The values of a QScrollBar.
class QtScrollBar : public VerticalScrollBar
{
public:
    explicit QtScrollBar(QScrollBar* bar) : m_bar(bar) {}
    int Min() const override;
    void setMin(int value) override;
    int Max() const override;
    void setMax(int value) override;
    int Value() const override;
    void setValue(int value) override;

private:
    QScrollBar* m_bar;
};
