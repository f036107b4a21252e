/*
 * Tests the recent-files list held by a FileCommandsWorld. Proposing a file puts it at the top,
 * and proposing a known file again, even in another case, moves it up rather than adding it. The
 * list is written to user settings, so a second Recent_files built on the same project reads it
 * back. The helpers create real files in the save folder and read the stored keys and values, so
 * each test can check both the order in memory and what the next start will find. Menus registered
 * with addMenu get new captions after Propose, Remove and RemoveIndex.
 */
#include "CommonRoutines.h"
#include "FileCommandsWorld.h"
#include "Recent_files.h"
#include "TestRegistry.h"

#include <QDir>
#include <QTest>

namespace {

// n batch files "F1.KVX".. in the save folder, their full paths.
QStringList makeFiles(FileCommandsWorld& w, int n)
{
    QStringList paths;
    for (int i = 1; i <= n; ++i) {
        paths.append(w.savePath(QStringLiteral("F%1.KVX").arg(i)));
        // Each file must exist on disk, because deletedFileIsDroppedAtTheNextStart shows that
        // entries whose file is gone are dropped when the list is read.
        writeBytes(paths.last(), "x");
    }
    return paths;
}

// Reads keys from the section name with "_tester" appended. The marker in
// proposingTheTopFileChangesNothing is written there and read back through GetUserSetting under
// the plain section name, so that is where the entries are stored under test.
QStringList storedKeys(FileCommandsWorld&)
{
    return settingsStore().keys(Recent_files::ApplicationName,
                                Recent_files::Section + QStringLiteral("_tester"));
}

// Returns "." when the key is absent, so comparing with "." shows that no entry is stored under
// that key.
QString stored(const QString& key)
{
    return GetUserSetting(Recent_files::ApplicationName, Recent_files::Section, key, QStringLiteral("."));
}

} // namespace

class TestRecentFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void proposingTheTopFileChangesNothing()
    {
        FileCommandsWorld w;
        const QStringList f = makeFiles(w, 2);
        QVERIFY(w.recent->Propose(f[0]));
        QVERIFY(w.recent->Propose(f[1]));
        // Overwrites stored key 1 with a marker. If proposing the top file saved the list again,
        // the marker would be replaced by f[1]'s path.
        settingsStore().setValue(Recent_files::ApplicationName, QStringLiteral("Recent Files_tester"),
                                 QStringLiteral("1"), QStringLiteral("marker"));
        // Propose returns false when the list does not change.
        QVERIFY(!w.recent->Propose(f[1]));
        QCOMPARE(stored(QStringLiteral("1")), QStringLiteral("marker")); // nothing saved
        QCOMPARE(w.recentList(), (QStringList{f[1], f[0]}));
    }

    void aCaseVariantMovesTheStoredEntryUp()
    {
        FileCommandsWorld w;
        const QStringList f = makeFiles(w, 3);
        for (const QString& p : f)
            w.recent->Propose(p);
        // f[0] is third now.
        QVERIFY(w.recent->Propose(f[0].toLower()));
        // The lower-cased path is matched to f[0] regardless of case, so no fourth entry appears.
        // The stored spelling f[0] is kept and moved to the top, giving f[0], f[2], f[1].
        QCOMPARE(w.recentList(), (QStringList{f[0], f[2], f[1]}));
    }

    void aBareNameIsTakenInTheSaveFolder()
    {
        FileCommandsWorld w;
        makeFiles(w, 1);
        // A name with no folder is resolved against the save folder, so filename(1), the top
        // entry, returns the full path of the file that makeFiles created there.
        w.recent->Propose(QStringLiteral("F1.KVX"));
        QCOMPARE(w.recent->filename(1), w.savePath(QStringLiteral("F1.KVX")));
    }

    // Qt takes a name beginning with ':' for a whole path; in the list it is a name like any other, and
    // one that cannot stand in the save folder.
    void aNameWithALeadingColonIsNoWholePath()
    {
        FileCommandsWorld w;
        writeBytes(w.savePath(QStringLiteral(":F1.KVX")), "x");
        // Propose returns false and adds nothing, even though writeBytes created a file of that
        // name in the save folder.
        QVERIFY(!w.recent->Propose(QStringLiteral(":F1.KVX")));
        QVERIFY(w.recentList().isEmpty());
    }

    void removedEntryStaysGoneAtTheNextStart()
    {
        FileCommandsWorld w;
        const QStringList f = makeFiles(w, 5);
        for (const QString& p : f)
            w.recent->Propose(p);
        // Remove saves the list at once. A fresh Recent_files on the same project reads four
        // entries, newest first, without f[2], and key 5 is no longer stored.
        w.recent->Remove(f[2]);
        Recent_files again(w.project);
        QCOMPARE(again.Count(), 4);
        QCOMPARE(QStringList({again.filename(1), again.filename(2), again.filename(3), again.filename(4)}),
                 (QStringList{f[4], f[3], f[1], f[0]}));
        QCOMPARE(stored(QStringLiteral("5")), QStringLiteral("."));
    }

    // With twelve proposals the menu shows ten, newest first: F12 down to F3.
    void twelveFilesKeepTenAndTheEleventhComesBack()
    {
        FileCommandsWorld w;
        RecordingRecentMenu menu;
        w.recent->addMenu(&menu);
        const QStringList f = makeFiles(w, 12);
        for (const QString& p : f)
            w.recent->Propose(p);
        QCOMPARE(menu.captions.size(), 10);
        // A caption is "&" and the 1-based position, two spaces, then the file name.
        QCOMPARE(menu.captions.first(), QStringLiteral("&1  F12.KVX"));
        QCOMPARE(menu.captions.last(), QStringLiteral("&10  F3.KVX"));
        QStringList keys = storedKeys(w);
        keys.sort();
        QCOMPARE(keys.size(), 10);
        // Keys are numbered from 1 at the top, so key 10 holds the tenth newest, f[2] (F3.KVX).
        QCOMPARE(stored(QStringLiteral("10")), f[2]);
        // Removing F12 brings back F2, the eleventh newest, as the tenth caption, although only
        // ten keys were stored.
        w.recent->Remove(f[11]);
        QCOMPARE(menu.captions.size(), 10);
        QCOMPARE(menu.captions.last(), QStringLiteral("&10  F2.KVX"));
    }

    void captions_data()
    {
        QTest::addColumn<bool>("fullPath");
        QTest::newRow("file name only") << false;
        QTest::newRow("full path") << true;
    }
    void captions()
    {
        QFETCH(bool, fullPath);
        FileCommandsWorld w;
        const QStringList f = makeFiles(w, 1);
        // setShowFullPath decides whether a caption shows the bare file name or the full path; the
        // two data rows cover both.
        w.project.setShowFullPath(fullPath);
        w.recent->Propose(f[0]);
        QCOMPARE(w.recent->MenuCaptions(),
                 QStringList{QStringLiteral("&1  ") + (fullPath ? f[0] : QStringLiteral("F1.KVX"))});
    }

    void deletedFileIsDroppedAtTheNextStart()
    {
        FileCommandsWorld w;
        const QStringList f = makeFiles(w, 3);
        for (const QString& p : f)
            w.recent->Propose(p);
        // F2 is deleted on disk after it was stored. The next start skips it, so F3 and F1 close
        // up as entries 1 and 2.
        QFile::remove(f[1]);
        Recent_files again(w.project);
        QCOMPARE(again.Count(), 2);
        QCOMPARE(again.filename(1), f[2]);
        QCOMPARE(again.filename(2), f[0]);
    }

    void readingStopsAtTheFirstMissingKey()
    {
        FileCommandsWorld w;
        const QStringList f = makeFiles(w, 2);
        // Keys 1 and 3 are written with no key 2. Reading stops at the gap, so the entry under key
        // 3 is never loaded.
        SaveUserSetting(Recent_files::ApplicationName, Recent_files::Section, QStringLiteral("1"), f[0]);
        SaveUserSetting(Recent_files::ApplicationName, Recent_files::Section, QStringLiteral("3"), f[1]);
        Recent_files again(w.project);
        QCOMPARE(again.Count(), 1);
    }

    void removingAnIndexRefreshesEveryMenu()
    {
        FileCommandsWorld w;
        RecordingRecentMenu main;
        RecordingRecentMenu header;
        w.recent->addMenu(&main);
        w.recent->addMenu(&header);
        const QStringList f = makeFiles(w, 3);
        for (const QString& p : f)
            w.recent->Propose(p);
        // Index 3 is the bottom entry, f[0], which was proposed first. Both registered menus are
        // refreshed.
        w.recent->RemoveIndex(3);
        QCOMPARE(main.captions.size(), 2);
        QCOMPARE(header.captions.size(), 2);
        // Not saved by RemoveIndex: the next start still finds the entry.
        QCOMPARE(stored(QStringLiteral("3")), f[0]);
    }

    void indexOutsideTheListIsEmpty_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("0") << 0;
        QTest::newRow("-1") << -1;
        QTest::newRow("past the end") << 3;
    }
    void indexOutsideTheListIsEmpty()
    {
        QFETCH(int, index);
        FileCommandsWorld w;
        const QStringList f = makeFiles(w, 2);
        for (const QString& p : f)
            w.recent->Propose(p);
        // Valid indexes run from 1 to Count(). With two entries, 0, -1 and 3 all return an empty
        // string.
        QCOMPARE(w.recent->filename(index), QString());
        w.recent->RemoveIndex(index); // nothing happens
        QCOMPARE(w.recent->Count(), 2);
    }
};

QUILLO_TEST_CLASS(TestRecentFiles)
#include "tst_RecentFiles.moc"
