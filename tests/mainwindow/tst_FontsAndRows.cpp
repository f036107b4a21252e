/*
 * Checks Choose_Font's dialog wrappers and ParsePickRows. In each dialog test a ScriptedPrompter
 * supplies the font, colour or Cancel that the dialog returns, and the test then reads back the
 * values passed by reference. ParsePickRows is called directly on the typed text, and its kind and
 * row count are compared.
 */
#include "Choose_Font.h"
#include "ScriptedPrompter.h"
#include "TestRegistry.h"

#include <QTest>

// The font chooser's values (size rounding, colour as a stored integer, Cancel) and the answers to
// "Change number of Picklist Rows".
class TestFontsAndRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fontSizes_data();
    void fontSizes();
    void fontCancelled();
    void pickColour();
    void pickRows_data();
    void pickRows();
};

// Sizes ending in exactly .5 round to the even neighbour (10.5 to 10, 11.5 to 12); other sizes
// round to the nearest whole point.
void TestFontsAndRows::fontSizes_data()
{
    QTest::addColumn<double>("chosen");
    QTest::addColumn<int>("stored");
    QTest::newRow("10.5 to 10") << 10.5 << 10;
    QTest::newRow("11.5 to 12") << 11.5 << 12;
    QTest::newRow("12 stays") << 12.0 << 12;
    QTest::newRow("9.4 to 9") << 9.4 << 9;
}

void TestFontsAndRows::fontSizes()
{
    QFETCH(double, chosen);
    QFETCH(int, stored);
    ScriptedPrompter prompts;
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSizeF(chosen);
    font.setBold(true);
    // The colour is red 0x11, green 0x22, blue 0x33. The stored integer puts red in the low byte,
    // so it reads 0x332211.
    prompts.answerFont(font, QColor(0x11, 0x22, 0x33));
    QString name = QStringLiteral("Arial");
    int size = 8;
    // Each start value differs from the scripted answer, so every field is seen to change; italic
    // goes from true to false because the chosen font is not italic.
    bool bold = false, italic = true;
    int colour = 0;
    QVERIFY(Choose_Font::ShowFontDialog(name, size, bold, italic, colour));
    QCOMPARE(name, QStringLiteral("DejaVu Serif"));
    QCOMPARE(size, stored);
    QVERIFY(bold);
    QVERIFY(!italic);
    QCOMPARE(colour, 0x332211); // blue-green-red
}

void TestFontsAndRows::fontCancelled()
{
    ScriptedPrompter prompts;
    prompts.cancelFont();
    QString name = QStringLiteral("Arial");
    int size = 8;
    bool bold = false, italic = true;
    int colour = 255;
    // Cancel returns false and leaves every by-reference value as it was.
    QVERIFY(!Choose_Font::ShowFontDialog(name, size, bold, italic, colour));
    QCOMPARE(name, QStringLiteral("Arial"));
    QCOMPARE(size, 8);
    QVERIFY(!bold);
    QVERIFY(italic);
    QCOMPARE(colour, 255);
}

void TestFontsAndRows::pickColour()
{
    ScriptedPrompter prompts;
    // Pure blue lands in the high byte of the stored integer, giving 0xFF0000.
    prompts.answerColour(QColor(0, 0, 255));
    int colour = 0;
    QVERIFY(Choose_Font::PickColour(colour));
    QCOMPARE(colour, 0xFF0000);
}

void TestFontsAndRows::pickRows_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("rows");
    // Only 1 to 999 counts as rows, and out-of-range answers, even one too big for an int, report
    // 0 rows. Decimals round half to even (12.5 to 12, 13.5 to 14), blanks around the number are
    // ignored, and hexadecimal or exponent forms count as not a number.
    QTest::newRow("0") << "0" << int(PickRowsAnswer::OutOfRange) << 0;
    QTest::newRow("1000") << "1000" << int(PickRowsAnswer::OutOfRange) << 0;
    QTest::newRow("-5") << "-5" << int(PickRowsAnswer::OutOfRange) << 0;
    QTest::newRow("70000") << "70000" << int(PickRowsAnswer::OutOfRange) << 0;
    QTest::newRow("abc") << "abc" << int(PickRowsAnswer::NotNumber) << 0;
    QTest::newRow("1") << "1" << int(PickRowsAnswer::Rows) << 1;
    QTest::newRow("999") << "999" << int(PickRowsAnswer::Rows) << 999;
    QTest::newRow("12.5") << "12.5" << int(PickRowsAnswer::Rows) << 12;
    QTest::newRow("13.5") << "13.5" << int(PickRowsAnswer::Rows) << 14;
    QTest::newRow("blanks around") << " 7 " << int(PickRowsAnswer::Rows) << 7;
    QTest::newRow("empty (Cancel)") << "" << int(PickRowsAnswer::Empty) << 0;
    QTest::newRow("hexadecimal") << "0x10" << int(PickRowsAnswer::NotNumber) << 0;
    QTest::newRow("exponent") << "1e2" << int(PickRowsAnswer::NotNumber) << 0;
    QTest::newRow("huge") << "99999999999999999999" << int(PickRowsAnswer::OutOfRange) << 0;
}

void TestFontsAndRows::pickRows()
{
    QFETCH(QString, answer);
    QFETCH(int, kind);
    QFETCH(int, rows);
    const PickRowsAnswer a = ParsePickRows(answer);
    QCOMPARE(int(a.kind), kind);
    QCOMPARE(a.rows, rows);
}

QUILLO_TEST_CLASS(TestFontsAndRows)
#include "tst_FontsAndRows.moc"
