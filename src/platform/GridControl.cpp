/*
 * Adapts a QTableView to the program's one-based grid addressing: grid row r and column c map to
 * view row r - 1 and column c - 1, while row 0 and column 0 are drawn by the horizontal and
 * vertical headers. Texts, colours and per-cell alignment are stored in the GridModel it creates.
 * This class keeps only the state the view lacks: the alignment codes, the tracked top row, the
 * last mouse cell and the quiet-move flag. Sizes cross the widget edge through screen()
 * conversions between twips and pixels. RowColChange and Scroll are relayed from the view's
 * selection model and vertical scroll bar.
 */
#include "GridControl.h"

#include "GridModel.h"
#include "Screen.h"
#include "TwipsShare.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

namespace {

// Maps an alignment code 0..8 to Qt flags: code / 3 picks the horizontal third and code % 3 the
// vertical one, so 7 (RightCenter) gives AlignRight | AlignVCenter. Codes out of range fall back
// to LeftCenter, which keeps both table lookups in bounds.
Qt::Alignment toQt(int code)
{
    if (code < 0 || code > 8)
        code = GridControl::LeftCenter;
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[code / 3] | vertical[code % 3];
}

} // namespace

// The alignment list starts with one entry, for column 0, matching a model that holds only the
// fixed column; setCols grows it.
GridControl::GridControl(QTableView* table, QObject* parent)
    : QObject(parent), m_table(table ? table : new QTableView), m_model(new GridModel(this)),
      m_ownsTable(table == nullptr), m_alignment(1, LeftCenter)
{
    m_table->setModel(m_model);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_table->horizontalHeader()->setMinimumSectionSize(1);
    m_table->setWordWrap(false);
    // Row height is the font's line height plus 6 pixels of padding, and the title band takes the
    // same height; setFont recomputes both.
    m_rowHeightPixels = QFontMetrics(m_table->font()).height() + 6;
    m_table->verticalHeader()->setDefaultSectionSize(m_rowHeightPixels);
    m_table->horizontalHeader()->setFixedHeight(m_rowHeightPixels);

    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                // Fires only when the row or column really differs, and never while AddItem or
                // RemoveItem put the current index back on its old numbers.
                if (!m_quietMoves && (now.row() != before.row() || now.column() != before.column()))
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
        // The bar scrolls per item, so its value is the index of the first view row shown; adding
        // 1 turns it into a grid row, and a value of 0 means grid row 1 is on top.
        m_topRow = value + 1;
        Q_EMIT Scroll();
    });
}

GridControl::~GridControl()
{
    if (m_ownsTable) {
        // A view created here was given no parent, so it goes with the control.
        delete m_table;
    } else {
        // The view outlives us: it must not keep a model that goes with us.
        m_table->setModel(nullptr);
    }
}

QTableView* GridControl::widget() const
{
    return m_table;
}

int GridControl::Rows() const
{
    return m_model->gridRows();
}

void GridControl::setRows(int n)
{
    m_model->setGridRows(n);
    // After the row count changes, the tracked top row is kept between 1 and the last data row;
    // with only the title row left it becomes 1.
    m_topRow = std::clamp(m_topRow, 1, std::max(1, Rows() - 1));
}

int GridControl::Cols() const
{
    return m_model->gridCols();
}

void GridControl::setCols(int n)
{
    const int old = Cols();
    m_model->setGridCols(n);
    const int cols = Cols();
    // New columns get LeftCenter and the model is told their alignment; columns that already
    // existed keep theirs, and on shrink the list is cut to the new count.
    m_alignment.resize(static_cast<size_t>(cols), LeftCenter);
    for (int c = old; c < cols; ++c)
        m_model->setColumnAlignment(c, toQt(m_alignment[static_cast<size_t>(c)]));
}

void GridControl::setCurrentCell(int row, int col)
{
    // Grid coordinates become view coordinates by subtracting 1 from each.
    m_table->setCurrentIndex(m_model->index(row - 1, col - 1));
}

int GridControl::Row() const
{
    const int r = m_table->currentIndex().row();
    // With no current cell the view reports -1, and the grid then answers 1, the first data row.
    return r < 0 ? 1 : r + 1;
}

void GridControl::setRow(int row)
{
    // Row 0 and rows past the last are ignored; the column stays where it is, or becomes 1 when
    // nothing is current.
    if (row < 1 || row >= Rows())
        return;
    const int c = m_table->currentIndex().column();
    setCurrentCell(row, c < 0 ? 1 : c + 1);
}

int GridControl::Col() const
{
    const int c = m_table->currentIndex().column();
    return c < 0 ? 1 : c + 1;
}

void GridControl::setCol(int col)
{
    if (col < 1 || col >= Cols())
        return;
    const int r = m_table->currentIndex().row();
    setCurrentCell(r < 0 ? 1 : r + 1, col);
}

int GridControl::TopRow() const
{
    return m_topRow;
}

void GridControl::setTopRow(int row)
{
    // The requested row is clamped to 1..Rows() - 1 before it becomes a scroll value.
    const int top = std::clamp(row, 1, std::max(1, Rows() - 1));
    // The view's own geometry pass sets the scroll range; run it now, the widget may never have been shown.
    QMetaObject::invokeMethod(m_table, "updateGeometries", Qt::DirectConnection);
    // A row that cannot reach the top (the rows below it do not fill the view) scrolls only as far as the
    // view allows: a range stretched past the view's own would slide the rows down below an empty band.
    QScrollBar* bar = m_table->verticalScrollBar();
    bar->setValue(std::min(top - 1, bar->maximum()));
    // The stored top row is read back from the bar, so it reflects how far the view really
    // scrolled rather than what was asked.
    m_topRow = bar->value() + 1;
}

QString GridControl::TextMatrix(int row, int col) const
{
    return m_model->text(row, col);
}

QStringView GridControl::TextAt(int row, int col) const
{
    return m_model->textView(row, col);
}

const std::vector<int>& GridControl::PlusRows() const
{
    return m_model->plusRows();
}

const std::vector<int>& GridControl::HashRows() const
{
    return m_model->hashRows();
}

void GridControl::setTextMatrix(int row, int col, const QString& text)
{
    m_model->setText(row, col, text);
}

void GridControl::setRowTexts(int row, int firstCol, const QStringList& texts)
{
    m_model->setRowTexts(row, firstCol, texts);
}

GridModel::Texts GridControl::Texts() const
{
    return m_model->texts();
}

QString GridControl::TextArray(int index) const
{
    const int cols = Cols();
    // A flat index splits into row index / Cols() and column index % Cols(): with 5 columns, index
    // 12 is row 2, column 2.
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
    const int bgr = m_model->backColour(row, col);
    // An unset background reads as White, so callers always get a concrete colour.
    return bgr == GridModel::Unset ? White : bgr;
}

void GridControl::setCellBackColorAt(int row, int col, int bgr)
{
    // Writes to the title row or the number column are dropped.
    if (row < 1 || col < 1)
        return;
    m_model->setBackColour(row, col, bgr);
}

void GridControl::setRowBackColours(int row, int first, int rest)
{
    m_model->setRowBackColours(row, first, rest);
}

int GridControl::CellForeColorAt(int row, int col) const
{
    const int bgr = m_model->foreColour(row, col);
    // An unset text colour reads as Black.
    return bgr == GridModel::Unset ? Black : bgr;
}

void GridControl::setCellForeColorAt(int row, int col, int bgr)
{
    if (row < 1 || col < 1)
        return;
    m_model->setForeColour(row, col, bgr);
}

int GridControl::ColWidth(int col) const
{
    if (col < 0 || col >= Cols())
        return 0;
    if (col == 0) {
        const QHeaderView* h = m_table->verticalHeader();
        // Column 0 is the vertical header: hidden means width 0, and before the header has been
        // laid out (width 0) its size hint stands in.
        return h->isHidden() ? 0
                             : screen().pixelsToTwipsX(h->width() > 0 ? h->width() : h->sizeHint().width());
    }
    if (m_table->isColumnHidden(col - 1))
        return 0;
    return screen().pixelsToTwipsX(m_table->columnWidth(col - 1));
}

void GridControl::setColWidth(int col, int twips)
{
    // Widths of 0 or below need no pixel value; applyColWidth decides from the twips alone.
    applyColWidth(col, twips, twips > 0 ? screen().twipsToPixelsX(twips) : 0);
}

void GridControl::setColWidths(const std::vector<int>& twips)
{
    // Each column's edges are rounded from their places in twips, so the columns' pixels add up to the
    // rounded sum of their twips: a row of columns that fits the grid in twips fits it in pixels.
    TwipsRun run(screen().dpiX());
    // Only as many columns as both the list and the grid have are set; extra entries are ignored.
    const int cols = std::min(Cols(), static_cast<int>(twips.size()));
    for (int col = 0; col < cols; ++col) {
        const int w = twips[static_cast<size_t>(col)];
        if (w > 0) {
            applyColWidth(col, w, run.next(w));
        } else {
            applyColWidth(col, w, 0);
            // A hidden or default column still advances the running edge by its current width, so
            // the columns after it are placed from where it really ends.
            run.next(ColWidth(col));
        }
    }
}

void GridControl::applyColWidth(int col, int twips, int pixels)
{
    if (col < 0 || col >= Cols())
        return;
    if (col == 0) {
        QHeaderView* h = m_table->verticalHeader();
        // A width of 0 hides the number column; a negative width shows it at its natural width.
        h->setHidden(twips == 0);
        if (twips > 0)
            h->setFixedWidth(pixels);
        else if (twips < 0)
            h->setFixedWidth(h->sizeHint().width());
        return;
    }
    m_table->setColumnHidden(col - 1, twips == 0);
    if (twips > 0)
        m_table->setColumnWidth(col - 1, pixels);
    else if (twips < 0)
        m_table->setColumnWidth(col - 1, m_table->horizontalHeader()->defaultSectionSize());
}

int GridControl::ColAlignment(int col) const
{
    // Columns outside the list read as LeftCenter.
    return col >= 0 && col < static_cast<int>(m_alignment.size()) ? m_alignment[col] : LeftCenter;
}

void GridControl::setColAlignment(int col, int code)
{
    if (col < 0 || col >= Cols())
        return;
    m_alignment[static_cast<size_t>(col)] = code;
    if (col == 0) {
        // Column 0's alignment applies to the row-number header, not to model cells.
        m_table->verticalHeader()->setDefaultAlignment(toQt(code));
        return;
    }
    m_model->setColumnAlignment(col, toQt(code));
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
    // The pixel height is at least 1, so a twips value that rounds to nothing still leaves a
    // one-pixel row.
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
    // A hidden title band counts as 0; before layout its height is 0 and the standard row height
    // is used instead.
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
    // Out-of-range indexes append: index Rows() inserts after the last row.
    if (index < 1 || index > Rows())
        index = Rows();
    const int row = Row();
    const int col = Col();
    const bool hadCurrent = m_table->currentIndex().isValid();
    // The view shifts its current index when a row is inserted above it; quiet moves suppress
    // RowColChange while the old numbers are put back.
    m_quietMoves = true;
    m_model->insertGridRow(index);
    if (!text.isEmpty())
        m_model->setRowTexts(index, 0, text.split(QLatin1Char('\t')));
    if (hadCurrent)
        setCurrentCell(row, col);
    m_quietMoves = false;
}

void GridControl::RemoveItem(int index)
{
    if (index < 1 || index >= Rows())
        return;
    const int row = Row();
    const int col = Col();
    const bool hadCurrent = m_table->currentIndex().isValid();
    m_quietMoves = true;
    m_model->removeGridRow(index);
    // If the current row no longer exists after the removal, the current cell is left where the
    // view put it.
    if (hadCurrent && row < Rows())
        setCurrentCell(row, col);
    m_quietMoves = false;
    m_topRow = std::clamp(m_topRow, 1, std::max(1, Rows() - 1));
}

void GridControl::Clear()
{
    m_model->clearCells();
}

int GridControl::visibleDataRows() const
{
    const int frame = 2 * m_table->frameWidth();
    const int available = m_table->height() - frame - titleHeightPixels();
    const int rowHeight = m_table->verticalHeader()->defaultSectionSize();
    // Counts whole rows that fit below the title band using the default row height, so rows given
    // their own height are not considered; a zero height yields 0.
    return rowHeight > 0 ? std::max(0, available / rowHeight) : 0;
}

bool GridControl::RowIsVisible(int row) const
{
    if (row == 0)
        return true;
    if (row < 1 || row >= Rows())
        return false;
    // A row is visible when it lies in the run of visibleDataRows() rows that starts at the
    // tracked top row.
    return row >= m_topRow && row < m_topRow + visibleDataRows();
}

bool GridControl::Redraw() const
{
    return m_redraw;
}

void GridControl::setRedraw(bool on)
{
    m_redraw = on;
    // While drawing is off, cell changes are announced to the view once, when it comes back on.
    m_model->setDeferChanges(!on);
    // Turning updates back on comes after the model has announced its deferred changes in the line
    // before.
    m_table->setUpdatesEnabled(on);
}

int GridControl::ScrollBars() const
{
    return m_scrollBars;
}

void GridControl::setScrollBars(int which)
{
    m_scrollBars = which;
    // Codes are 0 none, 1 horizontal, 2 vertical and 3 both; any other value turns both bars off.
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
    // The left edge is measured from the widget's outer corner: frame, then number column, then
    // the column's viewport offset.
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
    // The title row and the number column are not view cells, so they have no viewport rectangle.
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
    // Only mouse events get past the switch, so the cast holds.
    const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
    const int rowAt = view->rowAt(pos.y());
    const int colAt = view->columnAt(pos.x());
    // Over the title band the row is fixed at 0 and only the x position counts; over the number
    // band the column is 0 and only y counts.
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
    // Events are never consumed: the view still handles every click and move.
    return false;
}
