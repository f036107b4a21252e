/*
 * Tests frmCopyPaste, a window holding nine paste items, and frmChrPicker, a table of special
 * characters, using the real windows and entry boxes set up by BoxesWorld. Copy/paste tests cover
 * the stored quoted form of the list, editing an item through an input prompt, where the window is
 * placed and sized, and pasting an item into the open box. Character-table tests cover which of
 * codes 192 to 255 are enabled, inserting by double-click, showing again with F4, and keeping a
 * resized size. Stored sizes and positions are in units fifteen times the pixel size: for example
 * CPWidth equals the width in pixels times 15.
 */
#include "BoxesWorld.h"
#include "DataEntryGlobals.h"
#include "GridControl.h"
#include "TestRegistry.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QTest>

// The copy/paste list and the special-character table with the real windows and boxes.
class TestCopyPasteAndChars : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedFormRoundTrip_data();
    void storedFormRoundTrip();
    void defaultItemsAreSingleSpaces();
    void itemNumbersOutsideOneToNine();
    void editingAnItem_data();
    void editingAnItem();
    void quotesAreRemovedWithAMessage();
    void editedListReachesTheSettings();
    void windowKeepsItsHeightAndIsNeverMaximised();
    void storedPlaceIsUsed();
    void neverPlacedAboveTheScreen();
    void withoutAStoredPlaceClearOfTheMenus();
    void pasteItemIntoTheOpenBox_data();
    void pasteItemIntoTheOpenBox();
    void optionShowsAndHidesTheWindow();

    void unusedCodesAreDisabled();
    void doubleClickInsertsAtTheCaret();
    void doubleClickIntoForenames();
    void nothingWithTheDistrictBoxOpen();
    void closedThenF4ShowsItAgain();
    void sizeRestoredInANewRun();
    void storedSizeStaysWithin16Bits();
    void pressShowsTheCharacterMagnified();
};

namespace {

// Clicks the centre of the item's rectangle. That rectangle is in viewport coordinates, so the
// click goes to the viewport, not the list widget.
void clickLine(QListWidget* list, int index)
{
    QListWidgetItem* item = list->item(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
}

void doubleClick(QLineEdit* box)
{
    QTest::mouseDClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
}

} // namespace

void TestCopyPasteAndChars::storedFormRoundTrip_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("items");
    // Quoted parts keep their commas and outer spaces. A short list pads out to nine empty items,
    // and parts after the ninth are dropped.
    QTest::newRow("quoted with commas and outer spaces")
        << R"("a, b"," c ","","d","","","","","x")"
        << QStringList{"a, b", " c ", "", "d", "", "", "", "", "x"};
    QTest::newRow("fewer parts give empty items")
        << R"("one","two")" << QStringList{"one", "two", "", "", "", "", "", "", ""};
    QTest::newRow("parts after the ninth ignored")
        << R"("1","2","3","4","5","6","7","8","9","10")"
        << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
}

// The list is emptied between writing and reading back, so the second read cannot pass on leftover
// items. The list line shows "n. " before each item.
void TestCopyPasteAndChars::storedFormRoundTrip()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, items);
    BoxesWorld w;
    frmCopyPaste& cp = w.boxes->copyPaste();
    cp.FillList(stored);
    QStringList got;
    for (int n = 1; n <= 9; ++n)
        got << cp.GetItem(n);
    QCOMPARE(got, items);
    // Stored and read back, each item is the same.
    const QString list = cp.GetList();
    cp.FillList(QString());
    cp.FillList(list);
    QStringList again;
    for (int n = 1; n <= 9; ++n)
        again << cp.GetItem(n);
    QCOMPARE(again, items);
    QCOMPARE(cp.List1()->count(), 9);
    QCOMPARE(cp.List1()->item(0)->text(), QStringLiteral("1. ") + items.first());
}

// Each default item is one space, so the line shows the "1. " prefix followed by that space.
void TestCopyPasteAndChars::defaultItemsAreSingleSpaces()
{
    BoxesWorld w;
    frmCopyPaste& cp = w.boxes->copyPaste();
    for (int n = 1; n <= 9; ++n) {
        QCOMPARE(cp.GetItem(n), QStringLiteral(" "));
        QCOMPARE(cp.List1()->item(n - 1)->text(), QString::number(n) + QStringLiteral(".  "));
    }
    QCOMPARE(cp.GetList(), QStringLiteral(R"(" "," "," "," "," "," "," "," "," ")"));
}

// Item numbers are 1 to 9; 0 and 10 give an empty string.
void TestCopyPasteAndChars::itemNumbersOutsideOneToNine()
{
    BoxesWorld w;
    w.boxes->copyPaste().FillList(R"("a","b","c","d","e","f","g","h","i")");
    QCOMPARE(w.boxes->copyPaste().GetItem(0), QString());
    QCOMPARE(w.boxes->copyPaste().GetItem(10), QString());
    QCOMPARE(w.boxes->copyPaste().GetItem(9), QStringLiteral("i"));
}

void TestCopyPasteAndChars::editingAnItem_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("changed");
    QTest::newRow("Cancel keeps the item") << true << QString() << "old" << false;
    QTest::newRow("an empty answer empties it") << false << QString() << "" << true;
    QTest::newRow("a new text") << false << "St. Mary's, Leeds"
                                << "St. Mary's, Leeds" << true;
}

// The reply is scripted before the click because clicking a line opens the input prompt at once.
// Clicking the line at index 2 edits item 3, and the prompt shows the old text as its default.
// DataSaved clears the change flag, so AnyChange is true only when the item really changed. Cancel
// keeps the text, while an empty answer empties the item.
void TestCopyPasteAndChars::editingAnItem()
{
    QFETCH(bool, cancel);
    QFETCH(QString, answer);
    QFETCH(QString, item);
    QFETCH(bool, changed);
    BoxesWorld w;
    QVERIFY(w.start());
    frmCopyPaste& cp = w.boxes->copyPaste();
    cp.FillList(R"("","","old")");
    cp.show();
    w.w.monitor->DataSaved();
    if (cancel)
        w.w.prompts.cancelInput();
    else
        w.w.prompts.answerInput(answer);
    clickLine(cp.List1(), 2);
    QCOMPARE(
        w.w.prompts.texts(),
        QStringList{QStringLiteral("Enter the new text for item #3\nYou can paste this text anywhere on the "
                                   "input form\nby pressing the Ctrl key and number 3")});
    QCOMPARE(w.w.prompts.prompts().first().title, QStringLiteral("Quillo"));
    QCOMPARE(w.w.prompts.inputs().first().defaultText, QStringLiteral("old"));
    QCOMPARE(w.w.prompts.inputs().first().helpTopic, 5242);
    QCOMPARE(cp.GetItem(3), item);
    QCOMPARE(w.w.monitor->AnyChange(), changed);
    // The focus goes back to the entry box in either case.
    QCOMPARE(QApplication::focusWidget(), w.rtb1());
}

// Two replies are queued: the text for the input prompt, then Ok for the information message that
// follows.
void TestCopyPasteAndChars::quotesAreRemovedWithAMessage()
{
    BoxesWorld w;
    QVERIFY(w.start());
    frmCopyPaste& cp = w.boxes->copyPaste();
    cp.show();
    w.w.prompts.answerInput(QStringLiteral(R"(say "hi")")).answer(Prompter::Ok);
    clickLine(cp.List1(), 0);
    QCOMPARE(cp.GetItem(1), QStringLiteral("say hi"));
    QCOMPARE(w.w.prompts.texts().last(), QStringLiteral("Double-Quote removed from string"));
    QCOMPARE(w.w.prompts.prompts().last().style, int(Prompter::Information));
}

// SetRegistryValues writes the list to PasteList with all nine items quoted, padding the missing
// ones with "".
void TestCopyPasteAndChars::editedListReachesTheSettings()
{
    BoxesWorld w;
    QVERIFY(w.start());
    w.boxes->copyPaste().FillList(R"("Leeds,9b"," x ")");
    w.project.setCopyPaste(true);
    w.project.SetRegistryValues();
    QCOMPARE(w.project.PasteList(), QStringLiteral(R"("Leeds,9b"," x ","","","","","","","")"));
}

// The height is 2460 / 15 = 164 pixels. A resize may change the width but not the height, and a
// request to maximise is undone. QTRY is used because the undo happens after the event loop runs.
// The window also has no close, minimise or maximise buttons.
void TestCopyPasteAndChars::windowKeepsItsHeightAndIsNeverMaximised()
{
    BoxesWorld w;
    frmCopyPaste& cp = w.boxes->copyPaste();
    cp.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cp));
    const int height = 2460 / 15;
    QCOMPARE(cp.height(), height);
    cp.resize(cp.width() + 40, height + 100);
    QCOMPARE(cp.height(), height);
    cp.showMaximized();
    QTRY_VERIFY(!cp.isMaximized());
    QCOMPARE(cp.height(), height);
    QVERIFY(!(cp.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(cp.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(cp.windowFlags() & Qt::WindowMinimizeButtonHint));
    QCOMPARE(cp.windowTitle(), QStringLiteral("Copy/Paste"));
    QCOMPARE(cp.parentWidget(), w.w.form.get());
}

// Stored position and width come back unchanged through Left, Top and Width.
void TestCopyPasteAndChars::storedPlaceIsUsed()
{
    BoxesWorld w;
    w.project.setPasteX(1500);
    w.project.setPasteY(3000);
    w.project.setPasteW(4500);
    frmCopyPaste cp(w.project, &w.t, w.w.form.get());
    QCOMPARE(cp.Left(), 1500.0);
    QCOMPARE(cp.Top(), 3000.0);
    QCOMPARE(cp.Width(), 4500.0);
}

// A window whose title bar lies above the screen can be neither moved nor closed by the user.
void TestCopyPasteAndChars::neverPlacedAboveTheScreen()
{
    // A stored top of -300 is raised to 0. In the second world the main window is moved to y =
    // -20, and the window shown next to it must still have its frame top at 0 or below the screen
    // top.
    BoxesWorld w;
    w.project.setPasteX(1500);
    w.project.setPasteY(-300);
    w.project.setPasteW(2000);
    frmCopyPaste stored(w.project, &w.t, w.w.form.get());
    QCOMPARE(stored.Top(), 0.0);

    BoxesWorld beside;
    beside.project.setCopyPaste(true);
    QVERIFY(beside.start());
    beside.w.form->move(0, -20);
    beside.boxes->ShowCopyPaste();
    frmCopyPaste& cp = beside.boxes->copyPaste();
    QVERIFY(cp.isVisible());
    QVERIFY(cp.frameGeometry().top() >= 0);
}

// Left and Top of -1 mean no stored place, and 500 is the starting width. Once shown, the window
// lies clear of the menu bar and Left is no longer negative.
void TestCopyPasteAndChars::withoutAStoredPlaceClearOfTheMenus()
{
    BoxesWorld w;
    w.project.setCopyPaste(true);
    frmCopyPaste& cp = w.boxes->copyPaste();
    // Never shown: the stored "no place" stays.
    QCOMPARE(cp.Left(), -1.0);
    QCOMPARE(cp.Top(), -1.0);
    QCOMPARE(cp.Width(), 500.0);
    QVERIFY(w.start());
    w.boxes->ShowCopyPaste();
    QVERIFY(cp.isVisible());
    QMenuBar* bar = w.w.form->menuBar();
    const QRect menus(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    QVERIFY(!cp.frameGeometry().intersects(menus));
    QVERIFY(cp.Left() >= 0);
}

// Items 1 to 4 are ITH, mary ann, leeds,9b and walter, and item 9 is a single space. In surnames
// the item is appended, so sm + ITH gives SMITH under upper case, and a blank item adds a space.
// In forenames, an item containing a space replaces the whole cell, while a one-word item replaces
// only the last word: john w becomes John Walter. In the district box the item replaces what was
// typed. A blank item leaves the typed text, with only its usual capitalising, as in Jo and Lee.
void TestCopyPasteAndChars::pasteItemIntoTheOpenBox_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");
    QTest::newRow("surname") << 1 << 1 << "sm"
                             << "SMITH";
    QTest::newRow("surname, a blank item adds a space") << 1 << 9 << "sm"
                                                        << "SM ";
    QTest::newRow("forenames, a text with a space replaces all") << 2 << 2 << "john "
                                                                 << "Mary Ann";
    QTest::newRow("forenames, one name replaces the word") << 2 << 4 << "john w"
                                                           << "John Walter";
    QTest::newRow("forenames, a blank item changes nothing") << 2 << 9 << "jo"
                                                             << "Jo";
    QTest::newRow("district") << 3 << 3 << "x"
                              << "Leeds,9b";
    QTest::newRow("district, a blank item changes nothing") << 3 << 9 << "lee"
                                                            << "Lee";
}

void TestCopyPasteAndChars::pasteItemIntoTheOpenBox()
{
    QFETCH(int, column);
    QFETCH(int, item);
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    BoxesWorld w;
    w.project.setSurnameCase(QStringLiteral("U"));
    QVERIFY(w.start());
    w.boxes->copyPaste().FillList(R"("ITH","mary ann","leeds,9b","walter"," "," "," "," "," ")");
    w.moveTo(2, column);
    w.type(typed);
    w.boxes->PasteItem(item);
    QCOMPARE(w.cell(2, column), cell);
    // Pasting leaves the current column where it was.
    QCOMPARE(iCurCol, column);
}

// Each trigger flips the project's CopyPaste option and the window's visibility together. Focus
// returns to the entry box after showing.
void TestCopyPasteAndChars::optionShowsAndHidesTheWindow()
{
    BoxesWorld w;
    w.project.setCopyPaste(false);
    QVERIFY(w.start());
    QAction* item = w.w.form->menuItem(QStringLiteral("mnuShowCopyPaste"));
    QVERIFY(item);
    item->trigger();
    QVERIFY(w.project.CopyPaste());
    QVERIFY(w.boxes->copyPaste().isVisible());
    QCOMPARE(QApplication::focusWidget(), w.rtb1());
    item->trigger();
    QVERIFY(!w.project.CopyPaste());
    QVERIFY(!w.boxes->copyPaste().isVisible());
}

// Boxes 0 to 63 stand for codes 192 to 255. The six listed codes are disabled and empty, as are
// boxes 64 to 70, and box 70 is also hidden.
void TestCopyPasteAndChars::unusedCodesAreDisabled()
{
    BoxesWorld w;
    frmChrPicker& table = w.boxes->chrPicker();
    const QList<int> unused = {208, 215, 222, 240, 247, 254};
    for (int code = 192; code <= 255; ++code) {
        QLineEdit* box = table.tbChr(code - 192);
        if (unused.contains(code)) {
            QVERIFY2(!box->isEnabled() && box->text().isEmpty(), qPrintable(QString::number(code)));
        } else {
            QVERIFY(box->isEnabled());
            QCOMPARE(box->text(), QString(QChar(char16_t(code))));
        }
    }
    for (int i = 64; i <= 70; ++i)
        QVERIFY(!table.tbChr(i)->isEnabled() && table.tbChr(i)->text().isEmpty());
    QVERIFY(table.tbChr(70)->isHidden());
    QCOMPARE(table.tbChr(233 - 192)->text(), QStringLiteral("é"));
    QCOMPARE(table.windowTitle(), QStringLiteral("Quillo - Special Characters"));
    // A tool window owned by the main window, without minimise or maximise buttons.
    QCOMPARE(table.parentWidget(), w.w.form.get());
    QVERIFY(table.windowFlags() & Qt::Tool);
    QVERIFY(!(table.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
}

// Mixed surname case turns the typed bronte into Bronte. With the caret after the fifth character,
// the inserted character goes before the final e. The table then hides and focus returns to the
// entry box.
void TestCopyPasteAndChars::doubleClickInsertsAtTheCaret()
{
    BoxesWorld w;
    w.project.setSurnameCase(QStringLiteral("M"));
    QVERIFY(w.start());
    w.type(QStringLiteral("bronte"));
    w.rtb1()->setSelStart(5);
    w.key(Qt::Key_F4);
    frmChrPicker& table = w.boxes->chrPicker();
    QVERIFY(table.isVisible());
    doubleClick(table.tbChr(235 - 192)); // ë
    QCOMPARE(w.cell(2, 1), QStringLiteral("Brontëe"));
    QCOMPARE(w.rtb1()->SelStart(), 7);
    QVERIFY(!table.isVisible());
    QCOMPARE(QApplication::focusWidget(), w.rtb1());
}

// The character is appended to the forename being typed, and the name keeps its capital letter.
void TestCopyPasteAndChars::doubleClickIntoForenames()
{
    BoxesWorld w;
    QVERIFY(w.start());
    w.moveTo(2, 2);
    w.type(QStringLiteral("ren"));
    w.key(Qt::Key_F4);
    frmChrPicker& table = w.boxes->chrPicker();
    QVERIFY(table.isVisible());
    doubleClick(table.tbChr(233 - 192)); // é
    QCOMPARE(w.cell(2, 2), QStringLiteral("René"));
    QVERIFY(!table.isVisible());
}

// Wakeup shows the table without F4. While the district box is in use, a double-click changes
// nothing and the table stays open.
void TestCopyPasteAndChars::nothingWithTheDistrictBoxOpen()
{
    BoxesWorld w;
    QVERIFY(w.start());
    w.moveTo(2, 3);
    w.type(QStringLiteral("leeds"));
    frmChrPicker& table = w.boxes->chrPicker();
    table.Wakeup();
    doubleClick(table.tbChr(233 - 192));
    QCOMPARE(w.cell(2, 3), QStringLiteral("Leeds"));
    QVERIFY(table.isVisible());
}

// Closing only hides the table. F4 shows the same object again, with its size and contents
// unchanged.
void TestCopyPasteAndChars::closedThenF4ShowsItAgain()
{
    BoxesWorld w;
    QVERIFY(w.start());
    w.key(Qt::Key_F4);
    frmChrPicker& table = w.boxes->chrPicker();
    QVERIFY(table.isVisible());
    const QSize size = table.size();
    table.close(); // the close button only hides it
    QVERIFY(!table.isVisible());
    w.rtb1()->setFocus();
    w.key(Qt::Key_F4);
    QVERIFY(table.isVisible());
    QCOMPARE(&table, &w.boxes->chrPicker());
    QCOMPARE(table.size(), size);
    QCOMPARE(table.tbChr(0)->text(), QStringLiteral("À"));
}

// Resizing stores each side in pixels times 15, enlarges the box fonts and spreads the boxes
// across the new width. A picker built later from the same project takes the stored size and lays
// its boxes out the same way.
void TestCopyPasteAndChars::sizeRestoredInANewRun()
{
    BoxesWorld w;
    frmChrPicker& table = w.boxes->chrPicker();
    table.show();
    const int fontBefore = table.tbChr(0)->font().pointSize();
    table.resize(table.width() * 2, table.height() * 2);
    QCOMPARE(w.project.CPWidth(), table.width() * 15);
    QCOMPARE(w.project.CPHeight(), table.height() * 15);
    QVERIFY(table.tbChr(0)->font().pointSizeF() > fontBefore);
    QVERIFY(table.tbChr(69)->geometry().right() > table.width() / 2);
    // The next run takes the stored size and scales the boxes to it.
    frmChrPicker next(w.project, w.rtb1(), &w.forenameBox());
    QCOMPARE(next.size(), table.size());
    QCOMPARE(next.tbChr(69)->geometry(), table.tbChr(69)->geometry());
}

// Stored sizes are clamped to the range 0 to 32767.
void TestCopyPasteAndChars::storedSizeStaysWithin16Bits()
{
    BoxesWorld w;
    w.project.setCPWidth(40000);
    w.project.setCPHeight(-5);
    QCOMPARE(w.project.CPWidth(), 32767);
    QCOMPARE(w.project.CPHeight(), 0);
}

// The enlarged character shows only while the mouse button is held down on an enabled box. A
// disabled box shows nothing when pressed.
void TestCopyPasteAndChars::pressShowsTheCharacterMagnified()
{
    BoxesWorld w;
    frmChrPicker& table = w.boxes->chrPicker();
    table.show();
    QLineEdit* box = table.tbChr(199 - 192); // Ç
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    QVERIFY(table.frmBigChr()->isVisible());
    QCOMPARE(table.lbBig()->text(), QStringLiteral("Ç"));
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    QVERIFY(!table.frmBigChr()->isVisible());
    // A disabled box shows nothing.
    QLineEdit* unused = table.tbChr(208 - 192);
    QTest::mousePress(unused, Qt::LeftButton, Qt::NoModifier, unused->rect().center());
    QVERIFY(!table.frmBigChr()->isVisible());
}

QUILLO_TEST_CLASS(TestCopyPasteAndChars)
#include "tst_CopyPasteAndChars.moc"
