// The work store's folder cannot be written: what the user is told names the system's reason.
#include "JournalSettingsStore.h"
#include "PermissionsEnforced.h"
#include "TestRegistry.h"
#include "TranscriptionWorld.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

namespace {

QString systemText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

constexpr QFile::Permissions ReadOnlyFolder = QFile::ReadOwner | QFile::ExeOwner;
constexpr QFile::Permissions WritableFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Lays out the case in a scratch folder and returns the work store's folder.
QString prepare(const QString& scratch, const QString& how)
{
    const QString parent = scratch + QStringLiteral("/config");
    if (how == QLatin1String("file in the way")) {
        QFile f(parent);
        if (f.open(QIODevice::WriteOnly))
            f.write("not a folder");
        return parent + QStringLiteral("/Quillo");
    }
    QDir().mkpath(parent);
    if (how == QLatin1String("folder read-only")) {
        QDir().mkpath(parent + QStringLiteral("/Quillo"));
        QFile::setPermissions(parent + QStringLiteral("/Quillo"), ReadOnlyFolder);
    } else {
        QFile::setPermissions(parent, ReadOnlyFolder);
    }
    return parent + QStringLiteral("/Quillo");
}

void putBack(const QString& scratch)
{
    QFile::setPermissions(scratch + QStringLiteral("/config"), WritableFolder);
    QFile::setPermissions(scratch + QStringLiteral("/config/Quillo"), WritableFolder);
}

} // namespace

class TestWorkStoreFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storeSaysWhyItCannotWrite_data();
    void storeSaysWhyItCannotWrite();
    void workfileMessageNamesTheCause();
};

void TestWorkStoreFolder::storeSaysWhyItCannotWrite_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("cause");
    // The folder is made at the first write: when it cannot be, that is the reason, not the "no such file"
    // that writing into the missing folder gives.
    QTest::newRow("folder missing, its parent read-only") << "parent read-only" << EACCES;
    QTest::newRow("folder read-only") << "folder read-only" << EACCES;
    QTest::newRow("a file where the folder belongs") << "file in the way" << ENOTDIR;
}

void TestWorkStoreFolder::storeSaysWhyItCannotWrite()
{
    QFETCH(QString, how);
    QFETCH(int, cause);
    QTemporaryDir scratch;
    const QString folder = prepare(scratch.path(), how);
    bool synced = true;
    QString reason;
    {
        const PermissionsEnforced enforced;
        JournalSettingsStore store(folder);
        store.setValue(QStringLiteral("Quillo"), QStringLiteral("Work"), QStringLiteral("H1"),
                       QStringLiteral("+INFO"));
        synced = store.sync();
        reason = store.lastError();
    }
    putBack(scratch.path());
    QVERIFY(!synced);
    QCOMPARE(reason, systemText(cause));
}

void TestWorkStoreFolder::workfileMessageNamesTheCause()
{
    QTemporaryDir scratch;
    const QString folder = prepare(scratch.path(), QStringLiteral("parent read-only"));
    {
        const PermissionsEnforced enforced;
        JournalSettingsStore store(folder);
        TranscriptionWorld w(&store);
        w.prompts.setAcceptAllMessages(true);
        w.header(QStringLiteral("B"), 1890, 1);
        w.layOut();
        w.work->StartNewWorkfile();
        w.work->SaveHeaderToWork();
        const QStringList texts = w.prompts.texts();
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.first().startsWith(QStringLiteral("The workfile cannot be written (") +
                                          systemText(EACCES) + QLatin1Char(')')),
                 qPrintable(texts.first()));
        w.work->KeepOnRelease();
    }
    putBack(scratch.path());
}

QUILLO_TEST_CLASS(TestWorkStoreFolder)
#include "tst_WorkStoreFolder.moc"
