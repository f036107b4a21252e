/*
 * Key helpers shared by the entry boxes take KeyCode by reference and set it to 0 to mark a key as
 * consumed; any key they leave unchanged is handled by the box itself. Cell moves go through
 * CellMovement.
 */
#include "EntryBoxCommon.h"

#include "CellEditorWindow.h"
#include "CellMovement.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "DataEntryRoutines.h"
#include "EntryTextBox.h"
#include "GridControl.h"
#include "MainWindowServices.h"
#include "Prompter.h"
#include "Transcription.h"
#include "clsEvents.h"

namespace EntryKeys {

bool ScanViewShift(int Shift)
{
    // Exactly one modifier counts; combinations such as Shift+Ctrl return false.
    return Shift == KeyStroke::ShiftMask || Shift == KeyStroke::CtrlMask || Shift == KeyStroke::AltMask;
}

bool PageKey(int& KeyCode, CellMovement& move)
{
    if (KeyCode == KeyStroke::VkPrior)
        move.PageUp();
    else if (KeyCode == KeyStroke::VkNext)
        move.PageDown();
    else
        return false;
    KeyCode = 0;
    return true;
}

void Home(int& KeyCode, int Shift, CellMovement& move)
{
    // With any modifier, Home is left unconsumed for the box.
    if (Shift == 0) {
        KeyCode = 0;
        move.Home();
    }
}

void Up(int& KeyCode, int Shift, CellMovement& move, bool beepAtTop)
{
    // Up is always consumed, even when the move fails at the top.
    KeyCode = 0;
    if (ScanViewShift(Shift))
        return;
    if (!move.Up() && beepAtTop)
        BeepIfOn();
}

void Left(int& KeyCode, int Shift, const EntryTextBox& box, CellMovement& move)
{
    if (Shift != 0) {
        // A modified Left is consumed without moving anything.
        KeyCode = 0;
    } else if (box.SelStart() == 0 && box.SelLength() == 0) {
        KeyCode = 0;
        move.LeftMove();
    }
}

void CellEditorKey(int& KeyCode, int Shift, const EntryTextBox& box, CellMovement& move)
{
    switch (KeyCode) {
    case KeyStroke::VkPrior:
    case KeyStroke::VkNext:
        PageKey(KeyCode, move);
        break;
    case KeyStroke::VkHome:
        Home(KeyCode, Shift, move);
        break;
    case KeyStroke::VkUp:
        Up(KeyCode, Shift, move, false);
        break;
    case KeyStroke::VkLeft:
        Left(KeyCode, Shift, box, move);
        break;
    default:
        break;
    }
}

bool RightAtEnd(int& KeyCode, int Shift, const EntryTextBox& box)
{
    if (Shift != 0) {
        KeyCode = 0;
        return false;
    }
    // The caret counts as at the end only when SelStart equals the text length.
    if (box.SelStart() != int(box.Text().size()) || box.SelLength() != 0)
        return false;
    KeyCode = 0;
    return true;
}

bool Fill(Transcription& t, const QString& text, bool bUp)
{
    // Text made only of spaces is refused as well.
    if (text.trimmed().isEmpty()) {
        AppMsgBox(QStringLiteral("You can't fill with an empty field - type something first"),
                  Prompter::Exclamation, AppTitle + QStringLiteral(" - Invalid Fill"));
        return false;
    }
    if (bUp)
        t.FillUp(text);
    else
        t.FillDown(text);
    return true;
}

} // namespace EntryKeys

void EntryBoxRightClick(Transcription& t, CellEditorWindow* window)
{
    // The column is read before the boxes close, and 0 here chooses the row menu over the cell
    // menu.
    const int col = iCurCol;
    if (!CloseEntryBoxes(t, true))
        return;
    {
        // The guard keeps grid events off while the row and column are set, and turns them back on
        // at the end of this block.
        const EventsOffGuard quiet(appEvents());
        t.grid().setRow(lEnteredRow);
        t.grid().setCol(iEnteredCol);
    }
    t.Frm().Set_TextBox();
    if (window)
        window->PopupMenu(col == 0);
}
