#include "GridControl.h"
#include "MainWindowWorld.h"
#include "TestRegistry.h"
#include "TextMeasurer.h"

#include <QFont>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

// The standard column layout shares the grid's width out among its columns. Whatever the layout, the
// window's width and the grid's font, the columns fill the grid and never pass it: no horizontal scroll
// bar, no last column cut off.
class TestGridFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columnsFillTheGridAndNeverPassIt_data();
    void columnsFillTheGridAndNeverPassIt();
};

namespace {

struct LayoutCase
{
    const char* name;
    const char* letter;
    int year;
    int qtr;
};

// One batch of every grid layout: each event type in each of its periods.
const LayoutCase kLayouts[] = {
    {"births 1837", "B", 1837, 1},    {"births 1911 Q3", "B", 1911, 3}, {"births 1984", "B", 1984, 0},
    {"births 1993", "B", 1993, 0},    {"births 1998", "B", 1998, 0},    {"deaths 1837", "D", 1837, 1},
    {"deaths 1969 Q2", "D", 1969, 2}, {"deaths 1984", "D", 1984, 0},    {"deaths 1993", "D", 1993, 0},
    {"marriages 1837", "M", 1837, 1}, {"marriages 1912", "M", 1912, 1}, {"marriages 1984", "M", 1984, 0},
    {"marriages 1993", "M", 1993, 0}, {"marriages 1994", "M", 1994, 0},
};

struct FontCase
{
    const char* name;
    const char* family;
    int points;
    bool bold;
};

// Grid fonts of different widths and sizes, named as a user would pick them.
const FontCase kFonts[] = {
    {"Times New Roman 10", "Times New Roman", 10, false},
    {"Courier New 14 bold", "Courier New", 14, true},
    {"Arial 8", "Arial", 8, false},
};

} // namespace

void TestGridFit::columnsFillTheGridAndNeverPassIt_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("qtr");
    QTest::addColumn<bool>("volInDist");
    QTest::addColumn<QFont>("font");
    for (const LayoutCase& l : kLayouts) {
        for (const FontCase& f : kFonts) {
            for (const bool volInDist : {false, true}) {
                QFont font(QString::fromLatin1(f.family), f.points);
                font.setBold(f.bold);
                QTest::addRow("%s, %s%s", l.name, f.name, volInDist ? ", volume in district" : "")
                    << QString::fromLatin1(l.letter) << l.year << l.qtr << volInDist << font;
            }
        }
    }
}

void TestGridFit::columnsFillTheGridAndNeverPassIt()
{
    QFETCH(QString, letter);
    QFETCH(int, year);
    QFETCH(int, qtr);
    QFETCH(bool, volInDist);
    QFETCH(QFont, font);
    MainWindowWorld w(letter, year, qtr);
    // The number column is measured in the grid's own font, as the program measures it.
    FontTextMeasurer measurer;
    w.t.setpic(&measurer);
    w.project.setVolInDist(volInDist);
    w.form->fgInput().setFont(font);
    QVERIFY(w.start());
    QTableView* view = w.form->fgInput().widget();

    // From the smallest window the main window allows to a 4K screen, with widths that end in different
    // fractions of a column.
    const int smallest = w.form->minimumSizeHint().width();
    for (const int width :
         {smallest, smallest + 7, 150, 251, 480, 641, 800, 1023, 1280, 1366, 1601, 1920, 2561, 3840}) {
        w.form->resize(width, 400);
        int total = 0;
        int shown = 0;
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            if (view->isColumnHidden(c))
                continue;
            total += view->columnWidth(c);
            ++shown;
        }
        const int room = view->viewport()->width();
        const QString where = QStringLiteral("window %1 px: %2 columns, %3 px in a grid of %4 px")
                                  .arg(width)
                                  .arg(shown)
                                  .arg(total)
                                  .arg(room);
        QVERIFY2(shown == view->model()->columnCount() -
                              (w.project.VolInDist() && w.t.GetVolumeColumn() > 0 ? 1 : 0),
                 qPrintable(where));
        if (room < shown) {
            // Narrower than a pixel a column: each column keeps a pixel, none is hidden or given the
            // default width.
            for (int c = 0; c < view->model()->columnCount(); ++c)
                QVERIFY2(view->isColumnHidden(c) || view->columnWidth(c) == 1, qPrintable(where));
            continue;
        }
        QVERIFY2(total <= room, qPrintable(where));
        // What the even share leaves over is less than a twip a column, and the edges round to within half
        // a pixel: never a pixel column more than one left over.
        QVERIFY2(total >= room - 1, qPrintable(where));
        QVERIFY2(!view->horizontalScrollBar()->isVisible(), qPrintable(where));
    }
}

QUILLO_TEST_CLASS(TestGridFit)
#include "tst_GridFit.moc"
