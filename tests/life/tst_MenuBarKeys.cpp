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
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>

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
        // The window, the field it types into, the menu the mouse or its letter opens, what is typed next
        // (empty: Down three times) and what that should have done.
        QMainWindow* shown = nullptr;
        QWidget* field = nullptr;
        QMenu* menu = nullptr;
        Qt::Key letter = Qt::Key_V;
        QString keys;
        std::function<void()> check;
        QPointer<frmDistricts> editor;
        if (window == QLatin1String("header form")) {
            // A new batch's header: "f" would open File, "o" its Open command (a file dialog).
            QVERIFY(w.startToHeaderForm());
            frmHeader* header = w.app().myFrmHeader();
            auto* comments = header->findChild<QLineEdit*>(QStringLiteral("tbComments"));
            shown = header;
            field = comments;
            menu = header->findChild<QMenu*>(QStringLiteral("mnuFile"));
            letter = Qt::Key_F;
            keys = QStringLiteral("folk");
            check = [comments] { QCOMPARE(comments->text().toLower(), QStringLiteral("folk")); };
        } else {
            QVERIFY(w.startDataEntry());
            QuilloApp& a = w.app();
            Form1* form = a.MainWindow.get();
            if (window == QLatin1String("main window")) {
                // "e" would open Edit and "d" run Edit Districts, hiding this window behind the list's
                // editor.
                shown = form;
                field = form->rtb1();
                menu = form->menu(QStringLiteral("mnuEdit"));
                letter = Qt::Key_E;
                keys = QStringLiteral("eddy");
                check = [form] {
                    QCOMPARE(form->rtb1()->Text().trimmed().toLower(), QStringLiteral("eddy"));
                    QVERIFY(!form->DistrictEditor());
                };
            } else if (window == QLatin1String("district editor")) {
                // A new district typed in: "v" would open View, and the rest of the word would be lost in
                // it.
                a.MenuItem(QStringLiteral("mnuEditDistricts"))->trigger();
                editor = form->DistrictEditor();
                QVERIFY(editor);
                QVERIFY(QTest::qWaitForWindowActive(editor));
                QTest::mouseClick(editor->cmdAddNew(), Qt::LeftButton);
                QLineEdit* edit = editor->tbEdit();
                shown = editor;
                field = edit;
                menu = editor->findChild<QMenu*>(QStringLiteral("mnuView"));
                keys = QStringLiteral("view");
                check = [edit] { QCOMPARE(edit->text().toLower(), QStringLiteral("view")); };
            } else {
                // The picture scrolls with the arrow keys; a menu bar holding the keyboard would open View
                // with Down instead.
                const QString page = LifeWorld::writeScanPage();
                QVERIFY(!page.isEmpty());
                w.prompts.answerPath(page);
                a.MenuItem(QStringLiteral("mnuShowScanImage"))->trigger();
                QPointer<frmScanView> view = a.oScanLink->commands().ScanView();
                QVERIFY(view && view->isVisible());
                auto* picture = view->findChild<ImageControl*>();
                QVERIFY(picture);
                shown = view;
                field = picture;
                menu = view->findChild<QMenu*>(QStringLiteral("mnuView"));
                const int top = picture->verticalScrollBar()->value();
                check = [picture, top] { QVERIFY(picture->verticalScrollBar()->value() > top); };
            }
        }

        QVERIFY(takeKeys(shown, field));
        w.prompts.clear();
        wayIn(way, shown->menuBar(), menu, letter);
        if (QTest::currentTestFailed())
            return;
        if (keys.isEmpty())
            pressKey(Qt::Key_Down, 3);
        else
            typeKeys(keys);
        check();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(shown->isVisible());
        QCOMPARE(w.prompts.prompts().size(), 0);
        delete editor;
        w.kill();
    }

    // Alt+letter still opens its menu, and the menu's own access letters still run its commands.
    void menusStillOpenByTheirLetters()
    {
        LifeWorld w;
        QVERIFY(w.startDataEntry());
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
