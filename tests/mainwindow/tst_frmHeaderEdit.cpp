/*
 * Drives the header form on a batch that already exists. Each test has HeaderFormWorld write a
 * stored header with storedHeader, build the grid with layOut, and only then call open(true). It
 * then types into, picks from or clicks the form's controls and reads back the form, the project,
 * the grid and the host. Messages go through w.prompts, which records each prompt's text, style
 * and title; an answer is queued with answer() or setAcceptAllMessages before the step that raises
 * the message. The checks cover load, how OK and Cancel end an edit, the threshold warnings, and
 * the grid conversion on accept.
 */
#include "HeaderFormWorld.h"
#include "TestRegistry.h"

#include "DataEntryGlobals.h"

#include <QAction>
#include <QTest>

namespace {

// Expected multi-line messages below are built with this pair between lines, so they must match
// the form's line breaks exactly; a bare newline would make every comparison of a multi-line
// prompt fail.
const QString CrLf = QStringLiteral("\r\n");

// Picks a list entry from its drop-down, as a click in the open list does.
void pickFromPopup(QComboBox* c, int index)
{
    // QComboBox emits activated only for a user's pick, not for setCurrentIndex, so the signal is
    // raised by hand here; anything the form has tied to activated then runs as it would after a
    // real pick.
    c->setCurrentIndex(index);
    Q_EMIT c->activated(index);
}

} // namespace

// Each slot builds its own HeaderFormWorld, so no state carries from one test to the next; each
// _data slot feeds rows to the slot of the same name through QFETCH.
class TestHeaderFormEdit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadShowsTheStoredHeader();
    void okWithoutChangeIsCancel();
    void firstChangeShowsCancel();
    void randomFileMarkerLeavesTheButtonsClear();
    void cancelSkipsThePageCheck();
    void buttonClickedFromABadBoxEndsQuietly_data();
    void buttonClickedFromABadBoxEndsQuietly();
    void yearChangeConvertsTheGrid();
    void quarterChangeWarnsBeforeTheMothersNamesGo();
    void formatChangeConvertsVolumes_data();
    void formatChangeConvertsVolumes();
    void yearWarnings_data();
    void yearWarnings();
    void eventWarnings_data();
    void eventWarnings();
};

void TestHeaderFormEdit::loadShowsTheStoredHeader()
{
    HeaderFormWorld w;
    // Stored quarter 3 is shown as September. lblBatchID is built from the loaded fields: 1911, M,
    // quarter 3, page letter A, page 12 padded to 0012, and the extension KVX.
    w.storedHeader(QStringLiteral("M"), 1911, 3);
    w.layOut();
    QVERIFY(w.open(true));
    QCOMPARE(w.list("cboEvent")->currentText(), QStringLiteral("MARRIAGES"));
    QCOMPARE(w.box("tbYear")->text(), QStringLiteral("1911"));
    QCOMPARE(w.list("cboQuarter")->currentText(), QStringLiteral("September"));
    QCOMPARE(w.list("cboSource")->currentText(), QStringLiteral("FICHE"));
    QCOMPARE(w.box("tbBatch")->text(), QStringLiteral("105"));
    // A fiche source shows the batch box, labelled Fiche Number, holding the stored batch 105.
    QVERIFY(!w.box("tbBatch")->isHidden());
    QCOMPARE(w.form->findChild<QLabel*>(QStringLiteral("lbBatch"))->text(), QStringLiteral("Fiche Number"));
    QCOMPARE(w.list("cboVNF")->currentText(), QStringLiteral("9z"));
    QCOMPARE(w.box("tbPage")->text(), QStringLiteral("12"));
    QCOMPARE(w.box("tbPageLetter")->text(), QStringLiteral("A"));
    QCOMPARE(w.box("tbComments")->text(), QStringLiteral("Second fiche"));
    QCOMPARE(w.label("lblBatchID")->text(), QStringLiteral("1911M3A0012.KVX"));
    QCOMPARE(w.label("lblCreated")->text(), QStringLiteral("5-Jan-2024"));
    QCOMPARE(w.label("lblUpdated")->text(), QStringLiteral("6-Feb-2024"));
    // Before any change, OK only resumes work under the plain caption, cancel stays hidden, and
    // mnuOpen is disabled while a batch is being edited.
    QVERIFY(w.button("cbOk")->isEnabled());
    QCOMPARE(w.button("cbOk")->text(), QStringLiteral("Continue Transcribing"));
    QVERIFY(w.button("cmdCancel")->isHidden());
    QVERIFY(!w.action("mnuOpen")->isEnabled());
    // Filling the fields from the stored header leaves GridChange false, while picking an event
    // (eventWarnings) sets it.
    QVERIFY(!w.project.GridChange());
    QCOMPARE(w.prompts.prompts().size(), 0); // the batch's own file is no "existing file"
}

void TestHeaderFormEdit::okWithoutChangeIsCancel()
{
    HeaderFormWorld w;
    w.storedHeader(QStringLiteral("B"), 1911, 3);
    w.layOut();
    const QDateTime modified = w.project.BatchModified();
    QVERIFY(w.open(true));
    // ytq() reads ~ while the form is open and takes year, event letter and quarter (1911B3) once
    // OK has ended it.
    QCOMPARE(w.ytq(), QStringLiteral("~"));
    // With nothing changed, OK ends the form as Cancel does: result 3, no new modified time, and
    // no save path proposed to the host.
    w.clickOk();
    QCOMPARE(w.finished->count(), 1);
    QCOMPARE(w.finished->at(0).at(0).toInt(), 3);
    QCOMPARE(w.project.BatchModified(), modified);
    QCOMPARE(w.ytq(), QStringLiteral("1911B3"));
    QVERIFY(w.host.proposed.isEmpty());
    // unload plays the main window's teardown; after a cancelled edit it must neither store the
    // batch nor emit finished a second time.
    w.unload();
    QCOMPARE(w.project.BatchModified(), modified); // no second store for a cancelled edit
    QCOMPARE(w.finished->count(), 1);
}

void TestHeaderFormEdit::firstChangeShowsCancel()
{
    HeaderFormWorld w;
    w.storedHeader(QStringLiteral("B"), 1911, 3);
    w.layOut();
    QVERIFY(w.open(true));
    // One change to a field is enough to set bHdrChanged; the OK caption then promises a save and
    // the cancel button appears.
    w.type("tbComments", QStringLiteral("Third fiche"));
    QVERIFY(w.form->bHdrChanged());
    QCOMPARE(w.button("cbOk")->text(), QStringLiteral("Save and Continue Transcribing"));
    QVERIFY(!w.button("cmdCancel")->isHidden());
    // The strict comparison leaves at least one pixel between cancel's right edge and OK's left
    // edge, so the two never touch after the relayout.
    QVERIFY(w.button("cmdCancel")->x() + w.button("cmdCancel")->width() < w.button("cbOk")->x());
    QTest::keyClick(w.box("tbComments"), Qt::Key_Escape); // the window's cancel button
    // Escape acts as the cancel button: result 3, and the typed comment is dropped, so the project
    // still holds the stored one.
    QCOMPARE(w.form->HeaderResult(), 3);
    QCOMPARE(w.finished->count(), 1);
    QCOMPARE(w.project.CommentLine(), QStringLiteral("Second fiche"));
}

void TestHeaderFormEdit::randomFileMarkerLeavesTheButtonsClear()
{
    // A random batch being edited: after the first change OK moves right of the middle, and the marker
    // must cover neither button's caption.
    HeaderFormWorld w;
    w.storedHeader(QStringLiteral("B"), 1911, 3);
    w.project.setRandomFile(true);
    w.layOut();
    QVERIFY(w.open(true));
    // lblSupp is visible from load because setRandomFile was set before open.
    QLabel* marker = w.label("lblSupp");
    QVERIFY(!marker->isHidden());
    w.type("tbComments", QStringLiteral("Third fiche"));
    QVERIFY(!w.button("cmdCancel")->isHidden());
    // The check comes after the first change because only then does cancel appear and OK move; the
    // button's name is the failure text, so a failure names the covered button.
    for (const char* name : {"cbOk", "cmdCancel"})
        QVERIFY2(!marker->geometry().intersects(w.button(name)->geometry()), name);
    // The marker also has to stay inside its parent, not be pushed past either edge to clear the
    // buttons.
    QVERIFY(marker->geometry().left() >= 0);
    QVERIFY(marker->geometry().right() < marker->parentWidget()->width());
}

void TestHeaderFormEdit::cancelSkipsThePageCheck()
{
    HeaderFormWorld w;
    w.storedHeader(QStringLiteral("B"), 1911, 3);
    w.layOut();
    QVERIFY(w.open(true));
    // The answer is queued before typing because the page check prompts on the keystroke itself,
    // not only on leaving the box.
    w.prompts.answer(Prompter::Ok);
    w.type("tbPage", QStringLiteral("A"));
    QCOMPARE(w.prompts.texts(), QStringList{QStringLiteral("The first character must be numeric")});
    // The click takes the focus out of the still-bad page box; that focus loss must not prompt
    // again, so the count stays at 1.
    QTest::mouseClick(w.button("cmdCancel"), Qt::LeftButton);
    // qWait lets any queued focus-out handling run before the prompts are counted.
    QTest::qWait(20);
    QCOMPARE(w.prompts.texts().size(), 1);
    QCOMPARE(w.form->HeaderResult(), 3);
    // The cancelled edit is not stored: the project keeps page 12.
    QCOMPARE(w.project.Page(), QStringLiteral("12"));
}

void TestHeaderFormEdit::buttonClickedFromABadBoxEndsQuietly_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("year 1836, Cancel") << "tbYear"
                                       << "1836"
                                       << "cmdCancel" << 3;
    QTest::newRow("year 183, Cancel") << "tbYear"
                                      << "183"
                                      << "cmdCancel" << 3;
    QTest::newRow("batch 0, Cancel") << "tbBatch"
                                     << "0"
                                     << "cmdCancel" << 3;
    QTest::newRow("batch 0, OK") << "tbBatch"
                                 << "0"
                                 << "cbOk" << 2;
}

void TestHeaderFormEdit::buttonClickedFromABadBoxEndsQuietly()
{
    // The click that leaves a box whose check fails on focus loss also ends the form: the check's message
    // must not come up afterwards over a form that has given its result (and that the main window is
    // already taking down).
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, button);
    QFETCH(int, result);
    HeaderFormWorld w;
    // A deaths batch of 1975 with format 99 is stored, so typing 1836 crosses the deaths threshold
    // of Q2 1969 and raises a conversion warning that setAcceptAllMessages answers.
    w.storedHeader(QStringLiteral("D"), 1975, 1, Project::iVNF99);
    w.layOut();
    QVERIFY(w.open(true));
    w.prompts.setAcceptAllMessages(true); // the year's own conversion warning
    // toLatin1().constData() gives the char pointer the helpers take; the temporary lives to the
    // end of the full expression, which covers the call.
    w.type(box.toLatin1().constData(), text);
    // The button must be enabled so that the click really reaches the form and can end it.
    QVERIFY(w.button(button.toLatin1().constData())->isEnabled());
    // Only prompts after this count matter; earlier ones come from the typing itself.
    const int shown = int(w.prompts.texts().size());
    QTest::mouseClick(w.button(button.toLatin1().constData()), Qt::LeftButton);
    QTest::qWait(20);
    QCOMPARE(w.form->HeaderResult(), result);
    // mid(shown) holds just the prompts raised by or after the click, and there must be none.
    QCOMPARE(w.prompts.texts().mid(shown), QStringList());
}

void TestHeaderFormEdit::yearChangeConvertsTheGrid()
{
    HeaderFormWorld w;
    w.storedHeader(QStringLiteral("B"), 1905, 1);
    // layOut's rows go into the grid from row 2; 1905 births have no mother column, so colMother
    // is 0 before the change.
    w.layOut({{QStringLiteral("SMITH"), QStringLiteral("John"), QStringLiteral("Leeds")}});
    QCOMPARE(w.t.colMother, 0);
    QVERIFY(w.open(true));
    // One Ok answers the births warning: moving from Q1 1905 to 1920 crosses Q3 1911, and the new
    // column will start blank.
    w.prompts.answer(Prompter::Ok);
    w.type("tbYear", QStringLiteral("1920"));
    QCOMPARE(
        w.prompts.texts(),
        QStringList{QStringLiteral("Births from Quarter 3 1911 have an additional field - Mother's Name.") +
                    CrLf + QStringLiteral("If you have entered any data already in this batch then after") +
                    CrLf + QStringLiteral("conversion those names will be blank.") + CrLf + CrLf +
                    QStringLiteral("Please be sure that you really want to do this!")});
    QVERIFY(w.button("cbOk")->isEnabled());
    QCOMPARE(w.label("lblCreated")->text(), QStringLiteral("5-Jan-2024"));
    // lblUpdated takes the world's current date as soon as the year changes, while lblCreated
    // keeps the stored creation date.
    QCOMPARE(w.label("lblUpdated")->text(), QStringLiteral("7-Mar-2026"));
    w.clickOk();
    // Accepting a real change gives result 2, both from HeaderResult and in the one finished
    // signal.
    QCOMPARE(w.form->HeaderResult(), 2);
    QCOMPARE(w.finished->at(0).at(0).toInt(), 2);
    QCOMPARE(w.project.iYear(), 1920);
    // The batch name is rebuilt from the new year: 1920, B, quarter 1, A, 0012.
    QCOMPARE(w.project.BatchName(), QStringLiteral("1920B1A0012.KVX"));
    QCOMPARE(w.project.BatchStarted().date(), QDate(2024, 1, 5));
    QCOMPARE(w.project.BatchModified().date(), QDate(2026, 3, 7));
    // Accepting converts the grid: a mother column now exists, and the surname and district from
    // the old layout stay in their fields.
    QVERIFY(w.t.colMother > 0);
    QCOMPARE(w.grid.TextMatrix(2, w.t.colSurname), QStringLiteral("SMITH"));
    QCOMPARE(w.grid.TextMatrix(2, w.t.colDistrict), QStringLiteral("Leeds"));
    QCOMPARE(w.ytq(), QStringLiteral("1920B1"));
    // host.proposed gets exactly one save path, the one for the renamed file.
    QCOMPARE(w.host.proposed, QStringList{w.savePath(QStringLiteral("1920B1A0012.KVX"))});
    w.unload();
    // unload keeps the creation time; only the modified time follows the edit.
    QCOMPARE(w.project.BatchStarted().date(), QDate(2024, 1, 5));
}

// A births batch of the September quarter of 1911 has the mother's names; moved back to the June quarter
// it loses them when the edit is accepted, so the user is told when the quarter is picked.
void TestHeaderFormEdit::quarterChangeWarnsBeforeTheMothersNamesGo()
{
    HeaderFormWorld w;
    w.storedHeader(QStringLiteral("B"), 1911, 3);
    w.layOut();
    QVERIFY(w.t.colMother > 0);
    // Row 2 is filled directly, not through layOut, so that the mother column of Q3 1911 births
    // also gets a value.
    w.grid.setTextMatrix(2, w.t.colSurname, QStringLiteral("SMITH"));
    w.grid.setTextMatrix(2, w.t.colForename, QStringLiteral("John"));
    w.grid.setTextMatrix(2, w.t.colMother, QStringLiteral("JONES"));
    w.grid.setTextMatrix(2, w.t.colDistrict, QStringLiteral("Leeds"));
    QVERIFY(w.open(true));
    w.prompts.answer(Prompter::Ok);
    QComboBox* quarters = w.list("cboQuarter");
    QVERIFY(w.focus(quarters));
    // With the list focused, the key J picks June through the combo box's keyboard search, and the
    // warning comes at that pick, before OK.
    QTest::keyClick(quarters, Qt::Key_J);
    QCOMPARE(quarters->currentText(), QStringLiteral("June"));
    QCOMPARE(
        w.prompts.texts(),
        QStringList{QStringLiteral("Births prior to Quarter 3 1911 do not have the field - Mother's Name.") +
                    CrLf + QStringLiteral("If you have entered any data already in this batch then after") +
                    CrLf + QStringLiteral("conversion those names will be lost.") + CrLf + CrLf +
                    QStringLiteral("Please be sure that you really want to do this!")});
    QCOMPARE(w.prompts.prompts().first().style, int(Prompter::Exclamation));
    w.clickOk();
    QCOMPARE(w.form->HeaderResult(), 2);
    QCOMPARE(w.project.iQtr(), 2);
    // After OK the period is Q2 1911, so colMother is 0 and the JONES value has gone, while
    // surname and district keep theirs.
    QCOMPARE(w.t.colMother, 0);
    QCOMPARE(w.grid.TextMatrix(2, w.t.colSurname), QStringLiteral("SMITH"));
    QCOMPARE(w.grid.TextMatrix(2, w.t.colDistrict), QStringLiteral("Leeds"));
}

void TestHeaderFormEdit::formatChangeConvertsVolumes_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("district");
    QTest::newRow("99 to XX converts") << int(Project::iVNF99) << QStringLiteral("Leeds,XII");
    QTest::newRow("no format before: nothing to convert") << 0 << QStringLiteral("Leeds,12");
}

void TestHeaderFormEdit::formatChangeConvertsVolumes()
{
    QFETCH(int, stored);
    QFETCH(QString, district);
    HeaderFormWorld w;
    w.storedHeader(QStringLiteral("B"), 1845, 2, stored);
    w.layOut({{QStringLiteral("SMITH"), QStringLiteral("John"), QStringLiteral("Leeds,12")}});
    QVERIFY(w.open(true));
    // Index 2 of cboVNF is XX, which needs no prompt before 1852.
    pickFromPopup(w.list("cboVNF"), 2);
    QCOMPARE(w.prompts.prompts().size(), 0);
    QVERIFY(w.button("cbOk")->isEnabled());
    w.clickOk();
    QCOMPARE(w.form->HeaderResult(), 2);
    QCOMPARE(w.project.ivnf(), int(Project::iVNFxx));
    // With iVNF99 stored, volume 12 becomes XII; with 0 stored there is no old format to convert
    // from, so the text stays Leeds,12.
    QCOMPARE(w.grid.TextMatrix(2, w.t.colDistrict), district);
}

void TestHeaderFormEdit::yearWarnings_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("quarter");
    QTest::addColumn<QString>("newYear");    // typed into the year box; empty leaves it
    QTest::addColumn<QString>("newQuarter"); // the key that picks the quarter (M, J, S, D); empty leaves it
    QTest::addColumn<QString>("message");

    // Gaining a field leaves its names blank, while losing one loses them; the two tails differ
    // only in that last word.
    const QString blankNames =
        CrLf + QStringLiteral("If you have entered any data already in this batch then after") + CrLf +
        QStringLiteral("conversion those names will be blank.");
    const QString lostNames =
        CrLf + QStringLiteral("If you have entered any data already in this batch then after") + CrLf +
        QStringLiteral("conversion those names will be lost.");
    const QString closing = CrLf + CrLf + QStringLiteral("Please be sure that you really want to do this!");
    // Only the deaths warning gets this tail, when the new year is after 1992.
    const QString after1992 =
        CrLf + QStringLiteral("All years after 1992 have unusual fields and the only columns") + CrLf +
        QStringLiteral(" likely to convert correctly are Surname & Forenames.");

    QTest::newRow("births 1905 to 1920")
        << "B" << 1905 << 1 << "1920"
        << ""
        << QStringLiteral("Births from Quarter 3 1911 have an additional field - Mother's Name.") +
               blankNames + closing;
    QTest::newRow("births 1920 to 1905")
        << "B" << 1920 << 1 << "1905"
        << ""
        << QStringLiteral("Births prior to Quarter 3 1911 do not have the field - Mother's Name.") +
               lostNames + closing;
    // Both 1920 and 1995 are after Q3 1911, so births moving between them get no message.
    QTest::newRow("births 1920 to 1995: no crossing") << "B" << 1920 << 1 << "1995"
                                                      << "" << QString();
    QTest::newRow("deaths 1950 to 1995")
        << "D" << 1950 << 2 << "1995"
        << ""
        << QStringLiteral("Deaths prior to Quarter 2 1969 had a field - Age at Death.") + CrLf +
               QStringLiteral("From then this was replaced with Date of Birth.") + CrLf +
               QStringLiteral("If you change from one year range to the other then this field") + CrLf +
               QStringLiteral("may contain incorrect information.") + after1992 + closing;
    QTest::newRow("marriages 1912 to 1911")
        << "M" << 1912 << 1 << "1911"
        << ""
        << QStringLiteral("Marriages prior to Quarter 1 1912 do not have the field - Spouse's Name.") +
               lostNames + closing;
    QTest::newRow("marriages 1900 to 1930")
        << "M" << 1900 << 1 << "1930"
        << ""
        << QStringLiteral("Marriages from Quarter 1 1912 have an additional field - Spouses's Name.") +
               blankNames + closing;
    QTest::newRow("deaths 1950 to 1960: same side") << "D" << 1950 << 2 << "1960"
                                                    << "" << QString();

    // The period is the year with its quarter: the grid's columns change where the period crosses the
    // threshold quarter, whichever box moved it.
    const QString mothers =
        QStringLiteral("Births prior to Quarter 3 1911 do not have the field - Mother's Name.");
    const QString noMothers =
        QStringLiteral("Births from Quarter 3 1911 have an additional field - Mother's Name.");
    const QString deaths = QStringLiteral("Deaths prior to Quarter 2 1969 had a field - Age at Death.") +
                           CrLf + QStringLiteral("From then this was replaced with Date of Birth.") + CrLf +
                           QStringLiteral("If you change from one year range to the other then this field") +
                           CrLf + QStringLiteral("may contain incorrect information.");
    QTest::newRow("births 1911 Sep to June") << "B" << 1911 << 3 << ""
                                             << "J" << mothers + lostNames + closing;
    QTest::newRow("births 1911 Dec to March") << "B" << 1911 << 4 << ""
                                              << "M" << mothers + lostNames + closing;
    QTest::newRow("births 1911 June to Sep") << "B" << 1911 << 2 << ""
                                             << "S" << noMothers + blankNames + closing;
    QTest::newRow("births 1911 Sep to Dec: same side") << "B" << 1911 << 3 << ""
                                                       << "D" << QString();
    QTest::newRow("births 1911 March to June: same side") << "B" << 1911 << 1 << ""
                                                          << "J" << QString();
    // Q1 1911 and Q1 1910 both lie before Q3 1911, so nothing is said.
    QTest::newRow("births 1911 March to 1910: same side") << "B" << 1911 << 1 << "1910"
                                                          << "" << QString();
    QTest::newRow("births 1911 March to 1912") << "B" << 1911 << 1 << "1912"
                                               << "" << noMothers + blankNames + closing;
    // The quarter stays December and only the year moves: Q4 1910 is before Q3 1911, and Q4 1911
    // is after it.
    QTest::newRow("births 1910 Dec to 1911 Dec") << "B" << 1910 << 4 << "1911"
                                                 << "" << noMothers + blankNames + closing;
    QTest::newRow("births 1911 Sep to 1910") << "B" << 1911 << 3 << "1910"
                                             << "" << mothers + lostNames + closing;
    QTest::newRow("deaths 1969 March to June") << "D" << 1969 << 1 << ""
                                               << "J" << deaths + closing;
    QTest::newRow("deaths 1969 June to March") << "D" << 1969 << 2 << ""
                                               << "M" << deaths + closing;
    QTest::newRow("deaths 1969 March to 1968: same side") << "D" << 1969 << 1 << "1968"
                                                          << "" << QString();
    QTest::newRow("deaths 1969 June to Sep: same side") << "D" << 1969 << 2 << ""
                                                        << "S" << QString();
    // Marriages change at Q1 1912, so a move within 1912 stays on the same side.
    QTest::newRow("marriages 1912 March to December: same side") << "M" << 1912 << 1 << ""
                                                                 << "D" << QString();
}

void TestHeaderFormEdit::yearWarnings()
{
    QFETCH(QString, letter);
    QFETCH(int, year);
    QFETCH(int, quarter);
    QFETCH(QString, newYear);
    QFETCH(QString, newQuarter);
    QFETCH(QString, message);
    HeaderFormWorld w;
    w.storedHeader(letter, year, quarter);
    w.layOut();
    QVERIFY(w.open(true));
    // An answer is queued only for rows that expect a warning.
    if (!message.isEmpty())
        w.prompts.answer(Prompter::Ok);
    if (!newYear.isEmpty())
        w.type("tbYear", newYear);
    if (!newQuarter.isEmpty()) {
        QComboBox* quarters = w.list("cboQuarter");
        QVERIFY(w.focus(quarters));
        // keyClicks on the focused list selects through the combo box's keyboard search; the next
        // check confirms that the key landed on the intended quarter.
        QTest::keyClicks(quarters, newQuarter);
        QVERIFY(quarters->currentText().startsWith(newQuarter));
    }
    // A move gives at most one warning; rows with an empty message expect an empty list.
    QCOMPARE(w.prompts.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        QCOMPARE(w.prompts.prompts().first().style, int(Prompter::Exclamation));
        // The title checked here is the program's own title, the same one the field checks use.
        QCOMPARE(w.prompts.prompts().first().title, QStringLiteral("Quillo"));
    }
}

void TestHeaderFormEdit::eventWarnings_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("event");
    QTest::addColumn<QString>("message");

    const QString closing = CrLf + QStringLiteral("Please be sure that you really want to do this.");
    const QString deathLines =
        QStringLiteral(
            "Converting to Death Event will result in problems in any data already entered in this "
            "batch.") +
        CrLf + QStringLiteral("The field, Age at Death,or , Date of Birth will be blank.");
    // Whether the old event's extra field is named depends on the year: births of 1920 carry
    // Mother's Name, and births of 1900 do not.
    QTest::newRow("births 1920 to deaths")
        << "B" << 1920 << 1 << deathLines + QStringLiteral("The field Mother's Name will be lost.") + closing;
    QTest::newRow("births 1900 to deaths") << "B" << 1900 << 1 << deathLines + closing;
    QTest::newRow("marriages 1920 to deaths")
        << "M" << 1920 << 1 << deathLines + QStringLiteral("The field Spouse's Name will be lost.") + closing;
    QTest::newRow("deaths to births")
        << "D" << 1920 << 0
        << QStringLiteral("Converting from Deaths to Births can result in Data Loss") + CrLf +
               QStringLiteral(
                   "If you have already entered data then the Age at Death or Date of Birth details "
                   "will be lost.") +
               closing;
    QTest::newRow("marriages 1900 to births")
        << "M" << 1900 << 0
        << QStringLiteral("Converting from Pre-1912 Marriages to Births can cause data corruption.") + CrLf +
               QStringLiteral(
                   "If the Births are Pre-1912 then any data already entered will convert correctly.") +
               CrLf +
               QStringLiteral(
                   "If the Births are Post-1911 then any data already entered will have the Mother's "
                   "Name blank.") +
               closing;
    QTest::newRow("marriages 1920 to births")
        << "M" << 1920 << 0
        << QStringLiteral("Converting from Post-1911 Qtr3 Marriages to Births can cause data corruption.") +
               CrLf +
               QStringLiteral(
                   "If the Births are Pre-1912 then any data entered as SpouseName will be lost.") +
               CrLf +
               QStringLiteral(
                   "If the Births are Post-1911 then any data entered as SpouseName will appear as "
                   "Mother's Name.") +
               closing;
    QTest::newRow("births 1920 to marriages")
        << "B" << 1920 << 2
        << QStringLiteral("Converting from Post-1910 Births to Marriages can cause data corruption.") + CrLf +
               QStringLiteral(
                   "If the Marriages are Pre-1912 then any data entered as Mother's Name will be lost.") +
               CrLf +
               QStringLiteral(
                   "If the Marriages are Post-1911 then any data entered as Mother's Name will appear "
                   "as Spouse's Name.") +
               closing;
    QTest::newRow("births 1900 to marriages")
        << "B" << 1900 << 2
        << QStringLiteral("Converting from Pre-1911 Births to Marriages can cause data corruption.") + CrLf +
               QStringLiteral("If the Marriages are Pre-1912 then any data already entered will convert "
                              "correctly.") +
               CrLf +
               QStringLiteral("If the Marriages are Post-1911 then any data already entered will have the "
                              "Spouse's Name blank.") +
               closing;
    // Picking deaths again on a deaths batch still warns about the age or date-of-birth field.
    QTest::newRow("deaths to deaths again")
        << "D" << 1950 << 1
        << QStringLiteral("Death entries prior to 1969 Q2 held a field Age at Death, from then this") + CrLf +
               QStringLiteral(
                   "was replaced with Date of Birth.  If you go from one year range to the other then") +
               CrLf + QStringLiteral("the field will contain incorrect values.") + closing;
    // Births to births and deaths to marriages raise no warning.
    QTest::newRow("births to births") << "B" << 1920 << 0 << QString();
    QTest::newRow("deaths to marriages") << "D" << 1920 << 2 << QString();
}

void TestHeaderFormEdit::eventWarnings()
{
    QFETCH(QString, letter);
    QFETCH(int, year);
    QFETCH(int, event);
    QFETCH(QString, message);
    HeaderFormWorld w;
    w.storedHeader(letter, year, 1);
    w.layOut();
    QVERIFY(w.open(true));
    if (!message.isEmpty())
        w.prompts.answer(Prompter::Ok);
    // The pick goes through activated, so the form's event handling runs as after a real choice.
    pickFromPopup(w.list("cboEvent"), event);
    QCOMPARE(w.prompts.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // Even when no message comes, the pick marks the grid for change and the header as changed.
    QVERIFY(w.project.GridChange());
    QVERIFY(w.form->bHdrChanged());
}

// A Q_OBJECT class declared in a .cpp file needs the generated moc file included after it, as the
// next line does.
QUILLO_TEST_CLASS(TestHeaderFormEdit)

#include "tst_frmHeaderEdit.moc"
