/*
 * Checks what happens when the current cell changes. The cell left is validated, page-break and
 * out-of-sequence rows are coloured, and the cell entered gets the unusual-character check. The
 * "validate entry" menu item is updated for the column entered, and row values are passed to the
 * companion and to the clsVorsel settings. Ruler moves are counted in entry lines. Each test
 * starts a MainWindowWorld with given rows, moves with moveTo or with keys, and reads globals such
 * as lCurRow, iCurCol and lLastValidate. It also reads the world's recorders: prompts, status,
 * companion.calls and ruler.moves.
 */
#include "DataEntryGlobals.h"
#include "EntryTextBox.h"
#include "GridControl.h"
#include "MainWindowWorld.h"
#include "SettingsStore.h"
#include "TestRegistry.h"
#include "clsVorsel.h"

#include <QAction>
#include <QTest>

// The cell-entry step: what happens to the cell left and the cell entered.
class TestCellEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void leavingACellShowsItsFinding();
    void pageBreakRowIsColouredOnLeaving();
    void sequenceErrorMarksAndClears();
    void unusualCharacterOnEntering();
    void validateEntryItem_data();
    void validateEntryItem();
    void companionValues();
    void companionValuesReachVorsel();
    void rulerCountsEntryLines();
    void rowTurnedSpecialMovesNoRuler();
};

// "SM**TH" fails its check when the surname cell is left. The answer to the prompt is queued
// before Tab, and the cursor still moves on to column 2.
void TestCellEntry::leavingACellShowsItsFinding()
{
    MainWindowWorld w;
    QVERIFY(w.start({{}}));
    w.type(QStringLiteral("SM**TH"));
    w.prompts.answer(Prompter::Ok);
    w.key(Qt::Key_Tab);
    QCOMPARE(w.prompts.texts(), QStringList{"The asterisk wildcard means a unknown number of unreadable "
                                            "characters.\nTwo consecutive asterisks are not allowed."});
    QCOMPARE(lLastValidate, 2);
    QCOMPARE(iCurCol, 2);
    // A valid cell left clears the finding.
    w.type(QStringLiteral("John"));
    w.key(Qt::Key_Tab);
    QCOMPARE(w.status.message, QString());
    QCOMPARE(lLastValidate, 3);
}

// The blank row 3 is first given a fixed background in every column, so the test can see that
// leaving it repaints column 1 and whitens the rest.
void TestCellEntry::pageBreakRowIsColouredOnLeaving()
{
    MainWindowWorld w;
    QVERIFY(w.start({{"ADAMS", "Ann"}, {}, {"COX", "Cy"}}));
    {
        GridControl& g = w.form->fgInput();
        for (int c = 1; c < g.Cols(); ++c)
            g.setCellBackColorAt(3, c, 0x123456);
    }
    w.moveTo(3, 1);
    // "+page,13" turns row 3 into a page-break row, and Down leaves it for row 4.
    w.type(QStringLiteral("+page,13"));
    w.key(Qt::Key_Down);
    QCOMPARE(lCurRow, 4);
    GridControl& g = w.form->fgInput();
    QCOMPARE(g.CellBackColorAt(3, 1), 0x93FDC0);
    for (int c = 2; c < g.Cols(); ++c)
        QCOMPARE(g.CellBackColorAt(3, c), 0xFFFFFF);
}

// Rows 2 to 5 are ADAMS, COX, BAKER and DAY, so BAKER on row 4 is out of order after COX.
void TestCellEntry::sequenceErrorMarksAndClears()
{
    MainWindowWorld w;
    w.project.setBeepit(true);
    QVERIFY(w.start({{"ADAMS", "Ann"}, {"COX", "Cy"}, {"BAKER", "Bob"}, {"DAY", "Di"}}));
    GridControl& g = w.form->fgInput();
    w.platform.system.beeps = 0;
    w.moveTo(4, 2);
    // The row entered is out of order.
    QCOMPARE(w.status.message, QStringLiteral("Sequence Error"));
    QCOMPARE(w.status.kind, StandInStatus::Warning);
    // Entering the row gives one beep, because beeps are on and the count was reset just before
    // the move.
    QCOMPARE(w.platform.system.beeps, 1);
    QCOMPARE(g.CellBackColorAt(4, 1), 0x00FFFF);
    // Corrected, then left: the mark takes the colour of its neighbour and the message goes.
    w.moveTo(4, 1);
    // Ctrl+A selects the whole box, so "DAVIS" replaces "BAKER" and the rows come back into order
    // between COX and DAY.
    QTest::keyClick(w.focus(), Qt::Key_A, Qt::ControlModifier);
    w.type(QStringLiteral("DAVIS"));
    w.key(Qt::Key_Tab);
    QCOMPARE(g.CellBackColorAt(4, 1), g.CellBackColorAt(4, 2));
    QCOMPARE(w.status.message, QString());
}

// Row 3 holds "SM@TH" and is checked on entry. Row 4 starts with "#" and is a special row.
void TestCellEntry::unusualCharacterOnEntering()
{
    MainWindowWorld w;
    QVERIFY(w.start({{"ADAMS", "Ann"}, {"SM@TH", "Bob"}, {"#C@MMENT"}}));
    w.moveTo(3, 1);
    QCOMPARE(w.status.message, QStringLiteral("Unusual Character"));
    w.status.message.clear();
    w.moveTo(4, 1); // no check in a special row
    QCOMPARE(w.status.message, QString());
}

// col is the cell entered on row 2, and marked says whether row 2 was flagged as not validated
// beforehand. For forenames the item is disabled, and its caption is left as it was.
void TestCellEntry::validateEntryItem_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");

    QTest::newRow("district") << 3 << false << "Do Not Validate this District" << true << false;
    QTest::newRow("district, marked") << 3 << true << "Do Not Validate this District" << true << true;
    QTest::newRow("page") << 5 << false << "Do Not Validate this Page Number" << true << false;
    QTest::newRow("page, marked") << 5 << true << "Do Not Validate this Page Number" << true << true;
    QTest::newRow("forenames") << 2 << false << "" << false << false;
}

void TestCellEntry::validateEntryItem()
{
    QFETCH(int, col);
    QFETCH(bool, marked);
    MainWindowWorld w;
    QVERIFY(w.start({{"ADAMS", "Ann", "Leeds", "9b", "12"}, {"BAKER", "Bob", "York", "9d", "12"}}));
    QAction* item = w.form->menuItem(QStringLiteral("mnuValidateEntry"));
    QVERIFY(item);
    QVERIFY(item->isCheckable());
    // The move to row 3 comes first, so the later move to row 2 is a fresh entry that sets the
    // item again.
    w.moveTo(3, 3);
    if (marked) {
        if (col == 3)
            w.t.SetDistrictNotValidated(2);
        else
            w.t.SetPageNotValidated(2);
    }
    const QString before = item->text();
    w.moveTo(2, col);
    QFETCH(QString, caption);
    // An empty expected caption means the caption must be unchanged from before the move.
    QCOMPARE(item->text(), caption.isEmpty() ? before : caption);
    QTEST(item->isEnabled(), "enabled");
    QTEST(item->isChecked(), "checked");
}

// Entering the page column of the same row sends that row's district and page. Other columns of
// the same row send nothing. Moving to another row sends the old row's number, district and page,
// then the new row's district and page.
void TestCellEntry::companionValues()
{
    MainWindowWorld w;
    QVERIFY(w.start({{"ADAMS", "Ann", "Leeds", "9b", "12"}, {"BAKER", "Bob", "York", "9d", "14"}}));
    w.companion.calls.clear();
    w.moveTo(2, 5); // the page column of the same row
    QCOMPARE(w.companion.calls, QStringList{"District Leeds,12"});
    w.companion.calls.clear();
    w.moveTo(2, 2); // any other column of the same row: nothing
    QCOMPARE(w.companion.calls, QStringList());
    w.moveTo(3, 2);
    QCOMPARE(w.companion.calls, (QStringList{"OldRow 2,Leeds,12", "District York,14"}));
}

void TestCellEntry::companionValuesReachVorsel()
{
    // Reads one key from the Vorsel group of the settings store, with "?" when the key is absent.
    const auto value = [](const char* key) {
        return settingsStore().value(QStringLiteral("Quillo"), QStringLiteral("Vorsel"), QLatin1String(key),
                                     QStringLiteral("?"));
    };
    MainWindowWorld w;
    clsVorsel vorsel(w.project);
    w.form->setVorsel(&vorsel);
    QVERIFY(w.start({{"ADAMS", "Ann", "Leeds", "9b", "12"}, {"BAKER", "Bob", "", "9d", ""}}));
    // Entering data entry: no old row, the first row's district and page.
    QCOMPARE(value("OldRow"), QStringLiteral("~"));
    QCOMPARE(value("District"), QStringLiteral("Leeds,12"));
    w.moveTo(3, 2);
    QCOMPARE(value("OldRow"), QStringLiteral("2,Leeds,12"));
    QCOMPARE(value("District"), QStringLiteral("~"));
    w.moveTo(2, 1);
    // Row 3 has an empty district and page, and its OldRow value reads "3,,~".
    QCOMPARE(value("OldRow"), QStringLiteral("3,,~"));
    w.form->YTQ(clsVorsel::YTQText(w.project));
    QCOMPARE(value("YTQ"), QStringLiteral("1900B1"));
    // Once the clsVorsel is detached, moves no longer write OldRow, and it keeps its last value.
    w.form->setVorsel(nullptr);
    w.moveTo(3, 1);
    QCOMPARE(value("OldRow"), QStringLiteral("3,,~"));
}

// Each ruler move records a count of entry lines. Row 2 to row 3 gives 1, row 3 to row 6 over two
// comment rows gives 1, and back to row 2 gives 0. With automatic moving off, nothing more is
// recorded.
void TestCellEntry::rulerCountsEntryLines()
{
    MainWindowWorld w;
    w.project.setAutoMoveRuler(true);
    QVERIFY(w.start({{"ADAMS"}, {"BAKER"}, {"#ONE"}, {"#TWO"}, {"COX"}, {}}));
    w.moveTo(3, 1);
    QCOMPARE(w.ruler.moves, QList<int>{1});
    w.moveTo(6, 1); // over two comment rows: one entry line
    QCOMPARE(w.ruler.moves, (QList<int>{1, 1}));
    w.moveTo(2, 1); // back to the first row: the ruler's first line
    QCOMPARE(w.ruler.moves, (QList<int>{1, 1, 0}));
    w.project.setAutoMoveRuler(false);
    w.moveTo(3, 1);
    QCOMPARE(w.ruler.moves.size(), 3);
}

// The move from row 2 to row 4 records 2 entry lines.
void TestCellEntry::rowTurnedSpecialMovesNoRuler()
{
    MainWindowWorld w;
    w.project.setAutoMoveRuler(true);
    QVERIFY(w.start({{"ADAMS"}, {"BAKER"}, {}}));
    w.moveTo(4, 1);
    QCOMPARE(w.ruler.moves, (QList<int>{2}));
    // "#" typed into the fresh row makes it a special row: the move down from it is no entry line.
    w.type(QStringLiteral("#note"));
    // Row 4 is now special, so the Down to row 5 adds no ruler move.
    w.key(Qt::Key_Down);
    QCOMPARE(lCurRow, 5);
    QCOMPARE(w.ruler.moves, (QList<int>{2}));
    // Back up over it to the row above it: one entry line.
    w.key(Qt::Key_Up);
    w.key(Qt::Key_Up);
    QCOMPARE(lCurRow, 3);
    QCOMPARE(w.ruler.moves, (QList<int>{2, -1}));
}

QUILLO_TEST_CLASS(TestCellEntry)
#include "tst_CellEntry.moc"
