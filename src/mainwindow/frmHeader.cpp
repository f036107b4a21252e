// The header form's controls, its loading, the focus colours and what each change of a field does.
#include "frmHeader.h"

#include "Change_Monitor.h"
#include "Clock.h"
#include "CommonRoutines.h"
#include "HeaderFormHost.h"
#include "MenuBarKeys.h"
#include "Project.h"
#include "ProjectConversions.h"
#include "Prompter.h"
#include "Screen.h"
#include "Transcription.h"
#include "clsEvents.h"
#include "clsVorsel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The window's designed size in twips.
constexpr int FormWidthTwips = 9765;
constexpr int FormHeightTwips = 6105;
// The gap between the two buttons and the middle of the form once Cancel shows, in twips.
constexpr int ButtonGapTwips = 200;
// The count of recent-file actions built into the File menu, named mnuruf1 upward. Each one starts
// hidden.
constexpr int RecentFileItems = 10;
// Field captions are dark red (blue-green-red 0x000080).
const QColor CaptionColour(0x80, 0, 0);

// OK-button captions. The first is the button's state at construction; the next two follow whether
// the loaded header is complete in edit mode; the last is set by the first edit.
const QString kDisabledCaption = QStringLiteral("Some details are incomplete or invalid");
const QString kContinueCaption = QStringLiteral("Continue Transcribing");
const QString kMissingCaption = QStringLiteral("Some Values are missing");
const QString kSaveContinueCaption = QStringLiteral("Save and Continue Transcribing");
// The Large Font item's caption toggles between these two, and mnuLargeFont_Click reads the
// current caption to decide whether to enlarge or shrink.
const QString kLargeFont = QStringLiteral("Large Font");
const QString kNormalFont = QStringLiteral("Normal Font");
// The Scan item's caption is also its state: mnuViewScan_Click tests whether it starts with
// "Show".
const QString kShowScan = QStringLiteral("Show Scan Image");
const QString kCloseScan = QStringLiteral("Close Scan Image");
// Shown each time the random-file option is turned on, never when it is turned off.
const QString kRandomWarning =
    QStringLiteral("Please be sure you really want to select this option.  It is not used often and should "
                   "not be used unless you are certain it's what you want.  If you don't know you should be "
                   "using it, then you should deselect it.");
// The tooltip for the batch caption while the source is fiche.
const QString kFicheTip = QStringLiteral("Enter the Fiche Number (Max 5 chars)");

// Colours travel as ints with red in the low byte, green in the next and blue in the third. For
// example, 0x123456 gives red 0x56, green 0x34 and blue 0x12. Any fourth byte is ignored.
QColor fromBgr(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The inverse of fromBgr, with alpha dropped, so toBgr(fromBgr(x)) gives back x only when x fits
// in 24 bits.
int toBgr(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// The label is made without a parent; the layout it is added to reparents it under the window. The
// buddy ties the caption to the field it names.
QLabel* caption(const QString& text, QWidget* buddy = nullptr)
{
    auto* l = new QLabel(text);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, CaptionColour);
    l->setPalette(p);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// Small margins and spacing keep every row within the fixed window height.
QGridLayout* tightGrid(QWidget* parent)
{
    auto* g = new QGridLayout(parent);
    g->setContentsMargins(4, 1, 4, 2);
    g->setHorizontalSpacing(5);
    g->setVerticalSpacing(2);
    return g;
}

} // namespace

// Load needs every control and menu action, so buildControls and buildMenus must run before it.
// The project is told of the form before Load fills it in.
frmHeader::frmHeader(Project& project, Transcription& transcription, Districts& districts,
                     Change_Monitor& monitor, clsVorsel& vorsel, HeaderFormHost& host, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_project(project), m_transcription(transcription), m_districts(districts), m_monitor(monitor),
      m_vorsel(vorsel), m_host(host)
{
    setObjectName(QStringLiteral("frmHeader"));
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(9.75);
    setFont(f);
    // The window is fixed at its designed size in twips, converted for the screen.
    setFixedSize(::screen().twipsToPixelsX(FormWidthTwips), ::screen().twipsToPixelsY(FormHeightTwips));
    buildControls();
    buildMenus();
    m_project.setHeaderForm(this);
    Load();
}

frmHeader::~frmHeader()
{
    // The counterpart of setHeaderForm in the constructor.
    m_project.releaseHeaderForm(this);
}

// ---- Construction ----

QLineEdit* frmHeader::makeBox(const char* name, HeaderFieldFilter::Kind kind, int maxLength, int backColour,
                              const QString& toolTip)
{
    // The box is made without a parent; it is reparented when its layout is installed.
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    // The box itself takes any length; its filter keeps the user to the limit once refused characters
    // are gone.
    e->setValidator(new HeaderFieldFilter(kind, maxLength, e));
    e->setToolTip(toolTip);
    setBackColour(e, backColour);
    // Every box's focus events pass through eventFilter, which drives the focus colours and the
    // lost-focus checks.
    e->installEventFilter(this);
    return e;
}

QComboBox* frmHeader::makeList(const char* name, const QStringList& entries, const QString& toolTip)
{
    auto* c = new QComboBox;
    c->setObjectName(QLatin1String(name));
    c->setEditable(false);
    c->addItems(entries);
    // No entry is selected at the start (index -1), so the list shows blank until a choice is
    // made.
    c->setCurrentIndex(-1);
    c->setToolTip(toolTip);
    setBackColour(c, RequiredBackColour);
    c->installEventFilter(this);
    // activated is emitted only for a user's choice. A selection made by the program goes through
    // selectList, which calls the same handler itself when the index changes.
    connect(c, &QComboBox::activated, this, [this, c] { runListClick(c); });
    return c;
}

void frmHeader::buildControls()
{
    using F = HeaderFieldFilter;
    // The system's base colour, read once here, is the back colour of the optional fields.
    const int window = WindowColour();

    // The entry order fixes the indexes that other code compares with: 0 is births, 1 is deaths
    // and 2 is marriages.
    m_lists[cboEvent] = makeList(
        "cboEvent", {QStringLiteral("BIRTHS"), QStringLiteral("DEATHS"), QStringLiteral("MARRIAGES")},
        QStringLiteral("The event you are transcribing.  Click on the down-arrow then "
                       "select the correct type, or press B,M or D."));
    m_lists[cboQuarter] =
        makeList("cboQuarter",
                 {QStringLiteral("March"), QStringLiteral("June"), QStringLiteral("September"),
                  QStringLiteral("December")},
                 QStringLiteral(
                     "The Quarter you are transcribing - Click on the down-arrow the select the appropriate "
                     "quarter, or press M, J, S or D."));
    // The indexes are 0 for fiche, 1 for film and 2 for scan; cboSource_Click and ShowBatchField
    // switch on them.
    m_lists[cboSource] =
        makeList("cboSource", {QStringLiteral("FICHE"), QStringLiteral("FILM"), QStringLiteral("SCAN")},
                 QStringLiteral("The source of the data you are transcribing.  Click on the "
                                "down-arrow and then select the appropriate source, or press F "
                                "or S."));
    // The indexes are 0 for "9z", 1 for "99", 2 for "XX" and 3 for "999". tbYear_Change picks 0, 1
    // or 3 from the year.
    m_lists[cboVNF] = makeList(
        "cboVNF", {QStringLiteral("9z"), QStringLiteral("99"), QStringLiteral("XX"), QStringLiteral("999")},
        QStringLiteral(
            "Select the correct Volume Format - 99=1 or more numbers, 9z=Numbers followed by 1 alpha, "
            "XX=Roman Numerals"));

    m_boxes[tbYear] = makeBox("tbYear", F::Year, 4, RequiredBackColour,
                              QStringLiteral("The Year you are transcribing - must be 1837 or greater."));
    m_boxes[tbPage] = makeBox("tbPage", F::Page, 4, RequiredBackColour,
                              QStringLiteral("The Page Number being transcribed."));
    m_boxes[tbBatch] =
        makeBox("tbBatch", F::Batch, 4, RequiredBackColour,
                QStringLiteral("Fiche/Film batch number.  Only used for Tarnwick format filenames."));
    m_boxes[tbPageLetter] =
        makeBox("tbPageLetter", F::PageLetter, 1, RequiredBackColour,
                QStringLiteral("Enter the first letter of the first surname - check with your coordinator if "
                               "you need to complete."));
    // The one-letter box shows its letter centred in its 28-pixel width.
    m_boxes[tbPageLetter]->setAlignment(Qt::AlignCenter);
    m_boxes[tbSourceRef] =
        makeBox("tbSourceRef", F::FreeText, 50, RequiredBackColour,
                QStringLiteral("The reference for this data - allocated by your Rolvane co-ordinator.  "));
    m_boxes[tbComments] =
        makeBox("tbComments", F::FreeText, 128, window, QStringLiteral("Any comment you wish to enter."));
    const QString creditTip = QStringLiteral("Optional Entry - Press F1 for Details");
    m_boxes[tbCreditName] = makeBox("tbCreditName", F::FreeText, 0, window, creditTip);
    m_boxes[tbCreditEmail] = makeBox("tbCreditEmail", F::FreeText, 0, window, creditTip);
    m_boxes[tbCreditType] = makeBox("tbCreditType", F::FreeText, 0, window, creditTip);
    m_boxes[tbName] = makeBox("tbName", F::FreeText, 50, RequiredBackColour,
                              QStringLiteral("Your name.  Maximum 50 characters."));
    m_boxes[tbSyndicate] =
        makeBox("tbSyndicate", F::FreeText, 50, RequiredBackColour,
                QStringLiteral("The name of your Rolvane transcription syndicate (ask your co-ordinator) or "
                               "your country if you are not a Rolvane transcriber."));
    m_boxes[tbEmail] =
        makeBox("tbEmail", F::FreeText, 100, White,
                QStringLiteral("Your email address.  This is used to send you any correction requests."));
    m_boxes[tbSubmitterID] = makeBox(
        "tbSubmitterID", F::SubmitterID, 25, window,
        QStringLiteral("Your Rolvane SubmitterID - Required if you want to use the automatic file upload "
                       "to Rolvane feature."));
    m_boxes[tbPassword] = makeBox("tbPassword", F::FreeText, 25, window,
                                  QStringLiteral("Your Rolvane Password.   Maximum 15 characters."));

    // Three read-only, sunken white panels, filled in through setCaption and cleared when a new
    // batch is loaded.
    for (Label l : {lblBatchID, lblCreated, lblUpdated}) {
        auto* lab = new QLabel;
        lab->setAutoFillBackground(true);
        lab->setFrameShape(QFrame::Panel);
        lab->setFrameShadow(QFrame::Sunken);
        setBackColour(lab, White);
        m_labels[l] = lab;
    }
    m_labels[lblBatchID]->setObjectName(QStringLiteral("lblBatchID"));
    m_labels[lblCreated]->setObjectName(QStringLiteral("lblCreated"));
    m_labels[lblUpdated]->setObjectName(QStringLiteral("lblUpdated"));
    m_labels[lblBatchID]->setMinimumWidth(150);
    m_labels[lblCreated]->setMinimumWidth(80);
    m_labels[lblUpdated]->setMinimumWidth(80);

    // Batch ID line.
    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("Picture1"));
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(6, 3, 6, 1);
    outer->setSpacing(2);
    auto* idLine = new QHBoxLayout;
    idLine->addWidget(caption(QStringLiteral("Batch ID")));
    idLine->addWidget(m_labels[lblBatchID], 1);
    idLine->addSpacing(12);
    idLine->addWidget(caption(QStringLiteral("Batch Created:")));
    idLine->addWidget(m_labels[lblCreated]);
    idLine->addWidget(caption(QStringLiteral("Updated:")));
    idLine->addWidget(m_labels[lblUpdated]);
    outer->addLayout(idLine);

    // Batch details.
    auto* frame3 = new QGroupBox(QStringLiteral("Batch Details"));
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto* g3 = tightGrid(frame3);
    g3->addWidget(caption(QStringLiteral("Event Type"), list(cboEvent)), 0, 0);
    g3->addWidget(list(cboEvent), 0, 1);
    g3->addWidget(caption(QStringLiteral("Year"), box(tbYear)), 0, 2);
    g3->addWidget(box(tbYear), 0, 3);
    m_Label3 = caption(QStringLiteral("Quarter"), list(cboQuarter));
    m_Label3->setObjectName(QStringLiteral("Label3"));
    g3->addWidget(m_Label3, 0, 4);
    g3->addWidget(list(cboQuarter), 0, 5);
    g3->addWidget(caption(QStringLiteral("Source"), list(cboSource)), 0, 6);
    g3->addWidget(list(cboSource), 0, 7);

    g3->addWidget(caption(QStringLiteral("Page"), box(tbPage)), 1, 0);
    auto* pageLine = new QHBoxLayout;
    pageLine->addWidget(box(tbPage));
    pageLine->addWidget(caption(QStringLiteral("Letter"), box(tbPageLetter)));
    pageLine->addWidget(box(tbPageLetter));
    box(tbPageLetter)->setFixedWidth(28);
    g3->addLayout(pageLine, 1, 1);
    m_lbBatch = caption(QStringLiteral("Batch"), box(tbBatch));
    m_lbBatch->setObjectName(QStringLiteral("lbBatch"));
    g3->addWidget(m_lbBatch, 1, 2);
    g3->addWidget(box(tbBatch), 1, 3);
    // The format caption spans two columns and is right-aligned so that it sits against its list.
    g3->addWidget(caption(QStringLiteral("Volume Number Format"), list(cboVNF)), 1, 4, 1, 2, Qt::AlignRight);
    g3->addWidget(list(cboVNF), 1, 6, 1, 2);

    g3->addWidget(caption(QStringLiteral("Source/Scan Ref"), box(tbSourceRef)), 2, 0);
    g3->addWidget(box(tbSourceRef), 2, 1, 1, 7);
    g3->addWidget(caption(QStringLiteral("Comments"), box(tbComments)), 3, 0);
    g3->addWidget(box(tbComments), 3, 1, 1, 7);

    // The two inner frames carry their caption at the start of their one line, which keeps the fixed-size
    // window's rows within its height.
    auto* frame2 = new QFrame;
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->setFrameShape(QFrame::StyledPanel);
    auto* g2 = tightGrid(frame2);
    g2->addWidget(new QLabel(QStringLiteral("Credit")), 0, 0);
    g2->addWidget(caption(QStringLiteral("Name"), box(tbCreditName)), 0, 1);
    g2->addWidget(box(tbCreditName), 0, 2);
    g2->addWidget(caption(QStringLiteral("Email"), box(tbCreditEmail)), 0, 3);
    g2->addWidget(box(tbCreditEmail), 0, 4);
    g2->addWidget(caption(QStringLiteral("Credit"), box(tbCreditType)), 0, 5);
    g2->addWidget(box(tbCreditType), 0, 6);
    g3->addWidget(frame2, 4, 0, 1, 8);
    outer->addWidget(frame3);

    // Transcriber's details.
    auto* frame1 = new QGroupBox(QStringLiteral("Your Details"));
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g1 = tightGrid(frame1);
    g1->addWidget(caption(QStringLiteral("Your Name"), box(tbName)), 0, 0);
    g1->addWidget(box(tbName), 0, 1);
    g1->addWidget(caption(QStringLiteral("Syndicate (or country)"), box(tbSyndicate)), 0, 2);
    g1->addWidget(box(tbSyndicate), 0, 3);
    g1->addWidget(caption(QStringLiteral("Email address"), box(tbEmail)), 1, 0);
    g1->addWidget(box(tbEmail), 1, 1);
    auto* frame4 = new QFrame;
    frame4->setObjectName(QStringLiteral("Frame4"));
    frame4->setFrameShape(QFrame::StyledPanel);
    auto* g4 = tightGrid(frame4);
    g4->addWidget(new QLabel(QStringLiteral("Rolvane")), 0, 0);
    g4->addWidget(caption(QStringLiteral("SubmitterID"), box(tbSubmitterID)), 0, 1);
    g4->addWidget(box(tbSubmitterID), 0, 2);
    g4->addWidget(caption(QStringLiteral("Password"), box(tbPassword)), 0, 3);
    g4->addWidget(box(tbPassword), 0, 4);
    g1->addWidget(frame4, 1, 2, 1, 2);
    outer->addWidget(frame1);

    // The note, the buttons and the random-file marker; the buttons are placed by hand (placeButtons).
    m_Label19 = new QLabel(QStringLiteral("All boxes with a red background must be completed"));
    m_Label19->setObjectName(QStringLiteral("Label19"));
    m_Label19->setAutoFillBackground(true);
    setBackColour(m_Label19, RequiredBackColour);
    m_Label19->setAlignment(Qt::AlignCenter);
    outer->addWidget(m_Label19, 0, Qt::AlignHCenter);

    // The button bar has no layout. placeButtons sets its children's positions by hand, so their
    // fixed sizes and the bar's fixed height keep them in view.
    m_buttonBar = new QWidget;
    m_buttonBar->setFixedHeight(32);
    m_cbOk = new QPushButton(kDisabledCaption, m_buttonBar);
    m_cbOk->setObjectName(QStringLiteral("cbOk"));
    m_cbOk->setToolTip(QStringLiteral("Proceed to the next screen.  This button is not available until all "
                                      "required fields (with a red background) have been completed "
                                      "correctly."));
    m_cbOk->setAutoDefault(true);
    m_cbOk->setDefault(true);
    m_cbOk->setFixedSize(240, 28);
    m_cmdCancel = new QPushButton(QStringLiteral("Cancel"), m_buttonBar);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setToolTip(QStringLiteral("Cancel any changes and return to data input"));
    m_cmdCancel->setFixedSize(110, 28);
    // Cancel stays hidden until the first edit in edit mode, when MarkEdited shows it.
    m_cmdCancel->hide();
    m_lblSupp = new QLabel(QStringLiteral("Random File"), m_buttonBar);
    m_lblSupp->setObjectName(QStringLiteral("lblSupp"));
    QFont supp(QStringLiteral("Times New Roman"));
    supp.setPointSizeF(14.25);
    supp.setBold(true);
    m_lblSupp->setFont(supp);
    m_lblSupp->setAlignment(Qt::AlignCenter);
    m_lblSupp->setAutoFillBackground(true);
    {
        QPalette p = m_lblSupp->palette();
        p.setColor(QPalette::WindowText, fromBgr(0x0000C0));
        p.setColor(QPalette::Window, fromBgr(0xC0FFFF));
        m_lblSupp->setPalette(p);
    }
    m_lblSupp->setFixedSize(120, 28);
    // The marker shows only while the project is a random file.
    m_lblSupp->hide();
    outer->addWidget(m_buttonBar);

    connect(m_cbOk, &QPushButton::clicked, this, &frmHeader::cbOk_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmHeader::cmdCancel_Click);
    // Cancel is the window's cancel button: Esc presses it while it shows.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (!m_cmdCancel->isHidden() && m_cmdCancel->isEnabled())
            m_cmdCancel->click();
    });

    // Each of these handlers returns at once while events are off, except tbPageLetter_Change and
    // credit_Change, which run anyway and leave only MarkEdited to check.
    connect(box(tbYear), &QLineEdit::textChanged, this, &frmHeader::tbYear_Change);
    connect(box(tbPage), &QLineEdit::textChanged, this, &frmHeader::tbPage_Change);
    connect(box(tbBatch), &QLineEdit::textChanged, this, &frmHeader::tbBatch_Change);
    connect(box(tbPageLetter), &QLineEdit::textChanged, this, &frmHeader::tbPageLetter_Change);
    for (TextBox b : {tbName, tbSyndicate, tbEmail, tbSourceRef})
        connect(box(b), &QLineEdit::textChanged, this, &frmHeader::requiredText_Change);
    connect(box(tbSubmitterID), &QLineEdit::textChanged, this, &frmHeader::tbSubmitterID_Change);
    connect(box(tbPassword), &QLineEdit::textChanged, this, &frmHeader::tbPassword_Change);
    connect(box(tbComments), &QLineEdit::textChanged, this, &frmHeader::tbComments_Change);
    for (TextBox b : {tbCreditName, tbCreditEmail, tbCreditType})
        connect(box(b), &QLineEdit::textChanged, this, &frmHeader::credit_Change);

    // Tab order: down the batch details, the credit, then the transcriber's details and the buttons.
    const QList<QWidget*> order{list(cboEvent),     box(tbYear),       list(cboQuarter),  list(cboSource),
                                box(tbPage),        box(tbPageLetter), box(tbBatch),      list(cboVNF),
                                box(tbSourceRef),   box(tbComments),   box(tbCreditName), box(tbCreditEmail),
                                box(tbCreditType),  box(tbName),       box(tbSyndicate),  box(tbEmail),
                                box(tbSubmitterID), box(tbPassword),   m_cmdCancel,       m_cbOk};
    // Each widget is chained to the next one in the list.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    setCentralWidget(central);
}

void frmHeader::buildMenus()
{
    // run is connected to the action's triggered signal when it is not null, and the action is
    // then stored in the member that slot points to. Items with a null run are connected further
    // down, or not at all.
    struct Item
    {
        const char* name;
        const char* caption;
        void (frmHeader::*run)();
        QAction* frmHeader::*slot;
    };
    // nullptr names are separators; the recent-file items go before the last separator of File.
    static const Item fileItems[] = {
        {"mnuOpen", "&Open", &frmHeader::mnuOpen_Click, &frmHeader::m_mnuOpen},
        {nullptr, nullptr, nullptr, nullptr},
        {"mnuCreateSupp", "Create as Random File", &frmHeader::mnuCreateSupp_Click,
         &frmHeader::m_mnuCreateSupp},
        {nullptr, nullptr, nullptr, nullptr},
        {"mnuNewFolder", "Select New Quillo_Files folder", nullptr, &frmHeader::m_mnuSelectFolder},
        {nullptr, nullptr, nullptr, nullptr},
        {"mnuWhereFiles", "Where are my Files", nullptr, &frmHeader::m_mnuWhereFiles},
        {nullptr, nullptr, nullptr, nullptr},
    };
    static const Item helpItems[] = {
        {"mnuLargeFont", "Large Font", &frmHeader::mnuLargeFont_Click, &frmHeader::m_mnuLargeFont},
        {nullptr, nullptr, nullptr, nullptr},
        {"mnuHelpContents", "Help Contents", nullptr, &frmHeader::m_mnuHelp},
        {nullptr, nullptr, nullptr, nullptr},
        {"mnuAbout", "About Quillo", nullptr, &frmHeader::m_mnuAbout},
    };
    // The action made for each named item is stored through its member pointer, so those fields
    // are set before buildMenus uses them below.
    auto fill = [this](QMenu* menu, const Item* begin, const Item* end) {
        for (const Item* it = begin; it != end; ++it) {
            if (!it->name) {
                menu->addSeparator();
                continue;
            }
            QAction* a = menu->addAction(QString::fromLatin1(it->caption));
            a->setObjectName(QLatin1String(it->name));
            this->*(it->slot) = a;
            if (it->run)
                connect(a, &QAction::triggered, this, it->run);
        }
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    fill(file, std::begin(fileItems), std::end(fileItems));
    // Made checkable after fill, because the table has no flag for it.
    m_mnuCreateSupp->setCheckable(true);
    // These actions are appended after the table's closing separator and before their own
    // separator, which starts hidden like them. Each lambda captures its n, so the actions report
    // slots 1 to 10.
    for (int n = 1; n <= RecentFileItems; ++n) {
        QAction* a = file->addAction(QString());
        a->setObjectName(QStringLiteral("mnuruf%1").arg(n));
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, n] { mnuruf_Click(n); });
        m_mnuruf.append(a);
    }
    m_recentSeparator = file->addSeparator();
    m_recentSeparator->setVisible(false);
    m_mnuExit = file->addAction(QStringLiteral("E&xit"));
    m_mnuExit->setObjectName(QStringLiteral("mnuExit"));
    connect(m_mnuExit, &QAction::triggered, this, &frmHeader::mnuExit_Click);

    QMenu* scan = menuBar()->addMenu(QStringLiteral("&Scan"));
    scan->setObjectName(QStringLiteral("mnuScan"));
    m_mnuViewScan = scan->addAction(kShowScan);
    m_mnuViewScan->setObjectName(QStringLiteral("mnuViewScan"));
    connect(m_mnuViewScan, &QAction::triggered, this, &frmHeader::mnuViewScan_Click);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    fill(help, std::begin(helpItems), std::end(helpItems));
    KeepKeyboardOffMenuBar(menuBar());

    // Commands that other windows carry out are offered by the host; until it does they stay disabled.
    const struct
    {
        QAction* action;
        HeaderFormHost::Command command;
    } hosted[] = {{m_mnuSelectFolder, HeaderFormHost::SelectDataFolder},
                  {m_mnuWhereFiles, HeaderFormHost::WhereAreMyFiles},
                  {m_mnuViewScan, HeaderFormHost::ShowScanImage},
                  {m_mnuHelp, HeaderFormHost::HelpContents},
                  {m_mnuAbout, HeaderFormHost::AboutQuillo}};
    // Each hosted item is enabled here, from what the host offers at construction; this class
    // never checks it again.
    for (const auto& h : hosted)
        h.action->setEnabled(m_host.Offers(h.command));
    // After a folder is chosen, the header window is made active again.
    connect(m_mnuSelectFolder, &QAction::triggered, this, [this] {
        m_host.Run(HeaderFormHost::SelectDataFolder);
        activateWindow();
    });
    connect(m_mnuWhereFiles, &QAction::triggered, this,
            [this] { m_host.Run(HeaderFormHost::WhereAreMyFiles); });
    connect(m_mnuHelp, &QAction::triggered, this, [this] { m_host.Run(HeaderFormHost::HelpContents); });
    connect(m_mnuAbout, &QAction::triggered, this, [this] { m_host.Run(HeaderFormHost::AboutQuillo); });
}

void frmHeader::placeButtons(bool editedLayout)
{
    // Positions in the button bar, which spans the form less its margins.
    const int formWidth = width() - 12;
    const int gap = ::screen().twipsToPixelsX(ButtonGapTwips);
    if (editedLayout) {
        // The edited layout keeps OK's current height in the bar.
        m_cmdCancel->move(formWidth / 2 - m_cmdCancel->width() - gap, m_cbOk->y());
        m_cbOk->move(formWidth / 2 + gap, m_cbOk->y());
    } else {
        m_cbOk->move(formWidth / 2 - m_cbOk->width() / 2, 2);
    }
    // The random-file marker keeps to the left corner, clear of Cancel and of OK in both layouts (on the
    // right it would cover the end of OK's caption once OK moves right of the middle).
    m_lblSupp->move(0, 2);
}

void frmHeader::Load()
{
    // 1. The last place, when it lies on the screen; otherwise the middle of the screen.
    const int x = m_project.HdrX();
    // x must be non-negative and lie more than 200 twips short of the screen's right edge; y is
    // not checked.
    if (x >= 0 && x < ::screen().widthTwips() - 200) {
        move(::screen().twipsToPixelsX(x), ::screen().twipsToPixelsY(m_project.HdrY()));
    } else {
        // The centred position is clamped at 0, so a window larger than the screen starts at its
        // top-left corner.
        move(std::max(0, (::screen().widthPixels() - width()) / 2),
             std::max(0, (::screen().heightPixels() - height()) / 2));
    }
    // 2 - 4.
    m_bHdrChanged = false;
    m_project.setGridChange(false);
    m_mnuLargeFont->setText(kLargeFont);
    m_HeaderResult = hrNone;
    m_host.HideForm1();
    m_vorsel.OldRow(QStringLiteral("~"), QStringLiteral("~"), QStringLiteral("~"));
    m_vorsel.District(QStringLiteral("~"), QStringLiteral("~"));
    m_vorsel.YTQ(QStringLiteral("~"));
    // 5 - 8.
    TileBackground(this);
    setWindowTitle(QStringLiteral("Quillo v") + Project::VersionText() + QStringLiteral(" - Batch Header"));
    // The project decides whether the password shows as dots.
    box(tbPassword)->setEchoMode(m_project.HidePassword() ? QLineEdit::Password : QLineEdit::Normal);
    m_sFileToOpen.clear();
    // 9.
    m_editMode = m_transcription.bEditing;
    // Each opening starts with OK alone and centred; the first edit in edit mode switches the
    // layout.
    placeButtons(false);
    if (m_editMode) {
        m_mnuOpen->setEnabled(false);
    } else {
        ShowRecentFiles();
        m_cmdCancel->hide();
    }

    // 11 - 14, with the change handlers silent.
    EventsOffGuard quiet(appEvents());
    if (m_editMode) {
        m_project.ShowProject();
        m_snapVnf = m_project.vnf();
        m_mnuCreateSupp->setChecked(m_project.RandomFile());
        m_lblSupp->setVisible(m_project.RandomFile());
        BuildBatchName();
        if (m_project.HeaderIsComplete()) {
            m_cbOk->setText(kContinueCaption);
            m_cbOk->setEnabled(true);
        } else {
            m_cbOk->setText(kMissingCaption);
            m_cbOk->setEnabled(false);
        }
        // The project's source numbering applies here: 3 hides the batch box, 2 captions it Batch,
        // and any other value captions it Fiche Number. For every value other than 3, the box is
        // filled with the batch number.
        if (m_project.SourceType() == 3) {
            setBatchVisible(false);
            m_lbBatch->setText(QStringLiteral("Batch"));
        } else {
            setBatchVisible(true);
            m_lbBatch->setToolTip(kFicheTip);
            m_lbBatch->setText(m_project.SourceType() == 2 ? QStringLiteral("Batch")
                                                           : QStringLiteral("Fiche Number"));
            setText(tbBatch, QString::number(m_project.Batchnumber()));
        }
    } else {
        // For a new batch the lists, panels and page fields are cleared. The source reference, the
        // comment and the transcriber's details come from the project instead.
        for (QComboBox* c : m_lists)
            c->setCurrentIndex(-1);
        for (TextBox b : {tbYear, tbPageLetter, tbPage, tbCreditName, tbCreditEmail, tbCreditType})
            setText(b, QString());
        for (QLabel* l : m_labels)
            l->clear();
        // OK stays disabled until the required fields are completed.
        m_cbOk->setEnabled(false);
        setBatchVisible(false);
        setText(tbComments, m_project.CommentLine());
        setText(tbSourceRef, m_project.SourceRef());
        QString name, syndicate, email, submitter, password;
        m_project.GetProjNames(name, syndicate, email, submitter, password);
        setText(tbName, name);
        setText(tbSyndicate, syndicate);
        setText(tbEmail, email);
        setText(tbSubmitterID, submitter);
        setText(tbPassword, password);
    }
    // The submitter ID and the password are required as a pair: when either has text, the other
    // turns red. The two change handlers keep this in step while the user types.
    if (!box(tbSubmitterID)->text().isEmpty())
        setBackColour(box(tbPassword), RequiredBackColour);
    if (!box(tbPassword)->text().isEmpty())
        setBackColour(box(tbSubmitterID), RequiredBackColour);
}

// ---- The controls as Project sees them ----

QComboBox* frmHeader::list(Combo b) const
{
    return m_lists[b];
}

QLineEdit* frmHeader::box(TextBox b) const
{
    return m_boxes[b];
}

QLabel* frmHeader::label(Label l) const
{
    return m_labels[l];
}

int frmHeader::ListIndex(Combo b) const
{
    return list(b)->currentIndex();
}

void frmHeader::setListIndex(Combo b, int index)
{
    selectList(list(b), index);
}

QString frmHeader::Text(TextBox b) const
{
    return box(b)->text();
}

void frmHeader::setText(TextBox b, const QString& text)
{
    // The program's own text is kept as it is; the box's filter is for what the user adds.
    auto* filter = static_cast<HeaderFieldFilter*>(const_cast<QValidator*>(box(b)->validator()));
    filter->setBypass(true);
    // textChanged is still emitted, so the change handlers run unless events are off.
    box(b)->setText(text);
    filter->setBypass(false);
}

QString frmHeader::Caption(Label l) const
{
    return label(l)->text();
}

void frmHeader::setCaption(Label l, const QString& caption)
{
    label(l)->setText(caption);
}

// The caption hides and shows with its list.
void frmHeader::setQuarterVisible(bool visible)
{
    list(cboQuarter)->setVisible(visible);
    m_Label3->setVisible(visible);
}

void frmHeader::setBatchVisible(bool visible)
{
    box(tbBatch)->setVisible(visible);
    m_lbBatch->setVisible(visible);
}

void frmHeader::selectList(QComboBox* combo, int index)
{
    // An index outside -1 to count-1 becomes -1, meaning no selection.
    if (index < -1 || index >= combo->count())
        index = -1;
    const bool changed = combo->currentIndex() != index;
    combo->setCurrentIndex(index);
    // The handler runs only when the index actually changes and events are on, as if the user had
    // chosen. For example, selecting 3 on a list already at 3 does nothing.
    if (changed && !eventsOff())
        runListClick(combo);
}

void frmHeader::runListClick(QComboBox* combo)
{
    if (combo == list(cboEvent))
        cboEvent_Click();
    else if (combo == list(cboQuarter))
        cboQuarter_Click();
    else if (combo == list(cboSource))
        cboSource_Click();
    else if (combo == list(cboVNF))
        cboVNF_Click();
}

// ---- Colours and focus ----

int frmHeader::BackColour(const QWidget* control)
{
    // Reads the Base colour of the control's current colour group.
    return toBgr(control->palette().color(QPalette::Base));
}

int frmHeader::WindowColour()
{
    // The application palette's active Base colour, not any one control's.
    return toBgr(QApplication::palette().color(QPalette::Active, QPalette::Base));
}

void frmHeader::setBackColour(QWidget* control, int bgr)
{
    QPalette p = control->palette();
    const QColor c = fromBgr(bgr);
    // The colour is set in all three groups, so it holds while the window is inactive or a control
    // is disabled.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Base, c);
        // Lists paint their face with Button, and labels use Button and Window as well, so those
        // roles take the colour too.
        if (qobject_cast<QComboBox*>(control) || qobject_cast<QLabel*>(control))
            p.setColor(g, QPalette::Button, c);
        if (qobject_cast<QLabel*>(control))
            p.setColor(g, QPalette::Window, c);
    }
    control->setPalette(p);
}

bool frmHeader::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Only focus events reach this cast, so it matches the event's real type.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A message box, a list's own drop-down, the form's menu bar or one of its menus taking the keyboard
        // for a moment is no change of field (Alt+F must reach File > Exit without the field's checks
        // running); the window's first focus, when it opens, is.
        const bool passing =
            reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason ||
            (reason == Qt::ActiveWindowFocusReason &&
             (event->type() == QEvent::FocusOut || m_focusColoured == w));
        if (w && !passing) {
            if (event->type() == QEvent::FocusIn)
                focusIn(w);
            else
                focusOut(w);
        }
    }
    // The event is never consumed, so the control still handles its own focus change.
    return QMainWindow::eventFilter(watched, event);
}

void frmHeader::focusIn(QWidget* w)
{
    auto* e = qobject_cast<QLineEdit*>(w);
    // The selection is made on the next turn of the event loop, after the click that gave the
    // focus has placed the cursor. The hasFocus test skips a box that has lost the focus in the
    // meantime.
    auto selectAllLater = [this, e] {
        if (e)
            QTimer::singleShot(0, e, [e] {
                if (e->hasFocus())
                    e->selectAll();
            });
    };
    // A control that took the focus colour and then lost the focus unheard (the focus was sent elsewhere
    // while a message box had the screen, and came back with the window) gives its colour back now.
    if (m_focusColoured && m_focusColoured != w) {
        QWidget* left = m_focusColoured;
        m_focusColoured = nullptr;
        giveBackFocusColour(left);
    }
    // Credit boxes take the focus colour even while events are off. They save no colour of their
    // own, because ColourCredit sets their colour back.
    if (isCreditBox(w)) {
        setBackColour(w, FocusBackColour);
        m_focusColoured = w;
        selectAllLater();
        return;
    }
    // With events off, other controls take no focus colour, and m_focusColoured stays null, so
    // focusOut gives no colour back.
    if (eventsOff())
        return;
    // The batch and comments boxes save no colour, because they always go back to the window
    // colour.
    if (w == box(tbBatch) || w == box(tbComments)) {
        setBackColour(w, FocusBackColour);
        m_focusColoured = w;
        if (w == box(tbComments))
            selectAllLater();
        return;
    }
    if (w == box(tbPage) && ListIndex(cboSource) < 0) {
        // The page means nothing without its source: the source comes first.
        QTimer::singleShot(0, this, [this] { list(cboSource)->setFocus(Qt::OtherFocusReason); });
    }
    // There is only one saved colour, and it belongs to m_focusColoured. The block above has
    // already given the previous holder its colour back before this overwrites it.
    m_lSavedBackColor = BackColour(w);
    setBackColour(w, FocusBackColour);
    m_focusColoured = w;
    // A page longer than four characters, such as one set by the program past the filter, is cut
    // to its first four on entry. This goes through setText and so runs tbPage_Change.
    if (w == box(tbPage) && Text(tbPage).size() > 4)
        setText(tbPage, Text(tbPage).left(4));
    selectAllLater();
}

bool frmHeader::isCreditBox(const QWidget* w) const
{
    return w == box(tbCreditName) || w == box(tbCreditEmail) || w == box(tbCreditType);
}

void frmHeader::giveBackFocusColour(QWidget* w)
{
    // Credit boxes go to the window colour and are then recoloured by ColourCredit. Batch and
    // comments simply go to the window colour. Any other control gets back the colour saved in
    // focusIn.
    if (isCreditBox(w)) {
        setBackColour(w, WindowColour());
        ColourCredit();
    } else if (w == box(tbBatch) || w == box(tbComments)) {
        setBackColour(w, WindowColour());
    } else {
        setBackColour(w, m_lSavedBackColor);
    }
}

void frmHeader::focusOut(QWidget* w)
{
    // Only a control that took the focus colour gives a colour back: one that got the focus while the
    // events were off never saved its own.
    const bool coloured = m_focusColoured == w;
    if (coloured)
        m_focusColoured = nullptr;
    // Credit boxes get their colour back on every focus loss and skip the lost-focus checks below.
    if (isCreditBox(w)) {
        giveBackFocusColour(w);
        return;
    }
    if (coloured)
        giveBackFocusColour(w);
    // The batch and year checks run whether or not the control took the focus colour. This method
    // does not test eventsOff for them.
    if (w == box(tbBatch)) {
        tbBatch_LostFocus();
    } else if (w == box(tbYear)) {
        tbYear_LostFocus();
    } else if (w == box(tbPage) && QApplication::focusWidget() != m_cmdCancel && !eventsOff()) {
        // The page validates as the focus moves on (but not to Cancel); a refused page takes the focus back
        // once the focus change is over.
        QTimer::singleShot(0, this, [this] {
            // tbPage_Validate is true for a refused page, the same test that disables OK in
            // tbPage_Change. The focus is taken back only while m_HeaderResult is still hrNone, as
            // Load leaves it.
            if (m_HeaderResult == hrNone && tbPage_Validate())
                box(tbPage)->setFocus(Qt::OtherFocusReason);
        });
    }
}

// ---- Change handlers ----

bool frmHeader::eventsOff() const
{
    // The events flag belongs to the whole application and is shared with every EventsOffGuard, so
    // a guard held elsewhere silences these handlers too.
    return appEvents().NoEvents();
}

int frmHeader::yearValue() const
{
    return static_cast<int>(ProjectConversions::LeadingNumber(Text(tbYear)));
}

QString frmHeader::today() const
{
    return ProjectConversions::HeaderDate(appClock().today());
}

void frmHeader::MarkEdited()
{
    // Only edits made by the user in edit mode count. The first one switches OK's caption, moves
    // the buttons apart and shows Cancel; later calls repeat the same steps.
    if (eventsOff() || !m_editMode)
        return;
    m_bHdrChanged = true;
    m_cbOk->setText(kSaveContinueCaption);
    placeButtons(true);
    m_cmdCancel->show();
}

void frmHeader::cboEvent_Click()
{
    if (eventsOff())
        return;
    // In edit mode the warning comes before the edit is marked and the grid flagged.
    if (m_editMode)
        WarnEventChange();
    MarkEdited();
    m_project.setGridChange(true);
    UpdateOkButton();
    ShowBatchID();
}

void frmHeader::cboQuarter_Click()
{
    if (eventsOff())
        return;
    MarkEdited();
    m_project.setGridChange(true);
    UpdateOkButton();
    ShowBatchID();
    // The quarter moves the period as much as the year does: a threshold crossed here changes the grid's
    // columns just the same.
    if (m_editMode && trimmed(tbYear).size() == 4)
        WarnYearChange();
}

void frmHeader::cboSource_Click()
{
    // A cleared selection (-1) changes nothing.
    if (eventsOff() || ListIndex(cboSource) < 0)
        return;
    MarkEdited();
    {
        // The tooltips and the batch field are set with events off, so the setText in
        // ShowBatchField does not run tbBatch_Change. The fiche case leaves the page tooltip as it
        // was.
        EventsOffGuard quiet(appEvents());
        switch (ListIndex(cboSource)) {
        case 2: // SCAN
            box(tbPage)->setToolTip(QStringLiteral("Enter the Page Number"));
            m_lbBatch->setText(QStringLiteral("Batch"));
            break;
        case 0: // FICHE
            m_lbBatch->setText(QStringLiteral("Fiche Number"));
            m_lbBatch->setToolTip(kFicheTip);
            break;
        default: // FILM
            box(tbPage)->setToolTip(QStringLiteral("Enter the 4 character Page Number"));
            m_lbBatch->setText(QStringLiteral("Batch"));
            m_lbBatch->setToolTip(QStringLiteral("Enter the Film Number or the Film Year"));
            break;
        }
        ShowBatchField();
    }
    UpdateOkButton();
    ShowBatchID();
}

void frmHeader::ShowBatchField()
{
    // For fiche or film, the box shows the project's batch number, left blank when it is 0 or
    // less. The box is then read back within -32768 to 32767 into the project. For scan or no
    // source, the box hides and the project's batch becomes 0.
    if (ListIndex(cboSource) == 0 || ListIndex(cboSource) == 1) {
        setBatchVisible(true);
        setText(tbBatch, m_project.Batchnumber() > 0 ? QString::number(m_project.Batchnumber()) : QString());
        int number = 0;
        ProjectConversions::TolerantInteger(Text(tbBatch), -32768, 32767, number);
        m_project.setBatchnumber(number);
    } else {
        setBatchVisible(false);
        m_project.setBatchnumber(0);
    }
}

void frmHeader::cboVNF_Click()
{
    if (eventsOff())
        return;
    MarkEdited();
    m_project.setGridChange(true);
    {
        EventsOffGuard quiet(appEvents());
        // The format is checked against the year only when the year has some text, with events
        // off.
        if (!Text(tbYear).isEmpty())
            CheckVolumeFormat();
    }
    UpdateOkButton();
}

void frmHeader::tbYear_Change()
{
    if (eventsOff())
        return;
    MarkEdited();
    m_project.setGridChange(true);
    // Events stay off for the rest of the handler, so selecting the format does not run
    // cboVNF_Click.
    EventsOffGuard quiet(appEvents());
    const QString year = trimmed(tbYear);
    bool numeric = false;
    const int value = year.toInt(&numeric);
    if (year.size() == 4) {
        UpdateOkButton();
        if (numeric) {
            // For example, 1980 selects 1 ("99"), 1900 selects 0 ("9z"), 2000 selects 3 ("999"),
            // and 1850 selects -1, which leaves no format.
            int format = -1;
            if (value >= 1993)
                format = 3;
            else if (value >= 1975)
                format = 1;
            else if (value >= 1852)
                format = 0;
            selectList(list(cboVNF), format);
            // The quarter list shows only for years before Project::FirstYearNoQtrs.
            setQuarterVisible(value < Project::FirstYearNoQtrs);
        }
        if (m_editMode)
            WarnYearChange();
    } else {
        // Any year that is not four characters long disables OK.
        DisableOk();
    }
    // Marriages of 1993 take format 1 ("99") in place of the 3 chosen above.
    if (!Text(tbYear).isEmpty() && numeric && value == 1993 && ListIndex(cboEvent) == 2)
        selectList(list(cboVNF), 1);
    ShowBatchID();
}

void frmHeader::tbPage_Change()
{
    if (eventsOff())
        return;
    MarkEdited();
    if (trimmed(tbPage).isEmpty()) {
        DisableOk();
        return;
    }
    // A refused page disables OK and leaves the batch ID as it was.
    if (tbPage_Validate()) {
        m_cbOk->setEnabled(false);
        return;
    }
    ShowBatchID();
    UpdateOkButton();
}

void frmHeader::tbBatch_Change()
{
    if (eventsOff())
        return;
    MarkEdited();
    ShowBatchID();
    UpdateOkButton();
}

void frmHeader::tbPageLetter_Change()
{
    MarkEdited();
    UpdateOkButton();
    ShowBatchID();
}

void frmHeader::requiredText_Change()
{
    if (eventsOff())
        return;
    MarkEdited();
    UpdateOkButton();
}

void frmHeader::tbSubmitterID_Change()
{
    if (eventsOff())
        return;
    // Keeps the pair rule set up in Load: an empty submitter ID returns the password to the window
    // colour.
    setBackColour(box(tbPassword), Text(tbSubmitterID).isEmpty() ? WindowColour() : RequiredBackColour);
    MarkEdited();
    UpdateOkButton();
}

void frmHeader::tbPassword_Change()
{
    if (eventsOff())
        return;
    setBackColour(box(tbSubmitterID), Text(tbPassword).isEmpty() ? WindowColour() : RequiredBackColour);
    MarkEdited();
    UpdateOkButton();
}

void frmHeader::tbComments_Change()
{
    if (eventsOff())
        return;
    MarkEdited();
}

void frmHeader::credit_Change()
{
    // With no events check here, ColourCredit runs even for text the program sets.
    MarkEdited();
    ColourCredit();
    UpdateOkButton();
}

// ---- Menu items ----

void frmHeader::mnuCreateSupp_Click()
{
    // The check mark and the marker follow the project's flag, and the warning shows only when the
    // flag is turned on.
    m_project.setRandomFile(!m_project.RandomFile());
    m_mnuCreateSupp->setChecked(m_project.RandomFile());
    m_lblSupp->setVisible(m_project.RandomFile());
    if (m_project.RandomFile())
        AppMsgBox(kRandomWarning, Prompter::Exclamation, QStringLiteral("Quillo Random File"));
}

void frmHeader::mnuLargeFont_Click()
{
    const bool enlarge = m_mnuLargeFont->text() == kLargeFont;
    m_mnuLargeFont->setText(enlarge ? kNormalFont : kLargeFont);
    // For example, a 9.75-point box grows to 14.625 points and shrinks back to 9.75. The batch ID
    // panel scales as well; the other panels and the captions do not.
    QList<QWidget*> scaled{label(lblBatchID)};
    for (QLineEdit* e : m_boxes)
        scaled.append(e);
    for (QComboBox* c : m_lists)
        scaled.append(c);
    for (QWidget* w : scaled) {
        QFont f = w->font();
        f.setPointSizeF(enlarge ? f.pointSizeF() * 1.5 : f.pointSizeF() / 1.5);
        w->setFont(f);
    }
}

void frmHeader::mnuViewScan_Click()
{
    if (m_mnuViewScan->text().startsWith(QLatin1String("Show"))) {
        // A picture that fails to load turns the scan off on its own. A cancelled dialog changes nothing:
        // the header opened again during data entry offers "Show Scan Image" while a scan may be shown,
        // and turning the scan off then left the picture up with its scroll and zoom keys dead.
        if (m_host.OpenScanImage())
            m_mnuViewScan->setText(kCloseScan);
    } else {
        // Closing always succeeds from this menu, so the caption goes straight back to Show.
        m_host.CloseScanImage();
        m_mnuViewScan->setText(kShowScan);
    }
}
