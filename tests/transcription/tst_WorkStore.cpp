/*
 * Tests the work store that keeps a transcription batch's header lines (H1 to H6) and its data
 * rows (keys built by clsWorkFile::RowKey) in a settings store, and the journal store beneath it.
 * Each test builds a TranscriptionWorld, fills its grid through startBatch or typeBatch, and saves
 * through clsWorkFile. It then reads back with ReadSeqRecord and RowKeys, or restores the whole
 * batch into a cleared grid. Wrapping stores note the stored state at each sync or kill the
 * process after a set number of writes, and forked children play a program killed mid-work so the
 * parent can reopen the folder and check what recovery brings back. FileSizeLimit and
 * QFile::resize cut writes short, to check that the last copy written whole survives and that the
 * user is told once.
 */
#include "AppServices.h"
#include "DataEntryGlobals.h"
#include "FileSizeLimit.h"
#include "TestRegistry.h"
#include "TranscriptionWorld.h"

#include <QFileInfo>
#include <QMap>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Application name given as the first argument of every store call; the work store's section and
// the journal file are both found under it.
const QString kApp = QStringLiteral("Quillo");

// Header B, 1890, page 1, then a fresh store with the header and the empty grid saved. The header
// is saved after StartNewWorkfile because a store only just started counts as no work at all (see
// newStoreCountsAsNone).
void startBatch(TranscriptionWorld& w)
{
    w.header("B", 1890, 1);
    w.layOut();
    w.work->StartNewWorkfile();
    w.work->SaveHeaderToWork();
    w.work->SaveGridToWork();
}

// A store that hands every call to another; the test stores below change only what they watch.
class ForwardingStore : public SettingsStore
{
public:
    // The inner store is held by reference, not owned, so it must outlive the wrapper.
    explicit ForwardingStore(SettingsStore& inner) : m_inner(inner) {}
    QString value(const QString& a, const QString& s, const QString& k, const QString& d) const override
    {
        return m_inner.value(a, s, k, d);
    }
    void setValue(const QString& a, const QString& s, const QString& k, const QString& v) override
    {
        m_inner.setValue(a, s, k, v);
    }
    bool contains(const QString& a, const QString& s, const QString& k) const override
    {
        return m_inner.contains(a, s, k);
    }
    void removeKey(const QString& a, const QString& s, const QString& k) override
    {
        m_inner.removeKey(a, s, k);
    }
    void removeSection(const QString& a, const QString& s) override { m_inner.removeSection(a, s); }
    // Forwarded as well, so that a rewrite begun through a wrapper marks the inner store's section
    // just as a direct call would.
    void beginSectionRewrite(const QString& a, const QString& s) override
    {
        m_inner.beginSectionRewrite(a, s);
    }
    QStringList keys(const QString& a, const QString& s) const override { return m_inner.keys(a, s); }
    bool sync() override { return m_inner.sync(); }

protected:
    // Protected so that subclasses can bypass their own overrides and read or sync the wrapped
    // store directly.
    SettingsStore& m_inner;
};

// A store that kills the program after a number of writes, as a crash in the middle of rewriting the store.
class KillingStore : public ForwardingStore
{
public:
    // writesLeft is the number of setValue calls let through before the kill.
    KillingStore(SettingsStore& inner, int writesLeft) : ForwardingStore(inner), m_writesLeft(writesLeft) {}
    void setValue(const QString& a, const QString& s, const QString& k, const QString& v) override
    {
        // The count is tested before it drops: with writesLeft 5, writes one to five pass and the
        // sixth raises SIGKILL before it reaches the inner store. SIGKILL cannot be caught, so no
        // destructor, flush or sync runs after it.
        if (m_writesLeft-- == 0)
            raise(SIGKILL);
        ForwardingStore::setValue(a, s, k, v);
    }

private:
    int m_writesLeft;
};

// A store that notes, at every sync, what the work store then holds on disk: its header lines and its first
// data row. A program killed at any moment recovers one of the states noted.
class SyncNotingStore : public ForwardingStore
{
public:
    explicit SyncNotingStore(SettingsStore& inner) : ForwardingStore(inner) {}
    bool sync() override
    {
        // The inner store is synced first, so each noted state is what a program killed right
        // after this sync would find.
        const bool ok = m_inner.sync();
        // Until section is set, syncs pass without a note, so the writes that build the first
        // batch are left out of states.
        if (!section.isEmpty()) {
            QString state;
            // A key that is absent contributes an empty field, so a missing header line still
            // changes the noted string and two states compare as plain strings.
            for (const char* key : {"H1", "H2", "H3", "H4", "H5", "H6", "L00002"})
                state += m_inner.value(kApp, section, QLatin1String(key), QString()) + QLatin1Char('|');
            states.append(state);
        }
        return ok;
    }

    // Empty until the test sets it; states only grows once it is set.
    QString section; // the work store's section, once known
    QStringList states;
};

// A batch of 30 typed rows: entries, comments, a row never typed (row 12).
void typeBatch(TranscriptionWorld& w)
{
    startBatch(w);
    // Grid rows 2 to 31 come from i + 2. The row skipped at i == 10 is grid row 12, and i % 7 == 3
    // makes comment rows at i = 3, 17 and 24, that is grid rows 5, 19 and 26.
    for (int i = 0; i < 30; ++i) {
        if (i == 10)
            continue;
        if (i % 7 == 3)
            w.typeRow(i + 2, {QStringLiteral("#COMMENT note %1, checked").arg(i)});
        else
            w.typeRow(i + 2, {QStringLiteral("SURNAME%1").arg(i), "Mary, Ann", "Leeds", "9b", "12"});
    }
}

// A row inserted: the whole store is rewritten.
void rewriteStore(TranscriptionWorld& w)
{
    // Inserting at row 5 moves every later row down one number, so SaveGridToWork has to write the
    // section whole rather than row by row.
    w.t.InsertRow(5);
    w.work->SaveGridToWork();
}

qint64 fileSize(const QString& path)
{
    return QFileInfo(path).size();
}

bool toldStoreFails(const QString& text)
{
    // Matched by its opening and one phrase only, so the rest of the wording may change without
    // breaking the tests.
    return text.startsWith(QLatin1String("The workfile cannot be written")) &&
           text.contains(QLatin1String("crash recovery is not working"));
}

std::unique_ptr<SettingsStore> openStore(const QString& kind, const QString& folder)
{
    // Any kind other than "ini" gives the journal store.
    if (kind == QLatin1String("ini"))
        return std::make_unique<IniSettingsStore>(folder);
    return std::make_unique<JournalSettingsStore>(folder);
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name.
class TestWorkStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sectionNamedByVersionAndUser();
    void openingABatchReplacesTheStoreInOneStep();
    void newStoreCountsAsNone();
    void gridWithoutDataRowsStoresTheHeaderOnly();
    void rowsStoredByNumber();
    void creditLineStoredAndRecovered_data();
    void creditLineStoredAndRecovered();
    void specialRowsComeBackExactlyAsTyped();
    void everyRowKeyIsRecoveredAcrossAGap();
    void recordWithAWrongNumberIsSkipped();
    void missingHeaderLineFailsAndKeepsTheOpenBatch();
    void yearAfter1998IsRefusedAndTheStoreKept();
    void killedProgramLosesOnlyTheRowBeingEdited();
    void killedWhileTheStoreIsRewrittenKeepsTheOldCopy_data();
    void killedWhileTheStoreIsRewrittenKeepsTheOldCopy();
    void rewriteCutShortKeepsEveryRow_data();
    void rewriteCutShortKeepsEveryRow();
    void toldOnceWhileTheStoreCannotBeWritten();
    void hugeRowKeyIsSkippedWithOneMessage();
    void rowKeysBeforeTheDataRowsAreNotRead();
    void storeInTheIniSettingsStoreToo();
    void deletedWhenTheObjectGoes();
    void journalReplaysAndDropsACutLine();
    void journalCompactsWhenItGrows();
    void journalDropsAnUnfinishedGroupAndGoesOn();
    void journalRewrittenSectionReadsBack_data();
    void journalRewrittenSectionReadsBack();
};

// Opening a batch over another replaces the work store in one step: at no moment does it hold the new
// header with the old batch's rows, which a crash would then bring back as one batch.
void TestWorkStore::openingABatchReplacesTheStoreInOneStep()
{
    QTemporaryDir folder;
    JournalSettingsStore journal(folder.path());
    SyncNotingStore store(journal);
    TranscriptionWorld w(&store);
    typeBatch(w);
    w.project.setPageLetter("S");
    // Two batch files are saved from the same typed rows, the second with page 13 and SMITH in row
    // 2, so that restoring each gives a different stored state.
    QVERIFY(w.t.SaveData(false, -10, "a.KVX"));
    w.project.setPage("13");
    w.grid.setTextMatrix(2, 1, "SMITH");
    QVERIFY(w.t.SaveData(false, -10, "b.KVX"));

    // The section is set only now, so the states noted are just those of the two Restores that
    // follow.
    store.section = w.work->SectionName();
    QVERIFY(w.t.Restore(w.savePath("a.KVX")));
    // The last sync of a Restore holds the finished store of that batch.
    const QString a = store.states.last();
    store.states.clear();
    QVERIFY(w.t.Restore(w.savePath("b.KVX")));
    const QString b = store.states.last();
    QVERIFY(a != b);
    QVERIFY(b.contains("SMITH"));
    // Each state seen while restoring b must be a whole a or a whole b; a state mixing the two
    // would fail here.
    for (const QString& state : std::as_const(store.states))
        QVERIFY2(state == a || state == b, qPrintable(state));
}

void TestWorkStore::sectionNamedByVersionAndUser()
{
    TranscriptionWorld w;
    // The section name carries the program's major and minor version and the user, here tester.
    QCOMPARE(w.work->SectionName(),
             QString("WorkFile_%1.%2_tester").arg(QUILLO_VERSION_MAJOR).arg(QUILLO_VERSION_MINOR));
    // RowKey pads the number to five digits; a longer number is kept whole, so 123456 becomes
    // L123456 with no digit lost.
    QCOMPARE(clsWorkFile::RowKey(7), QString("L00007"));
    QCOMPARE(clsWorkFile::RowKey(123456), QString("L123456"));
}

void TestWorkStore::newStoreCountsAsNone()
{
    TranscriptionWorld w;
    QVERIFY(!w.work->WorkExists());
    w.work->StartNewWorkfile();
    QVERIFY(!w.work->WorkExists());
    QCOMPARE(w.journal->value(kApp, w.work->SectionName(), "H1"), QString("??"));
    w.header("B", 1890, 1);
    w.work->SaveHeaderToWork();
    QVERIFY(w.work->WorkExists());
    w.work->DeleteWork();
    QVERIFY(!w.work->WorkExists());
    // Deleting a store that is already gone must pass without error or prompt.
    w.work->DeleteWork(); // a missing store is no error
}

void TestWorkStore::gridWithoutDataRowsStoresTheHeaderOnly()
{
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    QVERIFY(w.t.SetupInputGrid());
    // Two rows means only the header rows 0 and 1, so no row key may be written.
    QCOMPARE(w.grid.Rows(), 2);
    w.work->SaveGridToWork();
    // No H5 key appears, because no credit is set (see creditLineStoredAndRecovered), and no L key
    // appears, because there is no data row.
    QCOMPARE(w.journal->keys(kApp, w.work->SectionName()), (QStringList{"H1", "H2", "H3", "H4", "H6"}));
    // The work store's +INFO line always names the input character set.
    QCOMPARE(w.journal->value(kApp, w.work->SectionName(), "H1"),
             QString("+INFO,a@example.org,Password,SEQUENCED,BIRTHS,rolvane"));
}

void TestWorkStore::rowsStoredByNumber()
{
    TranscriptionWorld w;
    startBatch(w);
    w.typeRow(2, {"ADAMS", "Mary, Ann", "Leeds", "9b", "12"});
    w.typeRow(3, {"+PAGE,13"});
    QString value;
    QVERIFY(w.work->ReadSeqRecord(2, value));
    // A stored record starts with its row number, and a field holding a comma is put in double
    // quotes.
    QCOMPARE(value, QString("2,ADAMS,\"Mary, Ann\",Leeds,9b,12"));
    QVERIFY(w.work->ReadSeqRecord(3, value));
    QCOMPARE(value, QString("3,+PAGE,13"));
    // A row with no key returns false and leaves the out value empty rather than holding the last
    // record read.
    QVERIFY(!w.work->ReadSeqRecord(4, value));
    QCOMPARE(value, QString());
}

void TestWorkStore::creditLineStoredAndRecovered_data()
{
    QTest::addColumn<bool>("credit");
    QTest::newRow("with credit") << true;
    QTest::newRow("without credit") << false;
}

void TestWorkStore::creditLineStoredAndRecovered()
{
    QFETCH(bool, credit);
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    if (credit) {
        w.project.setCreditName("Jo Bloggs");
        w.project.setCreditEmail("jo@example.org");
        w.project.setCreditType("Typed by");
    }
    w.layOut();
    w.work->StartNewWorkfile();
    w.work->SaveGridToWork();
    w.typeRow(2, {"ADAMS", "John", "Leeds", "9b", "12"});
    QString h5;
    // A negative number reads a header line, so -5 reads H5; it exists only when a credit was set.
    QCOMPARE(w.work->ReadSeqRecord(-5, h5), credit);

    // Header and grid are cleared first, so every value checked below can only have come back from
    // the store.
    w.project.ClearHeader();
    w.grid.Clear();
    QVERIFY(w.t.RestoreWorkfile());
    QCOMPARE(w.project.CreditName(), credit ? QString("Jo Bloggs") : QString());
    QCOMPARE(w.project.Page(), QString("12")); // H6 is read after H5
    QCOMPARE(w.project.iYear(), 1890);
    QCOMPARE(w.row(2), (QStringList{"ADAMS", "John", "Leeds", "9b", "12"}));
    // Both cases restore without a prompt, so a missing H5 is not treated as damage.
    QCOMPARE(w.prompts.prompts().size(), 0);
}

void TestWorkStore::specialRowsComeBackExactlyAsTyped()
{
    TranscriptionWorld w;
    startBatch(w);
    // A leading space, inner quotes, a double space and commas are all kept, since a comment row
    // is stored exactly as typed.
    const QString comment = QStringLiteral(" #COMMENT say \"hello\",  world ,x");
    w.typeRow(2, {comment});
    w.typeRow(3, {"ADAMS", "O\"Neil", "Leeds", "9b", "12"});
    QString value;
    QVERIFY(w.work->ReadSeqRecord(2, value));
    // No quoting is added to a comment row: the record is the row number, a comma, then the text
    // unchanged.
    QCOMPARE(value, "2," + comment);

    w.project.ClearHeader();
    QVERIFY(w.t.RestoreWorkfile());
    QCOMPARE(w.grid.TextMatrix(2, 1), comment);
    // A double quote inside a data field comes back as an apostrophe.
    QCOMPARE(w.row(3), (QStringList{"ADAMS", "O'Neil", "Leeds", "9b", "12"})); // data lines carry no quotes
}

void TestWorkStore::everyRowKeyIsRecoveredAcrossAGap()
{
    TranscriptionWorld w;
    startBatch(w);
    w.typeRow(2, {"ADAMS", "John", "Leeds", "9b", "12"});
    w.typeRow(3, {"BAKER", "Ann", "Leeds", "9b", "12"});
    w.typeRow(5, {"CLARK", "Mary", "Bath", "5c", "12"});
    // RowKeys lists only the keys actually stored, so the gap at row 4 shows here.
    QCOMPARE(w.work->RowKeys(), (QList<int>{2, 3, 5}));

    w.project.ClearHeader();
    // The grid is cut back to its header rows, so Restore has to rebuild every data row from the
    // store.
    w.grid.setRows(2);
    QVERIFY(w.t.RestoreWorkfile());
    QCOMPARE(w.rows(), (QList<QStringList>{{"ADAMS", "John", "Leeds", "9b", "12"},
                                           {"BAKER", "Ann", "Leeds", "9b", "12"},
                                           {"", "", "", "", ""},
                                           {"CLARK", "Mary", "Bath", "5c", "12"}}));
    // The store is rewritten from the recovered grid, gap filled.
    QCOMPARE(w.work->RowKeys(), (QList<int>{2, 3, 4, 5}));
}

void TestWorkStore::recordWithAWrongNumberIsSkipped()
{
    TranscriptionWorld w;
    startBatch(w);
    w.typeRow(2, {"ADAMS", "John", "Leeds", "9b", "12"});
    // The key says row 3 but the record says row 7, and the next record's number is not a number
    // at all; both are written straight into the store, past the work file.
    w.journal->setValue(kApp, w.work->SectionName(), "L00003", "7,BAKER,Ann,Leeds,9b,12");
    w.journal->setValue(kApp, w.work->SectionName(), "L00004", "x,BAKER,Ann,Leeds,9b,12");
    w.project.ClearHeader();
    QVERIFY(w.t.RestoreWorkfile());
    // Three rows are header rows 0 and 1 plus row 2: both bad records are dropped, and without a
    // message.
    QCOMPARE(w.grid.Rows(), 3);
    QCOMPARE(w.prompts.prompts().size(), 0);
}

void TestWorkStore::missingHeaderLineFailsAndKeepsTheOpenBatch()
{
    TranscriptionWorld w;
    startBatch(w);
    w.typeRow(2, {"ADAMS", "John", "Leeds", "9b", "12"});
    // With H3 gone the header cannot be rebuilt, so the restore must fail.
    w.journal->removeKey(kApp, w.work->SectionName(), "H3");
    // One answer is queued for the one message the failed restore shows.
    w.prompts.answer(Prompter::Ok);
    QVERIFY(!w.t.RestoreWorkfile());
    QVERIFY(
        w.prompts.texts().first().startsWith("Workfile is empty - Unable to restore - Please report to "));
    // A failed restore leaves the batch already open in the program as it was.
    QCOMPARE(w.project.iYear(), 1890);
    QCOMPARE(w.row(2), (QStringList{"ADAMS", "John", "Leeds", "9b", "12"}));

    // Through Restore with an empty name the caller's message follows.
    w.prompts.answer(Prompter::Ok).answer(Prompter::Ok);
    // The two answers queued above cover the work file's own message and this caller's second one.
    QVERIFY(!w.t.Restore(QString()));
    QVERIFY(w.prompts.texts().last().startsWith("Unable to restore your workfile - please report to "));
}

void TestWorkStore::yearAfter1998IsRefusedAndTheStoreKept()
{
    TranscriptionWorld w;
    StandInAppServices services;
    // The services are installed so the test can check that a refused year neither raises an error
    // nor asks the program to end; they are cleared again at the end.
    setAppServices(&services);
    startBatch(w);
    w.typeRow(2, {"ADAMS", "John", "Leeds", "9b", "12"});
    // The year field of H4 is set to 2001, beyond what this version accepts.
    w.journal->setValue(kApp, w.work->SectionName(), "H4", "+F,2001,,,105,F12R3,7-Jan-2024");
    w.prompts.answer(Prompter::Ok);
    QVERIFY(!w.t.RestoreWorkfile());
    QCOMPARE(w.prompts.texts(), QStringList{"This version of Quillo cannot process years beyond 1998"});
    QVERIFY(services.raisedErrors.isEmpty());
    QVERIFY(services.endRequests.isEmpty());
    // The refused store is kept on disk with its header unchanged rather than deleted.
    QVERIFY(w.work->WorkExists());
    QCOMPARE(w.journal->value(kApp, w.work->SectionName(), "H4"), QString("+F,2001,,,105,F12R3,7-Jan-2024"));
    setAppServices(nullptr);
}

void TestWorkStore::killedProgramLosesOnlyTheRowBeingEdited()
{
    TranscriptionWorld w;
    startBatch(w);
    // The world's own journal lives in this folder, which the next start reopens below.
    const QString folder = w.platform.dir() + "/journal";

    // The child works on its own copy of the process; only what its stores wrote to disk outlives
    // the kill.
    const pid_t child = fork();
    if (child == 0) {
        // The program at work: rows typed and left, a gap, then a row being typed when it is killed.
        w.typeRow(2, {"ADAMS", "John", "Leeds", "9b", "12"});
        w.typeRow(3, {"#COMMENT a, \"b\""});
        w.typeRow(5, {"CLARK", "Mary", "Bath", "5c", "12"});
        // Row 6 is being typed and has not been left, so it is never saved; it must be the only
        // row lost.
        w.grid.setRows(7);
        w.grid.setTextMatrix(6, 1, "DAV");
        raise(SIGKILL);
        // Reached only if the kill did not happen, and _exit keeps the child from running on into
        // the rest of the test.
        _exit(0);
    }
    QVERIFY(child > 0);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // The child must have died by the signal, not by a normal exit.
    QVERIFY(WIFSIGNALED(status));

    // The next start finds the store on disk and recovers it.
    JournalSettingsStore again(folder);
    TranscriptionWorld next(&again);
    QVERIFY(next.work->WorkExists());
    QVERIFY(next.t.Restore(QString()));
    QCOMPARE(next.project.iYear(), 1890);
    QCOMPARE(next.rows(), (QList<QStringList>{{"ADAMS", "John", "Leeds", "9b", "12"},
                                              {"#COMMENT a, \"b\"", "", "", "", ""},
                                              {"", "", "", "", ""},
                                              {"CLARK", "Mary", "Bath", "5c", "12"}}));
    // Row 1 holds the page line rebuilt from the header, not a stored row.
    QCOMPARE(next.grid.TextMatrix(1, 1), QString("+PAGE,12"));
}

void TestWorkStore::killedWhileTheStoreIsRewrittenKeepsTheOldCopy_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("writes"); // before the kill
    // Each kind is killed once with five writes let through and once with seven, so the kill falls
    // at two different points of the rewrite.
    QTest::newRow("ini, before the first row") << "ini" << 5;
    QTest::newRow("ini, between rows") << "ini" << 7;
    QTest::newRow("journal, before the first row") << "journal" << 5;
    QTest::newRow("journal, between rows") << "journal" << 7;
}

void TestWorkStore::killedWhileTheStoreIsRewrittenKeepsTheOldCopy()
{
    QFETCH(QString, kind);
    QFETCH(int, writes);
    QTemporaryDir dir;
    const QList<QStringList> typed{{"ADAMS", "John", "Leeds", "9b", "12"},
                                   {"BAKER", "Ann", "Leeds", "9b", "12"},
                                   {"CLARK", "Mary", "Bath", "5c", "12"}};
    {
        // The store lives in this inner scope, so it is closed before the folder is reopened
        // below.
        const std::unique_ptr<SettingsStore> store = openStore(kind, dir.path());
        TranscriptionWorld w(store.get());
        startBatch(w);
        for (int i = 0; i < typed.size(); ++i)
            w.typeRow(i + 2, typed[i]);

        const pid_t child = fork();
        if (child == 0) {
            // A row inserted: the whole store is rewritten, and the program dies half-way.
            KillingStore killing(*store, writes);
            // The child saves through its own clsWorkFile over the killing store, so the kill
            // lands in the middle of the rewrite.
            clsWorkFile work(w.project, w.t, &killing);
            // Inserting at row 3 moves rows 3 and 4 down, so the whole section is written again.
            w.t.InsertRow(3);
            work.SaveGridToWork();
            _exit(0);
        }
        QVERIFY(child > 0);
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status));
        // Releasing the work object keeps its destructor from deleting the store on disk, which
        // would otherwise happen when the world goes at the end of this scope (see
        // deletedWhenTheObjectGoes).
        w.work.release(); // the parent's copy of the program never ended either
    }

    const std::unique_ptr<SettingsStore> again = openStore(kind, dir.path());
    TranscriptionWorld next(again.get());
    QVERIFY(next.work->WorkExists());
    QVERIFY(next.t.Restore(QString()));
    // The batch comes back as the three typed rows, without the row the child inserted.
    QCOMPARE(next.rows(), typed);
}

void TestWorkStore::rewriteCutShortKeepsEveryRow_data()
{
    QTest::addColumn<bool>("sizeLimit");  // else the journal is cut after the rewrite was written
    QTest::addColumn<double>("fraction"); // where the cut falls in the bytes of the rewrite
    QTest::addColumn<int>("bytes");       // further bytes (from the end when negative)
    const struct
    {
        const char* name;
        double fraction;
        int bytes;
    } cuts[] = {
        {"before its first byte", 0.0, 0},
        {"after one byte", 0.0, 1},
        {"after its begin line", 0.0, 2},
        {"inside its first line", 0.0, 5},
        {"a tenth in", 0.1, 0},
        {"a third in", 0.33, 0},
        {"half way", 0.5, 0},
        {"two thirds in", 0.67, 7},
        {"nine tenths in", 0.9, 0},
        {"before its end line", 1.0, -2},
        {"inside its end line", 1.0, -1},
    };
    // Each cut is run twice, once with the disk filling up at that byte and once with the file
    // truncated there after a complete rewrite.
    for (const auto& cut : cuts) {
        QTest::addRow("size limit, %s", cut.name) << true << cut.fraction << cut.bytes;
        QTest::addRow("truncated journal, %s", cut.name) << false << cut.fraction << cut.bytes;
    }
}

void TestWorkStore::rewriteCutShortKeepsEveryRow()
{
    QFETCH(bool, sizeLimit);
    QFETCH(double, fraction);
    QFETCH(int, bytes);

    // How many bytes the rewrite adds to the journal, measured on a twin of the batch.
    qint64 rewriteBytes = 0;
    {
        QTemporaryDir dir;
        JournalSettingsStore store(dir.path());
        TranscriptionWorld w(&store);
        typeBatch(w);
        const qint64 before = fileSize(store.fileName(kApp));
        rewriteStore(w);
        rewriteBytes = fileSize(store.fileName(kApp)) - before;
    }
    // More than 1000 bytes keep the fractions far enough apart that each cut falls on a different
    // byte.
    QVERIFY(rewriteBytes > 1000);
    // For example, with rewriteBytes 3000, two thirds in gives 2010 + 7 = 2017, and before its end
    // line gives 3000 + 0 - 2 = 2998.
    const qint64 cut = qint64(rewriteBytes * fraction) + bytes;
    // The cut must fall inside the rewrite, never at its very end, so some part of it is always
    // missing.
    QVERIFY(cut >= 0 && cut < rewriteBytes);

    QTemporaryDir dir;
    JournalSettingsStore store(dir.path());
    TranscriptionWorld w(&store);
    typeBatch(w);
    const QList<QStringList> typed = w.rows();
    const QString journal = store.fileName(kApp);
    const qint64 before = fileSize(journal);
    if (sizeLimit) {
        w.prompts.answer(Prompter::Ok);
        {
            // The size limit is set to where the cut falls, so every write past that byte fails;
            // it is lifted when this scope closes.
            FileSizeLimit full(static_cast<rlim_t>(before + cut)); // the disk fills up during the rewrite
            rewriteStore(w);
        }
        // A failed rewrite is reported exactly once.
        QCOMPARE(w.prompts.prompts().size(), 1);
        QVERIFY(toldStoreFails(w.prompts.texts().first()));
    } else {
        rewriteStore(w);
        // The complete rewrite is written, then the file is shortened to where the cut falls.
        QVERIFY(QFile::resize(journal, before + cut)); // only part of it reached the disk
    }

    // The next start recovers the batch as it was before the rewrite, every row in place.
    JournalSettingsStore again(dir.path());
    TranscriptionWorld next(&again);
    QVERIFY(next.t.Restore(QString()));
    QCOMPARE(next.rows(), typed);
    // The cut-off rewrite is dropped without a prompt at the next start.
    QCOMPARE(next.prompts.prompts().size(), 0);
}

void TestWorkStore::toldOnceWhileTheStoreCannotBeWritten()
{
    QTemporaryDir dir;
    JournalSettingsStore store(dir.path());
    TranscriptionWorld w(&store);
    startBatch(w);
    w.typeRow(2, {"ADAMS", "John", "Leeds", "9b", "12"});
    w.typeRow(3, {"BAKER", "Ann", "Leeds", "9b", "12"});
    QVERIFY(w.work->Writable());
    // A second store opened on the same folder reads only what is on disk; just the row keys,
    // those starting with L, are collected.
    const auto stored = [&]() {
        JournalSettingsStore peek(dir.path());
        QStringList values;
        for (const QString& key : peek.keys(kApp, w.work->SectionName()))
            if (key.startsWith('L'))
                values.append(peek.value(kApp, w.work->SectionName(), key));
        return values;
    };
    const QStringList safe = stored();
    QCOMPARE(safe.size(), 2);

    // A full disk: rows, a rewrite and the header all fail, and the user hears of it once.
    w.prompts.answer(Prompter::Ok);
    {
        // 64 bytes is far below the journal's size, so every write in this scope fails.
        FileSizeLimit full(64);
        w.typeRow(4, {"CLARK", "Mary", "Bath", "5c", "12"});
        w.typeRow(5, {"DAVIS", "Jane", "Bath", "5c", "12"});
        rewriteStore(w);
        w.work->SaveHeaderToWork();
        QVERIFY(!w.work->Writable());
    }
    // Two rows, a rewrite and a header save all failed, yet only one prompt was shown.
    QCOMPARE(w.prompts.prompts().size(), 1);
    QVERIFY(toldStoreFails(w.prompts.texts().first()));
    // The message is shown with the Exclamation style.
    QCOMPARE(w.prompts.prompts().first().style, int(Prompter::Exclamation));
    QCOMPARE(stored(), safe); // the store on disk is the last one written whole

    // Room on the disk again: the next row brings the whole store up to date, without a word.
    w.typeRow(6, {"EVANS", "Tom", "Bath", "5c", "12"});
    // The first write that succeeds again restores Writable.
    QVERIFY(w.work->Writable());
    QCOMPARE(w.prompts.prompts().size(), 1);
    QStringList all;
    // Data rows run from row 2 to the last grid row.
    for (int r = 2; r < w.grid.Rows(); ++r) {
        QString value;
        QVERIFY(w.work->ReadSeqRecord(r, value));
        all.append(value);
    }
    // What is on disk now matches every row the program holds, including those typed while the
    // disk was full.
    QCOMPARE(stored(), all);

    // Should it fail again later, the user is told again.
    w.prompts.answer(Prompter::Ok);
    {
        FileSizeLimit full(64);
        w.typeRow(7, {"FOX", "Ann", "Bath", "5c", "12"});
    }
    QCOMPARE(w.prompts.prompts().size(), 2);
}

void TestWorkStore::hugeRowKeyIsSkippedWithOneMessage()
{
    TranscriptionWorld w;
    startBatch(w);
    w.typeRow(2, {"ADAMS", "John", "Leeds", "9b", "12"});
    w.typeRow(3, {"BAKER", "Ann", "Leeds", "9b", "12"});
    const QString section = w.work->SectionName();
    // Three keys lie beyond the 100,000 rows a batch can hold; the message counts all three and
    // names the lowest, row 100002.
    w.journal->setValue(kApp, section, "L50000000", "50000000,CLARK,Mary,Bath,5c,12");
    w.journal->setValue(kApp, section, "L100002", "100002,DAVIS,Jane,Bath,5c,12");
    w.journal->setValue(kApp, section, "L99999999", "99999999,EVANS,Tom,Bath,5c,12");
    w.project.ClearHeader();
    // The grid is cut back to its header rows, so any row that comes back did so through Restore.
    w.grid.setRows(2);
    w.prompts.answer(Prompter::Ok);

    QVERIFY(w.t.RestoreWorkfile());
    QCOMPARE(w.prompts.texts(),
             QStringList{"The workfile holds rows numbered beyond the 100,000 rows a batch can hold (3 rows, "
                         "from row 100002); they have been skipped.\r\n"
                         "Please report to quillo-support@rolvane.org.uk"});
    QCOMPARE(w.rows(), (QList<QStringList>{{"ADAMS", "John", "Leeds", "9b", "12"},
                                           {"BAKER", "Ann", "Leeds", "9b", "12"}}));
    // The store is rewritten from the recovered grid: the damaged keys are gone.
    QCOMPARE(w.work->RowKeys(), (QList<int>{2, 3}));
}

void TestWorkStore::rowKeysBeforeTheDataRowsAreNotRead()
{
    TranscriptionWorld w;
    startBatch(w);
    w.typeRow(2, {"ADAMS", "John", "Leeds", "9b", "12"});
    const QString title = w.grid.TextMatrix(0, 1);
    // Keys for rows 0 and 1 would fall on the header rows; Restore must not read them.
    w.journal->setValue(kApp, w.work->SectionName(), "L00000", "0,JUNK,x,y,z,1");
    w.journal->setValue(kApp, w.work->SectionName(), "L00001", "1,+PAGE,99");
    w.project.ClearHeader();
    QVERIFY(w.t.RestoreWorkfile());
    // The title row and the page line are unchanged, and no prompt is shown.
    QCOMPARE(w.grid.TextMatrix(0, 1), title);
    QCOMPARE(w.grid.TextMatrix(1, 1), QString("+PAGE,12"));
    QCOMPARE(w.rows(), (QList<QStringList>{{"ADAMS", "John", "Leeds", "9b", "12"}}));
    QCOMPARE(w.prompts.prompts().size(), 0);
}

void TestWorkStore::storeInTheIniSettingsStoreToo()
{
    QTemporaryDir dir;
    IniSettingsStore ini(dir.path());
    TranscriptionWorld w(&ini);
    startBatch(w);
    w.typeRow(2, {"ADAMS", "Mary, Ann", "Leeds", "9b", "12"});
    w.typeRow(3, {"#COMMENT a, \"b\""});
    // A second store on the same folder shows that the record reached the ini file, quoted the
    // same way as in the journal.
    IniSettingsStore reopened(dir.path());
    QCOMPARE(reopened.value(kApp, w.work->SectionName(), "L00002"),
             QString("2,ADAMS,\"Mary, Ann\",Leeds,9b,12"));
    w.project.ClearHeader();
    QVERIFY(w.t.RestoreWorkfile());
    QCOMPARE(w.row(2), (QStringList{"ADAMS", "Mary, Ann", "Leeds", "9b", "12"}));
    QCOMPARE(w.grid.TextMatrix(3, 1), QString("#COMMENT a, \"b\""));
}

void TestWorkStore::deletedWhenTheObjectGoes()
{
    QTemporaryDir dir;
    {
        JournalSettingsStore store(dir.path());
        TranscriptionWorld w(&store);
        startBatch(w);
        w.typeRow(2, {"ADAMS"});
        QVERIFY(w.work->WorkExists());
    }
    JournalSettingsStore store(dir.path());
    TranscriptionWorld w(&store);
    // A store opened fresh on the folder finds no work, so destroying the work object deleted it
    // on disk.
    QVERIFY(!w.work->WorkExists());
}

void TestWorkStore::journalReplaysAndDropsACutLine()
{
    QTemporaryDir dir;
    {
        JournalSettingsStore s(dir.path());
        // A tab, a newline and a backslash must survive being written as one journal line.
        s.setValue("Quillo", "A", "k1", "one\ttab\nline \\ back");
        s.setValue("Quillo", "A", "k2", "two");
        s.setValue("Quillo", "B", "k", "b");
        s.removeKey("Quillo", "A", "k2");
        s.removeSection("Quillo", "B");
        s.setValue("Quillo", "A", "k3", "three");
        // Non-ASCII text and a trailing CR LF must come back byte for byte.
        s.setValue("Quillo", "A", "k6", QString::fromUtf8("Jos\xc3\xa9\t\\ r\xc3\xa9\r\n"));
        s.sync();
    }
    QFile f(dir.path() + "/Quillo.journal");
    QVERIFY(f.open(QIODevice::Append));
    f.write("S\tA\tk4\tcut sh"); // a write the killed program never finished
    f.close();

    JournalSettingsStore s(dir.path());
    // The line cut short is dropped, the removed key and the removed section stay gone, and the
    // other keys come back in order.
    QCOMPARE(s.keys("Quillo", "A"), (QStringList{"k1", "k3", "k6"}));
    QCOMPARE(s.value("Quillo", "A", "k1"), QString("one\ttab\nline \\ back"));
    QCOMPARE(s.value("Quillo", "A", "k6"), QString::fromUtf8("Jos\xc3\xa9\t\\ r\xc3\xa9\r\n"));
    QVERIFY(!s.contains("Quillo", "B", "k"));
    QCOMPARE(s.value("Quillo", "A", "k4", "none"), QString("none"));
    // A write after the cut line reads back from a later start, so the dropped tail does not spoil
    // what is appended after it.
    s.setValue("Quillo", "A", "k5", "five");
    s.sync();
    JournalSettingsStore again(dir.path());
    QCOMPARE(again.value("Quillo", "A", "k5"), QString("five"));
    QCOMPARE(again.keys("Quillo", "A"), (QStringList{"k1", "k3", "k5", "k6"}));
}

void TestWorkStore::journalCompactsWhenItGrows()
{
    QTemporaryDir dir;
    JournalSettingsStore s(dir.path());
    // 5000 writes to one key would give a journal of 5000 lines unless the store writes it whole
    // as it grows.
    for (int i = 0; i < 5000; ++i)
        s.setValue("Quillo", "W", "L00002", QString("2,row %1").arg(i));
    s.setValue("Quillo", "W", "L00003", "3,last");
    s.sync();
    // After compaction the journal holds far fewer lines than the 5001 writes made.
    QVERIFY(s.journalLines("Quillo") < 1100);
    JournalSettingsStore again(dir.path());
    // Only the latest value of each key survives compaction.
    QCOMPARE(again.value("Quillo", "W", "L00002"), QString("2,row 4999"));
    QCOMPARE(again.value("Quillo", "W", "L00003"), QString("3,last"));
}

void TestWorkStore::journalDropsAnUnfinishedGroupAndGoesOn()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/Quillo.journal";
    qint64 before = 0;
    {
        JournalSettingsStore s(dir.path());
        s.setValue("Quillo", "A", "k1", "one");
        s.setValue("Quillo", "A", "k2", "two");
        QVERIFY(s.sync());
        // The size once the first two keys are synced; the cut-off group must be trimmed back to
        // exactly this.
        before = fileSize(path);
        // Removing the section and the write after it make one group that must be replayed whole
        // or not at all.
        s.removeSection("Quillo", "A");
        s.setValue("Quillo", "A", "k3", "three");
        QVERIFY(s.sync());
    }
    QVERIFY(QFile::resize(path, fileSize(path) - 2)); // the group's end line never reached the disk

    {
        JournalSettingsStore s(dir.path());
        QCOMPARE(s.keys("Quillo", "A"), (QStringList{"k1", "k2"}));
        // Opening the store cuts the unfinished group off the file, so the next append follows the
        // last finished group.
        QCOMPARE(fileSize(path), before); // the unfinished group is cut off
        s.setValue("Quillo", "A", "k4", "four");
        QVERIFY(s.sync());
    }
    JournalSettingsStore s(dir.path());
    // The group dropped at reopening stays gone, and k4, written after the trim, reads back.
    QCOMPARE(s.keys("Quillo", "A"), (QStringList{"k1", "k2", "k4"}));
}

void TestWorkStore::journalRewrittenSectionReadsBack_data()
{
    QTest::addColumn<QString>("after"); // what happens after the section was rewritten
    QTest::newRow("nothing") << "";
    QTest::newRow("rows changed") << "change";
    QTest::newRow("the disk full during the rewrite") << "full";
    QTest::newRow("the disk full after it") << "full later";
    QTest::newRow("the journal written whole") << "compact";
    QTest::newRow("rewritten twice") << "again";
}

void TestWorkStore::journalRewrittenSectionReadsBack()
{
    QFETCH(QString, after);
    QTemporaryDir dir;
    JournalSettingsStore s(dir.path());
    s.setValue("Quillo", "W", "L00002", "2,old");
    s.setValue("Quillo", "W", "L00009", "9,gone");
    s.setValue("Quillo", "O", "k", "other");
    QVERIFY(s.sync());

    // QMap keeps its keys sorted, so expected.keys() is in the order the store's keys are compared
    // in.
    QMap<QString, QString> expected{{"L00002", "2,new\ttab"}, {"L00003", "3,three"}, {"H1", "head"}};
    // beginSectionRewrite makes the writes that follow replace the whole section, so L00009 must
    // be gone afterwards.
    const auto rewrite = [&]() {
        s.beginSectionRewrite("Quillo", "W");
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            s.setValue("Quillo", "W", it.key(), it.value());
        return s.sync();
    };
    if (after == "full") {
        // With 64 bytes the rewrite's sync fails and the lambda returns false.
        FileSizeLimit full(64);
        QVERIFY(!rewrite());
    } else {
        QVERIFY(rewrite());
    }
    if (after == "change" || after == "full later" || after == "full") {
        // Only "full later" limits the disk here; the other cases write under no limit.
        FileSizeLimit full(after == "full later" ? 64 : RLIM_INFINITY);
        s.setValue("Quillo", "W", "L00004", "4,four");
        s.setValue("Quillo", "W", "L00002", "2,changed");
        // The sync fails only under the limit set for "full later".
        QCOMPARE(s.sync(), after != "full later");
        expected["L00004"] = "4,four";
        expected["L00002"] = "2,changed";
    } else if (after == "compact") {
        // 1100 writes to another section grow the journal until it is written whole.
        for (int i = 0; i < 1100; ++i)
            s.setValue("Quillo", "O", "k", QString("other %1").arg(i));
        QVERIFY(s.sync());
        // Fewer than 100 lines remain after the journal is written whole.
        QVERIFY(s.journalLines("Quillo") < 100);
    } else if (after == "again") {
        expected.remove("L00003");
        expected["L00005"] = "5,five";
        // A second rewrite drops L00003 and adds L00005 in its place.
        QVERIFY(rewrite());
    }
    if (after == "full" || after == "full later")
        QVERIFY(s.sync()); // room again: the journal is written whole

    // The section must hold exactly the expected keys and values, with L00009 gone and the other
    // section untouched.
    const auto check = [&](const JournalSettingsStore& store) {
        QCOMPARE(store.keys("Quillo", "W"), QStringList(expected.keys()));
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(store.value("Quillo", "W", it.key()), it.value());
        QVERIFY(!store.contains("Quillo", "W", "L00009"));
        QVERIFY(store.value("Quillo", "O", "k").startsWith("other"));
    };
    {
        // A store opened fresh reads the journal from disk; the running store s is checked after
        // it.
        JournalSettingsStore fresh(dir.path());
        check(fresh);
    }
    check(s);
    // Read back once, the section takes changes as before.
    s.removeKey("Quillo", "W", "L00003");
    expected.remove("L00003");
    QVERIFY(s.sync());
    JournalSettingsStore fresh(dir.path());
    // The key removed after the checks stays removed at the next start.
    check(fresh);
}

QUILLO_TEST_CLASS(TestWorkStore)
#include "tst_WorkStore.moc"
