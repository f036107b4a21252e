/*
 * Tests drive the forename and district editor windows with Qt test events, over a transcription
 * batch that EditorWorld builds fresh for each test in its own Files folder. Each test shows an
 * editor with a RecordingHost that counts hide and exit calls. It clicks or types into the
 * widgets, queuing answers on the world's prompter before the click that raises a message. It then
 * compares the prompts asked, the editor's mode, the grid cells, the list files, the work store
 * rows and the change flag. Small helpers find items by their text, click their centre, retype a
 * box and read the lists back as strings.
 */
#include "Districts.h"
#include "Forenames.h"
#include "ListEditorHost.h"
#include "ListGridContext.h"
#include "TestRegistry.h"
#include "TranscriptionWorld.h"
#include "frmDistricts.h"
#include "frmForenames.h"
#include "mdINIBas.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// The two list editors: their modes and buttons, adding, deleting and changing entries, the files written at
// once, the grid's cells replaced (with the change recorded and the work store rewritten), and the refused
// close while an action is under way.
class TestListEditors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt runs each slot ending in _data just before the test of the same name, and runs that test
    // once for every row the data slot adds.
    void forenameReplacement_data();
    void forenameReplacement();
    void forenameSameNameOtherCase();
    void forenameAdd();
    void forenameSelectAnother();
    void closeRefused_data();
    void closeRefused();
    void districtKeyFilter_data();
    void districtKeyFilter();
    void districtTypedAndPasted();
    void districtPlainRowOnlyBeeps();
    void districtAdd_data();
    void districtAdd();
    void districtOk_data();
    void districtOk();
    void districtEditablesFirst();
    void districtCheckIgnoresGridRow();
    void buttonCaptionsShowWhole_data();
    void buttonCaptionsShowWhole();
    void textBoxFocusColour_data();
    void textBoxFocusColour();
};

namespace {

// Counts the editor's calls back to its host: the tests expect one hide when an editor is shown,
// and one exit only when a close is allowed.
class RecordingHost : public ListEditorHost
{
public:
    void HideForm1() override { ++hides; }
    void editExit() override { ++exits; }
    int hides = 0;
    int exits = 0;
};

// A batch of births 1900 Q1 (volume format 9z) with a forename list and a district list in its data folder.
struct EditorWorld : TranscriptionWorld
{
    // The INI settings are reset here and again in the destructor, so each world starts from the
    // same settings and leaves them as it found them.
    EditorWorld()
    {
        ResetINI();
        files = platform.dir() + QStringLiteral("/Files");
        QDir().mkpath(files);
        project.setFilesPath(files);
        project.Setup();
        // The batch is births for 1900, quarter 1, and it has beeping switched on; the beep test
        // counts the system beeps this produces.
        header(QStringLiteral("B"), 1900, 1);
        project.setKVXType(1);
        project.setBeepit(true);
        layOut();
        // A leading comment line, blank separator lines and a name marked with "@" are all part of
        // the file; the add test's typed "john" is refused against that marked name.
        writeFile(Forenames::NameFileName, {" Forenames for the editor tests.", "", "@John", "", "Ann", "",
                                            "Maria", "Mary", "", "Zillah"});
        // The district list from the shared test data supplies rows such as Leeds, which the tests
        // treat as listed but not editable.
        QFile::copy(QStringLiteral(QUILLO_TEST_DATA_DIR "/lists/Quillo_Districts.txt"),
                    files + QStringLiteral("/Quillo_Districts.txt"));
        // Every supplementary range is written empty first, so only the current range below holds
        // a district, and Newtown,5b is the one editable row the district tests see.
        for (int range = 1; range <= Project::SuppCount; ++range)
            writeFile(project.SuppName(range), {});
        writeFile(project.SuppName(project.iSuppRange()), {"Newtown,5b"});
    }
    ~EditorWorld() { ResetINI(); }

    // Lines are joined with CRLF and written as Latin-1, with no line ending after the last line;
    // an empty list gives an empty file, and a failed open writes nothing and reports nothing.
    void writeFile(const QString& name, const QStringList& lines) const
    {
        QFile f(files + QLatin1Char('/') + name);
        if (f.open(QIODevice::WriteOnly))
            f.write(lines.join(QStringLiteral("\r\n")).toLatin1());
    }
    // Undoes the CRLF endings and drops empty lines, so the forename file's blank separators never
    // show. A missing file and an emptied file both read as an empty list, which is what the
    // delete tests compare against.
    QStringList readLines(const QString& name) const
    {
        QFile f(files + QLatin1Char('/') + name);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromLatin1(f.readAll());
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The rows the work store holds, as their data lines.
    QStringList storedRows() const
    {
        QStringList out;
        // Rows come back in the order RowKeys gives, one data line per key.
        for (int key : work->RowKeys()) {
            QString line;
            work->ReadSeqRecord(key, line);
            out.append(line);
        }
        return out;
    }
    // Data starts at grid row 2, as the tests' own loops over cells also assume. Each line is
    // prefixed with its row number and a comma, so it can be compared line for line with
    // storedRows.
    QStringList gridRows()
    {
        QStringList out;
        for (int r = 2; r < grid.Rows(); ++r)
            out.append(QString::number(r) + QLatin1Char(',') + t.BuildOutputRow(r));
        return out;
    }
    // Builds one grid row per cell, filling every other data column with "x"; col counts from 1.
    // For example, col 3 with cells {"A","B"} and five data columns gives {"x","x","A","x","x"}
    // and then {"x","x","B","x","x"}.
    void column(int col, const QStringList& cells)
    {
        QList<QStringList> rows;
        for (const QString& c : cells) {
            QStringList row(iDataColsValue(), QStringLiteral("x"));
            row[col - 1] = c;
            rows.append(row);
        }
        fill(rows);
    }
    int iDataColsValue() const { return grid.Cols() - 1; }

    QString files;
    RecordingHost host;
};

// The item is scrolled into view before its rectangle is read, so the click lands on the item's
// centre. A missing item fails the test through QVERIFY2, which returns only from this helper.
void clickItem(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

// The search matches on the name column alone, so "Newtown" finds the row whose code is held in
// another column.
void clickRow(QTreeWidget* list, const QString& name)
{
    const QList<QTreeWidgetItem*> found = list->findItems(name, Qt::MatchExactly, frmDistricts::NameColumn);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

// The box is cleared with a real Backspace over a full selection, and the text is then typed key
// by key, so the editor's key filter and enabling logic run as they would for a user.
void retype(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

QStringList names(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

// Joins column 0, a comma, and then columns 1 and 2 with no separator between them. An editable
// row such as Newtown therefore reads "Newtown,5b*", with the "*" coming from column 2.
QStringList districtRows(const QTreeWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = list->topLevelItem(i);
        out.append(it->text(0) + QLatin1Char(',') + it->text(1) + it->text(2));
    }
    return out;
}

// The district editor (districts) or the forename editor over the world's lists, not yet shown.
std::unique_ptr<QWidget> newEditor(bool districts, EditorWorld& w, Forenames& names, Districts& list)
{
    if (districts)
        return std::make_unique<frmDistricts>(list, w.t, &w.host);
    return std::make_unique<frmForenames>(names, w.t, &w.host);
}

} // namespace

// Each row gives the forename cells, the answer to the replace question, the expected cells and
// the message that follows. The expected cells are written with "Maria" and turned into "Marie" by
// the test. Whole words match in any case, so "MARY" changes while "Mary-Ann" and "Marys" do not.
// The "No" row expects no second message.
void TestListEditors::forenameReplacement_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("message");
    QTest::newRow("yes: whole words, any case")
        << QStringList{"Mary Ann", "MARY", "Mary-Ann"} << int(Prompter::Yes)
        << QStringList{"Maria Ann", "Maria", "Mary-Ann"} << "2 Entries changed";
    QTest::newRow("yes: twice in a cell, spacing kept")
        << QStringList{"Mary  Mary", "Ann"} << int(Prompter::Yes) << QStringList{"Maria  Maria", "Ann"}
        << "2 Entries changed";
    QTest::newRow("yes: nothing to replace") << QStringList{"Ann", "Marys"} << int(Prompter::Yes)
                                             << QStringList{"Ann", "Marys"} << "No entries found";
    QTest::newRow("no: grid kept") << QStringList{"Mary Ann", "MARY"} << int(Prompter::No)
                                   << QStringList{"Mary Ann", "MARY"} << QString();
}

void TestListEditors::forenameReplacement()
{
    QFETCH(QStringList, cells);
    QFETCH(int, answer);
    QFETCH(QStringList, after);
    QFETCH(QString, message);
    // The grid is saved to the work store and marked as saved before the editor opens, so
    // AnyChange and the stored rows reflect only what the replacement does.
    EditorWorld w;
    Forenames names(w.project);
    w.column(w.t.colForename, cells);
    w.work->SaveGridToWork();
    w.monitor->DataSaved();
    frmForenames editor(names, w.t, &w.host);
    editor.show();
    QCOMPARE(w.host.hides, 1);

    // Selecting a name fills the box and disables Add New. Pressing the same button again switches
    // it to "Ok", which stays disabled until the text differs from the selected name.
    clickItem(editor.lbForenames(), QStringLiteral("Mary"));
    QCOMPARE(editor.myMode(), int(frmForenames::Selected));
    QCOMPARE(editor.tbEdit()->text(), QStringLiteral("Mary"));
    QVERIFY(!editor.cmdAddNew()->isEnabled());
    QTest::mouseClick(editor.cmdDoAdd(), Qt::LeftButton); // "Edit Name"
    QCOMPARE(editor.myMode(), int(frmForenames::Edit));
    QCOMPARE(editor.cmdDoAdd()->text(), QStringLiteral("Ok"));
    QVERIFY(!editor.cmdDoAdd()->isEnabled());
    // ("Maria" is in the list already; the new name is one that is not.)
    retype(editor.tbEdit(), QStringLiteral("Marie"));
    QVERIFY(editor.cmdDoAdd()->isEnabled());

    // Answers are consumed in the order the prompts are asked: the replace question, then the
    // count message only when one is expected. A pending count of 0 proves every queued answer was
    // used.
    w.prompts.answer(answer);
    if (!message.isEmpty())
        w.prompts.answer(Prompter::Ok);
    QTest::mouseClick(editor.cmdDoAdd(), Qt::LeftButton);
    QCOMPARE(w.prompts.pending(), 0);
    QCOMPARE(w.prompts.prompts().at(0).text,
             QStringLiteral("Would you like me to replace all entries using Mary with Marie"));
    QCOMPARE(w.prompts.prompts().at(0).title, QStringLiteral("Mary"));
    if (!message.isEmpty())
        QCOMPARE(w.prompts.prompts().at(1).text, message);
    QCOMPARE(editor.myMode(), int(frmForenames::Idle));

    // The expected cells now name "Marie", the name actually typed; cells without "Maria", such as
    // "Mary-Ann", are left as they were.
    for (QString& a : after)
        a.replace(QStringLiteral("Maria"), QStringLiteral("Marie"));
    QStringList now;
    for (int r = 2; r < 2 + cells.size(); ++r)
        now.append(w.grid.TextMatrix(r, w.t.colForename));
    QCOMPARE(now, after);
    // The list and its file have the new name at once and have lost the old one.
    QVERIFY(names.TestForName(QStringLiteral("Marie")));
    QVERIFY(!names.TestForName(QStringLiteral("Mary")));
    QVERIFY(w.readLines(Forenames::NameFileName).contains(QStringLiteral("Marie")));
    QVERIFY(!w.readLines(Forenames::NameFileName).contains(QStringLiteral("Mary")));
    QVERIFY(::names(editor.lbForenames()).contains(QStringLiteral("Marie")));
    QVERIFY(!::names(editor.lbForenames()).contains(QStringLiteral("Mary")));
    // A replaced cell is a change of the batch, and the crash-recovery copy follows the grid.
    QCOMPARE(w.monitor->AnyChange(), after != cells);
    QCOMPARE(w.storedRows(), w.gridRows());
}

// A change of case alone is refused with an "already exists" message titled "Quillo". The editor
// stays in Edit mode, and the old name remains in both the list and the file.
void TestListEditors::forenameSameNameOtherCase()
{
    EditorWorld w;
    Forenames names(w.project);
    frmForenames editor(names, w.t, &w.host);
    editor.show();
    clickItem(editor.lbForenames(), QStringLiteral("Mary"));
    QTest::mouseClick(editor.cmdDoAdd(), Qt::LeftButton);
    retype(editor.tbEdit(), QStringLiteral("MARY"));
    QVERIFY(editor.cmdDoAdd()->isEnabled());
    w.prompts.answer(Prompter::Ok);
    QTest::mouseClick(editor.cmdDoAdd(), Qt::LeftButton);
    QCOMPARE(w.prompts.texts(), QStringList{"The new name already exists"});
    QCOMPARE(w.prompts.prompts().at(0).title, QStringLiteral("Quillo"));
    QCOMPARE(editor.myMode(), int(frmForenames::Edit));
    QVERIFY(names.TestForName(QStringLiteral("Mary")));
    QVERIFY(w.readLines(Forenames::NameFileName).contains(QStringLiteral("Mary")));
}

void TestListEditors::forenameAdd()
{
    EditorWorld w;
    Forenames names(w.project);
    frmForenames editor(names, w.t, &w.host);
    editor.show();
    QTest::mouseClick(editor.cmdAddNew(), Qt::LeftButton);
    QCOMPARE(editor.myMode(), int(frmForenames::Add));
    QCOMPARE(editor.cmdDoAdd()->text(), QStringLiteral("Add this Name"));
    QVERIFY(!editor.cmdDoAdd()->isEnabled());
    // The name is typed with spaces on both sides, and the list and file are then expected to hold
    // plain "Zoe", so the editor trims it before adding.
    QTest::keyClicks(editor.tbEdit(), QStringLiteral("  Zoe  "));
    QVERIFY(editor.cmdDoAdd()->isEnabled());
    QTest::mouseClick(editor.cmdDoAdd(), Qt::LeftButton);
    QCOMPARE(editor.myMode(), int(frmForenames::Idle));
    QVERIFY(::names(editor.lbForenames()).contains(QStringLiteral("Zoe")));
    QVERIFY(w.readLines(Forenames::NameFileName).contains(QStringLiteral("Zoe")));

    // A known name (also a top name, in another case) is refused and the mode kept.
    QTest::mouseClick(editor.cmdAddNew(), Qt::LeftButton);
    QTest::keyClicks(editor.tbEdit(), QStringLiteral("john"));
    w.prompts.answer(Prompter::Ok);
    QTest::mouseClick(editor.cmdDoAdd(), Qt::LeftButton);
    QCOMPARE(w.prompts.texts(), QStringList{"That name already exists"});
    QCOMPARE(editor.myMode(), int(frmForenames::Add));
    // Cancel returns the editor to Idle and empties the box left over from the refused add.
    QTest::mouseClick(editor.cmdCancelAdd(), Qt::LeftButton);
    QCOMPARE(editor.myMode(), int(frmForenames::Idle));
    QVERIFY(editor.tbEdit()->text().isEmpty());

    // Delete: no question, gone from list and file.
    clickItem(editor.lbForenames(), QStringLiteral("Ann"));
    QTest::mouseClick(editor.cmdDelName(), Qt::LeftButton);
    QVERIFY(!::names(editor.lbForenames()).contains(QStringLiteral("Ann")));
    QVERIFY(!w.readLines(Forenames::NameFileName).contains(QStringLiteral("Ann")));
    // The single prompt is the refused "john" earlier, so the delete raised none.
    QCOMPARE(w.prompts.prompts().size(), 1);
}

// Clicking another name while one is selected keeps the Selected mode and loads the new name into
// the box.
void TestListEditors::forenameSelectAnother()
{
    EditorWorld w;
    Forenames names(w.project);
    frmForenames editor(names, w.t, &w.host);
    editor.show();
    clickItem(editor.lbForenames(), QStringLiteral("Mary"));
    clickItem(editor.lbForenames(), QStringLiteral("Zillah"));
    QCOMPARE(editor.myMode(), int(frmForenames::Selected));
    QCOMPARE(editor.tbEdit()->text(), QStringLiteral("Zillah"));
}

// The pixels a button's caption paints: the button drawn with and without it, compared.
int captionPixels(QPushButton* button)
{
    // The button is grabbed with and without its caption at the same size, so the two images line
    // up pixel for pixel. The caption is then restored, which leaves the button as it was.
    const QString caption = button->text();
    const QImage with = button->grab().toImage();
    button->setText(QString());
    const QImage without = button->grab().toImage();
    button->setText(caption);
    int count = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            count += with.pixel(x, y) != without.pixel(x, y) ? 1 : 0;
    return count;
}

// The "&" in a caption marks its keyboard shortcut and is compared here as part of the text.
void TestListEditors::buttonCaptionsShowWhole_data()
{
    QTest::addColumn<bool>("districts");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::newRow("district editor, add new") << true << "cmdAddNew"
                                              << "Add &New District";
    QTest::newRow("district editor, add this") << true << "cmdDoAdd"
                                               << "Add this District";
    QTest::newRow("district editor, delete") << true << "cmdDelDist"
                                             << "Delete District";
    QTest::newRow("forename editor, add new") << false << "cmdAddNew"
                                              << "Add &New Name";
    QTest::newRow("forename editor, add this") << false << "cmdDoAdd"
                                               << "Add this Name";
    QTest::newRow("forename editor, delete") << false << "cmdDelName"
                                             << "Delete Name";
}

// Every letter of a button's caption is drawn inside the button at its designed size: a caption wider
// than the button goes onto more lines instead of being cut at both ends.
void TestListEditors::buttonCaptionsShowWhole()
{
    QFETCH(bool, districts);
    QFETCH(QString, button);
    QFETCH(QString, caption);
    EditorWorld w;
    Forenames names(w.project);
    Districts list(w.project);
    QVERIFY(list.Read_Districts());
    const std::unique_ptr<QWidget> window = newEditor(districts, w, names, list);
    window->show();
    auto* b = window->findChild<QPushButton*>(button);
    QVERIFY(b);
    QCOMPARE(b->text(), caption);
    // The button is forced visible and enabled, so the grab draws the caption in its normal state
    // whatever the editor's idle mode does with it.
    b->setVisible(true);
    b->setEnabled(true);
    const QSize designed = b->size();
    const int shown = captionPixels(b);
    // Six times the width gives the caption room to draw whole. At the designed size at least 95
    // percent of those pixels must appear; for example, 400 whole pixels need 380 shown.
    b->resize(designed.width() * 6, designed.height());
    const int whole = captionPixels(b);
    b->resize(designed);
    QVERIFY(whole > 0);
    QVERIFY2(shown * 100 >= whole * 95,
             qPrintable(QStringLiteral("%1 of %2 caption pixels").arg(shown).arg(whole)));
    QCOMPARE(b->text(), caption);
}

void TestListEditors::textBoxFocusColour_data()
{
    QTest::addColumn<bool>("districts");
    QTest::newRow("district editor") << true;
    QTest::newRow("forename editor") << false;
}

// The text box shows the focus colour while it has the focus and the window colour again when it loses it.
void TestListEditors::textBoxFocusColour()
{
    // The window is activated, and the test waits until it is active, so that clicking a button
    // really moves the keyboard focus.
    QFETCH(bool, districts);
    EditorWorld w;
    Forenames names(w.project);
    Districts list(w.project);
    QVERIFY(list.Read_Districts());
    const std::unique_ptr<QWidget> window = newEditor(districts, w, names, list);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("tbEdit"));
    const QColor focusBack(192, 255, 255);
    QVERIFY(box->palette().color(QPalette::Base) != focusBack);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdAddNew")), Qt::LeftButton);
    // QTRY_VERIFY waits for the focus event to arrive before the colour is read. Losing focus must
    // bring back the default palette's base colour, not just any colour other than the focus
    // colour.
    QTRY_VERIFY(box->hasFocus());
    QCOMPARE(box->palette().color(QPalette::Base), focusBack);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdCancelAdd")), Qt::LeftButton);
    QTRY_VERIFY(!box->hasFocus());
    QCOMPARE(box->palette().color(QPalette::Base), QPalette().color(QPalette::Base));
}

// The numbers are the values myMode reports after the clicks the test makes: 1 for Edit, 2 for
// Add, 4 for Selected and 0 for Idle. The closeRefused test checks each one against myMode before
// it closes the window.
void TestListEditors::closeRefused_data()
{
    QTest::addColumn<bool>("districts");
    QTest::addColumn<int>("mode");
    for (bool districts : {false, true}) {
        const char* which = districts ? "district" : "forename";
        QTest::addRow("%s editor, edit", which) << districts << 1;
        QTest::addRow("%s editor, add", which) << districts << 2;
        QTest::addRow("%s editor, selected", which) << districts << 4;
        QTest::addRow("%s editor, idle", which) << districts << 0;
    }
}

// Each mode is reached with the same clicks a user would make: selecting a row gives Selected,
// pressing the edit button then gives Edit, and Add New gives Add.
void TestListEditors::closeRefused()
{
    QFETCH(bool, districts);
    QFETCH(int, mode);
    EditorWorld w;
    Forenames names(w.project);
    Districts list(w.project);
    QVERIFY(list.Read_Districts());
    std::unique_ptr<QWidget> window;
    std::function<int()> modeOf;
    if (districts) {
        auto* e = new frmDistricts(list, w.t, &w.host);
        window.reset(e);
        e->show();
        if (mode == 1 || mode == 4)
            clickRow(e->lvDistricts(), QStringLiteral("Newtown"));
        if (mode == 1)
            QTest::mouseClick(e->cmdDoAdd(), Qt::LeftButton);
        if (mode == 2)
            QTest::mouseClick(e->cmdAddNew(), Qt::LeftButton);
        // The lambda keeps a raw pointer to the editor, which the window owns and keeps alive for
        // the rest of the test.
        modeOf = [e] { return e->myMode(); };
    } else {
        auto* e = new frmForenames(names, w.t, &w.host);
        window.reset(e);
        e->show();
        if (mode == 1 || mode == 4)
            clickItem(e->lbForenames(), QStringLiteral("Mary"));
        if (mode == 1)
            QTest::mouseClick(e->cmdDoAdd(), Qt::LeftButton);
        if (mode == 2)
            QTest::mouseClick(e->cmdAddNew(), Qt::LeftButton);
        modeOf = [e] { return e->myMode(); };
    }
    QCOMPARE(modeOf(), mode);
    // Only a refused close raises a message, so the Ok answer is queued only for the busy modes.
    if (mode != 0)
        w.prompts.answer(Prompter::Ok);
    // An idle editor closes and calls editExit once. In any other mode the window stays open,
    // editExit is not called, and a single exclamation message is shown.
    window->close();
    if (mode == 0) {
        QVERIFY(!window->isVisible());
        QCOMPARE(w.host.exits, 1);
        QCOMPARE(w.prompts.prompts().size(), 0);
    } else {
        QVERIFY(window->isVisible());
        QCOMPARE(w.host.exits, 0);
        QCOMPARE(w.prompts.texts(), QStringList{"Finish or Cancel current action first"});
        QCOMPARE(w.prompts.prompts().at(0).style, int(Prompter::Exclamation));
    }
}

// FilterInsert returns the part of the inserted text that is kept. Digits survive only when a
// comma is already in the text before them or appears earlier in the insert. For example,
// "Ab12,5b" keeps "Ab,5b", while "5" after "Newtown" is refused.
void TestListEditors::districtKeyFilter_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("kept");
    QTest::newRow("letters and space") << ""
                                       << "New town"
                                       << "New town";
    QTest::newRow("allowed punctuation") << ""
                                         << "%&',-./\\"
                                         << "%&',-./\\";
    QTest::newRow("other punctuation refused") << "Ab"
                                               << "!\"#$()*+:;<=>?@[]^_{|}~"
                                               << "";
    QTest::newRow("digit without comma refused") << "Newtown"
                                                 << "5"
                                                 << "";
    QTest::newRow("digit after a comma") << "Newtown,"
                                         << "5"
                                         << "5";
    QTest::newRow("digit before a comma in the text") << "Newtown,b"
                                                      << "5"
                                                      << "5";
    QTest::newRow("pasted with its own comma") << ""
                                               << "Newtown,5b"
                                               << "Newtown,5b";
    QTest::newRow("pasted digits before its comma") << ""
                                                    << "Ab12,5b"
                                                    << "Ab,5b";
    QTest::newRow("accented letters refused") << "" << QStringLiteral("Caf\u00e9") << "Caf";
}

void TestListEditors::districtKeyFilter()
{
    QFETCH(QString, before);
    QFETCH(QString, inserted);
    QFETCH(QString, kept);
    // The filter is a static function, so these rows need no world or window.
    QCOMPARE(frmDistricts::FilterInsert(before, inserted), kept);
}

// Typed "Up5ton!,5b" loses the 5 that comes before any comma and the "!", leaving "Upton,5b". An
// insert over the whole selection then keeps "Ab,7c" from "Ab1?,7c".
void TestListEditors::districtTypedAndPasted()
{
    EditorWorld w;
    Districts list(w.project);
    QVERIFY(list.Read_Districts());
    frmDistricts editor(list, w.t, &w.host);
    editor.show();
    QTest::mouseClick(editor.cmdAddNew(), Qt::LeftButton);
    QTest::keyClicks(editor.tbEdit(), QStringLiteral("Up5ton!,5b"));
    QCOMPARE(editor.tbEdit()->text(), QStringLiteral("Upton,5b"));
    editor.tbEdit()->selectAll();
    editor.tbEdit()->insert(QStringLiteral("Ab1?,7c")); // a paste goes through insert
    QCOMPARE(editor.tbEdit()->text(), QStringLiteral("Ab,7c"));
}

// Leeds, from the shared list, cannot be selected: the click only beeps and leaves the box empty.
// Newtown, from the supplementary file, is selected and can be edited or deleted.
void TestListEditors::districtPlainRowOnlyBeeps()
{
    EditorWorld w;
    Districts list(w.project);
    QVERIFY(list.Read_Districts());
    frmDistricts editor(list, w.t, &w.host);
    editor.show();
    QCOMPARE(w.host.hides, 1);
    clickRow(editor.lvDistricts(), QStringLiteral("Leeds"));
    QCOMPARE(w.platform.system.beeps, 1);
    QCOMPARE(editor.myMode(), int(frmDistricts::Idle));
    QVERIFY(editor.tbEdit()->text().isEmpty());
    clickRow(editor.lvDistricts(), QStringLiteral("Newtown"));
    QCOMPARE(editor.myMode(), int(frmDistricts::Selected));
    QCOMPARE(editor.tbEdit()->text(), QStringLiteral("Newtown,5b"));
    QCOMPARE(editor.cmdDoAdd()->text(), QStringLiteral("Edit Name"));
    QVERIFY(editor.cmdDelDist()->isVisible());
    // Delete: gone from the list and the supplementary file at once.
    QTest::mouseClick(editor.cmdDelDist(), Qt::LeftButton);
    QVERIFY(!districtRows(editor.lvDistricts()).contains(QStringLiteral("Newtown,5b*")));
    QCOMPARE(w.readLines(w.project.SuppName(w.project.iSuppRange())), QStringList());
    QCOMPARE(w.prompts.prompts().size(), 0);
}

// Each row gives the typed text, the messages expected in order, a row that must then appear
// (checked only when it is not empty) and the supplementary file expected afterwards.
void TestListEditors::districtAdd_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("supp");
    QTest::newRow("new district") << "Upton,7c" << QStringList() << "Upton,7c*"
                                  << QStringList{"Newtown,5b", "Upton,7c"};
    // A district already listed is neither added nor reported, and the editor returns to Idle.
    QTest::newRow("already listed: nothing, no message")
        << "Leeds,9b" << QStringList() << QString() << QStringList{"Newtown,5b"};
    QTest::newRow("empty box: refused")
        << "" << QStringList{"Volume Number is missing", "Invalid District\r\nMust be - name,code"}
        << QString() << QStringList{"Newtown,5b"};
    QTest::newRow("wrong volume format: refused")
        << "Upton,0c"
        << QStringList{"Volume Number must be in the range 1-99", "Invalid District\r\nMust be - name,code"}
        << QString() << QStringList{"Newtown,5b"};
}

void TestListEditors::districtAdd()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, messages);
    QFETCH(QString, row);
    QFETCH(QStringList, supp);
    EditorWorld w;
    Districts list(w.project);
    QVERIFY(list.Read_Districts());
    frmDistricts editor(list, w.t, &w.host);
    editor.show();
    QTest::mouseClick(editor.cmdAddNew(), Qt::LeftButton);
    QCOMPARE(editor.cmdDoAdd()->text(), QStringLiteral("Add this District"));
    QVERIFY(editor.cmdDoAdd()->isEnabled()); // also while the box is still empty
    QTest::keyClicks(editor.tbEdit(), typed);
    // One Ok is queued for each expected message; the refused rows raise two messages in turn.
    for (int i = 0; i < messages.size(); ++i)
        w.prompts.answer(Prompter::Ok);
    QTest::mouseClick(editor.cmdDoAdd(), Qt::LeftButton);
    QCOMPARE(w.prompts.texts(), messages);
    // Any message means the add was refused, and the editor stays in Add mode for another try.
    QCOMPARE(editor.myMode(), int(messages.isEmpty() ? frmDistricts::Idle : frmDistricts::Add));
    if (!row.isEmpty())
        QVERIFY(districtRows(editor.lvDistricts()).contains(row));
    QCOMPARE(w.readLines(w.project.SuppName(w.project.iSuppRange())), supp);
}

// With the volume in the district column, only cells that exactly equal "Newtown,5b" are replaced,
// so the lower-case cell stays and the count is 2. When the volume has its own column, the cells
// hold the name alone, none equal "name,code", and only the list changes. Refused rows keep mode
// 1, which is Edit.
void TestListEditors::districtOk_data()
{
    QTest::addColumn<bool>("volInDist");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("supp");
    QTest::addColumn<int>("mode");
    const QString question =
        QStringLiteral("Would you like me to replace all entries using District Newtown,5b with Newtown,6c");
    QTest::newRow("volume in the district column: exact cells replaced")
        << true << "Newtown,6c" << QStringList{"Newtown,5b", "newtown,5b", "Newtown,5b"}
        << QStringList{question, "2 Entries changed"} << QStringList{"Newtown,6c", "newtown,5b", "Newtown,6c"}
        << QStringList{"Newtown,6c"} << 0;
    QTest::newRow("volume in its own column: no cell equals name,code")
        << false << "Newtown,6c" << QStringList{"Newtown", "Newtown"}
        << QStringList{question, "No entries found"} << QStringList{"Newtown", "Newtown"}
        << QStringList{"Newtown,6c"} << 0;
    QTest::newRow("refused text: old district kept")
        << true << "Newtown,0c" << QStringList{"Newtown,5b"}
        << QStringList{"Volume Number must be in the range 1-99", "Invalid District\r\nMust be - name,code"}
        << QStringList{"Newtown,5b"} << QStringList{"Newtown,5b"} << 1;
    QTest::newRow("case-only change: already there, old kept")
        << true << "NEWTOWN,5B" << QStringList{"Newtown,5b"} << QStringList{"The new District already exists"}
        << QStringList{"Newtown,5b"} << QStringList{"Newtown,5b"} << 1;
    QTest::newRow("another listed district: old kept")
        << true << "Leeds,9b" << QStringList{"Newtown,5b"} << QStringList{"The new District already exists"}
        << QStringList{"Newtown,5b"} << QStringList{"Newtown,5b"} << 1;
}

void TestListEditors::districtOk()
{
    QFETCH(bool, volInDist);
    QFETCH(QString, typed);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, after);
    QFETCH(QStringList, supp);
    QFETCH(int, mode);
    EditorWorld w;
    // The volume setting is applied before the district list is read and the grid is filled.
    w.project.setVolInDist(volInDist);
    Districts list(w.project);
    QVERIFY(list.Read_Districts());
    w.column(w.t.colDistrict, cells);
    w.work->SaveGridToWork();
    w.monitor->DataSaved();
    frmDistricts editor(list, w.t, &w.host);
    editor.show();
    clickRow(editor.lvDistricts(), QStringLiteral("Newtown"));
    QTest::mouseClick(editor.cmdDoAdd(), Qt::LeftButton);
    QCOMPARE(editor.myMode(), int(frmDistricts::Edit));
    // myDist holds the district being edited, in the name,code form shown in the box.
    QCOMPARE(editor.myDist(), QStringLiteral("Newtown,5b"));
    QVERIFY(!editor.cmdDoAdd()->isEnabled());
    retype(editor.tbEdit(), typed);
    // The replace question needs a Yes and its count message an Ok; every other message takes a
    // single Ok.
    if (messages.size() == 2 && messages.first().startsWith(QLatin1String("Would")))
        w.prompts.answer(Prompter::Yes).answer(Prompter::Ok);
    else
        for (int i = 0; i < messages.size(); ++i)
            w.prompts.answer(Prompter::Ok);
    QTest::mouseClick(editor.cmdDoAdd(), Qt::LeftButton);
    QCOMPARE(w.prompts.texts(), messages);
    QCOMPARE(editor.myMode(), mode);
    QStringList now;
    for (int r = 2; r < 2 + cells.size(); ++r)
        now.append(w.grid.TextMatrix(r, w.t.colDistrict));
    QCOMPARE(now, after);
    QCOMPARE(w.readLines(w.project.SuppName(w.project.iSuppRange())), supp);
    // The old district is still known exactly when the supplementary file still holds it, so the
    // list and the file agree after every outcome.
    QCOMPARE(list.TestForDistrict(QStringLiteral("Newtown,5b")), supp.contains(QStringLiteral("Newtown,5b")));
    // AnyChange is true only when a cell actually changed.
    QCOMPARE(w.monitor->AnyChange(), now != cells);
    QCOMPARE(w.storedRows(), w.gridRows());
}

void TestListEditors::districtEditablesFirst()
{
    EditorWorld w;
    Districts list(w.project);
    QVERIFY(list.Read_Districts());
    frmDistricts editor(list, w.t, &w.host);
    editor.show();
    // Viewing by name is the default, and choosing the editables-first view unchecks it. Newtown,
    // the one editable district, then heads the list.
    QVERIFY(editor.mnuViewByName()->isChecked());
    editor.mnuEditsFirst()->trigger();
    QVERIFY(editor.mnuEditsFirst()->isChecked());
    QVERIFY(!editor.mnuViewByName()->isChecked());
    QCOMPARE(editor.lvDistricts()->topLevelItem(0)->text(0), QStringLiteral("Newtown"));
    QTest::mouseClick(editor.cmdAddNew(), Qt::LeftButton);
    QTest::keyClicks(editor.tbEdit(), QStringLiteral("Aston,1a"));
    // The newly added district joins the editable group at the top. The test checks this through
    // the "*" in column 2 of the first two rows.
    QTest::mouseClick(editor.cmdDoAdd(), Qt::LeftButton);
    QStringList top;
    for (int i = 0; i < 2; ++i)
        top.append(editor.lvDistricts()->topLevelItem(i)->text(2));
    QCOMPARE(top, QStringList({"*", "*"}));
}

// The editor's check judges the typed text alone: a row of the grid excepted from district checks, or the
// grid row's own volume, has no say.
void TestListEditors::districtCheckIgnoresGridRow()
{
    EditorWorld w;
    Districts list(w.project);
    QVERIFY(list.Read_Districts());
    // The grid context marks the current row as excepted from validation and gives it its own
    // volume column and code.
    StandInListGridContext grid;
    grid.validated = false; // the current row carries the "do not validate" mark
    grid.volumeColumn = 4;
    grid.volumeCode = QStringLiteral("12");
    list.setGridContext(&grid);
    QString message;
    // The same bad volume is refused here with the shorter message, while the editor's prompt
    // reads "must be in the range 1-99".
    QVERIFY(!list.ValidateDistrictText(QStringLiteral("Upton,0c"), false, false, message));
    QCOMPARE(message, QStringLiteral("Volume Number must be 1-99"));
    QVERIFY(list.ValidateDistrictText(QStringLiteral("Upton,7c"), false, false, message));
    QVERIFY(list.ValidateDistrict(QStringLiteral("Upton,0c"), false)); // the grid's check honours the mark
}

QUILLO_TEST_CLASS(TestListEditors)
#include "tst_ListEditors.moc"
