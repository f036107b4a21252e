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

Keyboard& keyboard();
void setKeyboard(Keyboard* k);
