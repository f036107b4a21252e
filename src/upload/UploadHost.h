#pragma once

class QWidget;

// What the send and download commands need of the main window (Form1 implements it).
class UploadHost
{
public:
    virtual ~UploadHost() = default;

    // The main window's menus are blocked (CantUseMenues): the send command does nothing.
    virtual bool CantUseMenues() const = 0;
    // The window that owns the upload and results windows; null for none.
    virtual QWidget* OwnerWindow() = 0;
    // Hides the main window while an exchange runs, and shows it again.
    virtual void HideForm1() = 0;
    virtual void ShowForm1() = 0;
    // Places the entry box over the current cell again.
    virtual void Set_TextBox() = 0;
    // Validates the cell being edited and closes its entry box (CloseEntryBoxes(True)); false, after telling
    // the user, when the cell is invalid.
    virtual bool CloseEntryBoxes() = 0;
};

// A main window that records what it is asked.
class StandInUploadHost : public UploadHost
{
public:
    bool CantUseMenues() const override { return menusBlocked; }
    QWidget* OwnerWindow() override { return owner; }
    void HideForm1() override
    {
        visible = false;
        ++hides;
    }
    void ShowForm1() override
    {
        visible = true;
        ++shows;
    }
    void Set_TextBox() override { ++textBoxPlacings; }
    bool CloseEntryBoxes() override { return entryBoxValid; }

    bool menusBlocked = false;
    bool entryBoxValid = true;
    QWidget* owner = nullptr;
    bool visible = true;
    int hides = 0;
    int shows = 0;
    int textBoxPlacings = 0;
};
