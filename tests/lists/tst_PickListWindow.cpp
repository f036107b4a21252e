/*
 * Tests the pick list window: its hidden start at the stored twip size, the row limit, numbered
 * and keyed entries, and column widths across fonts and widths. It also covers snapping to a
 * smallest size, resizing with events off, maximising, closing, unloading, clicks and
 * double-clicks sent to a client, placement by the project, and reaching the window through list
 * services. PickWorld builds each window from a ListsTestWorld project with stored rows, width and
 * height, plus a FakeClient that records what a click asks for. px converts horizontal twips to
 * pixels on the test screen.
 */
#include "DistrictBox.h"
#include "Districts.h"
#include "ListServicesAdapter.h"
#include "ListsTestWorld.h"
#include "TestRegistry.h"
#include "clsEvents.h"
#include "frmPickList.h"

#include <QAbstractItemDelegate>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>

namespace {

// Records what a click on the pick list asks of the boxes.
class FakeClient : public PickListClient
{
public:
    // The column a click is taken against; clicks() sets it per data row, so the window routes the
    // entry to district, forename or nowhere.
    int CurrentColumn() const override { return current; }
    // Fixed column numbers the window compares CurrentColumn with: 2 stands for forename and 3 for
    // district in the clicks data.
    int ForenameColumn() const override { return 2; }
    int DistrictColumn() const override { return 3; }
    void DistrictAddText(const QString& text) override { calls.append(QStringLiteral("district:") + text); }
    void ForenameAddText(const QString& text) override { calls.append(QStringLiteral("forename:") + text); }
    // Each override only appends a tagged string, so a test compares calls with the exact sequence
    // it expects.
    void GiveFocusBack() override { calls.append(QStringLiteral("focus")); }

    // Starts at 1, which is neither the forename nor the district column.
    int current = 1;
    QStringList calls;
};

// Each test declares its window after its PickWorld, so the window is destroyed first and never
// outlives the project, events or client it uses.
struct PickWorld
{
    ListsTestWorld world;
    clsEvents events;
    FakeClient client;

    // The window as start-up creates it, with the stored number of rows.
    std::unique_ptr<frmPickList> make(int pickRows = 9)
    {
        // Rows, width and height are stored before the window is built, because it reads them as
        // it loads; 1695 by 2700 twips is the size the later size checks expect.
        world.project.setPickRows(pickRows);
        world.project.setPickWidth(1695);
        world.project.setPickHeight(2700);
        auto list = std::make_unique<frmPickList>(world.project, &events);
        list->setClient(&client);
        return list;
    }
    static void fill(frmPickList& list, int count)
    {
        // Entries are padded with spaces so tests can see the window trim them; i = 3 adds "  Name
        // 3 ", which reads back as "Name 3".
        for (int i = 1; i <= count; ++i)
            list.setNextText(QStringLiteral("  Name %1 ").arg(i));
    }
    static bool shown(frmPickList& list)
    {
        list.show();
        // Waits until the window is really on screen, since geometry and mouse clicks need a
        // laid-out view.
        return QTest::qWaitForWindowExposed(&list);
    }
    static QPoint entryPoint(frmPickList& list, int entry)
    {
        // Entries count from 1 and tree items from 0; the centre of the item's rectangle is where
        // a click lands.
        return list.lvPick()->visualItemRect(list.lvPick()->topLevelItem(entry - 1)).center();
    }
};

// Horizontal twips only; vertical sizes call twipsToPixelsY directly.
int px(int twips)
{
    return screen().twipsToPixelsX(twips);
}

} // namespace

class TestPickListWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsHiddenAtTheStoredSize();
    void limit_data();
    void limit();
    void entriesAreNumberedAndKeyed();
    void numberColumnWidth_data();
    void numberColumnWidth();
    void columnsStayInsideTheList_data();
    void columnsStayInsideTheList();
    void snapsToTheSmallestSize_data();
    void snapsToTheSmallestSize();
    void resizeWithEventsOffIsLeftAlone();
    void maximisingRestoresTheNormalState();
    void userCannotCloseIt();
    void unloadStoresTheSize_data();
    void unloadStoresTheSize();
    void clicks_data();
    void clicks();
    void doubleClickTakesTheEntryOnce();
    void projectPlacesItInTwips();
    void listServicesReachTheRealWindow();
};

void TestPickListWindow::loadsHiddenAtTheStoredSize()
{
    PickWorld w;
    auto list = w.make();
    QVERIFY(!list->isVisible());
    QCOMPARE(list->windowTitle(), QStringLiteral("Picklist"));
    QCOMPARE(list->objectName(), QStringLiteral("frmPickList"));
    // The window opens at the stored width and height converted from twips, and the list fills it
    // from the origin.
    QCOMPARE(list->size(), QSize(px(1695), screen().twipsToPixelsY(2700)));
    QCOMPARE(list->lvPick()->objectName(), QStringLiteral("lvPick"));
    QCOMPARE(list->lvPick()->geometry(), QRect(QPoint(0, 0), list->size()));
    // Neither a close nor a maximise button is offered.
    QVERIFY(!(list->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(list->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(list->iCount(), 0);
}

void TestPickListWindow::limit_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("rowsAfterLoad");
    QTest::addColumn<int>("count");
    // Columns are the stored limit, entries added, the limit after load and the entries kept. A
    // stored 0 or a negative number becomes 999, so all 120 entries fit; with 9, the tenth entry
    // is dropped.
    QTest::newRow("default 9: a tenth is ignored") << 9 << 10 << 9 << 9;
    QTest::newRow("0 becomes 999") << 0 << 120 << 999 << 120;
    QTest::newRow("negative becomes 999") << -4 << 12 << 999 << 12;
    QTest::newRow("1 row") << 1 << 3 << 1 << 1;
    QTest::newRow("999 rows, full") << 999 << 1000 << 999 << 999;
}

void TestPickListWindow::limit()
{
    QFETCH(int, stored);
    QFETCH(int, added);
    QFETCH(int, rowsAfterLoad);
    QFETCH(int, count);
    PickWorld w;
    auto list = w.make(stored);
    // Loading writes the corrected limit back to the project.
    QCOMPARE(w.world.project.PickRows(), rowsAfterLoad);
    PickWorld::fill(*list, added);
    QCOMPARE(list->iCount(), count);
    QCOMPARE(list->lvPick()->topLevelItemCount(), count);
    // Column 0 shows the entry's number, so the ninth item reads "9"; PickText is 1-based and
    // returns the trimmed text.
    QCOMPARE(list->lvPick()->topLevelItem(count - 1)->text(0), QString::number(count));
    QCOMPARE(list->PickText(count), QStringLiteral("Name %1").arg(count));
}

void TestPickListWindow::entriesAreNumberedAndKeyed()
{
    PickWorld w;
    auto list = w.make();
    PickWorld::fill(*list, 9);
    QTreeWidgetItem* seventh = list->lvPick()->topLevelItem(6);
    // Each entry is keyed K plus its number, so the seventh is K7.
    QCOMPARE(seventh->data(0, Qt::UserRole).toString(), QStringLiteral("K7"));
    QCOMPARE(seventh->text(0), QStringLiteral("7"));
    QCOMPARE(seventh->text(1), QStringLiteral("Name 7")); // trimmed
    QCOMPARE(list->PickText(7), QStringLiteral("Name 7"));
    list->PickClear();
    QCOMPARE(list->iCount(), 0);
    QCOMPARE(list->lvPick()->topLevelItemCount(), 0);
    // After PickClear the numbering starts over, so the next entry is K1.
    list->setNextText(QStringLiteral("Leeds"));
    QCOMPARE(list->lvPick()->topLevelItem(0)->data(0, Qt::UserRole).toString(), QStringLiteral("K1"));
    // ShowFOptions empties the list too: the one entry just added is gone.
    list->ShowFOptions();
    QCOMPARE(list->iCount(), 0);
}

void TestPickListWindow::numberColumnWidth_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("sample");
    // Limits up to 99 size the number column for three digits, and 100 or more for four.
    QTest::newRow("9 rows: three digits") << 9 << "999";
    QTest::newRow("99 rows: three digits") << 99 << "999";
    QTest::newRow("100 rows: four digits") << 100 << "9999";
}

void TestPickListWindow::numberColumnWidth()
{
    QFETCH(int, rows);
    QFETCH(QString, sample);
    PickWorld w;
    auto list = w.make();
    // A large bold font makes any width error show; after ChangeRows the window's own font matches
    // it.
    list->lvPick()->setFont(QFont(QStringLiteral("DejaVu Sans"), 14, QFont::Bold));
    list->ChangeRows(rows);
    QCOMPARE(w.world.project.PickRows(), rows);
    QCOMPARE(list->font().pointSize(), 14);
    QVERIFY(list->font().bold());
    const QFontMetrics metrics(list->font());
    // The sample's width and the room the list leaves on either side of a cell's text.
    QTreeWidget* lv = list->lvPick();
    // Per side, the room is the style's focus-frame margin plus one, doubled for both sides; a
    // metric of 1 gives 4 pixels.
    const int margins = 2 * (lv->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lv) + 1);
    const int number = metrics.horizontalAdvance(sample) + margins;
    // For 9 rows, the column is the width of "999" in the bold font plus those margins.
    QCOMPARE(lv->columnWidth(0), number);
    // The text column takes the rest of the room inside the list's frame (no scroll bar yet).
    QCOMPARE(lv->columnWidth(1), lv->maximumViewportSize().width() - number - px(70));
    // Every number the list can hold shows whole: the column is as wide as the item needs for it.
    for (int n = 1; n <= rows && n <= 120; ++n)
        list->setNextText(QStringLiteral("Name %1").arg(n));
    // At most 120 entries are added, so the widest number checked is min(rows, 120); for 100 rows
    // that is entry 100.
    const int last = qMin(rows, 120);
    QStyleOptionViewItem option;
    option.initFrom(lv);
    option.font = lv->font();
    option.fontMetrics = QFontMetrics(lv->font());
    const QModelIndex widest = lv->model()->index(last - 1, 0);
    // The delegate's size hint for the widest number must fit the column, or the number would be
    // cut short.
    QVERIFY(lv->itemDelegate()->sizeHint(option, widest).width() <= lv->columnWidth(0));
    // A refit always sizes the number column for four digits.
    list->Resize_Picklist_LV();
    // Resize_Picklist_LV uses the four-digit sample even when the limit is 9 or 99.
    QCOMPARE(lv->columnWidth(0), metrics.horizontalAdvance(QStringLiteral("9999")) + margins);
}

void TestPickListWindow::columnsStayInsideTheList_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("entries");
    // Two fonts of different sizes, each with 3 entries and with 150, more than the list shows at
    // once.
    for (const QFont& font : {QFont(QStringLiteral("Times New Roman"), 8),
                              QFont(QStringLiteral("Courier New"), 14, QFont::Bold)}) {
        const QString name = font.family() + QLatin1Char(' ') + QString::number(font.pointSize());
        QTest::addRow("%s, a few entries", qPrintable(name)) << font << 3;
        QTest::addRow("%s, more entries than it shows", qPrintable(name)) << font << 150;
    }
}

// Whatever the window's width, its font and the number of entries (a vertical scroll bar or none), the
// number and text columns stay inside the list: no horizontal scroll bar, the text column's right edge in
// sight.
void TestPickListWindow::columnsStayInsideTheList()
{
    QFETCH(QFont, font);
    QFETCH(int, entries);
    PickWorld w;
    // A limit of 999 lets all 150 entries in.
    auto list = w.make(999);
    list->lvPick()->setFont(font);
    // NewFontSize refits the columns for the font just set.
    list->NewFontSize();
    PickWorld::fill(*list, entries);
    QVERIFY(PickWorld::shown(*list));
    QTreeWidget* lv = list->lvPick();
    // The minimum width, one 7 pixels past it, the stored width and several fixed pixel widths.
    for (const int width : {px(1200), px(1200) + 7, px(1695), 250, 333, 480, 777}) {
        list->resize(width, list->height());
        // Lets the resize and the column refit it triggers run before the widths are read.
        QCoreApplication::processEvents();
        const int total = lv->columnWidth(0) + lv->columnWidth(1);
        const QString where = QStringLiteral("window %1 px: columns %2 px in a list of %3 px")
                                  .arg(width)
                                  .arg(total)
                                  .arg(lv->viewport()->width());
        QVERIFY2(total <= lv->viewport()->width(), qPrintable(where));
        QVERIFY2(!lv->horizontalScrollBar()->isVisible(), qPrintable(where));
        // The text column takes what the number column leaves, less the room kept at its right edge.
        QVERIFY2(total >= lv->viewport()->width() - px(70) - 1, qPrintable(where));
    }
}

void TestPickListWindow::snapsToTheSmallestSize_data()
{
    QTest::addColumn<QSize>("dragged"); // pixels
    QTest::addColumn<QSize>("expected");
    // The smallest size is 1200 by 1000 twips; a drag below it is raised to it in each short
    // dimension, and a larger one is kept.
    const int w = px(1200);
    const int h = screen().twipsToPixelsY(1000);
    QTest::newRow("too narrow") << QSize(w - 20, h + 50) << QSize(w, h + 50);
    QTest::newRow("too low") << QSize(w + 40, h - 10) << QSize(w + 40, h);
    QTest::newRow("both") << QSize(30, 20) << QSize(w, h);
    QTest::newRow("large enough") << QSize(w + 1, h + 1) << QSize(w + 1, h + 1);
}

void TestPickListWindow::snapsToTheSmallestSize()
{
    QFETCH(QSize, dragged);
    QFETCH(QSize, expected);
    PickWorld w;
    auto list = w.make();
    QVERIFY(PickWorld::shown(*list));
    list->resize(dragged);
    // QTRY waits because the snap can come after the resize event is handled; the list then
    // matches the window.
    QTRY_COMPARE(list->size(), expected);
    QCOMPARE(list->lvPick()->size(), expected);
}

void TestPickListWindow::resizeWithEventsOffIsLeftAlone()
{
    PickWorld w;
    auto list = w.make();
    QVERIFY(PickWorld::shown(*list));
    {
        // While the guard is in scope events are off, so the resize handler leaves the tiny size
        // alone instead of snapping it.
        EventsOffGuard quiet(w.events);
        list->resize(30, 20);
    }
    QCOMPARE(list->size(), QSize(30, 20));
}

void TestPickListWindow::maximisingRestoresTheNormalState()
{
    PickWorld w;
    auto list = w.make();
    QVERIFY(PickWorld::shown(*list));
    list->showMaximized();
    // The window undoes the maximise and stays visible.
    QTRY_VERIFY(!(list->windowState() & Qt::WindowMaximized));
    QVERIFY(list->isVisible());
}

void TestPickListWindow::userCannotCloseIt()
{
    PickWorld w;
    auto list = w.make();
    QVERIFY(PickWorld::shown(*list));
    // close() is refused and the window stays shown.
    QVERIFY(!list->close());
    QVERIFY(list->isVisible());
}

void TestPickListWindow::unloadStoresTheSize_data()
{
    QTest::addColumn<bool>("dropDown");
    QTest::newRow("floating: size stored") << false;
    QTest::newRow("drop-down: size unchanged") << true;
}

void TestPickListWindow::unloadStoresTheSize()
{
    QFETCH(bool, dropDown);
    PickWorld w;
    auto list = w.make();
    QVERIFY(PickWorld::shown(*list));
    // 2400 by 3000 twips is above the minimum, so no snap changes it.
    list->resize(px(2400), screen().twipsToPixelsY(3000));
    QTRY_COMPARE(list->size(), QSize(px(2400), screen().twipsToPixelsY(3000)));
    w.world.project.setDropDownPick(dropDown);
    list->Unload();
    QVERIFY(!list->isVisible());
    // A floating window stores its new size back in twips; a drop-down one leaves the stored 1695
    // by 2700 as it was.
    QCOMPARE(w.world.project.PickWidth(), dropDown ? 1695 : 2400);
    QCOMPARE(w.world.project.PickHeight(), dropDown ? 2700 : 3000);
}

void TestPickListWindow::clicks_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QStringList>("calls");
    // A click on entry 2 in the district column adds the text and gives focus back; in the
    // forename column it adds the text only; in other columns it does nothing; on an empty list it
    // only gives focus back.
    QTest::newRow("district column") << 3 << 4 << QStringList{"district:Name 2", "focus"};
    QTest::newRow("forename column") << 2 << 4 << QStringList{"forename:Name 2"};
    QTest::newRow("other column") << 5 << 4 << QStringList();
    QTest::newRow("empty list") << 3 << 0 << QStringList{"focus"};
}

void TestPickListWindow::clicks()
{
    QFETCH(int, column);
    QFETCH(int, entries);
    QFETCH(QStringList, calls);
    PickWorld w;
    auto list = w.make();
    PickWorld::fill(*list, entries);
    QVERIFY(PickWorld::shown(*list));
    w.client.current = column;
    // With no entries, a point near the top left lands on empty space.
    const QPoint at = entries ? PickWorld::entryPoint(*list, 2) : QPoint(10, 10);
    QTest::mouseClick(list->lvPick()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(w.client.calls, calls);
}

void TestPickListWindow::doubleClickTakesTheEntryOnce()
{
    PickWorld w;
    auto list = w.make();
    PickWorld::fill(*list, 3);
    QVERIFY(PickWorld::shown(*list));
    w.client.current = 3;
    const QPoint at = PickWorld::entryPoint(*list, 3);
    QTest::mouseClick(list->lvPick()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->lvPick()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // The first click takes the entry; the double click only gives focus back again, without
    // adding the text a second time.
    QCOMPARE(w.client.calls, (QStringList{"district:Name 3", "focus", "focus"}));
}

void TestPickListWindow::projectPlacesItInTwips()
{
    PickWorld w;
    auto list = w.make();
    w.world.project.setPickRows(9);
    w.world.project.setDistPick(true);
    w.world.project.setKeepPickListVisible(true);
    // The project shows and hides the window through this pointer, which is cleared before the
    // window is destroyed.
    w.world.project.setPickListWindow(list.get());
    w.world.project.setPickleft(1500);
    w.world.project.setPicktop(3000);
    w.world.project.ShowPickList();
    QVERIFY(list->isVisible());
    // Left and Top read back, in twips, the position the project gave.
    QCOMPARE(list->Left(), 1500.0);
    QCOMPARE(list->Top(), 3000.0);
    w.world.project.HidePickList();
    QVERIFY(!list->isVisible());
    w.world.project.setPickListWindow(nullptr);
}

void TestPickListWindow::listServicesReachTheRealWindow()
{
    PickWorld w;
    auto list = w.make();
    Districts districts(w.world.project);
    DistrictBox box(w.world.project, districts);
    ListServicesAdapter adapter(districts, box);
    // Before setPickListWindow, the adapter's frmPickList refers to some other window.
    QVERIFY(&adapter.frmPickList() != static_cast<PickListWindow*>(list.get()));
    adapter.setPickListWindow(list.get());
    QCOMPARE(&adapter.frmPickList(), static_cast<PickListWindow*>(list.get()));
    list->show();
    // A call through the adapter hides the real window.
    adapter.frmPickList().setVisible(false);
    QVERIFY(!list->isVisible());
}

QUILLO_TEST_CLASS(TestPickListWindow)
#include "tst_PickListWindow.moc"
