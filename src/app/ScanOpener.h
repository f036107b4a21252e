#pragma once

#include <QString>

// The scan viewer as the start batch choice and the windows open a scan: it shows the viewer, loads the
// picture and sets the main window's scan items. Until the viewer is installed, every open fails.
class ScanOpener
{
public:
    virtual ~ScanOpener() = default;
    // Shows the viewer on the picture; false when the picture could not be loaded (the viewer has said why).
    virtual bool OpenScan(const QString& sPath) = 0;
};
