#include "Fakes.h"
#include "ImageControl.h"
#include "Project.h"
#include "RulerSteps.h"
#include "ScanFixtures.h"
#include "ScanMainWindow.h"
#include "ScanViewerCommands.h"
#include "ScriptedPrompter.h"
#include "ShowStatus.h"
#include "TestRegistry.h"
#include "clsEvents.h"
#include "frmScanView.h"

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// A focusable control of the main window that records the keys that reach it and passes them on.
class KeyRecorder : public QWidget
{
public:
    explicit KeyRecorder(QWidget* parent) : QWidget(parent)
    {
        // Strong focus lets setFocus give this box the keyboard, so key clicks start here.
        setFocusPolicy(Qt::StrongFocus);
        setObjectName(QStringLiteral("rtb1"));
    }
    QStringList keys;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Stores the key with its modifiers in QKeySequence text, for example "Shift+Up", which is
        // the form the tests search for. Ignoring the event lets it travel on to the parent as an
        // unhandled key would.
        keys << QKeySequence(e->key() | e->modifiers()).toString();
        e->ignore();
    }
};

// The main window with its Scan Viewer menu and one entry box, and the scan commands under test.
struct KeysWorld
{
    KeysWorld()
    {
        // The status sink and the event list are shared global state, so they are set and cleared
        // before anything else can report into them.
        setShowStatus(&status);
        appEvents().Clear();
        project.setDataPath(platform.dir());
        // A large scan area, zoom 1 and colours of -1 let pages open at their own size and
        // colours.
        project.setScanWidth(6000);
        project.setScanHeight(6000);
        project.setZoom(1);
        project.setScanBackColour(-1);
        project.setScanTextColour(-1);
        form1.setObjectName(QStringLiteral("Form1"));
        auto* central = new QWidget(&form1);
        auto* layout = new QVBoxLayout(central);
        box = new KeyRecorder(central);
        layout->addWidget(box);
        form1.setCentralWidget(central);
        commands.BuildMenu(form1.menuBar());
        // The preview is installed on the main window, so keys aimed at the box reach the scan
        // commands first.
        commands.InstallKeyPreview(&form1);
        form1.resize(300, 200);
        form1.show();
        QApplication::setActiveWindow(&form1);
        // Key clicks only arrive through the preview if the window is really active, so the test
        // fails here instead of giving misleading key results later.
        if (!QTest::qWaitForWindowActive(&form1))
            QTest::qFail("the main window is not active", __FILE__, __LINE__);
        box->setFocus();
    }
    ~KeysWorld()
    {
        // Undoes the global status pointer and clears events so the next test starts from nothing.
        setShowStatus(nullptr);
        appEvents().Clear();
    }
    QAction* item(const char* name) const { return commands.item(name); }
    // Writes a lined mono TIFF into the fake data folder. The default 300 by 3000 is tall enough
    // to scroll.
    QString page(const QString& name, int w = 300, int h = 3000)
    {
        const QString p = platform.dir() + QLatin1Char('/') + name;
        ScanFixtures::writeMonoTiff(p, ScanFixtures::linedPage(w, h));
        return p;
    }
    // Opens a scan through the menu, then gives the focus back to the main window's box.
    frmScanView* openScan()
    {
        main.scanFileAnswer = page(QStringLiteral("scan.tif"));
        item("mnuShowScanImage")->trigger();
        frmScanView* v = commands.ScanView();
        if (!v || !project.ScanOn())
            QTest::qFail("the scan did not open", __FILE__, __LINE__);
        // Opening may take the activation away, so the box gets the focus back and later keys
        // again go through the preview.
        QApplication::setActiveWindow(&form1);
        box->setFocus();
        return v;
    }
    // Shows and calibrates the ruler (first line at 200, gap 21).
    void calibrate(frmScanView* v)
    {
        v->ShowHideRuler();
        // rulerKeys and rulerFollowsTheGridOnlyWhenAsked rely on these numbers: 200 is the
        // starting bar value and each line step adds 21.
        v->DoneRulerSetup(0, 200, 21);
        QApplication::setActiveWindow(&form1);
        box->setFocus();
    }

    FakePlatform platform;
    ScriptedPrompter prompts;
    StandInStatus status;
    Project project;
    StandInScanMainWindow main;
    QMainWindow form1;
    KeyRecorder* box = nullptr;
    // Declared last, so project and main are fully built before the commands take them, and the
    // commands are destroyed before them.
    ScanViewerCommands commands{project, main};
};

} // namespace

class tst_ScanKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pasteSnippets_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("added");
        QTest::addColumn<bool>("reachesBox");
        QTest::newRow("Ctrl+3, district box")
            << 2 << int(Qt::Key_3) << int(Qt::ControlModifier) << "district:snippet 3:pasted" << false;
        QTest::newRow("Ctrl+3, general box")
            << 1 << int(Qt::Key_3) << int(Qt::ControlModifier) << "general:snippet 3" << false;
        QTest::newRow("Ctrl+9, forename box")
            << 3 << int(Qt::Key_9) << int(Qt::ControlModifier) << "forename:snippet 9:pasted" << false;
        QTest::newRow("keypad Ctrl+7") << 1 << int(Qt::Key_7) << int(Qt::ControlModifier | Qt::KeypadModifier)
                                       << "general:snippet 7" << false;
        QTest::newRow("no box: nothing, still cancelled")
            << 0 << int(Qt::Key_1) << int(Qt::ControlModifier) << "" << false;
        QTest::newRow("Shift+3 is typed") << 2 << int(Qt::Key_3) << int(Qt::ShiftModifier) << "" << true;
        QTest::newRow("Ctrl+0 is no snippet")
            << 2 << int(Qt::Key_0) << int(Qt::ControlModifier) << "" << true;
        QTest::newRow("Ctrl+Shift+3 is no snippet")
            << 2 << int(Qt::Key_3) << int(Qt::ControlModifier | Qt::ShiftModifier) << "" << true;
    }
    void pasteSnippets()
    {
        QFETCH(int, box);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, added);
        QFETCH(bool, reachesBox);
        KeysWorld w;
        w.main.box = box;
        // The current box must be set before the key arrives, because the preview asks the main
        // window for it when handling the key.
        QTest::keyClick(w.box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.main.added.join(QLatin1Char('|')), added);
        // Any recorded string containing the bare key name counts, so "3" matches "Ctrl+3" as well
        // as a plain 3.
        QCOMPARE(w.box->keys.filter(QKeySequence(key).toString()).size() > 0, reachesBox);
    }

    // With no scan open, plain arrows, every Up variant and Ctrl+Shift+Down reach the box. Shift,
    // Ctrl or Alt with Left, Right or Down, and F11 and Shift+F12, are swallowed.
    void arrowsWithoutAScan_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("reachesBox");
        QTest::newRow("Left") << int(Qt::Key_Left) << 0 << true;
        QTest::newRow("Down") << int(Qt::Key_Down) << 0 << true;
        QTest::newRow("Up") << int(Qt::Key_Up) << 0 << true;
        QTest::newRow("Shift+Left") << int(Qt::Key_Left) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << int(Qt::ControlModifier) << false;
        QTest::newRow("Shift+Down") << int(Qt::Key_Down) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+Down") << int(Qt::Key_Down) << int(Qt::ControlModifier) << false;
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier) << false;
        QTest::newRow("Ctrl+Shift+Down")
            << int(Qt::Key_Down) << int(Qt::ControlModifier | Qt::ShiftModifier) << true;
        QTest::newRow("Shift+Up") << int(Qt::Key_Up) << int(Qt::ShiftModifier) << true;
        QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << int(Qt::ControlModifier) << true;
        QTest::newRow("Alt+Up") << int(Qt::Key_Up) << int(Qt::AltModifier) << true;
        QTest::newRow("F11") << int(Qt::Key_F11) << 0 << false;
        QTest::newRow("Shift+F12") << int(Qt::Key_F12) << int(Qt::ShiftModifier) << false;
    }
    void arrowsWithoutAScan()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, reachesBox);
        KeysWorld w;
        QTest::keyClick(w.box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Combines key and modifiers the same way KeyRecorder does, so the strings match.
        const QString pressed = QKeySequence(key | modifiers).toString();
        QCOMPARE(w.box->keys.contains(pressed), reachesBox);
        // No key in this list may open a viewer on its own.
        QVERIFY(w.commands.ScanView() == nullptr);
    }

    void scanKeysWithAScan()
    {
        KeysWorld w;
        frmScanView* v = w.openScan();
        ImageControl* img = v->imageControl();
        QTest::keyClick(w.box, Qt::Key_Down, Qt::ShiftModifier);
        // Shift+Down scrolls by 2 for each press.
        QCOMPARE(img->VScrollPos(), 2); // once per press, though the box passes the key on
        QTest::keyClick(w.box, Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(img->VScrollPos(), 0);
        // Shift+Up both scrolls back to 0 and reaches the box.
        QVERIFY(w.box->keys.contains(QStringLiteral("Shift+Up")));
        QTest::keyClick(w.box, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(img->HScrollPos(), 0); // a narrow page does not scroll across
        const int visible = img->VisibleViewHeight();
        QTest::keyClick(w.box, Qt::Key_Down, Qt::AltModifier);
        // Alt+Down pages by the visible height less a tenth, rounded with RoundEven.
        QCOMPARE(img->VScrollPos(), RulerSteps::RoundEven(visible - visible / 10.0f));
        QTest::keyClick(w.box, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(img->VScrollPos(),
                 RulerSteps::RoundEven(visible - visible / 10.0f)); // would go above the top
        // A plain Left is not a scan key even with a scan open, so the box gets it.
        QTest::keyClick(w.box, Qt::Key_Left);
        QVERIFY(w.box->keys.contains(QStringLiteral("Left")));
    }

    void rulerKeys()
    {
        KeysWorld w;
        frmScanView* v = w.openScan();
        // Not calibrated: Ctrl+Up is the preview's only with a scan, and moves nothing.
        QTest::keyClick(w.box, Qt::Key_Up, Qt::ControlModifier);
        QVERIFY(!w.box->keys.contains(QStringLiteral("Ctrl+Up")));
        w.calibrate(v);
        QScrollBar* bar = v->rulerBar();
        QCOMPARE(bar->value(), 200);
        QTest::keyClick(w.box, Qt::Key_Down, Qt::ControlModifier);
        // One Ctrl+Down moves the bar one line gap: 200 + 21 = 221.
        QCOMPARE(bar->value(), 221);
        QTest::keyClick(w.box, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(bar->value(), 200);
        QTest::keyClick(w.box, Qt::Key_Down, Qt::ShiftModifier);
        // Once the ruler is calibrated, Shift+Down also moves the bar by 2.
        QCOMPARE(bar->value(), 202);
    }

    void zoomKeys()
    {
        KeysWorld w;
        QTest::keyClick(w.box, Qt::Key_F11); // no viewer: nothing
        frmScanView* v = w.openScan();
        QVERIFY(w.item("mnuZoomIn")->isVisible());
        // F11 is the menu shortcut, so this row also checks that one press zooms only one step.
        QCOMPARE(w.item("mnuZoomIn")->shortcut(), QKeySequence(Qt::Key_F11));
        QTest::keyClick(w.box, Qt::Key_F11);
        QCOMPARE(v->imageControl()->Zoom(), 1.25f); // once: the menu shortcut is the preview's
        QTest::keyClick(w.box, Qt::Key_F12);
        // F12 zooms out: 1.25 times 0.75 gives 0.9375, shown as 93.75% in the title.
        QCOMPARE(v->imageControl()->Zoom(), 0.9375f);
        QCOMPARE(v->windowTitle(), QStringLiteral("Quillo - Scan View scan.tif (93.75%)"));
    }

    // CAlt is true only while both Ctrl and Alt are held, in either pressing order. Releasing
    // either key clears it, and Alt alone never sets it.
    void ctrlThenAltSetsCAlt()
    {
        KeysWorld w;
        QTest::keyPress(w.box, Qt::Key_Control, Qt::ControlModifier);
        QVERIFY(!w.commands.CAlt);
        QTest::keyPress(w.box, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(w.commands.CAlt);
        QTest::keyRelease(w.box, Qt::Key_Alt, Qt::ControlModifier);
        QVERIFY(!w.commands.CAlt);
        QTest::keyPress(w.box, Qt::Key_Alt, Qt::ControlModifier);
        QVERIFY(w.commands.CAlt);
        QTest::keyRelease(w.box, Qt::Key_Control, Qt::AltModifier);
        QVERIFY(!w.commands.CAlt);
        QTest::keyPress(w.box, Qt::Key_Alt, Qt::AltModifier); // Alt alone
        QVERIFY(!w.commands.CAlt);
    }

    void menuOpensAndClosesTheScan()
    {
        KeysWorld w;
        QAction* show = w.item("mnuShowScanImage");
        QCOMPARE(show->text(), QStringLiteral("Show Scan Image"));
        // Without a scan, the Open New Scan and zoom items are hidden.
        QVERIFY(!w.item("mnuOpenNewScan")->isVisible());
        QVERIFY(!w.item("mnuZoomIn")->isVisible());
        // Cancelled dialog: nothing.
        show->trigger();
        QVERIFY(w.commands.ScanView() == nullptr);
        frmScanView* v = w.openScan();
        // The same menu item toggles between showing and closing the scan.
        QCOMPARE(show->text(), QStringLiteral("Close Scan"));
        QCOMPARE(v->windowTitle(), QStringLiteral("Quillo - Scan View scan.tif (100%)"));
        QVERIFY(w.item("mnuOpenNewScan")->isVisible());
        QVERIFY(w.item("opennewscansep")->isVisible());
        QVERIFY(w.item("mnuZoomOut")->isVisible());
        // Opening the scan made the main window recount its rows exactly once.
        QCOMPARE(w.main.rowCounts, 1);
        // Open New Scan replaces the picture.
        w.main.scanFileAnswer = w.page(QStringLiteral("second.tif"), 200, 400);
        w.item("mnuOpenNewScan")->trigger();
        QCOMPARE(v->imageControl()->ImageHeight(), 400);
        // The project keeps only the file name, not the full path.
        QCOMPARE(w.project.ScanFile(), QStringLiteral("second.tif"));
        // Close Scan.
        QPointer<frmScanView> gone(v);
        show->trigger();
        // The viewer may be deleted after trigger returns, so the test spins the event loop until
        // the QPointer goes null.
        QTRY_VERIFY(gone.isNull());
        QCOMPARE(w.project.ScanFile(), QString());
        QVERIFY(!w.project.ScanOn());
        QCOMPARE(show->text(), QStringLiteral("Show Scan Image"));
        QVERIFY(!w.item("mnuZoomIn")->isVisible());
        QVERIFY(!w.item("mnuOpenNewScan")->isVisible());
        // Closing hands the focus back to the main window at least once.
        QVERIFY(w.main.focusBacks > 0);
    }

    // Closing the viewer window itself must do the same cleanup as the Close Scan item.
    void viewerCloseBoxClosesTheScanOnTheMainWindow()
    {
        KeysWorld w;
        frmScanView* v = w.openScan();
        QPointer<frmScanView> gone(v);
        v->close();
        QTRY_VERIFY(gone.isNull());
        QCOMPARE(w.item("mnuShowScanImage")->text(), QStringLiteral("Show Scan Image"));
        QVERIFY(!w.item("mnuZoomIn")->isVisible());
        QVERIFY(!w.item("mnuOpenNewScan")->isVisible());
        QCOMPARE(w.project.ScanFile(), QString());
        QVERIFY(w.commands.ScanView() == nullptr);
    }

    void failedOpenLeavesNoScan_data()
    {
        QTest::addColumn<bool>("damagedTiff");
        QTest::newRow("text named .tif") << false;
        QTest::newRow("damaged TIFF") << true;
    }
    void failedOpenLeavesNoScan()
    {
        QFETCH(bool, damagedTiff);
        KeysWorld w;
        const QString text = w.platform.dir() + QStringLiteral("/text.tif");
        if (damagedTiff) {
            const QString whole = w.page(QStringLiteral("whole.tif"));
            QFile f(whole);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            // The damaged file keeps the first third of a valid TIFF followed by 64 filler bytes.
            ScanFixtures::writeText(text, bytes.left(bytes.size() / 3) + QByteArray(64, '\xAB'));
        } else {
            ScanFixtures::writeText(text, "not a picture");
        }
        // An old scan name is stored first, to show that a failed load clears it.
        w.project.setScanFile(QStringLiteral("old.tif"));
        w.main.scanFileAnswer = text;
        // Queues Ok as the answer to the error prompt the failed load raises.
        w.prompts.answer(Prompter::Ok);
        w.item("mnuShowScanImage")->trigger();
        // Exactly one prompt is shown, carrying the error code.
        QCOMPARE(w.prompts.texts().size(), 1);
        QVERIFY(w.prompts.texts().first().startsWith(QStringLiteral("Error code ")));
        QVERIFY(!w.project.ScanOn());
        QCOMPARE(w.project.ScanFile(), QString());
        QCOMPARE(w.item("mnuShowScanImage")->text(), QStringLiteral("Show Scan Image"));
        // The zoom items are offered after a failed load, and do nothing without a scan.
        QVERIFY(w.item("mnuZoomIn")->isVisible());
        QVERIFY(w.item("mnuZoomOut")->isVisible());
        QTest::keyClick(w.box, Qt::Key_F11); // no scan: nothing
        // F11 with no scan must raise no second prompt.
        QCOMPARE(w.prompts.texts().size(), 1);
    }

    // The viewer belongs to the main window, so the window system keeps it above the main window when the
    // keyboard goes back to the grid.
    void viewerStaysAboveTheMainWindow()
    {
        KeysWorld w;
        frmScanView* v = w.openScan();
        QVERIFY(v->isVisible());
        QVERIFY(v->isWindow());
        QCOMPARE(v->parentWidget(), static_cast<QWidget*>(&w.form1));
        QVERIFY(v->windowHandle());
        // The window system uses the transient parent to keep the viewer above the main window.
        QCOMPARE(v->windowHandle()->transientParent(), w.form1.windowHandle());
    }

    void rulerFollowsTheGridOnlyWhenAsked()
    {
        KeysWorld w;
        frmScanView* v = w.openScan();
        w.calibrate(v);
        w.project.setAutoMoveRuler(false);
        w.commands.MoveScanRuler(2);
        QCOMPARE(v->rulerBar()->value(), 200);
        w.project.setAutoMoveRuler(true);
        w.commands.MoveScanRuler(2);
        QCOMPARE(v->rulerBar()->value(), 242);
        w.commands.MoveScanRuler(0);
        QCOMPARE(v->rulerBar()->value(), 200);
    }
};

QUILLO_TEST_CLASS(tst_ScanKeys)
#include "tst_ScanKeys.moc"
