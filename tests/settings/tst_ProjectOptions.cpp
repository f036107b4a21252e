/*
 * Checks Project's option and window properties: flags in a case group that exclude each other,
 * one-letter case codes, upload values whose getters ignore what was set, row numbering codes, the
 * year-dependent volume-in-district flag, offered characters, window places clamped to the screen,
 * setters ignored while events are off, and showing, hiding and saving the pick list. Each test
 * drives a fresh ProjectWorld's project, with layout, pick-list and main window objects whose
 * fields it sets and reads. Loading is tested by writing the settings file and calling Setup.
 * Saving is tested by calling SetRegistryValues and searching the lines from IniLines.
 */
#include "GridLayoutInfo.h"
#include "MainWindowHooks.h"
#include "PickListWindow.h"
#include "TestRegistry.h"
#include "tst_ProjectSupport.h"

#include <QTest>
#include <functional>

// Option properties and window properties: case groups, fixed upload values, row numbering codes, the
// volume-in-district flags, window setters clamped to the screen, suppressible setters, the pick list.
class TestProjectOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void caseGroups_data();
    void caseGroups();
    void caseCodes();
    void uploadValuesAreFixed();
    void rowNumberingCodes();
    void volumeInDistrict();
    void charactersOffered();
    void windowSettersClamped_data();
    void windowSettersClamped();
    void gettersClampHeldValues();
    void dropDownModeFreezesPickPlace();
    void ruleWidthAndZoom_data();
    void ruleWidthAndZoom();
    void districtPickListFlags();
    void suppressibleSettersDoNothingWhileEventsOff_data();
    void suppressibleSettersDoNothingWhileEventsOff();
    void showPickList_data();
    void showPickList();
    void hideAndSavePickList();
    void pickListColumn_data();
    void pickListColumn();
    void serverMenuCaptionAndFonts();
};

namespace {

// Turns each flag into "Y" or "N" in order, so {true, false, false} gives "YNN" and a whole group
// can be compared at once.
QString flags(std::initializer_list<bool> values)
{
    QString s;
    for (bool v : values)
        s += v ? QLatin1Char('Y') : QLatin1Char('N');
    return s;
}

// A setter and a getter of an int property, by name.
struct IntProperty
{
    // Setter and getter wrapped from member function pointers, so a test row can name the property
    // as text.
    std::function<void(Project&, int)> set;
    std::function<int(const Project&)> get;
};

// Maps a property name to its setter and getter. Any name not listed falls through to the CPWidth
// pair.
IntProperty intProperty(const QString& name)
{
    if (name == QLatin1String("Form1left"))
        return {&Project::setForm1left, &Project::Form1left};
    if (name == QLatin1String("Form1Top"))
        return {&Project::setForm1Top, &Project::Form1Top};
    if (name == QLatin1String("Form1Width"))
        return {&Project::setForm1Width, &Project::Form1Width};
    if (name == QLatin1String("Form1Height"))
        return {&Project::setForm1Height, &Project::Form1Height};
    if (name == QLatin1String("Pickleft"))
        return {&Project::setPickleft, &Project::Pickleft};
    if (name == QLatin1String("Picktop"))
        return {&Project::setPicktop, &Project::Picktop};
    if (name == QLatin1String("PickHeight"))
        return {&Project::setPickHeight, &Project::PickHeight};
    if (name == QLatin1String("ScanWidth"))
        return {&Project::setScanWidth, &Project::ScanWidth};
    if (name == QLatin1String("ScanHeight"))
        return {&Project::setScanHeight, &Project::ScanHeight};
    if (name == QLatin1String("Scanleft"))
        return {&Project::setScanleft, &Project::Scanleft};
    if (name == QLatin1String("ScanTop"))
        return {&Project::setScanTop, &Project::ScanTop};
    if (name == QLatin1String("CPHeight"))
        return {&Project::setCPHeight, &Project::CPHeight};
    return {&Project::setCPWidth, &Project::CPWidth};
}

// Joins the settings lines with line feeds, so a search for "\nKey=Value\n" matches one whole
// line: "Port=80" but not "Port=8080". Such a search only matches a line that has another line on
// each side.
QString rebuiltImage()
{
    return IniLines().join(QLatin1Char('\n'));
}

} // namespace

void TestProjectOptions::caseGroups_data()
{
    QTest::addColumn<QStringList>("steps"); // setter name, "=", 1 or 0
    QTest::addColumn<QString>("district");
    QTest::addColumn<QString>("dob");

    // Each district group keeps at most one flag on: turning Lower on after Upper turns Upper off.
    QTest::newRow("upper then lower") << QStringList{"DistrictUpper=1", "DistrictLower=1"} << "NYNN"
                                      << "NNN";
    // Turning the one set flag off leaves the group with none on; no other flag comes back.
    QTest::newRow("lower off leaves none")
        << QStringList{"DistrictUpper=1", "DistrictLower=1", "DistrictLower=0"} << "NNNN"
        << "NNN";
    QTest::newRow("name clears leave") << QStringList{"DistrictLeave=1", "DistrictName=1"} << "NNNY"
                                       << "NNN";
    // A false setter changes only its own flag, so Leave stays on.
    QTest::newRow("false changes no other flag")
        << QStringList{"DistrictLeave=1", "DistrictUpper=0"} << "NNYN"
        << "NNN";
    // The date of birth group has its own three flags. Setting them leaves DistrictUpper on, and
    // Leave after Lower leaves only Leave on.
    QTest::newRow("date of birth group apart")
        << QStringList{"DistrictUpper=1", "DoBLower=1", "DoBLeave=1"} << "YNNN"
        << "NNY";
}

void TestProjectOptions::caseGroups()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, district);
    QFETCH(QString, dob);
    ProjectWorld w;
    Project& p = w.project;
    // Maps step names to member setters of both groups; the date of birth group has no Name flag.
    const QMap<QString, void (Project::*)(bool)> setters{
        {"DistrictUpper", &Project::setDistrictUpper}, {"DistrictLower", &Project::setDistrictLower},
        {"DistrictLeave", &Project::setDistrictLeave}, {"DistrictName", &Project::setDistrictName},
        {"DoBUpper", &Project::setDoBUpper},           {"DoBLower", &Project::setDoBLower},
        {"DoBLeave", &Project::setDoBLeave},
    };
    // Each step is "Name=1" or "Name=0", split at '=' into the setter to look up and the value to
    // pass.
    for (const QString& step : steps) {
        const QStringList parts = step.split(QLatin1Char('='));
        (p.*setters.value(parts[0]))(parts[1] == QLatin1String("1"));
    }
    QCOMPARE(flags({p.DistrictUpper(), p.DistrictLower(), p.DistrictLeave(), p.DistrictName()}), district);
    QCOMPARE(flags({p.DoBUpper(), p.DoBLower(), p.DoBLeave()}), dob);
}

void TestProjectOptions::caseCodes()
{
    ProjectWorld w;
    Project& p = w.project;
    // With nothing set, the date of birth case reads "D". A Lower flag reads "L", and a Leave flag
    // also reads "D".
    QCOMPARE(p.DoBCase(), QStringLiteral("D"));
    p.setVolCLower(true);
    QCOMPARE(p.VolCCase(), QStringLiteral("L"));
    p.setSrceCLeave(true);
    QCOMPARE(p.SrceCCase(), QStringLiteral("D"));
    // Forename and surname codes are stored upper case, so "m" becomes "M".
    p.setForenameCase(QStringLiteral("m"));
    p.setSurnameCase(QStringLiteral("m"));
    QCOMPARE(p.ForenameCase(), QStringLiteral("M"));
    QCOMPARE(p.SurnameCase(), QStringLiteral("M"));
    // These three are class-wide codes that no option here changes.
    QCOMPARE(Project::RegCase(), QStringLiteral("D"));
    QCOMPARE(Project::RegNumCase(), QStringLiteral("U"));
    QCOMPARE(Project::VolCase(), QStringLiteral("D"));

    // Both flags on, as a hand-edited settings file can leave them: Upper wins.
    ProjectWorld::writeFile(BuildPath(w.data, Project::iniName()),
                            "[Options]\r\nDoBUpCase=Y\r\nDoBLowCase=Y\r\n");
    p.Setup();
    QCOMPARE(p.DoBCase(), QStringLiteral("U"));
}

void TestProjectOptions::uploadValuesAreFixed()
{
    ProjectWorld w;
    Project& p = w.project;
    // Both setters accept their values, but the getters keep reporting port 443 and HTTPS.
    p.setPort(80);
    p.setUseHttps(false);
    QCOMPARE(p.Port(), 443);
    QVERIFY(p.UseHttps());
    // The values that were set are still the ones written out: port 80 and bUseS=N.
    p.SetRegistryValues();
    QVERIFY(rebuiltImage().contains(QStringLiteral("\nPort=80\n")));
    QVERIFY(rebuiltImage().contains(QStringLiteral("\nbUseS=N\n")));
}

void TestProjectOptions::rowNumberingCodes()
{
    ProjectWorld w;
    Project& p = w.project;
    // Codes "0" to "2" are kept as given, and RowNumberingMode reads them as numbers.
    for (const char* code : {"0", "1", "2"}) {
        p.setRowNumbering(QString::fromLatin1(code));
        QCOMPARE(p.RowNumbering(), QString::fromLatin1(code));
        QCOMPARE(p.RowNumberingMode(), QString::fromLatin1(code).toInt());
    }
    // The setter refuses "3" and " 1", so the last good code "2" stays.
    p.setRowNumbering(QStringLiteral("3"));
    p.setRowNumbering(QStringLiteral(" 1"));
    QCOMPARE(p.RowNumbering(), QStringLiteral("2"));
    // Loaded from the settings file, an out-of-range code gives an empty string instead of the
    // previous code.
    ProjectWorld::writeFile(BuildPath(w.data, Project::iniName()), "[Options]\r\nRowNumbering=3\r\n");
    p.Setup();
    QCOMPARE(p.RowNumbering(), QString());
}

void TestProjectOptions::volumeInDistrict()
{
    ProjectWorld w;
    Project& p = w.project;
    StandInGridLayout layout;
    p.setGridLayout(&layout);
    p.Setup(); // VolInDist Y, VolInDist84 N
    // Before 1984 the getter and setter use VolInDist; from 1984 they use VolInDist84. Setting
    // false at 1983 clears VolInDist, and setting true at 1984 sets VolInDist84, as the written
    // lines show.
    p.setiYear(1983);
    QVERIFY(p.VolInDist());
    p.setVolInDist(false);
    p.setiYear(1984);
    QVERIFY(!p.VolInDist());
    p.setVolInDist(true);
    p.SetRegistryValues();
    QVERIFY(rebuiltImage().contains(QStringLiteral("\nVolInDist=N\nVolInDist84=Y\n")));

    // A layout with a district-number column never shows the volume in the district column.
    layout.distNum = 4;
    // While the layout has a district-number column, the getter reads false and the setter is
    // ignored. After setting false with column 4 present, clearing the column shows VolInDist84
    // still true.
    QVERIFY(!p.VolInDist());
    p.setVolInDist(false);
    layout.distNum = 0;
    QVERIFY(p.VolInDist());
}

void TestProjectOptions::charactersOffered()
{
    ProjectWorld w;
    Project& p = w.project;
    // Characters listed by code in NotUsedChars are not offered; every other code from 192 to 255
    // is.
    ProjectWorld::writeFile(BuildPath(w.data, Project::iniName()), "[Forms]\r\nNotUsedChars=208,215\r\n");
    p.Setup();
    for (int c = 192; c <= 255; ++c)
        QCOMPARE(p.IsCharUsed(c), c != 208 && c != 215);
    ResetINI();
    // An empty list loads as empty, leaves 208 offered and is written back as an empty value.
    ProjectWorld::writeFile(BuildPath(w.data, Project::iniName()), "[Forms]\r\nNotUsedChars=\r\n");
    p.Setup();
    QVERIFY(p.NotUsedChars().isEmpty());
    QVERIFY(p.IsCharUsed(208));
    p.SetRegistryValues();
    QVERIFY(rebuiltImage().contains(QStringLiteral("\nNotUsedChars=\n")));
}

void TestProjectOptions::windowSettersClamped_data()
{
    // At fifteen twips per pixel, left and width stop 200 twips short of the screen width (19000),
    // and top and height 200 short of its height (15160). A negative height is kept, while a
    // negative left or width becomes 0.
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");

    // The fake screen is 1280 x 1024 pixels at 96 dpi: 19200 x 15360 twips.
    QTest::newRow("left beyond the screen") << "Form1left" << 30000 << 19000;
    QTest::newRow("left negative") << "Form1left" << -50 << 0;
    QTest::newRow("top beyond the screen") << "Form1Top" << 30000 << 15160;
    QTest::newRow("width beyond the screen") << "Form1Width" << 30000 << 19000;
    QTest::newRow("width negative") << "Form1Width" << -1 << 0;
    QTest::newRow("height negative is kept") << "Form1Height" << -50 << -50;
    QTest::newRow("height beyond the screen") << "Form1Height" << 20000 << 15160;
    // The pick list's left stops 500 short: 19200 - 500 = 18700.
    QTest::newRow("pick left beyond the screen") << "Pickleft" << 30000 << 18700;
    QTest::newRow("pick left negative") << "Pickleft" << -10 << 0;
    // A pick top at or beyond 15360 - 500 = 14860, or below 0, is refused outright, so the 100 set
    // beforehand remains.
    QTest::newRow("pick top too low is not stored") << "Picktop" << 14860 << 100;
    QTest::newRow("pick top just inside") << "Picktop" << 14859 << 14859;
    QTest::newRow("pick top negative is not stored") << "Picktop" << -1 << 100;
    // Minimum values: pick height 200, scan width and height 500, scan position and character
    // table height 0.
    QTest::newRow("pick height at least 200") << "PickHeight" << 150 << 200;
    QTest::newRow("scan width at least 500") << "ScanWidth" << 100 << 500;
    QTest::newRow("scan height at least 500") << "ScanHeight" << 499 << 500;
    QTest::newRow("scan left at least 0") << "Scanleft" << -10 << 0;
    QTest::newRow("scan top at least 0") << "ScanTop" << -1 << 0;
    QTest::newRow("character table height at least 0") << "CPHeight" << -5 << 0;
    QTest::newRow("character table width") << "CPWidth" << 4000 << 4000;
}

void TestProjectOptions::windowSettersClamped()
{
    QFETCH(QString, property);
    QFETCH(int, value);
    QFETCH(int, stored);
    ProjectWorld w;
    w.platform.screen.width = 1280;
    w.platform.screen.height = 1024;
    Project& p = w.project;
    // Gives a known top, so rows that refuse a Picktop value can show it unchanged.
    p.setPicktop(100);
    const IntProperty prop = intProperty(property);
    prop.set(p, value);
    QCOMPARE(prop.get(p), stored);
}

void TestProjectOptions::gettersClampHeldValues()
{
    ProjectWorld w;
    Project& p = w.project;
    w.platform.screen.width = 1920;  // 28800 twips
    w.platform.screen.height = 1080; // 16200 twips
    // Each value fits the larger screen and is stored as given.
    p.setPickleft(25000);
    p.setPicktop(15500);
    p.setForm1Top(15900);
    p.setForm1Width(28000);
    QCOMPARE(p.Pickleft(), 25000);
    // The getters check held values against the current screen on each read. An out-of-range pick
    // left or top reads 0, while the main window's top and width are pulled back to the edge.
    w.platform.screen.width = 1280;
    w.platform.screen.height = 1024;
    QCOMPARE(p.Pickleft(), 0);     // outside 0 .. screen width
    QCOMPARE(p.Picktop(), 0);      // above screen height - 100
    QCOMPARE(p.Form1Top(), 15160); // clamped on reading
    QCOMPARE(p.Form1Width(), 19000);
}

void TestProjectOptions::dropDownModeFreezesPickPlace()
{
    ProjectWorld w;
    Project& p = w.project;
    p.setPickleft(1000);
    p.setPicktop(1000);
    p.setPickWidth(1000);
    // Once drop-down mode is on, the pick list's left, top and width setters keep the earlier
    // values. The height setter still works, raising 150 to its minimum of 200.
    p.setDropDownPick(true);
    p.setPickleft(2000);
    p.setPicktop(2000);
    p.setPickWidth(2000);
    p.setPickHeight(150);
    QCOMPARE(p.Pickleft(), 1000);
    QCOMPARE(p.Picktop(), 1000);
    QCOMPARE(p.PickWidth(), 1000);
    QCOMPARE(p.PickHeight(), 200);
}

void TestProjectOptions::ruleWidthAndZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("storedZoom");
    QTest::addColumn<int>("ruleWidth");
    QTest::addColumn<int>("readWidth");
    // Zoom is rounded to three decimals. Values outside 0.001 to 100 become 1.0, and the bound is
    // tested on the unrounded value, so 100.0004 is refused although it would round to 100. Rule
    // width is brought into 1 to 15: 0 and -3 read 1, and 40 reads 15.
    QTest::newRow("rounded to 3 places") << 2.34567 << 2.346 << 0 << 1;
    QTest::newRow("too small") << 0.0004 << 1.0 << 40 << 15;
    QTest::newRow("bound tested before rounding") << 100.0004 << 1.0 << 15 << 15;
    QTest::newRow("100 kept") << 100.0 << 100.0 << 1 << 1;
    QTest::newRow("smallest kept") << 0.001 << 0.001 << -3 << 1;
}

void TestProjectOptions::ruleWidthAndZoom()
{
    QFETCH(double, zoom);
    QFETCH(double, storedZoom);
    QFETCH(int, ruleWidth);
    QFETCH(int, readWidth);
    ProjectWorld w;
    Project& p = w.project;
    p.setZoom(zoom);
    QCOMPARE(p.Zoom(), storedZoom);
    p.setRuleWidth(ruleWidth);
    QCOMPARE(p.RuleWidth(), readWidth);
    // The held value itself was brought into range.
    p.SetRegistryValues();
    QVERIFY(rebuiltImage().contains(QStringLiteral("\nRuleWidth=%1\n").arg(readWidth)));
}

void TestProjectOptions::districtPickListFlags()
{
    ProjectWorld w;
    Project& p = w.project;
    // One flag writes two keys: MRUPicklist as its opposite and StdPicklist as the flag itself.
    p.setDistPickStd(true);
    p.SetRegistryValues();
    QVERIFY(rebuiltImage().contains(QStringLiteral("\nMRUPicklist=N\nStdPicklist=Y\n")));
    p.setDistPickStd(false);
    p.SetRegistryValues();
    QVERIFY(rebuiltImage().contains(QStringLiteral("\nMRUPicklist=Y\nStdPicklist=N\n")));
}

void TestProjectOptions::suppressibleSettersDoNothingWhileEventsOff_data()
{
    QTest::addColumn<QString>("setter");
    for (const char* name :
         {"AutoTab", "ChangeWarning", "ForenameWarning", "SingleLetterWarning", "DistPick", "ForePick",
          "DropDownPick", "OverSize", "CPHeight", "CPWidth", "CPSize", "bTarnwick", "bTarnNoLetter"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestProjectOptions::suppressibleSettersDoNothingWhileEventsOff()
{
    QFETCH(QString, setter);
    ProjectWorld w;
    Project& p = w.project;
    // Sets the option to "on" (1) or "off" (0) and reads it back as 1 or 0.
    const QMap<QString, std::function<void(int)>> set{
        {"AutoTab", [&p](int v) { p.setAutoTab(v); }},
        {"ChangeWarning", [&p](int v) { p.setChangeWarning(v); }},
        {"ForenameWarning", [&p](int v) { p.setForenameWarning(v); }},
        {"SingleLetterWarning", [&p](int v) { p.setSingleLetterWarning(v); }},
        {"DistPick", [&p](int v) { p.setDistPick(v); }},
        {"ForePick", [&p](int v) { p.setForePick(v); }},
        {"DropDownPick", [&p](int v) { p.setDropDownPick(v); }},
        {"OverSize", [&p](int v) { p.setOverSize(v); }},
        {"CPHeight", [&p](int v) { p.setCPHeight(v * 100); }},
        {"CPWidth", [&p](int v) { p.setCPWidth(v * 100); }},
        {"CPSize", [&p](int v) { p.setCPSize(float(v) * 8); }},
        {"bTarnwick", [&p](int v) { p.setbTarnwick(v); }},
        {"bTarnNoLetter", [&p](int v) { p.setbTarnNoLetter(v); }},
    };
    // The getters divide by the same factor the setters multiply by, so "on" reads back as 1 for
    // the scaled character table values.
    const QMap<QString, std::function<int()>> get{
        {"AutoTab", [&p] { return int(p.AutoTab()); }},
        {"ChangeWarning", [&p] { return int(p.ChangeWarning()); }},
        {"ForenameWarning", [&p] { return int(p.ForenameWarning()); }},
        {"SingleLetterWarning", [&p] { return int(p.SingleLetterWarning()); }},
        {"DistPick", [&p] { return int(p.DistPick()); }},
        {"ForePick", [&p] { return int(p.ForePick()); }},
        {"DropDownPick", [&p] { return int(p.DropDownPick()); }},
        {"OverSize", [&p] { return int(p.OverSize()); }},
        {"CPHeight", [&p] { return p.CPHeight() / 100; }},
        {"CPWidth", [&p] { return p.CPWidth() / 100; }},
        {"CPSize", [&p] { return int(p.CPSize() / 8); }},
        {"bTarnwick", [&p] { return int(p.bTarnwick()); }},
        {"bTarnNoLetter", [&p] { return int(p.bTarnNoLetter()); }},
    };
    // Starts from 0 with events on. With events off, a set to 1 must leave 0 and write no settings
    // lines; once events are back on, the same set takes effect.
    set[setter](0);
    QCOMPARE(get[setter](), 0);
    // ResetINI comes before the suppressed set, so the line count checked next reflects only that
    // set.
    ResetINI();
    w.events.EventsOff();
    set[setter](1);
    QCOMPARE(get[setter](), 0);
    QCOMPARE(IniLineCount(), 0); // nothing rebuilt either
    w.events.EventsOn();
    set[setter](1);
    QCOMPARE(get[setter](), 1);
}

void TestProjectOptions::showPickList_data()
{
    QTest::addColumn<bool>("distPick");
    QTest::addColumn<bool>("keepVisible");
    QTest::addColumn<bool>("dropDown");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("moves");

    // Columns: 1 surname, 2 forenames, 3 district.
    QTest::newRow("lists off, drop-down, surname: only hidden") << false << false << true << 1 << false << 0;
    // With the district list on, the district column shows the window and moves it. The surname
    // column keeps it visible without a move, unless the list is kept visible.
    QTest::newRow("district list in district column") << true << false << false << 3 << true << 1;
    QTest::newRow("district list in surname column") << true << false << false << 1 << true << 0;
    QTest::newRow("kept visible in surname column") << true << true << false << 1 << true << 1;
    // Drop-down mode still moves the window, but hides it outside the entry columns.
    QTest::newRow("drop-down hides outside the entry columns") << true << true << true << 1 << false << 1;
}

void TestProjectOptions::showPickList()
{
    QFETCH(bool, distPick);
    QFETCH(bool, keepVisible);
    QFETCH(bool, dropDown);
    QFETCH(int, column);
    QFETCH(bool, visible);
    QFETCH(int, moves);
    ProjectWorld w;
    Project& p = w.project;
    StandInGridLayout layout;
    layout.forename = 2;
    layout.district = 3;
    layout.current = column;
    // The window starts visible and minimised; moves counts the times it is placed at the stored
    // pick position.
    StandInPickListWindow window;
    window.visible = true;
    window.minimised = true;
    p.setGridLayout(&layout);
    p.setPickListWindow(&window);
    p.setDistPick(distPick);
    // Only the district list varies; the forename list stays off in every row.
    p.setForePick(false);
    p.setKeepPickListVisible(keepVisible);
    p.setPickleft(1234);
    p.setPicktop(567);
    p.setDropDownPick(dropDown);

    p.ShowPickList();
    QCOMPARE(window.visible, visible);
    QCOMPARE(window.moves, moves);
    // The window stays minimised only when the district list is off.
    QCOMPARE(window.minimised, !distPick);
    if (moves > 0) {
        QCOMPARE(window.left, 1234.0);
        QCOMPARE(window.top, 567.0);
    }
    // Events must be on again once ShowPickList returns.
    QVERIFY(!w.events.NoEvents());
}

void TestProjectOptions::hideAndSavePickList()
{
    ProjectWorld w;
    Project& p = w.project;
    StandInPickListWindow window;
    p.setPickListWindow(&window);
    window.visible = true;
    p.setKeepPickListVisible(true);
    // HidePickIfNotWanted hides the window only when the list is not kept visible; HidePickList
    // hides it in any case.
    p.HidePickIfNotWanted();
    QVERIFY(window.visible);
    p.setKeepPickListVisible(false);
    p.HidePickIfNotWanted();
    QVERIFY(!window.visible);
    window.visible = true;
    p.HidePickList();
    QVERIFY(!window.visible);

    window.left = 1000.4;
    window.top = 2000.6;
    window.width = 3000;
    window.height = 150;
    window.minimised = true;
    p.setPickHeight(900);
    // Nothing is saved while the window is minimised, so the height stays 900.
    p.SavePickPosition();
    QCOMPARE(p.PickHeight(), 900);
    window.minimised = false;
    p.SavePickPosition();
    // Left and top are rounded to the nearest whole number, so 2000.6 becomes 2001, and a height
    // of 150 is raised to 200.
    QCOMPARE(p.Pickleft(), 1000);
    QCOMPARE(p.Picktop(), 2001);
    QCOMPARE(p.PickWidth(), 3000);
    QCOMPARE(p.PickHeight(), 200);
    // In drop-down mode only the height is kept.
    p.setDropDownPick(true);
    window.left = 50;
    window.height = 2500;
    p.SavePickPosition();
    QCOMPARE(p.Pickleft(), 1000);
    QCOMPARE(p.PickHeight(), 2500);
}

void TestProjectOptions::pickListColumn_data()
{
    QTest::addColumn<bool>("forePick");
    QTest::addColumn<bool>("distPick");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("result");
    // The result is true only when the column is the forename or district column and that column's
    // list is on; the surname column never has a list.
    QTest::newRow("forename column, forename list on") << true << false << 2 << true;
    QTest::newRow("forename column, forename list off") << false << true << 2 << false;
    QTest::newRow("district column, district list on") << false << true << 3 << true;
    QTest::newRow("district column, district list off") << true << false << 3 << false;
    QTest::newRow("surname column") << true << true << 1 << false;
}

void TestProjectOptions::pickListColumn()
{
    QFETCH(bool, forePick);
    QFETCH(bool, distPick);
    QFETCH(int, column);
    QFETCH(bool, result);
    ProjectWorld w;
    StandInGridLayout layout;
    layout.forename = 2;
    layout.district = 3;
    w.project.setGridLayout(&layout);
    w.project.setForePick(forePick);
    w.project.setDistPick(distPick);
    QCOMPARE(w.project.PickListColumn(column), result);
}

void TestProjectOptions::serverMenuCaptionAndFonts()
{
    ProjectWorld w;
    Project& p = w.project;
    StandInMainWindow window;
    p.setMainWindow(&window);
    p.setUseTestMachine(true);
    // The caption on the main window follows the server choice as soon as it is set.
    QCOMPARE(window.switchServerCaption, QStringLiteral("Uploading to Test Server"));
    p.setUseTestMachine(false);
    QCOMPARE(window.switchServerCaption, QStringLiteral("Uploading to Live Server"));

    // Font names are trimmed of surrounding spaces; size, bold, italic and colour are kept as
    // given.
    p.Set_Font(QStringLiteral("  Arial "), 12, true, false, 255);
    p.Set_PickFont(QStringLiteral(" Courier "), 9, false, true, 16711680);
    QCOMPARE(p.fontname(), QStringLiteral("Arial"));
    QCOMPARE(p.FontSize(), 12);
    QVERIFY(p.FontBold());
    QVERIFY(!p.FontItal());
    QCOMPARE(p.FontColour(), 255);
    QCOMPARE(p.Pfontname(), QStringLiteral("Courier"));
    QCOMPARE(p.PFontSize(), 9);
    QVERIFY(p.PFontItal());
    QCOMPARE(p.PFontColour(), 16711680);
}

QUILLO_TEST_CLASS(TestProjectOptions)
#include "tst_ProjectOptions.moc"
