// The menu bars of the program's windows never hold the keyboard unseen: after a lone Alt, or a menu opened
// by the mouse or by Alt+letter and closed with Escape, the keys typed next reach the field the user was
// typing into and run no menu command. The keys go where the window system sends them: to an open menu, or
// else to the widget with the focus.

#include "LifeWorld.h"

#include "Form1.h"
#include "Form1ScanLink.h"
#include "ImageControl.h"
#include "frmDistricts.h"
#include "frmHeader.h"
#include "frmScanView.h"

#include <QAction>
#include <QApplication>
#include <QImageWriter>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// Where a real keyboard's key goes: the open menu, or else the widget with the focus.
QWidget* keyTarget()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::focusWidget();
}

void typeKeys(const QString& text)
{
    for (const QChar c : text) {
        QWidget* target = keyTarget();
        QVERIFY(target);
        QTest::keyClick(target, c.toLatin1());
    }
}

void pressKey(Qt::Key key, int times)
{
    for (int i = 0; i < times; ++i) {
        QWidget* target = keyTarget();
        QVERIFY(target);
        QTest::keyClick(target, key);
    }
}

} // namespace

class tst_MenuBarKeys : public QObject
{
    Q_OBJECT

private:
    // Starts a run into data entry on a new batch, the surname box taking the keys.
    static bool startNewBatch(LifeWorld& w)
    {
        if (!w.startToHeaderForm())
            return false;
        w.acceptNewHeader(QStringLiteral("B"), 1900, 1);
        Form1* form = w.app().MainWindow.get();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form))
            return false;
        form->Set_TextBox();
        return QTest::qWaitFor([form] { return QApplication::focusWidget() == form->rtb1(); }, 2000);
    }

    static bool takeKeys(QWidget* window, QWidget* field)
    {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return false;
        field->setFocus(Qt::OtherFocusReason);
        return QTest::qWaitFor([field] { return QApplication::focusWidget() == field; }, 2000);
    }

    // The way the user comes to the menu bar, then leaves it; the keyboard should be back with `field`.
    static void wayIn(const QString& way, QMenuBar* bar, QMenu* menu, Qt::Key mnemonic)
    {
        QWidget* field = QApplication::focusWidget();
        QVERIFY(field);
        if (way == QLatin1String("lone Alt")) {
            QTest::keyPress(field, Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(field, Qt::Key_Alt, Qt::NoModifier);
        } else {
            if (way == QLatin1String("mouse")) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
            } else {
                QTest::keyClick(field, mnemonic, Qt::AltModifier);
            }
            QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(menu));
            QTest::keyClick(menu, Qt::Key_Escape);
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }
        // The keyboard comes back to the field, not to the bar.
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QVERIFY(!bar->hasFocus());
    }

private Q_SLOTS:
    void typingAfterTheMenuBar_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("way");
        const char* const windows[] = {"main window", "header form", "district editor", "scan viewer"};
        for (const char* window : windows)
            for (const char* way : {"lone Alt", "mouse", "Alt+letter"}) {
                // The scan viewer's menus have no access letters.
                if (QByteArray(window) == "scan viewer" && QByteArray(way) == "Alt+letter")
                    continue;
                QTest::addRow("%s, %s", window, way) << window << way;
            }
    }

    void typingAfterTheMenuBar()
    {
        QFETCH(QString, window);
        QFETCH(QString, way);
        LifeWorld w;
        if (window == QLatin1String("header form")) {
            // A new batch's header: "f" would open File, "o" its Open command (a file dialog).
            QVERIFY(w.startToHeaderForm());
            frmHeader* header = w.app().myFrmHeader();
            auto* comments = header->findChild<QLineEdit*>(QStringLiteral("tbComments"));
            QVERIFY(takeKeys(header, comments));
            w.prompts.clear();
            wayIn(way, header->menuBar(), header->findChild<QMenu*>(QStringLiteral("mnuFile")), Qt::Key_F);
            if (QTest::currentTestFailed())
                return;
            typeKeys(QStringLiteral("folk"));
            QCOMPARE(comments->text().toLower(), QStringLiteral("folk"));
            QVERIFY(!QApplication::activePopupWidget());
            QVERIFY(header->isVisible());
            QCOMPARE(w.prompts.prompts().size(), 0);
            w.kill();
            return;
        }

        QVERIFY(startNewBatch(w));
        QuilloApp& a = w.app();
        Form1* form = a.MainWindow.get();
        if (window == QLatin1String("main window")) {
            // "e" would open Edit and "d" run Edit Districts, hiding this window behind the list's editor.
            w.prompts.clear();
            wayIn(way, form->menuBar(), form->menu(QStringLiteral("mnuEdit")), Qt::Key_E);
            if (QTest::currentTestFailed())
                return;
            typeKeys(QStringLiteral("eddy"));
            QCOMPARE(form->rtb1()->Text().trimmed().toLower(), QStringLiteral("eddy"));
            QVERIFY(!QApplication::activePopupWidget());
            QVERIFY(!form->DistrictEditor());
            QVERIFY(form->isVisible());
        } else if (window == QLatin1String("district editor")) {
            // A new district typed in: "v" would open View, and the rest of the word would be lost in it.
            a.MenuItem(QStringLiteral("mnuEditDistricts"))->trigger();
            QPointer<frmDistricts> editor = form->DistrictEditor();
            QVERIFY(editor);
            QVERIFY(QTest::qWaitForWindowActive(editor));
            QTest::mouseClick(editor->cmdAddNew(), Qt::LeftButton);
            QLineEdit* edit = editor->tbEdit();
            QVERIFY(takeKeys(editor, edit));
            w.prompts.clear();
            wayIn(way, editor->menuBar(), editor->findChild<QMenu*>(QStringLiteral("mnuView")), Qt::Key_V);
            if (QTest::currentTestFailed())
                return;
            typeKeys(QStringLiteral("view"));
            QCOMPARE(edit->text().toLower(), QStringLiteral("view"));
            QVERIFY(!QApplication::activePopupWidget());
            QVERIFY(editor->isVisible());
            QCOMPARE(w.prompts.prompts().size(), 0);
            delete editor;
            w.kill();
            return;
        } else {
            // The picture scrolls with the arrow keys; a menu bar holding the keyboard would open View with
            // Down instead.
            QImage img(300, 3000, QImage::Format_Mono);
            img.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
            img.fill(0);
            const QString page = LifeWorld::home() + QStringLiteral("/page.tif");
            QVERIFY(QImageWriter(page, "tiff").write(img));
            w.prompts.answerPath(page);
            a.MenuItem(QStringLiteral("mnuShowScanImage"))->trigger();
            QPointer<frmScanView> view = a.oScanLink->commands().ScanView();
            QVERIFY(view && view->isVisible());
            auto* picture = view->findChild<ImageControl*>();
            QVERIFY(picture);
            QVERIFY(takeKeys(view, picture));
            w.prompts.clear();
            const int top = picture->verticalScrollBar()->value();
            wayIn(way, view->menuBar(), view->findChild<QMenu*>(QStringLiteral("mnuView")), Qt::Key_V);
            if (QTest::currentTestFailed())
                return;
            pressKey(Qt::Key_Down, 3);
            QVERIFY(!QApplication::activePopupWidget());
            QVERIFY(picture->verticalScrollBar()->value() > top);
        }
        QCOMPARE(w.prompts.prompts().size(), 0);
        w.kill();
    }

    // Alt+letter still opens its menu, and the menu's own access letters still run its commands.
    void menusStillOpenByTheirLetters()
    {
        LifeWorld w;
        QVERIFY(startNewBatch(w));
        QuilloApp& a = w.app();
        Form1* form = a.MainWindow.get();
        QTest::keyClick(form->rtb1(), Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(),
                     static_cast<QWidget*>(form->menu(QStringLiteral("mnuEdit"))));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_D);
        QPointer<frmDistricts> editor = form->DistrictEditor();
        QVERIFY(editor);
        QTRY_VERIFY(editor->isVisible());
        delete editor;
        w.kill();
    }
};

QTEST_MAIN(tst_MenuBarKeys)
#include "tst_MenuBarKeys.moc"
