/*
 * Edits the forename list. It shows a sorted list widget filled from Forenames, a text box, and
 * buttons whose enabling follows the ListEditorModes modes. A click on any name moves to Selected.
 * The main button then starts an edit, or commits an add or an edit through AddName, whose empty
 * result marks a refused name. An edited name is added before the old one is deleted, and the old
 * name can then be replaced word by word throughout the grid's forename column.
 */
#include "frmForenames.h"

#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "EditorWidgets.h"
#include "Forenames.h"
#include "GridControl.h"
#include "Prompter.h"
#include "Transcription.h"
#include "clsEvents.h"
#include "clsWorkFile.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace EditorWidgets;

frmForenames::frmForenames(Forenames& forenames, Transcription& transcription, ListEditorHost* host,
                           QWidget* parent)
    : QWidget(parent, Qt::Window),
      ListEditorModes(host, QStringLiteral("Add this Name"), QStringLiteral("Delete Name"), true),
      m_forenames(forenames), m_t(transcription)
{
    setObjectName(QStringLiteral("frmForenames"));
    setWindowTitle(QStringLiteral("Quillo Forename Editor"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFont(QFont(QStringLiteral("Times New Roman"), 10));
    // Design sizes are in twips. With no menu bar, the window's size is the client size that the
    // anchor starts from.
    const QRect client = twipsRect(0, 0, 3765, 5655);
    resize(client.size());

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lbForenames"));
    m_list->setGeometry(twipsRect(600, 120, 2775, 2985));
    // With sorting on, names added later go into their alphabetical place.
    m_list->setSortingEnabled(true);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("tbEdit"));
    m_edit->setGeometry(twipsRect(600, 3480, 2775, 405));
    m_doAdd = makeButton(this, "cmdDoAdd", QStringLiteral("Add this Name"), twipsRect(240, 4080, 1095, 615));
    m_delName =
        makeButton(this, "cmdDelName", QStringLiteral("Delete Name"), twipsRect(1440, 4080, 1095, 615));
    m_cancelAdd =
        makeButton(this, "cmdCancelAdd", QStringLiteral("Cancel Add"), twipsRect(2640, 4080, 1095, 615));
    m_addNew =
        makeButton(this, "cmdAddNew", QStringLiteral("Add &New Name"), twipsRect(240, 4920, 1095, 615));
    m_exit = makeButton(this, "cmdExit", QStringLiteral("E&xit"), twipsRect(2640, 4920, 1095, 615));

    setControls({m_list, m_edit, m_doAdd, m_delName, m_cancelAdd, m_addNew, m_exit});
    m_anchor = std::make_unique<EditorAnchor>(client.size());
    m_anchor->AddItem(m_list, EditorAnchor::Stretch);
    m_anchor->AddItem(m_edit, EditorAnchor::FixedHeight);
    for (QPushButton* b : {m_doAdd, m_delName, m_cancelAdd, m_addNew, m_exit})
        m_anchor->AddItem(b, EditorAnchor::FixedSize);

    m_list->addItems(m_forenames.ListAllForenames());
    watchFocus(m_edit);

    connect(m_list, &QListWidget::itemClicked, this, [this] { lbForenames_Click(); });
    connect(m_edit, &QLineEdit::textChanged, this, [this] { tbEdit_Change(); });
    connect(m_addNew, &QPushButton::clicked, this, [this] { cmdAddNew_Click(); });
    connect(m_cancelAdd, &QPushButton::clicked, this, [this] { cmdCancelAdd_Click(); });
    connect(m_delName, &QPushButton::clicked, this, [this] { cmdDelName_Click(); });
    connect(m_doAdd, &QPushButton::clicked, this, [this] { cmdDoAdd_Click(); });
    connect(m_exit, &QPushButton::clicked, this, [this] { close(); });

    SetModeButtons(Idle);
}

frmForenames::~frmForenames() = default;

void frmForenames::lbForenames_Click()
{
    QListWidgetItem* item = m_list->currentItem();
    // Any name may be chosen; forenames carry no mark.
    if (!item)
        return;
    SetModeButtons(Selected);
    m_edit->setText(item->text());
}

void frmForenames::tbEdit_Change()
{
    const QString trimmed = m_edit->text().trimmed();
    // The trimmed text is compared with m_myName, the name kept when an edit began, so entering
    // the same name again leaves the button off.
    m_doAdd->setEnabled(!trimmed.isEmpty() && trimmed != m_myName);
}

void frmForenames::cmdAddNew_Click()
{
    // Cleared so that any non-blank name can be added; in Add mode the refusal message is
    // therefore given this empty text.
    m_myName.clear();
    beginAdd();
}

void frmForenames::cmdCancelAdd_Click()
{
    finish();
}

void frmForenames::cmdDelName_Click()
{
    m_forenames.DeleteName(m_edit->text());
    // The row is removed whatever DeleteName does with the name.
    delete m_list->currentItem();
    finish();
}

void frmForenames::cmdDoAdd_Click()
{
    switch (myMode()) {
    case Selected:
        // The first press keeps the trimmed name as the one being changed and opens it for
        // editing.
        m_myName = m_edit->text().trimmed();
        beginEdit();
        break;
    case Add: {
        const QString added = m_forenames.AddName(m_edit->text().trimmed());
        // An empty result from AddName means the name was refused; the mode stays Add, so the text
        // can be changed.
        if (added.isEmpty()) {
            AppMsgBox(QStringLiteral("That name already exists"), Prompter::Exclamation, m_myName);
            return;
        }
        m_list->addItem(added);
        finish();
        break;
    }
    case Edit: {
        const QString added = m_forenames.AddName(m_edit->text().trimmed());
        if (added.isEmpty()) {
            AppMsgBox(QStringLiteral("The new name already exists"), Prompter::Exclamation);
            return;
        }
        // The new name is added before the old one is deleted, so a refused new name leaves the
        // old one untouched.
        m_list->addItem(added);
        m_forenames.DeleteName(m_myName);
        delete m_list->currentItem();
        offerReplace(QStringLiteral("Would you like me to replace all entries using ") + m_myName +
                         QStringLiteral(" with ") + added,
                     m_myName, [&] { return ReplaceInGrid(m_t, m_myName, added); });
        finish();
        break;
    }
    default:
        break;
    }
}

int frmForenames::ReplaceInGrid(Transcription& t, const QString& oldName, const QString& newName)
{
    const int col = t.colForename;
    if (col <= 0)
        return 0;
    GridControl& grid = t.grid();
    int count = 0;
    bool changed = false;
    for (int r = 2; r < grid.Rows(); ++r) {
        const int index = t.faIndex(r, col);
        // The cell is split on single spaces and each word is compared without regard to case, so
        // only whole words change. Example: cell "Mary ann", old "Ann" and new "Anne" give "Mary
        // Anne" and a count of 1, because the count is of words, not cells.
        QStringList words = grid.TextArray(index).split(QLatin1Char(' '));
        bool replaced = false;
        for (QString& w : words) {
            if (QString::compare(w, oldName, Qt::CaseInsensitive) == 0) {
                w = newName;
                ++count;
                replaced = true;
            }
        }
        if (replaced) {
            const EventsOffGuard quiet(appEvents());
            const QString text = words.join(QLatin1Char(' '));
            // A change is recorded only when the joined text differs. A cell "JOHN" renamed to
            // "John" counts as changed, while a cell already "John" is rewritten without being
            // recorded.
            if (text != grid.TextArray(index))
                changed = true;
            grid.setTextArray(index, text);
        }
    }
    if (changed)
        gridChanged(t);
    return count;
}

void frmForenames::closeEvent(QCloseEvent* e)
{
    closing(e, m_myName);
}

void frmForenames::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The window has no menu bar, so the anchor follows the whole window size. m_anchor stays null
    // until the constructor creates it, hence the check.
    if (m_anchor)
        m_anchor->resize(size());
}
