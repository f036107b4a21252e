#include "TestRegistry.h"
#include "tst_ProjectSupport.h"

#include <QTest>

// Batch file names in the program's own scheme and in Tarnwick's, and the upload name.
class TestProjectNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ownScheme_data();
    void ownScheme();
    void tarnwickScheme_data();
    void tarnwickScheme();
    void uploadName_data();
    void uploadName();
    void namingOptionsIgnoredWhileEventsOff();
    void safeBatchNames_data();
    void safeBatchNames();
};

namespace {

void setHeader(Project& p, int year, const QString& event, int quarter, const QString& letter,
               const QString& page)
{
    p.ClearHeader();
    p.setKVXLetter(event);
    p.setiYear(year);
    p.setQtr(quarter);
    if (!letter.isNull())
        p.setPageLetter(letter);
    p.setPage(page);
}

} // namespace

void TestProjectNames::ownScheme_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("quarter");
    QTest::addColumn<QString>("letter"); // null: left empty as after ClearHeader
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("random");
    QTest::addColumn<QString>("name");

    QTest::newRow("births 1911 Sep") << 1911 << "B" << 3 << "A"
                                     << "12" << false << "1911B3A0012.KVX";
    QTest::newRow("random") << 1911 << "B" << 3 << "A"
                            << "12" << true << "1911B3A0012S.KVX";
    QTest::newRow("deaths 1990") << 1990 << "D" << 0 << "C"
                                 << "345" << false << "1990DC0345.KVX";
    QTest::newRow("no quarter chosen gives 0") << 1911 << "B" << 0 << "A"
                                               << "12" << false << "1911B0A0012.KVX";
    QTest::newRow("no letter is 0") << 1911 << "M" << 4 << ""
                                    << "7" << false << "1911M400007.KVX";
    QTest::newRow("long page keeps last four") << 1950 << "D" << 1 << "Z"
                                               << "12345" << false << "1950D1Z2345.KVX";
    QTest::newRow("cleared header") << 0 << "" << 0 << QString() << "" << false << "00000.KVX";
}

void TestProjectNames::ownScheme()
{
    QFETCH(int, year);
    QFETCH(QString, event);
    QFETCH(int, quarter);
    QFETCH(QString, letter);
    QFETCH(QString, page);
    QFETCH(bool, random);
    QFETCH(QString, name);
    ProjectWorld w;
    setHeader(w.project, year, event, quarter, letter, page);
    w.project.setRandomFile(random);
    QCOMPARE(w.project.BuildBatchName(), name);
}

void TestProjectNames::tarnwickScheme_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("quarter");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("noLetter");
    QTest::addColumn<int>("batch");
    QTest::addColumn<QString>("name");

    QTest::newRow("scan") << 3 << 1911 << 3 << "A" << false << 0 << "11B3A0012.SCA";
    QTest::newRow("scan without letter option") << 3 << 1911 << 3 << "A" << true << 0 << "11B30012.SCA";
    QTest::newRow("scan letter 0 never written") << 3 << 1911 << 3 << "" << false << 0 << "11B30012.SCA";
    QTest::newRow("scan no quarter chosen") << 3 << 1911 << 0 << "A" << false << 0 << "11BA0012.SCA";
    QTest::newRow("scan 1990 stored quarter ignored")
        << 3 << 1990 << 2 << "A" << false << 0 << "90BA0012.SCA";
    QTest::newRow("fiche batch 5") << 1 << 1911 << 3 << "A" << false << 5 << "PB0012.105";
    QTest::newRow("fiche batch 123") << 1 << 1911 << 3 << "A" << false << 123 << "PB0012.123";
    QTest::newRow("film batch 100") << 2 << 1911 << 3 << "A" << false << 100 << "PB0012.100";
    QTest::newRow("fiche batch 0") << 1 << 1911 << 3 << "A" << false << 0 << "PB0012.100";
    QTest::newRow("no source") << 0 << 1911 << 3 << "A" << false << 0 << "11B3";
}

void TestProjectNames::tarnwickScheme()
{
    QFETCH(int, source);
    QFETCH(int, year);
    QFETCH(int, quarter);
    QFETCH(QString, letter);
    QFETCH(bool, noLetter);
    QFETCH(int, batch);
    QFETCH(QString, name);
    ProjectWorld w;
    Project& p = w.project;
    setHeader(p, year, QStringLiteral("B"), 0, letter, QStringLiteral("12"));
    p.setQtr(quarter);
    p.setSourceType(source);
    p.setBatchnumber(batch);
    p.setbTarnwick(true);
    p.setbTarnNoLetter(noLetter);
    QCOMPARE(p.BuildBatchName(), name);
}

void TestProjectNames::uploadName_data()
{
    QTest::addColumn<QString>("batchName");
    QTest::addColumn<bool>("tarnwick");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("batch");
    QTest::addColumn<QString>("upload");

    QTest::newRow("own scheme") << "1911B3A0012.KVX" << false << 1 << 105 << "1911B3A0012";
    QTest::newRow("tarnwick fiche") << "PB0012.105" << true << 1 << 105 << "PB0012_105";
    QTest::newRow("tarnwick film small number") << "PB0012.105" << true << 2 << 5 << "PB0012_005";
    QTest::newRow("tarnwick big number") << "PB0012.1234" << true << 1 << 1234 << "PB0012_1234";
    QTest::newRow("tarnwick scan") << "11B3A0012.SCA" << true << 3 << 0 << "11B3A0012";
    QTest::newRow("only dot first") << ".KVX" << false << 1 << 0 << ".KVX";
    QTest::newRow("no dot") << "NAME" << false << 1 << 0 << "NAME";
}

void TestProjectNames::uploadName()
{
    QFETCH(QString, batchName);
    QFETCH(bool, tarnwick);
    QFETCH(int, source);
    QFETCH(int, batch);
    QFETCH(QString, upload);
    ProjectWorld w;
    Project& p = w.project;
    p.setbTarnwick(tarnwick);
    p.setSourceType(source);
    p.setBatchnumber(batch);
    p.setBatchName(batchName);
    QCOMPARE(p.UploadName(), upload);
}

void TestProjectNames::namingOptionsIgnoredWhileEventsOff()
{
    ProjectWorld w;
    Project& p = w.project;
    p.setbTarnwick(false);
    p.setbTarnNoLetter(true);
    w.events.EventsOff();
    p.setbTarnwick(true);
    p.setbTarnNoLetter(false);
    QVERIFY(!p.bTarnwick());
    QVERIFY(p.bTarnNoLetter());
    w.events.EventsOn();
    p.setbTarnwick(true);
    QVERIFY(p.bTarnwick());
}

void TestProjectNames::safeBatchNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("own name") << "1911B3A0012.KVX" << true;
    QTest::newRow("tarnwick name") << "PB0012.105" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("slash") << "../x.KVX" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("backslash") << "..\\x.KVX" << false;
    QTest::newRow("dot dot alone") << ".." << false;
    QTest::newRow("folder inside") << "sub/1911B3A0012.KVX" << false;
}

void TestProjectNames::safeBatchNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(Project::IsSafeBatchName(name), safe);
}

QUILLO_TEST_CLASS(TestProjectNames)
#include "tst_ProjectNames.moc"
