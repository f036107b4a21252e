/*
 * Drives DesktopPrompter's message box, custom box and input box from inside their own modal
 * loops, then checks what each box showed and what the call returned. Each test creates a driver
 * before the blocking prompter call. The driver's 5 ms timer polls the active modal widget. Once a
 * box of the expected type is visible, the driver stops polling, records the box's buttons, icon,
 * default, title and text, arms a five-second close, and then clicks a button or sends keys. The
 * record is read only after the prompter call returns. One test checks the width-limit arithmetic
 * alone, without opening a box.
 */
#include "DesktopPrompter.h"
#include "TestRegistry.h"
#include "frmCustomMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// What the test does with the box once it shows: click a button, or press a key.
enum Action { PressEscape = -1, PressReturn = -2, PressReturnThenEscape = -3 };

// Everything a BoxDriver notes about the one message box it handled; seen stays false when no box
// appeared, and tests check it before trusting the other fields.
struct SeenBox
{
    bool seen = false;
    int buttons = 0; // QMessageBox::StandardButtons of a message box
    QStringList captions;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString defaultCaption;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
};

// Watches for the modal message box a prompter opens, notes what it shows and hands it to act, which must
// close it. A box still open after five seconds is closed, so a fault never hangs the test run.
class BoxDriver
{
public:
    // Polling starts in the constructor, so the driver must exist before the blocking prompter
    // call; the timer then fires inside the box's modal event loop.
    explicit BoxDriver(std::function<void(QMessageBox*)> act) : m_act(std::move(act))
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            // The cast yields null for any modal widget that is not a QMessageBox, so other
            // dialogs are skipped until a message box is up.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Once a box has been recorded, no later box is handled, so only the first box a call
            // opens is noted and answered.
            if (!box || !box->isVisible() || seen.seen)
                return;
            // Stopped before act runs, so the keys and clicks act sends cannot start a second
            // round of noting.
            m_poll.stop();
            note(box);
            // The box is the timer's context, so the close is dropped if the box is destroyed
            // first; otherwise done(0) ends the modal loop, and the test fails on its checks
            // instead of hanging.
            QTimer::singleShot(5000, box, [box] { box->done(0); });
            m_act(box);
        });
        m_poll.start();
    }

    SeenBox seen;

private:
    // Records the box as it first appears, before act changes anything; captions keep the order
    // box->buttons() gives.
    void note(QMessageBox* box)
    {
        seen.seen = true;
        seen.buttons = int(box->standardButtons());
        for (QAbstractButton* b : box->buttons())
            seen.captions.append(b->text());
        seen.icon = box->icon();
        // Empty when the box has no default button, so a row expecting a default fails its
        // comparison.
        seen.defaultCaption = box->defaultButton() ? box->defaultButton()->text() : QString();
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.format = box->textFormat();
    }

    std::function<void(QMessageBox*)> m_act;
    QTimer m_poll;
};

// Negative actions send Escape or Return to the box. A non-empty caption clicks the first button
// with exactly that text. Otherwise action is read as a QMessageBox::StandardButton, and that
// button is clicked if the box has one. When nothing matches, the box stays open until the
// driver's five-second close.
void perform(QMessageBox* box, int action, const QString& caption = QString())
{
    if (action == PressEscape) {
        QTest::keyClick(box, Qt::Key_Escape);
    } else if (action == PressReturn) {
        QTest::keyClick(box, Qt::Key_Return);
    } else if (!caption.isEmpty()) {
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == caption) {
                b->click();
                return;
            }
        }
    } else if (QAbstractButton* b = box->button(QMessageBox::StandardButton(action))) {
        b->click();
    }
}

// icon is a flag set in note from where the caption label is laid out, not from a pixmap.
struct SeenCustomBox
{
    bool seen = false;
    QStringList captions;
    bool icon = false;
    QString defaultCaption;
    QString title;
    QString text;
};

// Watches for the custom box a prompter opens modally, notes what it shows and answers it: a click on a
// caption, or keys to the button that has the focus. A box still open after five seconds is closed.
class CustomBoxDriver
{
public:
    // action uses the same negative key codes as perform; any other value clicks, with real mouse
    // events, each button whose text equals caption.
    CustomBoxDriver(int action, const QString& caption)
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this, action, caption] {
            auto* box = qobject_cast<frmCustomMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || seen.seen)
                return;
            m_poll.stop();
            note(box);
            QTimer::singleShot(5000, box, [box] { box->done(0); });
            // Keys go to the focused widget so they reach the button that has focus, as a user's
            // key press would; the box itself is used when nothing has focus.
            QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : box;
            // With PressReturnThenEscape, Return is sent first and Escape only if the box is still
            // visible. A row expecting "Cancel" therefore proves that Return did not answer the
            // first caption.
            if (action == PressEscape || action == PressReturnThenEscape) {
                if (action == PressReturnThenEscape)
                    QTest::keyClick(keys, Qt::Key_Return);
                if (box->isVisible())
                    QTest::keyClick(keys, Qt::Key_Escape);
            } else if (action == PressReturn) {
                QTest::keyClick(keys, Qt::Key_Return);
            } else {
                // A caption that matches no button clicks nothing, and the box waits for the
                // five-second close.
                for (QPushButton* b : box->Buttons()) {
                    if (b->text() == caption)
                        QTest::mouseClick(b, Qt::LeftButton);
                }
            }
        });
        m_poll.start();
    }

    SeenCustomBox seen;

private:
    // defaultCaption ends up as the last button reporting isDefault, and is empty when none does.
    void note(frmCustomMessageBox* box)
    {
        seen.seen = true;
        for (QPushButton* b : box->Buttons()) {
            seen.captions.append(b->text());
            if (b->isDefault())
                seen.defaultCaption = b->text();
        }
        // Judged from the layout: true only when the caption label's left edge is exactly 52.
        seen.icon = box->Layout().label.left() == 52;
        seen.title = box->windowTitle();
        // The text comes from the child named lblCaption; a box without it records an empty text,
        // which fails the text check.
        auto* label = box->findChild<QLabel*>(QStringLiteral("lblCaption"));
        seen.text = label ? label->text() : QString();
    }

    QTimer m_poll;
};

} // namespace

class TestDesktopPrompter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messageBoxStyles_data();
    void messageBoxStyles();
    void customBox_data();
    void customBox();
    void customBoxWithoutButtonsShowsNothing();
    void textsAreNeverMarkup();
    void linesBrokenByTheCallerStayWhole();
    void messageTextFitsTheBoxQtAllows_data();
    void messageTextFitsTheBoxQtAllows();
    void inputBoxWithHelpTopic_data();
    void inputBoxWithHelpTopic();
};

// Each row gives the style passed in, the standard buttons and icon the box must show, the
// expected default, what the driver does, and the number messageBox must return. For example,
// style 1 + 16 expects OK and Cancel with the Critical icon, and clicking Cancel must return 2.
void TestDesktopPrompter::messageBoxStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("answer");

    const int ok = QMessageBox::Ok;
    const int cancel = QMessageBox::Cancel;
    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;
    QTest::newRow("OK only, Escape") << 0 << ok << int(QMessageBox::NoIcon) << ok << int(PressEscape) << 1;
    QTest::newRow("OK only, information, Return")
        << 64 << ok << int(QMessageBox::Information) << ok << int(PressReturn) << 1;
    QTest::newRow("OK and Cancel, stop icon, Cancel clicked")
        << 1 + 16 << (ok | cancel) << int(QMessageBox::Critical) << ok << cancel << 2;
    QTest::newRow("OK and Cancel, Escape")
        << 1 + 48 << (ok | cancel) << int(QMessageBox::Warning) << ok << int(PressEscape) << 2;
    QTest::newRow("Yes, No, Cancel; second default; Return")
        << 3 + 32 + 256 << (yes | no | cancel) << int(QMessageBox::Question) << no << int(PressReturn) << 7;
    QTest::newRow("Yes, No, Cancel; Escape")
        << 3 + 32 << (yes | no | cancel) << int(QMessageBox::Question) << yes << int(PressEscape) << 2;
    QTest::newRow("Yes and No, exclamation, Yes clicked")
        << 4 + 48 << (yes | no) << int(QMessageBox::Warning) << yes << yes << 6;
    QTest::newRow("Yes and No, second default, Return")
        << 4 + 32 + 256 << (yes | no) << int(QMessageBox::Question) << no << int(PressReturn) << 7;
    // Escape on a Yes/No box answers 7, the same number as clicking No in the row above.
    QTest::newRow("Yes and No, Escape answers No")
        << 4 + 64 << (yes | no) << int(QMessageBox::Information) << yes << int(PressEscape) << 7;
    QTest::newRow("second default with one button keeps OK")
        << 0 + 256 << ok << int(QMessageBox::NoIcon) << ok << int(PressReturn) << 1;
}

// The default is compared by caption against a fresh QMessageBox's caption for that standard
// button, so the check holds in any language Qt is translated to.
void TestDesktopPrompter::messageBoxStyles()
{
    QFETCH(int, style);
    QFETCH(int, buttons);
    QFETCH(int, icon);
    QFETCH(int, defaultButton);
    QFETCH(int, action);
    QFETCH(int, answer);

    // The driver is built before messageBox so that its timer is already running when the modal
    // loop starts.
    DesktopPrompter prompter;
    BoxDriver driver([action](QMessageBox* box) { perform(box, action); });
    QCOMPARE(prompter.messageBox("Save the batch?", style, "Quillo"), answer);
    QVERIFY(driver.seen.seen);
    QCOMPARE(driver.seen.buttons, buttons);
    QCOMPARE(int(driver.seen.icon), icon);
    QMessageBox reference;
    QCOMPARE(driver.seen.defaultCaption,
             reference.addButton(QMessageBox::StandardButton(defaultButton))->text());
    QCOMPARE(driver.seen.title, QString("Quillo"));
    QCOMPARE(driver.seen.text, QString("Save the batch?"));
}

// iconNumber is passed straight to customBox, and icon says whether the box must show one; only
// the row passing 0 expects none. Action 0 together with a click caption means click that caption.
void TestDesktopPrompter::customBox_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("iconNumber");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<QString>("defaultCaption");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("click");
    QTest::addColumn<QString>("answer");

    QTest::newRow("question, second caption clicked")
        << QStringList{"Open It", "Delete It"} << 32514 << true << QString() << 0 << "Delete It"
        << "Delete It";
    QTest::newRow("Cancel answers Escape") << QStringList{"Upload File", "Cancel"} << 32514 << true
                                           << QString() << int(PressEscape) << QString() << "Cancel";
    // The first caption never becomes the default: Return leaves the box open.
    QTest::newRow("Ok first is no default") << QStringList{"Ok", "Cancel"} << 32516 << true << QString()
                                            << int(PressReturnThenEscape) << QString() << "Cancel";
    // Yes comes second in the list yet is the default, so Return answers "Yes".
    QTest::newRow("Yes is the default, error icon")
        << QStringList{"No", "Yes"} << 32513 << true << "Yes" << int(PressReturn) << QString() << "Yes";
    QTest::newRow("exclamation") << QStringList{"Use Existing Rows", "Insert New Rows"} << 32515 << true
                                 << QString() << 0 << "Use Existing Rows"
                                 << "Use Existing Rows";
    QTest::newRow("no icon") << QStringList{"A"} << 0 << false << QString() << 0 << "A"
                             << "A";
}

// The title is passed empty, and the captions must appear on the box in the order given.
void TestDesktopPrompter::customBox()
{
    QFETCH(QStringList, captions);
    QFETCH(int, iconNumber);
    QFETCH(bool, icon);
    QFETCH(QString, defaultCaption);
    QFETCH(int, action);
    QFETCH(QString, click);
    QFETCH(QString, answer);

    DesktopPrompter prompter;
    CustomBoxDriver driver(action, click);
    QCOMPARE(prompter.customBox("A file with that name already exists.", iconNumber, QString(), captions),
             answer);
    QVERIFY(driver.seen.seen);
    QCOMPARE(driver.seen.captions, captions);
    QCOMPARE(driver.seen.icon, icon);
    QCOMPARE(driver.seen.defaultCaption, defaultCaption);
    QCOMPARE(driver.seen.text, QString("A file with that name already exists."));
    // A box given no title shows the program's name.
    QCOMPARE(driver.seen.title, QCoreApplication::applicationName());
}

// Neither an empty caption list nor a seven-caption list may open a box. If one did open, the
// driver would click caption "1", and the call would return "1" instead of an empty text.
void TestDesktopPrompter::customBoxWithoutButtonsShowsNothing()
{
    DesktopPrompter prompter;
    CustomBoxDriver driver(0, "1");
    QCOMPARE(prompter.customBox("x", 0, "Quillo", {}), QString());
    QCOMPARE(prompter.customBox("x", 0, "Quillo", {"1", "2", "3", "4", "5", "6", "7"}), QString());
    // Gives the 5 ms poll a few turns, so that a box opened without blocking would still be
    // noticed.
    QTest::qWait(20);
    QVERIFY(!driver.seen.seen);
}

// A box may quote what a server or a file said: markup in it is shown as typed, never rendered.
void TestDesktopPrompter::textsAreNeverMarkup()
{
    const QString text = QStringLiteral("<b>Rolvane</b> said <a href=\"x\">this</a>");
    DesktopPrompter prompter;
    BoxDriver driver([](QMessageBox* box) { perform(box, QMessageBox::Ok); });
    prompter.messageBox(text, 0, "Quillo");
    QVERIFY(driver.seen.seen);
    // Qt::AutoText would let the box guess rich text from the tags, so the format must be exactly
    // PlainText.
    QCOMPARE(driver.seen.format, Qt::PlainText);
    QCOMPARE(driver.seen.text, text);
}

// Messages break their own lines. One wider than half the screen is shown whole, not wrapped after a word
// or two into a ragged column.
// Qt never makes a message box wider than screen width - 480 (at most 1000) on a screen wider than 1024
// pixels: text kept wider than that was cut off at the box's right edge, as the long lines of the question
// before switching to another data folder were on a 1280-pixel screen.
void TestDesktopPrompter::messageTextFitsTheBoxQtAllows_data()
{
    QTest::addColumn<int>("screenWidth");
    // Widths up to 1024 take the whole-screen branch of the Qt limit; wider ones take width - 480,
    // capped at 1000.
    for (int width : {640, 800, 1024, 1280, 1366, 1600, 1920, 2560})
        QTest::newRow(qPrintable(QString::number(width))) << width;
}

void TestDesktopPrompter::messageTextFitsTheBoxQtAllows()
{
    QFETCH(int, screenWidth);
    const int besides = 90; // icon, spacing and margins
    // For example, 1280 gives 800, 1600 gives 1120 capped to 1000, and 800 gives 800.
    const int qtBoxLimit = screenWidth <= 1024 ? screenWidth : qMin(screenWidth - 480, 1000);
    const int limit = DesktopPrompter::MessageTextWidthLimit(screenWidth, besides);
    QVERIFY2(
        limit + besides <= qtBoxLimit,
        qPrintable(
            QStringLiteral("text %1 px in a box of at most %2 px").arg(limit + besides).arg(qtBoxLimit)));
    // Worked at 1920: the Qt box allows 1000, so limit can be at most 910; two thirds is 1280; the
    // lower bound is min(960, 500) - 90 = 410. The limit must therefore fall in 410..910.
    QVERIFY(limit <= screenWidth * 2 / 3);
    // Still wider than the half screen at which Qt itself would wrap.
    QVERIFY(limit >= qMin(screenWidth / 2, 500) - besides);
}

// Builds one middle line a little wider than half the screen, wraps it between two short lines,
// and checks that the box's label is at least that wide and under four lines tall.
void TestDesktopPrompter::linesBrokenByTheCallerStayWhole()
{
    const QFontMetrics metrics{QMessageBox().font()};
    // Uses the real primary screen, so the line's length depends on the machine running the test.
    const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    QString wide = QStringLiteral("to read the helpfile for the Options Menu");
    // Grows by a short phrase until the line passes half the screen plus 40 px; the following
    // check asserts that it still stays under two thirds minus 40.
    while (metrics.horizontalAdvance(wide) < screenWidth / 2 + 40)
        wide += QStringLiteral(" which has items");
    QVERIFY(metrics.horizontalAdvance(wide) < screenWidth * 2 / 3 - 40);
    const QString text =
        QStringLiteral("Welcome to Quillo\n") + wide + QStringLiteral("\nthen press the F1 key.");
    int labelWidth = 0;
    int labelHeight = 0;
    DesktopPrompter prompter;
    // Sizes are read inside the driver, while the box is shown and laid out.
    BoxDriver driver([&](QMessageBox* box) {
        // qt_msgbox_label is the object name QMessageBox gives its text label; a missing label
        // leaves both sizes 0, which fails the checks.
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        labelWidth = label ? label->width() : 0;
        labelHeight = label ? label->height() : 0;
        perform(box, QMessageBox::Ok);
    });
    prompter.messageBox(text, Prompter::Information, "Quillo");
    QVERIFY(driver.seen.seen);
    QVERIFY2(labelWidth >= metrics.horizontalAdvance(wide),
             qPrintable(QStringLiteral("label %1 px for a line of %2 px")
                            .arg(labelWidth)
                            .arg(metrics.horizontalAdvance(wide))));
    // The three caller lines fit under four line spacings; wrapping the middle line would add at
    // least one more line.
    QVERIFY(labelHeight < 4 * metrics.lineSpacing());
}

// OK with new text, OK with an empty text, and Cancel, whose typed text must not reach the caller.
void TestDesktopPrompter::inputBoxWithHelpTopic_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("typed");
    QTest::newRow("Help, then OK with a new text") << false << "Leeds";
    QTest::newRow("Help, then OK with nothing") << false << "";
    QTest::newRow("Help, then Cancel") << true << "ignored";
}

// The help handler is static, so it is set before the box opens and cleared afterwards, which
// keeps it out of other tests. The poller takes any modal widget and looks only for a
// QDialogButtonBox and a QLineEdit inside it.
void TestDesktopPrompter::inputBoxWithHelpTopic()
{
    QFETCH(bool, cancel);
    QFETCH(QString, typed);
    QList<int> topics;
    DesktopPrompter::setHelpHandler([&topics](int topic) { topics << topic; });
    QString shownDefault;
    bool helpButton = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        poll.stop();
        // Same five-second close as the drivers, so a stuck box cannot hang the run.
        QTimer::singleShot(5000, box, [box] { static_cast<QDialog*>(box)->done(0); });
        auto* buttons = box->findChild<QDialogButtonBox*>();
        auto* edit = box->findChild<QLineEdit*>();
        // Without both children, the box is left to the five-second close, and the checks after
        // the call fail.
        if (!buttons || !edit)
            return;
        shownDefault = edit->text();
        // Help is clicked before the text is set, so the box must stay open after Help for the OK
        // or Cancel click to land. The handler should then have been called once, with the topic
        // given to inputBox.
        if (QPushButton* help = buttons->button(QDialogButtonBox::Help)) {
            helpButton = true;
            help->click();
        }
        edit->setText(typed);
        buttons->button(cancel ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok)->click();
    });
    poll.start();
    DesktopPrompter prompter;
    QString text = QStringLiteral("old");
    // text is both in and out: it supplies the default shown in the edit, and it receives the
    // answer only when OK is clicked.
    const bool ok = prompter.inputBox(QStringLiteral("New text?"), QStringLiteral("Quillo"), text, 5242);
    DesktopPrompter::setHelpHandler({});
    QVERIFY(helpButton);
    QCOMPARE(topics, QList<int>{5242});
    QCOMPARE(shownDefault, QStringLiteral("old"));
    QCOMPARE(ok, !cancel);
    // Cancel leaves the text; OK with nothing gives an empty text, not a cancel.
    QCOMPARE(text, cancel ? QStringLiteral("old") : typed);
}

QUILLO_TEST_CLASS(TestDesktopPrompter)
#include "tst_DesktopPrompter.moc"
