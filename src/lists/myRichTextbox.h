#pragma once

#include "CellMovement.h"
#include "EntryTextBox.h"
#include "ListServices.h"

class CellEditorWindow;
class PickList;
class Transcription;

// The cell editor: drives the general entry box (rtb1) over every column but forenames and district. It
// filters each typed character by its column's rules (KeyAllowed), re-cases the character just typed,
// writes every change into the grid cell at once, completes registration entries with a template from the
// batch year, takes a refused digit in an empty name box as a ditto of the row above, and moves the
// current cell on Tab, Enter, Backspace, the arrows, Home and the page keys.
class myRichTextbox : public ListServices::GeneralEntry, public EntryKeySink
{
public:
    // The box is the window's rtb1 (not owned); window and pickList may be null (no menus, no pick list).
    myRichTextbox(Transcription& t, EntryTextBox* box, CellEditorWindow* window = nullptr,
                  PickList* pickList = nullptr);
    ~myRichTextbox() override;

    // ---- GeneralEntry ----
    ListServices::EntryBox& aRTB() override { return m_adapter; }
    void HideRtb() override;
    // Empties the box (text, caret and selection) with events suppressed; the cell is left as it is.
    void Clear() override;

    EntryTextBox* box() const { return m_box; }
    void setWindow(CellEditorWindow* window) { m_window = window; }
    void setPickList(PickList* pickList) { m_pickList = pickList; }

    // sText with its character iChar (from 1) re-cased by the current column's case code.
    QString ReCase(const QString& sText, int iChar) const;
    // Appends text (re-cased unless "Do NOT reformat Copy/Paste") at the end of the box and the cell.
    void AddText(const QString& sText);
    // Lays the box over the current cell: 10 twips higher and taller than the cell.
    void RepositionBox();
    // Fills the column up (bUp) or down with the box text.
    void Fillit(bool bUp = false);
    // The next cell (Copy Surname and the keys use it).
    void Incr_Cell(bool bIgnoreVerticals = false);
    int LastKeyCode() const { return m_lastKeyCode; }

    // Whether the pre-1866 age-at-death notice has been shown in this run.
    static bool bAaDWarned;

    // ---- EntryKeySink ----
    void KeyDown(int& KeyCode, int Shift) override;
    void KeyPress(int& KeyAscii, int Shift) override;
    void Change() override;
    void MouseUp(Qt::MouseButton button) override;

private:
    bool KeyAllowed(int& KeyAscii);
    static bool IsWildcardKey(int KeyAscii);
    bool surnameKeyAllowed(int KeyAscii, const QString& text, int caret, bool& silent);
    void AaDWarning();
    void TabOrEnter(int Shift);
    void backspace(int& KeyCode);
    // Right arrow at the end, Down and Tab share the credit line's check.
    bool creditBlocks(const QString& text);
    // Puts text into the box and the cell with events suppressed, the caret at the end.
    void putText(const QString& text);
    QString caseCodeOfColumn(int col) const;
    void clearPickList();

    Transcription& m_t;
    EntryTextBox* m_box;
    EntryBoxAdapter m_adapter;
    CellMovement m_move;
    CellEditorWindow* m_window;
    PickList* m_pickList;
    int m_lastKeyCode = 0;
    // The registration template was just appended and is selected: Backspace takes it with the typed
    // character before it.
    bool m_templateAdded = false;
};
