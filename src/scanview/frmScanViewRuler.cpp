// The ruler of the scan viewer: the band over the picture, the ruler bar that positions it, and the moves by
// entry lines. A bar value is the picture's vertical scroll position plus the band's top within the picture
// area, in screen pixels of the zoomed page.
#include "frmScanView.h"

#include "CommonRoutines.h"
#include "ImageControl.h"
#include "Project.h"
#include "RulerSteps.h"
#include "ScanViewHost.h"
#include "ShowStatus.h"
#include "clsEvents.h"
#include "frmSetupRuler.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <cstdlib>

using RulerSteps::RoundEven;

namespace {

// Reported by RulerColour while no ruler is shown, in place of the band's own colour.
const int kBlue = 0xFF0000; // BGR

} // namespace

// Returns the ruler to hidden and not set up, and zeroes the remembered scroll, band and bar
// positions. Application events stay off for the whole body, so no handler reacts to these
// changes.
void frmScanView::ResetRuler()
{
    EventsOffGuard quiet(appEvents());
    m_mnucoltop->setVisible(false);
    m_mnuShowRuler->setText(QStringLiteral("Show Ruler"));
    m_ImageX1->setBandVisible(false);
    m_VScroll1->hide();
    m_lRulerShown = 0;
    m_bRulerSetUp = false;
    lLastScrollY = 0;
    lLastRulerTop = 0;
    lLastBarValue = 0;
}

// Toggles the ruler. Hiding clears the shown and set-up flags and hides the column-top item.
// Showing starts a new set-up: the menus go off, the main and header windows are hidden, and the
// page scrolls to its top. The band is placed at mid-height with the project's colour, depth and
// see-through setting, and the wizard opens unless one is already open.
void frmScanView::ShowHideRuler()
{
    if (m_lRulerShown != 0) {
        m_ImageX1->setBandVisible(false);
        m_VScroll1->hide();
        m_lRulerShown = 0;
        m_bRulerSetUp = false;
        m_mnucoltop->setVisible(false);
        m_mnuShowRuler->setText(QStringLiteral("Show Ruler"));
        return;
    }
    MenusForRuler(false);
    m_lRulerShown = 1;
    m_bRulerSetUp = false;
    m_host.HideForm1();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().compare(QLatin1String("frmHeader"), Qt::CaseInsensitive) == 0)
            w->hide();

    // With the picture at scroll 0, a bar value equals the band top, which SetupRulerBar relies on
    // when it sets the value to BandTop.
    m_ImageX1->setVScrollPos(0);
    // The bar value of the first entry line, which MoveRulerToLine(0) returns to.
    lRow1Vsc = m_project.RuleVScY1();
    lLastScrollY = m_ImageX1->VScrollPos();
    m_ImageX1->setHScrollPos(m_project.RuleScrollX1());

    m_ImageX1->setBandColour(m_project.RuleColour());
    // m_lRulerShown was set to 1 above; without it, RulerDepth would leave the band height alone.
    // The depth must also come before SetupRulerBar, because the bar's maximum subtracts the band
    // height.
    RulerDepth(m_project.RuleWidth());
    m_ImageX1->setBandTop(RoundEven(myHeight / 2.0));
    SetupRulerBar();
    // This mid-height top becomes the band's home, which RulerBarUp and RulerBarDown pass on when
    // they split a step between band and picture.
    lRulerHome = m_ImageX1->BandTop();
    SeeThru(m_project.RuleSeeThru());
    m_ImageX1->setBandVisible(true);
    m_mnuShowRuler->setText(QStringLiteral("Hide Ruler"));

    // Only one wizard at a time; DoneRulerSetup and CancelRuler clear m_setup again.
    if (!m_setup) {
        m_setup = new frmSetupRuler(*this);
        m_setup->show();
        m_setup->raise();
        // Enter and Escape work the wizard from the start, not the viewer whose menu opened it.
        m_setup->activateWindow();
    }
}

// Turns off the zoom menu (both the menu and its action), Show Ruler and Show/Hide while the
// wizard runs, and turns them back on when it finishes or is cancelled.
void frmScanView::MenusForRuler(bool enabled)
{
    m_mnuZoom->setEnabled(enabled);
    m_mnuZoom->menuAction()->setEnabled(enabled);
    m_mnuShowRuler->setEnabled(enabled);
    m_mnuShowHide->setEnabled(enabled);
}

// Places the ruler bar at full height over the picture's right edge, 20 twips in from it. Its
// range runs from 0 to the largest picture scroll plus the view height less the band height, so
// every value matches a place the band can reach on the page. Example: lMaxScrollY 1000, myHeight
// 600 and band 20 give a maximum of 1580.
void frmScanView::SetupRulerBar()
{
    // BarChanged ignores changes while events are off, so the setValue below moves neither band
    // nor picture.
    EventsOffGuard quiet(appEvents());
    const int barWidth = ScrollBarWidthPixels();
    m_VScroll1->setGeometry(m_ImageX1->x() + m_ImageX1->width() - barWidth - fTwipsToPixels(20, 0),
                            m_ImageX1->y(), barWidth, m_ImageX1->height());
    m_VScroll1->raise();
    m_VScroll1->setMinimum(0);
    m_VScroll1->setMaximum(std::max(0, lMaxScrollY + myHeight - m_ImageX1->BandHeight()));
    m_VScroll1->setValue(m_ImageX1->BandTop());
    // The first BarChanged measures its step from this baseline.
    lLastBarValue = m_VScroll1->value();
    m_ImageX1->setVScrollPos(0);
    m_VScroll1->show();
    DiagBoxRefresh();
}

// Records the baseline that the next BarChanged measures from: the picture scroll and, while the
// band shows, its top in vertical twips and the bar value.
void frmScanView::RememberTrack()
{
    lLastScrollY = m_ImageX1->VScrollPos();
    if (m_ImageX1->BandVisible()) {
        lLastRulerTop = fPixelsToTwips(m_ImageX1->BandTop(), 1);
        lLastBarValue = m_VScroll1->value();
    }
    DiagBoxRefresh();
}

// The height in pixels is always computed, but it is only applied while the ruler is shown.
void frmScanView::RulerDepth(int iWidthMM)
{
    const int pixels = MmToPixels(iWidthMM);
    if (m_lRulerShown > 0)
        m_ImageX1->setBandHeight(pixels);
}

int frmScanView::RulerColour() const
{
    return m_lRulerShown > 0 ? m_ImageX1->BandColour() : kBlue;
}

void frmScanView::setRulerColour(int lNewColour)
{
    if (m_lRulerShown > 0)
        m_ImageX1->setBandColour(lNewColour);
}

// The setting is also kept in RulerSeeThru and the project while the ruler is hidden, so
// ShowHideRuler can apply it next time.
void frmScanView::SeeThru(bool bSeeThru)
{
    RulerSeeThru = bSeeThru;
    if (m_lRulerShown > 0)
        m_ImageX1->setBandSeeThru(bSeeThru);
    m_project.setRuleSeeThru(bSeeThru);
}

void frmScanView::MoveRulerToLine(int iRow, int /*iCurrentRow*/, bool bSetup)
{
    if (!bSetup && (!m_bRulerSetUp || m_lRulerShown < 1))
        return;
    // A gap below 1, as before any measure, falls back to the project's stored jump distance.
    if (dblGapY < 1)
        dblGapY = m_project.RuleJumpDistance();
    QScrollBar* bar = m_VScroll1;
    if (iRow == 0) {
        // For example, a home of 2000 on a bar with maximum 1580 goes to 100; on a bar with
        // maximum 60 it goes to 60.
        int v = lRow1Vsc;
        // A home beyond the end of the bar: a place near the top that the bar can hold.
        if (v > bar->maximum())
            v = std::min(100, bar->maximum());
        bar->setValue(v);
        return;
    }
    // Summed in 64 bits, so the value plus a large row-times-gap cannot wrap before the range
    // checks.
    const long long wanted = static_cast<long long>(bar->value()) + RoundEven(iRow * dblGapY);
    if (wanted > bar->maximum()) {
        if (bar->value() != bar->maximum()) {
            bar->setValue(bar->maximum());
            ShowStatus().ShowMsg(QStringLiteral("You need to move the ruler"), false, true, false, true);
        }
    } else if (wanted < bar->minimum()) {
        if (bar->value() != bar->minimum()) {
            bar->setValue(bar->minimum());
            ShowStatus().ShowMsg(QStringLiteral("You need to move the ruler"), false, true, false, true);
        }
    } else {
        bar->setValue(static_cast<int>(wanted));
    }
}

void frmScanView::MoveRuler1Line(bool bUp)
{
    MoveRulerToLine(bUp ? -1 : 1, 0, false);
}

// Returns the ruler to the first entry line, then hands focus back to the host.
void frmScanView::ColTop()
{
    MoveRulerToLine(0, 0, false);
    m_host.GiveFocusBack();
}

// Sets the picture scroll and, if the bar shows, its value. Events are off only around the bar, so
// BarChanged does not turn the new value into a band move. Both positions then become the
// remembered baseline.
void frmScanView::ScrollYNoEvent(double lNewY, double lVsc)
{
    m_ImageX1->setVScrollPos(RoundEven(lNewY));
    if (!m_VScroll1->isHidden()) {
        EventsOffGuard quiet(appEvents());
        m_VScroll1->setValue(RoundEven(lVsc));
    }
    lLastScrollY = RoundEven(lNewY);
    RememberTrack();
}

// Turns a bar move into band and picture moves, by its distance from the last remembered value.
// Example: last 300 and new 325 run RulerBarDown(25). RememberTrack then makes 325 the new
// baseline.
void frmScanView::BarChanged(int value)
{
    if (appEvents().NoEvents() || m_VScroll1->isHidden())
        return;
    const int step = std::abs(value - lLastBarValue);
    if (value < lLastBarValue)
        RulerBarUp(step);
    else
        RulerBarDown(step);
    DiagBoxRefresh();
    RememberTrack();
}

// At scroll 0 the picture cannot go further up, so the band takes the whole step. Otherwise
// RulerSteps splits the step using the band top, its home and the scroll, and the picture part is
// taken off the scroll.
void frmScanView::RulerBarUp(int step)
{
    const int position = m_ImageX1->VScrollPos();
    if (position == 0) {
        MoveBandUp(step);
        return;
    }
    const RulerSteps::Split split = RulerSteps::SplitStepUp(step, m_ImageX1->BandTop(), lRulerHome, position);
    lBandPart = split.bandPart;
    lImagePart = split.imagePart;
    if (lBandPart > 0)
        MoveBandUp(lBandPart);
    if (lImagePart > 0)
        m_ImageX1->setVScrollPos(position - lImagePart);
}

// At the largest scroll the picture cannot go further down, so the band takes the whole step.
// Otherwise RulerSteps splits the step, and the picture part is added to the scroll.
void frmScanView::RulerBarDown(int step)
{
    const int position = m_ImageX1->VScrollPos();
    if (position >= lMaxScrollY) {
        MoveBandDown(step);
        return;
    }
    const RulerSteps::Split split =
        RulerSteps::SplitStepDown(step, m_ImageX1->BandTop(), lRulerHome, position, lMaxScrollY);
    lBandPart = split.bandPart;
    lImagePart = split.imagePart;
    if (lBandPart > 0)
        MoveBandDown(lBandPart);
    if (lImagePart > 0)
        m_ImageX1->setVScrollPos(position + lImagePart);
}

// Stops at the top edge: a move that would reach 0 or beyond sets the top to 0 and beeps.
void frmScanView::MoveBandUp(int step)
{
    const int top = m_ImageX1->BandTop() - step;
    if (top > 0) {
        m_ImageX1->setBandTop(top);
    } else {
        m_ImageX1->setBandTop(0);
        BeepIfOn();
    }
}

// A move that would take the top past myHeight is refused whole, with a beep; the band never moves
// part of the way.
void frmScanView::MoveBandDown(int step)
{
    if (m_ImageX1->BandTop() + step > myHeight) {
        BeepIfOn();
        return;
    }
    m_ImageX1->setBandTop(m_ImageX1->BandTop() + step);
}

void frmScanView::DoneRulerSetup(double lx1, double lVScY1, double sGapY)
{
    if (m_setup) {
        frmSetupRuler* setup = m_setup;
        m_setup = nullptr;
        setup->Unload();
    }
    lLastScrollY = m_ImageX1->VScrollPos();
    RememberTrack();
    m_project.setRuleScrollX1(RoundEven(lx1));
    m_project.setRuleVScY1(RoundEven(lVScY1));
    m_mnucoltop->setVisible(true);
    lRow1Vsc = RoundEven(lVScY1);
    dblGapY = sGapY;
    m_bRulerSetUp = true;
    // This move only runs because m_bRulerSetUp was set just above.
    MoveRulerToLine(0, 0, false);
    // The entry lines from the first data row (grid row 2) to the row being edited; special rows are not
    // lines on the page.
    const int row = m_host.CurrentGridRow();
    if (row > 2) {
        const int lines =
            RulerSteps::EntryLinesBetween(2, row, [this](int r) { return m_host.IsSpecialRow(r); });
        if (lines != 0)
            MoveRulerToLine(lines, 1, false);
    }
    m_host.ShowForm1();
    MenusForRuler(true);
    DiagBoxRefresh();
    m_host.GiveFocusBack();
}

// Clean-up after a cancelled wizard: menus come back, the band and bar are hidden, and the ruler
// counts as not shown. m_setup is only dropped, because the wizard calls this on its way to
// closing itself.
void frmScanView::CancelRuler()
{
    MenusForRuler(true);
    m_ImageX1->setBandVisible(false);
    m_VScroll1->hide();
    lLastRulerTop = 0;
    m_mnuShowRuler->setText(QStringLiteral("Show Ruler"));
    m_lRulerShown = 0;
    m_setup = nullptr;
}
