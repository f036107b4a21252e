#include "Encryption.h"
#include "GridLayoutInfo.h"
#include "MainWindowHooks.h"
#include "TestRegistry.h"
#include "tst_ProjectSupport.h"

#include <QSet>
#include <QTest>

// The settings file: every key loaded and rebuilt in its fixed order, defaults, the older file name,
// unreadable values, the derived rules and the column width memory.
class TestProjectSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyTableShape();
    void fixtureLoadsAndRebuildsExactly();
    void defaultsWithoutSettingsFile();
    void shippedDefaultFileLoads();
    void olderFileReadOnlyWhenAlone_data();
    void olderFileReadOnlyWhenAlone();
    void unreadableValuesTakeDefaults_data();
    void unreadableValuesTakeDefaults();
    void severalUnreadableValuesGiveOneMessage();
    void derivedRules_data();
    void derivedRules();
    void columnPercents();
    void olderWidthsConvertedOnlyWithoutPercentKeys_data();
    void olderWidthsConvertedOnlyWithoutPercentKeys();
    void colTypeRefusesOtherCounts();
    void rememberColsStoresPercentages();
    void unsafeBatchNameInSettingsIsRebuilt();
    void passwordNeverStoredInClear();
    void copyPasteWindowFeedsTheRebuild();
};

namespace {

// Root folder of the fixture files; QUILLO_TEST_DATA_DIR is a string literal macro, so the path is
// joined at compile time.
const QString kFixtures = QStringLiteral(QUILLO_TEST_DATA_DIR "/settings");

// Joins the lines with CRLF after each one, including the last, so the settings file ends with a
// line break. Characters outside Latin-1 do not survive toLatin1.
QByteArray crlf(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// The rebuilt settings image as the file SaveiniFile writes from it.
QString rebuiltFile(ProjectWorld& w)
{
    // SetRegistryValues must run first so the image holds the current Project values; SaveiniFile
    // then writes that image to disk.
    w.project.SetRegistryValues();
    const QString out = w.platform.dir() + QStringLiteral("/rebuilt.txt");
    // A failed write returns a marker string instead of aborting, so the later comparison reports
    // a readable mismatch.
    if (!SaveiniFile(out))
        return QStringLiteral("<not written>");
    return QString::fromLatin1(ProjectWorld::readFile(out));
}

// Fixture files hold placeholders for paths, the version and the enciphered password, because
// these differ on each machine and run; each is replaced with the live value.
QString expectedFile(const ProjectWorld& w, const QString& name)
{
    QString text = QString::fromLatin1(ProjectWorld::readFile(BuildPath(kFixtures, name)));
    text.replace(QStringLiteral("@PROGRAM@"), w.project.ProgramFolder());
    text.replace(QStringLiteral("@DATA@"), w.project.DataPath());
    text.replace(QStringLiteral("@COMMON@"), w.project.CommonAppData());
    text.replace(QStringLiteral("@VERSION@"), Project::VersionText());
    text.replace(QStringLiteral("@FILES@"), w.project.FilesPath());
    text.replace(QStringLiteral("@ENCPW2@"), w.project.Encpw2());
    // Fixtures are stored with plain newlines; converting them to CRLF makes the text match what
    // SaveiniFile writes.
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

// Compares line by line so a failure names the first differing line.
void compareLines(const QString& actual, const QString& expected)
{
    // Splitting on CRLF gives one entry per line. A trailing CRLF leaves an empty last entry on
    // both sides, so the sizes still match.
    const QStringList a = actual.split(QStringLiteral("\r\n"));
    const QStringList e = expected.split(QStringLiteral("\r\n"));
    // Comparing up to the shorter list first reports the first line that differs, rather than just
    // a length mismatch.
    for (int i = 0; i < std::min(a.size(), e.size()); ++i)
        QCOMPARE(a[i], e[i]);
    QCOMPARE(a.size(), e.size());
    // The final whole-text compare catches any difference the line split could hide.
    QCOMPARE(actual, expected);
}

// Writes under Project::iniName() unless the caller names another file, as the older-file test
// does.
void writeSettings(ProjectWorld& w, const QStringList& lines, const QString& name = Project::iniName())
{
    ProjectWorld::writeFile(BuildPath(w.data, name), crlf(lines));
}

// Turns a property into a string so data-driven rows can name it by text. For example, "district"
// joins four flags in the order upper, lower, leave, name, so only the leave flag set gives
// "NNYN".
QString valueOf(Project& p, const QString& name)
{
    auto b = [](bool v) { return v ? QStringLiteral("Y") : QStringLiteral("N"); };
    if (name == QLatin1String("district"))
        return b(p.DistrictUpper()) + b(p.DistrictLower()) + b(p.DistrictLeave()) + b(p.DistrictName());
    if (name == QLatin1String("volume"))
        return b(p.VolCUpper()) + b(p.VolCLower()) + b(p.VolCLeave());
    if (name == QLatin1String("source"))
        return b(p.SrceCUpper()) + b(p.SrceCLower()) + b(p.SrceCLeave());
    if (name == QLatin1String("Beepit"))
        return b(p.Beepit());
    if (name == QLatin1String("Skip"))
        return b(p.Skip());
    if (name == QLatin1String("SurnameCase"))
        return p.SurnameCase();
    if (name == QLatin1String("Form1Top"))
        return QString::number(p.Form1Top());
    if (name == QLatin1String("Form1left"))
        return QString::number(p.Form1left());
    if (name == QLatin1String("PickRows"))
        return QString::number(p.PickRows());
    if (name == QLatin1String("iYear"))
        return QString::number(p.iYear());
    if (name == QLatin1String("Form1Height"))
        return QString::number(p.Form1Height());
    // CPSize is a float; widening it to double and using the default number format gives "0" for
    // the default value.
    if (name == QLatin1String("CPSize"))
        return QString::number(double(p.CPSize()));
    if (name == QLatin1String("Zoom"))
        return QString::number(p.Zoom());
    if (name == QLatin1String("FontSize"))
        return QString::number(p.FontSize());
    if (name == QLatin1String("FontColour"))
        return QString::number(p.FontColour());
    if (name == QLatin1String("KVXType"))
        return QString::number(p.KVXType());
    // Only the date part is compared, so the time of day has no effect.
    if (name == QLatin1String("BatchStarted"))
        return p.BatchStarted().date().toString(Qt::ISODate);
    if (name == QLatin1String("MomsQtr"))
        return QString::number(p.MomsQtr());
    // "percent6" reads column 0 of the current column type. Callers must call setColType first;
    // the unreadable-values test uses 7 to pair it with the ColPercent6 key.
    if (name == QLatin1String("percent6"))
        return QString::number(p.ColPercent(0));
    // An unknown name yields a marker that can never equal an expected value, so a typo in test
    // data fails loudly.
    return QStringLiteral("<unknown property>");
}

} // namespace

void TestProjectSettings::keyTableShape()
{
    // Walks the key table once. It counts the keys that are written, checks each load order is
    // unique, collects the keys marked suppressible, and checks the write steps rise within each
    // section.
    const QList<Project::KeyInfo> keys = Project::SettingKeyList();
    int written = 0;
    QSet<int> orders;
    QSet<QString> suppressible;
    int lastStepInSection = 0;
    QString section;
    for (const Project::KeyInfo& k : keys) {
        // lastStepInSection restarts at each change of section, so steps only need to rise inside
        // one run of keys from the same section.
        if (k.section != section) {
            section = k.section;
            lastStepInSection = 0;
        }
        // A step of 0 or less marks a key that is read but not written back.
        if (k.step > 0) {
            ++written;
            // Within a section the written keys stand in the order of their rebuild steps.
            QVERIFY2(k.step > lastStepInSection, qPrintable(k.key));
            lastStepInSection = k.step;
        }
        if (k.loadOrder > 0) {
            // A duplicate load order fails and names the key, so the table cannot have two keys
            // claiming the same load position.
            QVERIFY2(!orders.contains(k.loadOrder), qPrintable(k.key));
            orders.insert(k.loadOrder);
        }
        if (k.suppressible)
            suppressible.insert(k.key);
    }
    QCOMPARE(written, 152);
    // 147 distinct positive orders whose largest is 147 means the load orders are exactly 1 to 147
    // with no gaps.
    QCOMPARE(orders.size(), 147);
    QCOMPARE(*std::max_element(orders.begin(), orders.end()), 147);
    // The exact set is compared, so adding or removing the suppressible flag on any key fails
    // here.
    QCOMPARE(suppressible, (QSet<QString>{"AutoTab", "ChangeWarning", "ForeWarn", "Warn1Char", "DistPick",
                                          "ForePick", "DropDownPick", "OverSize", "CPHeight", "CPWidth",
                                          "CPSize", "TarnwickFn", "TarnNoLetter"}));
}

void TestProjectSettings::fixtureLoadsAndRebuildsExactly()
{
    ProjectWorld w;
    Project& p = w.project;
    ProjectWorld::writeFile(
        BuildPath(w.data, Project::iniName()),
        ProjectWorld::readFile(BuildPath(kFixtures, QStringLiteral("full-Quilloini.txt"))));
    // Loads the full fixture. No prompt may appear, and on failure the joined prompt texts show
    // which value was rejected.
    p.Setup();
    QVERIFY2(w.prompts.prompts().isEmpty(), qPrintable(w.prompts.texts().join(QLatin1Char('|'))));

    QCOMPARE(p.BatchName(), QStringLiteral("1950D2B0042.KVX"));
    QCOMPARE(p.Password(), QStringLiteral("secret"));
    // The password is kept both in clear in memory and as the EncPW2 cipher text; decrypting the
    // cipher must give the same word back.
    QCOMPARE(DecryptText(p.Encpw2()), QStringLiteral("secret"));
    QCOMPARE(p.Submitter(), QStringLiteral("SUB42"));
    QCOMPARE(p.KVXType(), 2);
    QCOMPARE(p.iYear(), 1950);
    QCOMPARE(p.Batchnumber(), 42);
    QCOMPARE(p.PageLetter(), QStringLiteral("b"));
    QCOMPARE(p.BatchModified().date(), QDate(2024, 2, 7));
    QCOMPARE(p.SaveAsCodePage(), QStringLiteral("utf-8"));
    QCOMPARE(p.fontname(), QStringLiteral("Arial"));
    QCOMPARE(p.FontSize(), 12);
    QCOMPARE(p.FontColour(), 255);
    QCOMPARE(p.Zoom(), 2.346);
    QCOMPARE(p.CPSize(), 12.5f);
    // The fixture's list has four entries including zeros, and it is kept as read rather than
    // replaced by the six-entry default list.
    QCOMPARE(p.NotUsedChars(), (QList<int>{208, 215, 0, 0}));
    QVERIFY(!p.HidePassword());
    QVERIFY(p.IgnoreAaD()); // found under other letter case
    QVERIFY(!p.Skip());     // vertical tab is on
    QCOMPARE(p.VolCCase(), QStringLiteral("D"));
    QCOMPARE(p.DoBCase(), QStringLiteral("U"));
    QCOMPARE(p.SrceCCase(), QStringLiteral("L"));
    QCOMPARE(p.ForenameCase(), QStringLiteral("D"));
    QCOMPARE(p.RowNumbering(), QStringLiteral("2"));
    QCOMPARE(p.Port(), 443);
    QVERIFY(p.UseHttps());
    QVERIFY(!p.UseTestMachine());
    QCOMPARE(p.Site(), QStringLiteral("upload.example.org"));
    // The leading and trailing spaces are kept, so this value is not trimmed on load.
    QCOMPARE(p.DistrictVersion(), QStringLiteral(" v12 "));
    QCOMPARE(p.Batchnumber(), 42);
    // The fixture holds both older width keys and percentage keys; the percentages win, so no
    // older widths are queued (iwCount 0).
    QCOMPARE(p.iwCount, 0); // older widths ignored while percentage keys exist
    QVERIFY(p.DistValidate());
    QVERIFY(p.PageValidate());

    // The rebuilt image must match the expected fixture and must hold no clear password, neither
    // the word itself nor a Password key.
    const QString rebuilt = rebuiltFile(w);
    compareLines(rebuilt, expectedFile(w, QStringLiteral("full-expected.txt")));
    QVERIFY(!rebuilt.contains(QStringLiteral("secret")));
    QVERIFY(!rebuilt.contains(QStringLiteral("Password=")));
    // Rebuilding again gives the same image.
    QCOMPARE(rebuiltFile(w), rebuilt);
}

void TestProjectSettings::defaultsWithoutSettingsFile()
{
    // With no settings file, Setup raises no prompt and each value takes its default.
    ProjectWorld w;
    Project& p = w.project;
    p.Setup();
    QVERIFY(w.prompts.prompts().isEmpty());
    QCOMPARE(valueOf(p, QStringLiteral("district")), QStringLiteral("NNYN"));
    QCOMPARE(valueOf(p, QStringLiteral("volume")), QStringLiteral("NNY"));
    QCOMPARE(valueOf(p, QStringLiteral("source")), QStringLiteral("YNN"));
    QVERIFY(p.HidePassword());
    QCOMPARE(p.PageLetter(), QStringLiteral("0"));
    // With no Pickleft key, the pick list's left edge defaults to half the fake screen width in
    // twips.
    QCOMPARE(p.Pickleft(), w.platform.screen.widthTwips() / 2);
    QCOMPARE(p.Site(), Project::DefaultSite());
    QCOMPARE(p.SaveAsCodePage(), QStringLiteral("rolvane"));
    // 208 is in the default list of unused characters, so it reports unused; 209 is not in that
    // list.
    QCOMPARE(p.IsCharUsed(208), false);
    QCOMPARE(p.IsCharUsed(209), true);
    compareLines(rebuiltFile(w), expectedFile(w, QStringLiteral("defaults-expected.txt")));
}

// The settings file a new data folder receives: it loads without a message, its own values win, the keys
// it lacks take their defaults, and its older column widths wait for the first conversion.
void TestProjectSettings::shippedDefaultFileLoads()
{
    // Uses the settings file from the source data folder, so a change to that file that breaks
    // loading fails this test.
    ProjectWorld w;
    Project& p = w.project;
    const QString shipped = BuildPath(QStringLiteral(QUILLO_SOURCE_DATA_DIR), Project::iniName());
    QVERIFY(FileExists(shipped));
    ProjectWorld::writeFile(BuildPath(w.data, Project::iniName()), ProjectWorld::readFile(shipped));
    p.Setup();
    QVERIFY2(w.prompts.prompts().isEmpty(), qPrintable(w.prompts.texts().join(QLatin1Char('|'))));

    // Values the file holds.
    QCOMPARE(p.fontname(), QStringLiteral("Times New Roman"));
    QCOMPARE(p.FontSize(), 10);
    QCOMPARE(p.ScanBackColour(), 16777215);
    QCOMPARE(p.ScanTextColour(), 0);
    QCOMPARE(p.Pickleft(), 0);
    QCOMPARE(p.PageLetter(), QStringLiteral("A"));
    QCOMPARE(p.iYear(), 0);
    QCOMPARE(p.iQtr(), 1);
    QCOMPARE(p.Batchnumber(), 1);
    QCOMPARE(p.SourceType(), 1);
    QCOMPARE(p.ivnf(), 1);
    QCOMPARE(p.Page(), QStringLiteral("1"));
    QCOMPARE(p.BatchStarted().date(), QDate(2005, 11, 1));
    QCOMPARE(p.BatchModified().date(), QDate(2005, 11, 1));
    QCOMPARE(p.SurnameCase(), QStringLiteral("M"));
    QCOMPARE(p.RowNumbering(), QStringLiteral("1"));
    QVERIFY(p.bTarnNoLetter());
    QVERIFY(!p.bTarnwick());
    QCOMPARE(p.Password(), QString());
    QCOMPARE(p.Encpw2(), QString());
    // Keys it lacks take their defaults; its "WebSite" key is not the one the program reads.
    QCOMPARE(valueOf(p, QStringLiteral("district")), QStringLiteral("NNYN"));
    QCOMPARE(valueOf(p, QStringLiteral("volume")), QStringLiteral("NNY"));
    QCOMPARE(valueOf(p, QStringLiteral("source")), QStringLiteral("YNN"));
    QCOMPARE(p.Site(), Project::DefaultSite());
    QCOMPARE(p.SaveAsCodePage(), QStringLiteral("rolvane"));
    QVERIFY(p.HidePassword());
    QVERIFY(p.Stripes());
    QCOMPARE(p.GridQuality(), 20);
    QCOMPARE(p.NotUsedChars(), (QList<int>{208, 215, 222, 240, 247, 254}));
    // The older widths (five and six positive numbers) are converted when data entry begins.
    QCOMPARE(p.iwCount, 11);
    // Choosing column type 6 converts the queued widths; the first two shares come out as 5 and 20
    // percent.
    p.setColType(6);
    QCOMPARE(p.ColPercent(0), 5);
    QCOMPARE(p.ColPercent(1), 20);

    // The first rebuild holds every key and drops the keys the program no longer writes.
    const QString rebuilt = rebuiltFile(w);
    // Counts lines holding '=' that are not section headers. The total must equal the 152 written
    // keys checked in keyTableShape, so the first rebuild writes every key.
    int keyLines = 0;
    for (const QString& line : rebuilt.split(QStringLiteral("\r\n")))
        keyLines += line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('[')) ? 1 : 0;
    QCOMPARE(keyLines, 152);
    // Each pattern starts with CRLF so it matches only a whole key name at the start of a line,
    // not a longer key that ends with the same text.
    for (const char* gone : {"\r\nAppPath=", "\r\nPassword=", "\r\nColWidth5=", "\r\nWebSite="})
        QVERIFY2(!rebuilt.contains(QLatin1String(gone)), gone);
    QVERIFY(rebuilt.contains(QStringLiteral("\r\nWebSite2=www.rolvane.org.uk\r\n")));
}

void TestProjectSettings::olderFileReadOnlyWhenAlone_data()
{
    // Each row says which of the current and older files exist, and which Transcriber value must
    // then be loaded and written.
    QTest::addColumn<bool>("current");
    QTest::addColumn<bool>("older");
    QTest::addColumn<QString>("transcriber");
    QTest::newRow("only the older file") << false << true << "Older";
    QTest::newRow("both files") << true << true << "Current";
    QTest::newRow("only the current file") << true << false << "Current";
    // With neither file the transcriber is empty, and the written file still holds a Transcriber
    // key with no value.
    QTest::newRow("neither") << false << false << "";
}

void TestProjectSettings::olderFileReadOnlyWhenAlone()
{
    QFETCH(bool, current);
    QFETCH(bool, older);
    QFETCH(QString, transcriber);
    ProjectWorld w;
    Project& p = w.project;
    // The older file name is fixed here. The current name comes from Project::iniName().
    const QString olderPath = BuildPath(w.data, QStringLiteral("Quillo.ini"));
    const QByteArray olderText = crlf({QStringLiteral("[Startup]"), QStringLiteral("Transcriber=Older")});
    if (current)
        writeSettings(w, {QStringLiteral("[Startup]"), QStringLiteral("Transcriber=Current")});
    if (older)
        ProjectWorld::writeFile(olderPath, olderText);
    p.Setup();
    QCOMPARE(p.UserID(), transcriber);
    p.SetRegistryValues();
    // Writes over the current settings file itself, so the test also shows that saving goes to the
    // current name and never to the older one.
    QVERIFY(SaveiniFile(BuildPath(w.data, Project::iniName())));
    QVERIFY(QString::fromLatin1(ProjectWorld::readFile(BuildPath(w.data, Project::iniName())))
                .contains(QStringLiteral("Transcriber=") + transcriber + QStringLiteral("\r\n")));
    // The older file is only ever read: its bytes stay the same, and it is never created when it
    // was absent.
    if (older)
        QCOMPARE(ProjectWorld::readFile(olderPath), olderText);
    else
        QVERIFY(!FileExists(olderPath));
}

void TestProjectSettings::unreadableValuesTakeDefaults_data()
{
    // Each row gives a section and one key line, the property it feeds, the expected value, and
    // whether a reset message must appear.
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("reset");

    QTest::newRow("strict 16-bit empty") << "Picklist"
                                         << "PickRows="
                                         << "PickRows"
                                         << "9" << true;
    QTest::newRow("strict 16-bit text") << "Picklist"
                                        << "PickRows=nine"
                                        << "PickRows"
                                        << "9" << true;
    QTest::newRow("strict 16-bit too big") << "Picklist"
                                           << "PickRows=40000"
                                           << "PickRows"
                                           << "9" << true;
    // " 10.5 " is trimmed and rounded half to even, giving 10 with no message. An odd half such as
    // 11.5 would round up to 12.
    QTest::newRow("strict rounds halves to even") << "Picklist"
                                                  << "PickRows= 10.5 "
                                                  << "PickRows"
                                                  << "10" << false;
    QTest::newRow("strict 32-bit text") << "Forms"
                                        << "F1Height=tall"
                                        << "Form1Height"
                                        << "3500" << true;
    QTest::newRow("strict single") << "Forms"
                                   << "CPSize=big"
                                   << "CPSize"
                                   << "0" << true;
    QTest::newRow("strict double empty") << "Forms"
                                         << "ScanZoom="
                                         << "Zoom"
                                         << "1" << true;
    QTest::newRow("strict quarter") << "Startup"
                                    << "MomQtr="
                                    << "MomsQtr"
                                    << "3" << true;
    // Even the tolerant year parser rejects 99999 and falls back to 1837 with a message.
    QTest::newRow("tolerant beyond 16 bits") << "Batch"
                                             << "BatchYear=99999"
                                             << "iYear"
                                             << "1837" << true;
    QTest::newRow("tolerant trailing letters") << "Fonts"
                                               << "FontSize=12pt"
                                               << "FontSize"
                                               << "12" << false;
    QTest::newRow("tolerant empty is 0") << "Fonts"
                                         << "FontSize="
                                         << "FontSize"
                                         << "0" << false;
    // "&H" marks a hexadecimal value: 0x8080 = 8×4096 + 8×16 = 32896.
    QTest::newRow("tolerant hexadecimal") << "Fonts"
                                          << "ForeColour=&H8080"
                                          << "FontColour"
                                          << "32896" << false;
    QTest::newRow("tolerant trimmed") << "Batch"
                                      << "KVXType= 3 "
                                      << "KVXType"
                                      << "3" << false;
    // A bad date falls back silently; unlike the number rows it raises no message.
    QTest::newRow("date not a date") << "Batch"
                                     << "BatchStarted=someday"
                                     << "BatchStarted"
                                     << "2026-03-07" << false;
    // 99999999999 is larger than 2147483647, so the whole key is rejected with a message and
    // column 0 keeps its default of 5.
    QTest::newRow("percentages beyond 32 bits") << "Forms"
                                                << "ColPercent6=5:99999999999"
                                                << "percent6"
                                                << "5" << true;
}

void TestProjectSettings::unreadableValuesTakeDefaults()
{
    QFETCH(QString, section);
    QFETCH(QString, line);
    QFETCH(QString, property);
    QFETCH(QString, value);
    QFETCH(bool, reset);
    ProjectWorld w;
    Project& p = w.project;
    writeSettings(w, {QStringLiteral("[%1]").arg(section), line});
    if (reset)
        w.prompts.answer(Prompter::Ok);
    p.Setup();
    // Column type 7 must be chosen before reading "percent6", since that name reads column 0 of
    // the current type.
    p.setColType(7);
    QCOMPARE(valueOf(p, property), value);
    QCOMPARE(w.prompts.prompts().size(), reset ? 1 : 0);
    if (reset) {
        const QString text = w.prompts.prompts().first().text;
        // The message quotes the section in brackets and the raw line, so the user can find the
        // bad entry in the file.
        QVERIFY2(text.contains(QStringLiteral("[%1] %2").arg(section, line)), qPrintable(text));
        QCOMPARE(w.prompts.prompts().first().style, int(Prompter::Exclamation));
    }
}

void TestProjectSettings::severalUnreadableValuesGiveOneMessage()
{
    ProjectWorld w;
    Project& p = w.project;
    writeSettings(w, {QStringLiteral("[Picklist]"), QStringLiteral("PickRows="), QStringLiteral("[Batch]"),
                      QStringLiteral("BatchYear=99999"), QStringLiteral("BatchPage=7")});
    // Only one Ok answer is queued, because all bad values are gathered into a single message.
    w.prompts.answer(Prompter::Ok);
    p.Setup();
    QCOMPARE(w.prompts.prompts().size(), 1);
    const QString text = w.prompts.prompts().first().text;
    QVERIFY(text.contains(QStringLiteral("[Picklist] PickRows=")));
    QVERIFY(text.contains(QStringLiteral("[Batch] BatchYear=99999")));
    // Loading went on past the bad values.
    QCOMPARE(p.Page(), QStringLiteral("7"));
    QCOMPARE(p.PickRows(), 9);
    QCOMPARE(p.iYear(), 1837);
}

void TestProjectSettings::derivedRules_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");

    const QString o = QStringLiteral("[Options]");
    QTest::newRow("district name only")
        << QStringList{o, "DistUpCase=N", "DistLowCase=N", "DistLeaveCase=N", "DistNameCase=Y"} << "district"
        << "NNNY";
    QTest::newRow("no district flag")
        << QStringList{o, "DistUpCase=N", "DistLowCase=N", "DistLeaveCase=N", "DistNameCase=N"} << "district"
        << "NNYN";
    // With no volume keys, the volume case copies the district case, so the district lower flag
    // gives NYN.
    QTest::newRow("volume follows district lower") << QStringList{o, "DistLowCase=Y"} << "volume"
                                                   << "NYN";
    QTest::newRow("volume follows district upper") << QStringList{o, "DistUpCase=Y"} << "volume"
                                                   << "YNN";
    // Volume keys that are all N fall back to leave (NNY) instead of copying the district case.
    QTest::newRow("volume keys all N")
        << QStringList{o, "DistLowCase=Y", "VolCUpCase=N", "VolCLowCase=N", "VolCLeaveCase=N"} << "volume"
        << "NNY";
    QTest::newRow("volume key given") << QStringList{o, "DistLowCase=Y", "VolCUpCase=Y"} << "volume"
                                      << "YNN";
    QTest::newRow("no source flag") << QStringList{o, "SrceCUpCase=N"} << "source"
                                    << "YNN";
    // Only an upper-case Y reads as true; "y" gives false.
    QTest::newRow("lower-case y is false") << QStringList{o, "Beep=y"} << "Beepit"
                                           << "N";
    QTest::newRow("vertical tab clears skip") << QStringList{o, "VerticalTab=Y", "SkipSurname=Y"} << "Skip"
                                              << "N";
    QTest::newRow("skip without vertical tab") << QStringList{o, "SkipSurname=Y"} << "Skip"
                                               << "Y";
    // AllCaps maps Y to U and N to M, and keeps L as it is.
    QTest::newRow("AllCaps Y") << QStringList{o, "AllCaps=Y"} << "SurnameCase"
                               << "U";
    QTest::newRow("AllCaps N") << QStringList{o, "AllCaps=N"} << "SurnameCase"
                               << "M";
    QTest::newRow("AllCaps L") << QStringList{o, "AllCaps=L"} << "SurnameCase"
                               << "L";
    // The fake screen is 1080 pixels high: 16200 twips.
    QTest::newRow("top below the screen") << QStringList{"[Forms]", "F1Top=16195"} << "Form1Top"
                                          << "1";
    QTest::newRow("top on the screen") << QStringList{"[Forms]", "F1Top=16000"} << "Form1Top"
                                       << "16000";
    // A negative left edge is clamped to 0.
    QTest::newRow("left negative") << QStringList{"[Forms]", "F1Left=-5"} << "Form1left"
                                   << "0";
}

void TestProjectSettings::derivedRules()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, property);
    QFETCH(QString, value);
    ProjectWorld w;
    writeSettings(w, lines);
    w.project.Setup();
    QCOMPARE(valueOf(w.project, property), value);
    // None of these rules may raise a message; each derived value comes out silently.
    QVERIFY(w.prompts.prompts().isEmpty());
}

void TestProjectSettings::columnPercents()
{
    ProjectWorld w;
    Project& p = w.project;
    StandInGridLayout layout;
    p.setGridLayout(&layout);
    // ColPercent6 gives only the first share. ColPercent7 mixes a kept value (7), an unreadable
    // entry (x) and a small value (2).
    writeSettings(w, {QStringLiteral("[Forms]"), QStringLiteral("ColPercent6=30"),
                      QStringLiteral("ColPercent7=40:2:x:7")});
    p.Setup();
    // Before any column type is chosen, widths report -1.
    QCOMPARE(p.ColWidth(0), -1); // no layout yet
    p.setColType(7);
    QList<int> six;
    for (int c = 0; c <= 10; ++c)
        six << p.ColPercent(c);
    // Column type 7 uses the ColPercent6 key: 30 from the file, 5 for each of the other six
    // columns, and 0 beyond seven columns.
    QCOMPARE(six, (QList<int>{30, 5, 5, 5, 5, 5, 5, 0, 0, 0, 0}));
    QCOMPARE(p.ColWidth(0), 3000);
    p.setColType(8);
    QList<int> seven;
    for (int c = 0; c <= 10; ++c)
        seven << p.ColPercent(c);
    // For ColPercent7, the given 2 and the unreadable x both come out as 5, while 7 is kept in the
    // fourth column.
    QCOMPARE(seven, (QList<int>{40, 5, 5, 7, 5, 5, 5, 5, 0, 0, 0}));
    const QString rebuilt = rebuiltFile(w);
    QVERIFY(rebuilt.contains(QStringLiteral("ColPercent6=30:5:5:5:5:5:5:0:0:0:0\r\n")));
    // Column type 6 was never chosen, yet its key is still written with its default shares.
    QVERIFY(rebuilt.contains(QStringLiteral("ColPercent5=5:20:30:30:5:10:0:0:0:0:0\r\n")));
}

void TestProjectSettings::olderWidthsConvertedOnlyWithoutPercentKeys_data()
{
    QTest::addColumn<bool>("percentKey");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("percent5");
    // Without a percentage key, 225:2205:3510:3600:1245 out of 10000 become 22, 35, 36 and 12 for
    // the middle columns, with 5 at both ends. With a percentage key the older widths are ignored
    // and the defaults stay.
    QTest::newRow("older widths alone") << false << 5 << "5:22:35:36:12:5:0:0:0:0:0";
    QTest::newRow("with a percentage key") << true << 0 << "5:20:30:30:5:10:0:0:0:0:0";
}

void TestProjectSettings::olderWidthsConvertedOnlyWithoutPercentKeys()
{
    QFETCH(bool, percentKey);
    QFETCH(int, count);
    QFETCH(QString, percent5);
    ProjectWorld w;
    Project& p = w.project;
    StandInGridLayout layout; // widths are percentages of a 10000-twip grid
    p.setGridLayout(&layout);
    QStringList lines{QStringLiteral("[Forms]"), QStringLiteral("ColWidth5=225:2205:3510:3600:1245"),
                      QStringLiteral("ColWidth6=nonsense")};
    if (percentKey)
        lines << QStringLiteral("ColPercent9=5:15:15:10:15:5:10:5:10:10");
    writeSettings(w, lines);
    p.Setup();
    QCOMPARE(p.iwCount, count);
    // v9Setup consumes the queued widths, so iwCount is 0 afterwards whichever row runs.
    p.v9Setup();
    QCOMPARE(p.iwCount, 0);
    const QString rebuilt = rebuiltFile(w);
    QVERIFY2(rebuilt.contains(QStringLiteral("ColPercent5=") + percent5 + QStringLiteral("\r\n")),
             qPrintable(rebuilt));
    // The older width key is never written back, whether or not it was converted.
    QVERIFY(!rebuilt.contains(QStringLiteral("ColWidth5")));
}

void TestProjectSettings::colTypeRefusesOtherCounts()
{
    ProjectWorld w;
    Project& p = w.project;
    // Column type 6 gives layout 1. The rejected count 11 leaves that layout in place and raises
    // one message naming the count.
    p.setColType(6);
    QCOMPARE(p.ColLayout(), 1);
    w.prompts.answer(Prompter::Ok);
    p.setColType(11);
    QCOMPARE(p.ColLayout(), 1);
    QCOMPARE(w.prompts.texts(), QStringList{QStringLiteral("Invalid number of columns=11")});
}

void TestProjectSettings::rememberColsStoresPercentages()
{
    ProjectWorld w;
    Project& p = w.project;
    StandInGridLayout layout;
    layout.district = 3;
    layout.volume = 4;
    StandInMainWindow window;
    window.gridCols = 6;
    const int widths[6] = {500, 2000, 3000, 2500, 0, 1000};
    std::copy(widths, widths + 6, window.colWidths);
    p.setGridLayout(&layout);
    p.setMainWindow(&window);
    p.Setup();
    p.setColType(6);
    p.setiYear(1911); // the volume is shown in the district column before 1984 by default
    p.setRestoreColWidth(true);
    // Reads the window's widths into percentages only because setRestoreColWidth(true) is on.
    p.RememberCols();
    QList<int> percents;
    for (int c = 0; c <= 5; ++c)
        percents << p.ColPercent(c);
    // The hidden volume column keeps its 5%; the district column gives that share back.
    QCOMPARE(percents, (QList<int>{5, 20, 30, 20, 5, 10}));
    QVERIFY(rebuiltFile(w).contains(QStringLiteral("ColPercent5=5:20:30:20:5:10:0:0:0:0:0\r\n")));

    // Without the option nothing is remembered.
    p.setRestoreColWidth(false);
    window.colWidths[0] = 9000;
    p.RememberCols();
    // With the option off, widening column 0 to 9000 twips changes nothing; it stays at 5.
    QCOMPARE(p.ColPercent(0), 5);
}

void TestProjectSettings::unsafeBatchNameInSettingsIsRebuilt()
{
    ProjectWorld w;
    Project& p = w.project;
    // The path-like BatchName is discarded and the name is rebuilt from the batch keys, with the
    // page padded to four digits (0345).
    writeSettings(w,
                  {QStringLiteral("[Startup]"), QStringLiteral("BatchName=../../.config/autostart/x"),
                   QStringLiteral("[Batch]"), QStringLiteral("KVXType=2"), QStringLiteral("BatchYear=1990"),
                   QStringLiteral("BatchLetter=C"), QStringLiteral("BatchPage=345")});
    p.Setup();
    QCOMPARE(p.BatchName(), QStringLiteral("1990DC0345.KVX"));
    // An older file's name is taken when the newer key holds none.
    ProjectWorld v;
    // The Batchname key in [Batch] is used when [Startup] has no BatchName.
    writeSettings(v, {QStringLiteral("[Batch]"), QStringLiteral("Batchname=1911B3A0012.KVX")});
    v.project.Setup();
    QCOMPARE(v.project.BatchName(), QStringLiteral("1911B3A0012.KVX"));
}

void TestProjectSettings::passwordNeverStoredInClear()
{
    ProjectWorld w;
    Project& p = w.project;
    p.Setup();
    // Leading and trailing spaces are trimmed before the password is kept.
    p.setPassword(QStringLiteral("  hush-hush "));
    QCOMPARE(p.Password(), QStringLiteral("hush-hush"));
    const QString rebuilt = rebuiltFile(w);
    QVERIFY(!rebuilt.contains(QStringLiteral("hush")));
    QVERIFY(rebuilt.contains(QStringLiteral("EncPW2=") + p.Encpw2() + QStringLiteral("\r\n")));

    // The next run reads the enciphered key back.
    ResetINI();
    ProjectWorld::writeFile(BuildPath(w.data, Project::iniName()), rebuilt.toLatin1());
    Project next;
    next.setDataPath(w.data);
    next.Setup();
    QCOMPARE(next.Password(), QStringLiteral("hush-hush"));

    // The program folder and version go to the settings store without the user suffix.
    QCOMPARE(w.platform.store->value(QStringLiteral("Quillo"), QStringLiteral("Startup"),
                                     QStringLiteral("App.Path")),
             p.ProgramFolder());
    QCOMPARE(w.platform.store->value(QStringLiteral("Quillo"), QStringLiteral("Startup"),
                                     QStringLiteral("AppVersion")),
             Project::VersionText());
}

void TestProjectSettings::copyPasteWindowFeedsTheRebuild()
{
    ProjectWorld w;
    Project& p = w.project;
    StandInMainWindow window;
    window.copyPaste = true;
    // The list is written into the rebuilt file exactly as held, including its quotes and the
    // space entry.
    window.copyPasteList = QStringLiteral("\"SMITH\",\" \"");
    window.pasteLeft = 100.4;
    window.pasteTop = 200.6;
    window.pasteWidth = 3000;
    p.setMainWindow(&window);
    p.Setup();
    const QString rebuilt = rebuiltFile(w);
    QCOMPARE(p.PasteList(), window.copyPasteList);
    // The window's fractional position is rounded to the nearest whole number: 100.4 gives 100 and
    // 200.6 gives 201.
    QVERIFY(rebuilt.contains(
        QStringLiteral("CpyPaste=\"SMITH\",\" \"\r\nPasteX=100\r\nPasteY=201\r\nPasteW=3000\r\n")));
    // With the window's option off its place is not taken.
    p.setCopyPaste(false);
    window.pasteLeft = 900;
    p.SetRegistryValues();
    QCOMPARE(p.PasteX(), 100);
}

QUILLO_TEST_CLASS(TestProjectSettings)
#include "tst_ProjectSettings.moc"
