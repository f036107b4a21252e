/*
 * Tests drive the main window's district box through a BoxesWorld harness. Each test may seed
 * rows, then moves to column 3 of a data row and types or presses keys. It then checks the
 * district cell (column 3), the volume cell (column 4), the box text, the ghost completion, the
 * pick list, beeps, prompts and the cursor globals lCurRow and iCurCol. Most slots come in pairs:
 * the _data method builds a table, and the test method reads each column back with QFETCH. Project
 * options are set before start() unless a test means to show an option taking effect afterwards.
 */
#include "BoxesWorld.h"
#include "DataEntryGlobals.h"
#include "GridControl.h"
#include "TestRegistry.h"

#include <QTest>
#include <QTreeWidget>

// The district box through the real window: keys into tbDistrict, the district and volume cells, the pick
// list and its completion, the checks on leaving.
class TestDistrictBoxWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typingWritesTheCells_data();
    void typingWritesTheCells();
    void completion_data();
    void completion();
    void tabTakesTheCompletion_data();
    void tabTakesTheCompletion();
    void typedInFullStandsAsTyped();
    void wildcardOrQuestionMarkTakesNoPick();
    void picksByNumber_data();
    void picksByNumber();
    void listedNameWithCommaSurvives_data();
    void listedNameWithCommaSurvives();
    void userDistrictLosesItsStar();
    void dittoByZeroAndTab_data();
    void dittoByZeroAndTab();
    void changedDistrictIsProposed();
    void cancelKeepsTheBox();
    void backspaceAtStart_data();
    void backspaceAtStart();
    void refusedKeysBeep_data();
    void refusedKeysBeep();
    void pageKeysMove();
    void lettersEmptyTheVolumeCell_data();
    void lettersEmptyTheVolumeCell();
    void refusedCharacters_data();
    void refusedCharacters();
    void clickOnAPickEntry_data();
    void clickOnAPickEntry();
    void arrows();
    void autoTabMovesOnAfterAPick();
    void shiftTabKeepsTheCase();
    void oversizedBoxShowsTrimmedTextWithoutCompletion();
};

namespace {

// A full data row used as seed. The district cell holds name and code together and the volume cell
// is empty. Tests copy it and split the district into "Leeds" and "9b" when volInDist is false;
// its "Leeds,9b" is the ditto source for later rows.
const QStringList kRow2 = {"SMITH", "John", "Leeds,9b", "", "12"};

} // namespace

void TestDistrictBoxWindow::typingWritesTheCells_data()
{
    // volInDist chooses whether the volume code stays in the district cell; the volume cell gets
    // the code either way when one is typed after the comma.
    QTest::addColumn<bool>("volInDist");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("district");
    QTest::addColumn<QString>("volume");
    // Example: "barrow,3a" with the code kept in the district gives "Barrow,3a" in column 3, and
    // "3a" is copied into column 4 as well.
    QTest::newRow("name and code in one cell") << true << "barrow,3a"
                                               << "Barrow,3a"
                                               << "Barrow,3a"
                                               << "3a";
    // With a separate volume, a trailing comma is dropped from the district and column 4 stays
    // empty.
    QTest::newRow("a comma cuts without the volume") << false << "barrow,"
                                                     << "Barrow"
                                                     << "Barrow"
                                                     << "";
    // Text after "~" is kept as typed and gives no volume, even with volInDist on.
    QTest::newRow("code prefix after ~ is literal") << true << "lee~9"
                                                    << "Lee~9"
                                                    << "Lee~9"
                                                    << "";
    QTest::newRow("words name-cased") << false << "west ham"
                                      << "West Ham"
                                      << "West Ham"
                                      << "";
}

void TestDistrictBoxWindow::typingWritesTheCells()
{
    QFETCH(bool, volInDist);
    QFETCH(QString, typed);
    QFETCH(QString, box);
    QFETCH(QString, district);
    QFETCH(QString, volume);
    BoxesWorld w;
    w.project.setVolInDist(volInDist);
    // start() reads the project options, so setVolInDist must come before it.
    QVERIFY(w.start());
    w.moveTo(2, 3);
    QCOMPARE(w.w.focus(), w.tbDistrict());
    w.type(typed);
    QCOMPARE(w.boxText(), box);
    QCOMPARE(w.cell(2, 3), district);
    QCOMPARE(w.cell(2, 4), volume);
    // No beeps shows that every typed character was accepted.
    QCOMPARE(w.beeps(), 0);
}

void TestDistrictBoxWindow::completion_data()
{
    QTest::addColumn<bool>("volInDist");
    QTest::addColumn<QString>("typed");
    // ghost is the completion text shown after the typed text. It is never written to the cell.
    QTest::addColumn<QString>("ghost");
    QTest::newRow("Bar") << true << "bar"
                         << "net,3a";
    // With a separate volume the completion stops at the name: "bar" completes to "net", not
    // "net,3a".
    QTest::newRow("Bar, name only") << false << "bar"
                                    << "net";
    QTest::newRow("after a comma") << true << "barnet,"
                                   << "3a";
    // Two typed spaces match a single space in the listed name.
    QTest::newRow("double space folded") << true << "barton  r"
                                         << ",6a"; // the supplementary "Barton R,6a"
    QTest::newRow("code prefix after ~") << true << "lee~9"
                                         << "";
    QTest::newRow("wildcard") << true << "bar*"
                              << "";
    QTest::newRow("no match") << true << "qqq"
                              << "";
}

void TestDistrictBoxWindow::completion()
{
    QFETCH(bool, volInDist);
    QFETCH(QString, typed);
    QFETCH(QString, ghost);
    BoxesWorld w;
    w.project.setVolInDist(volInDist);
    // The completion shows only when bDistGhost is on.
    w.project.setbDistGhost(true);
    QVERIFY(w.start());
    w.moveTo(2, 3);
    w.type(typed);
    // On failure the message prints the box text and the pick list, joined by '|'.
    QVERIFY2(BoxesWorld::ghost(w.tbDistrict()) == ghost, qPrintable(w.boxText() + "|" + w.picks().join('|')));
    // Only the typed text reaches the cell and the real text.
    QCOMPARE(w.districtBox->RealText().toUpper(), typed.toUpper());
    // Both sides are upper-cased because the case options may re-case the typed letters.
    QCOMPARE(w.cell(2, 3).toUpper(), typed.toUpper());
}

void TestDistrictBoxWindow::tabTakesTheCompletion_data()
{
    QTest::addColumn<bool>("volInDist");
    // dontFormat is false in every row shown, so only the default formatting of a pick is covered.
    QTest::addColumn<bool>("dontFormat");
    QTest::addColumn<QString>("district");
    QTest::addColumn<QString>("volume");
    QTest::newRow("name and code") << true << false << "Barnet,3a"
                                   << "3a";
    QTest::newRow("separate volume") << false << false << "Barnet"
                                     << "3a";
}

void TestDistrictBoxWindow::tabTakesTheCompletion()
{
    QFETCH(bool, volInDist);
    QFETCH(bool, dontFormat);
    QFETCH(QString, district);
    QFETCH(QString, volume);
    BoxesWorld w;
    w.project.setVolInDist(volInDist);
    w.project.setbDistGhost(true);
    w.project.setDontformatPick(dontFormat);
    QVERIFY(w.start());
    w.moveTo(2, 3);
    w.type(QStringLiteral("bar"));
    // Tab takes the shown completion, not just the typed "bar".
    w.key(Qt::Key_Tab);
    QCOMPARE(w.cell(2, 3), district);
    QCOMPARE(w.cell(2, 4), volume);
    // With the volume in the district, the hidden volume column 4 is stepped over, so Tab lands on
    // column 5; otherwise it lands on column 4.
    QCOMPARE(iCurCol, volInDist ? 5 : 4);
    // No prompt appears because the district came from the list and is not new.
    QCOMPARE(w.w.prompts.prompts().size(), 0);
}

void TestDistrictBoxWindow::typedInFullStandsAsTyped()
{
    BoxesWorld w;
    QVERIFY(w.start());
    w.moveTo(2, 3);
    w.type(QStringLiteral("barnstaple,5b"));
    // Either the typed district is not the first pick, or it is the only one. In both cases Tab
    // must keep the full typed text instead of switching to another entry.
    QVERIFY(w.picks().first() != QStringLiteral("Barnstaple,5b") || w.picks().size() == 1);
    w.key(Qt::Key_Tab);
    QCOMPARE(w.cell(2, 3), QStringLiteral("Barnstaple,5b"));
    QCOMPARE(iCurCol, 5);
}

// A "*" or "?" in the text stops Tab from taking a pick. The text is stored as typed, apart from
// casing.
void TestDistrictBoxWindow::wildcardOrQuestionMarkTakesNoPick()
{
    BoxesWorld w;
    QVERIFY(w.start({kRow2, {"JONES", "Ann"}}));
    w.moveTo(2, 3);
    w.key(Qt::Key_F9); // empties the box and cell
    w.type(QStringLiteral("bar*,3a"));
    w.key(Qt::Key_Tab);
    QCOMPARE(w.cell(2, 3), QStringLiteral("Bar*,3a"));
    w.moveTo(3, 3);
    w.type(QStringLiteral("?,3a"));
    w.key(Qt::Key_Tab);
    QCOMPARE(w.cell(3, 3), QStringLiteral("?,3a"));
    QCOMPARE(iCurCol, 5);
}

void TestDistrictBoxWindow::picksByNumber_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("digits");
    // For example, with 12 entries the digits "1" then "2" must end with entry 12, not entry 1
    // followed by entry 2.
    QTest::addColumn<int>("entry"); // the entry taken, 0 for the ditto of the row above
    QTest::newRow("12 entries: 1 then 2 takes entry 12") << 12 << "12" << 12;
    // With only 5 entries there is no entry 12, and the cell ends up holding entry 2.
    QTest::newRow("5 entries: 1 then 2 takes entry 2") << 5 << "12" << 2;
    // Here the "0" gives the ditto of the row above, so the cell becomes "Leeds,9b" from row 2.
    QTest::newRow("5 entries: 1 then 0 dittoes") << 5 << "10" << 0;
}

void TestDistrictBoxWindow::picksByNumber()
{
    QFETCH(int, rows);
    QFETCH(QString, digits);
    QFETCH(int, entry);
    BoxesWorld w;
    w.project.setPickRows(rows);
    QStringList row2 = kRow2;
    row2[0] = QStringLiteral("ADAMS");
    QVERIFY(w.start({row2, {"JONES", "Ann"}}));
    w.moveTo(3, 3);
    w.type(QStringLiteral("b"));
    const QStringList listed = w.picks();
    // The list holds exactly the configured number of rows, so "b" must match at least 12
    // districts.
    QCOMPARE(listed.size(), rows);
    w.type(digits);
    // A pick is re-cased by the district case options.
    QCOMPARE(w.cell(3, 3).toUpper(),
             entry == 0 ? QStringLiteral("LEEDS,9B") : listed.at(entry - 1).toUpper());
    QCOMPARE(w.beeps(), 0);
}

void TestDistrictBoxWindow::listedNameWithCommaSurvives_data()
{
    QTest::addColumn<bool>("volInDist");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("district");
    QTest::addColumn<QString>("volume");
    // The last comma in a listed entry splits off the code. Commas inside the name stay, so
    // "Richmond, S.,2a" gives district "Richmond, S." and volume "2a".
    QTest::newRow("Richmond, S.") << false << "richmond"
                                  << "Richmond, S.,2a"
                                  << "Richmond, S."
                                  << "2a";
    // The name is also re-cased on the way into the cell: "City of" becomes "City Of".
    QTest::newRow("Hull, City of") << false << "hull"
                                   << "Hull, City of,9d"
                                   << "Hull, City Of"
                                   << "9d";
    QTest::newRow("Richmond, S. with the volume") << true << "richmond"
                                                  << "Richmond, S.,2a"
                                                  << "Richmond, S.,2a"
                                                  << "2a";
}

void TestDistrictBoxWindow::listedNameWithCommaSurvives()
{
    QFETCH(bool, volInDist);
    QFETCH(QString, typed);
    QFETCH(QString, listed);
    QFETCH(QString, district);
    QFETCH(QString, volume);
    BoxesWorld w;
    w.project.setVolInDist(volInDist);
    QVERIFY(w.start());
    w.moveTo(2, 3);
    w.type(typed);
    // indexOf gives -1 when the entry is missing, so n becomes 0 and the check below fails with
    // the list printed. The limit of 9 keeps the pick to a single digit.
    const int n = static_cast<int>(w.picks().indexOf(listed)) + 1;
    QVERIFY2(n >= 1 && n <= 9, qPrintable(w.picks().join('|')));
    w.type(QString::number(n));
    QCOMPARE(w.cell(2, 3), district);
    QCOMPARE(w.cell(2, 4), volume);
    // Tab after a pick leaves both cells as they were and asks nothing.
    w.key(Qt::Key_Tab);
    QCOMPARE(w.cell(2, 3), district);
    QCOMPARE(w.cell(2, 4), volume);
    QCOMPARE(iCurCol, volInDist ? 5 : 4);
    QCOMPARE(w.w.prompts.prompts().size(), 0);
}

void TestDistrictBoxWindow::userDistrictLosesItsStar()
{
    BoxesWorld w;
    QVERIFY(w.start());
    w.moveTo(2, 3);
    // A star after a district name is dropped when the text is added. The code after the comma
    // still fills the volume cell.
    w.districtBox->AddText(QStringLiteral("Bury St Ed*,742"), false);
    QCOMPARE(w.cell(2, 3), QStringLiteral("Bury St Ed,742"));
    QCOMPARE(w.cell(2, 4), QStringLiteral("742"));
}

void TestDistrictBoxWindow::dittoByZeroAndTab_data()
{
    QTest::addColumn<bool>("volInDist");
    QTest::addColumn<bool>("byTab");
    QTest::addColumn<QString>("district");
    QTest::addColumn<QString>("volume");
    // Zero typed in the district box copies the district of the last data row above.
    QTest::newRow("0 with the volume") << true << false << "Leeds,9b"
                                       << "9b";
    QTest::newRow("Tab with the volume") << true << true << "Leeds,9b"
                                         << "9b";
    // With a separate volume, "0" copies only the name and leaves column 4 empty. Tab copies both
    // cells.
    QTest::newRow("0, separate volume: the name only") << false << false << "Leeds"
                                                       << "";
    QTest::newRow("Tab, separate volume: both") << false << true << "Leeds"
                                                << "9b";
}

void TestDistrictBoxWindow::dittoByZeroAndTab()
{
    QFETCH(bool, volInDist);
    QFETCH(bool, byTab);
    QFETCH(QString, district);
    QFETCH(QString, volume);
    BoxesWorld w;
    w.project.setVolInDist(volInDist);
    QStringList row2 = kRow2;
    // For the separate-volume layout, the seed row has to hold the name and the code in their own
    // cells.
    if (!volInDist) {
        row2[2] = QStringLiteral("Leeds");
        row2[3] = QStringLiteral("9b");
    }
    // Row 3 is a page line, so row 4's ditto has to reach past it to row 2.
    QVERIFY(w.start({row2, {"+PAGE,13"}, {"JONES", "Ann"}}));
    w.moveTo(4, 3);
    if (byTab)
        w.key(Qt::Key_Tab);
    else
        w.type(QStringLiteral("0"));
    QCOMPARE(w.cell(4, 3), district);
    QCOMPARE(w.cell(4, 4), volume);
    // On the first data row neither dittoes; "0" beeps.
    w.moveTo(2, 3);
    w.key(Qt::Key_F9);
    w.type(QStringLiteral("0"));
    QCOMPARE(w.cell(2, 3), QString());
    QCOMPARE(w.beeps(), 1);
    w.key(Qt::Key_Tab);
    QCOMPARE(w.cell(2, 3), QString());
    QCOMPARE(iCurCol, volInDist ? 5 : 4);
}

void TestDistrictBoxWindow::changedDistrictIsProposed()
{
    BoxesWorld w;
    QVERIFY(w.start());
    w.moveTo(2, 3);
    w.type(QStringLiteral("barnstaple,5b"));
    w.key(Qt::Key_Tab);
    QCOMPARE(w.districts->MruSlot(QLatin1Char('B'), 1), QStringLiteral("Barnstaple,5b"));
}

void TestDistrictBoxWindow::cancelKeepsTheBox()
{
    BoxesWorld w;
    QVERIFY(w.start());
    w.moveTo(2, 3);
    w.type(QStringLiteral("nowhere,3a"));
    // The Cancel answer is queued before Tab, which raises the new-district question.
    w.w.prompts.answer(Prompter::Cancel);
    w.key(Qt::Key_Tab);
    QCOMPARE(w.w.prompts.texts().size(), 1);
    // Exactly one prompt was shown, and it names the new district.
    QVERIFY(w.w.prompts.texts().first().startsWith(QStringLiteral("Nowhere,3a is a new District.")));
    QCOMPARE(iCurCol, 3);
    QCOMPARE(w.w.focus(), w.tbDistrict());
    // The caret stays after the full text: "Nowhere,3a" is 10 characters.
    QCOMPARE(w.tbDistrict()->SelStart(), 10);
}

void TestDistrictBoxWindow::backspaceAtStart_data()
{
    QTest::addColumn<bool>("full");
    // Backspace at the start of an empty box goes back to column 2, which shows "John". Backspace
    // at the start of a full box clears the box instead.
    QTest::newRow("empty box goes back") << false;
    QTest::newRow("full box is emptied") << true;
}

void TestDistrictBoxWindow::backspaceAtStart()
{
    QFETCH(bool, full);
    BoxesWorld w;
    w.project.setVolInDist(false);
    QStringList row2 = kRow2;
    row2[2] = full ? QStringLiteral("Leeds") : QString();
    row2[3] = QStringLiteral("9b");
    QVERIFY(w.start({row2}));
    w.moveTo(2, 3);
    w.tbDistrict()->setSelStart(0);
    w.key(Qt::Key_Backspace);
    // In both cases the separate volume cell is cleared along with the district.
    QCOMPARE(w.cell(2, 3), QString());
    QCOMPARE(w.cell(2, 4), QString());
    QCOMPARE(iCurCol, full ? 3 : 2);
    QCOMPARE(w.boxText(), full ? QString() : QStringLiteral("John"));
}

void TestDistrictBoxWindow::refusedKeysBeep_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("row");
    // Insert and F4 are refused on a data row. Up is refused on row 2, the first data row.
    QTest::newRow("Insert") << Qt::Key_Insert << 3;
    QTest::newRow("F4") << Qt::Key_F4 << 3;
    QTest::newRow("Up on row 2") << Qt::Key_Up << 2;
}

void TestDistrictBoxWindow::refusedKeysBeep()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, row);
    BoxesWorld w;
    // Two seeded rows make row 3 a data row, so only the key decides the outcome.
    QVERIFY(w.start({kRow2, kRow2}));
    w.moveTo(row, 3);
    w.key(key);
    QCOMPARE(w.beeps(), 1);
    QCOMPARE(lCurRow, row);
    QCOMPARE(iCurCol, 3);
    // A refused key must not load the character picker, and it leaves the box text unchanged.
    QVERIFY(!w.w.form->entryBoxes()->chrPickerLoaded());
    QCOMPARE(w.boxText(), QStringLiteral("Leeds,9b"));
}

void TestDistrictBoxWindow::pageKeysMove()
{
    BoxesWorld w;
    QList<QStringList> rows;
    // Forty rows give PageDown room to move more than one row.
    for (int i = 0; i < 40; ++i)
        rows << kRow2;
    QVERIFY(w.start(rows));
    w.moveTo(3, 3);
    w.key(Qt::Key_Up);
    QCOMPARE(lCurRow, 2);
    w.key(Qt::Key_PageDown);
    QVERIFY(lCurRow > 3);
    // After PageDown the grid scrolls so the current row is its top row.
    QCOMPARE(w.w.form->fgInput().TopRow(), lCurRow);
    w.key(Qt::Key_PageUp);
    QCOMPARE(lCurRow, 2);
}

void TestDistrictBoxWindow::lettersEmptyTheVolumeCell_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("mods");
    // A letter, a Ctrl or Alt letter and a space all empty the separate volume cell. The code
    // typed before no longer applies.
    QTest::newRow("Z") << Qt::Key_Z << Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("Ctrl+A") << Qt::Key_A << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Alt+B") << Qt::Key_B << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers(Qt::NoModifier);
}

void TestDistrictBoxWindow::lettersEmptyTheVolumeCell()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, mods);
    BoxesWorld w;
    w.project.setVolInDist(false);
    QStringList row2 = kRow2;
    row2[2] = QStringLiteral("Leeds");
    row2[3] = QStringLiteral("9b");
    QVERIFY(w.start({row2}));
    w.moveTo(2, 3);
    w.key(key, mods);
    QCOMPARE(w.cell(2, 4), QString());
}

void TestDistrictBoxWindow::refusedCharacters_data()
{
    QTest::addColumn<bool>("validate");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("beeps");
    // "!" is refused with one beep, while the letters around it are kept.
    QTest::newRow("punctuation refused") << true << "a!b"
                                         << "Ab" << 1;
    // A closing bracket without its opening one is refused.
    QTest::newRow(") without (") << true << "a)"
                                 << "A" << 1;
    QTest::newRow("] without [") << true << "a]"
                                 << "A" << 1;
    // A matched pair of brackets is accepted. The letter after "(" is not capitalised.
    QTest::newRow("brackets") << true << "a(b)"
                              << "A(b)" << 0;
    QTest::newRow("validation off: anything") << false << "a!)"
                                              << "A!)" << 0;
    QTest::newRow("accepted as typed") << true << "st. ann's & co/x:y"
                                       << "St. Ann's & Co/x:y" << 0;
}

void TestDistrictBoxWindow::refusedCharacters()
{
    QFETCH(bool, validate);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, beeps);
    BoxesWorld w;
    w.project.setVolInDist(false);
    QVERIFY(w.start());
    w.moveTo(2, 3);
    // The option is set after the box is open, so the check must read it as each key arrives.
    w.project.setDistValidate(validate);
    w.type(typed);
    QCOMPARE(w.cell(2, 3), expected);
    QCOMPARE(w.beeps(), beeps);
}

void TestDistrictBoxWindow::clickOnAPickEntry_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");
    // A click works both in the district box and in the forenames box.
    QTest::newRow("district") << 3 << "bar"
                              << "Barnsley,9c";
    QTest::newRow("forenames") << 2 << "john wil"
                               << "John Wilfred";
}

void TestDistrictBoxWindow::clickOnAPickEntry()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    BoxesWorld w;
    QVERIFY(w.start());
    w.moveTo(2, column);
    w.type(typed);
    QVERIFY(w.pick->isVisible());
    QTreeWidget* lv = w.pick->lvPick();
    // topLevelItem(1) is the second entry. The click lands on the centre of its rectangle in the
    // viewport.
    QTreeWidgetItem* second = lv->topLevelItem(1);
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, Qt::NoModifier, lv->visualItemRect(second).center());
    QCOMPARE(w.cell(2, column), cell);
    // The click fills the cell without moving to another column.
    QCOMPARE(iCurCol, column);
}

void TestDistrictBoxWindow::arrows()
{
    BoxesWorld w;
    w.project.setbDistGhost(true);
    QVERIFY(w.start({kRow2, kRow2}));
    w.moveTo(2, 3);
    w.key(Qt::Key_F9);
    w.type(QStringLiteral("bar"));
    // Example: "bar" shows the completion "net,3a".
    QCOMPARE(BoxesWorld::ghost(w.tbDistrict()), QStringLiteral("net,3a"));
    // Right takes one character of the completion into the entry.
    w.key(Qt::Key_Right);
    QCOMPARE(w.cell(2, 3), QStringLiteral("Barn"));
    QCOMPARE(BoxesWorld::ghost(w.tbDistrict()), QStringLiteral("et,3a"));
    QCOMPARE(w.tbDistrict()->SelStart(), 4);
    // Left moves the caret, and at the start the cell.
    w.key(Qt::Key_F9);
    w.type(QStringLiteral("leeds,9b"));
    // "leeds,9b" is 8 characters, so eight Left presses bring the caret to 0 without leaving the
    // cell. The ninth press moves to column 2.
    for (int i = 0; i < 8; ++i)
        w.key(Qt::Key_Left);
    QCOMPARE(iCurCol, 3);
    QCOMPARE(w.tbDistrict()->SelStart(), 0);
    w.key(Qt::Key_Left);
    QCOMPARE(iCurCol, 2);
    // Down checks the district and goes to the row below; with a modifier it is a scan key.
    w.moveTo(2, 3);
    // Shift+Down is taken as a scan key and does not change row.
    w.key(Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(lCurRow, 2);
    // Plain Down checks the district, finds it known and moves to row 3 in the same column, with
    // no prompt.
    w.key(Qt::Key_Down);
    QCOMPARE(lCurRow, 3);
    QCOMPARE(iCurCol, 3);
    QCOMPARE(w.w.prompts.prompts().size(), 0);
}

void TestDistrictBoxWindow::autoTabMovesOnAfterAPick()
{
    BoxesWorld w;
    QVERIFY(w.start());
    // autoTab is set after start(), so it is read when the pick is made.
    w.project.setAutoTab(true);
    w.moveTo(2, 3);
    w.type(QStringLiteral("bar"));
    // Pick 1 is "Barnet,3a"; with autoTab the box moves on at once, over the hidden column 4 to
    // column 5.
    w.type(QStringLiteral("1"));
    QCOMPARE(w.cell(2, 3), QStringLiteral("Barnet,3a"));
    QCOMPARE(iCurCol, 5);
}

void TestDistrictBoxWindow::shiftTabKeepsTheCase()
{
    BoxesWorld w;
    QVERIFY(w.start());
    w.moveTo(2, 3);
    w.type(QStringLiteral("bar"));
    // Shift is down for Shift+Tab: the entry taken from the pick list is cased as if it were not.
    w.w.platform.keyboard.shift = true;
    w.key(Qt::Key_Backtab, Qt::ShiftModifier);
    w.w.platform.keyboard.shift = false;
    QCOMPARE(w.cell(2, 3), QStringLiteral("Barnet,3a"));
    QCOMPARE(w.cell(2, 4), QStringLiteral("3a"));
    // Shift+Tab takes the pick and moves back to column 2.
    QCOMPARE(iCurCol, 2);
}

void TestDistrictBoxWindow::oversizedBoxShowsTrimmedTextWithoutCompletion()
{
    BoxesWorld w;
    w.project.setbDistGhost(true);
    w.project.setOverSize(true);
    // The seeded district has spaces around it to show that the box trims them.
    QVERIFY(w.start({{"SMITH", "John", "  Bar  ", "", "12"}}));
    w.moveTo(2, 3);
    // The box shows the trimmed text, but no completion appears until the text changes.
    QCOMPARE(w.boxText(), QStringLiteral("Bar"));
    QCOMPARE(BoxesWorld::ghost(w.tbDistrict()), QString());
    // An oversized box is at least as wide as its cell.
    QVERIFY(w.tbDistrict()->width() >= w.w.form->fgInput().CellRectPixels(2, 3).width());
    // Once the text changes the completion shows.
    w.key(Qt::Key_End);
    // Typing "n" after the caret is moved to the end changes the text, and then the completion
    // shows.
    w.type(QStringLiteral("n"));
    QCOMPARE(BoxesWorld::ghost(w.tbDistrict()), QStringLiteral("et,3a"));
}

QUILLO_TEST_CLASS(TestDistrictBoxWindow)
#include "tst_DistrictBoxWindow.moc"
