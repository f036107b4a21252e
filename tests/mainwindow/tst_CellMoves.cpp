/*
 * Checks where the current cell goes for each movement key of the entry boxes, in the default
 * order and with mnuVertical checked. It also covers paging, row appending, Backspace at row 2,
 * special rows, +CREDIT lines, skipping and a refused move. kRows fills grid rows 2 to 4 with five
 * columns. keys() adds two blank rows and checks, for each key, the new row and column. It also
 * checks that the grid's own row matches lCurRow, that no row was added or removed, and that a
 * widget still has focus.
 */
#include "DataEntryGlobals.h"
#include "EntryTextBox.h"
#include "GridControl.h"
#include "MainWindowWorld.h"
#include "TestRegistry.h"

#include <QAction>
#include <QTest>

// Moving the current cell with the keys of the entry boxes, in both travel orders.
class TestCellMoves : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keys_data();
    void keys();
    void pageKeys();
    void appendOnlyAfterADataRow();
    void verticalEnterAppendsOnlyAfterADataRow();
    void backspaceStopsAtRow2_data();
    void backspaceStopsAtRow2();
    void specialRowGoesToTheNextRow();
    void badCreditStays();
    void goodCreditMovesOn();
    void skipSurname();
    void ageAtDeathSkipped();
    void pageLineRefused();
    void commentRowEditedInColumn1();
};

namespace {

// Three data rows that become grid rows 2, 3 and 4. Their surnames are in order, and rows 3 and 4
// share the district number "9d".
const QList<QStringList> kRows = {
    {"ADAMS", "Ann", "Leeds", "9b", "12"},
    {"BAKER", "Bob", "York", "9d", "12"},
    {"COX", "Cy", "Hull", "9d", "13"},
};

} // namespace

void TestCellMoves::keys_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("fromRow");
    QTest::addColumn<int>("fromCol");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<int>("caret"); // -1: at the end
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("toCol");

    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    const int alt = Qt::AltModifier;
    QTest::newRow("Tab") << false << 2 << 1 << int(Qt::Key_Tab) << none << -1 << 2 << 2;
    // Tab from the last column wraps to column 1 of the next row.
    QTest::newRow("Tab, last column") << false << 2 << 5 << int(Qt::Key_Tab) << none << -1 << 3 << 1;
    QTest::newRow("Enter") << false << 3 << 2 << int(Qt::Key_Return) << none << -1 << 3 << 3;
    QTest::newRow("keypad Enter") << false << 3 << 2 << int(Qt::Key_Enter) << none << -1 << 3 << 3;
    QTest::newRow("Shift+Tab") << false << 3 << 2 << int(Qt::Key_Backtab) << shift << -1 << 3 << 1;
    // Shift+Tab from row 2, column 1 has no row above, so it goes to the last column of the same
    // row.
    QTest::newRow("Shift+Tab from row 2 column 1")
        << false << 2 << 1 << int(Qt::Key_Backtab) << shift << -1 << 2 << 5;
    QTest::newRow("Shift+Tab from column 1")
        << false << 3 << 1 << int(Qt::Key_Backtab) << shift << -1 << 2 << 5;
    // Ctrl+Enter, Shift+Enter and Alt+Enter all go back one column, like Shift+Tab.
    QTest::newRow("Ctrl+Enter goes back") << false << 3 << 2 << int(Qt::Key_Return) << ctrl << -1 << 3 << 1;
    QTest::newRow("vertical Tab") << true << 2 << 3 << int(Qt::Key_Tab) << none << -1 << 3 << 3;
    QTest::newRow("vertical Shift+Tab") << true << 3 << 3 << int(Qt::Key_Backtab) << shift << -1 << 2 << 3;
    // In vertical order Shift+Tab on row 2 cannot go up, so the cursor stays.
    QTest::newRow("vertical Shift+Tab on row 2")
        << true << 2 << 3 << int(Qt::Key_Backtab) << shift << -1 << 2 << 3;
    QTest::newRow("Home") << false << 3 << 3 << int(Qt::Key_Home) << none << -1 << 3 << 1;
    // Home in column 1 goes to the last column instead of staying.
    QTest::newRow("Home in column 1") << false << 3 << 1 << int(Qt::Key_Home) << none << -1 << 3 << 5;
    QTest::newRow("Up") << false << 3 << 1 << int(Qt::Key_Up) << none << -1 << 2 << 1;
    QTest::newRow("Up on row 2") << false << 2 << 1 << int(Qt::Key_Up) << none << -1 << 2 << 1;
    // Up and Down with any single one of Shift, Ctrl or Alt do not move the cell. Ctrl+Shift+Up
    // does.
    QTest::newRow("Shift+Up is a scan key") << false << 3 << 1 << int(Qt::Key_Up) << shift << -1 << 3 << 1;
    QTest::newRow("Ctrl+Up is a scan key") << false << 3 << 1 << int(Qt::Key_Up) << ctrl << -1 << 3 << 1;
    QTest::newRow("Alt+Up is a scan key") << false << 3 << 1 << int(Qt::Key_Up) << alt << -1 << 3 << 1;
    QTest::newRow("Down") << false << 2 << 1 << int(Qt::Key_Down) << none << -1 << 3 << 1;
    QTest::newRow("Shift+Down is a scan key")
        << false << 2 << 1 << int(Qt::Key_Down) << shift << -1 << 2 << 1;
    // Left and Right move the cell only when the caret is at the edge of the text. The caret
    // column sets it to 0 or to the end before the key.
    QTest::newRow("Left at the start") << false << 3 << 2 << int(Qt::Key_Left) << none << 0 << 3 << 1;
    QTest::newRow("Left inside the text") << false << 3 << 2 << int(Qt::Key_Left) << none << -1 << 3 << 2;
    QTest::newRow("Left from column 1") << false << 3 << 1 << int(Qt::Key_Left) << none << 0 << 2 << 5;
    QTest::newRow("Left on row 2 column 1") << false << 2 << 1 << int(Qt::Key_Left) << none << 0 << 2 << 1;
    QTest::newRow("Right at the end") << false << 3 << 2 << int(Qt::Key_Right) << none << -1 << 3 << 3;
    QTest::newRow("Right at the end, vertical")
        << true << 3 << 2 << int(Qt::Key_Right) << none << -1 << 3 << 3;
    QTest::newRow("Right inside the text") << false << 3 << 2 << int(Qt::Key_Right) << none << 0 << 3 << 2;
    // Row 5 is one of the two blank rows, so its cell is empty and Backspace moves one column
    // left.
    QTest::newRow("Backspace in an empty cell")
        << false << 5 << 3 << int(Qt::Key_Backspace) << none << 0 << 5 << 2;
    QTest::newRow("Backspace, vertical") << true << 5 << 3 << int(Qt::Key_Backspace) << none << 0 << 4 << 3;
    QTest::newRow("Backspace in column 1: the row above's last column")
        << false << 6 << 1 << int(Qt::Key_Backspace) << none << 0 << 5 << 5;
    QTest::newRow("Shift+Enter goes back") << false << 3 << 2 << int(Qt::Key_Return) << shift << -1 << 3 << 1;
    QTest::newRow("Alt+Enter goes back") << false << 3 << 2 << int(Qt::Key_Return) << alt << -1 << 3 << 1;
    QTest::newRow("Ctrl+Shift+Up moves up")
        << false << 3 << 1 << int(Qt::Key_Up) << (ctrl | shift) << -1 << 2 << 1;
    QTest::newRow("Ctrl+Down is a scan key") << false << 2 << 1 << int(Qt::Key_Down) << ctrl << -1 << 2 << 1;
    QTest::newRow("Alt+Down is a scan key") << false << 2 << 1 << int(Qt::Key_Down) << alt << -1 << 2 << 1;
    QTest::newRow("Shift+Left is a scan key") << false << 3 << 2 << int(Qt::Key_Left) << shift << 0 << 3 << 2;
    QTest::newRow("Ctrl+Right is a scan key")
        << false << 3 << 2 << int(Qt::Key_Right) << ctrl << -1 << 3 << 2;
    // The vertical travel order: forward and back go down and up; the other keys are as before.
    QTest::newRow("vertical Enter") << true << 3 << 4 << int(Qt::Key_Return) << none << -1 << 4 << 4;
    QTest::newRow("vertical keypad Enter") << true << 3 << 4 << int(Qt::Key_Enter) << none << -1 << 4 << 4;
    QTest::newRow("vertical Ctrl+Enter") << true << 3 << 4 << int(Qt::Key_Return) << ctrl << -1 << 2 << 4;
    QTest::newRow("vertical Shift+Tab on row 2, column 1")
        << true << 2 << 1 << int(Qt::Key_Backtab) << shift << -1 << 2 << 1;
    // Row 6 is the blank last row, and vertical Tab from it neither appends a row nor moves.
    QTest::newRow("vertical Tab, blank last row")
        << true << 6 << 1 << int(Qt::Key_Tab) << none << -1 << 6 << 1;
    QTest::newRow("vertical Down") << true << 2 << 4 << int(Qt::Key_Down) << none << -1 << 3 << 4;
    QTest::newRow("vertical Up") << true << 3 << 4 << int(Qt::Key_Up) << none << -1 << 2 << 4;
    QTest::newRow("vertical Home") << true << 3 << 4 << int(Qt::Key_Home) << none << -1 << 3 << 1;
    QTest::newRow("vertical Home in column 1") << true << 3 << 1 << int(Qt::Key_Home) << none << -1 << 3 << 5;
    QTest::newRow("vertical Left at the start") << true << 3 << 4 << int(Qt::Key_Left) << none << 0 << 3 << 3;
    QTest::newRow("vertical Left from column 1")
        << true << 3 << 1 << int(Qt::Key_Left) << none << 0 << 2 << 5;
    QTest::newRow("vertical Right inside the text")
        << true << 3 << 4 << int(Qt::Key_Right) << none << 0 << 3 << 4;
    // In vertical order Backspace goes up a row in the same column, here from row 6 to row 5.
    QTest::newRow("vertical Backspace in column 1")
        << true << 6 << 1 << int(Qt::Key_Backspace) << none << 0 << 5 << 1;
}

// The grid here holds kRows as rows 2 to 4 and two blank rows as 5 and 6, so Tab and Down at the
// end never append a row.
void TestCellMoves::keys()
{
    QFETCH(bool, vertical);
    QFETCH(int, fromRow);
    QFETCH(int, fromCol);
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(int, caret);
    MainWindowWorld w;
    QList<QStringList> rows = kRows;
    rows << QStringList{} << QStringList{};
    QVERIFY(w.start(rows));
    w.form->menuItem(QStringLiteral("mnuVertical"))->setChecked(vertical);
    w.moveTo(fromRow, fromCol);
    QCOMPARE(lCurRow, fromRow);
    QCOMPARE(iCurCol, fromCol);
    auto* box = qobject_cast<EntryTextBox*>(w.focus());
    QVERIFY(box);
    // A caret of -1 puts the cursor after the last character of the box text.
    box->setSelStart(caret < 0 ? int(box->Text().size()) : caret);
    const int rowsBefore = w.form->fgInput().Rows();
    QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(mods));
    QTEST(lCurRow, "toRow");
    QTEST(iCurCol, "toCol");
    QCOMPARE(w.form->fgInput().Row(), lCurRow);
    // No key in the table may change the row count, which blank trailing rows and a filled last
    // row would otherwise allow.
    QCOMPARE(w.form->fgInput().Rows(), rowsBefore);
    QVERIFY(w.focus());
}

// PageDown moves by the number of visible rows and scrolls that row to the top. PageUp from row 2
// stays at row 2, and repeated PageDown stops at the last row, Rows() - 1.
void TestCellMoves::pageKeys()
{
    MainWindowWorld w;
    QList<QStringList> rows;
    for (int i = 0; i < 100; ++i)
        rows << QStringList{QStringLiteral("SMITH"), QStringLiteral("John")};
    QVERIFY(w.start(rows));
    const int page = w.t.RowsVisible();
    QVERIFY(page > 1);
    w.key(Qt::Key_PageDown);
    QCOMPARE(lCurRow, 2 + page);
    QCOMPARE(w.form->fgInput().TopRow(), 2 + page);
    w.key(Qt::Key_PageUp);
    QCOMPARE(lCurRow, 2);
    w.key(Qt::Key_PageUp);
    QCOMPARE(lCurRow, 2);
    for (int i = 0; i < 30; ++i)
        w.key(Qt::Key_PageDown);
    QCOMPARE(lCurRow, w.form->fgInput().Rows() - 1);
}

// With kRows the grid has five rows, and row 4 is the last. Down from it appends row 5, and Down
// from the blank row 5 does nothing.
void TestCellMoves::appendOnlyAfterADataRow()
{
    MainWindowWorld w;
    QVERIFY(w.start(kRows));
    w.moveTo(4, 1);
    QCOMPARE(w.form->fgInput().Rows(), 5);
    w.key(Qt::Key_Down); // the last row holds data: a row is added
    QCOMPARE(w.form->fgInput().Rows(), 6);
    QCOMPARE(lCurRow, 5);
    w.key(Qt::Key_Down); // the last row is blank: no row, no move
    QCOMPARE(w.form->fgInput().Rows(), 6);
    QCOMPARE(lCurRow, 5);
}

// An empty grid has three rows, with row 2 blank. The third Enter ditto-fills row 3's surname,
// which turns it into a data row, so a row is appended and the cursor goes down.
void TestCellMoves::verticalEnterAppendsOnlyAfterADataRow()
{
    MainWindowWorld w;
    QVERIFY(w.start());
    w.form->menuItem(QStringLiteral("mnuVertical"))->setChecked(true);
    w.key(Qt::Key_Return); // the last row is blank: no row, no move
    QCOMPARE(w.form->fgInput().Rows(), 3);
    QCOMPARE(lCurRow, 2);
    QCOMPARE(iCurCol, 1);
    w.type(QStringLiteral("SMITH"));
    w.key(Qt::Key_Return); // the last row holds data: a row is added below it
    QCOMPARE(w.form->fgInput().Rows(), 4);
    QCOMPARE(lCurRow, 3);
    QCOMPARE(iCurCol, 1);
    w.key(Qt::Key_Return); // the empty cell takes the surname above, and the row is no longer blank
    QCOMPARE(w.cell(3, 1), QStringLiteral("SMITH"));
    QCOMPARE(w.form->fgInput().Rows(), 5);
    QCOMPARE(lCurRow, 4);
    QCOMPARE(iCurCol, 1);
}

void TestCellMoves::backspaceStopsAtRow2_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("col");

    QTest::newRow("column 1") << false << 1;
    QTest::newRow("vertical, column 4") << true << 4;
    QTest::newRow("vertical, column 1") << true << 1;
}

// Backspace on row 2 goes nowhere: not up in vertical order, and not to a row above from column 1.
// The grid row and focus stay on rtb1.
void TestCellMoves::backspaceStopsAtRow2()
{
    QFETCH(bool, vertical);
    QFETCH(int, col);
    MainWindowWorld w;
    QVERIFY(w.start());
    w.form->menuItem(QStringLiteral("mnuVertical"))->setChecked(vertical);
    w.moveTo(2, col);
    w.key(Qt::Key_Backspace);
    QCOMPARE(lCurRow, 2);
    QCOMPARE(iCurCol, col);
    QCOMPARE(w.form->fgInput().Row(), 2);
    QCOMPARE(w.focus(), w.form->rtb1());
}

// Row 5 is the blank row after kRows, and the text starting with "#" is kept as typed, not
// upper-cased.
void TestCellMoves::specialRowGoesToTheNextRow()
{
    MainWindowWorld w;
    QList<QStringList> rows = kRows;
    rows << QStringList{};
    QVERIFY(w.start(rows));
    w.moveTo(5, 1);
    w.type(QStringLiteral("#note"));
    QCOMPARE(w.cell(5, 1), QStringLiteral("#note"));
    // A "#" row at the end: Tab appends a row and goes to its first column.
    w.key(Qt::Key_Tab);
    QCOMPARE(w.form->fgInput().Rows(), 7);
    QCOMPARE(lCurRow, 6);
    QCOMPARE(iCurCol, 1);
}

// "+credit" with no fields fails the +CREDIT check when left. setAcceptAllMessages answers the
// message, and the cursor stays in row 5, column 1.
void TestCellMoves::badCreditStays()
{
    MainWindowWorld w;
    QVERIFY(w.start(kRows + QList<QStringList>{{}}));
    w.moveTo(5, 1);
    w.type(QStringLiteral("+credit"));
    w.prompts.setAcceptAllMessages(true);
    w.key(Qt::Key_Tab);
    QCOMPARE(w.prompts.texts(),
             QStringList{"+CREDIT entries must have the format:\n+CREDIT,name,email,credit"});
    QCOMPARE(lCurRow, 5);
    QCOMPARE(iCurCol, 1);
}

void TestCellMoves::goodCreditMovesOn()
{
    MainWindowWorld w;
    QVERIFY(w.start(kRows + QList<QStringList>{{}}));
    w.moveTo(5, 1);
    w.type(QStringLiteral("+credit,Ann Other,ann@example.org,typing"));
    // Leaving the row, its check offers to move the credit into the header: not now.
    w.prompts.answer(Prompter::No);
    w.key(Qt::Key_Return);
    QCOMPARE(w.prompts.pending(), 0);
    // The cell now starts with the upper-cased "+CREDIT,", and Enter moves to column 1 of the
    // appended row 6.
    QVERIFY(w.cell(5, 1).startsWith(QLatin1String("+CREDIT,")));
    QCOMPARE(lCurRow, 6);
    QCOMPARE(iCurCol, 1);
}

// With skip on, Tab from the last column of row 4 appends row 5, copies "COX" into its surname and
// goes straight to column 2.
void TestCellMoves::skipSurname()
{
    MainWindowWorld w;
    w.project.setSkip(true);
    QVERIFY(w.start(kRows));
    w.moveTo(4, 5);
    w.key(Qt::Key_Tab);
    // The new row's surname takes the one above, and the box moves on past it.
    QCOMPARE(w.cell(5, 1), QStringLiteral("COX"));
    QCOMPARE(lCurRow, 5);
    QCOMPARE(iCurCol, 2);
}

// With IgnoreAaD set, Tab and Shift+Tab pass over the age-at-death column 3 in both directions.
void TestCellMoves::ageAtDeathSkipped()
{
    MainWindowWorld w(QStringLiteral("D"), 1900, 1); // surname, forenames, AaD, district, volume, page
    w.project.setIgnoreAaD(true);
    QVERIFY(w.start({{"ADAMS", "Ann", "", "Leeds", "9b", "12"}}));
    w.moveTo(2, 2);
    w.key(Qt::Key_Tab);
    QCOMPARE(iCurCol, 4);
    w.key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(iCurCol, 2);
}

void TestCellMoves::pageLineRefused()
{
    MainWindowWorld w;
    w.project.setBeepit(true);
    QVERIFY(w.start(kRows));
    w.moveTo(3, 2);
    // Scrolling row 1 into view lets moveTo aim at it. The move is refused with one beep, the
    // cursor stays on row 3, and the forename box keeps focus.
    w.form->fgInput().setTopRow(1);
    w.platform.system.beeps = 0;
    w.moveTo(1, 2);
    QCOMPARE(w.platform.system.beeps, 1);
    QCOMPARE(lEnteredRow, 2);
    QCOMPARE(lCurRow, 3);
    QCOMPARE(w.form->fgInput().Row(), 3);
    QCOMPARE(w.focus(), w.form->tbForeName());
}

// The comment row is inserted as grid row 3 and pushes the kRows down one row.
void TestCellMoves::commentRowEditedInColumn1()
{
    MainWindowWorld w;
    QList<QStringList> rows = kRows;
    rows.insert(1, {"#COMMENT"});
    QVERIFY(w.start(rows));
    // Aiming at column 3 of the comment row lands on column 1, where rtb1 shows the whole comment
    // text.
    w.moveTo(3, 3);
    QCOMPARE(lCurRow, 3);
    QCOMPARE(iCurCol, 1);
    QCOMPARE(w.focus(), w.form->rtb1());
    QCOMPARE(w.boxText(), QStringLiteral("#COMMENT"));
}

QUILLO_TEST_CLASS(TestCellMoves)
#include "tst_CellMoves.moc"
