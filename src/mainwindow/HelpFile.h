#pragma once

class QWidget;

// Opens the program's help file for a window; any failure is ignored. The program's start-up installs the
// real one; the main window's own stand-in opens "Quillo.html" beside the program with the desktop.
class HelpFile
{
public:
    virtual ~HelpFile() = default;
    virtual void ShowHelpFile(QWidget* window) = 0;
};
