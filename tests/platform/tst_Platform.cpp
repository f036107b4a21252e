/*
 * Exercises IniSettingsStore persistence, FakeScreen twip conversion and ScriptedPrompter's queued
 * answers. Store tests write through one store on a QTemporaryDir, then open a second store on the
 * same directory to prove that values, names and file permissions survived. Prompter tests queue
 * answers and expect calls through the global prompter() to take them in order, matched by prompt
 * kind, while texts(), prompts() and pending() record what was asked.
 */
#include "Fakes.h"
#include "IniSettingsStore.h"
#include "ScriptedPrompter.h"
#include "TestRegistry.h"

#include <QFileInfo>
#include <QTest>

class TestPlatform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storeRoundTripsAndSurvivesReopen();
    void storeKeepsLongValuesAndOddNames();
    void storeRemovesSections();
    void twipConversions_data();
    void twipConversions();
    void scriptedPrompterAnswersInOrder();
    void scriptedPrompterFailsOnUnexpectedPrompt();
    void userStoreEscapesNames_data();
    void userStoreEscapesNames();
    void storeKeepsValuesExactly_data();
    void storeKeepsValuesExactly();
};

void TestPlatform::storeRoundTripsAndSurvivesReopen()
{
    QTemporaryDir dir;
    {
        // The inner block destroys this store before the reopen below, so the second store reads
        // only what reached the file.
        IniSettingsStore store(dir.path());
        // A missing key returns the given default, and contains tells that case apart from a
        // stored value.
        QCOMPARE(store.value("Quillo", "Startup_me", "DataPath", "none"), QString("none"));
        QVERIFY(!store.contains("Quillo", "Startup_me", "DataPath"));
        store.setValue("Quillo", "Startup_me", "DataPath", "/home/me/Quillo_Files");
        store.setValue("Quillo", "Startup_me", "Empty", "");
        store.sync();
    }
    // Only the owner may read the store: it holds the password cipher's key.
    const QFileInfo file(dir.path() + "/Quillo.ini");
    QVERIFY(file.exists());
    // Both the group and the others read bits must be clear; write and execute bits are not
    // checked.
    QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());
    IniSettingsStore again(dir.path());
    QCOMPARE(again.value("Quillo", "Startup_me", "DataPath"), QString("/home/me/Quillo_Files"));
    QVERIFY(again.contains("Quillo", "Startup_me", "Empty"));
    // An empty value counts as a present key: the default "default" is not used and an empty
    // string comes back.
    QCOMPARE(again.value("Quillo", "Startup_me", "Empty", "default"), QString());
}

void TestPlatform::storeKeepsLongValuesAndOddNames()
{
    QTemporaryDir dir;
    IniSettingsStore store(dir.path());
    // 16 characters repeated 40 times make 640 before the quoted part, full of commas, pipes and
    // quotes.
    const QString longValue = QString("ABERGAVENNY,11A|").repeated(40) + "\"quoted, with comma\"";
    store.setValue("Quillo", "Recent Files_a b", "1", longValue);
    store.setValue("Quillo", "Odd/Section\\x", "key/with\\slashes", "v");
    store.sync();
    IniSettingsStore again(dir.path());
    QCOMPARE(again.value("Quillo", "Recent Files_a b", "1"), longValue);
    QCOMPARE(again.value("Quillo", "Odd/Section\\x", "key/with\\slashes"), QString("v"));
    QCOMPARE(again.keys("Quillo", "Odd/Section\\x"), QStringList{"key/with\\slashes"});
}

void TestPlatform::storeRemovesSections()
{
    QTemporaryDir dir;
    IniSettingsStore store(dir.path());
    store.setValue("Quillo", "WorkFile_1_0_me", "L1", "a");
    store.setValue("Quillo", "WorkFile_1_0_me", "L2", "b");
    store.setValue("Quillo", "Other", "k", "kept");
    store.removeKey("Quillo", "WorkFile_1_0_me", "L1");
    QCOMPARE(store.keys("Quillo", "WorkFile_1_0_me"), QStringList{"L2"});
    // Removing the section drops its remaining key L2, while another section under the same
    // application keeps its value.
    store.removeSection("Quillo", "WorkFile_1_0_me");
    QVERIFY(store.keys("Quillo", "WorkFile_1_0_me").isEmpty());
    QCOMPARE(store.value("Quillo", "Other", "k"), QString("kept"));
}

void TestPlatform::twipConversions_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    // Twips are 1440 to the inch, so at 96 dpi a pixel is 1440 / 96 = 15 twips and 1440 twips make
    // 96 pixels.
    QTest::newRow("96 dpi: 15 twips a pixel") << 96.0 << 1440 << 96;
    QTest::newRow("96 dpi: one pixel") << 96.0 << 15 << 1;
    QTest::newRow("120 dpi: 12 twips a pixel") << 120.0 << 1200 << 100;
    QTest::newRow("zero") << 96.0 << 0 << 0;
}

void TestPlatform::twipConversions()
{
    QFETCH(double, dpi);
    QFETCH(int, twips);
    QFETCH(int, pixels);
    FakeScreen s;
    s.dpi = dpi;
    QCOMPARE(s.twipsToPixelsX(twips), pixels);
    QCOMPARE(s.twipsToPixelsY(twips), pixels);
    QCOMPARE(s.pixelsToTwipsX(pixels), twips);
    // The expected width treats the fake screen as 1920 pixels wide: at 96 dpi that is 1920 * 15 =
    // 28800 twips.
    QCOMPARE(s.widthTwips(), qRound(1920 * 1440.0 / dpi));
}

void TestPlatform::scriptedPrompterAnswersInOrder()
{
    ScriptedPrompter p;
    // Each call queues one answer and returns the prompter, so the three answers are taken in this
    // order by the three prompts below.
    p.answer(Prompter::No).answerInput("typed").answerCaption("Skip");
    QCOMPARE(prompter().messageBox("Save?", Prompter::YesNo + Prompter::Question, "Quillo"),
             int(Prompter::No));
    QString text = "old";
    QVERIFY(prompter().inputBox("Name?", "Quillo", text));
    QCOMPARE(text, QString("typed"));
    QCOMPARE(prompter().customBox("Which?", 32514, "Quillo", {"Skip", "Cancel"}), QString("Skip"));
    QCOMPARE(p.pending(), 0);
    QCOMPARE(p.texts(), (QStringList{"Save?", "Name?", "Which?"}));
    QCOMPARE(p.prompts().first().style, Prompter::YesNo + Prompter::Question);
}

void TestPlatform::scriptedPrompterFailsOnUnexpectedPrompt()
{
    ScriptedPrompter p;
    p.answer(Prompter::Yes);
    // A prompt of another kind than the next answer fails the test and is cancelled, the answer kept.
    QString text = "kept";
    // The mismatch is reported as a failure from inside inputBox; marking it expected with
    // Continue lets the checks after it run.
    QEXPECT_FAIL("", "an input box where a message box answer is queued", Continue);
    const bool accepted = prompter().inputBox("Name?", "Quillo", text);
    QVERIFY(!accepted);
    QCOMPARE(text, QString("kept"));
    // The mismatched prompt consumed nothing, so the queued Yes still answers the next message
    // box.
    QCOMPARE(p.pending(), 1);
    QCOMPARE(prompter().messageBox("Save?", Prompter::YesNo, "Quillo"), int(Prompter::Yes));
    // A prompt with nothing queued fails the test and answers Cancel.
    QEXPECT_FAIL("", "a message box with no answer queued", Continue);
    const int answer = prompter().messageBox("Really?", Prompter::YesNoCancel, "Quillo");
    QCOMPARE(answer, int(Prompter::Cancel));
    QCOMPARE(p.texts(), (QStringList{"Name?", "Save?", "Really?"}));
    // A custom box without buttons (or with too many) is not shown, as on the desktop.
    QCOMPARE(prompter().customBox("None", 0, "Quillo", {}), QString());
    QCOMPARE(prompter().customBox("Many", 0, "Quillo", {"1", "2", "3", "4", "5", "6", "7"}), QString());
    // The two custom boxes returned an empty string without being recorded, so only the three
    // earlier prompts count.
    QCOMPARE(p.prompts().size(), 3);
}

void TestPlatform::userStoreEscapesNames_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::newRow("slashes") << "Odd/Section\\x"
                             << "key/with\\slashes";
    // Names that already look percent-escaped must come back literally, not decoded on read.
    QTest::newRow("escape-like text") << "a%2Fb"
                                      << "50%5C%";
    QTest::newRow("percent alone") << "100%"
                                   << "%";
    QTest::newRow("blanks and non-ASCII") << "Recent Files_Jos\u00e9"
                                          << "M\u00fcller 1";
}

void TestPlatform::userStoreEscapesNames()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QTemporaryDir dir;
    {
        // There is no sync here: the store goes out of scope at the block's end, and the reopen
        // expects that alone to have written both keys.
        IniSettingsStore store(dir.path());
        store.setValue("Quillo", section, key, "v");
        store.setValue("Quillo", section, "plain", "w");
    }
    IniSettingsStore again(dir.path());
    QCOMPARE(again.value("Quillo", section, key), QString("v"));
    // Both lists are sorted first, so the check ignores the order in which keys returns names.
    QStringList keys = again.keys("Quillo", section);
    keys.sort();
    QStringList expected{key, "plain"};
    expected.sort();
    QCOMPARE(keys, expected);
    again.removeSection("Quillo", section);
    QVERIFY(again.keys("Quillo", section).isEmpty());
}

void TestPlatform::storeKeepsValuesExactly_data()
{
    QTest::addColumn<QString>("value");
    // Each row is text that an ini reader could trim, cut at a comment sign, split as a list,
    // unquote, unescape or convert, and the value must come back unchanged.
    QTest::newRow("blanks at the ends") << "  padded  ";
    QTest::newRow("semicolon and hash") << "a;b #c";
    QTest::newRow("comma list") << "1,2,3";
    QTest::newRow("quotes") << "\"x\", \"y\"";
    QTest::newRow("at sign first") << "@Variant(x)";
    QTest::newRow("backslashes") << "C:\\Data\\";
    QTest::newRow("line break") << "two\r\nlines";
    QTest::newRow("equals") << "k=v";
    QTest::newRow("non-ASCII") << "Jos\u00e9 \u20ac";
    QTest::newRow("looks like a number") << "007";
    QTest::newRow("looks like a truth value") << "true";
}

void TestPlatform::storeKeepsValuesExactly()
{
    QFETCH(QString, value);
    QTemporaryDir dir;
    {
        IniSettingsStore store(dir.path());
        store.setValue("Quillo", "Startup_me", "k", value);
    }
    IniSettingsStore again(dir.path());
    QCOMPARE(again.value("Quillo", "Startup_me", "k"), value);
}

QUILLO_TEST_CLASS(TestPlatform)
#include "tst_Platform.moc"
