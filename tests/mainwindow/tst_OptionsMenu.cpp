/*
 * Drives the main window's option switches through an OptionsWorld, whose settings image is
 * emptied when it is built and again when it is destroyed. Each test starts the world with kRows
 * or with no rows, then clicks a menu action or sends a key. It then checks the project's getter,
 * the menu check marks, the prompts the scripted prompter collected and the settings image read
 * back through imageValue. Any question a click raises must be answered with w.prompts.answer
 * before the click, because the answer is queued ahead of the prompt that uses it.
 */
#include "DataEntryGlobals.h"
#include "EditTestSupport.h"
#include "EntryTextBox.h"
#include "ListServices.h"
#include "OptionItems.h"
#include "TestRegistry.h"
#include "mdINIBas.h"

#include <QFile>
#include <QTest>

using namespace EditTest;

// The Options and Formatting menus and Shift+F1 through the real window: each switch's setting, check mark
// and settings key, the exclusive groups, the refusals and warnings, the volume in the district column, and
// the column case conversion with what a saved file then shows.
class TestOptionsMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void switches_data();
    void switches();
    void saveCharacterSet();
    void rowNumbering();
    void skipAndVerticalTab_data();
    void skipAndVerticalTab();
    void ageAtDeathWarning_data();
    void ageAtDeathWarning();
    void volumeInDistrictColumn();
    void districtPickListKind();
    void doNotValidate();
    void doNotValidatePage();
    void districtWarnedOnlyFromTheFile();
    void caseConversion();
    void caseConversionAsTypedAndAlreadyChecked();
    void caseQuestionPerLabel_data();
    void caseQuestionPerLabel();
};

namespace {

// Grid rows 2 to 5 in the tests: surname, forename, district, volume, page. The third row is a
// one-cell comment row that numbering and case conversion must skip. The lower-case "clark" shows
// whether a surname conversion happened.
const QList<QStringList> kRows = {
    {"ADAMS", "John", "Leeds", "9b", "12"},
    {"BAKER", "Mary", "Lewes", "2b", "13"},
    {"#COMMENT page torn"},
    {"clark", "Ann", "Leeds", "9b", "14"},
};

// The value of a key in a section of the settings image; a null text when it is not there.
QString imageValue(const QString& section, const QString& key)
{
    // Tracks whether the most recent section header seen is the wanted one, so a key of the same
    // name in another section is ignored.
    bool inSection = false;
    // Each header line resets the flag, so the search stops matching keys once the next section
    // begins.
    for (const QString& line : IniLines()) {
        if (line.startsWith(QLatin1Char('[')))
            inSection = line == QLatin1Char('[') + section + QLatin1Char(']');
        else if (inSection && line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    // A null string, unlike the empty but non-null value returned for a line such as "Beep=", so
    // tests can tell absent from blank.
    return QString();
}

// A window world whose settings image starts empty.
struct OptionsWorld : MainWindowWorld
{
    // Births letter "B" and year 1900 by default; tests that need a column existing only in other
    // batches pass their own letter and year.
    explicit OptionsWorld(const QString& letter = QStringLiteral("B"), int year = 1900)
        : MainWindowWorld(letter, year, 1)
    {
        // Clears the image after the base world is built, so every key a test finds was written by
        // what the test did.
        ResetINI();
    }
    // Clears it again so the next test does not inherit this one's keys.
    ~OptionsWorld() { ResetINI(); }
};

} // namespace

void TestOptionsMenu::switches_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    // True when a click writes its key into the image at once; false when the key appears only
    // after the next full write.
    QTest::addColumn<bool>("rebuilds");
    const struct
    {
        const char* item;
        const char* section;
        const char* key;
        bool rebuilds;
    } rows[] = {
        {"mnuAutotab", "Options", "AutoTab", true},
        {"mnuBeep", "Options", "Beep", true},
        {"mnuDontReformatPaste", "Options", "DontFormatPaste", true},
        {"mnuDontReformatPicklist", "Options", "DontFormatPick", true},
        {"mnuIgnoreOdd", "Options", "IgnoreOddChars", true},
        {"mnuMatchOn3", "Options", "Match3", true},
        {"mnuMovePicklist", "Picklist", "MovePick", true},
        {"mnuKeepPickVisible", "Picklist", "KeepVisible", true},
        {"mnuOversizeBoxes", "Picklist", "OverSize", true},
        {"mnuColWidths", "Forms", "RestoreCols", true},
        {"mnuShowStripes", "Forms", "Stripes", true},
        {"mnuSkipSurname", "Options", "SkipSurname", true},
        {"mnuAddDot", "Options", "AddDot", false},
        {"mnuPeriodSpace", "Options", "PeriodSpace", true},
        {"mnuVertical", "Options", "VerticalTab", true},
        {"mnuIgnoreEnter", "Options", "IgnoreEnter", true},
        {"mnuWarnNewForename", "Warnings", "ForeWarn", true},
        {"mnuChangeWarning", "Warnings", "ChangeWarning", true},
        {"mnu1letterwarn", "Warnings", "Warn1Char", true},
        {"mnuAutoComplete", "Picklist", "ForeGhost", true},
        {"mnuDistAuto", "Picklist", "DistGhost", true},
        {"mnuShowCopyPaste", "Forms", "ShowCPY", true},
        {"mnuShowFullPath", "Options", "ShowFullPathname", true},
        {"mnuDistrictPicklist", "Picklist", "DistPick", true},
        {"mnuForenamePicklist", "Picklist", "ForePick", true},
        {"mnuDropDownPicklist", "Picklist", "DropDownPick", true},
        {"mnuOsDrop", "Picklist", "OversizeDrop", false},
        {"mnuHidePassword", "Forms", "HidePW", true},
    };
    // Each row is named after its menu object, so a failure names the switch.
    for (const auto& r : rows)
        QTest::newRow(r.item) << r.item << r.section << r.key << r.rebuilds;
}

void TestOptionsMenu::switches()
{
    QFETCH(QString, item);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(bool, rebuilds);
    // "Match District No. on first 3 only" is enabled only for batch years after 1992.
    const bool match3 = item == QLatin1String("mnuMatchOn3");
    // Batch year 1993 turns on "Match District No. on first 3 only". That switch is tested with an
    // empty grid; every other switch is tested with kRows and year 1900.
    OptionsWorld w(QStringLiteral("B"), match3 ? 1993 : 1900);
    QVERIFY(w.start(match3 ? QList<QStringList>() : kRows));
    // The option table supplies the caption and a pointer to the project getter, so one test body
    // covers every switch.
    const OptionItem* option = FindOptionItem(item);
    QVERIFY(option);
    QAction* a = w.form->menuItem(item);
    QVERIFY(a && a->isCheckable());
    QCOMPARE(a->text(), QString::fromLatin1(option->caption));
    // Calls the getter through the pointer to member; the menu check mark must agree with it
    // before any click.
    const bool before = (w.project.*option->get)();
    QCOMPARE(a->isChecked(), before);
    // Empties the image a second time, so whatever is there after the click came from the click
    // alone.
    ResetINI();
    a->trigger();
    const bool after = (w.project.*option->get)();
    QCOMPARE(after, !before);
    QCOMPARE(a->isChecked(), after);
    const QString stored = after ? QStringLiteral("Y") : QStringLiteral("N");
    if (rebuilds)
        QCOMPARE(imageValue(section, key), stored);
    else
        QVERIFY(IniLines().isEmpty()); // reaches the file with the next rebuild
    // After the full write every switch, immediate or not, must hold "Y" or "N" to match its new
    // state.
    w.project.SetRegistryValues();     // as the orderly end of the program does
    QCOMPARE(imageValue(section, key), stored);
    // No switch in the table asks a question or warns.
    QCOMPARE(w.prompts.prompts().size(), 0);
    // A second click puts it back.
    a->trigger();
    // The second click must restore both the setting and the check mark, which shows the switch
    // toggles rather than only setting.
    QCOMPARE((w.project.*option->get)(), before);
    QCOMPARE(a->isChecked(), before);
}

void TestOptionsMenu::saveCharacterSet()
{
    OptionsWorld w;
    QVERIFY(w.start(kRows));
    // The Rolvane character set is checked on a fresh start.
    QVERIFY(w.form->menuItem(QStringLiteral("mnuSaveasRolvane"))->isChecked());
    // Clears the change flag, so AnyChange afterwards shows the menu click marked the data as
    // changed.
    w.monitor->DataSaved();
    const int refreshes = w.status.codepageRefreshes;
    trigger(w, "mnuSaveUTF8");
    QCOMPARE(w.project.SaveAsCodePage(), QStringLiteral("utf-8"));
    QVERIFY(w.form->menuItem(QStringLiteral("mnuSaveUTF8"))->isChecked());
    QVERIFY(!w.form->menuItem(QStringLiteral("mnuSaveasRolvane"))->isChecked());
    QVERIFY(!w.form->menuItem(QStringLiteral("mnuSaveAsOriginal"))->isChecked());
    QVERIFY(w.monitor->AnyChange());
    QCOMPARE(w.status.codepageRefreshes, refreshes + 1);
    QCOMPARE(imageValue(QStringLiteral("Options"), QStringLiteral("SaveCP")), QStringLiteral("utf-8"));
    // The already checked item does it all again.
    w.monitor->DataSaved();
    // Clicking the already checked item still marks a change and refreshes the code page display a
    // second time, giving refreshes + 2.
    trigger(w, "mnuSaveUTF8");
    QVERIFY(w.form->menuItem(QStringLiteral("mnuSaveUTF8"))->isChecked());
    QVERIFY(w.monitor->AnyChange());
    QCOMPARE(w.status.codepageRefreshes, refreshes + 2);
    // The saved file says so on its first line.
    QVERIFY(w.t.SaveData(false, -10, QString()));
    QFile saved(w.project.SavePath() + QLatin1Char('/') + w.project.BatchName());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The first line is decoded as UTF-8 and trimmed of its line end. It must start with "+INFO"
    // and end with ",utf-8".
    const QString first = QString::fromUtf8(saved.readLine()).trimmed();
    QVERIFY2(first.startsWith(QLatin1String("+INFO")) && first.endsWith(QLatin1String(",utf-8")),
             qPrintable(first));
}

void TestOptionsMenu::rowNumbering()
{
    OptionsWorld w;
    QVERIFY(w.start(kRows));
    // Grid row 5 holds the fourth kRows entry; before the switch its number cell reads "5", so the
    // comment row is counted.
    QCOMPARE(w.cell(5, 0), QStringLiteral("5"));
    trigger(w, "mnuNumberData");
    QCOMPARE(w.project.RowNumbering(), QStringLiteral("2"));
    QVERIFY(w.form->menuItem(QStringLiteral("mnuNumberData"))->isChecked());
    QVERIFY(!w.form->menuItem(QStringLiteral("mnuNumberQuillo"))->isChecked());
    QCOMPARE(imageValue(QStringLiteral("Options"), QStringLiteral("RowNumbering")), QStringLiteral("2"));
    // With mnuNumberData (setting "2") the comment row is skipped, so the fourth entry is no
    // longer numbered 5.
    QVERIFY(w.cell(5, 0) != QStringLiteral("5")); // the comment row is not counted now
    trigger(w, "mnuNumberQuillo");
    QCOMPARE(w.cell(5, 0), QStringLiteral("5"));
    // Switching back restores the count, and focus returns to the text box rtb1.
    QCOMPARE(w.focus(), w.form->rtb1());
}

void TestOptionsMenu::skipAndVerticalTab_data()
{
    QTest::addColumn<bool>("skip");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("allowed");
    // Skip Surname and Vertical Tab exclude each other: turning either one on while the other is
    // on is refused, and turning either one off is always allowed.
    QTest::newRow("F2 with Vertical Tab on: refused") << false << true << "mnuSkipSurname" << false;
    QTest::newRow("Shift+F2 with Skip Surname on: refused") << true << false << "mnuVertical" << false;
    QTest::newRow("both off: Skip Surname on") << false << false << "mnuSkipSurname" << true;
    QTest::newRow("both off: Vertical Tab on") << false << false << "mnuVertical" << true;
    QTest::newRow("turning Skip Surname off") << true << false << "mnuSkipSurname" << true;
    QTest::newRow("turning Vertical Tab off") << false << true << "mnuVertical" << true;
}

void TestOptionsMenu::skipAndVerticalTab()
{
    QFETCH(bool, skip);
    QFETCH(bool, vertical);
    QFETCH(QString, item);
    QFETCH(bool, allowed);
    OptionsWorld w;
    w.project.setSkip(skip);
    w.project.setVerticalTab(vertical);
    // The settings are made before start, so the check marks are synchronised with the project by
    // hand.
    w.form->ShowOptionChecks();
    QVERIFY(w.start(kRows));
    if (!allowed)
        w.prompts.answer(Prompter::Ok);
    // F2 alone toggles Skip Surname; Shift+F2 toggles Vertical Tab.
    w.key(item == QLatin1String("mnuSkipSurname") ? Qt::Key_F2 : Qt::Key_F2,
          item == QLatin1String("mnuSkipSurname") ? Qt::NoModifier : Qt::ShiftModifier);
    // Only the pressed switch may flip, and only when allowed. For example skip=false,
    // vertical=true and F2 refused gives skipNow=false and verticalNow=true.
    const bool skipNow = item == QLatin1String("mnuSkipSurname") && allowed ? !skip : skip;
    const bool verticalNow = item == QLatin1String("mnuVertical") && allowed ? !vertical : vertical;
    QCOMPARE(w.project.Skip(), skipNow);
    QCOMPARE(w.project.VerticalTab(), verticalNow);
    QCOMPARE(w.form->menuItem(QStringLiteral("mnuSkipSurname"))->isChecked(), skipNow);
    QCOMPARE(w.form->menuItem(QStringLiteral("mnuVertical"))->isChecked(), verticalNow);
    QCOMPARE(w.prompts.texts(), allowed ? QStringList() : QStringList{BothTabsRefused});
    if (!allowed)
        QCOMPARE(w.prompts.prompts().at(0).style, int(Prompter::Exclamation));
}

void TestOptionsMenu::ageAtDeathWarning_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("warned");
    // Deaths batches: 1865 turns the option on silently, 1866 shows the age-at-death warning
    // first.
    QTest::newRow("1865") << 1865 << false;
    QTest::newRow("1866") << 1866 << true;
}

void TestOptionsMenu::ageAtDeathWarning()
{
    QFETCH(int, year);
    QFETCH(bool, warned);
    OptionsWorld w(QStringLiteral("D"), year);
    QVERIFY(w.start());
    // The item is visible in a deaths batch.
    QVERIFY(w.form->menuItem(QStringLiteral("mnuAaDIgnore"))->isVisible());
    if (warned)
        w.prompts.answer(Prompter::Ok);
    trigger(w, "mnuAaDIgnore");
    QVERIFY(w.project.IgnoreAaD());
    QCOMPARE(w.prompts.texts(), warned ? QStringList{AgeAtDeathWarning} : QStringList());
    trigger(w, "mnuAaDIgnore"); // turning it off says nothing
    QVERIFY(!w.project.IgnoreAaD());
    // The count stays at 1 or 0, which proves that turning the option off added no prompt.
    QCOMPARE(w.prompts.prompts().size(), warned ? 1 : 0);
}

void TestOptionsMenu::volumeInDistrictColumn()
{
    OptionsWorld w;
    QVERIFY(w.start(kRows));
    QVERIFY(!w.project.VolInDist());
    trigger(w, "mnudistwithvolume");
    QVERIFY(w.project.VolInDist());
    QVERIFY(w.form->menuItem(QStringLiteral("mnudistwithvolume"))->isChecked());
    // Grid row 2 is ADAMS; the volume "9b" joins the district as "Leeds,9b". The volume column is
    // squeezed to width 0.
    QCOMPARE(w.cell(2, 3), QStringLiteral("Leeds,9b"));
    QCOMPARE(w.form->fgInput().ColWidth(4), 0);
    // The stored rows must follow the grid in both directions of the switch.
    QCOMPARE(storedRows(w), gridRows(w));
    QCOMPARE(w.form->tbDistrict()->toolTip(), QStringLiteral("Enter a District in format Name,Code"));
    QCOMPARE(imageValue(QStringLiteral("Forms"), QStringLiteral("VolInDist")), QStringLiteral("Y"));
    trigger(w, "mnudistwithvolume");
    QVERIFY(!w.project.VolInDist());
    // Turning it off splits the cell back into district and volume.
    QCOMPARE(w.cell(2, 3), QStringLiteral("Leeds"));
    QCOMPARE(w.cell(2, 4), QStringLiteral("9b"));
    QCOMPARE(w.form->tbDistrict()->toolTip(), QStringLiteral("Enter a District Name"));
    QCOMPARE(storedRows(w), gridRows(w));
}

void TestOptionsMenu::districtPickListKind()
{
    OptionsWorld w;
    // Starts with the district pick list on and the most-recently-used kind selected.
    w.project.setDistPick(true);
    w.project.setDistPickStd(false);
    w.form->ShowOptionChecks();
    QVERIFY(w.start(kRows));
    QAction* std = w.form->menuItem(QStringLiteral("mnuStdDistPicklist"));
    QAction* mru = w.form->menuItem(QStringLiteral("mnuMRUDistPicklist"));
    QVERIFY(mru->isChecked() && !std->isChecked() && std->isVisible());
    // Clicking the checked MRU item does not leave neither kind checked; it moves the choice to
    // the standard list.
    mru->trigger(); // while checked: switches to the standard list
    QVERIFY(w.project.DistPickStd());
    QVERIFY(std->isChecked() && !mru->isChecked());
    QCOMPARE(imageValue(QStringLiteral("Picklist"), QStringLiteral("StdPicklist")), QStringLiteral("Y"));
    // Clicking the checked standard item changes nothing.
    std->trigger(); // already checked: stays standard
    QVERIFY(w.project.DistPickStd());
    QVERIFY(std->isChecked() && !mru->isChecked());
    mru->trigger();
    QVERIFY(!w.project.DistPickStd());
    QVERIFY(mru->isChecked() && !std->isChecked());
    // Without the district pick list the two kinds are hidden.
    trigger(w, "mnuDistrictPicklist");
    QVERIFY(!std->isVisible() && !mru->isVisible());
}

void TestOptionsMenu::doNotValidate()
{
    OptionsWorld w;
    QVERIFY(w.start(kRows));
    QAction* item = w.form->menuItem(QStringLiteral("mnuValidateEntry"));
    // Disabled while the cursor is in the surname column; column 3 is the district.
    QVERIFY(!item->isEnabled()); // surname column
    w.moveTo(2, 3);
    QVERIFY(item->isEnabled());
    QCOMPARE(item->text(), QStringLiteral("Do Not Validate this District"));
    // The first Shift+F1 asks; No keeps the district validated.
    w.prompts.answer(Prompter::No);
    w.key(Qt::Key_F1, Qt::ShiftModifier);
    QCOMPARE(w.prompts.prompts().size(), 1);
    QVERIFY(w.prompts.texts().at(0).startsWith(QLatin1String("This option will prevent Quillo")));
    QVERIFY(!item->isChecked());
    QVERIFY(w.t.IsDistrictValidated(2));
    // No counts as asked: the next Shift+F1 marks at once.
    w.key(Qt::Key_F1, Qt::ShiftModifier);
    QCOMPARE(w.prompts.prompts().size(), 1);
    QVERIFY(item->isChecked());
    QVERIFY(!w.t.IsDistrictValidated(2));
    // Another row: at once as well; the mark clears without asking.
    w.moveTo(3, 3);
    QVERIFY(!item->isChecked());
    w.key(Qt::Key_F1, Qt::ShiftModifier);
    // On another row the first press marks at once and the second clears the mark, with no new
    // prompt.
    QVERIFY(!w.t.IsDistrictValidated(3));
    w.key(Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(w.t.IsDistrictValidated(3));
    QVERIFY(!item->isChecked());
    QCOMPARE(w.prompts.prompts().size(), 1);
    // Answering during the session never sets DistWarned.
    QVERIFY(!w.project.DistWarned()); // only a settings file turns it on
}

void TestOptionsMenu::doNotValidatePage()
{
    OptionsWorld w;
    QVERIFY(w.start(kRows));
    // Column 5 is the page, so the item and its question name the page number.
    w.moveTo(2, 5);
    QAction* item = w.form->menuItem(QStringLiteral("mnuValidateEntry"));
    QCOMPARE(item->text(), QStringLiteral("Do Not Validate this Page Number"));
    // Yes both marks the page and sets PageWarned, which the full write stores as "Y".
    w.prompts.answer(Prompter::Yes);
    w.key(Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(w.prompts.texts().at(0).contains(QLatin1String("Page Number.")));
    QVERIFY(!w.t.IsPageValidated(2));
    QVERIFY(w.project.PageWarned());
    w.project.SetRegistryValues();
    QCOMPARE(imageValue(QStringLiteral("Options"), QStringLiteral("PageWarned")), QStringLiteral("Y"));
    // A later run (a new window) asks no more.
    w.key(Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(w.t.IsPageValidated(2));
    // A new world preset with PageWarned, as a later run would read it, marks the page straight
    // away with no prompt.
    OptionsWorld later;
    later.project.setPageWarned(true);
    QVERIFY(later.start(kRows));
    later.moveTo(3, 5);
    later.key(Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(!later.t.IsPageValidated(3));
    QCOMPARE(later.prompts.prompts().size(), 0);
}

void TestOptionsMenu::districtWarnedOnlyFromTheFile()
{
    OptionsWorld w;
    // DistWarned set before start stands for a value read from a settings file, so the district is
    // marked with no question.
    w.project.setDistWarned(true); // as read from a settings file
    QVERIFY(w.start(kRows));
    w.moveTo(2, 3);
    w.key(Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(!w.t.IsDistrictValidated(2));
    QCOMPARE(w.prompts.prompts().size(), 0);
}

void TestOptionsMenu::caseConversion()
{
    OptionsWorld w;
    // Surnames start in "M" case, so picking upper case is a change that asks.
    w.project.setSurnameCase(QStringLiteral("M"));
    w.form->ShowOptionChecks();
    QVERIFY(w.start(kRows));
    QVERIFY(w.form->menuItem(QStringLiteral("mnuNameCaseSurnames"))->isChecked());
    w.monitor->DataSaved();
    // Yes converts the cells already entered: "clark" becomes "CLARK" and the comment row is left
    // as it is.
    w.prompts.answer(Prompter::Yes);
    trigger(w, "mnuUpCaseSurnames");
    QCOMPARE(w.prompts.texts(),
             QStringList{"Would you like to change the Surnames already entered to UPPERCASE"});
    QCOMPARE(w.project.SurnameCase(), QStringLiteral("U"));
    QVERIFY(w.form->menuItem(QStringLiteral("mnuUpCaseSurnames"))->isChecked());
    QVERIFY(!w.form->menuItem(QStringLiteral("mnuNameCaseSurnames"))->isChecked());
    QCOMPARE(column(w, 1),
             QStringList({"ADAMS", "BAKER", "#COMMENT page torn", "CLARK"})); // the comment row kept
    QVERIFY(w.monitor->AnyChange());
    QCOMPARE(storedRows(w), gridRows(w));
    // The entry box is refreshed with the converted value of the current cell.
    QCOMPARE(w.boxText(), QStringLiteral("ADAMS")); // the box shows the re-cased cell
    // Saved: upper-case surnames and "Y" in field 6 of the details line.
    QVERIFY(w.t.SaveData(false, -10, QString()));
    QFile saved(w.project.SavePath() + QLatin1Char('/') + w.project.BatchName());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The saved file is read as Latin-1 and split on CRLF. Line index 1 is the details line; its
    // field 6 carries "Y" for upper-case surnames.
    const QStringList lines = QString::fromLatin1(saved.readAll()).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.value(1).split(QLatin1Char(',')).value(6), QStringLiteral("Y"));
    QVERIFY(lines.join(QLatin1Char('\n')).contains(QLatin1String("CLARK")));

    // No keeps the cells; the new setting stays.
    w.prompts.answer(Prompter::No);
    trigger(w, "mnuLowCaseSurnames");
    QCOMPARE(w.project.SurnameCase(), QStringLiteral("L"));
    QCOMPARE(column(w, 1).at(0), QStringLiteral("ADAMS"));
}

void TestOptionsMenu::caseConversionAsTypedAndAlreadyChecked()
{
    OptionsWorld w;
    QVERIFY(w.start(kRows));
    // Upper case is the default surname setting on a fresh start.
    QVERIFY(w.form->menuItem(QStringLiteral("mnuUpCaseSurnames"))->isChecked());
    // Clicking the checked item raises no prompt and changes nothing.
    trigger(w, "mnuUpCaseSurnames");    // already checked: nothing
    // "As typed" (setting "D") changes nothing in the cells, so there is no question to ask, and
    // "clark" stays.
    trigger(w, "mnuLeaveCaseSurnames"); // as typed: no question
    QCOMPARE(w.prompts.prompts().size(), 0);
    QCOMPARE(w.project.SurnameCase(), QStringLiteral("D"));
    QVERIFY(w.form->menuItem(QStringLiteral("mnuLeaveCaseSurnames"))->isChecked());
    QVERIFY(!w.form->menuItem(QStringLiteral("mnuUpCaseSurnames"))->isChecked());
    QCOMPARE(column(w, 1).at(3), QStringLiteral("clark"));
    // Volume codes, with the volume shown in the district column.
    trigger(w, "mnudistwithvolume");
    w.prompts.answer(Prompter::Yes);
    trigger(w, "mnuUpperCaseVolCode");
    QCOMPARE(w.prompts.texts().last(),
             QStringLiteral("Would you like to change the Vol already entered to UPPERCASE"));
    // Only the volume part after the comma is raised, so "Leeds,9b" becomes "Leeds,9B".
    QCOMPARE(w.cell(2, 3), QStringLiteral("Leeds,9B"));
    // Grid row 4 is the comment row; its district cell stays empty.
    QCOMPARE(w.cell(4, 3), QString()); // the comment row's cells stay
}

void TestOptionsMenu::caseQuestionPerLabel_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("question");
    // %1 is the column label and %2 the case name, both filled in per row.
    const QString q = QStringLiteral("Would you like to change the %1 already entered to %2");
    // Letter and year pick a batch that has the column in question, such as a marriages batch for
    // spouse names.
    QTest::newRow("surnames") << "B" << 1900 << "mnuLowCaseSurnames" << q.arg("Surnames", "lower case");
    QTest::newRow("spouse") << "M" << 1912 << "mnuNameCaseSpouse" << q.arg("Spouse Names", "Mixed Case");
    QTest::newRow("mother") << "B" << 1912 << "mnuNameCaseMother" << q.arg("Mother Names", "Mixed Case");
    QTest::newRow("forenames") << "B" << 1900 << "mnuUpCaseForename" << q.arg("Forenames", "UPPERCASE");
    QTest::newRow("districts") << "B" << 1900 << "mnuUpCaseDistricts" << q.arg("Districts", "UPPERCASE");
    QTest::newRow("volume") << "B" << 1900 << "mnuLowerCaseVolCode" << q.arg("Vol", "lower case");
    QTest::newRow("date of birth") << "D" << 1970 << "mnuLowercaseDoB" << q.arg("DoB", "lower case");
    QTest::newRow("source code") << "M" << 1994 << "mnuLowercaseSrceC" << q.arg("SourceCode", "lower case");
    // A births batch has no spouse column, so the click asks nothing but still checks the item.
    QTest::newRow("spouse in a births batch: no column, no question")
        << "B" << 1900 << "mnuNameCaseSpouse" << QString();
}

void TestOptionsMenu::caseQuestionPerLabel()
{
    QFETCH(QString, letter);
    QFETCH(int, year);
    QFETCH(QString, item);
    QFETCH(QString, question);
    OptionsWorld w(letter, year);
    // Forename, spouse, mother, volume, date of birth and source code are preset to a case other
    // than the one their rows pick, so those clicks are real changes.
    w.project.setForenameCase(QStringLiteral("M"));
    w.project.setDistrictName(true);
    w.project.setVolCUpper(true);
    w.project.setDoBUpper(true);
    w.project.setSrceCUpper(true);
    w.project.setSpouseNameCase(QStringLiteral("U"));
    w.project.setMotherNameCase(QStringLiteral("U"));
    QVERIFY(w.start());
    // No is queued only when a question is expected, so an unexpected prompt shows up in the texts
    // comparison.
    if (!question.isEmpty())
        w.prompts.answer(Prompter::No);
    w.form->menuItem(item)->trigger();
    QCOMPARE(w.prompts.texts(), question.isEmpty() ? QStringList() : QStringList{question});
    // The item ends up checked whether or not a question was asked.
    QVERIFY(w.form->menuItem(item)->isChecked());
}

QUILLO_TEST_CLASS(TestOptionsMenu)
#include "tst_OptionsMenu.moc"
