// The request an upload or a download sends, and the prompts for missing credentials.
#include "TestFiles.h"
#include "TestRegistry.h"
#include "UploadWorld.h"

#include <QTest>

class TestUploadRequest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void uploadSendsTheDataModel()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        w.server.queue(TlsTestServer::reply(UploadWorld::ok()));
        const QList<Outcome> out = w.upload();
        QCOMPARE(out.size(), 1);
        QVERIFY(out.first().result);
        QCOMPARE(out.first().reason, QStringLiteral(" uploaded successfully"));
        QCOMPARE(w.server.connects, QStringList{QStringLiteral("www.rolvane.org.uk:443")});
        QCOMPARE(w.server.requests.size(), 1);
        const TlsTestServer::Request& r = w.server.requests.first();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, QByteArray("/cgi/kvx-files.pl"));
        QCOMPARE(r.header("User-Agent"), QByteArray("Quillo/") + QByteArray(QUILLO_VERSION));
        QCOMPARE(r.header("Accept"), QByteArray("text/html"));
        QVERIFY(r.header("Content-Type").startsWith("multipart/form-data"));
        QCOMPARE(r.partNames(),
                 (QStringList{"UploadAgent", "user", "password", "file", "data_version", "content2"}));
        QCOMPARE(r.field("UploadAgent"), QStringLiteral("InterfaceVersion1.5"));
        QCOMPARE(r.field("user"), QStringLiteral("SUB123"));
        QCOMPARE(r.field("password"), QStringLiteral("s3cret-Pw"));
        QCOMPARE(r.field("file"), w.project.UploadName());
        QCOMPARE(r.field("data_version"), QStringLiteral("quillo/Districts.txt:1.5"));
        const TlsTestServer::Part file = r.part("content2");
        QCOMPARE(file.fileName, w.project.BatchName());
        QCOMPARE(file.body, TestFiles::readFile(w.savePath(w.project.BatchName())));
        QVERIFY(file.body.contains("SMITH"));
    }

    void uploadVersionIsTrimmedAndMayBeEmpty_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("sent");
        QTest::newRow("trimmed") << " 2.01 "
                                 << "quillo/Districts.txt:2.01";
        QTest::newRow("empty") << ""
                               << "quillo/Districts.txt:";
    }
    void uploadVersionIsTrimmedAndMayBeEmpty()
    {
        QFETCH(QString, held);
        QFETCH(QString, sent);
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        w.project.setDistrictVersion(held);
        w.server.queue(TlsTestServer::reply(UploadWorld::ok()));
        QCOMPARE(w.upload().size(), 1);
        QCOMPARE(w.server.requests.first().field("data_version"), sent);
    }

    void downloadSendsNoFile_data()
    {
        QTest::addColumn<bool>("ignoreVersion");
        QTest::addColumn<QString>("sent");
        QTest::newRow("asks by version") << false << "quillo/Districts.txt:??";
        QTest::newRow("whatever the version") << true << "quillo/Districts.txt:XX";
    }
    void downloadSendsNoFile()
    {
        QFETCH(bool, ignoreVersion);
        QFETCH(QString, sent);
        UploadWorld w;
        w.prompts.setAcceptAllMessages(true);
        w.server.queue(TlsTestServer::reply(UploadWorld::ok()));
        const QList<Outcome> out = w.download(ignoreVersion);
        QCOMPARE(out.size(), 1);
        QVERIFY(out.first().result);
        QVERIFY(out.first().reason.startsWith(QStringLiteral("Download Ended Ok ")));
        const TlsTestServer::Request& r = w.server.requests.first();
        QCOMPARE(r.partNames(), (QStringList{"UploadAgent", "user", "password", "data_version"}));
        QCOMPARE(r.field("data_version"), sent);
        QVERIFY(w.prompts.texts().contains(QStringLiteral("You already have the latest District File")));
    }

    void missingPasswordIsAskedMaskedAndNeverLogged()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        w.project.setPassword(QString());
        w.prompts.answer(Prompter::Yes).answerInput(QStringLiteral("Typed-Pw-77"));
        w.server.queue(TlsTestServer::reply(UploadWorld::ok()));
        const QList<Outcome> out = w.upload();
        QCOMPARE(out.size(), 1);
        QVERIFY(out.first().result);
        QCOMPARE(w.prompts.prompts().size(), 2);
        QVERIFY(w.prompts.prompts().at(0).text.startsWith(
            QStringLiteral("You have not specified a Rolvane Password.")));
        QCOMPARE(w.prompts.prompts().at(1).text, QStringLiteral("Enter Password"));
        QVERIFY(w.prompts.prompts().at(1).masked);
        QCOMPARE(w.server.requests.first().field("password"), QStringLiteral("Typed-Pw-77"));
        const QString log = w.log();
        QVERIFY(log.contains(QStringLiteral("Start of Send")));
        QVERIFY(!log.contains(QStringLiteral("Typed-Pw-77")));
        QVERIFY(!log.contains(QStringLiteral("SMITH")));
    }

    void declinedSubmitterEndsWithoutAskingForThePassword()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        w.project.setSubmitter(QString());
        w.project.setPassword(QString());
        w.prompts.answer(Prompter::No);
        const QList<Outcome> out = w.upload();
        QCOMPARE(out.size(), 1);
        QVERIFY(!out.first().result);
        QCOMPARE(out.first().reason, QStringLiteral("No ID Specified"));
        QCOMPARE(w.prompts.prompts().size(), 1);
        QVERIFY(w.server.connects.isEmpty());
    }

    void enteredSubmitterIsStoredAndSent()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        w.project.setSubmitter(QString());
        w.prompts.answer(Prompter::Yes).answerInput(QStringLiteral(" NEWID "));
        w.server.queue(TlsTestServer::reply(UploadWorld::ok()));
        QCOMPARE(w.upload().size(), 1);
        QCOMPARE(w.project.Submitter(), QStringLiteral("NEWID"));
        QVERIFY(!w.prompts.prompts().at(1).masked);
        QCOMPARE(w.server.requests.first().field("user"), QStringLiteral("NEWID"));
    }

    void unreadableBatchFileFailsBeforeSending()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        QFile::remove(w.savePath(w.project.BatchName()));
        const QList<Outcome> out = w.upload();
        QCOMPARE(out.size(), 1);
        QVERIFY(!out.first().result);
        QVERIFY(out.first().reason.startsWith(QStringLiteral("Failed adding file\r\n")));
        QVERIFY(w.server.connects.isEmpty());
    }
};

QUILLO_TEST_CLASS(TestUploadRequest)
#include "tst_UploadRequest.moc"
