/*
 * Builds and runs the big-text notice and question window. The constructor lays out a framed label
 * over three fixed-size buttons, Prepare picks which buttons show and what colour the label is,
 * and Ask runs the window modally. Every way of answering (a button, Y, N, Enter or Escape) goes
 * through answer(), which records the code before done() ends the dialog. closeEvent and reject
 * refuse to close while the answer is still Prompter::NoAnswer, so the window ends only once it
 * has been answered.
 */
#include "frmPopup1.h"

#include "Prompter.h"
#include "Screen.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Takes a blue-green-red integer: the low byte is red, the next is green and the third is blue.
// For example, 0x0000FF gives pure red and 0xC0C000 gives (0, 192, 192).
QColor fromBgr(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Focus never makes a button the default; only Prepare makes one the default, and only Yes.
    b->setAutoDefault(false);
    b->setFixedSize(::screen().twipsToPixelsX(1095), ::screen().twipsToPixelsY(375));
    b->setStyleSheet(QStringLiteral("background-color: #FFC0C0;"));
    return b;
}

} // namespace

// CustomizeWindowHint without any button hints asks for a title bar with no buttons.
frmPopup1::frmPopup1(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmPopup1"));
    setWindowTitle(QString());
    // The window's white palette colour only paints because the background is auto-filled.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFixedSize(::screen().twipsToPixelsX(4680), ::screen().twipsToPixelsY(1995));

    // The label sits in a yellow frame.
    auto* frame = new QFrame(this);
    frame->setStyleSheet(QStringLiteral("QFrame#Frame { border: 2px solid yellow; }"));
    frame->setObjectName(QStringLiteral("Frame"));
    m_Label1 = new QLabel(frame);
    m_Label1->setObjectName(QStringLiteral("Label1"));
    m_Label1->setAlignment(Qt::AlignCenter);
    m_Label1->setWordWrap(true);
    // Auto-filling is needed so that the Window colour Prepare sets shows behind the text.
    m_Label1->setAutoFillBackground(true);
    m_Label1->setFont(QFont(QStringLiteral("Times New Roman"), 16));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(2, 2, 2, 2);
    frameLayout->addWidget(m_Label1);

    m_PopYes = makeButton(this, "PopYes", QStringLiteral("Yes"));
    m_Command1 = makeButton(this, "Command1", QStringLiteral("OK"));
    m_PopNo = makeButton(this, "PopNo", QStringLiteral("No"));
    // Each button answers with its own Prompter code, the same path the keys use.
    connect(m_PopYes, &QPushButton::clicked, this, [this] { answer(Prompter::Yes); });
    connect(m_Command1, &QPushButton::clicked, this, [this] { answer(Prompter::Ok); });
    connect(m_PopNo, &QPushButton::clicked, this, [this] { answer(Prompter::No); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_PopYes);
    buttons->addWidget(m_Command1);
    buttons->addWidget(m_PopNo);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    // Starts in notice form with an empty label and the answer reset, so a window shown without
    // Prepare is still consistent.
    Prepare(QString(), false);
}

// Resets the answer, so an answered window can be prepared and shown again. A question shows Yes
// and No with Yes as default; a notice shows only OK and has no default button.
void frmPopup1::Prepare(const QString& text, bool question, int labelColour)
{
    m_question = question;
    m_answer = Prompter::NoAnswer;
    m_Label1->setText(text);
    QPalette pal = m_Label1->palette();
    pal.setColor(QPalette::Window, fromBgr(labelColour));
    m_Label1->setPalette(pal);
    m_PopYes->setVisible(question);
    m_PopNo->setVisible(question);
    m_Command1->setVisible(!question);
    m_PopYes->setDefault(question);
    (question ? m_PopYes : m_Command1)->setFocus();
}

// The box lives on the stack and its answer is read after exec returns, not from exec's return
// value.
int frmPopup1::Ask(const QString& text, bool question, int labelColour, QWidget* parent)
{
    frmPopup1 box(parent);
    box.Prepare(text, question, labelColour);
    box.exec();
    // A window closed some other way answers as its cancel button would.
    if (box.Answer() == Prompter::NoAnswer)
        return question ? Prompter::No : Prompter::Ok;
    return box.Answer();
}

void frmPopup1::keyPressEvent(QKeyEvent* e)
{
    // Upper-casing makes y and Y the same key. Y and N answer in notice form too, even though
    // their buttons are hidden there.
    const QString typed = e->text().toUpper();
    if (typed == QLatin1String("Y")) {
        answer(Prompter::Yes);
    } else if (typed == QLatin1String("N")) {
        answer(Prompter::No);
    } else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        answer(m_question ? Prompter::Yes : Prompter::Ok);
    } else if (e->key() == Qt::Key_Escape) {
        // Escape is handled here, so it never reaches QDialog's own reject path.
        answer(m_question ? Prompter::No : Prompter::Ok);
    } else {
        // Any other key goes to QDialog unchanged and is not accepted here.
        QDialog::keyPressEvent(e);
        return;
    }
    e->accept();
}

void frmPopup1::closeEvent(QCloseEvent* e)
{
    // No close box: only an answer closes the window.
    if (m_answer == Prompter::NoAnswer)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

// Esc and other reject calls do nothing until an answer has been recorded.
void frmPopup1::reject()
{
    if (m_answer != Prompter::NoAnswer)
        QDialog::reject();
}

void frmPopup1::answer(int code)
{
    // Stored before done() ends exec, so Answer() already holds the code when Ask reads it.
    m_answer = code;
    done(code);
}
