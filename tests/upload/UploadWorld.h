#pragma once

#include "AppServices.h"
#include "BatchWorld.h"
#include "TlsTestServer.h"
#include "UploadNetwork.h"

#include <QByteArray>
#include <QList>
#include <QSignalSpy>
#include <QStringList>
#include <memory>

class frmUpload;

// One completion of an exchange, as the upload window reported it.
struct Outcome
{
    bool result = false;
    QString reason;
    QString asName;
    QString info;
};

// A small world for the upload tests: fake desktop, scripted prompts, a data folder with its Files and Output
// folders, a batch header and grid, a district list, the log, and a loopback HTTPS server that every request
// reaches through its proxy.
class UploadWorld : public GridWorld
{
public:
    UploadWorld();
    ~UploadWorld() override;

    // The network the windows get: the test server, short time-outs.
    UploadNetwork network(int timeoutMs = 3000) const;
    // Lays out a births 1900 Q1 batch with the rows given (cells of columns 1..), saved as the batch file.
    void batch(const QList<QStringList>& rows);
    // Runs one exchange to its end: a new upload window, UploadFile (or GetDistrictFile), then waits for
    // the completion and a little longer, to see that no second one follows. The outcomes seen.
    QList<Outcome> upload(int timeoutMs = 3000);
    QList<Outcome> download(bool ignoreVersion, int timeoutMs = 3000);
    // Text of the upload window's monitor at its completion (the change monitor is monitorFlags).
    QString monitor;
    // The log's text.
    QString log() const;
    QString filesPath(const QString& name) const;
    QString savePath(const QString& name) const;
    // The standard reply bodies.
    static QByteArray ok(const QByteArray& extra = QByteArray());
    static QByteArray failed(const QByteArray& reason, const QByteArray& extra = QByteArray());
    // A small district list of two lines.
    static QByteArray districtLines();

    std::unique_ptr<Change_Monitor>& monitorFlags = BatchWorld::monitor;
    StandInAppServices app;
    StandInListServices listServices;
    TlsTestServer server;
    QString data;
    QString files;
    QString output;
    // Reload of the district list after an installation: counts calls, answers from this list (true when
    // empty).
    int reloads = 0;
    QList<bool> reloadAnswers;

private:
    QList<Outcome> run(bool download, bool ignoreVersion, int timeoutMs);
};
