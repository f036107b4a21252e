#pragma once

#include "EditorAnchor.h"
#include "ListEditorModes.h"

#include <QString>
#include <QWidget>
#include <memory>

class Forenames;
class ListEditorHost;
class QLineEdit;
class QListWidget;
class QPushButton;
class Transcription;

// The forename list editor "Quillo Forename Editor": looks through the forename list, adds and deletes
// names, and changes a name, offering to put the new name in place of the old one in the grid's forename
// column. Forenames writes every change to its file at once. Its modes are those of ListEditorModes.
class frmForenames : public QWidget, public ListEditorModes
{
    Q_OBJECT

public:
    // Hides the main window and fills the list. host may be null.
    frmForenames(Forenames& forenames, Transcription& transcription, ListEditorHost* host,
                 QWidget* parent = nullptr);
    ~frmForenames() override;

    QString myName() const { return m_myName; }

    // The controls, by their design names.
    QListWidget* lbForenames() const { return m_list; }
    QLineEdit* tbEdit() const { return m_edit; }
    QPushButton* cmdDoAdd() const { return m_doAdd; }
    QPushButton* cmdDelName() const { return m_delName; }
    QPushButton* cmdCancelAdd() const { return m_cancelAdd; }
    QPushButton* cmdAddNew() const { return m_addNew; }
    QPushButton* cmdExit() const { return m_exit; }

    // Replaces every whole word equal to oldName (any case) in the grid's forename cells with newName;
    // returns the number of words replaced. A change is recorded and the work store rewritten when a cell
    // changed.
    static int ReplaceInGrid(Transcription& t, const QString& oldName, const QString& newName);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void lbForenames_Click();
    void tbEdit_Change();
    void cmdAddNew_Click();
    void cmdCancelAdd_Click();
    void cmdDelName_Click();
    void cmdDoAdd_Click();

    Forenames& m_forenames;
    Transcription& m_t;
    QString m_myName;
    std::unique_ptr<EditorAnchor> m_anchor;

    QListWidget* m_list;
    QLineEdit* m_edit;
    QPushButton* m_doAdd;
    QPushButton* m_delName;
    QPushButton* m_cancelAdd;
    QPushButton* m_addNew;
    QPushButton* m_exit;
};
