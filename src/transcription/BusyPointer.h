#pragma once

// Shows the hourglass pointer over the program for the lifetime of the object; the previous pointer comes
// back when it ends. Nothing happens without a window system (command-line tools, some tests).
class BusyPointer
{
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    bool m_shown = false;
};
