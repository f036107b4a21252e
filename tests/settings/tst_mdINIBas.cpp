/*
 * Checks mdINIBas's shared in-memory settings image. It covers how a lookup loads the file into
 * lines once, how lookups match sections and keys, how WriteProfileString, WriteProfileSection and
 * InsertLine edit the lines, and how SaveiniFile writes them back with CRLF endings. The image is
 * global, so init and cleanup call ResetINI around each test. Failure paths are driven by scripted
 * prompt answers and judged by the recorded prompts and StandInAppServices requests. These are a
 * missing file, a missing folder, a full disk imitated with a file-size limit, and a file held
 * under flock.
 */
#include "AppServices.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "mdINIBas.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using TestFiles::readFile;
using TestFiles::writeFile;

// Loaded lines are not trimmed: the indented header and key are not recognised.
const QByteArray Fixture = " \r\n"
                           "[Startup]\r\n"
                           "DataPath=/home/x\r\n"
                           "Empty=\r\n"
                           "Dup=first\r\n"
                           "dup=second\r\n"
                           "Spaced =no\r\n"
                           "Eq=a=b=c\r\n"
                           "Padded=  v  \r\n"
                           "  Indented=hidden\r\n"
                           "Name=M\xFCller \x80\r\n"
                           "[OPTIONS] trailing words\r\n"
                           "beep=Y\r\n"
                           "Later=x\r\n"
                           "\r\n"
                           "   \r\n"
                           "  [Forms]\r\n"
                           "FormKey=1\r\n"
                           "[Forms]\r\n"
                           "FormKey=2\r\n";

// This is the exact text of the retry prompt shown while the file is locked. The file's path is
// appended after "Path is ".
const QString LockedText = "I can't open the file Quilloini in your Quillo_Files folder\r\n"
                           "Has something else got it open?\r\n"
                           "Please try closing anything that may have it open, then\r\n"
                           "Click Ok to try again or Cancel\r\n"
                           "note that cancel will not save any Option changes or other settings\r\n"
                           "Path is ";

// Answers the lock question by releasing the lock and pressing OK.
class ReleasingPrompter : public ScriptedPrompter
{
public:
    int messageBox(const QString& prompt, int style, const QString& title) override
    {
        // The base call records the prompt and consumes its scripted answer, so counts and texts
        // can still be checked.
        ScriptedPrompter::messageBox(prompt, style, title);
        // Closing the descriptor releases the flock, so the retry that follows an OK succeeds.
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
        return Prompter::Ok;
    }
    // A value of -1 means no descriptor is held, so a second prompt closes nothing.
    int fd = -1;
};

} // namespace

class TestMdINIBas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void lookups_data();
    void lookups();
    void loadingDropsBlankLinesOnly();
    void emptyFileIsLoadedAgain();
    void loadedImageIsNotReadAgain();
    void missingFileEndsProgram();
    void lineEndingsOfOtherSystems();
    void writeReplacesFirstMatch();
    void newKeyLandsAtEndOfItsSection();
    void missingSectionIsAppended();
    void writeSectionOnlyWhenMissing();
    void insertLinePositions();
    void writtenLayout();
    void loadedLinesWrittenWithoutLeadingSpaces();
    void emptyImageWritesEmptyFile();
    void deletedFileIsCreatedAgain();
    void failedWriteKeepsOldFile();
    void missingFolderIsReported();
    void lockedFileCancelKeepsOldFile();
    void lockedFileRetriedAfterRelease();

private:
    QString iniPath() const { return m_dir->path() + "/Quilloini.txt"; }
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedPrompter> m_prompts;
    StandInAppServices m_services;
};

void TestMdINIBas::init()
{
    // Each test gets its own temporary folder, so Quilloini.txt never leaks between tests.
    m_dir = std::make_unique<QTemporaryDir>();
    m_prompts = std::make_unique<ScriptedPrompter>();
    m_services = StandInAppServices();
    setAppServices(&m_services);
    // The image is emptied so the first lookup in each test loads from the file just written.
    ResetINI();
}

void TestMdINIBas::cleanup()
{
    ResetINI();
    setAppServices(nullptr);
    m_prompts.reset();
    m_dir.reset();
}

void TestMdINIBas::lookups_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("plain") << "Startup"
                           << "DataPath"
                           << "/home/x";
    QTest::newRow("empty value is not the default") << "Startup"
                                                    << "Empty"
                                                    << "";
    QTest::newRow("missing key gives default") << "Startup"
                                               << "Missing"
                                               << "<def>";
    QTest::newRow("missing section gives default") << "Nowhere"
                                                   << "DataPath"
                                                   << "<def>";
    QTest::newRow("first match wins") << "Startup"
                                      << "Dup"
                                      << "first";
    QTest::newRow("key in other case") << "Startup"
                                       << "DUP"
                                       << "first";
    QTest::newRow("section in other case") << "startup"
                                           << "DataPath"
                                           << "/home/x";
    // "Spaced =no" holds a blank before '=', so the stored key is "Spaced " and does not match
    // "Spaced".
    QTest::newRow("blank before = is not the key") << "Startup"
                                                   << "Spaced"
                                                   << "<def>";
    QTest::newRow("value holding =") << "Startup"
                                     << "Eq"
                                     << "a=b=c";
    QTest::newRow("value not trimmed") << "Startup"
                                       << "Padded"
                                       << "  v  ";
    QTest::newRow("indented key not recognised") << "Startup"
                                                 << "Indented"
                                                 << "<def>";
    QTest::newRow("system code page value") << "Startup"
                                            << "Name"
                                            << "Müller €";
    // A header line still matches when text follows the closing bracket, and section names ignore
    // case, so "Options" finds "[OPTIONS] trailing words".
    QTest::newRow("header with trailing text") << "Options"
                                               << "Beep"
                                               << "Y";
    // Later sits under [OPTIONS], and the search stops at the next header, so Startup does not see
    // it.
    QTest::newRow("key only searched to next section") << "Startup"
                                                       << "Later"
                                                       << "<def>";
    // "  [Forms]" starts with blanks and is not taken as a header, so the Options section runs on
    // and its FormKey=1 is found there.
    QTest::newRow("indented header is no section end") << "Options"
                                                       << "FormKey"
                                                       << "1";
    // For the same reason, Forms begins only at the unindented "[Forms]", whose key holds 2.
    QTest::newRow("indented header is no header") << "Forms"
                                                  << "FormKey"
                                                  << "2";
    QTest::newRow("key trimmed") << "Startup"
                                 << " DataPath "
                                 << "/home/x";
}

void TestMdINIBas::lookups()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    writeFile(iniPath(), Fixture);
    // The image is empty after init, so this call loads the file before searching.
    QCOMPARE(GetProfileString(iniPath(), section, key, "<def>"), value);
}

void TestMdINIBas::loadingDropsBlankLinesOnly()
{
    writeFile(iniPath(), Fixture);
    QVERIFY(OpenINI(iniPath()));
    // The fixture's 20 lines include 3 made of blanks or nothing, and only those are dropped,
    // leaving 17.
    QCOMPARE(IniLineCount(), 17);
    QCOMPARE(IniLines().at(0), QString("[Startup]"));
    // Index 8 is the ninth kept line, counting [Startup] as 0. It keeps its leading blanks.
    QCOMPARE(IniLines().at(8), QString("  Indented=hidden"));
    QCOMPARE(IniLines().at(13), QString("  [Forms]"));
}

void TestMdINIBas::emptyFileIsLoadedAgain()
{
    writeFile(iniPath(), " \r\n\r\n   \r\n");
    // A file of blank lines loads to an empty image, so the next lookup reads the file again and
    // sees the new contents.
    QCOMPARE(GetProfileString(iniPath(), "Startup", "DataPath", "d"), QString("d"));
    QCOMPARE(IniLineCount(), 0);
    writeFile(iniPath(), "[Startup]\r\nDataPath=/p\r\n");
    QCOMPARE(GetProfileString(iniPath(), "Startup", "DataPath", "d"), QString("/p"));
}

void TestMdINIBas::loadedImageIsNotReadAgain()
{
    writeFile(iniPath(), "[Startup]\r\nDataPath=/p\r\n");
    QCOMPARE(GetProfileString(iniPath(), "Startup", "DataPath", "d"), QString("/p"));
    writeFile(iniPath(), "[Startup]\r\nDataPath=/changed\r\n");
    // Once the image holds lines, later lookups use it and ignore changes to the file.
    QCOMPARE(GetProfileString(iniPath(), "Startup", "DataPath", "d"), QString("/p"));
}

void TestMdINIBas::missingFileEndsProgram()
{
    // The single OK answers the error shown for the missing file.
    m_prompts->answer(Prompter::Ok);
    QCOMPARE(GetProfileString(iniPath(), "Startup", "DataPath", "d"), QString("d"));
    QCOMPARE(m_prompts->prompts().size(), 1);
    // The lookup still returns its default after the error.
    QVERIFY(m_prompts->prompts().at(0).text.startsWith("Error in OpenINI, Line= 60 "));
    QCOMPARE(m_prompts->prompts().at(0).title, QString("Quillo"));
    QCOMPARE(m_services.endRequests.size(), 1);
    QVERIFY(m_services.raisedErrors.isEmpty()); // ends without the shutdown routine
}

void TestMdINIBas::lineEndingsOfOtherSystems()
{
    // Bare LF and bare CR end lines as CRLF does, and the last line needs no ending.
    writeFile(iniPath(), "[Startup]\nA=1\rB=2\r\n[Forms]\nC=3");
    QCOMPARE(GetProfileString(iniPath(), "Startup", "A", "d"), QString("1"));
    QCOMPARE(GetProfileString(iniPath(), "Startup", "B", "d"), QString("2"));
    QCOMPARE(GetProfileString(iniPath(), "Forms", "C", "d"), QString("3"));
}

void TestMdINIBas::writeReplacesFirstMatch()
{
    writeFile(iniPath(), Fixture);
    QVERIFY(OpenINI(iniPath()));
    // Section and key are matched without regard to case, and the key is trimmed. The first match,
    // "Dup=first" at index 3, is replaced using the key as written, trimmed.
    WriteProfileString(QString(), "STARTUP", " dup ", "new");
    QCOMPARE(IniLines().at(3), QString("dup=new"));
    QCOMPARE(IniLines().at(4), QString("dup=second"));
    QCOMPARE(GetProfileString(iniPath(), "Startup", "Dup", "d"), QString("new"));
    // Replacing changes no line count, and the later "dup=second" stays.
    QCOMPARE(IniLineCount(), 17);
}

void TestMdINIBas::newKeyLandsAtEndOfItsSection()
{
    writeFile(iniPath(), Fixture);
    QVERIFY(OpenINI(iniPath()));
    WriteProfileString(QString(), "Startup", "Later", "mine");
    // Startup's last line is Name at index 9, so the new key goes in at 10 and pushes the header
    // to 11.
    QCOMPARE(IniLines().at(10), QString("Later=mine"));
    QCOMPARE(IniLines().at(11), QString("[OPTIONS] trailing words"));
    QCOMPARE(GetProfileString(iniPath(), "Startup", "Later", "d"), QString("mine"));
    // The key in Options is untouched because the write only looks inside Startup.
    QCOMPARE(GetProfileString(iniPath(), "Options", "Later", "d"), QString("x"));

    // In the last section it is appended.
    WriteProfileString(QString(), "Forms", "Last", "1");
    QCOMPARE(IniLines().last(), QString("Last=1"));
}

void TestMdINIBas::missingSectionIsAppended()
{
    writeFile(iniPath(), Fixture);
    QVERIFY(OpenINI(iniPath()));
    const int before = IniLineCount();
    WriteProfileString(QString(), "Colours", "Grid", "255");
    // An absent section adds two lines at the end, its header and then the key.
    QCOMPARE(IniLineCount(), before + 2);
    QCOMPARE(IniLines().at(before), QString("[Colours]"));
    QCOMPARE(IniLines().at(before + 1), QString("Grid=255"));
}

void TestMdINIBas::writeSectionOnlyWhenMissing()
{
    // The image starts empty, so the first call adds the header. The second, differing only in
    // case, finds it and adds nothing.
    WriteProfileSection("Startup", QString());
    WriteProfileSection("startup", QString());
    WriteProfileSection("Forms", "First=1");
    QCOMPARE(IniLines(), (QStringList{"[Startup]", "[Forms]", "First=1"}));
    // The image is no longer empty, so a lookup does not load anything and gives its default.
    QCOMPARE(GetProfileString(iniPath(), "Startup", "DataPath", "d"), QString("d"));
    // No lookup loaded the file, so no missing-file prompt appears.
    QVERIFY(m_prompts->prompts().isEmpty());
}

void TestMdINIBas::insertLinePositions()
{
    // Positions count from 1 and insert before that line, while 0 appends. The four calls give
    // [b], [a,b], [a,b,c] and then [a,b,b2,c].
    InsertLine("b", 0);
    InsertLine("a", 1);
    InsertLine("c", 0);
    InsertLine("b2", 3);
    QCOMPARE(IniLines(), (QStringList{"a", "b", "b2", "c"}));
    // The search starts at the given 1-based line, ignores case and returns the 1-based line
    // found, here 2 for "b".
    QCOMPARE(FindLine(1, "B", false), 2);
    QCOMPARE(FindLine(3, "b", false), 3);
    QCOMPARE(FindLine(1, "z", false), -1);
    ResetINI();
    QCOMPARE(IniLineCount(), 0);
    // After a reset, appending to the empty image gives one line.
    InsertLine("fresh", 0);
    QCOMPARE(IniLines(), QStringList{"fresh"});
}

void TestMdINIBas::writtenLayout()
{
    WriteProfileSection("Startup", QString());
    WriteProfileSection("Forms", QString());
    WriteProfileString(iniPath(), "Startup", "A", "1");
    WriteProfileString(iniPath(), "Forms", "B", "");
    WriteProfileString(iniPath(), "Startup", "C", " x ");
    WriteProfileString(iniPath(), "Startup", "Name", "Müller €");
    const QStringList image = IniLines();
    QVERIFY(SaveiniFile(iniPath()));
    // The saved file puts a line of one space before each header and CRLF after every line. It
    // writes the values in the system code page, so ü and the euro sign become FC and 80. The
    // empty value "B=" is written as it is.
    QCOMPARE(readFile(iniPath()), QByteArray(" \r\n[Startup]\r\nA=1\r\nC= x \r\nName=M\xFCller \x80\r\n"
                                             " \r\n[Forms]\r\nB=\r\n"));
    // The separator lines exist only in the file, so saving leaves the image unchanged.
    QCOMPARE(IniLines(), image);
    QVERIFY(SaveiniFile(iniPath()));
    QVERIFY(m_prompts->prompts().isEmpty());
}

void TestMdINIBas::loadedLinesWrittenWithoutLeadingSpaces()
{
    writeFile(iniPath(), Fixture);
    QVERIFY(OpenINI(iniPath()));
    // Position 0 appends, so the empty line goes last, and empty lines are skipped when writing.
    InsertLine(QString(), 0); // empty lines are not written
    const QString out = m_dir->path() + "/out.txt";
    QVERIFY(SaveiniFile(out));
    // Leading blanks are stripped on output, but the space separator is only added before lines
    // already starting with '['. So "  [Forms]" comes out as "[Forms]" with no separator before
    // it.
    QCOMPARE(readFile(out),
             QByteArray(" \r\n[Startup]\r\nDataPath=/home/x\r\nEmpty=\r\nDup=first\r\ndup=second\r\n"
                        "Spaced =no\r\nEq=a=b=c\r\nPadded=  v  \r\nIndented=hidden\r\n"
                        "Name=M\xFCller \x80\r\n \r\n[OPTIONS] trailing words\r\nbeep=Y\r\nLater=x\r\n"
                        "[Forms]\r\nFormKey=1\r\n \r\n[Forms]\r\nFormKey=2\r\n"));
}

void TestMdINIBas::emptyImageWritesEmptyFile()
{
    writeFile(iniPath(), "old");
    QVERIFY(SaveiniFile(iniPath()));
    // An empty image truncates the existing file to zero bytes rather than leaving it alone.
    QCOMPARE(readFile(iniPath()), QByteArray());
}

void TestMdINIBas::deletedFileIsCreatedAgain()
{
    WriteProfileString(iniPath(), "Startup", "A", "1");
    QVERIFY(SaveiniFile(iniPath()));
    QVERIFY(QFile::remove(iniPath()));
    QVERIFY(SaveiniFile(iniPath()));
    // Saving again after the file is removed writes the same contents, so a missing target is not
    // an error.
    QCOMPARE(readFile(iniPath()), QByteArray(" \r\n[Startup]\r\nA=1\r\n"));
}

void TestMdINIBas::failedWriteKeepsOldFile()
{
    writeFile(iniPath(), Fixture);
    // The image is made non-empty before the writes that name the path, so the fixture file is
    // never loaded into it.
    WriteProfileSection("Startup", QString());
    // 2000 keys make the written contents far larger than the 4096-byte limit set below.
    for (int i = 0; i < 2000; ++i)
        WriteProfileString(iniPath(), "Startup", QString("Key%1").arg(i), QString("value number %1").arg(i));
    // OK answers the single error prompt that the failed save shows.
    m_prompts->answer(Prompter::Ok);

    // The file system refuses to let the file grow past 4 KB (as on a full disk).
    struct rlimit old;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    // With SIGXFSZ ignored, writing past the limit fails with an error instead of killing the test
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = SaveiniFile(iniPath());
    // The limit and handler are restored before any check, so a failing QCOMPARE cannot leave them
    // in place for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!saved);
    // The failed save leaves the old file's bytes intact.
    QCOMPARE(readFile(iniPath()), Fixture);
    QCOMPARE(m_prompts->prompts().size(), 1);
    const auto& prompt = m_prompts->prompts().at(0);
    QVERIFY2(prompt.text.startsWith("Error in SaveiniFile (" + iniPath() + "), Line=240 "),
             qPrintable(prompt.text));
    QCOMPARE(prompt.style, int(Prompter::Critical));
    QCOMPARE(prompt.title, QString("Quillo"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"Quilloini.txt"}); // no leftovers
}

void TestMdINIBas::missingFolderIsReported()
{
    WriteProfileString(QString(), "Startup", "A", "1");
    m_prompts->answer(Prompter::Ok);
    QVERIFY(!SaveiniFile(m_dir->path() + "/gone/Quilloini.txt"));
    QCOMPARE(m_prompts->prompts().size(), 1);
    QVERIFY(m_prompts->prompts().at(0).text.startsWith("Error in SaveiniFile (" + m_dir->path() +
                                                       "/gone/Quilloini.txt), Line=230 "));
}

void TestMdINIBas::lockedFileCancelKeepsOldFile()
{
    writeFile(iniPath(), Fixture);
    WriteProfileString(QString(), "Startup", "A", "1");
    // The test holds an exclusive flock on its own descriptor, so SaveiniFile finds the file
    // locked.
    const int fd = ::open(QFile::encodeName(iniPath()).constData(), O_RDWR);
    QVERIFY(fd >= 0);
    QCOMPARE(::flock(fd, LOCK_EX), 0);
    m_prompts->answer(Prompter::Ok).answer(Prompter::Cancel);
    const bool saved = SaveiniFile(iniPath());
    ::close(fd);
    // The descriptor is closed only after the save returns, so the lock holds through both
    // prompts.
    QVERIFY(!saved);
    QCOMPARE(readFile(iniPath()), Fixture);
    QCOMPARE(m_prompts->prompts().size(), 2); // OK tests again, Cancel gives up
    QCOMPARE(m_prompts->prompts().at(1).text, LockedText + iniPath());
    QCOMPARE(m_prompts->prompts().at(1).style, int(Prompter::OkCancel));
    QCOMPARE(m_prompts->prompts().at(1).title, QString("Quillo"));
}

void TestMdINIBas::lockedFileRetriedAfterRelease()
{
    writeFile(iniPath(), Fixture);
    WriteProfileString(QString(), "Startup", "A", "1");
    // The member prompter is dropped while the releasing one answers, and a new one is made at the
    // end for cleanup.
    m_prompts.reset();
    ReleasingPrompter prompts;
    prompts.answer(Prompter::Ok);
    prompts.fd = ::open(QFile::encodeName(iniPath()).constData(), O_RDWR);
    QVERIFY(prompts.fd >= 0);
    QCOMPARE(::flock(prompts.fd, LOCK_EX), 0);
    // The save succeeds after a single prompt because messageBox releases the lock before
    // answering OK.
    QVERIFY(SaveiniFile(iniPath()));
    QCOMPARE(prompts.prompts().size(), 1);
    // The written file holds only the image, which replaces the fixture completely.
    QCOMPARE(readFile(iniPath()), QByteArray(" \r\n[Startup]\r\nA=1\r\n"));
    m_prompts = std::make_unique<ScriptedPrompter>();
}

QUILLO_TEST_CLASS(TestMdINIBas)
#include "tst_mdINIBas.moc"
