#include "LifeCycle.h"

namespace {
LifeCycle* g_lifeCycle = nullptr;
}

LifeCycle& lifeCycle()
{
    static StandInLifeCycle standIn;
    return g_lifeCycle ? *g_lifeCycle : standIn;
}

void setLifeCycle(LifeCycle* cycle)
{
    g_lifeCycle = cycle;
}

bool lifeCycleInstalled()
{
    return g_lifeCycle != nullptr;
}
