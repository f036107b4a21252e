#pragma once

#include "DistrictBox.h"
#include "Districts.h"
#include "EntryBoxes.h"
#include "Forenames.h"
#include "ListServicesAdapter.h"
#include "MainWindowWorld.h"
#include "TranscriptionGridContext.h"
#include "frmChrPicker.h"
#include "frmCopyPaste.h"
#include "frmPickList.h"

#include <memory>

// The main window with the real lists (the program's default district and forename files), the real pick
// list window, the forename and district boxes, the copy/paste list and the special-character table, wired
// as the program wires them. Births of 1900 Q1 by default: surname, forenames, district (with its volume),
// page.
class BoxesWorld
{
public:
    BoxesWorld(const QString& letter = QStringLiteral("B"), int year = 1900, int qtr = 1);
    ~BoxesWorld();
    BoxesWorld(const BoxesWorld&) = delete;
    BoxesWorld& operator=(const BoxesWorld&) = delete;

    // Reads the district list for the header, lays the grid out with these rows and enters data entry.
    bool start(const QList<QStringList>& rows = {});
    // Makes (row, col) current with its box and focus.
    void moveTo(int row, int col) { w.moveTo(row, col); }
    void type(const QString& text) { w.type(text); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { w.key(k, mods); }
    QString cell(int row, int col) const { return w.cell(row, col); }
    QString boxText() const { return w.boxText(); }
    QStringList picks() const;
    int beeps() const { return w.platform.system.beeps; }

    EntryTextBox* tbForeName() const { return w.form->tbForeName(); }
    EntryTextBox* tbDistrict() const { return w.form->tbDistrict(); }
    EntryTextBox* rtb1() const { return w.form->rtb1(); }
    ForenameBox& forenameBox() { return boxes->forenameBox(); }
    // The grey completion shown in a box ("" for none).
    static QString ghost(EntryTextBox* box);

    MainWindowWorld w;
    Project& project;
    Transcription& t;
    std::unique_ptr<frmPickList> pick;
    std::unique_ptr<TranscriptionGridContext> context;
    std::unique_ptr<Districts> districts;
    std::unique_ptr<DistrictBox> districtBox;
    std::unique_ptr<Forenames> forenames;
    std::unique_ptr<ListServicesAdapter> adapter;
    std::unique_ptr<EntryBoxes> boxes;
};
