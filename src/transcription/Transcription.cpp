/*
 * Lays out and rearranges the transcription grid for a batch. SetupInputGrid picks the field
 * layout from the Project header's event letter, year and quarter, numbers the columns and writes
 * the headings; SetColumnWidths then sizes the columns from saved widths or by sharing out the
 * grid's width. ConvertGrid rebuilds the grid when the header changes, carrying cells over by
 * field code and optionally converting district volume codes. VolumeInDistCol and VolumeInOwnCol
 * move the volume between its own column and a ",code" suffix on the district. Grid, window, text
 * measurer, scroll bar and change monitor are owned defaults that setters can replace.
 */
#include "Transcription.h"

#include "BusyPointer.h"
#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "GridControl.h"
#include "GridLayoutInfo.h"
#include "GridLayouts.h"
#include "ListServices.h"
#include "MainWindowServices.h"
#include "Project.h"
#include "Prompter.h"
#include "Screen.h"
#include "TextMeasurer.h"
#include "VerticalScrollBar.h"
#include "clsEvents.h"
#include "clsTranslator.h"

#include <QVector>
#include <cmath>

namespace {

// The layout facts Project asks of the grid, answered from the live layout.
class TranscriptionLayoutInfo : public GridLayoutInfo
{
public:
    // Holds a reference to the Transcription that owns it, so it never outlives its owner. The
    // current column comes from the global iCurCol, not from the grid.
    explicit TranscriptionLayoutInfo(const Transcription& t) : m_t(t) {}
    int colForename() const override { return m_t.colForename; }
    int colDistrict() const override { return m_t.colDistrict; }
    int colDistNum() const override { return m_t.colDistNum; }
    int GetVolumeColumn() const override { return m_t.GetVolumeColumn(); }
    int CurrentColumn() const override { return iCurCol; }
    int PercentToWidth(int percent) const override { return m_t.PercentToWidth(percent); }
    int WidthToPercent(int width) const override { return m_t.WidthToPercent(width); }

private:
    const Transcription& m_t;
};

const QString kCannotProcess = QStringLiteral("This version of Quillo cannot process years beyond 1998");
const QString kVolumeCodesNotConverted =
    QStringLiteral("Some Volume Codes that you have entered may not be properly converted to the new format "
                   "- please check your "
                   "file");

// Counts the decimal digits of the magnitude: 1234 and -1234 both give 4.
int digitsOf(int n)
{
    return QString::number(std::abs(n)).size();
}

} // namespace

// Each collaborator pointer starts at the matching owned object. The translator's lambdas read the
// project's code pages at call time, so the project must outlive this object.
Transcription::Transcription(Project& project)
    : m_project(project), m_ownGrid(std::make_unique<GridControl>()),
      m_ownFrm(std::make_unique<StandInMainWindowServices>()), m_ownPic(std::make_unique<FontTextMeasurer>()),
      m_ownScrollBar(std::make_unique<PlainScrollBar>()),
      m_ownChangeMonitor(std::make_unique<Change_Monitor>([] { return lCurRow; })),
      m_layoutInfo(std::make_unique<TranscriptionLayoutInfo>(*this)),
      m_translator(std::make_unique<clsTranslator>([&project] { return project.InputCodePage(); },
                                                   [&project] { return project.SaveAsCodePage(); }))
{
    m_grid = m_ownGrid.get();
    m_frm = m_ownFrm.get();
    m_pic = m_ownPic.get();
    m_scrollBar = m_ownScrollBar.get();
    m_changeMonitor = m_ownChangeMonitor.get();
    m_scrollBar->setMin(1);
    // No column has a field until a layout is set up, and FieldOrder answers -1 for these slots.
    for (int& f : m_fieldOrder)
        f = -1;
    ResetLayout();
    lNumColDigits = 4;
    bUndoValid = false;
    sUndoRow = QStringList{QString(), QString()};
    ClearValidation();
}

Transcription::~Transcription() = default;

void Transcription::setpic(TextMeasurer* measurer)
{
    // A null argument restores the owned default, so the pointer is never null; the other setters
    // except setWorkFile follow the same rule.
    m_pic = measurer ? measurer : m_ownPic.get();
}

void Transcription::setgrid(GridControl* grid)
{
    m_grid = grid ? grid : m_ownGrid.get();
}

void Transcription::setFrm(MainWindowServices* window)
{
    m_frm = window ? window : m_ownFrm.get();
}

void Transcription::setScrollBar(VerticalScrollBar* bar)
{
    m_scrollBar = bar ? bar : m_ownScrollBar.get();
    // A replacement bar gets the same minimum of 1 that the constructor gives the owned one.
    m_scrollBar->setMin(1);
}

void Transcription::setWorkFile(clsWorkFile* workFile)
{
    // There is no fallback here, so the work file may be null.
    m_workFile = workFile;
}

void Transcription::setChangeMonitor(Change_Monitor* monitor)
{
    m_changeMonitor = monitor ? monitor : m_ownChangeMonitor.get();
}

// ---- Layout ----

int* Transcription::columnField(int code)
{
    // Maps a field code to the member holding its column. Unknown codes give nullptr, which
    // SetupInputGrid skips and ColumnOfField turns into -1.
    switch (code) {
    case GridLayouts::PageField:
        return &colPage;
    case GridLayouts::DistrictField:
        return &colDistrict;
    case GridLayouts::SurnameField:
        return &colSurname;
    case GridLayouts::ForenamesField:
        return &colForename;
    case GridLayouts::MotherField:
        return &colMother;
    case GridLayouts::SpouseField:
        return &colSpouse;
    case GridLayouts::DoBField:
        return &colDoB;
    case GridLayouts::AaDField:
        return &colAad;
    case GridLayouts::RegField:
        return &colReg;
    case GridLayouts::VolField:
        return &colVol;
    case GridLayouts::DoRField:
        return &colDoR;
    case GridLayouts::MonthField:
        return &colMonth;
    case GridLayouts::SourceField:
        return &colSource;
    case GridLayouts::EntryField:
        return &colEntry;
    case GridLayouts::RegNumField:
        return &colRegNum;
    case GridLayouts::DistNumField:
        return &colDistNum;
    default:
        return nullptr;
    }
}

QString* Transcription::inputMember(InputFieldsRecord& r, int code)
{
    // Same mapping as columnField, but into the input record's text for that field.
    switch (code) {
    case GridLayouts::PageField:
        return &r.Page;
    case GridLayouts::DistrictField:
        return &r.District;
    case GridLayouts::SurnameField:
        return &r.Surname;
    case GridLayouts::ForenamesField:
        return &r.Forenames;
    case GridLayouts::MotherField:
        return &r.Mother;
    case GridLayouts::SpouseField:
        return &r.Spouse;
    case GridLayouts::DoBField:
        return &r.DoB;
    case GridLayouts::AaDField:
        return &r.AaD;
    case GridLayouts::RegField:
        return &r.Reg;
    case GridLayouts::VolField:
        return &r.Vol;
    case GridLayouts::DoRField:
        return &r.DoR;
    case GridLayouts::MonthField:
        return &r.Month;
    case GridLayouts::SourceField:
        return &r.Source;
    case GridLayouts::EntryField:
        return &r.Entry;
    case GridLayouts::RegNumField:
        return &r.RegNum;
    case GridLayouts::DistNumField:
        return &r.DistNum;
    default:
        return nullptr;
    }
}

void Transcription::ResetLayout()
{
    colSurname = 1;
    colForename = 2;
    colDistrict = 3;
    colMother = colSpouse = colReg = colRegNum = 0;
    // Fields absent from the default layout are -1, while mother, spouse, registration and
    // registration number are 0. The callers here treat any value of 0 or less as no column.
    colPage = colAad = colDoB = colDistNum = colEntry = colSource = colMonth = colDoR = -1;
    colVol = -1;
    iDataCols = 4;
    for (int& f : m_fieldOrder)
        f = -1;
}

void Transcription::ClearInputFields()
{
    InputFields = InputFieldsRecord();
}

int Transcription::FieldOrder(int k) const
{
    // Only slots 0 to 10 are read. Any other index gives -1, as does a slot no layout filled.
    return k >= 0 && k <= 10 ? m_fieldOrder[k] : -1;
}

int Transcription::ColumnOfField(int code) const
{
    // columnField only hands out a pointer, which is read here, so casting away const leaves the
    // object unchanged.
    const int* f = const_cast<Transcription*>(this)->columnField(code);
    return f ? *f : -1;
}

QString Transcription::CaseCode(int col) const
{
    // The district column always takes the district field's case code, whatever field order the
    // layout recorded for it.
    if (col == colDistrict)
        return GridLayouts::CaseCode(GridLayouts::DistrictField, m_project);
    return GridLayouts::CaseCode(FieldOrder(col), m_project);
}

bool Transcription::SetupInputGrid()
{
    // The year is checked before anything changes, so a refused header leaves the layout describing the
    // grid as it stands.
    const GridLayouts::Layout* layout =
        GridLayouts::Choose(m_project.KVXLetter(), m_project.iYear(), m_project.iQtr());
    if (!layout) {
        AppMsgBox(kCannotProcess, Prompter::Critical, AppTitle);
        return false;
    }

    ResetLayout();
    ClearInputFields();
    // Surname and forenames sit in columns 1 and 2 by default. The layout's codes below overwrite
    // these slots.
    m_fieldOrder[1] = GridLayouts::SurnameField;
    m_fieldOrder[2] = GridLayouts::ForenamesField;
    Frm().setCopySurnameVisible(false);

    // Column k holds the layout's k-th code: a layout of surname, forenames, district puts
    // colDistrict at 3. Codes without a column member are recorded only in the order.
    for (int k = 1; k <= layout->count; ++k) {
        const int code = layout->codes[k - 1];
        m_fieldOrder[k] = code;
        if (int* field = columnField(code))
            *field = k;
    }
    iDataCols = layout->dataCols;

    Frm().setCopySurnameVisible(true);
    GridControl& g = grid();
    g.Clear();
    // Row 0 carries the headings and the other methods read data from row 2 on. Column 0 is the
    // row-number column, so there is one more column than data fields.
    g.setRows(2);
    g.setCols(iDataCols + 1);
    iCurCol = 1;
    lCurRow = 1;

    for (int code = GridLayouts::FirstField; code <= GridLayouts::LastField; ++code) {
        const int col = ColumnOfField(code);
        if (col <= 0)
            continue;
        // The volume heading comes from the layout; every other heading comes from the field
        // alone.
        const QString title = code == GridLayouts::VolField ? QLatin1String(layout->volumeTitle)
                                                            : QLatin1String(GridLayouts::Field(code)->title);
        g.setTextMatrix(0, col, title);
    }

    g.setColAlignment(0, GridControl::LeftBottom);
    for (int col = 1; col < g.Cols(); ++col) {
        const GridLayouts::FieldInfo* f = GridLayouts::Field(FieldOrder(col));
        g.setColAlignment(col, f ? f->alignment : GridControl::LeftBottom);
    }
    // For deaths, whichever of the date-of-birth or age column the header uses is centred.
    if (m_project.bDeath())
        g.setColAlignment(m_project.DoB() ? colDoB : colAad, GridControl::CenterBottom);

    m_project.setColType(g.Cols());
    lists().DistrictBox().setColumn(colDistrict);
    lists().ForenameBox().setColumn(colForename);
    // Tall enough for the visible rows plus the heading row.
    g.setHeight(g.RowHeight(0) * (RowsVisible() + 1));
    lists().DistrictBox().Box().setToolTipText(m_project.VolInDist()
                                                   ? QStringLiteral("Enter a District in format Name,Code")
                                                   : QStringLiteral("Enter a District Name"));
    return true;
}

void Transcription::SetColumnWidths()
{
    GridControl& g = grid();
    pic().setFont(g.Font());
    const bool volInDist = m_project.VolInDist();
    std::vector<int> widths(static_cast<size_t>(g.Cols()), 0);
    // Saved widths are used as stored, with 250 where a width is unusable: 0 or less for the
    // number column, 25 or less for the others. With the volume inside the district, the district
    // also takes the volume column's width and the volume column is hidden at 0.
    if (m_project.RestoreColWidth()) {
        for (int i = 0; i < g.Cols(); ++i) {
            int w = m_project.ColWidth(i);
            if (i == 0) {
                if (w <= 0)
                    w = 250;
            } else if (i == colDistrict) {
                if (volInDist)
                    w += m_project.ColWidth(GetVolumeColumn());
                if (w <= 25)
                    w = 250;
            } else if (i == colDoB) {
                // A missing date-of-birth width is filled only for death batches that use dates of
                // birth; otherwise the stored width stands.
                if (w <= 0 && m_project.bDeath() && m_project.DoB())
                    w = 150;
            } else if (i == colVol) {
                if (volInDist)
                    w = 0;
            } else if (w <= 25) {
                w = 250;
            }
            widths[static_cast<size_t>(i)] = w;
        }
        g.setColWidths(widths);
        return;
    }
    // The number column as wide as its digits, the rest of the grid shared out evenly. The grid shares the
    // twips out in pixels edge by edge, so the columns never pass its width.
    lNumColDigits = std::max(4, digitsOf(g.Rows()) + 1);
    widths[0] = pic().TextWidth(QString(lNumColDigits, QLatin1Char('9')));
    const int available = g.Width() - widths[0];
    // When the volume sits inside the district its column gets 0, so the width is shared by one
    // column fewer. A 9000-wide grid with a 600 number column and 7 columns gives 8400 / 6 = 1400
    // each.
    const int divisor = volInDist ? std::max(1, g.Cols() - 2) : std::max(1, g.Cols() - 1);
    // A grid too narrow for its columns still gives each a pixel: a width of 0 would hide the column and
    // one below 0 would give it the default width, far wider than the grid.
    const int each = std::max(available / divisor, static_cast<int>(std::ceil(screen().twipsPerPixelX())));
    const int volumeColumn = GetVolumeColumn();
    for (int i = 1; i < g.Cols(); ++i)
        widths[static_cast<size_t>(i)] = volInDist && i == volumeColumn ? 0 : each;
    g.setColWidths(widths);
}

bool Transcription::IsThereAVolCol() const
{
    // True when there is no district-number column, whether or not colVol is set.
    return colDistNum <= 0;
}

int Transcription::GetVolumeColumn() const
{
    // The district-number column stands in when there is no volume column. If both are 0 or less,
    // GetVolumeEntry returns an empty text.
    return colVol > 0 ? colVol : colDistNum;
}

QString Transcription::GetVolumeEntry(int lRow) const
{
    const int col = GetVolumeColumn();
    return col > 0 ? grid().TextMatrix(lRow, col).trimmed() : QString();
}

QString Transcription::GetVolumeCode(int lRow) const
{
    return GetVolumeEntry(lRow);
}

int Transcription::WidthToPercent(int lWidth) const
{
    const int gridWidth = grid().Width();
    // A zero grid width would divide by zero, so either zero gives 0. A width of 1500 on a 6000
    // grid gives 25, with halves rounded to even in the default rounding mode.
    if (lWidth == 0 || gridWidth == 0)
        return 0;
    const float percent = static_cast<float>(lWidth) * 100.0f / static_cast<float>(gridWidth);
    return static_cast<int>(std::nearbyint(percent));
}

int Transcription::PercentToWidth(int lPercent) const
{
    if (lPercent == 0)
        return 0;
    // 25 percent of a 6000 grid gives 1500, rounded the same way.
    return static_cast<int>(std::nearbyint(static_cast<double>(lPercent) * grid().Width() / 100.0));
}

// Only the layouts with a volume column beside the district show the volume inside it.
static bool hasJoinableVolume(const Project& p)
{
    // These are the same year and event cases that CodeFormat rates by the code's content instead
    // of as format 4.
    return p.iYear() <= 1992 || (p.KVXType() == 3 && p.iYear() == 1993);
}

void Transcription::VolumeInDistCol()
{
    if (!hasJoinableVolume(m_project) || colVol <= 0)
        return;
    const EventsOffGuard quiet(appEvents());
    GridControl& g = grid();
    // The volume column keeps its text, which lets VolumeInOwnCol undo the join by cutting the
    // suffix. Rows with either part empty are left alone.
    for (int r = 2; r < g.Rows(); ++r) {
        const QString volume = g.TextMatrix(r, colVol);
        const QString district = g.TextMatrix(r, colDistrict);
        if (!volume.isEmpty() && !district.isEmpty())
            g.setTextMatrix(r, colDistrict, district + QLatin1Char(',') + volume);
    }
    g.setColWidth(colDistrict, g.ColWidth(colDistrict) + g.ColWidth(colVol));
    g.setColWidth(colVol, 0);
}

void Transcription::VolumeInOwnCol()
{
    if (!hasJoinableVolume(m_project) || colVol <= 0)
        return;
    const EventsOffGuard quiet(appEvents());
    GridControl& g = grid();
    int widest = 0;
    for (int r = 2; r < g.Rows(); ++r) {
        const QString text = g.TextMatrix(r, colDistrict).trimmed();
        if (text.isEmpty())
            continue;
        // Everything from the last comma is dropped and trailing blanks are trimmed, so "Leeds ,
        // 9b" becomes "Leeds". The volume is not written back, since its column still holds it.
        const int comma = text.lastIndexOf(QLatin1Char(','));
        if (comma < 0)
            continue;
        QString district = text.left(comma);
        while (!district.isEmpty() && district.back().isSpace())
            district.chop(1);
        g.setTextMatrix(r, colDistrict, district);
        widest = std::max(widest, pic().TextWidth(g.TextMatrix(r, colVol)));
    }
    if (g.Col() == colVol || g.Col() == colDistrict)
        lists().DistrictBox().Show();
    // The volume column is sized to its widest text, but never narrower than "VolX". That width is
    // taken back from the district column.
    const int volumeWidth = std::max(widest, pic().TextWidth(QStringLiteral("VolX")));
    g.setColWidth(colVol, volumeWidth);
    g.setColWidth(colDistrict, g.ColWidth(colDistrict) - volumeWidth);
}

bool Transcription::ConvertGrid(int, int, int, bool bVNF)
{
    if (!m_project.GridChange())
        return true;
    const BusyPointer busy;
    GridControl& g = grid();

    // The old field order and the cells from row 2 down are saved before SetupInputGrid clears the
    // grid. Column 0 is left empty because it is renumbered later.
    const int oldCols = iDataCols;
    QVector<int> oldOrder(oldCols + 1, -1);
    for (int k = 1; k <= oldCols; ++k)
        oldOrder[k] = FieldOrder(k);
    const int rows = g.Rows();
    QVector<QStringList> buffer(rows);
    for (int r = 2; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c <= oldCols; ++c)
            cells.append(c == 0 ? QString() : g.TextMatrix(r, c));
        buffer[r] = cells;
    }

    if (!SetupInputGrid())
        return false;
    // SetupInputGrid leaves two rows, so the old row count is restored to give the saved cells
    // rows to go to.
    g.setRows(rows);

    QVector<bool> filled(iDataCols + 1, false);
    // Each old column goes to the first unfilled new column with the same field code. Old fields
    // the new layout lacks are dropped, and new fields start empty.
    for (int i = 1; i <= oldCols; ++i) {
        for (int k = 1; k <= iDataCols; ++k) {
            if (filled[k] || FieldOrder(k) != oldOrder[i])
                continue;
            for (int r = 2; r < rows; ++r)
                g.setTextMatrix(r, k, buffer[r].value(i));
            filled[k] = true;
            break;
        }
    }

    SetColumnWidths();
    RenumberAllRows(2);

    if (g.Rows() > 2 && bVNF) {
        const EventsOffGuard quiet(appEvents());
        bool allConverted = true;
        for (int r = 2; r < g.Rows(); ++r) {
            const QString district = g.TextMatrix(r, colDistrict);
            if (district.isEmpty())
                continue;
            QString converted = district;
            // The district is written back even when conversion fails, with whatever the list left
            // in converted. A single message after the loop covers all failures.
            if (!lists().Districts().ConvertDistrictVNF(district, converted))
                allConverted = false;
            g.setTextMatrix(r, colDistrict, converted);
        }
        if (!allConverted)
            AppMsgBox(kVolumeCodesNotConverted, Prompter::Critical, AppTitle);
    }
    // Reached on every rebuild that succeeded, with or without conversion.
    changeMonitor().Changed();
    return true;
}
