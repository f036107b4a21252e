/*
 * Tests BatchFileOps on a saved births batch: next-page arithmetic, Save As with its overwrite
 * question and write failures, the "Pre_" copy that is made and restored around an edit, renaming
 * after a header change or to the Tarnwick name, and replace confirmation. Most tests start from
 * savedBatch(), which writes "1911B3A0012.KVX" into the save folder, and script the prompt answers
 * ahead of the call. Failure cases use blockFile(), which puts a folder where a file would be
 * written. The last test checks that a batch name containing ".." leads no operation to a file
 * outside the save folder.
 */
#include "BatchFileOps.h"
#include "FileCommandsWorld.h"
#include "FileRoutines.h"
#include "OpenDialog.h"
#include "TestRegistry.h"

#include <QDir>
#include <QTest>

namespace {

// Each row has five cells, which fillGrid puts in from column 1.
const QList<QStringList> kRows = {{"ADAMS", "John", "Leeds", "9b", "12"},
                                  {"BROWN", "Mary", "Bath", "5c", "12"}};

// A births batch of 1911 Q3 ("1911B3A0012.KVX") with two rows, saved in the save folder.
void savedBatch(FileCommandsWorld& w)
{
    w.batch(QStringLiteral("B"), 1911, 3, kRows);
    // QVERIFY returns from this helper on failure, so the caller goes on with an unsaved batch.
    QVERIFY(w.t.SaveData(false, -10, QString()));
}

// Makes saving to the file fail: a folder stands where the file would be written.
void blockFile(const QString& path)
{
    // Removing the file first lets mkpath create a folder at that exact path, so opening it for
    // writing fails.
    QFile::remove(path);
    QDir().mkpath(path);
}

} // namespace

class TestBatchFileOps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nextPage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("lengthAfter");
        QTest::newRow("0007") << "0007" << 4 << "0008" << 4;
        // Page "12" gives 13, padded to the length of 4: "0013".
        QTest::newRow("12") << "12" << 4 << "0013" << 4;
        // 9999 + 1 has five digits, so the length grows to 5.
        QTest::newRow("9999 grows to five") << "9999" << 4 << "10000" << 5;
        // Any page that is not all digits gives an empty result and leaves the length as it was.
        QTest::newRow("12a") << "12a" << 4 << "" << 4;
        QTest::newRow("empty") << "" << 4 << "" << 4;
        QTest::newRow("sign is not a page") << "+12" << 4 << "" << 4;
        QTest::newRow("decimal point") << "1.5" << 4 << "" << 4;
        // A length of 0 pads nothing, and the length becomes the digit count of the result.
        QTest::newRow("no length") << "7" << 0 << "8" << 1;
        QTest::newRow("beyond 16 bits") << "99999" << 4 << "100000" << 6;
        // Twenty nines go past any 64-bit integer and still give a 21-digit page, so the addition
        // is not done in a machine integer.
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << 4 << "100000000000000000000" << 21;
    }
    void nextPage()
    {
        QFETCH(QString, page);
        QFETCH(int, length);
        QFETCH(QString, next);
        QFETCH(int, lengthAfter);
        // NextPage takes the length by reference, so a copy is passed and checked afterwards.
        int l = length;
        QCOMPARE(BatchFileOps::NextPage(page, l), next);
        QCOMPARE(l, lengthAfter);
    }

    void saveAsNewFile()
    {
        FileCommandsWorld w;
        savedBatch(w);
        const QString target = w.platform.dir() + QStringLiteral("/copy.KVX");
        QCOMPARE(w.ops->SaveAs(target), BatchFileOps::Written);
        // The copy is byte for byte the saved batch file.
        QCOMPARE(fileBytes(target), fileBytes(w.savePath(QStringLiteral("1911B3A0012.KVX"))));
        QCOMPARE(w.project.BatchName(), QStringLiteral("1911B3A0012.KVX")); // a copy: the name stays
        // Both the new copy and the batch's own file end up in the recent list, newest first.
        QCOMPARE(w.recentList(), (QStringList{target, w.savePath(QStringLiteral("1911B3A0012.KVX"))}));
        QCOMPARE(w.prompts.prompts().size(), 0);
    }

    void saveAsOntoExistingFile_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("No") << int(Prompter::No) << false;
        QTest::newRow("Yes") << int(Prompter::Yes) << true;
    }
    void saveAsOntoExistingFile()
    {
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        FileCommandsWorld w;
        savedBatch(w);
        const QString target = w.platform.dir() + QStringLiteral("/other.KVX");
        // Existing contents, so SaveAs must ask before writing.
        writeBytes(target, "older contents");
        w.prompts.answer(answer);
        QCOMPARE(w.ops->SaveAs(target), replaced ? BatchFileOps::Written : BatchFileOps::NotWritten);
        QCOMPARE(w.prompts.texts().first(),
                 QStringLiteral("File ") + target +
                     QStringLiteral(" already exists.\nDo you want to overwrite it?"));
        QCOMPARE(w.prompts.prompts().first().style, int(Prompter::YesNo | Prompter::Question));
        if (replaced)
            QVERIFY(fileBytes(target).startsWith("+INFO"));
        else
            QCOMPARE(fileBytes(target), QByteArray("older contents"));
    }

    void saveAsUnwritable()
    {
        FileCommandsWorld w;
        savedBatch(w);
        writeBytes(w.platform.dir() + QStringLiteral("/plainfile"), "x");
        // A path under a plain file cannot be created, so the write fails.
        const QString target = w.platform.dir() + QStringLiteral("/plainfile/copy.KVX");
        w.prompts.answer(Prompter::Ok);
        QCOMPARE(w.ops->SaveAs(target), BatchFileOps::Failed);
        QCOMPARE(w.prompts.texts().last(),
                 QStringLiteral("mnuSaveAs, Unable to open ") + target +
                     QStringLiteral(" for writing - your data have NOT been saved"));
        QCOMPARE(w.prompts.prompts().last().style, int(Prompter::Critical));
        // A failed Save As adds nothing to the recent list.
        QCOMPARE(w.recent->Count(), 0);
    }

    void saveAsFailingWriteKeepsTheOldFile()
    {
        FileCommandsWorld w;
        savedBatch(w);
        // The target exists but cannot be replaced (it is a folder): it is left as it was.
        const QString target = w.platform.dir() + QStringLiteral("/blocked.KVX");
        blockFile(target);
        w.prompts.answer(Prompter::Yes);
        QCOMPARE(w.ops->SaveAs(target), BatchFileOps::Failed);
        // Even after Yes to the overwrite question, a failed write leaves the existing entry as it
        // was.
        QVERIFY(QFileInfo(target).isDir());
    }

    void preCopyIsMadeAndRestored()
    {
        FileCommandsWorld w;
        savedBatch(w);
        const QString batch = w.savePath(QStringLiteral("1911B3A0012.KVX"));
        const QByteArray before = fileBytes(batch);
        QVERIFY(w.ops->MakePreCopy());
        // The copy is the batch name with a "Pre_" prefix, in the save folder.
        QCOMPARE(w.ops->PreCopyPath(), w.savePath(QStringLiteral("Pre_1911B3A0012.KVX")));
        QCOMPARE(fileBytes(w.ops->PreCopyPath()), before);
        writeBytes(batch, "changed meanwhile");
        QVERIFY(w.ops->RestorePreCopy());
        QCOMPARE(fileBytes(batch), before);
        QVERIFY(!FileExists(w.ops->PreCopyPath()));
        // A restore removes the copy, so a second restore finds nothing and returns false.
        QVERIFY(!w.ops->RestorePreCopy()); // only once
    }

    void secondEditReplacesTheCopy()
    {
        FileCommandsWorld w;
        savedBatch(w);
        const QString batch = w.savePath(QStringLiteral("1911B3A0012.KVX"));
        QVERIFY(w.ops->MakePreCopy());
        writeBytes(batch, "second state");
        QVERIFY(w.ops->MakePreCopy());
        // A second MakePreCopy overwrites the first copy with the file as it is now.
        QCOMPARE(fileBytes(w.ops->PreCopyPath()), QByteArray("second state"));
        writeBytes(batch, "third state");
        QVERIFY(w.ops->RestorePreCopy());
        QCOMPARE(fileBytes(batch), QByteArray("second state"));
    }

    void staleCopyIsNeitherUsedNorDeleted()
    {
        FileCommandsWorld w;
        w.batch(QStringLiteral("B"), 1911, 3, kRows); // never saved: no batch file
        const QString pre = w.savePath(QStringLiteral("Pre_1911B3A0012.KVX"));
        writeBytes(pre, "from an earlier run");
        // With no batch file there is nothing to copy, so a "Pre_" file that already exists is
        // neither restored from nor deleted.
        QVERIFY(!w.ops->MakePreCopy());
        QVERIFY(!w.ops->RestorePreCopy());
        w.ops->DeletePreCopy();
        QCOMPARE(fileBytes(pre), QByteArray("from an earlier run"));
        QVERIFY(!FileExists(w.savePath(QStringLiteral("1911B3A0012.KVX"))));
    }

    void failedCopyMakesNone()
    {
        FileCommandsWorld w;
        savedBatch(w);
        blockFile(w.savePath(QStringLiteral("Pre_1911B3A0012.KVX")));
        // The folder at the copy's path makes the copy fail, and PreCopyMade reports that none was
        // made.
        QVERIFY(!w.ops->MakePreCopy());
        QVERIFY(!w.ops->PreCopyMade());
    }

    void deleteRemovesOnlyThisEditsCopy()
    {
        FileCommandsWorld w;
        savedBatch(w);
        QVERIFY(w.ops->MakePreCopy());
        w.ops->DeletePreCopy();
        QVERIFY(!FileExists(w.ops->PreCopyPath()));
    }

    void renameAfterEditedHeader_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("oldGone");
        QTest::newRow("Yes") << int(Prompter::Yes) << true;
        QTest::newRow("No") << int(Prompter::No) << false;
    }
    void renameAfterEditedHeader()
    {
        QFETCH(int, answer);
        QFETCH(bool, oldGone);
        FileCommandsWorld w;
        savedBatch(w);
        const QString oldPath = w.savePath(QStringLiteral("1911B3A0012.KVX"));
        w.recent->Propose(oldPath);
        // Year 1912 makes the new name "1912B3A0012.KVX", while the file on disk still has the
        // 1911 name.
        w.project.setiYear(1912);
        w.project.setBatchName(w.project.BuildBatchName());
        w.prompts.answer(answer);
        QVERIFY(w.ops->SaveWithNewName(QStringLiteral("1911B3A0012.KVX"), BatchFileOps::EditedHeader));
        QVERIFY(FileExists(w.savePath(QStringLiteral("1912B3A0012.KVX"))));
        QCOMPARE(FileExists(oldPath), !oldGone);
        // Yes removes the old file and its recent-list entry; No keeps both, and one NameChanged
        // question is asked in either case.
        QCOMPARE(w.recentList().contains(oldPath), !oldGone);
        QCOMPARE(w.prompts.texts(), QStringList{FileText::NameChanged});
    }

    void renameToTheSameFileAsksNothing()
    {
        FileCommandsWorld w;
        savedBatch(w);
        // The old and new names are the same, so nothing is renamed and nothing is asked.
        QVERIFY(w.ops->SaveWithNewName(QStringLiteral("1911B3A0012.KVX"), BatchFileOps::EditedHeader));
        QVERIFY(FileExists(w.savePath(QStringLiteral("1911B3A0012.KVX"))));
        QCOMPARE(w.prompts.prompts().size(), 0);
    }

    void failedRenameDeletesNothing()
    {
        FileCommandsWorld w;
        savedBatch(w);
        w.project.setiYear(1912);
        w.project.setBatchName(w.project.BuildBatchName());
        blockFile(w.savePath(QStringLiteral("1912B3A0012.KVX")));
        // When the new file cannot be written, the call returns false and the old file is kept
        // without any question.
        QVERIFY(!w.ops->SaveWithNewName(QStringLiteral("1911B3A0012.KVX"), BatchFileOps::EditedHeader));
        QVERIFY(FileExists(w.savePath(QStringLiteral("1911B3A0012.KVX"))));
        QCOMPARE(w.prompts.prompts().size(), 0);
    }

    void tarnwickRenameAsksFirstAndDeletesAfterTheSave_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(Prompter::Yes);
        QTest::newRow("No") << int(Prompter::No);
    }
    void tarnwickRenameAsksFirstAndDeletesAfterTheSave()
    {
        QFETCH(int, answer);
        FileCommandsWorld w;
        savedBatch(w);
        w.project.setbTarnwick(true);
        w.project.setBatchName(w.project.BuildBatchName());
        QCOMPARE(w.project.BatchName(), QStringLiteral("PB0012.105"));
        w.prompts.answer(answer);
        QVERIFY(w.ops->SaveWithNewName(QStringLiteral("1911B3A0012.KVX"), BatchFileOps::Tarnwick));
        QVERIFY(w.prompts.texts().first().startsWith(
            QStringLiteral("A Quillo file with the old name of 1911B3A0012.KVX exists.\nWould you like to "
                           "delete it and save the file with the Tarnwick name PB0012.105?")));
        // The file with the new name is written whatever the answer; the old file is deleted only
        // on Yes.
        QVERIFY(FileExists(w.savePath(QStringLiteral("PB0012.105"))));
        QCOMPARE(FileExists(w.savePath(QStringLiteral("1911B3A0012.KVX"))), answer == Prompter::No);
    }

    void confirmReplace_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("answer"); // 0: no question
        QTest::addColumn<bool>("go");
        QTest::newRow("free name") << false << 0 << true;
        QTest::newRow("existing, Yes") << true << int(Prompter::Yes) << true;
        QTest::newRow("existing, No") << true << int(Prompter::No) << false;
    }
    void confirmReplace()
    {
        QFETCH(bool, exists);
        QFETCH(int, answer);
        QFETCH(bool, go);
        FileCommandsWorld w;
        if (exists)
            writeBytes(w.savePath(QStringLiteral("PB0012.105")), "another fiche batch");
        // With 0 no answer is scripted, so the prompt count below shows whether a question was
        // asked.
        if (answer)
            w.prompts.answer(answer);
        QCOMPARE(w.ops->ConfirmReplace(QStringLiteral("1911B3A0012.KVX"), QStringLiteral("PB0012.105")), go);
        QCOMPARE(w.prompts.prompts().size(), answer ? 1 : 0);
        // When the target is the old name itself, this returns true without a question.
        QVERIFY(w.ops->ConfirmReplace(QStringLiteral("PB0012.105"), QStringLiteral("PB0012.105")));
    }

    // A batch name that reaches outside the save folder (here "sub/../../victim.KVX", with a folder "sub" in
    // the save folder so that the path really leads out) is never used to make a path: the safety copy, the
    // renaming, the recent-file list and Save As's proposal all leave the file outside alone.
    void unsafeNameReachesNoFileOutside_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("safety copy") << "pre";
        QTest::newRow("rename to the sibling program's name") << "tarnwick";
        QTest::newRow("rename after Edit Header") << "edit";
        QTest::newRow("recent-file list") << "recent";
        QTest::newRow("Save As proposal") << "saveas";
    }
    void unsafeNameReachesNoFileOutside()
    {
        QFETCH(QString, operation);
        FileCommandsWorld w;
        savedBatch(w);
        // Any message that does come up is accepted, so a refusal cannot be what keeps the outside
        // file unchanged.
        w.prompts.setAcceptAllMessages(true);
        const QString unsafe = QStringLiteral("sub/../../victim.KVX");
        // With "sub" present, "sub/../../victim.KVX" really resolves to one folder above the save
        // folder.
        QDir().mkpath(w.savePath(QStringLiteral("sub")));
        // If the "Pre_" prefix were put on the unsafe name, the path would go through this folder,
        // and the check at the end finds it still empty.
        QDir().mkpath(w.savePath(QStringLiteral("Pre_sub")));
        const QString victim = QFileInfo(w.savePath(QStringLiteral("../victim.KVX"))).absoluteFilePath();
        writeBytes(victim, "someone else's file");
        const QStringList recentBefore = w.recentList();

        if (operation == QLatin1String("pre")) {
            w.project.setBatchName(unsafe);
            QVERIFY(!w.ops->MakePreCopy());
            QVERIFY(!w.ops->RestorePreCopy());
            w.ops->DeletePreCopy();
        } else if (operation == QLatin1String("tarnwick") || operation == QLatin1String("edit")) {
            // The batch was known under the unsafe name; it is saved under its own name and the old one is
            // offered for deletion only when it is a file in the save folder.
            QVERIFY(w.ops->SaveWithNewName(unsafe, operation == QLatin1String("edit")
                                                       ? BatchFileOps::EditedHeader
                                                       : BatchFileOps::Tarnwick));
            QVERIFY(FileExists(w.savePath(w.project.BatchName())));
        } else if (operation == QLatin1String("recent")) {
            QVERIFY(!w.recent->Propose(unsafe));
            QCOMPARE(w.recentList(), recentBefore);
        } else {
            w.project.setBatchName(unsafe);
            // An empty path cancels the dialog, so SelectSaveFile returns false.
            w.prompts.answerPath(QString());
            QString chosen;
            QVERIFY(!SelectSaveFile(chosen, w.project));
            // The dialog opens in the save folder, not in a folder taken from the name.
            QCOMPARE(w.prompts.dialogs().last().folder, w.project.SavePath());
        }
        QCOMPARE(fileBytes(victim), QByteArray("someone else's file"));
        QVERIFY(!FileExists(QFileInfo(w.savePath(QStringLiteral("../Pre_victim.KVX"))).absoluteFilePath()));
        QVERIFY(QDir(w.savePath(QStringLiteral("Pre_sub"))).isEmpty());
    }
};

// Registers the class with the test registry; the moc include is needed because the Q_OBJECT class
// is declared in this file.
QUILLO_TEST_CLASS(TestBatchFileOps)
#include "tst_BatchFileOps.moc"
