/*
 * Keeps the recent batch files as cleaned absolute paths, newest first, and mirrors the list to
 * every registered menu and to the settings store. Propose and Remove change the list and then
 * refresh the menus, and they save only when something changed; RemoveIndex refreshes the menus
 * without saving. Entries are compared through matchKey, so two paths that differ only in letter
 * case or in surrounding blanks count as one entry.
 */
#include "Recent_files.h"

#include "CommonRoutines.h"
#include "FileRoutines.h"
#include "Project.h"
#include "SettingsStore.h"
#include "SystemInfo.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The value a missing key reads as; it also ends the stored list.
const QString kMissing = QStringLiteral(".");

// Comparison key: blanks trimmed and letters upper-cased, so " c:/b/x.txt" and "C:/B/X.TXT" give
// the same key.
QString matchKey(const QString& path)
{
    return TrimBlanks(path).toUpper();
}

// The name part of a path: the text after its last separator.
QString namePart(const QString& path)
{
    // Both '/' and the native separator are tried; with neither present cut is -1 and the whole
    // text is returned.
    const int cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QDir::separator()));
    return path.mid(cut + 1);
}

} // namespace

Recent_files::Recent_files(Project& project) : m_project(project)
{
    // Keys "1" upward are read until one is missing; a file that no longer exists is skipped
    // without ending the read, so the entries after it move up.
    for (int n = 1; n <= MaxShown; ++n) {
        const QString value = GetUserSetting(ApplicationName, Section, QString::number(n), kMissing);
        if (value == kMissing)
            break;
        if (FileExists(value))
            m_list.append(value);
    }
}

void Recent_files::addMenu(RecentFileMenu* menu)
{
    // A null menu is ignored; a menu added twice is listed once, but it is repainted each time.
    if (menu && !m_menus.contains(menu))
        m_menus.append(menu);
    if (menu)
        menu->ShowRecentFiles(MenuCaptions());
}

void Recent_files::removeMenu(RecentFileMenu* menu)
{
    m_menus.removeAll(menu);
}

QString Recent_files::filename(int Index) const
{
    return Index >= 1 && Index <= m_list.size() ? m_list.at(Index - 1) : QString();
}

bool Recent_files::Propose(const QString& sFilename)
{
    // An empty result (a blank name, or a name BatchPath refuses) proposes nothing and changes
    // nothing.
    const QString path = GetPath(sFilename);
    if (path.isEmpty())
        return false;
    const QString key = matchKey(path);
    int found = -1;
    for (int i = 0; i < m_list.size(); ++i) {
        if (matchKey(m_list.at(i)) == key) {
            found = i;
            break;
        }
    }
    // Already first: nothing moves, and the menus and the store are left as they are.
    if (found == 0)
        return false;
    // An entry that matches in a different letter case moves up with its stored spelling rather
    // than taking the new one.
    if (found > 0)
        MoveToTop(found);
    else
        AddAtTop(path);
    ShowMenu();
    SaveList();
    return true;
}

void Recent_files::Remove(const QString& sfn)
{
    // sfn is only trimmed and upper-cased, not resolved through GetPath, so it matches only when
    // given the way it is stored.
    const QString key = matchKey(sfn);
    for (int i = 0; i < m_list.size(); ++i) {
        if (matchKey(m_list.at(i)) == key) {
            m_list.removeAt(i);
            SaveList();
            break;
        }
    }
    ShowMenu();
}

void Recent_files::RemoveIndex(int Index)
{
    // An Index outside 1..Count is ignored, but the menus are repainted either way.
    if (Index >= 1 && Index <= m_list.size())
        m_list.removeAt(Index - 1);
    ShowMenu();
}

void Recent_files::ShowMenu()
{
    const QStringList captions = MenuCaptions();
    for (RecentFileMenu* menu : m_menus)
        menu->ShowRecentFiles(captions);
}

QString Recent_files::GetPath(const QString& sfn) const
{
    const QString name = TrimBlanks(sfn);
    if (name.isEmpty())
        return QString();
    // A bare name is a batch file in the save folder, when it is a name that stays there.
    const QString full = IsWholePath(name) ? name : m_project.BatchPath(name);
    if (full.isEmpty())
        return QString();
    // Relative parts are resolved against the current directory and "." and ".." are removed, so
    // the same file always gives the same stored text.
    return QDir::cleanPath(QFileInfo(full).absoluteFilePath());
}

QStringList Recent_files::MenuNames() const
{
    QStringList names;
    // Only the first MaxShown entries get a name, even when Propose has made the list longer.
    for (int i = 0; i < m_list.size() && i < MaxShown; ++i)
        names.append(m_project.ShowFullPath() ? m_list.at(i) : namePart(m_list.at(i)));
    return names;
}

QStringList Recent_files::MenuCaptions() const
{
    QStringList captions = MenuNames();
    for (int i = 0; i < captions.size(); ++i) {
        // Example: for the list ["C:/b/x.txt"] without full paths, caption 1 is "&1  x.txt", and
        // the ampersand makes the digit the menu's access key.
        if (!captions.at(i).isEmpty())
            captions[i] = QLatin1Char('&') + QString::number(i + 1) + QStringLiteral("  ") + captions.at(i);
    }
    return captions;
}

void Recent_files::MoveToTop(int index)
{
    m_list.move(index, 0);
}

void Recent_files::AddAtTop(const QString& path)
{
    m_list.prepend(path);
}

void Recent_files::SaveList()
{
    // Every entry is stored and the leftovers removed before the store is written to disk, once.
    const int n = std::min(static_cast<int>(m_list.size()), MaxShown);
    SettingsStore& store = settingsStore();
    // Entries are written under a section made from Section, an underscore and the login name; for
    // user u that is "Recent Files_u".
    const QString section = Section + QLatin1Char('_') + systemInfo().userName();
    for (int i = 1; i <= n; ++i)
        store.setValue(ApplicationName, section, QString::number(i), m_list.at(i - 1));
    // Keys above the new length, left over from a longer list, are deleted, so that the next read
    // stops at the first missing key.
    for (int i = n + 1; i <= MaxShown; ++i) {
        if (store.contains(ApplicationName, section, QString::number(i)))
            store.removeKey(ApplicationName, section, QString::number(i));
    }
    store.sync();
}
