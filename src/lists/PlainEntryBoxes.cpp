/*
 * Drives an EntryTextBox as a bare cell editor, registering itself as the box's key sink for its
 * lifetime. Show copies the grid's current cell into the box under an events-off guard. Change
 * copies each edit back into the cell and tells the change monitor. KeyDown turns navigation keys
 * into CellMovement calls.
 */
#include "PlainEntryBoxes.h"

#include "Change_Monitor.h"
#include "DataEntryGlobals.h"
#include "EntryBoxCommon.h"
#include "GridControl.h"
#include "KeyAdapter.h"
#include "MainWindowServices.h"
#include "Transcription.h"
#include "clsEvents.h"

namespace {
constexpr int kFocusBackColour = 0xFFFFC0;
}

PlainCellBox::PlainCellBox(Transcription& t, EntryTextBox* box)
    : m_t(t), m_box(box), m_adapter(box), m_move(t)
{
    // The box calls back into this object from now on, and the destructor unregisters it so the
    // box never calls a destroyed sink.
    m_box->setSink(this);
}

PlainCellBox::~PlainCellBox()
{
    m_box->setSink(nullptr);
}

void PlainCellBox::Show()
{
    const GridControl& g = m_t.grid();
    {
        // With events off, loading the text does not come back through Change and rewrite the cell
        // with its own value.
        const EventsOffGuard quiet(appEvents());
        m_box->setText(g.Text());
        m_box->placeOverCell(g.CellRectPixels(g.Row(), g.Col()));
        m_box->raise();
        m_box->show();
        m_box->setBackColor(kFocusBackColour);
        m_box->setSelStart(static_cast<int>(m_box->Text().size()));
    }
    // Focus is given only while the main form is visible.
    if (m_t.Frm().Visible())
        m_box->setFocus(Qt::OtherFocusReason);
}

void PlainCellBox::Change()
{
    // Changes made while events are suppressed, such as the load in Show, are not written back.
    if (appEvents().NoEvents())
        return;
    {
        const EventsOffGuard quiet(appEvents());
        m_t.grid().setTextMatrix(lCurRow, iCurCol, m_box->Text());
    }
    m_t.changeMonitor().Changed();
}

void PlainCellBox::KeyPress(int& KeyAscii, int)
{
    // Tab and Enter have already moved the cell in KeyDown; zeroing the character keeps them out
    // of the text.
    if (KeyAscii == KeyStroke::VkTab || KeyAscii == KeyStroke::VkReturn)
        KeyAscii = 0;
}

void PlainCellBox::KeyDown(int& KeyCode, int Shift)
{
    const int length = static_cast<int>(m_box->Text().size());
    switch (KeyCode) {
    case KeyStroke::VkTab:
    case KeyStroke::VkReturn:
        KeyCode = 0;
        if (Shift != 0)
            m_move.Decr_Cell();
        else
            m_move.Incr_Cell(m_box->Text());
        break;
    case KeyStroke::VkBack:
        // Backspace moves back a cell only when the box is empty with no selection; otherwise it
        // edits as usual.
        if (m_box->SelStart() == 0 && m_box->SelLength() == 0 && length == 0) {
            KeyCode = 0;
            m_move.BackspaceMove();
        }
        break;
    case KeyStroke::VkRight:
        if (EntryKeys::RightAtEnd(KeyCode, Shift, *m_box))
            m_move.Incr_Cell(m_box->Text(), true);
        break;
    case KeyStroke::VkDown:
        // Down is always swallowed; only the unshifted key moves down.
        KeyCode = 0;
        if (Shift == 0)
            m_move.Down();
        break;
    default:
        EntryKeys::CellEditorKey(KeyCode, Shift, *m_box, m_move);
        break;
    }
}
