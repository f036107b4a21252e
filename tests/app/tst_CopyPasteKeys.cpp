/*
 * Checks that Ctrl with a digit pastes the matching copy/paste item into the open grid box,
 * through the main window joined by the scan link. Each row opens row 2 of one column, types "sm",
 * presses one key, then compares the cell text and the current column.
 */
#include "BoxesWorld.h"
#include "DataEntryGlobals.h"
#include "Form1ScanLink.h"
#include "TestRegistry.h"

#include <QTest>

// Ctrl+1 to Ctrl+9 through the main window's key preview (joined by the scan link, as in the program):
// the copy/paste item goes into the open box, from the main keys and the keypad, with Ctrl alone.
class TestCopyPasteKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ctrlDigitPastes_data();
    void ctrlDigitPastes();
};

// Column is the grid column opened, key and mods the keypress sent, and cell the text expected in
// row 2 afterwards.
void TestCopyPasteKeys::ctrlDigitPastes_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("mods");
    QTest::addColumn<QString>("cell");
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers keypad = Qt::ControlModifier | Qt::KeypadModifier;
    // Surname case "U" upper-cases the result: "sm" followed by item 1, "ITH", gives "SMITH".
    QTest::newRow("surname, Ctrl+1") << 1 << Qt::Key_1 << ctrl << "SMITH";
    QTest::newRow("surname, keypad Ctrl+1") << 1 << Qt::Key_1 << keypad << "SMITH";
    QTest::newRow("surname, Ctrl+Shift+1 pastes nothing")
        << 1 << Qt::Key_1 << (ctrl | Qt::ShiftModifier) << "SM";
    QTest::newRow("forenames, Ctrl+2") << 2 << Qt::Key_2 << ctrl << "Mary Ann";
    QTest::newRow("forenames, keypad Ctrl+9: blank, unchanged") << 2 << Qt::Key_9 << keypad << "Sm";
    QTest::newRow("district, keypad Ctrl+3") << 3 << Qt::Key_3 << keypad << "Leeds,9b";
    QTest::newRow("district, Ctrl+9: blank, unchanged") << 3 << Qt::Key_9 << ctrl << "Sm";
}

void TestCopyPasteKeys::ctrlDigitPastes()
{
    QFETCH(int, column);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, mods);
    QFETCH(QString, cell);
    BoxesWorld w;
    w.project.setSurnameCase(QStringLiteral("U"));
    w.project.setDistrictName(true);
    QVERIFY(w.start());
    Form1ScanLink link(*w.w.form, w.t, w.project);
    w.boxes->copyPaste().FillList(R"("ITH","mary ann","leeds,9b"," "," "," "," "," "," ")");
    w.moveTo(2, column);
    w.type(QStringLiteral("sm"));
    w.key(key, mods);
    QCOMPARE(w.cell(2, column), cell);
    // The paste must leave the cursor in the column it started in.
    QCOMPARE(iCurCol, column);
}

QUILLO_TEST_CLASS(TestCopyPasteKeys)
#include "tst_CopyPasteKeys.moc"
