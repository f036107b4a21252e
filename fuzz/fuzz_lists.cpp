// The district list, its supplementary files and the forename list, as read at start-up and whenever the
// batch's period changes (the files may be edited by hand or come from another machine).
// The first byte of the input chooses the list (bit 0: forenames), the period (bits 1 to 3), the file
// (bit 4: the period's supplementary file) and the "match three characters" option (bit 5); the rest is the
// file.
// Properties: no crash or sanitizer report; every district the list offers is found again by the district
// check, and every forename listed by the forename check (of those beginning with a letter A to Z, which
// the lists index); a district or forename added is saved so that
// it, and every user district that was there before, is found again after the file is read anew.
#include "Districts.h"
#include "Fakes.h"
#include "FileRoutines.h"
#include "Forenames.h"
#include "FuzzSupport.h"
#include "InitialLetter.h"
#include "Project.h"
#include "clsEvents.h"
#include "mdINIBas.h"

#include <QDir>
#include <QFile>

namespace {

struct Period
{
    int event, year, quarter, vnf;
};

const Period kPeriods[] = {
    {1, 1900, 1, Project::iVNF9z}, {2, 1837, 4, Project::iVNF99},  {1, 1935, 1, Project::iVNF9z},
    {1, 1950, 1, Project::iVNF9z}, {1, 1970, 1, Project::iVNF9z},  {1, 1980, 0, Project::iVNF99},
    {3, 1993, 0, Project::iVNF99}, {1, 1993, 0, Project::iVNF999},
};

QString dataDir;
QString filesDir;
QByteArray defaultDistricts;

QString districtText(const DistrictRecord& r)
{
    return r.Name + QLatin1Char(',') + r.Code;
}

void fuzzDistricts(Project& project, const QByteArray& file, bool asSupplementary)
{
    const QString main = BuildPath(filesDir, Districts::DistrictFileName);
    Fuzz::writeFile(main, asSupplementary ? defaultDistricts : file);
    for (int range = 1; range <= Project::SuppCount; ++range)
        Fuzz::writeFile(BuildPath(filesDir, project.SuppName(range)), QByteArray());
    const QString supp = BuildPath(filesDir, project.SuppName(project.iSuppRange()));
    if (asSupplementary)
        Fuzz::writeFile(supp, file);

    QStringList userDistricts;
    QString added =
        QStringLiteral("Fuzzbury,") + (project.ivnf() == Project::iVNF9z    ? QStringLiteral("9z")
                                       : project.ivnf() == Project::iVNF999 ? QStringLiteral("999")
                                                                            : QStringLiteral("99"));
    bool addedOk = false;
    {
        Districts districts(project);
        if (!districts.Read_Districts())
            return;
        for (int i = 0; i <= districts.LastIndex(); ++i) {
            const DistrictRecord& r = districts.Record(i);
            // Only names beginning with a letter A to Z are indexed, and so looked up (a first letter that
            // grows in upper case, as "ß" does, is indexed by its upper case and looked up by itself).
            if (r.Deleted || InitialLetter(r.Name) == 0 ||
                InitialLetter(r.Name) != InitialLetter(r.Name.toUpper()))
                continue;
            // With "match three characters" from 1993 the check compares three characters of the code: a
            // longer code in the list is not meant to be matched whole.
            if (project.Match3() && project.iYear() > 1992 && r.Code.size() > 3)
                continue;
            // The reader takes any text as the code; one holding a comma cannot be written as "name,code".
            if (r.Code.contains(QLatin1Char(',')))
                continue;
            Fuzz::check(districts.TestForDistrict(districtText(r)), "a listed district is not found",
                        districtText(r));
            if (r.Supp)
                userDistricts << districtText(r);
        }
        districts.ListMatchingDistricts(QStringLiteral("A"));
        addedOk = districts.AddDistrict(added);
    }
    if (!addedOk)
        return;
    Districts again(project);
    Fuzz::check(again.Read_Districts(), "the list does not read after a district was added");
    Fuzz::check(again.TestForDistrict(added), "an added district is lost", added);
    for (const QString& d : std::as_const(userDistricts))
        Fuzz::check(again.TestForDistrict(d), "a user district was lost when another was added", d);
}

void fuzzForenames(Project& project, const QByteArray& file)
{
    Fuzz::writeFile(BuildPath(filesDir, Forenames::NameFileName), file);
    QString added;
    {
        Forenames names(project);
        if (!names.Loaded())
            return;
        for (int i = std::max(1, names.NameStart()); i <= names.NameCount(); ++i) {
            const Forenames::NameRecord& r = names.Entry(i);
            if (InitialLetter(r.Name) == 0 || InitialLetter(r.Name) != InitialLetter(r.NameUpper))
                continue;
            Fuzz::check(names.TestForName(r.Name), "a listed forename is not found", r.Name);
        }
        names.ListMatchingNames(QString(), QStringLiteral("J"));
        added = names.AddName(QStringLiteral("Fuzzelina"));
    }
    if (added.isEmpty())
        return;
    Forenames again(project);
    Fuzz::check(again.Loaded(), "the forename list does not read after a name was added");
    Fuzz::check(again.TestForName(added), "an added forename is lost", added);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::startQt();
    static FakePlatform platform;
    static FuzzPrompter prompts;
    dataDir = Fuzz::scratch() + QStringLiteral("/lists/data");
    filesDir = dataDir + QStringLiteral("/Files");
    QFile fixture(QStringLiteral(QUILLO_TEST_DATA_DIR "/lists/Quillo_Districts.txt"));
    Fuzz::check(fixture.open(QIODevice::ReadOnly), "the small district list of the tests is missing");
    defaultDistricts = fixture.readAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Fuzz::KeepCurrentFolder keep;
    if (size < 1)
        return -1;
    const uint8_t choice = data[0];
    const QByteArray file = Fuzz::bytes(data + 1, size - 1);
    QDir(dataDir).removeRecursively();
    QDir().mkpath(filesDir);
    QDir().mkpath(dataDir + QStringLiteral("/OriginalFiles"));
    QDir().mkpath(dataDir + QStringLiteral("/Output"));

    ResetINI();
    clsEvents events;
    setAppEvents(&events);
    {
        Project project;
        project.setEvents(&events);
        project.setDataPath(dataDir);
        project.setFilesPath(filesDir);
        project.Setup();
        project.setMatch3((choice >> 5) & 1);
        const Period& p = kPeriods[(choice >> 1) & 7];
        project.setKVXType(p.event);
        project.setiYear(p.year);
        project.setQtr(p.quarter);
        project.setivnf(p.vnf);
        if (choice & 1)
            fuzzForenames(project, file);
        else
            fuzzDistricts(project, file, (choice >> 4) & 1);
    }
    setAppEvents(nullptr);
    ResetINI();
    return 0;
}
