#include "clsFlexPrint.h"

#include "Clock.h"
#include "GridControl.h"
#include "Project.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace {

// Twips are converted at the printer's edge: device units = twips x resolution / 1440.
struct TwipScale
{
    double dpi;
    double toDevice(double twips) const { return twips * dpi / 1440.0; }
    int toTwips(double device) const { return static_cast<int>(std::nearbyint(device * 1440.0 / dpi)); }
};

// The grid's alignment code (horizontal third x vertical third) as Qt flags.
Qt::Alignment alignmentOf(int code)
{
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    if (code < 0 || code > 8)
        code = GridControl::LeftCenter;
    return horizontal[code / 3] | vertical[code % 3];
}

bool isCommentRow(const GridControl& grid, int row)
{
    return grid.Cols() > 1 &&
           grid.TextMatrix(row, 1).startsWith(QLatin1String("#COMMENT"), Qt::CaseInsensitive);
}

// Blank space inside a cell on either side of its text, and above and below it, in twips.
constexpr int CellInset = 30;
constexpr int RowPadding = 90;
// The least room between the heading's two parts.
constexpr int HeadingGap = 300;
// The shading of the title row (grayscale output).
const QColor TitleShade(225, 225, 225);

} // namespace

clsFlexPrint::clsFlexPrint(Project& project) : m_project(project) {}

QString clsFlexPrint::HeadingText() const
{
    const QString letter = m_project.KVXLetter();
    QString event;
    if (letter == QLatin1String("B"))
        event = QStringLiteral(" Births ");
    else if (letter == QLatin1String("M"))
        event = QStringLiteral(" Marriages ");
    else if (letter == QLatin1String("D"))
        event = QStringLiteral(" Deaths ");
    return QString::number(m_project.iYear()) + QStringLiteral(" Q") + QString::number(m_project.iQtr()) +
           event + QStringLiteral(" Page ") + m_project.Page();
}

QString clsFlexPrint::PrintedOnText(const QDate& date, int page, int pages)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QString day = QString::number(date.day()) + QLatin1Char('/') +
                        QLatin1String(months[std::clamp(date.month(), 1, 12) - 1]) + QLatin1Char('/') +
                        QString::number(date.year());
    return QStringLiteral("Printed on ") + day + QStringLiteral("     Page ") + QString::number(page) +
           QStringLiteral(" of ") + QString::number(pages);
}

bool clsFlexPrint::PrintGrid(const GridControl& aFlex, QPrinter& printer, int hiddenCol, QString& error)
{
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setColorMode(QPrinter::GrayScale);

    QPainter painter;
    if (!painter.begin(&printer)) {
        error = QStringLiteral("The printer could not be started");
        return false;
    }
    const TwipScale scale{static_cast<double>(printer.resolution())};
    painter.setFont(aFlex.Font());
    const QFontMetricsF metrics(painter.font(), painter.device());

    // Column widths: the widest text of each column (with an "x" to spare), comment rows left out so that
    // a long comment does not widen its column.
    const int cols = aFlex.Cols();
    const int rows = aFlex.Rows();
    m_widths = QList<int>(cols, 0);
    for (int r = 0; r < rows; ++r) {
        if (r > 0 && isCommentRow(aFlex, r))
            continue;
        for (int c = 0; c < cols; ++c) {
            const int w = scale.toTwips(metrics.horizontalAdvance(aFlex.TextMatrix(r, c) + QLatin1Char('x')));
            m_widths[c] = std::max(m_widths[c], w);
        }
    }
    int total = 0;
    int visible = 0;
    for (int c = 0; c < cols; ++c) {
        m_widths[c] = c == hiddenCol ? 0 : m_widths[c] + ColumnPadding;
        total += m_widths[c];
        visible += c == hiddenCol ? 0 : 1;
    }
    // A narrow grid is widened evenly to half the page's width.
    const int pageWidth = scale.toTwips(printer.pageLayout().fullRectPixels(printer.resolution()).width());
    if (total < pageWidth / 2 && visible > 0) {
        const int extra = static_cast<int>(std::nearbyint(double(pageWidth / 2 - total) / visible));
        total = 0;
        for (int c = 0; c < cols; ++c) {
            if (c != hiddenCol)
                m_widths[c] += extra;
            total += m_widths[c];
        }
    }

    // Rows per page: whole rows that fit under the title row (and the heading), never fewer than one.
    const int rowHeight = scale.toTwips(metrics.height()) + RowPadding;
    const int pageHeight = scale.toTwips(printer.pageLayout().paintRectPixels(printer.resolution()).height());
    m_rowsPerPage = pageHeight / rowHeight - 1 - (m_title ? 2 : 0);
    m_rowsPerPage = std::max(m_rowsPerPage, 1);
    const int dataRows = std::max(rows - 1, 0);
    m_pages = std::max((dataRows + m_rowsPerPage - 1) / m_rowsPerPage, 1);

    const QDate today = appClock().today();
    const double inset = scale.toDevice(CellInset);
    const double lineHeight = scale.toDevice(rowHeight);
    painter.setPen(QPen(Qt::black, 0));
    int source = 1;
    for (int page = 1; page <= m_pages; ++page) {
        if (page > 1 && !printer.newPage())
            break;
        double y = 0;
        if (m_title) {
            // The right part ends where the grid ends, or further right where the two parts would meet.
            const QString left = HeadingText();
            const QString right = PrintedOnText(today, page, m_pages);
            const double needed = metrics.horizontalAdvance(left) + metrics.horizontalAdvance(right) +
                                  scale.toDevice(HeadingGap);
            const QRectF line(scale.toDevice(LeftMargin), y, std::max(scale.toDevice(total), needed),
                              lineHeight);
            painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, left);
            painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, right);
            y += 2 * lineHeight;
        }
        const int count = std::min(m_rowsPerPage, rows - source);
        for (int i = -1; i < count; ++i) {
            const int r = i < 0 ? 0 : source + i;
            double x = scale.toDevice(LeftMargin);
            for (int c = 0; c < cols; ++c) {
                if (m_widths[c] <= 0)
                    continue;
                const QRectF cell(x, y, scale.toDevice(m_widths[c]), lineHeight);
                if (r == 0 || c == 0)
                    painter.fillRect(cell, TitleShade);
                painter.drawRect(cell);
                painter.drawText(cell.adjusted(inset, 0, -inset, 0),
                                 static_cast<int>(alignmentOf(aFlex.ColAlignment(c))) | Qt::TextSingleLine,
                                 aFlex.TextMatrix(r, c));
                x += cell.width();
            }
            y += lineHeight;
        }
        source += std::max(count, 0);
    }
    const bool ended = painter.end();
    if (!ended || printer.printerState() == QPrinter::Error) {
        error = QStringLiteral("The printer reported an error");
        return false;
    }
    return true;
}
