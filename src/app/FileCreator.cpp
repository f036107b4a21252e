/*
 * CreateAllNeededFiles chooses a base folder, makes the three sub-folders in AddFolder, then
 * copies each of the seven data files into "Files" and then into "OriginalFiles", and finally
 * copies the settings file into the base itself. Each copy goes through writeFile. writeFile skips
 * a file that already exists, reads the default of the same name from sourceFolder() and writes it
 * whole. A missing base, an unreadable default or a failed write becomes a progress line and the
 * run goes on. A folder that cannot be made is reported in a message box instead, and no further
 * folders are attempted.
 */
#include "FileCreator.h"

#include "CommonRoutines.h"
#include "DefaultFiles.h"
#include "FileRoutines.h"
#include "Logging.h"
#include "Project.h"
#include "Prompter.h"
#include "UpdateProgress.h"
#include "WriteWholeFile.h"

#include <QDir>
#include <QFile>

namespace {

// One data file: its name (or the supplementary range whose name Project gives), and the texts of its
// progress lines.
struct Writer
{
    const char* fileName; // nullptr for a supplementary list
    int suppRange;        // the range's first year (or 1) for a supplementary list
    // The progress line used when there is no base folder at all.
    const char* emptyFolderLine;
    // Placed before the error text in the progress line of a failed read or write.
    const char* errorPrefix;
};

const char* const NoFolder = "Destination Folder does not exist - Folder should be ";

// Seven entries, each written under both sub-folders, so a folder that starts empty gets fourteen
// data files. The entries without a name take theirs from Project::SuppName for their range, or
// from fallbackSuppName.
const Writer DataWriters[] = {
    {"Quillo_Districts.txt", 0, NoFolder, "Error in Create Districts: "},
    {"Quillo_Name2.txt", 0, "Addname2 Destination Folder does not exist - Folder should be ",
     "Error in Create Name2: "},
    {nullptr, 1, NoFolder, "Error in Create SuppDistricts: "},
    {nullptr, 1946, NoFolder, "Error in Create SuppDistricts1946: "},
    {nullptr, 1965, NoFolder, "Error in Create SuppDistricts1965: "},
    {nullptr, 1974, NoFolder, "Error in Create SuppDistricts1974: "},
    {nullptr, 1993, "Destination Folder does not exist, Folder should be ", "Error in Create Supp1993"},
};

// The settings file belongs in the base folder itself, not in a sub-folder.
const Writer IniWriter = {"Quilloini.txt", 0, NoFolder, "Error in Create INI: "};

// The file names of the supplementary ranges, used when no Project is set.
QString fallbackSuppName(int range)
{
    switch (range) {
    case 1:
        return QStringLiteral("Quillo_Supp_Districts.txt");
    case 1946:
        return QStringLiteral("Quillo_Supp_Districts_1946.txt");
    case 1965:
        return QStringLiteral("Quillo_Supp_Districts_1965.txt");
    case 1974:
        return QStringLiteral("Quillo_Supp_Districts_1974.txt");
    case 1993:
        return QStringLiteral("Quillo_Supp_Districts_1993.txt");
    default:
        // Any range other than the five listed gives an empty name.
        return QString();
    }
}

void progress(const QString& line)
{
    updateProgress().AddText(line);
}

} // namespace

void FileCreator::CreateFor(Project& project, const QString& sPath)
{
    // A creator made for this one call, reading from the built-in default files.
    FileCreator creator;
    creator.setaProject(&project);
    creator.CreateAllNeededFiles(sPath);
}

QString FileCreator::sourceFolder() const
{
    // An empty m_source means the program's built-in folder is used.
    return m_source.isEmpty() ? DefaultFilesFolder() : m_source;
}

void FileCreator::CreateAllNeededFiles(const QString& sPath)
{
    WriteLog(QStringLiteral("CreateAllNeededFiles"));
    // When sPath is empty and no project is set, m_base stays empty; every writer then posts its
    // emptyFolderLine and nothing is written.
    if (!sPath.isEmpty())
        m_base = sPath.trimmed();
    else
        m_base = m_project ? m_project->DataPath().trimmed() : QString();

    AddFolder();
    // The outer loop runs over the sub-folders, so all seven files go to "Files" before any go to
    // "OriginalFiles".
    for (const char* sub : {"Files", "OriginalFiles"}) {
        for (const Writer& w : DataWriters) {
            QString name;
            if (w.fileName)
                name = QString::fromLatin1(w.fileName);
            else
                name = m_project ? m_project->SuppName(w.suppRange) : fallbackSuppName(w.suppRange);
            writeFile(name, QString::fromLatin1(w.emptyFolderLine), QString::fromLatin1(w.errorPrefix),
                      QString::fromLatin1(sub));
        }
    }
    CreateINI();
    progress(FinishedLine);
}

void FileCreator::AddFolder()
{
    // Without a base folder there is nothing to make; the writers report the missing folder.
    if (m_base.isEmpty())
        return;
    struct Folder
    {
        const char* name;
        int line;
    };
    // The number beside each folder is what its error message shows.
    static const Folder folders[] = {{"Files", 20}, {"OriginalFiles", 30}, {"Output", 40}};
    for (const Folder& f : folders) {
        const QString path = Project::BuildPath(m_base, QString::fromLatin1(f.name));
        if (FolderExists(path))
            continue;
        QString error;
        // The causes are checked in this order: a missing base folder, then a plain file already
        // at the path, and any other mkdir failure is reported as "Permission denied".
        if (!FolderExists(m_base))
            error = QStringLiteral("Path not found");
        else if (PathExists(path))
            error = QStringLiteral("File already exists");
        else if (!QDir().mkdir(path))
            error = QStringLiteral("Permission denied");
        if (!error.isEmpty()) {
            AppMsgBox(QStringLiteral("Error in ADDFOLDER: ") + error + QStringLiteral(" Line ") +
                          QString::number(f.line),
                      Prompter::OkOnly, AppTitle);
            // The first failure ends the loop, so later folders are not attempted; the writers
            // then report each file that cannot be written.
            return;
        }
    }
}

void FileCreator::writeFile(const QString& name, const QString& emptyFolderLine, const QString& errorPrefix,
                            const QString& subFolder)
{
    if (m_base.isEmpty()) {
        progress(emptyFolderLine);
        return;
    }
    const QString folder = subFolder.isEmpty() ? m_base : Project::BuildPath(m_base, subFolder);
    const QString path = Project::BuildPath(folder, name);
    // An existing file is left exactly as it is, whatever it contains.
    if (FileExists(path))
        return;
    progress(QStringLiteral("Creating ") + path);

    const QString& prefix = errorPrefix;
    const QString sourcePath = Project::BuildPath(sourceFolder(), name);
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        progress(prefix + QStringLiteral("the default file ") + sourcePath +
                 QStringLiteral(" cannot be read (") + source.errorString() + QLatin1Char(')'));
        return;
    }
    const QByteArray bytes = source.readAll();
    // A read can fail after a successful open, so the error state is checked before anything is
    // written.
    if (source.error() != QFileDevice::NoError) {
        progress(prefix + source.errorString());
        return;
    }
    // Written through a temporary file: a file whose writing fails part-way is never left behind looking
    // complete, so the next check sees it missing and writes it again.
    QString error;
    if (!WriteWholeFile(path, bytes, error))
        progress(prefix + error);
}

void FileCreator::CreateINI()
{
    // The empty sub-folder tells writeFile to use the base folder itself.
    writeFile(QString::fromLatin1(IniWriter.fileName), QString::fromLatin1(IniWriter.emptyFolderLine),
              QString::fromLatin1(IniWriter.errorPrefix), QString());
}
