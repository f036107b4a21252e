#include "DataEntryGlobals.h"
#include "EntryTextBox.h"
#include "GridControl.h"
#include "LifeCycle.h"
#include "MainWindowWorld.h"
#include "TestRegistry.h"
#include "WindowLog.h"
#include "clsEvents.h"
#include "frmPickList.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>

namespace {

// Records, in order, the windows being shown.
class StackingLog : public QObject
{
public:
    explicit StackingLog(QWidget* main) : m_main(main) { main->installEventFilter(this); }
    void watch(QWidget* owned) { owned->installEventFilter(this); }

    QStringList events;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // A window shown without taking the keyboard is marked "quietly".
        if (e->type() == QEvent::Show) {
            auto* w = static_cast<QWidget*>(watched);
            events << (w == m_main ? QStringLiteral("main") : w->objectName()) + QStringLiteral(" shown") +
                          (w->testAttribute(Qt::WA_ShowWithoutActivating) ? QStringLiteral(" quietly")
                                                                          : QString());
        }
        return false;
    }

private:
    QWidget* m_main;
};

} // namespace

// Where the window and the pick list go, and the editing keys that call commands.
class TestWindowPlaces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowPlaceIsStoredAndRestored();
    void pickListFollowsTheWindow();
    void dropDownBelowOrAboveTheCell();
    void dropDownTakesTheCellsWidth();
    void dropDownHasNoFrameAndFloatsBackWithItsCaption();
    void pickListMovesAreStored();
    void hidingKeepsThePickListState();
    void ownedWindowsComeBackAboveTheMainWindow();
    void ownedWindowsComeBackInTheirOrder_data();
    void ownedWindowsComeBackInTheirOrder();
    void functionKeys();
    void fillKeys();
};

void TestWindowPlaces::windowPlaceIsStoredAndRestored()
{
    QPoint place;
    QSize size;
    int left = 0;
    int width = 0;
    {
        MainWindowWorld w;
        QVERIFY(w.start());
        w.form->move(120, 90);
        w.form->resize(640, 330);
        QTRY_COMPARE(w.form->size(), QSize(640, 330));
        QTRY_COMPARE(w.project.Form1Width(), 640 * 15);
        QCOMPARE(w.project.Form1Height(), 330 * 15);
        place = w.form->pos();
        size = w.form->size();
        left = w.project.Form1left();
        width = w.project.Form1Width();
        QCOMPARE(left, place.x() * 15);
    }
    MainWindowWorld next;
    next.project.setForm1left(left);
    next.project.setForm1Top(place.y() * 15);
    next.project.setForm1Width(width);
    next.project.setForm1Height(size.height() * 15);
    QVERIFY(next.start());
    QTRY_COMPARE(next.form->size(), size);
    QCOMPARE(next.form->pos(), place);
}

void TestWindowPlaces::pickListFollowsTheWindow()
{
    MainWindowWorld w;
    w.project.setMovePick(true);
    QVERIFY(w.start());
    w.lists.pickList.visible = true;
    w.lists.pickList.left = 3000;
    w.lists.pickList.top = 2000;
    const QPoint before = w.form->pos();
    w.form->move(before + QPoint(20, 10));
    QTRY_COMPARE(w.form->pos(), before + QPoint(20, 10));
    QCOMPARE(w.lists.pickList.left, 3300.0);
    QCOMPARE(w.lists.pickList.top, 2150.0);
    // While the hooks are off nothing follows.
    w.form->UnHook();
    w.form->move(before);
    QTRY_COMPARE(w.form->pos(), before);
    QCOMPARE(w.lists.pickList.left, 3300.0);
}

void TestWindowPlaces::dropDownBelowOrAboveTheCell()
{
    MainWindowWorld w;
    QVERIFY(w.start({{"SMITH"}, {"JONES"}}));
    w.moveTo(3, 2);
    GridControl& g = w.form->fgInput();
    QWidget* viewport = g.widget()->viewport();
    const QRect cell = g.CellRectPixels(3, 2);
    const QPoint below = viewport->mapToGlobal(QPoint(cell.left(), cell.bottom() + 1));
    const QPoint top = viewport->mapToGlobal(cell.topLeft());
    w.lists.pickList.height = 2700;
    w.form->Position_DropDown();
    QCOMPARE(w.lists.pickList.left, below.x() * 15.0);
    QCOMPARE(w.lists.pickList.top, below.y() * 15.0);
    // Too tall to fit below on the screen: above the cell when there is room there.
    w.platform.screen.height = below.y() + 20;
    w.lists.pickList.height = top.y() * 15 - 150;
    w.form->Position_DropDown();
    QCOMPARE(w.lists.pickList.top, 150.0);
    // No room above either: it stays below.
    w.lists.pickList.height = top.y() * 15 + 150;
    w.form->Position_DropDown();
    QCOMPARE(w.lists.pickList.top, below.y() * 15.0);
}

void TestWindowPlaces::dropDownTakesTheCellsWidth()
{
    MainWindowWorld w;
    w.project.setPickWidth(1695);
    w.project.setPickHeight(2700);
    frmPickList list(w.project);
    w.lists.setPickListWindow(&list);
    QVERIFY(w.start({{"SMITH"}, {"JONES"}}));
    w.moveTo(3, 2);
    const QRect cell = w.form->fgInput().CellRectPixels(3, 2);
    w.form->Position_DropDown();
    // Under the cell, as wide as it, no caption, the list fitted inside; its height stays.
    QCOMPARE(list.windowTitle(), QString());
    QCOMPARE(list.width(), cell.width());
    QCOMPARE(list.Height(), 2700.0);
    QCOMPARE(list.lvPick()->geometry(), QRect(0, 0, list.width(), list.height()));
    w.lists.setPickListWindow(nullptr);
}

// The drop-down list has no title bar, which would cover the cell being typed in; switched off, the list
// floats again with its caption and frame, placed from the settings.
void TestWindowPlaces::dropDownHasNoFrameAndFloatsBackWithItsCaption()
{
    MainWindowWorld w;
    w.project.setPickWidth(2400);
    w.project.setPickHeight(3000);
    w.project.setForePick(true);
    frmPickList list(w.project);
    w.lists.setPickListWindow(&list);
    QVERIFY(!lifeCycleInstalled());
    auto& life = static_cast<StandInLifeCycle&>(lifeCycle());
    const int placings = life.pickPlacings;
    QVERIFY(w.start({{"SMITH", "John"}, {"JONES"}}));
    w.moveTo(3, 2);
    list.show();
    QVERIFY(!list.windowFlags().testFlag(Qt::FramelessWindowHint));
    QAction* dropDown = w.form->menuItem(QStringLiteral("mnuDropDownPicklist"));
    QVERIFY(dropDown);

    dropDown->trigger();
    QVERIFY(w.project.DropDownPick());
    QCOMPARE(list.windowTitle(), QString());
    QVERIFY(list.windowFlags().testFlag(Qt::FramelessWindowHint));
    const QRect cell = w.form->fgInput().CellRectPixels(3, 2);
    QCOMPARE(list.width(), cell.width());
    QCOMPARE(life.pickPlacings, placings);

    dropDown->trigger();
    QVERIFY(!w.project.DropDownPick());
    QCOMPARE(list.windowTitle(), QStringLiteral("Picklist"));
    QVERIFY(!list.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(list.isVisible());
    QCOMPARE(life.pickPlacings, placings + 1);
    w.lists.setPickListWindow(nullptr);
}

void TestWindowPlaces::pickListMovesAreStored()
{
    MainWindowWorld w;
    w.project.setPickWidth(1695);
    w.project.setPickHeight(2700);
    frmPickList list(w.project);
    w.lists.setPickListWindow(&list);
    w.form->setPickListWindow(&list);
    QVERIFY(w.start());
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.move(40, 60);
    QTRY_COMPARE(w.project.Pickleft(), 40 * 15);
    QCOMPARE(w.project.Picktop(), 60 * 15);
    list.resize(150, 200);
    QTRY_COMPARE(w.project.PickWidth(), 150 * 15);
    QCOMPARE(w.project.PickHeight(), 200 * 15);
    // Not while events are off, the hooks are off or the main window is hidden.
    {
        const EventsOffGuard quiet(appEvents());
        list.move(80, 60);
        QTest::qWait(20);
    }
    QCOMPARE(w.project.Pickleft(), 40 * 15);
    w.form->UnHook();
    list.move(100, 60);
    QTest::qWait(20);
    QCOMPARE(w.project.Pickleft(), 40 * 15);
    w.form->Hook();
    w.form->hide();
    list.move(120, 60);
    QTest::qWait(20);
    QCOMPARE(w.project.Pickleft(), 40 * 15);
    // A window that goes away takes its hook with it.
    w.form->setPickListWindow(nullptr);
    w.form->show();
    list.move(140, 60);
    QTest::qWait(20);
    QCOMPARE(w.project.Pickleft(), 40 * 15);
    w.lists.setPickListWindow(nullptr);
}

void TestWindowPlaces::hidingKeepsThePickListState()
{
    MainWindowWorld w;
    w.project.setForePick(true);
    QVERIFY(w.start({{"SMITH", "John"}}));
    w.moveTo(2, 2);
    QVERIFY(w.lists.pickList.visible);
    w.form->HideForm1();
    QVERIFY(!w.form->isVisible());
    QVERIFY(!w.lists.pickList.visible);
    w.form->ShowForm1();
    QVERIFY(w.form->isVisible());
    QVERIFY(w.lists.pickList.visible);
    // A pick list hidden before stays hidden.
    w.lists.pickList.visible = false;
    w.form->HideForm1();
    w.form->ShowForm1();
    QVERIFY(!w.lists.pickList.visible);
}

// A window manager may forget the owner of a window while the owner is off the screen (openbox does): the
// main window shown again after an exchange came back over the results window of the save before it, and
// over the scan viewer, and stayed free to cover them later. The owned windows still on screen are shown
// again after the main window, in the order they came up (the viewer, which took the keyboard while the main
// window was hidden, last), which tells the window manager their owner anew; they do not take the keyboard,
// which goes back to the main window, and keep their place. A hidden one stays hidden, a modal one is left
// alone (hiding it would end its question), and a main window that was not hidden shows nothing again.
void TestWindowPlaces::ownedWindowsComeBackAboveTheMainWindow()
{
    MainWindowWorld w;
    QVERIFY(w.start({{"SMITH", "John"}}));
    Form1* form = w.form.get();
    QWidget viewer(form, Qt::Dialog);
    viewer.setObjectName(QStringLiteral("viewer"));
    QWidget results(form, Qt::Dialog);
    results.setObjectName(QStringLiteral("results"));
    QWidget closed(form, Qt::Dialog);
    closed.setObjectName(QStringLiteral("closed"));
    QWidget question(form, Qt::Dialog);
    question.setObjectName(QStringLiteral("question"));
    question.setWindowModality(Qt::ApplicationModal);
    viewer.move(300, 150);
    viewer.show();
    results.show();
    QVERIFY(QTest::qWaitForWindowExposed(&results));
    const QPoint viewerPlace = viewer.pos();
    StackingLog log(form);
    for (QWidget* owned : {&viewer, &results, &closed, &question})
        log.watch(owned);
    form->HideForm1();
    QVERIFY(!form->isVisible());
    QVERIFY(viewer.isVisible() && results.isVisible());
    question.show();
    // A window it owns has the keyboard while the main window is hidden (the viewer reopened at start-up).
    viewer.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&viewer));
    log.events.clear();
    form->ShowForm1();
    QCOMPARE(log.events, (QStringList{QStringLiteral("main shown"), QStringLiteral("results shown quietly"),
                                      QStringLiteral("viewer shown quietly")}));
    QVERIFY(viewer.isVisible() && results.isVisible() && question.isVisible());
    QVERIFY(!closed.isVisible());
    QCOMPARE(viewer.pos(), viewerPlace);
    QVERIFY(!viewer.testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(!results.testAttribute(Qt::WA_ShowWithoutActivating));
    // The main window shown again takes the keyboard back.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(form));
    question.hide();

    log.events.clear();
    form->ShowForm1();
    QCOMPARE(log.events, QStringList{});
}

// Every window on screen comes back above the main window in the order the window manager had them in: the
// order they came up (shown, raised, given the keyboard), each window just after the window that owns it,
// since a window manager keeps a window above its owner and raises them together (the image tools stay with
// the scan viewer). The windows the main window owns: "viewer" (owning "tools") and "results".
void TestWindowPlaces::ownedWindowsComeBackInTheirOrder_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("shownAgain");
    const QStringList viewerFirst{"show viewer", "show tools", "show results"};
    QTest::newRow("as they were shown") << viewerFirst << QStringList{"viewer", "tools", "results"};
    QTest::newRow("the viewer raised")
        << viewerFirst + QStringList{"raise viewer"} << QStringList{"results", "viewer", "tools"};
    QTest::newRow("the tools raised, with the viewer")
        << viewerFirst + QStringList{"raise tools"} << QStringList{"results", "viewer", "tools"};
    QTest::newRow("the results given the keyboard")
        << QStringList{"show results", "show viewer", "show tools", "activate results"}
        << QStringList{"viewer", "tools", "results"};
    QTest::newRow("the viewer given the keyboard while the main window is hidden")
        << viewerFirst + QStringList{"hide main", "activate viewer"}
        << QStringList{"results", "viewer", "tools"};
}

void TestWindowPlaces::ownedWindowsComeBackInTheirOrder()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, shownAgain);
    MainWindowWorld w;
    QVERIFY(w.start({{"SMITH", "John"}}));
    Form1* form = w.form.get();
    QWidget viewer(form, Qt::Dialog);
    QWidget tools(&viewer, Qt::Tool);
    QWidget results(form, Qt::Dialog);
    const QHash<QString, QWidget*> windows{{"viewer", &viewer}, {"tools", &tools}, {"results", &results}};
    for (auto it = windows.begin(); it != windows.end(); ++it)
        it.value()->setObjectName(it.key());
    for (const QString& step : steps) {
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        const QString name = step.section(QLatin1Char(' '), 1);
        if (name == QLatin1String("main")) {
            form->HideForm1();
            continue;
        }
        QWidget* window = windows.value(name);
        if (verb == QLatin1String("show")) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        } else if (verb == QLatin1String("raise")) {
            window->raise();
        } else {
            window->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), window);
        }
    }
    if (form->isVisible())
        form->HideForm1();
    WindowLog log;
    form->ShowForm1();
    QStringList expected;
    for (const QString& name : shownAgain)
        expected << name + QStringLiteral(" shown quietly");
    QCOMPARE(log.of(QStringLiteral("shown")), QStringList{QStringLiteral("Form1 shown")} + expected);
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(form));
}

void TestWindowPlaces::functionKeys()
{
    MainWindowWorld w(QStringLiteral("B"), 1920, 1); // mother's name in column 3, page in column 6
    w.project.setBeepit(true);
    QVERIFY(w.start({{"SMITH", "John", "JOHN HENRY", "Leeds", "9b", "12"}}));
    w.moveTo(2, 6);
    w.platform.system.beeps = 0;
    w.key(Qt::Key_F4); // outside the name columns: a beep
    QCOMPARE(w.platform.system.beeps, 1);
    w.moveTo(2, 3);
    w.key(Qt::Key_F4);
    QCOMPARE(w.platform.system.beeps, 1);
    w.key(Qt::Key_F9);
    QCOMPARE(w.cell(2, 3), QStringLiteral("JOHN "));
    w.key(Qt::Key_F9, Qt::ShiftModifier);
    QCOMPARE(w.cell(2, 3), QString());
    QCOMPARE(w.boxText(), QString());
    QCOMPARE(iCurCol, 3);
}

void TestWindowPlaces::fillKeys()
{
    MainWindowWorld w;
    QVERIFY(w.start({{"SMITH", "John"}, {"", "Ann"}}));
    w.moveTo(3, 1);
    w.prompts.answer(Prompter::Ok);
    w.key(Qt::Key_Insert);
    QCOMPARE(w.prompts.texts(), QStringList{"You can't fill with an empty field - type something first"});
    w.prompts.clear();
    w.type(QStringLiteral("SMITH"));
    w.prompts.cancelInput();
    w.key(Qt::Key_Insert); // fill down asks how many copies
    QCOMPARE(w.prompts.prompts().size(), 1);
    QVERIFY(w.prompts.texts().at(0).startsWith(QLatin1String("How many copies of \"SMITH\"")));
    QCOMPARE(w.prompts.pending(), 0);
    // Shift+Insert reaches the box's Fill Up while no menu item takes it.
    w.prompts.clear();
    w.prompts.cancelInput();
    QTest::keyClick(w.focus(), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(w.prompts.prompts().size(), 1);
    QCOMPARE(w.prompts.prompts().at(0).title, QStringLiteral("Quillo FillUp"));
    QCOMPARE(w.prompts.pending(), 0);
}

QUILLO_TEST_CLASS(TestWindowPlaces)
#include "tst_WindowPlaces.moc"
