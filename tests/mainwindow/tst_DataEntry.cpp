#include "DataEntryGlobals.h"
#include "EntryTextBox.h"
#include "GridControl.h"
#include "MainWindowWorld.h"
#include "ShowStatusBar.h"
#include "TestRegistry.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

// The typing path through the real window: keys into the focused entry box, the cell-entry step, the work
// store.
class TestDataEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boxOpensOnRow2Column1();
    void surnameIsNameCasedAndTabMovesOn();
    void enterWalksOnAndAppendsRows();
    void workStoreGetsEachChangedRowOnce();
    void hiddenVolumeColumnIsSteppedOver();
    void rowMovesCountTheRows();
    void statusMessagesKeepTheWindowsSize();
};

void TestDataEntry::boxOpensOnRow2Column1()
{
    MainWindowWorld w;
    QVERIFY(w.start());
    QCOMPARE(w.focus(), w.form->rtb1());
    QCOMPARE(lCurRow, 2);
    QCOMPARE(iCurCol, 1);
    const QRect cell = w.form->fgInput().CellRectPixels(2, 1);
    const QRect box = w.form->rtb1()->geometry();
    QCOMPARE(box.left(), cell.left());
    QCOMPARE(box.width(), cell.width());
    QCOMPARE(box.bottom(), cell.bottom());
    QCOMPARE(box.top(), cell.top() - 1); // 10 twips higher, a pixel at 96 dpi
    QCOMPARE(w.form->rtb1()->parentWidget(), w.form->fgInput().widget()->viewport());
}

void TestDataEntry::surnameIsNameCasedAndTabMovesOn()
{
    MainWindowWorld w;
    w.project.setSurnameCase(QStringLiteral("M"));
    QVERIFY(w.start());
    w.type(QStringLiteral("o'brien-smith"));
    QCOMPARE(w.cell(2, 1), QStringLiteral("O'Brien-Smith"));
    w.key(Qt::Key_Tab);
    QCOMPARE(w.cell(2, 1), QStringLiteral("O'Brien-Smith"));
    QCOMPARE(lCurRow, 2);
    QCOMPARE(iCurCol, 2);
    QCOMPARE(w.focus(), w.form->tbForeName());
    QVERIFY(w.form->rtb1()->isHidden());
}

void TestDataEntry::enterWalksOnAndAppendsRows()
{
    MainWindowWorld w; // births 1900: surname, forenames, district, volume, page
    QVERIFY(w.start());
    QCOMPARE(w.form->fgInput().Rows(), 3);
    // Through the blank last row: Enter in its last column comes back to its first column, no row added.
    for (int i = 0; i < 5; ++i)
        w.key(Qt::Key_Return);
    QCOMPARE(w.form->fgInput().Rows(), 3);
    QCOMPARE(lCurRow, 2);
    QCOMPARE(iCurCol, 1);
    const QStringList values = {"SMITH", "John", "Leeds", "9b", "12"};
    for (const QString& v : values) {
        w.type(v);
        w.key(Qt::Key_Return);
    }
    QCOMPARE(w.row(2), values);
    // The last row held data: a row was appended and the box waits in its first column.
    QCOMPARE(w.form->fgInput().Rows(), 4);
    QCOMPARE(lCurRow, 3);
    QCOMPARE(iCurCol, 1);
    QCOMPARE(w.focus(), w.form->rtb1());
}

void TestDataEntry::workStoreGetsEachChangedRowOnce()
{
    MainWindowWorld w;
    QVERIFY(w.start());
    QString stored;
    w.type(QStringLiteral("SMITH"));
    w.key(Qt::Key_Tab);
    w.type(QStringLiteral("John"));
    w.key(Qt::Key_Tab);
    // Moves within the row write nothing yet.
    QVERIFY(w.work->ReadSeqRecord(2, stored));
    QVERIFY2(!stored.contains(QLatin1String("SMITH")), qPrintable(stored));
    const qint64 before = w.journal->journalLines(QStringLiteral("Quillo"));
    w.key(Qt::Key_Down);
    QCOMPARE(lCurRow, 3);
    QVERIFY(w.work->ReadSeqRecord(2, stored));
    QVERIFY2(stored.contains(QLatin1String("SMITH")), qPrintable(stored));
    QCOMPARE(w.journal->journalLines(QStringLiteral("Quillo")), before + 1);
    // Leaving an unchanged row writes nothing.
    w.key(Qt::Key_Up);
    QCOMPARE(lCurRow, 2);
    QCOMPARE(w.journal->journalLines(QStringLiteral("Quillo")), before + 1);

    // A program killed now: a new run finds the row in the store.
    JournalSettingsStore copy(w.platform.dir() + QStringLiteral("/journal"));
    MainWindowWorld next(QStringLiteral("B"), 1900, 1, &copy);
    QVERIFY(next.t.RestoreWorkfile());
    QCOMPARE(next.cell(2, 1), QStringLiteral("SMITH"));
    QCOMPARE(next.cell(2, 2), QStringLiteral("John"));
}

void TestDataEntry::hiddenVolumeColumnIsSteppedOver()
{
    MainWindowWorld w;
    w.project.setVolInDist(true);
    QVERIFY(w.start());
    QCOMPARE(w.form->fgInput().ColWidth(4), 0);
    const QStringList values = {"SMITH", "John", "Leeds,9b", "12"};
    for (const QString& v : values) {
        w.type(v);
        w.key(Qt::Key_Return);
    }
    QCOMPARE(w.row(2), (QStringList{"SMITH", "John", "Leeds,9b", "", "12"}));
    QCOMPARE(lCurRow, 3);
    QCOMPARE(iCurCol, 1);
    // Back from the page column: over the hidden volume column into the district.
    w.moveTo(2, 5);
    QCOMPARE(iCurCol, 5);
    w.key(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(iCurCol, 3);
    // Backspace in an empty cell and Left at the start step over it too.
    w.moveTo(3, 5);
    QCOMPARE(w.boxText(), QString());
    w.key(Qt::Key_Backspace);
    QCOMPARE(iCurCol, 3);
    QCOMPARE(lCurRow, 3);
    w.moveTo(3, 5);
    w.key(Qt::Key_Left);
    QCOMPARE(iCurCol, 3);
    QCOMPARE(lCurRow, 3);
}

void TestDataEntry::rowMovesCountTheRows()
{
    MainWindowWorld w;
    QVERIFY(w.start({{"ADAMS", "Ann"}, {"#COMMENT"}, {"+PAGE,13"}, {"BAKER", "Bob"}, {}}));
    w.status.panel3.clear();
    w.status.fileRefreshes = 0;
    // Within the row: no count, no file panel.
    w.moveTo(2, 2);
    QCOMPARE(w.status.panel3, QString());
    QCOMPARE(w.status.fileRefreshes, 0);
    // To another row: the data rows (blank ones too; the page line and special rows not) and the page of
    // the last page row at or above the row entered.
    w.moveTo(5, 1);
    QCOMPARE(w.status.panel3, QStringLiteral("Datarows = 3"));
    QCOMPARE(w.status.fileRefreshes, 1);
    QCOMPARE(w.project.DataLines(), 3);
    QCOMPARE(w.project.LastPageString(), QStringLiteral("13"));
    w.moveTo(2, 1);
    QCOMPARE(w.status.fileRefreshes, 2);
    QCOMPARE(w.project.LastPageString(), w.cell(1, 1).mid(6));
    // A row typed into a special row is counted out at the next row move.
    w.moveTo(6, 1);
    w.type(QStringLiteral("#note"));
    w.key(Qt::Key_Up);
    QCOMPARE(w.status.panel3, QStringLiteral("Datarows = 2"));
}

void TestDataEntry::statusMessagesKeepTheWindowsSize()
{
    MainWindowWorld w;
    ShowStatusBar bar(w.form->StatusBar1(), w.project);
    setShowStatus(&bar);
    QVERIFY(w.start({{"SMITH", "John"}}));
    w.form->resize(480, 233);
    QTRY_COMPARE(w.form->width(), 480);
    bar.ShowFile();
    bar.ShowCodepage();
    bar.ShowDuration(false);
    bar.ShowPanel3(QStringLiteral("Datarows = 1"));
    bar.ShowMsg(QStringLiteral("Invalid District"), true, false, false, false);
    QTest::qWait(50);
    // The panels cut their texts off; the window keeps the size it was given.
    QCOMPARE(w.form->width(), 480);
    QVERIFY(w.form->minimumSizeHint().width() <= 480);
    // The message panel gives way last.
    const QFontMetrics metrics(w.form->StatusBar1()->font());
    QVERIFY(bar.Panel(1)->width() >= metrics.horizontalAdvance(QStringLiteral("Invalid District")));
    setShowStatus(&w.status);
}

QUILLO_TEST_CLASS(TestDataEntry)
#include "tst_DataEntry.moc"
