/*
 * Sets up a main window over the batch world's grid and work store. The constructor points the
 * project at the window's list boxes and pick list, writes a standard header, makes Form1 and
 * gives it the recording companion, ruler and pick model. start() lays the grid out, starts a new
 * work file and shows the window. The input helpers then send keys to whatever widget has the
 * focus and read cells back from the grid.
 */
#include "MainWindowWorld.h"

#include "EntryTextBox.h"
#include "GridControl.h"
#include "myRichTextbox.h"

#include <QApplication>
#include <QTest>

MainWindowWorld::MainWindowWorld(const QString& letter, int year, int qtr, SettingsStore* store)
{
    installLists(lists);
    // A static flag, reset so that a warning given in an earlier test does not silence this one.
    myRichTextbox::bAaDWarned = false;
    project.setPickListWindow(&lists.pickList);
    project.setDataPath(platform.dir());
    savesInto(platform.dir() + QStringLiteral("/out"));
    project.setSurnameCase(QStringLiteral("U"));
    project.setMotherNameCase(QStringLiteral("U"));
    project.setSpouseNameCase(QStringLiteral("U"));
    // Page letter S, its disagreement already told: the tests' first surnames ask nothing.
    project.setWrongPageletter(true);
    standardHeader(letter, year, qtr, QStringLiteral("S"));

    form = std::make_unique<Form1>(project, t);
    // With form set, WindowLists hands out the window's own entry boxes instead of its own.
    lists.form = form.get();
    form->setCompanion(&companion);
    form->setScanRuler(&ruler);
    form->setPickList(&pick);
    openWork(form->fgInput(), store);
    resetCurrentCell();
}

MainWindowWorld::~MainWindowWorld()
{
    // Errors are turned off before closing so the close raises no error, and the work store is
    // closed while the form still exists; lists.form is cleared before the form is freed so it
    // never points at a deleted window.
    form->DontCallError = true;
    form->close();
    closeWork();
    lists.form = nullptr;
    form.reset();
}

bool MainWindowWorld::start(const QList<QStringList>& rows)
{
    t.SetupInputGrid();
    t.AddLine1();
    fillGrid(form->fgInput(), rows, true);
    t.UpdateScrollBar();
    // The work file starts only after the grid holds its rows.
    work->StartNewWorkfile();
    form->resize(900, 400);
    form->ShowInputForm();
    if (!QTest::qWaitForWindowActive(form.get()))
        return false;
    form->Set_TextBox();
    // True only if some widget has the focus once the entry box is set up.
    return QApplication::focusWidget() != nullptr;
}

QWidget* MainWindowWorld::focus() const
{
    return QApplication::focusWidget();
}

void MainWindowWorld::type(const QString& text)
{
    // One character at a time, with the focus read again each time, because a key can move the
    // focus to another entry box; typing stops if no widget has the focus.
    for (const QChar c : text) {
        QWidget* w = focus();
        if (!w)
            return;
        QTest::keyClicks(w, QString(c));
    }
}

void MainWindowWorld::key(Qt::Key k, Qt::KeyboardModifiers mods)
{
    if (QWidget* w = focus())
        QTest::keyClick(w, k, mods);
}

QString MainWindowWorld::boxText() const
{
    // The first visible box of the three, in this order, gives the text.
    for (EntryTextBox* b : {form->rtb1(), form->tbForeName(), form->tbDistrict()})
        if (!b->isHidden())
            return b->Text();
    return QString();
}

void MainWindowWorld::moveTo(int row, int col)
{
    GridControl& g = form->fgInput();
    const QRect r = g.CellRectPixels(row, col);
    // Clicking the centre of the cell's rectangle in the viewport goes through the grid's own
    // click handling.
    QTest::mouseClick(g.widget()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

QStringList MainWindowWorld::row(int r) const
{
    QStringList out;
    const GridControl& g = form->fgInput();
    // Column 0 is skipped, so a five-column data row gives five strings.
    for (int c = 1; c < g.Cols(); ++c)
        out << g.TextMatrix(r, c);
    return out;
}
