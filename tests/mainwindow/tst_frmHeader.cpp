/*
 * Tests the header form for a new batch through a HeaderFormWorld harness: each test opens the
 * form with open(false), types a header, clicks Ok and then checks the form, the Project settings,
 * the scripted prompts and the finished-signal record. NewHeader holds what the user would enter,
 * and typeHeader replays it one field at a time in the order the form needs. Data-driven tests
 * pass whole NewHeader values through QTest columns. The tests cover when Ok is enabled, what an
 * accepted header stores, the questions asked about a blank or malformed submitter ID and about an
 * existing batch file, a missing district list, and password masking.
 */
#include "HeaderFormWorld.h"
#include "TestRegistry.h"

#include "DataEntryGlobals.h"
#include "Encryption.h"
#include "FileRoutines.h"
#include "Logging.h"
#include "clsEvents.h"
#include "mdINIBas.h"

#include <QAction>
#include <QFile>
#include <QTest>

namespace {

// A new header as the user types it. Lists by position (-1: not chosen); empty texts are not typed.
struct NewHeader
{
    // On their own the defaults make a complete header: the first row of
    // completeHeaderIsAccepted_data expects them to give batch ID 1911B2A0012.KVX and year code
    // 1911B2.
    int event = 0; // BIRTHS
    QString year = QStringLiteral("1911");
    int quarter = 1; // June
    int source = 2;  // SCAN
    QString batch;   // typed when not empty; emptyBatch erases what the source carried over
    bool emptyBatch = false;
    int vnf = -1;          // the year's default
    bool yearLast = false; // typed after everything else, so no other field takes the focus from it
    QString page = QStringLiteral("12");
    QString letter = QStringLiteral("A");
    QString sourceRef = QStringLiteral("S1911B2");
    QString name = QStringLiteral("Ann Example");
    QString syndicate = QStringLiteral("Northshire");
    QString submitter = QStringLiteral("SUB-1");
    QString password = QStringLiteral("s3cret pw");
    QString creditName, creditEmail, creditType;
};
} // namespace
// QTest::addColumn and QFETCH keep NewHeader in a QVariant, which needs this declaration. It sits
// outside the anonymous namespace because the macro specialises a template in the global
// namespace.
Q_DECLARE_METATYPE(NewHeader)

namespace {

// The order matters. The event and year come before the quarter because whether the quarter list
// is shown depends on them. The source comes before the batch because choosing a source may fill
// in a batch. With yearLast the year is typed at the very end, so the form checks it with every
// other field already in place.
void typeHeader(HeaderFormWorld& w, const NewHeader& h)
{
    if (h.event >= 0)
        w.choose("cboEvent", h.event);
    if (!h.year.isEmpty() && !h.yearLast)
        w.type("tbYear", h.year);
    // The quarter is chosen only while its list is shown. In the 1990 deaths row the list is
    // hidden, which is why that row's year code ends in 0.
    if (h.quarter >= 0 && !w.list("cboQuarter")->isHidden())
        w.choose("cboQuarter", h.quarter);
    if (h.source >= 0)
        w.choose("cboSource", h.source);
    // With emptyBatch set, an empty string is typed, which clears any batch the chosen source
    // filled in.
    if (!h.batch.isEmpty() || h.emptyBatch)
        w.type("tbBatch", h.batch);
    if (h.vnf >= 0)
        w.choose("cboVNF", h.vnf);
    if (!h.page.isEmpty())
        w.type("tbPage", h.page);
    if (!h.letter.isEmpty())
        w.type("tbPageLetter", h.letter);
    // From here to the password the fields are typed even when they are empty. An empty value
    // therefore clears the box, and that is how the rows without credentials blank the ID and the
    // password.
    w.type("tbSourceRef", h.sourceRef);
    w.type("tbName", h.name);
    w.type("tbSyndicate", h.syndicate);
    w.type("tbSubmitterID", h.submitter);
    w.type("tbPassword", h.password);
    // The credit boxes are typed only when a value is given, so rows without credits leave all
    // three untouched.
    if (!h.creditName.isEmpty())
        w.type("tbCreditName", h.creditName);
    if (!h.creditEmail.isEmpty())
        w.type("tbCreditEmail", h.creditEmail);
    if (!h.creditType.isEmpty())
        w.type("tbCreditType", h.creditType);
    if (h.yearLast)
        w.type("tbYear", h.year);
}

} // namespace

// Covers the header form opened for a new batch rather than for an existing one.
class TestHeaderFormNew : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void completeHeaderIsAccepted_data();
    void completeHeaderIsAccepted();
    void incompleteHeaderKeepsOkDisabled_data();
    void incompleteHeaderKeepsOkDisabled();
    void creditBoxesColourTogether();
    void blankSubmitterIdAsksFirst_data();
    void blankSubmitterIdAsksFirst();
    void submitterIdFromOlderSettingsIsChecked();
    void existingFileOpenOrDelete_data();
    void existingFileOpenOrDelete();
    void unreadableDistrictListEndsTheProgram();
    void passwordIsMaskedAndNeverShown();
    void loadFillsTheTranscriberDetails();
};

void TestHeaderFormNew::completeHeaderIsAccepted_data()
{
    QTest::addColumn<NewHeader>("header");
    QTest::addColumn<QString>("batchId");
    QTest::addColumn<QString>("ytq");

    NewHeader h;
    QTest::newRow("1911 births June scan")
        << h << QStringLiteral("1911B2A0012.KVX") << QStringLiteral("1911B2");
    h = NewHeader();
    h.event = 1;
    h.year = QStringLiteral("1990");
    h.quarter = -1;
    h.letter = QStringLiteral("s");
    h.page = QStringLiteral("345");
    // Traced: 1990, deaths (index 1, D), no quarter, the letter s shown as S, and page 345 padded
    // to 0345 give 1990DS0345.KVX, with year code 1990D0.
    QTest::newRow("1990 deaths, letter typed small")
        << h << QStringLiteral("1990DS0345.KVX") << QStringLiteral("1990D0");
    h = NewHeader();
    h.event = 2;
    h.year = QStringLiteral("1850");
    h.quarter = 0;
    h.source = 0;
    h.batch = QStringLiteral("7");
    h.vnf = 1;
    h.page = QStringLiteral("7B");
    h.letter = QStringLiteral("K");
    // Traced: marriages (index 2, M), quarter index 0 shown as 1, letter K, and page 7B padded to
    // 007B give 1850M1K007B.KVX.
    QTest::newRow("1850 marriages fiche")
        << h << QStringLiteral("1850M1K007B.KVX") << QStringLiteral("1850M1");
    h = NewHeader();
    h.submitter.clear();
    h.password.clear();
    h.creditName = QStringLiteral("Bob");
    h.creditEmail = QStringLiteral("bob@example.org");
    h.creditType = QStringLiteral("Checker");
    // This header is complete, but a blank submitter ID makes Ok ask first; the test answers that
    // prompt only for this row.
    QTest::newRow("no credentials, a credit")
        << h << QStringLiteral("1911B2A0012.KVX") << QStringLiteral("1911B2");
}

void TestHeaderFormNew::completeHeaderIsAccepted()
{
    QFETCH(NewHeader, header);
    QFETCH(QString, batchId);
    QFETCH(QString, ytq);
    HeaderFormWorld w;
    QVERIFY(w.open(false));
    // Opening the form hides the main window once, and before anything is typed the year code
    // reads "~".
    QCOMPARE(w.host.form1Hidden, 1);
    QCOMPARE(w.ytq(), QStringLiteral("~"));
    typeHeader(w, header);

    QVERIFY(w.button("cbOk")->isEnabled());
    QCOMPARE(w.button("cbOk")->text(), QStringLiteral("Ok - Start Transcribing"));
    QCOMPARE(w.label("lblBatchID")->text(), batchId);
    QCOMPARE(w.label("lblCreated")->text(), QStringLiteral("7-Mar-2026"));
    QCOMPARE(w.label("lblUpdated")->text(), QStringLiteral("7-Mar-2026"));
    QVERIFY(w.button("cmdCancel")->isHidden());

    // Exactly one Ok answer is queued, and only for a blank ID. The pending() check further on
    // shows it was used and that no other prompt came.
    if (header.submitter.isEmpty())
        w.prompts.answer(Prompter::Ok);
    w.clickOk();
    QCOMPARE(w.finished->count(), 1);
    QCOMPARE(w.finished->at(0).at(0).toInt(), 1);
    QCOMPARE(w.form->HeaderResult(), 1);
    QCOMPARE(w.prompts.pending(), 0);

    Project& p = w.project;
    QCOMPARE(p.BatchName(), batchId);
    // The project stores 1-based codes, each being the list index plus one; for example the
    // default quarter index 1 is stored as 2.
    QCOMPARE(p.KVXType(), header.event + 1);
    QCOMPARE(p.iYear(), header.year.toInt());
    QCOMPARE(p.iQtr(), header.quarter + 1);
    QCOMPARE(p.SourceType(), header.source + 1);
    QCOMPARE(p.Page(), header.page);
    QCOMPARE(p.PageLetter(), header.letter.toUpper());
    QCOMPARE(p.SourceRef(), header.sourceRef);
    QCOMPARE(p.Transcriber(), header.name);
    QCOMPARE(p.Submitter(), header.submitter);
    QCOMPARE(p.Password(), header.password);
    QCOMPARE(p.CreditType(), header.creditType);
    // The page number length is the typed length, so "7B" gives 2 and "12" gives 2.
    QCOMPARE(p.PageNumberLength(), header.page.size());
    QCOMPARE(p.BatchStarted().date(), QDate(2026, 3, 7));
    QVERIFY(p.HeaderIsComplete());
    QCOMPARE(w.ytq(), ytq);
    // The host was offered exactly one save path, named after the batch ID.
    QCOMPARE(w.host.proposed, QStringList{w.savePath(batchId)});
    QVERIFY(w.monitor->AnyChange());
    QVERIFY(w.districts->LastIndex() > 0);
    QVERIFY(w.services.raisedErrors.isEmpty());

    // The main window closes the form: the place is kept, no second result.
    w.unload();
    QCOMPARE(w.finished->count(), 1);
    QVERIFY(p.HdrX() >= 0);
}

void TestHeaderFormNew::incompleteHeaderKeepsOkDisabled_data()
{
    QTest::addColumn<NewHeader>("header");
    // The clock year column lets a row put "now" in another year, for the check that the batch
    // year is not later than the current year.
    QTest::addColumn<int>("clockYear");

    NewHeader h;
    h.password.clear();
    QTest::newRow("ID without password") << h << 2026;
    h = NewHeader();
    h.submitter.clear();
    QTest::newRow("password without ID") << h << 2026;
    h = NewHeader();
    h.creditName = QStringLiteral("Bob");
    h.creditEmail = QStringLiteral("bob@example.org");
    QTest::newRow("two of three credit boxes") << h << 2026;
    h = NewHeader();
    h.yearLast = true;
    h.vnf = 1;
    h.year = QStringLiteral("1836");
    QTest::newRow("1836") << h << 2026;
    h = NewHeader();
    h.yearLast = true;
    h.vnf = 3;
    h.year = QStringLiteral("1996");
    h.quarter = -1;
    // 1996 is later than the 1995 clock year, so this header is refused.
    QTest::newRow("1996 in 1995") << h << 1995;
    h = NewHeader();
    h.yearLast = true;
    h.vnf = 3;
    h.year = QStringLiteral("1999");
    h.quarter = -1;
    QTest::newRow("1999") << h << 2026;
    h = NewHeader();
    h.year = QStringLiteral("1983");
    h.quarter = -1;
    QTest::newRow("1983 without quarter") << h << 2026;
    h = NewHeader();
    h.source = 0;
    h.emptyBatch = true;
    QTest::newRow("fiche without batch") << h << 2026;
    h = NewHeader();
    h.source = 1;
    h.emptyBatch = true;
    QTest::newRow("film without batch") << h << 2026;
    h = NewHeader();
    h.letter.clear();
    QTest::newRow("no page letter") << h << 2026;
    h = NewHeader();
    h.event = -1;
    QTest::newRow("no event") << h << 2026;
    h = NewHeader();
    // A source reference made of a single space counts as blank.
    h.sourceRef = QStringLiteral(" ");
    QTest::newRow("blank source reference") << h << 2026;
}

void TestHeaderFormNew::incompleteHeaderKeepsOkDisabled()
{
    QFETCH(NewHeader, header);
    QFETCH(int, clockYear);
    HeaderFormWorld w;
    // Sets the harness clock to 1 June of the row's clock year at 10:00.
    w.platform.clock.time = QDateTime(QDate(clockYear, 6, 1), QTime(10, 0));
    w.prompts.setAcceptAllMessages(true); // the year checks may speak on the way
    QVERIFY(w.open(false));
    typeHeader(w, header);
    QVERIFY(!w.button("cbOk")->isEnabled());
    QCOMPARE(w.button("cbOk")->text(), QStringLiteral("Some details are incomplete or invalid"));
    // Clicking the disabled button does nothing.
    w.clickOk();
    QCOMPARE(w.finished->count(), 0);
}

// The three credit boxes are checked as a group. Filling some but not all of them colours every
// one with RequiredBackColour and disables Ok; filling all three, or none, brings back the window
// colour and enables Ok.
void TestHeaderFormNew::creditBoxesColourTogether()
{
    HeaderFormWorld w;
    QVERIFY(w.open(false));
    typeHeader(w, NewHeader());
    QVERIFY(w.button("cbOk")->isEnabled());
    const int window = frmHeader::WindowColour();
    QCOMPARE(frmHeader::BackColour(w.box("tbCreditType")), window);

    w.type("tbCreditName", QStringLiteral("Bob"));
    w.type("tbCreditEmail", QStringLiteral("bob@example.org"));
    // The focus moves out of the credit boxes before their colours are read.
    w.focus(w.box("tbName"));
    QVERIFY(!w.button("cbOk")->isEnabled());
    for (const char* name : {"tbCreditName", "tbCreditEmail", "tbCreditType"})
        QCOMPARE(frmHeader::BackColour(w.box(name)), frmHeader::RequiredBackColour);

    w.type("tbCreditType", QStringLiteral("Checker"));
    QVERIFY(w.button("cbOk")->isEnabled());

    for (const char* name : {"tbCreditName", "tbCreditEmail", "tbCreditType"})
        w.type(name, QString());
    w.focus(w.box("tbName"));
    for (const char* name : {"tbCreditName", "tbCreditEmail", "tbCreditType"})
        QCOMPARE(frmHeader::BackColour(w.box(name)), window);
    QVERIFY(w.button("cbOk")->isEnabled());
}

void TestHeaderFormNew::blankSubmitterIdAsksFirst_data()
{
    // The answer is the prompt button clicked, and the result is the HeaderResult expected
    // afterwards: 1 accepts the header, 0 keeps the form open.
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("result");
    QTest::newRow("OK goes on") << int(Prompter::Ok) << 1;
    QTest::newRow("Cancel returns to the box") << int(Prompter::Cancel) << 0;
}

void TestHeaderFormNew::blankSubmitterIdAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(int, result);
    HeaderFormWorld w;
    QVERIFY(w.open(false));
    NewHeader h;
    h.submitter.clear();
    h.password.clear();
    typeHeader(w, h);
    w.prompts.answer(answer);
    w.clickOk();
    QCOMPARE(w.prompts.prompts().size(), 1);
    const auto& asked = w.prompts.prompts().first();
    QCOMPARE(asked.text,
             QStringLiteral("You have not entered a submitterID and will not be able to use the File "
                            "Upload to Rolvane feature.\r\nClick OK to ignore this omission or Cancel "
                            "to enter your ID and Password now."));
    QCOMPARE(asked.style, Prompter::OkCancel + Prompter::Exclamation);
    QCOMPARE(asked.title, QStringLiteral("Quillo"));
    QCOMPARE(w.form->HeaderResult(), result);
    QCOMPARE(w.finished->count(), result ? 1 : 0);
    // After Cancel the focus goes back to the ID box so the user can type the ID.
    if (!result)
        QTRY_VERIFY(w.box("tbSubmitterID")->hasFocus());
}

// An ID stored by older settings may hold characters a new one may not. It is shown as stored and
// checked only when Ok is clicked.
void TestHeaderFormNew::submitterIdFromOlderSettingsIsChecked()
{
    HeaderFormWorld w;
    w.project.setTranscriber(QStringLiteral("Ann"));
    w.project.setSyndicate(QStringLiteral("Northshire"));
    w.project.setSubmitter(QStringLiteral("ab 12"));
    w.project.setPassword(QStringLiteral("pw"));
    QVERIFY(w.open(false));
    QCOMPARE(w.box("tbSubmitterID")->text(), QStringLiteral("ab 12")); // shown as stored
    // The fields are typed one by one instead of through typeHeader, because typeHeader would type
    // empty strings over the stored name, syndicate, ID and password.
    NewHeader h;
    h.submitter.clear();
    h.password.clear();
    h.name.clear();
    h.syndicate.clear();
    w.choose("cboEvent", h.event);
    w.type("tbYear", h.year);
    w.choose("cboQuarter", h.quarter);
    w.choose("cboSource", h.source);
    w.type("tbPage", h.page);
    w.type("tbPageLetter", h.letter);
    w.type("tbSourceRef", h.sourceRef);
    QVERIFY(w.button("cbOk")->isEnabled());
    w.prompts.answer(Prompter::Ok);
    w.clickOk();
    QCOMPARE(w.prompts.texts(),
             QStringList{
                 QStringLiteral("SubmitterId can only contain the characters A to Z, a to z, 0 to 9, -_")});
    QCOMPARE(w.prompts.prompts().first().style, int(Prompter::OkOnly));
    QCOMPARE(w.finished->count(), 0);
    QTRY_VERIFY(w.box("tbSubmitterID")->hasFocus());

    // Lower-case letters pass.
    w.type("tbSubmitterID", QStringLiteral("ab12"));
    w.clickOk();
    QCOMPARE(w.form->HeaderResult(), 1);
    QCOMPARE(w.project.Submitter(), QStringLiteral("ab12"));
}

void TestHeaderFormNew::existingFileOpenOrDelete_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("Open It") << QStringLiteral("Open It");
    QTest::newRow("Delete It") << QStringLiteral("Delete It");
    // An empty caption stands for closing the box without clicking either button.
    QTest::newRow("box closed") << QString();
}

void TestHeaderFormNew::existingFileOpenOrDelete()
{
    QFETCH(QString, answer);
    HeaderFormWorld w;
    const QString existing = w.savePath(QStringLiteral("1911B2A0012.KVX"));
    {
        QFile f(existing);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old batch\r\n");
    }
    QVERIFY(w.open(false));
    QVERIFY(w.action("mnuOpen")->isEnabled());
    typeHeader(w, NewHeader());
    w.prompts.answerCaption(answer);
    w.clickOk();
    QCOMPARE(w.prompts.prompts().size(), 1);
    const auto& asked = w.prompts.prompts().first();
    QCOMPARE(asked.kind, ScriptedPrompter::Custom);
    QCOMPARE(asked.text,
             QStringLiteral("A file with the name 1911B2A0012.KVX already exists.\r\n\r\nTo continue "
                            "with that name you have 2 options...\r\n\r\n1. Open it using the "
                            "File->Open Menu.\r\n2. Delete the file."));
    QCOMPARE(asked.style, 32514);
    QCOMPARE(asked.captions, (QStringList{QStringLiteral("Open It"), QStringLiteral("Delete It")}));
    // Only Delete It goes on: it removes the file and accepts the header. Open It, or closing the
    // box, keeps the file, leaves the form open and puts the focus on Ok.
    if (answer == QLatin1String("Delete It")) {
        QVERIFY(!QFile::exists(existing));
        QCOMPARE(w.form->HeaderResult(), 1);
    } else {
        QVERIFY(QFile::exists(existing));
        QCOMPARE(w.finished->count(), 0);
        QCOMPARE(w.form->HeaderResult(), 0);
        QVERIFY(w.form->isVisible());
        QVERIFY(w.action("mnuOpen")->isEnabled());
        QTRY_VERIFY(w.button("cbOk")->hasFocus());
    }
}

void TestHeaderFormNew::unreadableDistrictListEndsTheProgram()
{
    HeaderFormWorld w;
    QVERIFY(w.open(false));
    typeHeader(w, NewHeader());
    // The district list is removed after the form has opened, so the failure comes when Ok reads
    // the list.
    QVERIFY(QFile::remove(w.files + QStringLiteral("/Quillo_Districts.txt")));
    w.prompts.answer(Prompter::Ok); // Read_Districts says it cannot open the file
    w.clickOk();
    // The same code is raised as an error and passed to the end request, and no result is emitted.
    QCOMPARE(w.services.raisedErrors, QList<int>{515});
    QCOMPARE(w.services.endRequests, QList<int>{515});
    QCOMPARE(w.finished->count(), 0);
}

void TestHeaderFormNew::passwordIsMaskedAndNeverShown()
{
    HeaderFormWorld w;
    // Logging starts before the form opens, so the log checked at the end covers the whole
    // session.
    StartLog();
    QVERIFY(w.open(false));
    QLineEdit* pw = w.box("tbPassword");
    QCOMPARE(pw->echoMode(), QLineEdit::Password);
    QCOMPARE(pw->toolTip(), QStringLiteral("Your Rolvane Password.   Maximum 15 characters."));
    NewHeader h;
    h.password = QStringLiteral("Zq\"9-secret");
    typeHeader(w, h);
    // A double quote typed into the password box is dropped, and the rest of the text is kept.
    QCOMPARE(pw->text(), QStringLiteral("Zq9-secret")); // the double quote is refused
    // Nothing to copy out of a masked box.
    pw->selectAll();
    // While masked, the displayed text differs from the real text, so the selection cannot show
    // the password.
    QVERIFY(pw->displayText() != pw->text());
    w.clickOk();
    QCOMPARE(w.form->HeaderResult(), 1);
    QCOMPARE(w.project.Password(), QStringLiteral("Zq9-secret"));
    // At most 25 characters.
    QVERIFY(w.focus(pw));
    pw->selectAll();
    QTest::keyClicks(pw, QString(30, QLatin1Char('x')));
    QCOMPARE(pw->text(), QString(25, QLatin1Char('x')));

    WriteLog(QStringLiteral("after the header"));
    // The settings are saved so that the file and the log can be searched. The password text must
    // appear in neither of them, nor in any prompt; only the encrypted EncPW2 entry holds it, and
    // that entry decrypts back to the typed text.
    QVERIFY(SaveiniFile(w.project.SettingsFilePath()));
    QFile log(LogFilePath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QFile ini(w.project.SettingsFilePath());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray iniBytes = ini.readAll();
    QVERIFY(iniBytes.contains("EncPW2"));
    for (const QByteArray& where : {log.readAll(), iniBytes})
        QVERIFY(!where.contains("secret"));
    for (const QString& t : w.prompts.texts())
        QVERIFY(!t.contains(QStringLiteral("secret")));
    QCOMPARE(DecryptText(w.project.Encpw2()), QStringLiteral("Zq9-secret"));
}

void TestHeaderFormNew::loadFillsTheTranscriberDetails()
{
    HeaderFormWorld w;
    // The stored header is a births batch for 1911, quarter 2. A new batch clears the event, year,
    // quarter, source, VNF, page and batch ID, but keeps the comments, source reference,
    // transcriber, ID and password.
    w.storedHeader(QStringLiteral("B"), 1911, 2);
    w.project.setSubmitter(QStringLiteral("SUB-1"));
    w.project.setPassword(QStringLiteral("pw"));
    // With HidePassword off, the password box shows plain text, as the echo-mode check below
    // confirms.
    w.project.setHidePassword(false);
    QVERIFY(w.open(false));
    QCOMPARE(w.form->windowTitle(),
             QStringLiteral("Quillo v") + Project::VersionText() + QStringLiteral(" - Batch Header"));
    for (const char* l : {"cboEvent", "cboQuarter", "cboSource", "cboVNF"})
        QCOMPARE(w.list(l)->currentIndex(), -1);
    QCOMPARE(w.box("tbYear")->text(), QString());
    QCOMPARE(w.box("tbPage")->text(), QString());
    QCOMPARE(w.label("lblBatchID")->text(), QString());
    QCOMPARE(w.box("tbComments")->text(), QStringLiteral("Second fiche"));
    QCOMPARE(w.box("tbSourceRef")->text(), QStringLiteral("F12R3"));
    QCOMPARE(w.box("tbName")->text(), QStringLiteral("A Transcriber"));
    QCOMPARE(w.box("tbSubmitterID")->text(), QStringLiteral("SUB-1"));
    QCOMPARE(w.box("tbPassword")->text(), QStringLiteral("pw"));
    QCOMPARE(w.box("tbPassword")->echoMode(), QLineEdit::Normal);
    // Both the ID and the password are coloured as required while the password box holds text.
    QCOMPARE(frmHeader::BackColour(w.box("tbSubmitterID")), frmHeader::RequiredBackColour);
    QCOMPARE(frmHeader::BackColour(w.box("tbPassword")), frmHeader::RequiredBackColour);
    QVERIFY(w.box("tbBatch")->isHidden());
    // Ok stays disabled because the event, year and page were cleared.
    QVERIFY(!w.button("cbOk")->isEnabled());
    QVERIFY(w.button("cmdCancel")->isHidden());
    // Items whose commands live in windows not offered by the host stay disabled.
    for (const char* item : {"mnuNewFolder", "mnuWhereFiles", "mnuViewScan", "mnuHelpContents", "mnuAbout"})
        QVERIFY2(!w.action(item)->isEnabled(), item);
    QVERIFY(w.action("mnuOpen")->isEnabled());

    // Emptying the password frees the ID box of its duty.
    w.type("tbPassword", QString());
    QCOMPARE(frmHeader::BackColour(w.box("tbSubmitterID")), frmHeader::WindowColour());
}

QUILLO_TEST_CLASS(TestHeaderFormNew)

#include "tst_frmHeader.moc"
