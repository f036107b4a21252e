#pragma once

#include <QString>

// Shows a help page: the desktop's browser opens the local HTML file.
class HelpViewer
{
public:
    virtual ~HelpViewer() = default;
    // Opens the file at this full path; false when nothing could open it.
    virtual bool Open(const QString& path) = 0;
};

class DesktopHelpViewer : public HelpViewer
{
public:
    bool Open(const QString& path) override;
};
