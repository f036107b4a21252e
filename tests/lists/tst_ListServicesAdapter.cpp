/*
 * Builds a project with the district fixture, empty supplement files for ranges 1 to 5 and a 1900
 * header. It then wires a real grid, transcription, grid context, district list and district box
 * behind a ListServicesAdapter, installed as the global list services. Through lists() it checks
 * district reading, splitting, code formats and numeral conversion. It then points the global
 * current cell at row 2's district and checks that the context and the box's row check read that
 * cell. It ends with a volume-range message and the prompt for an unknown district, then puts back
 * every global it changed.
 */
#include "DataEntryGlobals.h"
#include "DistrictBox.h"
#include "Districts.h"
#include "GridControl.h"
#include "ListServicesAdapter.h"
#include "ListsTestWorld.h"
#include "ShowStatus.h"
#include "TestRegistry.h"
#include "Transcription.h"
#include "TranscriptionGridContext.h"

#include <QTest>

// The batch grid code reaches the real district list and the district box's row check through the list
// services, and the district checks read the real grid.
class TestListServicesAdapter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gridCodeReachesTheRealLists();
};

void TestListServicesAdapter::gridCodeReachesTheRealLists()
{
    ListsTestWorld world;
    world.copyFixture(Districts::DistrictFileName);
    // Each of the five supplement files is written empty before the lists are read.
    for (int range = 1; range <= 5; ++range)
        world.writeFile(world.project.SuppName(range), {});
    world.header(1, 1900, 1, Project::iVNF9z);
    world.project.setVolInDist(true);
    StandInStatus status;
    // The status sink is a local, so the global pointer to it must be cleared before the test
    // returns.
    setShowStatus(&status);

    GridControl grid;
    Transcription transcription(world.project);
    transcription.setgrid(&grid);
    QVERIFY(transcription.SetupInputGrid());
    transcription.AddLine1();
    TranscriptionGridContext context(transcription);

    Districts districts(world.project);
    DistrictBox box(world.project, districts);
    // The list and the box share one context, so text written on the grid is what both of their
    // checks see.
    districts.setGridContext(&context);
    box.setGridContext(&context);
    ListServicesAdapter adapter(districts, box);
    // From here on the test reaches districts and the box only through the global lists().
    setLists(&adapter);

    QVERIFY(lists().Districts().Read_Districts());
    QString name, code;
    int format = 0;
    // Splitting "Leeds,9b" gives the name Leeds and format 1; the code part is not checked.
    lists().Districts().SplitDistrict(QStringLiteral("Leeds,9b"), name, code, format);
    QCOMPARE(name, QStringLiteral("Leeds"));
    QCOMPARE(format, 1);
    QCOMPARE(lists().Districts().CodeFormat(QStringLiteral("27")), 2);
    QString converted;
    QVERIFY(lists().Districts().ConvertDistrictVNF(QStringLiteral("York,XIV"), converted));
    QCOMPARE(converted, QStringLiteral("York,14"));

    // The globals name row 2's district column, the cell being entered, before the row check runs.
    lCurRow = 2;
    iCurCol = transcription.colDistrict;
    grid.setTextMatrix(2, transcription.colDistrict, QStringLiteral("Leeds,9b"));
    QCOMPARE(context.DistrictText(2), QStringLiteral("Leeds,9b"));
    QVERIFY(context.IsDistrictValidated(2));
    QVERIFY(lists().DistrictBox().ValidateDistrict(2));

    QString message;
    // A volume of 0 fails the check and fills message with the range text.
    QVERIFY(!lists().Districts().ValidateDistrict(QStringLiteral("Leeds,0b"), true, false, message));
    QCOMPARE(message, QStringLiteral("Volume Number must be 1-99"));

    // A district the list does not know brings the question; Cancel keeps the user on the cell.
    grid.setTextMatrix(2, transcription.colDistrict, QStringLiteral("Nowhere,4b"));
    // Cancel is scripted before the check, so the single prompt it raises is answered.
    world.prompter.answer(Prompter::Cancel);
    QVERIFY(!lists().DistrictBox().ValidateDistrict(2));
    QCOMPARE(world.prompter.prompts().size(), 1);
    // The box is hidden: Validate asks nothing.
    QVERIFY(lists().DistrictBox().Validate());

    // The globals are cleared before the locals they point at are destroyed.
    setLists(nullptr);
    setShowStatus(nullptr);
    lCurRow = 0;
    iCurCol = 0;
}

QUILLO_TEST_CLASS(TestListServicesAdapter)
#include "tst_ListServicesAdapter.moc"
