#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QCheckBox;
class QDoubleSpinBox;
class QFontComboBox;
class QPushButton;

// The desktop's font chooser: family, size, bold, italic and the text colour (a button that opens the
// colour dialog). Qt's own font dialog has no colour.
class FontColourDialog : public QDialog
{
    Q_OBJECT

public:
    FontColourDialog(const QFont& font, const QColor& colour, QWidget* parent = nullptr);

    QFont chosenFont() const;
    QColor chosenColour() const { return m_colour; }

private:
    void pickColour();
    void showColour();

    QFontComboBox* m_family;
    QDoubleSpinBox* m_size;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QPushButton* m_colourButton;
    QColor m_colour;
    QFont m_font;
};
