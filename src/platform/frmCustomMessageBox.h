#pragma once

#include "CustomBoxLayout.h"

#include <QDialog>
#include <QIcon>
#include <QList>

class QLabel;
class QPushButton;

// A question box whose buttons carry any captions the caller chooses (one to six), laid out from the
// lengths of the prompt and the captions. It ends only through one of its buttons: the title bar has no
// close button, and Alt+F4 or Esc without a "Cancel" button do nothing. Ctrl+Shift+left click on its
// background shows the prompt once more in a standard message box (to copy it), the box staying open.
//
// The program asks through Prompter::customBox (MyMsgBox); tests may build the box, Prepare it and show it
// non-modally.
class frmCustomMessageBox : public QDialog
{
    Q_OBJECT

public:
    // System icon numbers a box can show.
    enum Icon {
        NoIcon = 0,
        ErrorIcon = 32513,
        QuestionIcon = 32514,
        ExclamationIcon = 32515,
        InformationIcon = 32516
    };

    explicit frmCustomMessageBox(QWidget* parent = nullptr);

    // Lays the box out for a prompt (line breaks allowed), an icon number, a title (the application's
    // name when empty) and the captions, shown left to right. False, with nothing set up, for no captions
    // or more than six.
    bool Prepare(const QString& Prompt, int Img, const QString& Title, const QStringList& ButtonCaptions);
    // The caption of the button pressed, exactly as passed; "" while none has been.
    QString Result() const { return m_result; }
    // The layout Prepare computed.
    const CustomBoxLayout& Layout() const { return m_layout; }
    // The buttons in caption order (objects named "cmdButton").
    const QList<QPushButton*>& Buttons() const { return m_buttons; }

    // Shows the box modally and returns the caption pressed; "" without showing anything for no captions or
    // more than six. A busy mouse pointer gives way to the normal one while the box is open.
    static QString MyMsgBox(const QString& Prompt, int Img, const QString& Title,
                            const QStringList& ButtonCaptions, QWidget* parent = nullptr);

    // The message-box style word (Prompter) that shows the same icon as an icon number.
    static int StyleOfIcon(int Img);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

public Q_SLOTS:
    // Esc and the window system's close requests end nothing: only a button does.
    void reject() override;

private:
    void buttonClicked(int index);

    QLabel* m_label;
    QList<QPushButton*> m_buttons;
    QStringList m_captions;
    CustomBoxLayout m_layout;
    QString m_prompt;
    int m_img = 0;
    QIcon m_icon;
    QString m_result;
    bool m_finishing = false;
};
