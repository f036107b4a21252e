#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the header form needs of the main window and of the windows and lists that live beside it: hiding
// the main window, the recent-file list, and the commands behind the form's menus that belong to other
// windows. The main window implements it; the stand-in below serves until then and in tests.
class HeaderFormHost
{
public:
    // Menu commands of the form that other windows carry out. An item whose command the host does not
    // offer stays disabled.
    enum Command {
        SelectDataFolder, // "Select New Quillo_Files folder"
        WhereAreMyFiles,  // "Where are my Files"
        ShowScanImage,    // "Show Scan Image" / "Close Scan Image"
        HelpContents,     // "Help Contents"
        AboutQuillo,      // "About Quillo" (modal)
    };

    virtual ~HeaderFormHost() = default;

    // Form1.HideForm1: the main window steps aside while the form is up.
    virtual void HideForm1() = 0;

    // Recent_files: the captions of the entries 1.. (ShowMenu lists them; none: an empty list), the full
    // path of entry n, removing entry n (from every recent-file menu), and proposing a path for the top.
    virtual QStringList RecentFileCaptions() const = 0;
    virtual QString RecentFileName(int n) const = 0;
    virtual void RemoveRecentFile(int n) = 0;
    virtual void ProposeRecentFile(const QString& path) = 0;

    virtual bool Offers(Command command) const = 0;
    // Runs SelectDataFolder, WhereAreMyFiles, HelpContents or AboutQuillo.
    virtual void Run(Command command) = 0;
    // The scan picture dialog and the scan viewer: true when a picture is now shown (false: cancelled).
    virtual bool OpenScanImage() = 0;
    // Forgets the scan file, unloads the scan viewer and hides the main window's zoom items.
    virtual void CloseScanImage() = 0;
    // Enables the loaded scan viewer's "Show Image Tools" and "Show Ruler" items (nothing when not loaded).
    virtual void EnableScanTools() = 0;
    // Unloads the scan viewer when it is loaded.
    virtual void UnloadScanViewer() = 0;
};

// A host that offers no command and records what it is asked; its recent files can be set.
class StandInHeaderFormHost : public HeaderFormHost
{
public:
    void HideForm1() override { ++form1Hidden; }
    QStringList RecentFileCaptions() const override { return recentPaths; }
    QString RecentFileName(int n) const override { return recentPaths.value(n - 1); }
    void RemoveRecentFile(int n) override
    {
        if (n >= 1 && n <= recentPaths.size())
            recentPaths.removeAt(n - 1);
    }
    void ProposeRecentFile(const QString& path) override { proposed.append(path); }
    bool Offers(Command) const override { return false; }
    void Run(Command command) override { commandsRun.append(command); }
    bool OpenScanImage() override { return false; }
    void CloseScanImage() override {}
    void EnableScanTools() override { ++scanToolsEnabled; }
    void UnloadScanViewer() override { ++scanViewerUnloads; }

    int form1Hidden = 0;
    QStringList recentPaths;
    QStringList proposed;
    QList<int> commandsRun;
    int scanToolsEnabled = 0;
    int scanViewerUnloads = 0;
};
