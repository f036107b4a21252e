// An installed Quillo, unpacked or installed into a scratch root (QUILLO_INSTALL_ROOT holds <root>/usr/...):
// the program's own path logic, given the installed program's folder, finds the help pages and the default
// files in that installation, and they are the ones the program was built with.
#include "DefaultFiles.h"
#include "FileRoutines.h"
#include "Project.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

class TestInstalledFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sharedFolderIsBesideTheProgram();
    void helpPages_data();
    void helpPages();
    void defaultFiles_data();
    void defaultFiles();

private:
    QString m_bin;
    QString m_common;
};

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

void TestInstalledFiles::initTestCase()
{
    const QString root = qEnvironmentVariable("QUILLO_INSTALL_ROOT");
    if (root.isEmpty())
        QFAIL("QUILLO_INSTALL_ROOT must name the root the package was unpacked or installed into");
    m_bin = QDir(root).filePath(QStringLiteral("usr/bin"));
    m_common = Project::InstalledCommonFolder(m_bin);
}

void TestInstalledFiles::sharedFolderIsBesideTheProgram()
{
    const QFileInfo program(QDir(m_bin).filePath(QStringLiteral("quillo")));
    QVERIFY2(program.isFile() && program.isExecutable(), qPrintable(program.filePath()));
    QCOMPARE(m_common, QDir::cleanPath(m_bin + QStringLiteral("/../share/quillo")));
    QVERIFY2(QFileInfo(m_common).isDir(), qPrintable(m_common));
}

// Every help page of the source tree, where the installed program opens it.
void TestInstalledFiles::helpPages_data()
{
    QTest::addColumn<QString>("page");
    const QDir source(QStringLiteral(QUILLO_SOURCE_DATA_DIR "/QuilloSystemFiles/help"));
    const QStringList pages = source.entryList(QDir::Files, QDir::Name);
    QVERIFY(pages.contains(QStringLiteral("index.html")));
    for (const QString& page : pages)
        QTest::newRow(qPrintable(page)) << page;
}

void TestInstalledFiles::helpPages()
{
    QFETCH(QString, page);
    Project project;
    project.setCommonAppData(m_common);
    const QString installed = BuildPath(BuildPath(project.QuilloSysFiles(), QStringLiteral("help")), page);
    QCOMPARE(readAll(installed),
             readAll(QStringLiteral(QUILLO_SOURCE_DATA_DIR "/QuilloSystemFiles/help/") + page));
}

// Every default file a new data folder receives comes from the installation, the same as the built-in copy.
void TestInstalledFiles::defaultFiles_data()
{
    QTest::addColumn<QString>("name");
    const QStringList names = QDir(DefaultFilesFolder()).entryList(QDir::Files, QDir::Name);
    QVERIFY(names.contains(Project::iniName()));
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void TestInstalledFiles::defaultFiles()
{
    QFETCH(QString, name);
    Project project;
    project.setCommonAppData(m_common);
    QCOMPARE(project.CopyFromPath(), BuildPath(m_common, QStringLiteral("Quillo_Files/OriginalFiles")));
    QCOMPARE(readAll(BuildPath(project.CopyFromPath(), name)),
             readAll(BuildPath(DefaultFilesFolder(), name)));
}

QTEST_GUILESS_MAIN(TestInstalledFiles)
#include "tst_InstalledFiles.moc"
