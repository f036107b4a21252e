#include "DataEntryGlobals.h"
#include "EntryTextBox.h"
#include "GridControl.h"
#include "MainWindowWorld.h"
#include "TestRegistry.h"

#include <QAction>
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

QUILLO_TEST_CLASS(TestDataEntry)
#include "tst_DataEntry.moc"
