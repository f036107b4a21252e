#pragma once

#include "Clock.h"
#include "IniSettingsStore.h"
#include "JournalSettingsStore.h"
#include "Keyboard.h"
#include "Screen.h"
#include "SystemInfo.h"

#include <QTemporaryDir>
#include <memory>

// A screen of fixed resolution and size (96 dpi, 1920 x 1080 pixels unless set).
class FakeScreen : public Screen
{
public:
    double dpiX() const override { return dpi; }
    double dpiY() const override { return dpi; }
    int widthPixels() const override { return width; }
    int heightPixels() const override { return height; }

    double dpi = 96.0;
    int width = 1920;
    int height = 1080;
};

// A clock that stands still at a set time.
class FakeClock : public Clock
{
public:
    QDateTime now() const override { return time; }
    QDateTime time = QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9));
};

class FakeKeyboard : public Keyboard
{
public:
    bool shiftDown() const override { return shift; }
    bool capsLockOn() const override { return capsLock; }
    bool shift = false;
    bool capsLock = false;
};

class FakeSystemInfo : public SystemInfo
{
public:
    QString userName() const override { return user; }
    void beep() override { ++beeps; }
    QString user = QStringLiteral("tester");
    int beeps = 0;
};

// Installs a fake of every desktop service for the lifetime of the object: a settings store and a work store
// in a temporary folder, a fixed screen, clock, keyboard and user. The desktop ones are put back on
// destruction.
class FakePlatform
{
public:
    FakePlatform();
    ~FakePlatform();
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    // A scratch folder that lives as long as this object (also holds the settings store's files).
    QString dir() const { return tempDir.path(); }

    QTemporaryDir tempDir;
    std::unique_ptr<IniSettingsStore> store;
    std::unique_ptr<JournalSettingsStore> journal;
    FakeScreen screen;
    FakeClock clock;
    FakeKeyboard keyboard;
    FakeSystemInfo system;
};
