/*
 * Keeps each application's settings in its own INI file inside one folder, through a QSettings
 * object that is opened on first use and kept for the store's lifetime. Section and key names are
 * percent-escaped and joined with '/', so that each section maps to exactly one QSettings group.
 * settingsStore() hands out an installed store when one is set, otherwise one default store in the
 * user's config folder. A sync flushes every open file and then limits the folder and the files to
 * their owner.
 */
#include "IniSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

namespace {

// When non-null, this store is used in place of the default one; setting it back to null restores
// the default.
SettingsStore* g_installed = nullptr;

// QSettings treats '/' and '\' as group separators; section and key names must not split. '%' is escaped
// too, so that a name that itself holds "%2F" comes back as written.
QString escaped(const QString& name)
{
    // Example: "a/b%" becomes "a%2Fb%25"; escaping '%' as well is what lets unescaped() reverse
    // every name exactly.
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char('%'))
            out += QLatin1String("%25");
        else if (c == QLatin1Char('/'))
            out += QLatin1String("%2F");
        else if (c == QLatin1Char('\\'))
            out += QLatin1String("%5C");
        else
            out += c;
    }
    return out;
}

QString unescaped(const QString& name)
{
    // Percent-decoding turns %25, %2F and %5C back into their characters; a name with no '%' comes
    // back unchanged.
    return QUrl::fromPercentEncoding(name.toUtf8());
}

// The store holds the password cipher's key: only its owner may read it.
void makePrivate(const QString& folder, const QString& file)
{
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (QFile::exists(file))
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString path(const QString& section, const QString& key)
{
    return escaped(section) + QLatin1Char('/') + escaped(key);
}

} // namespace

SettingsStore& settingsStore()
{
    // Built once, on the first call, even when an installed store is returned instead.
    static IniSettingsStore user;
    return g_installed ? *g_installed : user;
}

void setSettingsStore(SettingsStore* store)
{
    g_installed = store;
}

QString IniSettingsStore::userFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1String("/Quillo");
}

IniSettingsStore::IniSettingsStore(const QString& folder) : m_folder(folder.isEmpty() ? userFolder() : folder)
{}

IniSettingsStore::~IniSettingsStore()
{
    sync();
}

QString IniSettingsStore::fileName(const QString& application) const
{
    return QDir(m_folder).filePath(escaped(application) + QLatin1String(".ini"));
}

QSettings& IniSettingsStore::settingsFor(const QString& application) const
{
    // One QSettings per application, created at first use and reused afterwards; the method is
    // const only because m_files is mutable.
    auto it = m_files.find(application);
    if (it == m_files.end()) {
        // The folder is made before the QSettings is created, so that later syncs have somewhere
        // to write the file.
        QDir().mkpath(m_folder);
        auto settings = std::make_unique<QSettings>(fileName(application), QSettings::IniFormat);
        it = m_files.emplace(application, std::move(settings)).first;
    }
    return *it->second;
}

QString IniSettingsStore::value(const QString& application, const QString& section, const QString& key,
                                const QString& def) const
{
    const QVariant v = settingsFor(application).value(path(section, key));
    if (!v.isValid())
        return def;
    // A value written by hand with an unquoted comma reads back as a list; keep it as written.
    if (v.userType() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

void IniSettingsStore::setValue(const QString& application, const QString& section, const QString& key,
                                const QString& value)
{
    settingsFor(application).setValue(path(section, key), value);
}

bool IniSettingsStore::contains(const QString& application, const QString& section, const QString& key) const
{
    return settingsFor(application).contains(path(section, key));
}

void IniSettingsStore::removeKey(const QString& application, const QString& section, const QString& key)
{
    settingsFor(application).remove(path(section, key));
}

void IniSettingsStore::removeSection(const QString& application, const QString& section)
{
    // Removing the escaped group removes every key of the section in one call.
    settingsFor(application).remove(escaped(section));
}

QStringList IniSettingsStore::keys(const QString& application, const QString& section) const
{
    QSettings& s = settingsFor(application);
    // beginGroup and endGroup are paired, so this shared QSettings is back at the top level
    // afterwards, where path() expects it to be.
    s.beginGroup(escaped(section));
    QStringList out;
    for (const QString& k : s.childKeys())
        out.append(unescaped(k));
    s.endGroup();
    return out;
}

bool IniSettingsStore::writeFailed() const
{
    // QSettings keeps the first error it met, so a failed write stays visible after later syncs.
    for (const auto& entry : m_files) {
        if (entry.second->status() == QSettings::AccessError)
            return true;
    }
    return false;
}

bool IniSettingsStore::sync()
{
    bool ok = true;
    for (auto& entry : m_files) {
        // Permissions are set after the sync, because the sync may be what first creates the file.
        entry.second->sync();
        makePrivate(m_folder, entry.second->fileName());
        // One failing file makes the result false, but every other file is still synced.
        ok = ok && entry.second->status() == QSettings::NoError;
    }
    return ok;
}
