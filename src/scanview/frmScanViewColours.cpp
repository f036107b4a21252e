// Turning and recolouring the scan. A black-and-white (1-bit) picture can be shown with any ink and paper
// colours; the wanted turn and colours are settings, so the next scan opens the same way.
#include "frmScanView.h"

#include "CommonRoutines.h"
#include "ImageControl.h"
#include "ImageOps.h"
#include "Project.h"
#include "Prompter.h"

#include <QApplication>
#include <optional>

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

void frmScanView::PictureTooLarge(const QString& what)
{
    const qint64 mib = 1024 * 1024;
    AppMsgBox(QStringLiteral("This picture is too large to %1: the result would need %2 MB of memory, more than "
                             "the %3 MB allowed.\r\nThe picture is left as it was.")
                  .arg(what)
                  .arg((m_ImageX1->RefusedBytes() + mib - 1) / mib)
                  .arg(ImageOps::AllocationLimitMiB),
              Prompter::Exclamation, AppTitle);
}

void frmScanView::doRotate(float lAmount)
{
    // Every turn starts from the picture as loaded (held in memory) and applies the running total.
    const float total = lRevolve + lAmount;
    bool turned = false;
    {
        BusyCursor busy;
        const int position = m_ImageX1->VScrollPos();
        turned = m_ImageX1->Rotate(static_cast<double>(total));
        if (turned) {
            lRevolve = total;
            m_ImageX1->setVScrollPos(position);
            m_project.setRotation(lRevolve);
            m_BackCol = kWhite;
            m_TextCol = kBlack;
        }
    }
    if (!turned) {
        PictureTooLarge(QStringLiteral("turn it by %1 degrees").arg(static_cast<double>(total), 0, 'g', 7));
        return;
    }
    ApplyColours();
    DiagBoxRefresh();
}

bool frmScanView::ApplyColours()
{
    if (m_project.GreyScale())
        return true;
    std::optional<BusyCursor> busy(std::in_place);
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
    // Only the step to 8 bits makes a larger picture; it comes before any colour changes, so a refusal
    // leaves the picture and its colours as they were.
    const bool inkChanges = wantedInk >= 0 && wantedInk != m_TextCol;
    const bool paperChanges = wantedPaper >= 0 && wantedPaper != m_BackCol;
    if ((inkChanges || paperChanges) && std::max(1, m_ImageX1->BitsPerPixel()) == 1 &&
        !m_ImageX1->ColourDepth(8)) {
        if (wasShown)
            m_ImageX1->show();
        busy.reset();
        PictureTooLarge(QStringLiteral("change its colours"));
        return false;
    }
    if (inkChanges) {
        m_ImageX1->ReplaceColour(m_TextCol, ink);
        m_TextCol = ink;
        m_project.setScanTextColour(ink);
    }
    if (paperChanges) {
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
    return true;
}
