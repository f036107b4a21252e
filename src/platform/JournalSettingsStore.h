#pragma once

#include "SettingsStore.h"

#include <QFile>
#include <map>
#include <memory>

// A settings store kept as one journal file per application: every change is appended as one line, so
// writing a value and syncing costs the same however many values the store holds. The changes made between
// two syncs reach the file together, at the second sync. When the journal has grown well past the values it
// holds, it is rewritten whole (through QSaveFile) with only the live values. Opening replays the journal;
// a last line cut short by a killed process is dropped.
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
    QStringList keys(const QString& application, const QString& section) const override;
    // Hands the changes since the last sync to the operating system in one write, so they survive the
    // process being killed.
    void sync() override;

    // The journal file of an application.
    QString fileName(const QString& application) const;
    // Lines in an application's journal (live values plus superseded changes).
    qint64 journalLines(const QString& application) const;

private:
    using Section = std::map<QString, QString>;
    struct Journal
    {
        std::map<QString, Section> sections;
        QFile file;
        // Lines written since the last sync.
        QByteArray pending;
        qint64 lines = 0;
        qint64 liveValues = 0;
    };

    Journal& journalFor(const QString& application) const;
    void load(Journal& j) const;
    void append(Journal& j, const QByteArray& line);
    void compactIfLarge(Journal& j);

    QString m_folder;
    mutable std::map<QString, std::unique_ptr<Journal>> m_journals;
};
