#pragma once

#include <QString>
#include <functional>

// Where the start-up's version check learns the latest published program version (the organisation's
// version page). The answer comes later through the callback, or never: the program works on meanwhile.
class VersionSource
{
public:
    virtual ~VersionSource() = default;
    // Starts the look-up; done receives the version text, or an empty text when it could not be read.
    virtual void GetVersion(std::function<void(const QString& version)> done) = 0;
};

// Used until the upload code's version reader is installed: it answers an empty text at once.
class StandInVersionSource : public VersionSource
{
public:
    void GetVersion(std::function<void(const QString&)> done) override
    {
        ++requests;
        if (done)
            done(QString());
    }
    int requests = 0;
};
