#pragma once

#include <QString>
#include <vector>

class Project;

// Checks that the data folder holds the sub-folders and data files the program cannot run without, and
// repairs a folder that lacks some by having FileCreator write the defaults. Also lets another existing
// folder become the data folder.
class StartupCheck
{
public:
    static inline const QString BlankPath = QStringLiteral("Datapath is blank");

    // The settings object (not owned); set before any other member is used.
    void setaProject(Project* xProject) { m_project = xProject; }
    // Where the repair takes the default files from; empty (the default): the program's built-in files.
    void setSourceFolder(const QString& folder) { m_source = folder; }

    // Entry iwhich (from 1) of the missing list of the last AllFilesPresent; an empty text for any other.
    QString MissFile(int iwhich) const;
    // The number of entries the last AllFilesPresent found missing.
    int iMissCount() const { return m_missCount; }
    // The number of entries missing under sPath (0 = complete); the paths go into the missing list.
    int AllFilesPresent(const QString& sPath);
    // Kept for the callers that ask: does nothing and returns false.
    bool CheckIniPaths(bool bFix);
    // Makes an existing folder the data folder in memory; false (after a box) when it does not exist.
    bool ChangeiniPaths(const QString& sPath);
    // Checks and repairs the current data folder; true when it is complete afterwards.
    bool Startup_Check();

private:
    void CheckPath(const QString& folder, const QString& name);
    void addMissing(const QString& path);
    void reportError(int number, const QString& description, int line) const;

    Project* m_project = nullptr;
    QString m_source;
    std::vector<QString> m_missing = std::vector<QString>(13);
    int m_missCount = 0;
};
