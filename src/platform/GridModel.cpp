/*
 * Stores the grid's cells for GridControl and serves them to a QTableView as an item model one row
 * and one column smaller, since grid row 0 and column 0 are given out as header data. Each row
 * keeps its texts packed into a single QString, plus a colour pair for column 1, a shared pair for
 * columns 2 on, and an optional list of per-cell exceptions. Two sorted row lists, for column-1
 * texts starting with "+" and with "#", are updated on every write, insert and remove. Change
 * signals go out per cell or row unless deferral is on, in which case one full announcement
 * follows when it is turned off.
 */
#include "GridModel.h"

#include <QBrush>
#include <QColor>
#include <QVarLengthArray>
#include <algorithm>

namespace {

// The integer keeps red in the low byte, then green, then blue: 0x0000FF is pure red.
QColor fromBgr(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// A row's packed texts (see GridModel::Row): how many cells it holds, and where each ends.
constexpr char16_t kWideEnds = 0x8000;

// The first character holds the cell count in its low 15 bits, and its top bit says whether each
// end offset takes two characters; an empty string is a row with no cells.
int packedCount(const QString& packed)
{
    return packed.isEmpty() ? 0 : packed.at(0).unicode() & 0x7FFF;
}

// End offsets follow the header character and count from the start of the text area; in wide form
// the high half comes first.
int packedEnd(const QString& packed, int cell)
{
    if (packed.at(0).unicode() & kWideEnds)
        return static_cast<int>(packed.at(1 + 2 * cell).unicode()) << 16 | packed.at(2 + 2 * cell).unicode();
    return packed.at(1 + cell).unicode();
}

QStringView packedCell(const QString& packed, int cell)
{
    const int n = packedCount(packed);
    if (cell >= n)
        return QStringView();
    // The text area starts after the header and the n offsets. Example: cells "ab" and "c" pack as
    // [2, 2, 3, 'a', 'b', 'c'], so cell 1 starts at base 3 plus offset 2 and is 1 character long.
    const int base = 1 + n * ((packed.at(0).unicode() & kWideEnds) ? 2 : 1);
    const int start = cell == 0 ? 0 : packedEnd(packed, cell - 1);
    return QStringView(packed).mid(base + start, packedEnd(packed, cell) - start);
}

QString pack(const QStringView* cells, int n)
{
    // Trailing empty cells are dropped, so a row of only empty texts packs to an empty string and
    // reads back as empty in every column.
    while (n > 0 && cells[n - 1].isEmpty())
        --n;
    if (n == 0)
        return QString();
    qsizetype total = 0;
    for (int i = 0; i < n; ++i)
        total += cells[i].size();
    // Offsets fit one character while the total text is at most 0xFFFF characters; beyond that
    // each end takes two.
    const bool wide = total > 0xFFFF;
    const int width = wide ? 2 : 1;
    QString packed(1 + n * width + total, Qt::Uninitialized);
    QChar* out = packed.data();
    out[0] = QChar(static_cast<char16_t>(n | (wide ? kWideEnds : 0)));
    QChar* text = out + 1 + n * width;
    qsizetype end = 0;
    for (int i = 0; i < n; ++i) {
        std::copy(cells[i].begin(), cells[i].end(), text + end);
        end += cells[i].size();
        if (wide) {
            out[1 + 2 * i] = QChar(static_cast<char16_t>(end >> 16));
            out[2 + 2 * i] = QChar(static_cast<char16_t>(end & 0xFFFF));
        } else {
            out[1 + i] = QChar(static_cast<char16_t>(end));
        }
    }
    return packed;
}

// The index a column-1 text belongs to: "+" rows, "#" rows, or none.
std::vector<int>* leadIndex(QStringView text, std::vector<int>& plus, std::vector<int>& hash)
{
    if (text.startsWith(QLatin1Char('+')))
        return &plus;
    if (text.startsWith(QLatin1Char('#')))
        return &hash;
    return nullptr;
}

} // namespace

void GridModel::noteLead(int row, QStringView before, QStringView after)
{
    // Row 0, the titles, is never listed.
    if (row < 1)
        return;
    std::vector<int>* from = leadIndex(before, m_plusRows, m_hashRows);
    std::vector<int>* to = leadIndex(after, m_plusRows, m_hashRows);
    // Nothing moves when the text stays in the same class, such as "+a" becoming "+b".
    if (from == to)
        return;
    if (from) {
        const auto at = std::lower_bound(from->begin(), from->end(), row);
        if (at != from->end() && *at == row)
            from->erase(at);
    }
    // Inserting at the lower bound keeps the list sorted.
    if (to)
        to->insert(std::lower_bound(to->begin(), to->end(), row), row);
}

void GridModel::shiftLeads(int fromRow, int by)
{
    // Every listed row at or after fromRow moves by the given amount; rows before it stay.
    for (std::vector<int>* index : {&m_plusRows, &m_hashRows})
        for (auto at = std::lower_bound(index->begin(), index->end(), fromRow); at != index->end(); ++at)
            *at += by;
}

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent), m_rows(1), m_alignment(1) {}

GridModel::Colours GridModel::colours(int row, int col) const
{
    if (!inGrid(row, col))
        return Colours();
    const Row& r = m_rows[static_cast<size_t>(row)];
    // Column 1 has its own pair; other columns look first for an exception and otherwise take the
    // row's shared pair, except column 0, which has none.
    if (col == 1)
        return r.first;
    if (r.cells)
        for (const auto& cell : *r.cells)
            if (cell.first == col)
                return cell.second;
    return col == 0 ? Colours() : r.rest;
}

void GridModel::setColours(int row, int col, const Colours& colours)
{
    Row& r = m_rows[static_cast<size_t>(row)];
    if (col == 1) {
        r.first = colours;
        return;
    }
    // The value the cell would have without an exception; setting exactly that removes the
    // exception instead of storing it.
    const Colours shared = col == 0 ? Colours() : r.rest;
    if (!r.cells)
        r.cells = std::make_unique<std::vector<std::pair<int, Colours>>>();
    auto& cells = *r.cells;
    const auto at = std::find_if(cells.begin(), cells.end(), [col](const auto& c) { return c.first == col; });
    if (colours == shared) {
        if (at != cells.end())
            cells.erase(at);
    } else if (at != cells.end()) {
        at->second = colours;
    } else {
        cells.emplace_back(col, colours);
    }
    // Once every cell from column 2 on has the same colours of its own, those become the row's.
    const auto own = [this](const std::pair<int, Colours>& c) { return c.first >= 2 && c.first < m_cols; };
    // Example with m_cols 5: once columns 2, 3 and 4 each hold an exception with the same colours,
    // those become r.rest and the three exceptions are removed.
    if (col >= 2 && std::count_if(cells.begin(), cells.end(), own) == m_cols - 2 && m_cols > 2 &&
        std::all_of(cells.begin(), cells.end(),
                    [&](const auto& c) { return !own(c) || c.second == colours; })) {
        r.rest = colours;
        cells.erase(std::remove_if(cells.begin(), cells.end(), own), cells.end());
    }
    if (cells.empty())
        r.cells.reset();
}

bool GridModel::writeTexts(int row, int firstCol, const QString* texts, int count)
{
    Row& r = m_rows[static_cast<size_t>(row)];
    // The row is rebuilt over as many cells as it holds or as the write reaches, whichever is
    // more, the reach capped at the column count.
    const int n = std::max(packedCount(r.packed), std::min(firstCol + count, m_cols));
    // The views point into the old packed string, which stays alive until pack has copied them
    // into the new one.
    QVarLengthArray<QStringView, 32> cells(n);
    for (int c = 0; c < n; ++c)
        cells[c] = packedCell(r.packed, c); // empty beyond the cells the row holds
    bool changed = false;
    for (int c = firstCol; c < std::min(firstCol + count, m_cols); ++c) {
        const QString& next = texts[c - firstCol];
        QStringView& cell = cells[c];
        // Unchanged cells are skipped; a write that changes nothing leaves the row untouched and
        // returns false, so no signal follows.
        if (cell == next)
            continue;
        // Only column 1 decides whether the row is listed as a "+" or "#" row.
        if (c == 1)
            noteLead(row, cell, next);
        cell = next;
        changed = true;
    }
    if (changed)
        r.packed = pack(cells.data(), n);
    return changed;
}

void GridModel::setGridRows(int rows)
{
    rows = std::max(rows, 1);
    const int old = gridRows();
    if (rows > old) {
        // View rows are grid rows less the title row: growing from 3 to 5 grid rows inserts view
        // rows 2..3.
        beginInsertRows(QModelIndex(), old - 1, rows - 2);
        m_rows.resize(static_cast<size_t>(rows));
        endInsertRows();
    } else if (rows < old) {
        beginRemoveRows(QModelIndex(), rows - 1, old - 2);
        m_rows.resize(static_cast<size_t>(rows));
        for (std::vector<int>* index : {&m_plusRows, &m_hashRows})
            index->erase(std::lower_bound(index->begin(), index->end(), rows), index->end());
        endRemoveRows();
    }
}

void GridModel::setGridCols(int cols)
{
    cols = std::max(cols, 1);
    const int old = m_cols;
    if (cols == old)
        return;
    if (cols > old)
        beginInsertColumns(QModelIndex(), old - 1, cols - 2);
    else
        beginRemoveColumns(QModelIndex(), cols - 1, old - 2);
    m_cols = cols;
    if (cols < 2) {
        // Column 1 is gone, and with it every row's kind.
        m_plusRows.clear();
        m_hashRows.clear();
    }
    for (Row& row : m_rows) {
        // Texts beyond the new last column are dropped by repacking the cells that remain.
        if (cols < old && packedCount(row.packed) > cols) {
            std::vector<QStringView> cells(static_cast<size_t>(cols));
            for (int c = 0; c < cols; ++c)
                cells[static_cast<size_t>(c)] = packedCell(row.packed, c);
            row.packed = pack(cells.data(), cols);
        }
        if (row.cells && cols < old)
            row.cells->erase(std::remove_if(row.cells->begin(), row.cells->end(),
                                            [cols](const auto& c) { return c.first >= cols; }),
                             row.cells->end());
        // Column 1 cut away takes its colours with it: added again, it starts without any.
        if (cols < 2)
            row.first = Colours();
        // New columns start without colours, whatever the row's shared ones.
        if (cols > old && row.rest != Colours())
            for (int c = std::max(old, 2); c < cols; ++c) {
                if (!row.cells)
                    row.cells = std::make_unique<std::vector<std::pair<int, Colours>>>();
                row.cells->emplace_back(c, Colours());
            }
        if (row.cells && row.cells->empty())
            row.cells.reset();
    }
    // Alignments of new columns start as a default-constructed Qt::Alignment.
    m_alignment.resize(static_cast<size_t>(cols));
    if (cols > old)
        endInsertColumns();
    else
        endRemoveColumns();
}

QString GridModel::text(int row, int col) const
{
    return textView(row, col).toString();
}

QStringView GridModel::textView(int row, int col) const
{
    return inGrid(row, col) ? packedCell(m_rows[static_cast<size_t>(row)].packed, col) : QStringView();
}

void GridModel::setText(int row, int col, const QString& text)
{
    // Out-of-grid writes and writes of an identical text emit nothing.
    if (!inGrid(row, col) || !writeTexts(row, col, &text, 1))
        return;
    cellChanged(row, col);
}

void GridModel::setRowTexts(int row, int firstCol, const QStringList& texts)
{
    if (row < 0 || row >= gridRows() || firstCol < 0)
        return;
    // last is the final column written, clamped to the grid: with 4 columns, 5 texts from column 1
    // write columns 1..3.
    const int last = std::min(m_cols, firstCol + static_cast<int>(texts.size())) - 1;
    if (last < firstCol || !writeTexts(row, firstCol, texts.constData(), last - firstCol + 1))
        return;
    if (m_defer) {
        m_pending = true;
        return;
    }
    // Column 0 is the row header and columns from 1 are view cells, so one row write may need both
    // a header signal and a cell-range signal.
    if (firstCol == 0)
        cellChanged(row, 0);
    if (row == 0) {
        // On the title row, the written columns from 1 on are horizontal header sections.
        if (last >= 1)
            Q_EMIT headerDataChanged(Qt::Horizontal, std::max(firstCol, 1) - 1, last - 1);
    } else if (last >= 1) {
        Q_EMIT dataChanged(index(row - 1, std::max(firstCol, 1) - 1), index(row - 1, last - 1));
    }
}

int GridModel::backColour(int row, int col) const
{
    return colours(row, col).back;
}

void GridModel::setBackColour(int row, int col, int bgr)
{
    // Comparing against the effective colours makes a write of the current value a no-op.
    Colours c = colours(row, col);
    if (!inGrid(row, col) || c.back == bgr)
        return;
    c.back = bgr;
    setColours(row, col, c);
    cellChanged(row, col);
}

int GridModel::foreColour(int row, int col) const
{
    return colours(row, col).fore;
}

void GridModel::setForeColour(int row, int col, int bgr)
{
    Colours c = colours(row, col);
    if (!inGrid(row, col) || c.fore == bgr)
        return;
    c.fore = bgr;
    setColours(row, col, c);
    cellChanged(row, col);
}

void GridModel::setRowBackColours(int row, int first, int rest)
{
    if (row < 1 || row >= gridRows() || m_cols < 2)
        return;
    Row& r = m_rows[static_cast<size_t>(row)];
    bool changed = false;
    if (r.first.back != first) {
        r.first.back = first;
        changed = true;
    }
    if (m_cols > 2) {
        if (r.rest.back != rest) {
            r.rest.back = rest;
            changed = true;
        }
        if (r.cells) {
            // Cells of their own keep their own text colour; those left the same as the row's are let go.
            auto& cells = *r.cells;
            for (auto& cell : cells)
                if (cell.first >= 2 && cell.second.back != rest) {
                    cell.second.back = rest;
                    changed = true;
                }
            cells.erase(std::remove_if(cells.begin(), cells.end(),
                                       [&r](const auto& c) { return c.first >= 2 && c.second == r.rest; }),
                        cells.end());
            if (cells.empty())
                r.cells.reset();
        }
    }
    if (!changed)
        return;
    if (m_defer)
        m_pending = true;
    else
        Q_EMIT dataChanged(index(row - 1, 0), index(row - 1, m_cols - 2));
}

void GridModel::setColumnAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= m_cols)
        return;
    m_alignment[static_cast<size_t>(col)] = alignment;
    // Column 0 has no view cells, so its alignment causes no cell signal; with deferral on, any
    // change is left for the later full announcement.
    if (col > 0 && gridRows() > 1 && !m_defer)
        Q_EMIT dataChanged(index(0, col - 1), index(gridRows() - 2, col - 1), {Qt::TextAlignmentRole});
    else if (m_defer)
        m_pending = true;
}

void GridModel::insertGridRow(int row)
{
    // Out-of-range positions are clamped, so 0 inserts before row 1 and anything past the end
    // appends.
    row = std::clamp(row, 1, gridRows());
    beginInsertRows(QModelIndex(), row - 1, row - 1);
    m_rows.insert(m_rows.begin() + row, Row());
    // Listed rows at or below the new one move down by one; the new row is empty and joins no
    // list.
    shiftLeads(row, 1);
    endInsertRows();
}

void GridModel::removeGridRow(int row)
{
    if (row < 1 || row >= gridRows())
        return;
    beginRemoveRows(QModelIndex(), row - 1, row - 1);
    // The removed row leaves its list before the rows after it move up by one.
    noteLead(row, textView(row, 1), QStringView());
    m_rows.erase(m_rows.begin() + row);
    shiftLeads(row + 1, -1);
    endRemoveRows();
}

void GridModel::clearCells()
{
    // A reset, as the item table's own clearing does: the view keeps its column widths and rows.
    beginResetModel();
    for (Row& row : m_rows)
        row = Row();
    m_plusRows.clear();
    m_hashRows.clear();
    endResetModel();
    // A reset redraws everything, so changes collected while deferred need no further
    // announcement.
    m_pending = false;
}

void GridModel::setDeferChanges(bool defer)
{
    m_defer = defer;
    if (!defer && m_pending) {
        m_pending = false;
        // All headers and cells are announced at once, since which ones changed was not recorded.
        announceAll();
    }
}

void GridModel::cellChanged(int row, int col)
{
    if (m_defer) {
        m_pending = true;
        return;
    }
    if (row == 0) {
        if (col > 0)
            Q_EMIT headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    } else if (col == 0) {
        Q_EMIT headerDataChanged(Qt::Vertical, row - 1, row - 1);
    } else {
        const QModelIndex at = index(row - 1, col - 1);
        Q_EMIT dataChanged(at, at);
    }
}

void GridModel::announceAll()
{
    // There are m_cols - 1 view columns and gridRows() - 1 view rows; the checks skip empty
    // ranges.
    if (m_cols > 1)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_cols - 2);
    if (gridRows() > 1) {
        Q_EMIT headerDataChanged(Qt::Vertical, 0, gridRows() - 2);
        if (m_cols > 1)
            Q_EMIT dataChanged(index(0, 0), index(gridRows() - 2, m_cols - 2));
    }
}

QString GridModel::Texts::text(int row, int col) const
{
    if (row < 0 || col < 0 || row >= rows() || col >= m_cols)
        return QString();
    return packedCell(m_packed[static_cast<size_t>(row)], col).toString();
}

GridModel::Texts GridModel::texts() const
{
    Texts t;
    t.m_cols = m_cols;
    t.m_packed.reserve(m_rows.size());
    // Each packed row is an implicitly shared QString, so the snapshot copies no text and later
    // writes to the grid leave it as it was.
    for (const Row& row : m_rows)
        t.m_packed.push_back(row.packed);
    return t;
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has children.
    return parent.isValid() ? 0 : gridRows() - 1;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cols - 1;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int row = index.row() + 1;
    const int col = index.column() + 1;
    if (!inGrid(row, col))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return text(row, col);
    case Qt::BackgroundRole: {
        const int back = backColour(row, col);
        return back == Unset ? QVariant() : QVariant(QBrush(fromBgr(back)));
    }
    case Qt::ForegroundRole: {
        const int fore = foreColour(row, col);
        return fore == Unset ? QVariant() : QVariant(QBrush(fromBgr(fore)));
    }
    case Qt::TextAlignmentRole:
        // Alignment is looked up by grid column, one past the view column.
        return QVariant(int(m_alignment[static_cast<size_t>(index.column() + 1)]));
    default:
        return QVariant();
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return QVariant();
    // Horizontal sections are title-row cells from column 1; vertical sections are number-column
    // cells from row 1.
    return orientation == Qt::Horizontal ? text(0, section + 1) : text(section + 1, 0);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    // Cells can be selected but never edited.
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}
