#include "EditorWidgets.h"

#include "Screen.h"

#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace EditorWidgets {

namespace {

// A button whose caption breaks into lines at its spaces, as the editors' buttons are drawn where they
// were designed: "Add New District" does not fit one line of the button's width, and a single line
// would be cut at both ends. The caption (text()) stays as it was set.
class WrappingButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString caption = option.text;
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
            flags |= Qt::TextHideMnemonic;
        const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        painter.drawItemText(area, flags, option.palette, isEnabled(), caption, QPalette::ButtonText);
    }
};

} // namespace

QRect twipsRect(int left, int top, int width, int height)
{
    // Both edges are rounded from their places in twips, so controls laid side by side in twips meet or
    // keep their gaps in pixels as they do in twips, and the last ends where the window's twips end.
    const Screen& s = screen();
    const int x = s.twipsToPixelsX(left);
    const int y = s.twipsToPixelsY(top);
    return QRect(x, y, s.twipsToPixelsX(left + width) - x, s.twipsToPixelsY(top + height) - y);
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QRect& twips)
{
    auto* b = new WrappingButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(twips);
    return b;
}

void watchFocus(QLineEdit* box, QWidget* watcher)
{
    box->installEventFilter(watcher);
}

bool applyFocusColour(QLineEdit* box, bool focusIn)
{
    QPalette p = box->palette();
    if (focusIn)
        p.setColor(QPalette::Base, FocusBack);
    else
        p.setColor(QPalette::Base, box->style() ? QPalette().color(QPalette::Base) : QColor(Qt::white));
    box->setPalette(p);
    return true;
}

} // namespace EditorWidgets
