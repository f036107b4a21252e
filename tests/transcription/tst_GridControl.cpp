/*
 * Tests GridControl, a grid whose row 0 and column 0 hold the title row and the number column. It
 * is shown through a QTableView whose model has only the data cells and shows those two as
 * headers. Each test builds a grid under a FakePlatform and drives its cell, colour, width,
 * scrolling and redraw calls. It then checks both the grid's own answers and what the view shows.
 * The last test checks the special-row lists after a fixed pseudo-random run of edits.
 */
#include "Fakes.h"
#include "GridControl.h"
#include "GridModel.h"
#include "TestRegistry.h"

#include <QBrush>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {

// What the view shows of a data cell (view coordinates: grid row r is view row r - 1).
QVariant shown(const GridControl& g, int viewRow, int viewCol, int role = Qt::DisplayRole)
{
    return g.widget()->model()->index(viewRow, viewCol).data(role);
}

QColor shownColour(const GridControl& g, int viewRow, int viewCol, int role)
{
    // Background and foreground roles hold a QBrush, and only its colour is compared.
    return shown(g, viewRow, viewCol, role).value<QBrush>().color();
}

QString header(const GridControl& g, Qt::Orientation orientation, int section)
{
    return g.widget()->model()->headerData(section, orientation).toString();
}

// The rows from 1 whose column-1 text begins with `lead`, found the slow way.
std::vector<int> rowsLeading(const GridControl& g, QChar lead)
{
    // Row 0, the title row, is never counted. A missing column reads as empty text, so a grid with
    // no column 1 gives an empty list.
    std::vector<int> rows;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 1).startsWith(lead))
            rows.push_back(r);
    return rows;
}

} // namespace

class TestGridControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void coordinatesAndFlatIndex();
    void titlesAndNumbersAreFixedHeaders();
    void coloursAreBlueGreenRed();
    void widthsInTwips();
    void alignmentCodes_data();
    void alignmentCodes();
    void addAndRemoveKeepTheCurrentCellNumbers();
    void clearEmptiesTextAndColours();
    void topRowAndVisibility();
    void cellRectanglesFollowScrollingAndWidths();
    void aTopRowPastTheEndLeavesNoGapAbove_data();
    void aTopRowPastTheEndLeavesNoGapAbove();
    void mouseRowAndColumn();
    void rowTextsAtOnce();
    void rowBackgroundAtOnce_data();
    void rowBackgroundAtOnce();
    void textsSnapshotKeepsTheTextsOfItsMoment();
    void drawingOffAnnouncesChangesOnceOn();
    void theViewNeverEdits();
    void specialRowIndexesFollowEveryChange();
};

void TestGridControl::coordinatesAndFlatIndex()
{
    FakePlatform platform;
    GridControl g;
    g.setRows(4);
    g.setCols(3);
    QCOMPARE(g.Rows(), 4);
    QCOMPARE(g.Cols(), 3);
    // The model lacks the title row and the number column, so a 4 by 3 grid shows 3 rows and 2
    // columns.
    QCOMPARE(g.widget()->model()->rowCount(), 3);
    QCOMPARE(g.widget()->model()->columnCount(), 2);
    g.setTextMatrix(2, 1, "a");
    // The flat index is row times Cols plus column: 3 * 2 + 1 = 7 is cell (2, 1), and 3 * 3 + 2 =
    // 11 is cell (3, 2), shown at view cell (2, 1).
    QCOMPARE(g.TextArray(3 * 2 + 1), QString("a"));
    g.setTextArray(3 * 3 + 2, "b");
    QCOMPARE(g.TextMatrix(3, 2), QString("b"));
    QCOMPARE(shown(g, 2, 1).toString(), QString("b"));
    g.setRow(3);
    g.setCol(2);
    // Text and setText work on the current cell chosen by setRow and setCol.
    QCOMPARE(g.Text(), QString("b"));
    g.setText("c");
    QCOMPARE(g.TextMatrix(3, 2), QString("c"));
    // A cell outside the grid reads as empty text.
    QCOMPARE(g.TextMatrix(9, 9), QString());
}

void TestGridControl::titlesAndNumbersAreFixedHeaders()
{
    FakePlatform platform;
    GridControl g;
    g.setRows(3);
    g.setCols(3);
    // A new row or column shows nothing of its own, not Qt's numbering.
    QCOMPARE(header(g, Qt::Vertical, 0), QString());
    QCOMPARE(header(g, Qt::Horizontal, 1), QString());
    g.setTextMatrix(0, 1, "Surname");
    g.setTextMatrix(2, 0, "7");
    g.setTextMatrix(0, 0, "corner");
    // Row 0 texts become column headers and column 0 texts become row headers, one section lower,
    // so grid row 2 is vertical section 1. The corner text is kept but has no header.
    QCOMPARE(header(g, Qt::Horizontal, 0), QString("Surname"));
    QCOMPARE(header(g, Qt::Vertical, 1), QString("7"));
    QCOMPARE(g.TextMatrix(0, 1), QString("Surname"));
    QCOMPARE(g.TextMatrix(2, 0), QString("7"));
    QCOMPARE(g.TextMatrix(0, 0), QString("corner"));
}

void TestGridControl::coloursAreBlueGreenRed()
{
    FakePlatform platform;
    GridControl g;
    g.setRows(3);
    g.setCols(3);
    QCOMPARE(g.CellBackColorAt(1, 1), GridControl::White);
    g.setCellBackColorAt(1, 1, 9698752); // C0 FD 93: red C0, green FD, blue 93
    QCOMPARE(g.CellBackColorAt(1, 1), 9698752);
    QCOMPARE(shownColour(g, 0, 0, Qt::BackgroundRole), QColor(0xC0, 0xFD, 0x93));
    g.setRow(2);
    g.setCol(2);
    // 255 shows as red and 0xFF0000 as blue: the lowest byte of a colour value is red and the
    // third byte is blue.
    g.setCellBackColor(255);
    g.setCellForeColor(0xFF0000);
    QCOMPARE(shownColour(g, 1, 1, Qt::BackgroundRole), QColor(255, 0, 0));
    QCOMPARE(shownColour(g, 1, 1, Qt::ForegroundRole), QColor(0, 0, 255));
    QCOMPARE(g.CellForeColor(), 0xFF0000);
}

void TestGridControl::widthsInTwips()
{
    FakePlatform platform; // 96 dpi: 15 twips a pixel
    GridControl g;
    g.setRows(2);
    g.setCols(4);
    g.setColWidth(1, 1500);
    // At 15 twips a pixel, 1500 twips is a 100-pixel column, and ColWidth reads the twips back.
    QCOMPARE(g.widget()->columnWidth(0), 100);
    QCOMPARE(g.ColWidth(1), 1500);
    g.setColWidth(2, 0);
    QVERIFY(g.widget()->isColumnHidden(1));
    QCOMPARE(g.ColWidth(2), 0);
    // -1 shows the column again at the header's default size, read back as that size times 15.
    g.setColWidth(2, -1);
    QVERIFY(!g.widget()->isColumnHidden(1));
    QCOMPARE(g.ColWidth(2), g.widget()->horizontalHeader()->defaultSectionSize() * 15);
    // Column 0, the number column, takes widths too, 0 included.
    g.setColWidth(0, 600);
    QCOMPARE(g.ColWidth(0), 600);
    g.setColWidth(0, 0);
    QCOMPARE(g.ColWidth(0), 0);
    g.widget()->resize(400, 300);
    // Width is the view less its two frame edges, given in twips.
    QCOMPARE(g.Width(), (400 - 2 * g.widget()->frameWidth()) * 15);
    g.setHeight(3000);
    QCOMPARE(g.Height(), 3000);
}

void TestGridControl::alignmentCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("qt");
    QTest::newRow("left bottom") << 2 << int(Qt::AlignLeft | Qt::AlignBottom);
    QTest::newRow("centre bottom") << 5 << int(Qt::AlignHCenter | Qt::AlignBottom);
    QTest::newRow("right bottom") << 8 << int(Qt::AlignRight | Qt::AlignBottom);
    QTest::newRow("centre centre") << 4 << int(Qt::AlignHCenter | Qt::AlignVCenter);
}

void TestGridControl::alignmentCodes()
{
    QFETCH(int, code);
    QFETCH(int, qt);
    FakePlatform platform;
    GridControl g;
    g.setRows(3);
    g.setCols(2);
    g.setTextMatrix(1, 1, "before");
    // The alignment must reach rows written both before and after setColAlignment.
    g.setColAlignment(1, code);
    g.setTextMatrix(2, 1, "after");
    QCOMPARE(g.ColAlignment(1), code);
    QCOMPARE(shown(g, 0, 0, Qt::TextAlignmentRole).toInt(), qt);
    QCOMPARE(shown(g, 1, 0, Qt::TextAlignmentRole).toInt(), qt);
}

void TestGridControl::addAndRemoveKeepTheCurrentCellNumbers()
{
    FakePlatform platform;
    GridControl g;
    g.setRows(5);
    g.setCols(3);
    for (int r = 1; r < 5; ++r)
        g.setTextMatrix(r, 1, QString("r%1").arg(r));
    g.setRow(3);
    g.setCol(2);
    QSignalSpy moves(&g, &GridControl::RowColChange);
    // The tab-separated text fills columns 0, 1 and 2 of a new row 2, and the rows from 2 down
    // move one lower.
    g.AddItem("\tnew\tcell", 2);
    QCOMPARE(g.Rows(), 6);
    QCOMPARE(g.TextMatrix(2, 1), QString("new"));
    QCOMPARE(g.TextMatrix(2, 2), QString("cell"));
    QCOMPARE(g.TextMatrix(3, 1), QString("r2"));
    // The current row and column keep their numbers even though row 3 now holds other text, and no
    // RowColChange is sent.
    QCOMPARE(g.Row(), 3);
    QCOMPARE(g.Col(), 2);
    g.RemoveItem(2);
    QCOMPARE(g.TextMatrix(2, 1), QString("r2"));
    QCOMPARE(g.Row(), 3);
    QCOMPARE(moves.count(), 0);
    // An index equal to Rows() appends the new row at the end.
    g.AddItem(QString(), g.Rows());
    QCOMPARE(g.TextMatrix(5, 1), QString());
    QCOMPARE(g.TextMatrix(4, 1), QString("r4"));
    g.setRow(4);
    // Only moving the current cell itself sends RowColChange.
    QCOMPARE(moves.count(), 1);
}

void TestGridControl::clearEmptiesTextAndColours()
{
    FakePlatform platform;
    GridControl g;
    g.setRows(3);
    g.setCols(3);
    g.setTextMatrix(0, 1, "Title");
    g.setTextMatrix(1, 0, "1");
    g.setTextMatrix(2, 2, "x");
    g.setCellBackColorAt(2, 2, 255);
    g.Clear();
    // Clear keeps the size but empties every text, headers included, and resets colours to White.
    QCOMPARE(g.Rows(), 3);
    QCOMPARE(g.TextMatrix(0, 1), QString());
    QCOMPARE(g.TextMatrix(1, 0), QString());
    QCOMPARE(g.TextMatrix(2, 2), QString());
    QCOMPARE(g.CellBackColorAt(2, 2), GridControl::White);
}

void TestGridControl::topRowAndVisibility()
{
    FakePlatform platform;
    GridControl g;
    g.setRows(100);
    g.setCols(3);
    g.setHeight(g.RowHeight(0) * 11); // title row and ten rows
    QVERIFY(g.RowIsVisible(0));
    QVERIFY(g.RowIsVisible(10));
    QVERIFY(!g.RowIsVisible(11));
    g.setTopRow(50);
    QCOMPARE(g.TopRow(), 50);
    // With row 50 on top, rows 50 to 59 are the visible ones.
    QVERIFY(g.RowIsVisible(59));
    QVERIFY(!g.RowIsVisible(60));
    QVERIFY(!g.RowIsVisible(49));
    g.setScrollBars(0);
    QCOMPARE(g.widget()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    g.setRedraw(false);
    QVERIFY(!g.Redraw());
    QVERIFY(!g.widget()->updatesEnabled());
    g.setRedraw(true);
}

void TestGridControl::cellRectanglesFollowScrollingAndWidths()
{
    FakePlatform platform;
    GridControl g;
    g.setRows(60);
    g.setCols(4);
    g.widget()->resize(600, 300);
    g.widget()->show();
    QVERIFY(QTest::qWaitForWindowExposed(g.widget()));
    g.setColWidth(1, 1500); // 100 pixels
    g.setColWidth(2, 750);  // 50 pixels
    // Rectangles are in viewport pixels, which begin right of the number column, so column 2
    // starts after column 1's 100 pixels.
    const QRect first = g.CellRectPixels(2, 2);
    QCOMPARE(first.left(), 100);
    QCOMPARE(first.width(), 50);
    QCOMPARE(first.height(), g.widget()->rowHeight(1));
    // Grid row 2 is view row 1, so it starts one row height, that of grid row 1, down.
    QCOMPARE(first.top(), g.widget()->rowHeight(0));
    g.setTopRow(2);
    // Scrolling grid row 2 to the top puts it at y 0.
    QCOMPARE(g.CellRectPixels(2, 2).top(), 0);
    g.setColWidth(1, 750);
    // Narrowing column 1 to 50 pixels moves column 2 left with it.
    QCOMPARE(g.CellRectPixels(2, 2).left(), 50);
    // The fixed title row and number column have no cell rectangle.
    QVERIFY(g.CellRectPixels(0, 1).isEmpty());
    QVERIFY(g.CellRectPixels(2, 0).isEmpty());
    // Row 60 is past the last row, which is 59.
    QVERIFY(g.CellRectPixels(60, 1).isEmpty());
}

// A row asked to be the top row when the rows below it cannot fill the view (Page Up on a short page, a
// row brought to the top near the end) scrolls no further than the view allows: the rows never slide down
// and leave an empty band above the first one.
void TestGridControl::aTopRowPastTheEndLeavesNoGapAbove_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("firstShown");
    // Sixty rows give data rows 1 to 59 with 20 in view, so the lowest possible top row is 40 and
    // asking for 58 shows rows 40 to 59. With 15 rows, all 14 data rows fit and row 1 stays on
    // top.
    QTest::newRow("every row fits") << 15 << 2 << 1;
    QTest::newRow("near the end of a long grid") << 60 << 58 << 60 - 20;
    QTest::newRow("within the range") << 60 << 10 << 10;
}

void TestGridControl::aTopRowPastTheEndLeavesNoGapAbove()
{
    QFETCH(int, rows);
    QFETCH(int, top);
    QFETCH(int, firstShown);
    FakePlatform platform;
    GridControl g;
    g.setRows(rows);
    g.setCols(3);
    QTableView* view = g.widget();
    const int frame = 2 * view->frameWidth();
    // The view is sized for its frame, its header and exactly 20 data rows.
    view->resize(400, frame + view->horizontalHeader()->height() + 20 * view->rowHeight(1));
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // Scroll bars are on while the top row is set and off afterwards, and processEvents lets the
    // view settle before its offset is read.
    g.setScrollBars(2);
    g.setTopRow(top);
    g.setScrollBars(0);
    QCoreApplication::processEvents();
    QVERIFY(view->verticalHeader()->offset() >= 0);
    // View row n is grid row n + 1.
    QCOMPARE(view->rowAt(0) + 1, firstShown);
    QCOMPARE(g.TopRow(), firstShown);
}

void TestGridControl::mouseRowAndColumn()
{
    FakePlatform platform;
    GridControl g;
    g.setRows(5);
    g.setCols(3);
    g.widget()->resize(400, 300);
    g.widget()->show();
    QVERIFY(QTest::qWaitForWindowExposed(g.widget()));
    // Before any click there is no mouse row, which reads as -1.
    QCOMPARE(g.MouseRow(), -1);
    const QRect cell = g.CellRectPixels(3, 2);
    QTest::mouseClick(g.widget()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(g.MouseRow(), 3);
    QCOMPARE(g.MouseCol(), 2);
    QTest::mouseClick(g.widget()->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(cell.center().x(), 3));
    // A click on the column header gives row 0 and the column under it. A click on the row header
    // gives column 0 and the row beside it.
    QCOMPARE(g.MouseRow(), 0);
    QCOMPARE(g.MouseCol(), 2);
    QTest::mouseClick(g.widget()->verticalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(3, g.CellRectPixels(4, 1).center().y()));
    QCOMPARE(g.MouseRow(), 4);
    QCOMPARE(g.MouseCol(), 0);
    // Below the last row.
    QTest::mouseClick(g.widget()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(cell.center().x(), g.widget()->viewport()->height() - 2));
    // The grid ends at row 4, so a click near the bottom of the 300-pixel view finds no row.
    QCOMPARE(g.MouseRow(), -1);
}

void TestGridControl::rowTextsAtOnce()
{
    FakePlatform platform;
    GridControl g;
    g.setRows(4);
    g.setCols(3);
    g.setTextMatrix(2, 2, "old");
    // Texts beyond the last column are dropped; the number column is column 0.
    g.setRowTexts(2, 0, {"7", "a", "", "beyond"});
    QCOMPARE(g.TextMatrix(2, 0), QString("7"));
    QCOMPARE(g.TextMatrix(2, 1), QString("a"));
    // An empty text overwrites what the cell held before.
    QCOMPARE(g.TextMatrix(2, 2), QString());
    QCOMPARE(header(g, Qt::Vertical, 1), QString("7"));
    g.setRowTexts(3, 2, {"x"});
    // Starting at column 2 leaves column 1 as it was.
    QCOMPARE(g.TextMatrix(3, 1), QString());
    QCOMPARE(g.TextMatrix(3, 2), QString("x"));
    // View cell (2, 1) is grid cell (3, 2).
    QCOMPARE(shown(g, 2, 1).toString(), QString("x"));
}

void TestGridControl::rowBackgroundAtOnce_data()
{
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>(
        "before"); // 0 none, 1 every cell one colour, 2 mixed with text colours of their own
    // With two columns there is only data column 1, so only the first-column colour ever applies.
    QTest::newRow("one data column, fresh") << 2 << 0;
    QTest::newRow("fresh row") << 6 << 0;
    QTest::newRow("row of one colour") << 6 << 1;
    QTest::newRow("mixed colours") << 6 << 2;
}

// Setting a row's background in one go shows exactly what setting each cell does, text colours included.
void TestGridControl::rowBackgroundAtOnce()
{
    QFETCH(int, cols);
    QFETCH(int, before);
    FakePlatform platform;
    GridControl once;
    GridControl byCell;
    for (GridControl* g : {&once, &byCell}) {
        g->setRows(4);
        g->setCols(cols);
        for (int c = 1; c < cols; ++c) {
            if (before == 1)
                g->setCellBackColorAt(2, c, 0x123456);
            if (before == 2 && c % 2 == 0) {
                g->setCellBackColorAt(2, c, 0x00FF00 + c);
                g->setCellForeColorAt(2, c, 0x0000FF);
            }
        }
    }
    // The first pass gives column 1 a different value from the rest. The second pass sets one
    // value for every cell, over what the first pass left.
    for (const auto& [first, rest] : {std::pair{0x0000FF, 0xF0F0F0}, std::pair{0xFFFFFF, 0xFFFFFF}}) {
        once.setRowBackColours(2, first, rest);
        for (int c = 1; c < cols; ++c)
            byCell.setCellBackColorAt(2, c, c == 1 ? first : rest);
        for (int r = 1; r < 4; ++r)
            for (int c = 0; c < cols; ++c) {
                // Every cell of rows 1 to 3, the number column included, must agree in background
                // and in text colour.
                QCOMPARE(once.CellBackColorAt(r, c), byCell.CellBackColorAt(r, c));
                QCOMPARE(once.CellForeColorAt(r, c), byCell.CellForeColorAt(r, c));
            }
        // View cell (1, cols - 2) is the last data cell of grid row 2.
        QCOMPARE(shownColour(once, 1, cols - 2, Qt::BackgroundRole),
                 shownColour(byCell, 1, cols - 2, Qt::BackgroundRole));
    }
}

// The texts taken before a change keep what the cells held then, while the grid goes on.
void TestGridControl::textsSnapshotKeepsTheTextsOfItsMoment()
{
    FakePlatform platform;
    GridControl g;
    g.setRows(3);
    g.setCols(3);
    g.setTextMatrix(1, 1, "one");
    g.setTextMatrix(2, 2, "two");
    const GridModel::Texts before = g.Texts();
    g.setTextMatrix(1, 1, "changed");
    g.Clear();
    g.setRows(2);
    // The snapshot keeps its 3 by 3 size after Clear and after the grid shrinks to 2 rows, and a
    // cell past its rows reads as empty.
    QCOMPARE(before.rows(), 3);
    QCOMPARE(before.cols(), 3);
    QCOMPARE(before.text(1, 1), QString("one"));
    QCOMPARE(before.text(2, 2), QString("two"));
    QCOMPARE(before.text(2, 1), QString());
    QCOMPARE(before.text(3, 0), QString());
}

void TestGridControl::drawingOffAnnouncesChangesOnceOn()
{
    FakePlatform platform;
    GridControl g;
    g.setRows(50);
    g.setCols(4);
    QSignalSpy changed(g.widget()->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy numbers(g.widget()->model(), &QAbstractItemModel::headerDataChanged);
    g.setRedraw(false);
    for (int r = 1; r < 50; ++r) {
        g.setTextMatrix(r, 0, QString::number(r));
        g.setTextMatrix(r, 1, "name");
        g.setCellBackColorAt(r, 2, 255);
    }
    // Nothing is announced while drawing is off, yet the texts are already stored.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(numbers.count(), 0);
    QCOMPARE(g.TextMatrix(49, 1), QString("name"));
    g.setRedraw(true);
    // Turning drawing on sends a single dataChanged. It covers view rows 0 to 48, which are grid
    // rows 1 to 49. It ends at view column 2, grid column 3, which was never written, so it spans
    // the whole data area.
    QCOMPARE(changed.count(), 1);
    const QModelIndex first = changed.at(0).at(0).toModelIndex();
    const QModelIndex last = changed.at(0).at(1).toModelIndex();
    QCOMPARE(first.row(), 0);
    QCOMPARE(last.row(), 48);
    QCOMPARE(last.column(), 2);
    // Row-number changes are announced at least once.
    QVERIFY(numbers.count() >= 1);
    // Drawing on: each change is announced as it is made.
    g.setTextMatrix(3, 3, "z");
    QCOMPARE(changed.count(), 2);
}

void TestGridControl::theViewNeverEdits()
{
    FakePlatform platform;
    GridControl g;
    g.setRows(3);
    g.setCols(3);
    QCOMPARE(g.widget()->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Neither the view's edit triggers nor the model's flags allow a cell to be edited.
    QVERIFY(!(g.widget()->model()->index(0, 0).flags() & Qt::ItemIsEditable));
}

void TestGridControl::specialRowIndexesFollowEveryChange()
{
    FakePlatform platform;
    GridControl g;
    g.setCols(4);
    g.setRows(6);
    const QStringList texts = {"+PAGE,1", "#COMMENT", "SMITH", "", "+BREAK", "#T", " +X", "JONES"};
    // A linear congruential generator with a fixed seed, wrapping at 2^32, makes every run the
    // same. On the first step seed 7 becomes 3429651764, its bits from 16 up are 52332, and 52332
    // % 9 = 6, so the run opens with setRows.
    quint32 seed = 7;
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<quint32>(n));
    };
    for (int step = 0; step < 600; ++step) {
        const int rows = g.Rows();
        // Draws 0 to 2 write column 1, the column rowsLeading reads, three times as often as draw
        // 3 writes column 2.
        switch (next(9)) {
        case 0:
        case 1:
        case 2:
            // Row indexes start at 0, so the title row gets texts too.
            g.setTextMatrix(next(rows), 1, texts.at(next(texts.size())));
            break;
        case 3:
            g.setTextMatrix(next(rows), 2, texts.at(next(texts.size())));
            break;
        case 4:
            g.AddItem(texts.at(next(texts.size())) + QStringLiteral("\t") + texts.at(next(texts.size())),
                      1 + next(rows));
            break;
        case 5:
            g.RemoveItem(1 + next(rows));
            break;
        case 6:
            g.setRows(2 + next(12));
            break;
        case 7:
            g.setRowTexts(next(rows), next(3), {texts.at(next(texts.size())), texts.at(next(texts.size()))});
            break;
        default:
            if (next(20) == 0)
                g.Clear();
            else if (next(30) == 0)
                g.setCols(next(2) == 0 ? 1 : 4);
            break;
        }
        // After every step both index lists must equal a fresh scan. " +X" begins with a space, so
        // it counts as neither.
        QCOMPARE(g.PlusRows(), rowsLeading(g, QLatin1Char('+')));
        QCOMPARE(g.HashRows(), rowsLeading(g, QLatin1Char('#')));
    }
}

QUILLO_TEST_CLASS(TestGridControl)
#include "tst_GridControl.moc"
