/*
 * Gives the program its message, input, file, font, colour, popup and printer dialogs on the
 * desktop, each parented on the active window. prompter() returns the Prompter setPrompter
 * installed, otherwise a static DesktopPrompter. messageBox reads its style code in two parts: the
 * low four bits choose a button set and bits 0x70 choose the icon. It returns the answer code of
 * the button pressed. The help handler lives in a function-static and serves only inputBox boxes
 * that have a help topic.
 */
#include "DesktopPrompter.h"

#include "FontColourDialog.h"
#include "frmCustomMessageBox.h"
#include "frmPopup1.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

Prompter* g_installed = nullptr;

std::function<void(int)>& helpHandler()
{
    static std::function<void(int)> handler;
    return handler;
}

QWidget* parentWindow()
{
    // May be null when no window of the application is active, leaving the dialog without a
    // parent.
    return QApplication::activeWindow();
}

QMessageBox::Icon iconOf(int style)
{
    // Any icon bits other than the four known values give a box without an icon.
    switch (style & 0x70) {
    case Prompter::Critical:
        return QMessageBox::Critical;
    case Prompter::Question:
        return QMessageBox::Question;
    case Prompter::Exclamation:
        return QMessageBox::Warning;
    case Prompter::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

struct ButtonSet
{
    int buttons;
    QMessageBox::StandardButton standard[3];
    int answers[3];
};

// Buttons of each button-set code, with the answer code each one gives.
const ButtonSet kButtonSets[] = {
    {Prompter::OkOnly, {QMessageBox::Ok, QMessageBox::NoButton, QMessageBox::NoButton}, {1, 0, 0}},
    {Prompter::OkCancel, {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::NoButton}, {1, 2, 0}},
    {Prompter::YesNoCancel, {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, {6, 7, 2}},
    {Prompter::YesNo, {QMessageBox::Yes, QMessageBox::No, QMessageBox::NoButton}, {6, 7, 0}},
};

// The messages break their own lines; Qt's box would wrap any line wider than half the screen (at most 500
// pixels) again, splitting a sentence after a word or two. The box is made as wide as the widest line,
// within two thirds of the screen and within the width Qt allows a message box; longer lines wrap.
void keepLinesWhole(QMessageBox& box, const QString& prompt)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString& line : prompt.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    const QScreen* screen = box.screen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1200;
    // The icon, the spacing and the margins take the rest of the box's width.
    int besides = 0;
    if (QLayout* layout = box.layout()) {
        label->setWordWrap(false);
        layout->activate();
        // With wrapping off, the layout's minimum width less the label's own is the room the icon,
        // spacing and margins take.
        besides = qMax(0, layout->totalMinimumSize().width() - label->minimumSizeHint().width());
    }
    const int limit = DesktopPrompter::MessageTextWidthLimit(screenWidth, besides);
    // The widest line plus one average character, capped by the limit, so a longer line wraps.
    label->setMinimumWidth(qMin(widest + metrics.averageCharWidth(), limit));
}

} // namespace

int DesktopPrompter::MessageTextWidthLimit(int screenWidth, int besidesText)
{
    // Qt makes a message box no wider than this; what does not fit in it is cut off at its right edge.
    const int boxLimit = screenWidth <= 1024 ? screenWidth : qMin(screenWidth - 480, 1000);
    // For a 1920-pixel screen and 100 besides, boxLimit is min(1440, 1000) = 1000 and the result
    // is min(1280, 900) = 900. On an 800-pixel screen boxLimit is the whole screen, so the result
    // is min(533, 800 - besides).
    return qMax(0, qMin(screenWidth * 2 / 3, boxLimit - besidesText));
}

Prompter& prompter()
{
    static DesktopPrompter desktop;
    return g_installed ? *g_installed : desktop;
}

void setPrompter(Prompter* p)
{
    g_installed = p;
}

int DesktopPrompter::messageBox(const QString& prompt, int style, const QString& title)
{
    // A low nibble matching no set falls back to the first set, OK only.
    const ButtonSet* set = &kButtonSets[0];
    for (const ButtonSet& s : kButtonSets) {
        if (s.buttons == (style & 0x0F))
            set = &s;
    }
    QMessageBox box(iconOf(style), title, prompt, QMessageBox::NoButton, parentWindow());
    box.setTextFormat(Qt::PlainText);
    keepLinesWhole(box, prompt);
    QMessageBox::StandardButton buttons[3] = {};
    int count = 0;
    for (QMessageBox::StandardButton b : set->standard) {
        if (b != QMessageBox::NoButton)
            buttons[count++] = box.addButton(b) ? b : QMessageBox::NoButton;
    }
    // DefaultButton2 picks the second button only where there are at least two; otherwise the
    // first is the default.
    const int defaultIndex = (style & DefaultButton2) && count > 1 ? 1 : 0;
    box.setDefaultButton(buttons[defaultIndex]);
    box.exec();
    const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    for (int i = 0; i < count; ++i) {
        if (buttons[i] == clicked)
            return set->answers[i];
    }
    // Closed with Escape or the window's close button: Cancel where there is one, else the only answer.
    for (int i = 0; i < count; ++i) {
        if (set->answers[i] == Cancel)
            return Cancel;
    }
    // With no Cancel button, a one-button set gives its only answer, and a Yes/No box closed
    // without a choice gives NoAnswer.
    return count == 1 ? set->answers[0] : NoAnswer;
}

QString DesktopPrompter::customBox(const QString& prompt, int icon, const QString& title,
                                   const QStringList& captions)
{
    return frmCustomMessageBox::MyMsgBox(prompt, icon, title, captions, parentWindow());
}

void DesktopPrompter::setHelpHandler(std::function<void(int topic)> handler)
{
    helpHandler() = std::move(handler);
}

bool DesktopPrompter::inputBox(const QString& prompt, const QString& title, QString& text, int helpTopic)
{
    // Without a help topic, a plain Qt input box is used. Cancelling leaves text unchanged in both
    // branches.
    if (helpTopic <= 0) {
        bool ok = false;
        const QString answer =
            QInputDialog::getText(parentWindow(), title, prompt, QLineEdit::Normal, text, &ok);
        if (ok)
            text = answer;
        return ok;
    }
    // With a help topic: the same box with a Help button beside OK and Cancel.
    QDialog dialog(parentWindow());
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(prompt, &dialog);
    label->setTextFormat(Qt::PlainText);
    auto* edit = new QLineEdit(text, &dialog);
    // Selected, so typing replaces the starting text.
    edit->selectAll();
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, &dialog);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Help calls the installed handler, if any, and leaves the dialog open.
    QObject::connect(buttons, &QDialogButtonBox::helpRequested, &dialog, [helpTopic] {
        if (helpHandler())
            helpHandler()(helpTopic);
    });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    text = edit->text();
    return true;
}

bool DesktopPrompter::passwordBox(const QString& prompt, const QString& title, QString& text)
{
    bool ok = false;
    // The password box always starts empty, and text changes only on OK.
    const QString answer =
        QInputDialog::getText(parentWindow(), title, prompt, QLineEdit::Password, QString(), &ok);
    if (ok)
        text = answer;
    return ok;
}

QString DesktopPrompter::openFileName(const QString& title, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(parentWindow(), title, folder, filter);
}

QString DesktopPrompter::saveFileName(const QString& title, const QString& suggested, const QString& filter)
{
    // Overwrite confirmation is turned off, so any handling of an existing file is left to the
    // caller.
    return QFileDialog::getSaveFileName(parentWindow(), title, suggested, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString DesktopPrompter::folderName(const QString& title, const QString& folder)
{
    return QFileDialog::getExistingDirectory(parentWindow(), title, folder);
}

bool DesktopPrompter::chooseFont(const QString& title, QFont& font, QColor& colour)
{
    FontColourDialog dialog(font, colour, parentWindow());
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.chosenFont();
    colour = dialog.chosenColour();
    return true;
}

bool DesktopPrompter::chooseColour(const QString& title, QColor& colour)
{
    const QColor chosen = QColorDialog::getColor(colour, parentWindow(), title);
    // An invalid colour means the dialog was cancelled, and colour is left as it was.
    if (!chosen.isValid())
        return false;
    colour = chosen;
    return true;
}

int DesktopPrompter::popupBox(const QString& text, bool question, int labelColour)
{
    return frmPopup1::Ask(text, question, labelColour, parentWindow());
}

bool DesktopPrompter::choosePrinter(const QString& title, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parentWindow());
    dialog.setWindowTitle(title);
    // On acceptance the dialog has written its settings into printer.
    return dialog.exec() == QDialog::Accepted;
}
