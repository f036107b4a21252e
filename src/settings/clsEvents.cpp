/*
 * Returns the installed event counter, or a function-local shared one while none is installed.
 */
#include "clsEvents.h"

namespace {
clsEvents* g_events = nullptr;
}

clsEvents& appEvents()
{
    static clsEvents shared;
    return g_events ? *g_events : shared;
}

void setAppEvents(clsEvents* events)
{
    g_events = events;
}
