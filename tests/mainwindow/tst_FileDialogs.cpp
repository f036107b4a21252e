/*
 * Tests the file and folder choosers against a scripted prompter. Each test queues the path the
 * dialog will return, then calls SelectInputFile, SelectSaveFile, SelectScanFile or SelectFolder.
 * It then checks the returned text, the dialog the prompter recorded (title, start folder, filter)
 * and any change to the Project. DialogWorld builds a project rooted in the fake platform's
 * scratch folder. run maps a Which value to a chooser, so one data table covers all four.
 */
#include "CommonRoutines.h"
#include "Fakes.h"
#include "OpenDialog.h"
#include "Project.h"
#include "ScriptedPrompter.h"
#include "TestRegistry.h"

#include <QDir>
#include <QTest>

namespace {

// A project rooted in the scratch folder, with a fixed batch for the save-as proposal.
struct DialogWorld
{
    FakePlatform platform;
    ScriptedPrompter prompts;
    Project project;

    DialogWorld()
    {
        project.setDataPath(platform.dir());
        // The "/out" folder is created because the save path must name a folder that exists.
        QDir().mkpath(platform.dir() + QStringLiteral("/out"));
        project.setSavePath(platform.dir() + QStringLiteral("/out"));
        project.setKVXLetter(QStringLiteral("B"));
        project.setiYear(1911);
        project.setQtr(3);
        project.setPage(QStringLiteral("12"));
        project.setPageLetter(QStringLiteral("A"));
        // The batch name is built last, from the year, letter, quarter and page fields set above.
        project.setBatchName(project.BuildBatchName());
    }
};

enum Which { Input, Save, Scan, Folder };

bool run(Which which, DialogWorld& w, QString& text)
{
    switch (which) {
    case Input:
        return SelectInputFile(text, w.project);
    case Save:
        return SelectSaveFile(text, w.project);
    case Scan:
        return SelectScanFile(text, w.project);
    case Folder:
        return SelectFolder(text, QStringLiteral("Home"));
    }
    // Reached only for a value outside the enum.
    return false;
}

} // namespace

class TestFileDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dialogsAreSetUp_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("title");
        // Each filter is a Qt filter string, with entries separated by ";;".
        QTest::addColumn<QString>("folder"); // relative to the scratch folder; "~" the home folder
        QTest::addColumn<QString>("filter");
        // The input dialog opens in the save folder "/out", not in the data folder.
        QTest::newRow("open batch") << int(Input) << "Quillo Open Input File"
                                    << "/out"
                                    << "KVX Files (*.KVX *.kvx *.SCA *.sca);;All Files (*);;Quillo Files "
                                       "(*.KVX *.kvx);;Tarnwick Files (*.SCA *.sca)";
        QTest::newRow("save as proposes the batch name") << int(Save) << "Quillo Open Save File"
                                                         << "/out/1911B3A0012.KVX"
                                                         << "Quillo Files (*.KVX *.kvx);;All Files (*)";
        // An empty folder here means the scratch folder itself, which is the data path.
        QTest::newRow("scan picture")
            << int(Scan) << "Quillo - Select Scan File"
            << ""
            << "Tif or JPG Files (*.tif *.tiff *.jpg *.TIF *.TIFF *.JPG);;All Files (*)";
        QTest::newRow("folder starts at home") << int(Folder) << "Quillo - Select Folder"
                                               << "~"
                                               << "";
    }
    void dialogsAreSetUp()
    {
        QFETCH(int, which);
        QFETCH(QString, title);
        QFETCH(QString, folder);
        QFETCH(QString, filter);
        DialogWorld w;
        w.prompts.answerPath(QString());
        // The folder chooser starts from empty text, because text it is given would be taken as
        // its start folder.
        QString text = which == Folder ? QString() : QStringLiteral("old");
        QVERIFY(!run(Which(which), w, text));
        // A cancelled dialog returns false and clears the text, even when the text was "old"
        // before.
        QCOMPARE(text, QString()); // a cancel gives an empty path
        QCOMPARE(w.prompts.dialogs().size(), 1);
        const ScriptedPrompter::Dialog& d = w.prompts.dialogs().first();
        QCOMPARE(d.title, title);
        QCOMPARE(d.folder, folder == QLatin1String("~") ? QDir::homePath() : w.platform.dir() + folder);
        QCOMPARE(d.filter, filter);
    }

    void answerIsTrimmed()
    {
        DialogWorld w;
        // Spaces around the returned path are removed.
        w.prompts.answerPath(QStringLiteral("  /tmp/x/1911B3A0012.KVX  "));
        QString text;
        QVERIFY(SelectInputFile(text, w.project));
        QCOMPARE(text, QStringLiteral("/tmp/x/1911B3A0012.KVX"));
    }

    void kvxTurnsTarnwickOff_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("tarnwickAfter");
        // Choosing a KVX file in either case turns bTarnwick off. SCA and other names leave it on.
        QTest::newRow("KVX") << "/data/1911B3A0012.KVX" << false;
        QTest::newRow("kvx in lower case") << "/data/1911B3A0012.kvx" << false;
        QTest::newRow("SCA") << "/data/11B3A0012.SCA" << true;
        QTest::newRow("fiche number") << "/data/PB0012.105" << true;
    }
    void kvxTurnsTarnwickOff()
    {
        QFETCH(QString, file);
        QFETCH(bool, tarnwickAfter);
        DialogWorld w;
        w.project.setbTarnwick(true);
        w.prompts.answerPath(file);
        QString text;
        QVERIFY(SelectInputFile(text, w.project));
        QCOMPARE(w.project.bTarnwick(), tarnwickAfter);
    }

    void cancelLeavesTarnwickOn()
    {
        DialogWorld w;
        w.project.setbTarnwick(true);
        w.prompts.answerPath(QString());
        QString text;
        QVERIFY(!SelectInputFile(text, w.project));
        QVERIFY(w.project.bTarnwick());
    }

    void lostScanFolderFallsBackToDataFolder()
    {
        DialogWorld w;
        // The scan folder does not exist.
        w.project.setScanPath(w.platform.dir() + QStringLiteral("/gone"));
        w.prompts.answerPath(QString());
        QString text;
        QVERIFY(!SelectScanFile(text, w.project));
        QCOMPARE(w.prompts.dialogs().first().folder, w.platform.dir());
        // The chooser falls back to the data folder and writes that folder back as ScanPath.
        QCOMPARE(w.project.ScanPath(), w.platform.dir());
    }

    void chosenScanFolderIsRemembered()
    {
        DialogWorld w;
        QDir().mkpath(w.platform.dir() + QStringLiteral("/scans"));
        w.prompts.answerPath(w.platform.dir() + QStringLiteral("/scans/page12.tif"));
        QString text;
        QVERIFY(SelectScanFile(text, w.project));
        // The folder of the chosen file becomes ScanPath, so the next dialog opens there.
        QCOMPARE(w.project.ScanPath(), w.platform.dir() + QStringLiteral("/scans"));
        w.prompts.answerPath(QString());
        SelectScanFile(text, w.project);
        QCOMPARE(w.prompts.dialogs().last().folder, w.platform.dir() + QStringLiteral("/scans"));
    }

    void folderBrowserStart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("expected"); // "~" home; "desktop" the desktop folder
        QTest::newRow("home") << ""
                              << "Home"
                              << "~";
        QTest::newRow("desktop") << ""
                                 << ""
                                 << "desktop";
        // A trailing separator is dropped from the start folder.
        QTest::newRow("given folder, separator dropped") << "/tmp/"
                                                         << "Home"
                                                         << "/tmp";
        // Text one character long is not taken as a folder, so the start argument decides.
        QTest::newRow("one character is no folder") << "x"
                                                    << "Home"
                                                    << "~";
    }
    void folderBrowserStart()
    {
        QFETCH(QString, text);
        QFETCH(QString, start);
        QFETCH(QString, expected);
        DialogWorld w;
        w.prompts.answerPath(QStringLiteral("/chosen/folder"));
        QVERIFY(SelectFolder(text, start));
        QCOMPARE(text, QStringLiteral("/chosen/folder"));
        QString want = expected;
        if (expected == QLatin1String("~"))
            want = QDir::homePath();
        else if (expected == QLatin1String("desktop"))
            want = GetSpecialFolder(CSIDL_DESKTOP).chopped(1);
        QCOMPARE(w.prompts.dialogs().first().folder, want);
    }

    void specialFolders()
    {
        DialogWorld w;
        QVERIFY(GetSpecialFolder(CSIDL_DESKTOP).endsWith(QLatin1Char('/')));
        QCOMPARE(GetSpecialFolder(CSIDL_PROFILE), QDir::homePath() + QLatin1Char('/'));
        // The Ok answer is queued for the message the unknown ID raises.
        w.prompts.answer(Prompter::Ok);
        // An ID the function does not handle returns an empty string and shows a message.
        QCOMPARE(GetSpecialFolder(7), QString());
        QCOMPARE(w.prompts.texts().last(),
                 QStringLiteral("An invalid folder ID was specified 7\nPress OK to continue"));
    }
};

QUILLO_TEST_CLASS(TestFileDialogs)
#include "tst_FileDialogs.moc"
