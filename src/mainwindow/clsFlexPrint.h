#pragma once

#include <QList>
#include <QString>

class GridControl;
class Project;
class QPrinter;

// Prints the input grid page by page as one print job: on every page (with Title on) a heading line with
// the batch's year, quarter, event and page on the left and the print date and page count on the right,
// a blank line, then the grid's title row and up to one page of its rows. Only cell texts and column
// alignments reach paper: colours are not printed. Measures are in twips (1440 to the inch), converted
// with the printer's resolution.
class clsFlexPrint
{
public:
    explicit clsFlexPrint(Project& project);

    // Whether each page gets the heading (off at creation).
    void setTitle(bool bTitle) { m_title = bTitle; }

    // Prints every row of aFlex on the printer (portrait, grayscale). hiddenCol is printed with zero width
    // (-1: none). False, with the reason in error, when the printer could not be started or reported an
    // error.
    bool PrintGrid(const GridControl& aFlex, QPrinter& printer, int hiddenCol, QString& error);

    // The layout of the last job: data rows per page (at least 1), pages, printed column widths in twips.
    int RowsPerPage() const { return m_rowsPerPage; }
    int Pages() const { return m_pages; }
    QList<int> ColumnWidths() const { return m_widths; }

    // The heading's left part: year, " Q", quarter digit, the event word and " Page " with the page.
    QString HeadingText() const;
    // The heading's right part: "Printed on d/mmm/yyyy", five blanks, "Page n of m".
    static QString PrintedOnText(const class QDate& date, int page, int pages);

    // Left margin of the heading and the grid, and the extra width given to every column, in twips.
    static constexpr int LeftMargin = 500;
    static constexpr int ColumnPadding = 50;

private:
    Project& m_project;
    bool m_title = false;
    int m_rowsPerPage = 0;
    int m_pages = 0;
    QList<int> m_widths;
};
