/*
 * Builds the scan viewer's "Image Tools" window and turns each control's signal into a change on
 * the viewer's picture (through its ImageControl), on the viewer itself, or in the Project
 * settings. Form_Load fills the controls from the viewer and project with m_loading set, so slider
 * value changes made while filling do not run their handlers. Colours are kept as BGR ints in a
 * "bgr" property on each swatch frame and converted to RGB only for painting and for the colour
 * chooser. Closing the window clears m_image, tells the viewer through HideImageTools, and then Qt
 * deletes the dialog.
 */
#include "frmScanTools.h"

#include "CommonRoutines.h"
#include "ImageControl.h"
#include "ImageOps.h"
#include "KeepOnScreen.h"
#include "Project.h"
#include "Prompter.h"
#include "ScanViewHost.h"
#include "frmScanView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Colours in the 0xBBGGRR layout the viewer and project use; white and black read the same in
// either order.
const int kWhite = 0xFFFFFF;
const int kBlack = 0;
const int kBlue = 0xFF0000; // BGR
const int kYellow = 0x00FFFF;
const int kGreen = 0x00FF00;

// Shows the wait cursor for its lifetime and restores it on every way out of the scope, early
// returns included; copying is deleted so the cursor is never restored twice.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

QSlider* slider(QWidget* parent, const char* name, int low, int high, int value)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(low, high);
    s->setValue(value);
    return s;
}

// Sets the object name and returns the widget with its own type; the tooltip is set only when one
// is given.
template <typename W> W* named(W* w, const char* name, const QString& tip = QString())
{
    w->setObjectName(QLatin1String(name));
    if (!tip.isEmpty())
        w->setToolTip(tip);
    return w;
}

// Fixed 24x18 box; autoFillBackground makes it paint the Window colour that setSwatch puts in its
// palette.
QFrame* swatchFrame(QWidget* parent, const char* name)
{
    auto* f = named(new QFrame(parent), name);
    f->setFrameShape(QFrame::Box);
    f->setFixedSize(24, 18);
    f->setAutoFillBackground(true);
    return f;
}

} // namespace

// Parented to the viewer, so the tool window stays with the viewer and Qt destroys it along with
// the viewer.
frmScanTools::frmScanTools(frmScanView& viewer)
    : QDialog(&viewer,
              Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_viewer(viewer)
{
    setObjectName(QStringLiteral("frmScanTools"));
    // Closing deletes the dialog once closeEvent has run, so a fresh one is built each time the
    // tools are shown.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Image Tools"));

    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("Brightness"), this));
    m_slBrightness = slider(this, "slBrightness", -100, 100, 0);
    top->addWidget(m_slBrightness);
    top->addWidget(new QLabel(QStringLiteral("Contrast"), this));
    m_slContrast = slider(this, "slContrast", -100, 100, 0);
    top->addWidget(m_slContrast);
    top->addWidget(new QLabel(QStringLiteral("Gamma"), this));
    // Gamma runs 1..100 and is divided by 100 in SliderGamma_Click, so the default of 45 gives
    // 0.45.
    m_SliderGamma = slider(this, "SliderGamma", 1, 100, 45);
    top->addWidget(m_SliderGamma);

    auto* zoom = new QGroupBox(QStringLiteral("Zoom"), this);
    auto* zoomRow = new QHBoxLayout(zoom);
    m_cmdZoomIn =
        named(new QPushButton(QStringLiteral("Zoom In (F11)"), zoom), "cmdZoomIn",
              QStringLiteral("Zoom in (make larger) on the scan - You can do this by pressing F11 on "
                             "the input grid"));
    m_cmdZoomOut =
        named(new QPushButton(QStringLiteral("Zoom Out (F12)"), zoom), "cmdZoomOut",
              QStringLiteral("Zoom Out (make smaller) on the scan - You can do this by pressing F12 on "
                             "the input grid"));
    zoomRow->addWidget(m_cmdZoomIn);
    zoomRow->addWidget(m_cmdZoomOut);
    top->addWidget(zoom);

    auto* depth = new QGroupBox(QStringLiteral("Ruler Height"), this);
    auto* depthRow = new QHBoxLayout(depth);
    // Range 1..15; Form_Load replaces the starting value with the project's RuleWidth.
    m_slRulerWidth = slider(depth, "slRulerWidth", 1, 15, 1);
    m_slRulerWidth->setSingleStep(1);
    m_slRulerWidth->setToolTip(QStringLiteral("How thick the ruler is in millimeters"));
    depthRow->addWidget(m_slRulerWidth);
    top->addWidget(depth);

    auto* view = new QGroupBox(QStringLiteral("View Options"), this);
    auto* viewRow = new QHBoxLayout(view);
    m_chkAnti = named(new QCheckBox(QStringLiteral("Anti-Alias"), view), "chkAnti");
    m_chkSmooth = named(new QCheckBox(QStringLiteral("Smooth"), view), "chkSmooth");
    m_chkDeSpeckle = named(new QCheckBox(QStringLiteral("DeSpeckle"), view), "chkDeSpeckle");
    viewRow->addWidget(m_chkAnti);
    viewRow->addWidget(m_chkSmooth);
    viewRow->addWidget(m_chkDeSpeckle);
    top->addWidget(view);

    auto* ruler = new QGroupBox(QStringLiteral("Ruler"), this);
    auto* rulerRow = new QHBoxLayout(ruler);
    m_chkAutoMove =
        named(new QCheckBox(QStringLiteral("Auto Move"), ruler), "chkAutoMove",
              QStringLiteral("When ticked the ruler moves automatically as you change rows on the "
                             "input grid"));
    m_picRuleColour = swatchFrame(ruler, "picRuleColour");
    m_cmdRuleColour = named(new QPushButton(QStringLiteral("Colour"), ruler), "cmdRuleColour");
    m_ChkTrans = named(new QCheckBox(QStringLiteral("Translucent"), ruler), "ChkTrans",
                       QStringLiteral("Makes the ruler see-through"));
    rulerRow->addWidget(m_chkAutoMove);
    rulerRow->addWidget(m_picRuleColour);
    rulerRow->addWidget(m_cmdRuleColour);
    rulerRow->addWidget(m_ChkTrans);
    top->addWidget(ruler);

    auto* colours = new QGroupBox(QStringLiteral("Colours"), this);
    auto* colourGrid = new QGridLayout(colours);
    m_picBackGrnd = swatchFrame(colours, "picBackGrnd");
    m_cmdBackColour = named(new QPushButton(QStringLiteral("Background"), colours), "cmdBackColour",
                            QStringLiteral("CHanges the scan background colour"));
    m_picText = swatchFrame(colours, "picText");
    m_cmdTextColour = named(new QPushButton(QStringLiteral("Text"), colours), "cmdTextColour",
                            QStringLiteral("Changes the colour of text on the scan"));
    // "&&" shows a literal ampersand, because a single "&" would mark a keyboard mnemonic.
    m_cmdBlackWhite = named(new QPushButton(QStringLiteral("Black&&White"), colours), "cmdBlackWhite",
                            QStringLiteral("Reverts the scan to Black & White"));
    m_cbNegate =
        named(new QPushButton(QStringLiteral("Swap"), colours), "cbNegate",
              QStringLiteral("Makes the background and text colours on the scan the opposite of what "
                             "they are currently"));
    colourGrid->addWidget(m_picBackGrnd, 0, 0);
    colourGrid->addWidget(m_cmdBackColour, 0, 1);
    colourGrid->addWidget(m_picText, 1, 0);
    colourGrid->addWidget(m_cmdTextColour, 1, 1);
    colourGrid->addWidget(m_cmdBlackWhite, 0, 2);
    colourGrid->addWidget(m_cbNegate, 1, 2);
    top->addWidget(colours);

    auto* rotation = new QGroupBox(QStringLiteral("Rotation"), this);
    auto* rotationRow = new QHBoxLayout(rotation);
    m_cmbRotate = named(new QComboBox(rotation), "cmbRotate",
                        QStringLiteral("The amount to rotate the scan - negative values are clockwise"));
    m_cmbRotate->setEditable(false);
    // Rotation amounts are offered as text and parsed with toFloat when a rotate button is
    // pressed.
    m_cmbRotate->addItems({QStringLiteral("0.4"), QStringLiteral("1"), QStringLiteral("2"),
                           QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                           QStringLiteral("90")});
    m_RotateLeft = named(new QPushButton(QStringLiteral("Left"), rotation), "RotateLeft");
    m_RotateRight = named(new QPushButton(QStringLiteral("Right"), rotation), "RotateRight");
    rotationRow->addWidget(m_cmbRotate);
    rotationRow->addWidget(m_RotateLeft);
    rotationRow->addWidget(m_RotateRight);
    top->addWidget(rotation);

    auto* flip = new QGroupBox(QStringLiteral("Flip"), this);
    auto* flipRow = new QHBoxLayout(flip);
    m_cmdFlipLeft = named(new QPushButton(QStringLiteral("Left/Right"), flip), "cmdFlipLeft");
    m_cmdFlipUp = named(new QPushButton(QStringLiteral("Up/Down"), flip), "cmdFlipUp");
    flipRow->addWidget(m_cmdFlipLeft);
    flipRow->addWidget(m_cmdFlipUp);
    top->addWidget(flip);
    // Fixes the dialog to its layout's size, so it cannot be resized.
    top->setSizeConstraint(QLayout::SetFixedSize);

    // Sliders go through onRelease so that a drag applies its value once, when the user lets go,
    // and not at each step of the drag.
    onRelease(m_slBrightness, &frmScanTools::slBrightness_Click);
    onRelease(m_slContrast, &frmScanTools::slContrast_Click);
    onRelease(m_SliderGamma, &frmScanTools::SliderGamma_Click);
    onRelease(m_slRulerWidth, &frmScanTools::slRulerWidth_Click);
    connect(m_cmdZoomIn, &QPushButton::clicked, this, [this] { m_viewer.Zoomin(); });
    connect(m_cmdZoomOut, &QPushButton::clicked, this, [this] { m_viewer.ZoomOut(); });
    connect(m_chkAnti, &QCheckBox::clicked, this, &frmScanTools::chkAnti_Click);
    connect(m_chkSmooth, &QCheckBox::clicked, this, &frmScanTools::chkSmooth_Click);
    connect(m_chkDeSpeckle, &QCheckBox::clicked, this, &frmScanTools::chkDeSpeckle_Click);
    connect(m_chkAutoMove, &QCheckBox::clicked, this, &frmScanTools::chkAutoMove_Click);
    connect(m_ChkTrans, &QCheckBox::clicked, this, &frmScanTools::ChkTrans_Click);
    connect(m_cmdRuleColour, &QPushButton::clicked, this, &frmScanTools::cmdRuleColour_Click);
    connect(m_cmdTextColour, &QPushButton::clicked, this, &frmScanTools::cmdTextColour_Click);
    connect(m_cmdBackColour, &QPushButton::clicked, this, &frmScanTools::cmdBackColour_Click);
    connect(m_cmdBlackWhite, &QPushButton::clicked, this, &frmScanTools::cmdBlackWhite_Click);
    connect(m_cbNegate, &QPushButton::clicked, this, &frmScanTools::cbNegate_Click);
    // activated fires only on a user choice, not on the setCurrentIndex(-1) in Form_Load.
    connect(m_cmbRotate, &QComboBox::activated, this, &frmScanTools::cmbRotate_Click);
    connect(m_RotateLeft, &QPushButton::clicked, this, &frmScanTools::RotateLeft_Click);
    connect(m_RotateRight, &QPushButton::clicked, this, &frmScanTools::RotateRight_Click);
    // The flips act straight on m_image, which Form_Load sets and closeEvent clears.
    connect(m_cmdFlipLeft, &QPushButton::clicked, this, [this] { m_image->Mirror(); });
    connect(m_cmdFlipUp, &QPushButton::clicked, this, [this] { m_image->Flip(); });

    // Runs after every signal is connected; m_loading stops the slider setValue calls in Form_Load
    // from reaching their handlers, and setChecked does not emit clicked.
    Form_Load();
    adjustSize();
    // Centres the dialog over the viewer, then KeepOnScreen pulls it back inside the screen if
    // needed.
    move(viewer.frameGeometry().center() - rect().center());
    KeepOnScreen(*this);
}

frmScanTools::~frmScanTools() = default;

// While the thumb is held isSliderDown is true and valueChanged is ignored, so a drag is applied
// only by sliderReleased; a change by keyboard, wheel or a click on the groove arrives with the
// slider up and runs the handler at once.
void frmScanTools::onRelease(QSlider* s, void (frmScanTools::*handler)())
{
    connect(s, &QSlider::sliderReleased, this, handler);
    connect(s, &QSlider::valueChanged, this, [this, s, handler] {
        if (!m_loading && !s->isSliderDown())
            (this->*handler)();
    });
}

// Stores the BGR value for later reads by swatch and paints its RGB equivalent as the frame's
// background.
void frmScanTools::setSwatch(QFrame* f, int bgr)
{
    f->setProperty("bgr", bgr);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, QColor(ImageOps::rgbFromBgr(bgr)));
    f->setPalette(pal);
}

int frmScanTools::swatch(QFrame* f) const
{
    return f->property("bgr").toInt();
}

// For a grey-scale scan only Smooth is offered and the colour controls are disabled; for a
// black-and-white scan Anti-Alias and the colour controls are offered instead.
void frmScanTools::Form_Load()
{
    m_loading = true;
    raise();
    m_image = m_viewer.imageControl();
    setSwatch(m_picText, m_viewer.TextCol());
    setSwatch(m_picBackGrnd, m_viewer.BackCol());
    setSwatch(m_picRuleColour, m_viewer.RulerColour());
    m_slRulerWidth->setValue(m_viewer.project().RuleWidth());
    m_RotateLeft->setEnabled(false);
    m_RotateRight->setEnabled(false);
    // No rotation amount is selected, which is why both rotate buttons start disabled.
    m_cmbRotate->setCurrentIndex(-1);
    m_chkAutoMove->setChecked(m_viewer.project().AutoMoveRuler());
    const bool grey = m_viewer.project().GreyScale();
    m_chkAnti->setEnabled(!grey);
    m_chkSmooth->setEnabled(grey);
    for (QWidget* w : {static_cast<QWidget*>(m_cmdBackColour), static_cast<QWidget*>(m_cmdTextColour),
                       static_cast<QWidget*>(m_cmdBlackWhite), static_cast<QWidget*>(m_cbNegate),
                       static_cast<QWidget*>(m_picBackGrnd), static_cast<QWidget*>(m_picText)})
        w->setEnabled(!grey);
    m_chkAnti->setChecked(m_image->AntiAlias());
    m_chkSmooth->setChecked(m_image->Smooth());
    m_ChkTrans->setChecked(m_viewer.RulerSeeThru);
    m_loading = false;
}

// m_image is cleared first so no handler reaches the picture once the tools are closing.
void frmScanTools::closeEvent(QCloseEvent* event)
{
    m_image = nullptr;
    m_viewer.HideImageTools();
    event->accept();
}

bool frmScanTools::ToFullColour(QSlider* slider, int shown)
{
    // A picture of more than 1 bit per pixel is used as it is; a 1-bit picture is accepted only if
    // ColourDepth(24) succeeds.
    if (m_image->BitsPerPixel() > 1 || m_image->ColourDepth(24))
        return true;
    // Refused: the slider goes back to the level the picture is shown at.
    const QSignalBlocker quiet(slider);
    // Signals are blocked so that putting the value back does not fire the onRelease valueChanged
    // handler and run this check again.
    slider->setValue(shown);
    m_viewer.PictureTooLarge(QStringLiteral("change its brightness or contrast"));
    return false;
}

void frmScanTools::slBrightness_Click()
{
    // The image's current brightness is passed so that a refusal puts the slider back on it.
    if (ToFullColour(m_slBrightness, m_image->Brightness()))
        m_image->setBrightness(m_slBrightness->value());
}

void frmScanTools::slContrast_Click()
{
    if (ToFullColour(m_slContrast, m_image->Contrast()))
        m_image->setContrast(m_slContrast->value());
}

void frmScanTools::SliderGamma_Click()
{
    // A refused gamma only brings up the message; the slider keeps the value the user chose.
    if (!m_image->Gamma(static_cast<float>(m_SliderGamma->value()) / 100.0f))
        m_viewer.PictureTooLarge(QStringLiteral("change its gamma"));
}

// The width is saved in the project and applied to the ruler, and the host then gets the focus
// back, so the user can carry on typing in the main window.
void frmScanTools::slRulerWidth_Click()
{
    m_viewer.project().setRuleWidth(m_slRulerWidth->value());
    m_viewer.RulerDepth(m_slRulerWidth->value());
    m_viewer.host().GiveFocusBack();
}

void frmScanTools::chkAnti_Click()
{
    m_image->setAntiAlias(m_chkAnti->isChecked());
}

void frmScanTools::chkSmooth_Click()
{
    // Smoothing can take a while, so the wait cursor is shown until setSmooth returns.
    BusyCursor busy;
    m_image->setSmooth(m_chkSmooth->isChecked());
}

void frmScanTools::chkDeSpeckle_Click()
{
    // Only ticking the box despeckles; unticking it leaves the picture as it is.
    if (m_chkDeSpeckle->isChecked())
        m_image->Despeckle();
}

void frmScanTools::chkAutoMove_Click()
{
    m_viewer.project().setAutoMoveRuler(m_chkAutoMove->isChecked());
}

void frmScanTools::ChkTrans_Click()
{
    m_viewer.SeeThru(m_ChkTrans->isChecked());
}

// The chooser starts on the current swatch colour; cancelling leaves the swatch, the viewer and
// the project untouched.
void frmScanTools::cmdRuleColour_Click()
{
    QColor colour(ImageOps::rgbFromBgr(swatch(m_picRuleColour)));
    if (!prompter().chooseColour(QString(), colour))
        return;
    const int chosen = ImageOps::bgrFromRgb(colour.rgb());
    setSwatch(m_picRuleColour, chosen);
    m_viewer.setRulerColour(chosen);
    m_viewer.project().setRuleColour(chosen);
}

void frmScanTools::cmdTextColour_Click()
{
    ChangeColour(true);
}

void frmScanTools::cmdBackColour_Click()
{
    ChangeColour(false);
}

// Rejects a colour equal to the other colour, does nothing when it is unchanged, writes the
// project setting and then calls ApplyColours. Example: with black text on white paper, choosing
// white for the text gives the "same colour as background" message and nothing changes.
void frmScanTools::ChangeColour(bool text)
{
    BusyCursor busy;
    const int own = text ? swatch(m_picText) : m_viewer.BackCol();
    QColor colour(ImageOps::rgbFromBgr(own));
    if (!prompter().chooseColour(QString(), colour))
        return;
    const int chosen = ImageOps::bgrFromRgb(colour.rgb());
    const int other = text ? m_viewer.BackCol() : m_viewer.TextCol();
    if (chosen == other) {
        AppMsgBox(text ? QStringLiteral("Can't change to same colour as background")
                       : QStringLiteral("Can't change to same colour as text"),
                  Prompter::Exclamation);
        return;
    }
    const int current = text ? m_viewer.TextCol() : m_viewer.BackCol();
    if (chosen == current)
        return;
    if (text)
        m_viewer.project().setScanTextColour(chosen);
    else
        m_viewer.project().setScanBackColour(chosen);
    if (!m_viewer.ApplyColours()) {
        // The picture kept its colours; so does the setting.
        if (text)
            m_viewer.project().setScanTextColour(current);
        else
            m_viewer.project().setScanBackColour(current);
        return;
    }
    // The swatch changes only after ApplyColours has succeeded.
    setSwatch(text ? m_picText : m_picBackGrnd, chosen);
}

void frmScanTools::cmdBlackWhite_Click()
{
    // Swatches and project are set first; if ApplyColours fails the swatches are re-read from the
    // viewer.
    setSwatch(m_picText, kBlack);
    setSwatch(m_picBackGrnd, kWhite);
    m_viewer.project().setScanBackColour(kWhite);
    m_viewer.project().setScanTextColour(kBlack);
    if (!m_viewer.ApplyColours()) {
        setSwatch(m_picText, m_viewer.TextCol());
        setSwatch(m_picBackGrnd, m_viewer.BackCol());
    }
}

void frmScanTools::cbNegate_Click()
{
    BusyCursor busy;
    const int paper = m_viewer.BackCol();
    const int ink = m_viewer.TextCol();
    // A 0 from BitsPerPixel is treated as 1 bit, and a 1-bit picture is simply negated.
    if (std::max(1, m_image->BitsPerPixel()) == 1) {
        m_image->Negate();
    } else {
        // Paper and ink are exchanged through a third colour that is neither.
        int t = ink == kBlue ? kYellow : kBlue;
        if (t == paper)
            t = kGreen;
        m_image->ReplaceColour(paper, t);
        m_image->ReplaceColour(ink, paper);
        m_image->ReplaceColour(t, ink);
    }
    // The swatches, the viewer and the project all take the exchanged paper and ink, whichever
    // path changed the picture.
    setSwatch(m_picBackGrnd, ink);
    m_viewer.setBackCol(ink);
    m_viewer.project().setScanBackColour(ink);
    setSwatch(m_picText, paper);
    m_viewer.setTextCol(paper);
    m_viewer.project().setScanTextColour(paper);
}

void frmScanTools::cmbRotate_Click()
{
    // Both rotate buttons are enabled once a non-blank amount is selected.
    const bool chosen = !m_cmbRotate->currentText().trimmed().isEmpty();
    m_RotateLeft->setEnabled(chosen);
    m_RotateRight->setEnabled(chosen);
}

void frmScanTools::RotateLeft_Click()
{
    // A positive angle; the cmbRotate tooltip says negative values turn the scan clockwise.
    m_viewer.doRotate(m_cmbRotate->currentText().trimmed().toFloat());
    // The swatches are re-read from the viewer after doRotate, which may have changed its colours.
    setSwatch(m_picText, m_viewer.TextCol());
    setSwatch(m_picBackGrnd, m_viewer.BackCol());
}

void frmScanTools::RotateRight_Click()
{
    // Same as RotateLeft with the angle negated, so choosing "2" rotates by -2.
    m_viewer.doRotate(-m_cmbRotate->currentText().trimmed().toFloat());
    setSwatch(m_picText, m_viewer.TextCol());
    setSwatch(m_picBackGrnd, m_viewer.BackCol());
}
