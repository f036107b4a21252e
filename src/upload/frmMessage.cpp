/*
 * A fixed-size results dialog with a result line, a fixed note, a read-only scrolling information
 * box and one button that closes it. Callers store texts with setResultText and setInfoText, then
 * call FlashIt to put them on screen. UseForSaveReport changes the layout for a save's findings.
 * The window deletes itself when closed, and CloseAll closes every open instance.
 */
#include "frmMessage.h"

#include "CommonRoutines.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Converts a rectangle in twips to pixels; horizontal values pass 0 to fTwipsToPixels and vertical
// ones pass 1.
QRect pixels(int left, int top, int width, int height)
{
    return QRect(fTwipsToPixels(left, 0), fTwipsToPixels(top, 1), fTwipsToPixels(width, 0),
                 fTwipsToPixels(height, 1));
}

} // namespace

frmMessage::frmMessage(QWidget* owner)
    : QWidget(owner,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmMessage"));
    // Closing the window, whether by its button, by Return or by CloseAll, also destroys it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Quillo - File Upload"));
    setFixedSize(pixels(0, 0, 6105, 3960).size());

    lbResult = new QLabel(this);
    lbResult->setObjectName(QStringLiteral("lbResult"));
    lbResult->setTextFormat(Qt::PlainText);
    lbResult->setAlignment(Qt::AlignCenter);
    lbResult->setWordWrap(true);
    // The light cyan Window colour shows only because autoFillBackground is on.
    lbResult->setAutoFillBackground(true);
    QPalette pal = lbResult->palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xFF));
    lbResult->setPalette(pal);
    QFont bold(QStringLiteral("Times New Roman"), 10);
    bold.setBold(true);
    lbResult->setFont(bold);
    lbResult->setGeometry(pixels(120, 60, 5790, 510));

    lbFixedText = new QLabel(this);
    lbFixedText->setObjectName(QStringLiteral("lbFixedText"));
    lbFixedText->setTextFormat(Qt::PlainText);
    lbFixedText->setAlignment(Qt::AlignCenter);
    lbFixedText->setWordWrap(true);
    lbFixedText->setFrameShape(QFrame::Box);
    lbFixedText->setText(
        QStringLiteral("The Information message shown below was received from Rolvane.  Please "
                       "read it and then click the button at the bottom of this form."));
    lbFixedText->setGeometry(pixels(120, 600, 5790, 465));

    txInfo = new QPlainTextEdit(this);
    txInfo->setObjectName(QStringLiteral("txInfo"));
    txInfo->setReadOnly(true);
    txInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txInfo->setGeometry(pixels(120, 1080, 5790, 2295));

    Command1 = new QPushButton(QStringLiteral("Click Here"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Default and autoDefault together make this the button that Return presses when the focus is
    // in the dialog.
    Command1->setDefault(true);
    Command1->setAutoDefault(true);
    Command1->setGeometry(pixels(1882, 3510, 2340, 345));
    // Because of WA_DeleteOnClose, this click destroys the window as well as closing it.
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    // "Click Here" holds the window's keyboard focus from the start.
    setFocusProxy(Command1);
    Command1->setFocus();
}

void frmMessage::keyPressEvent(QKeyEvent* event)
{
    // The default button: Return or Enter anywhere in the window presses "Click Here".
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // KeypadModifier is masked out, so keypad Enter counts too; with Shift, Ctrl or Alt held,
        // the key goes on to QWidget.
        Command1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmMessage::setResultText(const QString& sText)
{
    // Example: "  Upload Ok \r\n" is stored as "Upload Ok".
    m_result = sText.trimmed();
}

void frmMessage::setInfoText(const QString& sText)
{
    // The line ends are kept as they came until FlashIt converts them.
    m_info = sText;
}

void frmMessage::FlashIt()
{
    // The setters change nothing on screen; only this call shows what they stored.
    lbResult->setText(m_result);
    // Line ends as the server sent them: CR LF shows as one line break.
    QString info = m_info;
    // Only CR LF pairs are converted; a lone CR is left as it is.
    info.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txInfo->setPlainText(info);
}

void frmMessage::UseForSaveReport()
{
    lbFixedText->hide();
    // Doubles the current height, so every further call doubles it again.
    lbResult->resize(lbResult->width(), lbResult->height() * 2);
    setWindowTitle(QStringLiteral("Save Results"));
}

void frmMessage::FocusButton()
{
    Command1->setFocus();
}

void frmMessage::CloseAll()
{
    // qobject_cast picks out the frmMessage windows among all top-level widgets; closing each one
    // also deletes it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<frmMessage*>(w))
            w->close();
    }
}
