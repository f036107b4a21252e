#include "DataEntryGlobals.h"
#include "FileSizeLimit.h"
#include "PermissionsEnforced.h"
#include "SampleBatch.h"
#include "TestRegistry.h"
#include "TranscriptionWorld.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray fixture(const QString& name)
{
    QByteArray bytes = readAll(QStringLiteral(QUILLO_TEST_DATA_DIR "/transcription/") + name);
    bytes.replace("@VERSION@", Project::VersionText().toLatin1());
    return bytes;
}

void sampleBatch(TranscriptionWorld& w)
{
    w.header("B", 1890, 1);
    w.layOut();
    w.fill(sampleRows());
}

} // namespace

class TestTranscriptionSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachCharacterSetByteForByteAndBack_data();
    void eachCharacterSetByteForByteAndBack();
    void originalSavesInTheSetTheBatchWasReadIn();
    void randomBatchLeavesOutPageLines();
    void blankGridWritesTheHeaderOnly();
    void findings_data();
    void findings();
    void headerBeingEditedSkipsCellChecks();
    void rowNumbersFollowTheNumberColumn();
    void reportShownOnlyWhenAskedFor();
    void lineBuiltIncompletelyIsNotSaved();
    void pageNumberBeyondSixteenBits_data();
    void pageNumberBeyondSixteenBits();
    void readOnlyFolderLeavesTheOldFileIntact();
    void fullDiskLeavesTheOldFileIntact();
    void saveUnderAChosenName();
    void hostileHeaderSavesInTheSaveFolder_data();
    void hostileHeaderSavesInTheSaveFolder();
    void unsafeNameIsNotWritten();
    void pageLetterRenameSavesUnderTheNewNameOnly_data();
    void pageLetterRenameSavesUnderTheNewNameOnly();
};

void TestTranscriptionSave::eachCharacterSetByteForByteAndBack_data()
{
    QTest::addColumn<QString>("set");
    for (const char* set : {"rolvane", "utf-8", "cp437", "cp850", "macintosh"})
        QTest::newRow(set) << QString::fromLatin1(set);
}

void TestTranscriptionSave::eachCharacterSetByteForByteAndBack()
{
    QFETCH(QString, set);
    QByteArray written;
    {
        TranscriptionWorld w;
        sampleBatch(w);
        w.project.setSaveAsCodePage(set);
        QVERIFY(w.t.SaveData(false, -10, QString()));
        const QString path = w.savePath("1890B1A0012.KVX");
        written = readAll(path);
        QCOMPARE(written, fixture("batch_" + set + ".KVX"));
        QCOMPARE(w.t.LastSaveReport(), QString());
        QVERIFY(!w.project.Invalid());
        QVERIFY(!w.monitor->AnyChange());
        QCOMPARE(w.window.proposed, path);
        QCOMPARE(w.status.message, QString("Saved"));

        // Read back into the same program: the same rows, the header's set, nothing unsaved.
        QVERIFY(w.t.Restore(path));
        QCOMPARE(w.rows(), sampleRowsReadBack());
        QCOMPARE(w.project.InputCodePage(), set);
        QCOMPARE(w.grid.TextMatrix(1, 1), QString("+PAGE,12"));
        QVERIFY(!w.monitor->AnyChange());
        QCOMPARE(w.prompts.prompts().size(), 0);
    }
    // And into a program started afresh.
    TranscriptionWorld fresh;
    QFile copy(fresh.savePath("copy.KVX"));
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write(written);
    copy.close();
    QVERIFY(fresh.t.Restore(fresh.savePath("copy.KVX")));
    QCOMPARE(fresh.rows(), sampleRowsReadBack());
    QCOMPARE(fresh.project.KVXLetter(), QString("B"));
    QCOMPARE(fresh.project.iYear(), 1890);
}

void TestTranscriptionSave::originalSavesInTheSetTheBatchWasReadIn()
{
    TranscriptionWorld w;
    QFile::copy(QStringLiteral(QUILLO_TEST_DATA_DIR "/transcription/batch_cp850.KVX"), w.savePath("in.KVX"));
    // The fixture carries a version placeholder; the header reader does not mind it.
    QVERIFY(w.t.Restore(w.savePath("in.KVX")));
    QCOMPARE(w.project.InputCodePage(), QString("cp850"));
    w.project.setSaveAsCodePage(Project::ConstantOrig);
    QVERIFY(w.t.SaveData(false, -10, "out.KVX"));
    QCOMPARE(readAll(w.savePath("out.KVX")), fixture("batch_cp850.KVX"));
}

void TestTranscriptionSave::randomBatchLeavesOutPageLines()
{
    TranscriptionWorld w;
    sampleBatch(w);
    w.project.setRandomFile(true);
    w.project.setBatchName(w.project.BuildBatchName());
    QVERIFY(w.t.SaveData(false, -10, QString()));
    const QByteArray bytes = readAll(w.savePath(w.project.BatchName()));
    QVERIFY(w.project.BatchName().endsWith("S.KVX"));
    QVERIFY(!bytes.isEmpty());
    QVERIFY(!bytes.toUpper().contains("+PAGE"));
    QVERIFY(bytes.contains("RANDOM"));
    QVERIFY(bytes.contains("DAVIS,"));
    QVERIFY(w.t.LastSaveReport().split("\r\n").contains("Can't have a +PAGE in a Random file"));
    QVERIFY(w.project.Invalid());
}

void TestTranscriptionSave::blankGridWritesTheHeaderOnly()
{
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    w.layOut();
    w.fill({{""}, {"  ", " "}});
    QVERIFY(w.t.SaveData(true, -10, QString()));
    const QList<QByteArray> lines = readAll(w.savePath("1890B1A0012.KVX")).split('\n');
    QCOMPARE(lines.size(), 6); // five header lines and the empty rest after the last line end
    QVERIFY(lines.at(4).startsWith("+PAGE,12"));
    QCOMPARE(w.t.LastSaveReport(), QString());
    QCOMPARE(w.window.reportsShown, 0);
    QVERIFY(!w.project.Invalid());
}

void TestTranscriptionSave::findings_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("ignoreAaD");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<int>("incomplete");
    QTest::addColumn<bool>("invalid");

    QTest::newRow("three empty cells: one finding")
        << "B" << 1890 << false << QStringList{"ADAMS", "", "", "", "12"}
        << QStringList{"Row 2: Row is incomplete"} << QStringList{} << 1 << true;
    QTest::newRow("age at death empty, ignored")
        << "D" << 1900 << true << QStringList{"ADAMS", "John", "", "Leeds", "9b", "12"} << QStringList{}
        << QStringList{"Row 2: Row is incomplete"} << 0 << false;
    QTest::newRow("age at death empty, not ignored")
        << "D" << 1900 << false << QStringList{"ADAMS", "John", "", "Leeds", "9b", "12"}
        << QStringList{"Row 2: Row is incomplete"} << QStringList{} << 1 << true;
    QTest::newRow("age ignored, another cell empty")
        << "D" << 1900 << true << QStringList{"ADAMS", "", "", "Leeds", "9b", "12"}
        << QStringList{"Row 2: Row is incomplete"} << QStringList{} << 1 << true;
    QTest::newRow("(*) in the district")
        << "B" << 1890 << false << QStringList{"ADAMS", "John", "Lee(*)", "9b", "12"}
        << QStringList{"Row 2: Error: (*) not allowed in District.",
                       "Row 2: Comment: Brackets are unusual in Districts."}
        << QStringList{"Row 2: Comment: \"(*)\" is an unusual entry."} << 0 << true;
    QTest::newRow("(*) in the forenames")
        << "B" << 1890 << false << QStringList{"ADAMS", "Jo(*)", "Leeds", "9b", "12"}
        << QStringList{"Row 2: Comment: \"(*)\" is an unusual entry."}
        << QStringList{"Row 2: Error: (*) not allowed in District."} << 0 << false;
    QTest::newRow("two blanks") << "B" << 1890 << false
                                << QStringList{"ADAMS", "John  Henry", "Leeds", "9b", "12"}
                                << QStringList{"Row 2: Comment: Multiple spaces are unusual."}
                                << QStringList{} << 0 << false;
    QTest::newRow("double hyphen") << "B" << 1890 << false
                                   << QStringList{"ADAMS", "John--Henry", "Leeds", "9b", "12"}
                                   << QStringList{"Row 2: Comment: \"--\" is an unusual entry."}
                                   << QStringList{} << 0 << false;
    QTest::newRow("question mark among other characters")
        << "B" << 1890 << false << QStringList{"ADAMS", "Jo?n", "Leeds", "9b", "12"}
        << QStringList{"Row 2: A ? must be the only character"} << QStringList{} << 0 << true;
    QTest::newRow("question mark alone")
        << "B" << 1890 << false << QStringList{"ADAMS", "?", "Leeds", "9b", "12"} << QStringList{}
        << QStringList{"Row 2: A ? must be the only character"} << 0 << false;
    QTest::newRow("unusual character")
        << "B" << 1890 << false << QStringList{"ADAMS", "J@hn", "Leeds", "9b", "12"}
        << QStringList{"Row 2: Unusual Character in \"J@hn\""} << QStringList{} << 0 << false;
    QTest::newRow("doubtful comment")
        << "B" << 1890 << false << QStringList{"#COMMENTS"}
        << QStringList{"Row 2: Please check - invalid comment or theory"} << QStringList{} << 0 << false;
    QTest::newRow("invalid theory") << "B" << 1890 << false << QStringList{"#THEORY"}
                                    << QStringList{"Row 2: Invalid #THEORY"} << QStringList{} << 0 << true;
    QTest::newRow("comment row") << "B" << 1890 << false << QStringList{"#COMMENT all well"} << QStringList{}
                                 << QStringList{"Row 2: Please check - invalid comment or theory"} << 0
                                 << false;
}

void TestTranscriptionSave::findings()
{
    QFETCH(QString, letter);
    QFETCH(int, year);
    QFETCH(bool, ignoreAaD);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QFETCH(int, incomplete);
    QFETCH(bool, invalid);

    TranscriptionWorld w;
    w.header(letter, year, 1);
    w.project.setIgnoreAaD(ignoreAaD);
    w.project.setDistValidate(true); // the "?" rule holds while district validation is on
    w.layOut();
    w.fill({cells});
    w.prompts.setAcceptAllMessages(true);
    QVERIFY(w.t.SaveData(false, -10, QString()));
    const QStringList report = w.t.LastSaveReport().split("\r\n");
    for (const QString& f : present)
        QVERIFY2(report.contains(f), qPrintable(f + " not in: " + report.join(" | ")));
    for (const QString& f : absent)
        QVERIFY2(!report.contains(f), qPrintable(f + " in: " + report.join(" | ")));
    QCOMPARE(report.count("Row 2: Row is incomplete"), incomplete);
    QCOMPARE(w.t.IncompleteCount(), incomplete);
    QCOMPARE(w.project.Invalid(), invalid);
    // Findings never stop the save.
    QVERIFY(readAll(w.savePath(w.project.BatchName())).contains(("\r\n" + cells.first()).toUtf8()));
}

void TestTranscriptionSave::headerBeingEditedSkipsCellChecks()
{
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    w.layOut();
    w.fill({{"SMITH", "", "", "", "12"}, {"ADAMS", "John", "Leeds", "9b", "12"}});
    w.t.bEditing = true;
    QVERIFY(w.t.SaveData(false, -10, QString()));
    const QStringList report = w.t.LastSaveReport().split("\r\n");
    QVERIFY(!report.contains("Row 2: Row is incomplete"));
    QVERIFY2(report.contains("Row 3: Out of Sequence"), qPrintable(report.join(" | ")));
    QCOMPARE(w.t.SeqErrCnt(), 1);
    QVERIFY(w.project.SequenceError());
    QVERIFY(!w.project.Invalid()); // being out of sequence is not serious
}

void TestTranscriptionSave::rowNumbersFollowTheNumberColumn()
{
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    w.project.setRowNumbering("1");
    w.layOut();
    w.fill({{"ADAMS", "John", "Leeds", "9b", "12"}, {"BAKER", "", "Leeds", "9b", "12"}});
    QVERIFY(w.t.SaveData(false, -10, QString()));
    QVERIFY(w.t.LastSaveReport().split("\r\n").contains("Row 7: Row is incomplete"));
}

void TestTranscriptionSave::reportShownOnlyWhenAskedFor()
{
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    w.layOut();
    w.fill({{"ADAMS", "John  Henry", "Leeds", "9b", "12"}});
    w.window.visible = true;
    w.project.setDropDownPick(true);
    iCurCol = w.t.colForename;

    QVERIFY(w.t.SaveData(false, -10, QString()));
    QCOMPARE(w.window.reportsShown, 0);
    QVERIFY(QFile::exists(w.savePath(w.project.BatchName())));

    QVERIFY(w.t.SaveData(true, -10, QString()));
    QCOMPARE(w.window.reportsShown, 1);
    QVERIFY(w.window.reportResult.startsWith("Your file has been saved.\r\nMost messages"));
    QCOMPARE(w.window.reportInfo, QString("Row 2: Comment: Multiple spaces are unusual."));
    QVERIFY(w.window.reportFocusButton);
    QCOMPARE(w.listServices.forenameBox.periodsAdded, 2);
    QCOMPARE(iCurCol, w.t.colForename);
}

void TestTranscriptionSave::lineBuiltIncompletelyIsNotSaved()
{
    // A header without an event lays out four data columns of which only two name a field: the line of a
    // data row cannot be built whole.
    TranscriptionWorld w;
    w.prompts.setAcceptAllMessages(true); // the layout's own complaints, and one box per missing field
    w.header("", 1890, 1);
    w.layOut();
    w.fill({{"ADAMS", "John", "x", "y"}});
    QVERIFY(w.t.SaveData(true, -10, "odd.KVX"));
    QVERIFY(w.prompts.texts().contains(QString("Invalid column in save 3 ") +
                                       QString::number(w.t.FieldOrder(3))));
    QCOMPARE(w.window.reportsShown, 1);
    QCOMPARE(w.window.reportResult, QString("Your file has NOT been saved"));
    QVERIFY2(w.window.reportInfo.contains("Invalid column in save 3"), qPrintable(w.window.reportInfo));
    QVERIFY(w.project.Invalid());
    QVERIFY(readAll(w.savePath("odd.KVX")).contains("\r\nADAMS,John\r\n")); // written all the same
}

void TestTranscriptionSave::pageNumberBeyondSixteenBits_data()
{
    // The page line (grid row 1), the page break in row 3 between two entries, and whether the save asks
    // for messages. Either number beyond 16 bits refuses the page break of row 3.
    QTest::addColumn<QString>("pageLine");
    QTest::addColumn<QString>("pageBreak");
    QTest::addColumn<bool>("messages");
    for (const bool messages : {false, true}) {
        const char* const how = messages ? ", with messages" : ", quiet";
        QTest::addRow("in the row%s", how) << "+PAGE,12"
                                           << "+PAGE,40000" << messages;
        QTest::addRow("in the page line above%s", how) << "+PAGE,99999"
                                                       << "+PAGE,13" << messages;
    }
}

void TestTranscriptionSave::pageNumberBeyondSixteenBits()
{
    QFETCH(QString, pageLine);
    QFETCH(QString, pageBreak);
    QFETCH(bool, messages);
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    w.layOut();
    w.fill({{"ADAMS", "John", "Leeds", "9b", "12"}, {pageBreak}, {"BAKER", "Ann", "Leeds", "9b", "13"}});
    w.grid.setTextMatrix(1, 1, pageLine);
    if (messages)
        w.prompts.answer(Prompter::Ok);
    QVERIFY(w.t.SaveData(messages, -10, QString()));

    // A quiet save shows nothing; a save with messages shows the box as well as the report.
    QCOMPARE(w.prompts.texts(), messages ? QStringList{"Error in StartofPage Overflow"} : QStringList{});
    QCOMPARE(w.prompts.pending(), 0);
    const QStringList report = w.t.LastSaveReport().split("\r\n");
    QCOMPARE(report, QStringList{"Row 3 Incorrect Page Number"});
    QVERIFY(w.project.Invalid());
    QCOMPARE(w.window.reportsShown, messages ? 1 : 0);
    QVERIFY(readAll(w.savePath(w.project.BatchName())).contains("\r\n" + pageBreak.toUtf8() + "\r\nBAKER,"));
}

void TestTranscriptionSave::readOnlyFolderLeavesTheOldFileIntact()
{
    TranscriptionWorld w;
    sampleBatch(w);
    QVERIFY(w.t.SaveData(false, -10, QString()));
    const QString path = w.savePath(w.project.BatchName());
    const QByteArray before = readAll(path);
    QVERIFY(!before.isEmpty());

    w.grid.setTextMatrix(2, 1, "ALTERED");
    w.monitor->Changed();
    QFile::setPermissions(w.saveDir(), QFile::ReadOwner | QFile::ExeOwner);
    bool saved = true;
    {
        const PermissionsEnforced enforced;
        saved = w.t.SaveData(true, -10, QString());
    }
    QFile::setPermissions(w.saveDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(!saved);
    QCOMPARE(readAll(path), before);
    QVERIFY(w.project.Invalid());
    QVERIFY(w.monitor->AnyChange()); // still unsaved
    QCOMPARE(w.window.reportsShown, 1);
    QCOMPARE(w.window.reportResult, QString("Your data has NOT been saved"));
    QVERIFY2(w.window.reportInfo.startsWith("Error in SaveData, error="), qPrintable(w.window.reportInfo));
    QVERIFY(w.window.reportInfo.contains("If this error persists then try changing the SavePath.\r\nbPath=" +
                                         path));
    QCOMPARE(w.window.savedNotices, 1); // from the first save only
    QCOMPARE(w.status.message, QString("Your data has NOT been saved"));
    QCOMPARE(w.status.kind, StandInStatus::Error);
}

void TestTranscriptionSave::fullDiskLeavesTheOldFileIntact()
{
    TranscriptionWorld w;
    sampleBatch(w);
    QVERIFY(w.t.SaveData(false, -10, QString()));
    const QString path = w.savePath(w.project.BatchName());
    const QByteArray before = readAll(path);

    // A batch larger than the room left: the last part of the file cannot be written.
    if (w.grid.Rows() < 60)
        w.grid.setRows(60);
    const int lastSample = w.t.CountRows() + 1;
    for (int r = lastSample + 1; r < 60; ++r)
        for (int c = 1; c < w.grid.Cols(); ++c)
            w.grid.setTextMatrix(r, c, w.grid.TextMatrix(lastSample, c));
    w.monitor->Changed();
    bool saved = true;
    {
        const FileSizeLimit full(before.size() + 64);
        saved = w.t.SaveData(false, -10, QString());
    }
    QVERIFY(!saved);
    QCOMPARE(readAll(path), before);
    QVERIFY(w.project.Invalid());
    QVERIFY(w.monitor->AnyChange());
    QCOMPARE(w.status.message, QString("Your data has NOT been saved"));
}

void TestTranscriptionSave::saveUnderAChosenName()
{
    TranscriptionWorld w;
    sampleBatch(w);
    const QString chosen = w.platform.dir() + "/elsewhere.KVX";
    QVERIFY(w.t.SaveData(false, 5, chosen));
    QCOMPARE(readAll(chosen), fixture("batch_rolvane.KVX"));
    QCOMPARE(w.window.proposed, chosen);
}

namespace {

// Every file under a folder, the work store's journal left out.
QSet<QString> filesUnder(const QString& folder)
{
    QSet<QString> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains(QLatin1String("/journal/")))
            files.insert(QFileInfo(path).absoluteFilePath());
    }
    return files;
}

QByteArray hostileBatch(const QByteArray& letter, const QByteArray& source, const QByteArray& page,
                        const QByteArray& name = "../../escape.KVX")
{
    return "+INFO,,Password,SEQUENCED,MARRIAGES\r\n"
           "#,9z,A Transcriber,Northshire," +
           name + ",5-Jan-2024,Y,N,N," + letter + ",105,1.0.0\r\n#,comment\r\n" + source + "\r\n+PAGE," +
           page + "\r\nADAMS,John,Leeds,9b,12\r\n";
}

} // namespace

// A batch file from anywhere: its name field is refused, and the fields the name is built from again hold
// path separators and "..". A folder named as the start of that name stands in the save folder, so that a
// path made from it would really lead elsewhere. Whatever the header says, the batch is saved directly in
// the save folder, under a name that passes the check, and nothing is written anywhere else.
void TestTranscriptionSave::hostileHeaderSavesInTheSaveFolder_data()
{
    QTest::addColumn<QByteArray>("batch");
    QTest::addColumn<QString>("folder");
    QTest::newRow("letter climbing out of the folder")
        << hostileBatch("M/../../outside", "+F,1911,Sep,,105,REF,7-Jan-2024", "12") << "1911M3M";
    QTest::newRow("page ending in ../")
        << hostileBatch("A", "+S,1984,,REF,7-Jan-2024", "0../") << "1984MA0..";
    QTest::newRow("page /KVX") << hostileBatch("A", "+S,1890,Mar,REF,7-Jan-2024", "/KVX") << "1890M1A";
    QTest::newRow("page 0/KVX") << hostileBatch("0", "+S,1890,Mar,REF,7-Jan-2024", "0/KVX") << "1890M1";
    QTest::newRow("letter with a backslash")
        << hostileBatch("No\\S", "+S,1890,Mar,REF,7-Jan-2024", "") << QString();
    // Qt takes a name beginning with ':' for a whole path, which on disk lies in the current folder.
    QTest::newRow("name with a leading colon")
        << hostileBatch("A", "+F,1911,Sep,,105,REF,7-Jan-2024", "12", ":escape.KVX") << QString();
}

void TestTranscriptionSave::hostileHeaderSavesInTheSaveFolder()
{
    QFETCH(QByteArray, batch);
    QFETCH(QString, folder);
    TranscriptionWorld w;
    w.prompts.setAcceptAllMessages(true);
    // The save folder lies two levels down, so that ".." out of it still lands in the test's own folder.
    const QString save = w.platform.dir() + QStringLiteral("/deep/out");
    QVERIFY(QDir().mkpath(save));
    w.project.setSavePath(save);
    if (!folder.isEmpty())
        QVERIFY(QDir().mkpath(save + QLatin1Char('/') + folder));
    const QString input = w.platform.dir() + QStringLiteral("/in/hostile.KVX");
    QDir().mkpath(QFileInfo(input).absolutePath());
    QFile f(input);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(batch);
    f.close();
    const QSet<QString> before = filesUnder(w.platform.dir());

    QVERIFY(w.t.Restore(input));
    // Opening went to the save folder; the current folder moves on (Define Save Path leaves it elsewhere),
    // so that a name taken relative to it would land outside the save folder.
    const QString current = QDir::currentPath();
    QVERIFY(QDir::setCurrent(w.platform.dir()));
    const auto back = qScopeGuard([&current] { QDir::setCurrent(current); });
    w.monitor->Changed();
    w.t.SaveData(false, -10, QString());

    const QString name = w.project.BatchName();
    QVERIFY2(Project::IsSafeBatchName(name), qPrintable(name));
    const QSet<QString> written = filesUnder(w.platform.dir()) - before;
    QVERIFY(!written.isEmpty());
    for (const QString& path : written)
        QVERIFY2(QFileInfo(path).absolutePath() == QFileInfo(save).absoluteFilePath(), qPrintable(path));
    QVERIFY(written.contains(QFileInfo(save + QLatin1Char('/') + name).absoluteFilePath()));
}

// A batch name that is not a file name in the save folder is never written to: the save is refused and says
// why.
void TestTranscriptionSave::unsafeNameIsNotWritten()
{
    TranscriptionWorld w;
    sampleBatch(w);
    QVERIFY(QDir().mkpath(w.saveDir() + QStringLiteral("/sub")));
    w.project.setBatchName(QStringLiteral("sub/../../escape.KVX"));
    w.monitor->Changed();
    QVERIFY(!w.t.SaveData(true, -10, QString()));
    QVERIFY(!QFile::exists(w.platform.dir() + QStringLiteral("/escape.KVX")));
    QVERIFY(w.monitor->AnyChange());
    QCOMPARE(w.window.reportResult, QString("Your data has NOT been saved"));
    QVERIFY2(w.window.reportInfo.contains("The batch name cannot be used as a file name in the save folder"),
             qPrintable(w.window.reportInfo));
}

// A header without a page letter takes it from the first surname during the save's row checks, which renames
// the batch and asks whether the file under the old name should go. The save writes the batch under the new
// name only, with the letter in its header; the old file is deleted on Yes and left as it was on No, and is
// never written again.
void TestTranscriptionSave::pageLetterRenameSavesUnderTheNewNameOnly_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("oldKept");
    QTest::newRow("delete the old file") << int(Prompter::Yes) << false;
    QTest::newRow("keep the old file") << int(Prompter::No) << true;
}

void TestTranscriptionSave::pageLetterRenameSavesUnderTheNewNameOnly()
{
    QFETCH(int, answer);
    QFETCH(bool, oldKept);
    TranscriptionWorld w;
    sampleBatch(w);
    w.project.setPageLetter(QString());
    w.project.setBatchName(w.project.BuildBatchName());
    const QString oldName = w.project.BatchName();
    const QByteArray oldBytes = "the batch as saved before\r\n";
    QFile old(w.savePath(oldName));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(oldBytes);
    old.close();
    w.monitor->Changed();
    w.prompts.setAcceptAllMessages(true);
    w.prompts.answer(answer);

    QVERIFY(w.t.SaveData(false, -10, QString()));

    QCOMPARE(w.project.PageLetter(), QString("A"));
    const QString newName = w.project.BatchName();
    QVERIFY(newName != oldName);
    QVERIFY(w.prompts.texts().join('\n').contains("I have added a Page Letter of A"));
    QSet<QString> expected{QFileInfo(w.savePath(newName)).absoluteFilePath()};
    if (oldKept)
        expected.insert(QFileInfo(w.savePath(oldName)).absoluteFilePath());
    QCOMPARE(filesUnder(w.saveDir()), expected);
    if (oldKept)
        QCOMPARE(readAll(w.savePath(oldName)), oldBytes);
    QCOMPARE(w.window.proposed, w.savePath(newName));

    // The file under the new name is the batch with its page letter: saving again writes the same bytes.
    const QByteArray saved = readAll(w.savePath(newName));
    QVERIFY(w.t.SaveData(false, -10, QString()));
    QCOMPARE(readAll(w.savePath(newName)), saved);
    QCOMPARE(filesUnder(w.saveDir()), expected);
}

QUILLO_TEST_CLASS(TestTranscriptionSave)
#include "tst_TranscriptionSave.moc"
