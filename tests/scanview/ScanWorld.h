#pragma once

#include "Fakes.h"
#include "Project.h"
#include "ScanViewHost.h"
#include "ScriptedPrompter.h"
#include "ShowStatus.h"
#include "frmScanView.h"

#include <QPointer>
#include <QString>

class ImageControl;

// A small world for the scan viewer: a fake desktop (96 dpi), scripted prompts, the settings object, a
// recording main window and status bar, and test pictures in the scratch folder.
class ScanWorld
{
public:
    ScanWorld();
    ~ScanWorld();
    ScanWorld(const ScanWorld&) = delete;
    ScanWorld& operator=(const ScanWorld&) = delete;

    // A path in the scratch folder.
    QString path(const QString& name) const;
    // Writes a white 1-bit TIFF page with a black line every 20 rows from row 20.
    QString monoPage(const QString& name, int width = 300, int height = 1200);
    // Makes the viewer (shown, 400 x 400 pixels) when there is none.
    frmScanView& view();
    // Makes the viewer and opens a picture; fails the test when it does not open.
    frmScanView& open(const QString& file);
    ImageControl& image();

    FakePlatform platform;
    ScriptedPrompter prompts;
    StandInStatus status;
    StandInScanViewHost host;
    Project project;
    QPointer<frmScanView> viewer;
};
