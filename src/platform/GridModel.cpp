#include "GridModel.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

namespace {

QColor fromBgr(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

const QString& emptyText()
{
    static const QString empty;
    return empty;
}

// The index a column-1 text belongs to: "+" rows, "#" rows, or none.
std::vector<int>* leadIndex(const QString& text, std::vector<int>& plus, std::vector<int>& hash)
{
    if (text.startsWith(QLatin1Char('+')))
        return &plus;
    if (text.startsWith(QLatin1Char('#')))
        return &hash;
    return nullptr;
}

} // namespace

void GridModel::noteLead(int row, const QString& before, const QString& after)
{
    if (row < 1)
        return;
    std::vector<int>* from = leadIndex(before, m_plusRows, m_hashRows);
    std::vector<int>* to = leadIndex(after, m_plusRows, m_hashRows);
    if (from == to)
        return;
    if (from) {
        const auto at = std::lower_bound(from->begin(), from->end(), row);
        if (at != from->end() && *at == row)
            from->erase(at);
    }
    if (to)
        to->insert(std::lower_bound(to->begin(), to->end(), row), row);
}

void GridModel::shiftLeads(int fromRow, int by)
{
    for (std::vector<int>* index : {&m_plusRows, &m_hashRows})
        for (auto at = std::lower_bound(index->begin(), index->end(), fromRow); at != index->end(); ++at)
            *at += by;
}

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent), m_rows(1, Row(1)), m_alignment(1) {}

GridModel::Cell* GridModel::cellAt(int row, int col)
{
    if (row < 0 || col < 0 || row >= gridRows() || col >= m_cols)
        return nullptr;
    return &m_rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

const GridModel::Cell* GridModel::cellAt(int row, int col) const
{
    return const_cast<GridModel*>(this)->cellAt(row, col);
}

void GridModel::setGridRows(int rows)
{
    rows = std::max(rows, 1);
    const int old = gridRows();
    if (rows > old) {
        beginInsertRows(QModelIndex(), old - 1, rows - 2);
        m_rows.resize(static_cast<size_t>(rows), Row(static_cast<size_t>(m_cols)));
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
    for (Row& row : m_rows)
        row.resize(static_cast<size_t>(cols));
    m_alignment.resize(static_cast<size_t>(cols));
    if (cols > old)
        endInsertColumns();
    else
        endRemoveColumns();
}

const QString& GridModel::text(int row, int col) const
{
    const Cell* cell = cellAt(row, col);
    return cell ? cell->text : emptyText();
}

void GridModel::setText(int row, int col, const QString& text)
{
    Cell* cell = cellAt(row, col);
    if (!cell || cell->text == text)
        return;
    if (col == 1)
        noteLead(row, cell->text, text);
    cell->text = text;
    cellChanged(row, col);
}

void GridModel::setRowTexts(int row, int firstCol, const QStringList& texts)
{
    if (row < 0 || row >= gridRows() || firstCol < 0)
        return;
    Row& cells = m_rows[static_cast<size_t>(row)];
    const int last = std::min(m_cols, firstCol + static_cast<int>(texts.size())) - 1;
    bool changed = false;
    for (int c = firstCol; c <= last; ++c) {
        QString& text = cells[static_cast<size_t>(c)].text;
        const QString& next = texts.at(c - firstCol);
        if (text != next) {
            if (c == 1)
                noteLead(row, text, next);
            text = next;
            changed = true;
        }
    }
    if (!changed)
        return;
    if (m_defer) {
        m_pending = true;
        return;
    }
    if (firstCol == 0)
        cellChanged(row, 0);
    if (row == 0) {
        if (last >= 1)
            Q_EMIT headerDataChanged(Qt::Horizontal, std::max(firstCol, 1) - 1, last - 1);
    } else if (last >= 1) {
        Q_EMIT dataChanged(index(row - 1, std::max(firstCol, 1) - 1), index(row - 1, last - 1));
    }
}

int GridModel::backColour(int row, int col) const
{
    const Cell* cell = cellAt(row, col);
    return cell ? cell->back : Unset;
}

void GridModel::setBackColour(int row, int col, int bgr)
{
    Cell* cell = cellAt(row, col);
    if (!cell || cell->back == bgr)
        return;
    cell->back = bgr;
    cellChanged(row, col);
}

int GridModel::foreColour(int row, int col) const
{
    const Cell* cell = cellAt(row, col);
    return cell ? cell->fore : Unset;
}

void GridModel::setForeColour(int row, int col, int bgr)
{
    Cell* cell = cellAt(row, col);
    if (!cell || cell->fore == bgr)
        return;
    cell->fore = bgr;
    cellChanged(row, col);
}

void GridModel::setColumnAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= m_cols)
        return;
    m_alignment[static_cast<size_t>(col)] = alignment;
    if (col > 0 && gridRows() > 1 && !m_defer)
        Q_EMIT dataChanged(index(0, col - 1), index(gridRows() - 2, col - 1), {Qt::TextAlignmentRole});
    else if (m_defer)
        m_pending = true;
}

void GridModel::insertGridRow(int row)
{
    row = std::clamp(row, 1, gridRows());
    beginInsertRows(QModelIndex(), row - 1, row - 1);
    m_rows.insert(m_rows.begin() + row, Row(static_cast<size_t>(m_cols)));
    shiftLeads(row, 1);
    endInsertRows();
}

void GridModel::removeGridRow(int row)
{
    if (row < 1 || row >= gridRows())
        return;
    beginRemoveRows(QModelIndex(), row - 1, row - 1);
    noteLead(row, text(row, 1), QString());
    m_rows.erase(m_rows.begin() + row);
    shiftLeads(row + 1, -1);
    endRemoveRows();
}

void GridModel::clearCells()
{
    // A reset, as the item table's own clearing does: the view keeps its column widths and rows.
    beginResetModel();
    for (Row& row : m_rows)
        for (Cell& cell : row)
            cell = Cell();
    m_plusRows.clear();
    m_hashRows.clear();
    endResetModel();
    m_pending = false;
}

void GridModel::setDeferChanges(bool defer)
{
    m_defer = defer;
    if (!defer && m_pending) {
        m_pending = false;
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
    if (m_cols > 1)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_cols - 2);
    if (gridRows() > 1) {
        Q_EMIT headerDataChanged(Qt::Vertical, 0, gridRows() - 2);
        if (m_cols > 1)
            Q_EMIT dataChanged(index(0, 0), index(gridRows() - 2, m_cols - 2));
    }
}

int GridModel::rowCount(const QModelIndex& parent) const
{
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
    const Cell* cell = cellAt(index.row() + 1, index.column() + 1);
    if (!cell)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return cell->text;
    case Qt::BackgroundRole:
        return cell->back == Unset ? QVariant() : QVariant(QBrush(fromBgr(cell->back)));
    case Qt::ForegroundRole:
        return cell->fore == Unset ? QVariant() : QVariant(QBrush(fromBgr(cell->fore)));
    case Qt::TextAlignmentRole:
        return QVariant(int(m_alignment[static_cast<size_t>(index.column() + 1)]));
    default:
        return QVariant();
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return QVariant();
    return orientation == Qt::Horizontal ? text(0, section + 1) : text(section + 1, 0);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}
