/*
 * Tests WriteWholeFile, which writes a byte array to a path and reports success, an error text
 * and, when asked, the stage it reached. One test writes, replaces and empties a file, then makes
 * a write fail at its first stage by aiming at a folder that does not exist. The data-driven test
 * caps the process file size with a FileSizeLimit so that the write fails partway. It then checks
 * that the earlier contents survive and that no other file is left in the folder. Each test uses
 * its own QTemporaryDir, so paths never collide between tests.
 */
#include "FileSizeLimit.h"
#include "TestRegistry.h"
#include "WriteWholeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestWriteWholeFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesAndReplaces();
    void shortWriteKeepsOldFile_data();
    void shortWriteKeepsOldFile();
};

// Lets WriteDurability values travel through QTest data columns, which QFETCH in
// shortWriteKeepsOldFile needs.
Q_DECLARE_METATYPE(WriteDurability)

namespace {
QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array, so a comparison fails instead of the
    // test stopping.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

void TestWriteWholeFile::writesAndReplaces()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("list.txt");
    QString error;
    QVERIFY(WriteWholeFile(path, "first", error));
    QVERIFY(WriteWholeFile(path, "second\r\n", error));
    QCOMPARE(readAll(path), QByteArray("second\r\n"));
    QVERIFY(WriteWholeFile(path, QByteArray(), error));
    // An empty payload still succeeds and leaves a zero-length file, not the old bytes.
    QCOMPARE(QFileInfo(path).size(), 0);
    QVERIFY(WriteWholeFile(path, "third", error, nullptr, WriteDurability::OnDisk));
    QCOMPARE(readAll(path), QByteArray("third"));
    // Starts at Commit so the check below proves the failing call overwrote it with Create.
    WriteStage stage = WriteStage::Commit;
    // The missing subfolder makes the write fail before anything is created.
    QVERIFY(!WriteWholeFile(dir.filePath("missing/list.txt"), "x", error, &stage));
    QVERIFY(!error.isEmpty());
    QCOMPARE(int(stage), int(WriteStage::Create));
}

void TestWriteWholeFile::shortWriteKeepsOldFile_data()
{
    // A payload smaller than Qt's write buffer is the case a buffered save file reports as written.
    QTest::addColumn<int>("size");
    QTest::addColumn<WriteDurability>("durability");
    // All four sizes exceed the 4096-byte cap set below, so every row must fail; the rows differ
    // in size and in durability.
    QTest::newRow("smaller than the write buffer") << 10000 << WriteDurability::Replaced;
    QTest::newRow("larger than the write buffer") << 100000 << WriteDurability::Replaced;
    QTest::newRow("on disk, smaller than the write buffer") << 10000 << WriteDurability::OnDisk;
    QTest::newRow("on disk, larger than the write buffer") << 100000 << WriteDurability::OnDisk;
}

void TestWriteWholeFile::shortWriteKeepsOldFile()
{
    QFETCH(int, size);
    QFETCH(WriteDurability, durability);
    QTemporaryDir dir;
    const QString path = dir.filePath("batch.KVX");
    QString error;
    QVERIFY(WriteWholeFile(path, "old contents", error));
    bool written = true;
    WriteStage stage = WriteStage::Create;
    {
        // The cap lasts only for this block, so the setup write before it and the reads after it
        // are not limited.
        FileSizeLimit full(4096); // as on a full disk
        written = WriteWholeFile(path, QByteArray(size, 'x'), error, &stage, durability);
    }
    QVERIFY(!written);
    // The failure is expected at the Write stage, after creation succeeded, which is why a
    // leftover file is then checked for.
    QCOMPARE(int(stage), int(WriteStage::Write));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readAll(path), QByteArray("old contents"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"batch.KVX"}); // no temporary left
}

QUILLO_TEST_CLASS(TestWriteWholeFile)
#include "tst_WriteWholeFile.moc"
