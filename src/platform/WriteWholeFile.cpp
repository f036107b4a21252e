#include "WriteWholeFile.h"

#include <QSaveFile>

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString& error, WriteStage* failedAt)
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
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}
