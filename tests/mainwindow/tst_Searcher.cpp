/*
 * Tests Searcher, which walks a GridControl for text starting from the current cell, and frmFind,
 * the dialog that drives it. SearchWorld fills a grid, clears appEvents() on creation and
 * destruction, and attaches the grid to the searcher. FindText is read before setFindText in these
 * tests because reading it makes the current cell the start cell, as findWindowShowsKeptOptions
 * checks. Find starts a pass and FindNext continues it, and the single not-found message that ends
 * a pass is answered by the scripted prompter. The static FindEmptyRow and FindPageStart are
 * tested on bare grids.
 */
#include "GridControl.h"
#include "ModalWindows.h"
#include "ScriptedPrompter.h"
#include "Searcher.h"
#include "TestRegistry.h"
#include "clsEvents.h"
#include "frmFind.h"

#include "Fakes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// The text search: the order of its walk, its options, and that every search ends after one pass with
// its message; the empty-cell and page-start walks; the find window over the searcher.
class TestSearcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void allColumnsOrder();
    void matchCase_data();
    void matchCase();
    void onlyInCurrentCell();
    void findNextBeforeAnyFind();
    void boundedPass_data();
    void boundedPass();
    void emptyRow_data();
    void emptyRow();
    void pageStart_data();
    void pageStart();
    void findWindow();
    void findWindowShowsKeptOptions();
};

namespace {

// A found cell. operator== lets two QList<Pos> be compared with ==.
struct Pos
{
    int row;
    int col;
    bool operator==(const Pos& o) const { return row == o.row && col == o.col; }
};

// A grid of `rows` rows (title and page line included) and `cols` columns (number column included), every
// data cell holding `fill`.
struct SearchWorld
{
    SearchWorld(int rows, int cols, const QString& fill = QStringLiteral("x"))
    {
        appEvents().Clear();
        grid.setRows(rows);
        grid.setCols(cols);
        // Filling starts at row 1, so the page line holds the fill text too. Row 0 and column 0
        // stay empty.
        for (int r = 1; r < rows; ++r)
            for (int c = 1; c < cols; ++c)
                grid.setTextMatrix(r, c, fill);
        searcher.setgrid(&grid);
    }
    // Clears appEvents() again so that events raised by a search do not carry into the next test.
    // allColumnsOrder checks that a search leaves some.
    ~SearchWorld() { appEvents().Clear(); }
    void at(int row, int col)
    {
        grid.setRow(row);
        grid.setCol(col);
    }

    // Declared first, so it is constructed before the prompter, grid and searcher and destroyed
    // after them.
    FakePlatform platform;
    ScriptedPrompter prompts;
    GridControl grid;
    Searcher searcher;
};

} // namespace

void TestSearcher::allColumnsOrder()
{
    SearchWorld w(5, 4);
    // Row 1 gets a +PAGE entry containing the search text; the walk must never report it.
    w.grid.setTextMatrix(1, 1, QStringLiteral("+PAGE,x"));
    w.at(3, 2);
    w.searcher.FindText(); // the window reads the text when it opens
    w.searcher.setFindText(QStringLiteral("x"));
    QList<Pos> seen;
    // One Ok is queued for the not-found message that ends the pass.
    w.prompts.answer(Prompter::Ok);
    bool found = w.searcher.Find();
    while (found) {
        seen.append({w.searcher.FoundRow(), w.searcher.FoundCol()});
        found = w.searcher.FindNext();
    }
    // From start (3,2) the walk finishes column 2 downwards, then goes down each following column
    // from row 2. It wraps to column 1 and returns to row 2 of column 2. Neither the start cell
    // nor row 1 is reported.
    const QList<Pos> expected = {{4, 2}, {2, 3}, {3, 3}, {4, 3}, {2, 1}, {3, 1}, {4, 1}, {2, 2}};
    QVERIFY(seen == expected);
    QCOMPARE(w.prompts.texts(), QStringList{Searcher::NotFoundMessage});
    QCOMPARE(w.prompts.prompts().at(0).title, QStringLiteral("Find"));
    QCOMPARE(w.prompts.prompts().at(0).style, int(Prompter::Exclamation));
    QVERIFY(!appEvents().NoEvents());
}

void TestSearcher::matchCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("found");
    QTest::newRow("smi finds SMITH") << "smi" << false << true;
    QTest::newRow("smi with Match Case") << "smi" << true << false;
    QTest::newRow("SMI with Match Case") << "SMI" << true << true;
    // Blanks around the search text are trimmed before matching.
    QTest::newRow("blanks around ignored") << "  smi " << false << true;
}

void TestSearcher::matchCase()
{
    QFETCH(QString, text);
    QFETCH(bool, matchCase);
    QFETCH(bool, found);
    SearchWorld w(6, 4, QString());
    w.grid.setTextMatrix(4, 1, QStringLiteral("SMITH"));
    w.at(2, 1);
    w.searcher.FindText();
    w.searcher.setFindText(text);
    w.searcher.setMatchCase(matchCase);
    // An answer is queued only when the not-found message is expected, and the final check wants
    // none left over.
    if (!found)
        w.prompts.answer(Prompter::Ok);
    QCOMPARE(w.searcher.Find(), found);
    QCOMPARE(w.searcher.Found(), found);
    if (found) {
        QCOMPARE(w.searcher.FoundRow(), 4);
        QCOMPARE(w.searcher.FoundCol(), 1);
    }
    QCOMPARE(w.prompts.pending(), 0);
}

// JONES is only in the start cell. The pass never looks there, so Find fails and the not-found
// message appears.
void TestSearcher::onlyInCurrentCell()
{
    SearchWorld w(6, 4, QStringLiteral("a"));
    w.grid.setTextMatrix(3, 2, QStringLiteral("JONES"));
    w.at(3, 2);
    w.searcher.FindText();
    w.searcher.setFindText(QStringLiteral("jones"));
    w.prompts.answer(Prompter::Ok);
    QVERIFY(!w.searcher.Find());
    QCOMPARE(w.prompts.texts(), QStringList{Searcher::NotFoundMessage});
}

// FindNext with no earlier Find beeps once and shows no message.
void TestSearcher::findNextBeforeAnyFind()
{
    SearchWorld w(6, 4);
    QVERIFY(!w.searcher.FindNext());
    QCOMPARE(w.platform.system.beeps, 1);
    QCOMPARE(w.prompts.prompts().size(), 0);
}

// Each case would walk for ever without the bound: the walk never meets its start cell.
void TestSearcher::boundedPass_data()
{
    QTest::addColumn<bool>("inColumn");
    QTest::addColumn<int>("foundRow");
    QTest::addColumn<int>("foundCol");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<int>("currentCol");
    QTest::addColumn<int>("rows");
    QTest::newRow("current column, start cell in another column") << true << 3 << 1 << 2 << 2 << 6;
    QTest::newRow("position past the grid after deletions") << true << 40 << 1 << 2 << 2 << 6;
    QTest::newRow("all columns, position past the last column") << false << 3 << 9 << 4 << 3 << 6;
    QTest::newRow("start on the page line") << false << 3 << 1 << 1 << 1 << 6;
    // With 2 rows, the only row after the title is the page line, so there is no data row to
    // search.
    QTest::newRow("a grid with only the page line") << false << 1 << 1 << 1 << 1 << 2;
}

void TestSearcher::boundedPass()
{
    QFETCH(bool, inColumn);
    QFETCH(int, foundRow);
    QFETCH(int, foundCol);
    QFETCH(int, currentRow);
    QFETCH(int, currentCol);
    QFETCH(int, rows);
    SearchWorld w(rows, 4, QStringLiteral("a"));
    w.searcher.setFindInCol(inColumn);
    // The last search found (foundRow, foundCol); the user has moved since.
    w.at(std::min(foundRow, rows - 1), std::min(foundCol, 3));
    w.searcher.FindText();
    w.searcher.setFindText(QStringLiteral("zzz"));
    w.prompts.answer(Prompter::Ok);
    // This first Find fails and ends its own pass. Its message is cleared so that only FindNext's
    // message is checked below.
    w.searcher.Find();
    w.prompts.clear();
    w.at(currentRow, currentCol);
    w.prompts.answer(Prompter::Ok);
    // FindNext from the moved cursor must still stop after one pass with one message, and leave
    // FoundRow and FoundCol inside the grid.
    QVERIFY(!w.searcher.FindNext());
    QCOMPARE(w.prompts.texts(), QStringList{Searcher::NotFoundMessage});
    QVERIFY(w.searcher.FoundRow() >= 1 && w.searcher.FoundRow() < w.grid.Rows());
    QVERIFY(w.searcher.FoundCol() >= 1 && w.searcher.FoundCol() < w.grid.Cols());
}

void TestSearcher::emptyRow_data()
{
    QTest::addColumn<QStringList>("column"); // rows 2.. of the column searched; "#" rows are special
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("expected");
    QTest::newRow("next blank below") << QStringList{"a", "a", "", "a"} << 2 << 4;
    QTest::newRow("from the last row on at row 2") << QStringList{"", "a", "a", "a"} << 5 << 2;
    QTest::newRow("special rows skipped") << QStringList{"a", "#", "", "a"} << 2 << 4;
    QTest::newRow("only the current cell blank") << QStringList{"a", "", "a", "a"} << 3 << 0;
    QTest::newRow("blanks only after trimming") << QStringList{"a", "  ", "a"} << 2 << 3;
    QTest::newRow("current row outside: below the data") << QStringList{"a", "a", ""} << 0 << 4;
    QTest::newRow("current row outside: past the grid") << QStringList{"a", "", "a"} << 99 << 3;
    QTest::newRow("current row outside, no blank") << QStringList{"a", "a"} << 99 << 0;
}

void TestSearcher::emptyRow()
{
    QFETCH(QStringList, column);
    QFETCH(int, current);
    QFETCH(int, expected);
    GridControl grid;
    grid.setRows(2 + int(column.size()));
    grid.setCols(4);
    for (int i = 0; i < column.size(); ++i) {
        const int r = 2 + i;
        const bool special = column[i] == QLatin1String("#");
        // Every ordinary row gets a surname in column 1, so only column 2 decides whether a row is
        // blank. A "#" row becomes #COMMENT with column 2 empty.
        grid.setTextMatrix(r, 1, special ? QStringLiteral("#COMMENT") : QStringLiteral("NAME"));
        grid.setTextMatrix(r, 2, special ? QString() : column[i]);
    }
    // The cases show FindEmptyRow returns the next row after current whose column-2 cell is blank
    // after trimming. It wraps from the last row to row 2 and skips #COMMENT rows. It returns 0
    // when only the current row is blank or none is. A current row outside the data searches from
    // row 2, as in 0 giving 4 and 99 giving 3.
    QCOMPARE(Searcher::FindEmptyRow(grid, current, 2), expected);
}

void TestSearcher::pageStart_data()
{
    QTest::addColumn<QStringList>("rows"); // first cells of rows 2..
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("expected");
    QTest::newRow("row 2: nothing") << QStringList{"A", "B"} << 2 << 0;
    QTest::newRow("inside a page: its break") << QStringList{"A", "+PAGE,13", "B", "C"} << 5 << 3;
    QTest::newRow("first row of a page: the page before")
        << QStringList{"A", "+PAGE,13", "B", "+PAGE,14", "C"} << 6 << 3;
    QTest::newRow("first row of the first page break: row 1") << QStringList{"A", "+PAGE,13", "B"} << 4 << 1;
    QTest::newRow("lower case, too short") << QStringList{"A", "+page,13", "+PAGE", "B"} << 5 << 3;
}

void TestSearcher::pageStart()
{
    QFETCH(QStringList, rows);
    QFETCH(int, current);
    QFETCH(int, expected);
    GridControl grid;
    grid.setRows(2 + int(rows.size()));
    grid.setCols(3);
    grid.setTextMatrix(1, 1, QStringLiteral("+PAGE,0012"));
    for (int i = 0; i < rows.size(); ++i)
        grid.setTextMatrix(2 + i, 1, rows[i]);
    // The cases show FindPageStart returns the break row of the page that holds current, or the
    // break before when current is the first row under a break. Row 1 stands for the first page,
    // and row 2 gives 0. For example, breaks at rows 3 and 5 give 3 for current 6.
    QCOMPARE(Searcher::FindPageStart(grid, current), expected);
}

void TestSearcher::findWindow()
{
    SearchWorld w(6, 4, QStringLiteral("a"));
    w.grid.setTextMatrix(4, 3, QStringLiteral("Smith"));
    w.at(2, 1);
    bool foundHere = true;
    // showModal runs this driver while the dialog is open, so the typing and clicks happen inside
    // the dialog's own event loop. The driver is cleared afterwards so later dialogs are not
    // driven by it.
    setModalDriver([&](QDialog& dialog) {
        auto& f = static_cast<frmFind&>(dialog);
        QVERIFY(f.isVisible());
        QCOMPARE(f.windowTitle(), QStringLiteral("Find"));
        // Find stays disabled until the text box holds text.
        QVERIFY(!f.cmdFind()->isEnabled());
        QVERIFY(f.optAllColumns()->isChecked());
        QTest::keyClicks(f.Text1(), QStringLiteral(" nobody "));
        QVERIFY(f.cmdFind()->isEnabled());
        w.prompts.answer(Prompter::Ok);
        QTest::mouseClick(f.cmdFind(), Qt::LeftButton);
        QVERIFY(f.isVisible()); // stays open after the not-found message
        QVERIFY(!f.FoundHere());
        // selectAll followed by typing replaces the text with "smi". This matches Smith at (4,3)
        // without regard to case, which closes the dialog as accepted.
        f.Text1()->selectAll();
        QTest::keyClicks(f.Text1(), QStringLiteral("smi"));
        QTest::mouseClick(f.cmdFind(), Qt::LeftButton);
        QVERIFY(!f.isVisible());
        foundHere = f.FoundHere();
    });
    frmFind find(w.searcher);
    const int result = showModal(find);
    setModalDriver({});
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(foundHere);
    QCOMPARE(w.searcher.FindText(), QStringLiteral("smi"));
    QCOMPARE(w.searcher.FoundRow(), 4);
    QCOMPARE(w.searcher.FoundCol(), 3);
    QCOMPARE(w.prompts.texts(), QStringList{Searcher::NotFoundMessage});
}

void TestSearcher::findWindowShowsKeptOptions()
{
    SearchWorld w(6, 4);
    w.searcher.setFindText(QStringLiteral("abc"));
    w.searcher.setMatchCase(true);
    w.searcher.setFindInCol(true);
    w.at(3, 2);
    // The dialog copies the searcher's text, Match Case and column option into its controls and
    // selects the text. Reading the text is what set the start cell.
    frmFind find(w.searcher);
    QCOMPARE(find.Text1()->text(), QStringLiteral("abc"));
    QCOMPARE(find.Text1()->selectedText(), QStringLiteral("abc"));
    QVERIFY(find.chkCase()->isChecked());
    QVERIFY(find.optCurrentColumn()->isChecked());
    QCOMPARE(w.searcher.StartRow(), 3); // reading the text made the current cell the start cell
    QCOMPARE(w.searcher.StartCol(), 2);
    // The controls write back to the searcher at once, so unticking Match Case and choosing All
    // columns change it without Find being pressed.
    QTest::mouseClick(find.chkCase(), Qt::LeftButton);
    QVERIFY(!w.searcher.MatchCase());
    find.optAllColumns()->click();
    QVERIFY(!w.searcher.FindInCol());
    // Cancel rejects the dialog, and FoundHere stays false.
    find.cmdCancel()->click();
    QCOMPARE(find.result(), int(QDialog::Rejected));
    QVERIFY(!find.FoundHere());
}

QUILLO_TEST_CLASS(TestSearcher)
#include "tst_Searcher.moc"
