/*
 * Table-driven Qt tests for the free field validators, the odd-character check, name recasing and
 * the numeric text helpers. The anonymous run helper maps the field name in each data row to one
 * validator, so a single validators slot can compare the returned Verdict's ok flag and reason
 * string with the table. Each other slot named X_data adds columns and rows, and its partner slot
 * X fetches them by column name, so the names and types in each pair must match. The remaining
 * slots call the helpers directly with fixed inputs.
 */
#include "FieldValidators.h"
#include "NumericText.h"
#include "TestRegistry.h"

#include <QtTest>

using namespace FieldValidators;

namespace {

// One validator behind a name, so that one table covers them all.
Verdict run(const QString& field, const QString& text, int year)
{
    // Only DoR and Reg receive the year column; every other validator ignores it, which is why
    // their rows pass 0.
    if (field == QLatin1String("AaD"))
        return ValidateAaD(text);
    if (field == QLatin1String("DoB"))
        return ValidateDoB(text);
    if (field == QLatin1String("DoR"))
        return ValidateDoR(text, year);
    if (field == QLatin1String("Entry"))
        return ValidateEntry(text);
    if (field == QLatin1String("Reg"))
        return ValidateReg(text, year);
    if (field == QLatin1String("RegNum"))
        return ValidateRegNum(text);
    if (field == QLatin1String("Month"))
        return ValidateMonth(text);
    if (field == QLatin1String("Source"))
        return ValidateSource(text);
    if (field == QLatin1String("DistNum"))
        return ValidateDistrictNum(text);
    if (field == QLatin1String("Page"))
        return ValidatePage(text);
    // Mother and Spouse share one name validator, told apart by the field constant, which shows up
    // in the refusal text ("mother" versus "Spouse" in the rows below).
    if (field == QLatin1String("Mother"))
        return ValidateNameWildcards(text, fcMother);
    if (field == QLatin1String("Spouse"))
        return ValidateNameWildcards(text, fcSpouse);
    // qFatal aborts the whole test run rather than failing one row, so every row's field must be
    // one of the names above.
    qFatal("unknown field");
}

} // namespace

// Each private slot is run by QtTest, and a slot named X_data supplies the rows for slot X.
class TestValidationFields : public QObject
{
    Q_OBJECT

private slots:
    // Five columns per row: field name, cell text, batch year, expected ok flag and expected
    // reason; an accepted cell always expects an empty reason.
    void validators_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("reason");
        // One shared reason string for several age refusals (151, a capital M, a range part above
        // 150), so those rows must match it exactly.
        const QString age = QStringLiteral("Age should be numeric 0-150");
        // Wraps QTest::newRow so each case is one call; the field is turned into a QString here so
        // run compares it against QLatin1String names.
        auto row = [](const char* name, const char* field, const QString& text, int year, bool ok,
                      const QString& reason) {
            QTest::newRow(name) << QString::fromLatin1(field) << text << year << ok << reason;
        };
        // Every field accepts an empty cell.
        for (const char* f :
             {"AaD", "DoB", "DoR", "Entry", "Reg", "RegNum", "Month", "Source", "DistNum", "Page"})
            row(qPrintable(QStringLiteral("empty %1").arg(QLatin1String(f))), f, QString(), 1995, true,
                QString());

        // Age at death: a trailing lowercase m marks months, 0 and a lone dash pass, 150 is the
        // upper bound and 151 fails.
        row("aad months", "AaD", "45m", 0, true, {});
        row("aad zero", "AaD", "0", 0, true, {});
        row("aad 150", "AaD", "150", 0, true, {});
        row("aad dash", "AaD", "-", 0, true, {});
        row("aad m inside", "AaD", "4m5", 0, false, "The 'm' must be the last character");
        row("aad 151", "AaD", "151", 0, false, age);
        row("aad capital M", "AaD", "4M", 0, false, age);
        // A range must run from the larger age down to the smaller: 45-40 passes, 40-45 fails, and
        // -5 fails with the same ordering reason rather than the numeric one.
        row("aad range", "AaD", "45-40", 0, true, {});
        row("aad range wrong order", "AaD", "40-45", 0, false, "1st Age should be > 2nd");
        row("aad range too old", "AaD", "160-40", 0, false, age);
        row("aad leading minus", "AaD", "-5", 0, false, "1st Age should be > 2nd");
        // An underscore wildcard and surrounding blanks are both accepted.
        row("aad wildcard", "AaD", "4_", 0, true, {});
        row("aad blanks", "AaD", " 45 ", 0, true, {});

        // Date of birth takes a day, a two-letter month and a four-digit year, with or without
        // blanks; the month matches in any case, but a three-letter month or a day of 32 is
        // refused.
        row("dob spaced", "DoB", "12 MY 1905", 0, true, {});
        row("dob packed", "DoB", "12MY1905", 0, true, {});
        row("dob one-digit day", "DoB", "1MY1905", 0, true, {});
        row("dob about", "DoB", "ABT 1900", 0, true, {});
        row("dob unknown", "DoB", "unknown", 0, true, {});
        row("dob no day", "DoB", "- MY 1905", 0, true, {});
        row("dob dash", "DoB", "-", 0, true, {});
        row("dob lower month", "DoB", "12 my 1905", 0, true, {});
        row("dob day 32", "DoB", "32 MY 1905", 0, false, "Invalid DoB");
        row("dob long month", "DoB", "12 MAY 1905", 0, false, "Invalid DoB");
        row("dob year letters", "DoB", "12 MY 19O5", 0, false, "Invalid DoB");
        // Two asterisks give only the generic reason here; the longer asterisk text goes to
        // syntaxError, which wildcardRefusalIsKeptForTheBox checks.
        row("dob bad wildcard", "DoB", "12 MY 19**", 0, false, "Invalid DoB");
        row("dob wildcard", "DoB", "12 MY 19__", 0, true, {});

        // Registration date is four characters, month then the last two digits of the batch year:
        // 0395 in 1995 passes, 0394 reports that the year should be 95.
        row("dor ok", "DoR", "0395", 1995, true, {});
        row("dor month 13", "DoR", "1395", 1995, false, "DoR Month not 01-12");
        row("dor month 00", "DoR", "0095", 1995, false, "DoR Month not 01-12");
        row("dor wrong year", "DoR", "0394", 1995, false, "DoR Year should be 95");
        row("dor short", "DoR", "395", 1995, false, "DoR should be 4 chars");
        // A period is accepted in place of a month digit (1.95), but two periods in the year or
        // month position fail the year or month check.
        row("dor period", "DoR", "1.95", 1995, true, {});
        row("dor letter", "DoR", "03a5", 1995, false, "Unusual char in DoR");
        row("dor periods as year", "DoR", "03..", 1995, false, "DoR Year should be 95");
        row("dor periods as month", "DoR", "..95", 1995, false, "DoR Month not 01-12");
        row("dor bad wildcard", "DoR", "03**", 1995, false, "Invalid wildchar in DoR");
        // Only the last two digits of the year are compared, so 0305 passes in a 1905 batch.
        row("dor year 2000s", "DoR", "0305", 1905, true, {});

        // Entry must be exactly three characters, not all noughts and numeric; an underscore
        // wildcard passes and an asterisk is refused.
        row("entry ok", "Entry", "012", 0, true, {});
        row("entry zeros", "Entry", "000", 0, false, "Entry should not be 0");
        row("entry short", "Entry", "12", 0, false, "Entry should be 3 characters");
        row("entry letter", "Entry", "1a2", 0, false, "Entry is usually numeric");
        row("entry wildcard", "Entry", "1_2", 0, true, {});
        row("entry bad wildcard", "Entry", "1*_", 0, false, "Invalid wildchar");

        // Reg is month, period, two-digit year (03.84 in 1984); a missing period, a one-digit
        // month, a wrong year, month 13 and a slash each get their own reason.
        row("reg ok", "Reg", "03.84", 1984, true, {});
        row("reg no period", "Reg", "0384", 1984, false, "Missing period in reg");
        row("reg short", "Reg", "3.84", 1984, false, "Reg has unusual format");
        row("reg wrong year", "Reg", "03.85", 1984, false, "Reg Year should be 84");
        row("reg month 13", "Reg", "13.84", 1984, false, "Reg Month not 01-12");
        row("reg slash", "Reg", "03/84", 1984, false, "Unusual char in Reg");
        // An asterisk in the month passes this validator.
        row("reg wildcard left to the string check", "Reg", "0*.84", 1984, true, {});
        row("reg month periods", "Reg", "..884", 1984, false, "Reg Month not numeric");

        // RegNum is two to five characters, must not start with 0, and takes a slash but not a
        // hyphen; lowercase letters pass.
        row("regnum ok", "RegNum", "AB/12", 0, true, {});
        row("regnum short", "RegNum", "A", 0, false, "Regnum is usually 2 to 5 chars");
        row("regnum long", "RegNum", "ABCDEF", 0, false, "Regnum is usually 2 to 5 chars");
        row("regnum zero first", "RegNum", "0AB", 0, false, "Unusual First char - 0");
        row("regnum odd char", "RegNum", "A-B", 0, false, "Unusual char in Reg");
        row("regnum lower", "RegNum", "ab1", 0, true, {});

        // Month accepts three letters or fewer in any case; MAY1 is unknown.
        row("month ok", "Month", "MAR", 0, true, {});
        row("month lower", "Month", "dec", 0, true, {});
        row("month short", "Month", "MA", 0, true, {});
        row("month unknown", "Month", "MAY1", 0, false, "Unknown Month");
        row("month bad wildcard", "Month", "M**", 0, false, "Invalid wildcard");

        row("source lower", "Source", "fiche", 0, false, "Source normally starts with an uppercase letter");
        row("source ok", "Source", "Film 3", 0, true, {});
        row("source bad wildcard", "Source", "F**", 0, false, "Invalid wildchar in Source");

        // District number takes digits and letters but not a hyphen.
        row("distnum ok", "DistNum", "12ab", 0, true, {});
        row("distnum odd", "DistNum", "12-a", 0, false, "Unusual char in districtnum");
        row("distnum bad wildcard", "DistNum", "1**", 0, false, "Invalid DistrictNum");

        row("page wildcard", "Page", "12_", 0, true, {});
        // A bad page wildcard fails with an empty reason; its text is kept only in syntaxError.
        row("page bad wildcard", "Page", "1**", 0, false, {});

        row("mother bad wildcard", "Mother", "SM**", 0, false, "Invalid wildchar in mother");
        row("spouse bad wildcard", "Spouse", "SM**", 0, false, "Invalid wildchar in Spouse");
        row("spouse ok", "Spouse", "SM_TH", 0, true, {});
    }
    // Both the ok flag and the exact reason must match, so changing any refusal wording means
    // updating this table.
    void validators()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, year);
        QFETCH(bool, ok);
        QFETCH(QString, reason);
        const Verdict v = run(field, text, year);
        QCOMPARE(v.ok, ok);
        QCOMPARE(v.reason, reason);
    }

    // syntaxError holds a longer asterisk message apart from reason, for both DoB and Page.
    void wildcardRefusalIsKeptForTheBox()
    {
        const Verdict v = ValidateDoB(QStringLiteral("12 MY 19**"));
        QVERIFY(v.syntaxError.startsWith(QStringLiteral("The asterisk wildcard")));
        QVERIFY(ValidatePage(QStringLiteral("1**")).syntaxError.startsWith(QStringLiteral("The asterisk")));
        // A comment row lets every wildcard through.
        QVERIFY(ValidateDoB(QStringLiteral("12 MY 19**"), true).ok);
    }

    // SplitDoB returns day, an upper-cased month and year, with or without blanks between them;
    // text it cannot split comes back whole in day with month and year empty.
    void splitDoB_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::newRow("spaced") << "12 my 1905"
                                << "12"
                                << "MY"
                                << "1905";
        QTest::newRow("packed") << "12MY1905"
                                << "12"
                                << "MY"
                                << "1905";
        QTest::newRow("one-digit day") << "1MY1905"
                                       << "1"
                                       << "MY"
                                       << "1905";
        QTest::newRow("two pieces") << "1 MY1905"
                                    << "1"
                                    << "MY"
                                    << "1905";
        QTest::newRow("as passed") << "a-b"
                                   << "a-b"
                                   << ""
                                   << "";
    }
    // QTEST compares each part with the data column of the same name.
    void splitDoB()
    {
        QFETCH(QString, text);
        const DoBParts parts = SplitDoB(text);
        QTEST(parts.day, "day");
        QTEST(parts.month, "month");
        QTEST(parts.year, "year");
    }

    // The field column holds an fc constant stored as int; odd is the expected finding.
    void oddChars_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("odd");
        // Accented letters pass in a surname but are odd in a district; a euro sign is odd in a
        // surname and a double quote is not.
        QTest::newRow("accented surname") << QStringLiteral("M\u00FCller") << int(fcSurname) << false;
        QTest::newRow("semicolon") << "Smith;" << int(fcSurname) << true;
        // "(female)" and "(MALE)" pass in forenames whatever their case, while other bracketed
        // text is odd.
        QTest::newRow("female") << "(female)" << int(fcForenames) << false;
        QTest::newRow("male") << "(MALE)" << int(fcForenames) << false;
        QTest::newRow("brackets in forenames") << "(John)" << int(fcForenames) << true;
        // A slash passes in the page column but is odd in entry and regnum.
        QTest::newRow("page slash") << "12/3" << int(fcPage) << false;
        QTest::newRow("entry slash") << "12/3" << int(fcEntry) << true;
        QTest::newRow("district amp") << "Ashby & Co (X)" << int(fcDistrict) << false;
        QTest::newRow("accent in district") << QStringLiteral("\u00C9ly") << int(fcDistrict) << true;
        QTest::newRow("reg period") << "03.84" << int(fcReg) << false;
        QTest::newRow("regnum slash") << "AB/1" << int(fcRegNum) << true;
        QTest::newRow("aad brackets") << "(45)" << int(fcAaD) << false;
        QTest::newRow("quote") << "O\"Neil" << int(fcSurname) << false;
        QTest::newRow("euro") << QStringLiteral("A\u20AC") << int(fcSurname) << true;
        QTest::newRow("blanks trimmed") << "  12  " << int(fcEntry) << false;
    }
    // The third argument true suppresses every finding, so each row, odd or not, must then report
    // false.
    void oddChars()
    {
        QFETCH(QString, text);
        QFETCH(int, field);
        QFETCH(bool, odd);
        QCOMPARE(CheckForOddChars(text, field), odd);
        QVERIFY(!CheckForOddChars(text, field, true));
    }

    // surnameCase takes M, U or L; volInDist and districtUpper only matter for the district field.
    void convertName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("surnameCase");
        QTest::addColumn<bool>("volInDist");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("result");
        // M capitalises the first letter and each letter after an apostrophe, hyphen or blank; U
        // and L give all upper or all lower.
        QTest::newRow("name case") << "o'brien-smith" << int(fcSurname) << "M" << false << false
                                   << "O'Brien-Smith";
        QTest::newRow("blank") << "mc donald" << int(fcSurname) << "M" << false << false << "Mc Donald";
        QTest::newRow("upper") << "smith" << int(fcSurname) << "U" << false << false << "SMITH";
        QTest::newRow("lower") << "SMITH" << int(fcSurname) << "L" << false << false << "smith";
        // Text starting with + is left untouched even under U.
        QTest::newRow("special") << "+page" << int(fcSurname) << "U" << false << false << "+page";
        QTest::newRow("trailing separator")
            << "smith-" << int(fcSurname) << "M" << false << false << "Smith-";
        // With volInDist the part after the comma is upper-cased too ("4a" becomes "4A");
        // districtUpper upper-cases the whole cell; without volInDist the volume part stays as
        // typed.
        QTest::newRow("district volume")
            << "west ham,4a" << int(fcDistrict) << "M" << true << false << "West Ham,4A";
        QTest::newRow("district upper")
            << "west ham,4a" << int(fcDistrict) << "M" << true << true << "WEST HAM,4A";
        QTest::newRow("district own column")
            << "west ham,4a" << int(fcDistrict) << "M" << false << false << "West Ham,4a";
        // Under U a vol column value still comes back as "John", so the surname case does not
        // reach this column.
        QTest::newRow("other column") << "jOHN" << int(fcVol) << "U" << false << false << "John";
        QTest::newRow("empty") << "" << int(fcSurname) << "M" << false << false << "";
    }
    void convertName()
    {
        QFETCH(QString, text);
        QFETCH(int, field);
        QFETCH(QString, surnameCase);
        QFETCH(bool, volInDist);
        QFETCH(bool, upper);
        CaseOptions options;
        options.surnameCase = surnameCase;
        options.volInDist = volInDist;
        options.districtUpper = upper;
        QTEST(ConvertName(text, field, options), "result");
    }

    void smallHelpers()
    {
        // Matches may overlap: "aa" is found at positions 0 and 1 of "aaa", giving 2; an empty
        // pattern counts 0.
        QCOMPARE(CountOccurance(QStringLiteral("aaa"), QStringLiteral("aa")), 2);
        QCOMPARE(CountOccurance(QStringLiteral("a[b[c"), QStringLiteral("[")), 2);
        QCOMPARE(CountOccurance(QStringLiteral("abc"), QString()), 0);
        // A lone dash counts as not negative, while -5 does not.
        QVERIFY(NotNegative(QStringLiteral("-")));
        QVERIFY(!NotNegative(QStringLiteral("-5")));
        QVERIFY(NotNegative(QStringLiteral("45")));
    }

    void numbers()
    {
        using namespace NumericText;
        // IsNumeric ignores outer blanks and allows a leading or trailing point, but not a lone
        // point, an inner blank or a trailing letter.
        QVERIFY(IsNumeric(QStringLiteral(" 12 ")));
        QVERIFY(IsNumeric(QStringLiteral("1.")));
        QVERIFY(IsNumeric(QStringLiteral(".5")));
        QVERIFY(!IsNumeric(QStringLiteral(".")));
        QVERIFY(!IsNumeric(QStringLiteral("1 2")));
        QVERIFY(!IsNumeric(QStringLiteral("12a")));
        // Val reads the leading number and skips blanks between digits, so "1 2abc" gives 12; text
        // with no leading digits gives 0.
        QCOMPARE(Val(QStringLiteral("1 2abc")), 12.0);
        QCOMPARE(Val(QStringLiteral("abc")), 0.0);
        int v = 0;
        // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4; 40000 is out of range
        // and ".." is not a number.
        QVERIFY(WholeNumber(QStringLiteral("2.5"), v));
        QCOMPARE(v, 2);
        QVERIFY(WholeNumber(QStringLiteral("3.5"), v));
        QCOMPARE(v, 4);
        QVERIFY(!WholeNumber(QStringLiteral("40000"), v));
        QVERIFY(!WholeNumber(QStringLiteral(".."), v));
    }

    // Plain digits and the general reading agree at the ends of the range and with leading noughts.
    void wholeNumbers_data()
    {
        // The accepted range ends at 32767; any number of leading noughts, a sign and outer blanks
        // are allowed, while an empty string and non-ASCII digits are refused.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("value");
        QTest::newRow("nought") << "0" << true << 0;
        QTest::newRow("leading noughts") << "000000007" << true << 7;
        QTest::newRow("largest") << "32767" << true << 32767;
        QTest::newRow("one too many") << "32768" << false << 0;
        QTest::newRow("nine digits") << "123456789" << false << 0;
        QTest::newRow("ten noughts and a one") << "00000000001" << true << 1;
        QTest::newRow("blanks round") << " 1850 " << true << 1850;
        QTest::newRow("signed") << "-3" << true << -3;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("arabic-indic digits") << QString(QChar(0x0663)) << false << 0;
    }
    void wholeNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, read);
        QFETCH(int, value);
        // v starts at -99 so an accepted row must really write the value; on refusal v is not
        // checked.
        int v = -99;
        QCOMPARE(NumericText::WholeNumber(text, v), read);
        if (read)
            QCOMPARE(v, value);
    }
};

// The moc include after this line supplies the meta-object code that Q_OBJECT needs for a class
// declared in a source file.
QUILLO_TEST_CLASS(TestValidationFields)
#include "tst_ValidationFields.moc"
