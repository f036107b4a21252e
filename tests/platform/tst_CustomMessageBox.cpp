/*
 * Tests a custom message box in two layers: the layout function and the dialog widget. The layout
 * function, LayOutCustomBox, turns captions and measured sizes into a window size, a label
 * rectangle, button rectangles and the cancel and default indices. It is checked on its own with
 * fixed measures. The frmCustomMessageBox dialog is then shown through ShownBox to check that its
 * widgets take those rectangles and how it answers clicks, Escape, Enter, close requests and
 * Ctrl+Shift clicks. Prepare must succeed before the box is shown, and Result stays empty until a
 * button answers.
 */
#include "CustomBoxLayout.h"
#include "Fakes.h"
#include "ScriptedPrompter.h"
#include "TestRegistry.h"
#include "frmCustomMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Builds fixed measures so the layout rows depend only on these numbers and not on the fonts of
// the machine.
CustomBoxMeasures measures(int promptWidth, int promptHeight, int captionWidth, bool icon)
{
    CustomBoxMeasures m;
    m.promptWidth = promptWidth;
    m.promptHeight = promptHeight;
    m.captionWidth = captionWidth;
    // The caption line height is 16, so a halved caption that wraps makes its button 16 + 1 pixels
    // taller.
    m.captionLineHeight = 16;
    m.hasIcon = icon;
    return m; // the designed places at 96 dpi: label top 8, first button left 8 and 25 high
}

// Gives captions "Choice 1" to "Choice n". Their widths in the layout rows come from the measures,
// not from this text.
QStringList captionsOf(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QStringLiteral("Choice %1").arg(i + 1));
    return list;
}

// A box prepared and shown without waiting on it, on a fixed 96-dpi screen.
struct ShownBox
{
    // The platform and the prompter are declared before the box, so they are built before it and
    // destroyed after it.
    FakePlatform platform;
    ScriptedPrompter prompts;
    frmCustomMessageBox box;

    bool show(const QString& prompt, int img, const QStringList& captions, const QString& title = "Quillo")
    {
        // If Prepare refuses the captions, nothing is shown and the caller's QVERIFY fails.
        if (!box.Prepare(prompt, img, title, captions))
            return false;
        box.show();
        box.activateWindow();
        // Waits until the window is active, so focus and key events in the tests reach a live
        // window.
        return QTest::qWaitForWindowActive(&box);
    }
    // Where a key goes: the button that has the focus, the default one where there is one, else the first.
    QWidget* focused()
    {
        // defaultButton is -1 when there is no default, and qMax turns it into 0, the first
        // button. The method returns null unless focus is on exactly that button, so
        // QVERIFY(s.focused()) also checks where the focus started.
        const int expected = qMax(box.Layout().defaultButton, 0);
        return QApplication::focusWidget() == box.Buttons().value(expected) ? QApplication::focusWidget()
                                                                            : nullptr;
    }
    // Returns the first button whose text equals the caption exactly, or null if none does.
    QPushButton* button(const QString& caption) const
    {
        for (QPushButton* b : box.Buttons()) {
            if (b->text() == caption)
                return b;
        }
        return nullptr;
    }
};

} // namespace

class TestCustomMessageBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layout_data();
    void layout();
    void refusedCaptionCounts_data();
    void refusedCaptionCounts();
    void roles_data();
    void roles();
    void widgetsFollowTheLayout();
    void singleButtonIsCentredAndAnswers();
    void escapeAnswersCancelOnly_data();
    void escapeAnswersCancelOnly();
    void enterPressesOnlyTheDefault_data();
    void enterPressesOnlyTheDefault();
    void closeRequestsDoNothing();
    void ctrlShiftClickShowsThePromptAgain();
    void emptyTitleIsTheProgramName();
    void tooManyCaptionsShowNothing();
};

void TestCustomMessageBox::layout_data()
{
    QTest::addColumn<int>("captions");
    QTest::addColumn<int>("captionWidth");
    QTest::addColumn<int>("promptWidth");
    QTest::addColumn<int>("promptHeight");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<int>("buttonWidth");
    QTest::addColumn<int>("buttonHeight");
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("clientHeight");
    QTest::addColumn<QRect>("label");
    QTest::addColumn<QList<int>>("lefts");
    QTest::addColumn<int>("buttonTop");

    // One caption, centred: (220 - 75) / 2 = 72.5 rounds to the even 72.
    QTest::newRow("one caption, centred") << 1 << 20 << 200 << 16 << false << 75 << 25 << 220 << 76
                                          << QRect(10, 8, 200, 21) << QList<int>{72} << 39;
    // A caption only 15 wide still gets a 75-pixel button. In every row the last button ends 10
    // pixels before the window edge: 135 + 75 + 10 = 220.
    QTest::newRow("short caption: 75 wide") << 2 << 15 << 200 << 16 << false << 75 << 25 << 220 << 76
                                            << QRect(10, 8, 200, 21) << QList<int>{8, 135} << 39;
    // 5 x 130 > 500: halved to 55 and one caption line (16 + 1) taller; 5 x 75 = 375 fits.
    QTest::newRow("six wide captions are halved")
        << 6 << 100 << 200 << 16 << false << 55 << 42 << 450 << 93 << QRect(10, 8, 430, 21)
        << QList<int>{8, 77, 154, 231, 308, 385} << 39;
    // Three 90-wide captions make 100-wide buttons. The window is then set by the buttons (250 +
    // 100 + 10 = 360), and without an icon the label spans the window less 20: 340.
    QTest::newRow("buttons wider than the prompt") << 3 << 90 << 100 << 16 << false << 100 << 25 << 360 << 76
                                                   << QRect(10, 8, 340, 21) << QList<int>{8, 125, 250} << 39;
    // (16 + 2) x 600 / 450 + 10 = 34.
    QTest::newRow("prompt of 600 pixels wraps at 500")
        << 2 << 40 << 600 << 16 << false << 75 << 25 << 500 << 89 << QRect(10, 8, 480, 34)
        << QList<int>{8, 415} << 52;
    // With an icon the label starts at 52. The window is again set by the last button: 177 + 75 +
    // 10 = 262.
    QTest::newRow("icon, one line: buttons at 52") << 2 << 40 << 200 << 16 << true << 75 << 25 << 262 << 87
                                                   << QRect(52, 16, 200, 21) << QList<int>{8, 177} << 52;
    // The 50-pixel prompt is narrower than the space left, so the label stretches to the window's
    // right edge: 190 - 52 = 138.
    QTest::newRow("icon, short prompt: label to the right edge")
        << 2 << 40 << 50 << 16 << true << 75 << 25 << 190 << 87 << QRect(52, 16, 138, 21)
        << QList<int>{8, 105} << 52;
    // Three prompt lines make the label 48 + 5 = 53 high, ending at 69. The buttons then sit 10
    // below it at 79 instead of 52.
    QTest::newRow("icon, three lines: buttons below the label")
        << 2 << 40 << 200 << 48 << true << 75 << 25 << 262 << 108 << QRect(52, 16, 200, 53)
        << QList<int>{8, 177} << 79;
    QTest::newRow("icon, long prompt wraps beside the icon")
        << 2 << 40 << 600 << 16 << true << 75 << 25 << 500 << 89 << QRect(52, 8, 438, 34)
        << QList<int>{8, 415} << 52;
}

void TestCustomMessageBox::layout()
{
    QFETCH(int, captions);
    QFETCH(int, captionWidth);
    QFETCH(int, promptWidth);
    QFETCH(int, promptHeight);
    QFETCH(bool, icon);
    QFETCH(int, buttonWidth);
    QFETCH(int, buttonHeight);
    QFETCH(int, windowWidth);
    QFETCH(int, clientHeight);
    QFETCH(QRect, label);
    QFETCH(QList<int>, lefts);
    QFETCH(int, buttonTop);

    const CustomBoxLayout l =
        LayOutCustomBox(captionsOf(captions), measures(promptWidth, promptHeight, captionWidth, icon));
    // Rows without an icon also fix the vertical chain: label top 8, plus label height, plus 10,
    // gives the button top; client height is button top plus button height plus 12. For example 8
    // + 21 + 10 = 39 and 39 + 25 + 12 = 76.
    QVERIFY(l.valid);
    QCOMPARE(l.buttonWidth, buttonWidth);
    QCOMPARE(l.windowWidth, windowWidth);
    QCOMPARE(l.clientHeight, clientHeight);
    QCOMPARE(l.label, label);
    QCOMPARE(l.buttons.size(), captions);
    for (int q = 0; q < captions; ++q) {
        QCOMPARE(l.buttons[q].left(), lefts[q]);
        QCOMPARE(l.buttons[q].top(), buttonTop);
        QCOMPARE(l.buttons[q].width(), buttonWidth);
        QCOMPARE(l.buttons[q].height(), buttonHeight);
    }
    // The last button ends inside the window.
    QVERIFY(l.buttons.last().right() < windowWidth);
}

void TestCustomMessageBox::refusedCaptionCounts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("valid");
    // One to six captions are accepted; zero and seven are refused and produce no button
    // rectangles.
    QTest::newRow("none") << 0 << false;
    QTest::newRow("one") << 1 << true;
    QTest::newRow("six") << 6 << true;
    QTest::newRow("seven") << 7 << false;
}

void TestCustomMessageBox::refusedCaptionCounts()
{
    QFETCH(int, count);
    QFETCH(bool, valid);
    const CustomBoxLayout l = LayOutCustomBox(captionsOf(count), measures(100, 16, 40, false));
    QCOMPARE(l.valid, valid);
    QCOMPARE(l.buttons.size(), valid ? count : 0);
}

void TestCustomMessageBox::roles_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("cancel");
    QTest::addColumn<int>("defaultButton");
    // The rows show matching that ignores case, and that a caption in the first position never
    // takes the cancel or default role.
    QTest::newRow("Ok first: no default") << QStringList{"Ok", "Cancel"} << 1 << -1;
    QTest::newRow("Cancel first: no cancel") << QStringList{"Cancel", "Ok"} << -1 << 1;
    QTest::newRow("Yes later, any case") << QStringList{"No", "yes"} << -1 << 1;
    QTest::newRow("CANCEL later") << QStringList{"Upload File", "CANCEL"} << 1 << -1;
    QTest::newRow("plain captions") << QStringList{"Open It", "Delete It"} << -1 << -1;
    QTest::newRow("single Cancel") << QStringList{"Cancel"} << -1 << -1;
    QTest::newRow("OK among three") << QStringList{"A", "OK", "cancel"} << 2 << 1;
}

void TestCustomMessageBox::roles()
{
    QFETCH(QStringList, captions);
    QFETCH(int, cancel);
    QFETCH(int, defaultButton);
    const CustomBoxLayout l = LayOutCustomBox(captions, measures(100, 16, 40, false));
    QCOMPARE(l.cancelButton, cancel);
    QCOMPARE(l.defaultButton, defaultButton);
}

void TestCustomMessageBox::widgetsFollowTheLayout()
{
    ShownBox s;
    QVERIFY(s.show("A file with that name already exists.\nOpen it or delete it?",
                   frmCustomMessageBox::QuestionIcon, {"Open It", "Delete It"}));
    const CustomBoxLayout& l = s.box.Layout();
    // The dialog's client size must equal the computed window width and client height.
    QCOMPARE(s.box.size(), QSize(l.windowWidth, l.clientHeight));
    auto* label = s.box.findChild<QLabel*>("lblCaption");
    QVERIFY(label);
    QCOMPARE(label->geometry(), l.label);
    QCOMPARE(label->text(), QString("A file with that name already exists.\nOpen it or delete it?"));
    const QList<QPushButton*> buttons = s.box.findChildren<QPushButton*>("cmdButton");
    QCOMPARE(buttons.size(), 2);
    for (int q = 0; q < 2; ++q) {
        QCOMPARE(s.box.Buttons()[q]->geometry(), l.buttons[q]);
        // Each button carries its position in an Index property.
        QCOMPARE(s.box.Buttons()[q]->property("Index").toInt(), q);
    }
    QCOMPARE(s.box.Buttons()[0]->text(), QString("Open It"));
    QCOMPARE(s.box.Buttons()[1]->text(), QString("Delete It"));
    // There is no close button in the title bar.
    QVERIFY(!(s.box.windowFlags() & Qt::WindowCloseButtonHint));
}

void TestCustomMessageBox::singleButtonIsCentredAndAnswers()
{
    ShownBox s;
    QVERIFY(s.show("Done.", 0, {"Fine"}));
    QPushButton* b = s.box.Buttons().value(0);
    QVERIFY(b);
    // Allows one pixel because the centred left edge is rounded: (220 - 75) / 2 = 72.5 gives 72.
    QVERIFY(qAbs(b->geometry().center().x() - s.box.width() / 2) <= 1);
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(s.box.Result(), QString("Fine"));
    // The box hides as soon as a button answers.
    QVERIFY(!s.box.isVisible());
}

void TestCustomMessageBox::escapeAnswersCancelOnly_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("answer");
    QTest::newRow("Ok, Cancel: Cancel") << QStringList{"Ok", "Cancel"} << "Cancel";
    QTest::newRow("Upload File, cancel: as passed") << QStringList{"Upload File", "cancel"} << "cancel";
    QTest::newRow("Cancel first: nothing") << QStringList{"Cancel", "Ok"} << "";
    QTest::newRow("no Cancel: nothing") << QStringList{"Use Existing Rows", "Insert New Rows"} << "";
}

void TestCustomMessageBox::escapeAnswersCancelOnly()
{
    QFETCH(QStringList, captions);
    QFETCH(QString, answer);
    ShownBox s;
    QVERIFY(s.show("Upload the file now?", frmCustomMessageBox::QuestionIcon, captions));
    QVERIFY(s.focused());
    QTest::keyClick(s.focused(), Qt::Key_Escape);
    QCOMPARE(s.box.Result(), answer);
    // The box stays visible exactly when Escape gave no answer.
    QCOMPARE(s.box.isVisible(), answer.isEmpty());
}

void TestCustomMessageBox::enterPressesOnlyTheDefault_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("answer");
    QTest::newRow("Ok first: nothing") << QStringList{"Ok", "Cancel"} << "";
    QTest::newRow("No, Yes: Yes") << QStringList{"No", "Yes"} << "Yes";
    QTest::newRow("Cancel, OK: OK") << QStringList{"Cancel", "OK"} << "OK";
    QTest::newRow("plain captions: nothing") << QStringList{"Open It", "Delete It"} << "";
}

void TestCustomMessageBox::enterPressesOnlyTheDefault()
{
    QFETCH(QStringList, captions);
    QFETCH(QString, answer);
    ShownBox s;
    QVERIFY(s.show("Unknown line in File - X", frmCustomMessageBox::ExclamationIcon, captions));
    // The first button is never made the default, even when it says Ok.
    QVERIFY(!s.box.Buttons()[0]->isDefault());
    QVERIFY(s.focused());
    QTest::keyClick(s.focused(), Qt::Key_Return);
    QCOMPARE(s.box.Result(), answer);
    QCOMPARE(s.box.isVisible(), answer.isEmpty());
}

void TestCustomMessageBox::closeRequestsDoNothing()
{
    ShownBox s;
    QVERIFY(s.show("Open it?", frmCustomMessageBox::QuestionIcon, {"Open It", "Cancel"}));
    // close() returns false, and the box stays up with no answer. Only a button click ends it, as
    // the last steps show.
    QVERIFY(!s.box.close()); // the title bar's close button and Alt+F4 ask the same
    QVERIFY(s.box.isVisible());
    s.box.reject();
    QVERIFY(s.box.isVisible());
    QCOMPARE(s.box.Result(), QString());
    QTest::mouseClick(s.button("Open It"), Qt::LeftButton);
    QCOMPARE(s.box.Result(), QString("Open It"));
    QVERIFY(!s.box.isVisible());
}

void TestCustomMessageBox::ctrlShiftClickShowsThePromptAgain()
{
    ShownBox s;
    QVERIFY(s.show("Unknown line in File - ABC\nClick Ok to ignore this line",
                   frmCustomMessageBox::ExclamationIcon, {"Ok", "Cancel"}, "Loading"));
    // Scripts the reply the prompter will give when the prompt is shown again.
    s.prompts.answer(Prompter::Ok);
    // Two pixels inside the bottom-right corner lies outside the label and every button, because
    // both end at least 10 pixels from the right edge.
    const QPoint background(s.box.width() - 2, s.box.height() - 2);
    QTest::mouseClick(&s.box, Qt::LeftButton, Qt::ShiftModifier, background); // Shift alone: nothing
    QCOMPARE(s.prompts.prompts().size(), 0);
    QTest::mouseClick(&s.box, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, background);
    QCOMPARE(s.prompts.prompts().size(), 1);
    const ScriptedPrompter::Prompt& p = s.prompts.prompts().first();
    QCOMPARE(p.kind, ScriptedPrompter::Message);
    QCOMPARE(p.text, QString("Unknown line in File - ABC\nClick Ok to ignore this line"));
    QCOMPARE(p.style, int(Prompter::Exclamation));
    QCOMPARE(p.title, QString("Loading"));
    // Showing the prompt again neither answers nor closes the box.
    QVERIFY(s.box.isVisible());
    QCOMPARE(s.box.Result(), QString());
}

void TestCustomMessageBox::emptyTitleIsTheProgramName()
{
    ShownBox s;
    QVERIFY(s.show("x", 0, {"A", "B"}, QString()));
    QCOMPARE(s.box.windowTitle(), QApplication::applicationName());
    QCOMPARE(frmCustomMessageBox::StyleOfIcon(frmCustomMessageBox::ErrorIcon), int(Prompter::Critical));
    QCOMPARE(frmCustomMessageBox::StyleOfIcon(frmCustomMessageBox::InformationIcon),
             int(Prompter::Information));
    // An unknown icon value maps to the plain OkOnly style.
    QCOMPARE(frmCustomMessageBox::StyleOfIcon(12345), int(Prompter::OkOnly));
}

void TestCustomMessageBox::tooManyCaptionsShowNothing()
{
    // The platform must exist before MyMsgBox builds its dialog.
    FakePlatform platform;
    // MyMsgBox returns an empty string for seven captions and for none, without showing anything.
    QCOMPARE(frmCustomMessageBox::MyMsgBox("x", 0, "Quillo", captionsOf(7)), QString());
    QCOMPARE(frmCustomMessageBox::MyMsgBox("x", 0, "Quillo", {}), QString());
    frmCustomMessageBox box;
    QVERIFY(!box.Prepare("x", 0, "Quillo", captionsOf(7)));
    // A refused Prepare leaves the box with no buttons.
    QVERIFY(box.Buttons().isEmpty());
}

QUILLO_TEST_CLASS(TestCustomMessageBox)
#include "tst_CustomMessageBox.moc"
