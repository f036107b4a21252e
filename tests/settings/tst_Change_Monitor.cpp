/*
 * Checks Change_Monitor, which records edits against a row given by a callback and answers
 * questions about unsaved and current-cell changes. The first callback returns the current row,
 * and the second says whether change warnings apply only when something changed. A
 * default-constructed monitor takes both from the installed app services. Changed sets the cell
 * and data flags and records the row; ClearChange clears only the cell flag and DataSaved clears
 * only the data flag.
 */
#include "AppServices.h"
#include "Change_Monitor.h"
#include "TestRegistry.h"

#include <QTest>

class TestChangeMonitor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsClean();
    void rowChangedFollowsCursor();
    void noRowChangeBeforeFirstChange();
    void clearChangeAndDataSavedAreIndependent();
    void ifCellChangedFollowsMenuCheck();
    void defaultsComeFromAppServices();
};

void TestChangeMonitor::startsClean()
{
    int row = 3;
    // Nothing has been recorded yet, so every query is false even with warnings on.
    Change_Monitor monitor([&] { return row; }, [] { return true; });
    QVERIFY(!monitor.CellChanged());
    QVERIFY(!monitor.AnyChange());
    QVERIFY(!monitor.RowChanged());
    QVERIFY(!monitor.IfCellChanged());
}

// RowChanged compares the row returned at call time with the row of the last Changed call. Neither
// ClearChange nor DataSaved drops that row, and a new Changed moves it from 5 to 7.
void TestChangeMonitor::rowChangedFollowsCursor()
{
    int row = 5;
    Change_Monitor monitor([&] { return row; }, [] { return false; });
    monitor.Changed();
    QVERIFY(monitor.RowChanged());
    row = 7;
    QVERIFY(!monitor.RowChanged());
    row = 5;
    QVERIFY(monitor.RowChanged()); // nothing changed since, but the last change was in this row
    monitor.DataSaved();
    monitor.ClearChange();
    QVERIFY(monitor.RowChanged()); // the recorded row is never forgotten
    row = 7;
    monitor.Changed();
    QVERIFY(monitor.RowChanged());
    row = 5;
    QVERIFY(!monitor.RowChanged());
}

void TestChangeMonitor::noRowChangeBeforeFirstChange()
{
    // Before any Changed call, even a row of −1 does not count as the recorded row.
    int row = -1;
    Change_Monitor monitor([&] { return row; }, [] { return false; });
    QVERIFY(!monitor.RowChanged());
}

void TestChangeMonitor::clearChangeAndDataSavedAreIndependent()
{
    // The cell flag and the data flag are cleared separately, each by its own call.
    Change_Monitor monitor([] { return 2; }, [] { return true; });
    monitor.Changed();
    QVERIFY(monitor.CellChanged());
    QVERIFY(monitor.AnyChange());
    monitor.ClearChange();
    QVERIFY(!monitor.CellChanged());
    QVERIFY(monitor.AnyChange());

    monitor.Changed();
    monitor.DataSaved();
    QVERIFY(!monitor.AnyChange());
    QVERIFY(monitor.CellChanged());
}

// With the option off, IfCellChanged is true whatever the flags; with it on, it follows the cell
// flag, which ClearChange had cleared.
void TestChangeMonitor::ifCellChangedFollowsMenuCheck()
{
    bool warnOnlyWhenChanged = false;
    Change_Monitor monitor([] { return 1; }, [&] { return warnOnlyWhenChanged; });
    QVERIFY(monitor.IfCellChanged());
    monitor.Changed();
    monitor.ClearChange();
    QVERIFY(monitor.IfCellChanged()); // unchecked: always true
    warnOnlyWhenChanged = true;
    QVERIFY(!monitor.IfCellChanged());
    monitor.Changed();
    QVERIFY(monitor.IfCellChanged());
}

// The default constructor reads the row and the option from the services installed with
// setAppServices, at each query, so later changes to currentRow and changeWarning are seen.
void TestChangeMonitor::defaultsComeFromAppServices()
{
    StandInAppServices services;
    setAppServices(&services);
    services.currentRow = 9;
    services.changeWarning = true;
    Change_Monitor monitor;
    // The option is on and nothing has changed yet, so the answer is false.
    QVERIFY(!monitor.IfCellChanged());
    monitor.Changed();
    QVERIFY(monitor.RowChanged());
    services.currentRow = 10;
    QVERIFY(!monitor.RowChanged());
    QVERIFY(monitor.IfCellChanged());
    // Removes the services so that later tests do not use this object after it goes out of scope.
    setAppServices(nullptr);
}

QUILLO_TEST_CLASS(TestChangeMonitor)
#include "tst_Change_Monitor.moc"
