#pragma once

#include <QObject>
#include <QString>
#include <functional>

// Shows a help page: the desktop's browser opens the local HTML file.
class HelpViewer
{
public:
    // Why a page was not shown.
    enum Failure {
        NoOpener,     // no program to open it is installed, or it could not be started
        OpenerFailed, // the opener ran and failed (exited with an error, or crashed)
    };
    using FailureHandler = std::function<void(Failure why)>;

    virtual ~HelpViewer() = default;
    // Asks for the file at this full path to be shown and returns without waiting. failed is called when
    // the page could not be shown: at once, or later from the event loop; never after the viewer is gone.
    virtual void Open(const QString& path, FailureHandler failed) = 0;
};

// Opens pages with the desktop's opener (xdg-open). The opener runs alongside the program: where the desktop
// has no opener of its own, xdg-open waits for the browser it started and only ends with it. A failure
// within the watch period is the page not shown; after it, the opener is left alone.
class DesktopHelpViewer : public HelpViewer
{
public:
    // Long enough for xdg-open to try every way it knows on a slow machine, short enough that a report
    // still belongs to the user's request.
    static constexpr int DefaultWatchPeriod = 5000; // ms

    DesktopHelpViewer();
    // Ends the openers still running (the browsers they started run on).
    ~DesktopHelpViewer() override;
    DesktopHelpViewer(const DesktopHelpViewer&) = delete;
    DesktopHelpViewer& operator=(const DesktopHelpViewer&) = delete;

    void Open(const QString& path, FailureHandler failed) override;

    // The program started with the page's path: xdg-open from PATH unless set; empty when none is found.
    QString Opener() const { return m_opener; }
    void setOpener(const QString& program) { m_opener = program; }
    int WatchPeriod() const { return m_watchPeriod; }
    void setWatchPeriod(int ms) { m_watchPeriod = ms; }
    // Openers started and not yet ended, watched or not.
    int RunningOpeners() const;

private:
    QString m_opener;
    int m_watchPeriod = DefaultWatchPeriod;
    QObject m_openers; // parent of each opener's process
};
