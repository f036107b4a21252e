// The Help menu: the help file and the About window.

#include "Form1.h"

#include "HelpFile.h"
#include "ModalWindows.h"
#include "frmAbout.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

void Form1::mnuQuilloHelp_Click()
{
    if (m_help) {
        m_help->ShowHelpFile(this);
        return;
    }
    // Until the program installs its own: the HTML help beside the program, if the desktop can open it.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Quillo.html"));
    if (QFile::exists(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void Form1::mnuAbout_Click()
{
    if (CantUseMenues())
        return;
    frmAbout about(this);
    showModal(about);
}
