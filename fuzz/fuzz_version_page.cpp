// The version check: the answers of the server (and of any machine it redirects to) to the request for the
// version page. Input: one or more responses, each "<status> [<Location>]" on its first line and its body
// after it, separated by lines "#--#".
// Properties: no crash or sanitizer report; exactly one answer, within the deadline; every request goes by
// https to one of the organisation's hosts, at most five redirects after the first; the version is empty or
// at most 20 letters, digits and dots, standing after "Quillo Version " in the page it came from.
#include "FakeNetwork.h"
#include "Fakes.h"
#include "FuzzSupport.h"
#include "Project.h"
#include "UploadReply.h"
#include "VersionCheck.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace {

constexpr int kDeadlineMs = 3000;

bool plainVersion(const QString& v)
{
    if (v.size() > 20)
        return false;
    for (const QChar c : v) {
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                        (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                        (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::startQt();
    static FakePlatform platform;
    static FuzzPrompter prompts;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Fuzz::KeepCurrentFolder keep;
    const QList<FakeNetwork::Response> responses = FakeNetwork::parse(Fuzz::bytes(data, size));

    // The page alone, as the parser reads it.
    const QString page = UploadReply::DecodeBody(responses.first().body);
    const QString alone = VersionCheck::VersionFromPage(page);
    Fuzz::check(plainVersion(alone), "the version read is not a plain version", alone);
    if (!alone.isEmpty())
        Fuzz::check(page.contains(QStringLiteral("Quillo Version ") + alone, Qt::CaseInsensitive),
                    "the version read does not stand in the page", alone);

    // The whole exchange.
    FakeNetwork network;
    network.responses = responses;
    Project project;
    project.setSite(QStringLiteral("www.rolvane.org.uk"));
    UploadNetwork net;
    net.manager = &network;
    net.versionDeadlineMs = kDeadlineMs;
    QList<QString> answers;
    {
        VersionCheck check(project, net);
        QEventLoop loop;
        QObject::connect(&check, &VersionCheck::VersionReady, &loop, [&](const QString& v) {
            answers << v;
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        guard.start(kDeadlineMs + 2000);
        check.GetVersion();
        loop.exec();
        // Anything still queued (a second answer) shows now.
        QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Fuzz::check(answers.size() == 1, "the check did not answer exactly once",
                QString::number(answers.size()));
    const QString version = answers.first();
    Fuzz::check(plainVersion(version), "the version answered is not a plain version", version);
    Fuzz::check(network.requests.size() <= 1 + 5, "more than five redirects were followed",
                QString::number(network.requests.size()));
    for (const QUrl& url : std::as_const(network.requests)) {
        Fuzz::check(url.scheme() == QLatin1String("https"), "a request went without https", url.toString());
        Fuzz::check(UploadReply::IsRolvaneHost(url.host()), "a request went to another host", url.toString());
    }
    if (!version.isEmpty()) {
        const qsizetype last = network.requests.size() - 1;
        Fuzz::check(last < responses.size(), "a version without a page");
        const QString from = UploadReply::DecodeBody(responses[last].body);
        Fuzz::check(from.contains(QStringLiteral("Quillo Version ") + version, Qt::CaseInsensitive),
                    "the version answered does not stand in the page it came from", version);
    }
    return 0;
}
