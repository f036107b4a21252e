/*
 * Drives the cell editor through MainWindowWorld with real Qt key, paste and input-method events,
 * then checks the grid cell, the entry box text, the beep count, the status message and any
 * prompts. Each test builds its own world and sets project options such as surname case, beeps,
 * event and year. It then starts the world, moves to a cell and types. The globals iCurCol and
 * lCurRow report where the cursor ended. Each _data method declares columns and rows that its test
 * method fetches, and QTEST compares a value against the column it names.
 */
#include "DataEntryGlobals.h"
#include "EntryTextBox.h"
#include "GridControl.h"
#include "MainWindowWorld.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>

// The cell editor as the user types: the column filters, re-casing, ditto, the registration template,
// Backspace and the editing shortcuts.
class TestCellEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recasing_data();
    void recasing();
    void columnFilter_data();
    void columnFilter();
    void plusOverAFilledRowIsRefusedWithItsMessage();
    void pasteAndInputMethodPassTheFilter();
    void digitDitto_data();
    void digitDitto();
    void tabDitto_data();
    void tabDitto();
    void emptyRow2TakesNoDitto();
    void dittoKeepsTheCaseOfTheRowAbove_data();
    void dittoKeepsTheCaseOfTheRowAbove();
    void registrationTemplate();
    void registrationTemplateBackspace();
    void dateOfRegistrationTemplate();
    void backspace();
    void shortcutsLeftToTheWindow();
    void preTaxAaDNoticeOnce();
};

namespace {

// Types each character, with Shift held when asked.
void typeKeys(MainWindowWorld& w, const QString& keys, bool shift)
{
    // Characters above 127 have no Latin-1 key code to give keyClick, so they are sent as a
    // Key_unknown event that carries only the text. Shift is applied per character with
    // ShiftModifier, and every other character goes through keyClicks.
    for (const QChar c : keys) {
        if (c.unicode() > 127)
            QTest::sendKeyEvent(QTest::Click, w.focus(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        else if (shift)
            QTest::keyClick(w.focus(), c.toLatin1(), Qt::ShiftModifier);
        else
            QTest::keyClicks(w.focus(), QString(c));
    }
}

} // namespace

// code is the project's surname-case setting, caps the simulated Caps Lock, shift whether each key
// is typed with Shift, and cell the expected text in both the grid and the box. The rows show that
// Shift inverts U and L and that Caps Lock inverts L. M capitalises after an apostrophe, a hyphen
// and a period with a space, and lowers the rest. D keeps the case as typed.
void TestCellEditor::recasing_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("caps");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("cell");

    QTest::newRow("U") << "U" << false << false << "smith"
                       << "SMITH";
    QTest::newRow("U with Shift") << "U" << false << true << "smith"
                                  << "smith";
    QTest::newRow("L") << "L" << false << false << "SMITH"
                       << "smith";
    QTest::newRow("L with Shift") << "L" << false << true << "smith"
                                  << "SMITH";
    QTest::newRow("L, Caps Lock") << "L" << true << false << "a"
                                  << "A";
    QTest::newRow("L, Caps Lock and Shift") << "L" << true << true << "a"
                                            << "a";
    QTest::newRow("M") << "M" << false << false << "o'brien-smith"
                       << "O'Brien-Smith";
    QTest::newRow("M lowers the rest") << "M" << false << false << "MCDONALD"
                                       << "Mcdonald";
    QTest::newRow("M after a period and space") << "M" << false << false << "st. john"
                                                << "St. John";
    QTest::newRow("D") << "D" << false << false << "McDonald"
                       << "McDonald";
    QTest::newRow("D, Caps Lock") << "D" << true << false << "mcd"
                                  << "MCD";
}

void TestCellEditor::recasing()
{
    QFETCH(QString, code);
    QFETCH(bool, caps);
    QFETCH(bool, shift);
    QFETCH(QString, keys);
    MainWindowWorld w;
    // Surname case and Caps Lock are set before start(), and the typed text is read back from row
    // 2, column 1, which is where start() leaves the box here.
    w.project.setSurnameCase(code);
    w.platform.keyboard.capsLock = caps;
    QVERIFY(w.start());
    typeKeys(w, keys, shift);
    // The same "cell" column is checked against the grid and the box, so the two must agree once
    // the keys are handled.
    QTEST(w.cell(2, 1), "cell");
    QTEST(w.boxText(), "cell");
}

// before is the cell's text ahead of typing and after is its expected text. beeps counts refused
// characters, and status is compared only when it is non-empty. For example, in "AaD: a second m"
// the cell holds "12m", the second "m" is refused, the cell stays "12m", and there is one beep and
// "Invalid AaD".
void TestCellEditor::columnFilter_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QString>("status");

    // Deaths 1900: surname, forenames, age at death, district, volume, page.
    QTest::newRow("AaD: a dash alone") << "D" << 1900 << 3 << ""
                                       << "-"
                                       << "-" << 0 << "";
    // A dash fills the age cell on its own, so a digit typed after it is refused with one beep.
    // The next row shows that a dash after a number is accepted.
    QTest::newRow("AaD: nothing after a dash") << "D" << 1900 << 3 << "-"
                                               << "5"
                                               << "-" << 1 << "";
    QTest::newRow("AaD: no dash after a number") << "D" << 1900 << 3 << ""
                                                 << "5-"
                                                 << "5-" << 0 << "";
    QTest::newRow("AaD: m refused in an empty box") << "D" << 1900 << 3 << ""
                                                    << "m"
                                                    << "" << 1 << "Invalid AaD";
    QTest::newRow("AaD: m after 12") << "D" << 1900 << 3 << "12"
                                     << "m"
                                     << "12m" << 0 << "";
    QTest::newRow("AaD: a second m") << "D" << 1900 << 3 << "12m"
                                     << "m"
                                     << "12m" << 1 << "Invalid AaD";
    // Births 1995: surname, forenames, mother, district, district number, register number, entry, date.
    QTest::newRow("entry: digits only") << "B" << 1995 << 7 << ""
                                        << "1a2"
                                        << "12" << 1 << "";
    QTest::newRow("entry: wildcards") << "B" << 1995 << 7 << ""
                                      << "*?_[]"
                                      << "*?_[]" << 0 << "";
    // This character is above 127, so typeKeys sends it as text only. It is refused with a beep
    // and the cell stays empty.
    QTest::newRow("surname: accented letter")
        << "B" << 1900 << 1 << "" << QString(QChar(233)) << "" << 1 << "";
    QTest::newRow("surname: a digit in an empty box is silent") << "B" << 1900 << 1 << ""
                                                                << "5"
                                                                << "" << 1 << "";
    // Digits are accepted inside braces. The letter is upper-cased ("s" becomes "S") while "{2,}"
    // is kept as typed.
    QTest::newRow("surname: digits inside braces") << "B" << 1900 << 1 << ""
                                                   << "s{2,}"
                                                   << "S{2,}" << 0 << "";
    // The leading ")" has no "(" before it and is refused with the one beep. The letters are
    // upper-cased.
    QTest::newRow("surname: ) only after (") << "B" << 1900 << 1 << ""
                                             << ")a(b)"
                                             << "A(B)" << 1 << "";
    // A "+" typed first in an empty row is accepted, and the "page" after it is not upper-cased.
    QTest::newRow("surname: + in an empty row") << "B" << 1900 << 1 << ""
                                                << "+page"
                                                << "+page" << 0 << "";
    // "#" after a letter is refused, so only "A" remains.
    QTest::newRow("surname: # only at the start") << "B" << 1900 << 1 << ""
                                                  << "a#"
                                                  << "A" << 1 << "";
    QTest::newRow("mother: letters and braces") << "B" << 1920 << 3 << ""
                                                << "a{2}1"
                                                << "A{2}" << 1 << "";
    QTest::newRow("page: checked characters") << "B" << 1900 << 5 << ""
                                              << "12a!"
                                              << "12a" << 1 << "";
    // In the 1990 births registration column, "!" is kept despite its beep and "Unusual character"
    // message. The cell then shows the "0.90" template that the first character brings, as
    // registrationTemplate shows for a digit.
    QTest::newRow("registration: unusual character is kept") << "B" << 1990 << 5 << ""
                                                             << "!"
                                                             << "!0.90" << 1 << "Unusual character";
}

// Builds one data row whose cells up to col are empty except the last, which holds before. The
// grid then has that row at row 2 with the target cell preset.
void TestCellEditor::columnFilter()
{
    QFETCH(QString, event);
    QFETCH(int, year);
    QFETCH(int, col);
    QFETCH(QString, before);
    QFETCH(QString, keys);
    MainWindowWorld w(event, year, 1);
    w.project.setBeepit(true);
    QStringList row;
    for (int c = 1; c <= col; ++c)
        row << (c == col ? before : QString());
    QVERIFY(w.start({row}));
    w.moveTo(2, col);
    // Confirms that moveTo really landed on col, so the typing goes to the column under test.
    QCOMPARE(iCurCol, col);
    // The beeps and the status message are cleared after moving, so only those caused by the typed
    // keys are counted.
    w.platform.system.beeps = 0;
    w.status.message.clear();
    typeKeys(w, keys, false);
    QTEST(w.cell(2, col), "after");
    QTEST(w.platform.system.beeps, "beeps");
    QFETCH(QString, status);
    if (!status.isEmpty())
        QCOMPARE(w.status.message, status);
}

// Row 2 already has a forename, so "+" in its empty surname cell raises a prompt instead of a
// beep. The cell stays empty and focus stays in rtb1.
void TestCellEditor::plusOverAFilledRowIsRefusedWithItsMessage()
{
    MainWindowWorld w;
    QVERIFY(w.start({{"", "John"}}));
    // The answer is queued before the key because the prompt appears while the key is being
    // handled.
    w.prompts.answer(Prompter::Ok);
    w.type(QStringLiteral("+"));
    QCOMPARE(w.prompts.texts(), QStringList{"The rest of this row must be blank first"});
    QCOMPARE(w.cell(2, 1), QString());
    QCOMPARE(w.platform.system.beeps, 0);
    QCOMPARE(w.focus(), w.form->rtb1());
}

// Text from the clipboard and from an input-method commit goes through the same filter as typed
// keys.
void TestCellEditor::pasteAndInputMethodPassTheFilter()
{
    MainWindowWorld w(QStringLiteral("B"), 1995, 1);
    QVERIFY(w.start());
    w.moveTo(2, 7); // entry number: digits and wildcards only
    // Of "1a\r\n2*", the letter and the line break are dropped in the entry-number column, leaving
    // "12*".
    QApplication::clipboard()->setText(QStringLiteral("1a\r\n2*"));
    QTest::keyClick(w.focus(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.cell(2, 7), QStringLiteral("12*"));
    QInputMethodEvent commit;
    // The committed "3x4" loses its "x" and is appended after the pasted text, giving "12*34".
    commit.setCommitString(QStringLiteral("3x4"));
    QApplication::sendEvent(w.focus(), &commit);
    QCOMPARE(w.cell(2, 7), QStringLiteral("12*34"));
}

// A digit typed into the empty mother's-name cell copies that many leading characters from the
// nearest data row above. 0 and 9 take the whole value, and so does a count of the value's length
// or more. When comments is true, rows 3 and 4 are a comment and a break row, so row 5 copies from
// row 2 across them.
void TestCellEditor::digitDitto_data()
{
    QTest::addColumn<QString>("above");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<bool>("comments"); // rows 3 and 4 are a comment and a break row

    // Row 2 is the first data row and has nothing above it: the digit is refused, one beep is
    // heard, and the cell stays empty.
    QTest::newRow("row 2: refused, a beep") << "" << 2 << "3"
                                            << "" << 1 << true;
    // "2" on row 3 copies the first two characters of "SMITH", giving "SM".
    QTest::newRow("row 3: the row just above") << "SMITH" << 3 << "2"
                                               << "SM" << 0 << false;
    QTest::newRow("row 3: 9 takes it all") << "SMITH" << 3 << "9"
                                           << "SMITH" << 0 << false;
    QTest::newRow("row 5: 3 characters, special rows skipped") << "SMITH" << 5 << "3"
                                                               << "SMI" << 0 << true;
    QTest::newRow("row 5: 0 takes it all") << "SMITH" << 5 << "0"
                                           << "SMITH" << 0 << true;
    QTest::newRow("row 5: 7 is more than the length") << "SMITH" << 5 << "7"
                                                      << "SMITH" << 0 << true;
    QTest::newRow("row 5: 5 is the length") << "SMITH" << 5 << "5"
                                            << "SMITH" << 0 << true;
    // The nearest data row has an empty mother's name, so there is nothing to copy and the digit
    // beeps.
    QTest::newRow("row 5: nothing above, a beep") << "" << 5 << "3"
                                                  << "" << 1 << true;
}

// Row 2 always holds "ADAMS", "Ann" and then above in column 3. The three rows after it are either
// special or blank, followed by one blank row.
void TestCellEditor::digitDitto()
{
    QFETCH(QString, above);
    QFETCH(int, row);
    QFETCH(QString, key);
    QFETCH(bool, comments);
    MainWindowWorld w(QStringLiteral("B"), 1920, 1); // mother's name in column 3
    w.project.setBeepit(true);
    if (comments)
        QVERIFY(w.start({{"ADAMS", "Ann", above}, {"#COMMENT"}, {"+BREAK"}, {}}));
    else
        QVERIFY(w.start({{"ADAMS", "Ann", above}, {}, {}, {}}));
    w.moveTo(row, 3);
    // Confirms that moveTo reached the requested row before the digit is typed.
    QCOMPARE(lCurRow, row);
    // Beeps caused by moving are cleared so that only the digit's beep is counted.
    w.platform.system.beeps = 0;
    w.type(key);
    QTEST(w.cell(row, 3), "cell");
    QTEST(w.boxText(), "cell");
    QTEST(w.platform.system.beeps, "beeps");
}

// vnf is passed to setivnf, key with mods is the key that leaves the district-number cell, and
// toCol is where the cursor ends. When vnf is 1, leaving the empty cell by Tab, either Enter or
// Shift+Tab fills it with "45" from above, while a typed value stays. When vnf is 4 and "12345" is
// above, an empty cell takes it all. Three typed digits "123" are completed by the last two
// characters above, giving "12345". Two or four digits stay as typed.
void TestCellEditor::tabDitto_data()
{
    QTest::addColumn<int>("vnf");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<bool>("comment"); // a comment row between the row above and the cell
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("toCol");

    const int tab = Qt::Key_Tab;
    const int none = Qt::NoModifier;
    QTest::newRow("empty cell: the value above") << 1 << "" << tab << none << false << "45" << 6;
    QTest::newRow("Enter: the value above") << 1 << "" << int(Qt::Key_Return) << none << false << "45" << 6;
    QTest::newRow("keypad Enter: the value above")
        << 1 << "" << int(Qt::Key_Enter) << none << false << "45" << 6;
    // Shift+Tab fills the cell in the same way, then goes back to column 4 rather than on to
    // column 6.
    QTest::newRow("Shift+Tab: the value above, and back")
        << 1 << "" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << false << "45" << 4;
    QTest::newRow("special rows skipped") << 1 << "" << tab << none << true << "45" << 6;
    QTest::newRow("a typed value stays") << 1 << "46" << tab << none << false << "46" << 6;
    QTest::newRow("999: empty cell takes the whole value") << 4 << "" << tab << none << false << "12345" << 6;
    QTest::newRow("999: three digits take the last two")
        << 4 << "123" << tab << none << false << "12345" << 6;
    QTest::newRow("999: three digits, with Enter")
        << 4 << "123" << int(Qt::Key_Return) << none << false << "12345" << 6;
    QTest::newRow("999: four digits stay") << 4 << "1234" << tab << none << false << "1234" << 6;
    QTest::newRow("999: two digits stay") << 4 << "12" << tab << none << false << "12" << 6;
    QTest::newRow("999: over a comment row") << 4 << "123" << tab << none << true << "12345" << 6;
}

// Row 2's district number is "12345" when vnf is 4 and "45" otherwise. An optional comment row
// follows, then the blank row to edit.
void TestCellEditor::tabDitto()
{
    QFETCH(int, vnf);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(bool, comment);
    // Births 1995: surname, forenames, mother, district, district number (col 5), ...
    MainWindowWorld w(QStringLiteral("B"), 1995, 1);
    QList<QStringList> rows = {{"ADAMS", "Ann", "BROWN", "Leeds", vnf == 4 ? "12345" : "45"}};
    if (comment)
        rows << QStringList{"#COMMENT"};
    rows << QStringList{};
    QVERIFY(w.start(rows));
    // setivnf is called after start(), and the test shows that it takes effect for the key pressed
    // later.
    w.project.setivnf(vnf);
    // Guards the column layout that the row data assumes: the district number must be column 5.
    QCOMPARE(w.t.colDistNum, 5);
    // The comment row, when present, pushes the blank row down from 3 to 4.
    const int row = comment ? 4 : 3;
    w.moveTo(row, 5);
    w.type(typed);
    w.key(Qt::Key(key), Qt::KeyboardModifiers(mods));
    QTEST(w.cell(row, 5), "cell");
    // Filling the cell keeps the row. Only the column changes, to the one in toCol.
    QCOMPARE(lCurRow, row);
    QTEST(iCurCol, "toCol");
}

// With no row above row 2, Tab leaves the empty district-number cell empty but still moves on to
// column 6.
void TestCellEditor::emptyRow2TakesNoDitto()
{
    MainWindowWorld w(QStringLiteral("B"), 1995, 1);
    QVERIFY(w.start());
    w.moveTo(2, 5);
    w.key(Qt::Key_Tab);
    QCOMPARE(w.cell(2, 5), QString());
    QCOMPARE(iCurCol, 6);
}

// Each leaving key ditto-fills the empty surname cell on row 3 from row 2.
void TestCellEditor::dittoKeepsTheCaseOfTheRowAbove_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");

    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier);
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier);
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
}

// With surname case U, the copied "McDonald" is not upper-cased by any of the three keys, Shift
// included.
void TestCellEditor::dittoKeepsTheCaseOfTheRowAbove()
{
    QFETCH(int, key);
    QFETCH(int, mods);
    MainWindowWorld w;
    w.project.setSurnameCase(QStringLiteral("U"));
    // Shift re-cases only a character typed with it: the copied surname stays as it stands above.
    QVERIFY(w.start({{"McDonald", "Ann"}, {}}));
    w.moveTo(3, 1);
    w.key(Qt::Key(key), Qt::KeyboardModifiers(mods));
    QCOMPARE(w.cell(3, 1), QStringLiteral("McDonald"));
}

// The first digit in the empty 1990 registration cell appends the template "0.90" and selects it.
// The next digit takes the place of the first selected character and the selection shrinks to the
// rest: "1" gives "10.90" with "0.90" selected, then "2" gives "12.90" with ".90" selected.
void TestCellEditor::registrationTemplate()
{
    MainWindowWorld w(QStringLiteral("B"), 1990, 1); // registration in column 5
    QVERIFY(w.start());
    w.moveTo(2, 5);
    auto* box = w.form->rtb1();
    w.type(QStringLiteral("1"));
    QCOMPARE(box->Text(), QStringLiteral("10.90"));
    QCOMPARE(box->SelText(), QStringLiteral("0.90"));
    // The grid cell already holds the templated text while the box is still being edited.
    QCOMPARE(w.cell(2, 5), QStringLiteral("10.90"));
    w.type(QStringLiteral("2"));
    QCOMPARE(box->Text(), QStringLiteral("12.90"));
    QCOMPARE(box->SelText(), QStringLiteral(".90"));
    w.key(Qt::Key_Tab);
    QCOMPARE(w.cell(2, 5), QStringLiteral("12.90"));
}

// After "1", the box reads "10.90" with "0.90" selected, and Backspace then empties both the box
// and the cell.
void TestCellEditor::registrationTemplateBackspace()
{
    MainWindowWorld w(QStringLiteral("B"), 1990, 1);
    QVERIFY(w.start());
    w.moveTo(2, 5);
    w.type(QStringLiteral("1"));
    w.key(Qt::Key_Backspace);
    // The typed character and the template go together, and no template comes back.
    QCOMPARE(w.form->rtb1()->Text(), QString());
    QCOMPARE(w.cell(2, 5), QString());
}

// In the 1995 births date-of-registration column, two typed digits are completed to four, and the
// cell reads "0395".
void TestCellEditor::dateOfRegistrationTemplate()
{
    MainWindowWorld w(QStringLiteral("B"), 1995, 1); // date of registration in column 8
    QVERIFY(w.start());
    w.moveTo(2, 8);
    w.type(QStringLiteral("03"));
    QCOMPARE(w.cell(2, 8), QStringLiteral("0395"));
}

// Backspace on a selection, on a filled box with the caret at the start, and on an empty cell.
void TestCellEditor::backspace()
{
    MainWindowWorld w;
    QVERIFY(w.start({{"SMITH", "John"}}));
    w.moveTo(2, 1);
    EntryTextBox* box = w.form->rtb1();
    // Over a selection only the selection goes.
    box->setSelStart(1);
    box->setSelLength(2);
    w.key(Qt::Key_Backspace);
    QCOMPARE(w.cell(2, 1), QStringLiteral("STH"));
    // At the start of a filled box: box and cell are emptied; once more: back a column, here none.
    box->setSelStart(0);
    w.key(Qt::Key_Backspace);
    QCOMPARE(w.cell(2, 1), QString());
    QCOMPARE(box->Text(), QString());
    w.moveTo(2, 5);
    QCOMPARE(iCurCol, 5);
    // Row 2 has no page value, so Backspace in the empty column 5 moves one column left on the
    // same row.
    w.key(Qt::Key_Backspace);
    QCOMPARE(iCurCol, 4);
    QCOMPARE(lCurRow, 2);
}

// Keys that the box leaves alone or hands to the window, and keys it keeps.
void TestCellEditor::shortcutsLeftToTheWindow()
{
    MainWindowWorld w;
    QVERIFY(w.start());
    w.type(QStringLiteral("SMITH"));
    auto* box = w.form->rtb1();
    // Ctrl+Z undoes nothing.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->Text(), QStringLiteral("SMITH"));
    // Ctrl+C and Shift+Insert go to the window's menu items "Find Next Text" and "Fill Up" (their commands
    // are taken off here: only where the keys go is looked at).
    QAction* find = w.form->menuItem(QStringLiteral("mnuFindNextString"));
    QAction* fillUp = w.form->menuItem(QStringLiteral("mnuFillUp"));
    QVERIFY(find && fillUp);
    // Disconnecting the form from both actions removes their commands, so triggering an action
    // only emits triggered, which the spies count.
    find->disconnect(w.form.get());
    fillUp->disconnect(w.form.get());
    QSignalSpy found(find, &QAction::triggered);
    QSignalSpy filled(fillUp, &QAction::triggered);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(found.count(), 1);
    QCOMPARE(filled.count(), 1);
    QCOMPARE(box->Text(), QStringLiteral("SMITH"));
    // Escape and other control characters never enter the text.
    QTest::keyClick(box, Qt::Key_Escape);
    // A key event whose text is the control character 7 must not reach the text either.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(QChar(7)), Qt::NoModifier);
    QCOMPARE(box->Text(), QStringLiteral("SMITH"));
    QCOMPARE(w.cell(2, 1), QStringLiteral("SMITH"));
    // F9 and Shift+F9 are the box's own even when a menu item has them.
    QAction deleteWord(w.form.get());
    deleteWord.setShortcut(QKeySequence(Qt::Key_F9));
    w.form->addAction(&deleteWord);
    QSignalSpy deleted(&deleteWord, &QAction::triggered);
    w.type(QStringLiteral(" JONES"));
    QTest::keyClick(box, Qt::Key_F9);
    QCOMPARE(deleted.count(), 0);
    // After " JONES" is typed, F9 removes "JONES" and leaves the space after "SMITH".
    QCOMPARE(w.cell(2, 1), QStringLiteral("SMITH "));
}

// In deaths before 1866 the age-at-death column gives a warning that appears once for two typed
// digits. It starts with the quoted text, and the digits are kept.
void TestCellEditor::preTaxAaDNoticeOnce()
{
    MainWindowWorld w(QStringLiteral("D"), 1850, 1);
    QVERIFY(w.start());
    w.moveTo(2, 3);
    w.prompts.answer(Prompter::Ok);
    w.type(QStringLiteral("12"));
    // Two keystrokes give one prompt, so the notice is not repeated for the second digit.
    QCOMPARE(w.prompts.prompts().size(), 1);
    QVERIFY(w.prompts.texts().at(0).startsWith(QLatin1String(
        "Warning... Prior to 1866, Death records did not contain Age at Death information.\n")));
    QCOMPARE(w.cell(2, 3), QStringLiteral("12"));
}

QUILLO_TEST_CLASS(TestCellEditor)
#include "tst_CellEditor.moc"
