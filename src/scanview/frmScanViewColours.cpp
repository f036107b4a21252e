// Turning and recolouring the scan. A black-and-white (1-bit) picture can be shown with any ink and paper
// colours; the wanted turn and colours are settings, so the next scan opens the same way.
#include "frmScanView.h"

#include "ImageControl.h"
#include "Project.h"

#include <QApplication>

namespace {

const int kWhite = 0xFFFFFF;
const int kBlack = 0;
const int kYellow = 0x00FFFF; // BGR
const int kGreen = 0x00FF00;

class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

bool blackOrWhite(int colour)
{
    return colour == kBlack || colour == kWhite;
}

} // namespace

void frmScanView::doRotate(float lAmount)
{
    {
        BusyCursor busy;
        // Every turn starts from the picture as loaded (held in memory) and applies the running total.
        const int position = m_ImageX1->VScrollPos();
        lRevolve = lRevolve + lAmount;
        m_ImageX1->Rotate(static_cast<double>(lRevolve));
        m_ImageX1->setVScrollPos(position);
        m_project.setRotation(lRevolve);
        m_BackCol = kWhite;
        m_TextCol = kBlack;
        ApplyColours();
    }
    DiagBoxRefresh();
}

void frmScanView::ApplyColours()
{
    if (m_project.GreyScale())
        return;
    BusyCursor busy;
    if (m_project.ScanTextColour() == m_project.ScanBackColour()) {
        m_project.setScanBackColour(kWhite);
        m_project.setScanTextColour(kBlack);
    }
    const bool wasShown = !m_ImageX1->isHidden();
    m_ImageX1->hide();

    const int wantedInk = m_project.ScanTextColour();
    const int wantedPaper = m_project.ScanBackColour();
    // An ink equal to the paper now in the picture would merge with it: it goes through a colour of its own.
    int ink = wantedInk;
    int keptInk = -1;
    if (wantedInk == m_BackCol) {
        keptInk = wantedInk;
        ink = wantedPaper == kYellow ? kGreen : kYellow;
    }
    auto toEightBits = [this] {
        if (std::max(1, m_ImageX1->BitsPerPixel()) == 1)
            m_ImageX1->ColourDepth(8);
    };
    if (wantedInk >= 0 && wantedInk != m_TextCol) {
        toEightBits();
        m_ImageX1->ReplaceColour(m_TextCol, ink);
        m_TextCol = ink;
        m_project.setScanTextColour(ink);
    }
    if (wantedPaper >= 0 && wantedPaper != m_BackCol) {
        toEightBits();
        m_ImageX1->ReplaceColour(m_BackCol, wantedPaper);
        m_BackCol = wantedPaper;
        m_project.setScanBackColour(wantedPaper);
    }
    if (keptInk >= 0) {
        m_ImageX1->ReplaceColour(ink, keptInk);
        m_TextCol = keptInk;
        m_project.setScanTextColour(keptInk);
    }
    if (m_ImageX1->BitsPerPixel() != 1 && blackOrWhite(m_TextCol) && blackOrWhite(m_BackCol))
        m_ImageX1->ColourDepth(1);
    if (wasShown)
        m_ImageX1->show();
}
