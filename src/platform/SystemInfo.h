#pragma once

#include <QString>

// The logged-in user's name and the system's warning sound.
class SystemInfo
{
public:
    virtual ~SystemInfo() = default;
    virtual QString userName() const = 0;
    virtual void beep() = 0;
};

class DesktopSystemInfo : public SystemInfo
{
public:
    QString userName() const override;
    void beep() override;
};

SystemInfo& systemInfo();
void setSystemInfo(SystemInfo* s);
