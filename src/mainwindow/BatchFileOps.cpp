/*
 * Carries out the file work for a batch in its save folder: proposing the next page number, Save
 * As, a safety copy taken before a header edit, and saving under a new name. Every path is built
 * from the project's save folder through InSaveFolder, and the writing itself is left to the
 * transcription's SaveData. Two fields keep the safety copy's path and whether this object made
 * it. MakePreCopy must therefore run before RestorePreCopy or DeletePreCopy can act. In
 * SaveWithNewName an old file is deleted only after SaveData returned true.
 */
#include "BatchFileOps.h"

#include "CommonRoutines.h"
#include "FileRoutines.h"
#include "Project.h"
#include "Prompter.h"
#include "Recent_files.h"
#include "Transcription.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>

namespace {

// A file in the folder can be created: the program may write the chosen file.
bool canWriteInto(const QString& path)
{
    // Opening a temporary file in the target's folder tests whether that folder can be written.
    // The probe is removed when it goes out of scope, and the target itself is never touched.
    QTemporaryFile probe(QFileInfo(path).absolutePath() + QStringLiteral("/.quillo-probe-XXXXXX"));
    return probe.open();
}

// Adds one to a run of decimal digits, however long.
QString incremented(QString digits)
{
    // Walks back from the last digit, turning each trailing '9' into '0' and carrying: "0199"
    // becomes "0200". For "99" the carry runs off the front, so a '1' is put before the zeros,
    // giving "100".
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits.at(i) == QLatin1Char('9')) {
        digits[i] = QLatin1Char('0');
        --i;
    }
    if (i < 0)
        return QLatin1Char('1') + digits;
    // The first digit below 9 gets one added, so it stays within '0' to '9'.
    digits[i] = QChar(digits.at(i).unicode() + 1);
    return digits;
}

} // namespace

BatchFileOps::BatchFileOps(Project& project, Transcription& transcription, Recent_files& recent)
    : m_project(project), m_t(transcription), m_recent(recent)
{}

QString BatchFileOps::NextPage(const QString& page, int& pageNumberLength)
{
    const QString trimmed = page.trimmed();
    // Only a non-empty run of ASCII digits left after trimming has a next page, so "12a" or a
    // blank page gives an empty result.
    const bool digitsOnly = !trimmed.isEmpty() && std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!digitsOnly)
        return QString();
    // The whole value plus one, in decimal digits without leading zeros.
    QString next = incremented(trimmed);
    // Leading zeros survive the increment ("007" gives "008"), so they are stripped here, keeping
    // at least one digit.
    while (next.size() > 1 && next.startsWith(QLatin1Char('0')))
        next.remove(0, 1);
    // The stored length only grows: page "99" with length 2 gives "100", and the length becomes 3.
    if (pageNumberLength < next.size())
        pageNumberLength = static_cast<int>(next.size());
    // A shorter result is zero-padded on the left to the stored length: page "07" with length 3
    // gives "8", padded to "008".
    if (next.size() < pageNumberLength)
        next = (QStringLiteral("0000") + next).right(pageNumberLength);
    return next;
}

QString BatchFileOps::InSaveFolder(const QString& name) const
{
    return m_project.BatchPath(name);
}

bool BatchFileOps::SameFile(const QString& a, const QString& b)
{
    // Absolute paths compare without touching the disk. Canonical paths resolve links and "." or
    // "..", but they are empty for a file that does not exist, so two missing files match only by
    // their absolute paths.
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (fa.absoluteFilePath() == fb.absoluteFilePath())
        return true;
    const QString ca = fa.canonicalFilePath();
    return !ca.isEmpty() && ca == fb.canonicalFilePath();
}

BatchFileOps::SaveAsResult BatchFileOps::SaveAs(const QString& target)
{
    // A No to the overwrite question returns before the folder check or any write.
    if (FileExists(target) && AppMsgBox(QStringLiteral("File ") + target + FileText::AlreadyExists +
                                            QLatin1Char('\n') + FileText::OverwriteIt,
                                        Prompter::YesNo | Prompter::Question, AppTitle) != Prompter::Yes)
        return NotWritten;
    // The existing file is never deleted first: the save replaces it only once the copy is complete.
    if (!canWriteInto(target)) {
        AppMsgBox(FileText::SaveAsFailedStart + target + FileText::SaveAsFailedEnd, Prompter::Critical,
                  AppTitle);
        return Failed;
    }
    // When SaveData fails, the recent-file list is left unchanged.
    if (!m_t.SaveData(true, 1, target))
        return Failed;
    // The target is proposed last, which is how the header's order puts it above the batch's own
    // file.
    m_recent.Propose(InSaveFolder(m_project.BatchName()));
    m_recent.Propose(target);
    return Written;
}

bool BatchFileOps::MakePreCopy()
{
    const QString batchFile = InSaveFolder(m_project.BatchName());
    // An empty batch path leaves the copy path empty, and no copy is then attempted.
    m_preCopyPath =
        batchFile.isEmpty() ? QString() : InSaveFolder(QStringLiteral("Pre_") + m_project.BatchName());
    // The flag is set again on every call, so a copy left by an earlier edit is no longer this
    // object's to restore or delete.
    m_preCopyMade =
        FileExists(batchFile) && !m_preCopyPath.isEmpty() && CopyFileTo(batchFile, m_preCopyPath, true);
    return m_preCopyMade;
}

bool BatchFileOps::RestorePreCopy()
{
    // Only a copy this object made, and that still exists, is moved back. After a successful move
    // the copy is gone, so the flag drops.
    if (!m_preCopyMade || !FileExists(m_preCopyPath))
        return false;
    const bool moved = RenameFile(m_preCopyPath, InSaveFolder(m_project.BatchName()));
    if (moved)
        m_preCopyMade = false;
    return moved;
}

void BatchFileOps::DeletePreCopy()
{
    // The flag clears when the removal succeeds or the file has already vanished. If the removal
    // fails while the file is still there, the flag stays set, so a later call tries again.
    if (m_preCopyMade && RemoveFile(m_preCopyPath))
        m_preCopyMade = false;
    else if (m_preCopyMade && !FileExists(m_preCopyPath))
        m_preCopyMade = false;
}

bool BatchFileOps::ConfirmReplace(const QString& sOldName, const QString& sNewName)
{
    const QString newPath = InSaveFolder(sNewName);
    // No question is asked when the new name has no file yet, or when it names the same file as
    // the old one.
    if (!FileExists(newPath) || SameFile(InSaveFolder(sOldName), newPath))
        return true;
    return AppMsgBox(QStringLiteral("File ") + newPath + FileText::AlreadyExists + QLatin1Char('\n') +
                         FileText::OverwriteIt,
                     Prompter::YesNo | Prompter::Question, AppTitle) == Prompter::Yes;
}

bool BatchFileOps::SaveWithNewName(const QString& sOldName, RenameQuestion question)
{
    m_project.GoToSaveDir();
    const QString oldPath = InSaveFolder(sOldName);
    const QString newName = m_project.BatchName();
    // An old name that is no file name in the save folder names no file to offer for deletion.
    const bool otherFile = !oldPath.isEmpty() && !SameFile(oldPath, InSaveFolder(newName));
    bool deleteOld = false;
    // For an edited header the question waits until the save has succeeded. For the other two
    // kinds it is asked before saving, and only when the old file exists.
    if (question == EditedHeader) {
        // Asked after the save (below).
    } else if (otherFile && FileExists(oldPath)) {
        // The flag swaps the two product names in the prompt, so the old file is named as the
        // other kind from the new name.
        const bool tarn = question == Tarnwick;
        const QString prompt =
            QStringLiteral("A ") + (tarn ? QStringLiteral("Quillo") : QStringLiteral("Tarnwick")) +
            QStringLiteral(" file with the old name of ") + sOldName + QStringLiteral(" exists.\n") +
            QStringLiteral("Would you like to delete it and save the file with the ") +
            (tarn ? QStringLiteral("Tarnwick") : QStringLiteral("Quillo")) + QStringLiteral(" name ") +
            m_project.BuildBatchName() + QStringLiteral("?\n") +
            QStringLiteral("You should normally answer Yes as otherwise you will have files with both both "
                           "names.");
        deleteOld = AppMsgBox(prompt, Prompter::YesNo | Prompter::Question, AppTitle) == Prompter::Yes;
    }
    // A failed save returns here, before any deletion, whatever the user answered.
    if (!m_t.SaveData(false, -10, QString()))
        return false;
    // Only the edited-header case also takes the old path off the recent-file list; the other
    // kinds just delete the file.
    if (question == EditedHeader && otherFile) {
        if (AppMsgBox(FileText::NameChanged, Prompter::YesNo | Prompter::Question, AppTitle) ==
            Prompter::Yes) {
            RemoveFile(oldPath);
            m_recent.Remove(m_recent.GetPath(oldPath));
        }
    } else if (deleteOld) {
        RemoveFile(oldPath);
    }
    return true;
}
