/*
 * Tests of the transcription grid's row handling: numbering modes, page lines, row colours,
 * inserting and deleting rows with undo, counting data rows, ditto lookups, scrolling and the
 * entry-box helpers. Each test builds a fresh TranscriptionWorld, sets the header and project
 * options, lays out the grid, fills rows below the page line, then calls methods on w.t and checks
 * the grid, prompts, scroll bar, status and project. Several tests set the globals lCurRow,
 * iCurCol and lEnteredRow before a call, because the methods under test read or update them.
 */
#include "DataEntryGlobals.h"
#include "DataEntryRoutines.h"
#include "TestRegistry.h"
#include "TranscriptionWorld.h"

#include <QTest>

namespace {

// Reads column 0 of every row except row 0, the column header, so the list holds one number per
// page-line or data row in grid order.
QStringList numbers(const GridControl& g)
{
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r)
        out << g.TextMatrix(r, 0);
    return out;
}

} // namespace

class TestTranscriptionRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numberingModes_data();
    void numberingModes();
    void aRowBecomingSpecialRenumbersBelow();
    void pageLine_data();
    void pageLine();
    void stripesAndSpecialRowColours();
    void insertRowMovesRowsDown();
    void deletingTheOnlyDataRowIsRefused();
    void deletingABlankRowAsksNothing();
    void deletingARowWithDataAsksAndNoKeepsIt();
    void deleteAndUndoPutsTheRowBack();
    void undoAfterTheLayoutChangedIsRefused();
    void countRows_data();
    void countRows();
    void dittoSkipsSpecialRowsAndCarriesTheVolume();
    void rowsVisibleAndScrolling();
    void entryBoxHelpers();
};

void TestTranscriptionRows::numberingModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("expected"); // rows 1..4
    QTest::newRow("mode 0") << "0" << QStringList{"1", "2", "3", "4"};
    QTest::newRow("mode 1") << "1" << QStringList{"5", "6", "7", "8"};
    // Mode 2 counts entries: the page line is 0, SMITH is 1, the +PAGE row keeps the number before
    // it (1) and TAYLOR becomes 2.
    QTest::newRow("mode 2") << "2" << QStringList{"0", "1", "1", "2"};
}

void TestTranscriptionRows::numberingModes()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, expected);
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    w.project.setRowNumbering(mode);
    w.layOut();
    w.fill({{"SMITH", "John", "Leeds", "9b", "12"}, {"+PAGE,13"}, {"TAYLOR", "Ann", "Bath", "5c", "13"}});
    QCOMPARE(numbers(w.grid), expected);
    // A credit line in the header adds a header line in mode 1.
    w.project.setCreditName("Helper");
    // Renumbering from the top picks up the credit line; only mode 1's numbers move, so modes 0
    // and 2 keep their first number.
    w.t.RenumberAllRows();
    if (mode == "1")
        QCOMPARE(w.grid.TextMatrix(1, 0), QString("6"));
    else
        QCOMPARE(w.grid.TextMatrix(1, 0), expected.first());
}

void TestTranscriptionRows::aRowBecomingSpecialRenumbersBelow()
{
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    w.project.setRowNumbering("2");
    w.layOut();
    w.fill({{"SMITH"}, {"SMYTH"}, {"TAYLOR"}});
    QCOMPARE(numbers(w.grid), (QStringList{"0", "1", "2", "3"}));
    // Adding the leading '+' makes row 3 a special row; only its text changes here, so the numbers
    // update only after the explicit renumber below.
    w.grid.setTextMatrix(3, 1, "+SMYTH");
    // Renumbering from row 3 gives the new special row the number above it (1) and moves SMYTH's
    // old number down, so TAYLOR becomes 2; the special row's first cell is recoloured.
    w.t.RenumberAllRows(3);
    QCOMPARE(numbers(w.grid), (QStringList{"0", "1", "1", "2"}));
    QCOMPARE(w.grid.CellBackColorAt(3, 1), Transcription::SpecialCellColour);
}

void TestTranscriptionRows::pageLine_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("lengthAfter");
    QTest::newRow("123 of 3") << "123" << 3 << "+PAGE,123" << 3;
    // Shorter page text is left-padded with zeros to the length: "7" at length 2 gives "07".
    QTest::newRow("7 of 2") << "7" << 2 << "+PAGE,07" << 2;
    QTest::newRow("12 of 4") << "12" << 4 << "+PAGE,0012" << 4;
    QTest::newRow("length 0 takes the text's") << "123" << 0 << "+PAGE,123" << 3;
    // Longer page text keeps only its last characters: "12345" at length 3 gives "345", and the
    // length stays 3.
    QTest::newRow("longer than its length") << "12345" << 3 << "+PAGE,345" << 3;
}

void TestTranscriptionRows::pageLine()
{
    QFETCH(QString, page);
    QFETCH(int, length);
    QFETCH(QString, line);
    QFETCH(int, lengthAfter);
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    w.project.setPage(page);
    w.project.setPageNumberLength(length);
    // AddLine1 writes into the grid that SetupInputGrid builds, so setup has to succeed first.
    QVERIFY(w.t.SetupInputGrid());
    w.t.AddLine1();
    QCOMPARE(w.grid.TextMatrix(1, 1), line);
    QCOMPARE(w.project.PageNumberLength(), lengthAfter);
    QCOMPARE(w.grid.CellBackColorAt(1, 1), Transcription::SpecialCellColour);
    QCOMPARE(w.grid.Rows(), 3); // one data row is added
    w.t.AddLine1();
    // The grid already has a data row under the page line, so a second call adds nothing.
    QCOMPARE(w.grid.Rows(), 3); // and only when there is none
}

void TestTranscriptionRows::stripesAndSpecialRowColours()
{
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    w.project.setStripes(true);
    w.layOut();
    w.fill({{"SMITH"}, {"SMYTH"}, {" #COMMENT here"}});
    // With stripes on, data rows alternate: row 2 gets the stripe colour and row 3 stays white.
    QCOMPARE(w.grid.CellBackColorAt(2, 3), Transcription::StripeColour);
    QCOMPARE(w.grid.CellBackColorAt(3, 3), Transcription::White);
    // A comment row is marked only in its first cell; its other cells stay white.
    QCOMPARE(w.grid.CellBackColorAt(4, 1), Transcription::SpecialCellColour);
    QCOMPARE(w.grid.CellBackColorAt(4, 2), Transcription::White);
    w.project.setStripes(false);
    // ColourRow reads the stripes option at the time of the call, so row 2 turns back to white.
    w.t.ColourRow(2);
    QCOMPARE(w.grid.CellBackColorAt(2, 3), Transcription::White);
}

void TestTranscriptionRows::insertRowMovesRowsDown()
{
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    w.layOut();
    w.fill({{"SMITH"}, {"SMYTH"}, {"TAYLOR"}});
    w.grid.setRow(3);
    // Clearing the change flag first means AnyChange below can only be true because InsertRow set
    // it.
    w.monitor->DataSaved();
    w.t.InsertRow(3);
    // Before the insert the grid had 5 rows (header, page line, three entries); the blank row
    // makes 6 and shifts SMYTH from 3 to 4.
    QCOMPARE(w.grid.Rows(), 6);
    QCOMPARE(w.grid.TextMatrix(3, 1), QString());
    QCOMPARE(w.grid.TextMatrix(4, 1), QString("SMYTH"));
    QCOMPARE(numbers(w.grid), (QStringList{"1", "2", "3", "4", "5"}));
    QCOMPARE(w.grid.Row(), 3);
    QCOMPARE(w.grid.Col(), 1);
    // The scroll bar's maximum follows the new last row index, 6 - 1 = 5.
    QCOMPARE(w.scrollBar.Max(), 5);
    QVERIFY(w.monitor->AnyChange());
}

void TestTranscriptionRows::deletingTheOnlyDataRowIsRefused()
{
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    w.layOut();
    w.fill({{"SMITH"}});
    w.prompts.answer(Prompter::Ok);
    // Row 2 is the only data row (3 grid rows in all), so the delete is refused with an
    // exclamation box that the queued Ok answers.
    w.t.DeleteRow(2);
    QCOMPARE(w.prompts.texts(), QStringList{"Can't Delete the last row"});
    QCOMPARE(w.prompts.prompts().first().style, int(Prompter::Exclamation));
    QCOMPARE(w.grid.Rows(), 3);
}

void TestTranscriptionRows::deletingABlankRowAsksNothing()
{
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    w.layOut();
    w.fill({{"SMITH"}, {"  "}, {"TAYLOR"}});
    w.grid.setRow(3);
    // DeleteRow moves lCurRow up one when it removes the current row, so the global must hold the
    // row beforehand.
    lCurRow = 3;
    // A row of spaces counts as blank, so it is removed without asking.
    w.t.DeleteRow(3);
    QCOMPARE(w.prompts.prompts().size(), 0);
    QCOMPARE(w.grid.TextMatrix(3, 1), QString("TAYLOR"));
    QCOMPARE(lCurRow, 2);
    QCOMPARE(numbers(w.grid), (QStringList{"1", "2", "3"}));
}

void TestTranscriptionRows::deletingARowWithDataAsksAndNoKeepsIt()
{
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    w.project.setStripes(true);
    w.layOut();
    w.fill({{"SMITH"}, {"SMYTH", "Ann"}, {"TAYLOR"}});
    w.grid.setRow(3);
    w.prompts.answer(Prompter::No);
    w.t.DeleteRow(3);
    QCOMPARE(w.prompts.texts(), QStringList{"There is data in Row 3 ! Delete anyway?"});
    QCOMPARE(w.prompts.prompts().first().title, QString("Quillo Delete Row!"));
    // The style is masked to its low four bits to check the button set apart from any icon bits.
    QCOMPARE(w.prompts.prompts().first().style & 0x0F, int(Prompter::YesNo));
    QCOMPARE(w.grid.TextMatrix(3, 1), QString("SMYTH"));
    QCOMPARE(w.grid.CellBackColorAt(3, 2), Transcription::White);
    // Refusing the delete leaves the stripes as they were: row 2 striped, row 3 white.
    QCOMPARE(w.grid.CellBackColorAt(2, 2), Transcription::StripeColour);
    QCOMPARE(w.grid.Rows(), 5);
}

void TestTranscriptionRows::deleteAndUndoPutsTheRowBack()
{
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    w.layOut();
    w.fill({{"ADAMS"}, {"BAKER"}, {"CLARK"}, {"DAVIS", "Ann", "Leeds", "9b", "12"}, {"EVANS"}});
    w.grid.setRow(5);
    lCurRow = 5;
    // DAVIS has data, so DeleteRow asks; the queued Yes confirms it and the grid shrinks from 7
    // rows to 6.
    w.prompts.answer(Prompter::Yes);
    w.t.DeleteRow(5);
    QCOMPARE(w.grid.TextMatrix(5, 1), QString("EVANS"));
    QCOMPARE(w.grid.Rows(), 6);
    w.grid.setRow(5);
    // Undo puts the whole deleted row back at row 5, pushes EVANS to row 6 and renumbers.
    w.t.UndoDeleteRow(5);
    QCOMPARE(w.row(5), (QStringList{"DAVIS", "Ann", "Leeds", "9b", "12"}));
    QCOMPARE(w.grid.TextMatrix(6, 1), QString("EVANS"));
    QCOMPARE(numbers(w.grid), (QStringList{"1", "2", "3", "4", "5", "6"}));
    w.prompts.answer(Prompter::Ok);
    // The deleted row can be restored once; a second undo finds nothing, shows an information box
    // and leaves the 7 rows.
    w.t.UndoDeleteRow(5);
    QCOMPARE(w.prompts.texts().last(), QString("No valid row to restore"));
    QCOMPARE(w.prompts.prompts().last().style, int(Prompter::Information));
    QCOMPARE(w.grid.Rows(), 7);
}

void TestTranscriptionRows::undoAfterTheLayoutChangedIsRefused()
{
    TranscriptionWorld w;
    w.header("M", 1911, 4);
    w.layOut();
    w.fill({{"ADAMS"}, {"BAKER", "John"}});
    w.prompts.answer(Prompter::Yes);
    w.t.DeleteRow(3);
    w.project.setiYear(1912);
    w.project.setGridChange(true);
    // Converting the grid to a new year changes the layout, so the row kept from the delete no
    // longer fits and undo refuses it.
    QVERIFY(w.t.ConvertGrid(3, 1912, 4, false));
    w.prompts.answer(Prompter::Ok);
    w.t.UndoDeleteRow(3);
    QCOMPARE(w.prompts.texts().last(), QString("No valid row to restore"));
    QCOMPARE(w.grid.Rows(), 3);
}

void TestTranscriptionRows::countRows_data()
{
    QTest::addColumn<int>("enteredRow");
    QTest::addColumn<QString>("pageText");
    QTest::newRow("entered on the last row") << 7 << "13";
    QTest::newRow("entered on the first entry") << 2 << "0012";
}

void TestTranscriptionRows::countRows()
{
    QFETCH(int, enteredRow);
    QFETCH(QString, pageText);
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    w.project.setPageNumberLength(4);
    w.layOut();
    w.fill({{"ADAMS"}, {"BAKER"}, {"#COMMENT a note"}, {"+PAGE,"}, {"CLARK"}, {""}});
    w.grid.setRows(7); // the blank last row is dropped; it would count as an entry
    // CountRows reads lEnteredRow to decide which page the last entry lies on.
    lEnteredRow = enteredRow;
    w.t.CountRows();
    // Only ADAMS, BAKER and CLARK count; the comment and page rows are not data lines.
    QCOMPARE(w.project.DataLines(), 3);
    QCOMPARE(w.status.panel3, QString("Datarows = 3"));
    // Row 7 lies after the empty "+PAGE," break, so page 12 has advanced to "13"; row 2 lies
    // before it, so the page stays 12, padded to length 4 as "0012".
    QCOMPARE(w.project.LastPageString(), pageText);
}

void TestTranscriptionRows::dittoSkipsSpecialRowsAndCarriesTheVolume()
{
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    w.layOut();
    w.fill({{"SMITH", "John", "Leeds", "9b", "12"}, {"#COMMENT note"}, {"+PAGE,13"}, {"SMYTH"}});
    // GetPreviousName looks in the column named by iCurCol; from row 5 it passes over the page row
    // and the comment row and reaches SMITH in row 2.
    iCurCol = w.t.colDistrict;
    QCOMPARE(w.t.GetPreviousName(5), QString("Leeds,9b"));
    iCurCol = w.t.colForename;
    QCOMPARE(w.t.GetPreviousName(5), QString("John"));
    // Nothing lies above the first data row, so the lookup is empty.
    QCOMPARE(w.t.GetPreviousName(2), QString());
    w.project.setVolInDist(true);
    iCurCol = w.t.colDistrict;
    // With the volume held in the district, the district lookup gives the district alone, without
    // ",9b".
    QCOMPARE(w.t.GetPreviousName(5), QString("Leeds"));
}

void TestTranscriptionRows::rowsVisibleAndScrolling()
{
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    w.layOut();
    const int visible = w.t.RowsVisible();
    QVERIFY(visible > 3);
    // The grid is sized to the visible data rows plus the header row, all of equal height.
    QCOMPARE(w.grid.Height(), w.grid.RowHeight(0) * (visible + 1));
    QList<QStringList> many;
    for (int i = 0; i < 60; ++i)
        many.append({QString("NAME%1").arg(i, 3, 10, QChar('0'))});
    w.fill(many);
    w.t.UpdateScrollBar();
    QCOMPARE(w.scrollBar.Max(), w.grid.Rows() - 1);
    w.t.PositionGrid(40);
    QVERIFY(w.grid.RowIsVisible(40));
    // Positioning row 40 scrolls just far enough to show it as the bottom visible row.
    QCOMPARE(w.grid.TopRow(), 40 - visible + 1);
    QCOMPARE(w.scrollBar.Value(), 40);
    QCOMPARE(w.grid.ScrollBars(), 0);
    // Passing true puts the row at the top instead.
    w.t.PositionGrid(10, true);
    QCOMPARE(w.grid.TopRow(), 10);
    w.t.ScrollGrid(1);
    QCOMPARE(w.grid.TopRow(), 2);
    QCOMPARE(w.grid.Row(), 1);
    // SetCurrentRow keeps lCurRow, the grid's current row and the scroll bar's value in step.
    SetCurrentRow(w.t, 30);
    QCOMPARE(lCurRow, 30);
    QCOMPARE(w.grid.Row(), 30);
    QCOMPARE(w.scrollBar.Value(), 30);
}

void TestTranscriptionRows::entryBoxHelpers()
{
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    w.layOut();
    w.grid.setRow(2);
    w.grid.setCol(1);
    StandInListServices::Box& box = w.listServices.generalBox.box;
    box.visible = true;
    box.text = "  JOHN HENRY ";
    // The last word is dropped from the box text (surrounding spaces trimmed first), and the
    // result is copied into the current cell (2,1).
    DeleteLastWord(w.t);
    QCOMPARE(box.text, QString("JOHN "));
    QCOMPARE(w.grid.TextMatrix(2, 1), QString("JOHN "));
    box.text = "JOHN";
    // A single word leaves the box empty.
    DeleteLastWord(w.t);
    QCOMPARE(box.text, QString());
    box.text = "X";
    w.grid.setText("X");
    // Clearing empties both the box and the current cell.
    ClearEntryBox(w.t);
    QCOMPARE(box.text, QString());
    QCOMPARE(w.grid.TextMatrix(2, 1), QString());
    // Closing the boxes hides the visible box and leaves the menus unblocked.
    QVERIFY(CloseEntryBoxes(w.t, true));
    QVERIFY(!box.visible);
    QVERIFY(!MenusBlocked(w.t));
}

QUILLO_TEST_CLASS(TestTranscriptionRows)
#include "tst_TranscriptionRows.moc"
