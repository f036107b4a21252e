/*
 * appClock returns the clock setAppClock installed, otherwise a static SystemClock.
 */
#include "Clock.h"

namespace {
Clock* g_installed = nullptr;
}

Clock& appClock()
{
    static SystemClock system;
    return g_installed ? *g_installed : system;
}

void setAppClock(Clock* c)
{
    g_installed = c;
}
