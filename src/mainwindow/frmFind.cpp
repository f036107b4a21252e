/*
 * Builds the Find dialog and ties it to a Searcher, which holds the search text and the options.
 * The controls are loaded from the searcher on construction. After that, each click on the case
 * box or on a scope option writes straight back to the searcher, while the text reaches it only
 * when Find Next is clicked. Find Next trims the text, runs the search and accepts the dialog only
 * when the searcher reports a match, so a failed search leaves the window open for another try.
 * Cancel rejects the dialog without passing the text on.
 */
#include "frmFind.h"

#include "Searcher.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmFind::frmFind(Searcher& searcher, QWidget* parent) : QDialog(parent), m_searcher(searcher)
{
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("Find"));
    // Setting the flags replaces the ones given at construction: a fixed-size dialog with a title
    // and a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* label = new QLabel(QStringLiteral("Find what:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setStyleSheet(QStringLiteral("QLineEdit { background-color: #80ffff; }"));
    label->setBuddy(m_text);

    auto* frame = new QGroupBox(QStringLiteral("Search"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_optColumn = new QRadioButton(QStringLiteral("Current Column"), frame);
    m_optColumn->setObjectName(QStringLiteral("optSearch_0"));
    m_optAll = new QRadioButton(QStringLiteral("All Columns"), frame);
    m_optAll->setObjectName(QStringLiteral("optSearch_1"));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_optColumn);
    frameLayout->addWidget(m_optAll);

    m_case = new QCheckBox(QStringLiteral("Match Case"), this);
    m_case->setObjectName(QStringLiteral("chkCase"));
    m_find = new QPushButton(QStringLiteral("Find Next"), this);
    m_find->setObjectName(QStringLiteral("cmdFind"));
    m_find->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_text, 0, 1);
    grid->addWidget(m_find, 0, 2);
    // The scope frame spans rows 1 and 2 of column 0, beside the case box and Cancel.
    grid->addWidget(frame, 1, 0, 2, 1);
    grid->addWidget(m_case, 1, 1);
    grid->addWidget(m_cancel, 1, 2);
    // The window takes its size from the layout's size hint and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // Load: the searcher's text (its start cell is now the grid's current cell) and options.
    m_text->setText(m_searcher.FindText());
    // A preloaded text is selected so that typing replaces it at once.
    if (!m_text->text().isEmpty())
        m_text->selectAll();
    (m_searcher.FindInCol() ? m_optColumn : m_optAll)->setChecked(true);
    m_case->setChecked(m_searcher.MatchCase());
    // Find Next is enabled only when the text has something besides blanks. The textChanged
    // connection below keeps this up to date while the user types.
    m_find->setEnabled(!m_text->text().trimmed().isEmpty());

    connect(m_text, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_find->setEnabled(!t.trimmed().isEmpty()); });
    // clicked is emitted only for user clicks, not for the setChecked calls above, so loading does
    // not write the options back into the searcher.
    connect(m_case, &QCheckBox::clicked, this, [this](bool on) { m_searcher.setMatchCase(on); });
    connect(m_optColumn, &QRadioButton::clicked, this, [this] { m_searcher.setFindInCol(true); });
    connect(m_optAll, &QRadioButton::clicked, this, [this] { m_searcher.setFindInCol(false); });
    connect(m_find, &QPushButton::clicked, this, &frmFind::cmdFind_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmFind::cmdFind_Click()
{
    // The searcher gets the trimmed text, so leading and trailing blanks never take part in the
    // search.
    m_searcher.setFindText(m_text->text().trimmed());
    m_searcher.Find();
    if (m_searcher.Found()) {
        // Once set, m_foundHere stays true for the rest of this dialog's life.
        m_foundHere = true;
        accept();
    }
}
