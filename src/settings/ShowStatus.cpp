#include "ShowStatus.h"

#include "CommonRoutines.h"

void StandInStatus::ShowDuration(bool bIncrement)
{
    if (bIncrement)
        ++minutes;
}

void StandInStatus::ShowMsg(const QString& sMsg, bool vError, bool vWarning, bool vComment, bool vBeep)
{
    message = sMsg;
    // Error outranks warning, and warning outranks comment, so setting all three flags gives
    // Error.
    kind = vError ? Error : vWarning ? Warning : vComment ? Comment : Plain;
    if (kind != Plain && vBeep)
        BeepIfOn();
}

namespace {
StatusSink* g_status = nullptr;
}

StatusSink& ShowStatus()
{
    static StandInStatus standIn;
    return g_status ? *g_status : standIn;
}

void setShowStatus(StatusSink* sink)
{
    g_status = sink;
}
