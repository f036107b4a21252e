#pragma once

#include "EditorAnchor.h"
#include "ListEditorModes.h"

#include <QMainWindow>
#include <QString>
#include <memory>

class Districts;
class ListEditorHost;
class QAction;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class Transcription;

// The district list editor "Quillo District Editor": shows the district list in force (the user's own
// districts marked "*"), adds a district, deletes or changes one of the user's own, and offers to put a
// changed district in place of the old one in the grid's district column. Districts writes every change
// to the supplementary file at once. Its modes are those of ListEditorModes.
class frmDistricts : public QMainWindow, public ListEditorModes
{
    Q_OBJECT

public:
    // The list's columns.
    enum Column { NameColumn = 0, VolumeColumn = 1, MarkColumn = 2 };

    // Hides the main window and fills the list. host may be null.
    frmDistricts(Districts& districts, Transcription& transcription, ListEditorHost* host,
                 QWidget* parent = nullptr);
    ~frmDistricts() override;

    QString myDist() const { return m_myDist; }

    // The controls, by their design names.
    QTreeWidget* lvDistricts() const { return m_list; }
    QLineEdit* tbEdit() const { return m_edit; }
    QPushButton* cmdDoAdd() const { return m_doAdd; }
    QPushButton* cmdDelDist() const { return m_delDist; }
    QPushButton* cmdCancelAdd() const { return m_cancelAdd; }
    QPushButton* cmdAddNew() const { return m_addNew; }
    QPushButton* cmdExit() const { return m_exit; }
    QAction* mnuViewByName() const { return m_byName; }
    QAction* mnuViewByCode() const { return m_byCode; }
    QAction* mnuEditsFirst() const { return m_editsFirst; }

    // What the text box keeps of a text inserted into it (typed or pasted) after `before`, the text
    // around the insertion: letters A-Z and a-z, space and % & ' , - . / \, and digits only once a comma
    // stands in the text (before it, or earlier in the insertion).
    static QString FilterInsert(const QString& before, const QString& inserted);
    // Puts newText into every district cell of the grid that equals oldText exactly; returns the count. A
    // change is recorded and the work store rewritten when a cell changed.
    static int ReplaceInGrid(Transcription& t, const QString& oldText, const QString& newText);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void lvDistricts_Click();
    void tbEdit_Change();
    void tbEdit_Edited(const QString& text);
    void cmdAddNew_Click();
    void cmdCancelAdd_Click();
    void cmdDelDist_Click();
    void cmdDoAdd_Click();
    void doAdd();
    void doEdit();
    // Checks a typed district on its own; false, after the messages, when it is refused.
    bool checkTyped(const QString& text);
    void AddToList(const QString& text);
    void sortBy(int column, Qt::SortOrder order, QAction* chosen);

    Districts& m_districts;
    Transcription& m_t;
    QString m_myDist;
    QString m_lastText;
    std::unique_ptr<EditorAnchor> m_anchor;

    QWidget* m_client;
    QTreeWidget* m_list;
    QLineEdit* m_edit;
    QPushButton* m_doAdd;
    QPushButton* m_delDist;
    QPushButton* m_cancelAdd;
    QPushButton* m_addNew;
    QPushButton* m_exit;
    QAction* m_byName;
    QAction* m_byCode;
    QAction* m_editsFirst;
};
