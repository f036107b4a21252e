// The request an upload or a download sends, its multipart body, and the prompts for missing credentials.
#include "MultipartForm.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "UploadRequest.h"
#include "UploadWorld.h"

#include <QTest>

// Each slot builds its own UploadWorld, so no server queue, prompt answer or project setting
// carries from one test to the next. QTest runs each data-driven slot once per row that its
// same-named _data slot adds.
class TestUploadRequest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Checks one whole upload against a server that accepts it. It expects one outcome, one
    // CONNECT to the default site on port 443, and one POST whose multipart parts carry the
    // project's credentials and the batch file's bytes as they sit in the save folder.
    void uploadSendsTheDataModel()
    {
        UploadWorld w;
        // Writes a one-record batch to the save folder. The upload reads that file, and the
        // content2 check below compares against it.
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        // The server answers from a queue of steps, and this is the only step queued.
        w.server.queue(TlsTestServer::reply(UploadWorld::ok()));
        const QList<Outcome> out = w.upload();
        QCOMPARE(out.size(), 1);
        QVERIFY(out.first().result);
        // Compared exactly, so the leading space is part of the expected reason.
        QCOMPARE(out.first().reason, QStringLiteral(" uploaded successfully"));
        // connects records every CONNECT target as host:port, so a list of one entry also shows
        // that no redirect or retry took place.
        QCOMPARE(w.server.connects, QStringList{QStringLiteral("www.rolvane.org.uk:443")});
        QCOMPARE(w.server.requests.size(), 1);
        const TlsTestServer::Request& r = w.server.requests.first();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, QByteArray("/cgi/kvx-files.pl"));
        QCOMPARE(r.header("User-Agent"), QByteArray("Quillo/") + QByteArray(QUILLO_VERSION));
        QCOMPARE(r.header("Accept"), QByteArray("text/html"));
        QVERIFY(r.header("Content-Type").startsWith("multipart/form-data"));
        // partNames is compared as an ordered list, so reordering the fields in the request fails
        // here even when every value is right.
        QCOMPARE(r.partNames(),
                 (QStringList{"UploadAgent", "user", "password", "file", "data_version", "content2"}));
        QCOMPARE(r.field("UploadAgent"), QStringLiteral("InterfaceVersion1.5"));
        QCOMPARE(r.field("user"), QStringLiteral("SUB123"));
        QCOMPARE(r.field("password"), QStringLiteral("s3cret-Pw"));
        // The file field holds UploadName, while the content2 part's filename (checked below)
        // holds BatchName, so the two come from different project accessors.
        QCOMPARE(r.field("file"), w.project.UploadName());
        // The value is the district file path, a colon and the project's district version.
        QCOMPARE(r.field("data_version"), QStringLiteral("quillo/Districts.txt:1.5"));
        const TlsTestServer::Part file = r.part("content2");
        QCOMPARE(file.fileName, w.project.BatchName());
        // Byte-for-byte equality with the file on disk, so the body must go out unaltered, line
        // ends included.
        QCOMPARE(file.body, TestFiles::readFile(w.savePath(w.project.BatchName())));
        // Guards against both sides being empty, which would make the comparison above pass
        // trivially.
        QVERIFY(file.body.contains("SMITH"));
    }

    // held is the district version the project stores and sent is the data_version field expected.
    // The first row shows surrounding spaces dropped; the second shows that an empty version still
    // sends the path and the colon.
    void uploadVersionIsTrimmedAndMayBeEmpty_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("sent");
        QTest::newRow("trimmed") << " 2.01 "
                                 << "quillo/Districts.txt:2.01";
        QTest::newRow("empty") << ""
                               << "quillo/Districts.txt:";
    }
    // Only data_version is checked here; uploadSendsTheDataModel covers the rest of the request.
    void uploadVersionIsTrimmedAndMayBeEmpty()
    {
        QFETCH(QString, held);
        QFETCH(QString, sent);
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        // Set after batch() and before upload(), so the request picks up the version at send time.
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
    // A download posts the credential fields and data_version but no file field and no content2
    // part, so the part list has four names.
    void downloadSendsNoFile()
    {
        QFETCH(bool, ignoreVersion);
        QFETCH(QString, sent);
        UploadWorld w;
        // Every message box is accepted so that none waits for an answer; the box text is checked
        // at the end.
        w.prompts.setAcceptAllMessages(true);
        w.server.queue(TlsTestServer::reply(UploadWorld::ok()));
        const QList<Outcome> out = w.download(ignoreVersion);
        QCOMPARE(out.size(), 1);
        QVERIFY(out.first().result);
        // Only the start of the reason is fixed; the text after it is not compared.
        QVERIFY(out.first().reason.startsWith(QStringLiteral("Download Ended Ok ")));
        const TlsTestServer::Request& r = w.server.requests.first();
        QCOMPARE(r.partNames(), (QStringList{"UploadAgent", "user", "password", "data_version"}));
        QCOMPARE(r.field("data_version"), sent);
        // The accepted message must appear among the prompt texts, which ties this ok reply to the
        // box shown.
        QVERIFY(w.prompts.texts().contains(QStringLiteral("You already have the latest District File")));
    }

    // The boundary BuildBody settles on appears in no part, whichever part holds the ones proposed first, and
    // the body it makes reads back strictly, part for part.
    void boundaryInUseIsReplaced_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<int>("inUse"); // how many of the first proposals a part holds
        QTest::newRow("file content") << "file" << 1;
        QTest::newRow("field value") << "value" << 1;
        QTest::newRow("file name") << "file name" << 1;
        QTest::newRow("field name") << "name" << 1;
        QTest::newRow("first two in the file") << "file" << 2;
    }
    // Drives BuildBody with a scripted boundary source. Proposals come out in order, and once the
    // three fixed ones run out, numbered spares follow. Placing the first inUse proposals inside
    // one part makes BuildBody turn each of them down and keep the next.
    void boundaryInUseIsReplaced()
    {
        QFETCH(QString, holder);
        QFETCH(int, inUse);
        // With inUse at most 2, the third proposal is never in use and is always the one that
        // should be kept.
        const QList<QByteArray> proposals{"quillo-boundary-first", "quillo-boundary-second",
                                          "quillo-boundary-third"};
        // A delimiter line of each proposal in use, as a lenient reader would split on it; header values
        // cannot hold line ends, so names hold the delimiter alone.
        QByteArray lines;
        // bare holds the same delimiters without line ends. For inUse 2 it is
        // "--quillo-boundary-first--quillo-boundary-second".
        QByteArray bare;
        for (int i = 0; i < inUse; ++i) {
            // For inUse 1, lines is CR LF, "--quillo-boundary-first", CR LF, so a file row reads
            // BEFORE, that delimiter line, AFTER.
            lines += "\r\n--" + proposals.at(i) + "\r\n";
            bare += "--" + proposals.at(i);
        }
        // Plain defaults. Only the part named by holder has them replaced below.
        QString fieldName = QStringLiteral("note");
        QByteArray fieldValue = "a plain note";
        QString fileName = QStringLiteral("B1911S12.KVX");
        QByteArray file = "SMITH,John,Leeds,9b,123\r\n";
        // The delimiters go into exactly one of the four places: file content, field value, file
        // name or field name.
        if (holder == QLatin1String("file"))
            file = "BEFORE" + lines + "AFTER\r\n";
        else if (holder == QLatin1String("value"))
            fieldValue = "BEFORE" + lines + "AFTER";
        else if (holder == QLatin1String("file name"))
            fileName = QString::fromUtf8(bare) + QStringLiteral(".KVX");
        else
            fieldName = QString::fromUtf8(bare);

        // The parts are expected back in the order they are added here: user, then the extra
        // field, then the file part.
        UploadRequest request;
        request.AddField(QStringLiteral("user"), QStringLiteral("SUB123"));
        request.AddField(fieldName, QString::fromUtf8(fieldValue));
        request.SetFile(file, fileName);
        int asked = 0;
        // The lambda captures asked by reference, so the number of calls survives BuildBody and
        // can be checked afterwards.
        request.SetBoundarySource([&] {
            ++asked;
            // value() falls back to the spare only past the end of proposals. For example, the
            // fourth call has asked 4, and index 3 gives "quillo-boundary-spare-4".
            return proposals.value(asked - 1, "quillo-boundary-spare-" + QByteArray::number(asked));
        });
        const UploadRequest::Body body = request.BuildBody();

        // BuildBody must ask once per proposal in use and once more for the one it keeps. With
        // inUse 2, asked is 3 and the boundary is the third proposal; asking more would mean a
        // usable proposal was thrown away.
        QCOMPARE(asked, inUse + 1);
        QByteArray boundary;
        QString error;
        // The boundary is read back from the body's Content-Type, not from the source, so the
        // header and the bytes must agree.
        QVERIFY2(MultipartForm::boundaryOf(body.contentType, &boundary, &error), qPrintable(error));
        QCOMPARE(boundary, proposals.at(inUse));
        QList<MultipartForm::Part> parts;
        // The strict reader refuses a boundary found in any part's headers or content, so passing
        // here shows the kept boundary occurs nowhere in the parts.
        QVERIFY2(MultipartForm::parse(body.contentType, body.bytes, &parts, &error), qPrintable(error));
        // Three parts, as added. A split on a rejected delimiter would give more.
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts.at(0).name, QStringLiteral("user"));
        QCOMPARE(parts.at(0).body, QByteArray("SUB123"));
        QCOMPARE(parts.at(1).name, fieldName);
        QCOMPARE(parts.at(1).body, fieldValue);
        // Compared against the class constant rather than a literal, so the name and this test
        // change together.
        QCOMPARE(parts.at(2).name, UploadRequest::FilePartName);
        QCOMPARE(parts.at(2).fileName, fileName);
        // The file must round-trip exactly, CR LF pairs and embedded delimiter lines included.
        QCOMPARE(parts.at(2).body, file);
    }

    // The test server's reader of upload bodies takes a well-formed form in its every allowed shape...
    void formReaderAccepts_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<QByteArray>>("values");
        // A quoted boundary holding a space, quotes and parentheses; a filename with a semicolon
        // inside quotes; and content with a bare LF and a dash-led line that is not the delimiter.
        // Only the CR LF right before the real delimiter is cut from the body.
        QTest::newRow("quoted boundary, file part, closing CR LF")
            << QByteArray("multipart/form-data; boundary=\"Bnd 'x'(1)\"")
            << QByteArray("--Bnd 'x'(1)\r\nContent-Disposition: form-data; name=\"user\"\r\n\r\nSUB123\r\n"
                          "--Bnd 'x'(1)\r\nContent-Disposition: form-data; name=\"content2\"; "
                          "filename=\"a;b.KVX\"\r\nContent-Type: application/octet-stream\r\n\r\n"
                          "line\r\nbare\nlf\r\n--not-it\r\n\r\n--Bnd 'x'(1)--\r\n")
            << QStringList{"user", "content2"}
            << QList<QByteArray>{"SUB123", "line\r\nbare\nlf\r\n--not-it\r\n"};
        // The media type is matched without regard to case. This row also has an unquoted boundary
        // and name, a lower-case header name, an empty value (the blank line is followed at once
        // by the delimiter's CR LF), and nothing after the closing dashes.
        QTest::newRow("token boundary, empty value, no CR LF after the close")
            << QByteArray("Multipart/Form-Data;boundary=Bnd")
            << QByteArray("--Bnd\r\ncontent-disposition: form-data; name=user\r\n\r\n\r\n--Bnd--")
            << QStringList{"user"} << QList<QByteArray>{""};
    }
    // Names and bodies are compared as ordered lists, so the reader must keep parts in the order
    // they appear in the body.
    void formReaderAccepts()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, names);
        QFETCH(QList<QByteArray>, values);
        QList<MultipartForm::Part> parts;
        QString error;
        QVERIFY2(MultipartForm::parse(contentType, body, &parts, &error), qPrintable(error));
        QStringList gotNames;
        QList<QByteArray> gotValues;
        for (const MultipartForm::Part& p : parts) {
            gotNames.append(p.name);
            gotValues.append(p.body);
        }
        QCOMPARE(gotNames, names);
        QCOMPARE(gotValues, values);
    }

    // ...and refuses every misplaced boundary, line end or header, naming the fault.
    void formReaderRejects_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("fault");
        // type, head and one are shared pieces. one runs from the first delimiter to the end of
        // the first part's content, with no line end after it, so each row adds the ending under
        // test.
        const QByteArray type = "multipart/form-data; boundary=\"Bnd\"";
        const QByteArray head = "Content-Disposition: form-data; name=\"user\"\r\n";
        const QByteArray one = "--Bnd\r\n" + head + "\r\nSUB123";
        // fault is matched with contains(), so each row names only a fragment of the reader's
        // message.
        QTest::newRow("no closing delimiter") << type << one + "\r\n"
                                              << "not ended by a delimiter";
        QTest::newRow("ends after a delimiter") << type << one + "\r\n--Bnd\r\n"
                                                << "before the closing";
        QTest::newRow("closing delimiter without its dashes") << type << one + "\r\n--Bnd"
                                                              << "followed by neither";
        QTest::newRow("text after the closing delimiter") << type << one + "\r\n--Bnd--\r\nepilogue"
                                                          << "follow the closing";
        // An accepted body may end with one CR LF after the closing delimiter; a second one is
        // refused.
        QTest::newRow("two line ends after the closing delimiter") << type << one + "\r\n--Bnd--\r\n\r\n"
                                                                   << "follow the closing";
        QTest::newRow("preamble") << type << "preamble\r\n" + one + "\r\n--Bnd--"
                                  << "does not start";
        QTest::newRow("line end before the first boundary") << type << "\r\n" + one + "\r\n--Bnd--"
                                                            << "does not start";
        // A space between the first delimiter and its CR LF is refused.
        QTest::newRow("padding after the first boundary")
            << type << "--Bnd \r\n" + head + "\r\nSUB123\r\n--Bnd--"
            << "does not start";
        // With every CR LF turned into LF, even the first delimiter line lacks its CR LF, so the
        // body fails at its start.
        QTest::newRow("bare LF line ends")
            << type << QByteArray(one + "\r\n--Bnd--\r\n").replace("\r\n", "\n") << "does not start";
        // chopped(2) removes the header's CR LF, and a lone LF takes its place.
        QTest::newRow("bare LF ends a header")
            << type << "--Bnd\r\n" + head.chopped(2) + "\n\r\nSUB123\r\n--Bnd--"
            << "bare CR or LF";
        QTest::newRow("bare LF before a delimiter") << type << one + "\n--Bnd--\r\n"
                                                    << "not ended by a delimiter";
        QTest::newRow("no empty line after the headers") << type << "--Bnd\r\n" + head + "SUB123\r\n--Bnd--"
                                                         << "not a header";
        // The boundary is refused anywhere in content, even in the middle of a line.
        QTest::newRow("boundary inside content")
            << type << "--Bnd\r\n" + head + "\r\nsee --Bnd here\r\n--Bnd--"
            << "boundary in its content";
        // The inner delimiter line opens a new part, and its first line, "more", is read as a
        // header, hence this fault.
        QTest::newRow("delimiter line inside content") << type << one + "\r\n--Bnd\r\nmore\r\n--Bnd--"
                                                       << "not a header";
        // Here the name value is the boundary itself, so a header carrying it fails as well.
        QTest::newRow("boundary inside a header")
            << type << QByteArray("--Bnd\r\nContent-Disposition: form-data; name=\"Bnd\"\r\n\r\nx\r\n--Bnd--")
            << "boundary in its headers";
        QTest::newRow("no parts") << type << QByteArray("--Bnd--\r\n") << "no parts";
        QTest::newRow("boundary parameter differs")
            << QByteArray("multipart/form-data; boundary=\"Other\"") << one + "\r\n--Bnd--"
            << "does not start";
        QTest::newRow("no boundary parameter") << QByteArray("multipart/form-data") << one + "\r\n--Bnd--"
                                               << "names no boundary";
        QTest::newRow("two boundary parameters")
            << QByteArray("multipart/form-data; boundary=Bnd; boundary=Bnd") << one + "\r\n--Bnd--"
            << "twice";
        QTest::newRow("not a form") << QByteArray("multipart/mixed; boundary=Bnd") << one + "\r\n--Bnd--"
                                    << "not multipart/form-data";
        QTest::newRow("no content type") << QByteArray() << one + "\r\n--Bnd--"
                                         << "not multipart/form-data";
        // 71 characters is one past the range the message names. The body is just the delimiter,
        // since the type is refused first.
        QTest::newRow("boundary of 71 characters") << "multipart/form-data; boundary=" + QByteArray(71, 'b')
                                                   << QByteArray("--") + QByteArray(71, 'b') << "not 1 to 70";
        QTest::newRow("no Content-Disposition")
            << type << QByteArray("--Bnd\r\nContent-Type: text/plain\r\n\r\nx\r\n--Bnd--")
            << "no Content-Disposition";
        QTest::newRow("no name") << type
                                 << QByteArray(
                                        "--Bnd\r\nContent-Disposition: form-data; filename=\"f\"\r\n\r\n"
                                        "x\r\n--Bnd--")
                                 << "no name";
        // A header the reader does not allow, such as X-Extra, fails the part.
        QTest::newRow("header a part may not carry")
            << type << "--Bnd\r\n" + head + "X-Extra: 1\r\n\r\nx\r\n--Bnd--"
            << "may not carry";
        QTest::newRow("two Content-Dispositions") << type << "--Bnd\r\n" + head + head + "\r\nx\r\n--Bnd--"
                                                  << "two Content-Disposition";
    }
    // Besides naming the fault, a failed parse must leave parts empty, so no part read before the
    // fault may be kept.
    void formReaderRejects()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, fault);
        QList<MultipartForm::Part> parts;
        QString error;
        QVERIFY(!MultipartForm::parse(contentType, body, &parts, &error));
        QVERIFY2(error.contains(fault), qPrintable(error));
        QVERIFY(parts.isEmpty());
    }

    // With the password cleared, the upload first asks whether to enter one, then asks for masked
    // input. The typed value is sent, and the log names the send but holds neither the password
    // nor the batch content.
    void missingPasswordIsAskedMaskedAndNeverLogged()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        w.project.setPassword(QString());
        // Answers are given in order: Yes to the question, then the text to the input box.
        w.prompts.answer(Prompter::Yes).answerInput(QStringLiteral("Typed-Pw-77"));
        w.server.queue(TlsTestServer::reply(UploadWorld::ok()));
        const QList<Outcome> out = w.upload();
        QCOMPARE(out.size(), 1);
        QVERIFY(out.first().result);
        // Exactly the question and the input; no error box follows.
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

    // Both credentials are cleared, but answering No to the first prompt ends the upload. Only one
    // prompt appears, no CONNECT is made, and the password is never asked for.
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
        // The typed ID is padded with spaces, and both the stored and the sent values must come
        // out trimmed.
        w.prompts.answer(Prompter::Yes).answerInput(QStringLiteral(" NEWID "));
        w.server.queue(TlsTestServer::reply(UploadWorld::ok()));
        QCOMPARE(w.upload().size(), 1);
        QCOMPARE(w.project.Submitter(), QStringLiteral("NEWID"));
        // The second prompt is the ID input, which is not masked, unlike the password's.
        QVERIFY(!w.prompts.prompts().at(1).masked);
        QCOMPARE(w.server.requests.first().field("user"), QStringLiteral("NEWID"));
    }

    // Deleting the batch file after batch() makes reading it fail. The failure ends the upload
    // before any connection, so connects stays empty.
    void unreadableBatchFileFailsBeforeSending()
    {
        UploadWorld w;
        w.batch({{"SMITH", "John", "Leeds", "9b", "123"}});
        QFile::remove(w.savePath(w.project.BatchName()));
        const QList<Outcome> out = w.upload();
        QCOMPARE(out.size(), 1);
        QVERIFY(!out.first().result);
        // The fixed text and a CR LF start the reason; anything after them is not checked.
        QVERIFY(out.first().reason.startsWith(QStringLiteral("Failed adding file\r\n")));
        QVERIFY(w.server.connects.isEmpty());
    }
};

QUILLO_TEST_CLASS(TestUploadRequest)
#include "tst_UploadRequest.moc"
