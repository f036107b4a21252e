#include "WriteWholeFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

bool SyncFolder(const QString& folder, QString& error)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = systemError(errno);
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    if (!synced)
        error = systemError(errno);
    ::close(fd);
    return synced;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString& error, WriteStage* failedAt,
                    WriteDurability durability)
{
    WriteStage ignored;
    WriteStage& stage = failedAt ? *failedAt : ignored;
    stage = WriteStage::Create;
    if (path.isEmpty()) {
        error = QStringLiteral("No file name");
        return false;
    }
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk, a size limit) shows in write()'s count: the buffered
    // flush inside commit() does not report it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = file.errorString();
        return false;
    }
    stage = WriteStage::Write;
    const qint64 written = bytes.isEmpty() ? 0 : file.write(bytes);
    if (written != bytes.size()) {
        error =
            file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("The disk is full");
        file.cancelWriting();
        return false;
    }
    stage = WriteStage::Commit;
    // commit() syncs the temporary file too, but ignores a failure; here a failed sync keeps the old file.
    if (durability == WriteDurability::OnDisk && ::fdatasync(file.handle()) != 0) {
        error = systemError(errno);
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    // The rename that put the new file in place reaches the disk with its folder.
    stage = WriteStage::FolderSync;
    if (durability == WriteDurability::OnDisk && !SyncFolder(QFileInfo(path).absolutePath(), error))
        return false;
    return true;
}
