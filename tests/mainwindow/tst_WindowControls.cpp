#include "AppServices.h"
#include "DataEntryGlobals.h"
#include "EntryTextBox.h"
#include "GridControl.h"
#include "MainWindowWorld.h"
#include "TestRegistry.h"
#include "clsEvents.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

// The window around the grid: its own scroll bar, the wheel, the pop-up menus, hidden columns, the timer,
// column-width drags, the menus and closing.
class TestWindowControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scrollBarArrowsAndTrack();
    void scrollBarThumb();
    void wheel_data();
    void wheel();
    void rightButtonWheelScrollsTheScan();
    void popupMenus();
    void popupMenusFromTheBoxes();
    void zeroWidthColumnIsSkipped();
    void timerTicksOnlyWhileEventsAreOn();
    void columnBorderDragStoresWidths();
    void menusHaveNamesAndDistinctShortcuts();
    void altLetterOpensAMenu();
    void closingRunsTheShutdownOnce();
    void resizingKeepsWholeRows();
};

namespace {

QList<QStringList> manyRows(int n)
{
    QList<QStringList> rows;
    for (int i = 0; i < n; ++i)
        rows << QStringList{QStringLiteral("SMITH"), QStringLiteral("John")};
    return rows;
}

void sendWheel(QWidget* target, int delta, Qt::MouseButtons buttons = Qt::NoButton)
{
    const QPointF pos(5, 5);
    QWheelEvent e(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, delta), buttons, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
}

} // namespace

void TestWindowControls::scrollBarArrowsAndTrack()
{
    MainWindowWorld w;
    QVERIFY(w.start(manyRows(100)));
    QScrollBar* bar = w.form->VScroll1();
    QCOMPARE(bar->value(), 2);
    QCOMPARE(bar->maximum(), w.form->fgInput().Rows() - 1);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(lCurRow, 3);
    QCOMPARE(bar->value(), 3);
    // A click in the track below the thumb: the row after the last one shown, made the top row.
    const int top = w.form->fgInput().TopRow();
    const int page = w.t.RowsVisible();
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(lCurRow, top + page);
    QCOMPARE(w.form->fgInput().TopRow(), top + page);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    QCOMPARE(lCurRow, 2);
    QVERIFY(w.focus() == w.form->rtb1());
}

void TestWindowControls::scrollBarThumb()
{
    MainWindowWorld w;
    w.project.setBeepit(true);
    QVERIFY(w.start(manyRows(100)));
    QScrollBar* bar = w.form->VScroll1();
    bar->setSliderDown(true);
    bar->setSliderPosition(50);
    QCOMPARE(lCurRow, 50);
    QCOMPARE(w.form->fgInput().TopRow(), 50);
    bar->setSliderDown(false); // the change after the drag does nothing more
    QCOMPARE(lCurRow, 50);
    // The thumb at the top: the page line only for a moment, refused with a beep.
    w.platform.system.beeps = 0;
    bar->setSliderDown(true);
    bar->setSliderPosition(1);
    bar->setSliderDown(false);
    QCOMPARE(w.platform.system.beeps, 1);
    QCOMPARE(lCurRow, 50);
    QCOMPARE(w.form->fgInput().Row(), 50);
}

void TestWindowControls::wheel_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("rightButton");
    QTest::addColumn<int>("row");

    QTest::newRow("towards the user") << -120 << false << 6;
    QTest::newRow("away from the user") << 120 << false << 4;
    QTest::newRow("a double notch is one row") << -240 << false << 6;
    QTest::newRow("half a notch does nothing") << -60 << false << 5;
    QTest::newRow("right button: the scan, not the rows") << -120 << true << 5;
}

void TestWindowControls::wheel()
{
    QFETCH(int, delta);
    QFETCH(bool, rightButton);
    MainWindowWorld w;
    QVERIFY(w.start(manyRows(10)));
    w.moveTo(5, 1);
    sendWheel(w.form->rtb1()->viewport(), delta, rightButton ? Qt::RightButton : Qt::NoButton);
    QFETCH(int, row);
    QTRY_COMPARE(lCurRow, row);
    QTest::qWait(20);
    QCOMPARE(lCurRow, row);
    // Two halves make a notch; the grid's own wheel is the same.
    sendWheel(w.form->fgInput().widget()->viewport(), -60);
    sendWheel(w.form->fgInput().widget()->viewport(), -60);
    QTRY_COMPARE(lCurRow, row + 1);
}

void TestWindowControls::rightButtonWheelScrollsTheScan()
{
    MainWindowWorld w;
    QVERIFY(w.start(manyRows(10)));
    w.moveTo(5, 1);
    // No scan loaded: the wheel with the right button does nothing.
    sendWheel(w.form->rtb1()->viewport(), -120, Qt::RightButton);
    QTest::qWait(20);
    QCOMPARE(w.ruler.scrolls, QStringList());
    QCOMPARE(lCurRow, 5);
    w.project.setScanOn(true);
    sendWheel(w.form->rtb1()->viewport(), -120, Qt::RightButton);
    sendWheel(w.form->fgInput().widget()->viewport(), 120, Qt::RightButton);
    QTest::qWait(20);
    QCOMPARE(w.ruler.scrolls, (QStringList{"down", "up"}));
    QCOMPARE(lCurRow, 5);
    // Another button or a key with it: a row move as usual.
    sendWheel(w.form->rtb1()->viewport(), -120, Qt::RightButton | Qt::LeftButton);
    QTRY_COMPARE(lCurRow, 6);
    QCOMPARE(w.ruler.scrolls.size(), 2);
}

void TestWindowControls::popupMenus()
{
    MainWindowWorld w;
    QVERIFY(w.start(manyRows(5)));
    GridControl& g = w.form->fgInput();
    QTableView* view = g.widget();
    // A right click on a cell: that row becomes current and the cell menu opens.
    QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, g.CellRectPixels(4, 2).center());
    QTRY_VERIFY(QApplication::activePopupWidget());
    QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuCellPopup"));
    QCOMPARE(lCurRow, 4);
    QApplication::activePopupWidget()->close();
    // On the row numbers: the row menu.
    QTest::mouseClick(view->verticalHeader()->viewport(), Qt::RightButton, Qt::NoModifier,
                      QPoint(3, g.CellRectPixels(3, 1).center().y()));
    QTRY_VERIFY(QApplication::activePopupWidget());
    QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuRowPopup"));
    QCOMPARE(lCurRow, 3);
    QApplication::activePopupWidget()->close();
    QCOMPARE(w.form->menu("mnuRowPopup")->actions().first()->objectName(), QStringLiteral("mnuDelRow2"));
    QCOMPARE(w.form->menu("mnuCellPopup")->actions().last()->objectName(), QStringLiteral("mnuDellUp"));
}

void TestWindowControls::popupMenusFromTheBoxes()
{
    MainWindowWorld w;
    QVERIFY(w.start(manyRows(5)));
    // The cell editor: its cell is checked first, then the cell menu opens for it.
    w.moveTo(3, 1);
    QTest::mouseClick(w.form->rtb1()->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    QTRY_VERIFY(QApplication::activePopupWidget());
    QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuCellPopup"));
    QApplication::activePopupWidget()->close();
    QCOMPARE(lCurRow, 3);
    QCOMPARE(iCurCol, 1);
    QVERIFY(!w.form->rtb1()->isHidden());
    // An invalid cell keeps the menu shut.
    QTest::keyClicks(w.focus(), QStringLiteral("**"));
    w.prompts.answer(Prompter::Ok);
    QTest::mouseClick(w.form->rtb1()->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(w.prompts.pending(), 0);
    QVERIFY(!QApplication::activePopupWidget());
    // The forenames box (leaving the invalid cell tells once more).
    w.prompts.answer(Prompter::Ok);
    w.moveTo(4, 2);
    QTest::mouseClick(w.form->tbForeName()->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    QTRY_VERIFY(QApplication::activePopupWidget());
    QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuCellPopup"));
    QApplication::activePopupWidget()->close();
    QCOMPARE(lCurRow, 4);
    QCOMPARE(iCurCol, 2);
    QVERIFY(!w.form->tbForeName()->isHidden());
}

void TestWindowControls::zeroWidthColumnIsSkipped()
{
    MainWindowWorld w;
    QVERIFY(w.start(manyRows(3)));
    GridControl& g = w.form->fgInput();
    g.setColWidth(3, 0);
    w.moveTo(2, 2);
    w.key(Qt::Key_Tab);
    QCOMPARE(iCurCol, 4);
    // A hidden last column leads to column 1 of the same row.
    g.setColWidth(5, 0);
    w.key(Qt::Key_Tab);
    QCOMPARE(iCurCol, 1);
    QCOMPARE(lCurRow, 2);
}

void TestWindowControls::timerTicksOnlyWhileEventsAreOn()
{
    MainWindowWorld w;
    QVERIFY(w.start());
    QVERIFY(w.form->eTime().isActive());
    QCOMPARE(w.form->eTime().interval(), 60000);
    w.form->TimerTick();
    QCOMPARE(w.status.minutes, 1);
    {
        const EventsOffGuard quiet(appEvents());
        w.form->TimerTick();
    }
    QCOMPARE(w.status.minutes, 1);
    // The timer itself, run fast.
    w.form->eTime().start(5);
    QTRY_VERIFY(w.status.minutes >= 2);
}

void TestWindowControls::columnBorderDragStoresWidths()
{
    MainWindowWorld w;
    w.project.setRestoreColWidth(true);
    QVERIFY(w.start(manyRows(3)));
    GridControl& g = w.form->fgInput();
    QHeaderView* header = g.widget()->horizontalHeader();
    const int before = w.project.ColPercent(1);
    // A click in a data row stores nothing.
    w.moveTo(3, 1);
    QCOMPARE(w.project.ColPercent(1), before);
    // Press on the title row, the border moves, release: the widths are stored, the box follows.
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    header->resizeSection(0, header->sectionSize(0) + 80);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(w.project.ColPercent(1) > before);
    QCOMPARE(lCurRow, 3); // a press on the title row moves no cell
    QCOMPARE(g.Row(), 3);
    QCOMPARE(w.form->rtb1()->width(), g.CellRectPixels(3, 1).width());
}

void TestWindowControls::menusHaveNamesAndDistinctShortcuts()
{
    MainWindowWorld w;
    QStringList shortcuts;
    const QList<QAction*> actions = w.form->findChildren<QAction*>();
    for (QAction* a : actions) {
        if (a->menu() || a->isSeparator() || a->objectName().isEmpty())
            continue;
        QVERIFY2(a->objectName().startsWith(QLatin1String("mnu")), qPrintable(a->objectName()));
        const QString keys = a->shortcut().toString();
        if (keys.isEmpty())
            continue;
        QVERIFY2(!shortcuts.contains(keys), qPrintable(keys));
        shortcuts << keys;
    }
    for (const char* name : {"mnuFile", "mnuScan", "mnuOptions", "mnuEdit", "mnuFormatting", "mnuHelp",
                             "mnuRowPopup", "mnuCellPopup", "mnucrash"})
        QVERIFY2(w.form->menu(QLatin1String(name)), name);
    QVERIFY(!w.form->menu("mnucrash")->isEnabled());
    QVERIFY(!(w.form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(w.form->menuItem("mnuVertical")->shortcut(), QKeySequence(QStringLiteral("Shift+F2")));
    QVERIFY(w.form->menuItem("mnuVertical")->isCheckable());
}

void TestWindowControls::altLetterOpensAMenu()
{
    MainWindowWorld w;
    QVERIFY(w.start());
    w.type(QStringLiteral("SMITH"));
    QTest::keyClick(w.focus(), Qt::Key_O, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuOptions"));
    QApplication::activePopupWidget()->close();
    QCOMPARE(w.cell(2, 1), QStringLiteral("SMITH"));
}

void TestWindowControls::closingRunsTheShutdownOnce()
{
    MainWindowWorld w;
    StandInAppServices services;
    setAppServices(&services);
    QVERIFY(w.start());
    w.form->close();
    QCOMPARE(services.raisedErrors, QList<int>{0});
    QVERIFY(w.form->DontUnload);
    // A shutdown started elsewhere sets DontCallError: closing then asks nothing more.
    w.form->DontCallError = true;
    w.form->show();
    w.form->close();
    QCOMPARE(services.raisedErrors, QList<int>{0});
    setAppServices(nullptr);
}

void TestWindowControls::resizingKeepsWholeRows()
{
    MainWindowWorld w;
    QVERIFY(w.start(manyRows(50)));
    w.moveTo(3, 2);
    w.form->resize(700, 333);
    QTRY_COMPARE(w.form->size(), QSize(700, 333));
    QTableView* view = w.form->fgInput().widget();
    const int rowHeight = view->verticalHeader()->defaultSectionSize();
    const int inside = view->height() - 2 * view->frameWidth() - view->horizontalHeader()->height();
    QCOMPARE(inside % rowHeight, 0);
    QCOMPARE(w.form->VScroll1()->height(), view->height());
    // The box still lies over its cell.
    QCOMPARE(w.form->tbForeName()->geometry(), w.form->fgInput().CellRectPixels(3, 2));
}

QUILLO_TEST_CLASS(TestWindowControls)
#include "tst_WindowControls.moc"
