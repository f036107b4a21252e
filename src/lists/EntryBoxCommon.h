#pragma once

class CellEditorWindow;
class Transcription;

// A right-button release over the forename or district box: the open box is closed (nothing more when its
// cell fails its check), the cell last entered becomes current again with its box, and the cell menu opens.
void EntryBoxRightClick(Transcription& t, CellEditorWindow* window);
