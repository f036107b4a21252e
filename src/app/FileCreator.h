#pragma once

#include <QString>

class Project;

// Fills a data folder with whatever it lacks of its sub-folders ("Files", "OriginalFiles", "Output"), its
// seven data files (in both "Files" and "OriginalFiles") and its settings file "Quilloini.txt". The contents
// are the program's built-in default files. An existing file is never overwritten, and a file is either
// written whole or not at all. Progress goes to updateProgress() and the log.
class FileCreator
{
public:
    static inline const QString FinishedLine = QStringLiteral("Finished Create Quillo Files");

    // The settings object that names the supplementary files (not owned).
    void setaProject(Project* cProject) { m_project = cProject; }
    // Where the default files are taken from; empty (the default): the program's built-in files.
    void setSourceFolder(const QString& folder) { m_source = folder; }
    // Creates every missing item under sPath (trimmed), or under the project's data folder when sPath is
    // empty. Problems are reported as progress lines, and a folder that cannot be made in one box.
    void CreateAllNeededFiles(const QString& sPath = QString());

    // One repair with a creator of its own, as the district list asks for one when a supplementary list is
    // missing: hand Districts [&project](const QString& p) { FileCreator::CreateFor(project, p); }.
    static void CreateFor(Project& project, const QString& sPath);

private:
    void AddFolder();
    // One data file's writer: the file name, its progress texts, and the sub-folder ("" for the base).
    void writeFile(const QString& name, const QString& emptyFolderLine, const QString& errorPrefix,
                   const QString& subFolder);
    void CreateINI();
    QString sourceFolder() const;

    Project* m_project = nullptr;
    QString m_source;
    QString m_base;
};
