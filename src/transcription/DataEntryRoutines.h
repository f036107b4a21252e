#pragma once

class Transcription;

// Procedures of the data-entry loop shared by the main window's commands and the entry boxes.

// Validates the cell being edited (when asked) and hides the visible entry box; false, after telling the
// user, when the cell is invalid.
bool CloseEntryBoxes(Transcription& t, bool bValidate);
// True when a menu command must not run: the cell being edited is invalid, or control events are
// suppressed. Always validates the cell and hides its entry box first.
bool MenusBlocked(Transcription& t);
// Cuts the general entry box's text after its last blank (JOHN HENRY becomes "JOHN "), box and cell alike.
void DeleteLastWord(Transcription& t);
// Empties the general entry box and the cell under it.
void ClearEntryBox(Transcription& t);
// Makes a row the current one: lCurRow, the scroll bar and the grid.
void SetCurrentRow(Transcription& t, int lRow);
