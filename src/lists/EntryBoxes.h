#pragma once

#include "ForenameBox.h"
#include "frmPickList.h"

#include <QObject>
#include <memory>

class CellEditorWindow;
class DistrictBox;
class Forenames;
class Project;
class Transcription;
class frmChrPicker;
class frmCopyPaste;
class myRichTextbox;

// The forename and district boxes with the windows that serve them: the forename box, the district box's
// window half, the copy/paste list (created now, shown as "Show Copy/Paste Form" says) and the
// special-character table (created at its first use). The main window's key preview pastes copy/paste
// item n into the open box on Ctrl+1 to Ctrl+9 (PasteItem does the same); it is the pick list's client: a
// clicked entry goes into the forename or district box.
class EntryBoxes : public QObject, public PickListClient
{
    Q_OBJECT

public:
    // The boxes are the main window's (not owned); owner is the main window, which owns the two windows.
    EntryBoxes(Project& project, Transcription& t, Forenames& forenames, DistrictBox& districtBox,
               PickList* pickList, myRichTextbox& cellEditor, EntryTextBox* tbForeName,
               EntryTextBox* tbDistrict, CellEditorWindow* window, QWidget* owner);
    ~EntryBoxes() override;

    ForenameBox& forenameBox() { return m_forenameBox; }
    DistrictBox& districtBox() { return m_districtBox; }
    frmCopyPaste& copyPaste() { return *m_copyPaste; }
    // The special-character table, created at the first call.
    frmChrPicker& chrPicker();
    bool chrPickerLoaded() const { return m_chrPicker != nullptr; }
    // The pick-list window whose oversized drop-down the boxes widen (not owned; may be null).
    void setPickWindow(frmPickList* window);

    // F4 and "Show Special Character Table": frmChrPicker.Wakeup.
    void ShowSpecialCharacters();
    // Ctrl+n: copy/paste item n into the visible box (the cell editor, else the district box, else the
    // forename box, the last two as a pasted text).
    void PasteItem(int n);
    // Shows or hides the copy/paste window as "Show Copy/Paste Form" says.
    void ShowCopyPaste();

    // ---- PickListClient ----
    int CurrentColumn() const override;
    int ForenameColumn() const override;
    int DistrictColumn() const override;
    void DistrictAddText(const QString& text) override;
    void ForenameAddText(const QString& text) override;
    void GiveFocusBack() override;

private:
    Project& m_project;
    Transcription& m_t;
    DistrictBox& m_districtBox;
    myRichTextbox& m_cellEditor;
    ForenameBox m_forenameBox;
    QWidget* m_owner;
    std::unique_ptr<frmCopyPaste> m_copyPaste;
    std::unique_ptr<frmChrPicker> m_chrPicker;
    EntryTextBox* m_tbDistrict;
};
