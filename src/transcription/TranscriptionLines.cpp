// Batch data lines: a grid row to a line and a line back into a grid row.

#include "Transcription.h"

#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "GridControl.h"
#include "GridLayouts.h"
#include "ListServices.h"
#include "MarkerRows.h"
#include "Project.h"
#include "Prompter.h"
#include "clsEvents.h"

namespace {

// Said after the field-count reason: the refused line is not dropped but kept for correcting.
const QString kKeptAsComment = QStringLiteral(" and has been kept as a comment row for you to correct");

} // namespace

QString Transcription::BuildOutputRow(int iRow)
{
    QString line;
    appendOutputRow(iRow, line);
    return line;
}

void Transcription::appendOutputRow(int iRow, QString& out)
{
    ClearInputFields();
    const int rememberedCol = iCurCol;
    const GridControl& g = grid();
    const bool volInDist = m_project.VolInDist();
    const int volumeColumn = GetVolumeColumn();
    QString heldCode;

    for (int c = 1; c <= iDataCols && c < g.Cols(); ++c) {
        iCurCol = c;
        const QString text = g.TextAt(iRow, c).trimmed().toString();
        if (c == colDistrict) {
            if (volInDist) {
                QString name;
                int format = 0;
                lists().Districts().SplitDistrict(text, name, heldCode, format);
                InputFields.District = name;
            } else {
                InputFields.District = text;
            }
            continue;
        }
        if (QString* member = inputMember(InputFields, FieldOrder(c)))
            *member = text;
        // The volume comes from the district cell while it is shown there. A district-number column
        // (which stands in for the volume column in some layouts) keeps its own text as well.
        if (c == volumeColumn)
            InputFields.Vol = volInDist ? heldCode : text;
    }

    // The line is written at the end of `out`, from `start`; the surname field starts it afresh.
    const qsizetype start = out.size();
    qsizetype room = 0;
    for (int k = 1; k <= iDataCols; ++k)
        if (const QString* member = inputMember(InputFields, FieldOrder(k)))
            room += member->size() + 3; // the field, a separator and a pair of quotes
    out.reserve(start + room);
    for (int k = 1; k <= iDataCols; ++k) {
        const int code = FieldOrder(k);
        if (code == GridLayouts::SurnameField) {
            out.truncate(start);
            if (ItsACommentLine(iRow)) {
                out += InputFields.Surname;
                break;
            }
            Project::AppendReQuoted(out, InputFields.Surname);
        } else if (QString* member = inputMember(InputFields, code)) {
            Project::AppendReQuoted(out, *member, QLatin1Char(','));
        } else {
            const QString problem = QStringLiteral("Invalid column in save ") + QString::number(k) +
                                    QLatin1Char(' ') + QString::number(code);
            AppMsgBox(problem, Prompter::Critical, AppTitle);
            m_project.setInvalid(true);
            m_lineProblems.append(problem);
        }
    }
    iCurCol = rememberedCol;
}

bool Transcription::StoreInputfields(const QStringList& fields)
{
    bool ok = true;
    for (int k = 0; k < fields.size(); ++k) {
        QString* member = inputMember(InputFields, FieldOrder(k + 1));
        if (!member) {
            AppMsgBox(QStringLiteral("Invalid field number in StoreInputfields, field=") + QString::number(k),
                      Prompter::OkOnly, AppTitle);
            ok = false;
            continue;
        }
        *member = fields.at(k);
    }
    return ok;
}

bool Transcription::RestoreLine(const QString& sLine, int row)
{
    const QStringList fields = SplitQuoted(sLine, QLatin1Char(','));
    const bool special = MarkerRows::IsSpecialText(sLine);
    GridControl& g = grid();
    if (row >= g.Rows())
        AddRow();

    if (!special && fields.size() != iDataCols) {
        const QString reason = fields.size() > iDataCols ? QStringLiteral("has too many fields")
                                                         : QStringLiteral("has insufficient fields");
        const int answer = AppMsgBox(QStringLiteral("Line ") + QString::number(row) + QStringLiteral(" - ") +
                                         sLine + QStringLiteral("\r\n") + reason + kKeptAsComment,
                                     Prompter::OkCancel + Prompter::Critical, AppTitle);
        if (answer == Prompter::Cancel)
            return false;
        // The line is kept whole as a comment row, so that the next save does not lose it and the user can
        // put it right in the grid.
        g.setTextMatrix(row, 1, QStringLiteral("# ") + sLine);
        return true;
    }

    if (special) {
        g.setTextMatrix(row, 1, sLine);
        if (MarkerRows::IsPageBreak(sLine)) {
            const EventsOffGuard quiet(appEvents());
            colourPageLine(row);
        }
        return true;
    }

    ClearInputFields();
    StoreInputfields(fields);
    if (InputFields.District.isEmpty())
        InputFields.Vol.clear();
    else if (!InputFields.Vol.isEmpty() && m_project.VolInDist())
        InputFields.District += QLatin1Char(',') + InputFields.Vol;

    // The row's cells are written in one go, not one by one.
    QStringList cells;
    cells.reserve(g.Cols() - 1);
    for (int c = 1; c < g.Cols(); ++c)
        cells.append(g.TextMatrix(row, c));
    for (int code = GridLayouts::FirstField; code <= GridLayouts::LastField; ++code) {
        const int col = ColumnOfField(code);
        if (col > 0 && col < g.Cols())
            cells[col - 1] = *inputMember(InputFields, code);
    }
    g.setRowTexts(row, 1, cells);
    return true;
}
