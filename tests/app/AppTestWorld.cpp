#include "AppTestWorld.h"

#include "UpdateProgress.h"
#include "mdINIBas.h"

#include <QFile>

// Tests compare against this order, so reordering it changes what they expect.
QStringList sevenDataFiles()
{
    return {"Quillo_Districts.txt",           "Quillo_Name2.txt",
            "Quillo_Supp_Districts.txt",      "Quillo_Supp_Districts_1946.txt",
            "Quillo_Supp_Districts_1965.txt", "Quillo_Supp_Districts_1974.txt",
            "Quillo_Supp_Districts_1993.txt"};
}

AppTestWorld::AppTestWorld()
{
    ResetINI();
    services.dataPath = base();
    setAppServices(&services);
    updateProgress().clear();
}

AppTestWorld::~AppTestWorld()
{
    setAppServices(nullptr);
    updateProgress().clear();
    ResetINI();
}

QString AppTestWorld::fixtureDefaults()
{
    return QStringLiteral(QUILLO_TEST_DATA_DIR) + QStringLiteral("/lists/defaults");
}

QString AppTestWorld::realDefaults()
{
    return QStringLiteral(QUILLO_SOURCE_DATA_DIR);
}

QStringList AppTestWorld::fifteenFiles(const QString& folder) const
{
    QStringList paths;
    // Gives the seven Files paths, then the seven OriginalFiles paths, then Quilloini.txt: 15
    // paths in all.
    for (const char* sub : {"Files", "OriginalFiles"}) {
        for (const QString& name : sevenDataFiles())
            paths << folder + QLatin1Char('/') + QLatin1String(sub) + QLatin1Char('/') + name;
    }
    paths << folder + QStringLiteral("/Quilloini.txt");
    return paths;
}

QStringList AppTestWorld::logTexts(const QString& folder) const
{
    QStringList texts;
    const QString log = QString::fromLatin1(bytes(folder + QStringLiteral("/Quillo_Logging.txt")));
    for (const QString& line : log.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        texts << line.section(QLatin1Char(' '), 1);
    return texts;
}

QByteArray AppTestWorld::bytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing file and an empty one look the
    // same.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void AppTestWorld::write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // qFatal aborts the test run, so a write that cannot happen never goes unnoticed.
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
}
