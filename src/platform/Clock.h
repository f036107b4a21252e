#pragma once

#include <QDateTime>

// "Now", for dates written into files and times in the log.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

Clock& appClock();
void setAppClock(Clock* c);
