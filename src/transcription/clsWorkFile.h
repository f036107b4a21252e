#pragma once

#include <QList>
#include <QString>

class GridControl;
class Project;
class SettingsStore;
class Transcription;

// The crash-recovery copy of the batch being typed (the work store): the header lines and every grid row,
// kept in the per-user settings store under application "Quillo", section "WorkFile_<major>.<minor>_<user>".
// Keys "H1".."H6" hold the header lines, "L" and the grid row in five digits (L00002...) the rows, each as
// its row number, "," and the row's data line (a special row's first cell exactly as typed). Every write is
// synced to the disk at once, so a killed program, a power cut or a system crash loses at most the row being
// edited. A write that fails (a full disk) is told to the user once, until the store can be written again.
// Should the store lose rows it keeps on its disk only (its file removed or cut short from outside), the next
// write puts the whole grid back into it.
// Destruction deletes the store: a store found at start-up means the last run did not end cleanly.
class clsWorkFile
{
public:
    static inline const QString Application = QStringLiteral("Quillo");
    // The data rows a batch can hold: row keys beyond the last of them (grid row MaxDataRows + 1) are not
    // recovered.
    static constexpr int MaxDataRows = 100000;
    static constexpr int LastRowKey = MaxDataRows + 1;

    // store: where the copy is kept (not owned); the program's work store (workStore()) when null.
    clsWorkFile(Project& project, Transcription& transcription, SettingsStore* store = nullptr);
    ~clsWorkFile();
    clsWorkFile(const clsWorkFile&) = delete;
    clsWorkFile& operator=(const clsWorkFile&) = delete;

    // The grid whose rows are copied (the transcription's grid until set).
    void setgrid(GridControl* agrid);

    // True when "H1" exists and is neither empty nor "??".
    bool WorkExists() const;
    // Releasing the object then leaves the store in place, for the next start to offer it.
    void KeepOnRelease() { m_keepOnRelease = true; }
    // Deletes the whole section; a missing section is no error.
    void DeleteWork();
    void OpenWork(bool bOpenRead = false);
    // Deletes the store and begins an empty one ("H1" = "??", which counts as no store).
    void StartNewWorkfile();
    // Writes the header lines "H1".."H6" (empty lines left out).
    void SaveHeaderToWork();
    // Rewrites the store: the header, then every grid row from 2 on; the new copy replaces the old one at a
    // single sync, all or nothing.
    void SaveGridToWork();
    // Writes one grid row.
    void SaveRowToWork(int lRow);
    // Reads "H" -lRec for a negative lRec, else the row key lRec; false (and empty) when it is missing.
    bool ReadSeqRecord(int lRec, QString& sRec) const;
    void ZeroCount();

    // The row numbers of every "L" key in the store, in ascending order (gaps included as they are).
    QList<int> RowKeys() const;
    // "WorkFile_<major>.<minor>_<user>".
    QString SectionName() const { return m_section; }
    static QString RowKey(int row);
    // False while the last write to the store failed.
    bool Writable() const { return !m_failed; }

private:
    void writeRow(int row);
    // Writes "H1".."H6" without syncing.
    void writeHeader();
    SettingsStore& store() const;
    // Syncs the store; the first failure after a success tells the user that crash recovery is not working.
    void sync();

    Project& m_project;
    Transcription& m_transcription;
    SettingsStore* m_store;
    GridControl* m_grid = nullptr;
    int m_recordCount = 0;
    bool m_keepOnRelease = false;
    bool m_closing = false;
    bool m_failed = false;
    // While the whole store is being written anew from the grid.
    bool m_rewriting = false;
    QString m_userName;
    QString m_section;
};
