#pragma once

#include "AppServices.h"
#include "BatchWorld.h"
#include "Districts.h"
#include "HeaderFormHost.h"
#include "clsVorsel.h"
#include "frmHeader.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <memory>

// The header form's world: fake desktop (clock at 7 March 2026), scripted prompts, a data folder with the
// program's default lists in a temporary folder, the grid with a stand-in main window, the real district
// list and companion values, and a host that offers none of the other windows' commands.
class HeaderFormWorld : public GridWorld
{
public:
    HeaderFormWorld();
    ~HeaderFormWorld() override;

    // A complete stored header: event letter, year, quarter, fiche 105, page 12, letter A, format code.
    void storedHeader(const QString& letter, int year, int qtr, int vnf = Project::iVNF9z);
    // Lays the grid out for the stored header and puts rows into it from row 2 (cells from column 1).
    void layOut(const QList<QStringList>& rows = {});
    // Creates the form (edit mode when editing), shows it and waits until it is active.
    bool open(bool editing);
    // Closes the form as the main window does after a result.
    void unload();

    // The form's controls.
    QComboBox* list(const char* name) const;
    QLineEdit* box(const char* name) const;
    QLabel* label(const char* name) const;
    QPushButton* button(const char* name) const;
    QAction* action(const char* name) const;

    // Gives a control the focus as Tab would, and waits for it.
    bool focus(QWidget* w) const;
    // Chooses a list entry with the keyboard (Home, then Down) from the list's own keys.
    void choose(const char* list, int index) const;
    // Types into a box after selecting what it holds.
    void type(const char* box, const QString& text) const;
    // Clicks OK.
    void clickOk() const;

    // The companion's "YTQ" value.
    QString ytq() const;
    QString savePath(const QString& name) const;
    int beeps() const { return platform.system.beeps; }

    StandInAppServices services;
    StandInListServices listServices;
    std::unique_ptr<clsVorsel> vorsel;
    std::unique_ptr<Districts> districts;
    StandInHeaderFormHost host;
    std::unique_ptr<frmHeader> form;
    std::unique_ptr<QSignalSpy> finished;
    QString data;
    QString files;
    QString output;
};
