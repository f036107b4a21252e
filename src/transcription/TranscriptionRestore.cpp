// Reading a batch: from a batch file, or from the crash-recovery work store. A read that fails puts the
// batch that was open before it back, header and grid alike.

#include "Transcription.h"

#include "AppServices.h"
#include "BusyPointer.h"
#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "FileRoutines.h"
#include "GridControl.h"
#include "ListServices.h"
#include "MainWindowServices.h"
#include "MarkerRows.h"
#include "Project.h"
#include "Prompter.h"
#include "ShowStatus.h"
#include "clsEvents.h"
#include "clsTranslator.h"
#include "clsWorkFile.h"

#include <QFile>
#include <QLocale>
#include <QVector>
#include <algorithm>
#include <array>
#include <utility>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Where users are asked to report a work store that cannot be read.
const QString& kSupportContact = SupportContact;

QString rightTrimmed(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

QString formatName(int format)
{
    static const char* const names[] = {"", "9z", "99", "XX", "999"};
    return format >= 1 && format <= 4 ? QLatin1String(names[format]) : QString();
}

// Lifts the event suppression and turns drawing back on when a read ends, however it ends.
class ReadScope
{
public:
    explicit ReadScope(GridControl& grid) : m_grid(grid), m_redraw(grid.Redraw()) {}
    ~ReadScope() { release(); }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

    void quiet()
    {
        if (!m_quiet) {
            appEvents().EventsOff();
            m_quiet = true;
        }
    }
    void drawOff() { m_grid.setRedraw(false); }
    void drawOn() { m_grid.setRedraw(m_redraw); }
    void loud()
    {
        if (m_quiet) {
            appEvents().EventsOn();
            m_quiet = false;
        }
    }
    void release()
    {
        drawOn();
        loud();
    }

private:
    GridControl& m_grid;
    bool m_redraw;
    bool m_quiet = false;
};

} // namespace

// Everything a read changes: the header, the layout and the grid's cells and widths.
struct Transcription::SavedBatch
{
    // Header
    int KVXType = 0, iYear = 0, Qtr = 0, SourceType = 0, PageNumberLength = 0, ivnf = 0, Batchnumber = 0;
    int DataLines = 0;
    QString SourceRef, Page, PageLetter, PageSuffix, BatchName, Transcriber, Syndicate, email, CommentLine;
    QString CreditName, CreditEmail, CreditType, LastPageString, InputCodePage;
    QDateTime BatchStarted, BatchModified;
    bool RandomFile = false, NoPageLetter = false, Invalid = false, SequenceError = false;
    bool WrongPageletter = false, PageWarned = false;
    std::array<bool, 6> headLines{};
    bool anyChange = false;
    bool cellChanged = false;
    // Layout
    std::array<int, 16> columns{};
    int colVol = -1;
    std::array<int, 11> fieldOrder{};
    int dataCols = 0;
    // Grid
    int rows = 0, cols = 0;
    GridModel::Texts cells;
    QVector<int> widths;
    QVector<int> alignments;
    int row = 1, col = 1;
};

std::unique_ptr<Transcription::SavedBatch> Transcription::saveBatch() const
{
    auto s = std::make_unique<SavedBatch>();
    const Project& p = m_project;
    s->KVXType = p.KVXType();
    s->iYear = p.iYear();
    s->Qtr = p.Qtr();
    s->SourceType = p.SourceType();
    s->PageNumberLength = p.PageNumberLength();
    s->ivnf = p.ivnf();
    s->Batchnumber = p.Batchnumber();
    s->DataLines = p.DataLines();
    s->SourceRef = p.SourceRef();
    s->Page = p.Page();
    s->PageLetter = p.PageLetter();
    s->PageSuffix = p.PageSuffix();
    s->BatchName = p.BatchName();
    s->Transcriber = p.Transcriber();
    s->Syndicate = p.Syndicate();
    s->email = p.email();
    s->CommentLine = p.CommentLine();
    s->CreditName = p.CreditName();
    s->CreditEmail = p.CreditEmail();
    s->CreditType = p.CreditType();
    s->LastPageString = p.LastPageString();
    s->InputCodePage = p.InputCodePage();
    s->BatchStarted = p.BatchStarted();
    s->BatchModified = p.BatchModified();
    s->RandomFile = p.RandomFile();
    s->NoPageLetter = p.NoPageLetter();
    s->Invalid = p.Invalid();
    s->SequenceError = p.SequenceError();
    s->WrongPageletter = p.WrongPageletter();
    s->PageWarned = p.PageWarned();
    for (int i = 1; i <= 5; ++i)
        s->headLines[i] = p.HeadLineGet(i);
    s->anyChange = changeMonitor().AnyChange();
    s->cellChanged = changeMonitor().CellChanged();

    Transcription& self = const_cast<Transcription&>(*this);
    for (int code = 1; code <= 16; ++code)
        s->columns[code - 1] = *self.columnField(code);
    s->colVol = colVol;
    for (int k = 0; k <= 10; ++k)
        s->fieldOrder[k] = m_fieldOrder[k];
    s->dataCols = iDataCols;

    const GridControl& g = grid();
    s->rows = g.Rows();
    s->cols = g.Cols();
    s->cells = g.Texts();
    for (int c = 0; c < s->cols; ++c) {
        s->widths.append(g.ColWidth(c));
        s->alignments.append(g.ColAlignment(c));
    }
    s->row = g.Row();
    s->col = g.Col();
    return s;
}

void Transcription::putBack(const SavedBatch& s, bool rewriteWorkStore)
{
    Project& p = m_project;
    p.setKVXType(s.KVXType);
    p.setiYear(s.iYear);
    p.setQtr(s.Qtr);
    p.setSourceType(s.SourceType);
    p.setPageNumberLength(s.PageNumberLength);
    p.setivnf(s.ivnf);
    p.setBatchnumber(s.Batchnumber);
    p.setDataLines(s.DataLines);
    p.setSourceRef(s.SourceRef);
    p.setPage(s.Page);
    p.setPageLetter(s.PageLetter);
    p.setPageSuffix(s.PageSuffix);
    p.setBatchName(s.BatchName);
    p.setTranscriber(s.Transcriber);
    p.setSyndicate(s.Syndicate);
    p.setemail(s.email);
    p.setCommentLine(s.CommentLine);
    p.setCreditName(s.CreditName);
    p.setCreditEmail(s.CreditEmail);
    p.setCreditType(s.CreditType);
    p.setLastPageString(s.LastPageString);
    p.setInputCodePage(s.InputCodePage);
    p.setBatchStarted(s.BatchStarted);
    p.setBatchModified(s.BatchModified);
    p.setRandomFile(s.RandomFile);
    p.setNoPageLetter(s.NoPageLetter);
    p.setInvalid(s.Invalid);
    p.setSequenceError(s.SequenceError);
    p.setWrongPageletter(s.WrongPageletter);
    p.setPageWarned(s.PageWarned);
    p.ClearHeadLines();
    for (int i = 1; i <= 5; ++i)
        if (s.headLines[i])
            p.HeadLineSet(i);

    for (int code = 1; code <= 16; ++code)
        *columnField(code) = s.columns[code - 1];
    colVol = s.colVol;
    for (int k = 0; k <= 10; ++k)
        m_fieldOrder[k] = s.fieldOrder[k];
    iDataCols = s.dataCols;

    const EventsOffGuard quiet(appEvents());
    GridControl& g = grid();
    const bool redraw = g.Redraw();
    g.setRedraw(false);
    g.Clear();
    g.setRows(s.rows);
    g.setCols(s.cols);
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.cols; ++c)
            if (const QString text = s.cells.text(r, c); !text.isEmpty())
                g.setTextMatrix(r, c, text);
    for (int c = 0; c < s.cols; ++c) {
        g.setColAlignment(c, s.alignments.at(c));
        g.setColWidth(c, s.widths.at(c));
    }
    if (s.rows > 1 && s.cols > 1 && !g.TextMatrix(1, 1).isEmpty())
        g.setCellBackColorAt(1, 1, SpecialCellColour);
    for (int r = 2; r < s.rows; ++r)
        ColourRow(r);
    g.setRow(s.row);
    g.setCol(s.col);
    g.setRedraw(redraw);
    UpdateScrollBar();

    if (s.anyChange)
        changeMonitor().Changed();
    else
        changeMonitor().DataSaved();
    if (!s.cellChanged)
        changeMonitor().ClearChange();

    // The work store follows the batch that is open again (a batch without event was never a batch), unless
    // the store itself was being read: it stays as it is for a later attempt.
    if (rewriteWorkStore && m_workFile && s.KVXType > 0)
        m_workFile->SaveGridToWork(); // the header with the rows, in one step
}

bool Transcription::Restore(const QString& sOpt_FileName)
{
    const BusyPointer busy;
    const std::unique_ptr<SavedBatch> before = saveBatch();
    const QString defaultPath = m_project.BatchPath(m_project.BatchName());
    m_project.ClearHeader();
    if (!m_project.GoToSaveDir()) {
        putBack(*before);
        return false;
    }

    QString path;
    bool namedFile = false;
    if (!sOpt_FileName.isEmpty()) {
        path = Unquote(sOpt_FileName.trimmed());
        namedFile = true;
    } else if (m_workFile && m_workFile->WorkExists()) {
        putBack(*before, false);
        const bool restored = RestoreWorkfile();
        if (!restored)
            AppMsgBox(QStringLiteral("Unable to restore your workfile - please report to ") + kSupportContact,
                      Prompter::Critical, AppTitle);
        return restored;
    } else {
        path = defaultPath;
    }

    if (!FileExists(path)) {
        AppMsgBox(QStringLiteral("File ") + path + QStringLiteral(" does not exist"), Prompter::Exclamation,
                  AppTitle);
        putBack(*before);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        AppMsgBox((namedFile ? QStringLiteral("Restore, Can't open inputfile ")
                             : QStringLiteral("Restore, Can't open batchfile ")) +
                      path + QStringLiteral(" - ") + file.errorString(),
                  Prompter::Critical, QStringLiteral("Restore Error"));
        putBack(*before);
        return false;
    }

    m_project.GetProjFromFile(file);
    if (m_project.Invalid()) {
        putBack(*before);
        return false;
    }
    if (m_project.iYear() > 1998) {
        AppMsgBox(QStringLiteral("This version of Quillo cannot load years after 1998"),
                  Prompter::Exclamation, AppTitle);
        putBack(*before);
        return false;
    }
    if (!SetupInputGrid()) {
        putBack(*before);
        return false;
    }

    GridControl& g = grid();
    ReadScope scope(g);
    ShowStatus().ShowMsg(QStringLiteral("Restoring"), false, false, false, true);
    scope.drawOff();
    int counter = 1;
    scope.quiet();

    // The data lines are read whole, and the grid grows once to the rows they can fill; a credit line fills
    // none, and the rows it leaves over are taken off after the last line.
    // Each line is let go once it is in the grid, so that the lines and the grid they fill are not both held
    // whole at once.
    QStringList rawLines = Project::RestOfFileLines(file);
    const int rowsBefore = g.Rows();
    g.setRows(std::max(rowsBefore, static_cast<int>(rawLines.size()) + 2));

    for (QString& raw : rawLines) {
        QString line = m_translator->Translate(std::exchange(raw, QString()), true).trimmed();
        if (line.isEmpty())
            continue;
        // Older files separate fields with ";", in data lines, page breaks and credit lines alike. Comments
        // and theories ("#" rows) are free text and keep theirs as typed.
        if (!line.startsWith(QLatin1Char('#')))
            line.replace(QLatin1Char(';'), QLatin1Char(','));

        // A credit line starts with "+": other lines are spared the upper-case copy.
        if (line.startsWith(QLatin1Char('+')) && line.left(7).toUpper() == QLatin1String("+CREDIT")) {
            QString name, email, credit;
            SplitCredit(line, name, email, credit);
            m_project.setCreditName(name);
            m_project.setCreditEmail(email);
            m_project.setCreditType(credit);
            QString checked = line;
            if (CheckCredit(checked, false))
                AppMsgBox(QStringLiteral("+Credit at line ") + QString::number(counter) +
                              QStringLiteral(" moved to Header"),
                          Prompter::Information, AppTitle);
            else
                AppMsgBox(QStringLiteral("The +Credit entry at line ") + QString::number(counter) +
                              QStringLiteral(" has been moved to the Header.") + kCrLf +
                              QStringLiteral("It is however invalid and the file cannot be saved or uploaded "
                                             "until corrected.") +
                              kCrLf + QStringLiteral("Please use Edit Header to fix the entry"),
                          Prompter::Critical, AppTitle);
            continue;
        }

        ++counter;
        if (!RestoreLine(line, counter)) {
            file.close();
            scope.release();
            putBack(*before);
            return false;
        }

        if (m_project.ivnf() == 0) {
            QString district = g.TextMatrix(counter, colDistrict);
            if (!m_project.VolInDist())
                district += QLatin1Char(',') + GetVolumeCode(counter);
            QString name, code;
            int format = 0;
            lists().Districts().SplitDistrict(district, name, code, format);
            if (format >= 1 && format <= 4) {
                m_project.setivnf(format);
                AppMsgBox(
                    QStringLiteral("The file did not contain a Volume Format.") + kCrLf +
                        QStringLiteral("I have supplied one from the first valid data row.") + kCrLf +
                        QStringLiteral("This format was ") + formatName(format) + kCrLf +
                        QStringLiteral("Please check very carefully that this is correct and amend it") +
                        kCrLf + QStringLiteral("if needed using Edit Header."),
                    Prompter::Information, AppTitle);
            }
        }

        if (m_project.NoPageLetter()) {
            const QString letter = line.left(1).toUpper();
            const QString stored = m_project.PageLetter().trimmed();
            const bool noLetter = stored.isEmpty() || stored == QLatin1String("0");
            if (!letter.isEmpty() && letter.at(0) >= QLatin1Char('A') && letter.at(0) <= QLatin1Char('Z') &&
                noLetter) {
                m_project.setPageLetter(letter);
                m_project.setNoPageLetter(false);
                AppMsgBox(
                    QStringLiteral("The file did not contain Page Letter.") + kCrLf +
                        QStringLiteral("I have supplied one from the first legible data row") + kCrLf +
                        QStringLiteral("This was an '") + letter + QLatin1Char('\'') + kCrLf +
                        QStringLiteral("Please check very carefully that this is correct and amend it") +
                        kCrLf + QStringLiteral("if needed using Edit Header."),
                    Prompter::Information, AppTitle);
            }
        }
    }

    file.close();
    g.setRows(std::max(rowsBefore, counter + 1));
    changeMonitor().ClearChange();
    changeMonitor().DataSaved();
    scope.drawOn();
    // The store is rewritten whole, header and rows in one step, so that a crash at any moment leaves
    // either the batch open before or this one, never this header over the other batch's rows.
    if (m_workFile)
        m_workFile->SaveGridToWork();
    if (!lists().Districts().Read_Districts()) {
        appServices().RaiseError(515, QString(), QString());
        appServices().EndProgram(515);
        return false;
    }
    m_project.SetRegistryValues();
    scope.loud();

    AddLine1();
    RenumberAllRows();
    lEnteredRow = 1;
    CountRows();
    UpdateScrollBar();
    changeMonitor().ClearChange();
    changeMonitor().DataSaved();

    ShowStatus().ShowMsg(QString(), false, false, false, true);
    Frm().YTQ(QString::number(m_project.iYear()) + m_project.KVXLetter() + QString::number(m_project.iQtr()));
    return true;
}

bool Transcription::RestoreWorkfile()
{
    if (!m_workFile)
        return false;
    const BusyPointer busy;
    const std::unique_ptr<SavedBatch> before = saveBatch();
    clsWorkFile& work = *m_workFile;
    GridControl& g = grid();
    ReadScope scope(g);

    work.ZeroCount();
    scope.quiet();
    m_project.ClearHeader();

    auto fail = [&]() {
        scope.release();
        putBack(*before, false);
        return false;
    };

    for (int n = 1; n <= 6; ++n) {
        QString stored;
        if (work.ReadSeqRecord(-n, stored)) {
            const QString line = rightTrimmed(stored);
            bool credit = false;
            if (!m_project.ParseHeaderLine(line, n, credit) && !credit) {
                AppMsgBox(QStringLiteral("Failed to Decipher header line ") + QString::number(n) + kCrLf +
                              QStringLiteral("The line was: ") + stored + kCrLf +
                              QStringLiteral("Please report to ") + kSupportContact + kCrLf +
                              QStringLiteral("Click Ok to continue"),
                          Prompter::Information, AppTitle);
                return fail();
            }
        } else if (n != 5) {
            AppMsgBox(QStringLiteral("Workfile is empty - Unable to restore - Please report to ") +
                          kSupportContact + kCrLf + QStringLiteral("Click Ok to continue"),
                      Prompter::Information, AppTitle);
            return fail();
        }
    }

    // A header the grid cannot be laid out for is refused with its message; the work store stays, so that
    // a later version can still recover it.
    if (!SetupInputGrid())
        return fail();
    scope.drawOff();

    // Every row key is read, not only those before the first missing one: a row written to the store is
    // always found again, in the grid row it was written from (a row never written stays blank). Keys outside
    // the data rows a batch can hold come from a damaged store: they are skipped (growing the grid to a
    // row number in the millions would take minutes), and the user is told once.
    int beyond = 0;
    int firstBeyond = 0;
    for (const int k : work.RowKeys()) {
        if (k < 2)
            continue;
        if (k > clsWorkFile::LastRowKey) {
            if (beyond++ == 0)
                firstBeyond = k;
            continue;
        }
        QString value;
        if (!work.ReadSeqRecord(k, value))
            continue;
        const int comma = value.indexOf(QLatin1Char(','));
        bool ok = false;
        const int number = comma > 0 ? value.left(comma).trimmed().toInt(&ok) : 0;
        if (!ok || number != k)
            continue;
        const QString content = value.mid(comma + 1);
        QString line;
        if (MarkerRows::IsSpecialText(content)) {
            // A special row comes back exactly as it was typed.
            line = content;
        } else {
            QStringList fields;
            for (const QString& field : SplitQuoted(rightTrimmed(content), QLatin1Char(',')))
                fields.append(Project::ReQuote(field));
            line = fields.join(QLatin1Char(','));
        }
        while (g.Rows() < k)
            AddRow();
        if (!RestoreLine(line, k))
            AppMsgBox(QStringLiteral("Unknown record in workfile ") + QString::number(k) + kCrLf +
                          QStringLiteral("Please report to ") + kSupportContact +
                          QStringLiteral(" immediately"),
                      Prompter::Critical, AppTitle);
    }
    if (beyond > 0)
        AppMsgBox(QStringLiteral("The workfile holds rows numbered beyond the ") +
                      QLocale(QLocale::English).toString(clsWorkFile::MaxDataRows) +
                      QStringLiteral(" rows a batch can hold (") + QString::number(beyond) +
                      QLatin1String(beyond == 1 ? " row, numbered " : " rows, from row ") +
                      QString::number(firstBeyond) + QStringLiteral("); they have been skipped.") + kCrLf +
                      QStringLiteral("Please report to ") + kSupportContact,
                  Prompter::Exclamation, AppTitle);

    scope.drawOn();
    work.SaveGridToWork(); // the header with the rows, in one step
    if (!lists().Districts().Read_Districts()) {
        appServices().RaiseError(515, QString(), QString());
        appServices().EndProgram(515);
        return false;
    }
    scope.loud();
    AddLine1();
    RenumberAllRows();
    UpdateScrollBar();
    ShowStatus().ShowMsg(QString(), false, false, false, true);
    return true;
}
