#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringView>
#include <memory>
#include <utility>
#include <vector>

// The cells of the input grid: the text and colours of every cell, kept in the grid's own coordinates
// (row 0 the title row, column 0 the number column, the corner cell included).
//
// The view sees the data cells as its rows and columns (grid row r is view row r - 1); the title row and the
// number column are its header data. Colours are the stored blue-green-red integers; a cell whose colour was
// never set shows the view's own (white background, black text).
//
// A grid can hold a hundred thousand rows, so a row is kept compactly: its texts packed into one string (an
// empty row costs no text at all), and its colours as the colour of its first data cell, one colour shared
// by the cells after it, and a short list of the cells that differ from these.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int Unset = -1;

    explicit GridModel(QObject* parent = nullptr);

    // Grid sizes, the title row and number column included (at least 1 each).
    int gridRows() const { return static_cast<int>(m_rows.size()); }
    int gridCols() const { return m_cols; }
    void setGridRows(int rows);
    void setGridCols(int cols);

    // Cell text; an empty text outside the grid.
    QString text(int row, int col) const;
    // The same without a copy; valid only until the row next changes.
    QStringView textView(int row, int col) const;
    void setText(int row, int col, const QString& text);
    // Writes the texts into one row from column `firstCol` on, as far as the row reaches.
    void setRowTexts(int row, int firstCol, const QStringList& texts);

    // Cell colours, Unset where never set (and outside the grid).
    int backColour(int row, int col) const;
    void setBackColour(int row, int col, int bgr);
    int foreColour(int row, int col) const;
    void setForeColour(int row, int col, int bgr);
    // Gives column 1 of a data row the background `first` and every column after it `rest`; the same as
    // setBackColour for each of them.
    void setRowBackColours(int row, int first, int rest);

    // Alignment of a column's data cells.
    void setColumnAlignment(int col, Qt::Alignment alignment);

    // Inserts an empty row before grid row `row` (1..gridRows(), gridRows() appends); removes one.
    void insertGridRow(int row);
    void removeGridRow(int row);
    // Empties every text and colour, the titles, numbers and corner included; sizes are kept.
    void clearCells();

    // The rows from 1 whose column-1 text begins with "+" and those whose text begins with "#", each in
    // ascending order. Kept up to date as texts, rows and columns change, so that the rows of one kind can
    // be counted or visited without a pass over the whole grid.
    const std::vector<int>& plusRows() const { return m_plusRows; }
    const std::vector<int>& hashRows() const { return m_hashRows; }

    // While deferred, changed cells are not announced one by one: the whole grid is announced once when
    // announcing resumes. Changes of size are always announced.
    void setDeferChanges(bool defer);

    // Every cell's text at one moment, to be written back later. Taking one copies no text: the copy shares
    // each row's texts with the grid until either changes.
    class Texts
    {
    public:
        int rows() const { return static_cast<int>(m_packed.size()); }
        int cols() const { return m_cols; }
        QString text(int row, int col) const;

    private:
        friend class GridModel;
        std::vector<QString> m_packed;
        int m_cols = 0;
    };
    Texts texts() const;

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Colours
    {
        int back = Unset;
        int fore = Unset;
        bool operator==(const Colours& o) const { return back == o.back && fore == o.fore; }
        bool operator!=(const Colours& o) const { return !(*this == o); }
    };
    struct Row
    {
        // The texts: a count of cells n (the high bit set when the ends below take two characters each), the
        // n cells' end offsets, then their texts one after another; cells from n on are empty. Null when
        // every cell is empty.
        QString packed;
        // The colours of column 1; those of columns 2 on, where `cells` lists no others.
        Colours first;
        Colours rest;
        // Columns 0 and 2 on whose colours differ from the row's (null when none do).
        std::unique_ptr<std::vector<std::pair<int, Colours>>> cells;
    };

    bool inGrid(int row, int col) const { return row >= 0 && col >= 0 && row < gridRows() && col < m_cols; }
    Colours colours(int row, int col) const;
    void setColours(int row, int col, const Colours& colours);
    // Writes texts into a row from column `firstCol` on; false when none changed.
    bool writeTexts(int row, int firstCol, const QString* texts, int count);
    // Announces a change of one cell (data cell, title or number).
    void cellChanged(int row, int col);
    void announceAll();
    // Moves a row between the "+" and "#" indexes when its column-1 text changes from `before` to `after`.
    void noteLead(int row, QStringView before, QStringView after);
    // Adds `by` to every indexed row at or below `fromRow`.
    void shiftLeads(int fromRow, int by);

    std::vector<Row> m_rows;
    int m_cols = 1;
    std::vector<Qt::Alignment> m_alignment; // per grid column
    bool m_defer = false;
    bool m_pending = false;
    std::vector<int> m_plusRows;
    std::vector<int> m_hashRows;
};
