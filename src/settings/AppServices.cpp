/*
 * Each shutdown request to the default services is logged as a warning and kept in a list.
 * appServices hands out the installed services, or else a function-local StandInAppServices.
 */
#include "AppServices.h"

#include <QtGlobal>

void StandInAppServices::RaiseError(int lErrCode, const QString& sErrTitle, const QString& sErrText)
{
    qWarning("RaiseError %d %s %s (no shutdown routine installed)", lErrCode, qPrintable(sErrTitle),
             qPrintable(sErrText));
    raisedErrors.append(lErrCode);
}

void StandInAppServices::EndProgram(int exitCode)
{
    qWarning("Program end requested with code %d (no application installed)", exitCode);
    endRequests.append(exitCode);
}

namespace {
AppServices* g_services = nullptr;
}

AppServices& appServices()
{
    // Created on the first call and kept afterwards, so its recorded lists persist between calls.
    static StandInAppServices standIn;
    return g_services ? *g_services : standIn;
}

void setAppServices(AppServices* services)
{
    g_services = services;
}
