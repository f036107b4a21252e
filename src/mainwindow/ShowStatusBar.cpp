/*
 * Builds the six status-bar labels and writes the project's batch state into them. Panel 1 holds
 * the message: plain text, or a painted picture for errors, warnings and comments. Panel 2 holds
 * the batch name and page, panel 3 free text, panel 4 the minutes, panel 5 the Random marker and
 * panel 6 the save code page. Pictures come from DrawPanel and are set through showPicture. The
 * minute count grows only through TimerTick or ShowDuration(true).
 */
#include "ShowStatusBar.h"

#include "CommonRoutines.h"
#include "Project.h"
#include "Screen.h"
#include "clsEvents.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QStatusBar>

namespace {

// Source prefix of the file panel by source type (1 fiche, 2 film, 3 scan).
const QString SourcePrefixes[] = {QString(), QStringLiteral("Fiche "), QStringLiteral("Film "),
                                  QStringLiteral("Scan ")};

// Space kept above and below the text inside a panel, in pixels.
constexpr int PanelPadding = 2;

} // namespace

QColor ColourFromBGR(int bgr)
{
    // Example: ErrorBack 0xFF gives red 255, green 0 and blue 0, so pure red; CommentBack 0xFFFF00
    // gives red 0 with green and blue at 255.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

ShowStatusBar::ShowStatusBar(QStatusBar* bar, const Project& project, clsEvents* events)
    : m_bar(bar), m_project(project), m_events(events)
{
    // Inside height: one line of the bar's font plus PanelPadding pixels above and below, the same
    // height DrawPanel paints.
    const int inside = QFontMetrics(m_bar->font()).height() + 2 * PanelPadding;
    // Panel 1 goes into the stretching area. Panels 2 to 6 are permanent widgets, placed in order
    // on the right.
    for (int i = 0; i < 6; ++i) {
        auto* panel = new QLabel(m_bar);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        // A fixed height keeps a painted message from growing the bar, and a small minimum width keeps a
        // long text from widening the window: the panel cuts it off instead.
        panel->setFixedHeight(inside + 2 * panel->frameWidth());
        panel->setMinimumWidth(1);
        m_panels[i] = panel;
        if (i == 0)
            m_bar->addWidget(panel, 1);
        else
            m_bar->addPermanentWidget(panel);
    }
    m_panels[4]->setAlignment(Qt::AlignCenter);
    // The message panel keeps room for a finding such as this one while the other panels give way.
    m_panels[0]->setMinimumWidth(
        QFontMetrics(m_bar->font()).horizontalAdvance(QStringLiteral("Unusual CharacterXX")));
}

QLabel* ShowStatusBar::Panel(int index) const
{
    // The index is 1-based; anything outside 1..6 gives null.
    return index >= 1 && index <= 6 ? m_panels[index - 1] : nullptr;
}

void ShowStatusBar::ShowDuration(bool bIncrement)
{
    if (bIncrement)
        ++m_minutes;
    // The panel is rewritten even when bIncrement is false, so the current count can be shown
    // without adding a minute.
    m_panels[3]->setText(QStringLiteral("Duration: ") + QString::number(m_minutes) + QStringLiteral(" mins"));
}

void ShowStatusBar::ShowMsg(const QString& sMsg, bool vError, bool vWarning, bool vComment, bool vBeep)
{
    m_msgText = sMsg;
    // The first true flag wins: error before warning before comment. With no flag set the message
    // is plain, and a plain message never beeps.
    m_kind = vError ? Error : vWarning ? Warning : vComment ? Comment : Plain;
    if (m_kind == Plain) {
        // clear first removes any picture left by an earlier coloured message.
        m_panels[0]->clear();
        m_panels[0]->setText(sMsg);
        return;
    }
    const int fore = m_kind == Error ? ErrorFore : m_kind == Warning ? WarningFore : CommentFore;
    const int back = m_kind == Error ? ErrorBack : m_kind == Warning ? WarningBack : CommentBack;
    showPicture(m_panels[0], DrawPanel(sMsg, ColourFromBGR(fore), ColourFromBGR(back), false));
    if (vBeep)
        BeepIfOn();
}

void ShowStatusBar::ShowPanel3(const QString& sMsg)
{
    m_panels[2]->setText(sMsg);
}

void ShowStatusBar::ShowCodepage()
{
    QString text = QStringLiteral("Saving as ") + m_project.SaveAsCodePage();
    // When the original code page is chosen, the input code page is added after "=".
    if (m_project.SaveAsCodePage() == Project::ConstantOrig)
        text += QLatin1Char('=') + m_project.InputCodePage();
    m_panels[5]->setText(text);
}

void ShowStatusBar::ShowFile()
{
    // With no Random marker an empty block is still painted, which replaces an earlier "Random".
    const QColor face = m_bar->palette().color(QPalette::Button);
    const QString marker = m_project.RandomFile() ? RandomText : QString();
    showPicture(m_panels[4], DrawPanel(marker, ColourFromBGR(RandomFore), face, true));

    const int source = m_project.SourceType();
    // A source type outside 1..3 gives no prefix, and the array's entry 0 is never used.
    const QString prefix = source >= 1 && source <= 3 ? SourcePrefixes[source] : QString();
    m_panels[1]->setText(prefix + m_project.BuildBatchName() + QStringLiteral("  Page ") +
                         m_project.LastPageString() + QStringLiteral("  "));
}

void ShowStatusBar::TimerTick()
{
    // TimerTick counts a minute only while events are not suppressed, read from the given events
    // object or else the application's.
    const clsEvents& events = m_events ? *m_events : appEvents();
    if (!events.NoEvents())
        ShowDuration(true);
}

QPixmap ShowStatusBar::DrawPanel(const QString& text, const QColor& fore, const QColor& back,
                                 bool centred) const
{
    const QFont font = m_bar->font();
    const QFontMetrics metrics(font);
    const int height = metrics.height() + 2 * PanelPadding;
    // The width is the text plus "XX" in the bar's font, plus 25 twips converted to screen pixels.
    const int width = metrics.horizontalAdvance(text + QStringLiteral("XX")) + screen().twipsToPixelsX(25);
    QPixmap picture(qMax(width, 1), height);
    picture.fill(back);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(fore);
    const int top = (height - metrics.height()) / 2;
    // When centred, half of the spare width is put on the left; otherwise the text starts at the
    // left edge.
    const int left = centred ? (width - metrics.horizontalAdvance(text)) / 2 : 0;
    // Text is drawn on its baseline, hence the top offset plus the font's ascent.
    painter.drawText(left, top + metrics.ascent(), QLatin1Char(' ') + text);
    return picture;
}

void ShowStatusBar::showPicture(QLabel* panel, const QPixmap& picture)
{
    // clear first drops any text or picture set before.
    panel->clear();
    panel->setPixmap(picture);
}
