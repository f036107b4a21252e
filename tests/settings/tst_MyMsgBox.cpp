/*
 * Tests MyMsgBox, which shows a box with custom button captions through the scripted prompter and
 * returns the caption chosen. The first test checks that control events are suppressed while the
 * box is up and restored afterwards, and that the style number reaches the prompter unchanged. The
 * second checks that an empty or oversized caption list shows nothing and returns a null string.
 */
#include "CommonRoutines.h"
#include "ScriptedPrompter.h"
#include "TestRegistry.h"
#include "clsEvents.h"

#include <QTest>

namespace {

// Notes whether control events were suppressed while the custom box was up.
class WatchingPrompter : public ScriptedPrompter
{
public:
    // Records the events state at the moment the box is shown, then answers as the scripted
    // prompter would.
    QString customBox(const QString& prompt, int icon, const QString& title,
                      const QStringList& captions) override
    {
        eventsWereOff = appEvents().NoEvents();
        return ScriptedPrompter::customBox(prompt, icon, title, captions);
    }
    bool eventsWereOff = false;
};

} // namespace

class TestMyMsgBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void asksWithEventsSuppressed();
    void refusesEmptyOrOversizedCaptionLists();
};

void TestMyMsgBox::asksWithEventsSuppressed()
{
    clsEvents events;
    setAppEvents(&events);
    WatchingPrompter prompts;
    // Scripts the answer in advance; MyMsgBox must return this caption.
    prompts.answerCaption(QStringLiteral("Insert New Rows"));
    const QString answer =
        MyMsgBox(QStringLiteral("Use the rows below or insert new ones?"), 32514, QStringLiteral("Quillo"),
                 {QStringLiteral("Use Existing Rows"), QStringLiteral("Insert New Rows")});
    QCOMPARE(answer, QStringLiteral("Insert New Rows"));
    QVERIFY(prompts.eventsWereOff);
    // Once the box has closed, events are on again.
    QVERIFY(!events.NoEvents());
    QCOMPARE(prompts.prompts().size(), 1);
    QCOMPARE(prompts.prompts().first().kind, ScriptedPrompter::Custom);
    // The style number is passed through as given.
    QCOMPARE(prompts.prompts().first().style, 32514);
    setAppEvents(nullptr);
}

void TestMyMsgBox::refusesEmptyOrOversizedCaptionLists()
{
    ScriptedPrompter prompts;
    QCOMPARE(MyMsgBox(QStringLiteral("x"), 0, QString(), {}), QString());
    QStringList seven;
    for (int i = 1; i <= 7; ++i)
        seven.append(QString::number(i));
    // Seven captions are refused just like an empty list.
    QCOMPARE(MyMsgBox(QStringLiteral("x"), 0, QString(), seven), QString());
    // Neither call reached the prompter.
    QCOMPARE(prompts.prompts().size(), 0);
}

QUILLO_TEST_CLASS(TestMyMsgBox)
#include "tst_MyMsgBox.moc"
