#include "GridControl.h"

#include "Screen.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>

namespace {

constexpr int kBackRole = Qt::UserRole + 1;
constexpr int kForeRole = Qt::UserRole + 2;

QColor fromBgr(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

Qt::Alignment toQt(int code)
{
    if (code < 0 || code > 8)
        code = GridControl::LeftCenter;
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[code / 3] | vertical[code % 3];
}

QTableWidgetItem* blankHeader()
{
    return new QTableWidgetItem(QString());
}

} // namespace

GridControl::GridControl(QTableWidget* table, QObject* parent)
    : QObject(parent), m_table(table ? table : new QTableWidget), m_ownsTable(table == nullptr),
      m_alignment(1, LeftCenter)
{
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_table->horizontalHeader()->setMinimumSectionSize(1);
    m_table->setWordWrap(false);
    m_rowHeightPixels = QFontMetrics(m_table->font()).height() + 6;
    m_table->verticalHeader()->setDefaultSectionSize(m_rowHeightPixels);
    m_table->horizontalHeader()->setFixedHeight(m_rowHeightPixels);
    m_table->setRowCount(0);
    m_table->setColumnCount(0);

    connect(m_table, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int oldRow, int oldCol) {
                if (row != oldRow || col != oldCol)
                    Q_EMIT RowColChange();
            });
    // The mouse position is watched on the cells and on both header bands.
    m_table->viewport()->installEventFilter(this);
    m_table->horizontalHeader()->viewport()->installEventFilter(this);
    m_table->verticalHeader()->viewport()->installEventFilter(this);
    m_table->viewport()->setMouseTracking(true);
    m_table->horizontalHeader()->viewport()->setMouseTracking(true);
    m_table->verticalHeader()->viewport()->setMouseTracking(true);

    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        m_topRow = value + 1;
        Q_EMIT Scroll();
    });
}

GridControl::~GridControl()
{
    if (m_ownsTable)
        delete m_table;
}

QTableWidget* GridControl::widget() const
{
    return m_table;
}

int GridControl::Rows() const
{
    return m_table->rowCount() + 1;
}

void GridControl::setRows(int n)
{
    const int old = m_table->rowCount();
    const int rows = std::max(n, 1) - 1;
    m_table->setRowCount(rows);
    // A row without a header item shows Qt's own row number; the number column starts out empty.
    for (int r = old; r < rows; ++r)
        m_table->setVerticalHeaderItem(r, blankHeader());
    m_topRow = std::clamp(m_topRow, 1, std::max(1, rows));
}

int GridControl::Cols() const
{
    return m_table->columnCount() + 1;
}

void GridControl::setCols(int n)
{
    const int old = m_table->columnCount();
    const int cols = std::max(n, 1) - 1;
    m_table->setColumnCount(cols);
    m_alignment.resize(cols + 1, LeftCenter);
    for (int c = old; c < cols; ++c)
        m_table->setHorizontalHeaderItem(c, blankHeader());
}

int GridControl::Row() const
{
    const int r = m_table->currentRow();
    return r < 0 ? 1 : r + 1;
}

void GridControl::setRow(int row)
{
    if (row < 1 || row >= Rows())
        return;
    const int c = m_table->currentColumn();
    m_table->setCurrentCell(row - 1, c < 0 ? 0 : c);
}

int GridControl::Col() const
{
    const int c = m_table->currentColumn();
    return c < 0 ? 1 : c + 1;
}

void GridControl::setCol(int col)
{
    if (col < 1 || col >= Cols())
        return;
    const int r = m_table->currentRow();
    m_table->setCurrentCell(r < 0 ? 0 : r, col - 1);
}

int GridControl::TopRow() const
{
    return m_topRow;
}

void GridControl::setTopRow(int row)
{
    const int top = std::clamp(row, 1, std::max(1, Rows() - 1));
    // The view's own geometry pass sets the scroll range; run it now, the widget may never have been shown.
    QMetaObject::invokeMethod(m_table, "updateGeometries", Qt::DirectConnection);
    QScrollBar* bar = m_table->verticalScrollBar();
    if (bar->maximum() < top - 1)
        bar->setMaximum(top - 1);
    bar->setValue(top - 1);
    m_topRow = top;
}

const QTableWidgetItem* GridControl::itemAt(int row, int col) const
{
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols())
        return nullptr;
    if (row == 0)
        return col == 0 ? nullptr : m_table->horizontalHeaderItem(col - 1);
    if (col == 0)
        return m_table->verticalHeaderItem(row - 1);
    return m_table->item(row - 1, col - 1);
}

QTableWidgetItem* GridControl::itemFor(int row, int col)
{
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols() || (row == 0 && col == 0))
        return nullptr;
    QTableWidgetItem* item = const_cast<QTableWidgetItem*>(itemAt(row, col));
    if (item)
        return item;
    item = new QTableWidgetItem;
    applyAlignment(item, col);
    if (row == 0)
        m_table->setHorizontalHeaderItem(col - 1, item);
    else if (col == 0)
        m_table->setVerticalHeaderItem(row - 1, item);
    else
        m_table->setItem(row - 1, col - 1, item);
    return item;
}

void GridControl::applyAlignment(QTableWidgetItem* item, int col) const
{
    if (col >= 0 && col < static_cast<int>(m_alignment.size()))
        item->setTextAlignment(toQt(m_alignment[col]));
}

QString GridControl::TextMatrix(int row, int col) const
{
    if (row == 0 && col == 0)
        return m_corner;
    const QTableWidgetItem* item = itemAt(row, col);
    return item ? item->text() : QString();
}

void GridControl::setTextMatrix(int row, int col, const QString& text)
{
    if (row == 0 && col == 0) {
        m_corner = text;
        return;
    }
    if (QTableWidgetItem* item = itemFor(row, col))
        item->setText(text);
}

QString GridControl::TextArray(int index) const
{
    const int cols = Cols();
    return TextMatrix(index / cols, index % cols);
}

void GridControl::setTextArray(int index, const QString& text)
{
    const int cols = Cols();
    setTextMatrix(index / cols, index % cols, text);
}

QString GridControl::Text() const
{
    return TextMatrix(Row(), Col());
}

void GridControl::setText(const QString& text)
{
    setTextMatrix(Row(), Col(), text);
}

int GridControl::CellBackColor() const
{
    return CellBackColorAt(Row(), Col());
}

void GridControl::setCellBackColor(int bgr)
{
    setCellBackColorAt(Row(), Col(), bgr);
}

int GridControl::CellForeColor() const
{
    return CellForeColorAt(Row(), Col());
}

void GridControl::setCellForeColor(int bgr)
{
    setCellForeColorAt(Row(), Col(), bgr);
}

int GridControl::CellBackColorAt(int row, int col) const
{
    const QTableWidgetItem* item = itemAt(row, col);
    const QVariant v = item ? item->data(kBackRole) : QVariant();
    return v.isValid() ? v.toInt() : White;
}

void GridControl::setCellBackColorAt(int row, int col, int bgr)
{
    if (row < 1 || col < 1)
        return;
    if (QTableWidgetItem* item = itemFor(row, col)) {
        if (item->data(kBackRole) == QVariant(bgr))
            return;
        item->setData(kBackRole, bgr);
        item->setBackground(fromBgr(bgr));
    }
}

int GridControl::CellForeColorAt(int row, int col) const
{
    const QTableWidgetItem* item = itemAt(row, col);
    const QVariant v = item ? item->data(kForeRole) : QVariant();
    return v.isValid() ? v.toInt() : Black;
}

void GridControl::setCellForeColorAt(int row, int col, int bgr)
{
    if (row < 1 || col < 1)
        return;
    if (QTableWidgetItem* item = itemFor(row, col)) {
        if (item->data(kForeRole) == QVariant(bgr))
            return;
        item->setData(kForeRole, bgr);
        item->setForeground(fromBgr(bgr));
    }
}

int GridControl::ColWidth(int col) const
{
    if (col < 0 || col >= Cols())
        return 0;
    if (col == 0) {
        const QHeaderView* h = m_table->verticalHeader();
        return h->isHidden() ? 0
                             : screen().pixelsToTwipsX(h->width() > 0 ? h->width() : h->sizeHint().width());
    }
    if (m_table->isColumnHidden(col - 1))
        return 0;
    return screen().pixelsToTwipsX(m_table->columnWidth(col - 1));
}

void GridControl::setColWidth(int col, int twips)
{
    if (col < 0 || col >= Cols())
        return;
    if (col == 0) {
        QHeaderView* h = m_table->verticalHeader();
        h->setHidden(twips == 0);
        if (twips > 0)
            h->setFixedWidth(screen().twipsToPixelsX(twips));
        else if (twips < 0)
            h->setFixedWidth(h->sizeHint().width());
        return;
    }
    m_table->setColumnHidden(col - 1, twips == 0);
    if (twips > 0)
        m_table->setColumnWidth(col - 1, screen().twipsToPixelsX(twips));
    else if (twips < 0)
        m_table->setColumnWidth(col - 1, m_table->horizontalHeader()->defaultSectionSize());
}

int GridControl::ColAlignment(int col) const
{
    return col >= 0 && col < static_cast<int>(m_alignment.size()) ? m_alignment[col] : LeftCenter;
}

void GridControl::setColAlignment(int col, int code)
{
    if (col < 0 || col >= Cols())
        return;
    m_alignment[col] = code;
    if (col == 0) {
        m_table->verticalHeader()->setDefaultAlignment(toQt(code));
        return;
    }
    for (int r = 0; r < m_table->rowCount(); ++r)
        if (QTableWidgetItem* item = m_table->item(r, col - 1))
            item->setTextAlignment(toQt(code));
}

int GridControl::RowHeight(int row) const
{
    if (row == 0)
        return screen().pixelsToTwipsY(titleHeightPixels());
    if (row < 0 || row >= Rows())
        return 0;
    return screen().pixelsToTwipsY(m_table->rowHeight(row - 1));
}

void GridControl::setRowHeight(int row, int twips)
{
    const int px = std::max(1, screen().twipsToPixelsY(twips));
    if (row == 0) {
        m_table->horizontalHeader()->setFixedHeight(px);
        return;
    }
    if (row > 0 && row < Rows())
        m_table->setRowHeight(row - 1, px);
}

int GridControl::titleHeightPixels() const
{
    const QHeaderView* h = m_table->horizontalHeader();
    return h->isHidden() ? 0 : h->height() > 0 ? h->height() : m_rowHeightPixels;
}

// The grid's size is the area its cells are drawn in: the frame around it is not counted, so that a height
// of whole rows shows whole rows.
int GridControl::Width() const
{
    return screen().pixelsToTwipsX(m_table->width() - 2 * m_table->frameWidth());
}

int GridControl::Height() const
{
    return screen().pixelsToTwipsY(m_table->height() - 2 * m_table->frameWidth());
}

void GridControl::setWidth(int twips)
{
    m_table->resize(screen().twipsToPixelsX(twips) + 2 * m_table->frameWidth(), m_table->height());
}

void GridControl::setHeight(int twips)
{
    m_table->resize(m_table->width(), screen().twipsToPixelsY(twips) + 2 * m_table->frameWidth());
}

QFont GridControl::Font() const
{
    return m_table->font();
}

void GridControl::setFont(const QFont& font)
{
    m_table->setFont(font);
    m_rowHeightPixels = QFontMetrics(font).height() + 6;
    m_table->verticalHeader()->setDefaultSectionSize(m_rowHeightPixels);
    m_table->horizontalHeader()->setFixedHeight(m_rowHeightPixels);
}

void GridControl::AddItem(const QString& text, int index)
{
    if (index < 1 || index > Rows())
        index = Rows();
    const int row = Row();
    const int col = Col();
    const QSignalBlocker block(m_table);
    m_table->insertRow(index - 1);
    m_table->setVerticalHeaderItem(index - 1, blankHeader());
    if (!text.isEmpty()) {
        const QStringList cells = text.split(QLatin1Char('\t'));
        for (int c = 0; c < cells.size() && c < Cols(); ++c)
            if (!cells.at(c).isEmpty())
                setTextMatrix(index, c, cells.at(c));
    }
    if (m_table->currentRow() >= 0)
        m_table->setCurrentCell(row - 1, col - 1);
}

void GridControl::RemoveItem(int index)
{
    if (index < 1 || index >= Rows())
        return;
    const int row = Row();
    const int col = Col();
    const bool hadCurrent = m_table->currentRow() >= 0;
    {
        const QSignalBlocker block(m_table);
        m_table->removeRow(index - 1);
        if (hadCurrent && row < Rows())
            m_table->setCurrentCell(row - 1, col - 1);
    }
    m_topRow = std::clamp(m_topRow, 1, std::max(1, Rows() - 1));
}

void GridControl::Clear()
{
    m_corner.clear();
    m_table->clearContents();
    for (int c = 0; c < m_table->columnCount(); ++c)
        if (QTableWidgetItem* h = m_table->horizontalHeaderItem(c))
            h->setText(QString());
    for (int r = 0; r < m_table->rowCount(); ++r)
        if (QTableWidgetItem* h = m_table->verticalHeaderItem(r))
            h->setText(QString());
}

int GridControl::visibleDataRows() const
{
    const int frame = 2 * m_table->frameWidth();
    const int available = m_table->height() - frame - titleHeightPixels();
    const int rowHeight = m_table->verticalHeader()->defaultSectionSize();
    return rowHeight > 0 ? std::max(0, available / rowHeight) : 0;
}

bool GridControl::RowIsVisible(int row) const
{
    if (row == 0)
        return true;
    if (row < 1 || row >= Rows())
        return false;
    return row >= m_topRow && row < m_topRow + visibleDataRows();
}

bool GridControl::Redraw() const
{
    return m_redraw;
}

void GridControl::setRedraw(bool on)
{
    m_redraw = on;
    m_table->setUpdatesEnabled(on);
}

int GridControl::ScrollBars() const
{
    return m_scrollBars;
}

void GridControl::setScrollBars(int which)
{
    m_scrollBars = which;
    const bool vertical = which == 2 || which == 3;
    const bool horizontal = which == 1 || which == 3;
    m_table->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_table->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void GridControl::Refresh()
{
    m_table->viewport()->update();
}

int GridControl::CellLeft() const
{
    const QHeaderView* v = m_table->verticalHeader();
    const int numberWidth = v->isHidden() ? 0 : v->width();
    return screen().pixelsToTwipsX(m_table->frameWidth() + numberWidth +
                                   m_table->columnViewportPosition(Col() - 1));
}

int GridControl::CellTop() const
{
    return screen().pixelsToTwipsY(m_table->frameWidth() + titleHeightPixels() +
                                   m_table->rowViewportPosition(Row() - 1));
}

int GridControl::CellWidth() const
{
    return ColWidth(Col());
}

int GridControl::CellHeight() const
{
    return RowHeight(Row());
}

QRect GridControl::CellRectPixels(int row, int col) const
{
    const QTableView* view = m_table;
    if (row < 1 || col < 1 || row >= Rows() || col >= Cols())
        return QRect();
    return QRect(view->columnViewportPosition(col - 1), view->rowViewportPosition(row - 1),
                 view->columnWidth(col - 1), view->rowHeight(row - 1));
}

int GridControl::MouseRow() const
{
    return m_mouseRow;
}

int GridControl::MouseCol() const
{
    return m_mouseCol;
}

bool GridControl::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        break;
    default:
        return false;
    }
    const QTableView* view = m_table;
    const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
    const int rowAt = view->rowAt(pos.y());
    const int colAt = view->columnAt(pos.x());
    if (watched == view->horizontalHeader()->viewport()) {
        m_mouseRow = 0;
        m_mouseCol = colAt < 0 ? -1 : colAt + 1;
    } else if (watched == view->verticalHeader()->viewport()) {
        m_mouseRow = rowAt < 0 ? -1 : rowAt + 1;
        m_mouseCol = 0;
    } else {
        m_mouseRow = rowAt < 0 ? -1 : rowAt + 1;
        m_mouseCol = colAt < 0 ? -1 : colAt + 1;
    }
    return false;
}
