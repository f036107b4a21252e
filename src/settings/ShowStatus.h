#pragma once

#include <QString>

// The main window's status bar as the lower layers use it. The main window implements it and installs it at
// start-up; until then a stand-in keeps the last texts so that tests can read them.
class StatusSink
{
public:
    virtual ~StatusSink() = default;

    // Panel 1: white on red for an error, else black on yellow for a warning, else black on cyan for a
    // comment; in those three cases the warning beep sounds when vBeep is set and the beep option is on.
    // With none of the three the text is shown plainly; an empty text clears the panel.
    virtual void ShowMsg(const QString& sMsg, bool vError = false, bool vWarning = false,
                         bool vComment = false, bool vBeep = false) = 0;
    // Panel 3: the row count.
    virtual void ShowPanel3(const QString& sMsg) = 0;
    // Refreshes the file panel and the "Random" indicator.
    virtual void ShowFile() = 0;
    // The text of panel 1.
    virtual QString MsgText() const = 0;
    // Panel 4, the working minutes: adds one minute when bIncrement is set, then shows the count.
    virtual void ShowDuration(bool bIncrement) = 0;
};

class StandInStatus : public StatusSink
{
public:
    enum Kind { Plain, Error, Warning, Comment };

    void ShowMsg(const QString& sMsg, bool vError = false, bool vWarning = false, bool vComment = false,
                 bool vBeep = false) override;
    void ShowPanel3(const QString& sMsg) override { panel3 = sMsg; }
    void ShowFile() override { ++fileRefreshes; }
    QString MsgText() const override { return message; }
    void ShowDuration(bool bIncrement) override
    {
        if (bIncrement)
            ++minutes;
    }

    QString message;
    Kind kind = Plain;
    QString panel3;
    int fileRefreshes = 0;
    int minutes = 0;
};

// The status bar in use: the installed one, or a shared stand-in.
StatusSink& ShowStatus();
// Installs a status bar (not owned); nullptr goes back to the stand-in.
void setShowStatus(StatusSink* sink);
