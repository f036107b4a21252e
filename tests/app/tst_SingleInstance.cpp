/*
 * Tests SingleInstance's lock on a file path inside a temporary folder. While one holder has the
 * lock, a second holder is refused. A lock file naming a finished process on this host is taken
 * over. A lock released when its holder is destroyed leaves no file behind and can be taken again.
 */
#include "SingleInstance.h"
#include "TestRegistry.h"

#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondCopyIsRefused();
    void lockOfAKilledRunIsTakenOver();
    void releasedLockCanBeTakenAgain();
};

void TestSingleInstance::secondCopyIsRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("quillo.lock");
    SingleInstance first(path);
    QVERIFY(first.tryAcquire());
    QVERIFY(first.tryAcquire()); // asking again keeps it
    SingleInstance second(path);
    // The refusal must leave the first holder's file in place, as the next check shows.
    QVERIFY(!second.tryAcquire());
    QVERIFY(QFile::exists(path));
}

void TestSingleInstance::lockOfAKilledRunIsTakenOver()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("quillo.lock");
    // A lock left by a process that no longer runs: start one, note its id, let it end.
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    QVERIFY(gone.waitForFinished());
    // If processId() no longer reports a positive id once the process has ended, a fixed large id
    // is written instead.
    const qint64 pid = gone.processId() > 0 ? gone.processId() : 999999;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The lock file holds the id, a name and the local host name, one per line, so the lock looks
    // like it came from this machine.
    file.write(QByteArray::number(pid) + "\nquillo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    file.close();
    SingleInstance next(path);
    QVERIFY(next.tryAcquire());
}

void TestSingleInstance::releasedLockCanBeTakenAgain()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("quillo.lock");
    {
        SingleInstance first(path);
        QVERIFY(first.tryAcquire());
    }
    // The first holder was destroyed when the inner block ended, and the test expects its lock
    // file to be gone with it.
    QVERIFY(!QFile::exists(path));
    SingleInstance again(path);
    QVERIFY(again.tryAcquire());
}

QUILLO_TEST_CLASS(TestSingleInstance)
#include "tst_SingleInstance.moc"
