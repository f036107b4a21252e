#pragma once

// Values of the data-entry loop shared by the grid code, the entry boxes and the main window.

// The cell being edited.
inline int lCurRow = 0;
inline int iCurCol = 0;
// The cell the cursor last entered.
inline int lEnteredRow = 0;
inline int iEnteredCol = 0;
// The number of data columns of the grid layout (the grid has iDataCols + 1 columns).
inline int iDataCols = 4;
// True while a batch is being saved: the entry boxes ask nothing meanwhile.
inline bool bSaveRunning = false;
// The last result of Transcription.ValidateBox (3 valid, 1 warning, 2 invalid).
inline int lLastValidate = 3;
// The system's horizontal scroll-bar height and vertical scroll-bar width in twips, taken at start-up.
inline int lHScrollHeight = 0;
inline int lVScrollWidth = 0;
