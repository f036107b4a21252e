#include "FileCommandsWorld.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

FileCommandsWorld::FileCommandsWorld()
{
    installLists(listServices);
    project.setDataPath(platform.dir());
    savesInto(saveDir());
    openWork(grid);
    recent = std::make_unique<Recent_files>(project);
    // recent must exist first, because ops is given it by reference.
    ops = std::make_unique<BatchFileOps>(project, t, *recent);
    resetCurrentCell();
}

void FileCommandsWorld::batch(const QString& letter, int year, int qtr, const QList<QStringList>& rows)
{
    // The page number length is set before the header and the grid layout that follow.
    project.setPageNumberLength(4);
    standardHeader(letter, year, qtr, QStringLiteral("A"));
    t.SetupInputGrid();
    t.AddLine1();
    fillGrid(grid, rows, true);
}

QString FileCommandsWorld::saveDir() const
{
    return platform.dir() + QStringLiteral("/out");
}

QString FileCommandsWorld::savePath(const QString& name) const
{
    return saveDir() + QLatin1Char('/') + name;
}

QStringList FileCommandsWorld::recentList() const
{
    QStringList out;
    for (int i = 1; i <= recent->Count(); ++i)
        out.append(recent->filename(i));
    return out;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // When the open fails, nothing is written and no error is reported.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}
