// The work store's journal when a step of writing it whole, or of reading rows back from it, fails: what the
// running program reads, and what a crash at that moment would bring back.
#include "AppendOpenFails.h"
#include "FileHandleLimit.h"
#include "FileSizeLimit.h"
#include "FolderUnlisted.h"
#include "MarkerRows.h"
#include "TestRegistry.h"
#include "TranscriptionWorld.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const QString kApp = QStringLiteral("Quillo");

// A batch of rows put into the grid and stored in one rewrite (as after a load or a row inserted), so that
// the store keeps them in its file only.
void storeBatch(TranscriptionWorld& w, int rows, const QString& surname = QStringLiteral("SURNAME"))
{
    w.header("B", 1890, 1);
    w.layOut();
    w.work->StartNewWorkfile();
    w.work->SaveHeaderToWork();
    QList<QStringList> typed;
    for (int i = 0; i < rows; ++i)
        typed.append({surname + QString::number(i), "Mary", "Leeds", "9b", "12"});
    w.fill(typed);
    w.work->SaveGridToWork();
}

// The record the store should hold for every grid row.
QStringList gridRecords(TranscriptionWorld& w)
{
    QStringList out;
    for (int r = 2; r < w.grid.Rows(); ++r) {
        const QString first = w.grid.TextMatrix(r, 1);
        out.append(QString::number(r) + QLatin1Char(',') +
                   (MarkerRows::IsSpecialText(first) ? first : w.t.BuildOutputRow(r)));
    }
    return out;
}

// The records the running program reads from its store.
QStringList readRecords(TranscriptionWorld& w)
{
    QStringList out;
    for (const int r : w.work->RowKeys()) {
        QString value;
        w.work->ReadSeqRecord(r, value);
        out.append(value);
    }
    return out;
}

// The rows a program killed now would bring back at its next start (from a copy of the journal, so that the
// running program's file is left alone).
QList<QStringList> recovered(const QString& journal)
{
    QTemporaryDir next;
    if (QFileInfo::exists(journal) && !QFile::copy(journal, next.filePath(QFileInfo(journal).fileName())))
        return {};
    JournalSettingsStore store(next.path());
    TranscriptionWorld w(&store);
    w.prompts.setAcceptAllMessages(true);
    QList<QStringList> rows;
    if (w.work->WorkExists() && w.t.Restore(QString()))
        rows = w.rows();
    w.work->KeepOnRelease();
    return rows;
}

// A row changed again and again: the next sync finds the journal grown well past its values and writes it
// whole, reading the rows it keeps in its file only back first.
void growJournal(TranscriptionWorld& w, JournalSettingsStore& store)
{
    const QString record = gridRecords(w).first();
    for (int i = 0; i < 1200; ++i)
        store.setValue(kApp, w.work->SectionName(), clsWorkFile::RowKey(2), record);
}

// The journal another run of the program left in a folder of its own: the same batch, other rows.
QString journalOfAnotherRun(const QString& folder, int rows, const QString& surname)
{
    JournalSettingsStore store(folder);
    TranscriptionWorld w(&store);
    w.prompts.setAcceptAllMessages(true);
    storeBatch(w, rows, surname);
    w.work->KeepOnRelease();
    return store.fileName(kApp);
}

QString systemText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

class TestWorkStoreFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storeFollowsTheNewFileOnceInPlace_data();
    void storeFollowsTheNewFileOnceInPlace();
    void rowsNotReadBackWholeAreWrittenAgain_data();
    void rowsNotReadBackWholeAreWrittenAgain();
    void journalNotTheFileWrittenIsWrittenAgain_data();
    void journalNotTheFileWrittenIsWrittenAgain();
};

void TestWorkStoreFaults::storeFollowsTheNewFileOnceInPlace_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("cause");
    QTest::newRow("its folder not flushed") << "folder sync" << EACCES;
    QTest::newRow("not opened again for appending") << "reopen" << EMFILE;
}

// The journal written whole: the new file replaces the old one, then flushing its folder or opening it again
// for appending fails. The failure is told, and the store goes on from the new file, which holds every row.
void TestWorkStoreFaults::storeFollowsTheNewFileOnceInPlace()
{
    QFETCH(QString, fault);
    QFETCH(int, cause);
    QTemporaryDir dir;
    JournalSettingsStore store(dir.path());
    TranscriptionWorld w(&store);
    w.prompts.setAcceptAllMessages(true);
    storeBatch(w, 50);
    const QString journal = store.fileName(kApp);

    // The disk full while a long comment is typed into row 2: the store is written whole at its next sync,
    // longer than the file it replaces.
    {
        FileSizeLimit full(64);
        w.typeRow(2, {QStringLiteral("#COMMENT ") + QString(3000, QLatin1Char('x')), "", "", "", ""});
    }
    QCOMPARE(w.prompts.prompts().size(), 1);
    {
        std::unique_ptr<FolderUnlisted> unlisted;
        std::unique_ptr<AppendOpenFails> noHandle;
        if (fault == QLatin1String("folder sync"))
            unlisted = std::make_unique<FolderUnlisted>(dir.path());
        else
            noHandle = std::make_unique<AppendOpenFails>(EMFILE);
        w.typeRow(52, {"LAST", "Ann", "Leeds", "9b", "12"});
        QVERIFY(noHandle == nullptr || noHandle->refused() > 0);
    }
    QVERIFY(!w.work->Writable());
    QCOMPARE(store.lastError(), systemText(cause));
    QCOMPARE(readRecords(w), gridRecords(w));
    QCOMPARE(recovered(journal), w.rows());

    // The next row writes the store whole again, from the new file.
    w.typeRow(53, {"LATER", "Ann", "Leeds", "9b", "12"});
    QVERIFY(w.work->Writable());
    QCOMPARE(readRecords(w), gridRecords(w));
    QCOMPARE(recovered(journal), w.rows());
    QCOMPARE(w.rows().size(), 52);
    QCOMPARE(w.prompts.prompts().size(), 1); // the user was told once, at the full disk
    w.work->KeepOnRelease();
}

void TestWorkStoreFaults::rowsNotReadBackWholeAreWrittenAgain_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>(
        "compaction"); // the rows are read back by the journal written whole, else by a reader
    QTest::addColumn<QString>("told"); // the reason the user is told, if any
    const QString noHandle = systemText(EMFILE);
    QTest::newRow("no file handle, a reader") << "no file handle" << false << "";
    QTest::newRow("no file handle, written whole") << "no file handle" << true << noHandle;
    QTest::newRow("cut short, a reader") << "cut short" << false << "";
    QTest::newRow("cut short, written whole") << "cut short" << true << "";
    QTest::newRow("removed, a reader") << "removed" << false << "";
    QTest::newRow("removed, written whole") << "removed" << true << "";
}

// Rows kept in the journal only cannot be read back whole: the file cannot be opened just then, or it has
// been cut short or removed from outside since the rows were rewritten. What could be read is never taken for
// the whole, and the store is written anew from the grid, which holds every row.
void TestWorkStoreFaults::rowsNotReadBackWholeAreWrittenAgain()
{
    QFETCH(QString, fault);
    QFETCH(bool, compaction);
    QFETCH(QString, told);
    QTemporaryDir dir;
    JournalSettingsStore store(dir.path());
    TranscriptionWorld w(&store);
    w.prompts.setAcceptAllMessages(true);
    storeBatch(w, 20);
    const QString journal = store.fileName(kApp);
    const QString section = w.work->SectionName();
    const QStringList records = gridRecords(w);
    const QList<QStringList> rows = w.rows();
    QCOMPARE(rows.size(), 20);

    if (compaction)
        growJournal(w, store);
    QStringList read;
    {
        std::unique_ptr<FileHandleLimit> noHandle;
        if (fault == QLatin1String("no file handle"))
            noHandle = std::make_unique<FileHandleLimit>();
        else if (fault == QLatin1String("cut short"))
            QVERIFY(QFile::resize(journal, QFileInfo(journal).size() / 2));
        else
            QVERIFY(QFile::remove(journal));
        if (compaction)
            w.work->SaveRowToWork(2); // the row left unchanged
        else
            read = readRecords(w);
    }
    if (!compaction) {
        // Not all rows could be read, and the store says so.
        QVERIFY(read != records);
        QVERIFY(store.sectionLost(kApp, section));
    } else {
        // The old file stays, or the store has been written anew from the grid.
        QCOMPARE(recovered(journal), rows);
        QCOMPARE(readRecords(w), records);
    }

    // A row typed after the fault: every row is read, and a crash brings every row back.
    w.typeRow(22, {"LAST", "Ann", "Leeds", "9b", "12"});
    QVERIFY(w.work->Writable());
    QCOMPARE(readRecords(w), gridRecords(w));
    QVERIFY(!store.sectionLost(kApp, section));
    QCOMPARE(recovered(journal), w.rows());
    QCOMPARE(w.rows().size(), 21);

    // And so after the journal is written whole.
    growJournal(w, store);
    w.typeRow(23, {"LATER", "Ann", "Leeds", "9b", "12"});
    QCOMPARE(readRecords(w), gridRecords(w));
    QCOMPARE(recovered(journal), w.rows());
    QCOMPARE(w.rows().size(), 22);

    QCOMPARE(w.prompts.prompts().size(), told.isEmpty() ? 0 : 1);
    if (!told.isEmpty())
        QVERIFY2(w.prompts.texts().first().contains(QLatin1Char('(') + told + QLatin1Char(')')),
                 qPrintable(w.prompts.texts().first()));
    w.work->KeepOnRelease();
}

void TestWorkStoreFaults::journalNotTheFileWrittenIsWrittenAgain_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("gridRewritten"); // the grid stored whole after the fault
    QTest::addColumn<int>("typed");          // rows typed after that
    QTest::addColumn<bool>("compaction");    // and then the journal written whole
    QTest::newRow("moved to another folder") << "moved" << false << 2 << false;
    QTest::newRow("replaced by a longer one") << "replaced, longer" << false << 1 << false;
    QTest::newRow("replaced by one as long") << "replaced, as long" << false << 1 << false;
    QTest::newRow("grown by a byte") << "grown" << true << 1 << true;
}

// The journal holding rows kept in it only is moved away (as to the desktop's trash), replaced by the journal
// of another run (a backup put back, a sync tool; longer, or as long, so that only the file itself tells them
// apart), or added to, from outside, while the program runs.
// The store neither appends to a file it did not write nor reads rows from one: the rows count as lost, and
// the store is written anew from the grid, so that the program reads every row it holds and a crash brings
// every row back.
void TestWorkStoreFaults::journalNotTheFileWrittenIsWrittenAgain()
{
    QFETCH(QString, fault);
    QFETCH(bool, gridRewritten);
    QFETCH(int, typed);
    QFETCH(bool, compaction);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("config"));
    JournalSettingsStore store(folder);
    TranscriptionWorld w(&store);
    w.prompts.setAcceptAllMessages(true);
    storeBatch(w, 20);
    const QString journal = store.fileName(kApp);
    const QString section = w.work->SectionName();

    if (fault == QLatin1String("moved")) {
        // Another folder of the same file system: the file keeps its handle and its link.
        const QString trash = dir.filePath(QStringLiteral("Trash"));
        QVERIFY(QDir().mkpath(trash));
        QVERIFY(QFile::rename(journal, trash + QStringLiteral("/Quillo.journal")));
    } else if (fault.startsWith(QLatin1String("replaced"))) {
        // "FOREIGN" is as long as the batch's own surnames: twenty such rows make a journal of the same
        // length.
        const bool asLong = fault.endsWith(QLatin1String("as long"));
        const QString other =
            journalOfAnotherRun(dir.filePath(QStringLiteral("other")), asLong ? 20 : 30,
                                asLong ? QStringLiteral("FOREIGN") : QStringLiteral("OTHER"));
        const qint64 ours = QFileInfo(journal).size();
        QVERIFY(asLong ? QFileInfo(other).size() == ours : QFileInfo(other).size() > ours);
        QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(journal).constData()) == 0);
    } else {
        QFile file(journal);
        QVERIFY(file.open(QIODevice::Append));
        QCOMPARE(file.write("x"), qint64(1));
    }
    if (gridRewritten)
        w.work->SaveGridToWork();
    for (int i = 0; i < typed; ++i)
        w.typeRow(22 + i, {QStringLiteral("LATE%1").arg(i), "Ann", "Leeds", "9b", "12"});
    if (compaction) {
        growJournal(w, store);
        w.work->SaveRowToWork(2); // the row left unchanged
    }

    QCOMPARE(w.rows().size(), 20 + typed);
    QCOMPARE(readRecords(w), gridRecords(w));
    QVERIFY(!store.sectionLost(kApp, section));
    QCOMPARE(recovered(journal), w.rows());
    QVERIFY(w.work->Writable());
    QCOMPARE(w.prompts.prompts().size(), 0);
    w.work->KeepOnRelease();
}

QUILLO_TEST_CLASS(TestWorkStoreFaults)
#include "tst_WorkStoreFaults.moc"
