#pragma once

#include "CellMovement.h"
#include "EntryTextBox.h"
#include "ListServices.h"

class Transcription;

// A plain box for the forenames and district columns until their own boxes exist: every change goes into
// the cell as typed, and Tab, Enter, Backspace in an empty box, the arrows, Home and the page keys move the
// cell as in the cell editor. No filter, re-casing, pick list or completion.
class PlainCellBox : public EntryKeySink
{
public:
    PlainCellBox(Transcription& t, EntryTextBox* box);
    ~PlainCellBox() override;

    EntryTextBox* box() const { return m_box; }
    ListServices::EntryBox& Box() { return m_adapter; }
    // Loads the current cell's text, lays the box over the cell, shows it and gives it the focus.
    void Show();
    void HideRtb() { m_box->hide(); }

    void KeyDown(int& KeyCode, int Shift) override;
    void KeyPress(int& KeyAscii, int Shift) override;
    void Change() override;

private:
    Transcription& m_t;
    EntryTextBox* m_box;
    EntryBoxAdapter m_adapter;
    CellMovement m_move;
};

// The entry (ListServices::ForenameEntry or DistrictEntry) of a column's box, on a plain box.
template <class Entry> class PlainEntry : public Entry
{
public:
    PlainEntry(Transcription& t, EntryTextBox* box) : m_plain(t, box) {}
    PlainCellBox& plain() { return m_plain; }

    ListServices::EntryBox& Box() override { return m_plain.Box(); }
    void setColumn(int) override {}
    void Show() override { m_plain.Show(); }
    void HideRtb() override { m_plain.HideRtb(); }
    QString RealText() const override { return m_plain.box()->Text(); }

private:
    PlainCellBox m_plain;
};

// The forenames column's box on a plain box: no name check.
class PlainForenameBox : public PlainEntry<ListServices::ForenameEntry>
{
public:
    using PlainEntry::PlainEntry;
    bool ValidateforeName(int) override { return true; }
    void AddForeNamePeriod() override {}
};

// The district column's box window on a plain box (the row check is the district rules').
class PlainDistrictBox : public PlainEntry<ListServices::DistrictEntry>
{
public:
    using PlainEntry::PlainEntry;
    bool Validate() override { return true; }
    bool ValidateDistrict(int) override { return true; }
};
