/*
 * Tests the file helpers on real files inside a temporary folder made afresh for each test:
 * joining paths, existence checks, removing, renaming, copying, detecting locked files and the
 * long-path lookup. Each test writes its files with TestFiles::writeFile and reads them back with
 * readFile, so results are checked by content as well as by the helpers' return values. The lock
 * tests call POSIX open, flock and fcntl directly to hold a file the way another program would.
 */
#include "FileRoutines.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using TestFiles::readFile;
using TestFiles::writeFile;

} // namespace

class TestFileRoutines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void buildPath_data();
    void buildPath();
    void existenceTests();
    void removeFile();
    void renameFileReplacesTarget();
    void renameFileFailureKeepsFiles();
    void copyFileTo();
    void fileInUse();
    void longPathIsPathItself();

private:
    // Replaced in each init; QTemporaryDir removes its folder when destroyed, so the previous
    // test's files go away at that point.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Joins with a plain '/' rather than BuildPath, so the tests do not depend on the routine
    // under test.
    QString path(const QString& name) const { return m_dir->path() + '/' + name; }
};

void TestFileRoutines::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // Stops the test if the temporary folder could not be made.
    QVERIFY(m_dir->isValid());
}

void TestFileRoutines::buildPath_data()
{
    QTest::addColumn<QString>("path1");
    QTest::addColumn<QString>("path2");
    QTest::addColumn<QString>("joined");

    // These rows fix the joining rules: exactly one separator between the parts, nothing trimmed,
    // an empty folder returning the name unchanged, and an empty name leaving a trailing
    // separator.
    QTest::newRow("separator added") << "/home/me"
                                     << "Quillo_Files"
                                     << "/home/me/Quillo_Files";
    QTest::newRow("folder ends with separator") << "/home/me/"
                                                << "a.txt"
                                                << "/home/me/a.txt";
    QTest::newRow("name begins with separator") << "/home/me"
                                                << "/a.txt"
                                                << "/home/me/a.txt";
    QTest::newRow("both have one: one dropped") << "/home/me/"
                                                << "/a.txt"
                                                << "/home/me/a.txt";
    QTest::newRow("empty folder gives name unchanged") << ""
                                                       << "/a.txt"
                                                       << "/a.txt";
    QTest::newRow("empty folder, relative name") << ""
                                                 << "a.txt"
                                                 << "a.txt";
    QTest::newRow("name of several levels") << "/d"
                                            << "Quillo_Files/OriginalFiles"
                                            << "/d/Quillo_Files/OriginalFiles";
    QTest::newRow("empty name") << "/d"
                                << ""
                                << "/d/";
    // "/" already ends with a separator, so it is not doubled: "/" joined with "etc" gives "/etc".
    QTest::newRow("root folder") << "/"
                                 << "etc"
                                 << "/etc";
    QTest::newRow("blanks kept") << "/my data"
                                 << " x "
                                 << "/my data/ x ";
}

void TestFileRoutines::buildPath()
{
    QFETCH(QString, path1);
    QFETCH(QString, path2);
    QFETCH(QString, joined);
    QCOMPARE(BuildPath(path1, path2), joined);
}

void TestFileRoutines::existenceTests()
{
    writeFile(path("f.txt"), "x");
    QVERIFY(QDir(m_dir->path()).mkdir("sub"));

    // PathExists accepts files and folders alike, while FileExists and FolderExists each accept
    // only their own kind; an empty path is false for all three.
    QVERIFY(PathExists(path("f.txt")));
    QVERIFY(PathExists(path("sub")));
    QVERIFY(!PathExists(path("none")));
    QVERIFY(!PathExists(QString()));

    QVERIFY(FileExists(path("f.txt")));
    QVERIFY(!FileExists(path("sub")));
    QVERIFY(!FileExists(path("none")));
    QVERIFY(!FileExists(QString()));

    QVERIFY(FolderExists(path("sub")));
    QVERIFY(!FolderExists(path("f.txt")));
    QVERIFY(!FolderExists(path("none")));
    QVERIFY(!FolderExists(QString()));
}

void TestFileRoutines::removeFile()
{
    writeFile(path("f.txt"), "x");
    QVERIFY(QDir(m_dir->path()).mkdir("sub"));
    QVERIFY(!RemoveFile(path("none")));
    // A folder is not a file, so RemoveFile refuses it and leaves it in place.
    QVERIFY(!RemoveFile(path("sub")));
    QVERIFY(FolderExists(path("sub")));
    QVERIFY(RemoveFile(path("f.txt")));
    QVERIFY(!FileExists(path("f.txt")));
}

void TestFileRoutines::renameFileReplacesTarget()
{
    writeFile(path("new.KVX"), "new");
    writeFile(path("old.KVX"), "old");
    // Renaming onto an existing file replaces it: the source name disappears and the target holds
    // the source's bytes.
    QVERIFY(RenameFile(path("new.KVX"), path("old.KVX")));
    QVERIFY(!FileExists(path("new.KVX")));
    QCOMPARE(readFile(path("old.KVX")), QByteArray("new"));

    // Also works as a plain move to a name that does not exist yet.
    QVERIFY(RenameFile(path("old.KVX"), path("moved.KVX")));
    QCOMPARE(readFile(path("moved.KVX")), QByteArray("new"));
}

void TestFileRoutines::renameFileFailureKeepsFiles()
{
    writeFile(path("a.KVX"), "a");
    // The target folder does not exist, so the rename fails and the source keeps its content.
    QVERIFY(!RenameFile(path("a.KVX"), path("missing/b.KVX")));
    QCOMPARE(readFile(path("a.KVX")), QByteArray("a"));

    // A missing source leaves an existing target alone.
    writeFile(path("target.KVX"), "keep");
    QVERIFY(!RenameFile(path("none.KVX"), path("target.KVX")));
    QCOMPARE(readFile(path("target.KVX")), QByteArray("keep"));
}

void TestFileRoutines::copyFileTo()
{
    writeFile(path("src"), "source");
    writeFile(path("dst"), "target");

    // The third argument allows overwriting; with false and an existing target the copy fails and
    // the target is left as it was.
    QVERIFY(!CopyFileTo(path("src"), path("dst"), false));
    QCOMPARE(readFile(path("dst")), QByteArray("target"));

    QVERIFY(CopyFileTo(path("src"), path("dst"), true));
    QCOMPARE(readFile(path("dst")), QByteArray("source"));

    QVERIFY(CopyFileTo(path("src"), path("fresh"), false));
    QCOMPARE(readFile(path("fresh")), QByteArray("source"));

    // A missing source copies nothing and leaves the target whole.
    QVERIFY(!CopyFileTo(path("none"), path("dst"), true));
    QCOMPARE(readFile(path("dst")), QByteArray("source"));
    // A target folder that does not exist fails even when overwriting is allowed.
    QVERIFY(!CopyFileTo(path("src"), path("no/such/folder/x"), true));

    // 300 * 1024 = 307200 bytes, compared byte for byte so that a partial copy is caught.
    const QByteArray big(300 * 1024, 'q');
    writeFile(path("big"), big);
    QVERIFY(CopyFileTo(path("big"), path("big2"), false));
    QCOMPARE(readFile(path("big2")), big);
}

void TestFileRoutines::fileInUse()
{
    // FileInUse is true whenever the file cannot be used: a missing file, a missing folder and a
    // folder path all count, and only an existing unlocked file gives false.
    QVERIFY(FileInUse(path("none")));
    QVERIFY(FileInUse(path("missing/none")));
    QVERIFY(FileInUse(m_dir->path()));
    writeFile(path("f.ini"), "x");
    QVERIFY(!FileInUse(path("f.ini")));

    const QByteArray name = QFile::encodeName(path("f.ini"));
    {
        // A whole-file lock of another holder.
        const int fd = ::open(name.constData(), O_RDWR);
        QVERIFY(fd >= 0);
        // An exclusive flock held through this test's own descriptor must be detected, and closing
        // the descriptor releases it.
        QCOMPARE(::flock(fd, LOCK_EX), 0);
        QVERIFY(FileInUse(path("f.ini")));
        ::close(fd);
        QVERIFY(!FileInUse(path("f.ini")));
    }
    {
        // A record lock, as office programs take.
        const int fd = ::open(name.constData(), O_RDWR);
        QVERIFY(fd >= 0);
        // Zero-initialised, so l_start and l_len are 0, which POSIX takes as a lock from the start
        // to the end of the file.
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // F_SETLK takes the write lock without waiting; a result of 0 means it was granted.
        QCOMPARE(::fcntl(fd, F_SETLK, &lock), 0);
        QVERIFY(FileInUse(path("f.ini")));
        ::close(fd);
        QVERIFY(!FileInUse(path("f.ini")));
    }
}

void TestFileRoutines::longPathIsPathItself()
{
    // GetLongPath returns its input unchanged, even with a "~1" component, and an empty path stays
    // empty.
    QCOMPARE(GetLongPath("/home/me/QUILLO~1/x.KVX"), QString("/home/me/QUILLO~1/x.KVX"));
    QCOMPARE(GetLongPath("/a/b"), QString("/a/b"));
    QCOMPARE(GetLongPath(QString()), QString());
}

QUILLO_TEST_CLASS(TestFileRoutines)
#include "tst_FileRoutines.moc"
