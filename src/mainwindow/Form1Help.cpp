// The Help menu: the help file and the About window.

#include "Form1.h"

#include "HelpFile.h"
#include "ModalWindows.h"
#include "frmAbout.h"

void Form1::mnuQuilloHelp_Click()
{
    if (m_help)
        m_help->ShowHelpFile(this);
}

void Form1::mnuAbout_Click()
{
    if (CantUseMenues())
        return;
    frmAbout about(this);
    showModal(about);
}
