#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The results window: a result line, a fixed note and an information text from the server (or a save's
// findings), closed with its "Click Here" button. Every text is shown as plain text.
class frmMessage : public QWidget
{
    Q_OBJECT
public:
    explicit frmMessage(QWidget* owner = nullptr);

    // Kept, trimmed, for the result line.
    void setResultText(const QString& sText);
    // Kept unchanged for the information box.
    void setInfoText(const QString& sText);
    // Shows the kept texts.
    void FlashIt();
    // Lays the window out for a save's findings: caption "Save Results", no fixed note, a result line of
    // twice the height.
    void UseForSaveReport();
    // Gives the focus to "Click Here".
    void FocusButton();

    // Closes every results window that is open.
    static void CloseAll();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* lbResult = nullptr;
    QLabel* lbFixedText = nullptr;
    QPlainTextEdit* txInfo = nullptr;
    QPushButton* Command1 = nullptr;
    QString m_result;
    QString m_info;
};
