#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "EntryTextBox.h"
#include "Form1ScanLink.h"
#include "ImageControl.h"
#include "MainWindowWorld.h"
#include "TestRegistry.h"
#include "WindowLog.h"
#include "frmHeader.h"
#include "frmScanTools.h"
#include "frmScanView.h"
#include "frmSetupRuler.h"

#include <QAction>
#include <QApplication>
#include <QImageWriter>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

// A white 1-bit page, 300 x 3000 pixels, written as TIFF; its path.
QString page(const MainWindowWorld& w)
{
    QImage img(300, 3000, QImage::Format_Mono);
    img.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    img.fill(0);
    const QString path = w.platform.dir() + QStringLiteral("/scan.tif");
    QImageWriter(path, "tiff").write(img);
    return path;
}

// The scan viewer opens 6000 x 6000 twips (400 pixels square) and shows the page at zoom 1.
void squareViewer(MainWindowWorld& w)
{
    w.project.setScanWidth(6000);
    w.project.setScanHeight(6000);
    w.project.setZoom(1);
}

// Shows the test page through the main window's Scan menu; the viewer that opened, if any.
frmScanView* showScan(MainWindowWorld& w, Form1ScanLink& link)
{
    w.prompts.answerPath(page(w));
    link.commands().item("mnuShowScanImage")->trigger();
    return link.commands().ScanView();
}

} // namespace

// The scan viewer joined to the real main window: its menu, its keys and the ruler following the grid.
class TestForm1ScanLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void menuKeysAndRuler()
    {
        MainWindowWorld w;
        squareViewer(w);
        w.project.setAutoMoveRuler(true);
        QVERIFY(w.start({{"ADAMS", "John", "Leeds", "9b", "1"},
                         {"BAKER", "Mary", "Leeds", "9b", "2"},
                         {"CLARK", "Anne", "Leeds", "9b", "3"},
                         {"DAVIS", "Paul", "Leeds", "9b", "4"}}));
        Form1ScanLink link(*w.form, w.t, w.project);
        QMenu* menu = w.form->menu(QStringLiteral("mnuScan"));
        QVERIFY(menu);
        QAction* show = link.commands().item("mnuShowScanImage");
        QVERIFY(show && menu->actions().contains(show));

        w.prompts.answerPath(page(w));
        show->trigger();
        frmScanView* v = link.commands().ScanView();
        QVERIFY(v);
        QCOMPARE(show->text(), QStringLiteral("Close Scan"));
        QCOMPARE(w.prompts.prompts().last().title, QStringLiteral("Quillo - Select Scan File"));

        w.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        w.form->Set_TextBox();
        QCOMPARE(w.focus(), w.form->rtb1());
        w.key(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(v->imageControl()->VScrollPos(), 2);
        QCOMPARE(lCurRow, 2); // the grid did not move
        // The wheel with the right button held scrolls the scan, not the rows.
        {
            QWidget* box = w.form->rtb1()->viewport();
            const QPointF at(5, 5);
            QWheelEvent down(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::RightButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &down);
            QCOMPARE(v->imageControl()->VScrollPos(), 4);
            QWheelEvent up(at, box->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::RightButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &up);
            QCOMPARE(v->imageControl()->VScrollPos(), 2);
            QTest::qWait(20);
            QCOMPARE(lCurRow, 2);
        }
        w.key(Qt::Key_F11);
        QCOMPARE(v->imageControl()->Zoom(), 1.25f);

        v->ShowHideRuler();
        QVERIFY(!w.form->isVisible());
        v->DoneRulerSetup(0, 200, 21);
        QVERIFY(w.form->isVisible());
        QCOMPARE(v->rulerBar()->value(), 200);
        w.moveTo(4, 1);
        QCOMPARE(lCurRow, 4);
        QCOMPARE(v->rulerBar()->value(), 242); // two entry lines down
        w.moveTo(2, 1);
        QCOMPARE(v->rulerBar()->value(), 200);

        show->trigger();
        QTRY_VERIFY(link.commands().ScanView() == nullptr);
        QCOMPARE(w.project.ScanFile(), QString());
    }

    void cancellingTheHeaderScanDialogKeepsTheShownScanWorking()
    {
        MainWindowWorld w;
        squareViewer(w);
        QVERIFY(w.start({{"ADAMS", "John", "Leeds", "9b", "1"}}));
        Form1ScanLink link(*w.form, w.t, w.project);
        frmScanView* v = showScan(w, link);
        QVERIFY(v && w.project.ScanOn());

        // The header opened again while the scan is shown offers "Show Scan Image"; the picture dialog
        // cancelled there leaves the shown scan as it was, its keys included.
        w.prompts.setAcceptAllMessages(true);
        w.form->Edit_Header(true);
        frmHeader* header = w.form->myFrmHeader();
        QVERIFY(header);
        QAction* item = header->findChild<QAction*>(QStringLiteral("mnuViewScan"));
        QVERIFY(item && item->isEnabled());
        w.prompts.answerPath(QString());
        item->trigger();
        QVERIFY(w.project.ScanOn());
        QCOMPARE(link.commands().ScanView(), v);
        const int before = v->imageControl()->VScrollPos();
        link.ScrollDown();
        QCOMPARE(v->imageControl()->VScrollPos(), before + 2);
    }

    // A viewer minimised on its own (the main window hidden behind the header form, so the window manager
    // minimised it alone) is missing from the task bar, being an owned window; the header's "Show Scan Image"
    // brings it back: restored, raised and with the keyboard.
    void showingTheScanAgainRestoresAMinimisedViewer()
    {
        MainWindowWorld w;
        squareViewer(w);
        QVERIFY(w.start({{"ADAMS", "John", "Leeds", "9b", "1"}}));
        Form1ScanLink link(*w.form, w.t, w.project);
        QPointer<frmScanView> v = showScan(w, link);
        QVERIFY(v);
        w.prompts.setAcceptAllMessages(true);
        w.form->Edit_Header(true);
        frmHeader* header = w.form->myFrmHeader();
        QVERIFY(header);
        v->showMinimized();
        QVERIFY(v->isMinimized());
        header->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(header));

        WindowLog log;
        QAction* item = header->findChild<QAction*>(QStringLiteral("mnuViewScan"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("Show Scan Image"));
        w.prompts.answerPath(page(w));
        item->trigger();
        QCOMPARE(link.commands().ScanView(), v.data());
        QVERIFY(v->isVisible());
        QVERIFY(!v->isMinimized());
        QVERIFY(log.of(QStringLiteral("raised")).contains(QStringLiteral("frmScanView raised")));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(v.data()));
    }

    // The ruler set-up hides the main window. When it ends, cancelled by Escape or finished, the scan viewer
    // and its image tools come back above the main window: the viewer shown again after the main window, the
    // tools after the viewer (the window manager forgot their owners while the main window was off the
    // screen, and the tools dropped below the main window). The closing set-up window is not shown again.
    void windowsComeBackAfterTheRulerSetUp_data()
    {
        QTest::addColumn<bool>("finished");
        QTest::newRow("cancelled with Escape") << false;
        QTest::newRow("finished") << true;
    }
    void windowsComeBackAfterTheRulerSetUp()
    {
        QFETCH(bool, finished);
        MainWindowWorld w;
        squareViewer(w);
        QVERIFY(w.start({{"ADAMS", "John", "Leeds", "9b", "1"}}));
        Form1ScanLink link(*w.form, w.t, w.project);
        frmScanView* v = showScan(w, link);
        QVERIFY(v);
        v->ShowImageTools();
        QPointer<QWidget> tools = v->tools();
        QVERIFY(tools && tools->isVisible());
        v->ShowHideRuler();
        QVERIFY(!w.form->isVisible());
        QPointer<QWidget> setup = v->setupWindow();
        QVERIFY(setup && setup->isVisible());

        WindowLog log;
        if (finished)
            v->DoneRulerSetup(0, 200, 21);
        else
            QTest::keyClick(setup, Qt::Key_Escape);
        QVERIFY(w.form->isVisible());
        QTRY_VERIFY(setup.isNull());
        QCOMPARE(log.of(QStringLiteral("shown")),
                 (QStringList{QStringLiteral("Form1 shown"), QStringLiteral("frmScanView shown quietly"),
                              QStringLiteral("frmScanTools shown quietly")}));
        QVERIFY(tools && tools->isVisible());
        QCOMPARE(v->rulerBar()->isVisible(), finished);
    }

    void rulerAndToolsWaitWhileTheHeaderIsOpen()
    {
        MainWindowWorld w;
        squareViewer(w);
        QVERIFY(w.start({{"ADAMS", "John", "Leeds", "9b", "1"}}));
        Form1ScanLink link(*w.form, w.t, w.project);
        frmScanView* v = showScan(w, link);
        QVERIFY(v);
        auto* view = v->findChild<QMenu*>(QStringLiteral("mnuView"));
        auto* ruler = v->findChild<QAction*>(QStringLiteral("mnuShowRuler"));
        auto* tools = v->findChild<QAction*>(QStringLiteral("mnuShowHide"));
        QVERIFY(view && ruler && tools);
        QVERIFY(ruler->isEnabled() && tools->isEnabled());

        // The ruler hides the main window and the header form; ended, it shows only the main window, so
        // started during a header edit it lost the header form. Neither item is offered meanwhile.
        w.prompts.setAcceptAllMessages(true);
        w.form->Edit_Header(true);
        frmHeader* header = w.form->myFrmHeader();
        QVERIFY(header);
        Q_EMIT view->aboutToShow();
        QVERIFY(!ruler->isEnabled());
        QVERIFY(!tools->isEnabled());

        // Data entry taken up again: both come back.
        auto* ok = header->findChild<QPushButton*>(QStringLiteral("cbOk"));
        QVERIFY(ok && ok->isEnabled());
        ok->click();
        QTRY_VERIFY(w.form->myFrmHeader() == nullptr);
        QTRY_VERIFY(!IsFormLoaded(QStringLiteral("frmHeader")));
        Q_EMIT view->aboutToShow();
        QVERIFY(ruler->isEnabled());
        QVERIFY(tools->isEnabled());
    }

    void headerScanItemOfferedOnlyWhileJoined()
    {
        MainWindowWorld w;
        QVERIFY(w.start({{"ADAMS", "John", "Leeds", "9b", "1"}}));
        QVERIFY(!w.form->Offers(HeaderFormHost::ShowScanImage));
        QVERIFY(!w.form->OpenScanImage());
        {
            Form1ScanLink link(*w.form, w.t, w.project);
            QVERIFY(w.form->Offers(HeaderFormHost::ShowScanImage));
            w.prompts.answerPath(page(w));
            QVERIFY(w.form->OpenScanImage());
            QPointer<frmScanView> v = link.commands().ScanView();
            QVERIFY(v);
            // Unloading keeps the scan file (offered again at the next start).
            const QString file = w.project.ScanFile();
            QVERIFY(!file.isEmpty());
            w.form->UnloadScanViewer();
            QVERIFY(!link.commands().ScanView());
            QTRY_VERIFY(v.isNull() || !v->isVisible());
            QCOMPARE(w.project.ScanFile(), file);
            QCOMPARE(link.commands().item("mnuShowScanImage")->text(), QStringLiteral("Show Scan Image"));
        }
        QVERIFY(!w.form->Offers(HeaderFormHost::ShowScanImage));
        QVERIFY(!w.form->OpenScanImage());
    }
};

QUILLO_TEST_CLASS(TestForm1ScanLink)
#include "tst_Form1ScanLink.moc"
