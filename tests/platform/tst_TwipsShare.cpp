#include "GridControl.h"
#include "Screen.h"
#include "TestRegistry.h"
#include "TwipsShare.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <numeric>

// Widths in twips shared out in device units edge by edge: the parts add up to the rounded whole and none
// strays more than a unit from its own width.
class TestTwipsShare : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void partsAddUpToTheRoundedWhole_data();
    void partsAddUpToTheRoundedWhole();
    void gridColumnsAddUpToTheirTwips();
};

namespace {

int rounded(double twips, double dpi)
{
    return static_cast<int>(std::nearbyint(twips / 1440.0 * dpi));
}

} // namespace

void TestTwipsShare::partsAddUpToTheRoundedWhole_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QList<int>>("twips");
    // Six columns of 1077 twips, each 71.8 pixels: rounded one by one they made 432 pixels of 430.8.
    QTest::newRow("96 dpi, each rounding up") << 96.0 << QList<int>{1077, 1077, 1077, 1077, 1077, 1077};
    QTest::newRow("96 dpi, halves") << 96.0 << QList<int>{1087, 7, 7, 7, 1087, 22, 22};
    QTest::newRow("120 dpi") << 120.0 << QList<int>{500, 1399, 1399, 1399, 1399, 1399};
    QTest::newRow("144 dpi") << 144.0 << QList<int>{735, 2005, 2005, 2005, 2005};
    QTest::newRow("110 dpi, no whole twips a pixel")
        << 110.0 << QList<int>{613, 977, 977, 977, 977, 977, 977};
    QTest::newRow("printer, 600 dpi") << 600.0 << QList<int>{1001, 1001, 1001, 1001};
    QTest::newRow("hidden and empty parts") << 96.0 << QList<int>{550, 0, 1077, -1, 1077, 1077};
}

void TestTwipsShare::partsAddUpToTheRoundedWhole()
{
    QFETCH(double, dpi);
    QFETCH(QList<int>, twips);
    const std::vector<int> parts(twips.begin(), twips.end());
    const std::vector<int> units = shareTwips(parts, dpi);
    QCOMPARE(units.size(), parts.size());
    int whole = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        whole += std::max(parts[i], 0);
        if (parts[i] <= 0)
            QCOMPARE(units[i], 0);
        else
            QVERIFY(std::abs(units[i] - parts[i] / 1440.0 * dpi) < 1.0);
    }
    QCOMPARE(std::accumulate(units.begin(), units.end(), 0), rounded(whole, dpi));

    // Run from an edge other than 0, the parts still end where the whole does.
    TwipsRun run(dpi, 333);
    int sum = 0;
    for (const int p : parts)
        sum += run.next(p);
    QCOMPARE(run.edgeTwips(), 333 + whole);
    QCOMPARE(sum, rounded(333 + whole, dpi) - rounded(333, dpi));
    QCOMPARE(run.edgeUnits(), rounded(333 + whole, dpi));
}

// The grid's columns set all at once take their pixels edge by edge from the grid's left edge (the number
// column included), so they add up to the rounded sum of their twips.
void TestTwipsShare::gridColumnsAddUpToTheirTwips()
{
    GridControl g;
    g.setCols(7);
    g.setRows(3);
    const std::vector<int> widths{605, 1077, 1077, 1077, 0, 1077, 1077};
    g.setColWidths(widths);
    const QTableView* view = g.widget();
    const double dpi = screen().dpiX();
    int pixels = view->verticalHeader()->isHidden() ? 0 : view->verticalHeader()->width();
    QCOMPARE(pixels, rounded(605, dpi));
    for (int c = 0; c < view->model()->columnCount(); ++c)
        pixels += view->isColumnHidden(c) ? 0 : view->columnWidth(c);
    QVERIFY(view->isColumnHidden(3));
    QCOMPARE(pixels, rounded(std::accumulate(widths.begin(), widths.end(), 0), dpi));
    // One column at a time keeps each column's own rounding.
    g.setColWidth(1, 1077);
    QCOMPARE(view->columnWidth(0), rounded(1077, dpi));
}

QUILLO_TEST_CLASS(TestTwipsShare)
#include "tst_TwipsShare.moc"
