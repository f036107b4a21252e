#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The big-text notice and question window: a red (or other coloured) label in large type over a row of
// buttons, centred on the screen, with no title bar buttons. As a notice it shows "OK"; as a question
// "Yes" (default) and "No" (cancel). Y and N answer in both forms; Enter and Escape press the default and
// cancel buttons of a question and close a notice.
//
// The program asks through Prompter::popupBox; tests may build the window, Prepare it and show it
// non-modally.
class frmPopup1 : public QDialog
{
    Q_OBJECT

public:
    // The label's colour as loaded (red), and the teal the scan question uses; blue-green-red values.
    static constexpr int NoticeColour = 0x0000FF;
    static constexpr int TealColour = 0xC0C000;

    explicit frmPopup1(QWidget* parent = nullptr);

    // Sets the text and the form: a question (Yes and No) or a notice (OK); labelColour is blue-green-red.
    void Prepare(const QString& text, bool question, int labelColour = NoticeColour);
    // Prompter::Yes, Prompter::No or Prompter::Ok once answered; Prompter::NoAnswer before.
    int Answer() const { return m_answer; }

    // Shows the window modally and returns its answer.
    static int Ask(const QString& text, bool question, int labelColour, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void answer(int code);

    QLabel* m_Label1 = nullptr;
    QPushButton* m_PopYes = nullptr;
    QPushButton* m_Command1 = nullptr;
    QPushButton* m_PopNo = nullptr;
    bool m_question = false;
    int m_answer = 0;
};
