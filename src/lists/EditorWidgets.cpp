#include "EditorWidgets.h"

#include "Screen.h"

#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace EditorWidgets {

QRect twipsRect(int left, int top, int width, int height)
{
    const Screen& s = screen();
    return QRect(s.twipsToPixelsX(left), s.twipsToPixelsY(top), s.twipsToPixelsX(width),
                 s.twipsToPixelsY(height));
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QRect& twips)
{
    auto* b = new QPushButton(caption, parent);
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
