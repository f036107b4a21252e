// A district list sent back by the server: installed with its backup, or refused with the old list kept.
#include "DistrictInstaller.h"
#include "Districts.h"
#include "FileSizeLimit.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "UploadWorld.h"

#include <QDir>
#include <QTest>

namespace {

// Wraps lines in the update block the server sends: updateBlock("2.0", "X\n") gives "<update
// quillo/Districts.txt key=2.0>\nX\n</update>\n". The key is put in as it is, spaces and all.
QByteArray updateBlock(const QByteArray& key, const QByteArray& lines)
{
    return "<update quillo/Districts.txt key=" + key + ">\n" + lines + "</update>\n";
}

// These must match the bytes UploadWorld writes at start, so comparing the file with them proves
// the old list was kept.
const QByteArray kOldList = "# the old list\r\nOldtown|1837|1|1999|4|1|2|3|4|5|6\r\n";

} // namespace

class TestDistrictInstall : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void backupName()
    {
        // The name stamps the time as day, month, two-digit year, hour, minute and second, each as
        // two digits.
        QCOMPARE(DistrictInstaller::BackupName(QDateTime(QDate(2027, 3, 1), QTime(9, 5, 7))),
                 QStringLiteral("CopyofDistrictFile010327090507.txt"));
        QCOMPARE(DistrictInstaller::BackupName(QDateTime(QDate(2026, 12, 13), QTime(19, 15, 51))),
                 QStringLiteral("CopyofDistrictFile131226191551.txt"));
    }

    void uploadInstallsTheList()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        w.prompts.setAcceptAllMessages(true);
        w.server.queue(TlsTestServer::reply(
            UploadWorld::ok(updateBlock(" 2.0 ", "# new list\nNewtown|1837|1|1999|4|10|11a|12|13|14|15  "
                                                 "\r\nOtherby|1837|1|1999|4|20|21b|22|23|24|25\n"))));
        const QList<Outcome> out = w.upload();
        QCOMPARE(out.size(), 1);
        QVERIFY(out.first().result);
        QCOMPARE(out.first().reason,
                 QStringLiteral(" uploaded successfully\r\nI downloaded a new District File"));
        QCOMPARE(TestFiles::readFile(w.filesPath(Districts::DistrictFileName)),
                 QByteArray("# new list\r\nNewtown|1837|1|1999|4|10|11a|12|13|14|15\r\n"
                            "Otherby|1837|1|1999|4|20|21b|22|23|24|25\r\n"));
        // The expected backup name holds a fixed stamp, so this check passes only if the time the
        // installer uses is the same on every run.
        QCOMPARE(TestFiles::readFile(w.filesPath(QStringLiteral("CopyofDistrictFile070326140509.txt"))),
                 kOldList);
        QVERIFY(!QFile::exists(w.filesPath(DistrictInstaller::NewFileName)));
        QCOMPARE(w.project.DistrictVersion(), QStringLiteral("2.0"));
        // One reload after the install is expected, and its answer is true because reloadAnswers
        // is empty.
        QCOMPARE(w.reloads, 1);
        QVERIFY(w.prompts.texts().contains(QStringLiteral(
            "I've downloaded a new version of the District File.\r\nThere is nothing that you need to do")));
    }

    void aResendAnnouncesTheVersionJustReceived()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        w.prompts.setAcceptAllMessages(true);
        w.server.queue(TlsTestServer::reply(
            UploadWorld::failed("FILEDOESNOTEXIST", updateBlock("2.1", UploadWorld::districtLines()))));
        w.server.queue(TlsTestServer::reply(UploadWorld::ok()));
        const QList<Outcome> out = w.upload();
        QCOMPARE(out.size(), 1);
        QVERIFY(out.first().result);
        QCOMPARE(w.server.requests.at(0).field("data_version"), QStringLiteral("quillo/Districts.txt:1.5"));
        // The first request announces the old version and the resend announces the one just
        // installed.
        QCOMPARE(w.server.requests.at(1).field("data_version"), QStringLiteral("quillo/Districts.txt:2.1"));
        QCOMPARE(w.project.DistrictVersion(), QStringLiteral("2.1"));
        QVERIFY(TestFiles::readFile(w.filesPath(Districts::DistrictFileName)).contains("Newtown"));
    }

    void refusedListsKeepTheOldOne_data()
    {
        QTest::addColumn<QByteArray>("block");
        // When this is false, the list is turned down without saying so, and the reason holds only
        // the upload's own words.
        QTest::addColumn<bool>("noticed"); // the outcome says the list was not installed
        QTest::newRow("line with too few fields")
            << updateBlock("2.0", "Newtown|1837|1|1999|4|10|11a|12|13|14|15\nBroken line without fields\n")
            << true;
        QTest::newRow("character outside Windows-1252")
            << updateBlock("2.0", QStringLiteral("\u0141odz|1837|1|1999|4|10|11a|12|13|14|15\n").toUtf8())
            << true;
        QTest::newRow("no district at all") << updateBlock("2.0", "# only a comment\n\n") << true;
        QTest::newRow("version with odd characters")
            << updateBlock("2.0;x", UploadWorld::districtLines()) << false;
        QTest::newRow("version too long")
            << updateBlock(QByteArray(33, '9'), UploadWorld::districtLines()) << false;
    }
    void refusedListsKeepTheOldOne()
    {
        QFETCH(QByteArray, block);
        QFETCH(bool, noticed);
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        w.prompts.setAcceptAllMessages(true);
        w.server.queue(TlsTestServer::reply(UploadWorld::ok(block)));
        const QList<Outcome> out = w.upload();
        QCOMPARE(out.size(), 1);
        QVERIFY(out.first().result);
        const QString expected =
            QStringLiteral(" uploaded successfully") +
            (noticed ? QStringLiteral("\r\n") + DistrictInstaller::NotInstalledText : QString());
        QCOMPARE(out.first().reason, expected);
        QCOMPARE(TestFiles::readFile(w.filesPath(Districts::DistrictFileName)), kOldList);
        QCOMPARE(w.project.DistrictVersion(), QStringLiteral("1.5"));
        QCOMPARE(w.reloads, 0);
        // Only the district file is left in Files: no backup and no leftover new file.
        QCOMPARE(QDir(w.files).entryList(QDir::Files), QStringList{Districts::DistrictFileName});
    }

    void aDownloadFailsWhenTheListIsRefused()
    {
        UploadWorld w;
        w.prompts.setAcceptAllMessages(true);
        // The download path needs no batch. When the list is turned down there, the whole exchange
        // fails, and its reason is only the not-installed text.
        w.server.queue(TlsTestServer::reply(UploadWorld::ok(updateBlock("2.0", "Too|few|fields\n"))));
        const QList<Outcome> out = w.download(false);
        QCOMPARE(out.size(), 1);
        QVERIFY(!out.first().result);
        QCOMPARE(out.first().reason, DistrictInstaller::NotInstalledText);
        QCOMPARE(TestFiles::readFile(w.filesPath(Districts::DistrictFileName)), kOldList);
    }

    void aDownloadInstallsTheList()
    {
        UploadWorld w;
        w.prompts.setAcceptAllMessages(true);
        w.server.queue(
            TlsTestServer::reply(UploadWorld::ok(updateBlock("3.0", UploadWorld::districtLines()))));
        // This downloads with the version check ignored. The prompt it shows has wording of its
        // own, which differs from the upload's.
        const QList<Outcome> out = w.download(true);
        QCOMPARE(out.size(), 1);
        QVERIFY(out.first().result);
        QVERIFY(out.first().reason.endsWith(QStringLiteral("\r\nI downloaded a new District File")));
        QCOMPARE(w.project.DistrictVersion(), QStringLiteral("3.0"));
        QVERIFY(
            w.prompts.texts().contains(QStringLiteral("I've download a new version of the District File")));
    }

    void aListThatDoesNotLoadIsPutBack()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        w.prompts.setAcceptAllMessages(true);
        // The first reload fails, so the old list is put back and loaded again. That second reload
        // takes true, which makes two reloads and leaves the old version in place.
        w.reloadAnswers = {false, true};
        w.server.queue(
            TlsTestServer::reply(UploadWorld::ok(updateBlock("2.0", UploadWorld::districtLines()))));
        const QList<Outcome> out = w.upload();
        QCOMPARE(out.size(), 1);
        QVERIFY(out.first().result);
        QVERIFY(out.first().reason.endsWith(DistrictInstaller::NotInstalledText));
        QCOMPARE(w.reloads, 2);
        QCOMPARE(TestFiles::readFile(w.filesPath(Districts::DistrictFileName)), kOldList);
        QCOMPARE(w.project.DistrictVersion(), QStringLiteral("1.5"));
    }

    void anUnwritableFilesFolderKeepsTheOldList()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        w.prompts.setAcceptAllMessages(true);
        w.server.queue(
            TlsTestServer::reply(UploadWorld::ok(updateBlock("2.0", UploadWorld::districtLines()))));
        QList<Outcome> out;
        {
            // The limit holds only for this exchange, so the reads below run without it.
            const FileSizeLimit limit(40);
            out = w.upload();
        }
        QCOMPARE(out.size(), 1);
        QVERIFY(out.first().result);
        QVERIFY(out.first().reason.endsWith(DistrictInstaller::NotInstalledText));
        QCOMPARE(TestFiles::readFile(w.filesPath(Districts::DistrictFileName)), kOldList);
        QCOMPARE(w.project.DistrictVersion(), QStringLiteral("1.5"));
        QCOMPARE(w.reloads, 0);
        // When writing the new list fails, nothing is left behind in its name and no reload is
        // tried.
        QVERIFY(!QFile::exists(w.filesPath(DistrictInstaller::NewFileName)));
    }

    void aSystemErrorInstallsNothing()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        w.prompts.setAcceptAllMessages(true);
        w.server.queue(TlsTestServer::reply(
            UploadWorld::ok(updateBlock("2.0", UploadWorld::districtLines()) + "Rolvane System Error\n")));
        const QList<Outcome> out = w.upload();
        QCOMPARE(out.size(), 1);
        QVERIFY(!out.first().result);
        QCOMPARE(TestFiles::readFile(w.filesPath(Districts::DistrictFileName)), kOldList);
    }
};

QUILLO_TEST_CLASS(TestDistrictInstall)
#include "tst_DistrictInstall.moc"
