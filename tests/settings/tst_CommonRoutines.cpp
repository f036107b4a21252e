/*
 * Tests the shared helpers: quoted splitting and unquoting, the application message box, per-user
 * settings, beeps, Caps Lock, screen unit conversions, background tiling, form lookup and small
 * predicates. Before each test, init creates a fresh FakePlatform, whose screen, keyboard, user
 * and settings store these helpers read, and installs fresh app services. Prompts are scripted
 * through ScriptedPrompter, whose record of each message's text, style and title lets tests check
 * both the answers and the wording.
 */
#include "AppServices.h"
#include "CommonRoutines.h"
#include "Fakes.h"
#include "ScriptedPrompter.h"
#include "TestRegistry.h"
#include "clsEvents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <climits>
#include <stdexcept>

namespace {

// A prompter that notes whether control events were suppressed while it was asked, and can fail.
class ObservingPrompter : public ScriptedPrompter
{
public:
    // Notes whether events were turned off at the moment the box was asked for, then either
    // throws, for a box that cannot be shown, or answers from the script.
    int messageBox(const QString& prompt, int style, const QString& title) override
    {
        suppressedDuringBox = appEvents().NoEvents();
        if (fail)
            throw std::runtime_error("no display");
        return ScriptedPrompter::messageBox(prompt, style, title);
    }
    bool suppressedDuringBox = false;
    bool fail = false;
};

} // namespace

class TestCommonRoutines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void splitQuoted_data();
    void splitQuoted();
    void unquote_data();
    void unquote();
    void appMsgBoxTitleAndSuppression();
    void appMsgBoxFailureAnswersZero();
    void userSettingsUseUserSection();
    void userSettingWrittenAtOnce();
    void userSettingsWrittenTogether();
    void beepFollowsOption();
    void capsLock();
    void screenUnits_data();
    void screenUnits();
    void twipsOverflowIsReported();
    void pixelsWithoutResolutionIsReported();
    void tileBackgroundPaintsPicture();
    void tileBackgroundReportsBadPicture();
    void tileBackgroundWithoutPictureDoesNothing();
    void isFormLoaded();
    void predicates();

private:
    std::unique_ptr<FakePlatform> m_platform;
    StandInAppServices m_services;
};

// Assigning a new services object resets every option before it is installed, so settings from one
// test do not reach the next; event suppression is cleared as well.
void TestCommonRoutines::init()
{
    m_platform = std::make_unique<FakePlatform>();
    m_services = StandInAppServices();
    setAppServices(&m_services);
    appEvents().Clear();
}

void TestCommonRoutines::cleanup()
{
    setAppServices(nullptr);
    m_platform.reset();
}

// In these rows, a delimiter inside double quotes is text, and blanks around a quoted part are
// dropped while those of an unquoted part stay. An unbalanced quote holds the rest of the line,
// and doubled quotes stay doubled. Empty text gives no parts, while a lone delimiter gives two
// empty ones.
void TestCommonRoutines::splitQuoted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QStringList>("parts");

    QTest::newRow("quoted field keeps its comma") << "a,\"b,c\",d"
                                                  << "," << QStringList{"a", "b,c", "d"};
    QTest::newRow("blanks around quoted field") << "a, \"b,c\" ,d"
                                                << "," << QStringList{"a", "b,c", "d"};
    QTest::newRow("unquoted parts not trimmed") << "a , b"
                                                << "," << QStringList{"a ", " b"};
    QTest::newRow("unbalanced quote holds later commas") << "x\"y,z"
                                                         << "," << QStringList{"x\"y,z"};
    QTest::newRow("empty text gives no parts") << ""
                                               << "," << QStringList{};
    QTest::newRow("no delimiter gives one part") << "abc"
                                                 << "," << QStringList{"abc"};
    QTest::newRow("two delimiters give empty part") << "a,,b"
                                                    << "," << QStringList{"a", "", "b"};
    QTest::newRow("trailing delimiter gives empty last part") << "a,"
                                                              << "," << QStringList{"a", ""};
    QTest::newRow("lone delimiter") << ","
                                    << "," << QStringList{"", ""};
    QTest::newRow("doubled quote stays doubled") << "\"a\"\"b\",c"
                                                 << "," << QStringList{"a\"\"b", "c"};
    QTest::newRow("four quotes give empty part") << "\"\"\"\",x"
                                                 << "," << QStringList{"", "x"};
    QTest::newRow("bar delimiter") << "ABBEY|\"X|Y\"|1"
                                   << "|" << QStringList{"ABBEY", "X|Y", "1"};
    QTest::newRow("comma is text under bar") << "A,B|C"
                                             << "|" << QStringList{"A,B", "C"};
    QTest::newRow("quote in middle of part stays") << "ab\"c\"d,e"
                                                   << "," << QStringList{"ab\"c\"d", "e"};
    QTest::newRow("empty quoted part") << "\"\",b"
                                       << "," << QStringList{"", "b"};
    QTest::newRow("blanks around a quoted part") << "  \"x,y\" ,z"
                                                 << "," << QStringList{"x,y", "z"};
    QTest::newRow("blanks kept around an unquoted part") << " a , b"
                                                         << "," << QStringList{" a ", " b"};
}

void TestCommonRoutines::splitQuoted()
{
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    QFETCH(QStringList, parts);
    // Only the first character of the delimiter column is passed.
    QCOMPARE(SplitQuoted(text, delimiter.at(0)), parts);
}

// In these rows, spaces are trimmed only from text that holds a quote, and a quote at both ends is
// removed again and again, with a trim after each. For example, " \" \"x\" \" " becomes x, four
// quotes become empty, and a single quote stays because it cannot form a pair.
void TestCommonRoutines::unquote_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");

    QTest::newRow("four quotes") << "\"\"\"\""
                                 << "";
    QTest::newRow("single quote alone") << "\""
                                        << "\"";
    QTest::newRow("opening quote only, trimmed") << " \"ab "
                                                 << "\"ab";
    QTest::newRow("no quote keeps blanks") << "  x  "
                                           << "  x  ";
    QTest::newRow("one pair") << "\"abc\""
                              << "abc";
    QTest::newRow("two pairs") << "\"\"x\"\""
                               << "x";
    QTest::newRow("inner blanks kept when no further quote") << "\" a \""
                                                             << " a ";
    QTest::newRow("blanks between pairs trimmed") << " \" \"x\" \" "
                                                  << "x";
    QTest::newRow("closing quote only") << "ab\""
                                        << "ab\"";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blanks only") << "   "
                                 << "   ";
}

void TestCommonRoutines::unquote()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(Unquote(text), result);
}

// With an empty title, AppMsgBox uses the application's own title, passes the style through and
// returns the scripted answer. Events are off while the box is up and back on afterwards, unless
// suppression was already on, in which case it stays on.
void TestCommonRoutines::appMsgBoxTitleAndSuppression()
{
    ObservingPrompter prompts;
    prompts.answer(Prompter::Yes).answer(Prompter::Ok);
    QCOMPARE(AppMsgBox("Save?", Prompter::YesNo, QString()), int(Prompter::Yes));
    QCOMPARE(prompts.prompts().at(0).title, QString("Quillo"));
    QCOMPARE(prompts.prompts().at(0).style, int(Prompter::YesNo));
    QVERIFY(prompts.suppressedDuringBox);
    QVERIFY(!appEvents().NoEvents());

    // Suppression already on stays on afterwards.
    appEvents().EventsOff();
    QCOMPARE(AppMsgBox("Note", 0, "Own title"), int(Prompter::Ok));
    QCOMPARE(prompts.prompts().at(1).title, QString("Own title"));
    QVERIFY(appEvents().NoEvents());
    appEvents().EventsOn();
    QVERIFY(!appEvents().NoEvents());
}

// When the box throws, AppMsgBox returns 0 and still turns events back on.
void TestCommonRoutines::appMsgBoxFailureAnswersZero()
{
    ObservingPrompter prompts;
    prompts.fail = true;
    QCOMPARE(AppMsgBox("x", Prompter::OkCancel), 0);
    QVERIFY(!appEvents().NoEvents());
}

// Values go into the given section plus "_" plus the login user, here Startup_tester, so users do
// not share them; a missing key returns the default.
void TestCommonRoutines::userSettingsUseUserSection()
{
    QCOMPARE(GetUserSetting("Quillo", "Startup", "DataPath", "none"), QString("none"));
    SaveUserSetting("Quillo", "Startup", "DataPath", "/home/tester/Quillo_Files");
    QCOMPARE(m_platform->store->value("Quillo", "Startup_tester", "DataPath"),
             QString("/home/tester/Quillo_Files"));
    QCOMPARE(GetUserSetting("Quillo", "Startup", "DataPath", "none"), QString("/home/tester/Quillo_Files"));

    // Another user does not see it; with no user name the section ends with "_".
    m_platform->system.user = "other";
    QCOMPARE(GetUserSetting("Quillo", "Startup", "DataPath", "none"), QString("none"));
    m_platform->system.user.clear();
    SaveUserSetting("Quillo", "Recent Files", "1", "a.KVX");
    QCOMPARE(m_platform->store->value("Quillo", "Recent Files_", "1"), QString("a.KVX"));
}

// SaveUserSetting writes the file straight away and returns true. A folder in place of the file
// makes the next save return false and sets the store's writeFailed flag.
void TestCommonRoutines::userSettingWrittenAtOnce()
{
    QVERIFY(SaveUserSetting("Quillo", "Startup", "DataPath", "/home/tester/Quillo_Files"));
    const QString file = m_platform->store->fileName("Quillo");
    QFile onDisk(file);
    QVERIFY(onDisk.open(QIODevice::ReadOnly));
    QVERIFY(onDisk.readAll().contains("DataPath=/home/tester/Quillo_Files"));
    onDisk.close();
    QVERIFY(!m_platform->store->writeFailed());

    // A store file that cannot be replaced (a folder in its way) makes the write fail, and says so.
    QVERIFY(QFile::remove(file));
    QVERIFY(QDir().mkdir(file));
    QVERIFY(!SaveUserSetting("Quillo", "Startup", "DataPath", "/elsewhere"));
    QVERIFY(m_platform->store->writeFailed());
}

void TestCommonRoutines::userSettingsWrittenTogether()
{
    // Values holding commas and backspace characters are written together under one user section
    // and read back unchanged by a separate IniSettingsStore; an empty value reads back empty, not
    // as the default.
    QVERIFY(SaveUserSettings("Quillo", "DistrictMRU", {{"A", "Aston,6d\b"}, {"B", "Bath,5c\b"}, {"C", ""}}));
    const QString file = m_platform->store->fileName("Quillo");
    QFile onDisk(file);
    QVERIFY(onDisk.open(QIODevice::ReadOnly));
    const QByteArray text = onDisk.readAll();
    QVERIFY(text.contains("[DistrictMRU_tester]"));
    onDisk.close();
    IniSettingsStore reread(QFileInfo(file).path());
    QCOMPARE(reread.value("Quillo", "DistrictMRU_tester", "A"), QString("Aston,6d\b"));
    QCOMPARE(reread.value("Quillo", "DistrictMRU_tester", "B"), QString("Bath,5c\b"));
    QCOMPARE(GetUserSetting("Quillo", "DistrictMRU", "C", "none"), QString());

    // A failed write is reported as one value's is.
    QVERIFY(QFile::remove(file));
    QVERIFY(QDir().mkdir(file));
    QVERIFY(!SaveUserSettings("Quillo", "DistrictMRU", {{"A", "Acle,4b\b"}}));
    QVERIFY(m_platform->store->writeFailed());
}

// BeepIfOn beeps through the platform only when the beep option is set.
void TestCommonRoutines::beepFollowsOption()
{
    m_services.beep = false;
    BeepIfOn();
    QCOMPARE(m_platform->system.beeps, 0);
    m_services.beep = true;
    BeepIfOn();
    QCOMPARE(m_platform->system.beeps, 1);
}

void TestCommonRoutines::capsLock()
{
    QVERIFY(!CapsLockOn());
    m_platform->keyboard.capsLock = true;
    QVERIFY(CapsLockOn());
}

// With 1440 twips to the inch, pixels = twips × dpi / 1440, which at 96 dpi is twips / 15. At 120
// dpi, 30 twips are 2.5 pixels and 42 twips are 3.5, rounded half to even to 2 and 4.
void TestCommonRoutines::screenUnits_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QString>("conversion");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("result");

    QTest::newRow("10 mm at 96 dpi") << 96.0 << "mm" << 10 << 38; // 567 twips / 15
    QTest::newRow("1 mm at 96 dpi") << 96.0 << "mm" << 1 << 4;    // 56.7 / 15 = 3.78
    QTest::newRow("0 mm") << 96.0 << "mm" << 0 << 0;
    QTest::newRow("1440 twips at 96 dpi") << 96.0 << "twips" << 1440 << 96;
    QTest::newRow("half rounds to even down") << 120.0 << "twips" << 30 << 2; // 2.5
    QTest::newRow("half rounds to even up") << 120.0 << "twips" << 42 << 4;   // 3.5
    QTest::newRow("negative half") << 120.0 << "twips" << -30 << -2;
    // Going the other way, 10 pixels at 96 dpi are 150 twips and 3 pixels at 144 dpi are 30.
    QTest::newRow("pixels to twips") << 96.0 << "pixels" << 10 << 150;
    QTest::newRow("pixels to twips at 144 dpi") << 144.0 << "pixels" << 3 << 30;
}

void TestCommonRoutines::screenUnits()
{
    QFETCH(double, dpi);
    QFETCH(QString, conversion);
    QFETCH(int, value);
    QFETCH(int, result);
    m_platform->screen.dpi = dpi;
    if (conversion == "mm")
        QCOMPARE(MmToPixels(value), result);
    else if (conversion == "twips") {
        // Both values of the second argument are expected to give the same result for these
        // inputs.
        QCOMPARE(fTwipsToPixels(value, 1), result);
        QCOMPARE(fTwipsToPixels(value, 0), result);
    } else {
        QCOMPARE(fPixelsToTwips(value, 1), result);
        QCOMPARE(fPixelsToTwips(value, 0), result);
    }
}

// At 2880 dpi, INT_MAX twips would be twice INT_MAX pixels, too large for an int. The function
// returns 0, shows a critical message titled with error 6 and beeps once.
void TestCommonRoutines::twipsOverflowIsReported()
{
    ScriptedPrompter prompts;
    prompts.answer(Prompter::Ok);
    m_platform->screen.dpi = 2880;
    QCOMPARE(fTwipsToPixels(INT_MAX, 0), 0);
    QCOMPARE(prompts.prompts().size(), 1);
    QCOMPARE(prompts.prompts().at(0).text, QString("fTwipsToPixels Overflow"));
    QCOMPARE(prompts.prompts().at(0).title, QString("Error: 6"));
    QCOMPARE(prompts.prompts().at(0).style, int(Prompter::Critical));
    QCOMPARE(m_platform->system.beeps, 1);
}

// A dpi of 0 makes the conversion return 0 and report error 11, with no beep.
void TestCommonRoutines::pixelsWithoutResolutionIsReported()
{
    ScriptedPrompter prompts;
    prompts.answer(Prompter::Ok);
    m_platform->screen.dpi = 0;
    QCOMPARE(fPixelsToTwips(10, 1), 0);
    QCOMPARE(prompts.prompts().size(), 1);
    QCOMPARE(prompts.prompts().at(0).title, QString("Error: 11"));
    QCOMPARE(m_platform->system.beeps, 0);
}

// With webback.jpg in the system files folder, TileBackground sets the picture, at its own 7 by 5
// size, as a texture brush for the window's background role and turns on automatic filling.
void TestCommonRoutines::tileBackgroundPaintsPicture()
{
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(m_platform->dir() + "/webback.jpg", "JPG"));
    m_services.sysFiles = m_platform->dir();

    QWidget window;
    window.resize(40, 30);
    TileBackground(&window);
    const QBrush brush = window.palette().brush(window.backgroundRole());
    QCOMPARE(brush.style(), Qt::TexturePattern);
    QCOMPARE(brush.texture().size(), QSize(7, 5));
    QVERIFY(window.autoFillBackground());
}

// An unreadable webback.jpg gives one exclamation message naming the file, with further text
// between two line breaks, and the window's palette is left unchanged.
void TestCommonRoutines::tileBackgroundReportsBadPicture()
{
    QFile bad(m_platform->dir() + "/webback.jpg");
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    m_services.sysFiles = m_platform->dir();

    ScriptedPrompter prompts;
    prompts.answer(Prompter::Ok);
    QWidget window;
    const QBrush before = window.palette().brush(window.backgroundRole());
    TileBackground(&window);
    QCOMPARE(prompts.prompts().size(), 1);
    QVERIFY(prompts.prompts().at(0).text.startsWith("Unable to load background: " + bad.fileName() + "\n"));
    QVERIFY(prompts.prompts().at(0).text.endsWith("\nQuillo can continue so Press Ok"));
    QCOMPARE(prompts.prompts().at(0).style, int(Prompter::Exclamation));
    QCOMPARE(prompts.prompts().at(0).title, QString("Quillo"));
    QCOMPARE(window.palette().brush(window.backgroundRole()), before);
}

// With no webback.jpg there is no message and the window is not set to fill its background.
void TestCommonRoutines::tileBackgroundWithoutPictureDoesNothing()
{
    ScriptedPrompter prompts;
    m_services.sysFiles = m_platform->dir();
    QWidget window;
    TileBackground(&window);
    QVERIFY(!window.autoFillBackground());
    QVERIFY(prompts.prompts().isEmpty());
}

// IsFormLoaded matches object names without regard to case and finds a widget only while it
// exists; InIDE is false when run under the tests.
void TestCommonRoutines::isFormLoaded()
{
    QVERIFY(!IsFormLoaded("frmHeader"));
    {
        QWidget form;
        form.setObjectName("frmHeader");
        QVERIFY(IsFormLoaded("FRMHEADER"));
        QVERIFY(!IsFormLoaded("frmUpload"));
    }
    QVERIFY(!IsFormLoaded("frmHeader"));
    QVERIFY(!InIDE());
}

// AllCharsIn is true for empty text and is case sensitive; MaxLong and MinLong handle equal values
// and the ends of the int range.
void TestCommonRoutines::predicates()
{
    QVERIFY(AllCharsIn("0123", "0123456789"));
    QVERIFY(AllCharsIn("", "0123456789"));
    QVERIFY(!AllCharsIn("12a", "0123456789"));
    QVERIFY(!AllCharsIn("A", "abc"));
    QCOMPARE(MaxLong(5, 5), 5);
    QCOMPARE(MinLong(5, 5), 5);
    QCOMPARE(MaxLong(-1, 0), 0);
    QCOMPARE(MinLong(-1, 0), -1);
    QCOMPARE(MaxLong(INT_MIN, INT_MAX), INT_MAX);
    QCOMPARE(MinLong(INT_MIN, INT_MAX), INT_MIN);
    // Only spaces are blanks: tabs and line ends stay.
    QCOMPARE(TrimBlanks("  a b  "), QString("a b"));
    QCOMPARE(TrimBlanks("   "), QString());
    QCOMPARE(TrimBlanks(" \ta\r "), QString("\ta\r"));
}

QUILLO_TEST_CLASS(TestCommonRoutines)
#include "tst_CommonRoutines.moc"
