/*
 * Builds and runs a modal box whose buttons carry caller-chosen captions, and returns the caption
 * pressed. Prepare measures the prompt and captions in the dialog's font, converts designed twips
 * places to pixels, passes those measures to LayOutCustomBox, and places the label and one button
 * per caption where the returned layout puts them; MyMsgBox wraps Prepare and exec. Closing is
 * gated: closeEvent refuses unless a button set m_finishing, reject does nothing, and Escape
 * clicks the layout's cancel button when there is one. Shift+Ctrl with a left click on an empty
 * spot repeats the prompt in an ordinary message box through the prompter.
 */
#include "frmCustomMessageBox.h"

#include "Prompter.h"
#include "Screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include <cmath>

namespace {

// The box's background, also the label's: light cyan (stored BGR &HFFFFC0).
const QColor BoxBackColour(192, 255, 255);
// Designed places in twips: the label's top, the first button's left and height.
constexpr int DesignLabelTop = 120;
constexpr int DesignButtonLeft = 120;
constexpr int DesignButtonHeight = 375;

// Links an icon number to the Qt standard pixmap drawn and to the style word used when the prompt
// is shown again.
struct IconEntry
{
    int img;
    QStyle::StandardPixmap pixmap;
    int style;
};

const IconEntry kIcons[] = {
    {frmCustomMessageBox::ErrorIcon, QStyle::SP_MessageBoxCritical, Prompter::Critical},
    {frmCustomMessageBox::QuestionIcon, QStyle::SP_MessageBoxQuestion, Prompter::Question},
    {frmCustomMessageBox::ExclamationIcon, QStyle::SP_MessageBoxWarning, Prompter::Exclamation},
    {frmCustomMessageBox::InformationIcon, QStyle::SP_MessageBoxInformation, Prompter::Information},
};

// An unknown number gives null: no icon is drawn and the style word is OkOnly.
const IconEntry* iconEntry(int img)
{
    for (const IconEntry& e : kIcons) {
        if (e.img == img)
            return &e;
    }
    return nullptr;
}

int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    // Splits on LF only, which is why Prepare turns CR LF into LF first.
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Breaks a caption at spaces so that each line fits the width; a single long word stays whole.
QString wrapCaption(const QFontMetrics& metrics, const QString& caption, int width)
{
    // A caption that already fits is returned untouched.
    if (metrics.horizontalAdvance(caption) <= width)
        return caption;
    QStringList lines;
    QString line;
    for (const QString& word : caption.split(QLatin1Char(' '))) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A word never starts a new line while the current one is empty, so a first word wider
        // than the room stays whole. Example: if "Save all" fits but "Save all files" does not,
        // the result is "Save all" then "files".
        if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
            lines.append(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    lines.append(line);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint asks for a title bar with no close, minimize or
// maximize buttons.
frmCustomMessageBox::frmCustomMessageBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("frmCustomMessageBox"));
    setModal(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, BoxBackColour);
    setPalette(palette);
    setAutoFillBackground(true);
    m_label->setObjectName(QStringLiteral("lblCaption"));
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setTextFormat(Qt::PlainText);
}

bool frmCustomMessageBox::Prepare(const QString& Prompt, int Img, const QString& Title,
                                  const QStringList& ButtonCaptions)
{
    m_img = Img;
    // Zero or more than six captions return false before anything is shown, and MyMsgBox then
    // returns an empty string.
    if (ButtonCaptions.isEmpty() || ButtonCaptions.size() > 6)
        return false;
    // An empty title falls back to the application name.
    setWindowTitle(Title.isEmpty() ? QApplication::applicationName() : Title);

    const QFontMetrics metrics(font());
    // The converted text is used for measuring and the label, while m_prompt keeps the caller's
    // text for the Shift+Ctrl repeat.
    const QString prompt = QString(Prompt).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    CustomBoxMeasures m;
    m.promptWidth = widestLine(metrics, prompt);
    // Line height times the line count: three lines at 16 pixels give 48.
    m.promptHeight = metrics.height() * int(prompt.count(QLatin1Char('\n')) + 1);
    for (const QString& caption : ButtonCaptions)
        m.captionWidth = qMax(m.captionWidth, metrics.horizontalAdvance(caption));
    m.captionLineHeight = metrics.height();
    const IconEntry* icon = iconEntry(Img);
    m.hasIcon = icon != nullptr;
    // At 96 dpi, 120 twips give 8 pixels and 375 give 25.
    m.labelTop = ::screen().twipsToPixelsY(DesignLabelTop);
    m.buttonLeft = ::screen().twipsToPixelsX(DesignButtonLeft);
    m.buttonHeight = ::screen().twipsToPixelsY(DesignButtonHeight);
    m_layout = LayOutCustomBox(ButtonCaptions, m);

    m_prompt = Prompt;
    m_captions = ButtonCaptions;
    // Only a prompt too wide for the box wraps; otherwise the label is exactly as wide as its widest line.
    m_label->setWordWrap(m_layout.label.width() < m.promptWidth);
    m_label->setGeometry(m_layout.label);
    m_label->setText(prompt);
    // The icon comes from the current style; with no table entry it stays null and paintEvent
    // draws nothing.
    m_icon = icon ? style()->standardIcon(icon->pixmap, nullptr, this) : QIcon();
    setFixedSize(m_layout.windowWidth, m_layout.clientHeight);

    // Prepare can run again on the same box, so the earlier buttons are deleted before new ones
    // are made.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (int q = 0; q < ButtonCaptions.size(); ++q) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("cmdButton"));
        button->setProperty("Index", q);
        // Indexed by caption position, so the layout must hold one rectangle per caption.
        const QRect& place = m_layout.buttons.at(q);
        button->setText(wrapCaption(metrics, ButtonCaptions.at(q), place.width() - 6));
        button->setGeometry(place);
        // Enter presses only the default button, never the one that happens to have the focus.
        button->setAutoDefault(false);
        button->setDefault(q == m_layout.defaultButton);
        // q is captured by value, so each button reports its own index.
        connect(button, &QPushButton::clicked, this, [this, q] { buttonClicked(q); });
        m_buttons.append(button);
    }
    // Cleared so a repeated Prepare starts with no answer and closing refused again.
    m_result.clear();
    m_finishing = false;
    return true;
}

QString frmCustomMessageBox::MyMsgBox(const QString& Prompt, int Img, const QString& Title,
                                      const QStringList& ButtonCaptions, QWidget* parent)
{
    frmCustomMessageBox box(parent);
    if (!box.Prepare(Prompt, Img, Title, ButtonCaptions))
        return QString();
    // Over a busy cursor an arrow is pushed so the buttons can be aimed at, then popped to bring
    // the busy cursor back.
    const bool busy = QGuiApplication::overrideCursor() != nullptr;
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    box.exec();
    if (busy)
        QGuiApplication::restoreOverrideCursor();
    return box.Result();
}

int frmCustomMessageBox::StyleOfIcon(int Img)
{
    const IconEntry* icon = iconEntry(Img);
    // Icon numbers without an entry add no icon bits to the style word.
    return icon ? icon->style : Prompter::OkOnly;
}

void frmCustomMessageBox::buttonClicked(int index)
{
    // value() gives an empty string for an index outside the captions.
    m_result = m_captions.value(index);
    // Set before done so that a close event reaching closeEvent during done is accepted.
    m_finishing = true;
    done(QDialog::Accepted);
}

void frmCustomMessageBox::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (m_icon.isNull())
        return;
    QPainter painter(this);
    m_icon.paint(&painter,
                 QRect(CustomBoxIconOffset, CustomBoxIconOffset, CustomBoxIconSize, CustomBoxIconSize));
}

void frmCustomMessageBox::mousePressEvent(QMouseEvent* event)
{
    // Both Shift and Ctrl must be held; other modifiers are allowed because of the mask.
    const Qt::KeyboardModifiers both = Qt::ShiftModifier | Qt::ControlModifier;
    if (event->button() == Qt::LeftButton && (event->modifiers() & both) == both &&
        !childAt(event->position().toPoint())) {
        // The caller's prompt again, with the style word matching the icon and the box's title.
        prompter().messageBox(m_prompt, StyleOfIcon(m_img), windowTitle());
        return;
    }
    QDialog::mousePressEvent(event);
}

void frmCustomMessageBox::keyPressEvent(QKeyEvent* event)
{
    // Escape with any modifier goes to the base class; with no cancel button, a plain Escape is
    // swallowed.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Clicking runs the same path as the mouse, so the answer is that button's caption.
        if (m_layout.cancelButton >= 0)
            m_buttons.at(m_layout.cancelButton)->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmCustomMessageBox::closeEvent(QCloseEvent* event)
{
    // Only closes started by buttonClicked go through; the title bar or window manager cannot end
    // the box.
    if (m_finishing)
        event->accept();
    else
        event->ignore();
}

// Left empty so the routes the base class sends through reject cannot end the box; only done from
// a button does.
void frmCustomMessageBox::reject() {}
