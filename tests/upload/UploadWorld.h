#pragma once

#include "AppServices.h"
#include "Change_Monitor.h"
#include "Fakes.h"
#include "GridControl.h"
#include "JournalSettingsStore.h"
#include "MainWindowServices.h"
#include "Project.h"
#include "ScriptedPrompter.h"
#include "ShowStatus.h"
#include "StandInListServices.h"
#include "TextMeasurer.h"
#include "TlsTestServer.h"
#include "Transcription.h"
#include "UploadNetwork.h"
#include "VerticalScrollBar.h"
#include "clsWorkFile.h"

#include <QByteArray>
#include <QList>
#include <QSignalSpy>
#include <QStringList>
#include <memory>

class frmUpload;

// Every character 120 twips wide.
class UploadMeasurer : public TextMeasurer
{
public:
    void setFont(const QFont& f) override { m_font = f; }
    QFont font() const override { return m_font; }
    int TextWidth(const QString& text) const override { return 120 * int(text.size()); }

private:
    QFont m_font;
};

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
class UploadWorld
{
public:
    UploadWorld();
    ~UploadWorld();
    UploadWorld(const UploadWorld&) = delete;
    UploadWorld& operator=(const UploadWorld&) = delete;

    // The network the windows get: the test server, short time-outs.
    UploadNetwork network(int timeoutMs = 3000) const;
    // Lays out a births 1900 Q1 batch with the rows given (cells of columns 1..), saved as the batch file.
    void batch(const QList<QStringList>& rows);
    // Runs one exchange to its end: a new upload window, UploadFile (or GetDistrictFile), then waits for
    // the completion and a little longer, to see that no second one follows. The outcomes seen.
    QList<Outcome> upload(int timeoutMs = 3000);
    QList<Outcome> download(bool ignoreVersion, int timeoutMs = 3000);
    // Text of the upload window's monitor at its completion.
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

    FakePlatform platform;
    ScriptedPrompter prompts;
    StandInAppServices app;
    StandInListServices listServices;
    StandInStatus status;
    StandInMainWindowServices window;
    UploadMeasurer measurer;
    PlainScrollBar scrollBar;
    GridControl grid;
    std::unique_ptr<JournalSettingsStore> journal;
    Project project;
    Transcription t{project};
    std::unique_ptr<clsWorkFile> work;
    std::unique_ptr<Change_Monitor> monitorFlags;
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
