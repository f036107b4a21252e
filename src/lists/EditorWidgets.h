#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

// Pieces the two list editors share.
namespace EditorWidgets {

// The background of the text box while it has the focus (FocusBackColour).
inline const QColor FocusBack = QColor(192, 255, 255);
inline const QString BusyMessage = QStringLiteral("Finish or Cancel current action first");

// A rectangle given in twips, in pixels of the screen.
QRect twipsRect(int left, int top, int width, int height);
// A button with its design name, caption and place in twips.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QRect& twips);
// Gives the text box the focus background while it has the focus, the window colour again when it loses it.
void watchFocus(QLineEdit* box);

} // namespace EditorWidgets
