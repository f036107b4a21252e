/*
 * Checks that BuildOutputRow turns one filled grid row into the comma-separated text a save writes
 * for it. Each test builds a TranscriptionWorld and sets its header from a record letter, a year
 * and optionally a third number. It then lays out the columns, fills grid row 2 and compares the
 * returned line. The table-driven test covers trimming, quoting, the rewriting of quote marks,
 * marker and comment rows, and the option that puts the volume in the district column.
 */
#include "DataEntryGlobals.h"
#include "TestRegistry.h"
#include "TranscriptionWorld.h"

#include <QTest>

class TestTranscriptionLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buildOutputRow_data();
    void buildOutputRow();
    void districtNumberColumnKeepsItsText();
    void buildLeavesTheCurrentColumnAlone();
};

void TestTranscriptionLines::buildOutputRow_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("volInDist");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("line");

    QTest::newRow("plain entry") << "B" << 1890 << false
                                 << QStringList{"SMITH", "John Henry", "Leeds", "9b", "123"}
                                 << "SMITH,John Henry,Leeds,9b,123";
    // Five blank cells, one holding only a space, give four commas and nothing else, so blank
    // cells are trimmed to empty.
    QTest::newRow("blank row: n-1 commas")
        << "B" << 1890 << false << QStringList{"", " ", "", "", ""} << ",,,,";
    QTest::newRow("comma in forenames")
        << "B" << 1890 << false << QStringList{"SMITH", "Mary, Ann", "Leeds", "9b", "123"}
        << "SMITH,\"Mary, Ann\",Leeds,9b,123";
    // A quote inside a word is written as an apostrophe, while quotes wrapping a whole cell are
    // dropped.
    QTest::newRow("double quote becomes apostrophe")
        << "B" << 1890 << false << QStringList{"O\"BRIEN", "\"Pat\"", "Leeds", "9b", "123"}
        << "O'BRIEN,Pat,Leeds,9b,123";
    QTest::newRow("cells trimmed") << "B" << 1890 << false
                                   << QStringList{" SMITH ", " John", "Leeds ", "9b", "1"}
                                   << "SMITH,John,Leeds,9b,1";
    // A row starting with "#" is written from its first cell alone, unquoted despite its commas
    // and quotes, and the second cell is left out.
    QTest::newRow("comment with commas, unquoted")
        << "B" << 1890 << false << QStringList{"#COMMENT one, two, \"three\"", "x"}
        << "#COMMENT one, two, \"three\"";
    QTest::newRow("page break") << "B" << 1890 << false << QStringList{"+PAGE,13"} << "+PAGE,13";
    // Leading blanks are trimmed before the "#" is recognised, so the comment is still written
    // alone.
    QTest::newRow("comment after a blank")
        << "B" << 1890 << false << QStringList{"  #THEORY x"} << "#THEORY x";
    // With the volume in the district column, "Leeds,9b" is split into district and volume, and
    // the text in the volume column is not written.
    QTest::newRow("volume in the district column")
        << "B" << 1890 << true << QStringList{"SMITH", "John", "Leeds,9b", "ignored", "123"}
        << "SMITH,John,Leeds,9b,123";
    QTest::newRow("volume in district, no code")
        << "B" << 1890 << true << QStringList{"SMITH", "John", "Leeds", "9b", "123"}
        << "SMITH,John,Leeds,,123";
    // A comma inside square brackets does not split the district, so the whole cell is quoted and
    // the volume stays empty.
    QTest::newRow("volume in district, bracketed comma")
        << "B" << 1890 << true << QStringList{"SMITH", "John", "Lee[ds,x]", "", "123"}
        << "SMITH,John,\"Lee[ds,x]\",,123";
    // Marriages in 1994 use a nine-column layout, written in grid order.
    QTest::newRow("marriages 1994") << "M" << 1994 << false
                                    << QStringList{"SMITH", "John", "JONES", "Leeds", "101",
                                                   "MAR",   "12",   "123",   "A"}
                                    << "SMITH,John,JONES,Leeds,101,MAR,12,123,A";
}

void TestTranscriptionLines::buildOutputRow()
{
    QFETCH(QString, letter);
    QFETCH(int, year);
    QFETCH(bool, volInDist);
    QFETCH(QStringList, cells);
    QFETCH(QString, line);
    TranscriptionWorld w;
    w.header(letter, year, 1);
    w.project.setVolInDist(volInDist);
    w.layOut();
    // fill puts its first row at grid row 2, the row BuildOutputRow is asked for below.
    w.fill({cells});
    QCOMPARE(w.t.BuildOutputRow(2), line);
}

void TestTranscriptionLines::districtNumberColumnKeepsItsText()
{
    // Births from 1993 have a district-number column where other layouts have the volume.
    TranscriptionWorld w;
    w.header("B", 1995);
    w.layOut();
    // The eighth column text is written as given, not split or moved like a volume.
    w.fill({{"SMITH", "John", "JONES", "Leeds", "101", "A12", "123", "0395"}});
    QCOMPARE(w.t.BuildOutputRow(2), QString("SMITH,John,JONES,Leeds,101,A12,123,0395"));
}

void TestTranscriptionLines::buildLeavesTheCurrentColumnAlone()
{
    TranscriptionWorld w;
    w.header("B", 1890, 1);
    w.layOut();
    w.fill({{"SMITH", "John", "Leeds", "9b", "123"}});
    // iCurCol is a global, so it is set to a known value to show that building a row does not move
    // it.
    iCurCol = 4;
    w.t.BuildOutputRow(2);
    QCOMPARE(iCurCol, 4);
}

QUILLO_TEST_CLASS(TestTranscriptionLines)
#include "tst_TranscriptionLines.moc"
