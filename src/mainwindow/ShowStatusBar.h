#pragma once

#include "ShowStatus.h"

#include <QColor>
#include <QPixmap>
#include <QString>

class Project;
class QLabel;
class QStatusBar;
class clsEvents;

// The status bar writer (oShowStatus): the one owner of the six panels of the main window's status bar
// StatusBar1. It puts its panels onto the bar it is given (panel 1 stretches, 2 to 6 keep to the right)
// and writes them from the batch state of the project; the main window installs it with setShowStatus.
// (The class cannot take the design's name ShowStatus: that is the accessor every caller uses.)
class ShowStatusBar : public StatusSink
{
public:
    enum Kind { Plain, Error, Warning, Comment };

    // The bar (not owned) receives six labels named "Panel1" to "Panel6"; events gates the timer's minutes
    // (appEvents() when null). The minute count starts at 0.
    ShowStatusBar(QStatusBar* bar, const Project& project, clsEvents* events = nullptr);

    void ShowDuration(bool bIncrement) override;
    void ShowMsg(const QString& sMsg, bool vError = false, bool vWarning = false, bool vComment = false,
                 bool vBeep = true) override;
    QString MsgText() const override { return m_msgText; }
    void ShowPanel3(const QString& sMsg) override;
    void ShowCodepage() override;
    void ShowFile() override;

    // The 60-second timer's tick: one more minute unless control events are suppressed (the menus are
    // blocked while they are, and a minute spent in one of the program's own message boxes does not count).
    void TimerTick();

    // The minutes counted so far.
    int Minutes() const { return m_minutes; }
    // The kind of the message panel 1 shows.
    Kind MsgKind() const { return m_kind; }
    // Panel 1 to 6.
    QLabel* Panel(int index) const;

    // Panel 1's colours by kind (BGR values as stored); panel 5's marker colour and the button face.
    static constexpr int ErrorFore = 0xFFFFFF, ErrorBack = 0xFF;
    static constexpr int WarningFore = 0, WarningBack = 0xFFFF;
    static constexpr int CommentFore = 0, CommentBack = 0xFFFF00;
    static constexpr int RandomFore = 0xFF0000;

    static inline const QString RandomText = QStringLiteral("Random");

private:
    // Paints text on a coloured block the height of a panel's inside and as wide as the text and "XX"
    // plus 25 twips; the text starts one space in, or is centred.
    QPixmap DrawPanel(const QString& text, const QColor& fore, const QColor& back, bool centred) const;
    void showPicture(QLabel* panel, const QPixmap& picture);

    QStatusBar* m_bar;
    const Project& m_project;
    clsEvents* m_events;
    QLabel* m_panels[6] = {};
    QString m_msgText;
    Kind m_kind = Plain;
    int m_minutes = 0;
};

// A stored colour (blue-green-red, red in the low byte) as a QColor.
QColor ColourFromBGR(int bgr);
