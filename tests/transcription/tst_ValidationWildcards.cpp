/*
 * Tests wildcard syntax checks on transcribed names: the exact messages from ValidateWildCards for
 * [ ], _, * and {min,max}; where CheckQM lets a ? stand; single-kind bracket balance; and the
 * order in which CheckString applies these checks. The remaining slots cover the helpers that look
 * back through the text for an unclosed [, ( or {, plus WildPosition and Compact. Verdicts report
 * wildcard faults through syntaxError and other faults through reason.
 */
#include "TestRegistry.h"
#include "WildcardSyntax.h"

#include <QtTest>

using namespace WildcardSyntax;

class TestValidationWildcards : public QObject
{
    Q_OBJECT

private slots:
    // Each message is compared as an exact string, so any change to a message's wording must be
    // matched here. Inside [ ] there must be at least two letters, each used once in any case,
    // with no dash. _, . and digits are allowed inside, but * next to _ is not. A ] at the very
    // start gets the two-character message, not the matching-[ message.
    void validateWildCards_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: accepted
        const QString twoSquare =
            QStringLiteral("Invalid wildcard string - there must be at least 2 chars between [ and ]");
        const QString braceFirst = QStringLiteral("Invalid wildcard string - { cannot be the 1st character");
        const QString minMax = QStringLiteral(
            "The format is {min,max} or {min,}, min and max must be numeric and min must be less than max");
        const QString comma =
            QStringLiteral("There must be one comma between { and } and it cannot be the 1st character");
        const QString twoBrace =
            QStringLiteral("Invalid wildcard string - there must be at least 2 chars between { and }");

        QTest::newRow("plain") << "SMITH"
                               << "";
        QTest::newRow("choice") << "SM[IY]TH"
                                << "";
        QTest::newRow("one inside") << "SM[I]TH" << twoSquare;
        QTest::newRow("twice") << "SM[IIY]TH"
                               << "I is only allowed once inside [ ]";
        QTest::newRow("twice any case") << "SM[Ii]TH"
                                        << "I is only allowed once inside [ ]";
        QTest::newRow("dash inside") << "SM[I-Y]TH"
                                     << "- is not a valid character inside [ ]";
        QTest::newRow("close alone") << "SMITH]"
                                     << "] needs a matching [";
        QTest::newRow("close first") << "]ABC" << twoSquare;
        QTest::newRow("second open") << "SM[IY]TH[AB"
                                     << "[ needs a matching ]";
        QTest::newRow("accented inside") << QStringLiteral("SM[\u00C9E]TH") << "";
        QTest::newRow("two groups") << "SM[IY]T[AB]"
                                    << "";
        QTest::newRow("bad second group") << "SM[IY]T[A-]"
                                          << "- is not a valid character inside [ ]";
        QTest::newRow("wild inside") << "SM[_.9]TH"
                                     << "";
        QTest::newRow("star next to underscore inside") << "SM[_*]TH"
                                                        << "An '*' and an '_' may not follow each other";
        QTest::newRow("one inside braces") << "A_{,}" << comma;
        QTest::newRow("underscore") << "SM_TH"
                                    << "";
        QTest::newRow("underscores") << "SM__TH"
                                     << "";
        QTest::newRow("asterisk") << "SM*TH"
                                  << "";
        QTest::newRow("two asterisks")
            << "SM**TH"
            << "The asterisk wildcard means a unknown number of unreadable characters.\n"
               "Two consecutive asterisks are not allowed.";
        QTest::newRow("star underscore") << "SM*_TH"
                                         << "An '*' and an '_' may not follow each other";
        QTest::newRow("underscore star") << "SM_*TH"
                                         << "An '*' and an '_' may not follow each other";
        // A {min,max} or {min,} range follows a wildcard. It may not open the text or follow ] or
        // }, and min must be below max. The text after a ] is checked on its own, so a range right
        // after a group gets the brace-first message.
        QTest::newRow("range") << "A_{2,3}B"
                               << "";
        QTest::newRow("open range") << "A_{2,}B"
                                    << "";
        QTest::newRow("brace first") << "{2,3}AB" << braceFirst;
        QTest::newRow("after close brace") << "A}{2,3}"
                                           << "Invalid wildcard string - { can't follow }";
        QTest::newRow("after close square") << "A[BC]{"
                                            << "Invalid wildcard string - { can't follow ]";
        QTest::newRow("rest checked alone") << "A[BC]{2,3}" << braceFirst;
        QTest::newRow("min above max") << "A_{3,2}" << minMax;
        QTest::newRow("min equals max") << "A_{2,2}" << minMax;
        QTest::newRow("comma first") << "A_{,3}" << comma;
        QTest::newRow("no comma") << "A_{2}" << comma;
        // A bad character inside braces gives the format message plus a second line that names the
        // character.
        QTest::newRow("letter in range") << "A_{2,X}"
                                         << "The format is {min,max} or {min,}, min and max must be "
                                            "numeric\nX is not a valid character inside {}";
        // Unclosed and empty braces get the two-character brace message, while {,} gets the comma
        // message.
        QTest::newRow("unclosed brace") << "A_{2,3" << twoBrace;
        QTest::newRow("empty braces") << "A_{}" << twoBrace;
        QTest::newRow("close brace alone") << "ABC}"
                                           << "} needs a matching {";
        // A later range is checked too, so a bad second range fails the whole text.
        QTest::newRow("second range bad") << "A_{2,3}B_{4,1}" << minMax;
    }
    void validateWildCards()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        const Verdict v = ValidateWildCards(text);
        QCOMPARE(v.ok, message.isEmpty());
        QCOMPARE(v.syntaxError, message);
    }

    // With the second argument true, text that is refused when it is false is accepted.
    void commentRowAcceptsEverything()
    {
        QVERIFY(ValidateWildCards(QStringLiteral("SM**TH"), true).ok);
        QVERIFY(!ValidateWildCards(QStringLiteral("SM**TH"), false).ok);
    }

    // A ? is accepted alone, ignoring blanks around it, but refused inside a name. In a district
    // column the name and code on either side of the comma may each be ? alone but may not contain
    // one, while outside a district column ?,1A is refused. With distValidate off or specialRow
    // on, the ? check passes.
    void checkQM_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("district");
        QTest::addColumn<bool>("distValidate");
        QTest::addColumn<bool>("special");
        QTest::addColumn<bool>("ok");
        QTest::newRow("alone") << "?" << false << true << false << true;
        QTest::newRow("alone blanks") << " ? " << false << true << false << true;
        QTest::newRow("inside") << "SM?TH" << false << true << false << false;
        QTest::newRow("district name") << "?,1A" << true << true << false << true;
        QTest::newRow("district code") << "HACKNEY,?" << true << true << false << true;
        QTest::newRow("district both") << "?,?" << true << true << false << true;
        QTest::newRow("district inside name") << "HACK?EY,1A" << true << true << false << false;
        QTest::newRow("district inside code") << "HACKNEY,1?" << true << true << false << false;
        QTest::newRow("whole district cell elsewhere") << "?,1A" << false << true << false << false;
        QTest::newRow("validation off") << "SM?TH" << false << false << false << true;
        QTest::newRow("special row") << "#SM?TH" << false << true << true << true;
        QTest::newRow("bracketed comma") << "HACK[?,]EY" << true << true << false << false;
    }
    void checkQM()
    {
        QFETCH(QString, text);
        QFETCH(bool, district);
        QFETCH(bool, distValidate);
        QFETCH(bool, special);
        QFETCH(bool, ok);
        QmContext context;
        context.districtColumn = district;
        context.distValidate = distValidate;
        context.specialRow = special;
        const Verdict v = CheckQM(text, context);
        QCOMPARE(v.ok, ok);
        // Every refused row in the table gives the shared QmMessage as its reason.
        if (!ok)
            QCOMPARE(v.reason, QmMessage);
    }

    // QmContext::split replaces the way a district cell is cut into name and code. With a /
    // splitter, ?/1A passes. ?,1A becomes one name containing ? and fails. The count of 2 shows
    // split is called once for each CheckQM here.
    void checkQMUsesTheGivenSplit()
    {
        QmContext context;
        context.districtColumn = true;
        int calls = 0;
        context.split = [&calls](const QString& text, QString& name, QString& code) {
            ++calls;
            name = text.section(QLatin1Char('/'), 0, 0);
            code = text.section(QLatin1Char('/'), 1);
        };
        QVERIFY(CheckQM(QStringLiteral("?/1A"), context).ok);
        QVERIFY(!CheckQM(QStringLiteral("?,1A"), context).ok);
        QCOMPARE(calls, 2);
    }

    // The second column names the opening bracket to check, and only that kind is counted, so A)
    // passes when [ is checked. A close that comes before its open fails even when the counts
    // match.
    void balancedBrackets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("bracket");
        QTest::addColumn<bool>("ok");
        QTest::newRow("round") << "A(B)C"
                               << "(" << true;
        QTest::newRow("closed before open") << "A)B("
                                            << "(" << false;
        QTest::newRow("unclosed") << "((A)"
                                  << "(" << false;
        QTest::newRow("nested") << "[A[B]]"
                                << "[" << true;
        QTest::newRow("braces") << "A{2,}"
                                << "{" << true;
        QTest::newRow("only other kind") << "A)"
                                         << "[" << true;
    }
    void balancedBrackets()
    {
        QFETCH(QString, text);
        QFETCH(QString, bracket);
        QFETCH(bool, ok);
        const Verdict v = CheckBalancedBrackets(text, bracket);
        QCOMPARE(v.ok, ok);
        if (!ok)
            QCOMPARE(v.reason, QStringLiteral("Unmatched Brackets"));
    }

    void checkStringOrder()
    {
        QmContext context;
        // "?" is refused before the brackets are looked at, brackets before the wildcard rules.
        QCOMPARE(CheckString(QStringLiteral("S?(M"), context, false).reason, QmMessage);
        QCOMPARE(CheckString(QStringLiteral("S**(M"), context, false).reason,
                 QStringLiteral("Unmatched Brackets"));
        // Once the brackets balance, the doubled asterisk reaches the wildcard rules, which report
        // through syntaxError.
        QVERIFY(!CheckString(QStringLiteral("S**M"), context, false).syntaxError.isEmpty());
        context.specialRow = true;
        // On a special row all three checks are skipped, so ?, ** and unmatched brackets together
        // still pass.
        QVERIFY(CheckString(QStringLiteral("S?**((M"), context, false).ok);
    }

    void lookBackTests()
    {
        // Each bracket helper is true only while a bracket opened in the text is still unclosed at
        // the end.
        QVERIFY(CheckSquareBracket(QStringLiteral("AB[C")));
        QVERIFY(!CheckSquareBracket(QStringLiteral("AB[C]D")));
        QVERIFY(!CheckSquareBracket(QStringLiteral("AB")));
        QVERIFY(CheckRoundBracket(QStringLiteral("A(B")));
        QVERIFY(!CheckRoundBracket(QStringLiteral("A(B)")));
        // InsideBraces looks back from the given position for an unclosed {. Position 4 in A{2,3}B
        // is inside, position 7, past the }, is not, and position 0 or empty text is never inside.
        QVERIFY(InsideBraces(QStringLiteral("A{2,"), 4));
        QVERIFY(!InsideBraces(QStringLiteral("A{2,3}B"), 7));
        QVERIFY(InsideBraces(QStringLiteral("A{2,3}B"), 4));
        QVERIFY(!InsideBraces(QStringLiteral("A{2,"), 0));
        QVERIFY(!InsideBraces(QString(), 3));
        QVERIFY(InsideBraces(QStringLiteral("A{2"), 40)); // a caret past the end looks from the end
    }

    void wildPositionAndCompact()
    {
        // WildPosition gives the 1-based position of the first wildcard, with } also counting, and
        // 0 when there is none. Compact trims outer blanks and shrinks runs of blanks to two,
        // leaving single blanks as they are.
        QCOMPARE(WildPosition(QStringLiteral("SMITH")), 0);
        QCOMPARE(WildPosition(QString()), 0);
        QCOMPARE(WildPosition(QStringLiteral("SM_T*H")), 3);
        QCOMPARE(WildPosition(QStringLiteral("}A")), 1);
        QCOMPARE(Compact(QStringLiteral("  A    B  ")), QStringLiteral("A  B"));
        QCOMPARE(Compact(QStringLiteral("A   B")), QStringLiteral("A  B"));
        QCOMPARE(Compact(QStringLiteral("A B")), QStringLiteral("A B"));
    }
};

QUILLO_TEST_CLASS(TestValidationWildcards)
#include "tst_ValidationWildcards.moc"
