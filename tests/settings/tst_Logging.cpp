/*
 * Tests the log file routines with app services whose data folder is the fake platform's folder,
 * with the fake platform's clock giving the times. StartLog empties the log file and writes a
 * header line, WriteLog appends one timed line per call, and both give up quietly when there is no
 * usable folder. The last test shows that WriteLog handles pending events before it returns, so
 * work queued by timers may log while it runs.
 */
#include "AppServices.h"
#include "Fakes.h"
#include "Logging.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include <QFile>
#include <QLocale>
#include <QTest>
#include <QTimer>

namespace {

using TestFiles::readFile;

} // namespace

class TestLogging : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void nothingWrittenWithoutDataFolder();
    void startLogEmptiesAndWritesFirstLine();
    void writeLogAppendsTimedLines();
    void failureDoesNotAbortCaller();
    void yieldRunsPendingWorkThatMayLog();

private:
    std::unique_ptr<FakePlatform> m_platform;
    // Held by value and reset in init, so a dataPath changed by one test does not carry into the
    // next.
    StandInAppServices m_services;
};

void TestLogging::init()
{
    m_platform = std::make_unique<FakePlatform>();
    m_services = StandInAppServices();
    m_services.dataPath = m_platform->dir();
    setAppServices(&m_services);
}

void TestLogging::cleanup()
{
    setAppServices(nullptr);
    m_platform.reset();
}

void TestLogging::nothingWrittenWithoutDataFolder()
{
    m_services.dataPath.clear();
    QCOMPARE(LogFilePath(), QString());
    StartLog();
    // With no data folder, logging is off rather than failed: WriteLog still returns true and no
    // file is made.
    QVERIFY(WriteLog("MyMain"));
    QVERIFY(!QFile::exists(m_platform->dir() + "/Quillo_Logging.txt"));
}

void TestLogging::startLogEmptiesAndWritesFirstLine()
{
    const QString path = m_platform->dir() + "/Quillo_Logging.txt";
    QCOMPARE(LogFilePath(), path);
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("previous run\r\n");
    old.close();

    StartLog();
    // The date part follows the system locale's short format, while the time comes from the fake
    // clock as 14:05:09.
    const QString date = QLocale::system().toString(QDate(2026, 3, 7), QLocale::ShortFormat);
    // The previous contents are gone: the file holds only the header line, ended by CR LF.
    QCOMPARE(readFile(path),
             ("Log file created " + date + " 14:05:09 Version " QUILLO_VERSION "\r\n").toLatin1());
}

void TestLogging::writeLogAppendsTimedLines()
{
    StartLog();
    const QByteArray first = readFile(LogFilePath());
    QVERIFY(WriteLog("MyMain"));
    m_platform->clock.time = QDateTime(QDate(2026, 3, 7), QTime(9, 1, 2));
    QVERIFY(WriteLog("Saved Müller €"));
    // Each line is the clock time as hh:mm:ss, a space, the text and CR LF, in a single-byte
    // encoding where ü is 0xFC and € is 0x80.
    QCOMPARE(readFile(LogFilePath()), first + "14:05:09 MyMain\r\n09:01:02 Saved M\xFCller \x80\r\n");
}

void TestLogging::failureDoesNotAbortCaller()
{
    m_services.dataPath = m_platform->dir() + "/no/such/folder";
    StartLog();
    // A missing folder makes WriteLog return false instead of aborting the caller, and no file
    // appears.
    QVERIFY(!WriteLog("lost"));
    QVERIFY(!QFile::exists(LogFilePath()));
}

void TestLogging::yieldRunsPendingWorkThatMayLog()
{
    StartLog();
    bool ran = false;
    // Queued with a zero delay, so it runs only when events are processed.
    QTimer::singleShot(0, [&] {
        ran = true;
        WriteLog("from a timer");
    });
    QVERIFY(WriteLog("outer"));
    QVERIFY(ran);
    const QByteArray log = readFile(LogFilePath());
    // The timer's line follows "outer", so WriteLog writes its own line before handling pending
    // events.
    QVERIFY(log.endsWith("14:05:09 outer\r\n14:05:09 from a timer\r\n"));
}

QUILLO_TEST_CLASS(TestLogging)
#include "tst_Logging.moc"
