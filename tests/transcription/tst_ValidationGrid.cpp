#include "AppServices.h"
#include "Change_Monitor.h"
#include "DataEntryGlobals.h"
#include "Fakes.h"
#include "GridControl.h"
#include "MainWindowServices.h"
#include "Project.h"
#include "ScriptedPrompter.h"
#include "ShowStatus.h"
#include "StandInListServices.h"
#include "TestRegistry.h"
#include "Transcription.h"
#include "ValidationExceptions.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>

namespace {

// A batch in a grid of its own, with scripted prompts, a recording status bar, stand-in lists and a
// counting beep. Deaths 1970 lay out Surname, Forenames, DoB, District, Vol, Page.
struct World
{
    // Globals are installed before the Transcription is built, and the project is fully set (page
    // 12, letter S, volume format 1, district and page checks on, save path in the fake folder)
    // before SetupInputGrid lays out columns for the event and year; AddLine1 fills row 1, so data
    // rows start at 2.
    explicit World(const QString& event = QStringLiteral("D"), int year = 1970, int quarter = 1)
    {
        setLists(&lists);
        setShowStatus(&status);
        setAppServices(&services);
        services.beep = true;
        lists.useProject(&project);
        project.setKVXLetter(event);
        project.setiYear(year);
        project.setQtr(quarter);
        project.setPage(QStringLiteral("12"));
        project.setPageLetter(QStringLiteral("S"));
        project.setivnf(1);
        project.setDistValidate(true);
        project.setPageValidate(true);
        project.setSavePath(platform.dir());
        t = std::make_unique<Transcription>(project);
        t->SetupInputGrid();
        t->AddLine1();
    }
    // The Transcription is destroyed first so it is gone before the services it was built with are
    // unregistered.
    ~World()
    {
        t.reset();
        setLists(nullptr);
        setShowStatus(nullptr);
        setAppServices(nullptr);
    }

    GridControl& grid() { return t->grid(); }
    StandInMainWindowServices& window() { return static_cast<StandInMainWindowServices&>(t->Frm()); }

    // Writes the cells of a data row from column 1, adding rows as needed.
    void row(int r, const QStringList& cells)
    {
        // Column 0 holds the row label that tests read back through TextMatrix(r, 0), so cells
        // start at column 1.
        while (grid().Rows() <= r)
            t->AddRow();
        for (int c = 0; c < cells.size(); ++c)
            grid().setTextMatrix(r, c + 1, cells.at(c));
    }
    void editing(int r, int c)
    {
        // Keeps the globals lCurRow and iCurCol in step with the grid's row and column, so code
        // reading either sees the same editing cell.
        lCurRow = r;
        iCurCol = c;
        grid().setRow(r);
        grid().setCol(c);
    }
    // ValidateBox takes column before row; quiet true returns the finding in message instead of
    // showing it.
    int validate(int c, int r, bool quiet, QString& message) { return t->ValidateBox(c, r, quiet, message); }

    // The fake platform supplies the save folder and the beep count, and the scripted prompter
    // records every text while handing out queued answers.
    FakePlatform platform;
    ScriptedPrompter prompts;
    StandInListServices lists;
    StandInStatus status;
    StandInAppServices services;
    Project project;
    std::unique_ptr<Transcription> t;
};

} // namespace

class TestValidationGrid : public QObject
{
    Q_OBJECT

private slots:
    // With quiet false a warning goes to the status bar and message keeps its old text; with quiet
    // true it comes back in message and the status bar stays empty. A warning also clears an
    // Invalid flag set beforehand.
    void warningIsShownOrReturned()
    {
        World w;
        QCOMPARE(w.t->colDoB, 3);
        w.row(2, {QStringLiteral("SMITH"), QStringLiteral("John"), QStringLiteral("12 MAY 1905")});
        QString message = QStringLiteral("before");
        w.project.setInvalid(true);
        QCOMPARE(w.validate(3, 2, false, message), 1);
        QCOMPARE(message, QStringLiteral("before"));
        QCOMPARE(w.status.message, QStringLiteral("Invalid DoB"));
        QCOMPARE(w.status.kind, StandInStatus::Warning);
        QVERIFY(!w.project.Invalid());

        QCOMPARE(w.validate(3, 2, true, message), 1);
        QCOMPARE(message, QStringLiteral("Invalid DoB"));
        QVERIFY(w.status.message.isEmpty());
    }

    void invalidBeatsWarning()
    {
        World w;
        // The date of birth rule refuses it (a warning) and the bracket check refuses it too (invalid).
        w.row(2, {QStringLiteral("SMITH"), QStringLiteral("John"), QStringLiteral("12 MAY (1905")});
        QString message;
        // Both checks fire on "12 MAY (1905"; the bracket error wins, so the result is 2, the
        // project is flagged and the status kind is Error.
        QCOMPARE(w.validate(3, 2, true, message), 2);
        QVERIFY(w.project.Invalid());
        QCOMPARE(w.status.message, QStringLiteral("Unmatched Brackets"));
        QCOMPARE(w.status.kind, StandInStatus::Error);

        // A surname the surname check refuses is invalid, not a warning.
        w.row(3, {QStringLiteral("SMITH+JONES")});
        QCOMPARE(w.validate(1, 3, true, message), 2);
        QCOMPARE(w.status.message, QStringLiteral("Invalid Surname: + Must be 1st char"));

        // A valid cell afterwards clears the flag again.
        w.row(4, {QStringLiteral("SMYTH"), QStringLiteral("Ann"), QStringLiteral("12 MY 1905")});
        // "12 MY 1905" finds nothing, returns 3 and clears the flag set by the earlier rows.
        QCOMPARE(w.validate(3, 4, true, message), 3);
        QVERIFY(!w.project.Invalid());
    }

    void districtAndVolume()
    {
        World w;
        QString message;
        w.row(2, {QStringLiteral("SMITH"), QStringLiteral("John"), QString(), QStringLiteral("HACKNEY"),
                  QStringLiteral("1B")});
        // The district box hidden: no check at all.
        w.lists.districtBox.validateResult = false;
        // A refusal from the district list counts only while the district box is visible: hidden
        // gives 3, visible gives 2.
        QCOMPARE(w.validate(4, 2, true, message), 3);
        w.lists.districtBox.box.visible = true;
        QCOMPARE(w.validate(4, 2, true, message), 2);
        w.lists.districtBox.box.visible = false;
        w.lists.districtBox.validateResult = true;

        // A "9z" volume in a "99" batch.
        w.project.setivnf(2);
        // After setivnf(2) the volume "1B" returns a warning (1) with the format message.
        QCOMPARE(w.validate(5, 2, true, message), 1);
        QCOMPARE(message, QStringLiteral("Incorrect Volume Number Format"));
        // A wildcard volume has no format to disagree with.
        w.grid().setTextMatrix(2, 5, QStringLiteral("1_"));
        message.clear();
        QCOMPARE(w.validate(5, 2, true, message), 3);
        QVERIFY(message.isEmpty());
        // No district: the volume is not looked at.
        w.grid().setTextMatrix(2, 4, QString());
        w.grid().setTextMatrix(2, 5, QStringLiteral("1B"));
        // With the district cleared, "1B" passes with 3 even though the format is still 2.
        QCOMPARE(w.validate(5, 2, true, message), 3);
    }

    void volumeOfAChangedCellAsksTheDistrictList()
    {
        World w;
        QString message;
        w.row(2, {QStringLiteral("SMITH"), QStringLiteral("John"), QString(), QStringLiteral("HACKNEY"),
                  QStringLiteral("1B")});
        w.lists.districtBox.validateResult = false;
        // An unchanged cell is not looked up again; a changed one is, and its refusal makes it invalid.
        w.t->changeMonitor().ClearChange();
        // The district list is set to refuse, yet an unchanged cell returns 3; after Changed the
        // same cell returns 2 and flags the project.
        QCOMPARE(w.validate(5, 2, true, message), 3);
        w.t->changeMonitor().Changed();
        QVERIFY(w.t->changeMonitor().CellChanged());
        QCOMPARE(w.validate(5, 2, true, message), 2);
        QVERIFY(w.project.Invalid());
    }

    void districtNumberColumn_data()
    {
        QTest::addColumn<QString>("district");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("listAccepts");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        // An odd character in the number is a warning (1) while the list accepts; a refusing list
        // gives 2 whatever the number; an empty district skips the lookup and gives 3 even when
        // the list would refuse.
        QTest::newRow("good") << "HACKNEY"
                              << "12a" << true << 3 << "";
        QTest::newRow("odd character") << "HACKNEY"
                                       << "1/2" << true << 1 << "Unusual char in districtnum";
        QTest::newRow("district refused") << "HACKNEY"
                                          << "12" << false << 2 << "Invalid District name or Vol Code";
        QTest::newRow("refused district beats the number")
            << "HACKNEY"
            << "1/2" << false << 2 << "Invalid District name or Vol Code";
        QTest::newRow("no district to look up") << ""
                                                << "12" << false << 3 << "";
    }
    void districtNumberColumn()
    {
        QFETCH(QString, district);
        QFETCH(QString, number);
        QFETCH(bool, listAccepts);
        // Births for 1995 with quarter 0 place the district number in column 5, after surname,
        // forenames, mother and district.
        World w(QStringLiteral("B"), 1995, 0);
        QCOMPARE(w.t->colDistNum, 5);
        w.row(2,
              {QStringLiteral("SMITH"), QStringLiteral("John"), QStringLiteral("JONES"), district, number});
        w.lists.districtBox.validateResult = listAccepts;
        QString message;
        QTEST(w.validate(5, 2, true, message), "result");
        QTEST(message, "message");
    }

    void forenameRefusedByItsBox()
    {
        World w;
        w.row(2, {QStringLiteral("SMITH"), QStringLiteral("Jxhn")});
        w.lists.forenameBox.validateResult = false;
        QString message;
        // A refusing forename box makes the cell invalid with "Invalid Forename" and leaves the
        // box visible.
        QCOMPARE(w.validate(2, 2, true, message), 2);
        QCOMPARE(message, QStringLiteral("Invalid Forename"));
        QVERIFY(w.lists.forenameBox.box.visible);
    }

    void unknownColumnCountsAsValid()
    {
        World w;
        // Column 9 lies beyond this layout; its prompt needs a queued Ok, and the result is still
        // 3.
        w.prompts.answer(Prompter::Ok);
        QString message;
        QCOMPARE(w.validate(9, 2, true, message), 3);
        QCOMPARE(w.prompts.texts().value(0), QStringLiteral("Unknown Col 9 in Validatebox"));
    }

    void otherRowsAreCheckedAsThemselves()
    {
        // The cursor stands on a comment row while a save checks another row: the other row's wildcards and
        // "?" are still checked.
        World w;
        w.row(2, {QStringLiteral("#COMMENT about the page")});
        w.row(3, {QStringLiteral("SMITH"), QStringLiteral("J?HN"), QString(), QString(), QString(),
                  QStringLiteral("1**")});
        w.editing(2, 1);
        w.prompts.setAcceptAllMessages(true);
        QString message;
        // Row 3's page "1**" returns 2 with the asterisk prompt even though the cursor stands on
        // the comment row 2.
        QCOMPARE(w.validate(6, 3, true, message), 2);
        QVERIFY(!w.prompts.prompts().isEmpty());
        QVERIFY(w.prompts.texts().first().startsWith(QStringLiteral("The asterisk wildcard")));
        // CheckQM takes text, quiet, row and column: "J?HN" checked quietly for row 3 column 2
        // fails because the ? is not alone.
        QVERIFY(!w.t->CheckQM(QStringLiteral("J?HN"), true, 3, 2));
        // The district column takes a "?" for the whole code, wherever the cursor is.
        QVERIFY(w.t->CheckQM(QStringLiteral("HACKNEY,?"), true, 3, w.t->colDistrict));
    }

    void pageMarkSkipsThePageCheck()
    {
        World w;
        w.row(2,
              {QStringLiteral("SMITH"), QString(), QString(), QString(), QString(), QStringLiteral("1**")});
        w.prompts.setAcceptAllMessages(true);
        // ValidatePage refuses "1**"; SetPageNotValidated(2) turns off the project's page check
        // and lets row 2 pass without a new prompt; SetPageValidated turns the check back on.
        QVERIFY(!w.t->ValidatePage(6, 2));
        const auto boxes = w.prompts.prompts().size();
        w.t->SetPageNotValidated(2);
        QVERIFY(!w.project.PageValidate());
        QVERIFY(w.t->ValidatePage(6, 2));
        QCOMPARE(w.prompts.prompts().size(), boxes);
        w.t->SetPageValidated(2);
        QVERIFY(w.project.PageValidate());
        QVERIFY(!w.t->ValidatePage(6, 2));
    }

    void pageOrderInTheGrid_data()
    {
        QTest::addColumn<QString>("above");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("inOrder");
        QTest::addColumn<QString>("stored");
        // The page break above sits in row 3 and the typed one in row 5; "+page," after 12B is
        // stored as +PAGE,13, a letter on the same number keeps order, 14 after 12 is out of
        // order, and any number follows a break without one.
        QTest::newRow("next") << "+PAGE,12"
                              << "+PAGE,13" << true << "+PAGE,13";
        QTest::newRow("same page letter") << "+PAGE,12"
                                          << "+PAGE,12A" << true << "+PAGE,12A";
        QTest::newRow("jump") << "+PAGE,12"
                              << "+PAGE,14" << false << "+PAGE,14";
        QTest::newRow("shorthand") << "+PAGE,12B"
                                   << "+page," << true << "+PAGE,13";
        QTest::newRow("after no number") << "+PAGE"
                                         << "+PAGE,40" << true << "+PAGE,40";
    }
    void pageOrderInTheGrid()
    {
        QFETCH(QString, above);
        QFETCH(QString, typed);
        QFETCH(bool, inOrder);
        World w;
        w.row(2, {QStringLiteral("ADAMS")});
        w.row(3, {above});
        w.row(4, {QStringLiteral("BROWN")});
        w.row(5, {typed, QStringLiteral("left over")});
        w.editing(5, 1);
        QString message;
        // Whatever the order the cell is kept with 3, and the second cell of the page-break row is
        // cleared.
        QCOMPARE(w.validate(1, 5, true, message), 3); // kept, reported again on saving
        QTEST(w.grid().TextMatrix(5, 1), "stored");
        QVERIFY(w.grid().TextMatrix(5, 2).isEmpty());
        if (inOrder) {
            QVERIFY(w.status.message.isEmpty());
        } else {
            QCOMPARE(w.status.message, QStringLiteral("Incorrect Page number"));
            QCOMPARE(w.status.kind, StandInStatus::Warning);
            QString refusal;
            // StartofPage refuses the out-of-order row, naming its row label from column 0.
            QVERIFY(!w.t->StartofPage(5, refusal));
            QCOMPARE(refusal, QStringLiteral("Row ") + w.grid().TextMatrix(5, 0).trimmed() +
                                  QStringLiteral(" Incorrect Page Number"));
        }
    }

    void pageBreakRefusals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal"); // on the status bar as an error and in the message argument
        QTest::addColumn<QString>("box");
        // For text refusals the row label is appended to the prefix; the 16-bit overflow row
        // raises only a box and leaves message empty.
        QTest::newRow("not a page break") << "SMITH"
                                          << "Invalid Entry, Row "
                                          << "";
        QTest::newRow("comma missing") << "+PAGE13"
                                       << "Invalid Format, Row "
                                       << "";
        QTest::newRow("shorthand left as typed") << "+PAGE,"
                                                 << "Invalid Format, Row "
                                                 << "";
        QTest::newRow("letter after the tag") << "+PAGEX"
                                              << "Invalid Format, Row "
                                              << "";
        QTest::newRow("page beyond 16 bits") << "+PAGE,40000"
                                             << ""
                                             << "Error in StartofPage Overflow";
    }
    void pageBreakRefusals()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        QFETCH(QString, box);
        World w;
        w.row(2, {QStringLiteral("ADAMS")});
        w.row(3, {text, QStringLiteral("kept")});
        // Only the overflow row raises a box, so an Ok is queued only then; pending() of 0 later
        // shows every queued answer was used.
        if (!box.isEmpty())
            w.prompts.answer(Prompter::Ok);
        QString message;
        QVERIFY(!w.t->StartofPage(3, message));
        if (refusal.isEmpty()) {
            QVERIFY(message.isEmpty());
        } else {
            QCOMPARE(message, refusal + w.grid().TextMatrix(3, 0));
            QCOMPARE(w.status.message, message);
            QCOMPARE(w.status.kind, StandInStatus::Error);
            QCOMPARE(w.grid().TextMatrix(3, 2), QStringLiteral("kept")); // a refused row is left alone
        }
        QCOMPARE(w.prompts.texts().value(0), box);
        QCOMPARE(w.prompts.pending(), 0);
    }

    void pageNumberBeyondSixteenBitsAbove()
    {
        // A page break below one whose number does not fit is refused without ending anything; the shorthand
        // has no number to count on.
        World w;
        w.row(2, {QStringLiteral("+PAGE,40000")});
        w.row(3, {QStringLiteral("+PAGE,")});
        int page = 0;
        QString letters;
        // The 40000 above cannot be read, so GetLastPageNumber fails and sets page to -1.
        QVERIFY(!w.t->GetLastPageNumber(page, letters, 2));
        QCOMPARE(page, -1);
        w.editing(3, 1);
        // Validating the shorthand raises two boxes, each answered Ok; the cell stays as typed
        // with result 3 and a page-number warning.
        w.prompts.answer(Prompter::Ok).answer(Prompter::Ok);
        QString message;
        QCOMPARE(w.validate(1, 3, true, message), 3);
        QCOMPARE(w.grid().TextMatrix(3, 1), QStringLiteral("+PAGE,"));
        QCOMPARE(w.status.message, QStringLiteral("Incorrect Page number"));
    }

    void firstPageBreakFollowsThePageLine()
    {
        World w;
        // A page number length of 4 pads the first page line to +PAGE,0012; the first break below
        // must follow 12, so 13 is accepted and 12 refused.
        w.project.setPageNumberLength(4);
        w.t->AddLine1();
        QCOMPARE(w.grid().TextMatrix(1, 1), QStringLiteral("+PAGE,0012"));
        w.row(2, {QStringLiteral("ADAMS")});
        w.row(3, {QStringLiteral("+PAGE,13")});
        QString refusal;
        QVERIFY(w.t->StartofPage(3, refusal));
        w.grid().setTextMatrix(3, 1, QStringLiteral("+PAGE,12"));
        QVERIFY(!w.t->StartofPage(3, refusal));
    }

    void shorthandWithoutPageNumberAbove()
    {
        World w;
        w.row(2, {QStringLiteral("+PAGE")});
        w.row(3, {QStringLiteral("+PAGE,")});
        w.editing(3, 1);
        w.prompts.answer(Prompter::Ok);
        QString message;
        // A bare +PAGE above makes the shorthand refused with a box and left as typed.
        QCOMPARE(w.validate(1, 3, true, message), 3);
        QCOMPARE(w.prompts.texts().value(0),
                 QStringLiteral(
                     "Cannot use this format when there are +PAGE lines in your file with no page number"));
        QCOMPARE(w.grid().TextMatrix(3, 1), QStringLiteral("+PAGE,"));
        QCOMPARE(w.status.message, QStringLiteral("Incorrect Page number"));
    }

    void pageBreakInRandomBatch()
    {
        World w;
        w.project.setRandomFile(true);
        w.row(2, {QStringLiteral("+PAGE,13")});
        QString refusal;
        // StartofPage accepts the row, but ValidateBox still returns 2 in a random file.
        QVERIFY(w.t->StartofPage(2, refusal));
        QString message;
        QCOMPARE(w.validate(1, 2, true, message), 2);
        QCOMPARE(w.status.message, QStringLiteral("+PAGE cannot appear in a Random file"));
    }

    void commentsAndTheories_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("status");
        // #COMMENT needs a bracket or blank after it: alone or glued it still returns 3 with a
        // status warning. #THEORY(0) returns 2, +BREAK passes, an unknown marker after + returns
        // 2, a later + in comment text fails the surname rule, and asterisks inside a comment
        // pass.
        QTest::newRow("comment") << "#COMMENT(faded page)" << 3 << "";
        QTest::newRow("hash blank") << "# faded" << 3 << "";
        QTest::newRow("comment alone") << "#COMMENT" << 3 << "Likely invalid #Comment";
        QTest::newRow("comment glued") << "#COMMENTfaded" << 3 << "Likely invalid #Comment";
        QTest::newRow("theory") << "#THEORY(12)" << 3 << "";
        QTest::newRow("theory zero") << "#THEORY(0) x" << 2 << "Invalid #THEORY";
        QTest::newRow("break") << "+BREAK" << 3 << "";
        QTest::newRow("bad marker") << "+XYZ" << 2 << "Invalid char after +";
        QTest::newRow("plus later") << "#COMMENT a+b" << 2 << "Invalid Surname: + Must be 1st char";
        QTest::newRow("wildcards in a comment") << "#COMMENT SM**TH" << 3 << "";
    }
    void commentsAndTheories()
    {
        QFETCH(QString, text);
        QFETCH(QString, status);
        World w;
        w.row(2, {text});
        w.editing(2, 1);
        QString message;
        QTEST(w.validate(1, 2, true, message), "result");
        QCOMPARE(w.status.message, status);
    }

    void lowerCaseSurnameIsRecased()
    {
        World w;
        w.project.setSurnameCase(QStringLiteral("U"));
        w.row(2, {QStringLiteral("  smith   jones ")});
        QString message;
        // Under case U the outer blanks are trimmed and the three inner blanks come back as two;
        // mixed-case "McDonald" is kept as typed.
        QCOMPARE(w.validate(1, 2, true, message), 3);
        QCOMPARE(w.grid().TextMatrix(2, 1), QStringLiteral("SMITH  JONES"));
        w.row(3, {QStringLiteral("McDonald")});
        QCOMPARE(w.validate(1, 3, true, message), 3);
        QCOMPARE(w.grid().TextMatrix(3, 1), QStringLiteral("McDonald"));
    }

    void mothersNameFollowsTheSurnameRules()
    {
        // Births 1920 put the mother's name in column 3, recased by its own case option.
        World w(QStringLiteral("B"), 1920, 1);
        QCOMPARE(w.t->colMother, 3);
        w.project.setMotherNameCase(QStringLiteral("U"));
        w.row(2, {QStringLiteral("SMITH"), QStringLiteral("John"), QStringLiteral("jones")});
        QString message;
        QCOMPARE(w.validate(3, 2, true, message), 3);
        QCOMPARE(w.grid().TextMatrix(2, 3), QStringLiteral("JONES"));
        w.prompts.setAcceptAllMessages(true);
        w.grid().setTextMatrix(2, 3, QStringLiteral("JO**"));
        // The rule's refusal comes back as the reason; the string check then makes the cell invalid.
        QCOMPARE(w.validate(3, 2, true, message), 2);
        QCOMPARE(message, QStringLiteral("Invalid wildchar in mother"));
    }

    void questionMarkReports()
    {
        World w;
        w.row(2, {QStringLiteral("SMITH"), QStringLiteral("J?HN")});
        w.editing(2, 2);
        // Refused in a box...
        w.prompts.answer(Prompter::Ok);
        // Not quiet, CheckQM raises a box; quiet, it raises none, so the prompt count stays at 1.
        QVERIFY(!w.t->CheckQM(QStringLiteral("J?HN")));
        QCOMPARE(w.prompts.texts().value(0),
                 QStringLiteral("A ? is only allowed if it is the only character in a field."));
        // ...quietly when asked...
        QVERIFY(!w.t->CheckQM(QStringLiteral("J?HN"), true));
        QCOMPARE(w.prompts.prompts().size(), 1);
        // ...and on the status bar for an unchanged cell under "Warn only when Changed".
        w.project.setChangeWarning(true);
        w.services.changeWarning = true;
        w.t->changeMonitor().ClearChange();
        // With change warnings on and the cell unchanged, the ? is reported as a status warning
        // and no box is shown.
        QVERIFY(!w.t->CheckQM(QStringLiteral("J?HN")));
        QCOMPARE(w.prompts.prompts().size(), 1);
        QCOMPARE(w.status.message, QStringLiteral("Invalid use of ?"));
        QCOMPARE(w.status.kind, StandInStatus::Warning);
        // With district validation off every "?" passes.
        w.project.setDistValidate(false);
        QVERIFY(w.t->CheckQM(QStringLiteral("J?HN")));
    }

    void oddCharactersByColumn()
    {
        World w;
        // The member form takes a grid column instead of an fc constant; a slash is odd in the
        // volume column but not in the page column.
        QVERIFY(w.t->CheckForOddChars(QStringLiteral("Smith;"), w.t->colSurname));
        QVERIFY(!w.t->CheckForOddChars(QStringLiteral("M\u00FCller"), w.t->colSurname));
        QVERIFY(!w.t->CheckForOddChars(QStringLiteral("12/3"), w.t->colPage));
        QVERIFY(!w.t->CheckForOddChars(QStringLiteral("Ashby & Co"), w.t->colDistrict));
        QVERIFY(w.t->CheckForOddChars(QStringLiteral("1/B"), w.t->GetVolumeColumn()));
        World later(QStringLiteral("B"), 1995, 0);
        // In the 1995 births layout a slash in the entry column is odd and AB12 in regnum is not;
        // setIgnoreOdd turns every finding off.
        QVERIFY(later.t->CheckForOddChars(QStringLiteral("12/3"), later.t->colEntry));
        QVERIFY(!later.t->CheckForOddChars(QStringLiteral("AB12"), later.t->colRegNum));
        later.project.setIgnoreOdd(true);
        QVERIFY(!later.t->CheckForOddChars(QStringLiteral("12/3"), later.t->colEntry));
    }

    void creditLineMovesToTheHeader()
    {
        World w;
        w.row(3, {QStringLiteral("+credit,Ann Smith,ann@example.org,typing")});
        w.editing(3, 1);
        w.lists.generalBox.box.text = QStringLiteral("+credit,Ann Smith,ann@example.org,typing");
        // Answering Yes moves the name, email and credit type into the project header and empties
        // the general box; the cell still returns 2.
        w.prompts.answer(Prompter::Yes);
        QString message;
        QCOMPARE(w.validate(1, 3, true, message), 2);
        QCOMPARE(w.project.CreditName(), QStringLiteral("Ann Smith"));
        QCOMPARE(w.project.CreditEmail(), QStringLiteral("ann@example.org"));
        QCOMPARE(w.project.CreditType(), QStringLiteral("typing"));
        QVERIFY(w.lists.generalBox.box.text.isEmpty());

        // While it stands in the grid, saving is refused.
        w.prompts.answer(Prompter::Ok);
        // TestForCredit refuses with a box while a credit row stands in the grid; once row 3 is
        // cleared it passes.
        QVERIFY(!w.t->TestForCredit(false));
        QCOMPARE(w.prompts.texts().last(),
                 QStringLiteral("There is a +Credit entry at row 3\nThese must be moved to the Header Form - "
                                "Click on that entry and then Press Tab\nYour Data has NOT been saved"));
        w.grid().setTextMatrix(3, 1, QString());
        QVERIFY(w.t->TestForCredit(true));
    }

    void badCreditLineIsRefused()
    {
        World w;
        w.row(2, {QStringLiteral("+CREDIT,Ann,ann@example.org")});
        w.prompts.answer(Prompter::Ok);
        QString message;
        // A credit line with only two parts after the tag raises the format box, returns 2 and
        // stores nothing in the project.
        QCOMPARE(w.validate(1, 2, true, message), 2);
        QCOMPARE(w.prompts.texts().value(0),
                 QStringLiteral("+CREDIT entries must have the format:\n+CREDIT,name,email,credit"));
        QVERIFY(w.project.CreditName().isEmpty());
    }

    void pageLetterDisagreesOnce()
    {
        World w;
        w.row(2, {QStringLiteral("JONES")});
        w.prompts.answer(Prompter::Ok);
        // JONES against letter S raises one prompt and sets WrongPageletter; a second call on the
        // same row asks nothing more.
        w.t->Check_PageLetter(1, 2, false);
        QCOMPARE(w.prompts.prompts().size(), 1);
        QVERIFY(w.prompts.texts().first().contains(
            QStringLiteral("The first surname is JONES but the Page Letter "
                           "field is set to S")));
        QVERIFY(w.project.WrongPageletter());
        w.t->Check_PageLetter(1, 2, false);
        QCOMPARE(w.prompts.prompts().size(), 1);
        // Only the first data row is looked at unless forced.
        w.row(3, {QStringLiteral("ADAMS")});
        // Row 3 is not the first data row and is ignored; changing row 2 to "Smith" clears the
        // flag without a prompt.
        w.t->Check_PageLetter(1, 3, false);
        w.grid().setTextMatrix(2, 1, QStringLiteral("Smith"));
        w.t->Check_PageLetter(1, 2, false);
        QVERIFY(!w.project.WrongPageletter());
        QCOMPARE(w.prompts.prompts().size(), 1);
    }

    void pageLetterSetFromFirstSurname()
    {
        World w;
        w.project.setPageLetter(QString());
        // The batch name is built from the project, so it changes with the page letter; an old
        // file under the letter-less name is written first.
        w.project.setBatchName(w.project.BuildBatchName());
        const QString oldName = w.project.BatchName();
        QFile old(QDir(w.platform.dir()).filePath(oldName));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old batch\r\n");
        old.close();

        w.row(2, {QStringLiteral("\u00C9LAN")});
        w.t->Check_PageLetter(1, 2, false);
        QCOMPARE(w.project.PageLetter(), QStringLiteral("0")); // an accented capital sets nothing

        w.row(2, {QStringLiteral("Adams"), QStringLiteral("John")});
        w.prompts.setAcceptAllMessages(true);
        w.prompts.answer(Prompter::Yes);
        w.t->Check_PageLetter(1, 2, false);
        // Answering Yes sets letter A, saves under the new batch name and removes the old file.
        QCOMPARE(w.project.PageLetter(), QStringLiteral("A"));
        const QString newName = w.project.BatchName();
        QVERIFY(newName != oldName);
        QVERIFY(w.prompts.texts().first().startsWith(QStringLiteral("I have added a Page Letter of A")));
        QVERIFY(QFile::exists(QDir(w.platform.dir()).filePath(newName)));
        QVERIFY(!QFile::exists(QDir(w.platform.dir()).filePath(oldName)));
    }

    void oldFileKeptWhenTheNewSaveFails()
    {
        World w;
        w.project.setPageLetter(QStringLiteral("A"));
        const QString newName = w.project.BuildBatchName();
        w.project.setPageLetter(QString());
        w.project.setBatchName(w.project.BuildBatchName());
        const QString oldName = w.project.BatchName();
        QVERIFY(newName != oldName);
        const QDir folder(w.platform.dir());
        QFile old(folder.filePath(oldName));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        // A folder in the way of the new file makes the save fail.
        QVERIFY(folder.mkdir(newName));
        w.row(2, {QStringLiteral("Adams")});
        w.prompts.setAcceptAllMessages(true);
        w.prompts.answer(Prompter::Yes);
        w.t->Check_PageLetter(1, 2, false);
        QCOMPARE(w.project.PageLetter(), QStringLiteral("A"));
        QVERIFY(QFile::exists(folder.filePath(oldName)));
    }

    void marksMoveWithInsertedAndDeletedRows()
    {
        World w;
        for (int r = 2; r <= 6; ++r)
            w.row(r, {QStringLiteral("NAME%1").arg(r)});
        // Marking a row not validated also turns off the project's district check.
        w.t->SetDistrictNotValidated(4);
        QVERIFY(!w.project.DistValidate());
        w.t->SetPageNotValidated(5);
        w.editing(3, 1);
        // Inserting at row 3 moves the marks down one: the district mark from 4 to 5 and the page
        // mark from 5 to 6.
        w.t->InsertRow(3);
        QVERIFY(w.t->IsDistrictValidated(4));
        QVERIFY(!w.t->IsDistrictValidated(5));
        QVERIFY(!w.t->IsPageValidated(6));
        w.grid().setRow(5);
        w.prompts.answer(Prompter::Yes); // the row holds data
        // Deleting row 5 after a Yes drops its district mark and moves the page mark from 6 back
        // to 5.
        w.t->DeleteRow(5);
        QVERIFY(w.t->IsDistrictValidated(5));
        QVERIFY(w.t->IsDistrictValidated(4));
        QVERIFY(!w.t->IsPageValidated(5));
        // Undoing the delete brings the row back without its mark.
        w.t->UndoDeleteRow(5);
        QVERIFY(w.t->IsDistrictValidated(5));
        QVERIFY(!w.t->IsPageValidated(6));
        w.t->ClearValidation();
        QVERIFY(w.t->IsPageValidated(6));
        QCOMPARE(w.t->validationMarks().capacity(), 1);
    }

    void sequenceInTheGrid()
    {
        World w;
        w.row(2, {QStringLiteral("BROWN"), QStringLiteral("Ann")});
        w.row(3, {QStringLiteral("SMITH"), QStringLiteral("John")});
        w.row(4, {QStringLiteral("ADAMS"), QStringLiteral("Ann")});
        w.row(5, {QStringLiteral("+PAGE,13")});
        w.row(6, {QStringLiteral("ABBOT"), QStringLiteral("Ann")});
        w.row(7, {QStringLiteral("ABBOT"), QStringLiteral("Adam")});
        // Surnames must not fall (ADAMS after SMITH is out), a page-break row starts afresh so
        // ABBOT after it passes, and on equal surnames the forenames are compared, so Adam after
        // Ann is out.
        QVERIFY(w.t->InSequence(2));
        QVERIFY(w.t->InSequence(3));
        QVERIFY(!w.t->InSequence(4));
        QVERIFY(w.t->InSequence(5));
        QVERIFY(w.t->InSequence(6));
        QVERIFY(!w.t->InSequence(7));
    }

    void findNextCell()
    {
        World w;
        w.row(2, {QStringLiteral("SMITH"), QStringLiteral("John")});
        w.row(3, {QStringLiteral("TAYLOR")});
        const int lastCol = w.grid().Cols() - 1;
        int row = -1;
        int col = -1;

        w.editing(2, lastCol);
        // Direction codes seen here: 2 next, 1 back, 3 up, 4 down; next from the last column goes
        // to column 1 of the row below.
        w.t->FindNextCell(2, row, col);
        QCOMPARE(row, 3);
        QCOMPARE(col, 1);
        w.t->FindNextCell(1, row, col);
        QCOMPARE(row, 2);
        QCOMPARE(col, lastCol);

        w.window().verticalTab = true;
        // With verticalTab on, next from row 2's last column goes down to row 3 in the same
        // column.
        w.t->FindNextCell(2, row, col);
        QCOMPARE(row, 3);
        QCOMPARE(col, lastCol);
        w.t->FindNextCell(1, row, col);
        QCOMPARE(row, 2);
        QCOMPARE(col, lastCol);
        w.window().verticalTab = false;

        // Back from column 1 of row 2, and up from row 2, only beep.
        w.editing(2, 1);
        const int beeps = w.platform.system.beeps;
        // Back from column 1 and up from row 2 return row 0, beep once each and leave the grid on
        // row 2.
        w.t->FindNextCell(1, row, col);
        QCOMPARE(row, 0);
        w.t->FindNextCell(3, row, col);
        QCOMPARE(row, 0);
        QCOMPARE(w.platform.system.beeps, beeps + 2);
        QCOMPARE(w.grid().Row(), 2);
    }

    void nextAndDownAppendOnlyFromAFilledLastRow()
    {
        World w;
        w.row(2, {QStringLiteral("SMITH")});
        const int lastCol = w.grid().Cols() - 1;
        int row = -1;
        int col = -1;
        w.editing(2, lastCol);
        // Next from the last column of a filled last row appends a row, making 4, and lands on row
        // 3 column 1.
        w.t->FindNextCell(2, row, col);
        QCOMPARE(w.grid().Rows(), 4);
        QCOMPARE(row, 3);
        QCOMPARE(col, 1);

        // Row 3 is blank: neither next nor down adds another; next beeps, down does not.
        int beeps = w.platform.system.beeps;
        w.editing(3, lastCol);
        w.t->FindNextCell(2, row, col);
        QCOMPARE(row, 0);
        QCOMPARE(w.platform.system.beeps, beeps + 1);
        beeps = w.platform.system.beeps;
        w.t->FindNextCell(4, row, col);
        QCOMPARE(row, 0);
        QCOMPARE(w.platform.system.beeps, beeps);
        QCOMPARE(w.grid().Rows(), 4);

        w.grid().setTextMatrix(3, 1, QStringLiteral("TAYLOR"));
        w.editing(3, 2);
        // Once row 3 has data, down from column 2 appends row 4 and keeps column 2.
        w.t->FindNextCell(4, row, col);
        QCOMPARE(w.grid().Rows(), 5);
        QCOMPARE(row, 4);
        QCOMPARE(col, 2);
    }

    void fillDownIntoExistingOrNewRows()
    {
        World w;
        for (int r = 2; r <= 5; ++r)
            w.row(r, {QStringLiteral("SMITH%1").arg(QChar(u'A' + r)), QStringLiteral("Old")});
        w.editing(3, 2);
        w.prompts.answerInput(QStringLiteral("2")).answerCaption(QStringLiteral("Use Existing Rows"));
        // With "Use Existing Rows", 2 copies fill the current cell and the two below (rows 3 to 5)
        // with the trimmed text; row 2 above is untouched and the cursor returns to 3,2.
        w.t->FillDown(QStringLiteral(" John "));
        QCOMPARE(w.grid().Rows(), 6);
        for (int r = 3; r <= 5; ++r)
            QCOMPARE(w.grid().TextMatrix(r, 2), QStringLiteral("John"));
        QCOMPARE(w.grid().TextMatrix(2, 2), QStringLiteral("Old"));
        QCOMPARE(w.prompts.prompts().at(0).text,
                 QStringLiteral("How many copies of \"John\" do you want inserting?\nMaximum is 1000."));
        QCOMPARE(w.prompts.prompts().at(0).title, QStringLiteral("Quillo FillDown"));
        QCOMPARE(w.grid().Row(), 3);
        QCOMPARE(w.grid().Col(), 2);

        w.prompts.answerInput(QStringLiteral("2")).answerCaption(QStringLiteral("Insert New Rows"));
        // With "Insert New Rows", two new rows go in below row 3 holding only the value, pushing
        // the earlier row 4 down to 6.
        w.t->FillDown(QStringLiteral("Mary"));
        QCOMPARE(w.grid().Rows(), 8);
        QCOMPARE(w.grid().TextMatrix(4, 2), QStringLiteral("Mary"));
        QCOMPARE(w.grid().TextMatrix(5, 2), QStringLiteral("Mary"));
        QVERIFY(w.grid().TextMatrix(4, 1).isEmpty());
        QCOMPARE(w.grid().TextMatrix(6, 2), QStringLiteral("John"));
    }

    void fillDownPastTheEnd()
    {
        World w;
        w.row(2, {QStringLiteral("SMITH"), QStringLiteral("John")});
        w.editing(2, 2);
        // With no rows below there is no choice to make, so only the count is asked; rows 3 to 5
        // are appended, making 6 rows.
        w.prompts.answerInput(QStringLiteral("3")); // no rows below: nothing to choose
        w.t->FillDown(QStringLiteral("Ann"));
        QCOMPARE(w.grid().Rows(), 6);
        QCOMPARE(w.grid().TextMatrix(5, 2), QStringLiteral("Ann"));
    }

    void fillDownAnswersThatFillNothing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("changeRecorded");
        // Zero and negative counts fill nothing but record a change; counts above 1000, text and
        // empty answers fill nothing and leave the change state as it was.
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("negative") << "-4" << true;
        QTest::newRow("too many") << "1001" << false;
        QTest::newRow("text") << "many" << false;
        QTest::newRow("empty") << "" << false;
    }
    void fillDownAnswersThatFillNothing()
    {
        QFETCH(QString, answer);
        World w;
        w.row(2, {QStringLiteral("SMITH"), QStringLiteral("John")});
        w.row(3, {QStringLiteral("TAYLOR")});
        w.editing(2, 2);
        w.t->changeMonitor().DataSaved();
        w.t->changeMonitor().ClearChange();
        const bool before = w.t->changeMonitor().AnyChange();
        w.prompts.answerInput(answer);
        w.t->FillDown(QStringLiteral("John"));
        QCOMPARE(w.grid().Rows(), 4);
        QVERIFY(w.grid().TextMatrix(3, 2).isEmpty());
        QFETCH(bool, changeRecorded);
        if (changeRecorded)
            QVERIFY(w.t->changeMonitor().AnyChange());
        else
            QCOMPARE(w.t->changeMonitor().AnyChange(), before);
    }

    void fillDownOfAThousand()
    {
        World w;
        w.row(2, {QStringLiteral("SMITH"), QStringLiteral("John")});
        w.editing(2, 2);
        // 1000 is the largest count accepted: rows 3 to 1002 are appended, making 1003.
        w.prompts.answerInput(QStringLiteral("1000"));
        w.t->FillDown(QStringLiteral("John"));
        QCOMPARE(w.grid().Rows(), 1003);
        QCOMPARE(w.grid().TextMatrix(1002, 2), QStringLiteral("John"));
    }

    void fillNeverReplacesASpecialRow()
    {
        World w;
        w.row(2, {QStringLiteral("Smith")});
        w.row(3, {QStringLiteral("Taylor")});
        w.row(4, {QStringLiteral("+PAGE,13")});
        w.row(5, {QStringLiteral("#COMMENT faded")});
        w.row(6, {QStringLiteral("Young")});
        w.editing(2, 1);
        w.prompts.answerInput(QStringLiteral("4")).answerCaption(QStringLiteral("Use Existing Rows"));
        w.t->FillDown(QStringLiteral("Smith"));
        // Filling over existing rows skips the +PAGE and #COMMENT rows and carries on to row 6.
        QCOMPARE(w.grid().TextMatrix(3, 1), QStringLiteral("Smith"));
        QCOMPARE(w.grid().TextMatrix(4, 1), QStringLiteral("+PAGE,13"));
        QCOMPARE(w.grid().TextMatrix(5, 1), QStringLiteral("#COMMENT faded"));
        QCOMPARE(w.grid().TextMatrix(6, 1), QStringLiteral("Smith"));

        w.editing(6, 1);
        w.prompts.answerInput(QStringLiteral("3")).answer(Prompter::Yes);
        w.t->FillUp(QStringLiteral("Smith"));
        // The overwrite question names the nearest row that would really be overwritten.
        QCOMPARE(w.prompts.texts().last(), QStringLiteral("There is data in row ") +
                                               w.grid().TextMatrix(3, 0) +
                                               QStringLiteral(", do you want to overwrite it?"));
        QCOMPARE(w.grid().TextMatrix(4, 1), QStringLiteral("+PAGE,13"));
        QCOMPARE(w.grid().TextMatrix(5, 1), QStringLiteral("#COMMENT faded"));
    }

    void fillRefusesInvalidAndSpecialValues()
    {
        World w;
        w.row(2, {QStringLiteral("SMITH"), QString(), QString()});
        w.row(3, {QStringLiteral("TAYLOR")});
        w.editing(2, 3);
        w.prompts.answer(Prompter::Ok);
        // "12 MAY 1905" is an invalid date, so the fill is refused and row 3 stays empty.
        w.t->FillDown(QStringLiteral("12 MAY 1905"));
        QCOMPARE(w.prompts.texts().last(),
                 QStringLiteral("Can't fill with invalid entry - please correct it first"));
        QVERIFY(w.grid().TextMatrix(3, 3).isEmpty());

        w.row(3, {QStringLiteral("#COMMENT x")});
        w.editing(3, 1);
        w.prompts.answer(Prompter::Ok);
        w.t->FillUp(QStringLiteral("#COMMENT x"));
        QCOMPARE(w.prompts.texts().last(), QStringLiteral("Can't fill on a comment line"));
    }

    void fillUp()
    {
        World w;
        w.row(2, {QStringLiteral("ADAMS"), QStringLiteral("Old")});
        w.row(3, {QStringLiteral("BROWN"), QString()});
        w.row(4, {QStringLiteral("CLARK"), QStringLiteral("Older")});
        w.row(5, {QStringLiteral("DAVIS"), QString()});
        w.editing(5, 2);

        w.prompts.answerInput(QStringLiteral("4")).answer(Prompter::Ok);
        w.t->FillUp(QStringLiteral("John"));
        // The maximum for FillUp is the number of rows above, 3 from row 5; asking 4 is refused
        // and "x" reports the range.
        QCOMPARE(w.prompts.prompts().at(0).text,
                 QStringLiteral("How many copies of \"John\" do you want inserting?\nMaximum is 3"));
        QCOMPARE(w.prompts.texts().last(),
                 QStringLiteral("There are insufficient rows available to insert that many copies"));

        w.prompts.answerInput(QStringLiteral("x")).answer(Prompter::Ok);
        w.t->FillUp(QStringLiteral("John"));
        QCOMPARE(w.prompts.texts().last(), QStringLiteral("Must be a number in the range 1 to 3"));

        w.prompts.answerInput(QStringLiteral("3")).answer(Prompter::No);
        w.t->FillUp(QStringLiteral("John"));
        // Answering No to the overwrite question leaves row 4's "Older"; answering Yes fills rows
        // 2 to 5.
        QCOMPARE(w.prompts.texts().last(), QStringLiteral("There is data in row ") +
                                               w.grid().TextMatrix(4, 0) +
                                               QStringLiteral(", do you want to overwrite it?"));
        QCOMPARE(w.grid().TextMatrix(4, 2), QStringLiteral("Older"));

        w.prompts.answerInput(QStringLiteral("3")).answer(Prompter::Yes);
        w.t->FillUp(QStringLiteral("John"));
        for (int r = 2; r <= 5; ++r)
            QCOMPARE(w.grid().TextMatrix(r, 2), QStringLiteral("John"));
        QCOMPARE(w.prompts.pending(), 0);

        // From the first data row there is nothing above: a beep, no question.
        w.editing(2, 2);
        const int beeps = w.platform.system.beeps;
        const auto asked = w.prompts.prompts().size();
        // From row 2 there is nothing above: a single beep and no question.
        w.t->FillUp(QStringLiteral("John"));
        QCOMPARE(w.platform.system.beeps, beeps + 1);
        QCOMPARE(w.prompts.prompts().size(), asked);
    }

    void checkRowFindings()
    {
        World w;
        w.row(2, {QStringLiteral("ADAMS"), QStringLiteral("John"), QStringLiteral("1 JA 1900"),
                  QStringLiteral("HACKNEY"), QStringLiteral("1B"), QStringLiteral("12")});
        w.row(3, {QStringLiteral("BROWN"), QStringLiteral("Ann"), QString(), QStringLiteral("HACKNEY"),
                  QStringLiteral("1B"), QStringLiteral("12")});
        w.row(4, {QStringLiteral("ABBOT"), QStringLiteral("Ann"), QStringLiteral("1 JA 1900"),
                  QStringLiteral("HACKNEY"), QStringLiteral("1B"), QStringLiteral("12")});
        w.row(5, {QStringLiteral("#COMMENT page torn")});
        w.row(6, {QStringLiteral("CLARK"), QStringLiteral("J?"), QStringLiteral("1 JA 1900"),
                  QStringLiteral("HACK(*)"), QStringLiteral("1B"), QStringLiteral("12")});
        int col = 1;
        bool seq = false;
        bool qm = false;
        QString other;
        int blank = -1;
        // For a complete row blank becomes 0 and col moves from 1 to 2.
        w.t->CheckRow(2, col, seq, qm, other, blank);
        QCOMPARE(blank, 0);
        QCOMPARE(col, 2);
        col = 1;
        w.t->CheckRow(3, col, seq, qm, other, blank);
        // A missing date of birth gives blank 3 and col 4.
        QCOMPARE(blank, 3);
        QCOMPARE(col, 4);
        col = 1;
        w.t->CheckRow(4, col, seq, qm, other, blank);
        // ABBOT after BROWN sets seq.
        QVERIFY(seq);
        QCOMPARE(col, 2);
        col = 1;
        w.t->CheckRow(6, col, seq, qm, other, blank);
        // "J?" sets qm and gives blank 2, the forenames column.
        QVERIFY(qm);
        QCOMPARE(blank, 2);
        col = 3;
        qm = false;
        w.t->CheckRow(6, col, seq, qm, other, blank);
        // Starting from column 3, the district's "(*)" is reported in other and blank becomes 4.
        QCOMPARE(other, QStringLiteral("Error: (*) not allowed in District."));
        QCOMPARE(blank, 4);

        // A blank age at death only counts while the ignore option is off (pre-1969 deaths).
        World old(QStringLiteral("D"), 1950, 1);
        // Deaths 1950 put age at death in column 3 of this layout.
        QCOMPARE(old.t->colAad, 3);
        old.row(2, {QStringLiteral("ADAMS"), QStringLiteral("John"), QString(), QStringLiteral("HACKNEY"),
                    QStringLiteral("1B"), QStringLiteral("12")});
        col = 1;
        old.t->CheckRow(2, col, seq, qm, other, blank);
        QCOMPARE(blank, 3);
        old.project.setIgnoreAaD(true);
        col = 1;
        old.t->CheckRow(2, col, seq, qm, other, blank);
        QCOMPARE(blank, 0);
    }

    void findNextWarningIsOnePass()
    {
        World w;
        w.row(2, {QStringLiteral("ADAMS"), QStringLiteral("John"), QStringLiteral("1 JA 1900"),
                  QStringLiteral("HACKNEY"), QStringLiteral("1B"), QStringLiteral("12")});
        w.row(3, {QStringLiteral("#COMMENT x")});
        w.row(4, {QStringLiteral("BROWN"), QStringLiteral("Ann"), QString(), QStringLiteral("HACKNEY"),
                  QStringLiteral("1B"), QStringLiteral("12")});
        w.row(5, {QStringLiteral("ABBOT"), QStringLiteral("Ann"), QStringLiteral("1 JA 1900"),
                  QStringLiteral("HACKNEY"), QStringLiteral("1B"), QStringLiteral("12")});
        int row = 2;
        int col = 1;
        bool seq = false;
        bool qm = false;
        QString other;
        // From row 2 column 1 the search skips the comment row and stops at row 4 column 3, the
        // blank date of birth.
        QVERIFY(w.t->FindNextWarning(row, col, seq, qm, other));
        QCOMPARE(row, 4);
        QCOMPARE(col, 3);
        col = 4;
        // Starting at column 4 of row 4, the next finding is the sequence break on row 5, reported
        // at column 1.
        QVERIFY(w.t->FindNextWarning(row, col, seq, qm, other));
        QCOMPARE(row, 5);
        QVERIFY(seq);
        QCOMPARE(col, 1);
        row = 5;
        col = 2;
        // From row 5 column 2 nothing more is found, and seq is cleared.
        QVERIFY(!w.t->FindNextWarning(row, col, seq, qm, other));
        QVERIFY(!seq);
    }

    void boxPosition()
    {
        World w;
        w.editing(2, 1);
        int left = -1;
        int width = -1;
        w.project.setOverSize(false);
        // With oversize off the box keeps the cell's left edge and width, however long the text.
        w.t->GetBoxPosition(QStringLiteral("A very long surname indeed, longer than any cell"), left, width,
                            QFont());
        QCOMPARE(left, w.grid().CellLeft());
        QCOMPARE(width, w.grid().CellWidth());

        w.project.setOverSize(true);
        const QString longText = QStringLiteral("A very long surname indeed, longer than any cell could be");
        // With oversize on, long text widens the box to the right from the cell's left edge.
        w.t->GetBoxPosition(longText, left, width, QFont());
        QCOMPARE(left, w.grid().CellLeft());
        QVERIFY(width > w.grid().CellWidth());

        w.editing(2, w.t->colDistrict);
        w.t->GetBoxPosition(longText, left, width, QFont());
        // In the district column a widened box keeps the cell's right edge instead; short text
        // still gets the plain cell size.
        QCOMPARE(left + width, w.grid().CellLeft() + w.grid().CellWidth());
        w.t->GetBoxPosition(QStringLiteral("X"), left, width, QFont());
        QCOMPARE(width, w.grid().CellWidth());
        QCOMPARE(left, w.grid().CellLeft());
    }

    void focusGoesBackToTheShowingBox()
    {
        World w;
        w.window().visible = true;
        w.lists.forenameBox.box.visible = true;
        w.lists.forenameBox.box.text = QStringLiteral("Joh");
        // With the window and forename box showing, focus goes to the box once and the selection
        // starts after its 3 characters.
        w.t->GiveFocusBack();
        QCOMPARE(w.lists.forenameBox.box.focusCount, 1);
        QCOMPARE(w.lists.forenameBox.box.selStart, 3);
        w.lists.forenameBox.box.visible = false;
        // With the box hidden, the window's text box is placed; with the window hidden, nothing is
        // placed.
        w.t->GiveFocusBack();
        QCOMPARE(w.window().textBoxPlacings, 1);
        w.window().visible = false;
        w.t->GiveFocusBack();
        QCOMPARE(w.window().textBoxPlacings, 1);
    }
};

// The class is handed to the registry macro from TestRegistry.h, and the moc include after it
// supplies the meta-object code.
QUILLO_TEST_CLASS(TestValidationGrid)
#include "tst_ValidationGrid.moc"
