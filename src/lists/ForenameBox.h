#pragma once

#include "BoxCommands.h"
#include "EntryTextBox.h"
#include "ListServices.h"

class CellEditorWindow;
class Forenames;
class PickList;
class Transcription;
class frmPickList;

// The entry box of the forenames column (tbForeName). While the user types it filters the characters,
// re-cases the character just typed by the forename case rule, writes every change into the grid cell,
// keeps the pick list filled with the forenames matching the word being typed, shows the rest of the
// first match in grey after the caret, takes pick entry n on the digits of n, and copies the names of the
// row above one word per "0" (ditto). Tab and Enter commit (the grey completion included) and move on; the
// cell left gets its period; the names are checked against the forename list, which offers to learn the
// unknown ones.
//
// Its keys, commands and name check live in ForenameBoxKeys.cpp.
class ForenameBox : public ListServices::ForenameEntry, public ForenameBoxCommands, public EntryKeySink
{
public:
    // box: the window's tbForeName (not owned). pickList: the entries the lists fill (may be null).
    ForenameBox(Transcription& t, Forenames& forenames, EntryTextBox* box, PickList* pickList = nullptr);
    ~ForenameBox() override;

    // The main window's menus, drop-down placing and special-character table (not owned; may be null).
    void setWindow(CellEditorWindow* window) { m_window = window; }
    // The pick-list window, widened to its contents with the oversized drop-down (not owned; may be null).
    void setPickWindow(frmPickList* window) { m_pickWindow = window; }
    EntryTextBox* box() const { return m_box; }

    // ---- ForenameEntry ----
    ListServices::EntryBox& Box() override { return m_adapter; }
    void setColumn(int iCol) override { m_Column = iCol; }
    // Lays the box over the current cell with the cell's trimmed text, focused; lists the top names when
    // the cell is empty.
    void Show() override;
    void HideRtb() override;
    // The box text without the grey completion, never shorter than the caret position.
    QString RealText() const override;
    // Checks the forenames of a row: wildcards, the "?" rule and brackets, then each word against the
    // forename list, offering to add an unknown one. False when a check fails or the question is cancelled.
    bool ValidateforeName(int lRow) override;
    // On leaving the cell: the period of "Period after forenames" and the space of "Space after Forename
    // Period".
    void AddForeNamePeriod() override;

    // Puts a picked (Pasted false) or pasted name into the box and the cell: a name with a space replaces
    // the text, a single name the word being typed.
    void AddText(const QString& sText, bool Pasted = false);
    // Inserts a character at the caret (the special-character table).
    void SpecialChar(const QString& sChar);
    // Re-case the selection, or the whole real text without one.
    void InvertCase() override;
    void LowerCase() override;
    void ProperCase() override;
    void UpperCase() override;
    // Fills the column up (bUp) or down with the box's text; an empty box is refused with a message.
    void Fillit(bool bUp = false) override;
    // "Delete last word": cuts the real text after its last space.
    void DelWord() override;
    // "Clear current box": empties the box; the cell keeps its text until the box writes it next.
    void ClearBox() override;
    void RepositionBox();

    // ---- EntryKeySink ----
    void KeyDown(int& KeyCode, int Shift) override;
    void KeyPress(int& KeyAscii, int Shift) override;
    void Change() override;
    void MouseUp(Qt::MouseButton button) override;

    // Where the last RealText left the caret.
    int CaretPos() const { return m_iCaretPos; }

private:
    void PaintTyped(int n);
    void DittoWord();
    static QStringList SplitWords(const QString& sText, const QString& sDelims);
    void RefreshPick();
    void ShowGhost();
    QString WordAtCaret() const;
    void MatchLastWord();
    void CommitAndMove(int iDirection);
    static bool StartsWithLetter(const QString& sWord);
    // Sets the box text with events on, so that Change re-cases it, writes the cell and refreshes the list.
    void setTextWithEvents(const QString& text);
    void writeCell(const QString& text);
    void fitToText(const QString& text);
    void pickDigit(int& KeyAscii);
    int pickCount() const;
    QString pickText(int n) const;
    void makePickVisible();
    // Upper (0), lower (1) or inverted (2) case of the selection, or of the whole real text without one.
    void caseCommand(int kind);

    Transcription& m_t;
    Forenames& m_forenames;
    EntryTextBox* m_box;
    EntryBoxAdapter m_adapter;
    PickList* m_pickList;
    CellEditorWindow* m_window = nullptr;
    frmPickList* m_pickWindow = nullptr;

    int m_Column = 2;
    int m_lBoxRow = 0;
    int m_lCellIndex = 0;
    mutable int m_iCaretPos = 0;
    QString m_sFirstPick;
    QString m_sBeforePick;
    QString m_sPickDigits;
    // A period was just typed with "Space after Forename Period": the change handling adds the space.
    bool m_spaceAfterPeriod = false;
    // A row whose forenames Home has just checked, and their text: not asked about twice.
    int m_checkedRow = 0;
    QString m_checkedText;
};
