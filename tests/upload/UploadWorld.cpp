#include "UploadWorld.h"

#include "DataEntryGlobals.h"
#include "Districts.h"
#include "TestFiles.h"
#include "frmUpload.h"
#include "mdINIBas.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

UploadWorld::UploadWorld()
{
    data = platform.dir() + QStringLiteral("/data");
    files = data + QStringLiteral("/Files");
    output = data + QStringLiteral("/Output");
    QDir().mkpath(files);
    QDir().mkpath(output);
    QDir().mkpath(data + QStringLiteral("/OriginalFiles"));
    // Settings are reset before the project reads them, so nothing left by an earlier test leaks
    // into this one.
    ResetINI();
    app.dataPath = data;
    setAppServices(&app);
    installLists(listServices);

    project.setDataPath(data);
    project.setFilesPath(files);
    project.Setup();
    savesInto(output);
    project.setSite(Project::DefaultSite());
    project.setDistrictVersion(QStringLiteral("1.5"));
    project.setSubmitter(QStringLiteral("SUB123"));
    project.setPassword(QStringLiteral("s3cret-Pw"));
    openWork(grid);
    resetCurrentCell();

    // These are the same bytes the district tests keep as their old list, with CRLF line ends, so
    // those tests can check that the list stayed as it was.
    TestFiles::writeFile(filesPath(Districts::DistrictFileName),
                         "# the old list\r\nOldtown|1837|1|1999|4|1|2|3|4|5|6\r\n");
}

UploadWorld::~UploadWorld()
{
    // The app member is destroyed only after this body runs, so the global pointer is cleared
    // first and nothing is left pointing at it.
    setAppServices(nullptr);
    ResetINI();
}

UploadNetwork UploadWorld::network(int timeoutMs) const
{
    UploadNetwork net;
    // The cast is needed because manager() is not const and this method is.
    net.manager = const_cast<TlsTestServer&>(server).manager();
    net.tls = server.tls();
    net.transferTimeoutMs = timeoutMs;
    // One value bounds both the transfer and the version check; for example, the default gives
    // 3000 ms to each.
    net.versionDeadlineMs = timeoutMs;
    return net;
}

void UploadWorld::batch(const QList<QStringList>& rows)
{
    project.setPageNumberLength(0);
    standardHeader(QStringLiteral("B"), 1900, 1, QStringLiteral("S"));
    t.SetupInputGrid();
    t.AddLine1();
    // Data rows start at grid row 2 and cells at column 1, so one row of cells makes a three-row
    // grid with its cells on row 2.
    grid.setRows(2 + int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c)
            grid.setTextMatrix(2 + r, 1 + c, rows.at(r).at(c));
    }
    // An empty list still leaves one blank data row for SaveData to see.
    if (rows.isEmpty())
        grid.setRows(3);
    // The current cell is put on the first data cell before the save.
    lCurRow = 2;
    iCurCol = 1;
    t.SaveData(false, -10, QString());
}

QString UploadWorld::filesPath(const QString& name) const
{
    return files + QLatin1Char('/') + name;
}

QString UploadWorld::savePath(const QString& name) const
{
    return output + QLatin1Char('/') + name;
}

QString UploadWorld::log() const
{
    return QString::fromLatin1(TestFiles::readFile(data + QStringLiteral("/Quillo_Logging.txt")));
}

QByteArray UploadWorld::ok(const QByteArray& extra)
{
    return "<html><body>\n<FILEUPLOAD RESULT=OK\n" + extra + "</FILEUPLOAD>\n</body></html>\n";
}

QByteArray UploadWorld::failed(const QByteArray& reason, const QByteArray& extra)
{
    return "<FILEUPLOAD RESULT=FAILED\nREASON=" + reason + ">\n" + extra + "</FILEUPLOAD>\n";
}

QByteArray UploadWorld::districtLines()
{
    return "# new list\nNewtown|1837|1|1999|4|10|11a|12|13|14|15\nOtherby|1837|1|1999|4|20|21b|22|23|24|25\n";
}

QList<Outcome> UploadWorld::upload(int timeoutMs)
{
    return run(false, false, timeoutMs);
}

QList<Outcome> UploadWorld::download(bool ignoreVersion, int timeoutMs)
{
    return run(true, ignoreVersion, timeoutMs);
}

QList<Outcome> UploadWorld::run(bool download, bool ignoreVersion, int timeoutMs)
{
    QList<Outcome> outcomes;
    // The window may delete itself when it closes, and the QPointer then turns null, which is how
    // run() tells that it closed.
    QPointer<frmUpload> form = new frmUpload(project, network(timeoutMs));
    form->setReloadDistricts([this] {
        ++reloads;
        // Each reload takes the next queued answer, and once the queue is empty every further
        // reload answers true.
        return reloadAnswers.isEmpty() ? true : reloadAnswers.takeFirst();
    });
    QObject::connect(
        form, &frmUpload::UploadComplete, form,
        [&outcomes, this, form](bool r, const QString& reason, const QString& as, const QString& info) {
            outcomes.append({r, reason, as, info});
            if (form)
                monitor = form->findChild<QPlainTextEdit*>(QStringLiteral("txtMonitor"))->toPlainText();
        });
    form->show();
    if (download)
        form->GetDistrictFile(ignoreVersion);
    else
        form->UploadFile();
    // Bounded: the exchange ends by its own time-outs well within this.
    (void)QTest::qWaitFor([&outcomes] { return !outcomes.isEmpty(); }, 4 * timeoutMs + 5000);
    // The short extra wait gives a second completion, if one comes, time to arrive so the tests
    // can count it.
    QTest::qWait(100);
    (void)QTest::qWaitFor([&form] { return form.isNull(); }, 2000);
    // A window that has not closed shows up as an added failing outcome, so a size check of one
    // then fails.
    if (!form.isNull())
        outcomes.append({false, QStringLiteral("<window still open>"), {}, {}});
    return outcomes;
}
