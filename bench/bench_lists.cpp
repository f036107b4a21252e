// Matching what the user types in the district box against the full default district list, as the box
// does at every keystroke (target: well under 0.1 ms per keystroke), and the same for the forename list.

#include "BenchSupport.h"
#include "Districts.h"
#include "Forenames.h"
#include "IniSettingsStore.h"
#include "PickList.h"
#include "Project.h"
#include "Prompter.h"
#include "SettingsStore.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace {

// The default district and forename lists copied into a scratch data folder, loaded for a header of 1900
// (volume format "9z", the period with the most districts).
struct ListsWorld
{
    ListsWorld() : store(dir.path() + QStringLiteral("/store"))
    {
        setSettingsStore(&store);
        setPrompter(&prompts);
        bench::setUpDefaultLists(project, dir.path());
        districts = std::make_unique<Districts>(project);
        districts->setPickList(&pick);
        loaded = districts->Read_Districts();
        names = std::make_unique<Forenames>(project);
        names->setPickList(&pick);
    }
    ~ListsWorld()
    {
        names.reset();
        districts.reset();
        setPrompter(nullptr);
        setSettingsStore(nullptr);
    }

    QTemporaryDir dir;
    IniSettingsStore store;
    bench::SilentPrompter prompts;
    Project project;
    PickListModel pick{[] { return 9; }};
    std::unique_ptr<Districts> districts;
    std::unique_ptr<Forenames> names;
    bool loaded = false;
};

ListsWorld& world()
{
    static ListsWorld w;
    return w;
}

// What the user has typed so far at each keystroke of a few districts.
const char* const Typed[] = {"L", "LE", "LEE", "LEED", "LEEDS", "LEE~9", "le_ds", "A[BC", ",9b", "S*ON"};

void districtKeystroke(benchmark::State& state)
{
    ListsWorld& w = world();
    if (!w.loaded || w.districts->LastIndex() < 0) {
        state.SkipWithError("the default district list could not be loaded");
        return;
    }
    const QString typed = QString::fromLatin1(Typed[state.range(0)]);
    int listed = 0;
    for (auto _ : state) {
        listed = w.districts->ListMatchingDistricts(typed);
        benchmark::DoNotOptimize(listed);
    }
    state.SetLabel(std::string(Typed[state.range(0)]) + " -> " + std::to_string(listed) + " of " +
                   std::to_string(w.districts->LastIndex() + 1));
}

void loadDistrictList(benchmark::State& state)
{
    ListsWorld& w = world();
    for (auto _ : state)
        benchmark::DoNotOptimize(w.districts->Read_Districts());
    state.SetLabel(std::to_string(w.districts->LastIndex() + 1) + " districts");
}

const char* const TypedNames[] = {"", "M", "MA", "MAR", "J_N", "[AE"};

void forenameKeystroke(benchmark::State& state)
{
    ListsWorld& w = world();
    const QString typed = QString::fromLatin1(TypedNames[state.range(0)]);
    int listed = 0;
    for (auto _ : state) {
        listed = w.names->ListMatchingNames(QString(), typed);
        benchmark::DoNotOptimize(listed);
    }
    state.SetLabel(std::string("\"") + TypedNames[state.range(0)] + "\" -> " + std::to_string(listed));
}

} // namespace

BENCHMARK(districtKeystroke)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);
BENCHMARK(loadDistrictList)->Unit(benchmark::kMillisecond);
BENCHMARK(forenameKeystroke)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);
