#pragma once

// What the two list editors use of the main window: hiding it while an editor is open, and the return
// when the editor closes. The main window implements it; tests record the calls.
class ListEditorHost
{
public:
    virtual ~ListEditorHost() = default;
    // Hides the main window (and the pick list and copy/paste windows with it).
    virtual void HideForm1() = 0;
    // An editor has closed: the main window, its entry box and its hooks come back.
    virtual void editExit() = 0;
};
