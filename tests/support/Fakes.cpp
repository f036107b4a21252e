/*
 * Installs each fake through the platform's service setters on construction and sets every one
 * back to null on destruction.
 */
#include "Fakes.h"

// Both stores get the same path; tempDir is declared before them, so the folder exists when they
// are built.
FakePlatform::FakePlatform()
    : store(std::make_unique<IniSettingsStore>(tempDir.path() + QStringLiteral("/store"))),
      journal(std::make_unique<JournalSettingsStore>(tempDir.path() + QStringLiteral("/store")))
{
    setSettingsStore(store.get());
    setWorkStore(journal.get());
    setScreen(&screen);
    setAppClock(&clock);
    setKeyboard(&keyboard);
    setSystemInfo(&system);
}

FakePlatform::~FakePlatform()
{
    setSettingsStore(nullptr);
    setWorkStore(nullptr);
    setScreen(nullptr);
    setAppClock(nullptr);
    setKeyboard(nullptr);
    setSystemInfo(nullptr);
}
