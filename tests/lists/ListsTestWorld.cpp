/*
 * Sets up a throwaway project inside the fake platform's folder for the list tests. The
 * constructor makes the data, Files, OriginalFiles and Output folders, resets the INI settings,
 * points the Project at the folders, runs its Setup and sets a default header. The destructor
 * resets the INI settings again. The file helpers work inside Files: they write Latin-1 lines
 * joined by CR LF and read them back with either kind of line end.
 */
#include "ListsTestWorld.h"

#include "mdINIBas.h"

#include <QDir>
#include <QFile>

QString listsFixture(const QString& name)
{
    return QStringLiteral(QUILLO_TEST_DATA_DIR) + QStringLiteral("/lists/") + name;
}

ListsTestWorld::ListsTestWorld()
{
    data = platform.dir() + QStringLiteral("/data");
    files = data + QStringLiteral("/Files");
    originals = data + QStringLiteral("/OriginalFiles");
    QDir().mkpath(files);
    QDir().mkpath(originals);
    QDir().mkpath(data + QStringLiteral("/Output"));
    ResetINI();
    project.setDataPath(data);
    project.setFilesPath(files);
    project.Setup();
    project.setMatch3(true);
    // Default header: event type 1, year 1900, quarter 1, volume format iVNF9z. Tests that need
    // another header call header() again.
    header(1, 1900, 1, Project::iVNF9z);
}

ListsTestWorld::~ListsTestWorld()
{
    ResetINI();
}

void ListsTestWorld::header(int eventType, int year, int quarter, int vnf)
{
    project.setKVXType(eventType);
    project.setiYear(year);
    project.setQtr(quarter);
    project.setivnf(vnf);
}

QString ListsTestWorld::filePath(const QString& name) const
{
    return files + QLatin1Char('/') + name;
}

void ListsTestWorld::writeFile(const QString& name, const QStringList& lines, bool finalLineEnd) const
{
    QFile file(filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the test file %s", qPrintable(name));
    QByteArray bytes = lines.join(QStringLiteral("\r\n")).toLatin1();
    if (finalLineEnd && !lines.isEmpty())
        bytes += "\r\n";
    file.write(bytes);
}

void ListsTestWorld::copyFixture(const QString& name, const QString& as) const
{
    const QString target = filePath(as.isEmpty() ? name : as);
    QFile::remove(target);
    if (!QFile::copy(listsFixture(name), target))
        qFatal("cannot copy the fixture %s", qPrintable(name));
    // Write permission for the owner is added to the copy, so tests can rewrite a copied fixture
    // whatever the permissions of its source.
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
}

QByteArray ListsTestWorld::readBytes(const QString& name) const
{
    QFile file(filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QStringList ListsTestWorld::readLines(const QString& name) const
{
    QString text = QString::fromLatin1(readBytes(name));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // A missing or empty file gives an empty list rather than one empty line. Only one final line
    // end is dropped, so "a\r\n" reads as ["a"] and "a\r\n\r\n" reads as ["a", ""].
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}
