/*
 * Drives the Edit menu's row commands through a MainWindowWorld started from three data rows. F7
 * inserts a blank row, and F8 deletes one, asking first when the row holds data. The mnuReplaceRow
 * item restores the last deleted row, and F5 and F6 shift cells down or up from the cursor.
 * Answers for the scripted prompter are queued with prompts.answer before the key or menu action
 * that asks. After each command the tests check that the work store holds the same rows as the
 * grid.
 */
#include "DataEntryGlobals.h"
#include "EditTestSupport.h"
#include "EntryTextBox.h"
#include "TestRegistry.h"

#include <QFile>
#include <QTest>

using namespace EditTest;

// The Edit menu's row and cell-shift commands through the real window (births 1900: surname, forenames,
// district, volume, page): the grid afterwards, the questions asked, and the work store read back.
class TestRowCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void insertRowOnRow2();
    void deleteRow_data();
    void deleteRow();
    void deletedRowLeavesTheSavedFile();
    void replaceAfterTwoDeletes();
    void replaceAfterLayoutChange();
    void shiftCells_data();
    void shiftCells();
    void fillInDistrictColumnBeeps();
};

namespace {

// These are the cells of columns 1 to 5. The grid has two rows above the data and a number in
// column 0, so kRows[0] sits on grid row 2, as insertRowOnRow2 shows.
const QList<QStringList> kRows = {
    {"ADAMS", "John", "Leeds", "9b", "12"},
    {"BAKER", "Mary", "Lewes", "2b", "13"},
    {"CLARK", "Ann", "Leeds", "9b", "14"},
};

} // namespace

void TestRowCommands::insertRowOnRow2()
{
    MainWindowWorld w;
    QVERIFY(w.start(kRows));
    // F7 on row 2 inserts a blank row there and pushes ADAMS down to row 3. The number column is
    // renumbered, and the cursor moves to column 1 with focus in rtb1.
    w.key(Qt::Key_F7);
    QCOMPARE(w.row(2), QStringList({"", "", "", "", ""}));
    QCOMPARE(w.row(3), kRows[0]);
    QCOMPARE(w.cell(2, 0), QStringLiteral("2"));
    QCOMPARE(w.cell(3, 0), QStringLiteral("3"));
    QCOMPARE(lCurRow, 2);
    QCOMPARE(iCurCol, 1);
    QCOMPARE(w.focus(), w.form->rtb1());
    // The work store is updated together with the grid, so the stored rows match the visible ones.
    QCOMPARE(storedRows(w), gridRows(w));
}

void TestRowCommands::deleteRow_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("answer"); // -1: no question
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("rowsAfter");
    // The empty QStringList row is blank, so F8 on it deletes it without a question, leaving two
    // data rows.
    QTest::newRow("blank row: no question")
        << QList<QStringList>{kRows[0], {}, kRows[1]} << 3 << -1 << QString() << 2;
    QTest::newRow("data, Yes") << kRows << 3 << int(Prompter::Yes)
                               << "There is data in Row 3 ! Delete anyway?" << 2;
    QTest::newRow("data, No") << kRows << 3 << int(Prompter::No) << "There is data in Row 3 ! Delete anyway?"
                              << 3;
    // With only one data row, F8 on row 2 shows a message that is answered Ok, and the row stays.
    QTest::newRow("the last data row")
        << QList<QStringList>{kRows[0]} << 2 << int(Prompter::Ok) << "Can't Delete the last row" << 1;
}

void TestRowCommands::deleteRow()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(int, row);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(int, rowsAfter);
    MainWindowWorld w;
    QVERIFY(w.start(rows));
    w.moveTo(row, 5);
    QAction* replace = w.form->menuItem(QStringLiteral("mnuReplaceRow"));
    // The restore item starts hidden, so the later visibility check shows that F8 itself revealed
    // it.
    QVERIFY(!replace->isVisible());
    if (answer >= 0)
        w.prompts.answer(answer);
    w.key(Qt::Key_F8);
    QCOMPARE(w.prompts.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // Rows() includes the two rows above the data, hence the subtraction of 2.
    QCOMPARE(w.form->fgInput().Rows() - 2, rowsAfter);
    QVERIFY(replace->isVisible()); // shown whether or not a row went
    QCOMPARE(storedRows(w), gridRows(w));
    // Either nothing has focus, or the entry box rtb1 is not hidden, so focus is never left in a
    // hidden editor after the delete.
    QVERIFY(!w.focus() || !w.form->rtb1()->isHidden());
}

void TestRowCommands::deletedRowLeavesTheSavedFile()
{
    MainWindowWorld w;
    QVERIFY(w.start(kRows));
    w.moveTo(3, 1);
    w.prompts.answer(Prompter::Yes);
    w.key(Qt::Key_F8);
    // Saving writes the batch file to the save folder under the batch name. Reading it back shows
    // that BAKER is gone from the file, not just from the grid.
    QVERIFY(w.t.SaveData(false, -10, QString()));
    QFile saved(w.project.SavePath() + QLatin1Char('/') + w.project.BatchName());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    QVERIFY(text.contains("ADAMS"));
    QVERIFY(!text.contains("BAKER"));
    QVERIFY(text.contains("CLARK"));
}

void TestRowCommands::replaceAfterTwoDeletes()
{
    MainWindowWorld w;
    QVERIFY(w.start(kRows));
    w.moveTo(2, 1);
    // Two Yes answers are queued, one for each F8. answer returns the prompter, so the calls
    // chain.
    w.prompts.answer(Prompter::Yes).answer(Prompter::Yes);
    w.key(Qt::Key_F8); // ADAMS
    w.key(Qt::Key_F8); // BAKER, now on row 2
    QCOMPARE(w.row(2), kRows[2]);
    trigger(w, "mnuReplaceRow");
    QCOMPARE(w.row(2), kRows[1]); // only the last deleted row, back at the cursor's row
    QCOMPARE(w.row(3), kRows[2]);
    // A restore hides the item again. A second restore finds nothing to bring back and says so,
    // and Rows() stays 4: two header rows and two data rows.
    QVERIFY(!w.form->menuItem(QStringLiteral("mnuReplaceRow"))->isVisible());
    QCOMPARE(storedRows(w), gridRows(w));
    w.prompts.answer(Prompter::Ok);
    trigger(w, "mnuReplaceRow");
    QCOMPARE(w.prompts.texts().last(), QStringLiteral("No valid row to restore"));
    QCOMPARE(w.form->fgInput().Rows(), 4);
}

void TestRowCommands::replaceAfterLayoutChange()
{
    MainWindowWorld w;
    QVERIFY(w.start(kRows));
    w.prompts.answer(Prompter::Yes);
    w.key(Qt::Key_F8);
    // Adding a column after the delete changes the row layout, so the kept row no longer fits and
    // the restore is refused.
    w.form->fgInput().setCols(w.form->fgInput().Cols() + 1);
    w.prompts.answer(Prompter::Ok);
    trigger(w, "mnuReplaceRow");
    QCOMPARE(w.prompts.texts().last(), QStringLiteral("No valid row to restore"));
    QCOMPARE(w.form->fgInput().Rows(), 4);
}

void TestRowCommands::shiftCells_data()
{
    QTest::addColumn<bool>("down"); // F5, else F6
    QTest::addColumn<int>("col");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QList<QStringList>>("after");
    QTest::addColumn<QString>("message"); // a box's text, or "status:" and the status message
    // Row 3 has district and volume empty, for F6 to pull values up into.
    const QList<QStringList> blankDistrict = {kRows[0], {"BAKER", "Mary", "", "", "13"}, kRows[2]};
    // F5 at row 3, column 3 moves district and volume down one row from the cursor. It adds a row
    // at the bottom for the last pair and leaves row 3's pair empty.
    QTest::newRow("F5 in the district column: volume moves too")
        << true << 3 << kRows
        << QList<QStringList>{kRows[0],
                              {"BAKER", "Mary", "", "", "13"},
                              {"CLARK", "Ann", "Lewes", "2b", "14"},
                              {"", "", "Leeds", "9b", ""}}
        << QString();
    // In column 2 only forenames move: Mary goes to CLARK's row and Ann to a new row at the
    // bottom.
    QTest::newRow("F5 in the forenames column: only that column")
        << true << 2 << kRows
        << QList<QStringList>{kRows[0],
                              {"BAKER", "", "Lewes", "2b", "13"},
                              {"CLARK", "Mary", "Leeds", "9b", "14"},
                              {"", "Ann", "", "", ""}}
        << QString();
    // F6 on the blank district of row 3 pulls CLARK's Leeds and 9b up. This leaves CLARK's pair
    // empty and adds no row.
    QTest::newRow("F6 in the district column: volume comes up too")
        << false << 3 << blankDistrict
        << QList<QStringList>{kRows[0],
                              {"BAKER", "Mary", "Leeds", "9b", "13"},
                              {"CLARK", "Ann", "", "", "14"}}
        << QString();
    // F6 on a cell that holds text changes nothing and reports an error in the status bar.
    QTest::newRow("F6 on text") << false << 2 << kRows << kRows << "status:Cell must be blank";
    // A #COMMENT row below blocks the shift. The comment row is padded to five cells in the
    // expected grid, and nothing moves.
    QTest::newRow("F5 refused with a comment below")
        << true << 2 << QList<QStringList>{kRows[0], kRows[1], {"#COMMENT see over"}}
        << QList<QStringList>{kRows[0], kRows[1], {"#COMMENT see over", "", "", "", ""}}
        << "Can't be done with a following +PAGE or #COMMENT entry";
    QTest::newRow("F6 refused with a comment below")
        << false << 3 << QList<QStringList>{kRows[0], {"BAKER", "Mary", "", "", "13"}, {"#COMMENT see over"}}
        << QList<QStringList>{kRows[0],
                              {"BAKER", "Mary", "", "", "13"},
                              {"#COMMENT see over", "", "", "", ""}}
        << "Can't be done with a following +PAGE or #COMMENT entry";
}

void TestRowCommands::shiftCells()
{
    QFETCH(bool, down);
    QFETCH(int, col);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QList<QStringList>, after);
    QFETCH(QString, message);
    MainWindowWorld w;
    QVERIFY(w.start(rows));
    w.moveTo(3, col);
    QCOMPARE(iCurCol, col);
    // A non-empty message without the "status:" prefix is expected in a message box that needs an
    // Ok. A "status:" message goes to the status bar and is not answered.
    const bool box = !message.isEmpty() && !message.startsWith(QLatin1String("status:"));
    if (box)
        w.prompts.answer(Prompter::Ok);
    // DataSaved clears the change flag before the key press, so the AnyChange check below reflects
    // only the key press.
    w.monitor->DataSaved();
    w.key(down ? Qt::Key_F5 : Qt::Key_F6);
    QList<QStringList> now;
    // Reads every row from 2 to the end, so rows added by F5 are included.
    for (int r = 2; r < w.form->fgInput().Rows(); ++r)
        now.append(w.row(r));
    QList<QStringList> expected;
    for (QStringList r : after) {
        // Short expected rows are padded to five cells to match the grid's data columns.
        while (r.size() < 5)
            r.append(QString());
        expected.append(r);
    }
    QCOMPARE(now, expected);
    if (box) {
        QCOMPARE(w.prompts.texts(), QStringList{message});
        QCOMPARE(w.prompts.prompts().at(0).style, int(Prompter::Critical));
    } else {
        QCOMPARE(w.prompts.prompts().size(), 0);
        QCOMPARE(w.monitor->AnyChange(), true);
        QCOMPARE(storedRows(w), gridRows(w));
    }
    if (message.startsWith(QLatin1String("status:"))) {
        QCOMPARE(w.status.message, message.mid(7));
        QCOMPARE(w.status.kind, StandInStatus::Error);
    }
    // In every case the cursor stays on row 3 and in the column it started in.
    QCOMPARE(lCurRow, 3);
    QCOMPARE(iCurCol, col);
}

void TestRowCommands::fillInDistrictColumnBeeps()
{
    MainWindowWorld w;
    QVERIFY(w.start(kRows));
    w.moveTo(3, 3);
    // In column 3, Fill Up and Fill Down each only beep. They ask nothing and leave rows 2 and 4
    // unchanged.
    const int beeps = w.platform.system.beeps;
    trigger(w, "mnuFillUp");
    trigger(w, "mnuFillDown");
    QCOMPARE(w.platform.system.beeps, beeps + 2);
    QCOMPARE(w.prompts.prompts().size(), 0);
    QCOMPARE(w.row(2), kRows[0]);
    QCOMPARE(w.row(4), kRows[2]);
}

QUILLO_TEST_CLASS(TestRowCommands)
#include "tst_RowCommands.moc"
