#pragma once

class CellEditorWindow;
class CellMovement;
class EntryTextBox;
class QString;
class Transcription;

// What the entry boxes (the cell editor, the forename and district boxes and their plain stand-ins) do
// alike with their keys and commands.
namespace EntryKeys {

// Shift alone, Ctrl alone or Alt alone: with an arrow key a scan-viewer key, which the main window's key
// preview has already handed to the viewer; the box does nothing more with it.
bool ScanViewShift(int Shift);
// Page Up and Page Down: consumed, the page move of CellMovement. False for any other key.
bool PageKey(int& KeyCode, CellMovement& move);
// Home without modifiers: consumed, column 1, or the last column from column 1.
void Home(int& KeyCode, int Shift, CellMovement& move);
// Up, consumed: a scan-viewer key with one modifier; otherwise one row up, never above row 2, with the
// warning beep there when beepAtTop.
void Up(int& KeyCode, int Shift, CellMovement& move, bool beepAtTop);
// Left: with any modifier a scan-viewer key (consumed); with the caret at the start and nothing selected it
// is consumed and the previous cell becomes current; elsewhere it is left to the box, which moves the caret.
void Left(int& KeyCode, int Shift, const EntryTextBox& box, CellMovement& move);
// The cell editor's moves, which its plain stand-ins share: Page Up and Page Down (PageKey), Home, Up
// without the beep, and Left. Any other key is left as it is.
void CellEditorKey(int& KeyCode, int Shift, const EntryTextBox& box, CellMovement& move);
// Right: with any modifier a scan-viewer key (consumed); with the caret at the end and nothing selected it
// is consumed and true comes back, for the caller to move on to the next cell; elsewhere it is left to the
// box, which moves the caret.
bool RightAtEnd(int& KeyCode, int Shift, const EntryTextBox& box);
// F9, consumed: without modifiers delWord, with Shift alone clearBox, with any other modifier nothing.
template <class DelWord, class ClearBox> void F9(int& KeyCode, int Shift, DelWord delWord, ClearBox clearBox);
// Fill Up (bUp) or Fill Down with text; an empty text is refused with its message (false), after which the
// caller gives the focus back.
bool Fill(Transcription& t, const QString& text, bool bUp);

} // namespace EntryKeys

// A right-button release over an entry box: the open box is closed (nothing more when its cell fails its
// check), the cell last entered becomes current again with its box, and the cell menu opens (the row menu
// when the page column was current).
void EntryBoxRightClick(Transcription& t, CellEditorWindow* window);

#include "KeyAdapter.h"

template <class DelWord, class ClearBox>
void EntryKeys::F9(int& KeyCode, int Shift, DelWord delWord, ClearBox clearBox)
{
    KeyCode = 0;
    if (Shift == 0)
        delWord();
    else if (Shift == KeyStroke::ShiftMask)
        clearBox();
}
