/*
 * Helpers of the entry loop working through a Transcription, the shared entry boxes from lists()
 * and the DataEntryGlobals values. CloseEntryBoxes validates the current cell and hides the first
 * visible box, and MenusBlocked builds on it. The two editing helpers change the general box with
 * events switched off, copy the text into the grid cell and mark the batch changed.
 */
#include "DataEntryRoutines.h"

#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "GridControl.h"
#include "ListServices.h"
#include "Prompter.h"
#include "Transcription.h"
#include "VerticalScrollBar.h"
#include "clsEvents.h"

bool CloseEntryBoxes(Transcription& t, bool bValidate)
{
    ListServices& l = lists();
    if (bValidate) {
        QString message;
        // The result stays in the global lLastValidate for other code; only 2 stops here, so a
        // warning (1) still closes the box.
        lLastValidate = t.ValidateBox(iCurCol, lCurRow, false, message);
        if (lLastValidate == 2) {
            // An invalid cell in any column other than forename or district gets no message and no
            // box focus, but still returns false.
            if (iCurCol == t.colForename && t.colForename > 0) {
                AppMsgBox(QStringLiteral("You must correct or delete the invalid Forename first"),
                          Prompter::Critical, AppTitle);
                l.ForenameBox().Box().SetFocus();
                l.ForenameBox().Box().setSelLength(0);
            } else if (iCurCol == t.colDistrict) {
                AppMsgBox(QStringLiteral("You must correct or delete the invalid District first"),
                          Prompter::Critical, AppTitle);
                l.DistrictBox().Box().SetFocus();
                l.DistrictBox().Box().setSelLength(0);
            }
            t.GiveFocusBack();
            return false;
        }
    }
    // Only one box is hidden, the first visible one in this order.
    if (l.myRichTextbox().aRTB().Visible())
        l.myRichTextbox().HideRtb();
    else if (l.ForenameBox().Box().Visible())
        l.ForenameBox().HideRtb();
    else if (l.DistrictBox().Box().Visible())
        l.DistrictBox().HideRtb();
    return true;
}

bool MenusBlocked(Transcription& t)
{
    // The suppression state is read before the boxes are closed; an invalid cell blocks whatever
    // it was.
    const bool suppressed = appEvents().NoEvents();
    if (!CloseEntryBoxes(t, true))
        return true;
    return suppressed;
}

void DeleteLastWord(Transcription& t)
{
    ListServices::EntryBox& box = lists().myRichTextbox().aRTB();
    if (!box.Visible())
        return;
    // Events stay off until the function returns, since the guard lives for its whole scope.
    const EventsOffGuard quiet(appEvents());
    QString text = box.Text().trimmed();
    const int blank = text.lastIndexOf(QLatin1Char(' '));
    // Trailing blanks are trimmed first, so "JOHN HENRY" becomes "JOHN " and "JOHN " becomes the
    // empty text.
    text = blank >= 0 ? text.left(blank + 1) : QString();
    box.setText(text);
    t.grid().setText(text);
    // The caret goes to the end of the shortened text.
    box.setSelStart(text.size());
    t.changeMonitor().Changed();
}

void ClearEntryBox(Transcription& t)
{
    ListServices::GeneralEntry& general = lists().myRichTextbox();
    if (!general.aRTB().Visible())
        return;
    const EventsOffGuard quiet(appEvents());
    general.Clear();
    t.grid().setText(QString());
    t.changeMonitor().Changed();
    general.aRTB().SetFocus();
}

void SetCurrentRow(Transcription& t, int lRow)
{
    lCurRow = lRow;
    // The global, the scroll bar and the grid are set in that order to the same row.
    t.ScrollBar().setValue(lRow);
    t.grid().setRow(lRow);
}
