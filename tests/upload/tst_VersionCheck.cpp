// Reading the latest program version from the version page.
#include "TestRegistry.h"
#include "UploadWorld.h"
#include "VersionCheck.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

// Each slot points a VersionCheck at a fresh UploadWorld's server and waits on VersionReady. The
// check reports through that single signal whether it succeeds or fails.
class TestVersionCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The version is the text between the marker and the next '<', and the marker matches in any
    // case. An empty result comes from a '<' at once, a missing '<' or marker, characters such as
    // ';' or spaces, or a 21-digit version. Letters are allowed.
    void pages_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("version");
        QTest::newRow("version before the tag") << QByteArray("<p>Quillo Version 12.6.1</p>") << "12.6.1";
        QTest::newRow("lower-case marker") << QByteArray("<p>quillo version 2.0.7</p>") << "2.0.7";
        QTest::newRow("'<' at once") << QByteArray("<p>Quillo Version <br>") << "";
        QTest::newRow("no '<' after the marker") << QByteArray("Quillo Version 3.1") << "";
        QTest::newRow("no marker") << QByteArray("<html>nothing here</html>") << "";
        QTest::newRow("odd text") << QByteArray("<p>Quillo Version 3.1; rm -rf</p>") << "";
        QTest::newRow("too long") << QByteArray("<p>Quillo Version 123456789012345678901</p>") << "";
        QTest::newRow("letters") << QByteArray("<p>Quillo Version 4.0beta2</p>") << "4.0beta2";
    }
    // Expects one GET of a fixed path on the default host and exactly one signal; the wait at the
    // end shows no second emission follows.
    void pages()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, version);
        UploadWorld w;
        w.server.queue(TlsTestServer::reply(page));
        VersionCheck check(w.project, w.network(2000));
        QSignalSpy spy(&check, &VersionCheck::VersionReady);
        check.GetVersion();
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 5000);
        // The first argument of the first emission.
        QCOMPARE(spy.first().first().toString(), version);
        const TlsTestServer::Request& r = w.server.requests.first();
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.path, QByteArray("/addons/quillo/index.html"));
        QCOMPARE(w.server.connects.first(), QStringLiteral("www.rolvane.org.uk:443"));
        QTest::qWait(50);
        QCOMPARE(spy.count(), 1);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("unreachable") << "refuse";
        QTest::newRow("stall") << "stall";
        QTest::newRow("http redirect") << "http";
        QTest::newRow("foreign redirect") << "foreign";
        QTest::newRow("foreign host without scheme") << "foreign-relative";
        QTest::newRow("redirect without a location") << "no-location";
        QTest::newRow("untrusted certificate") << "untrusted";
        QTest::newRow("not found") << "404";
        QTest::newRow("connection closed") << "close";
        QTest::newRow("garbage") << "garbage";
    }
    // Every failure must give one VersionReady carrying an empty string within 3 seconds and must
    // show no prompt.
    void failures()
    {
        QFETCH(QString, how);
        UploadWorld w;
        // Each branch sets up one way for the first exchange to fail.
        if (how == QLatin1String("refuse"))
            w.server.setRefuse(true);
        else if (how == QLatin1String("stall"))
            w.server.queue(TlsTestServer::stall());
        else if (how == QLatin1String("http"))
            w.server.queue(
                TlsTestServer::redirect(302, "http://www.rolvane.org.uk/addons/quillo/index.html"));
        else if (how == QLatin1String("foreign"))
            w.server.queue(TlsTestServer::redirect(302, "https://rolvane.evil.example/"));
        else if (how == QLatin1String("foreign-relative"))
            w.server.queue(TlsTestServer::redirect(302, "//rolvane.evil.example/addons/quillo/index.html"));
        else if (how == QLatin1String("no-location"))
            w.server.queue(TlsTestServer::redirect(302, QByteArray()));
        else if (how == QLatin1String("untrusted"))
            w.server.setUntrusted(true);
        else if (how == QLatin1String("close"))
            w.server.queue(TlsTestServer::close());
        else if (how == QLatin1String("garbage"))
            w.server.queue(TlsTestServer::garbage());
        else
            w.server.queue(TlsTestServer::answer(404, "<p>Quillo Version 9.9</p>"));
        // Anything after the first step would be followed: it names a version, so a wrong follow shows.
        w.server.queue(TlsTestServer::reply("<p>Quillo Version 9.9</p>"));
        VersionCheck check(w.project, w.network(600));
        QSignalSpy spy(&check, &VersionCheck::VersionReady);
        QElapsedTimer timer;
        timer.start();
        check.GetVersion();
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 5000);
        QVERIFY(timer.elapsed() < 3000);
        QCOMPARE(spy.first().first().toString(), QString());
        QVERIFY(w.prompts.prompts().isEmpty());
        QTest::qWait(50);
        QCOMPARE(spy.count(), 1);
        // A broken exchange is not tried again behind the caller's back.
        if (how == QLatin1String("close") || how == QLatin1String("garbage"))
            QCOMPARE(w.server.requests.size(), 1);
    }

    // Following a 301 during the version check does not change the stored site, unlike an upload's
    // 301.
    void httpsRedirectIsFollowed()
    {
        UploadWorld w;
        w.server.queue(TlsTestServer::redirect(301, "https://www2.rolvane.org.uk/v.html"));
        w.server.queue(TlsTestServer::reply("<p>Quillo Version 5.4.3</p>"));
        VersionCheck check(w.project, w.network(2000));
        QSignalSpy spy(&check, &VersionCheck::VersionReady);
        check.GetVersion();
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 5000);
        QCOMPARE(spy.first().first().toString(), QStringLiteral("5.4.3"));
        QCOMPARE(w.server.connects.last(), QStringLiteral("www2.rolvane.org.uk:443"));
        QCOMPARE(w.project.Site(), Project::DefaultSite());
    }

    // A redirect leads to the address its Location names, whole; a relative one is read against the address
    // that answered.
    void redirectTargets_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<QString>("connect");
        QTest::addColumn<QByteArray>("path");
        // A Location beginning with '/' replaces the whole path on the same host.
        QTest::newRow("relative to the site")
            << 302 << QByteArray("/quillo/latest.html") << "www.rolvane.org.uk:443"
            << QByteArray("/quillo/latest.html");
        // v2.html is read against /addons/quillo/index.html and becomes /addons/quillo/v2.html.
        QTest::newRow("relative to the page") << 302 << QByteArray("v2.html") << "www.rolvane.org.uk:443"
                                              << QByteArray("/addons/quillo/v2.html");
        QTest::newRow("permanent 308") << 308 << QByteArray("https://www2.rolvane.org.uk/q/v.html")
                                       << "www2.rolvane.org.uk:443" << QByteArray("/q/v.html");
        QTest::newRow("see other 303")
            << 303 << QByteArray("/other.html") << "www.rolvane.org.uk:443" << QByteArray("/other.html");
        // The port goes into CONNECT and the query stays on the requested path.
        QTest::newRow("whole address with a query")
            << 301 << QByteArray("https://www2.rolvane.org.uk:8443/v.html?s=1") << "www2.rolvane.org.uk:8443"
            << QByteArray("/v.html?s=1");
    }
    void redirectTargets()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, location);
        QFETCH(QString, connect);
        QFETCH(QByteArray, path);
        UploadWorld w;
        w.server.queue(TlsTestServer::redirect(status, location));
        w.server.queue(TlsTestServer::reply("<p>Quillo Version 5.4.3</p>"));
        VersionCheck check(w.project, w.network(2000));
        QSignalSpy spy(&check, &VersionCheck::VersionReady);
        check.GetVersion();
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 5000);
        QCOMPARE(spy.first().first().toString(), QStringLiteral("5.4.3"));
        // Exactly two requests: the redirect and the page it leads to.
        QCOMPARE(w.server.requests.size(), 2);
        QCOMPARE(w.server.requests.last().path, path);
        QCOMPARE(w.server.connects.last(), connect);
    }

    // Five redirects are followed, a sixth ends the check.
    void redirectLimit_data()
    {
        QTest::addColumn<int>("redirects");
        QTest::addColumn<QString>("version");
        QTest::newRow("five") << 5 << "5.4.3";
        QTest::newRow("six") << 6 << "";
    }
    // Queues relative 307 hops and then the page. requests equals min(redirects, 5) + 1: with
    // five, the five followed hops plus the first request make 6 and the page is read; with six,
    // the sixth redirect is the sixth reply and the page is never fetched.
    void redirectLimit()
    {
        QFETCH(int, redirects);
        QFETCH(QString, version);
        UploadWorld w;
        for (int i = 0; i < redirects; ++i)
            w.server.queue(TlsTestServer::redirect(307, "/hop" + QByteArray::number(i) + ".html"));
        w.server.queue(TlsTestServer::reply("<p>Quillo Version 5.4.3</p>"));
        VersionCheck check(w.project, w.network(3000));
        QSignalSpy spy(&check, &VersionCheck::VersionReady);
        check.GetVersion();
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 8000);
        QCOMPARE(spy.first().first().toString(), version);
        QCOMPARE(w.server.requests.size(), qMin(redirects, 5) + 1);
    }
};

QUILLO_TEST_CLASS(TestVersionCheck)
#include "tst_VersionCheck.moc"
