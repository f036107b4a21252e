#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class Project;

// The About window: the program's title, version, author and a word of thanks; shown modal from the Help
// menus, and modeless without its OK button as the start-up splash.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    static inline const QString ThanksText =
        QStringLiteral("Thanks to every volunteer who tested Quillo and told us what it should do.");

    // project gives the icon (may be null: no icon).
    explicit frmAbout(QWidget* parent = nullptr, const Project* project = nullptr);
    // "Version 1.0.0" for the running program.
    static QString VersionLine();

    QLabel* lblDescription() const { return m_lblDescription; }
    QPushButton* cmdOK() const { return m_cmdOK; }

private:
    QLabel* m_lblDescription = nullptr;
    QPushButton* m_cmdOK = nullptr;
};
