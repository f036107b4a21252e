// The diagnostics box of the scan viewer: the window's, the picture's and the ruler's numbers over the
// picture, shown and hidden with Alt+D.
#include "frmScanView.h"

#include "CommonRoutines.h"
#include "ImageControl.h"
#include "Screen.h"

#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>

namespace {

// Two decimals: 1.25 shows as "1.25" and 40 as "40.00".
QString fixed2(double v)
{
    return QString::number(v, 'f', 2);
}

// Up to 15 significant digits with trailing zeros dropped, so 15.0 shows as "15".
QString general(double v)
{
    return QString::number(v, 'g', 15);
}

} // namespace

void frmScanView::DiagBoxRefresh()
{
    // Nothing is worked out while the box is hidden; ToggleDiagnostics refreshes it once it shows.
    if (m_DiagFrame->isHidden())
        return;
    m_DiagFrame->raise();
    // Placed in the image control's coordinates, since the frame is its child: 50 twips down and
    // left of the scroll bar's width plus 50 twips from the right edge.
    m_DiagFrame->move(m_ImageX1->width() - m_DiagFrame->width() - ScrollBarWidthPixels() -
                          fTwipsToPixels(50, 0),
                      fTwipsToPixels(50, 1));

    const Screen& s = ::screen();
    // Used to turn the scroll positions, which are in pixels, into twips; the second argument of
    // tw is 0 across and 1 down.
    const double tppY = s.twipsPerPixelY();
    const double tppX = s.twipsPerPixelX();
    const QRect win = geometry();
    const ImageControl& ix = *m_ImageX1;
    const double z = ix.Zoom();
    const auto tw = [](int px, int vertical) { return QString::number(fPixelsToTwips(px, vertical)); };
    const QString sp = QStringLiteral(" ");

    QStringList lines;
    // The zoomed picture size is rounded to whole pixels; the ruler's top is shown in twips and
    // pixels, and the "Track" line gives the last picture position, ruler top and bar value.
    lines << QStringLiteral("Diagnostics -")
          << QStringLiteral("Screen Height/Width    : ") + QString::number(s.heightTwips()) + sp +
                 QString::number(s.widthTwips())
          << QStringLiteral("-- TwipsPerPixel Y/X   : ") + general(tppY) + sp + general(tppX)
          << QStringLiteral("Scanview Height/Width  : ") + tw(win.height(), 1) + sp + tw(win.width(), 0)
          << QStringLiteral("-- Top/Left            : ") + tw(win.y(), 1) + sp + tw(win.x(), 0)
          << QStringLiteral("Imagex1 Height/Width   : ") + tw(ix.height(), 1) + sp + tw(ix.width(), 0)
          << QStringLiteral("-- Top/Left            : ") + tw(ix.y(), 1) + sp + tw(ix.x(), 0)
          << QStringLiteral("-- ScrollY/X (pixels)  : ") + QString::number(ix.VScrollPos()) + sp +
                 QString::number(ix.HScrollPos())
          << QStringLiteral("--           (twips)   : ") + general(ix.VScrollPos() * tppY) + sp +
                 general(ix.HScrollPos() * tppX)
          << QStringLiteral("Image Height/Width     : ") + QString::number(ix.ImageHeight()) + sp +
                 QString::number(ix.ImageWidth())
          << QStringLiteral("-- modified by zoom    : ") + QString::number(ix.ImageHeight() * z, 'f', 0) +
                 sp + QString::number(ix.ImageWidth() * z, 'f', 0)
          << QStringLiteral("Image Zoom / Rotation  : ") + fixed2(z) + sp + fixed2(ix.RotationValue())
          << QStringLiteral("Gap                    : ") + fixed2(dblGapY)
          << QStringLiteral("Ypos / Row1Vsc         : ") + fixed2(lLastScrollY) + sp + fixed2(lRow1Vsc)
          << QStringLiteral("Scale100               : ") + fixed2(sngScale100)
          << QStringLiteral("Scroll Max (Image/Vsc) : ") + QString::number(lMaxScrollY) + sp +
                 QString::number(m_VScroll1->maximum())
          << QStringLiteral("Vscroll (pixels)       : ") + QString::number(m_VScroll1->value())
          << QStringLiteral("myHeight               : ") + QString::number(myHeight)
          << QStringLiteral("Ruler Pos(twips/Pixels): ") + tw(ix.BandTop(), 1) + sp +
                 QString::number(ix.BandTop())
          << QStringLiteral("Track Image/Ruler/Vsc  : ") + QString::number(lLastScrollY) + sp +
                 QString::number(lLastRulerTop) + sp + QString::number(lLastBarValue)
          << QStringLiteral("Ruler Home             : ") + QString::number(lRulerHome)
          << QStringLiteral("Press ALT and D keys to hide");
    // One text joined with line breaks; the monospace font keeps the colons in line.
    m_DiagBox->setText(lines.join(QLatin1Char('\n')));
}
