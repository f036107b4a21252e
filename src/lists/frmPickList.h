#pragma once

#include "PickList.h"
#include "PickListWindow.h"

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

class Project;
class QTreeWidget;
class clsEvents;

// What a click on a pick-list entry does with it: the main window and the entry boxes implement it.
class PickListClient
{
public:
    virtual ~PickListClient() = default;
    // The grid column being edited (iCurCol), and the forename and district columns of the layout.
    virtual int CurrentColumn() const = 0;
    virtual int ForenameColumn() const = 0;
    virtual int DistrictColumn() const = 0;
    // Puts a chosen entry into the district box (DistrictBox.AddText(text, False)).
    virtual void DistrictAddText(const QString& text) = 0;
    // Puts a chosen entry into the forename box, which takes the focus (ForenameBox.AddText(text, False)).
    virtual void ForenameAddText(const QString& text) = 0;
    // Gives the focus back to the entry box of the current cell (Transcription.GiveFocusBack).
    virtual void GiveFocusBack() = 0;
};

// The pick list (frmPickList): a small window of numbered suggestions for the entry box in use, floating
// beside the main window (caption "Picklist") or dropped down under the current cell (no caption). The
// lists fill it and the boxes read it back through PickList; Project places, shows and hides it through
// PickListWindow. It holds at most Project.PickRows entries (a stored 0 or less becomes 999 when the window
// is created), numbered 1 to n. The user cannot close it, maximise it, or make it smaller than 1200 by 1000
// twips; a click on an entry hands it to the forename or district box.
//
// Created hidden once at start-up (the window's load); positions and sizes are in twips.
class frmPickList : public QWidget, public PickList, public PickListWindow
{
    Q_OBJECT

public:
    // events: the control-event counter (appEvents() when null). client: see setClient.
    frmPickList(Project& project, clsEvents* events = nullptr, QWidget* parent = nullptr);

    // The receiver of clicks (not owned); without one a click does nothing.
    void setClient(PickListClient* client) { m_client = client; }
    // Called after every move or resize of the window (the main window stores its place and size).
    void setMovedHook(std::function<void()> hook) { m_movedHook = std::move(hook); }
    // Forgets the settings object once it is released (nothing is stored on close afterwards).
    void setProject(Project* project) { m_project = project; }
    // The list view, whose font the main window sets.
    QTreeWidget* lvPick() const { return m_lvPick; }

    // Fits the list to the window; the number column as wide as "9999".
    void Resize_Picklist_LV();
    // Empties the list (as PickClear).
    void ShowFOptions();
    void MakeVisible() override;
    // The window takes the list's font; the number column as wide as "9999" above 99 rows, else "999".
    void NewFontSize();
    // Stores a new row limit (any value: the caller keeps it within 1 to 999) and refits the columns.
    void ChangeRows(int iNewMaxRows);
    // The program's own close at shutdown: stores the size and closes, which the user cannot do.
    void Unload();

    // PickList: the entries.
    void PickClear() override;
    void setNextText(const QString& sText) override;
    int iCount() const override;
    QString PickText(int iEntry) const override;
    void NextText(const QString& sText) { setNextText(sText); }

    // PickListWindow: the window as Project places it.
    bool Visible() const override { return isVisible(); }
    void setVisible(bool visible) override;
    void setNormalState() override;
    bool Minimised() const override { return isMinimized(); }
    void Move(double left, double top) override;
    double Left() const override;
    double Top() const override;
    double Width() const override;
    double Height() const override;
    // A caption makes the floating window with its title bar; no caption, the drop-down under a cell, drawn
    // without a frame, so that no title bar covers the cell being typed in.
    void setCaption(const QString& caption) override;
    void MoveAndSize(double left, double top, double width, double height) override;

    // The list's click and double-click (also run by mouse clicks on the list).
    void lvPick_Click();
    void lvPick_DblClick();

    static constexpr int MinWidthTwips = 1200;
    static constexpr int MinHeightTwips = 1000;
    static inline const QString FloatingCaption = QStringLiteral("Picklist");

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Resize();
    void handKeysBack(QKeyEvent* event);
    void setColumnWidths(const QString& numberSample);
    void fitTextColumn();
    clsEvents& events() const;

    Project* m_project;
    clsEvents* m_events;
    PickListClient* m_client = nullptr;
    // The program's window that was active when the list was shown: it keeps the keyboard.
    QPointer<QWidget> m_keyboardOwner;
    PickListModel m_model;
    QTreeWidget* m_lvPick;
    Qt::WindowStates m_lastWindowState = Qt::WindowNoState;
    bool m_unloading = false;
    bool m_afterDoubleClick = false;
    // The window got a new frame while hidden: its first showing is placed once more (see setVisible).
    bool m_placeWhenShown = false;
    // Where the last move-and-size (the drop-down's placing) put the window.
    QRect m_dropPlace;
    std::function<void()> m_movedHook;
};
