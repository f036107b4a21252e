// Entering data entry, and the fonts of the grid, the entry boxes and the pick list.

#include "QuilloApp.h"

#include "Change_Monitor.h"
#include "DataEntryGlobals.h"
#include "Districts.h"
#include "EntryTextBox.h"
#include "Form1.h"
#include "GridControl.h"
#include "Project.h"
#include "Screen.h"
#include "ShowStatus.h"
#include "Transcription.h"
#include "clsEvents.h"
#include "clsVorsel.h"
#include "clsWorkFile.h"
#include "frmPickList.h"

#include <QAction>
#include <QScrollBar>
#include <QTableView>
#include <QTreeWidget>

namespace {

// Unpacks a colour stored with red in the low byte, green in the next and blue in the third:
// 0x0000FF gives pure red. Bits above the third byte are dropped.
QColor fromBgr(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// Packs a colour the other way round from fromBgr: QColor(255, 0, 0) gives 0xFF. A stored colour
// therefore converts back to the same value.
int toBgr(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace

void QuilloApp::ShowInputForm()
{
    Project& p = *oProject;
    Transcription& t = *oTranscription;
    Form1& f = *MainWindow;
    GridControl& g = f.fgInput();

    f.setBatchOpen(true);
    // Paired with Hook() further down, so the window is moved, sized and filled between the two
    // calls.
    f.UnHook();
    f.move(::screen().twipsToPixelsX(p.Form1left()), ::screen().twipsToPixelsY(p.Form1Top()));
    // A stored width or height of zero or less keeps the window's current size in that direction.
    if (p.Form1Width() > 0)
        f.resize(::screen().twipsToPixelsX(p.Form1Width()), f.height());
    p.v9Setup();
    if (p.Form1Height() > 0) {
        f.resize(f.width(), ::screen().twipsToPixelsY(p.Form1Height()));
        // The grid is fitted only once the stored height has been applied, so it uses the final
        // window size.
        f.FitGridToForm();
    }
    if (g.Cols() > 1)
        t.SetColumnWidths();

    SetOptionMenus();
    SetFormCaption();
    t.CountRows();
    ShowStatus().ShowMsg(QString(), false, false, false, false);
    ShowStatus().ShowFile();
    ShowStatus().ShowDuration(false);

    {
        // While the guard lives, control events are off, so placing the cursor does not run the
        // cell-change handlers. They come back at the end of the block.
        const EventsOffGuard quiet(appEvents());
        g.setCol(1);
        // Data entry starts on row 2. A grid with two rows or fewer gets a row added first, so
        // setRow(2) has a row to go to.
        if (g.Rows() <= 2)
            t.AddRow();
        g.setRow(2);
        g.setTopRow(1);
        // The current cell and the entered cell both start at row 2, column 1.
        iCurCol = g.Col();
        lCurRow = g.Row();
        lEnteredRow = lCurRow;
        iEnteredCol = iCurCol;
    }

    oDistricts->ConvertFormat();
    // The floating pick list is placed only when it is not in drop-down mode. It is shown only
    // when the district or forename pick list is on.
    if (!p.DropDownPick())
        PositionPickList();
    SetPickListFont();
    PickListWindow->NewFontSize();
    if ((p.DistPick() || p.ForePick()) && !p.DropDownPick())
        PickListWindow->MakeVisible();
    t.UpdateScrollBar();
    if (p.ScanOn()) {
        for (const char* name : {"mnuShowHide", "mnuShowRuler"})
            if (QAction* item = MenuItem(QLatin1String(name)))
                item->setEnabled(true);
    }
    oWorkFile->SaveHeaderToWork();
    oWorkFile->SaveGridToWork();
    if (p.DropDownPick())
        p.setMovePick(true);

    f.ShowForm1();
    f.Hook();
    f.Set_TextBox();

    // The companion program: no row left yet, and the district and page of the first row.
    oVorsel->OldRow(clsVorsel::NoValue, clsVorsel::NoValue, clsVorsel::NoValue);
    // The district and page are read from the entered row only when both columns lie inside the
    // grid (1 to Cols()-1).
    if (t.colDistrict > 0 && t.colDistrict < g.Cols() && t.colPage > 0 && t.colPage < g.Cols())
        oVorsel->District(g.TextMatrix(lEnteredRow, t.colDistrict).trimmed(),
                          g.TextMatrix(lEnteredRow, t.colPage).trimmed());
    // 60000 ms, so the timer fires once a minute.
    f.eTime().start(60000);
    // RaiseError reads this flag to decide whether a "Save and Exit" exit counts as clean.
    m_inDataEntry = true;
}

void QuilloApp::SetInputFont()
{
    Project& p = *oProject;
    Form1& f = *MainWindow;
    QTableView* view = f.fgInput().widget();
    const QFont current = view->font();
    const QString name = p.fontname().isEmpty() ? current.family() : p.fontname();
    // A font size of zero keeps the view's size, rounded: a 9.5-point view gives 10. The entry
    // boxes below would then get 12.
    const int size = p.FontSize() == 0 ? qRound(current.pointSizeF()) : p.FontSize();

    QFont gridFont(name, size);
    gridFont.setBold(p.FontBold());
    gridFont.setItalic(p.FontItal());
    view->setFont(gridFont);
    QPalette pal = view->palette();
    pal.setColor(QPalette::Text, fromBgr(p.FontColour()));
    view->setPalette(pal);

    QFont boxFont = gridFont;
    boxFont.setPointSize(size + 2);
    for (EntryTextBox* box : {f.rtb1(), f.tbForeName(), f.tbDistrict()})
        box->setFont(boxFont);
    // The resolved name and size are written back, so an empty name or zero size in the project
    // becomes the font actually in use.
    p.Set_Font(name, size, p.FontBold(), p.FontItal(), p.FontColour());
}

void QuilloApp::SetPickListFont()
{
    Project& p = *oProject;
    QTreeWidget* lv = PickListWindow->lvPick();
    const QFont current = lv->font();
    const QString name = p.Pfontname().isEmpty() ? current.family() : p.Pfontname();
    const int size = p.PFontSize() == 0 ? qRound(current.pointSizeF()) : p.PFontSize();
    // A stored colour of 0 takes the list's current text colour, converted to the same byte order
    // as the stored value.
    const int colour = p.PFontColour() == 0 ? toBgr(lv->palette().color(QPalette::Text)) : p.PFontColour();
    const bool bold = p.PFontBold();
    const bool italic = p.PFontItal();
    // The resolved font is saved before the early return. When both pick lists are off, the
    // project is updated but the list widget keeps its old font.
    p.Set_PickFont(name, size, bold, italic, colour);
    if (!p.DistPick() && !p.ForePick())
        return;
    if (!p.DropDownPick()) {
        const Transcription& t = *oTranscription;
        // The floating list is shown when the cursor is in the forename or district column and
        // that column's pick list is on.
        if ((iCurCol == t.colForename && p.ForePick()) || (iCurCol == t.colDistrict && p.DistPick()))
            PickListWindow->MakeVisible();
    }
    QFont font(name, size);
    font.setBold(bold);
    font.setItalic(italic);
    lv->setFont(font);
    QPalette pal = lv->palette();
    pal.setColor(QPalette::Text, fromBgr(colour));
    lv->setPalette(pal);
}
