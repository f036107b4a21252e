#include "Logging.h"
#include "AppServices.h"
#include "FileRoutines.h"
QString LogFilePath()
{
    const QString folder = appServices().DataPath();
    return folder.isEmpty() ? QString() : BuildPath(folder, LogFileName);
}
void StartLog() {}
bool WriteLog(const QString&) { return true; }
