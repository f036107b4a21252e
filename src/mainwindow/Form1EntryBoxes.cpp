// What the main window hands to and answers for the forename and district boxes' windows: the
// special-character table, and the copy/paste list's place and texts for the settings.

#include "Form1.h"

#include "DistrictBox.h"
#include "EntryBoxes.h"
#include "ListServicesAdapter.h"
#include "Project.h"
#include "frmCopyPaste.h"

// The boxes are built over the window's shared project, grid text and edit controls. Form1 and the
// list adapter keep raw pointers to them and to the district box, so the returned object and
// districtBox must stay alive while those are used.
std::unique_ptr<EntryBoxes> Form1::CreateEntryBoxes(Forenames& forenames, DistrictBox& districtBox,
                                                    frmPickList* pickList, ListServicesAdapter& lists)
{
    auto boxes = std::make_unique<EntryBoxes>(m_project, m_t, forenames, districtBox, pickList, m_entryBox,
                                              m_tbForeName, m_tbDistrict, this, this);
    boxes->setPickWindow(pickList);
    setEntryBoxes(boxes.get());
    setForenameCommands(&boxes->forenameBox());
    setDistrictCommands(&districtBox);
    lists.setGeneralBox(&m_entryBox);
    lists.setForenameBox(&boxes->forenameBox());
    lists.setDistrictWindow(&districtBox);
    return boxes;
}

// Does nothing when no boxes exist yet or when menus are not usable.
void Form1::ShowSpecialCharacters()
{
    if (m_entryBoxes && !CantUseMenues())
        m_entryBoxes->ShowSpecialCharacters();
}

// The copy/paste list exists exactly when entry boxes exist; the getters below give an empty list
// or 0 without them, and hide/show do nothing.
bool Form1::HasCopyPaste() const
{
    return m_entryBoxes != nullptr;
}

QString Form1::CopyPasteList() const
{
    return m_entryBoxes ? m_entryBoxes->copyPaste().GetList() : QString();
}

double Form1::CopyPasteLeft() const
{
    return m_entryBoxes ? m_entryBoxes->copyPaste().Left() : 0;
}

double Form1::CopyPasteTop() const
{
    return m_entryBoxes ? m_entryBoxes->copyPaste().Top() : 0;
}

double Form1::CopyPasteWidth() const
{
    return m_entryBoxes ? m_entryBoxes->copyPaste().Width() : 0;
}

void Form1::hideCopyPaste()
{
    if (m_entryBoxes)
        m_entryBoxes->copyPaste().hide();
}

void Form1::showCopyPaste()
{
    if (m_entryBoxes)
        m_entryBoxes->ShowCopyPaste();
}
