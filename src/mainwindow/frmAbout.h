#pragma once

#include <QDialog>

// The About window: the program's title and its version as "Version " major.minor.revision.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);
    // "Version 1.0.0" for the running program.
    static QString VersionLine();
};
