/*
 * Tests name folding, the ordering check between a row and the row above, and the per-row
 * validation marks held by ValidationExceptions. FoldName gives the form used for comparison, and
 * InSequence's rows show how folding, wildcards, forenames and special rows change the order test.
 * The ValidationExceptions slots cover how flags share one entry per row, how capacity grows, how
 * marks shift when rows are inserted or deleted, and how ClearValidation resets everything.
 * GetValidationFlag reads the opposite way to SetValidationFlag: it is true when a flag is not set
 * on the row.
 */
#include "SurnameSequence.h"
#include "TestRegistry.h"
#include "ValidationExceptions.h"

#include <QtTest>

using namespace SurnameSequence;

class TestValidationSequence : public QObject
{
    Q_OBJECT

private slots:
    // FoldName drops hyphens, apostrophes and digits, maps accented letters to plain ones and
    // keeps letter case. With dropBlanks it removes blanks. Without dropBlanks it trims the outer
    // blanks, shrinks runs of blanks to two and keeps single blanks. The rows also fix these
    // mappings: ß becomes a blank that stays even with dropBlanks, ÿ becomes z, þ becomes y, ð
    // becomes o, and Ł is dropped. A leading # or + is kept, but a later # is dropped.
    void fold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("dropBlanks");
        QTest::addColumn<QString>("folded");
        QTest::newRow("hyphen") << "SMITH-JONES" << true << "SMITHJONES";
        QTest::newRow("blank") << "SMITH JONES" << true << "SMITHJONES";
        QTest::newRow("apostrophe") << "O'BRIEN" << true << "OBRIEN";
        QTest::newRow("keep blanks") << "  JOHN   HENRY " << false << "JOHN  HENRY";
        QTest::newRow("ring") << QStringLiteral("\u00C5BERG") << true << "ABERG";
        QTest::newRow("n tilde") << QStringLiteral("\u00D1") << true << "N";
        QTest::newRow("eszett blank kept") << QStringLiteral("STRA\u00DFE") << true << "STRA E";
        QTest::newRow("y diaeresis") << QStringLiteral("\u00FF") << true << "z";
        QTest::newRow("thorn") << QStringLiteral("\u00FE") << true << "y";
        QTest::newRow("eth") << QStringLiteral("\u00F0") << true << "o";
        QTest::newRow("digits dropped") << "SMITH2" << true << "SMITH";
        QTest::newRow("hash first") << "#COMMENT#" << true << "#COMMENT";
        QTest::newRow("outside code page") << QStringLiteral("\u0141AD") << true << "AD";
        QTest::newRow("single blanks kept as they are") << "ANN MARY" << false << "ANN MARY";
        QTest::newRow("leading blank") << " ANN" << false << "ANN";
        QTest::newRow("plus first") << "+PAGE" << true << "+PAGE";
    }
    void fold()
    {
        QFETCH(QString, text);
        QFETCH(bool, dropBlanks);
        QTEST(FoldName(text, dropBlanks), "folded");
        // Folded again, and folded the other way (results are kept for the same text), the same.
        QTEST(FoldName(text, dropBlanks), "folded");
        // A separate string holding the same characters must fold to the same result as the
        // original, for the other dropBlanks setting too.
        QCOMPARE(FoldName(text, !dropBlanks), FoldName(QString(text.constData(), text.size()), !dropBlanks));
    }
    // Writing into the string in place must change the result, so an earlier fold is not reused
    // once the text differs.
    void foldAfterTheTextChanged()
    {
        QString name = QStringLiteral("Zo\u00EB2");
        QCOMPARE(FoldName(name, true), QString("Zoe"));
        name[0] = QLatin1Char('X');
        QCOMPARE(FoldName(name, true), QString("Xoe"));
        // Chopping only the digit leaves the fold unchanged, because digits are dropped anyway.
        name.chop(1);
        QCOMPARE(FoldName(name, true), QString("Xoe"));
    }

    // InSequence is true when the row may follow the row above. Surnames are compared after
    // folding and ignoring case. A name that is a prefix of the one above is out of order, and the
    // longer name after it is in order. A _ or * in either surname lets the pair pass in these
    // rows, even when the names are cut to prefixes or the wildcard comes first. A special,
    // comment or empty surname on either side also passes.
    void inSequence_data()
    {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("forenames");
        QTest::addColumn<QString>("prevSurname");
        QTest::addColumn<QString>("prevForenames");
        QTest::addColumn<bool>("inSequence");
        QTest::newRow("after") << "SMITH"
                               << ""
                               << "BROWN"
                               << "" << true;
        QTest::newRow("before") << "BROWN"
                                << ""
                                << "SMITH"
                                << "" << false;
        QTest::newRow("case ignored") << "smith"
                                      << ""
                                      << "SMITH"
                                      << "" << true;
        QTest::newRow("fold alike") << "SMITH JONES"
                                    << ""
                                    << "SMITH-JONES"
                                    << "" << true;
        QTest::newRow("accent folds") << QStringLiteral("\u00C5BERG") << ""
                                      << "AAB"
                                      << "" << true;
        QTest::newRow("prefix of previous") << "SMIT"
                                            << ""
                                            << "SMITH"
                                            << "" << false;
        QTest::newRow("previous is prefix") << "SMITHS"
                                            << ""
                                            << "SMITH"
                                            << "" << true;
        QTest::newRow("cut at wildcard") << "SM_"
                                         << ""
                                         << "SMITH"
                                         << "" << true;
        QTest::newRow("cut previous") << "SMIT"
                                      << ""
                                      << "SMITH*"
                                      << "" << true;
        QTest::newRow("wildcard first") << "*ITH"
                                        << ""
                                        << "ZZZ"
                                        << "" << true;
        QTest::newRow("previous wildcard first") << "AAA"
                                                 << ""
                                                 << "_ZZ"
                                                 << "" << true;
        // Forenames are compared in upper case only when the surnames match. (FEMALE) on this row
        // or MALE on the row above passes, as does an empty forename. JOHN after JOHNNY fails, a
        // double blank does not put ANN  MARY before ANN MARY, and a _ cuts the forenames before
        // comparing. A wildcard in the surname skips the forename comparison entirely.
        QTest::newRow("forenames before") << "SMITH"
                                          << "ANN"
                                          << "SMITH"
                                          << "JOHN" << false;
        QTest::newRow("forenames after") << "SMITH"
                                         << "JOHN"
                                         << "SMITH"
                                         << "ANN" << true;
        QTest::newRow("female") << "SMITH"
                                << "(FEMALE)"
                                << "SMITH"
                                << "JOHN" << true;
        QTest::newRow("male") << "SMITH"
                              << "ANN"
                              << "SMITH"
                              << "MALE" << true;
        QTest::newRow("forenames compared in upper case") << "Smith"
                                                          << "ann"
                                                          << "SMITH"
                                                          << "John" << false;
        QTest::newRow("lower-case female") << "smith"
                                           << "(female)"
                                           << "Smith"
                                           << "John" << true;
        QTest::newRow("forename a prefix of the one above") << "SMITH"
                                                            << "JOHN"
                                                            << "SMITH"
                                                            << "JOHNNY" << false;
        QTest::newRow("double blank in forenames") << "SMITH"
                                                   << "ANN  MARY"
                                                   << "SMITH"
                                                   << "ANN MARY" << true;
        QTest::newRow("empty forenames") << "SMITH"
                                         << ""
                                         << "SMITH"
                                         << "JOHN" << true;
        QTest::newRow("forenames cut") << "SMITH"
                                       << "JO_N"
                                       << "SMITH"
                                       << "JOSEPH" << true;
        QTest::newRow("forenames cut before") << "SMITH"
                                              << "JA_"
                                              << "SMITH"
                                              << "JOHN" << false;
        QTest::newRow("surname cut ignores forenames") << "SMITH_"
                                                       << "ANN"
                                                       << "SMITH"
                                                       << "JOHN" << true;
        QTest::newRow("special above") << "AAA"
                                       << ""
                                       << "+PAGE,12"
                                       << "" << true;
        QTest::newRow("comment here") << "#COMMENT x"
                                      << ""
                                      << "ZZZ"
                                      << "" << true;
        QTest::newRow("empty above") << "AAA"
                                     << ""
                                     << ""
                                     << "" << true;
        QTest::newRow("empty here") << ""
                                    << ""
                                    << "ZZZ"
                                    << "" << true;
    }
    void inSequence()
    {
        QFETCH(QString, surname);
        QFETCH(QString, forenames);
        QFETCH(QString, prevSurname);
        QFETCH(QString, prevForenames);
        QTEST(InSequence(surname, forenames, prevSurname, prevForenames), "inSequence");
    }

    // Both flags on row 5 share one entry, so count stays 1 and flagsOf gives 3. marksMoveWithRows
    // shows PageFlag is worth 1 and DistrictFlag 2.
    void marksShareOneEntry()
    {
        ValidationExceptions marks;
        marks.SetValidationFlag(5, ValidationExceptions::DistrictFlag, true);
        marks.SetValidationFlag(5, ValidationExceptions::PageFlag, true);
        QCOMPARE(marks.count(), 1);
        QCOMPARE(marks.flagsOf(5), 3);
        marks.SetValidationFlag(5, ValidationExceptions::PageFlag, false);
        // After PageFlag is cleared, only DistrictFlag is stored on row 5. GetValidationFlag
        // therefore reads false for DistrictFlag and true for PageFlag.
        QVERIFY(!marks.GetValidationFlag(5, ValidationExceptions::DistrictFlag));
        QVERIFY(marks.GetValidationFlag(5, ValidationExceptions::PageFlag));
        marks.SetValidationFlag(6, ValidationExceptions::PageFlag, true);
        // Row 6 has only PageFlag stored, so DistrictFlag reads true.
        QVERIFY(marks.GetValidationFlag(6, ValidationExceptions::DistrictFlag));
    }

    // Capacity starts at 1, which the first entry fills. The second entry grows it by ten to 11,
    // enough for rows 2 to 12, and the twelfth entry grows it to 21.
    void capacityGrowsByTen()
    {
        ValidationExceptions marks;
        QCOMPARE(marks.capacity(), 1);
        marks.SetValidationFlag(2, ValidationExceptions::PageFlag, true);
        QCOMPARE(marks.capacity(), 1);
        marks.SetValidationFlag(3, ValidationExceptions::PageFlag, true);
        QCOMPARE(marks.capacity(), 11);
        for (int row = 4; row <= 12; ++row)
            marks.SetValidationFlag(row, ValidationExceptions::PageFlag, true);
        QCOMPARE(marks.count(), 11);
        QCOMPARE(marks.capacity(), 11);
        marks.SetValidationFlag(13, ValidationExceptions::PageFlag, true);
        QCOMPARE(marks.capacity(), 21);
        // ClearValidation returns to capacity 1 and count 0. Row 13's PageFlag is gone, so reading
        // it gives true.
        marks.ClearValidation();
        QCOMPARE(marks.capacity(), 1);
        QCOMPARE(marks.count(), 0);
        QVERIFY(marks.GetValidationFlag(13, ValidationExceptions::PageFlag));
    }

    void marksMoveWithRows()
    {
        ValidationExceptions marks;
        marks.SetValidationFlag(2, ValidationExceptions::DistrictFlag, true);
        marks.SetValidationFlag(3, ValidationExceptions::DistrictFlag, true);
        marks.SetValidationFlag(4, ValidationExceptions::PageFlag, true);
        // Inserting at row 3 moves that row and every row below down by one and leaves the new row
        // 3 unmarked. Row 2 keeps its 2, row 3's DistrictFlag moves to 4, and row 4's PageFlag
        // moves to 5.
        marks.UpdateValidation(3, true); // a row inserted before row 3
        QCOMPARE(marks.flagsOf(2), 2);
        QCOMPARE(marks.flagsOf(3), 0);
        QCOMPARE(marks.flagsOf(4), 2);
        QCOMPARE(marks.flagsOf(5), 1);
        // Deleting row 4 drops its DistrictFlag, and row 5's PageFlag moves up to row 4.
        marks.UpdateValidation(4, false); // that row deleted again: its mark is dropped
        QCOMPARE(marks.flagsOf(4), 1);
        QCOMPARE(marks.flagsOf(5), 0);
        QCOMPARE(marks.flagsOf(3), 0);
        // The freed entry is reused without its old marks.
        const int before = marks.count();
        marks.SetValidationFlag(9, ValidationExceptions::PageFlag, true);
        // Row 9 takes the entry freed by the deletion, so count does not grow, and the entry holds
        // only the new PageFlag.
        QCOMPARE(marks.count(), before);
        QCOMPARE(marks.flagsOf(9), 1);
    }

    // Clearing a flag on a row that has no entry still creates an empty entry, so count rises to 1
    // while flagsOf stays 0.
    void clearingUnmarkedRowTakesAnEntry()
    {
        ValidationExceptions marks;
        marks.SetValidationFlag(7, ValidationExceptions::PageFlag, false);
        QCOMPARE(marks.count(), 1);
        QCOMPARE(marks.flagsOf(7), 0);
    }
};

QUILLO_TEST_CLASS(TestValidationSequence)
#include "tst_ValidationSequence.moc"
