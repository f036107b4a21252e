#include "Fakes.h"
#include "GridControl.h"
#include "TestRegistry.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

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
    void mouseRowAndColumn();
};

void TestGridControl::coordinatesAndFlatIndex()
{
    FakePlatform platform;
    GridControl g;
    g.setRows(4);
    g.setCols(3);
    QCOMPARE(g.Rows(), 4);
    QCOMPARE(g.Cols(), 3);
    QCOMPARE(g.widget()->rowCount(), 3);
    QCOMPARE(g.widget()->columnCount(), 2);
    g.setTextMatrix(2, 1, "a");
    QCOMPARE(g.TextArray(3 * 2 + 1), QString("a"));
    g.setTextArray(3 * 3 + 2, "b");
    QCOMPARE(g.TextMatrix(3, 2), QString("b"));
    QCOMPARE(g.widget()->item(2, 1)->text(), QString("b"));
    g.setRow(3);
    g.setCol(2);
    QCOMPARE(g.Text(), QString("b"));
    g.setText("c");
    QCOMPARE(g.TextMatrix(3, 2), QString("c"));
    QCOMPARE(g.TextMatrix(9, 9), QString());
}

void TestGridControl::titlesAndNumbersAreFixedHeaders()
{
    FakePlatform platform;
    GridControl g;
    g.setRows(3);
    g.setCols(3);
    // A new row or column shows nothing of its own, not Qt's numbering.
    QCOMPARE(g.widget()->verticalHeaderItem(0)->text(), QString());
    QCOMPARE(g.widget()->horizontalHeaderItem(1)->text(), QString());
    g.setTextMatrix(0, 1, "Surname");
    g.setTextMatrix(2, 0, "7");
    g.setTextMatrix(0, 0, "corner");
    QCOMPARE(g.widget()->horizontalHeaderItem(0)->text(), QString("Surname"));
    QCOMPARE(g.widget()->verticalHeaderItem(1)->text(), QString("7"));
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
    QCOMPARE(g.widget()->item(0, 0)->background().color(), QColor(0xC0, 0xFD, 0x93));
    g.setRow(2);
    g.setCol(2);
    g.setCellBackColor(255);
    g.setCellForeColor(0xFF0000);
    QCOMPARE(g.widget()->item(1, 1)->background().color(), QColor(255, 0, 0));
    QCOMPARE(g.widget()->item(1, 1)->foreground().color(), QColor(0, 0, 255));
    QCOMPARE(g.CellForeColor(), 0xFF0000);
}

void TestGridControl::widthsInTwips()
{
    FakePlatform platform; // 96 dpi: 15 twips a pixel
    GridControl g;
    g.setRows(2);
    g.setCols(4);
    g.setColWidth(1, 1500);
    QCOMPARE(g.widget()->columnWidth(0), 100);
    QCOMPARE(g.ColWidth(1), 1500);
    g.setColWidth(2, 0);
    QVERIFY(g.widget()->isColumnHidden(1));
    QCOMPARE(g.ColWidth(2), 0);
    g.setColWidth(2, -1);
    QVERIFY(!g.widget()->isColumnHidden(1));
    QCOMPARE(g.ColWidth(2), g.widget()->horizontalHeader()->defaultSectionSize() * 15);
    g.setColWidth(0, 600);
    QCOMPARE(g.ColWidth(0), 600);
    g.setColWidth(0, 0);
    QCOMPARE(g.ColWidth(0), 0);
    g.widget()->resize(400, 300);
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
    g.setColAlignment(1, code);
    g.setTextMatrix(2, 1, "after");
    QCOMPARE(g.ColAlignment(1), code);
    QCOMPARE(int(g.widget()->item(0, 0)->textAlignment()), qt);
    QCOMPARE(int(g.widget()->item(1, 0)->textAlignment()), qt);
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
    g.AddItem("\tnew\tcell", 2);
    QCOMPARE(g.Rows(), 6);
    QCOMPARE(g.TextMatrix(2, 1), QString("new"));
    QCOMPARE(g.TextMatrix(2, 2), QString("cell"));
    QCOMPARE(g.TextMatrix(3, 1), QString("r2"));
    QCOMPARE(g.Row(), 3);
    QCOMPARE(g.Col(), 2);
    g.RemoveItem(2);
    QCOMPARE(g.TextMatrix(2, 1), QString("r2"));
    QCOMPARE(g.Row(), 3);
    QCOMPARE(moves.count(), 0);
    g.AddItem(QString(), g.Rows());
    QCOMPARE(g.TextMatrix(5, 1), QString());
    QCOMPARE(g.TextMatrix(4, 1), QString("r4"));
    g.setRow(4);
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
    const QRect first = g.CellRectPixels(2, 2);
    QCOMPARE(first.left(), 100);
    QCOMPARE(first.width(), 50);
    QCOMPARE(first.height(), g.widget()->rowHeight(1));
    QCOMPARE(first.top(), g.widget()->rowHeight(0));
    g.setTopRow(2);
    QCOMPARE(g.CellRectPixels(2, 2).top(), 0);
    g.setColWidth(1, 750);
    QCOMPARE(g.CellRectPixels(2, 2).left(), 50);
    // The fixed title row and number column have no cell rectangle.
    QVERIFY(g.CellRectPixels(0, 1).isEmpty());
    QVERIFY(g.CellRectPixels(2, 0).isEmpty());
    QVERIFY(g.CellRectPixels(60, 1).isEmpty());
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
    QCOMPARE(g.MouseRow(), -1);
    const QRect cell = g.CellRectPixels(3, 2);
    QTest::mouseClick(g.widget()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(g.MouseRow(), 3);
    QCOMPARE(g.MouseCol(), 2);
    QTest::mouseClick(g.widget()->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(cell.center().x(), 3));
    QCOMPARE(g.MouseRow(), 0);
    QCOMPARE(g.MouseCol(), 2);
    QTest::mouseClick(g.widget()->verticalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(3, g.CellRectPixels(4, 1).center().y()));
    QCOMPARE(g.MouseRow(), 4);
    QCOMPARE(g.MouseCol(), 0);
    // Below the last row.
    QTest::mouseClick(g.widget()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(cell.center().x(), g.widget()->viewport()->height() - 2));
    QCOMPARE(g.MouseRow(), -1);
}

QUILLO_TEST_CLASS(TestGridControl)
#include "tst_GridControl.moc"
