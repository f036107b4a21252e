/*
 * Tests font choices, the pick-list row count, the forename and district list editors opened from
 * the Edit menu, and the Help menu, through the main window. Tests start either a MainWindowWorld
 * or a ListWorld. A ListWorld adds a data folder holding a forename file, a district list and
 * supplementary district files, and hands readers for them to the window. Each test queues
 * answers, triggers menu items by object name, then checks fonts, project settings, editor
 * windows, list files and the saved batch. While an editor is open it hides the main window;
 * closing it brings the main window back, with its cursor position, and a +CREDIT row in the batch
 * makes the window refuse both editors.
 */
#include "Choose_Font.h"
#include "DataEntryGlobals.h"
#include "Districts.h"
#include "EditTestSupport.h"
#include "EntryTextBox.h"
#include "Forenames.h"
#include "HelpFile.h"
#include "ModalWindows.h"
#include "Recent_files.h"
#include "TestRegistry.h"
#include "WindowLog.h"
#include "clsVorsel.h"
#include "frmAbout.h"
#include "frmDistricts.h"
#include "frmForenames.h"
#include "mdINIBas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace EditTest;

// Fonts, pick-list rows, the list editors opened from the Edit menu, and the Help menu, through the window.
class TestFontsAndEditors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void changeFont_data();
    void changeFont();
    void changeFontCancelled();
    void pickListFont();
    void pickRows_data();
    void pickRows();
    void pickRowsReachTheSettingsFile();
    void forenameEditorRoundTrip();
    void windowsComeBackWhenAnEditorCloses_data();
    void windowsComeBackWhenAnEditorCloses();
    void editorsRefusedWithACreditRow();
    void districtChangeReachesTheSavedBatch();
    void help();
    void aboutShowsTheProgramIcon();
    void fullPathsOnTheFileMenu();
};

namespace {

// The third field holds a district with its volume. Rows one and three share "Newtown,5b", which
// is why a district edit reports two entries changed.
const QList<QStringList> kRows = {
    {"ADAMS", "John", "Newtown,5b", "", "12"},
    {"BAKER", "Mary", "Lewes,2b", "", "13"},
    {"CLARK", "Ann", "Newtown,5b", "", "14"},
};

// Records the window each help request is made for, instead of opening any help.
class RecordingHelp : public HelpFile
{
public:
    void ShowHelpFile(QWidget* window) override { shownFor.append(window); }
    QList<QWidget*> shownFor;
};

// A window world with a data folder holding a forename list and a district list.
struct ListWorld : MainWindowWorld
{
    ListWorld()
    {
        // Settings are cleared before setup so values from an earlier test do not carry over.
        ResetINI();
        files = platform.dir() + QStringLiteral("/Files");
        QDir().mkpath(files);
        project.setFilesPath(files);
        // Setup finds the supplementary district files; it also loads the (missing) settings file's
        // defaults, so the world's header and options are put back afterwards.
        project.Setup();
        project.setSavePath(platform.dir() + QStringLiteral("/out"));
        project.setSaveAsCodePage(Project::ConstantRolvane);
        project.setInputCodePage(Project::ConstantRolvane);
        project.setRowNumbering(QStringLiteral("0"));
        project.setSurnameCase(QStringLiteral("U"));
        project.setKVXLetter(QStringLiteral("B"));
        project.setiYear(1900);
        project.setQtr(1);
        project.setSourceType(1);
        project.setSourceRef(QStringLiteral("F12R3"));
        project.setPage(QStringLiteral("12"));
        project.setPageLetter(QStringLiteral("S"));
        project.setWrongPageletter(true);
        project.setivnf(1);
        project.setBatchnumber(105);
        project.setTranscriber(QStringLiteral("A Transcriber"));
        project.setSyndicate(QStringLiteral("Northshire"));
        project.setBatchStarted(QDateTime(QDate(2024, 1, 5), QTime(9, 0)));
        // The batch name is built from the header values set just above.
        project.setBatchName(project.BuildBatchName());
        write(Forenames::NameFileName, " Names\r\n\r\n@John\r\n\r\nAnn\r\n\r\nMary\r\n");
        QFile::copy(QStringLiteral(QUILLO_TEST_DATA_DIR "/lists/Quillo_Districts.txt"),
                    files + QStringLiteral("/Quillo_Districts.txt"));
        // Every supplementary range gets an empty file first; the file for the project's current
        // range then holds the one Newtown entry.
        for (int range = 1; range <= Project::SuppCount; ++range)
            write(project.SuppName(range), "");
        write(project.SuppName(project.iSuppRange()), "Newtown,5b\r\n");
    }
    // Clearing the settings again keeps this world's values out of the next test.
    ~ListWorld() { ResetINI(); }
    // Reads the forename and district lists from the data folder and hands them to the main window.
    bool joinLists()
    {
        names = std::make_unique<Forenames>(project);
        districts = std::make_unique<Districts>(project);
        if (!districts->Read_Districts())
            return false;
        form->setForenames(names.get());
        form->setDistricts(districts.get());
        return true;
    }
    // A file that cannot be opened is skipped without any report.
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(files + QLatin1Char('/') + name);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    // Returns an empty array when the file cannot be opened.
    QByteArray read(const QString& name) const
    {
        QFile f(files + QLatin1Char('/') + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString files;
    std::unique_ptr<Forenames> names;
    std::unique_ptr<Districts> districts;
};

} // namespace

void TestFontsAndEditors::changeFont_data()
{
    // grid is the size stored for the grid, and boxes is the size for the entry boxes, two points
    // larger. For example, 11.5 is stored as 12, giving boxes of 14, while 10.5 is stored as 10.
    QTest::addColumn<double>("chosen");
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("boxes");
    QTest::newRow("10 points: boxes 12") << 10.0 << 10 << 12;
    QTest::newRow("10.5 stored as 10") << 10.5 << 10 << 12;
    QTest::newRow("11.5 stored as 12") << 11.5 << 12 << 14;
}

void TestFontsAndEditors::changeFont()
{
    QFETCH(double, chosen);
    QFETCH(int, grid);
    QFETCH(int, boxes);
    MainWindowWorld w;
    QVERIFY(w.start(kRows));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(chosen);
    font.setItalic(true);
    // Navy, with blue 128, is stored below as 0x800000: blue in the high byte and red in the low
    // byte.
    w.prompts.answerFont(font, QColor(0, 0, 128));
    trigger(w, "mnuChangeFont");
    QCOMPARE(w.form->fgInput().Font().pointSize(), grid);
    QVERIFY(w.form->fgInput().Font().italic());
    // All three entry boxes take the chosen family at the larger size.
    for (EntryTextBox* box : {w.form->rtb1(), w.form->tbForeName(), w.form->tbDistrict()}) {
        QCOMPARE(box->font().pointSize(), boxes);
        QCOMPARE(box->font().family(), QStringLiteral("DejaVu Sans"));
    }
    QCOMPARE(w.project.FontSize(), grid);
    QCOMPARE(w.project.fontname(), QStringLiteral("DejaVu Sans"));
    QVERIFY(w.project.FontItal());
    QCOMPARE(w.project.FontColour(), 0x800000);
}

void TestFontsAndEditors::changeFontCancelled()
{
    MainWindowWorld w;
    QVERIFY(w.start(kRows));
    const QFont grid = w.form->fgInput().Font();
    const QFont box = w.form->rtb1()->font();
    const int size = w.project.FontSize();
    // A cancelled font dialog leaves the grid, the boxes and the stored size as they were, and
    // puts the focus back in the first entry box.
    w.prompts.cancelFont();
    trigger(w, "mnuChangeFont");
    QCOMPARE(w.form->fgInput().Font(), grid);
    QCOMPARE(w.form->rtb1()->font(), box);
    QCOMPARE(w.project.FontSize(), size);
    QCOMPARE(w.focus(), w.form->rtb1());
}

void TestFontsAndEditors::pickListFont()
{
    MainWindowWorld w;
    QVERIFY(w.start(kRows));
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSizeF(9.5);
    font.setBold(true);
    w.prompts.answerFont(font);
    trigger(w, "mnuChangePickFont");
    QCOMPARE(w.project.Pfontname(), QStringLiteral("DejaVu Serif"));
    // A size of 9.5 is stored for the pick list as 10.
    QCOMPARE(w.project.PFontSize(), 10);
    QVERIFY(w.project.PFontBold());
    w.prompts.cancelFont();
    trigger(w, "mnuChangePickFont");
    QCOMPARE(w.project.PFontSize(), 10);
    QCOMPARE(w.focus(), w.form->rtb1()); // the focus goes back after a Cancel too
}

void TestFontsAndEditors::pickRows_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("rows");
    // Values of zero, negative, above 999 or beyond 65535 are all refused with the same range
    // message, and the row count stays 9.
    for (const char* outside : {"0", "1000", "-5", "70000"})
        QTest::newRow(outside) << outside << "The value must be in the range 1 to 999" << 9;
    QTest::newRow("abc") << "abc"
                         << "Sorry - it must be a number" << 9;
    QTest::newRow("1") << "1" << QString() << 1;
    QTest::newRow("999") << "999" << QString() << 999;
    // A decimal answer is accepted and truncated to its whole part, so 12.5 becomes 12.
    QTest::newRow("12.5") << "12.5" << QString() << 12;
    // A null answer stands for a cancelled input box.
    QTest::newRow("Cancel") << QString() << QString() << 9;
}

void TestFontsAndEditors::pickRows()
{
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QFETCH(int, rows);
    MainWindowWorld w;
    w.project.setPickRows(9);
    // The item is enabled only after ShowOptionChecks has seen a pick list switched on.
    w.project.setForePick(true); // the item is enabled while a pick list is on
    w.form->ShowOptionChecks();
    QVERIFY(w.form->menuItem(QStringLiteral("mnuChangePickRows"))->isEnabled());
    QVERIFY(w.start(kRows));
    if (answer.isNull())
        w.prompts.cancelInput();
    else
        w.prompts.answerInput(answer);
    if (!message.isEmpty())
        w.prompts.answer(Prompter::Ok);
    trigger(w, "mnuChangePickRows");
    QVERIFY(!w.prompts.prompts().isEmpty());
    // The first prompt is always the input box. Any later text is the single refusal message.
    QCOMPARE(w.prompts.prompts().at(0).text, PickRowsPrompt);
    QCOMPARE(w.prompts.prompts().at(0).title, QStringLiteral("Quillo"));
    QCOMPARE(w.prompts.texts().mid(1), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(w.project.PickRows(), rows);
}

void TestFontsAndEditors::pickRowsReachTheSettingsFile()
{
    ListWorld w;
    // Turning on the district pick list enables the item here, where pickRows used the forename
    // pick list.
    w.project.setDistPick(true);
    w.form->ShowOptionChecks();
    QVERIFY(w.start(kRows));
    w.prompts.answerInput(QStringLiteral("12.5"));
    trigger(w, "mnuChangePickRows");
    // The orderly end of the program writes the settings file.
    w.project.SetRegistryValues();
    const QString ini = w.platform.dir() + QStringLiteral("/Quilloini.txt");
    QVERIFY(SaveiniFile(ini));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The value written is the whole number 12, on a line ending in the file's CRLF.
    QVERIFY(file.readAll().contains("\nPickRows=12\r"));
}

void TestFontsAndEditors::forenameEditorRoundTrip()
{
    ListWorld w;
    Forenames names(w.project);
    w.form->setForenames(&names);
    QVERIFY(w.start(kRows));
    // The cursor is placed at row 3, column 2 so the return to that cell can be checked when the
    // editor closes.
    w.moveTo(3, 2);
    trigger(w, "mnuEditForenames");
    frmForenames* editor = w.form->ForenameEditor();
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QVERIFY(!w.form->isVisible());
    // While the editor is open the main window is hidden and unhooked; both come back when it
    // exits.
    QVERIFY(!w.form->Hooked());
    QTest::mouseClick(editor->cmdAddNew(), Qt::LeftButton);
    QTest::keyClicks(editor->tbEdit(), QStringLiteral("Zoe"));
    QTest::mouseClick(editor->cmdDoAdd(), Qt::LeftButton);
    QVERIFY(w.read(Forenames::NameFileName).contains("Zoe")); // in the file at once
    QTest::mouseClick(editor->cmdExit(), Qt::LeftButton);
    QVERIFY(!w.form->ForenameEditor());
    QVERIFY(w.form->isVisible());
    QVERIFY(w.form->Hooked());
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    // The cursor globals return to the cell left before the editor opened, and the forename box is
    // shown again.
    QCOMPARE(lCurRow, 3);
    QCOMPARE(iCurCol, 2);
    QVERIFY(!w.form->tbForeName()->isHidden());
}

// An editor hides the main window while it is open. When it closes, the windows still on screen come back
// above the main window in their order (a viewer, then the tools it owns); the closing editor is not shown
// again on its way out.
void TestFontsAndEditors::windowsComeBackWhenAnEditorCloses_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("editor");
    QTest::newRow("forenames") << QStringLiteral("mnuEditForenames") << QStringLiteral("frmForenames");
    QTest::newRow("districts") << QStringLiteral("mnuEditDistricts") << QStringLiteral("frmDistricts");
}

void TestFontsAndEditors::windowsComeBackWhenAnEditorCloses()
{
    QFETCH(QString, item);
    QFETCH(QString, editor);
    ListWorld w;
    QVERIFY(w.joinLists());
    QVERIFY(w.start(kRows));
    // A dialog owned by the main window, with a tool window owned by that dialog, stands for the
    // windows the main window must bring back.
    QWidget viewer(w.form.get(), Qt::Dialog);
    viewer.setObjectName(QStringLiteral("viewer"));
    QWidget tools(&viewer, Qt::Tool);
    tools.setObjectName(QStringLiteral("tools"));
    viewer.show();
    tools.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tools));
    trigger(w, item.toLatin1().constData());
    QWidget* window = editor == QLatin1String("frmForenames")
                          ? static_cast<QWidget*>(w.form->ForenameEditor())
                          : w.form->DistrictEditor();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->objectName(), editor);
    QVERIFY(!w.form->isVisible());

    // The log captures window events only from here on, so it shows just what closing the editor
    // brings back.
    WindowLog log;
    QVERIFY(window->close());
    QVERIFY(w.form->isVisible());
    QVERIFY(!w.form->ForenameEditor() && !w.form->DistrictEditor());
    QCOMPARE(log.of(QStringLiteral("shown")),
             (QStringList{QStringLiteral("Form1 shown"), QStringLiteral("viewer shown quietly"),
                          QStringLiteral("tools shown quietly")}));
    // Activation happens through the event loop, so QTRY_COMPARE waits for the main window to
    // become active.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w.form.get()));
}

void TestFontsAndEditors::editorsRefusedWithACreditRow()
{
    ListWorld w;
    QVERIFY(w.joinLists());
    // The credit row is placed between two data rows, making it row 3 as the messages expect.
    QVERIFY(w.start({kRows[0], {"+CREDIT,A Helper,a@example.org,Thanks"}, kRows[1]}));
    // One Ok for each refused editor.
    w.prompts.answer(Prompter::Ok).answer(Prompter::Ok);
    trigger(w, "mnuEditDistricts");
    trigger(w, "mnuEditForenames");
    QCOMPARE(w.prompts.prompts().size(), 2);
    for (const auto& p : w.prompts.prompts()) {
        QVERIFY(p.text.startsWith(QLatin1String("There is a +Credit entry at row 3")));
        QVERIFY(
            p.text.endsWith(QLatin1String("The requested action cannot happen until this entry is removed")));
    }
    QVERIFY(!w.form->DistrictEditor());
    QVERIFY(!w.form->ForenameEditor());
    QVERIFY(w.form->isVisible());
}

void TestFontsAndEditors::districtChangeReachesTheSavedBatch()
{
    ListWorld w;
    w.project.setVolInDist(true);
    Districts districts(w.project);
    QVERIFY(districts.Read_Districts());
    w.form->setDistricts(&districts);
    QVERIFY(w.start(kRows));
    trigger(w, "mnuEditDistricts");
    frmDistricts* editor = w.form->DistrictEditor();
    QVERIFY(editor);
    QVERIFY(!w.form->isVisible());
    QTreeWidget* list = editor->lvDistricts();
    QTreeWidgetItem* row = list->findItems(QStringLiteral("Newtown"), Qt::MatchExactly).value(0);
    QVERIFY(row);
    // Scrolling first makes sure the row's rectangle is on screen before it is clicked.
    list->scrollToItem(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
    QTest::mouseClick(editor->cmdDoAdd(), Qt::LeftButton);
    editor->tbEdit()->selectAll();
    QTest::keyClicks(editor->tbEdit(), QStringLiteral("Newtown,6c"));
    // Yes to changing every row using the old entry, then Ok to the count report.
    w.prompts.answer(Prompter::Yes).answer(Prompter::Ok);
    QTest::mouseClick(editor->cmdDoAdd(), Qt::LeftButton);
    // Rows one and three both held "Newtown,5b", so two entries change.
    QCOMPARE(w.prompts.texts().last(), QStringLiteral("2 Entries changed"));
    QTest::mouseClick(editor->cmdExit(), Qt::LeftButton);
    QVERIFY(w.form->isVisible());
    QCOMPARE(w.cell(2, 3), QStringLiteral("Newtown,6c"));
    // The stored rows match the grid after the change, and the batch counts as changed.
    QCOMPARE(storedRows(w), gridRows(w));
    QVERIFY(w.monitor->AnyChange());
    QVERIFY(w.t.SaveData(false, -10, QString()));
    QFile saved(w.project.SavePath() + QLatin1Char('/') + w.project.BatchName());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    QVERIFY(text.contains("6c"));
    // The saved batch holds only the new volume.
    QVERIFY(!text.contains("5b"));
}

void TestFontsAndEditors::help()
{
    MainWindowWorld w;
    QVERIFY(w.start(kRows));
    RecordingHelp helpFile;
    w.form->setHelpFile(&helpFile);
    trigger(w, "mnuQuilloHelp");
    QCOMPARE(helpFile.shownFor, QList<QWidget*>{w.form.get()});
    QString version;
    // The About window is modal, so the driver inspects it while it is open and reads the version
    // label.
    setModalDriver([&](QDialog& d) {
        QVERIFY(d.windowTitle().contains(QLatin1String("Quillo")));
        version = d.findChild<QLabel*>(QStringLiteral("lblVersion"))->text();
    });
    trigger(w, "mnuAbout");
    // Clearing the driver stops later modal windows from running a lambda that captures this
    // test's locals.
    setModalDriver({});
    QCOMPARE(version, QStringLiteral("Version ") + QLatin1String(QUILLO_VERSION));
}

// Without an icon file of the installation's own, the About window shows the program's icon.
void TestFontsAndEditors::aboutShowsTheProgramIcon()
{
    MainWindowWorld w;
    QVERIFY(w.start(kRows));
    QVERIFY(w.project.IconPath().isEmpty());
    QPixmap drawn(32, 32);
    drawn.fill(Qt::red);
    // A solid red icon makes it possible to tell from the centre pixel which icon the About window
    // shows.
    QApplication::setWindowIcon(QIcon(drawn));
    QImage shown;
    setModalDriver(
        [&](QDialog& d) { shown = d.findChild<QLabel*>(QStringLiteral("picIcon"))->pixmap().toImage(); });
    trigger(w, "mnuAbout");
    setModalDriver({});
    // The application icon is reset so later tests do not see the red one.
    QApplication::setWindowIcon(QIcon());
    QVERIFY(!shown.isNull());
    QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
}

// "Show full pathnames on File menu" rewrites the recent-file captions at once.
void TestFontsAndEditors::fullPathsOnTheFileMenu()
{
    ListWorld w;
    Districts districts(w.project);
    Recent_files recent(w.project);
    clsVorsel vorsel(w.project);
    // The window gets this test's own recent-file list, so the entry proposed below is the one
    // behind mnurecent1.
    w.form->setFileServices(recent, districts, vorsel);
    QVERIFY(w.start(kRows));
    const QString path = w.project.SavePath() + QStringLiteral("/1900B1S0012.KVX");
    recent.Propose(path);
    QAction* first = w.form->menuItem(QStringLiteral("mnurecent1"));
    const QString before = first->text();
    trigger(w, "mnuShowFullPath");
    QVERIFY(first->text() != before);
    // Only the full-path caption holds the /out/ save folder set by ListWorld.
    QCOMPARE(first->text().contains(QLatin1String("/out/")), w.project.ShowFullPath());
}

QUILLO_TEST_CLASS(TestFontsAndEditors)
#include "tst_FontsAndEditors.moc"
