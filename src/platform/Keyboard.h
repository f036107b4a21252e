#pragma once

// The state of the modifier keys the entry boxes care about.
class Keyboard
{
public:
    virtual ~Keyboard() = default;
    virtual bool shiftDown() const = 0;
    virtual bool capsLockOn() const = 0;
};

// Shift from Qt's modifier query; Caps Lock from the X keyboard indicators (off where there is no X).
class DesktopKeyboard : public Keyboard
{
public:
    bool shiftDown() const override;
    bool capsLockOn() const override;
};

// The keyboard in use: the installed one, or the desktop's. While a ShiftState lives, its shiftDown()
// answers that state instead of the key's.
Keyboard& keyboard();
void setKeyboard(Keyboard* k);

// Makes keyboard().shiftDown() answer a given state for its lifetime: an entry box re-cases a typed
// character with the Shift of that key event, and a whole text (a pick, a paste, a commit) with none,
// whatever the key held at that moment. Nests; the previous state comes back on destruction.
class ShiftState
{
public:
    explicit ShiftState(bool down);
    ~ShiftState();
    ShiftState(const ShiftState&) = delete;
    ShiftState& operator=(const ShiftState&) = delete;

private:
    int m_previous;
};
