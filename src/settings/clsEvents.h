#pragma once

// A nesting counter with which code that changes controls keeps the control event handlers silent:
// handlers (and the suppressible option setters) do nothing while NoEvents() is true.
class clsEvents
{
public:
    // True while at least one EventsOff is not yet matched by EventsOn.
    bool NoEvents() const { return SuppressCount > 0; }
    void EventsOff() { ++SuppressCount; }
    // Never takes the count below 0.
    void EventsOn()
    {
        if (SuppressCount > 0)
            --SuppressCount;
    }
    void Clear() { SuppressCount = 0; }

private:
    int SuppressCount = 0;
};

// Brackets a scope with EventsOff and EventsOn.
class EventsOffGuard
{
public:
    explicit EventsOffGuard(clsEvents& events) : m_events(events) { m_events.EventsOff(); }
    ~EventsOffGuard() { m_events.EventsOn(); }
    EventsOffGuard(const EventsOffGuard&) = delete;
    EventsOffGuard& operator=(const EventsOffGuard&) = delete;

private:
    clsEvents& m_events;
};

// The program's one counter (oEvents): the installed one, or a shared default until start-up installs it.
clsEvents& appEvents();
// Installs the counter (not owned); nullptr goes back to the shared default.
void setAppEvents(clsEvents* events);
