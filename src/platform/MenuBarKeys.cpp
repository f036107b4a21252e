#include "MenuBarKeys.h"

#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

// The bar's own style, less the step that hands the keyboard to the bar (a lone Alt, or a menu closed by
// Escape, puts the bar into its keyboard mode only where the style asks for it).
class NoKeyboardModeStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void KeepKeyboardOffMenuBar(QMenuBar* bar)
{
    if (!bar || dynamic_cast<const NoKeyboardModeStyle*>(bar->style()))
        return;
    // A fresh copy of the style the bar draws with, so the bar looks as before; the bar owns it.
    QStyle* base = QStyleFactory::create(bar->style()->name());
    auto* style = base ? new NoKeyboardModeStyle(base) : new NoKeyboardModeStyle();
    style->setParent(bar);
    bar->setStyle(style);
}
