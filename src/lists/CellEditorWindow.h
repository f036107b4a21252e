#pragma once

// What the entry boxes need of the main window beyond the grid code's MainWindowServices: the right-click
// menus and the table of special characters. The main window implements it.
class CellEditorWindow
{
public:
    virtual ~CellEditorWindow() = default;
    // Opens the row menu (rowMenu) or the cell menu at the mouse.
    virtual void PopupMenu(bool rowMenu) = 0;
    // Opens the table of special characters (F4 in a name column).
    virtual void ShowSpecialCharacters() = 0;
};
