#include "frmSetupRuler.h"

#include "CommonRoutines.h"
#include "ImageControl.h"
#include "KeepOnScreen.h"
#include "Project.h"
#include "RulerSteps.h"
#include "ScanViewHost.h"
#include "frmScanView.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>

#include <algorithm>

namespace {

// Fills the window and the label while instructions show; the retry and thanks colours below
// replace only the label's colour.
const int kInstructionColour = 0x80C0FF; // BGR
const int kRetryColour = 0xC0FFFF;
const int kThanksColour = 0x93FDC0;

// Reads the low byte as red, the next as green and the third as blue; any higher bits are dropped.
QColor fromBgr(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// Label text: every line ended by CR LF unless the last is marked to stand alone.
QString lines(const QStringList& list, bool lastEnded)
{
    QString text;
    for (int i = 0; i < list.size(); ++i) {
        text += list[i];
        // With lastEnded false the text has no closing break; for example, three lines give two CR
        // LF pairs.
        if (i + 1 < list.size() || lastEnded)
            text += QStringLiteral("\r\n");
    }
    return text;
}

// Sets both the Window and Button roles, so the same call colours the dialog, the label or a
// button face. Autofill makes the widget paint that background.
void paint(QWidget* w, int bgr)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, fromBgr(bgr));
    pal.setColor(QPalette::Button, fromBgr(bgr));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

} // namespace

// A non-modal tool window parented to the viewer, kept on top, with only a title bar. Its controls
// are laid out in twips converted to pixels, and it opens on step 1.
frmSetupRuler::frmSetupRuler(frmScanView& viewer)
    : QDialog(&viewer, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_viewer(viewer)
{
    setObjectName(QStringLiteral("frmSetupRuler"));
    // Every close deletes the object, so the viewer must drop its pointer, as DoneRulerSetup and
    // CancelRuler do.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Align Ruler"));
    setFixedSize(fTwipsToPixels(5220, 0), fTwipsToPixels(2550, 1));
    paint(this, kInstructionColour);

    m_Label1 = new QLabel(this);
    m_Label1->setObjectName(QStringLiteral("Label1"));
    m_Label1->setAlignment(Qt::AlignCenter);
    m_Label1->setWordWrap(true);
    m_Label1->setGeometry(fTwipsToPixels(105, 0), fTwipsToPixels(135, 1), fTwipsToPixels(5025, 0),
                          fTwipsToPixels(1665, 1));
    paint(m_Label1, kInstructionColour);

    m_cmdOk = new QPushButton(QStringLiteral("Ok"), this);
    m_cmdOk->setObjectName(QStringLiteral("cmdOk"));
    m_cmdOk->setGeometry(fTwipsToPixels(300, 0), fTwipsToPixels(2040, 1), fTwipsToPixels(1530, 0),
                         fTwipsToPixels(405, 1));
    // Ok is the default button, so Enter presses it; Cancel is never auto-default, so focus on it
    // does not take Enter away from Ok.
    m_cmdOk->setDefault(true);
    m_cmdOk->setAutoDefault(true);
    paint(m_cmdOk, 0x80FF80);
    connect(m_cmdOk, &QPushButton::clicked, this, &frmSetupRuler::cmdOk_Click);

    m_cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setGeometry(fTwipsToPixels(3720, 0), fTwipsToPixels(2055, 1), fTwipsToPixels(855, 0),
                             fTwipsToPixels(405, 1));
    m_cmdCancel->setAutoDefault(false);
    paint(m_cmdCancel, 0x8080FF);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmSetupRuler::cmdCancel_Click);

    bCancel = false;
    iStep = 1;
    DoSetup();
    m_cmdOk->setFocus();

    // Centred on the viewer, once the first text has given the window its height.
    const QRect owner = viewer.frameGeometry();
    move(owner.center() - rect().center());
    KeepOnScreen(*this);
}

frmSetupRuler::~frmSetupRuler() = default;

void frmSetupRuler::setLabelColour(int bgr)
{
    paint(m_Label1, bgr);
}

// Advances one step and puts the label back to the instruction colour. After a failed measure,
// bRestart sends the wizard to step 1 instead: from step 4 the press goes to 1, not 5.
void frmSetupRuler::cmdOk_Click()
{
    ++iStep;
    setLabelColour(kInstructionColour);
    if (bRestart) {
        iStep = 1;
        bRestart = false;
    }
    DoSetup();
}

// Step 99 matches no case, so DoSetup shows no new text and only runs its cancel branch.
void frmSetupRuler::cmdCancel_Click()
{
    bCancel = true;
    iStep = 99;
    DoSetup();
}

// Escape reaches reject; here it takes the same path as Cancel rather than only hiding the dialog.
void frmSetupRuler::reject()
{
    cmdCancel_Click();
}

void frmSetupRuler::DoSetup()
{
    switch (iStep) {
    case 1:
        Step1Intro();
        break;
    case 2:
        Step2FirstLine();
        break;
    case 3:
        Step3TenthLine();
        break;
    case 4:
        Step4Measure();
        break;
    case 5: {
        // The window is hidden and m_unloading is set first, so neither the Unload the viewer
        // calls nor the close below is taken for a cancel.
        hide();
        m_unloading = true;
        m_viewer.DoneRulerSetup(dblScrollX1, dblVsc1, dblGap);
        close();
        return;
    }
    default:
        break;
    }
    // Each new text is fitted here; step 5 has already returned, since its window has closed.
    FitText();
    if (m_cmdOk)
        m_cmdOk->setFocus();
    if (bCancel) {
        m_unloading = true;
        m_viewer.CancelRuler();
        close();
    }
}

void frmSetupRuler::FitText()
{
    // The window keeps its design size while the text fits the label; a longer text (the instructions of
    // the first two steps wrap to more lines than the label holds) makes the label, and the window below
    // it, taller, so that no line is cut off.
    const int designLabel = fTwipsToPixels(1665, 1);
    // Example: a label designed 111 pixels high whose text needs 140 gives an extra 29, which
    // lowers both buttons and grows the window by 29. Text that fits gives 0.
    const int extra = std::max(0, m_Label1->heightForWidth(m_Label1->width()) - designLabel);
    m_Label1->resize(m_Label1->width(), designLabel + extra);
    m_cmdOk->move(m_cmdOk->x(), fTwipsToPixels(2040, 1) + extra);
    m_cmdCancel->move(m_cmdCancel->x(), fTwipsToPixels(2055, 1) + extra);
    setFixedSize(width(), fTwipsToPixels(2550, 1) + extra);
}

void frmSetupRuler::Step1Intro()
{
    m_Label1->setText(lines(
        {QStringLiteral("A line has been placed across the centre of the scanview."),
         QStringLiteral("The line is fixed but the scan will move behind it using the scroll-bars."),
         QStringLiteral("The line is initially Blue but you can change its colour,"),
         QStringLiteral("its height, and make it translucent using "
                        "Image Tools on the View menu after this set-up sequence."),
         QStringLiteral("See the Quillo Help File (Scan Tools) for alternative ways to use the ruler.")},
        true));
}

void frmSetupRuler::Step2FirstLine()
{
    m_viewer.MoveRulerToLine(0, 0, true);
    m_Label1->setText(lines(
        {QStringLiteral("Move the Scan Image using the scroll bars so that the line is immediately below the "
                        "first entry in column 1 of the scan"),
         QStringLiteral("Then click Ok below."),
         QStringLiteral(
             "NOTE: In this setup you absolutely MUST use a block of 10 consecutive entries. If the "
             "1st 10 are not consecutive"),
         QStringLiteral("for example there are blank lines, or single surname lines within them then use a "
                        "different 10. Where these"),
         QStringLiteral("10 lines are located is less important than them being consecutive.")},
        false));
}

void frmSetupRuler::Step3TenthLine()
{
    dblScrollX1 = m_viewer.imageControl()->HScrollPos();
    dblVsc1 = m_viewer.rulerBar()->value();
    m_viewer.MoveRulerToLine(9, 1, true);
    m_Label1->setText(
        lines({QStringLiteral("Move the Image so that the line is immediately below the 10th entry."),
               QStringLiteral("Then click Ok below.")},
              false));
}

void frmSetupRuler::Step4Measure()
{
    dblVsc10 = m_viewer.rulerBar()->value();
    dblGap = (dblVsc10 - dblVsc1) / 9.0;
    if (dblGap < 0.1) {
        StepRetry();
        return;
    }
    Project& project = m_viewer.project();
    project.setRuleJumpDistance(dblGap);
    project.setRuleVScY1(RulerSteps::RoundEven(dblVsc1));
    setLabelColour(kThanksColour);
    m_Label1->setText(
        lines({QStringLiteral("Thank You."),
               QStringLiteral("When this window closes you may need to scroll the image"),
               QStringLiteral("so that the line is below the line you are transcribing."),
               QStringLiteral("Note that you can make fine adjustments to the position"),
               QStringLiteral("of the line image using the shift key with the up or down arrow.")},
              false));
}

// Marks the restart, so the next Ok goes back to step 1 rather than on to step 5.
void frmSetupRuler::StepRetry()
{
    bRestart = true;
    setLabelColour(kRetryColour);
    m_Label1->setText(lines({QStringLiteral("The ruler distance is less than the minimum."),
                             QStringLiteral("This suggests that it was in the incorrect position"),
                             QStringLiteral("for one or both of those setups."),
                             QStringLiteral("Please click Ok to try the setup again."),
                             QStringLiteral("If you click Cancel the ruler will not be shown.")},
                            false));
}

// m_unloading tells closeEvent that this close is not a cancel.
void frmSetupRuler::Unload()
{
    m_unloading = true;
    close();
}

void frmSetupRuler::closeEvent(QCloseEvent* event)
{
    // Any close before the end is a cancel, so the viewer's menus come back.
    if (!m_unloading) {
        // Step 99 and bCancel put the window in the same state as after Cancel.
        m_unloading = true;
        bCancel = true;
        iStep = 99;
        m_viewer.CancelRuler();
    }
    // Off the screen before the main window comes back, which shows again the windows still on it.
    hide();
    m_viewer.host().ShowForm1();
    event->accept();
}
