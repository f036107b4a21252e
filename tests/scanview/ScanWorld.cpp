/*
 * Builds and tears down the shared scene for the scan viewer tests: a status sink, a cleared event
 * queue and a Project whose scratch folder and scan settings are fixed. The viewer is made lazily
 * on first use and deleted together with the world.
 */
#include "ScanWorld.h"

#include "ImageControl.h"
#include "ScanFixtures.h"
#include "clsEvents.h"

#include <QTest>

ScanWorld::ScanWorld()
{
    setShowStatus(&status);
    // The event queue is cleared at construction and again at destruction, so events from one test
    // never reach the next.
    appEvents().Clear();
    project.setDataPath(platform.dir());
    project.setScanWidth(6000); // 400 pixels
    project.setScanHeight(6000);
    project.setZoom(1);
    project.setScanBackColour(-1);
    project.setScanTextColour(-1);
    project.setRuleWidth(3);
    project.setRuleColour(0xFF0000);
}

ScanWorld::~ScanWorld()
{
    // viewer is a QPointer, so it is null if the window is already gone; otherwise the viewer is
    // unloaded before it is deleted.
    if (viewer) {
        viewer->Unload();
        delete viewer;
    }
    setShowStatus(nullptr);
    appEvents().Clear();
}

QString ScanWorld::path(const QString& name) const
{
    return platform.dir() + QLatin1Char('/') + name;
}

QString ScanWorld::monoPage(const QString& name, int width, int height)
{
    const QString p = path(name);
    if (!ScanFixtures::writeMonoTiff(p, ScanFixtures::linedPage(width, height)))
        QTest::qFail("cannot write the test page", __FILE__, __LINE__);
    return p;
}

frmScanView& ScanWorld::view()
{
    if (!viewer) {
        viewer = new frmScanView(project, host);
        viewer->show();
        if (!QTest::qWaitForWindowExposed(viewer))
            QTest::qFail("the viewer is not shown", __FILE__, __LINE__);
    }
    return *viewer;
}

frmScanView& ScanWorld::open(const QString& file)
{
    frmScanView& v = view();
    if (!v.OpenNewPic(file))
        QTest::qFail("the picture did not open", __FILE__, __LINE__);
    return v;
}

ImageControl& ScanWorld::image()
{
    return *view().imageControl();
}
