#include "HelpViewer.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopHelpViewer::Open(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
