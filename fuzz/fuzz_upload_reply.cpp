// The server's replies to an upload or a district-list download, read by the upload window. The first byte
// of the input chooses the exchange (bit 0: download); the rest is one or more responses, each
// "<status> [<Location>]" on its first line and its body after it, separated by lines "#--#" (a resend or a
// redirect takes the next).
// Properties: no crash or sanitizer report; exactly one outcome, within the time limit; every request goes
// by https to one of the organisation's hosts; a district list that came with the reply and was installed
// reads; the batch file is untouched and nothing is written but the district list and its backup, the
// settings file and the log; the password never reaches the log.
#include "AppServices.h"
#include "Districts.h"
#include "FakeNetwork.h"
#include "Fakes.h"
#include "FileRoutines.h"
#include "FuzzSupport.h"
#include "Project.h"
#include "UploadReply.h"
#include "clsEvents.h"
#include "frmUpload.h"
#include "mdINIBas.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

namespace {

// A distinctive password given to the project, so the log can be searched for it after the
// exchange.
const QString kPassword = QStringLiteral("Pw-s3cret-9x");
// The batch file's bytes, written before each exchange and compared afterwards to show the
// exchange did not change them.
const QByteArray kBatch = "+INFO,a@example.org,Password,SEQUENCED,BIRTHS\r\n"
                          "#,9z,A Transcriber,Northshire,1900B1A0012.KVX,5-Jan-2024,N,N,N,A,105,1.0.0\r\n"
                          "#,Second fiche\r\n+F,1900,Mar,,105,F12R3,7-Jan-2024\r\n+PAGE,12\r\n"
                          "SMITH,John,Leeds,9b,12\r\n";

QString root;
QString data;
QString files;
QString output;
// The district list from the tests, read once. Each input starts from it, so any difference
// afterwards means a list was installed.
QByteArray oldList;
// Registered once during initialisation, so it has to live for the whole process.
StandInAppServices app;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::startQt();
    static FakePlatform platform;
    static FuzzPrompter prompts;
    root = Fuzz::scratch() + QStringLiteral("/upload");
    data = root + QStringLiteral("/data");
    files = data + QStringLiteral("/Files");
    output = data + QStringLiteral("/Output");
    app.dataPath = data;
    setAppServices(&app);
    // Read once here rather than for every input; failing to open it stops the run at once.
    QFile fixture(QStringLiteral(QUILLO_TEST_DATA_DIR "/lists/Quillo_Districts.txt"));
    Fuzz::check(fixture.open(QIODevice::ReadOnly), "the small district list of the tests is missing");
    oldList = fixture.readAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size)
{
    const Fuzz::KeepCurrentFolder keep;
    // Returning -1 tells libFuzzer not to keep an empty input in the corpus.
    if (size < 1)
        return -1;
    // Only bit 0 of the first byte is used; the remaining bytes become the server's responses.
    const bool download = input[0] & 1;
    FakeNetwork network;
    network.responses = FakeNetwork::parse(Fuzz::bytes(input + 1, size - 1));

    // Wiping the tree and calling ResetINI gives each input a fresh data folder and no settings
    // left over from the previous input.
    QDir(root).removeRecursively();
    QDir().mkpath(files);
    QDir().mkpath(output);
    ResetINI();
    clsEvents events;
    setAppEvents(&events);
    const QString listPath = BuildPath(files, Districts::DistrictFileName);
    const QString batchPath = BuildPath(output, QStringLiteral("1900B1A0012.KVX"));
    QList<bool> results;
    {
        Project project;
        project.setEvents(&events);
        project.setDataPath(data);
        project.setFilesPath(files);
        // Setup runs before the setters, so the values below are not replaced by what it loads.
        project.Setup();
        project.setSavePath(output);
        project.setKVXType(1);
        project.setiYear(1900);
        project.setQtr(1);
        project.setivnf(Project::iVNF9z);
        project.setBatchName(QStringLiteral("1900B1A0012.KVX"));
        project.setSite(QStringLiteral("www.rolvane.org.uk"));
        project.setSubmitter(QStringLiteral("SUB123"));
        project.setPassword(kPassword);
        project.setDistrictVersion(QStringLiteral("1.5"));
        Fuzz::writeFile(listPath, oldList);
        // An empty file under each name SuppName gives for ranges 1 to SuppCount.
        for (int range = 1; range <= Project::SuppCount; ++range)
            Fuzz::writeFile(BuildPath(files, project.SuppName(range)), QByteArray());
        Fuzz::writeFile(batchPath, kBatch);
        // Paths relative to root, such as "data/Quilloini.txt", which the allowed-path check below
        // relies on.
        const QStringList before = Fuzz::tree(root);

        UploadNetwork net;
        net.manager = &network;
        // The per-transfer timeout is shorter than the 5000 ms guard, so an exchange that times
        // out can still report an outcome before the loop is stopped.
        net.transferTimeoutMs = 2000;
        Districts districts(project);
        {
            // The window deletes itself when closed; the pending delete is delivered below.
            auto* window = new frmUpload(project, net);
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->setReloadDistricts([&districts] { return districts.Read_Districts(); });
            QEventLoop loop;
            // The loop quit is queued rather than immediate, so an outcome emitted a second time
            // is still recorded in results.
            QObject::connect(window, &frmUpload::UploadComplete, &loop,
                             [&](bool result, const QString&, const QString&, const QString&) {
                                 results << result;
                                 QTimer::singleShot(0, &loop, &QEventLoop::quit);
                             });
            QTimer guard;
            guard.setSingleShot(true);
            QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
            // If no outcome comes within 5000 ms, the loop ends anyway and the count check below
            // fails.
            guard.start(5000);
            if (download)
                window->GetDistrictFile(false);
            else
                window->UploadFile();
            // The exchange may finish inside the call above; entering the loop then would just
            // wait for the guard.
            if (results.isEmpty())
                loop.exec();
            // Delivers any outcome still queued and the window's deferred deletion before the
            // checks run.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // With no outcome, the window is closed so it still deletes itself.
            if (results.isEmpty())
                window->close();
        }

        Fuzz::check(results.size() == 1, "the exchange did not end with exactly one outcome",
                    QString::number(results.size()));
        for (const QUrl& url : std::as_const(network.requests)) {
            Fuzz::check(url.scheme() == QLatin1String("https"), "a request went without https",
                        url.toString());
            Fuzz::check(UploadReply::IsRolvaneHost(url.host()), "a request went to another host",
                        url.toString());
        }
        // One request beyond the parsed responses is allowed: the one that meets the refused
        // connection.
        Fuzz::check(network.requests.size() <= network.responses.size() + 1,
                    "a request was sent after the connection was refused");
        Fuzz::check(Fuzz::readFile(batchPath) == kBatch, "the batch file was changed");
        // The checks on reading and on the version apply only when the exchange installed a new
        // list.
        if (Fuzz::readFile(listPath) != oldList) {
            Districts reread(project);
            Fuzz::check(reread.Read_Districts(), "the district list installed does not read");
            Fuzz::check(UploadReply::IsValidListVersion(project.DistrictVersion()),
                        "the version stored with a new list is not valid", project.DistrictVersion());
        }
        const QString log =
            QString::fromLatin1(Fuzz::readFile(BuildPath(data, QStringLiteral("Quillo_Logging.txt"))));
        Fuzz::check(!log.contains(kPassword), "the password reached the log");
        const QStringList after = Fuzz::tree(root);
        for (const QString& path : after) {
            if (before.contains(path))
                continue;
            // Only these paths may be new: the district list backups, the settings file and the
            // log files.
            const bool allowed = path.startsWith(QLatin1String("data/Files/CopyofDistrictFile")) ||
                                 path == QLatin1String("data/Quilloini.txt") ||
                                 path.startsWith(QLatin1String("data/Quillo_Logging"));
            Fuzz::check(allowed, "the exchange wrote an unexpected file", path);
        }
    }
    // Cleared before `events` goes out of scope, so the global pointer does not outlive the
    // object.
    setAppEvents(nullptr);
    ResetINI();
    return 0;
}
