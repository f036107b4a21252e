#pragma once

// The Edit menu's text commands on the forename and district boxes (Uppercase, Fill Up, Delete last
// word...). The boxes implement them; the main window calls them for the box of the column being edited.
class ForenameBoxCommands
{
public:
    virtual ~ForenameBoxCommands() = default;
    // Change the case of the selection, or of the whole typed text when nothing is selected.
    virtual void UpperCase() = 0;
    virtual void LowerCase() = 0;
    virtual void InvertCase() = 0;
    // Re-cases the whole typed text by the forename case rule.
    virtual void ProperCase() = 0;
    // Empties the box, caret at the start.
    virtual void ClearBox() = 0;
    // Cuts the typed text after its last blank.
    virtual void DelWord() = 0;
    // Fills the column up (bUp) or down with the typed text.
    virtual void Fillit(bool bUp) = 0;
};

class DistrictBoxCommands
{
public:
    virtual ~DistrictBoxCommands() = default;
    // Empties the box and records a change.
    virtual void ClearBox() = 0;
    // Empties the box and the cell being edited.
    virtual void DelWord() = 0;
};
