#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Project;

// A File menu that shows the recent files: the main window's and the header form's.
class RecentFileMenu
{
public:
    virtual ~RecentFileMenu() = default;
    // Item n shows caption n (at most ten); an empty caption and the items past the list stay hidden. No
    // captions hides them all (with the separator where the menu has one).
    virtual void ShowRecentFiles(const QStringList& captions) = 0;
};

// The batch files last opened or saved, newest first. The first ten are shown in the File menus and kept
// for the next run in the per-user settings store (section "Recent Files", keys "1" to "10"); files that
// no longer exist are dropped when the list is read.
class Recent_files
{
public:
    // Reads the stored list. The project gives the save folder (for bare names) and the full-path option.
    explicit Recent_files(Project& project);

    // The menus to refresh (not owned); a menu is shown the list at once.
    void addMenu(RecentFileMenu* menu);
    void removeMenu(RecentFileMenu* menu);

    // The entry at position Index (1..); empty outside the list.
    QString filename(int Index) const;
    // Puts the file at the top (an entry equal to it but for letter case moves up as stored), refreshes the
    // menus and saves the list; false when it already was at the top (nothing changes then).
    bool Propose(const QString& sFilename);
    // Removes the first entry equal to sfn (case ignored), saving the list when one went; menus refreshed.
    void Remove(const QString& sfn);
    // Removes the entry at Index and refreshes the menus; the stored list changes at the next save.
    void RemoveIndex(int Index);
    // Refreshes every menu from the list.
    void ShowMenu();
    // The full path of sfn: a bare or relative name is taken in the save folder.
    QString GetPath(const QString& sfn) const;

    // The menu captions of the first ten entries: "&" + n + two blanks + the file name (or the whole path
    // with the option "Show full pathnames on File menu").
    QStringList MenuCaptions() const;
    // The same names without the "&n  " prefix.
    QStringList MenuNames() const;
    int Count() const { return static_cast<int>(m_list.size()); }

    static inline const QString ApplicationName = QStringLiteral("Quillo");
    static inline const QString Section = QStringLiteral("Recent Files");
    static constexpr int MaxShown = 10;

private:
    void MoveToTop(int index);
    void AddAtTop(const QString& path);
    void SaveList();

    Project& m_project;
    QStringList m_list;
    QList<RecentFileMenu*> m_menus;
};
