/*
 * Qt Test cases for the marker-row helpers: page markers and their numbers, comment and theory
 * lines, credit lines, and how surname-column text is classified. Each data-driven slot is paired
 * with a _data table, fetches each row and compares one call's result with the expected column.
 * pageOrder splits both page values through the local helper first, so a value that
 * SplitPageNumber refuses fails the row before PageInOrder is reached. lastPageNumber gives
 * GetLastPageNumber a RowText lambda over a list indexed by grid row.
 */
#include "MarkerRows.h"
#include "TestRegistry.h"

#include <QtTest>

using namespace MarkerRows;

namespace {

// Splits a page value such as "11B" for the order table.
void page(const QString& value, int& n, QString& letters)
{
    // On failure QVERIFY returns from this helper only. The row is marked failed, but pageOrder
    // carries on with the values left in n and letters.
    QVERIFY(SplitPageNumber(value, n, letters));
}

} // namespace

class TestValidationMarkerRows : public QObject
{
    Q_OBJECT

private slots:
    // The rows show that the next page may step up by one number or take letter A, and a lettered
    // page may step up by one letter or go to the next number. A repeat, a skip to 13, a step
    // back, 12B, or a letter going backwards fails. When either side has no number, as with an
    // empty value or letters alone, the pair passes. Letter case does not matter.
    void pageOrder_data()
    {
        QTest::addColumn<QString>("above");
        QTest::addColumn<QString>("here");
        QTest::addColumn<bool>("inOrder");
        QTest::newRow("11 then 12") << "11"
                                    << "12" << true;
        QTest::newRow("11 then 11A") << "11"
                                     << "11A" << true;
        QTest::newRow("11 then 12A") << "11"
                                     << "12A" << true;
        QTest::newRow("11 then 11") << "11"
                                    << "11" << false;
        QTest::newRow("11 then 13") << "11"
                                    << "13" << false;
        QTest::newRow("11 then 10") << "11"
                                    << "10" << false;
        QTest::newRow("11 then 12B") << "11"
                                     << "12B" << false;
        QTest::newRow("11B then 11C") << "11B"
                                      << "11C" << true;
        QTest::newRow("11B then 12") << "11B"
                                     << "12" << true;
        QTest::newRow("11B then 11A") << "11B"
                                      << "11A" << false;
        QTest::newRow("11B then 11") << "11B"
                                     << "11" << false;
        QTest::newRow("lower-case letters") << "11b"
                                            << "11c" << true;
        QTest::newRow("no number above") << ""
                                         << "40" << true;
        QTest::newRow("no number here") << "11"
                                        << "" << true;
        QTest::newRow("letters only above") << "A"
                                            << "7" << true;
    }
    void pageOrder()
    {
        QFETCH(QString, above);
        QFETCH(QString, here);
        // m and p describe the page above, and n and q describe the page here.
        int m = 0;
        int n = 0;
        QString p;
        QString q;
        page(above, m, p);
        page(here, n, q);
        QTEST(PageInOrder(m, p, n, q), "inOrder");
    }

    // Blanks around the value are ignored. The number is read from the leading digits with leading
    // zeros dropped, and the letters are whatever follows.
    void splitPageNumber()
    {
        int n = 0;
        QString letters;
        QVERIFY(SplitPageNumber(QStringLiteral(" 12AB "), n, letters));
        QCOMPARE(n, 12);
        QCOMPARE(letters, QStringLiteral("AB"));
        // With letters alone the split still succeeds, but it reports -1 as the number.
        QVERIFY(SplitPageNumber(QStringLiteral("B"), n, letters));
        QCOMPARE(n, -1);
        QCOMPARE(letters, QStringLiteral("B"));
        QVERIFY(SplitPageNumber(QStringLiteral("0012"), n, letters));
        QCOMPARE(n, 12);
        QVERIFY(letters.isEmpty());
        // A page number beyond 16 bits is refused, not wrapped.
        QVERIFY(!SplitPageNumber(QStringLiteral("40000A"), n, letters));
        // A refused split still sets n to -1.
        QCOMPARE(n, -1);
    }

    void lastPageNumber()
    {
        // The list is indexed by grid row, with row 0 left empty. QStringList::value gives an
        // empty string for any index past the end.
        const QStringList col1 = {QString(),
                                  QStringLiteral("+PAGE,0012"),
                                  QStringLiteral("SMITH"),
                                  QStringLiteral("+PAGE,13B"),
                                  QStringLiteral("#COMMENT x"),
                                  QStringLiteral("+PAGE"),
                                  QStringLiteral("JONES"),
                                  QStringLiteral("+PAGE,99999"),
                                  QStringLiteral("BROWN")};
        const RowText text = [&col1](int row) { return col1.value(row); };
        int n = 0;
        QString letters;
        // From row 2 the nearest +PAGE line above is row 1. From row 4 it is row 3, and the
        // comment in between is passed over.
        QVERIFY(GetLastPageNumber(text, 2, n, letters));
        QCOMPARE(n, 12); // grid row 1's 0012 counts as page 12
        QVERIFY(GetLastPageNumber(text, 4, n, letters));
        QCOMPARE(n, 13);
        QCOMPARE(letters, QStringLiteral("B"));
        // The bare +PAGE in row 5 counts as a found marker, so the call succeeds with no number.
        QVERIFY(GetLastPageNumber(text, 6, n, letters));
        QCOMPARE(n, -1); // a "+PAGE" line without a number
        // The +PAGE in row 7 cannot be split, so the call fails with n at -1. It does not fall
        // back to the bare +PAGE in row 5, which would have succeeded.
        QVERIFY(!GetLastPageNumber(text, 8, n, letters));
        QCOMPARE(n, -1);
        // With nothing above row 0 the call still succeeds and reports no number.
        QVERIFY(GetLastPageNumber(text, 0, n, letters));
        QCOMPARE(n, -1);
    }

    // A page marker is +PAGE alone or +PAGE, a comma and a number. An empty number, a longer
    // keyword or a blank in place of the comma is refused.
    void pageFormat()
    {
        QVERIFY(PageFormatOk(QStringLiteral("+PAGE")));
        QVERIFY(PageFormatOk(QStringLiteral("+PAGE,1")));
        QVERIFY(!PageFormatOk(QStringLiteral("+PAGE,")));
        QVERIFY(!PageFormatOk(QStringLiteral("+PAGES,12")));
        QVERIFY(!PageFormatOk(QStringLiteral("+PAGE 12")));
    }

    // Text that does not start with # passes. #COMMENT needs a blank or an opening bracket and
    // then text, a bare # needs a blank and text, and any other #word fails. Keywords match in any
    // case. #THEORY takes free text or a bracketed number above zero, but #THEORY(1) with nothing
    // after it fails while #THEORY(12) passes. The REF form passes with M or D and a two- or
    // four-digit year, and fails with another letter or three digits.
    void comments_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("not a comment") << "SMITH" << true;
        QTest::newRow("comment blank") << "#COMMENT some text" << true;
        QTest::newRow("comment bracket") << "#COMMENT(some text)" << true;
        QTest::newRow("comment lower") << "#comment text" << true;
        QTest::newRow("comment alone") << "#COMMENT" << false;
        QTest::newRow("comment glued") << "#COMMENTS here" << false;
        QTest::newRow("hash blank") << "# text" << true;
        QTest::newRow("hash blank only") << "# " << false;
        QTest::newRow("hash word") << "#NOTE" << false;
        QTest::newRow("theory text") << "#THEORY maybe SMYTH" << true;
        QTest::newRow("theory number") << "#THEORY(12)" << true;
        QTest::newRow("theory number text") << "#THEORY(1) text" << true;
        QTest::newRow("theory number short") << "#THEORY(1)" << false;
        QTest::newRow("theory zero") << "#THEORY(0) text" << false;
        QTest::newRow("theory reference") << "#THEORY,REF,see SMITH M/1905" << true;
        QTest::newRow("theory reference case") << "#theory,ref,SEE smith d/05" << true;
        QTest::newRow("theory reference kind") << "#THEORY,REF,see SMITH X/1905" << false;
        QTest::newRow("theory reference digits") << "#THEORY,REF,see SMITH M/190" << false;
        QTest::newRow("theory bare") << "#THEORY" << false;
    }
    void comments()
    {
        QFETCH(QString, text);
        QTEST(ValidateComment(text), "ok");
    }

    // The line is passed by reference, and CheckCredit upper-cases the +CREDIT keyword in place
    // while leaving the fields as typed. A line with only two fields fails with the format reason,
    // and a double quote fails with its own reason.
    void credit()
    {
        QString line = QStringLiteral("+credit,Ann Smith,ann@example.org,typing");
        QVERIFY(CheckCredit(line).ok);
        QCOMPARE(line, QStringLiteral("+CREDIT,Ann Smith,ann@example.org,typing"));
        QString two = QStringLiteral("+CREDIT,Ann,ann@example.org");
        const Verdict v = CheckCredit(two);
        QVERIFY(!v.ok);
        QCOMPARE(v.reason,
                 QStringLiteral("+CREDIT entries must have the format:\n+CREDIT,name,email,credit"));
        QString quoted = QStringLiteral("+CREDIT,\"Ann\",a@b,c");
        QCOMPARE(CheckCredit(quoted).reason, QStringLiteral("Quotes are not allowed in Credit strings"));
        QString name;
        QString email;
        QString kind;
        // SplitCredit trims blanks around each field and leaves a missing third field empty.
        SplitCredit(QStringLiteral("+CREDIT, Ann Smith ,ann@example.org"), name, email, kind);
        QCOMPARE(name, QStringLiteral("Ann Smith"));
        QCOMPARE(email, QStringLiteral("ann@example.org"));
        QVERIFY(kind.isEmpty());
    }

    // With the first argument false, every character is refused. For # lines ';' is accepted and
    // for +BREAK '!' is accepted, while a name row refuses ';'. On +PAGE a comma is accepted until
    // one is present, and after the comma only digits are accepted.
    void specialLineKey()
    {
        QVERIFY(!SpecialLineKey(false, QStringLiteral("#C"), 'x'));
        QVERIFY(SpecialLineKey(true, QStringLiteral("#C"), ';'));
        QVERIFY(SpecialLineKey(true, QStringLiteral("+BREAK"), '!'));
        QVERIFY(!SpecialLineKey(true, QStringLiteral("SMITH"), ';'));
        QVERIFY(SpecialLineKey(true, QStringLiteral("+PAGE"), ','));
        QVERIFY(!SpecialLineKey(true, QStringLiteral("+PAGE,1"), ','));
        QVERIFY(SpecialLineKey(true, QStringLiteral("+PAGE,1"), '2'));
        QVERIFY(!SpecialLineKey(true, QStringLiteral("+PAGE"), '2'));
        QVERIFY(!SpecialLineKey(true, QStringLiteral("+PAGE,1"), 'A'));
    }

    // A + anywhere but first is reported before anything else, even inside a comment. +CREDIT in
    // any case is Credit, and + alone is LonePlus. +BREAK and +u are markers, but +X and an
    // unfinished +PAG are BadPlusChar. +PAGE with or without a number is PageBreak. # lines become
    // Comment, BadTheory or DoubtfulComment in line with the ValidateComment rows, and any other
    // text in any case is Name.
    void classify_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::newRow("empty") << "" << int(SurnameText::Empty);
        QTest::newRow("plus inside") << "SMITH+JONES" << int(SurnameText::PlusInside);
        QTest::newRow("plus inside comment") << "#COMMENT a+b" << int(SurnameText::PlusInside);
        QTest::newRow("credit") << "+credit,a,b,c" << int(SurnameText::Credit);
        QTest::newRow("lone plus") << "+" << int(SurnameText::LonePlus);
        QTest::newRow("break") << "+BREAK" << int(SurnameText::Marker);
        QTest::newRow("lower marker") << "+u" << int(SurnameText::Marker);
        QTest::newRow("bad plus") << "+X" << int(SurnameText::BadPlusChar);
        QTest::newRow("short page") << "+PAG" << int(SurnameText::BadPlusChar);
        QTest::newRow("page") << "+page,12" << int(SurnameText::PageBreak);
        QTest::newRow("page alone") << "+PAGE" << int(SurnameText::PageBreak);
        QTest::newRow("comment") << "# text" << int(SurnameText::Comment);
        QTest::newRow("bad theory") << "#THEORY(0)" << int(SurnameText::BadTheory);
        QTest::newRow("doubtful") << "#COMMENT" << int(SurnameText::DoubtfulComment);
        QTest::newRow("name") << "smith" << int(SurnameText::Name);
    }
    void classify()
    {
        QFETCH(QString, text);
        // The enum is cast to int to match the int column declared in classify_data.
        QTEST(int(ClassifySurname(text)), "kind");
    }

    // Leading blanks are skipped before looking for # or +, and text made only of blanks is not
    // special.
    void specialText()
    {
        QVERIFY(IsSpecialText(QStringLiteral(" #x")));
        QVERIFY(IsSpecialText(QStringLiteral("+PAGE")));
        QVERIFY(!IsSpecialText(QStringLiteral("SMITH")));
        QVERIFY(!IsSpecialText(QStringLiteral("  ")));
    }
};

QUILLO_TEST_CLASS(TestValidationMarkerRows)
#include "tst_ValidationMarkerRows.moc"
