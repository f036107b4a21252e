/*
 * Drives the forename box of the real main window through BoxesWorld. Each test starts a world,
 * moves to row 2 column 2 (the first data row's forename cell), types or sends keys, and then
 * compares the box text, the grid cell, the beeps, the current column and the prompts raised.
 * Project options such as add-dot, period-space, ghost completion and IgnoreEnter are set on
 * w.project before start(). Answers to questions are queued on w.w.prompts before the key that
 * raises them, and the recorded prompts are checked afterwards.
 */
#include "BoxesWorld.h"
#include "DataEntryGlobals.h"
#include "GridControl.h"
#include "TestRegistry.h"

#include <QAction>
#include <QTest>

// The forename box through the real window: keys into tbForeName, the cell, the pick list, the questions.
class TestForenameBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filter_data();
    void filter();
    void picksByNumber_data();
    void picksByNumber();
    void dittoTakesOneWordPerZero();
    void zeroOnFirstRowBeeps();
    void periodAfterSpaceLandsBeforeIt_data();
    void periodAfterSpaceLandsBeforeIt();
    void periodOnLeaving_data();
    void periodOnLeaving();
    void completion_data();
    void completion();
    void tabAndEnterCommit_data();
    void tabAndEnterCommit();
    void shiftTabKeepsTheCase();
    void tabInEmptyBoxDittoes();
    void backspaceAtStart();
    void shiftF9ThenTabDittoesAgain();
    void homeStaysOnFailingCheck();
    void newNameQuestion_data();
    void newNameQuestion();
    void fillFromEmptyBoxRefused();
    void arrowsMoveCaretOrCell();
    void shiftAndCapsLock_data();
    void shiftAndCapsLock();
    void editMenuCommandsReachTheBox();
};

namespace {

// A single data row with surname SMITH and forenames John William, 12 characters long, which the
// caret and ditto tests rely on.
const QList<QStringList> kRows = {{"SMITH", "John William", "Leeds,9b", "", "12"}};

} // namespace

// Letters are re-cased at each word start, including after an apostrophe or hyphen, but not inside
// brackets. A closing bracket without its opener, a ? after a letter and refused punctuation are
// each dropped with a beep, and the misplaced ? also raises one message.
void TestForenameBox::filter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<int>("messages");
    QTest::newRow("letters re-cased") << "john"
                                      << "John" << 0 << 0;
    QTest::newRow("apostrophe and hyphen") << "o'neil-ann"
                                           << "O'Neil-Ann" << 0 << 0;
    QTest::newRow("round brackets") << "a(b)"
                                    << "A(b)" << 0 << 0;
    QTest::newRow(") without (") << "a)"
                                 << "A" << 1 << 0;
    QTest::newRow("square brackets") << "a[b]"
                                     << "A[b]" << 0 << 0;
    QTest::newRow("] without [") << "a]"
                                 << "A" << 1 << 0;
    QTest::newRow("? alone") << "?"
                             << "?" << 0 << 0;
    QTest::newRow("? after a letter") << "a?"
                                      << "A" << 1 << 1;
    QTest::newRow("digit after {") << "a{3}"
                                   << "A{3}" << 0 << 0;
    QTest::newRow("wildcards") << "j*_"
                               << "J*_" << 0 << 0;
    QTest::newRow("refused punctuation") << "a!;b"
                                         << "Ab" << 2 << 0;
}

void TestForenameBox::filter()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, beeps);
    QFETCH(int, messages);
    BoxesWorld w;
    QVERIFY(w.start());
    w.moveTo(2, 2);
    QCOMPARE(w.w.focus(), w.tbForeName());
    // One Ok is queued for each expected message before typing, and pending() being 0 afterwards
    // shows that every queued answer was used.
    for (int i = 0; i < messages; ++i)
        w.w.prompts.answer(Prompter::Ok);
    w.type(typed);
    QCOMPARE(w.boxText(), expected);
    QCOMPARE(w.cell(2, 2), expected);
    QCOMPARE(w.beeps(), beeps);
    QCOMPARE(w.w.prompts.pending(), 0);
}

// With 12 entries, typing 1 then 2 forms 12, a valid pick, so entry 12 replaces entry 1. With 11
// entries, 12 is out of range, so the 2 picks entry 2 as a further word after the space the first
// pick left.
void TestForenameBox::picksByNumber_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("12 entries: 1 then 2 takes entry 12") << 12 << true;
    QTest::newRow("11 entries: the 2 adds entry 2") << 11 << false;
}

void TestForenameBox::picksByNumber()
{
    QFETCH(int, rows);
    QFETCH(bool, replaced);
    BoxesWorld w;
    w.project.setPickRows(rows);
    QVERIFY(w.start());
    w.moveTo(2, 2);
    w.type(QStringLiteral("j"));
    // Typing j opens the pick list, and picks() reads the entries shown, as many as the project's
    // pick rows.
    const QStringList listed = w.picks();
    QCOMPARE(listed.size(), rows);
    w.type(QStringLiteral("1"));
    QCOMPARE(w.cell(2, 2), listed.at(0));
    // A pick leaves a trailing space in the box, but the cell holds the name without it.
    QCOMPARE(w.boxText(), listed.at(0) + QLatin1Char(' '));
    w.type(QStringLiteral("2"));
    const QString expected = replaced ? listed.at(11) : listed.at(0) + QLatin1Char(' ') + listed.at(1);
    QCOMPARE(w.cell(2, 2), expected);
    QCOMPARE(w.boxText(), expected + QLatin1Char(' '));
    QCOMPARE(w.beeps(), 0);
}

// Row 3 is a page break, so the ditto source for row 4 is row 2. Each 0 copies one more word from
// that row with a trailing space, and once every word is copied a further 0 changes nothing and
// does not beep.
void TestForenameBox::dittoTakesOneWordPerZero()
{
    BoxesWorld w;
    QVERIFY(w.start({{"SMITH", "John William", "Leeds,9b", "", "12"}, {"+PAGE,13"}, {"JONES"}}));
    w.moveTo(4, 2);
    w.type(QStringLiteral("0"));
    QCOMPARE(w.boxText(), QStringLiteral("John "));
    QCOMPARE(w.cell(4, 2), QStringLiteral("John "));
    w.type(QStringLiteral("0"));
    QCOMPARE(w.boxText(), QStringLiteral("John William "));
    w.type(QStringLiteral("0"));
    QCOMPARE(w.boxText(), QStringLiteral("John William "));
    QCOMPARE(w.beeps(), 0);
}

// The first data row has no row above to ditto from, so 0 beeps and the box stays empty.
void TestForenameBox::zeroOnFirstRowBeeps()
{
    BoxesWorld w;
    QVERIFY(w.start());
    w.moveTo(2, 2);
    w.type(QStringLiteral("0"));
    QCOMPARE(w.boxText(), QString());
    QCOMPARE(w.beeps(), 1);
}

// A period typed straight after a space is moved in front of that space, giving John. with the
// caret left between the period and the space.
void TestForenameBox::periodAfterSpaceLandsBeforeIt_data()
{
    QTest::addColumn<bool>("periodSpace");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain: the caret stays before the space") << false << "John.W ";
    // The space after the period is already there: no second one.
    QTest::newRow("space after period") << true << "John. W";
}

void TestForenameBox::periodAfterSpaceLandsBeforeIt()
{
    QFETCH(bool, periodSpace);
    QFETCH(QString, expected);
    BoxesWorld w;
    w.project.setPeriodSpace(periodSpace);
    QVERIFY(w.start());
    w.moveTo(2, 2);
    w.type(QStringLiteral("john ."));
    QCOMPARE(w.boxText(), QStringLiteral("John. "));
    // Without period-space the W goes in before the kept space, giving John.W followed by a
    // trailing space.
    w.type(QStringLiteral("w"));
    QCOMPARE(w.cell(2, 2), expected);
}

// These cases leave the cell after a single initial. Add-dot appends a period, and period-space
// adds a space after a period, whether typed or added; with period-space alone and no period,
// nothing is added.
void TestForenameBox::periodOnLeaving_data()
{
    QTest::addColumn<bool>("addDot");
    QTest::addColumn<bool>("periodSpace");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("both, an initial") << true << true << "j"
                                      << "J. ";
    QTest::newRow("space only, typed period") << false << true << "j."
                                              << "J. ";
    QTest::newRow("space only, no period") << false << true << "j"
                                           << "J";
    QTest::newRow("dot only") << true << false << "j"
                              << "J.";
    QTest::newRow("neither") << false << false << "j"
                             << "J";
}

void TestForenameBox::periodOnLeaving()
{
    QFETCH(bool, addDot);
    QFETCH(bool, periodSpace);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    BoxesWorld w;
    w.project.setAddDot(addDot);
    w.project.setPeriodSpace(periodSpace);
    w.project.setForenameWarning(false);
    QVERIFY(w.start());
    w.moveTo(2, 2);
    w.type(typed);
    // Moving to column 1 commits the box, and with the forename warning off no question interrupts
    // the move.
    w.moveTo(2, 1);
    QCOMPARE(w.cell(2, 2), stored);
    QCOMPARE(iCurCol, 1);
}

// The ghost is the rest of a matching forename entry for the last word typed. None is shown when
// the option is off, after a space, when the word holds a wildcard, or when the word is longer
// than the entry it would complete.
void TestForenameBox::completion_data()
{
    QTest::addColumn<bool>("ghostOn");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("ghost");
    QTest::newRow("rest of the first match") << true << "wil"
                                             << "bur";
    QTest::newRow("second word") << true << "john wil"
                                 << "bur";
    QTest::newRow("option off") << false << "wil"
                                << "";
    QTest::newRow("after a space") << true << "john "
                                   << "";
    QTest::newRow("wildcard in the word") << true << "w*l"
                                          << "";
    QTest::newRow("longer than the first entry") << true << "wilburx"
                                                 << "";
}

void TestForenameBox::completion()
{
    QFETCH(bool, ghostOn);
    QFETCH(QString, typed);
    QFETCH(QString, ghost);
    BoxesWorld w;
    w.project.setbForeGhost(ghostOn);
    QVERIFY(w.start());
    w.moveTo(2, 2);
    w.type(typed);
    QCOMPARE(BoxesWorld::ghost(w.tbForeName()), ghost);
    // The cell holds only what was typed.
    QCOMPARE(w.cell(2, 2), w.forenameBox().RealText());
    // The box re-cases as it goes, so the real text may differ from what was typed only in case.
    QCOMPARE(w.forenameBox().RealText().toUpper(), typed.toUpper());
}

// Tab and Enter both take the completion into the cell and move on to the district column. With
// IgnoreEnter, Return and keypad Enter still move on but drop the completion, keeping only the
// typed Wil.
void TestForenameBox::tabAndEnterCommit_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("ignoreEnter");
    QTest::addColumn<QString>("stored");
    QTest::newRow("Tab takes the completion") << Qt::Key_Tab << false << "Wilbur";
    QTest::newRow("Enter takes the completion") << Qt::Key_Return << false << "Wilbur";
    QTest::newRow("Tab with IgnoreEnter") << Qt::Key_Tab << true << "Wilbur";
    QTest::newRow("Enter with IgnoreEnter drops it") << Qt::Key_Return << true << "Wil";
    QTest::newRow("keypad Enter") << Qt::Key_Enter << true << "Wil";
}

void TestForenameBox::tabAndEnterCommit()
{
    QFETCH(Qt::Key, key);
    QFETCH(bool, ignoreEnter);
    QFETCH(QString, stored);
    BoxesWorld w;
    w.project.setbForeGhost(true);
    w.project.setIgnoreEnter(ignoreEnter);
    w.project.setForenameWarning(false);
    QVERIFY(w.start());
    w.moveTo(2, 2);
    w.type(QStringLiteral("wil"));
    w.key(key);
    QCOMPARE(w.cell(2, 2), stored);
    QCOMPARE(iCurCol, 3);
    QCOMPARE(w.w.focus(), w.tbDistrict());
    QCOMPARE(w.beeps(), 0);
}

void TestForenameBox::shiftTabKeepsTheCase()
{
    BoxesWorld w;
    w.project.setbForeGhost(true);
    w.project.setForenameWarning(false);
    QVERIFY(w.start());
    w.moveTo(2, 2);
    w.type(QStringLiteral("wil"));
    // Shift is down for the key: the completion taken in is still name-cased.
    w.w.platform.keyboard.shift = true;
    // Backtab goes back to column 1 and still commits the completion.
    w.key(Qt::Key_Backtab, Qt::ShiftModifier);
    w.w.platform.keyboard.shift = false;
    QCOMPARE(w.cell(2, 2), QStringLiteral("Wilbur"));
    QCOMPARE(iCurCol, 1);
}

void TestForenameBox::tabInEmptyBoxDittoes()
{
    BoxesWorld w;
    w.project.setForenameWarning(false);
    // Row 2 has a surname only, row 3 holds Ann, row 4 is a page break and row 5 is the row
    // tested. Tab in an empty box dittoes the whole forename from the nearest data row above and
    // moves to column 3.
    QVERIFY(w.start({{"SMITH"}, {"BROWN", "Ann"}, {"+PAGE,13"}, {"JONES"}}));
    w.moveTo(2, 2);
    w.key(Qt::Key_Tab); // the first data row has nothing above it
    QCOMPARE(w.cell(2, 2), QString());
    QCOMPARE(iCurCol, 3);
    w.moveTo(5, 2);
    w.key(Qt::Key_Tab); // the page break is skipped
    QCOMPARE(w.cell(5, 2), QStringLiteral("Ann"));
    QCOMPARE(iCurCol, 3);
}

// With the caret at 0, the first Backspace clears the box and the cell but stays in column 2. A
// second Backspace, now in an empty box, moves back to column 1 and focuses rtb1.
void TestForenameBox::backspaceAtStart()
{
    BoxesWorld w;
    w.project.setForenameWarning(false);
    QVERIFY(w.start(kRows));
    w.moveTo(2, 2);
    w.w.form->tbForeName()->setSelStart(0);
    w.key(Qt::Key_Backspace);
    QCOMPARE(w.boxText(), QString());
    QCOMPARE(w.cell(2, 2), QString());
    QCOMPARE(iCurCol, 2);
    w.key(Qt::Key_Backspace);
    QCOMPARE(iCurCol, 1);
    QCOMPARE(w.w.focus(), w.rtb1());
}

// Shift+F9 empties the box without changing the cell. The Tab that follows, in an empty box,
// dittoes John William from row 2 over Mary.
void TestForenameBox::shiftF9ThenTabDittoesAgain()
{
    BoxesWorld w;
    w.project.setForenameWarning(false);
    QVERIFY(w.start({kRows.first(), {"JONES", "Mary"}}));
    w.moveTo(3, 2);
    w.key(Qt::Key_F9, Qt::ShiftModifier);
    QCOMPARE(w.boxText(), QString());
    QCOMPARE(w.cell(3, 2), QStringLiteral("Mary")); // the cell keeps its text
    w.key(Qt::Key_Tab);
    QCOMPARE(w.cell(3, 2), QStringLiteral("John William"));
    QCOMPARE(iCurCol, 3);
}

void TestForenameBox::homeStaysOnFailingCheck()
{
    BoxesWorld w;
    QVERIFY(w.start());
    w.moveTo(2, 2);
    w.type(QStringLiteral("zebedeex"));
    // The unknown name raises the new-name question when Home tries to leave. Cancel fails the
    // check and keeps the box shown in column 2.
    w.w.prompts.answer(Prompter::Cancel);
    w.key(Qt::Key_Home);
    QCOMPARE(iCurCol, 2);
    QVERIFY(!w.tbForeName()->isHidden());
    QCOMPARE(w.w.prompts.prompts().size(), 1);
    // No: the check passes and the cell left is not asked about again.
    w.w.prompts.answer(Prompter::No);
    w.key(Qt::Key_Home);
    QCOMPARE(iCurCol, 1);
    QVERIFY(w.tbForeName()->isHidden());
    QCOMPARE(w.w.prompts.prompts().size(), 2);
}

// Yes and No both pass the check, but only Yes adds the name to the forenames list, and Cancel
// fails it. The question beeps once whatever the answer, and the cell keeps the re-cased text in
// every case.
void TestForenameBox::newNameQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<bool>("learnt");
    QTest::newRow("Yes adds the name") << int(Prompter::Yes) << true << true;
    QTest::newRow("No goes on") << int(Prompter::No) << true << false;
    QTest::newRow("Cancel fails the check") << int(Prompter::Cancel) << false << false;
}

void TestForenameBox::newNameQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, passed);
    QFETCH(bool, learnt);
    BoxesWorld w;
    QVERIFY(w.start());
    w.moveTo(2, 2);
    // Only the second word is unknown, so the question names Zebedeex alone.
    w.type(QStringLiteral("john zebedeex"));
    w.w.prompts.answer(answer);
    w.key(Qt::Key_Tab);
    const auto& p = w.w.prompts.prompts();
    QCOMPARE(p.size(), 1);
    QCOMPARE(p.first().text,
             QStringLiteral("Zebedeex is a new Forename - Do you want to add it to your Forenames file?"));
    QCOMPARE(p.first().title, QStringLiteral("Quillo - New Name"));
    QCOMPARE(p.first().style, Prompter::YesNoCancel | Prompter::Question | Prompter::DefaultButton2);
    QCOMPARE(w.forenames->TestForName(QStringLiteral("Zebedeex")), learnt);
    QCOMPARE(w.beeps(), 1);
    // The cell-entry step reports a failed check and goes on.
    QCOMPARE(lLastValidate, passed ? 3 : 2);
    QCOMPARE(w.cell(2, 2), QStringLiteral("John Zebedeex"));
}

// Shift+F9 empties the box, then Insert asks to fill from it. The refusal is a single Exclamation
// message, and focus stays in the forename box.
void TestForenameBox::fillFromEmptyBoxRefused()
{
    BoxesWorld w;
    QVERIFY(w.start(kRows));
    w.moveTo(2, 2);
    w.key(Qt::Key_F9, Qt::ShiftModifier);
    w.w.prompts.answer(Prompter::Ok);
    w.key(Qt::Key_Insert);
    QCOMPARE(w.w.prompts.texts(),
             QStringList{QStringLiteral("You can't fill with an empty field - type something first")});
    QCOMPARE(w.w.prompts.prompts().first().title, QStringLiteral("Quillo - Invalid Fill"));
    QCOMPARE(w.w.prompts.prompts().first().style, int(Prompter::Exclamation));
    QCOMPARE(w.w.focus(), w.tbForeName());
}

// Entering the cell puts the caret after the 12 characters of John William. Left moves only the
// caret, the first Right returns to the end and the second leaves for column 3. Down moves to the
// next row and keeps the forename column.
void TestForenameBox::arrowsMoveCaretOrCell()
{
    BoxesWorld w;
    w.project.setForenameWarning(false);
    QVERIFY(w.start(kRows));
    w.moveTo(2, 2);
    QCOMPARE(w.tbForeName()->SelStart(), 12);
    w.key(Qt::Key_Left);
    QCOMPARE(w.tbForeName()->SelStart(), 11);
    QCOMPARE(iCurCol, 2);
    w.key(Qt::Key_Right);
    w.key(Qt::Key_Right);
    QCOMPARE(iCurCol, 3);
    w.moveTo(2, 2);
    w.key(Qt::Key_Down);
    QCOMPARE(lCurRow, 3);
    QCOMPARE(iCurCol, 2);
}

// Shift on a letter gives the opposite of the case name-casing would give it. With Caps Lock every
// letter is upper case unless typed with Shift.
void TestForenameBox::shiftAndCapsLock_data()
{
    QTest::addColumn<bool>("capsLock");
    QTest::addColumn<int>("shifted"); // the letter typed with Shift, -1 for none
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << false << -1 << "John";
    QTest::newRow("Shift on the first letter") << false << 0 << "john";
    QTest::newRow("Shift on the last letter") << false << 3 << "JohN";
    QTest::newRow("Caps Lock") << true << -1 << "JOHN";
    QTest::newRow("Caps Lock and Shift") << true << 1 << "JoHN";
}

void TestForenameBox::shiftAndCapsLock()
{
    QFETCH(bool, capsLock);
    QFETCH(int, shifted);
    QFETCH(QString, expected);
    BoxesWorld w;
    QVERIFY(w.start());
    w.moveTo(2, 2);
    // Caps Lock is set on the world's platform keyboard state, since the key clicks below carry
    // only the Shift modifier.
    w.w.platform.keyboard.capsLock = capsLock;
    const QString letters = QStringLiteral("john");
    for (int i = 0; i < letters.size(); ++i) {
        // Each letter is sent as its own key code, Qt::Key_A plus the letter's offset from a, with
        // Shift only at the chosen index.
        QTest::keyClick(w.w.focus(), Qt::Key(Qt::Key_A + (letters.at(i).unicode() - 'a')),
                        i == shifted ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QCOMPARE(w.cell(2, 2), expected);
}

// The Edit menu actions act on the box: upper case, then proper case, then delete word, which
// removes the last word Wil and keeps the space before it.
void TestForenameBox::editMenuCommandsReachTheBox()
{
    BoxesWorld w;
    QVERIFY(w.start());
    w.moveTo(2, 2);
    w.type(QStringLiteral("john wil"));
    w.w.form->menuItem(QStringLiteral("mnuUppercase"))->trigger();
    QCOMPARE(w.boxText(), QStringLiteral("JOHN WIL"));
    w.w.form->menuItem(QStringLiteral("mnuProperCase"))->trigger();
    QCOMPARE(w.boxText(), QStringLiteral("John Wil"));
    w.w.form->menuItem(QStringLiteral("mnuDelWord"))->trigger();
    QCOMPARE(w.cell(2, 2), QStringLiteral("John "));
}

QUILLO_TEST_CLASS(TestForenameBox)
#include "tst_ForenameBox.moc"
