#pragma once

#include "BoxCommands.h"
#include "EntryTextBox.h"
#include "ListServices.h"

#include <QChar>
#include <QString>
#include <memory>

class CellEditorWindow;
class Project;
class Districts;
class ListGridContext;
class PickList;
class Transcription;
class frmPickList;

// The district entry box (tbDistrict) and its rules. The rules need no window: the case rules for district
// names and volume codes, and the check of a grid row's district against the district list (with the offer
// to add an unknown one to the user's supplementary file). The window half, once a box is set, types into
// the district cell: it re-cases each character, refuses characters no district holds, keeps the pick list
// of matching districts and the grey rest of the first match, takes pick entry n on the digits of n and the
// row above on "0", and validates and moves on Tab and Enter. With "Show Volume in District column" the box
// and cell hold "name,code" (the code is also written to the volume cell); without it the name alone.
//
// Window half: DistrictBoxWindow.cpp; keys and the two clearing commands: DistrictBoxKeys.cpp.
class DistrictBox : public ListServices::DistrictEntry, public DistrictBoxCommands, public EntryKeySink
{
public:
    DistrictBox(Project& project, Districts& districts);
    ~DistrictBox() override;
    DistrictBox(const DistrictBox&) = delete;
    DistrictBox& operator=(const DistrictBox&) = delete;

    // The grid the box works over (not owned).
    void setGridContext(ListGridContext* context) { m_grid = context; }

    // ---- The window half (each not owned; set once at start-up) ----
    // The box, the batch grid owner and the pick-list entries; the box is driven once all three are set.
    void setBox(EntryTextBox* box, Transcription* t, PickList* pickList);
    // The main window's menus and drop-down placing, and the pick-list window (may be null).
    void setWindow(CellEditorWindow* window) { m_window = window; }
    void setPickWindow(frmPickList* window) { m_pickWindow = window; }
    EntryTextBox* box() const { return m_box; }

    // ---- DistrictEntry ----
    ListServices::EntryBox& Box() override { return *m_adapter; }
    void setColumn(int iCol) override { m_Column = iCol; }
    // Lays the box over the current cell with the cell's text, focused, pick list refreshed.
    void Show() override;
    void HideRtb() override;
    // The box text without the grey completion, never shorter than the caret position.
    QString RealText() const override;
    // Checks the row being edited before the cell is left (true when the box is hidden); proposes a changed
    // district to the recent lists.
    bool Validate() override;

    // Puts a picked (Pasted false) or pasted "name,code" into the box and the cells.
    void AddText(const QString& sText, bool Pasted = false);
    // Re-cases the real text and writes it to the box and cell (lCurRow, icol) and the code to the volume
    // cell.
    void CaseChange(int icol);
    // "Delete last word": empties the box, the current cell and the pick list.
    void DelWord() override;
    // "Clear current box": empties the box only.
    void ClearBox() override;
    void RepositionBox();

    // ---- EntryKeySink ----
    void KeyDown(int& KeyCode, int Shift) override;
    void KeyPress(int& KeyAscii, int Shift) override;
    void Change() override;
    void MouseUp(Qt::MouseButton button) override;

    // ---- Case rules ----
    // Splits "name,code" and returns the name and the code, each re-cased.
    void FormatDistrictName(const QString& sName, QString& FormattedName, QString& FormattedVol) const;
    // A volume code re-cased as a whole by the volume case option.
    QString CaseVolume(const QString& sCode) const;
    // The text with the district case rule applied to the character at position i (from 1).
    QString CaseDistrictChar(const QString& sText, int i) const;
    // True when position i of the text counts as part of a Roman-numeral volume code.
    bool InVolumePart(const QString& sText, int i) const;
    // One typed volume character re-cased by a case code ("U", "L" or "D").
    QChar CaseVolumeChar(QChar sChar, const QString& sCase) const;
    // The case of one character typed into the box, whose real text and caret (characters before it) are
    // given; returns the new character code.
    int CaseTypedChar(int KeyAscii, const QString& realText, int caret) const;

    // ---- Validation ----
    // Checks a row's district and volume code against the district list; true when it passes.
    bool ValidateDistrict(int aRow) override;

    static inline const QString InvalidDistrict = QStringLiteral("Invalid District");

private:
    ListGridContext& grid() const;

    // Writes a text into the box and cells; bSplit cuts it at its separator comma when the volume has a
    // column of its own (otherwise the text is a name and kept whole).
    void SplitToCells(const QString& sText, bool bSplit = true);
    void PaintTyped(int n);
    void ValidateAndMove(int iDirection);
    void RefreshPick();
    void ShowGhost();
    void pickDigit(int& KeyAscii);
    void tabOrEnter(int Shift);
    void setVolumeCell(int row, const QString& code);
    void fitToText(const QString& text);
    int pickCount() const;
    QString pickText(int n) const;

    Project& m_project;
    Districts& m_districts;
    ListGridContext* m_grid = nullptr;

    Transcription* m_t = nullptr;
    EntryTextBox* m_box = nullptr;
    std::unique_ptr<EntryBoxAdapter> m_adapter;
    PickList* m_pickList = nullptr;
    CellEditorWindow* m_window = nullptr;
    frmPickList* m_pickWindow = nullptr;

    int m_Column = 3;
    int m_lBoxRow = 0;
    int m_iCaretPos = 0;
    QString m_sFirstPick;
    bool m_bBoxChanged = false;
    int m_lCellIndex = 0;
    mutable QString m_sRealText;
    QString m_sPickDigits;
    bool m_bPicked = false;
    // A comma was just typed: without the volume in the district column it cuts the text there.
    bool m_commaTyped = false;
};
