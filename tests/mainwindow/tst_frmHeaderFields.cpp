/*
 * Exercises the header form's fields when it is opened for a new batch with open(false). Each test
 * builds its own HeaderFormWorld, picks list entries and types into boxes, then reads back widget
 * state, the project, the host's recent paths, the beep count and the prompts that w.prompts
 * records. Data slots feed rows through QFETCH to the slot of the same name. The checks cover the
 * year's effect on format and quarters, the format rules, key and paste filters, checks on focus
 * loss, focus colours, the batch-name label, the menus, and the ways the form ends with its
 * result.
 */
#include "HeaderFormWorld.h"
#include "TestRegistry.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QInputMethodEvent>
#include <QTest>

namespace {

// Picks a list entry from its drop-down with the mouse, as a user does.
void pickFromPopup(QComboBox* c, int index)
{
    // The popup's own path: the entry becomes current and the list reports it as chosen.
    c->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, so the signal is raised here for the form's
    // checks on a pick to run.
    Q_EMIT c->activated(index);
}

// cboVNF texts by list index; chosen and result in volumeFormatIsChecked are indexes into this
// table, so index 3 is 999.
const char* const kVnfTexts[] = {"9z", "99", "XX", "999"};

} // namespace

class TestHeaderFormFields : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void yearSetsFormatAndQuarters_data();
    void yearSetsFormatAndQuarters();
    void volumeFormatIsChecked_data();
    void volumeFormatIsChecked();
    void earlyThreeDigitFormatWarnsAtEveryRun();
    void keyFilters_data();
    void keyFilters();
    void pageMustStartWithADigit();
    void batchZeroOnFocusLoss();
    void yearMessagesOnFocusLoss_data();
    void yearMessagesOnFocusLoss();
    void focusColours();
    void focusColourGivenBackWhenFocusReturnsElsewhere();
    void pageWithoutSourceSendsFocusToSource();
    void batchNames_data();
    void batchNames();
    void scanSetsBatchNumberAtOnce();
    void menus();
    void closeBoxAndExitQuit();
    void menuKeysAfterAYearMessage_data();
    void menuKeysAfterAYearMessage();
    void recentFiles();
};

void TestHeaderFormFields::yearSetsFormatAndQuarters_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("quarters");
    QTest::newRow("1851") << 0 << QStringLiteral("1851") << QString() << true;
    QTest::newRow("1852") << 0 << QStringLiteral("1852") << QStringLiteral("9z") << true;
    QTest::newRow("1974") << 0 << QStringLiteral("1974") << QStringLiteral("9z") << true;
    QTest::newRow("1975") << 0 << QStringLiteral("1975") << QStringLiteral("99") << true;
    QTest::newRow("1983") << 0 << QStringLiteral("1983") << QStringLiteral("99") << true;
    QTest::newRow("1984") << 0 << QStringLiteral("1984") << QStringLiteral("99") << false;
    QTest::newRow("1992") << 0 << QStringLiteral("1992") << QStringLiteral("99") << false;
    QTest::newRow("1993 births") << 0 << QStringLiteral("1993") << QStringLiteral("999") << false;
    QTest::newRow("1993 marriages") << 2 << QStringLiteral("1993") << QStringLiteral("99") << false;
    QTest::newRow("1993 deaths") << 1 << QStringLiteral("1993") << QStringLiteral("999") << false;
    // A three-digit year sets no format and keeps the quarters shown.
    QTest::newRow("three digits") << 0 << QStringLiteral("199") << QString() << true;
}

void TestHeaderFormFields::yearSetsFormatAndQuarters()
{
    QFETCH(int, event);
    QFETCH(QString, year);
    QFETCH(QString, format);
    QFETCH(bool, quarters);
    HeaderFormWorld w;
    QVERIFY(w.open(false));
    w.choose("cboEvent", event);
    w.type("tbYear", year);
    QCOMPARE(w.list("cboVNF")->currentText(), format);
    QCOMPARE(!w.list("cboQuarter")->isHidden(), quarters);
    QCOMPARE(!w.form->findChild<QLabel*>(QStringLiteral("Label3"))->isHidden(), quarters);
    // Setting the format from the year never prompts, but these steps still mark the grid for
    // change.
    QCOMPARE(w.prompts.prompts().size(), 0);
    QVERIFY(w.project.GridChange());
}

void TestHeaderFormFields::volumeFormatIsChecked_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<QString>("year");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<int>("result");
    QTest::newRow("1980 999") << 0 << QStringLiteral("1980") << 3
                              << QStringLiteral("In Qtr 2 1974 the format changed to 99") << 1 << 1;
    QTest::newRow("1980 9z") << 0 << QStringLiteral("1980") << 0 << QString() << 0 << 0;
    QTest::newRow("1900 99") << 0 << QStringLiteral("1900") << 1
                             << QStringLiteral("From 1852 until 1974 the only allowable format is 9z") << 1
                             << 0;
    QTest::newRow("1993 marriages 999")
        << 2 << QStringLiteral("1993") << 3 << QStringLiteral("1993 Marriage format should be 99") << 1 << 1;
    QTest::newRow("1993 deaths 999") << 1 << QStringLiteral("1993") << 3 << QString() << 0 << 3;
    QTest::newRow("1995 XX") << 1 << QStringLiteral("1995") << 2
                             << QStringLiteral("After 1992 the format should be 999") << 1 << 3;
    QTest::newRow("1845 999") << 0 << QStringLiteral("1845") << 3
                              << QStringLiteral("Warning - Pre 1852 the format should normally be XX or 99")
                              << 0 << 3;
    QTest::newRow("1845 XX") << 0 << QStringLiteral("1845") << 2 << QString() << 0 << 2;
    QTest::newRow("1845 99") << 0 << QStringLiteral("1845") << 1 << QString() << 0 << 1;
    // With no year typed the format is judged as pre-1852: 999 warns and 99 passes.
    QTest::newRow("empty year 999") << 0 << QString() << 3
                                    << QStringLiteral(
                                           "Warning - Pre 1852 the format should normally be XX or 99")
                                    << 0 << 3;
    QTest::newRow("empty year 99") << 0 << QString() << 1 << QString() << 0 << 1;
}

void TestHeaderFormFields::volumeFormatIsChecked()
{
    QFETCH(int, event);
    QFETCH(QString, year);
    QFETCH(int, chosen);
    QFETCH(QString, message);
    QFETCH(int, beeps);
    QFETCH(int, result);
    HeaderFormWorld w;
    QVERIFY(w.open(false));
    w.choose("cboEvent", event);
    if (!year.isEmpty())
        w.type("tbYear", year);
    QCOMPARE(w.prompts.prompts().size(), 0);
    // Beeps are counted from here, so those of the earlier typing are left out.
    const int beepsBefore = w.beeps();
    // Accept-all is used because a warning that makes no correction may come more than once for
    // one pick.
    w.prompts.setAcceptAllMessages(true);
    pickFromPopup(w.list("cboVNF"), chosen);
    if (message.isEmpty()) {
        QCOMPARE(w.prompts.prompts().size(), 0);
    } else {
        // A correction is made once; a warning without correction comes at every check of the choice.
        QVERIFY(!w.prompts.prompts().isEmpty());
        for (const auto& p : w.prompts.prompts()) {
            QCOMPARE(p.text, message);
            QCOMPARE(p.style, int(Prompter::Exclamation));
            QCOMPARE(p.title, QStringLiteral("Quillo"));
        }
        // Where the form corrects the choice, there is exactly one prompt.
        if (beeps)
            QCOMPARE(w.prompts.prompts().size(), 1);
    }
    QCOMPARE(w.beeps() - beepsBefore, beeps);
    QCOMPARE(w.list("cboVNF")->currentText(), QString::fromLatin1(kVnfTexts[result]));
}

void TestHeaderFormFields::earlyThreeDigitFormatWarnsAtEveryRun()
{
    HeaderFormWorld w;
    w.prompts.setAcceptAllMessages(true);
    QVERIFY(w.open(false));
    w.choose("cboEvent", 0);
    w.type("tbYear", QStringLiteral("1845"));
    pickFromPopup(w.list("cboVNF"), 3);
    const QString warning = QStringLiteral("Warning - Pre 1852 the format should normally be XX or 99");
    // The warning is counted rather than compared as a list, since one pick may run the check more
    // than once.
    const int afterChoice = w.prompts.texts().count(warning);
    QVERIFY(afterChoice >= 1);
    QCOMPARE(w.prompts.texts().size(), afterChoice);
    w.type("tbName", QStringLiteral("Ann")); // every change runs the OK rule again
    // Typing Ann is three changes, and each adds one warning, giving afterChoice + 3; the choice
    // of 999 is not corrected.
    QCOMPARE(w.prompts.texts().count(warning), afterChoice + 3);
    QCOMPARE(w.list("cboVNF")->currentText(), QStringLiteral("999"));
    // Switching to XX, allowed before 1852, stops the warnings; clear() drops the old ones so the
    // next check starts from an empty list.
    pickFromPopup(w.list("cboVNF"), 2);
    w.prompts.clear();
    w.type("tbName", QStringLiteral("Bo"));
    QCOMPARE(w.prompts.texts(), QStringList());
}

void TestHeaderFormFields::keyFilters_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("beeps");

    // Typed text is filtered key by key with one beep per rejected character: the submitter ID
    // loses the space and the !, and names and comments lose both double quotes.
    QTest::newRow("year typed") << "tbYear"
                                << "type"
                                << "19a5"
                                << "195" << 1;
    QTest::newRow("page typed") << "tbPage"
                                << "type"
                                << "1-2b"
                                << "12b" << 1;
    QTest::newRow("page letter small") << "tbPageLetter"
                                       << "type"
                                       << "a"
                                       << "A" << 0;
    QTest::newRow("page letter digit") << "tbPageLetter"
                                       << "type"
                                       << "1"
                                       << "" << 1;
    QTest::newRow("batch typed") << "tbBatch"
                                 << "type"
                                 << "7x"
                                 << "7" << 1;
    QTest::newRow("submitter typed") << "tbSubmitterID"
                                     << "type"
                                     << "ab-_9 !"
                                     << "ab-_9" << 2;
    QTest::newRow("name typed") << "tbName"
                                << "type"
                                << "Ann \"Jo\""
                                << "Ann Jo" << 2;
    QTest::newRow("comment typed") << "tbComments"
                                   << "type"
                                   << "say \"hi\""
                                   << "say hi" << 2;
    QTest::newRow("credit typed") << "tbCreditType"
                                  << "type"
                                  << "\"x"
                                  << "x" << 1;
    QTest::newRow("source ref typed") << "tbSourceRef"
                                      << "type"
                                      << "F\"1"
                                      << "F1" << 1;

    // A paste is filtered as a whole with at most one beep: the space and the newline go from 19
    // 11 for a single beep.
    QTest::newRow("year pasted") << "tbYear"
                                 << "paste"
                                 << "19 11\n"
                                 << "1911" << 1;
    // A long paste is cut to four characters without a beep.
    QTest::newRow("year pasted long") << "tbYear"
                                      << "paste"
                                      << "191123"
                                      << "1911" << 0;
    // The page-letter box keeps one upper-case letter; the second key adds nothing and does not
    // beep.
    QTest::newRow("letter typed twice") << "tbPageLetter"
                                        << "type"
                                        << "bc"
                                        << "B" << 0;
    QTest::newRow("page pasted") << "tbPage"
                                 << "paste"
                                 << "../1"
                                 << "1" << 1;
    QTest::newRow("page letter pasted") << "tbPageLetter"
                                        << "paste"
                                        << "b"
                                        << "B" << 0;
    QTest::newRow("name pasted") << "tbName"
                                 << "paste"
                                 << "Ann\t\"X\"\r\n"
                                 << "AnnX" << 1;
    QTest::newRow("submitter pasted") << "tbSubmitterID"
                                      << "paste"
                                      << "AB 12"
                                      << "AB12" << 1;
    QTest::newRow("email pasted clean") << "tbEmail"
                                        << "paste"
                                        << "a@b.org"
                                        << "a@b.org" << 0;
    // Input-method text goes through the same filter: ë is kept in a name and the quote is
    // dropped, while the full-width digit is dropped from the year, leaving 9.
    QTest::newRow("name by input method") << "tbName"
                                          << "ime"
                                          << "Zoë\""
                                          << "Zoë" << 1;
    QTest::newRow("year by input method") << "tbYear"
                                          << "ime"
                                          << "１9"
                                          << "9" << 1;
}

void TestHeaderFormFields::keyFilters()
{
    QFETCH(QString, box);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, kept);
    QFETCH(int, beeps);
    HeaderFormWorld w;
    w.prompts.setAcceptAllMessages(true);
    QVERIFY(w.open(false));
    // Source 0 is chosen first because tbBatch is hidden until a fiche source shows it.
    w.choose("cboSource", 0); // fiche: the batch box shows
    QLineEdit* e = w.box(box.toLatin1().constData());
    QVERIFY(w.focus(e));
    e->clear();
    const int before = w.beeps();
    if (how == QLatin1String("type")) {
        QTest::keyClicks(e, input);
    } else if (how == QLatin1String("paste")) {
        QApplication::clipboard()->setText(input);
        // Ctrl+V is used only when the clipboard gave the text back; otherwise insert() puts the
        // same text into the box.
        if (QApplication::clipboard()->text() == input)
            QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        else
            e->insert(input); // no clipboard on this platform: the same way in as a paste
    } else {
        // A commit-only QInputMethodEvent delivers the whole string at once, with no key events.
        QInputMethodEvent im;
        im.setCommitString(input);
        QApplication::sendEvent(e, &im);
    }
    QCOMPARE(e->text(), kept);
    QCOMPARE(w.beeps() - before, beeps);
}

void TestHeaderFormFields::pageMustStartWithADigit()
{
    HeaderFormWorld w;
    QVERIFY(w.open(false));
    // A source is chosen first because, without one, entering the page box sends the focus to the
    // source list (pageWithoutSourceSendsFocusToSource).
    w.choose("cboSource", 2);
    QVERIFY(w.focus(w.box("tbPage")));
    w.prompts.answer(Prompter::Ok);
    // A letter as the first character prompts at once and disables OK.
    QTest::keyClick(w.box("tbPage"), Qt::Key_A);
    QCOMPARE(w.prompts.texts(), QStringList{QStringLiteral("The first character must be numeric")});
    QCOMPARE(w.prompts.prompts().first().style, int(Prompter::Exclamation));
    QVERIFY(!w.button("cbOk")->isEnabled());

    // Leaving the box asks again and brings the focus back.
    w.prompts.answer(Prompter::Ok);
    // TabFocusReason imitates tabbing out; the check and the focus return follow the focus change,
    // so the results are awaited with QTRY.
    w.box("tbPageLetter")->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(w.prompts.texts().size(), 2);
    QTRY_VERIFY(w.box("tbPage")->hasFocus());

    w.prompts.clear();
    // A leading digit is enough: 12A stays as typed, and leaving the box is silent.
    w.type("tbPage", QStringLiteral("12A"));
    QVERIFY(w.focus(w.box("tbPageLetter")));
    QTest::qWait(20);
    QCOMPARE(w.prompts.texts(), QStringList());
    QCOMPARE(w.box("tbPage")->text(), QStringLiteral("12A"));
}

void TestHeaderFormFields::batchZeroOnFocusLoss()
{
    HeaderFormWorld w;
    QVERIFY(w.open(false));
    w.choose("cboSource", 1);
    w.type("tbBatch", QStringLiteral("0"));
    w.prompts.answer(Prompter::Ok);
    w.box("tbName")->setFocus(Qt::TabFocusReason);
    // Batch 0 is refused only when the box is left, and the focus is then sent back to it.
    QTRY_COMPARE(w.prompts.texts(), QStringList{QStringLiteral("Batch number must be at least 1")});
    QCOMPARE(w.prompts.prompts().first().style, int(Prompter::Exclamation));
    QTRY_VERIFY(w.box("tbBatch")->hasFocus());

    w.type("tbBatch", QStringLiteral("42"));
    QVERIFY(w.focus(w.box("tbName")));
    // The typed batch number reaches the project when the box is left.
    QCOMPARE(w.project.Batchnumber(), 42);
}

void TestHeaderFormFields::yearMessagesOnFocusLoss_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("message");
    QTest::newRow("three digits") << QStringLiteral("183") << QStringLiteral("Invalid Year");
    QTest::newRow("1836") << QStringLiteral("1836") << QStringLiteral("Invalid Year");
    QTest::newRow("1999") << QStringLiteral("1999")
                          << QStringLiteral("This version of Quillo cannot process years beyond 1998");
    QTest::newRow("next year") << QStringLiteral("2027") << QStringLiteral("Invalid Year");
    QTest::newRow("2999") << QStringLiteral("2999") << QStringLiteral("Invalid Year");
    QTest::newRow("1911") << QStringLiteral("1911") << QString();
}

void TestHeaderFormFields::yearMessagesOnFocusLoss()
{
    QFETCH(QString, year);
    QFETCH(QString, message);
    HeaderFormWorld w;
    QVERIFY(w.open(false));
    w.choose("cboEvent", 0);
    w.type("tbYear", year);
    if (!message.isEmpty())
        w.prompts.answer(Prompter::Ok);
    w.list("cboSource")->setFocus(Qt::TabFocusReason);
    if (message.isEmpty()) {
        QTest::qWait(20);
        QCOMPARE(w.prompts.texts(), QStringList());
        // A valid year updates the batch label on focus loss: births of 1911 with no quarter
        // picked give 1911B0.KVX.
        QCOMPARE(w.label("lblBatchID")->text(), QStringLiteral("1911B0.KVX"));
        return;
    }
    QTRY_COMPARE(w.prompts.texts(), QStringList{message});
    // Year messages use the Critical style, unlike the Exclamation style of the other field
    // checks.
    QCOMPARE(w.prompts.prompts().first().style, int(Prompter::Critical));
    QCOMPARE(w.prompts.prompts().first().title, QStringLiteral("Quillo"));
    QTRY_VERIFY(w.box("tbYear")->hasFocus());
    // The refused year is left in the box for correction.
    QCOMPARE(w.box("tbYear")->text(), year);
}

void TestHeaderFormFields::focusColours()
{
    HeaderFormWorld w;
    QVERIFY(w.open(false));
    // WindowColour() is a function read at run time, so those boxes are compared with the current
    // window colour.
    const int window = frmHeader::WindowColour();
    const struct
    {
        const char* name;
        int designed;
    } controls[] = {{"tbName", frmHeader::RequiredBackColour},
                    {"cboEvent", frmHeader::RequiredBackColour},
                    {"tbEmail", frmHeader::White},
                    {"tbComments", window},
                    {"tbCreditName", window}};
    // Each control shows FocusBackColour while focused and gets its designed colour back when the
    // focus moves to tbSyndicate.
    for (const auto& c : controls) {
        QWidget* control = w.form->findChild<QWidget*>(QLatin1String(c.name));
        QCOMPARE(frmHeader::BackColour(control), c.designed);
        QVERIFY(w.focus(control));
        QCOMPARE(frmHeader::BackColour(control), frmHeader::FocusBackColour);
        QVERIFY(w.focus(w.box("tbSyndicate")));
        QCOMPARE(frmHeader::BackColour(control), c.designed);
    }
    // The whole text is selected on entry.
    w.type("tbName", QStringLiteral("Ann"));
    QVERIFY(w.focus(w.box("tbSyndicate")));
    // Leaving and re-entering a box selects all of its text; QTRY allows the selection to arrive
    // after the focus change.
    QVERIFY(w.focus(w.box("tbName")));
    QTRY_COMPARE(w.box("tbName")->selectedText(), QStringLiteral("Ann"));
}

void TestHeaderFormFields::focusColourGivenBackWhenFocusReturnsElsewhere()
{
    // A message box takes the screen while one control has the focus, and the focus is sent back to the
    // year box before the window is active again: the control that had the focus hears nothing more, and
    // the year box gets the focus when the window comes back. The control must not keep the focus colour.
    HeaderFormWorld w;
    QVERIFY(w.open(false));
    QLineEdit* year = w.box("tbYear");
    const struct
    {
        const char* name;
        int designed;
    } controls[] = {{"cboQuarter", frmHeader::RequiredBackColour},
                    {"tbComments", frmHeader::WindowColour()},
                    {"tbCreditName", frmHeader::WindowColour()}};
    for (const auto& c : controls) {
        QWidget* control = w.form->findChild<QWidget*>(QLatin1String(c.name));
        QVERIFY(w.focus(control));
        QCOMPARE(frmHeader::BackColour(control), frmHeader::FocusBackColour);

        // A second top-level window takes activation from the form, and the year box is given the
        // focus while the form is inactive.
        QWidget box;
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        year->setFocus(Qt::OtherFocusReason);
        box.hide();
        w.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        QTRY_VERIFY(year->hasFocus());

        QCOMPARE(frmHeader::BackColour(year), frmHeader::FocusBackColour);
        QCOMPARE(frmHeader::BackColour(control), c.designed);
        // The year box still gives back its own colour when it is left.
        QVERIFY(w.focus(w.box("tbSyndicate")));
        // Leaving the year box gives back RequiredBackColour, so the year's own colour survives
        // its taking the focus this way.
        QCOMPARE(frmHeader::BackColour(year), int(frmHeader::RequiredBackColour));
    }
}

void TestHeaderFormFields::pageWithoutSourceSendsFocusToSource()
{
    HeaderFormWorld w;
    QVERIFY(w.open(false));
    // With no source chosen, entering the page box moves the focus on to cboSource.
    w.box("tbPage")->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w.list("cboSource")->hasFocus());
}

void TestHeaderFormFields::batchNames_data()
{
    QTest::addColumn<bool>("tarnwick");
    QTest::addColumn<bool>("noLetter");
    QTest::addColumn<bool>("random");
    QTest::addColumn<int>("event");
    QTest::addColumn<QString>("year");
    QTest::addColumn<int>("quarter");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("batch");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("name");

    // Own naming is year, event letter, quarter index + 1, page letter, page padded to four
    // digits, and KVX; a random file adds S before the dot.
    QTest::newRow("own") << false << false << false << 0 << "1911" << 1 << 2 << ""
                         << "A"
                         << "12"
                         << "1911B2A0012.KVX";
    QTest::newRow("own random") << false << false << true << 0 << "1911" << 1 << 2 << ""
                                << "A"
                                << "12"
                                << "1911B2A0012S.KVX";
    // 1990 hides the quarter list, so no quarter figure appears: 1990, D, S, 0345.
    QTest::newRow("own deaths 1990") << false << false << false << 1 << "1990" << -1 << 2 << ""
                                     << "S"
                                     << "345"
                                     << "1990DS0345.KVX";
    QTest::newRow("own births only") << false << false << false << 0 << "" << -1 << -1 << ""
                                     << ""
                                     << ""
                                     << "B0.KVX";
    QTest::newRow("own no quarter yet") << false << false << false << 0 << "1911" << -1 << -1 << ""
                                        << ""
                                        << ""
                                        << "1911B0.KVX";
    // Tarnwick naming keeps the last two digits of the year and uses SCA for a scan; bTarnNoLetter
    // drops the page letter, giving 11B20012.
    QTest::newRow("tarnwick scan") << true << false << false << 0 << "1911" << 1 << 2 << ""
                                   << "A"
                                   << "12"
                                   << "11B2A0012.SCA";
    QTest::newRow("tarnwick scan no letter") << true << true << false << 0 << "1911" << 1 << 2 << ""
                                             << "A"
                                             << "12"
                                             << "11B20012.SCA";
    QTest::newRow("tarnwick 1890") << true << false << false << 0 << "1890" << 1 << 2 << ""
                                   << "C"
                                   << "7"
                                   << "90B2C0007.SCA";
    // With source 1 the name is P, the event letter, the page and the batch as extension: batches
    // 5 and 7 appear as 105 and 107, while 123 and 250 stand as typed.
    QTest::newRow("tarnwick film 5") << true << false << false << 0 << "1911" << 1 << 1 << "5"
                                     << "A"
                                     << "12"
                                     << "PB0012.105";
    QTest::newRow("tarnwick film 7") << true << false << false << 0 << "1911" << 1 << 1 << "7"
                                     << "A"
                                     << "12"
                                     << "PB0012.107";
    QTest::newRow("tarnwick film 123") << true << false << false << 0 << "1911" << 1 << 1 << "123"
                                       << "A"
                                       << "12"
                                       << "PB0012.123";
    QTest::newRow("tarnwick film 250") << true << false << false << 0 << "1911" << 1 << 1 << "250"
                                       << "A"
                                       << "12"
                                       << "PB0012.250";
    // The batch is trimmed before typing, so this row types nothing and the extension stays empty.
    QTest::newRow("tarnwick fiche no batch") << true << false << false << 0 << "1911" << 1 << 0 << " "
                                             << "A"
                                             << "12"
                                             << "PB0012.";
    // With no source and no page the Tarnwick label ends after the page letter: 11, M, quarter 4,
    // A.
    QTest::newRow("tarnwick no source") << true << false << false << 2 << "1911" << 3 << -1 << ""
                                        << "A"
                                        << ""
                                        << "11M4A";
}

void TestHeaderFormFields::batchNames()
{
    QFETCH(bool, tarnwick);
    QFETCH(bool, noLetter);
    QFETCH(bool, random);
    QFETCH(int, event);
    QFETCH(QString, year);
    QFETCH(int, quarter);
    QFETCH(int, source);
    QFETCH(QString, batch);
    QFETCH(QString, letter);
    QFETCH(QString, page);
    QFETCH(QString, name);
    HeaderFormWorld w;
    w.project.setbTarnwick(tarnwick);
    w.project.setbTarnNoLetter(noLetter);
    // Every row starts from batch number 0, so only a typed batch reaches the label.
    w.project.setBatchnumber(0);
    if (random)
        w.prompts.answer(Prompter::Ok);
    QVERIFY(w.open(false));
    if (random)
        w.action("mnuCreateSupp")->trigger();
    w.choose("cboEvent", event);
    if (!year.isEmpty())
        w.type("tbYear", year);
    if (quarter >= 0)
        w.choose("cboQuarter", quarter);
    if (source >= 0)
        w.choose("cboSource", source);
    if (!batch.isEmpty())
        w.type("tbBatch", batch.trimmed());
    if (!letter.isEmpty())
        w.type("tbPageLetter", letter);
    if (!page.isEmpty())
        w.type("tbPage", page);
    QCOMPARE(w.label("lblBatchID")->text(), name);
    QCOMPARE(w.prompts.pending(), 0);
}

void TestHeaderFormFields::scanSetsBatchNumberAtOnce()
{
    HeaderFormWorld w;
    w.project.setBatchnumber(105);
    QVERIFY(w.open(false));
    w.choose("cboSource", 0);
    // Choosing fiche shows tbBatch at once, holding the project's 105 under the Fiche Number
    // label.
    QVERIFY(!w.box("tbBatch")->isHidden());
    QCOMPARE(w.box("tbBatch")->text(), QStringLiteral("105"));
    QCOMPARE(w.form->findChild<QLabel*>(QStringLiteral("lbBatch"))->text(), QStringLiteral("Fiche Number"));
    // Choosing scan hides the box and sets the project's batch number to 0 straight away, not only
    // at OK.
    w.choose("cboSource", 2);
    QVERIFY(w.box("tbBatch")->isHidden());
    QCOMPARE(w.project.Batchnumber(), 0);
    QCOMPARE(w.box("tbPage")->toolTip(), QStringLiteral("Enter the Page Number"));
}

void TestHeaderFormFields::menus()
{
    HeaderFormWorld w;
    QVERIFY(w.open(false));

    // Large Font twice gives the sizes back.
    QLineEdit* name = w.box("tbName");
    const qreal size = name->font().pointSizeF();
    w.action("mnuLargeFont")->trigger();
    QCOMPARE(w.action("mnuLargeFont")->text(), QStringLiteral("Normal Font"));
    // Large Font scales both edits and labels by 1.5, so 8 pt becomes 12 pt; the second trigger
    // restores the measured size and the caption.
    QCOMPARE(name->font().pointSizeF(), size * 1.5);
    QCOMPARE(w.label("lblBatchID")->font().pointSizeF(), size * 1.5);
    w.action("mnuLargeFont")->trigger();
    QCOMPARE(w.action("mnuLargeFont")->text(), QStringLiteral("Large Font"));
    QCOMPARE(name->font().pointSizeF(), size);

    // The random-file warning comes only when the option is switched on.
    w.prompts.answer(Prompter::Ok);
    w.action("mnuCreateSupp")->trigger();
    QVERIFY(w.project.RandomFile());
    QVERIFY(w.action("mnuCreateSupp")->isChecked());
    QVERIFY(!w.label("lblSupp")->isHidden());
    QCOMPARE(w.prompts.prompts().size(), 1);
    QCOMPARE(w.prompts.prompts().first().title, QStringLiteral("Quillo Random File"));
    QVERIFY(w.prompts.texts().first().startsWith(QStringLiteral("Please be sure you really want to select")));
    w.action("mnuCreateSupp")->trigger();
    QVERIFY(!w.project.RandomFile());
    QVERIFY(w.label("lblSupp")->isHidden());
    QCOMPARE(w.prompts.prompts().size(), 1);

    // Open: result 4 with nothing chosen yet.
    w.action("mnuOpen")->trigger();
    // finished is emitted once, with the same result that HeaderResult reports.
    QCOMPARE(w.form->HeaderResult(), 4);
    QCOMPARE(w.finished->count(), 1);
    QCOMPARE(w.finished->at(0).at(0).toInt(), 4);
    QCOMPARE(w.form->sFileToOpen(), QString());
}

void TestHeaderFormFields::closeBoxAndExitQuit()
{
    {
        HeaderFormWorld w;
        QVERIFY(w.open(false));
        w.form->move(300, 150);
        // close() takes the close-box path: one finished signal with result 5, and the form's
        // position is stored.
        w.form->close(); // the close box
        QCOMPARE(w.finished->count(), 1);
        QCOMPARE(w.finished->at(0).at(0).toInt(), 5);
        // The position is stored times 15, so an x of 300 is kept as 4500.
        QCOMPARE(w.project.HdrX(), w.form->x() * 15);
        QCOMPARE(w.project.HdrY(), w.form->y() * 15);
    }
    {
        HeaderFormWorld w;
        QVERIFY(w.open(false));
        w.action("mnuExit")->trigger();
        QCOMPARE(w.form->HeaderResult(), 5);
        QCOMPARE(w.finished->count(), 1);
        // Exit also unloads the scan viewer through the host, exactly once.
        QCOMPARE(w.host.scanViewerUnloads, 1);
        w.unload(); // the main window's handler: no second result
        QCOMPARE(w.finished->count(), 1);
    }
    {
        // A stored place on the screen is taken; one off the screen is not.
        HeaderFormWorld w;
        // 1500 and -300 divided by 15 give the place (100, -20) the form is moved to.
        w.project.setHdrX(1500);
        w.project.setHdrY(-300);
        QVERIFY(w.open(false));
        QCOMPARE(w.form->x(), 100);
        QCOMPARE(w.form->y(), -20);
    }
}

void TestHeaderFormFields::menuKeysAfterAYearMessage_data()
{
    QTest::addColumn<bool>("exit");
    QTest::newRow("Alt+F, X") << true;
    QTest::newRow("Alt+F, Escape, Escape") << false;
}

// The keyboard's way into the form's menus takes the focus from the year box through the menu bar: that is no
// field change, so the year check stays quiet and File > Exit ends the form.
void TestHeaderFormFields::menuKeysAfterAYearMessage()
{
    QFETCH(bool, exit);
    HeaderFormWorld w;
    QVERIFY(w.open(false));
    // 2005 is past 1998, so leaving the box by Tab raises the version message, and the focus comes
    // back to the year box.
    w.type("tbYear", QStringLiteral("2005"));
    w.prompts.answer(Prompter::Ok);
    QTest::keyClick(w.box("tbYear"), Qt::Key_Tab);
    const QStringList message{QStringLiteral("This version of Quillo cannot process years beyond 1998")};
    QTRY_COMPARE(w.prompts.texts(), message);
    QTRY_VERIFY(w.box("tbYear")->hasFocus());

    QTest::keyClick(w.box("tbYear"), Qt::Key_F, Qt::AltModifier);
    // activePopupWidget is the open File menu, which receives the next key.
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    if (exit) {
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_X);
        QTRY_COMPARE(w.finished->count(), 1);
        QCOMPARE(w.form->HeaderResult(), 5);
    } else {
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        // The second Escape goes to whatever has the focus and must leave the focus in the year
        // box without ending the form.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(w.box("tbYear")->hasFocus());
        QCOMPARE(w.finished->count(), 0);
    }
    // The wait lets any delayed focus-loss check run; the list must still hold only the first
    // message.
    QTest::qWait(50);
    QCOMPARE(w.prompts.texts(), message);
}

void TestHeaderFormFields::recentFiles()
{
    HeaderFormWorld w;
    // A real empty file in the save folder makes this entry exist, while gone.KVX is never
    // created.
    const QString there = w.savePath(QStringLiteral("1911B2A0012.KVX"));
    QFile f(there);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    w.host.recentPaths = {w.savePath(QStringLiteral("gone.KVX")), there};
    QVERIFY(w.open(false));
    // One action shows per recent path, in list order, and the rest stay hidden.
    QVERIFY(w.action("mnuruf1")->isVisible());
    QVERIFY(w.action("mnuruf2")->isVisible());
    QVERIFY(!w.action("mnuruf3")->isVisible());

    w.prompts.answer(Prompter::Ok);
    // A missing file gives the message and is dropped from host.recentPaths while the form stays
    // open; the existing file moves up to mnuruf1.
    w.action("mnuruf1")->trigger();
    QCOMPARE(w.prompts.texts(), QStringList{QStringLiteral("Sorry - I can't find that file")});
    QCOMPARE(w.host.recentPaths, QStringList{there});
    QVERIFY(!w.action("mnuruf2")->isVisible());
    QCOMPARE(w.finished->count(), 0);

    // mnuruf1 now holds the existing file, so the form ends with result 4 and sFileToOpen names
    // that file.
    w.action("mnuruf1")->trigger();
    QCOMPARE(w.form->HeaderResult(), 4);
    QCOMPARE(w.form->sFileToOpen(), there);
}

// The Q_OBJECT class is declared in this .cpp file, so its moc file is included just after the
// registration.
QUILLO_TEST_CLASS(TestHeaderFormFields)

#include "tst_frmHeaderFields.moc"
