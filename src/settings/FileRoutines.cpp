#include "FileRoutines.h"

#include "WriteWholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

QString BuildPath(const QString& Path1, const QString& Path2)
{
    if (Path1.isEmpty())
        return Path2;
    const QChar sep = QLatin1Char('/');
    const bool endsWithSep = Path1.endsWith(sep);
    const bool startsWithSep = Path2.startsWith(sep);
    if (endsWithSep && startsWithSep)
        return Path1 + Path2.mid(1);
    if (endsWithSep || startsWithSep)
        return Path1 + Path2;
    return Path1 + sep + Path2;
}

bool IsWholePath(const QString& path)
{
    return path.startsWith(QLatin1Char('/'));
}

bool PathExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool FolderExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool RemoveFile(const QString& path)
{
    if (!FileExists(path))
        return false;
    return QFile::remove(path);
}

bool RenameFile(const QString& oldPath, const QString& newPath)
{
    if (!FileExists(oldPath) || newPath.isEmpty())
        return false;
    if (QFileInfo(oldPath).absoluteFilePath() == QFileInfo(newPath).absoluteFilePath())
        return true;
    // rename() replaces an existing target in one step, so the target is never lost to a failed move.
    const QByteArray from = QFile::encodeName(oldPath);
    const QByteArray to = QFile::encodeName(newPath);
    if (std::rename(from.constData(), to.constData()) == 0)
        return true;
    if (errno != EXDEV)
        return false;
    // Across file systems: copy whole beside the target, then drop the original.
    if (!CopyFileTo(oldPath, newPath, true))
        return false;
    return QFile::remove(oldPath);
}

bool CopyFileTo(const QString& source, const QString& target, bool overwrite)
{
    if (target.isEmpty() || (FileExists(target) && !overwrite))
        return false;
    if (QFileInfo(target).isDir())
        return false;
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        return false;
    // Written through a temporary file that replaces the target only when the copy is complete.
    const QByteArray bytes = in.readAll();
    QString error;
    if (in.error() != QFileDevice::NoError || !WriteWholeFile(target, bytes, error))
        return false;
    // A built-in file (a resource) reads as read-only; its copy is the user's own file and keeps the
    // permissions of a new file.
    if (!source.startsWith(QLatin1Char(':')))
        QFile::setPermissions(target, in.permissions());
    return true;
}

bool FileInUse(const QString& path)
{
    if (path.isEmpty())
        return true;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    bool inUse = false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        inUse = true;
    } else {
        // Another program that locks the file (record locks or whole-file locks) holds it in use.
        struct flock probe = {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_start = 0;
        probe.l_len = 0;
        if (::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK)
            inUse = true;
        else if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            inUse = true;
        else
            ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return inUse;
}

QString GetLongPath(const QString& path)
{
    return path;
}
