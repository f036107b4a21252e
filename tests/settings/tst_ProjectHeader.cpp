/*
 * Tests the batch header record kept by Project, using ProjectWorld to supply a Project, a clock,
 * an events object and a way to build a complete header. Data-driven slots pair a _data method
 * with a test that QFETCHes each row. Most tests start from ProjectWorld::completeHeader, which
 * gives a births header for 1911, quarter 3, source type 1, page 12, letter A and format 1. The
 * form tests attach a header form that records texts, list indices and captions. They call
 * ShowProject to fill that form, edit the recorded values, then call Store to read them back into
 * the header.
 */
#include "Change_Monitor.h"
#include "Encryption.h"
#include "HeaderFormView.h"
#include "TestRegistry.h"
#include "tst_ProjectSupport.h"

#include <QTest>

// The batch header record: period rules, the completeness test, the member rules, and the copies between
// the header and the header form.
class TestProjectHeader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void periodRules_data();
    void periodRules();
    void quarterFollowsYear();
    void headerIsComplete_data();
    void headerIsComplete();
    void pageLetterAndSuffixRules_data();
    void pageLetterAndSuffixRules();
    void eventLetters_data();
    void eventLetters();
    void clearHeaderKeepsPeopleAndFlags();
    void showProjectFillsTheForm();
    void storeReadsTheFormStepByStep();
    void showThenStoreKeepsTheHeader();
    void storeRefusesAnUnsafeLabelName_data();
    void storeRefusesAnUnsafeLabelName();
};

// Each row gives an event letter, a year and the quarter to store, followed by the expected
// effective quarter and flags. Rows bracket each threshold: births turn Mother on between 1911 Jun
// (false) and 1911 Sep (true), marriages turn Spouse on at 1912 Mar, and deaths turn DoB on at
// 1969 Jun.
void TestProjectHeader::periodRules_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("quarter");
    QTest::addColumn<int>("iQtr");
    QTest::addColumn<bool>("mother");
    QTest::addColumn<bool>("spouse");
    QTest::addColumn<bool>("dob");
    QTest::addColumn<bool>("is1984");

    QTest::newRow("births 1911 Jun: no mother") << "B" << 1911 << 2 << 2 << false << false << false << false;
    QTest::newRow("births 1911 Sep: mother") << "B" << 1911 << 3 << 3 << true << false << false << false;
    QTest::newRow("births 1910 Dec: no mother") << "B" << 1910 << 4 << 4 << false << false << false << false;
    // A zero quarter before 1984 still gives Mother for 1912 births but no Spouse for 1912
    // marriages, so the quarter-less case is not decided by the year alone.
    QTest::newRow("births 1912 no quarter: mother")
        << "B" << 1912 << 0 << 0 << true << false << false << false;
    QTest::newRow("marriages 1911 Dec: no spouse")
        << "M" << 1911 << 4 << 4 << false << false << false << false;
    QTest::newRow("marriages 1912 Mar: spouse") << "M" << 1912 << 1 << 1 << false << true << false << false;
    QTest::newRow("marriages 1912 no quarter: no spouse")
        << "M" << 1912 << 0 << 0 << false << false << false << false;
    QTest::newRow("deaths 1969 Mar: age") << "D" << 1969 << 1 << 1 << false << false << false << false;
    QTest::newRow("deaths 1969 Jun: date of birth")
        << "D" << 1969 << 2 << 2 << false << false << true << false;
    QTest::newRow("deaths 1968 Dec: age") << "D" << 1968 << 4 << 4 << false << false << false << false;
    QTest::newRow("deaths 1970: date of birth") << "D" << 1970 << 0 << 0 << false << false << true << false;
    QTest::newRow("births 1983 Dec") << "B" << 1983 << 4 << 4 << true << false << false << false;
    // Quarter 3 is stored, but 1984 discards it, giving iQtr 0. The is1984 column turns on exactly
    // one of the three IsIt1984 checks, chosen by the event letter.
    QTest::newRow("births 1984: no quarters") << "B" << 1984 << 3 << 0 << true << false << false << true;
    QTest::newRow("marriages 1984") << "M" << 1984 << 0 << 0 << false << true << false << true;
    QTest::newRow("deaths 1984") << "D" << 1984 << 0 << 0 << false << false << true << true;
    QTest::newRow("marriages 1993") << "M" << 1993 << 0 << 0 << false << true << false << true;
    QTest::newRow("deaths 1998") << "D" << 1998 << 0 << 0 << false << false << true << true;
    QTest::newRow("births 1999") << "B" << 1999 << 0 << 0 << true << false << false << true;
}

// Stores the letter, quarter and year in that order, then checks every derived flag; bDeath and
// RegPresent are worked out from the event and year rather than read from columns.
void TestProjectHeader::periodRules()
{
    QFETCH(QString, event);
    QFETCH(int, year);
    QFETCH(int, quarter);
    QFETCH(int, iQtr);
    QFETCH(bool, mother);
    QFETCH(bool, spouse);
    QFETCH(bool, dob);
    QFETCH(bool, is1984);

    ProjectWorld w;
    Project& p = w.project;
    p.setKVXLetter(event);
    p.setQtr(quarter);
    // A year from 1984 on clears the stored quarter, as quarterFollowsYear shows, so for the
    // 'births 1984' row the 3 stored above reads back as iQtr 0.
    p.setiYear(year);
    // Before 1984 the quarter is stored again after the year, so the checks see the row's quarter
    // however setiYear treats it.
    if (year < 1984)
        p.setQtr(quarter);
    QCOMPARE(p.iQtr(), iQtr);
    QCOMPARE(p.Mother(), mother);
    QCOMPARE(p.Spouse(), spouse);
    QCOMPARE(p.DoB(), dob);
    QCOMPARE(p.bDeath(), event == QLatin1String("D"));
    QCOMPARE(p.IsIt1984Births(), is1984 && event == QLatin1String("B"));
    QCOMPARE(p.IsIt1984Deaths(), is1984 && event == QLatin1String("D"));
    QCOMPARE(p.IsIt1984Marriage(), is1984 && event == QLatin1String("M"));
    QCOMPARE(p.RegPresent(), year >= 1984);
}

// Qtr is the stored quarter and iQtr is the one that counts. From 1984 iQtr is 0 even when Qtr
// holds 3, and moving the year back to 1983 makes the same stored 3 count again.
void TestProjectHeader::quarterFollowsYear()
{
    ProjectWorld w;
    Project& p = w.project;
    p.setiYear(1950);
    p.setQtr(2);
    // Moving the year to 1990 wipes the quarter 2 stored under 1950.
    p.setiYear(1990);
    QCOMPARE(p.Qtr(), 0);
    // A quarter stored after the year still does not count from 1984.
    p.setQtr(3);
    QCOMPARE(p.Qtr(), 3);
    QCOMPARE(p.iQtr(), 0);
    p.setiYear(1983);
    QCOMPARE(p.iQtr(), 3);
}

// Each row names one change made to a complete header, then says whether the header should still
// be complete and how NoPageLetter should end up. For example, 1836 fails while 1837 passes, so
// 1837 is the lowest year accepted.
void TestProjectHeader::headerIsComplete_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<bool>("noPageLetter");

    QTest::newRow("complete") << "" << true << false;
    QTest::newRow("year 1836") << "year1836" << false << false;
    QTest::newRow("year 1837") << "year1837" << true << false;
    QTest::newRow("no quarter before 1984") << "quarter0" << false << false;
    // Setting the year to 1984 clears the quarter, yet the header stays complete because no
    // quarter is needed from 1984 on.
    QTest::newRow("no quarter from 1984") << "year1984" << true << false;
    QTest::newRow("no event") << "event0" << false << false;
    QTest::newRow("no source") << "source0" << false << false;
    QTest::newRow("no page") << "page" << false << false;
    QTest::newRow("empty page letter") << "letterEmpty" << false << true;
    // setPageLetter with an empty string stores "0" (see pageLetterAndSuffixRules), and "0" counts
    // as a letter for completeness.
    QTest::newRow("page letter 0 counts") << "letter0" << true << false;
    QTest::newRow("no volume format") << "vnf0" << false << false;
    QTest::newRow("no source reference") << "ref" << false << false;
    QTest::newRow("no transcriber") << "name" << false << false;
    QTest::newRow("no syndicate") << "syndicate" << false << false;
    // A password alone makes the header incomplete, while a submitter alone, or a submitter with a
    // password, does not.
    QTest::newRow("password without submitter") << "passwordOnly" << false << false;
    QTest::newRow("submitter and password") << "both" << true << false;
    QTest::newRow("submitter without password") << "submitterOnly" << true << false;
}

void TestProjectHeader::headerIsComplete()
{
    QFETCH(QString, change);
    QFETCH(bool, complete);
    QFETCH(bool, noPageLetter);

    ProjectWorld w;
    Project& p = w.project;
    ProjectWorld::completeHeader(p);
    // The flag is set true before any change. Every row except letterEmpty expects it false after
    // HeaderIsComplete, and letterEmpty expects the parsed details line to leave it true.
    p.setNoPageLetter(true);
    if (change == QLatin1String("year1836"))
        p.setiYear(1836);
    else if (change == QLatin1String("year1837"))
        p.setiYear(1837);
    else if (change == QLatin1String("quarter0"))
        p.setQtr(0);
    else if (change == QLatin1String("year1984"))
        p.setiYear(1984);
    else if (change == QLatin1String("event0"))
        p.setKVXType(0);
    else if (change == QLatin1String("source0"))
        p.setSourceType(0);
    else if (change == QLatin1String("page"))
        p.setPage(QString());
    else if (change == QLatin1String("letterEmpty")) {
        // The header is cleared and completed again so that only the parsed details line decides
        // the letter; that line's tenth field is empty and its eleventh gives batch 5.
        p.ClearHeader();
        ProjectWorld::completeHeader(p);
        // A details line that carries no letter leaves the letter empty.
        bool credit = false;
        // The 2 passes this line as the details line; the call requires the credit flag, which
        // this test does not check.
        p.ParseHeaderLine(QStringLiteral("#,9z,A,B,X.KVX,5-Jan-2024,N,N,N,,5,1.0.0"), 2, credit);
    } else if (change == QLatin1String("letter0"))
        p.setPageLetter(QString());
    else if (change == QLatin1String("vnf0"))
        p.setivnf(0);
    else if (change == QLatin1String("ref"))
        p.setSourceRef(QString());
    else if (change == QLatin1String("name"))
        p.setTranscriber(QString());
    else if (change == QLatin1String("syndicate"))
        p.setSyndicate(QString());
    else if (change == QLatin1String("passwordOnly"))
        p.setPassword(QStringLiteral("secret"));
    else if (change == QLatin1String("both")) {
        p.setPassword(QStringLiteral("secret"));
        p.setSubmitter(QStringLiteral("SUB1"));
    } else if (change == QLatin1String("submitterOnly"))
        p.setSubmitter(QStringLiteral("SUB1"));

    QCOMPARE(p.HeaderIsComplete(), complete);
    QCOMPARE(p.NoPageLetter(), noPageLetter);
}

// PageLetter and PageSuffix get the same text. Both trim it and keep only its first character with
// case kept, so '  b  ' gives b and 'Abc' gives A. Empty or blank input gives the letter "0" but
// an empty suffix.
void TestProjectHeader::pageLetterAndSuffixRules_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("empty") << ""
                           << "0"
                           << "";
    QTest::newRow("blank") << "   "
                           << "0"
                           << "";
    QTest::newRow("lower case with blanks") << "  b  "
                                            << "b"
                                            << "b";
    QTest::newRow("several characters") << "Abc"
                                        << "A"
                                        << "A";
}

void TestProjectHeader::pageLetterAndSuffixRules()
{
    QFETCH(QString, given);
    QFETCH(QString, letter);
    QFETCH(QString, suffix);
    ProjectWorld w;
    w.project.setPageLetter(given);
    w.project.setPageSuffix(given);
    QCOMPARE(w.project.PageLetter(), letter);
    QCOMPARE(w.project.PageSuffix(), suffix);
}

// Each row feeds setKVXLetter after the event has been set to 2. Accepted inputs are trimmed and
// case does not matter, so 'm' and ' Marriage ' both give 3. Any other input, including an empty
// one, leaves event 2 and letter D.
void TestProjectHeader::eventLetters_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<int>("event");
    QTest::addColumn<QString>("letter");

    QTest::newRow("B") << "B" << 1 << "B";
    QTest::newRow("deaths word") << "  deaths" << 2 << "D";
    QTest::newRow("m") << "m" << 3 << "M";
    QTest::newRow("Marriage") << " Marriage " << 3 << "M";
    QTest::newRow("other letter keeps event") << "X" << 2 << "D";
    QTest::newRow("empty keeps event") << "" << 2 << "D";
}

void TestProjectHeader::eventLetters()
{
    QFETCH(QString, given);
    QFETCH(int, event);
    QFETCH(QString, letter);
    ProjectWorld w;
    Project& p = w.project;
    // A fresh Project has no event letter.
    QCOMPARE(p.KVXLetter(), QString());
    // Event 2 is set first, so rows whose input is refused show that it is kept.
    p.setKVXType(2);
    p.setKVXLetter(given);
    QCOMPARE(p.KVXType(), event);
    QCOMPARE(p.KVXLetter(), letter);
    // Codes 0 and 4 lie outside the three events and map to "?"; codes 1 to 3 map to B, D and M,
    // as the rows show.
    QCOMPARE(Project::EventToString(0), QStringLiteral("?"));
    QCOMPARE(Project::EventToString(4), QStringLiteral("?"));
    QCOMPARE(Project::EventToString(event), letter);
}

// ClearHeader must reset the batch description: year, quarter, event, source, format, page,
// letter, reference, credit, comment and line count. It must keep the transcriber, syndicate,
// e-mail, submitter, password, batch number, batch name and the random flag.
void TestProjectHeader::clearHeaderKeepsPeopleAndFlags()
{
    ProjectWorld w;
    Project& p = w.project;
    // The monitor's two callbacks return fixed values. Changed() below marks a change, so the test
    // can see ClearHeader reset CellChanged while AnyChange still reports one.
    Change_Monitor monitor([] { return 1; }, [] { return true; });
    p.setChangeMonitor(&monitor);
    ProjectWorld::completeHeader(p);
    p.setemail(QStringLiteral("me@example.org"));
    p.setSubmitter(QStringLiteral("SUB1"));
    p.setPassword(QStringLiteral("pw"));
    p.setBatchnumber(105);
    p.setBatchName(QStringLiteral("1911B3A0012.KVX"));
    p.setRandomFile(true);
    p.setCreditName(QStringLiteral("Helper"));
    p.setCommentLine(QStringLiteral("comment"));
    p.HeadLineSet(2);
    monitor.Changed();

    p.ClearHeader();
    QCOMPARE(p.iYear(), 0);
    QCOMPARE(p.Qtr(), 0);
    QCOMPARE(p.KVXType(), 0);
    QCOMPARE(p.SourceType(), 0);
    QCOMPARE(p.ivnf(), 0);
    QCOMPARE(p.Page(), QString());
    QCOMPARE(p.PageLetter(), QString());
    QCOMPARE(p.SourceRef(), QString());
    QCOMPARE(p.CreditName(), QString());
    QCOMPARE(p.CommentLine(), QString());
    QCOMPARE(p.HeadLineCount(), 0);
    QVERIFY(!monitor.CellChanged());
    QVERIFY(monitor.AnyChange());
    QCOMPARE(p.UserID(), QStringLiteral("A Transcriber"));
    QCOMPARE(p.Syndicate(), QStringLiteral("Northshire"));
    QCOMPARE(p.email(), QStringLiteral("me@example.org"));
    QCOMPARE(p.Submitter(), QStringLiteral("SUB1"));
    QCOMPARE(p.Password(), QStringLiteral("pw"));
    QCOMPARE(p.Batchnumber(), 105);
    QCOMPARE(p.BatchName(), QStringLiteral("1911B3A0012.KVX"));
    QVERIFY(p.RandomFile());
    // A cleared header is named 00000.KVX: quarter digit 0, then page 0000.
    p.setRandomFile(false);
    QCOMPARE(p.BuildBatchName(), QStringLiteral("00000.KVX"));
}

// ShowProject copies the header into the form. List boxes take the code minus one, so event 1
// gives index 0 and quarter 3 gives index 2, while numbers go into text boxes as text.
void TestProjectHeader::showProjectFillsTheForm()
{
    ProjectWorld w;
    Project& p = w.project;
    StandInHeaderForm form;
    p.setHeaderForm(&form);
    ProjectWorld::completeHeader(p);
    p.setBatchnumber(105);
    p.setemail(QStringLiteral("me@example.org"));
    p.setCreditType(QStringLiteral("Checker"));

    p.ShowProject();
    QVERIFY(!w.events.NoEvents());
    QCOMPARE(form.lists[HeaderFormView::cboEvent], 0);
    QCOMPARE(form.lists[HeaderFormView::cboQuarter], 2);
    QCOMPARE(form.lists[HeaderFormView::cboSource], 0);
    QCOMPARE(form.lists[HeaderFormView::cboVNF], 0);
    QCOMPARE(form.texts[HeaderFormView::tbYear], QStringLiteral("1911"));
    QCOMPARE(form.texts[HeaderFormView::tbBatch], QStringLiteral("105"));
    QCOMPARE(form.texts[HeaderFormView::tbEmail], QStringLiteral("me@example.org"));
    QCOMPARE(form.texts[HeaderFormView::tbCreditType], QStringLiteral("Checker"));
    QVERIFY(form.quarterVisible);
    QVERIFY(form.batchVisible);
    // No dates yet: both become now (the fake clock's 7 March 2026), in English whatever the locale.
    QCOMPARE(form.captions[HeaderFormView::lblCreated], QStringLiteral("7-Mar-2026"));
    QCOMPARE(form.captions[HeaderFormView::lblUpdated], QStringLiteral("7-Mar-2026"));
    // The start date, which was empty, is set to the clock's time by ShowProject.
    QCOMPARE(p.BatchStarted(), w.platform.clock.time);
    // The form counts one batch-name build for the one ShowProject call.
    QCOMPARE(form.batchNameBuilds, 1);

    // Out-of-range codes select nothing; a year before 1837 empties the box; scans hide the batch number;
    // from 1984 the quarter is hidden.
    p.setiYear(1836);
    p.setKVXType(7);
    p.setivnf(0);
    p.setSourceType(3);
    p.ShowProject();
    QCOMPARE(form.texts[HeaderFormView::tbYear], QString());
    QCOMPARE(form.lists[HeaderFormView::cboEvent], -1);
    QCOMPARE(form.lists[HeaderFormView::cboVNF], -1);
    QCOMPARE(form.lists[HeaderFormView::cboSource], 2);
    QVERIFY(!form.batchVisible);
    p.setiYear(1990);
    p.ShowProject();
    QVERIFY(!form.quarterVisible);
}

// Store reads each box by its own rule. Unreadable or unselected values keep the header's value,
// and texts are trimmed. The source index gains one, so index 2 gives scan, type 3, and a scan
// forces batch number 0 whatever the batch box holds.
void TestProjectHeader::storeReadsTheFormStepByStep()
{
    ProjectWorld w;
    Project& p = w.project;
    StandInHeaderForm form;
    p.setHeaderForm(&form);
    ProjectWorld::completeHeader(p);
    p.setBatchnumber(7);
    p.ShowProject();

    form.texts[HeaderFormView::tbYear] = QStringLiteral("19x5"); // not a whole number: year kept
    form.lists[HeaderFormView::cboSource] = 2;                   // scan: batch number 0
    form.texts[HeaderFormView::tbBatch] = QStringLiteral("123");
    form.lists[HeaderFormView::cboEvent] = -1;            // nothing selected: event kept
    form.texts[HeaderFormView::tbPageLetter] = QString(); // empty box: empty letter, not "0"
    form.texts[HeaderFormView::tbPassword] = QStringLiteral("  hush ");
    form.texts[HeaderFormView::tbSubmitterID] = QStringLiteral(" SUB9 ");
    form.texts[HeaderFormView::tbComments] = QStringLiteral("  a comment ");
    form.captions[HeaderFormView::lblBatchID] = QStringLiteral("1911B3A0012.KVX");
    form.captions[HeaderFormView::lblCreated] = QStringLiteral("5-Jan-2024");
    p.Store();

    QCOMPARE(p.iYear(), 1911);
    QCOMPARE(p.KVXType(), 1);
    QCOMPARE(p.SourceType(), 3);
    QCOMPARE(p.Batchnumber(), 0);
    QCOMPARE(p.PageLetter(), QString());
    QCOMPARE(p.Password(), QStringLiteral("hush"));
    // The password is kept both plain and encrypted; decrypting Encpw2 must give back the trimmed
    // text.
    QCOMPARE(DecryptText(p.Encpw2()), QStringLiteral("hush"));
    QCOMPARE(p.Submitter(), QStringLiteral("SUB9"));
    QCOMPARE(p.CommentLine(), QStringLiteral("a comment"));
    QCOMPARE(p.BatchName(), QStringLiteral("1911B3A0012.KVX"));
    // The created caption '5-Jan-2024' becomes the start date, and the modified time is the
    // clock's time at Store.
    QCOMPARE(p.BatchStarted().date(), QDate(2024, 1, 5));
    QCOMPARE(p.BatchModified(), w.platform.clock.time);

    // A fiche takes the number at the start of the batch box; from 1984 the quarter becomes 0.
    form.lists[HeaderFormView::cboSource] = 0;
    // Only the leading digits count, so '42abc' gives 42.
    form.texts[HeaderFormView::tbBatch] = QStringLiteral("42abc");
    form.texts[HeaderFormView::tbYear] = QStringLiteral("1990");
    p.Store();
    QCOMPARE(p.Batchnumber(), 42);
    QCOMPARE(p.iYear(), 1990);
    QCOMPARE(p.Qtr(), 0);
}

// Filling the form and storing it back without edits must reproduce every field of the completed
// header, plus the credit name and the start date.
void TestProjectHeader::showThenStoreKeepsTheHeader()
{
    ProjectWorld w;
    Project& p = w.project;
    StandInHeaderForm form;
    p.setHeaderForm(&form);
    ProjectWorld::completeHeader(p);
    p.setBatchnumber(105);
    p.setBatchStarted(QDateTime(QDate(2024, 1, 5), QTime(0, 0)));
    p.setCreditName(QStringLiteral("Helper"));
    p.ShowProject();
    // Store takes the batch name from this caption, so the caption is set to the built name
    // expected below.
    form.captions[HeaderFormView::lblBatchID] = p.BuildBatchName();
    p.Store();
    QCOMPARE(p.KVXType(), 1);
    QCOMPARE(p.iYear(), 1911);
    QCOMPARE(p.Qtr(), 3);
    QCOMPARE(p.SourceType(), 1);
    QCOMPARE(p.Page(), QStringLiteral("12"));
    QCOMPARE(p.PageLetter(), QStringLiteral("A"));
    QCOMPARE(p.ivnf(), 1);
    QCOMPARE(p.Batchnumber(), 105);
    QCOMPARE(p.CreditName(), QStringLiteral("Helper"));
    QCOMPARE(p.BatchStarted().date(), QDate(2024, 1, 5));
    QCOMPARE(p.BatchName(), QStringLiteral("1911B3A0012.KVX"));
    QVERIFY(p.HeaderIsComplete());
}

QUILLO_TEST_CLASS(TestProjectHeader)
#include "tst_ProjectHeader.moc"

void TestProjectHeader::storeRefusesAnUnsafeLabelName_data()
{
    // Every row expects 1911B3A0012.KVX: the plain label is taken as it stands, and labels holding
    // '/', '\\' or '..' are refused.
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("stored");
    QTest::newRow("safe") << QStringLiteral("1911B3A0012.KVX") << QStringLiteral("1911B3A0012.KVX");
    QTest::newRow("slash") << QStringLiteral("../1911B3A0012.KVX") << QStringLiteral("1911B3A0012.KVX");
    QTest::newRow("backslash") << QStringLiteral("x\\y.KVX") << QStringLiteral("1911B3A0012.KVX");
    QTest::newRow("dots") << QStringLiteral("a..KVX") << QStringLiteral("1911B3A0012.KVX");
}

void TestProjectHeader::storeRefusesAnUnsafeLabelName()
{
    QFETCH(QString, label);
    QFETCH(QString, stored);
    ProjectWorld w;
    Project& p = w.project;
    StandInHeaderForm form;
    p.setHeaderForm(&form);
    ProjectWorld::completeHeader(p);
    // older.KVX is set before ShowProject, yet no row expects it back.
    p.setBatchName(QStringLiteral("older.KVX"));
    p.ShowProject();
    form.captions[HeaderFormView::lblBatchID] = label;
    p.Store();
    // A name that could reach outside the save folder is replaced by the stored header's own name.
    QCOMPARE(p.BatchName(), stored);
}
