// Redirects, transport failures, Cancel and closing the window mid-send.
#include "TestRegistry.h"
#include "UploadWorld.h"
#include "frmUpload.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// Each slot drives a fresh UploadWorld whose test server answers from a queue of steps. The tests
// compare the outcome, the stored site and the CONNECT targets.
class TestUploadTransport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void redirects_data()
    {
        QTest::addColumn<QList<QByteArray>>("locations"); // each answered with a 301/302 as its prefix says
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("site");       // Project.Site afterwards
        QTest::addColumn<QString>("lastTarget"); // the last CONNECT target

        const QString home = Project::DefaultSite();
        // The upper-case host in the Location is connected to in lower case.
        QTest::newRow("302 followed, nothing stored")
            << QList<QByteArray>{"302 https://up.ROLVANE.org.uk/cgi/x"} << true << " uploaded successfully"
            << home << "up.rolvane.org.uk:443";
        QTest::newRow("307 followed") << QList<QByteArray>{"307 https://rolvane.org.uk/"} << true
                                      << " uploaded successfully" << home << "rolvane.org.uk:443";
        // Only a 301 is stored, and only its host: no scheme, port or path.
        QTest::newRow("301 stored after success")
            << QList<QByteArray>{"301 https://new.rolvane.org.uk/"} << true << " uploaded successfully"
            << "new.rolvane.org.uk"
            << "new.rolvane.org.uk:443";
        // A port in the Location is carried into CONNECT; the stored site stays the default.
        QTest::newRow("port 8443") << QList<QByteArray>{"302 https://up.rolvane.org.uk:8443/"} << true
                                   << " uploaded successfully" << home << "up.rolvane.org.uk:8443";
        QTest::newRow("http refused") << QList<QByteArray>{"302 http://www.rolvane.org.uk/"} << false
                                      << "Non-https redirect" << home << "www.rolvane.org.uk:443";
        // A relative Location is refused for an upload, unlike in the version check.
        QTest::newRow("relative refused") << QList<QByteArray>{"302 /cgi/elsewhere.pl"} << false
                                          << "Non-https redirect" << home << "www.rolvane.org.uk:443";
        QTest::newRow("foreign refused")
            << QList<QByteArray>{"302 https://rolvane.evil.example/"} << false
            << "Redirected to Non-Rolvane site" << home << "www.rolvane.org.uk:443";
        // This host ends in the home domain's text but is not inside it, so it is refused.
        QTest::newRow("look-alike refused")
            << QList<QByteArray>{"301 https://notrolvane.org.uk/"} << false
            << "Redirected to Non-Rolvane site" << home << "www.rolvane.org.uk:443";
        // Five redirects are followed. The stored site is c, the host of the last 301, not e,
        // since the later 302s do not replace it.
        QTest::newRow("five followed")
            << QList<QByteArray>{"301 https://a.rolvane.org.uk/", "302 https://b.rolvane.org.uk/",
                                 "301 https://c.rolvane.org.uk/", "302 https://d.rolvane.org.uk/",
                                 "302 https://e.rolvane.org.uk/"}
            << true << " uploaded successfully"
            << "c.rolvane.org.uk"
            << "e.rolvane.org.uk:443";
        // The chain reaches e and the sixth Location is refused without connecting to f. No final
        // reply is queued, because result is false.
        QTest::newRow("sixth refused")
            << QList<QByteArray>{"301 https://a.rolvane.org.uk/", "302 https://b.rolvane.org.uk/",
                                 "302 https://c.rolvane.org.uk/", "302 https://d.rolvane.org.uk/",
                                 "302 https://e.rolvane.org.uk/", "302 https://f.rolvane.org.uk/"}
            << false << "Too many redirects" << home << "e.rolvane.org.uk:443";
    }
    // pendingSteps of 0 shows that every queued step was used, so no exchange was skipped.
    void redirects()
    {
        QFETCH(QList<QByteArray>, locations);
        QFETCH(bool, result);
        QFETCH(QString, reason);
        QFETCH(QString, site);
        QFETCH(QString, lastTarget);
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        w.prompts.setAcceptAllMessages(true);
        // left(3) is the status and mid(4) skips the space to reach the Location.
        for (const QByteArray& l : locations)
            w.server.queue(TlsTestServer::redirect(l.left(3).toInt(), l.mid(4)));
        // A success reply is queued only for rows meant to succeed, so a refused redirect leaves
        // no step unused.
        if (result)
            w.server.queue(TlsTestServer::reply(UploadWorld::ok()));
        const QList<Outcome> out = w.upload();
        QCOMPARE(out.size(), 1);
        QCOMPARE(out.first().reason, reason);
        QCOMPARE(out.first().result, result);
        QCOMPARE(w.project.Site(), site);
        QCOMPARE(w.server.connects.last(), lastTarget);
        QCOMPARE(w.server.pendingSteps(), 0);
        // Every request is the same request, file included.
        for (const TlsTestServer::Request& r : w.server.requests)
            QCOMPARE(r.part("content2").body, w.server.requests.first().part("content2").body);
    }

    // A 301 followed by a failed reply leaves the site at its default: the redirect's host is
    // stored only when the exchange succeeds.
    void permanentRedirectIsNotStoredWhenTheExchangeFails()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        w.prompts.setAcceptAllMessages(true);
        w.server.queue(TlsTestServer::redirect(301, "https://new.rolvane.org.uk/"));
        w.server.queue(TlsTestServer::reply(UploadWorld::failed("USERNOTKNOWN")));
        const QList<Outcome> out = w.upload();
        QCOMPARE(out.size(), 1);
        QVERIFY(!out.first().result);
        QCOMPARE(w.project.Site(), Project::DefaultSite());
    }

    // A 404 gives two texts in different forms: the reason "Invalid response code 404" and a box
    // beginning "code=404" and a CR LF.
    void notFound()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        w.prompts.setAcceptAllMessages(true);
        w.server.queue(TlsTestServer::answer(404, "gone"));
        const QList<Outcome> out = w.upload();
        QCOMPARE(out.size(), 1);
        QVERIFY(!out.first().result);
        QCOMPARE(out.first().reason, QStringLiteral("Invalid response code 404"));
        QVERIFY(w.prompts.texts().first().startsWith(QStringLiteral("Invalid response code, code=404\r\n")));
    }

    // requests is an upper bound on the requests the server sees; rows with 0 must see none.
    void transportFailures_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("requests");
        QTest::newRow("stall") << "stall"
                               << "Unknown error in Upload" << 1;
        // A connection the server drops after reading the request, or a reply that cannot be read, is a failed
        // exchange: the batch is never sent again on a new connection, the server may have stored it.
        QTest::newRow("connection closed") << "close"
                                           << "Unknown error in Upload" << 1;
        QTest::newRow("garbage") << "garbage"
                                 << "Unknown error in Upload" << 1;
        // The connection is refused, so no request can arrive.
        QTest::newRow("refused") << "refuse"
                                 << "Unknown error in Upload" << 0;
        // The handshake fails before any request, and the reason takes a different text from the
        // other failures.
        QTest::newRow("untrusted certificate") << "untrusted"
                                               << "Failed Synchronousrequest" << 0;
    }
    // The timer bound checks that every failure ends by itself within 8 seconds rather than
    // hanging.
    void transportFailures()
    {
        QFETCH(QString, how);
        QFETCH(QString, reason);
        QFETCH(int, requests);
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        w.prompts.setAcceptAllMessages(true);
        // More close and garbage steps are queued than one request needs, so a retry would find an
        // answer. The exact count of 1 below then shows that none was made.
        if (how == QLatin1String("stall"))
            w.server.queue(TlsTestServer::stall());
        else if (how == QLatin1String("close"))
            w.server.queue(TlsTestServer::close()), w.server.queue(TlsTestServer::close());
        else if (how == QLatin1String("garbage"))
            for (int i = 0; i < 6; ++i)
                w.server.queue(TlsTestServer::garbage());
        else if (how == QLatin1String("refuse"))
            w.server.setRefuse(true);
        else
            w.server.setUntrusted(true);
        QElapsedTimer timer;
        timer.start();
        const QList<Outcome> out = w.upload(800);
        QCOMPARE(out.size(), 1);
        QVERIFY(!out.first().result);
        QVERIFY2(out.first().reason.startsWith(reason),
                 qPrintable(out.first().reason + QString::number(w.server.requests.size())));
        QVERIFY(w.server.requests.size() <= requests);
        if (requests == 0)
            QCOMPARE(w.server.requests.size(), 0);
        else
            QVERIFY(!w.server.requests.isEmpty());
        if (how == QLatin1String("close") || how == QLatin1String("garbage"))
            QCOMPARE(w.server.requests.size(), 1);
        QVERIFY(timer.elapsed() < 8000);
        QCOMPARE(w.prompts.prompts().size(), 1); // the one error box
    }

    void cancelOrCloseMidSend_data()
    {
        QTest::addColumn<bool>("close");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }
    // The form is built directly so the test can act while the send is stalled. Cancel and the
    // close box must each give exactly one UploadComplete reporting "Upload Cancelled", and the
    // wait afterwards checks that no second one arrives.
    void cancelOrCloseMidSend()
    {
        QFETCH(bool, close);
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        w.server.queue(TlsTestServer::stall());
        QList<Outcome> out;
        // QPointer turns null when the form is deleted, which the test waits for below.
        QPointer<frmUpload> form = new frmUpload(w.project, w.network(5000));
        connect(form, &frmUpload::UploadComplete, this,
                [&out](bool r, const QString& reason, const QString& as, const QString& info) {
                    out.append({r, reason, as, info});
                });
        form->show();
        form->UploadFile();
        // Waits until the server holds the request, so the Cancel or close lands mid-send; Busy
        // must then be true.
        QTRY_COMPARE_WITH_TIMEOUT(w.server.requests.size(), 1, 5000);
        QVERIFY(form->Busy());
        if (close)
            form->close();
        else
            QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("UpCancel")), Qt::LeftButton);
        QCOMPARE(out.size(), 1);
        QVERIFY(!out.first().result);
        QCOMPARE(out.first().reason, QStringLiteral("Upload Cancelled"));
        // The form must delete itself after a cancel or close.
        QTRY_VERIFY_WITH_TIMEOUT(form.isNull(), 2000);
        QTest::qWait(200);
        QCOMPARE(out.size(), 1);
        QCOMPARE(w.project.Site(), Project::DefaultSite());
        // A cancel shows no message box and leaves the site unchanged.
        QVERIFY(w.prompts.prompts().isEmpty());
    }

    // The file sent and its name in the form both come from the batch name: one that reaches outside the
    // save folder sends nothing and says why.
    void unsafeBatchNameSendsNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("climbing out") << "sub/../../secret.KVX";
        QTest::newRow("line end in the form's file name") << "1900B1A0012\r\nX-Extra: 1.KVX";
        QTest::newRow("empty") << "";
    }
    // A real file is written one level above the save folder, so the climbing name would reach
    // readable bytes. Each row must still send no request and show the batch-name message.
    void unsafeBatchNameSendsNothing()
    {
        QFETCH(QString, name);
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        // sub must exist for "sub/../../secret.KVX" to resolve, from the save folder, to the file
        // written here.
        QDir().mkpath(w.savePath(QStringLiteral("sub")));
        const QString secret = QFileInfo(w.savePath(QStringLiteral("../secret.KVX"))).absoluteFilePath();
        QFile f(secret);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not for the server");
        f.close();
        w.project.setBatchName(name);
        w.prompts.setAcceptAllMessages(true);
        // A success reply is queued so that a request, if one were made, would succeed; an empty
        // request list therefore shows none was sent.
        w.server.queue(TlsTestServer::reply(UploadWorld::ok()));
        const QList<Outcome> out = w.upload();
        QCOMPARE(out.size(), 1);
        QVERIFY(!out.first().result);
        QVERIFY(w.server.requests.isEmpty());
        QVERIFY2(w.prompts.texts().join('|').contains(
                     QStringLiteral("The batch name cannot be used as a file name")),
                 qPrintable(w.prompts.texts().join('|')));
    }
};

QUILLO_TEST_CLASS(TestUploadTransport)
#include "tst_UploadTransport.moc"
