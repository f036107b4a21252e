/*
 * Tests GridModel against PlainGrid, a vector-of-rows grid in which grid row 0 holds column titles
 * and column 0 holds row numbers. cutColumnsComeBackEmpty checks that columns cut and added back
 * are empty. matchesAPlainGrid applies the same 3000 seeded random calls to both grids. After each
 * call, difference compares the whole model, including the outside cells and the "+" and "#" row
 * lists. pictureDifference compares a ViewPicture fed only by the model's signals, and only while
 * changes are not deferred. snapshotDifference checks each held texts snapshot. A failure reports
 * the seed, step and last six calls.
 */
#include "GridModel.h"
#include "TestRegistry.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QTest>
#include <algorithm>
#include <deque>
#include <random>
#include <vector>

// The grid model keeps its rows packed (texts in one string, colours shared along the row). These tests hold
// it against a plain grid of cells: a vector of rows of text and two colours each, changed the obvious way.
namespace {

// The model's own constant, so plain cells and model cells agree on what "no colour" is.
constexpr int Unset = GridModel::Unset;

// Colours default to Unset, the state a fresh model cell is expected to have.
struct Cell
{
    QString text;
    int back = Unset;
    int fore = Unset;
};

// What a view shows of one data cell: its text, colours (Unset for the view's own) and alignment.
struct Shown
{
    QString text;
    int back = Unset;
    int fore = Unset;
    int align = 0;
    // Every field counts, including alignment, so a wrong column alignment fails the comparison
    // just as a wrong text does.
    bool operator==(const Shown& o) const
    {
        return text == o.text && back == o.back && fore == o.fore && align == o.align;
    }
};

// An invalid variant, meaning no brush, maps to Unset. Otherwise red goes in the low byte: pure
// red gives 0x0000FF and pure blue 0xFF0000, the form in which the tests pass colours.
int toBgr(const QVariant& brush)
{
    if (!brush.isValid())
        return Unset;
    const QColor c = brush.value<QBrush>().color();
    return c.red() | c.green() << 8 | c.blue() << 16;
}

// View coordinates count from the first data cell, which is grid cell (1,1).
Shown readShown(const QAbstractItemModel& model, int viewRow, int viewCol)
{
    const QModelIndex at = model.index(viewRow, viewCol);
    return {at.data(Qt::DisplayRole).toString(), toBgr(at.data(Qt::BackgroundRole)),
            toBgr(at.data(Qt::ForegroundRole)), at.data(Qt::TextAlignmentRole).toInt()};
}

// Text is cut to 40 characters, since the wide test text runs to 65552 characters.
QString describe(const Shown& s)
{
    return QStringLiteral("\"%1\" back %2 fore %3 align %4")
        .arg(s.text.left(40))
        .arg(s.back)
        .arg(s.fore)
        .arg(s.align);
}

// The plain grid: what every call on the model means, cell by cell.
struct PlainGrid
{
    // Starts as one cell, 1 x 1, and never has fewer; align holds one entry per column and doubles
    // as the column count.
    std::vector<std::vector<Cell>> rows{std::vector<Cell>(1)};
    std::vector<int> align{0};

    int rowCount() const { return static_cast<int>(rows.size()); }
    int colCount() const { return static_cast<int>(align.size()); }
    // The bounds check the setters use, so any call outside the grid changes nothing.
    bool inGrid(int r, int c) const { return r >= 0 && c >= 0 && r < rowCount() && c < colCount(); }
    Cell& at(int r, int c) { return rows[static_cast<size_t>(r)][static_cast<size_t>(c)]; }
    const Cell& at(int r, int c) const { return rows[static_cast<size_t>(r)][static_cast<size_t>(c)]; }

    // Counts below 1 become 1; new rows get one empty cell per column, and shrinking drops rows
    // from the end.
    void setRows(int n) { rows.resize(static_cast<size_t>(std::max(n, 1)), std::vector<Cell>(align.size())); }
    // Counts below 1 become 1; every row and the alignment list are resized together, so cut
    // columns lose their cells and come back as fresh ones.
    void setCols(int n)
    {
        n = std::max(n, 1);
        for (auto& row : rows)
            row.resize(static_cast<size_t>(n));
        align.resize(static_cast<size_t>(n), 0);
    }
    void setText(int r, int c, const QString& t)
    {
        if (inGrid(r, c))
            at(r, c).text = t;
    }
    // Writes from firstCol until the last column or the last text, whichever comes first; a bad
    // row or a negative firstCol writes nothing. For example, with 5 columns, firstCol 3 and 4
    // texts, columns 3 and 4 get texts 0 and 1.
    void setRowTexts(int r, int firstCol, const QStringList& texts)
    {
        if (r < 0 || r >= rowCount() || firstCol < 0)
            return;
        for (int c = firstCol; c < std::min(colCount(), firstCol + static_cast<int>(texts.size())); ++c)
            at(r, c).text = texts.at(c - firstCol);
    }
    void setBack(int r, int c, int bgr)
    {
        if (inGrid(r, c))
            at(r, c).back = bgr;
    }
    void setFore(int r, int c, int bgr)
    {
        if (inGrid(r, c))
            at(r, c).fore = bgr;
    }
    // The title row, column 0 and out-of-range rows are left alone. Column 1 gets first, and every
    // later column gets rest, so a single-column grid gets nothing.
    void setRowBack(int r, int first, int rest)
    {
        if (r < 1 || r >= rowCount())
            return;
        for (int c = 1; c < colCount(); ++c)
            at(r, c).back = c == 1 ? first : rest;
    }
    void setAlign(int c, int a)
    {
        if (c >= 0 && c < colCount())
            align[static_cast<size_t>(c)] = a;
    }
    // Clamped to 1..rowCount, so the title row stays on top and a position past the end appends.
    // For example, inserting at 0 in a 3-row grid puts the new row at 1.
    void insertRow(int r)
    {
        r = std::clamp(r, 1, rowCount());
        rows.insert(rows.begin() + r, std::vector<Cell>(align.size()));
    }
    // Row 0 and rows outside the grid are never removed.
    void removeRow(int r)
    {
        if (r >= 1 && r < rowCount())
            rows.erase(rows.begin() + r);
    }
    // Empties the text and colours of every cell, titles and numbers included; sizes and
    // alignments stay.
    void clear()
    {
        for (auto& row : rows)
            std::fill(row.begin(), row.end(), Cell());
    }
    // Data rows whose column-1 text starts with lead, in row order; " +X" does not count, because
    // its first character is a space. The result is empty when there is no data column.
    std::vector<int> leading(QChar lead) const
    {
        std::vector<int> found;
        if (colCount() > 1)
            for (int r = 1; r < rowCount(); ++r)
                if (at(r, 1).text.startsWith(lead))
                    found.push_back(r);
        return found;
    }
    // Alignment is per column, so it comes from align and not from the cell.
    Shown shown(int viewRow, int viewCol) const
    {
        const Cell& c = at(viewRow + 1, viewCol + 1);
        return {c.text, c.back, c.fore, align[static_cast<size_t>(viewCol + 1)]};
    }
};

// What a view over the model would show, kept up to date only from the model's announcements: a cell is
// read again when it is announced changed, rows and columns come and go as announced. A change the model
// makes without announcing it leaves this picture behind the model.
class ViewPicture : public QObject
{
public:
    // readAll gives the starting picture; from then on only the model's signals change it.
    explicit ViewPicture(const QAbstractItemModel& model) : m_model(model)
    {
        readAll();
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& tl, const QModelIndex& br, const QList<int>&) {
                    // Every role of every cell in the announced rectangle is read again, whatever
                    // roles were named, so only a cell left out of the rectangle can fall behind.
                    for (int r = tl.row(); r <= br.row(); ++r)
                        for (int c = tl.column(); c <= br.column(); ++c)
                            cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = readShown(m_model, r, c);
                });
        connect(&model, &QAbstractItemModel::headerDataChanged, this,
                [this](Qt::Orientation o, int first, int last) {
                    // Horizontal header changes go to titles, vertical ones to numbers.
                    auto& headers = o == Qt::Horizontal ? titles : numbers;
                    for (int s = first; s <= last; ++s)
                        headers[static_cast<size_t>(s)] = m_model.headerData(s, o).toString();
                });
        // Each inserted row is read from the model with as many columns as titles holds at that
        // moment.
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) {
                    for (int r = first; r <= last; ++r) {
                        numbers.insert(numbers.begin() + r, m_model.headerData(r, Qt::Vertical).toString());
                        cells.insert(cells.begin() + r, std::vector<Shown>());
                        for (int c = 0; c < static_cast<int>(titles.size()); ++c)
                            cells[static_cast<size_t>(r)].push_back(readShown(m_model, r, c));
                    }
                });
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex&, int first, int last) {
                    // last + 1 because the signal's range includes last.
                    numbers.erase(numbers.begin() + first, numbers.begin() + last + 1);
                    cells.erase(cells.begin() + first, cells.begin() + last + 1);
                });
        connect(&model, &QAbstractItemModel::columnsInserted, this,
                [this](const QModelIndex&, int first, int last) {
                    for (int c = first; c <= last; ++c) {
                        titles.insert(titles.begin() + c, m_model.headerData(c, Qt::Horizontal).toString());
                        for (int r = 0; r < static_cast<int>(cells.size()); ++r)
                            cells[static_cast<size_t>(r)].insert(cells[static_cast<size_t>(r)].begin() + c,
                                                                 readShown(m_model, r, c));
                    }
                });
        connect(&model, &QAbstractItemModel::columnsRemoved, this,
                [this](const QModelIndex&, int first, int last) {
                    titles.erase(titles.begin() + first, titles.begin() + last + 1);
                    for (auto& row : cells)
                        row.erase(row.begin() + first, row.begin() + last + 1);
                });
        // A reset or a layout change rereads everything, so a model that sends either one cannot
        // leave the picture behind.
        connect(&model, &QAbstractItemModel::modelReset, this, [this] { readAll(); });
        connect(&model, &QAbstractItemModel::layoutChanged, this, [this] { readAll(); });
    }

    // cells[viewRow][viewCol], titles per view column, and numbers per view row, in the same
    // coordinates as readShown.
    std::vector<std::vector<Shown>> cells;
    std::vector<QString> titles;
    std::vector<QString> numbers;

private:
    void readAll()
    {
        const int rows = m_model.rowCount();
        const int cols = m_model.columnCount();
        cells.assign(static_cast<size_t>(rows), std::vector<Shown>());
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                cells[static_cast<size_t>(r)].push_back(readShown(m_model, r, c));
        titles.clear();
        for (int c = 0; c < cols; ++c)
            titles.push_back(m_model.headerData(c, Qt::Horizontal).toString());
        numbers.clear();
        for (int r = 0; r < rows; ++r)
            numbers.push_back(m_model.headerData(r, Qt::Vertical).toString());
    }

    // Held by reference, so the model must outlive the picture; in the test, the model is declared
    // first.
    const QAbstractItemModel& m_model;
};

QString cellName(int r, int c)
{
    return QStringLiteral("(%1,%2)").arg(r).arg(c);
}

// The first way the model differs from the plain grid, or an empty text.
QString difference(const GridModel& model, const PlainGrid& plain)
{
    // Size is checked first, because every later check indexes by the plain grid's size.
    if (model.gridRows() != plain.rowCount() || model.gridCols() != plain.colCount())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(model.gridRows())
            .arg(model.gridCols())
            .arg(plain.rowCount())
            .arg(plain.colCount());
    // The item-model view hides row 0 and column 0, so it must be one smaller each way.
    if (model.rowCount() != plain.rowCount() - 1 || model.columnCount() != plain.colCount() - 1)
        return QStringLiteral("view size %1x%2").arg(model.rowCount()).arg(model.columnCount());
    for (int r = 0; r < plain.rowCount(); ++r)
        for (int c = 0; c < plain.colCount(); ++c) {
            const Cell& want = plain.at(r, c);
            // text and textView are checked separately, and both must give the plain grid's text.
            if (model.text(r, c) != want.text)
                return QStringLiteral("text %1 \"%2\", expected \"%3\"")
                    .arg(cellName(r, c), model.text(r, c).left(40), want.text.left(40));
            if (model.textView(r, c) != want.text)
                return QStringLiteral("text view %1 \"%2\", expected \"%3\"")
                    .arg(cellName(r, c), model.textView(r, c).left(40).toString(), want.text.left(40));
            if (model.backColour(r, c) != want.back)
                return QStringLiteral("background %1 %2, expected %3")
                    .arg(cellName(r, c))
                    .arg(model.backColour(r, c))
                    .arg(want.back);
            if (model.foreColour(r, c) != want.fore)
                return QStringLiteral("text colour %1 %2, expected %3")
                    .arg(cellName(r, c))
                    .arg(model.foreColour(r, c))
                    .arg(want.fore);
            // Only data cells have a view index, one up and one left of the grid cell.
            if (r > 0 && c > 0) {
                const Shown shown = readShown(model, r - 1, c - 1);
                if (!(shown == plain.shown(r - 1, c - 1)))
                    return QStringLiteral("view cell %1 shows %2, expected %3")
                        .arg(cellName(r, c), describe(shown), describe(plain.shown(r - 1, c - 1)));
            }
        }
    // Column titles come from grid row 0, and row numbers from grid column 0.
    for (int c = 1; c < plain.colCount(); ++c)
        if (model.headerData(c - 1, Qt::Horizontal).toString() != plain.at(0, c).text)
            return QStringLiteral("title of column %1").arg(c);
    for (int r = 1; r < plain.rowCount(); ++r)
        if (model.headerData(r - 1, Qt::Vertical).toString() != plain.at(r, 0).text)
            return QStringLiteral("number of row %1").arg(r);
    // Outside the grid: no text, no colours.
    for (const auto& [r, c] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{plain.rowCount(), 0},
                               std::pair{0, plain.colCount()}, std::pair{plain.rowCount(), plain.colCount()}})
        if (!model.text(r, c).isEmpty() || model.backColour(r, c) != Unset || model.foreColour(r, c) != Unset)
            return QStringLiteral("cell %1 outside the grid is not empty").arg(cellName(r, c));
    // The model's "+" and "#" row lists must equal a fresh scan of the plain grid after every
    // call.
    if (model.plusRows() != plain.leading(QLatin1Char('+')))
        return QStringLiteral("\"+\" rows differ");
    if (model.hashRows() != plain.leading(QLatin1Char('#')))
        return QStringLiteral("\"#\" rows differ");
    return QString();
}

QString pictureDifference(const ViewPicture& view, const PlainGrid& plain)
{
    // Uses only the announcement-fed picture and never asks the model, so a silent change shows up
    // here and not in difference.
    if (view.cells.size() != static_cast<size_t>(plain.rowCount() - 1) ||
        view.titles.size() != static_cast<size_t>(plain.colCount() - 1) ||
        view.numbers.size() != view.cells.size())
        return QStringLiteral("the view was told of %1 rows and %2 columns")
            .arg(view.cells.size())
            .arg(view.titles.size());
    for (int r = 0; r < plain.rowCount() - 1; ++r) {
        if (view.numbers[static_cast<size_t>(r)] != plain.at(r + 1, 0).text)
            return QStringLiteral("the view shows row number \"%1\" at %2, expected \"%3\"")
                .arg(view.numbers[static_cast<size_t>(r)], cellName(r + 1, 0), plain.at(r + 1, 0).text);
        if (view.cells[static_cast<size_t>(r)].size() != static_cast<size_t>(plain.colCount() - 1))
            return QStringLiteral("the view was told of %1 cells in row %2")
                .arg(view.cells[static_cast<size_t>(r)].size())
                .arg(r + 1);
        for (int c = 0; c < plain.colCount() - 1; ++c) {
            const Shown& shown = view.cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (!(shown == plain.shown(r, c)))
                return QStringLiteral("the view was left showing %1 at %2, expected %3")
                    .arg(describe(shown), cellName(r + 1, c + 1), describe(plain.shown(r, c)));
        }
    }
    for (int c = 0; c < plain.colCount() - 1; ++c)
        if (view.titles[static_cast<size_t>(c)] != plain.at(0, c + 1).text)
            return QStringLiteral("the view shows title \"%1\" at %2, expected \"%3\"")
                .arg(view.titles[static_cast<size_t>(c)], cellName(0, c + 1), plain.at(0, c + 1).text);
    return QString();
}

// A texts snapshot and the plain grid's texts at the same moment.
struct Snapshot
{
    // plain is copied when texts() is taken, so later calls on the model must not show through a
    // held snapshot.
    GridModel::Texts texts;
    PlainGrid plain;
};

// Also probes one cell beyond each edge, where the snapshot must give empty text.
QString snapshotDifference(const Snapshot& s)
{
    if (s.texts.rows() != s.plain.rowCount() || s.texts.cols() != s.plain.colCount())
        return QStringLiteral("a snapshot changed size");
    for (int r = -1; r <= s.plain.rowCount(); ++r)
        for (int c = -1; c <= s.plain.colCount(); ++c) {
            const QString want = s.plain.inGrid(r, c) ? s.plain.at(r, c).text : QString();
            if (s.texts.text(r, c) != want)
                return QStringLiteral("a snapshot's text %1 is \"%2\", expected \"%3\"")
                    .arg(cellName(r, c), s.texts.text(r, c).left(40), want.left(40));
        }
    return QString();
}

} // namespace

class TestGridModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cutColumnsComeBackEmpty_data();
    void cutColumnsComeBackEmpty();
    void matchesAPlainGrid_data();
    void matchesAPlainGrid();
};

void TestGridModel::cutColumnsComeBackEmpty_data()
{
    QTest::addColumn<int>("cutTo");
    QTest::newRow("number column only") << 1;
    QTest::newRow("one data column") << 2;
    QTest::newRow("two data columns") << 3;
}

// Columns cut away and added again come back with no text and no colours, in every row.
void TestGridModel::cutColumnsComeBackEmpty()
{
    // Every row, including the title row, is filled with text and a text colour before the cut.
    QFETCH(int, cutTo);
    GridModel model;
    model.setGridRows(4);
    model.setGridCols(5);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            model.setText(r, c, QStringLiteral("t%1").arg(c));
            model.setForeColour(r, c, 0x0000FF);
        }
        // Row 0 is coloured too, but backgrounds are expected only on data cells, as PlainGrid's
        // setRowBack keeps them.
        model.setRowBackColours(r, 0x00FF00, 0xFF0000);
    }
    // Cut down to cutTo columns, then widened back to five.
    model.setGridCols(cutTo);
    model.setGridCols(5);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) {
            const bool kept = c < cutTo;
            QCOMPARE(model.text(r, c), kept ? QStringLiteral("t%1").arg(c) : QString());
            QCOMPARE(model.foreColour(r, c), kept ? 0x0000FF : Unset);
            const bool rowColoured = kept && r > 0 && c > 0;
            // Kept data cells keep their row colours, the first colour in column 1 and the rest
            // colour after it; every other cell is Unset.
            QCOMPARE(model.backColour(r, c), !rowColoured ? Unset : c == 1 ? 0x00FF00 : 0xFF0000);
            // Cells that were cut must also be empty in the background and text-colour roles the
            // view reads, not just in the getters.
            if (r > 0 && c > 0 && !kept) {
                QVERIFY(!model.index(r - 1, c - 1).data(Qt::BackgroundRole).isValid());
                QVERIFY(!model.index(r - 1, c - 1).data(Qt::ForegroundRole).isValid());
            }
        }
}

void TestGridModel::matchesAPlainGrid_data()
{
    // Each seed gives a fixed, repeatable run.
    QTest::addColumn<quint32>("seed");
    for (const quint32 seed : {1u, 2u, 3u, 42u, 1911u, 20260101u, 0xC0FFEEu, 0xDEADBEEFu})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

// The same random run of calls on the model and on a plain grid: after every call the texts, the text
// views, the colours, what the model gives a view and what a view told only by the model's announcements
// shows all agree, and so do the "+" and "#" row indexes and every texts snapshot still held.
void TestGridModel::matchesAPlainGrid()
{
    QFETCH(quint32, seed);
    constexpr int kSteps = 3000;
    std::mt19937 random(seed);
    // Picks 0..n-1 by modulo and returns 0 when n <= 0, so callers need not guard empty ranges.
    const auto pick = [&random](int n) {
        return n <= 0 ? 0 : static_cast<int>(random() % static_cast<quint32>(n));
    };

    GridModel model;
    PlainGrid plain;
    // Checks the model's item-model rules on each signal and reports through QtTest; the loop
    // picks such failures up with currentTestFailed.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    ViewPicture view(model);
    // While true, the picture may lag behind the model and is not compared; the plain grid and the
    // getters are still checked.
    bool deferred = false;
    // At most three snapshots are kept at a time, the oldest being dropped.
    std::deque<Snapshot> snapshots;
    // The six most recent calls, quoted in a failure message.
    std::deque<QString> lastCalls;

    const QString wide = QStringLiteral("W").repeated(0x10010); // past the short form of a row's text ends
    // Covers an empty text, leading "+" and "#" that feed the row lists, a space before "+" that
    // must not count, a lone "+", non-ASCII text and a 300-character text.
    const QStringList words = {QString(),
                               QStringLiteral("a"),
                               QStringLiteral("+PAGE,1"),
                               QStringLiteral("#NOTE"),
                               QStringLiteral("SMITH"),
                               QStringLiteral("Ölçü ß"),
                               QStringLiteral(" +X"),
                               QStringLiteral("+"),
                               QStringLiteral("x").repeated(300)};
    const int colours[] = {Unset, 0, 0xFFFFFF, 0x0000FF, 0x00FF00, 0x123456};
    // About one word in 400 is the very wide text.
    const auto word = [&] { return pick(400) == 0 ? wide : words.at(pick(static_cast<int>(words.size()))); };
    const auto colour = [&] { return colours[pick(6)]; };
    // Mostly a cell inside the grid, now and then one just outside it.
    const auto row = [&] {
        // About one pick in twelve is outside the grid, either -1 or exactly one past the end.
        return pick(12) == 0 ? (pick(2) ? -1 : plain.rowCount()) : pick(plain.rowCount());
    };
    const auto col = [&] {
        return pick(12) == 0 ? (pick(2) ? -1 : plain.colCount()) : pick(plain.colCount());
    };

    // Both grids start at 8 x 5, so the first steps have data cells to work on.
    model.setGridRows(8);
    plain.setRows(8);
    model.setGridCols(5);
    plain.setCols(5);

    for (int step = 0; step < kSteps; ++step) {
        QString call;
        // kind splits the calls by weight out of 100: 24 setText, 8 row texts, 14 background, 10
        // text colour, 8 row backgrounds, 3 alignment, 8 insert, 9 remove, 4 row count, 6 column
        // count, 1 clear, 3 defer toggle and 2 snapshots.
        const int kind = pick(100);
        if (kind < 24) {
            const int r = row(), c = col();
            const QString t = word();
            call = QStringLiteral("setText%1 \"%2\"").arg(cellName(r, c), t.left(20));
            model.setText(r, c, t);
            plain.setText(r, c, t);
        } else if (kind < 32) {
            // first runs from 0 to one past the last column, and one time in ten it drops by one,
            // which can reach -1.
            const int r = row(), first = pick(plain.colCount() + 1) - (pick(10) == 0);
            QStringList texts;
            // Up to colCount + 1 texts, so some calls run past the last column.
            for (int n = pick(plain.colCount() + 2); n > 0; --n)
                texts << word();
            call = QStringLiteral("setRowTexts(%1, %2, %3 texts)").arg(r).arg(first).arg(texts.size());
            model.setRowTexts(r, first, texts);
            plain.setRowTexts(r, first, texts);
        } else if (kind < 46) {
            const int r = row(), c = col(), bgr = colour();
            call = QStringLiteral("setBackColour%1 %2").arg(cellName(r, c)).arg(bgr);
            model.setBackColour(r, c, bgr);
            plain.setBack(r, c, bgr);
        } else if (kind < 56) {
            const int r = row(), c = col(), bgr = colour();
            call = QStringLiteral("setForeColour%1 %2").arg(cellName(r, c)).arg(bgr);
            model.setForeColour(r, c, bgr);
            plain.setFore(r, c, bgr);
        } else if (kind < 64) {
            const int r = row(), first = colour(), rest = colour();
            call = QStringLiteral("setRowBackColours(%1, %2, %3)").arg(r).arg(first).arg(rest);
            model.setRowBackColours(r, first, rest);
            plain.setRowBack(r, first, rest);
        } else if (kind < 67) {
            const int c = col();
            const int a =
                pick(2) ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignRight | Qt::AlignTop);
            call = QStringLiteral("setColumnAlignment(%1, %2)").arg(c).arg(a);
            model.setColumnAlignment(c, Qt::Alignment(a));
            plain.setAlign(c, a);
        } else if (kind < 75) {
            // Can be up to one past the row count, which exercises the clamp in insertRow.
            const int r = pick(plain.rowCount() + 2);
            call = QStringLiteral("insertGridRow(%1)").arg(r);
            model.insertGridRow(r);
            plain.insertRow(r);
        } else if (kind < 84) {
            // Includes row 0 and the row one past the end, both of which must be ignored.
            const int r = pick(plain.rowCount() + 1);
            call = QStringLiteral("removeGridRow(%1)").arg(r);
            model.removeGridRow(r);
            plain.removeRow(r);
        } else if (kind < 88) {
            // 0 is included, to test the one-row minimum.
            const int n = pick(20);
            call = QStringLiteral("setGridRows(%1)").arg(n);
            model.setGridRows(n);
            plain.setRows(n);
        } else if (kind < 94) {
            // Cuts to one or two columns are the edge cases of the shared colours: pick them often.
            const int n = pick(3) == 0 ? pick(3) : pick(9);
            call = QStringLiteral("setGridCols(%1)").arg(n);
            model.setGridCols(n);
            plain.setCols(n);
        } else if (kind < 95) {
            call = QStringLiteral("clearCells()");
            model.clearCells();
            plain.clear();
        } else if (kind < 98) {
            // The plain grid does not change; once deferral is switched off, the very next check
            // requires the picture to be up to date again.
            deferred = !deferred;
            call = QStringLiteral("setDeferChanges(%1)").arg(deferred);
            model.setDeferChanges(deferred);
        } else {
            call = QStringLiteral("texts()");
            // The plain grid is copied alongside, so each snapshot is checked against the texts of
            // its own moment.
            snapshots.push_back({model.texts(), plain});
            if (snapshots.size() > 3)
                snapshots.pop_front();
        }
        lastCalls.push_back(call);
        if (lastCalls.size() > 6)
            lastCalls.pop_front();
        // Checks run in order, and only the first difference found is reported.
        QString why = difference(model, plain);
        if (why.isEmpty() && !deferred)
            why = pictureDifference(view, plain);
        for (const Snapshot& s : snapshots)
            if (why.isEmpty())
                why = snapshotDifference(s);
        // The item-model tester reported a failure during this step.
        if (why.isEmpty() && QTest::currentTestFailed())
            why = QStringLiteral("the item model checks failed");
        if (!why.isEmpty()) {
            QStringList calls(lastCalls.begin(), lastCalls.end());
            QFAIL(qPrintable(QStringLiteral("seed %1, step %2, after %3: %4 (last calls: %5)")
                                 .arg(seed)
                                 .arg(step)
                                 .arg(call, why, calls.join(QStringLiteral("; ")))));
        }
    }
}

QUILLO_TEST_CLASS(TestGridModel)
#include "tst_GridModel.moc"
