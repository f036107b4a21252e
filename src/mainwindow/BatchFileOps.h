#pragma once

#include <QString>

class Project;
class Recent_files;
class Transcription;

// The file work behind the File menu and the header round trip, below the window: the next page of a new
// batch, Save As, the header-edit safety copy "Pre_" + batch name, and saving a batch under a new name.
// Every replacement is written whole before anything is deleted.
class BatchFileOps
{
public:
    BatchFileOps(Project& project, Transcription& transcription, Recent_files& recent);

    // The page proposed for the next batch: a page that is a run of digits plus one, anything else empty.
    // The page-number length grows to the new page's length; a shorter page is padded with zeros to it.
    static QString NextPage(const QString& page, int& pageNumberLength);

    // Save As after the dialog: asks before replacing an existing file (No: nothing written), writes the
    // batch into the file as a copy (the batch keeps its name), then puts the file at the top of the
    // recent-file list with the batch's own file below it.
    enum SaveAsResult { NotWritten, Written, Failed };
    SaveAsResult SaveAs(const QString& target);

    // The header-edit safety copy: the save folder joined with "Pre_" + the batch name.
    // Made when an edit begins, from the batch file in the save folder, replacing an earlier copy of that
    // name; true when it was made now (no batch file, or a failed copy, makes none, and an older copy is
    // left alone).
    bool MakePreCopy();
    QString PreCopyPath() const { return m_preCopyPath; }
    // A copy made by the edit that began last is still there.
    bool PreCopyMade() const { return m_preCopyMade; }
    // A cancelled edit: the copy made by this edit is moved back over the batch file. False when there is
    // none or the move failed (the batch file is then unchanged).
    bool RestorePreCopy();
    // Deletes the copy made by the last edit (after a successful save or rename); an older one is kept.
    void DeletePreCopy();

    // Saves the batch under its new name (Project.BatchName) and, once that save succeeded, deletes the
    // file under the old name when the user agrees. Returns false (nothing deleted) when the save failed.
    // The question is asked only when the old name is another file than the new one.
    enum RenameQuestion {
        EditedHeader, // "The filename has changed." ... the old file also leaves the recent-file list
        Tarnwick,     // "A Quillo file with the old name of ..." (Tarnwick names switched on)
        Quillo,       // "A Tarnwick file with the old name of ..." (Tarnwick names switched off)
    };
    bool SaveWithNewName(const QString& sOldName, RenameQuestion question);

    // Before switching to a new name: when that name is another existing file in the save folder, asks
    // whether to replace it. False when the user said No.
    bool ConfirmReplace(const QString& sOldName, const QString& sNewName);

    // The file in the save folder.
    QString InSaveFolder(const QString& name) const;
    // Two paths name one file (the same path, or one file reached two ways).
    static bool SameFile(const QString& a, const QString& b);

private:
    Project& m_project;
    Transcription& m_t;
    Recent_files& m_recent;
    QString m_preCopyPath;
    bool m_preCopyMade = false;
};

// Texts of the file commands.
namespace FileText {
inline const QString PreCopySaved = QStringLiteral("I have saved your existing data as Pre_");
inline const QString PreCopyNotMade =
    QStringLiteral("I could not make a safety copy of your existing data as Pre_");
inline const QString AlreadyExists = QStringLiteral(" already exists.");
inline const QString OverwriteIt = QStringLiteral("Do you want to overwrite it?");
inline const QString SaveAsFailedStart = QStringLiteral("mnuSaveAs, Unable to open ");
inline const QString SaveAsFailedEnd = QStringLiteral(" for writing - your data have NOT been saved");
inline const QString NameChanged =
    QStringLiteral("The filename has changed.\nWould you like me to delete the old file?\n"
                   "You should normally answer Yes otherwise you will have 2 files with "
                   "the same contents");
} // namespace FileText
