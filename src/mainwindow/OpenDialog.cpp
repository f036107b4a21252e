/*
 * Wraps the prompt interface's file and folder dialogs with the program's settings. Each Select
 * function picks a start path from Project or the special folders and asks through prompter(). The
 * answer then goes through takeAnswer, which strips NUL characters and blanks. Some functions also
 * write back the Tarnwick option or the scan folder.
 */
#include "OpenDialog.h"

#include "CommonRoutines.h"
#include "FileRoutines.h"
#include "Project.h"
#include "Prompter.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>

namespace {

// A dialog's answer as the program takes it: NUL characters dropped and blanks trimmed at both ends.
bool takeAnswer(const QString& answer, QString& text)
{
    QString path = answer;
    path.remove(QChar(0));
    text = TrimBlanks(path);
    return !text.isEmpty();
}

// Drops trailing separators but keeps a single character, so a root "/" survives; "C:/Data//"
// becomes "C:/Data".
QString withoutTrailingSeparator(QString folder)
{
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QDir::separator())))
        folder.chop(1);
    return folder;
}

} // namespace

bool SelectInputFile(QString& text, Project& project)
{
    const QString answer =
        prompter().openFileName(DialogText::InputTitle, project.SavePath(), DialogText::InputFilter);
    if (!takeAnswer(answer, text))
        return false;
    // Only the last three characters are compared, ignoring case, so both "a.kvx" and "a.KVX"
    // switch the option off.
    if (text.right(3).toUpper() == QLatin1String("KVX") && project.bTarnwick())
        project.setbTarnwick(false);
    return true;
}

bool SelectSaveFile(QString& text, Project& project)
{
    // The batch's own file, or the save folder alone when the batch name is not one a file may take.
    QString proposed = project.BatchPath(project.BatchName());
    if (proposed.isEmpty())
        proposed = project.SavePath();
    return takeAnswer(prompter().saveFileName(DialogText::SaveTitle, proposed, DialogText::SaveFilter), text);
}

bool SelectScanFile(QString& text, Project& project)
{
    QString folder = TrimBlanks(project.ScanPath());
    if (folder.isEmpty())
        folder = project.DataPath();
    if (!FolderExists(folder)) {
        folder = project.DataPath();
        project.setScanPath(folder);
    }
    if (!takeAnswer(prompter().openFileName(DialogText::ScanTitle, folder, DialogText::ScanFilter), text))
        return false;
    // The new scan folder is everything before the last "/" or native separator; it is set and
    // then stored by SetRegistryValues.
    const int cut = std::max(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QDir::separator()));
    project.setScanPath(cut > 0 ? text.left(cut) : text);
    project.SetRegistryValues();
    return true;
}

bool SelectFolder(QString& text, const QString& sStart)
{
    // An empty or one-character text is not used as the start folder.
    QString start =
        text.size() > 1
            ? text
            : TrimBlanks(GetSpecialFolder(sStart == QLatin1String("Home") ? CSIDL_PROFILE : CSIDL_DESKTOP));
    start = withoutTrailingSeparator(start);
    return takeAnswer(prompter().folderName(DialogText::FolderTitle, start), text);
}

QString GetSpecialFolder(int csidl)
{
    QString folder;
    switch (csidl) {
    case CSIDL_DESKTOP:
        folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        if (folder.isEmpty() || !FolderExists(folder))
            folder = QDir::homePath();
        break;
    case CSIDL_PROFILE:
        folder = QDir::homePath();
        break;
    default:
        AppMsgBox(QStringLiteral("An invalid folder ID was specified ") + QString::number(csidl) +
                      QStringLiteral("\nPress OK to continue"),
                  Prompter::OkOnly, AppTitle);
        return QString();
    }
    if (!FolderExists(folder)) {
        AppMsgBox(QStringLiteral("The folder does not exist ") + QString::number(csidl) +
                      QStringLiteral("\nPress OK to continue"),
                  Prompter::OkOnly, AppTitle);
        return QString();
    }
    // The result ends with exactly one "/", whatever separators the folder had at its end.
    return withoutTrailingSeparator(folder) + QLatin1Char('/');
}
