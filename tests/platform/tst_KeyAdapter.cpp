/*
 * Checks that KeyStroke::from turns a Qt key press into the key code, modifier mask and character
 * the rest of the program reads. Each row of translates_data builds one QKeyEvent from a key,
 * modifiers and text, and translates compares the three resulting fields with the expected
 * columns.
 */
#include "KeyAdapter.h"
#include "TestRegistry.h"

#include <QKeyEvent>
#include <QTest>

class TestKeyAdapter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void translates_data();
    void translates();
};

// The mask column follows from the rows: Shift alone gives 1, Alt alone 4, Ctrl with Alt 6 and all
// three 7, which leaves bit 2 for Ctrl.
void TestKeyAdapter::translates_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("character");

    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    const int alt = Qt::AltModifier;
    const int keypad = Qt::KeypadModifier;
    QTest::newRow("a") << int(Qt::Key_A) << none << "a" << 65 << 0 << int('a');
    QTest::newRow("Shift+A") << int(Qt::Key_A) << shift << "A" << 65 << 1 << int('A');
    QTest::newRow("Ctrl+Alt+z") << int(Qt::Key_Z) << (ctrl | alt) << "" << 90 << 6 << 0;
    QTest::newRow("Ctrl+Shift+Alt") << int(Qt::Key_Q) << (ctrl | alt | shift) << "" << 81 << 7 << 0;
    QTest::newRow("digit 7") << int(Qt::Key_7) << none << "7" << 55 << 0 << int('7');
    // The same Qt key with the keypad modifier expects code 103 instead of 55 but the same
    // character, so the keypad flag changes the code while the text still gives the character.
    QTest::newRow("keypad 7") << int(Qt::Key_7) << keypad << "7" << 103 << 0 << int('7');
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "\b" << 8 << 0 << 8;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << "\t" << 9 << 0 << 9;
    QTest::newRow("Backtab") << int(Qt::Key_Backtab) << shift << "" << 9 << 1 << 9;
    // Backtab reports mask 1 whether or not Shift was held, and its empty text still yields
    // character 9.
    QTest::newRow("Backtab without Shift") << int(Qt::Key_Backtab) << none << "" << 9 << 1 << 9;
    QTest::newRow("Return") << int(Qt::Key_Return) << none << "\r" << 13 << 0 << 13;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << "\r" << 13 << 0 << 13;
    QTest::newRow("Space") << int(Qt::Key_Space) << none << " " << 32 << 0 << int(' ');
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << none << "" << 33 << 0 << 0;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << none << "" << 34 << 0 << 0;
    QTest::newRow("Home") << int(Qt::Key_Home) << none << "" << 36 << 0 << 0;
    QTest::newRow("Left") << int(Qt::Key_Left) << none << "" << 37 << 0 << 0;
    QTest::newRow("Shift+Up") << int(Qt::Key_Up) << shift << "" << 38 << 1 << 0;
    QTest::newRow("Right") << int(Qt::Key_Right) << none << "" << 39 << 0 << 0;
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << alt << "" << 40 << 4 << 0;
    QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << shift << "" << 45 << 1 << 0;
    QTest::newRow("F4") << int(Qt::Key_F4) << none << "" << 115 << 0 << 0;
    QTest::newRow("Shift+F9") << int(Qt::Key_F9) << shift << "" << 120 << 1 << 0;
    QTest::newRow("F11") << int(Qt::Key_F11) << none << "" << 122 << 0 << 0;
    QTest::newRow("F12") << int(Qt::Key_F12) << none << "" << 123 << 0 << 0;
    // Eacute expects code 0, while its character 233 comes from the text.
    QTest::newRow("e acute") << int(Qt::Key_Eacute) << none << QString(QChar(233)) << 0 << 0 << 233;
    QTest::newRow("apostrophe") << int(Qt::Key_Apostrophe) << none << "'" << 222 << 0 << int('\'');
    QTest::newRow("Shift+3 is #") << int(Qt::Key_NumberSign) << shift << "#" << 51 << 1 << int('#');
    QTest::newRow("plus") << int(Qt::Key_Plus) << shift << "+" << 187 << 1 << int('+');
    QTest::newRow("keypad plus") << int(Qt::Key_Plus) << keypad << "+" << 107 << 0 << int('+');
    // This text is a surrogate pair in QString's 16-bit units, and the whole stroke expects
    // character 0 rather than half of the pair.
    QTest::newRow("outside 16 bits") << int(Qt::Key_unknown) << none << QString::fromUcs4(U"\U0001F600") << 0
                                     << 0 << 0;
}

void TestKeyAdapter::translates()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    // The modifiers column is declared int, so it is cast back to KeyboardModifiers to build the
    // event.
    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    const KeyStroke k = KeyStroke::from(event);
    QTEST(k.keyCode, "code");
    QTEST(k.shift, "mask");
    QTEST(k.character, "character");
}

QUILLO_TEST_CLASS(TestKeyAdapter)
#include "tst_KeyAdapter.moc"
