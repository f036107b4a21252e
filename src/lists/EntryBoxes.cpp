/*
 * Wires the forename box and the shared district box to the cell editor window and the pick list.
 * It owns the copy/paste window from the start and creates the special-character table on first
 * use. The PickListClient members read the column numbers from the global current column and from
 * Transcription, and they pass text to the boxes.
 */
#include "EntryBoxes.h"

#include "DataEntryGlobals.h"
#include "DistrictBox.h"
#include "Project.h"
#include "Transcription.h"
#include "frmChrPicker.h"
#include "frmCopyPaste.h"
#include "myRichTextbox.h"

EntryBoxes::EntryBoxes(Project& project, Transcription& t, Forenames& forenames, DistrictBox& districtBox,
                       PickList* pickList, myRichTextbox& cellEditor, EntryTextBox* tbForeName,
                       EntryTextBox* tbDistrict, CellEditorWindow* window, QWidget* owner)
    : m_project(project), m_t(t), m_districtBox(districtBox), m_cellEditor(cellEditor),
      m_forenameBox(t, forenames, tbForeName, pickList), m_owner(owner),
      m_copyPaste(std::make_unique<frmCopyPaste>(project, &t, owner)), m_tbDistrict(tbDistrict)
{
    m_forenameBox.setWindow(window);
    m_districtBox.setBox(tbDistrict, &t, pickList);
    m_districtBox.setWindow(window);
}

EntryBoxes::~EntryBoxes()
{
    // The district box is not owned and may outlive this object, so it is detached only if it
    // still holds this object's text box.
    if (m_districtBox.box() == m_tbDistrict)
        m_districtBox.setBox(nullptr, nullptr, nullptr);
}

void EntryBoxes::setPickWindow(frmPickList* window)
{
    m_forenameBox.setPickWindow(window);
    m_districtBox.setPickWindow(window);
    if (window)
        window->setClient(this);
}

frmChrPicker& EntryBoxes::chrPicker()
{
    if (!m_chrPicker)
        m_chrPicker = std::make_unique<frmChrPicker>(m_project, m_cellEditor.box(), &m_forenameBox, m_owner);
    return *m_chrPicker;
}

void EntryBoxes::ShowSpecialCharacters()
{
    chrPicker().Wakeup();
}

void EntryBoxes::ShowCopyPaste()
{
    const bool show = m_project.CopyPaste();
    m_copyPaste->setVisible(show);
    // Focus goes back to the entry box only when the window is shown.
    if (show)
        m_t.GiveFocusBack(); // typing goes on in the entry box
}

void EntryBoxes::PasteItem(int n)
{
    const QString text = m_copyPaste->GetItem(n);
    // The visible box is chosen in order: the cell editor first, then the district box, which is
    // checked for null because it can be detached, then the forename box.
    if (!m_cellEditor.box()->isHidden())
        m_cellEditor.AddText(text);
    else if (m_districtBox.box() && !m_districtBox.box()->isHidden())
        m_districtBox.AddText(text, true);
    else if (!m_forenameBox.box()->isHidden())
        m_forenameBox.AddText(text, true);
}

int EntryBoxes::CurrentColumn() const
{
    return iCurCol;
}

int EntryBoxes::ForenameColumn() const
{
    return m_t.colForename;
}

int EntryBoxes::DistrictColumn() const
{
    return m_t.colDistrict;
}

void EntryBoxes::DistrictAddText(const QString& text)
{
    // false marks the text as coming from the pick list, unlike PasteItem, which passes true for
    // pasted text.
    m_districtBox.AddText(text, false);
}

void EntryBoxes::ForenameAddText(const QString& text)
{
    m_forenameBox.AddText(text, false);
}

void EntryBoxes::GiveFocusBack()
{
    m_t.GiveFocusBack();
}
