#include "Fakes.h"

FakePlatform::FakePlatform()
    : store(std::make_unique<IniSettingsStore>(tempDir.path() + QStringLiteral("/store")))
{
    setSettingsStore(store.get());
    setScreen(&screen);
    setAppClock(&clock);
    setKeyboard(&keyboard);
    setSystemInfo(&system);
}

FakePlatform::~FakePlatform()
{
    setSettingsStore(nullptr);
    setScreen(nullptr);
    setAppClock(nullptr);
    setKeyboard(nullptr);
    setSystemInfo(nullptr);
}
