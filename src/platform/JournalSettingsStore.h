#pragma once

#include "SettingsStore.h"

#include <map>
#include <memory>
#include <sys/stat.h>
#include <sys/types.h>

// A settings store kept as one journal file per application: every change is appended as one line, so
// writing a value and syncing costs the same however many values the store holds.
//
// The changes made between two syncs reach the disk together, at the second sync, all or nothing: a group of
// several lines is framed by a begin and an end line, and opening the journal ignores a group that has no
// end (a write cut short by a full disk, a killed process or a power cut). Every sync is flushed to the disk
// (fdatasync) before it reports success. A sync whose write fails takes back what part of it reached the
// file, and from then on the file is written whole (beside the old one, replacing it only when complete)
// until that succeeds; so the file always holds the values of some completed sync. When the journal has
// grown well past the values it holds, it is rewritten whole the same way, with only the live values. Once a
// new file is in place, the store goes on from it even when a step after that (flushing its folder, opening
// it for appending) fails.
//
// Before appending to the file or reading a section back from it, the store checks that the file at its path
// is the very file it wrote: the same file (device and inode) as the one it opened, created or last put in
// place whole, and exactly as long as what it wrote to it. A file removed, moved away, replaced, cut short
// or grown from outside is not appended to (the file is written whole instead), and nothing is read back
// from a file other than the one the store wrote.
//
// A section kept in the file only (see beginSectionRewrite) that cannot be read back whole (the file cannot
// be opened, or is not the file the store wrote, as above) is reported by sectionLost and stays kept in the
// file: it is never written whole from what could be read. Written anew, it is whole again.
//
// Meant for values written often and read rarely, such as the crash-recovery copy of a batch.
class JournalSettingsStore : public SettingsStore
{
public:
    explicit JournalSettingsStore(const QString& folder);
    ~JournalSettingsStore() override;
    JournalSettingsStore(const JournalSettingsStore&) = delete;
    JournalSettingsStore& operator=(const JournalSettingsStore&) = delete;

    QString value(const QString& application, const QString& section, const QString& key,
                  const QString& def = QString()) const override;
    void setValue(const QString& application, const QString& section, const QString& key,
                  const QString& value) override;
    bool contains(const QString& application, const QString& section, const QString& key) const override;
    void removeKey(const QString& application, const QString& section, const QString& key) override;
    void removeSection(const QString& application, const QString& section) override;
    // The section's new values are kept in the journal file only, not in memory as well: reading one of
    // them (or writing the file whole) reads the section back from the file first.
    void beginSectionRewrite(const QString& application, const QString& section) override;
    QStringList keys(const QString& application, const QString& section) const override;
    bool sectionLost(const QString& application, const QString& section) const override;
    // Writes the changes since the last sync to the disk in one go; false when they could not be written
    // (the file then still holds the values of the last sync that succeeded).
    bool sync() override;

    // The journal file of an application.
    QString fileName(const QString& application) const;
    // Lines in an application's journal (live values plus superseded changes).
    qint64 journalLines(const QString& application) const;
    // Why the last sync failed (empty after a sync that succeeded).
    QString lastError() const override { return m_lastError; }
    bool writeFailed() const override { return m_writeFailed; }

private:
    using Section = std::map<QString, QString>;
    struct Journal
    {
        std::map<QString, Section> sections;
        QString path;
        // The file opened for appending, or -1.
        int fd = -1;
        // Bytes of the file that hold completed syncs.
        qint64 size = 0;
        // The file's length as the store left it: `size`, unless a failed write could not be taken back.
        qint64 length = 0;
        // The file the store wrote (device and inode), recorded when it opens, creates or puts it in place.
        bool identified = false;
        dev_t device = 0;
        ino_t inode = 0;
        // The folder entry of a file just created is not yet on the disk.
        bool created = false;
        // The file no longer holds the values in memory (a write failed): the next sync writes it whole.
        bool stale = false;
        // Lines written since the last sync, and how many.
        QByteArray pending;
        int pendingLines = 0;
        qint64 lines = 0;
        qint64 liveValues = 0;
        // Sections whose values are in the file (and in `unwritten` and `pending`) only, each with the
        // number of values it is counted for in `liveValues` (a floor: values set after its rewrite are not
        // counted, which can only bring the next whole rewrite forward).
        std::map<QString, qint64> onDisk;
        // Sections rewritten since the last sync: every value set in them is a new one.
        std::map<QString, bool> rewriting;
        // The lines of syncs that failed to reach the file, kept until the file is written whole.
        QByteArray unwritten;
        // Sections kept on the disk only that the file could not give back whole.
        std::map<QString, bool> lost;
        // What was read of such a section, handed to readers until it can be read whole.
        Section partial;
        // Why the file could not be opened for appending (empty while it is open).
        QString openError;
    };

    Journal& journalFor(const QString& application) const;
    void load(Journal& j) const;
    // The values of a section kept on the disk only, read back from the file and the changes since into
    // values; false (error saying why) when the file could not give back all it should hold of the section
    // (values then holds what could be read).
    bool readBack(const Journal& j, const QString& section, Section& values, QString& error) const;
    // The section in memory (read back first when it is kept on the disk only); null when it has no values.
    // For a section that cannot be read back whole, what could be read (the section stays on the disk only).
    Section* inMemory(Journal& j, const QString& section) const;
    // False when the file at the journal's path is not the file the store wrote, or not exactly as long as
    // what it wrote (removed, moved away, replaced, cut short or grown from outside).
    static bool holdsWhatWasWritten(const Journal& j);
    // Whether a file's status describes the file the store wrote.
    static bool isTheFileWritten(const Journal& j, const struct stat& st);
    // Records the file the store wrote from its status.
    static void identify(Journal& j, const struct stat& st);
    void append(Journal& j, const QByteArray& line);
    bool appendPending(Journal& j);
    bool writeWhole(Journal& j);
    bool openForAppend(Journal& j) const;

    QString m_folder;
    QString m_lastError;
    bool m_writeFailed = false;
    mutable std::map<QString, std::unique_ptr<Journal>> m_journals;
};
