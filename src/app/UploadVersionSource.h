#pragma once

#include "UploadNetwork.h"
#include "VersionCheck.h"
#include "VersionSource.h"

// The version check's source in the program: the upload code's reader of the organisation's version page.
class UploadVersionSource : public VersionSource
{
public:
    UploadVersionSource(Project& project, const UploadNetwork& network) : m_check(project, network)
    {
        QObject::connect(&m_check, &VersionCheck::VersionReady, &m_check, [this](const QString& version) {
            if (auto done = std::move(m_done))
                done(version);
        });
    }
    void GetVersion(std::function<void(const QString&)> done) override
    {
        m_done = std::move(done);
        m_check.GetVersion();
    }

private:
    VersionCheck m_check;
    std::function<void(const QString&)> m_done;
};
