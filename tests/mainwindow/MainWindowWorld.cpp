#include "MainWindowWorld.h"

#include "DataEntryGlobals.h"
#include "EntryTextBox.h"
#include "GridControl.h"
#include "clsEvents.h"
#include "myRichTextbox.h"

#include <QApplication>
#include <QDir>
#include <QTest>

MainWindowWorld::MainWindowWorld(const QString& letter, int year, int qtr, SettingsStore* store)
{
    setLists(&lists);
    lists.useProject(&project);
    setShowStatus(&status);
    appEvents().Clear();
    myRichTextbox::bAaDWarned = false;
    monitor = std::make_unique<Change_Monitor>([] { return lCurRow; }, [] { return false; });
    project.setChangeMonitor(monitor.get());
    project.setGridLayout(&t.layoutInfo());
    project.setPickListWindow(&lists.pickList);
    project.setDataPath(platform.dir());
    const QString out = platform.dir() + QStringLiteral("/out");
    QDir().mkpath(out);
    project.setSavePath(out);
    project.setSaveAsCodePage(Project::ConstantRolvane);
    project.setInputCodePage(Project::ConstantRolvane);
    project.setRowNumbering(QStringLiteral("0"));
    project.setSurnameCase(QStringLiteral("U"));
    project.setMotherNameCase(QStringLiteral("U"));
    project.setSpouseNameCase(QStringLiteral("U"));
    project.setKVXLetter(letter);
    project.setiYear(year);
    project.setQtr(qtr);
    project.setSourceType(1);
    project.setSourceRef(QStringLiteral("F12R3"));
    project.setPage(QStringLiteral("12"));
    // Page letter S, its disagreement already told: the tests' first surnames ask nothing.
    project.setPageLetter(QStringLiteral("S"));
    project.setWrongPageletter(true);
    project.setivnf(1);
    project.setBatchnumber(105);
    project.setTranscriber(QStringLiteral("A Transcriber"));
    project.setSyndicate(QStringLiteral("Northshire"));
    project.setemail(QStringLiteral("a@example.org"));
    project.setBatchStarted(QDateTime(QDate(2024, 1, 5), QTime(9, 0)));
    project.setBatchName(project.BuildBatchName());

    t.setpic(&measurer);
    t.setChangeMonitor(monitor.get());
    form = std::make_unique<Form1>(project, t);
    lists.form = form.get();
    form->setCompanion(&companion);
    form->setScanRuler(&ruler);
    form->setPickList(&pick);
    if (!store) {
        journal = std::make_unique<JournalSettingsStore>(platform.dir() + QStringLiteral("/journal"));
        store = journal.get();
    }
    work = std::make_unique<clsWorkFile>(project, t, store);
    work->setgrid(&form->fgInput());
    t.setWorkFile(work.get());
    lCurRow = 0;
    iCurCol = 0;
    lEnteredRow = 0;
    iEnteredCol = 0;
}

MainWindowWorld::~MainWindowWorld()
{
    form->DontCallError = true;
    form->close();
    t.setWorkFile(nullptr);
    work.reset();
    lists.form = nullptr;
    form.reset();
    setLists(nullptr);
    setShowStatus(nullptr);
    appEvents().Clear();
}

bool MainWindowWorld::start(const QList<QStringList>& rows)
{
    t.SetupInputGrid();
    t.AddLine1();
    GridControl& g = form->fgInput();
    {
        const EventsOffGuard quiet(appEvents());
        for (int i = 0; i < rows.size(); ++i) {
            const int r = i + 2;
            if (r >= g.Rows())
                g.setRows(r + 1);
            for (int c = 0; c < rows[i].size(); ++c)
                g.setTextMatrix(r, c + 1, rows[i][c]);
        }
        t.RenumberAllRows(2);
    }
    t.UpdateScrollBar();
    work->StartNewWorkfile();
    form->resize(900, 400);
    form->ShowInputForm();
    if (!QTest::qWaitForWindowActive(form.get()))
        return false;
    form->Set_TextBox();
    return QApplication::focusWidget() != nullptr;
}

QWidget* MainWindowWorld::focus() const
{
    return QApplication::focusWidget();
}

void MainWindowWorld::type(const QString& text)
{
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
    for (EntryTextBox* b : {form->rtb1(), form->tbForeName(), form->tbDistrict()})
        if (!b->isHidden())
            return b->Text();
    return QString();
}

void MainWindowWorld::moveTo(int row, int col)
{
    GridControl& g = form->fgInput();
    const QRect r = g.CellRectPixels(row, col);
    QTest::mouseClick(g.widget()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

QStringList MainWindowWorld::row(int r) const
{
    QStringList out;
    const GridControl& g = form->fgInput();
    for (int c = 1; c < g.Cols(); ++c)
        out << g.TextMatrix(r, c);
    return out;
}
