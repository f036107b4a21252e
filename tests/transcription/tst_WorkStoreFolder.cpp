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
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString systemText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

constexpr QFile::Permissions ReadOnlyFolder = QFile::ReadOwner | QFile::ExeOwner;
constexpr QFile::Permissions WritableFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// A journal holding one value, as an earlier run leaves it.
void writeJournal(const QString& folder)
{
    QDir().mkpath(folder);
    JournalSettingsStore store(folder);
    store.setValue(QStringLiteral("Quillo"), QStringLiteral("Work"), QStringLiteral("H1"),
                   QStringLiteral("+INFO"));
    store.sync();
}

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
    } else if (how == QLatin1String("journal read-only")) {
        // Nothing in the folder can be written, as on a read-only disk.
        writeJournal(parent + QStringLiteral("/Quillo"));
        QFile::setPermissions(parent + QStringLiteral("/Quillo/Quillo.journal"), QFile::ReadOwner);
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
    void readOnlyFileSystemNamed();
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
    // The journal could not be opened for appending: that is the reason, not the whole-file writer's own
    // words for a file it may not replace.
    QTest::newRow("journal present, it and its folder read-only") << "journal read-only" << EACCES;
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

// The journal left by an earlier run, on a file system mounted read-only (in a mount namespace of a child
// process of its own): the reason given is the system's.
void TestWorkStoreFolder::readOnlyFileSystemNamed()
{
    QTemporaryDir scratch;
    const QString folder = scratch.path() + QStringLiteral("/Quillo");
    writeJournal(folder);
    const QByteArray path = QFile::encodeName(folder);
    int out[2];
    QCOMPARE(::pipe(out), 0);
    const pid_t child = fork();
    if (child == 0) {
        ::close(out[0]);
        constexpr int NoNamespace = 77;
        if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            _exit(NoNamespace);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            _exit(NoNamespace);
        auto* store = new JournalSettingsStore(folder); // never released: the child ends at once
        store->setValue(QStringLiteral("Quillo"), QStringLiteral("Work"), QStringLiteral("H2"),
                        QStringLiteral("+S,1890"));
        const QByteArray reason = store->sync() ? QByteArray("synced") : store->lastError().toUtf8();
        const bool told =
            ::write(out[1], reason.constData(), static_cast<size_t>(reason.size())) == reason.size();
        _exit(told ? 0 : 1);
    }
    ::close(out[1]);
    QVERIFY(child > 0);
    QByteArray reason;
    char buffer[256];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        reason.append(buffer, n);
    ::close(out[0]);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        QSKIP("No mount namespace of its own can be made here");
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(QString::fromUtf8(reason), systemText(EROFS));
}

QUILLO_TEST_CLASS(TestWorkStoreFolder)
#include "tst_WorkStoreFolder.moc"
