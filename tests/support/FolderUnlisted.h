#pragma once

#include "PermissionsEnforced.h"

#include <QFile>
#include <QString>

// While it lives, a folder's files can be made, written and renamed, but the folder itself cannot be opened,
// so flushing its entries to the disk fails (as on a file system that refuses it); for any user, root
// included.
class FolderUnlisted
{
public:
    explicit FolderUnlisted(const QString& folder) : m_folder(folder), m_old(QFile::permissions(folder))
    {
        QFile::setPermissions(folder, QFile::WriteOwner | QFile::ExeOwner);
    }
    ~FolderUnlisted() { QFile::setPermissions(m_folder, m_old); }
    FolderUnlisted(const FolderUnlisted&) = delete;
    FolderUnlisted& operator=(const FolderUnlisted&) = delete;

private:
    QString m_folder;
    QFile::Permissions m_old;
    PermissionsEnforced m_enforced;
};
