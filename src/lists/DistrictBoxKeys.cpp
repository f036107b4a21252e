// The district box's keys and its two clearing commands.

#include "DistrictBox.h"

#include "CellMovement.h"
#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "Districts.h"
#include "EntryBoxCommon.h"
#include "GridControl.h"
#include "KeyAdapter.h"
#include "PickList.h"
#include "Project.h"
#include "Transcription.h"
#include "clsEvents.h"

namespace {

int textLength(const QString& s)
{
    return static_cast<int>(s.size());
}

} // namespace

void DistrictBox::KeyDown(int& KeyCode, int Shift)
{
    GridControl& g = m_t->grid();
    // A letter or space empties the volume cell quietly and leaves KeyCode as it is, so the
    // character is still typed.
    if ((KeyCode >= 'A' && KeyCode <= 'Z') || KeyCode == KeyStroke::VkSpace) {
        const EventsOffGuard quiet(appEvents());
        setVolumeCell(lCurRow, QString());
        return;
    }
    switch (KeyCode) {
    // Backspace always empties the volume cell, but acts further only with the caret at 0 and no
    // selection. There, an empty entry moves back as Shift+Tab does, and a non-empty one is wiped
    // whole.
    case KeyStroke::VkBack: {
        {
            const EventsOffGuard quiet(appEvents());
            setVolumeCell(lCurRow, QString());
        }
        if (m_box->SelStart() != 0 || m_box->SelLength() != 0)
            break;
        KeyCode = 0;
        if (RealText().isEmpty()) {
            {
                const EventsOffGuard quiet(appEvents());
                g.setTextMatrix(lCurRow, iCurCol, QString());
            }
            ValidateAndMove(1);
        } else {
            m_box->setText(QString()); // events on: Change empties the cells and the pick list
            m_sRealText.clear();
            const EventsOffGuard quiet(appEvents());
            g.setTextMatrix(lCurRow, iCurCol, QString());
        }
        break;
    }
    case KeyStroke::VkTab:
    case KeyStroke::VkReturn:
        KeyCode = 0;
        tabOrEnter(Shift);
        break;
    case KeyStroke::VkPrior:
    case KeyStroke::VkNext:
        // The page move without placing the box again: the cell-entry step places it when the row changes.
        CellMovement(*m_t).ScrollPage(KeyCode == KeyStroke::VkPrior);
        KeyCode = 0;
        break;
    case KeyStroke::VkHome:
        KeyCode = 0;
        // Column 1 is reached only when the row passes the check. The box is hidden before the
        // column changes.
        if (Validate()) {
            m_box->hide();
            g.setCol(1);
        }
        break;
    case KeyStroke::VkUp: {
        CellMovement move(*m_t);
        EntryKeys::Up(KeyCode, Shift, move, true);
        break;
    }
    // Both keys are refused in the district box with a beep.
    case KeyStroke::VkInsert:
    case KeyStroke::VkF4:
        KeyCode = 0;
        BeepIfOn();
        break;
    case KeyStroke::VkF9:
        EntryKeys::F9(
            KeyCode, Shift, [this] { DelWord(); }, [this] { ClearBox(); });
        break;
    case KeyStroke::VkLeft: {
        // Shift+Left is swallowed. Plain Left leaves the cell only from caret 0 with no selection;
        // it steps over colAad when bDeath and IgnoreAaD are set, and never goes below column 1.
        if (Shift != 0) {
            KeyCode = 0;
            break;
        }
        if (m_box->SelStart() != 0 || m_box->SelLength() != 0)
            break;
        KeyCode = 0;
        int to = g.Col() - 1;
        if (m_project.bDeath() && to == m_t->colAad && m_project.IgnoreAaD())
            --to;
        if (to >= 1)
            g.setCol(to);
        break;
    }
    case KeyStroke::VkRight: {
        if (Shift != 0) {
            KeyCode = 0;
            break;
        }
        const int caret = m_box->SelStart();
        if (m_box->ghostStart() >= 0 && caret >= m_box->ghostStart() && m_box->SelLength() == 0) {
            // One character of the completion becomes typed text, written to the cells through Change.
            KeyCode = 0;
            {
                const EventsOffGuard quiet(appEvents());
                m_box->setSelStart(caret + 1);
            }
            Change();
            break;
        }
        // At the end of the text, the caret moves one column right, except from the last column:
        // with Cols() 8, column 7 stays.
        if (caret >= textLength(m_box->Text()) && m_box->SelLength() == 0) {
            KeyCode = 0;
            if (g.Col() + 1 < g.Cols())
                g.setCol(g.Col() + 1);
        }
        break;
    }
    case KeyStroke::VkDown:
        KeyCode = 0;
        // Shift+Down is swallowed without a move; plain Down validates and then moves with
        // direction 4.
        if (Shift == 0)
            ValidateAndMove(4);
        break;
    default:
        break;
    }
}

void DistrictBox::tabOrEnter(int Shift)
{
    GridControl& g = m_t->grid();
    // An empty box on row 3 or later copies the previous row's district. With the volume in the
    // district column, the whole text goes to the district cell. Otherwise the name goes there and
    // the code goes to the volume cell, cut to three characters when colDistNum is above 0.
    if (m_box->Text().isEmpty()) {
        if (m_lBoxRow > 2) {
            const EventsOffGuard quiet(appEvents());
            m_t->changeMonitor().Changed();
            const QString s = m_t->GetPreviousName(m_lBoxRow);
            if (m_project.VolInDist()) {
                SplitToCells(s);
            } else {
                QString name, code;
                int format = 0;
                m_districts.SplitDistrict(s, name, code, format);
                g.setTextMatrix(m_lBoxRow, m_t->colDistrict, name);
                setVolumeCell(m_lBoxRow, m_t->colDistNum > 0 ? code.left(3) : code);
            }
            // The box is reloaded from the cell, so the box, the cell and m_sRealText agree.
            m_box->setText(g.TextMatrix(m_lBoxRow, m_t->colDistrict));
            m_sRealText = m_box->Text();
        }
    } else if (m_t->changeMonitor().CellChanged()) {
        // This call is made for its side effect: it brings m_sRealText up to date for the wildcard
        // test below.
        RealText();
        const QString boxText = m_box->Text();
        const bool atEnd = m_box->SelStart() >= textLength(boxText);
        {
            // The completion shown becomes part of the entry; a name without the volume stays whole.
            const EventsOffGuard quiet(appEvents());
            SplitToCells(boxText, false);
        }
        // Without the volume in the district column, the code comes from the volume cell, so the
        // split sees name and code together.
        const QString c =
            m_project.VolInDist() ? boxText : boxText + QLatin1Char(',') + m_t->GetVolumeCode(m_lBoxRow);
        QString name, code;
        int format = 0;
        m_districts.SplitDistrict(c, name, code, format);
        // With the caret at the end and both parts present, the entry stands. Otherwise pick 1
        // replaces it, unless the name is "?", a wildcard was typed or the list is empty. With
        // AutoTab, AddText has already moved on.
        if (atEnd && !name.isEmpty() && !code.isEmpty()) {
            // Typed in full: the entry stands as typed.
        } else if (name.trimmed() != QLatin1String("?") && Transcription::WildPosition(m_sRealText) == 0 &&
                   pickCount() > 0) {
            m_bPicked = true;
            AddText(pickText(1), false);
            if (m_project.AutoTab())
                return;
        }
    }
    // Shift+Tab or Shift+Enter moves with direction 1; anything else moves with direction 2.
    ValidateAndMove(Shift == KeyStroke::ShiftMask ? 1 : 2);
}

void DistrictBox::DelWord()
{
    {
        // These writes are quiet so that setText does not run Change. Focus is restored after
        // events are back on.
        const EventsOffGuard quiet(appEvents());
        m_t->changeMonitor().Changed();
        m_box->setText(QString());
        m_t->grid().setTextMatrix(lCurRow, iCurCol, QString());
        m_sFirstPick.clear();
        m_sRealText.clear();
        m_box->setSelStart(0);
        if (m_project.DistPick() && m_pickList)
            m_pickList->PickClear();
    }
    m_box->setFocus(Qt::OtherFocusReason);
}

void DistrictBox::ClearBox()
{
    // Unlike DelWord, this leaves the grid cell and the pick list as they are.
    const EventsOffGuard quiet(appEvents());
    m_box->setText(QString());
    m_sFirstPick.clear();
    m_sRealText.clear();
    m_bPicked = false;
    m_box->setSelStart(0);
    m_t->changeMonitor().Changed();
}
