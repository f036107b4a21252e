// A district list received from the server, installed in place of the user's list. Input: the version on
// the first line, the list after it (as the reply parser hands them over).
// Properties: no crash or sanitizer report; when the install succeeds the list on disk is exactly the list
// received (CR LF line ends, trailing blanks gone), it reads, the old list is kept in a backup and the
// version is stored; when it fails the old list and version are as they were; either way nothing is left
// behind or written anywhere but the lists folder.
#include "DistrictInstaller.h"
#include "Districts.h"
#include "Fakes.h"
#include "FileRoutines.h"
#include "FuzzSupport.h"
#include "Project.h"
#include "UploadReply.h"
#include "clsEvents.h"
#include "mdINIBas.h"

#include <QDir>
#include <QFile>

namespace {

QString root;
QString filesDir;
QByteArray oldList;
FakePlatform* platform = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::startQt();
    platform = new FakePlatform;
    static FuzzPrompter prompts;
    root = Fuzz::scratch() + QStringLiteral("/install");
    filesDir = root + QStringLiteral("/data/Files");
    QFile fixture(QStringLiteral(QUILLO_TEST_DATA_DIR "/lists/Quillo_Districts.txt"));
    Fuzz::check(fixture.open(QIODevice::ReadOnly), "the small district list of the tests is missing");
    oldList = fixture.readAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Fuzz::KeepCurrentFolder keep;
    const QString text = UploadReply::DecodeBody(Fuzz::bytes(data, size));
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    const QString version = lineEnd < 0 ? text : text.left(lineEnd);
    const QString list = lineEnd < 0 ? QString() : text.mid(lineEnd + 1);

    QDir(root).removeRecursively();
    QDir().mkpath(filesDir);
    ResetINI();
    clsEvents events;
    setAppEvents(&events);
    const QString listPath = BuildPath(filesDir, Districts::DistrictFileName);
    bool installed = false;
    QString why;
    QStringList before;
    {
        Project project;
        project.setEvents(&events);
        project.setDataPath(root + QStringLiteral("/data"));
        project.setFilesPath(filesDir);
        project.Setup();
        project.setKVXType(1);
        project.setiYear(1900);
        project.setQtr(1);
        project.setivnf(Project::iVNF9z);
        Fuzz::writeFile(listPath, oldList);
        for (int range = 1; range <= Project::SuppCount; ++range)
            Fuzz::writeFile(BuildPath(filesDir, project.SuppName(range)), QByteArray());
        project.setDistrictVersion(QStringLiteral("1.5"));
        before = Fuzz::tree(root);

        Districts districts(project);
        DistrictInstaller installer(project, [&districts] { return districts.Read_Districts(); });
        installed = installer.Install(list, version, why);

        const QString backup = BuildPath(filesDir, DistrictInstaller::BackupName(platform->clock.now()));
        if (installed) {
            QByteArray expected;
            QString unused;
            Fuzz::check(DistrictInstaller::BuildFile(list, expected, unused),
                        "a list was installed that is refused");
            Fuzz::check(Fuzz::readFile(listPath) == expected, "the list installed is not the list received");
            Fuzz::check(Fuzz::readFile(backup) == oldList, "the old list was not kept in its backup");
            Fuzz::check(project.DistrictVersion() == version, "the version was not stored", version);
            Fuzz::check(UploadReply::IsValidListVersion(version), "a version was taken that is not valid",
                        version);
            Districts reread(project);
            Fuzz::check(reread.Read_Districts(), "the list installed does not read");
        } else {
            Fuzz::check(Fuzz::readFile(listPath) == oldList, "a failed install changed the list", why);
            Fuzz::check(project.DistrictVersion() == QLatin1String("1.5"),
                        "a failed install changed the version", project.DistrictVersion());
        }
        const QStringList after = Fuzz::tree(root);
        const QString backupName = QDir(root).relativeFilePath(backup);
        for (const QString& path : after)
            Fuzz::check(before.contains(path) || path == backupName, "the install left a file behind", path);
    }
    setAppEvents(nullptr);
    ResetINI();
    return 0;
}
