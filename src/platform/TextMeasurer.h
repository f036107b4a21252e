#pragma once

#include <QFont>
#include <QString>

// Measures how wide a text is in a font, in twips (the hidden picture box of the main window).
class TextMeasurer
{
public:
    virtual ~TextMeasurer() = default;
    virtual void setFont(const QFont& font) = 0;
    virtual QFont font() const = 0;
    // Width of the text in the current font, in twips.
    virtual int TextWidth(const QString& text) const = 0;
};

// Measures with Qt's font metrics, converted to twips with the screen's resolution.
class FontTextMeasurer : public TextMeasurer
{
public:
    void setFont(const QFont& font) override { m_font = font; }
    QFont font() const override { return m_font; }
    int TextWidth(const QString& text) const override;

private:
    QFont m_font;
};
