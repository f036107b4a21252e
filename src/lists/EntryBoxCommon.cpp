#include "EntryBoxCommon.h"

#include "CellEditorWindow.h"
#include "DataEntryGlobals.h"
#include "DataEntryRoutines.h"
#include "GridControl.h"
#include "MainWindowServices.h"
#include "Transcription.h"
#include "clsEvents.h"

void EntryBoxRightClick(Transcription& t, CellEditorWindow* window)
{
    if (!CloseEntryBoxes(t, true))
        return;
    {
        const EventsOffGuard quiet(appEvents());
        t.grid().setRow(lEnteredRow);
        t.grid().setCol(iEnteredCol);
    }
    t.Frm().Set_TextBox();
    if (window)
        window->PopupMenu(false);
}
