/*
 * Builds a modal font chooser whose controls start from the given font and colour, and hands back
 * a font assembled from those controls plus a colour picked through a nested colour dialog. The
 * colour lives only in m_colour: pickColour replaces it when the nested dialog returns a valid
 * colour, and showColour repaints the button from it each time. chosenFont starts from a copy of
 * the original font, so properties the dialog has no control for carry through unchanged.
 */
#include "FontColourDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

// An invalid colour, such as a default-constructed QColor, is replaced with black, so showColour
// always has a name to show and the colour dialog a starting point.
FontColourDialog::FontColourDialog(const QFont& font, const QColor& colour, QWidget* parent)
    : QDialog(parent), m_colour(colour.isValid() ? colour : QColor(Qt::black)), m_font(font)
{
    setObjectName(QStringLiteral("FontColourDialog"));
    setWindowTitle(QStringLiteral("Font"));
    m_family = new QFontComboBox(this);
    m_family->setObjectName(QStringLiteral("cboFontName"));
    m_family->setCurrentFont(font);
    m_size = new QDoubleSpinBox(this);
    m_size->setObjectName(QStringLiteral("spinFontSize"));
    m_size->setRange(1, 1638);
    m_size->setDecimals(1);
    m_size->setSingleStep(0.5);
    // A font sized in pixels reports a point size of -1; such a font opens at 10 points instead.
    m_size->setValue(font.pointSizeF() > 0 ? font.pointSizeF() : 10);
    m_bold = new QCheckBox(QStringLiteral("&Bold"), this);
    m_bold->setObjectName(QStringLiteral("chkBold"));
    m_bold->setChecked(font.bold());
    m_italic = new QCheckBox(QStringLiteral("&Italic"), this);
    m_italic->setObjectName(QStringLiteral("chkItalic"));
    m_italic->setChecked(font.italic());
    m_colourButton = new QPushButton(this);
    m_colourButton->setObjectName(QStringLiteral("cmdColour"));
    showColour();
    connect(m_colourButton, &QPushButton::clicked, this, &FontColourDialog::pickColour);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Font:"), m_family);
    form->addRow(QStringLiteral("&Size:"), m_size);
    form->addRow(QString(), m_bold);
    form->addRow(QString(), m_italic);
    form->addRow(QStringLiteral("&Colour:"), m_colourButton);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QFont FontColourDialog::chosenFont() const
{
    QFont f = m_font;
    f.setFamily(m_family->currentFont().family());
    f.setPointSizeF(m_size->value());
    f.setBold(m_bold->isChecked());
    f.setItalic(m_italic->isChecked());
    return f;
}

void FontColourDialog::pickColour()
{
    const QColor chosen = QColorDialog::getColor(m_colour, this, QStringLiteral("Colour"));
    // Cancelling the colour dialog yields an invalid colour, and the previous choice is kept.
    if (!chosen.isValid())
        return;
    m_colour = chosen;
    showColour();
}

void FontColourDialog::showColour()
{
    m_colourButton->setText(m_colour.name());
    // The caption colour is chosen by lightness so the hex name stays readable: a lightness below
    // 128, as with navy, gets white text, anything lighter gets black.
    m_colourButton->setStyleSheet(QStringLiteral("background-color: %1; color: %2")
                                      .arg(m_colour.name(), m_colour.lightness() < 128
                                                                ? QStringLiteral("white")
                                                                : QStringLiteral("black")));
}
