#include "AppServices.h"
#include "DataEntryGlobals.h"
#include "GridLayouts.h"
#include "MainWindowHooks.h"
#include "TestRegistry.h"
#include "TranscriptionWorld.h"

#include <QTest>

class TestTranscriptionLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layouts_data();
    void layouts();
    void alignments_data();
    void alignments();
    void yearAfter1998IsRefusedAndChangesNothing_data();
    void yearAfter1998IsRefusedAndChangesNothing();
    void districtNumberLayoutsHaveNoVolumeColumn();
    void equalSplitSizesTheNumberColumn_data();
    void equalSplitSizesTheNumberColumn();
    void rememberedWidthsKeepTheirMinimums();
    void volumeMergesIntoDistrictAndSplitsBack();
    void convertGridCarriesColumnsByField_data();
    void convertGridCarriesColumnsByField();
    void convertGridReportsCodesItCannotConvert();
};

void TestTranscriptionLayout::layouts_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("qtr");
    QTest::addColumn<QString>("titles");
    QTest::addColumn<QString>("order");

    // Titles are joined by "|" and the field codes of columns 1 onward by spaces. Pairs of rows
    // such as births 1911 Q2 and Q3 pin each point where a layout changes.
    const QString b1 = "Surname|Forenames|District|Vol|Page";
    const QString b2 = "Surname|Forenames|Mother|District|Vol|Page";
    QTest::newRow("births 1837") << "B" << 1837 << 1 << b1 << "3 4 2 10 1";
    QTest::newRow("births 1911 Q0") << "B" << 1911 << 0 << b1 << "3 4 2 10 1";
    QTest::newRow("births 1911 Q2") << "B" << 1911 << 2 << b1 << "3 4 2 10 1";
    QTest::newRow("births 1911 Q3") << "B" << 1911 << 3 << b2 << "3 4 5 2 10 1";
    QTest::newRow("births 1983 Q4") << "B" << 1983 << 4 << b2 << "3 4 5 2 10 1";
    QTest::newRow("births 1984") << "B" << 1984 << 0 << "Surname|Forenames|Mother|District|Reg|Vol|Page"
                                 << "3 4 5 2 9 10 1";
    QTest::newRow("births 1992") << "B" << 1992 << 0 << "Surname|Forenames|Mother|District|Reg|Vol|Page"
                                 << "3 4 5 2 9 10 1";
    QTest::newRow("births 1993") << "B" << 1993 << 0
                                 << "Surname|Forenames|Mother|District|No.|Reg No|Entry|DoR"
                                 << "3 4 5 2 16 15 14 11";
    QTest::newRow("births 1998") << "B" << 1998 << 0
                                 << "Surname|Forenames|Mother|District|No.|Reg No|Entry|DoR"
                                 << "3 4 5 2 16 15 14 11";
    const QString aad = "Surname|Forenames|AaD|District|Vol|Page";
    const QString dob = "Surname|Forenames|DoB|District|Vol|Page";
    QTest::newRow("deaths 1865") << "D" << 1865 << 4 << aad << "3 4 8 2 10 1";
    QTest::newRow("deaths 1866") << "D" << 1866 << 1 << aad << "3 4 8 2 10 1";
    QTest::newRow("deaths 1969 Q1") << "D" << 1969 << 1 << aad << "3 4 8 2 10 1";
    QTest::newRow("deaths 1969 Q2") << "D" << 1969 << 2 << dob << "3 4 7 2 10 1";
    QTest::newRow("deaths 1984") << "D" << 1984 << 0 << "Surname|Forenames|DoB|District|Reg|Vol|Page"
                                 << "3 4 7 2 9 10 1";
    QTest::newRow("deaths 1993") << "D" << 1993 << 0 << "Surname|Forenames|DoB|District|No.|Reg No|Entry|DoR"
                                 << "3 4 7 2 16 15 14 11";
    QTest::newRow("marriages 1911") << "M" << 1911 << 4 << "Surname|Forenames|District|Vol|Page"
                                    << "3 4 2 10 1";
    QTest::newRow("marriages 1912 Q1") << "M" << 1912 << 1 << "Surname|Forenames|Spouse|District|Vol|Page"
                                       << "3 4 6 2 10 1";
    QTest::newRow("marriages 1984") << "M" << 1984 << 0 << "Surname|Forenames|Spouse|District|Reg|Vol|Page"
                                    << "3 4 6 2 9 10 1";
    QTest::newRow("marriages 1993") << "M" << 1993 << 0 << "Surname|Forenames|Spouse|District|DoR|Vol|Page"
                                    << "3 4 6 2 11 10 1";
    QTest::newRow("marriages 1994") << "M" << 1994 << 0
                                    << "Surname|Forenames|Spouse|District|No.|Month|Page|Entry|Source"
                                    << "3 4 6 2 10 12 1 14 13";
    QTest::newRow("marriages 1998") << "M" << 1998 << 0
                                    << "Surname|Forenames|Spouse|District|No.|Month|Page|Entry|Source"
                                    << "3 4 6 2 10 12 1 14 13";
    // With no event letter, the fourth column has an empty title and columns 3 and 4 carry code
    // -1.
    QTest::newRow("no event") << "" << 1900 << 1 << "Surname|Forenames|District|"
                              << "3 4 -1 -1";
}

void TestTranscriptionLayout::layouts()
{
    QFETCH(QString, letter);
    QFETCH(int, year);
    QFETCH(int, qtr);
    QFETCH(QString, titles);
    QFETCH(QString, order);

    TranscriptionWorld w;
    w.header(letter, year, qtr);
    if (letter.isEmpty())
        w.prompts.answer(Prompter::Ok); // five grid columns: the remembered-width layouts know none
    QVERIFY(w.t.SetupInputGrid());

    const QStringList expected = titles.split('|');
    // The global iDataCols counts the data columns; the grid adds the number column and has only
    // rows 0 and 1.
    QCOMPARE(iDataCols, expected.size());
    QCOMPARE(w.grid.Cols(), iDataCols + 1);
    QCOMPARE(w.grid.Rows(), 2);
    QStringList shown;
    QStringList codes;
    for (int c = 1; c <= iDataCols; ++c) {
        shown << w.grid.TextMatrix(0, c);
        codes << QString::number(w.t.FieldOrder(c));
    }
    QCOMPARE(shown, expected);
    QCOMPARE(codes.join(' '), order);
    // Columns outside 1..iDataCols have code -1.
    QCOMPARE(w.t.FieldOrder(0), -1);
    QCOMPARE(w.t.FieldOrder(iDataCols + 1), -1);
    // Each column field names the column of its title, and absent ones are not greater than 0.
    QCOMPARE(w.t.colSurname, 1);
    QCOMPARE(w.t.colForename, 2);
    // For fields in the layout, ColumnOfField undoes FieldOrder. Any other field must give no
    // column above 0, with the district field exempt from that check.
    for (int code = GridLayouts::FirstField; code <= GridLayouts::LastField; ++code) {
        const int col = w.t.ColumnOfField(code);
        if (order.split(' ').contains(QString::number(code)))
            QCOMPARE(w.t.FieldOrder(col), code);
        else if (code != GridLayouts::DistrictField)
            QVERIFY2(col <= 0, qPrintable(QString("field %1 at %2").arg(code).arg(col)));
    }
    // The district and forename list boxes follow the columns of the new layout.
    QCOMPARE(w.listServices.districtBox.column, w.t.colDistrict);
    QCOMPARE(w.listServices.forenameBox.column, w.t.colForename);
    QVERIFY(w.window.copySurnameVisible);
}

void TestTranscriptionLayout::alignments_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("qtr");
    QTest::addColumn<QString>("codes"); // alignment of columns 0..n

    // There is one code per grid column from column 0 on, so six data columns give seven codes.
    QTest::newRow("births 1911 Q3") << "B" << 1911 << 3 << "2 2 2 2 2 8 8";
    QTest::newRow("deaths 1900 AaD centred") << "D" << 1900 << 1 << "2 2 2 5 2 8 8";
    QTest::newRow("deaths 1970 DoB centred") << "D" << 1970 << 1 << "2 2 2 5 2 8 8";
    QTest::newRow("births 1993") << "B" << 1993 << 0 << "2 2 2 2 2 8 5 5 8";
    QTest::newRow("marriages 1994") << "M" << 1994 << 0 << "2 2 2 2 2 8 5 8 5 5";
}

void TestTranscriptionLayout::alignments()
{
    QFETCH(QString, letter);
    QFETCH(int, year);
    QFETCH(int, qtr);
    QFETCH(QString, codes);
    TranscriptionWorld w;
    w.header(letter, year, qtr);
    QVERIFY(w.t.SetupInputGrid());
    QStringList shown;
    for (int c = 0; c < w.grid.Cols(); ++c)
        shown << QString::number(w.grid.ColAlignment(c));
    QCOMPARE(shown.join(' '), codes);
}

void TestTranscriptionLayout::yearAfter1998IsRefusedAndChangesNothing_data()
{
    QTest::addColumn<QString>("letter");
    QTest::newRow("births") << "B";
    QTest::newRow("deaths") << "D";
    QTest::newRow("marriages") << "M";
}

void TestTranscriptionLayout::yearAfter1998IsRefusedAndChangesNothing()
{
    QFETCH(QString, letter);
    TranscriptionWorld w;
    // A valid births 1890 grid with one entry is the state that must survive the refusal.
    w.header("B", 1890, 1);
    w.layOut();
    w.fill({{"SMITH", "John", "Leeds", "9b", "123"}});
    const QList<QStringList> before = w.rows();
    const int district = w.t.colDistrict;

    w.header(letter, 1999);
    // The script answers the Critical prompt in advance.
    w.prompts.answer(Prompter::Ok);
    QVERIFY(!w.t.SetupInputGrid());
    QCOMPARE(w.prompts.prompts().last().text,
             QString("This version of Quillo cannot process years beyond 1998"));
    QCOMPARE(w.prompts.prompts().last().style, int(Prompter::Critical));
    QCOMPARE(w.prompts.prompts().last().title, QString("Quillo"));
    // Nothing ends the program, and grid and layout still agree.
    QVERIFY(static_cast<StandInAppServices&>(appServices()).raisedErrors.isEmpty());
    QCOMPARE(w.rows(), before);
    QCOMPARE(w.t.colDistrict, district);
    // Five data columns are those of the births 1890 layout.
    QCOMPARE(iDataCols, 5);
}

void TestTranscriptionLayout::districtNumberLayoutsHaveNoVolumeColumn()
{
    TranscriptionWorld w;
    // Births 1995 has a district-number column, headed No., and no Vol column, so the volume
    // column falls back to it.
    w.header("B", 1995);
    w.layOut();
    QVERIFY(!w.t.IsThereAVolCol());
    QCOMPARE(w.t.GetVolumeColumn(), w.t.colDistNum);
    w.fill({{"SMITH", "John", "Ann", "Leeds", "101", "A12", "123", "0395"}});
    QCOMPARE(w.t.GetVolumeCode(2), QString("101"));
    const QList<QStringList> before = w.rows();
    // Merging and splitting the volume leave such a grid unchanged.
    w.t.VolumeInDistCol();
    QCOMPARE(w.rows(), before);
    w.t.VolumeInOwnCol();
    QCOMPARE(w.rows(), before);
}

void TestTranscriptionLayout::equalSplitSizesTheNumberColumn_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("digits");
    QTest::newRow("120 rows") << 120 << 4;
    QTest::newRow("999 rows") << 999 << 4;
    QTest::newRow("1000 rows") << 1000 << 5;
}

void TestTranscriptionLayout::equalSplitSizesTheNumberColumn()
{
    QFETCH(int, rows);
    QFETCH(int, digits);
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    w.layOut();
    w.grid.setRows(rows);
    w.t.SetColumnWidths();
    // FixedWidthMeasurer gives 120 twips a character, so the number column is 480 twips for 120 or
    // 999 rows and 600 twips at 1000.
    QCOMPARE(w.grid.ColWidth(0), 120 * digits);
    const int each = (w.grid.Width() - w.grid.ColWidth(0)) / (w.grid.Cols() - 1);
    // The data columns share the rest of the width, each within 15 twips, one pixel, of an equal
    // part.
    for (int c = 1; c < w.grid.Cols(); ++c)
        QVERIFY(qAbs(w.grid.ColWidth(c) - each) <= 15);
}

void TestTranscriptionLayout::rememberedWidthsKeepTheirMinimums()
{
    for (const bool deathsWithDoB : {true, false}) {
        TranscriptionWorld w;
        StandInMainWindow hooks;
        w.project.setMainWindow(&hooks);
        // Deaths 1970 puts DoB in column 3 and births 1912 Q1 puts Mother there, so colWidths[3]
        // sets that column.
        w.header(deathsWithDoB ? "D" : "B", deathsWithDoB ? 1970 : 1912, 1);
        w.layOut();
        // The window remembers a 20-twip district column and a 0-twip third column (DoB, or Mother).
        hooks.gridCols = w.grid.Cols();
        for (int c = 0; c < hooks.gridCols; ++c)
            hooks.colWidths[c] = 1500;
        hooks.colWidths[w.t.colDistrict] = 20;
        hooks.colWidths[3] = 0;
        w.project.setRestoreColWidth(true);
        w.project.RememberCols();
        w.t.SetColumnWidths();
        QCOMPARE(w.grid.ColWidth(w.t.colDistrict), 255); // 250 twips, shown in whole pixels
        // The remembered 0 is raised to a minimum too: 150 twips for DoB and 255 for Mother.
        if (deathsWithDoB)
            QCOMPARE(w.grid.ColWidth(w.t.colDoB), 150);
        else
            QCOMPARE(w.grid.ColWidth(w.t.colMother), 255);
        // hooks is destroyed before w, so the project lets go of it first.
        w.project.setMainWindow(nullptr);
    }
}

void TestTranscriptionLayout::volumeMergesIntoDistrictAndSplitsBack()
{
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    w.layOut();
    w.fill({{"SMITH", "John", "Leeds", "9b", "123"},
            {"SMYTH", "Ann", " West Ham ", "4a", "124"},
            {"SMYTHE", "Mary", "Bath", "", "125"}});
    const int district = w.t.colDistrict;
    const int volume = w.t.GetVolumeColumn();
    const int before = w.grid.ColWidth(district) + w.grid.ColWidth(volume);
    w.t.VolumeInDistCol();
    // Merging writes "district,volume" and keeps the district's spaces.
    QCOMPARE(w.grid.TextMatrix(2, district), QString("Leeds,9b"));
    QCOMPARE(w.grid.TextMatrix(3, district), QString(" West Ham ,4a"));
    QCOMPARE(w.grid.TextMatrix(4, district), QString("Bath")); // no volume: not merged
    // The volume column is hidden and the district column takes its width, within one pixel.
    QCOMPARE(w.grid.ColWidth(volume), 0);
    QVERIFY(qAbs(w.grid.ColWidth(district) - before) <= 15);
    QCOMPARE(w.grid.TextMatrix(2, volume), QString("9b")); // the volume cell keeps its text

    w.t.VolumeInOwnCol();
    // Splitting cuts at the comma and trims the district, so " West Ham " comes back as "West
    // Ham".
    QCOMPARE(w.grid.TextMatrix(2, district), QString("Leeds"));
    QCOMPARE(w.grid.TextMatrix(3, district), QString("West Ham"));
    QCOMPARE(w.grid.TextMatrix(4, district), QString("Bath"));
    QCOMPARE(w.grid.ColWidth(volume), 480); // "VolX"
}

void TestTranscriptionLayout::convertGridCarriesColumnsByField_data()
{
    QTest::addColumn<QString>("fromLetter");
    QTest::addColumn<int>("fromYear");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("toLetter");
    QTest::addColumn<int>("toYear");
    QTest::addColumn<QStringList>("expected");

    // Cells move by field code. A field new to the target layout comes up empty, and a column the
    // target lacks, such as "67" or "03.90", is dropped.
    QTest::newRow("marriages 1911 to 1912")
        << "M" << 1911 << QStringList{"SMITH", "John", "Leeds", "9b", "123"} << "M" << 1912
        << QStringList{"SMITH", "John", "", "Leeds", "9b", "123"};
    QTest::newRow("deaths 1968 to 1970")
        << "D" << 1968 << QStringList{"SMITH", "John", "67", "Leeds", "9b", "123"} << "D" << 1970
        << QStringList{"SMITH", "John", "", "Leeds", "9b", "123"};
    QTest::newRow("births 1990 to marriages 1994")
        << "B" << 1990 << QStringList{"SMITH", "John", "Ann", "Leeds", "03.90", "9b", "123"} << "M" << 1994
        << QStringList{"SMITH", "John", "", "Leeds", "9b", "", "123", "", ""};
}

void TestTranscriptionLayout::convertGridCarriesColumnsByField()
{
    QFETCH(QString, fromLetter);
    QFETCH(int, fromYear);
    QFETCH(QStringList, cells);
    QFETCH(QString, toLetter);
    QFETCH(int, toYear);
    QFETCH(QStringList, expected);

    TranscriptionWorld w;
    w.header(fromLetter, fromYear, 4);
    w.layOut();
    QStringList second = cells;
    second[0] = "SMYTH";
    w.fill({cells, second});
    // The header changes in place, then ConvertGrid rebuilds the grid for it.
    w.project.setKVXLetter(toLetter);
    w.project.setiYear(toYear);
    w.project.setGridChange(true);
    QVERIFY(w.t.ConvertGrid(0, 0, 0, false));
    // The title row, row 1 and the two entries: the row count is unchanged.
    QCOMPARE(w.grid.Rows(), 4);
    QCOMPARE(w.row(2), expected);
    expected[0] = "SMYTH";
    QCOMPARE(w.row(3), expected);
    // The conversion registers as a change with the monitor.
    QVERIFY(w.monitor->AnyChange());
}

void TestTranscriptionLayout::convertGridReportsCodesItCannotConvert()
{
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    w.layOut();
    w.fill({{"SMITH", "John", "Leeds", "9", "123"}, {"SMYTH", "Ann", "Bath", "11", "124"}});
    // The volume format code changes while the letter and year stay births 1890.
    w.project.setivnf(3);
    w.project.setGridChange(true);
    // The script answers the warning in advance.
    w.prompts.answer(Prompter::Ok);
    QVERIFY(w.t.ConvertGrid(1, 1890, 1, true));
    // The district cells carry no code while the volume has its own column: nothing is converted.
    QCOMPARE(
        w.prompts.texts().last(),
        QString("Some Volume Codes that you have entered may not be properly converted to the new format - "
                "please check your file"));
    QCOMPARE(w.row(2), (QStringList{"SMITH", "John", "Leeds", "9", "123"}));

    // With the code inside the district cell it is brought into the new format.
    w.fill({{"SMITH", "John", "Leeds,9", "9", "123"}, {"SMYTH", "Ann", "Bath,11", "11", "124"}});
    // Clearing the prompts makes the count below cover the second conversion only.
    w.prompts.clear();
    QVERIFY(w.t.ConvertGrid(1, 1890, 1, true));
    QCOMPARE(w.prompts.prompts().size(), 0);
    // Codes inside the district cell are rewritten: "9" becomes "IX" and "11" becomes "XI".
    QCOMPARE(w.grid.TextMatrix(2, w.t.colDistrict), QString("Leeds,IX"));
    QCOMPARE(w.grid.TextMatrix(3, w.t.colDistrict), QString("Bath,XI"));
}

QUILLO_TEST_CLASS(TestTranscriptionLayout)
#include "tst_TranscriptionLayout.moc"
