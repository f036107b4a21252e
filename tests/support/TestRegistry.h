#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

// Test classes of one area register themselves here; the area's single executable runs them all.
namespace TestRegistry {

using Factory = std::function<std::unique_ptr<QObject>()>;

// Adds a test class; returns a dummy so it can run at static initialisation.
int add(const char* name, Factory factory);
// Runs every registered class (or only those named with -class Name); returns the number of failed classes.
int runAll(int argc, char** argv);

} // namespace TestRegistry

#define QUILLO_TEST_CLASS(Class)                                                                             \
    static const int quilloTestRegistered_##Class =                                                          \
        TestRegistry::add(#Class, [] { return std::unique_ptr<QObject>(new Class); });
