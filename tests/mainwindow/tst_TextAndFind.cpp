/*
 * Drives the Edit menu's text, case and find commands through a MainWindowWorld window, then
 * checks the boxes, the grid cells and the cursor globals lCurRow and iCurCol. Each test builds
 * its own world and sets project options before start() loads rows. It then moves to a cell and
 * fires a menu item with trigger() or a key chord with key(). A modal frmFind is worked by a
 * callback given to setModalDriver, which is reset to empty after that trigger. Prompts are
 * answered ahead with prompts.answer(), and find text set through searcher() carries over to the
 * later Find Next commands.
 */
#include "DataEntryGlobals.h"
#include "EditTestSupport.h"
#include "EntryTextBox.h"
#include "Forenames.h"
#include "ModalWindows.h"
#include "Searcher.h"
#include "TestRegistry.h"
#include "frmFind.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace EditTest;

// The Edit menu's text, case and find commands through the real window.
class TestTextAndFind : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void caseCommands_data();
    void caseCommands();
    void properCaseFollowsForenameCase();
    void deleteLastWord();
    void copySurname_data();
    void copySurname();
    void findText();
    void findTextClosedWithoutSearch();
    void findNextBeforeAnyFindBeeps();
    void findNextAfterDeletingRows();
    void findEmptyBox();
    void findNextWarning();
    void findStartOfPage();
};

namespace {

// After start() these rows sit at grid rows 2, 3 and 4, with surname in column 1 and district in
// column 3, so "Leeds" is at rows 2 and 4.
const QList<QStringList> kRows = {
    {"ADAMS", "John", "Leeds", "9b", "12"},
    {"BAKER", "Mary", "Lewes", "2b", "13"},
    {"CLARK", "Ann", "Leeds", "9b", "14"},
};

// Puts text into the open general box as typed (surname column "as typed" in these tests).
void typeInto(MainWindowWorld& w, const QString& text)
{
    // Select-all then Delete empties the box first, so the typed text replaces what was there
    // instead of being added to it.
    w.form->rtb1()->selectAll();
    QTest::keyClick(w.form->rtb1(), Qt::Key_Delete);
    w.type(text);
}

} // namespace

// With "smith jones", selStart 11 and length 0 is a bare caret, so the whole text changes;
// selStart 6 and length 5 covers only "jones".
void TestTextAndFind::caseCommands_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("after");
    QTest::newRow("Uppercase, whole text")
        << "mnuUppercase" << 1 << "smith jones" << 11 << 0 << "SMITH JONES";
    QTest::newRow("Uppercase, selection only")
        << "mnuUppercase" << 1 << "smith jones" << 6 << 5 << "smith JONES";
    QTest::newRow("Lowercase") << "mnuLowercase" << 1 << "SMITH" << 5 << 0 << "smith";
    // Only letters swap case, so "McDONALD 2nd" becomes "mCdonald 2ND" and the 2 stays as it is.
    QTest::newRow("Invert case") << "mnuInvertCase" << 1 << "McDONALD 2nd" << 0 << 0 << "mCdonald 2ND";
    QTest::newRow("district column unchanged") << "mnuUppercase" << 3 << "leeds" << 0 << 0 << "leeds";
}

void TestTextAndFind::caseCommands()
{
    QFETCH(QString, item);
    QFETCH(int, col);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, after);
    MainWindowWorld w;
    w.project.setSurnameCase(QStringLiteral("D"));
    QVERIFY(w.start(kRows));
    w.moveTo(3, col);
    // Column 3 has its own district box; the other columns here use the general box rtb1.
    EntryTextBox* box = col == 3 ? w.form->tbDistrict() : w.form->rtb1();
    box->setText(text); // as if typed: the box writes the cell
    box->setSelStart(selStart);
    box->setSelLength(selLength);
    trigger(w, qPrintable(item));
    QCOMPARE(box->Text(), after);
    // For the surname rows the cell takes the changed text; for the district row the cell must
    // still hold the text as set.
    QCOMPARE(w.cell(3, col), col == 3 ? text : after);
    // The command must put the selection back as it was before it ran.
    QCOMPARE(box->SelStart(), selStart);
    QCOMPARE(box->SelLength(), selLength);
}

void TestTextAndFind::properCaseFollowsForenameCase()
{
    MainWindowWorld w;
    w.project.setSurnameCase(QStringLiteral("D"));
    w.project.setForenameCase(QStringLiteral("U"));
    QDir().mkpath(w.platform.dir() + QStringLiteral("/Files"));
    w.project.setFilesPath(w.platform.dir() + QStringLiteral("/Files"));
    // The names file is written before Forenames is built from the project, so the window's
    // proper-case command sees these names.
    QFile names(w.platform.dir() + QStringLiteral("/Files/") + Forenames::NameFileName);
    QVERIFY(names.open(QIODevice::WriteOnly));
    names.write(" Names\r\n\r\n@John\r\n\r\nAnn\r\n");
    names.close();
    Forenames forenames(w.project);
    w.form->setForenames(&forenames);
    QVERIFY(w.start(kRows));
    typeInto(w, QStringLiteral("mary ann"));
    w.form->rtb1()->setSelStart(2);
    w.form->rtb1()->setSelLength(3);
    trigger(w, "mnuProperCase");
    // With forename case "U" the whole text is upper-cased, even though only "ry " is selected.
    QCOMPARE(w.form->rtb1()->Text(), QStringLiteral("MARY ANN")); // the selection is ignored
    QCOMPARE(w.cell(2, 1), QStringLiteral("MARY ANN"));
    QCOMPARE(w.form->rtb1()->SelStart(), 2);
    w.platform.keyboard.shift = true; // a held Shift key does not turn it round
    // Changing the project's forename case to "M" gives mixed case on the next run, whatever the
    // Shift key is doing.
    w.project.setForenameCase(QStringLiteral("M"));
    trigger(w, "mnuProperCase");
    QCOMPARE(w.cell(2, 1), QStringLiteral("Mary Ann"));
    w.platform.keyboard.shift = false;
    w.moveTo(2, 3);
    w.form->tbDistrict()->setText(QStringLiteral("leeds"));
    trigger(w, "mnuProperCase");
    QCOMPARE(w.form->tbDistrict()->Text(), QStringLiteral("leeds"));
}

void TestTextAndFind::deleteLastWord()
{
    MainWindowWorld w;
    w.project.setSurnameCase(QStringLiteral("D"));
    QVERIFY(w.start(kRows));
    typeInto(w, QStringLiteral("JOHN HENRY"));
    trigger(w, "mnuDelWord");
    // Only the last word goes and the space before it stays; a second run then empties the box and
    // its cell.
    QCOMPARE(w.form->rtb1()->Text(), QStringLiteral("JOHN "));
    QCOMPARE(w.cell(2, 1), QStringLiteral("JOHN "));
    trigger(w, "mnuDelWord");
    QCOMPARE(w.cell(2, 1), QString());
    // In the district box the whole box and cell go.
    w.moveTo(3, 3);
    trigger(w, "mnuDelWord");
    QCOMPARE(w.form->tbDistrict()->Text(), QString());
    QCOMPARE(w.cell(3, 3), QString());
    // Clear current box empties the general box and its cell.
    w.moveTo(4, 1);
    trigger(w, "mnuClearBox");
    QCOMPARE(w.cell(4, 1), QString());
}

void TestTextAndFind::copySurname_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    // With Vertical Tab off the cursor moves to the next column (2,4); with it on it moves to the
    // next row in the same column (3,3).
    QTest::newRow("Vertical Tab off: next column") << false << 2 << 4;
    QTest::newRow("Vertical Tab on: next row") << true << 3 << 3;
}

void TestTextAndFind::copySurname()
{
    QFETCH(bool, vertical);
    QFETCH(int, row);
    QFETCH(int, col);
    // Births 1912: surname, forenames, mother's name, district, volume, page.
    MainWindowWorld w(QStringLiteral("B"), 1912, 1);
    w.project.setVerticalTab(vertical);
    QVERIFY(
        w.start({{"  ADAMS ", "John", "", "Leeds", "9b", "12"}, {"BAKER", "Mary", "", "Lewes", "2b", "13"}}));
    QCOMPARE(w.t.colMother, 3);
    w.form->menuItem(QStringLiteral("mnuVertical"))->setChecked(vertical);
    // After start() the cursor is in column 1, the surname itself, so the copy leaves (2,3) empty.
    trigger(w, "mnuCopySurname"); // in the surname column: nothing
    QCOMPARE(w.cell(2, 3), QString());
    w.moveTo(2, 3);
    trigger(w, "mnuCopySurname");
    QCOMPARE(w.cell(2, 3), QStringLiteral("ADAMS"));
    QCOMPARE(lCurRow, row);
    QCOMPARE(iCurCol, col);
}

void TestTextAndFind::findText()
{
    MainWindowWorld w;
    QVERIFY(w.start(kRows));
    w.moveTo(2, 2);
    // The driver runs when frmFind opens. "clar" finds CLARK at (4,1), so the match ignores case.
    setModalDriver([&](QDialog& d) {
        auto& f = static_cast<frmFind&>(d);
        QTest::keyClicks(f.Text1(), QStringLiteral("clar"));
        QTest::mouseClick(f.cmdFind(), Qt::LeftButton);
    });
    trigger(w, "mnuFindString");
    setModalDriver({});
    QCOMPARE(lCurRow, 4);
    QCOMPARE(iCurCol, 1);
    QCOMPARE(w.focus(), w.form->rtb1());
    // Find Next Text goes on from there; the text is in no other cell.
    w.prompts.answer(Prompter::Ok);
    w.key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(w.prompts.texts(), QStringList{Searcher::NotFoundMessage});
    QCOMPARE(lCurRow, 4);
    // "Leeds" twice in the district column: Find Next Text walks on to the next one.
    w.form->searcher().setFindText(QStringLiteral("leeds"));
    w.key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(lCurRow, 2);
    QCOMPARE(iCurCol, 3);
    w.key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(lCurRow, 4);
    QCOMPARE(iCurCol, 3);
}

void TestTextAndFind::findTextClosedWithoutSearch()
{
    MainWindowWorld w;
    QVERIFY(w.start(kRows));
    // An earlier search found row 4; the window is then closed without a search.
    w.form->searcher().setFindText(QStringLiteral("CLARK"));
    w.form->searcher().Find();
    w.moveTo(3, 2);
    setModalDriver([](QDialog& d) { static_cast<frmFind&>(d).cmdCancel()->click(); });
    trigger(w, "mnuFindString");
    setModalDriver({});
    QCOMPARE(lCurRow, 3);
    QCOMPARE(iCurCol, 2);
    QCOMPARE(w.focus(), w.form->tbForeName());
}

void TestTextAndFind::findNextBeforeAnyFindBeeps()
{
    MainWindowWorld w;
    QVERIFY(w.start(kRows));
    // With no find text yet, Find Next gives exactly one beep, shows no prompt and does not move
    // from row 2.
    const int beeps = w.platform.system.beeps;
    trigger(w, "mnuFindNextString");
    QCOMPARE(w.platform.system.beeps, beeps + 1);
    QCOMPARE(w.prompts.prompts().size(), 0);
    QCOMPARE(lCurRow, 2);
}

void TestTextAndFind::findNextAfterDeletingRows()
{
    MainWindowWorld w;
    QVERIFY(w.start(kRows));
    // With setFindInCol on, the search keeps to a single column, and CLARK sits only in the
    // current cell (4,1), so the first find ends with a message.
    w.form->searcher().setFindInCol(true);
    w.moveTo(4, 1);
    setModalDriver([](QDialog& d) {
        auto& f = static_cast<frmFind&>(d);
        QTest::keyClicks(f.Text1(), QStringLiteral("CLARK"));
        QTest::mouseClick(f.cmdFind(), Qt::LeftButton);
    });
    w.prompts.answer(Prompter::Ok); // CLARK is only in the current cell
    trigger(w, "mnuFindString");
    setModalDriver({});
    // The rows below go and the cursor moves to another column: one pass, then the message.
    w.prompts.answer(Prompter::Yes).answer(Prompter::Yes);
    w.key(Qt::Key_F8);
    w.key(Qt::Key_F8);
    w.moveTo(2, 2);
    w.prompts.clear();
    w.prompts.answer(Prompter::Ok);
    w.key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(w.prompts.texts(), QStringList{Searcher::NotFoundMessage});
    QCOMPARE(lCurRow, 2);
    QCOMPARE(iCurCol, 2);
}

void TestTextAndFind::findEmptyBox()
{
    MainWindowWorld w;
    // The comment line takes row 3, so BAKER's empty forename is at (4,2). Ctrl+E from (2,2) lands
    // there, passing over the comment row.
    QVERIFY(w.start({kRows[0], {"#COMMENT x"}, {"BAKER", "", "Lewes", "2b", "13"}, kRows[2]}));
    w.moveTo(2, 2);
    w.key(Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(lCurRow, 4);
    QCOMPARE(iCurCol, 2);
    w.key(Qt::Key_E, Qt::ControlModifier); // only the current one is blank
    QCOMPARE(lCurRow, 4);
    QCOMPARE(w.status.message, QStringLiteral("No Empty cell"));
    QCOMPARE(w.status.kind, StandInStatus::Warning);
}

void TestTextAndFind::findNextWarning()
{
    MainWindowWorld w;
    w.project.setSurnameCase(QStringLiteral("D"));
    // The rows give an error at (3,3) for "(*)" in the district, ABBOT out of sequence after BAKER
    // at row 4, and a blank forename at (5,2). Each Find Warning moves to the next of these in
    // order.
    QVERIFY(w.start({kRows[0],
                     {"BAKER", "Mary", "Le(*)wes", "2b", "13"},
                     {"ABBOT", "Ann", "Leeds", "9b", "14"},
                     {"CLARK", "", "Leeds", "9b", "15"}}));
    w.key(Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(lCurRow, 3);
    QCOMPARE(iCurCol, 3);
    QCOMPARE(w.status.message, QStringLiteral("Error: (*) not allowed in District."));
    QCOMPARE(w.status.kind, StandInStatus::Error);
    trigger(w, "mnuFindWarning");
    QCOMPARE(lCurRow, 4);
    QCOMPARE(iCurCol, 1); // a sequence finding goes to column 1
    QCOMPARE(w.status.message, QStringLiteral("Out of Sequence"));
    QCOMPARE(w.status.kind, StandInStatus::Warning);
    trigger(w, "mnuFindWarning");
    QCOMPARE(lCurRow, 5);
    QCOMPARE(iCurCol, 2);
    QCOMPARE(w.status.message, QStringLiteral("Blank"));
    // From (5,5) nothing lies ahead, so the cursor stays at row 5 and the status says "No more
    // Errors" as a warning.
    w.moveTo(5, 5);
    trigger(w, "mnuFindWarning");
    QCOMPARE(w.status.message, QStringLiteral("No more Errors"));
    QCOMPARE(w.status.kind, StandInStatus::Warning);
    QCOMPARE(lCurRow, 5);
}

void TestTextAndFind::findStartOfPage()
{
    MainWindowWorld w;
    // "+PAGE,13" at row 3 starts a page that holds rows 4 and 5. Ctrl+S goes from 5 to 4, then
    // back to row 2, and stays at 2 at the top.
    QVERIFY(w.start({kRows[0], {"+PAGE,13"}, kRows[1], kRows[2]}));
    w.moveTo(5, 1);
    w.key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(lCurRow, 4); // the first row of the page
    w.key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(lCurRow, 2); // from the first row of a page: the page before (row 1's)
    w.key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(lCurRow, 2);
    QCOMPARE(w.focus(), w.form->rtb1());
}

QUILLO_TEST_CLASS(TestTextAndFind)
#include "tst_TextAndFind.moc"
