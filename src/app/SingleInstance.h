#pragma once

#include <QLockFile>
#include <QString>

// One running copy per user: a lock file in the user's runtime folder. A lock left behind by a run that was
// killed (its process is gone) is taken over.
class SingleInstance
{
public:
    static inline const QString RunningMessage = QStringLiteral("Quillo is already running");

    // lockPath: the lock file; DefaultLockPath() when empty.
    explicit SingleInstance(const QString& lockPath = QString());
    // True when this run now holds the lock; false while another running copy holds it.
    bool tryAcquire();
    // "quillo.lock" in the user's runtime folder (the temporary folder when there is none).
    static QString DefaultLockPath();

private:
    QLockFile m_lock;
};
