#pragma once

#include "SettingsStore.h"

#include <QSettings>
#include <map>
#include <memory>

// The settings store as one INI file per application in a folder (by default the user's config folder).
class IniSettingsStore : public SettingsStore
{
public:
    // folder empty: the user's config folder.
    explicit IniSettingsStore(const QString& folder = QString());
    ~IniSettingsStore() override;

    QString value(const QString& application, const QString& section, const QString& key,
                  const QString& def = QString()) const override;
    void setValue(const QString& application, const QString& section, const QString& key,
                  const QString& value) override;
    bool contains(const QString& application, const QString& section, const QString& key) const override;
    void removeKey(const QString& application, const QString& section, const QString& key) override;
    void removeSection(const QString& application, const QString& section) override;
    QStringList keys(const QString& application, const QString& section) const override;
    bool sync() override;
    bool writeFailed() const override;

    // The user's config folder, where the user's own store lives.
    static QString userFolder();
    // The file that holds an application's values.
    QString fileName(const QString& application) const;

private:
    QSettings& settingsFor(const QString& application) const;

    QString m_folder;
    mutable std::map<QString, std::unique_ptr<QSettings>> m_files;
};
