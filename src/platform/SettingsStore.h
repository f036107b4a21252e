#pragma once

#include <QString>
#include <QStringList>

// The per-user store of small text values kept between runs, by application, section and key.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;

    // The value of the key, or def when the key is absent.
    virtual QString value(const QString& application, const QString& section, const QString& key,
                          const QString& def = QString()) const = 0;
    virtual void setValue(const QString& application, const QString& section, const QString& key,
                          const QString& value) = 0;
    virtual bool contains(const QString& application, const QString& section, const QString& key) const = 0;
    virtual void removeKey(const QString& application, const QString& section, const QString& key) = 0;
    virtual void removeSection(const QString& application, const QString& section) = 0;
    // Empties a section that is about to be written anew, key by key, up to the next sync. A store may then
    // keep the new values on its disk only, not in memory too (reading them back first reads them from the
    // disk); others simply remove the section.
    virtual void beginSectionRewrite(const QString& application, const QString& section)
    {
        removeSection(application, section);
    }
    // The keys of a section, in the order the store keeps them.
    virtual QStringList keys(const QString& application, const QString& section) const = 0;
    // True while a section kept on the disk only cannot be read back whole (its file cannot be opened, or was
    // removed or cut short from outside): reads give only part of it, or none, and writing it anew from its
    // source (beginSectionRewrite, then every value) is the way to have it whole again.
    virtual bool sectionLost(const QString& /*application*/, const QString& /*section*/) const
    {
        return false;
    }
    // Writes pending changes to disk now; false when they could not all be written.
    virtual bool sync() = 0;
    // Why the last sync failed, where the store knows (empty otherwise).
    virtual QString lastError() const { return QString(); }
    // True once writing the store to disk has failed in this run: what was set since may not survive it.
    virtual bool writeFailed() const { return false; }
};

// The store the program uses: the user's own unless another has been installed.
SettingsStore& settingsStore();
// Installs a store (not owned); nullptr goes back to the user's own.
void setSettingsStore(SettingsStore* store);

// The store of the crash-recovery copy of the batch: a journal beside the user's own store (every change
// written at once and flushed to the disk) unless another has been installed.
SettingsStore& workStore();
// Installs a work store (not owned); nullptr goes back to the user's own.
void setWorkStore(SettingsStore* store);
