/*
 * Edits the district list. It shows a tree of name, code and mark rows filled from Districts, a
 * text box that holds "name,code", and buttons whose enabling follows the ListEditorModes modes. A
 * click on a marked row moves to Selected. The main button then starts an edit, or commits an add
 * or an edit, and each is checked by Districts before a row is added or removed. What the user
 * types passes through a filter that compares the box with m_lastText to find the inserted text,
 * so m_lastText is reset whenever code sets the box. A changed district can also be put in place
 * of the old one throughout the grid's district column.
 */
#include "frmDistricts.h"

#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "Districts.h"
#include "EditorWidgets.h"
#include "GridControl.h"
#include "MenuBarKeys.h"
#include "Prompter.h"
#include "Transcription.h"
#include "clsEvents.h"
#include "clsWorkFile.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>

using namespace EditorWidgets;

namespace {

const QString MissingMarker = QStringLiteral("Missing");

// Letters, space and a few punctuation marks pass; FilterInsert handles digits apart, because
// whether they pass depends on a comma.
bool allowedChar(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == ' ')
        return true;
    return QStringLiteral("%&',-./\\").contains(c);
}

} // namespace

frmDistricts::frmDistricts(Districts& districts, Transcription& transcription, ListEditorHost* host,
                           QWidget* parent)
    : QMainWindow(parent),
      ListEditorModes(host, QStringLiteral("Add this District"), QStringLiteral("Delete District"), false),
      m_districts(districts), m_t(transcription)
{
    setObjectName(QStringLiteral("frmDistricts"));
    setWindowTitle(QStringLiteral("Quillo District Editor"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFont(QFont(QStringLiteral("Times New Roman"), 10));

    // The three view choices sit in a QActionGroup, which is exclusive by default; sortBy also
    // sets the ticks itself.
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    auto* group = new QActionGroup(this);
    auto addView = [&](const char* name, const QString& caption) {
        QAction* a = view->addAction(caption);
        a->setObjectName(QLatin1String(name));
        a->setCheckable(true);
        group->addAction(a);
        return a;
    };
    m_byName = addView("mnuViewByName", QStringLiteral("List by District Name"));
    m_byCode = addView("mnuViewByCode", QStringLiteral("List by District Code"));
    m_editsFirst = addView("mnuEditsFirst", QStringLiteral("Show Editables First"));
    m_byName->setChecked(true);
    KeepKeyboardOffMenuBar(menuBar());

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("clientArea"));
    setCentralWidget(m_client);
    // Design sizes are in twips. The window is the client area plus the menu bar's height, so the
    // client keeps its designed size.
    const QRect client = twipsRect(0, 0, 4020, 5535);
    m_client->resize(client.size());
    resize(client.width(), client.height() + menuBar()->sizeHint().height());

    m_list = new QTreeWidget(m_client);
    m_list->setObjectName(QStringLiteral("lvDistricts"));
    m_list->setGeometry(twipsRect(360, 120, 3495, 3135));
    m_list->setRootIsDecorated(false);
    // Rows are only chosen, never edited in place; every change goes through the text box.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHeaderLabels({QStringLiteral("District"), QStringLiteral("Volume"), QStringLiteral("*")});
    m_edit = new QLineEdit(m_client);
    m_edit->setObjectName(QStringLiteral("tbEdit"));
    m_edit->setGeometry(twipsRect(720, 3360, 2775, 405));
    m_doAdd = makeButton(m_client, "cmdDoAdd", QStringLiteral("Add this District"),
                         twipsRect(360, 3960, 1095, 615));
    m_delDist = makeButton(m_client, "cmdDelDist", QStringLiteral("Delete District"),
                           twipsRect(1560, 3960, 1095, 615));
    m_cancelAdd =
        makeButton(m_client, "cmdCancelAdd", QStringLiteral("Cancel Add"), twipsRect(2760, 3960, 1095, 615));
    m_addNew = makeButton(m_client, "cmdAddNew", QStringLiteral("Add &New District"),
                          twipsRect(360, 4800, 1095, 615));
    m_exit = makeButton(m_client, "cmdExit", QStringLiteral("E&xit"), twipsRect(2760, 4800, 1095, 615));

    setControls({m_list, m_edit, m_doAdd, m_delDist, m_cancelAdd, m_addNew, m_exit});
    // The anchor starts from the design-time client size, and eventFilter resizes it with the
    // client, fitting each control by the rule it was added with.
    m_anchor = std::make_unique<EditorAnchor>(client.size());
    m_anchor->AddItem(m_list, EditorAnchor::Stretch);
    m_anchor->AddItem(m_edit, EditorAnchor::FixedHeight);
    for (QPushButton* b : {m_doAdd, m_delDist, m_cancelAdd, m_addNew, m_exit})
        m_anchor->AddItem(b, EditorAnchor::FixedSize);
    m_client->installEventFilter(this);

    // All rows are added before sorting is turned on, so the sort runs once over the whole list.
    const QList<DistrictListRow> rows = m_districts.ListAllDistricts();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const DistrictListRow& row : rows)
        items.append(new QTreeWidgetItem(QStringList{row.Name, row.Code, row.Mark}));
    m_list->addTopLevelItems(items);
    m_list->setSortingEnabled(true);
    m_list->sortByColumn(NameColumn, Qt::AscendingOrder);
    watchFocus(m_edit);

    connect(m_list, &QTreeWidget::itemClicked, this, [this] { lvDistricts_Click(); });
    // textChanged fires for every change, including those made by code, and only updates the add
    // button. textEdited fires only for the user's edits, and those edits are filtered.
    connect(m_edit, &QLineEdit::textChanged, this, [this] { tbEdit_Change(); });
    connect(m_edit, &QLineEdit::textEdited, this, &frmDistricts::tbEdit_Edited);
    connect(m_addNew, &QPushButton::clicked, this, [this] { cmdAddNew_Click(); });
    connect(m_cancelAdd, &QPushButton::clicked, this, [this] { cmdCancelAdd_Click(); });
    connect(m_delDist, &QPushButton::clicked, this, [this] { cmdDelDist_Click(); });
    connect(m_doAdd, &QPushButton::clicked, this, [this] { cmdDoAdd_Click(); });
    connect(m_exit, &QPushButton::clicked, this, [this] { close(); });
    // Editables first sorts the mark column in descending order, so rows marked "*" come before
    // rows with an empty mark.
    connect(m_byName, &QAction::triggered, this,
            [this] { sortBy(NameColumn, Qt::AscendingOrder, m_byName); });
    connect(m_byCode, &QAction::triggered, this,
            [this] { sortBy(VolumeColumn, Qt::AscendingOrder, m_byCode); });
    connect(m_editsFirst, &QAction::triggered, this,
            [this] { sortBy(MarkColumn, Qt::DescendingOrder, m_editsFirst); });

    SetModeButtons(Idle);
}

frmDistricts::~frmDistricts() = default;

void frmDistricts::lvDistricts_Click()
{
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected())
        return;
    // Only marked rows, the user's own districts, can be changed or deleted; a click on any other
    // row beeps and leaves the mode as it was.
    if (item->text(MarkColumn).isEmpty()) {
        BeepIfOn();
        return;
    }
    SetModeButtons(Selected);
    // The box shows the row as name,code. m_lastText is set to this text, so the next edit is
    // compared with it and not with what was typed before.
    m_edit->setText(item->text(NameColumn) + QLatin1Char(',') + item->text(VolumeColumn));
    m_lastText = m_edit->text();
}

void frmDistricts::tbEdit_Change()
{
    const QString text = m_edit->text();
    // An emptied box starts the typing filter afresh.
    if (text.isEmpty())
        m_lastText.clear();
    // The untrimmed text is compared with m_myDist, the text kept when an edit began, so the
    // unchanged district cannot be added again; a box of only spaces also leaves the button off.
    m_doAdd->setEnabled(!text.trimmed().isEmpty() && text != m_myDist);
}

QString frmDistricts::FilterInsert(const QString& before, const QString& inserted)
{
    // A comma already around the insertion lets digits through from its first character. Example:
    // before "Leeds", inserted "12,34" drops 1 and 2, keeps the comma, then keeps 3 and 4, giving
    // ",34".
    bool comma = before.contains(QLatin1Char(','));
    QString kept;
    for (const QChar c : inserted) {
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            if (comma)
                kept += c;
        } else if (allowedChar(c)) {
            kept += c;
            if (c == QLatin1Char(','))
                comma = true;
        }
    }
    return kept;
}

// Every edit by the user (a key, a paste, a drop) passes here: what was inserted is filtered.
void frmDistricts::tbEdit_Edited(const QString& text)
{
    const QString& old = m_lastText;
    // The common prefix and suffix of the old and new text bound what was inserted. The suffix is
    // limited to shortest - prefix, so the two never overlap.
    int prefix = 0;
    const int shortest = int(std::min(old.size(), text.size()));
    while (prefix < shortest && old.at(prefix) == text.at(prefix))
        ++prefix;
    int suffix = 0;
    while (suffix < shortest - prefix && old.at(old.size() - 1 - suffix) == text.at(text.size() - 1 - suffix))
        ++suffix;
    // Example: old "Bath", new "Bat9h" gives prefix 3, suffix 1 and inserted "9". The text around
    // the insertion, "Bath", has no comma, so kept is empty and the box goes back to "Bath" with
    // the cursor at 3. A pure deletion inserts nothing and is let through.
    const QString inserted = text.mid(prefix, text.size() - prefix - suffix);
    if (!inserted.isEmpty()) {
        const QString around = old.left(prefix) + old.right(suffix);
        // Text that a selection replaced is no longer in this surrounding text, so a comma inside
        // it no longer lets digits through.
        const QString kept = FilterInsert(around, inserted);
        if (kept != inserted) {
            const QString fixed = old.left(prefix) + kept + old.right(suffix);
            // setText raises textChanged but not textEdited, so the filter does not run again; the
            // cursor goes after the kept text.
            m_edit->setText(fixed);
            m_edit->setCursorPosition(prefix + int(kept.size()));
        }
    }
    // Updated after every edit, refused or not, as the starting point for the next comparison.
    m_lastText = m_edit->text();
}

void frmDistricts::cmdAddNew_Click()
{
    // Cleared so that in Add mode any non-blank text enables the add button.
    m_myDist.clear();
    beginAdd();
}

void frmDistricts::cmdCancelAdd_Click()
{
    finish();
}

void frmDistricts::cmdDelDist_Click()
{
    // The row is removed only when Districts deletes the district; the mode ends either way.
    if (m_districts.DeleteDistrict(m_edit->text()))
        delete m_list->currentItem();
    finish();
}

void frmDistricts::cmdDoAdd_Click()
{
    switch (myMode()) {
    case Selected:
        // The first press keeps the shown text as the district being changed and opens it for
        // editing. The next press, in Edit mode, commits the change.
        m_myDist = m_edit->text();
        beginEdit();
        break;
    case Add:
        doAdd();
        break;
    case Edit:
        doEdit();
        break;
    default:
        break;
    }
}

bool frmDistricts::checkTyped(const QString& text)
{
    QString message = MissingMarker;
    // On refusal, Districts' message flag is set false and the focus goes back to the box, so the
    // text can be corrected; the mode is left as it was.
    if (m_districts.ValidateDistrictText(text, false, false, message))
        return true;
    m_districts.setVnFMsgDone(false);
    AppMsgBox(QStringLiteral("Invalid District\r\nMust be - name,code"), Prompter::Critical, AppTitle);
    m_edit->setFocus();
    return false;
}

void frmDistricts::doAdd()
{
    QString text = m_edit->text().trimmed();
    if (!checkTyped(text))
        return;
    // A district that Districts refuses gets no row, but the add still ends.
    if (m_districts.AddDistrict(text))
        AddToList(text);
    finish();
}

// A changed district is checked and added before the old one goes, so a refused text never loses it.
void frmDistricts::doEdit()
{
    QString text = m_edit->text().trimmed();
    if (!checkTyped(text))
        return;
    // Taken before AddToList, which adds a row and sorts the list again.
    QTreeWidgetItem* oldRow = m_list->currentItem();
    // On refusal the old district stays and the mode stays Edit, so the text can be changed and
    // tried again.
    if (!m_districts.AddDistrict(text)) {
        AppMsgBox(QStringLiteral("The new District already exists"), Prompter::Exclamation, AppTitle);
        m_edit->setFocus();
        return;
    }
    AddToList(text);
    // The old row is removed only if Districts deleted its district.
    if (m_districts.DeleteDistrict(m_myDist))
        delete oldRow;
    offerReplace(QStringLiteral("Would you like me to replace all entries using District ") + m_myDist +
                     QStringLiteral(" with ") + text,
                 AppTitle, [&] { return ReplaceInGrid(m_t, m_myDist, text); });
    finish();
}

void frmDistricts::AddToList(const QString& text)
{
    QString name, code;
    int format = 0;
    m_districts.SplitDistrict(text, name, code, format);
    // The current sort column and order are kept and put back after the new row goes in, so the
    // list keeps its view. The new row is marked "*" as one of the user's own.
    const int column = m_list->sortColumn();
    const Qt::SortOrder order = m_list->header()->sortIndicatorOrder();
    m_list->setSortingEnabled(false);
    m_list->addTopLevelItem(new QTreeWidgetItem(QStringList{name, code, QStringLiteral("*")}));
    m_list->setSortingEnabled(true);
    m_list->sortByColumn(column, order);
}

void frmDistricts::sortBy(int column, Qt::SortOrder order, QAction* chosen)
{
    // Sorting is turned off and then on around the sort, so it comes back on with the chosen
    // column as the header's sort indicator. The ticks are then set so only the chosen view is
    // checked.
    m_list->setSortingEnabled(false);
    m_list->sortByColumn(column, order);
    m_list->setSortingEnabled(true);
    m_list->sortByColumn(column, order);
    for (QAction* a : {m_byName, m_byCode, m_editsFirst})
        a->setChecked(a == chosen);
}

int frmDistricts::ReplaceInGrid(Transcription& t, const QString& oldText, const QString& newText)
{
    const int col = t.colDistrict;
    // A district column number of zero or less means the grid has no district column, and nothing
    // is replaced.
    if (col <= 0)
        return 0;
    GridControl& grid = t.grid();
    int count = 0;
    // Rows from 2 onwards are checked. A cell matches only when its whole text equals oldText,
    // case included.
    for (int r = 2; r < grid.Rows(); ++r) {
        const int index = t.faIndex(r, col);
        if (grid.TextArray(index) != oldText)
            continue;
        // Application events are off only while this one cell is written, for as long as the guard
        // exists.
        const EventsOffGuard quiet(appEvents());
        grid.setTextArray(index, newText);
        ++count;
    }
    // Replacing a text with the same text still counts the cells but records no change.
    if (count > 0 && oldText != newText)
        gridChanged(t);
    return count;
}

void frmDistricts::closeEvent(QCloseEvent* e)
{
    closing(e, AppTitle);
}

bool frmDistricts::eventFilter(QObject* watched, QEvent* e)
{
    // Only resizes of the client area drive the anchor; every event still goes on to the base
    // class filter.
    if (watched == m_client && e->type() == QEvent::Resize && m_anchor)
        m_anchor->resize(m_client->size());
    return QMainWindow::eventFilter(watched, e);
}
