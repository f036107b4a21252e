/*
 * Tests ShowStatusBar's six labelled panels on a QMainWindow. Panel 1 holds messages, plain or
 * drawn as a coloured picture by kind. Panel 2 holds the batch file and last page, panel 3 free
 * text, and panel 4 the duration in minutes. Panel 5 is a painted random-file marker and panel 6
 * shows the code pages. StatusWorld installs fake services with beeping on, sets up a project and
 * shows the window so the panels get real sizes. A message beeps only when it is coloured and the
 * services' beep switch is on, and minute ticks count only while the clsEvents switch is on.
 */
#include "AppServices.h"
#include "Fakes.h"
#include "Project.h"
#include "ShowStatusBar.h"
#include "TestRegistry.h"
#include "clsEvents.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>

namespace {

// A main window with a status bar, fake desktop services, a beep switch and a births batch of 1911.
struct StatusWorld
{
    FakePlatform platform;
    StandInAppServices services;
    clsEvents events;
    Project project;
    QMainWindow window;
    ShowStatusBar status;

    // status is built from window.statusBar() in the initializer, which depends on window being
    // declared before status.
    StatusWorld() : status(window.statusBar(), project, &events)
    {
        // The fake services are installed globally; the destructor removes them so later tests do
        // not reach this world's services after it is gone.
        setAppServices(&services);
        services.beep = true;
        project.setEvents(&events);
        project.setKVXLetter(QStringLiteral("B"));
        project.setiYear(1911);
        project.setQtr(3);
        project.setPage(QStringLiteral("12"));
        project.setPageLetter(QStringLiteral("A"));
        project.setLastPageString(QStringLiteral("14"));
        // The window is shown so that the layout gives the panels real widths;
        // panelsAreNamedOnTheBar compares them.
        window.resize(900, 300);
        window.show();
    }
    ~StatusWorld() { setAppServices(nullptr); }
    StatusWorld(const StatusWorld&) = delete;
    StatusWorld& operator=(const StatusWorld&) = delete;

    QLabel* panel(int i) const { return status.Panel(i); }
    // Coloured messages and the random marker are drawn as a pixmap on the label rather than as
    // label text.
    QImage picture(int i) const { return panel(i)->pixmap().toImage(); }
    int beeps() const { return platform.system.beeps; }
};

} // namespace

class TestShowStatusBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void panelsAreNamedOnTheBar();
    void kinds_data();
    void kinds();
    void beeps_data();
    void beeps();
    void plainAfterColouredRemovesPicture();
    void emptyColouredMessageIsXXWide();
    void sequenceWarningIsReadBack();
    void durationStartsAtZero();
    void ticksCountOnlyWhileEventsAreOn();
    void filePanel_data();
    void filePanel();
    void randomMarker_data();
    void randomMarker();
    void codepagePanel_data();
    void codepagePanel();
    void installedAsTheProgramsStatusBar();
    void longTextsNeverWidenTheWindow_data();
    void longTextsNeverWidenTheWindow();
};

void TestShowStatusBar::panelsAreNamedOnTheBar()
{
    StatusWorld w;
    for (int i = 1; i <= 6; ++i) {
        // Panels are found by the object names Panel1 to Panel6. Panel(0) and Panel(7) lie outside
        // that range and return null.
        auto* label = w.window.statusBar()->findChild<QLabel*>(QStringLiteral("Panel%1").arg(i));
        QVERIFY2(label, qPrintable(QStringLiteral("Panel%1").arg(i)));
        QCOMPARE(label, w.panel(i));
    }
    QVERIFY(!w.status.Panel(0));
    QVERIFY(!w.status.Panel(7));
    // Panel 1 takes the room the others leave.
    QVERIFY(w.panel(1)->width() > w.panel(3)->width());
}

void TestShowStatusBar::kinds_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<bool>("comment");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("back"); // BGR, -1 for a plain message
    QTest::addColumn<int>("fore");
    QTest::newRow("none: plain") << false << false << false << int(ShowStatusBar::Plain) << -1 << -1;
    QTest::newRow("error: white on red")
        << true << false << false << int(ShowStatusBar::Error) << 0xFF << 0xFFFFFF;
    QTest::newRow("warning: black on yellow")
        << false << true << false << int(ShowStatusBar::Warning) << 0xFFFF << 0;
    QTest::newRow("comment: black on cyan")
        << false << false << true << int(ShowStatusBar::Comment) << 0xFFFF00 << 0;
    // When several flags are set, the kind is chosen in the order error, warning, comment.
    QTest::newRow("error wins over warning")
        << true << true << false << int(ShowStatusBar::Error) << 0xFF << 0xFFFFFF;
    QTest::newRow("error wins over all")
        << true << true << true << int(ShowStatusBar::Error) << 0xFF << 0xFFFFFF;
    QTest::newRow("warning wins over comment")
        << false << true << true << int(ShowStatusBar::Warning) << 0xFFFF << 0;
}

void TestShowStatusBar::kinds()
{
    QFETCH(bool, error);
    QFETCH(bool, warning);
    QFETCH(bool, comment);
    QFETCH(int, kind);
    QFETCH(int, back);
    QFETCH(int, fore);
    StatusWorld w;
    const QString text = QStringLiteral("Invalid District");
    // The final false asks for no beep.
    w.status.ShowMsg(text, error, warning, comment, false);
    QCOMPARE(int(w.status.MsgKind()), kind);
    QCOMPARE(w.status.MsgText(), text);
    // A plain message is shown as label text with no picture. Coloured kinds leave the text empty
    // and draw the message instead.
    if (back < 0) {
        QCOMPARE(w.panel(1)->text(), text);
        QVERIFY(w.panel(1)->pixmap().isNull());
        return;
    }
    QCOMPARE(w.panel(1)->text(), QString());
    const QImage image = w.picture(1);
    QVERIFY(!image.isNull());
    // Opposite corners are checked because the background fills the whole block.
    QCOMPARE(image.pixelColor(0, 0), ColourFromBGR(back));
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), ColourFromBGR(back));
    // The text is drawn in the foreground colour somewhere on the block.
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y)
        for (int x = 0; x < image.width() && !drawn; ++x)
            drawn = image.pixelColor(x, y) == ColourFromBGR(fore);
    QVERIFY(drawn);
    // As wide as the text and "XX" plus 25 twips (2 pixels at 96 dpi), as high as the panel's inside.
    const QFontMetrics metrics(w.window.statusBar()->font());
    QCOMPARE(image.width(), metrics.horizontalAdvance(text + QStringLiteral("XX")) + 2);
    QCOMPARE(image.height(), w.panel(1)->contentsRect().height());
}

void TestShowStatusBar::beeps_data()
{
    QTest::addColumn<int>("flags"); // 1 error, 2 warning, 4 comment
    QTest::addColumn<int>("beep");  // -1 left to the default, else the value passed
    QTest::addColumn<bool>("beepOption");
    QTest::addColumn<int>("beeps");
    QTest::newRow("error, default beep") << 1 << -1 << true << 1;
    QTest::newRow("warning, beep") << 2 << 1 << true << 1;
    QTest::newRow("comment, default beep") << 4 << -1 << true << 1;
    QTest::newRow("comment, no beep") << 4 << 0 << true << 0;
    QTest::newRow("error, beep option off") << 1 << 1 << false << 0;
    QTest::newRow("plain, default beep") << 0 << -1 << true << 0;
    QTest::newRow("plain, beep asked") << 0 << 1 << true << 0;
    QTest::newRow("empty plain message") << 0 << 1 << true << 0;
}

void TestShowStatusBar::beeps()
{
    QFETCH(int, flags);
    QFETCH(int, beep);
    QFETCH(bool, beepOption);
    QFETCH(int, beeps);
    StatusWorld w;
    w.services.beep = beepOption;
    StatusSink& sink = w.status; // callers reach it through the interface and its defaults
    // The "empty" row is picked by its data tag and sends an empty message, which does not beep.
    const QString text = QString::fromLatin1(QTest::currentDataTag()).startsWith(QLatin1String("empty"))
                             ? QString()
                             : QStringLiteral("Surname out of sequence");
    // With -1 the call omits the beep argument, so its default is used. Across the rows, a beep
    // happens only for a coloured kind, when beep is true or defaulted and the beep switch is on.
    if (beep < 0)
        sink.ShowMsg(text, flags & 1, flags & 2, flags & 4);
    else
        sink.ShowMsg(text, flags & 1, flags & 2, flags & 4, beep != 0);
    QCOMPARE(w.beeps(), beeps);
}

// The picture left by the error must be removed when a plain message follows. An empty plain
// message then empties both the panel and MsgText.
void TestShowStatusBar::plainAfterColouredRemovesPicture()
{
    StatusWorld w;
    w.status.ShowMsg(QStringLiteral("Invalid Volume"), true, false, false, false);
    QVERIFY(!w.panel(1)->pixmap().isNull());
    w.status.ShowMsg(QStringLiteral("Saved"), false, false, false, false);
    QVERIFY(w.panel(1)->pixmap().isNull());
    QCOMPARE(w.panel(1)->text(), QStringLiteral("Saved"));
    QCOMPARE(w.status.MsgText(), QStringLiteral("Saved"));
    QCOMPARE(w.status.MsgKind(), ShowStatusBar::Plain);
    w.status.ShowMsg(QString(), false, false, false, false);
    QCOMPARE(w.panel(1)->text(), QString());
    QCOMPARE(w.status.MsgText(), QString());
}

void TestShowStatusBar::emptyColouredMessageIsXXWide()
{
    StatusWorld w;
    // An empty warning still draws a block in the warning background, as wide as "XX" plus 2
    // pixels.
    w.status.ShowMsg(QString(), false, true, false, false);
    const QFontMetrics metrics(w.window.statusBar()->font());
    QCOMPARE(w.picture(1).width(), metrics.horizontalAdvance(QStringLiteral("XX")) + 2);
    QCOMPARE(w.picture(1).pixelColor(0, 0), ColourFromBGR(ShowStatusBar::WarningBack));
    QCOMPARE(w.status.MsgText(), QString());
}

void TestShowStatusBar::sequenceWarningIsReadBack()
{
    StatusWorld w;
    w.status.ShowMsg(QStringLiteral("Sequence Error"), false, true, false, false);
    // MsgText returns the text even for a coloured message, whose panel text is empty.
    QCOMPARE(w.status.MsgText(), QStringLiteral("Sequence Error"));
}

void TestShowStatusBar::durationStartsAtZero()
{
    StatusWorld w;
    // ShowDuration(false) shows the current count, while ShowDuration(true) adds a minute first,
    // giving 0 and then 1.
    w.status.ShowDuration(false);
    QCOMPARE(w.panel(4)->text(), QStringLiteral("Duration: 0 mins"));
    w.status.ShowDuration(true);
    QCOMPARE(w.panel(4)->text(), QStringLiteral("Duration: 1 mins"));
    w.status.ShowDuration(false);
    QCOMPARE(w.status.Minutes(), 1);
}

void TestShowStatusBar::ticksCountOnlyWhileEventsAreOn()
{
    StatusWorld w;
    // Each tick adds one minute and redraws panel 4.
    for (int i = 0; i < 3; ++i)
        w.status.TimerTick();
    QCOMPARE(w.status.Minutes(), 3);
    QCOMPARE(w.panel(4)->text(), QStringLiteral("Duration: 3 mins"));
    {
        // While the guard keeps events off, ticks neither count nor redraw; counting resumes once
        // the guard leaves scope.
        EventsOffGuard quiet(w.events); // a message box of the program's own is open
        w.status.TimerTick();
        w.status.TimerTick();
    }
    QCOMPARE(w.status.Minutes(), 3);
    QCOMPARE(w.panel(4)->text(), QStringLiteral("Duration: 3 mins"));
    w.status.TimerTick();
    QCOMPARE(w.panel(4)->text(), QStringLiteral("Duration: 4 mins"));
}

void TestShowStatusBar::filePanel_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("none") << 0 << "";
    QTest::newRow("fiche") << 1 << "Fiche ";
    QTest::newRow("film") << 2 << "Film ";
    QTest::newRow("scan") << 3 << "Scan ";
    // Source types outside 1 to 3 get no prefix, the same as 0.
    QTest::newRow("unknown") << 7 << "";
}

void TestShowStatusBar::filePanel()
{
    QFETCH(int, source);
    QFETCH(QString, prefix);
    StatusWorld w;
    w.project.setSourceType(source);
    w.status.ShowFile();
    // Panel 2 shows the prefix, the built batch name, then "Page" and the last page string, with
    // two spaces on each side.
    QCOMPARE(w.panel(2)->text(), prefix + w.project.BuildBatchName() + QStringLiteral("  Page 14  "));
    // The expected name joins year 1911, letter B, quarter 3, page letter A and page 12 padded to
    // four digits.
    QVERIFY(w.panel(2)->text().contains(QStringLiteral("1911B3A0012.KVX")));
}

void TestShowStatusBar::randomMarker_data()
{
    QTest::addColumn<bool>("random");
    QTest::newRow("sequenced: empty painted panel") << false;
    QTest::newRow("random: blue marker") << true;
}

void TestShowStatusBar::randomMarker()
{
    QFETCH(bool, random);
    StatusWorld w;
    w.project.setRandomFile(random);
    w.status.ShowFile();
    // Panel 5 never has label text. It is always a picture whose background is the palette's
    // button colour.
    QCOMPARE(w.panel(5)->text(), QString());
    const QImage image = w.picture(5);
    QVERIFY(!image.isNull());
    const QColor face = w.window.statusBar()->palette().color(QPalette::Button);
    QCOMPARE(image.pixelColor(0, 0), face);
    const QFontMetrics metrics(w.window.statusBar()->font());
    const QString text = random ? QStringLiteral("Random") : QString();
    // The width follows the message-block rule of text plus "XX" plus 2 pixels, so the unmarked
    // panel is just "XX" wide.
    QCOMPARE(image.width(), metrics.horizontalAdvance(text + QStringLiteral("XX")) + 2);
    int blue = 0;
    // Any pure blue pixel counts as marker text, and none may appear for a sequenced file.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            blue += image.pixelColor(x, y) == QColor(0, 0, 255);
    QCOMPARE(blue > 0, random);
    QCOMPARE(w.panel(5)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

void TestShowStatusBar::codepagePanel_data()
{
    QTest::addColumn<QString>("saveAs");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // For utf-8 the input code page is left out, for rolvane only the name is shown, and for
    // original the input page follows an equals sign.
    QTest::newRow("utf-8: no input part") << "utf-8"
                                          << "cp437"
                                          << "Saving as utf-8";
    QTest::newRow("rolvane") << "rolvane"
                             << "rolvane"
                             << "Saving as rolvane";
    QTest::newRow("original: with input set") << "original"
                                              << "cp850"
                                              << "Saving as original=cp850";
}

void TestShowStatusBar::codepagePanel()
{
    QFETCH(QString, saveAs);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    StatusWorld w;
    w.project.setSaveAsCodePage(saveAs);
    w.project.setInputCodePage(input);
    w.status.ShowCodepage();
    QCOMPARE(w.panel(6)->text(), expected);
}

void TestShowStatusBar::installedAsTheProgramsStatusBar()
{
    StatusWorld w;
    // setShowStatus makes this bar the one that ShowStatus() returns. It is reset to null before
    // the checks so that later tests do not reach this world's bar.
    setShowStatus(&w.status);
    ShowStatus().ShowPanel3(QStringLiteral("Datarows = 12"));
    // The four-argument call uses the default beep, which beeps once for a comment.
    ShowStatus().ShowMsg(QStringLiteral("Check Forename"), false, false, true);
    setShowStatus(nullptr);
    QCOMPARE(w.panel(3)->text(), QStringLiteral("Datarows = 12"));
    QCOMPARE(w.status.MsgKind(), ShowStatusBar::Comment);
    QCOMPARE(w.beeps(), 1);
}

void TestShowStatusBar::longTextsNeverWidenTheWindow_data()
{
    QTest::addColumn<bool>("error");
    QTest::newRow("plain") << false;
    QTest::newRow("coloured") << true;
}

void TestShowStatusBar::longTextsNeverWidenTheWindow()
{
    QFETCH(bool, error);
    StatusWorld w;
    // QTRY_COMPARE waits until the resize has taken effect before the long texts go in.
    w.window.resize(400, 200);
    QTRY_COMPARE(w.window.width(), 400);
    // A message, a file name or a count longer than the bar is cut off; the window keeps its size.
    const QString longText = QStringLiteral("Invalid District ").repeated(20);
    w.status.ShowMsg(longText, error, false, false, false);
    w.status.ShowPanel3(longText);
    w.project.setLastPageString(longText);
    w.status.ShowFile();
    // The short wait lets layout requests caused by the new texts be processed before the width is
    // checked.
    QTest::qWait(20);
    QCOMPARE(w.window.width(), 400);
    // The minimum size hint also stays within 400, so the long texts impose no wider minimum on
    // the window.
    QVERIFY(w.window.minimumSizeHint().width() <= 400);
    // MsgText keeps the whole text even though the panel cuts it off.
    QCOMPARE(w.status.MsgText(), longText);
}

QUILLO_TEST_CLASS(TestShowStatusBar)
#include "tst_ShowStatusBar.moc"
