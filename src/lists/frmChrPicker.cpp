#include "frmChrPicker.h"

#include "EntryTextBox.h"
#include "ForenameBox.h"
#include "Project.h"
#include "Screen.h"
#include "clsEvents.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <cmath>

namespace {

// The design: the window 2415 x 2490 twips, box 0 at 120, 120 sized 225 x 330, Times New Roman 9.75.
constexpr int kDesignWidthTwips = 2415;
constexpr int kDesignHeightTwips = 2490;
constexpr int kBox0Left = 120, kBox0Top = 120, kBox0Width = 225, kBox0Height = 330;
constexpr double kDesignFont = 9.75;
// Seven rows of ten give boxes 0 to 69; box 70 is the extra, hidden box.
constexpr int kRows = 7;
constexpr int kColumns = 10;
// Only boxes 0 to 63 get characters; boxes 64 to 69 are disabled from the start.
constexpr int kCodes = 64; // 192 to 255
// The preview: 300 x 520 twips, 21.75 points, white on blue.
constexpr int kBigWidth = 300, kBigHeight = 520;

} // namespace

// The preview is a frameless tool-tip window parented to the table, so it is destroyed with it but
// floats on its own.
frmChrPicker::frmChrPicker(Project& project, EntryTextBox* rtb1, ForenameBox* forenames, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_project(project), m_rtb1(rtb1), m_forenames(forenames),
      m_big(new QWidget(this, Qt::ToolTip | Qt::FramelessWindowHint)), m_lbBig(new QLabel(m_big))
{
    const Screen& s = ::screen();
    setObjectName(QStringLiteral("frmChrPicker"));
    setWindowTitle(Caption);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    setFont(QFont(QStringLiteral("Times New Roman"), 10));
    resize(s.twipsToPixelsX(kDesignWidthTwips), s.twipsToPixelsY(kDesignHeightTwips));

    // The preview window, loaded hidden.
    m_big->setObjectName(QStringLiteral("frmBigChr"));
    m_big->setCursor(Qt::ArrowCursor);
    m_lbBig->setObjectName(QStringLiteral("lbBig"));
    m_lbBig->setTextFormat(Qt::PlainText); // an ampersand shows as itself
    m_lbBig->setAlignment(Qt::AlignCenter);
    m_lbBig->setAutoFillBackground(true);
    QPalette blue = m_lbBig->palette();
    blue.setColor(QPalette::Window, Qt::blue);
    blue.setColor(QPalette::WindowText, Qt::white);
    m_lbBig->setPalette(blue);
    m_lbBig->setFont(QFont(QStringLiteral("Times New Roman"), 22));
    m_lbBig->setGeometry(0, 0, s.twipsToPixelsX(kBigWidth), s.twipsToPixelsY(kBigHeight));
    m_big->hide();

    for (int i = 0; i < BoxCount; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("tbChr%1").arg(i));
        box->setAlignment(Qt::AlignCenter);
        box->setMaxLength(1);
        box->setReadOnly(true);
        box->setCursor(Qt::ArrowCursor);
        box->setToolTip(QStringLiteral("Double click to insert this character"));
        box->setFocusPolicy(Qt::ClickFocus);
        box->setEnabled(i < kCodes);
        box->installEventFilter(this);
        m_boxes.append(box);
    }
    m_boxes[BoxCount - 1]->hide();

    m_designWidth = width();
    m_designHeight = height();
    m_lastWidth = m_designWidth;
    m_left = m_left0 = s.twipsToPixelsX(kBox0Left);
    m_top = m_top0 = s.twipsToPixelsY(kBox0Top);
    m_width = m_width0 = s.twipsToPixelsX(kBox0Width);
    m_height = m_height0 = s.twipsToPixelsY(kBox0Height);
    m_font = m_designFont = kDesignFont;

    // A stored size is applied with control events off, so resizeEvent returns before scaling or
    // saving; the boxes are then scaled once here from the design size.
    if (project.CPHeight() > 0) {
        {
            const EventsOffGuard quiet(appEvents());
            resize(s.twipsToPixelsX(project.CPWidth()), s.twipsToPixelsY(project.CPHeight()));
        }
        ScaleBoxes();
    }
    LayoutBoxes();

    // In Windows-1252 the codes 192 to 255 are the Latin-1 characters of the same values.
    m_boxes[0]->clear();
    for (int code = FirstCode; code < FirstCode + kCodes; ++code) {
        QLineEdit* box = m_boxes[code - FirstCode];
        // A code the project marks unused leaves its box empty and disabled, so double clicks and
        // previews ignore it.
        if (project.IsCharUsed(code)) {
            box->setText(QString(QChar(char16_t(code))));
        } else {
            box->clear();
            box->setEnabled(false);
        }
    }
}

frmChrPicker::~frmChrPicker() = default;

void frmChrPicker::Wakeup()
{
    const EventsOffGuard quiet(appEvents());
    show();
    raise();
    activateWindow();
}

// Setting m_unloading first is what lets closeEvent accept the close instead of only hiding the
// table.
void frmChrPicker::Unload()
{
    m_unloading = true;
    m_big->hide();
    close();
}

// Boxes are laid edge to edge from box 0's scaled place: box i sits at row i / 10, column i % 10,
// so box 23 is in row 2, column 3. The font never goes below 1 point.
void frmChrPicker::LayoutBoxes()
{
    QFont f = font();
    f.setPointSizeF(qMax(1.0, m_font));
    const int w = int(std::lround(m_width));
    const int h = int(std::lround(m_height));
    int top = int(std::lround(m_top));
    for (int row = 0; row < kRows; ++row) {
        int left = int(std::lround(m_left));
        for (int c = 0; c < kColumns; ++c) {
            const int i = row * kColumns + c;
            m_boxes[i]->setFont(f);
            m_boxes[i]->setGeometry(left, top, w, h);
            left += w;
        }
        top += h;
    }
    // Box 70 sits below the last row, hidden.
    m_boxes[BoxCount - 1]->setGeometry(int(std::lround(m_left)), top, w, h);
}

void frmChrPicker::ScaleBoxes()
{
    const EventsOffGuard quiet(appEvents());
    const double w = width();
    const double h = height();
    // A zero size would divide by zero in the factor, so nothing changes.
    if (w <= 0 || h <= 0 || m_lastWidth <= 0)
        return;
    const double factor = ((m_designWidth / w) + (m_designHeight / h)) / 2;
    const double ratio = w / m_lastWidth;
    m_left *= ratio;
    m_top *= ratio;
    m_width *= ratio;
    m_height *= ratio;
    if (factor > 0)
        m_font = m_designFont / factor;
    LayoutBoxes();
    // The next resize is measured against this width, so repeated resizes compound without
    // drifting from the window.
    m_lastWidth = w;
}

void frmChrPicker::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Resizes made while events are suppressed are neither scaled nor saved.
    if (appEvents().NoEvents())
        return;
    ScaleBoxes();
    const Screen& s = ::screen();
    // The size is saved in twips and the font in points, the units the constructor reads back.
    m_project.setCPHeight(s.pixelsToTwipsY(height()));
    m_project.setCPWidth(s.pixelsToTwipsX(width()));
    m_project.setCPSize(float(m_font));
}

void frmChrPicker::tbChr_DblClick(int i)
{
    QLineEdit* source = m_boxes.value(i);
    if (!source || !source->isEnabled() || source->text().isEmpty())
        return;
    const QString c = source->text();
    // The visible cell editor takes precedence over a visible forename box.
    if (m_rtb1 && !m_rtb1->isHidden()) {
        const QString text = m_rtb1->Text();
        const int caret = m_rtb1->SelStart();
        // Set with events on: the cell editor's change handling writes the cell.
        m_rtb1->setText(text.left(caret) + c + text.mid(caret));
        m_rtb1->setFocus(Qt::OtherFocusReason);
        m_rtb1->setSelStart(static_cast<int>(m_rtb1->Text().size()));
    } else if (m_forenames && !m_forenames->box()->isHidden()) {
        m_forenames->SpecialChar(c);
    } else {
        return; // no box for it: the table stays open
    }
    // The table hides only after a character was handed on.
    hide();
}

void frmChrPicker::preview(int i)
{
    QLineEdit* box = m_boxes.value(i);
    if (!box || !box->isEnabled())
        return;
    m_lbBig->setText(box->text());
    // The preview window takes the label's fixed size.
    m_big->resize(m_lbBig->size());
    const QPoint at = mapToGlobal(box->geometry().topLeft());
    // The preview sits 20 twips right of the box, its middle level with the box's middle.
    m_big->move(at.x() + box->width() + ::screen().twipsToPixelsX(20),
                at.y() + box->height() / 2 - m_big->height() / 2);
    m_big->show();
}

bool frmChrPicker::eventFilter(QObject* watched, QEvent* event)
{
    // Objects that are not character boxes go to the base filter.
    const int i = static_cast<int>(m_boxes.indexOf(static_cast<QLineEdit*>(watched)));
    if (i < 0)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        tbChr_DblClick(i);
        // The double click is consumed, so the read-only box does not also act on it.
        return true;
    case QEvent::MouseButtonPress:
        preview(i);
        // Press and release are passed on after the preview is shown or hidden.
        return false;
    case QEvent::MouseButtonRelease:
        m_big->hide();
        // The release clears any selection the press made, leaving the box showing its single
        // character unselected.
        m_boxes[i]->deselect();
        m_boxes[i]->setCursorPosition(0);
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return true; // keys typed in a box are discarded
    default:
        return false;
    }
}

void frmChrPicker::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Losing activation hides the preview, so it cannot stay up when the mouse button is released
    // outside the table.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        m_big->hide();
}

void frmChrPicker::closeEvent(QCloseEvent* event)
{
    if (!m_unloading) {
        // The user's close only hides the table.
        event->ignore();
        hide();
        return;
    }
    m_big->hide();
    event->accept();
}
