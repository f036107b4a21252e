/*
 * Tests ColumnCase, which asks whether to re-case a column already entered and then rewrites its
 * cells. Each test builds a CaseWorld, fills grid rows, sets the project's case option, scripts
 * the answer to the prompt and calls ChangeColumnCase. It then checks the question text, which
 * cells changed and which did not, the line written to the settings image, the change monitor and
 * that the stored records still match the grid. The case option must be set before
 * ChangeColumnCase runs, because the settings image is checked for it afterwards.
 */
#include "ColumnCase.h"
#include "DistrictBox.h"
#include "Districts.h"
#include "TestRegistry.h"
#include "TranscriptionWorld.h"
#include "clsEvents.h"
#include "mdINIBas.h"

#include <QDir>
#include <QTest>

// Re-casing a column already entered: the question, the rows it changes and those it keeps, the district and
// volume columns in both volume layouts, and what is recorded afterwards.
class TestColumnCase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void question_data();
    void question();
    void surnames_data();
    void surnames();
    void onlyThePageLine();
    void missingColumn();
    void districtAndVolume_data();
    void districtAndVolume();
};

namespace {

// Births 1900 Q1: surname, forenames, district, volume, page.
struct CaseWorld : TranscriptionWorld
{
    // Resets the settings first so the image holds only what this test writes. The Files folder is
    // created and set before the header and layout. Districts is built from the project before the
    // box that takes both. Members are destroyed in reverse order of declaration, so the
    // converter, whose callbacks capture this and use box, goes first.
    CaseWorld()
    {
        ResetINI();
        QDir().mkpath(platform.dir() + QStringLiteral("/Files"));
        project.setFilesPath(platform.dir() + QStringLiteral("/Files"));
        header(QStringLiteral("B"), 1900, 1);
        project.setKVXType(1);
        layOut();
        districts = std::make_unique<Districts>(project);
        box = std::make_unique<DistrictBox>(project, *districts);
        // The first callback passes district formatting on to the box. The second only counts how
        // often the converter asks to place the text box, which surnames checks.
        converter = std::make_unique<ColumnCase>(
            t,
            [this](const QString& s, QString& name, QString& vol) { box->FormatDistrictName(s, name, vol); },
            [this] { ++textBoxPlacings; });
    }
    // Clears the settings again so the next test starts from an empty image.
    ~CaseWorld() { ResetINI(); }
    // Data rows start at grid row 2; the first row passed to fill lands there.
    QStringList column(int col) const
    {
        QStringList out;
        for (int r = 2; r < grid.Rows(); ++r)
            out.append(grid.TextMatrix(r, col));
        return out;
    }
    // Reads each stored record in the order RowKeys gives.
    QStringList storedRows() const
    {
        QStringList out;
        for (int key : work->RowKeys()) {
            QString line;
            work->ReadSeqRecord(key, line);
            out.append(line);
        }
        return out;
    }
    // Each entry is the row number, a comma, then the built output row. Comparing this with
    // storedRows checks that the stored records were rewritten to match the re-cased grid.
    QStringList gridRows()
    {
        QStringList out;
        for (int r = 2; r < grid.Rows(); ++r)
            out.append(QString::number(r) + QLatin1Char(',') + t.BuildOutputRow(r));
        return out;
    }

    std::unique_ptr<Districts> districts;
    std::unique_ptr<DistrictBox> box;
    std::unique_ptr<ColumnCase> converter;
    int textBoxPlacings = 0;
};

// Matches a whole line of the settings image, not part of one.
bool imageHas(const QString& line)
{
    return IniLines().contains(line);
}

} // namespace

void TestColumnCase::question_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("text");
    // Upper gives UPPERCASE, lower gives lower case, and neither gives Mixed Case.
    QTest::newRow("upper") << "Surnames" << true << false
                           << "Would you like to change the Surnames already entered to UPPERCASE";
    QTest::newRow("lower") << "Vol" << false << true
                           << "Would you like to change the Vol already entered to lower case";
    QTest::newRow("name") << "Mother Names" << false << false
                          << "Would you like to change the Mother Names already entered to Mixed Case";
}

void TestColumnCase::question()
{
    QFETCH(QString, label);
    QFETCH(bool, upper);
    QFETCH(bool, lower);
    QFETCH(QString, text);
    QCOMPARE(ColumnCase::Question(label, upper, lower), text);
}

void TestColumnCase::surnames_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("yes") << int(Prompter::Yes)
                         << QStringList{"SMITH", "#COMMENT smith", "+PAGE,13", "O'NEIL", ""};
    QTest::newRow("no keeps the cells")
        << int(Prompter::No) << QStringList{"smith", "#COMMENT smith", "+PAGE,13", "o'Neil", ""};
}

// The five rows are an ordinary name, a comment, a page line, a name with an apostrophe and an
// empty row. A Yes answer upper-cases only the two ordinary surnames and leaves the rest as
// entered. No leaves every cell as it was.
void TestColumnCase::surnames()
{
    QFETCH(int, answer);
    QFETCH(QStringList, after);
    CaseWorld w;
    w.fill({{"smith", "john"}, {"#COMMENT smith"}, {"+PAGE,13"}, {"o'Neil", "ann"}, {""}});
    // Saving before the change gives stored records that must afterwards follow the grid.
    // DataSaved clears the change flag so AnyChange reports only the conversion.
    w.work->SaveGridToWork();
    w.monitor->DataSaved();
    w.project.setSurnameCase(QStringLiteral("U"));
    w.prompts.answer(answer);
    QCOMPARE(w.converter->ChangeColumnCase(QStringLiteral("Surnames"), w.t.colSurname, true, false, false),
             answer == Prompter::Yes);
    QCOMPARE(w.prompts.texts(),
             QStringList{"Would you like to change the Surnames already entered to UPPERCASE"});
    QCOMPARE(w.prompts.prompts().at(0).style, 36);
    QCOMPARE(w.prompts.prompts().at(0).title, QStringLiteral("Quillo"));
    QCOMPARE(w.column(w.t.colSurname), after);
    QCOMPARE(w.column(w.t.colForename).first(), QStringLiteral("john"));
    // The setting reaches the settings image whatever the answer.
    QVERIFY(imageHas(QStringLiteral("AllCaps=U")));
    QCOMPARE(w.monitor->AnyChange(), answer == Prompter::Yes);
    // The text box is placed once after a Yes and not at all after a No.
    QCOMPARE(w.textBoxPlacings, answer == Prompter::Yes ? 1 : 0);
    QCOMPARE(w.storedRows(), w.gridRows());
    QVERIFY(!appEvents().NoEvents());
}

// With two rows there are no data rows, so nothing is asked and false is returned. The case option
// is still written.
void TestColumnCase::onlyThePageLine()
{
    CaseWorld w;
    w.grid.setRows(2);
    w.project.setSurnameCase(QStringLiteral("L"));
    QVERIFY(!w.converter->ChangeColumnCase(QStringLiteral("Surnames"), w.t.colSurname, false, true, false));
    QCOMPARE(w.prompts.prompts().size(), 0);
    QVERIFY(imageHas(QStringLiteral("AllCaps=L")));
}

// The settings are reset after fill, so an empty image shows that column 0 writes nothing, asks
// nothing and returns false.
void TestColumnCase::missingColumn()
{
    CaseWorld w;
    w.fill({{"smith"}});
    ResetINI();
    QVERIFY(!w.converter->ChangeColumnCase(QStringLiteral("Spouse Names"), 0, true, false, false));
    QCOMPARE(w.prompts.prompts().size(), 0);
    QVERIFY(IniLines().isEmpty());
}

// With the volume in its own column, re-casing the district column also upper-cases the volume,
// while re-casing the volume touches only the volume. With the volume inside the district cell,
// both choices upper-case the combined cell and put 9B in the volume column. Choosing the volume
// also leaves a trailing comma after a district that has no volume, as in LEWES,.
void TestColumnCase::districtAndVolume_data()
{
    QTest::addColumn<bool>("volInDist");
    QTest::addColumn<bool>("volumeColumn"); // re-case the volume column rather than the district column
    QTest::addColumn<QStringList>("districts");
    QTest::addColumn<QStringList>("volumes");
    QTest::addColumn<QStringList>("districtsAfter");
    QTest::addColumn<QStringList>("volumesAfter");
    QTest::newRow("own column: district")
        << false << false << QStringList{"leeds", "", "#"} << QStringList{"9b", "", ""}
        << QStringList{"LEEDS", "", "#"} << QStringList{"9B", "", ""};
    QTest::newRow("own column: volume")
        << false << true << QStringList{"leeds", "", "#"} << QStringList{"9b", "", ""}
        << QStringList{"leeds", "", "#"} << QStringList{"9B", "", ""};
    QTest::newRow("in the district column: district")
        << true << false << QStringList{"leeds,9b", "lewes", ""} << QStringList{"", "", ""}
        << QStringList{"LEEDS,9B", "LEWES", ""} << QStringList{"9B", "", ""};
    QTest::newRow("in the district column: volume")
        << true << true << QStringList{"leeds,9b", "lewes", ""} << QStringList{"", "", ""}
        << QStringList{"LEEDS,9B", "LEWES,", ""} << QStringList{"9B", "", ""};
}

// A "#" in the district data marks a comment row: its surname cell holds a comment and its
// district is left empty.
void TestColumnCase::districtAndVolume()
{
    QFETCH(bool, volInDist);
    QFETCH(bool, volumeColumn);
    QFETCH(QStringList, districts);
    QFETCH(QStringList, volumes);
    QFETCH(QStringList, districtsAfter);
    QFETCH(QStringList, volumesAfter);
    CaseWorld w;
    w.project.setVolInDist(volInDist);
    const int dist = w.t.colDistrict;
    const int vol = w.t.GetVolumeColumn();
    // Both volume layouts must still report a volume column.
    QVERIFY(vol > 0);
    QList<QStringList> rows;
    for (int i = 0; i < districts.size(); ++i) {
        // The row has Cols()-1 cells, and cell i goes to grid column i+1, so cell indexes are the
        // column number minus one.
        QStringList row(w.grid.Cols() - 1);
        const bool special = districts[i] == QLatin1String("#");
        row[0] = special ? QStringLiteral("#COMMENT leeds") : QStringLiteral("SMITH");
        row[dist - 1] = special ? QString() : districts[i];
        row[vol - 1] = volumes[i];
        rows.append(row);
    }
    w.fill(rows);
    w.project.setDistrictUpper(true);
    w.project.setVolCUpper(true);
    w.prompts.answer(Prompter::Yes);
    QVERIFY(w.converter->ChangeColumnCase(volumeColumn ? QStringLiteral("Vol") : QStringLiteral("Districts"),
                                          volumeColumn ? vol : dist, true, false, false));
    QStringList d = w.column(dist), v = w.column(vol);
    // The third row's district cell is not compared when it is the comment row; only the other
    // cells and the surname column are.
    d[2] = districtsAfter[2] == QLatin1String("#") ? QStringLiteral("#") : d[2];
    QCOMPARE(d, districtsAfter);
    QCOMPARE(v, volumesAfter);
    QCOMPARE(w.column(1).at(2),
             districts[2] == QLatin1String("#") ? QStringLiteral("#COMMENT leeds") : QStringLiteral("SMITH"));
}

QUILLO_TEST_CLASS(TestColumnCase)
#include "tst_ColumnCase.moc"
