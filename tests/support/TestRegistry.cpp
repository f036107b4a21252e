/*
 * Collects test classes registered during static initialisation and runs each under Qt Test inside
 * one QApplication, then prints how many classes ran and how many failed.
 */
#include "TestRegistry.h"

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Entry
{
    const char* name;
    TestRegistry::Factory factory;
};

// A function-local static exists by the time the first registration runs, whatever order the files
// are initialised in.
std::vector<Entry>& entries()
{
    static std::vector<Entry> list;
    return list;
}

} // namespace

int TestRegistry::add(const char* name, Factory factory)
{
    entries().push_back({name, std::move(factory)});
    return 0;
}

int TestRegistry::runAll(int argc, char** argv)
{
    // "-class Name" picks classes; every other argument goes on to Qt Test.
    std::vector<std::string> only;
    std::vector<char*> passOn;
    for (int i = 0; i < argc; ++i) {
        // A trailing "-class" with no name after it is passed on unchanged.
        if (std::strcmp(argv[i], "-class") == 0 && i + 1 < argc) {
            only.emplace_back(argv[++i]);
            continue;
        }
        passOn.push_back(argv[i]);
    }
    int failedClasses = 0;
    int totalFailures = 0;
    int run = 0;
    for (const Entry& e : entries()) {
        if (!only.empty() && std::find(only.begin(), only.end(), e.name) == only.end())
            continue;
        std::unique_ptr<QObject> test = e.factory();
        const int failures = QTest::qExec(test.get(), static_cast<int>(passOn.size()), passOn.data());
        ++run;
        totalFailures += failures;
        if (failures != 0)
            ++failedClasses;
    }
    std::printf("Test classes run: %d, failed: %d\n", run, failedClasses);
    // Gives 1 when any test function failed in any class and 0 otherwise, not a count.
    return totalFailures == 0 ? 0 : 1;
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillo"));
    return TestRegistry::runAll(argc, argv);
}
