/*
 * Checks the suppression counting of clsEvents. A test script of off, on and clear calls is
 * played, and NoEvents is checked after each step. The nested EventsOffGuard scopes and the global
 * appEvents installer are also checked.
 */
#include "TestRegistry.h"
#include "clsEvents.h"

#include <QTest>

class TestClsEvents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nesting_data();
    void nesting();
    void clearEndsSuppressionAtOnce();
    void guardNestsAndRestores();
    void appEventsCanBeInstalled();
};

void TestClsEvents::nesting_data()
{
    // A sequence of calls: '-' EventsOff, '+' EventsOn, 'c' Clear; then the NoEvents expected after each.
    QTest::addColumn<QString>("calls");
    QTest::addColumn<QString>("noEvents");

    QTest::newRow("off twice, on once stays suppressed") << "--+"
                                                         << "TTT";
    QTest::newRow("second on ends it, third keeps zero") << "--+++"
                                                         << "TTTFF";
    QTest::newRow("on at zero cannot go negative") << "++-"
                                                   << "FFT";
    QTest::newRow("clear after three offs") << "---c"
                                            << "TTTF";
    QTest::newRow("clear then on stays at zero") << "--c+-"
                                                 << "TTFFT";
}

void TestClsEvents::nesting()
{
    QFETCH(QString, calls);
    QFETCH(QString, noEvents);
    clsEvents events;
    // A new object starts with events enabled, so each expected string describes changes from
    // zero.
    QVERIFY(!events.NoEvents());
    for (int i = 0; i < calls.size(); ++i) {
        switch (calls.at(i).toLatin1()) {
        case '-':
            events.EventsOff();
            break;
        case '+':
            // At depth zero an extra EventsOn leaves the depth at zero, so one later EventsOff
            // suppresses again, as row "++-" shows.
            events.EventsOn();
            break;
        // Any character other than '-' and '+' is taken as 'c', so a mistyped script character
        // silently becomes Clear.
        default:
            events.Clear();
        }
        QCOMPARE(events.NoEvents(), noEvents.at(i) == 'T');
    }
}

void TestClsEvents::clearEndsSuppressionAtOnce()
{
    clsEvents events;
    events.EventsOff();
    events.EventsOff();
    events.EventsOff();
    // Clear drops every nested level at once rather than one, and a single EventsOff afterwards is
    // enough to suppress again.
    events.Clear();
    QVERIFY(!events.NoEvents());
    events.EventsOff();
    QVERIFY(events.NoEvents());
}

// Each guard suppresses on construction and undoes only its own level on destruction, so the outer
// level still suppresses after the inner guard ends.
void TestClsEvents::guardNestsAndRestores()
{
    clsEvents events;
    {
        EventsOffGuard outer(events);
        QVERIFY(events.NoEvents());
        {
            EventsOffGuard inner(events);
            QVERIFY(events.NoEvents());
        }
        QVERIFY(events.NoEvents());
    }
    QVERIFY(!events.NoEvents());
}

void TestClsEvents::appEventsCanBeInstalled()
{
    clsEvents own;
    setAppEvents(&own);
    // appEvents() hands back the installed object, so suppressing through it changes own.
    appEvents().EventsOff();
    QVERIFY(own.NoEvents());
    setAppEvents(nullptr);
    // After nullptr is installed, appEvents() still gives an object to call, and that object is
    // not suppressed.
    QVERIFY(!appEvents().NoEvents());
    // This brings own back to zero before it goes out of scope.
    own.Clear();
}

QUILLO_TEST_CLASS(TestClsEvents)
#include "tst_clsEvents.moc"
