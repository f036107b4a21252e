#pragma once

#include <QString>

// The main window's status bar (ShowStatus) as every part of the program writes to it: six panels, each
// written only through these operations. The main window installs the real one at start-up; until then a
// stand-in keeps the last texts so that tests can read them.
//
// Panels: 1 the current message, 2 source, batch file and page, 3 the row count, 4 the minutes of work,
// 5 the random-batch marker, 6 the character set the batch is saved in.
class StatusSink
{
public:
    virtual ~StatusSink() = default;

    // Panel 4: "Duration: ", the minutes worked and " mins"; bIncrement adds one minute first.
    virtual void ShowDuration(bool bIncrement) = 0;
    // Panel 1: white on red for an error, else black on yellow for a warning, else black on cyan for a
    // comment; in those three cases the warning beep sounds when vBeep is set and the beep option is on.
    // With none of the three the text is shown plainly and never beeps; an empty text clears the panel.
    virtual void ShowMsg(const QString& sMsg, bool vError = false, bool vWarning = false,
                         bool vComment = false, bool vBeep = true) = 0;
    // The text panel 1 shows now, plain or coloured.
    virtual QString MsgText() const = 0;
    // Panel 3: the row count.
    virtual void ShowPanel3(const QString& sMsg) = 0;
    // Panel 6: "Saving as " and the save character set (with "=" and the input set for "original").
    virtual void ShowCodepage() = 0;
    // Refreshes the "Random" marker (panel 5) and then the file panel (panel 2).
    virtual void ShowFile() = 0;
};

class StandInStatus : public StatusSink
{
public:
    enum Kind { Plain, Error, Warning, Comment };

    void ShowDuration(bool bIncrement) override;
    void ShowMsg(const QString& sMsg, bool vError = false, bool vWarning = false, bool vComment = false,
                 bool vBeep = true) override;
    QString MsgText() const override { return message; }
    void ShowPanel3(const QString& sMsg) override { panel3 = sMsg; }
    void ShowCodepage() override { ++codepageRefreshes; }
    void ShowFile() override { ++fileRefreshes; }

    QString message;
    Kind kind = Plain;
    QString panel3;
    int minutes = 0;
    int fileRefreshes = 0;
    int codepageRefreshes = 0;
};

// The status bar in use: the installed one, or a shared stand-in.
StatusSink& ShowStatus();
// Installs a status bar (not owned); nullptr goes back to the stand-in.
void setShowStatus(StatusSink* sink);
