#include "frmCopyPaste.h"

#include "KeepOnScreen.h"

#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "Project.h"
#include "Prompter.h"
#include "Screen.h"
#include "Transcription.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>

namespace {

constexpr int kItems = 9;

// The number, the full stop and the space before an item's text.
QString lineOf(int n, const QString& text)
{
    return QString::number(n) + QStringLiteral(". ") + text;
}

} // namespace

frmCopyPaste::frmCopyPaste(Project& project, Transcription* t, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_project(project), m_t(t),
      m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("frmCopyPaste"));
    setWindowTitle(Caption);
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_ShowWithoutActivating); // showing it leaves the keyboard with the entry box
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFocusPolicy(Qt::NoFocus); // a click edits a line; the keyboard stays with the entry box
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { List1_Click(); });

    // The window's load: designed at 2160 x 1890 twips; the list as wide as the screen, so that it always
    // fills the window's width.
    const Screen& s = ::screen();
    resize(s.twipsToPixelsX(2160), s.twipsToPixelsY(HeightTwips));
    FillList(project.PasteList());
    m_list->setGeometry(0, 0, s.widthPixels(), s.twipsToPixelsY(ListHeightTwips));
    // The nine lines fit the list's height without a scroll bar.
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setUniformItemSizes(true);
    QFont small = m_list->font();
    small.setPixelSize(qMax(8, (m_list->height() - 2 * m_list->frameWidth()) / kItems - 3));
    m_list->setFont(small);
    if (project.PasteX() >= 0) {
        m_placed = true;
        // A place stored above the top of the screen would leave the title bar out of reach.
        move(s.twipsToPixelsX(project.PasteX()), qMax(0, s.twipsToPixelsY(project.PasteY())));
        resize(s.twipsToPixelsX(project.PasteW()), height());
    }
    holdHeight();
}

void frmCopyPaste::holdHeight()
{
    const int h = ::screen().twipsToPixelsY(HeightTwips);
    setMinimumHeight(h);
    setMaximumHeight(h);
}

void frmCopyPaste::FillList(const QString& text)
{
    const QStringList parts = SplitQuoted(text, QLatin1Char(','));
    m_list->clear();
    for (int n = 1; n <= kItems; ++n)
        m_list->addItem(lineOf(n, n - 1 < parts.size() ? parts.at(n - 1) : QString()));
}

QString frmCopyPaste::GetList() const
{
    QStringList quoted;
    for (int i = 0; i < m_list->count(); ++i) {
        QString line = m_list->item(i)->text();
        line.remove(QLatin1Char('"'));
        quoted << QLatin1Char('"') + line.mid(3) + QLatin1Char('"');
    }
    return quoted.join(QLatin1Char(','));
}

QString frmCopyPaste::GetItem(int iItem) const
{
    if (iItem < 1 || iItem > kItems || iItem > m_list->count())
        return QString();
    return m_list->item(iItem - 1)->text().mid(3);
}

void frmCopyPaste::List1_Click()
{
    const int index = m_list->currentRow();
    if (index >= 0) {
        const int n = index + 1;
        QString answer = GetItem(n);
        const QString prompt =
            QStringLiteral("Enter the new text for item #") + QString::number(n) + QLatin1Char('\n') +
            QStringLiteral("You can paste this text anywhere on the input form") + QLatin1Char('\n') +
            QStringLiteral("by pressing the Ctrl key and number ") + QString::number(n);
        const bool ok = prompter().inputBox(prompt, AppTitle, answer, HelpTopic);
        if (ok) {
            if (answer.contains(QLatin1Char('"'))) {
                answer.remove(QLatin1Char('"'));
                AppMsgBox(QStringLiteral("Double-Quote removed from string"), Prompter::Information);
            }
            m_list->item(index)->setText(lineOf(n, answer));
            if (m_t)
                m_t->changeMonitor().Changed();
        }
    }
    if (m_t)
        m_t->GiveFocusBack();
}

// A window that has never been placed (no stored place, never shown) keeps the stored values, so that it
// is placed afresh next time rather than at the screen's corner.
double frmCopyPaste::Left() const
{
    return m_placed ? ::screen().pixelsToTwipsX(x()) : m_project.PasteX();
}

double frmCopyPaste::Top() const
{
    return m_placed ? ::screen().pixelsToTwipsY(y()) : m_project.PasteY();
}

double frmCopyPaste::Width() const
{
    return m_placed ? ::screen().pixelsToTwipsX(width()) : m_project.PasteW();
}

void frmCopyPaste::placeBesideOwner()
{
    auto* owner = qobject_cast<QMainWindow*>(parentWidget());
    if (!owner)
        return;
    const int screenWidth = ::screen().widthPixels();
    const QRect frame = owner->frameGeometry();
    if (frame.right() + 1 + width() <= screenWidth) {
        // Level with the owner's top, but never above the screen, where its title bar could not be taken.
        move(frame.right() + 1, qMax(0, frame.top()));
        return;
    }
    // No room beside it: over the window's right edge, but never over its menus.
    const int menusBottom = owner->geometry().top() + (owner->menuBar() ? owner->menuBar()->height() : 0);
    move(qMax(0, screenWidth - width()), menusBottom + 1);
}

void frmCopyPaste::setVisible(bool visible)
{
    if (visible && isHidden()) {
        if (!m_placed) {
            m_placed = true;
            placeBesideOwner();
        }
        KeepFramePosition(*this);
    }
    QWidget::setVisible(visible);
}

void frmCopyPaste::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!isMaximized())
        holdHeight();
}

void frmCopyPaste::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized)) {
        // A maximised window is put back to its normal state at once.
        setWindowState(windowState() & ~Qt::WindowMaximized);
    }
}

void frmCopyPaste::closeEvent(QCloseEvent* event)
{
    // The window has no close button; the program hides it or unloads it at the end.
    event->accept();
}
