// Every kind of server reply, each ending the exchange with exactly one completion.
#include "TestRegistry.h"
#include "UploadWorld.h"

#include <QTest>

// Registers the type so QFETCH can carry a list of reply bodies, one for each request of an
// exchange.
Q_DECLARE_METATYPE(QList<QByteArray>)

namespace {

const QByteArray kPrefix = "Error in Upload.  Your file was NOT sent.  ";

// {P} the refusal prefix, {C} the contact text, {N} CR LF.
QString expand(QString text, const UploadWorld& w)
{
    // The contact text ends with the world's data folder, so expected reasons must be expanded
    // with the same UploadWorld the upload runs in.
    const QString contact =
        QStringLiteral("\r\nPlease send the file Quillo_Logging to quillo-support@rolvane.org.uk"
                       "\r\nThis can be found in:\r\n") +
        w.data;
    text.replace(QStringLiteral("{P}"), QString::fromLatin1(kPrefix));
    text.replace(QStringLiteral("{C}"), contact);
    text.replace(QStringLiteral("{N}"), QStringLiteral("\r\n"));
    return text;
}

// Builds a FAILED reply around a raw reason line, so rows can send reason lines that
// UploadWorld::failed would not produce. For example, failedWith("REASON=   ") gives the body
// "<FILEUPLOAD RESULT=FAILED\nREASON=   \n</FILEUPLOAD>\n".
QByteArray failedWith(const QByteArray& reasonLine, const QByteArray& extra = QByteArray())
{
    return "<FILEUPLOAD RESULT=FAILED\n" + reasonLine + "\n" + extra + "</FILEUPLOAD>\n";
}

} // namespace

class TestUploadReplies : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void replies_data()
    {
        // bodies are queued in order, one for each request. An empty monitorLine skips the monitor
        // check for that row.
        QTest::addColumn<QList<QByteArray>>("bodies");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("monitorLine");

        const QByteArray errors = "<errors>\nLine 4 bad\nLine 9 bad\n</errors>\n";
        // The expected rendering of the errors block: its lines are joined with CR LF, without the
        // enclosing tags.
        const QString e = QStringLiteral("Line 4 bad{N}Line 9 bad");
        auto row = [](const char* name, QList<QByteArray> bodies, bool result, const QString& reason,
                      const QString& monitor = QString()) {
            QTest::newRow(name) << bodies << result << reason << monitor;
        };
        row("ok", {UploadWorld::ok()}, true, " uploaded successfully", "Got OK Reply");
        // A lower-case tag still counts as OK, while a trailing blank after OK, or CR LF line
        // ends, leaves the reply unrecognised.
        row("ok in lower case", {"<fileupload result=ok\n</fileupload>"}, true, " uploaded successfully");
        row("ok with a trailing blank", {"<FILEUPLOAD RESULT=OK \n"}, false,
            "There was no recognised response from Rolvane.   : {C}", "No recognised response");
        row("CR LF line ends", {"<FILEUPLOAD RESULT=OK\r\n</FILEUPLOAD>\r\n"}, false,
            "There was no recognised response from Rolvane.   : {C}");
        // A body with no reply tag and an empty body both end with the same line-3 error.
        row("no reply tag", {"<html><body>Hello</body></html>"}, false,
            "Error in CheckforCompleteData, Error 5 Line 3");
        row("empty body", {""}, false, "Error in CheckforCompleteData, Error 5 Line 3");
        // The system-error phrase takes precedence over the OK tag that follows it.
        row("system error", {"<p>rolvane system error</p>\n<FILEUPLOAD RESULT=OK\n"}, false,
            "Rolvane System Error{N}{C}{N}Then wait an hour and try the upload again");
        row("warnings", {"<FILEUPLOAD RESULT=WARNINGS\n<warnings>\nW one\nW two\n</warnings>\n"}, true,
            " Uploaded successfully.{N} However, Rolvane issued the following warning(s)...{N}W one{N}W two",
            "Got Warning Reply - Warnings were:-");
        // A FAILED reply with no second line, and a REASON= followed only by blanks, both end at
        // the line-8 error. A second line that is not a reason gives the prefix and contact text
        // with no reason.
        row("failed without a second line", {"<FILEUPLOAD RESULT=FAILED"}, false,
            "Error in CheckforCompleteData, Error 5 Line 8");
        row("reason with nothing after it", {failedWith("REASON=   ")}, false,
            "Error in CheckforCompleteData, Error 5 Line 8");
        row("second line not a reason", {failedWith("Something else")}, false, "{P} {C}");
        row("MALFORMEDREQUEST", {UploadWorld::failed("MALFORMEDREQUEST", errors)}, false,
            "{P}Rolvane has reported a Malformed Request due to:-" + e + " : {C}", "Got Malformed Request");
        row("SYSTEMERROR", {UploadWorld::failed("SYSTEMERROR", errors)}, false,
            "{P}Rolvane has reported a System Error:-" + e + "{N}{C}", "Got System Error");
        row("USERNOTKNOWN", {UploadWorld::failed("USERNOTKNOWN")}, false,
            "{P}The UserID you specified is not known by Rolvane. : {C}", "Got Unknown User");
        // A lower-case reason with a blank after the equals sign is still matched, and its closing
        // > ends the code.
        row("passwordfailed in lower case", {failedWith("reason= passwordfailed>")}, false,
            "{P}The password you specified is incorrect for that UserID. : ", "Got Incorrect Password");
        row("ACCOUNTSUSPENDED", {UploadWorld::failed("ACCOUNTSUSPENDED")}, false,
            "{P}The SubmitterID you specified is suspended. Contact your Coordinator. : ",
            "Got Account Suspended");
        row("NEEDSCHALLENGE", {UploadWorld::failed("NEEDSCHALLENGE")}, false,
            "{P}The UserID you specified has not completed registration. : {C}", "Got Needs Challenge");
        row("SYNTAXERROR", {UploadWorld::failed("SYNTAXERROR", errors)}, false,
            "{P}Your file contains Syntax Error(s):-  " + e + " : ", "Got Syntax Error");
        row("SERVICEUNAVAILABLE without explanation", {UploadWorld::failed("SERVICEUNAVAILABLE")}, false,
            "{P}Rolvane is currently not accepting files.  Please try again later. : ",
            "Service Unavailable - Rolvane is not accepting files");
        row("SERVICEUNAVAILABLE explained", {UploadWorld::failed("SERVICEUNAVAILABLE", errors)}, false,
            "{P}Rolvane is currently not accepting files.  The following explanation was received...{N}" + e +
                " : ");
        row("unknown code", {UploadWorld::failed("NEWTHING")}, false,
            "{P}Rolvane has sent an Unknown Reply.{N} : {C}", "Unknown Reason - NEWTHING");
        // Without the closing >, the last character is cut off: PASSWORDFAILED is read as
        // PASSWORDFAILE, which is an unknown code.
        row("reason without its closing character", {failedWith("REASON=PASSWORDFAILED")}, false,
            "{P}Rolvane has sent an Unknown Reply.{N} : {C}", "Unknown Reason - PASSWORDFAILE");
        row("WRONGDOMAIN without a new link", {UploadWorld::failed("WRONGDOMAIN")}, false,
            "{P}The Rolvane machine address has changed but I haven't received a new address. : {C}",
            "Got Wrong Domain - Trying different machine");
        // Two bodies: the first reply makes the exchange send again as a new file, and the second,
        // OK, finishes it with success.
        row("FILEDOESNOTEXIST resends as new", {UploadWorld::failed("FILEDOESNOTEXIST"), UploadWorld::ok()},
            true, " uploaded successfully", "Got File DoesNOTExist Reply");
        // Each malformed upload link fails an otherwise OK reply with its own reason.
        row("empty uploadlink block", {UploadWorld::ok("<uploadlink>\n</uploadlink>\n")}, false,
            "Upload Failed, incomplete Uploadlink");
        row("uploadlink not https",
            {UploadWorld::ok("<uploadlink>\nhttp://up2.rolvane.org.uk/\n</uploadlink>\n")}, false,
            "Non-https redirect");
        row("uploadlink unparsable", {UploadWorld::ok("<uploadlink>\n::nothing::\n</uploadlink>\n")}, false,
            "Incomplete Redirect");
        row("uploadlink to a foreign host",
            {UploadWorld::ok("<uploadlink>\nhttps://rolvane.evil.example/\n</uploadlink>\n")}, false,
            "Redirected to Non-Rolvane site");
        // The upper-case UPDATE tag is not taken as a district update, so success is reported with
        // no warning.
        row("update tag in upper case is no list",
            {UploadWorld::ok(
                "<UPDATE quillo/Districts.txt key=2.0>\nNewtown|1|2|3|4|5|6|7|8|9|10\n</UPDATE>\n")},
            true, " uploaded successfully");
        // A lower-case update with no terminator is still a success, but a warning about the
        // missing terminator is appended.
        row("update with a key and no lines",
            {UploadWorld::ok("<update quillo/Districts.txt key=2.0>\n</update>\n")}, true,
            " uploaded successfully{N}Warning: I found the start of a new district file{N}but no "
            "terminator.{C}");
        row("update without its end", {UploadWorld::ok("<update quillo/Districts.txt key=2.0>\nNewtown|1\n")},
            true,
            " uploaded successfully{N}Warning: I found the start of a new district file{N}but no "
            "terminator.{C}",
            "Error: I've found an update without a /update terminator");
        // Without the > after the key, the reply fails at the line-5 error.
        row("update key without a closing bracket",
            {"<FILEUPLOAD RESULT=OK\n<update quillo/Districts.txt key=2.0\nNewtown\n</update"}, false,
            "Error in CheckforCompleteData, Error 5 Line 5");
        // A body 10 bytes over 16 MiB, with no tags, is reported as no recognised response.
        row("reply of 16 MiB and more", {QByteArray(16 * 1024 * 1024 + 10, 'x')}, false,
            "There was no recognised response from Rolvane.   : {C}");
    }

    void replies()
    {
        QFETCH(QList<QByteArray>, bodies);
        QFETCH(bool, result);
        QFETCH(QString, reason);
        QFETCH(QString, monitorLine);
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        w.prompts.setAcceptAllMessages(true);
        for (const QByteArray& body : bodies)
            w.server.queue(TlsTestServer::reply(body));
        // upload returns every completion the exchange produced, and each row expects exactly one.
        const QList<Outcome> out = w.upload();
        QCOMPARE(out.size(), 1);
        QCOMPARE(out.first().reason, expand(reason, w));
        QCOMPARE(out.first().result, result);
        // The request count equals the number of bodies, so every queued reply was used and none
        // was left for an extra send.
        QCOMPARE(w.server.requests.size(), bodies.size());
        QCOMPARE(w.server.pendingSteps(), 0);
        if (!monitorLine.isEmpty())
            QVERIFY2(w.monitor.contains(monitorLine), qPrintable(w.monitor));
        // In every row, the district version and the site stay as they were, even for rows with
        // update blocks or upload links.
        QCOMPARE(w.project.DistrictVersion(), QStringLiteral("1.5"));
        QCOMPARE(w.project.Site(), Project::DefaultSite());
        if (result)
            QCOMPARE(out.first().asName, out.first().reason);
    }

    void informationComesWithSuccess()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        w.server.queue(TlsTestServer::reply(
            UploadWorld::ok("<information>\nThanks <b>all</b>\nSee you\n</information>\n")));
        const QList<Outcome> out = w.upload();
        QCOMPARE(out.size(), 1);
        QVERIFY(out.first().result);
        // The information lines are joined with CR LF, and their markup is kept as text.
        QCOMPARE(out.first().info, QStringLiteral("Thanks <b>all</b>\r\nSee you"));
    }

    void fileExistsReplacedThenNewFile()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        // Yes agrees to replace the file that already exists.
        w.prompts.answer(Prompter::Yes);
        w.server.queue(TlsTestServer::reply(UploadWorld::failed("FILEEXISTS")));
        w.server.queue(TlsTestServer::reply(UploadWorld::failed("FILEDOESNOTEXIST")));
        w.server.queue(TlsTestServer::reply(UploadWorld::ok()));
        const QList<Outcome> out = w.upload();
        QCOMPARE(out.size(), 1);
        QVERIFY(out.first().result);
        QCOMPARE(w.prompts.prompts().first().title, QStringLiteral("Upload file exists"));
        QCOMPARE(w.server.requests.size(), 3);
        const QString name = w.project.UploadName();
        const TlsTestServer::Request& replace = w.server.requests.at(1);
        // The replacing request names the file in file_update, while the request sent as new uses
        // file. Both carry the same content2 as the first request.
        QCOMPARE(replace.partNames(),
                 (QStringList{"UploadAgent", "user", "password", "data_version", "file_update", "content2"}));
        QCOMPARE(replace.field("file_update"), name);
        const TlsTestServer::Request& asNew = w.server.requests.at(2);
        QCOMPARE(asNew.partNames(),
                 (QStringList{"UploadAgent", "user", "password", "data_version", "file", "content2"}));
        QCOMPARE(asNew.field("file"), name);
        QCOMPARE(asNew.part("content2").body, w.server.requests.at(0).part("content2").body);
    }

    // The designed second send after "file exists" is itself sent once: a connection dropped under it ends
    // the exchange with the unknown-error result, and the server sees two requests in all.
    void droppedConnectionUnderTheReplacingSendIsNotSentAgain_data()
    {
        QTest::addColumn<bool>("garbage");
        QTest::newRow("closed without a reply") << false;
        QTest::newRow("unreadable reply") << true;
    }
    void droppedConnectionUnderTheReplacingSendIsNotSentAgain()
    {
        QFETCH(bool, garbage);
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        w.prompts.answer(Prompter::Yes);
        w.prompts.setAcceptAllMessages(true);
        w.server.queue(TlsTestServer::reply(UploadWorld::failed("FILEEXISTS")));
        w.server.queue(garbage ? TlsTestServer::garbage() : TlsTestServer::close());
        // What a resend would be answered with: a success the user must not be shown.
        w.server.queue(TlsTestServer::reply(UploadWorld::ok()));
        // The first send is answered with file exists; the replacing send is then closed or
        // answered with unreadable bytes.
        const QList<Outcome> out = w.upload(800);
        QCOMPARE(out.size(), 1);
        QVERIFY(!out.first().result);
        QCOMPARE(out.first().reason, QStringLiteral("Unknown error in Upload"));
        QTest::qWait(100);
        // After a further 100 ms still only two requests have arrived, so the queued OK reply was
        // never requested.
        QCOMPARE(w.server.requests.size(), 2);
        QCOMPARE(w.server.requests.at(1).field("file_update"), w.project.UploadName());
        QVERIFY(w.prompts.texts().last().startsWith(QStringLiteral("An error happened in the upload.")));
    }

    void fileExistsNotReplaced()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        // No declines replacing the file, so the exchange ends after the one request.
        w.prompts.answer(Prompter::No);
        w.server.queue(TlsTestServer::reply(UploadWorld::failed("FILEEXISTS")));
        const QList<Outcome> out = w.upload();
        QCOMPARE(out.size(), 1);
        QVERIFY(!out.first().result);
        QCOMPARE(out.first().reason, QStringLiteral("File not uploaded as it already exists on Rolvane : "));
        QCOMPARE(w.server.requests.size(), 1);
    }

    void uploadLinkToTheSameMachineChangesNothing()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        // The link differs only in letter case and surrounding blanks, so it points at the same
        // machine and nothing is stored.
        w.server.queue(TlsTestServer::reply(
            UploadWorld::ok("<uploadlink>\n  https://WWW.Rolvane.org.uk/ \n</uploadlink>\n")));
        const QList<Outcome> out = w.upload();
        QCOMPARE(out.size(), 1);
        QVERIFY(out.first().result);
        QVERIFY(!w.monitor.contains(QStringLiteral("New Upload link")));
        QCOMPARE(w.project.Site(), Project::DefaultSite());
    }

    void uploadLinkIsStoredOnlyAfterSuccess()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        w.server.queue(TlsTestServer::reply(UploadWorld::failed(
            "WRONGDOMAIN", "<uploadlink>\nhttps://up2.rolvane.org.uk:8443/\n</uploadlink>\n")));
        w.server.queue(TlsTestServer::reply(UploadWorld::ok()));
        const QList<Outcome> out = w.upload();
        QCOMPARE(out.size(), 1);
        QVERIFY(out.first().result);
        // The second request goes to the linked host and port, and the site that is stored
        // afterwards is the host without its port.
        QCOMPARE(w.server.connects.last(), QStringLiteral("up2.rolvane.org.uk:8443"));
        QCOMPARE(w.server.requests.at(1).field("file"), w.project.UploadName());
        QCOMPARE(w.project.Site(), QStringLiteral("up2.rolvane.org.uk"));
    }

    void wrongDomainRunsEndAfterTheThirdMachine()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        for (const char* host : {"m1", "m2", "m3"})
            w.server.queue(TlsTestServer::reply(
                UploadWorld::failed("WRONGDOMAIN", "<uploadlink>\nhttps://" + QByteArray(host) +
                                                       ".rolvane.org.uk/\n</uploadlink>\n")));
        const QList<Outcome> out = w.upload();
        QCOMPARE(out.size(), 1);
        QVERIFY(!out.first().result);
        QCOMPARE(
            out.first().reason,
            expand("{P}I've been redirected to a new machine more than the maximum number of items. : {C}",
                   w));
        // Each of the first two redirects is followed, so the third request goes to m2. Its own
        // link to m3 is refused as one redirect too many, and the site stays the default.
        QCOMPARE(w.server.requests.size(), 3);
        QCOMPARE(w.server.requests.at(2).host, QStringLiteral("m2.rolvane.org.uk"));
        QCOMPARE(w.project.Site(), Project::DefaultSite());
    }
};

QUILLO_TEST_CLASS(TestUploadReplies)
#include "tst_UploadReplies.moc"
