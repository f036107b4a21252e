// Special rows as the grid sees them: the surname column's check (which is also the check of page breaks,
// markers, comments, theories and credit lines), the page order, the page letter against the first
// surname, credit lines standing in the grid, and the per-row finder of "Find Next Warning".

#include "Transcription.h"

#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "FileRoutines.h"
#include "GridControl.h"
#include "ListServices.h"
#include "MarkerRows.h"
#include "Project.h"
#include "Prompter.h"
#include "ShowStatus.h"
#include "WildcardSyntax.h"
#include "clsEvents.h"

using MarkerRows::SurnameText;

namespace {

void statusError(const QString& text)
{
    ShowStatus().ShowMsg(text, true, false, false, true);
}

void statusWarning(const QString& text)
{
    ShowStatus().ShowMsg(text, false, true, false, true);
}

} // namespace

// The row defaults to the current row when lRow is 0 or less; the title row, the page line and
// rows past the grid's end are never special, so only rows 2 to Rows-1 are tested, by the text of
// their first cell.
bool Transcription::ItsACommentLine(int lRow)
{
    const int row = lRow > 0 ? lRow : lCurRow;
    if (row < 2 || row > grid().Rows() - 1)
        return false;
    return MarkerRows::IsSpecialText(grid().TextAt(row, 1));
}

// Compacts and trims the cell and writes it back before any check, so the grid holds the tidied
// text whatever the verdict. An empty cell passes. The refusals return false, and most of them
// hand focus back to the entry box. A page break that is out of order, and a doubtful comment,
// still return true after a status warning, so the user can move on.
bool Transcription::ValidateSurName(int aCol, int aRow, QString& sMsg)
{
    QString text = Compact(cellText(aRow, aCol)).trimmed();
    setCellQuietly(aRow, aCol, text);
    if (text.isEmpty())
        return true;

    // Only a text with a wildcard needs to know whether its row is a comment row.
    const Verdict wild = WildcardSyntax::WildPosition(text) == 0
                             ? Verdict::pass()
                             : WildcardSyntax::ValidateWildCards(text, isCommentRow(aRow));
    if (!wild.ok) {
        AppMsgBox(wild.syntaxError, Prompter::Critical, AppTitle);
        sMsg = QStringLiteral("Invalid wildcard in name");
        return false;
    }

    // Each class of surname text gets its own case; Empty, Marker and Comment texts pass with
    // nothing more done.
    switch (MarkerRows::ClassifySurname(text)) {
    case SurnameText::Empty:
    case SurnameText::Marker:
    case SurnameText::Comment:
        return true;
    case SurnameText::PlusInside:
        statusError(QStringLiteral("Invalid Surname: + Must be 1st char"));
        GiveFocusBack();
        return false;
    // A credit line never stays accepted in the grid: false is returned whether or not it moves to
    // the header, and the grid's current cell is put on the row's first column.
    case SurnameText::Credit: {
        QString line = text;
        if (!CheckCredit(line, true)) {
            const EventsOffGuard quiet(appEvents());
            grid().setRow(aRow);
            return false;
        }
        const int answer =
            prompter().messageBox(QStringLiteral("The +Credit line should be entered via the Header Form.\n"
                                                 "Would you like me to move this line to the correct place?"),
                                  Prompter::YesNo | Prompter::Question, AppTitle);
        // The seven characters of "+CREDIT" alone carry no fields, so the split into name, e-mail
        // and credit only happens when something follows the tag.
        if (answer == Prompter::Yes && line.size() > 7) {
            QString name;
            QString email;
            QString credit;
            SplitCredit(line, name, email, credit);
            project().setCreditName(name);
            project().setCreditEmail(email);
            project().setCreditType(credit);
        }
        {
            const EventsOffGuard quiet(appEvents());
            grid().setRow(aRow);
            grid().setCol(1);
        }
        lists().myRichTextbox().Clear();
        return false;
    }
    case SurnameText::LonePlus:
        GiveFocusBack();
        return false;
    case SurnameText::BadPlusChar:
        statusError(QStringLiteral("Invalid char after +"));
        GiveFocusBack();
        return false;
    // Random files have no page order, so a page break is refused there outright.
    case SurnameText::PageBreak: {
        if (project().RandomFile()) {
            statusError(QStringLiteral("+PAGE cannot appear in a Random file"));
            return false;
        }
        // The page break checked is the one in this row, whichever row the cursor is on.
        if (text.toUpper() == QLatin1String("+PAGE,")) {
            // A bare "+PAGE," is numbered one past the page break found above this row; for
            // example, a "+PAGE,12" above makes it "+PAGE,13". When no numbered break is found, m
            // stays below 1 and the message is shown instead.
            int m = -1;
            QString letters;
            GetLastPageNumber(m, letters, aRow - 1);
            if (m >= 1) {
                setCellQuietly(aRow, aCol, QStringLiteral("+PAGE,") + QString::number(m + 1));
            } else {
                AppMsgBox(
                    QStringLiteral("Cannot use this format when there are +PAGE lines in your file with no "
                                   "page number"),
                    Prompter::Exclamation, AppTitle);
                GiveFocusBack();
            }
        }
        // An out-of-order or badly formed page number only beeps and warns; the page break is
        // still accepted.
        QString refusal;
        if (!StartofPage(aRow, refusal)) {
            BeepIfOn();
            statusWarning(QStringLiteral("Incorrect Page number"));
        }
        return true;
    }
    case SurnameText::BadTheory:
        statusError(QStringLiteral("Invalid #THEORY"));
        GiveFocusBack();
        return false;
    case SurnameText::DoubtfulComment:
        statusWarning(QStringLiteral("Likely invalid #Comment"));
        return true;
    case SurnameText::Name:
        // All in lower case (the same as its lower-case form): typed without capitals, so re-cased.
        if (text.isLower())
            setCellQuietly(aRow, aCol, ConvertName(text, aCol));
        return true;
    }
    return true;
}

bool Transcription::GetLastPageNumber(int& iPageNum, QString& sPageLetter, int lStartRow)
{
    // A start of 0 or less means the row above the current one. The start is clamped to the last
    // grid row, and the reader gives empty text for any row past the grid, so the search never
    // reads outside it.
    const int start = lStartRow > 0 ? lStartRow : lCurRow - 1;
    const int rows = grid().Rows();
    return MarkerRows::GetLastPageNumber(
        [this, rows](int row) { return row < rows ? cellText(row, 1) : QString(); }, qMin(start, rows - 1),
        iPageNum, sPageLetter);
}

bool Transcription::SplitPageNumber(const QString& sPage, int& iPageNum, QString& sPageLetter)
{
    return MarkerRows::SplitPageNumber(sPage, iPageNum, sPageLetter);
}

// Random files skip every page check. A row passes only when its first cell starts with "+PAGE",
// has the accepted format, and its number follows the page break above it. mid(6) drops the six
// characters of "+PAGE,", so "+PAGE,12A" splits into 12 and "A".
bool Transcription::StartofPage(int lRow, QString& sMessage)
{
    if (project().RandomFile())
        return true;
    lists().myRichTextbox().HideRtb();
    const QString upper = cellText(lRow, 1).toUpper();
    const QString number = cellText(lRow, 0);
    QString refusal;
    if (!upper.startsWith(QLatin1String("+PAGE")))
        refusal = QStringLiteral("Invalid Entry, Row ") + number;
    else if (!MarkerRows::PageFormatOk(upper))
        refusal = QStringLiteral("Invalid Format, Row ") + number;
    if (!refusal.isEmpty()) {
        statusError(refusal);
        sMessage = refusal;
        return false;
    }
    int m = -1;
    int n = -1;
    QString p;
    QString q;
    // This fails when either page number does not fit, or when the row's own number cannot be
    // split.
    if (!GetLastPageNumber(m, p, lRow - 1) || !SplitPageNumber(upper.mid(6), n, q)) {
        // A quiet save shows nothing; its report carries the refusal.
        if (!m_quietSave)
            AppMsgBox(QStringLiteral("Error in StartofPage Overflow"), Prompter::OkOnly, AppTitle);
        return false;
    }
    const bool inOrder = MarkerRows::PageInOrder(m, p, n, q);
    if (!inOrder)
        sMessage = QStringLiteral("Row ") + number.trimmed() + QStringLiteral(" Incorrect Page Number");
    // A page-break row carries no data, so columns 2 onward are emptied whether or not the number
    // is in order.
    const EventsOffGuard quiet(appEvents());
    for (int c = 2; c < grid().Cols(); ++c)
        grid().setTextMatrix(lRow, c, QString());
    return inOrder;
}

bool Transcription::ValidateComment(int aRow)
{
    return MarkerRows::ValidateComment(cellText(aRow, colSurname));
}

// Acts only on the surname column, and only on row 2 unless the check is forced. When the header
// has a page letter, a first letter that matches clears the wrong-letter flag. A mismatch is
// reported once, until a match clears the flag. When the header has no letter, an upper-cased
// first letter from A to Z becomes the page letter and renames the batch.
void Transcription::Check_PageLetter(int icol, int lRow, bool bForceCheck)
{
    if (icol != colSurname || (lRow != 2 && !bForceCheck))
        return;
    const QString cell = cellText(lRow, icol);
    if (cell.isEmpty())
        return;
    const QChar c = cell.at(0).toUpper();
    const QString letter = project().PageLetter();
    // The header keeps "0" for a batch without a page letter.
    if (!letter.isEmpty() && letter != QLatin1String("0")) {
        if (letter == QString(c)) {
            project().setWrongPageletter(false);
            return;
        }
        if (project().WrongPageletter())
            return;
        // A first character that is a wildcard, a "+" or a "#" says nothing about the page letter,
        // so no warning is given.
        if (WildPosition(QString(c)) == 1 || c == QLatin1Char('+') || c == QLatin1Char('#'))
            return;
        AppMsgBox(
            QStringLiteral("The Page Letter does not agree with the first letter of the first surname.\n"
                           "The first surname is ") +
                cell + QStringLiteral(" but the Page Letter field is set to ") + letter +
                QStringLiteral("\nYou need to change one of them."),
            Prompter::Exclamation, AppTitle);
        project().setWrongPageletter(true);
        return;
    }

    if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
        return;
    const QString oldName = project().BatchName();
    project().setPageLetter(QString(c));
    statusWarning(QStringLiteral("PageLetter set to ") + c);
    const QString newName = project().BuildBatchName();
    project().setBatchName(newName);
    ShowStatus().ShowFile();
    bool removeOld = false;
    // The old file is offered for deletion only when the rebuilt name differs from the old one,
    // and the old name is not empty.
    if (newName != oldName) {
        const int answer = AppMsgBox(
            QStringLiteral("I have added a Page Letter of ") + c +
                QStringLiteral(" to this file and this has changed the output filename to ") + newName +
                QStringLiteral("\nA file with the old name of ") + oldName + QStringLiteral(" exists.") +
                QStringLiteral("\nWould you like me to delete the old file?") +
                QStringLiteral(
                    "\nYou should normally answer Yes as otherwise you will have two files with very "
                    "similar names."),
            Prompter::YesNo | Prompter::Question, AppTitle);
        removeOld = answer == Prompter::Yes && !oldName.isEmpty();
    }
    // The old file goes only once the batch stands safely under its new name.
    const bool saved = SaveData(false, -10, QString());
    if (saved && removeOld) {
        const QString oldPath = project().BatchPath(oldName);
        if (FileExists(oldPath))
            RemoveFile(oldPath);
    }
}

// Scans the surname column of rows 2 onward for "+CREDIT" in any letter case; the first one found
// stops the scan with a box and false.
bool Transcription::TestForCredit(bool bNotSave)
{
    for (int row = 2; row < grid().Rows(); ++row) {
        if (!cellText(row, colSurname).startsWith(QLatin1String("+CREDIT"), Qt::CaseInsensitive))
            continue;
        AppMsgBox(
            QStringLiteral("There is a +Credit entry at row ") + QString::number(row) +
                QStringLiteral("\nThese must be moved to the Header Form - Click on that entry and then "
                               "Press Tab\n") +
                (bNotSave ? QStringLiteral("The requested action cannot happen until this entry is removed")
                          : QStringLiteral("Your Data has NOT been saved")),
            Prompter::Critical, AppTitle);
        GiveFocusBack();
        return false;
    }
    return true;
}

bool Transcription::CheckCredit(QString& sText, bool bShowMessages)
{
    const Verdict v = MarkerRows::CheckCredit(sText);
    if (!v.ok && bShowMessages)
        AppMsgBox(v.reason, Prompter::Critical, AppTitle);
    return v.ok;
}

void Transcription::SplitCredit(const QString& sText, QString& sName, QString& sEmail, QString& sCredit)
{
    MarkerRows::SplitCredit(sText, sName, sEmail, sCredit);
}

bool Transcription::SpecialLineKey(int icol, int KeyAscii)
{
    const int row = grid().Row();
    return MarkerRows::SpecialLineKey(
        icol == colSurname, row > 0 && row < grid().Rows() ? cellText(row, 1) : QString(), KeyAscii);
}

// bSeqError, sOther and iBlank are reset here, but bQM is not, so the caller must clear it. The
// scan starts at column max(icol, 1). A blank cell returns the next column in icol; for example, a
// blank in column 3 gives iBlank 3 and icol 4. A "?", "(*)" or district finding sets iBlank to its
// column and icol to the starting column plus one. A sequence error sets icol to 2. A row with no
// finding also ends with icol at the starting column plus one.
void Transcription::CheckRow(int lRow, int& icol, bool& bSeqError, bool& bQM, QString& sOther, int& iBlank)
{
    bSeqError = false;
    sOther.clear();
    iBlank = 0;
    if (icol > iDataCols)
        return;
    const int entry = icol;
    for (int c = qMax(entry, 1); c <= iDataCols; ++c) {
        const QString x = cellText(lRow, c).trimmed();
        if (x.isEmpty()) {
            // A blank age-at-death cell is no finding in a death batch whose options ignore that
            // field.
            if (c == colAad && project().bDeath() && project().IgnoreAaD())
                continue;
            iBlank = c;
            icol = c + 1;
            return;
        }
        if (!CheckQM(x, true, lRow, c)) {
            bQM = true;
            iBlank = c;
            icol = entry + 1;
            return;
        }
        if (c == colDistrict && x.contains(QLatin1String("(*)"))) {
            sOther = QStringLiteral("Error: (*) not allowed in District.");
            iBlank = c;
            icol = entry + 1;
            return;
        }
        // A district the user marked as right is not looked up (as on saving).
        if (c == colDistrict && IsDistrictValidated(lRow)) {
            QString reason;
            if (!lists().Districts().ValidateDistrict(x, true, false, reason)) {
                lists().Districts().setVnFMsgDone(false);
                sOther = reason;
                iBlank = c;
                icol = entry + 1;
                return;
            }
        }
        // Only name rows take part in the surname order; "#" and "+" texts are left out.
        if (c == colSurname && !x.startsWith(QLatin1Char('#')) && !x.startsWith(QLatin1Char('+')) &&
            !InSequence(lRow)) {
            bSeqError = true;
            icol = 2;
            return;
        }
    }
    icol = entry + 1;
}

// The start cell's column applies only to the first row searched; each later row is searched from
// column 1. A sequence error is reported at column 1. Every other finding is reported at the
// column CheckRow marked in iBlank.
bool Transcription::FindNextWarning(int& lRow, int& icol, bool& bSeqError, bool& bQM, QString& sOther)
{
    // One pass from the start cell to the end of the grid; each row is looked at once.
    for (int row = qMax(lRow, 2); row < grid().Rows(); ++row) {
        if (ItsACommentLine(row))
            continue;
        int col = row == lRow ? qMax(icol, 1) : 1;
        int blank = 0;
        bQM = false;
        CheckRow(row, col, bSeqError, bQM, sOther, blank);
        if (bSeqError) {
            lRow = row;
            icol = 1;
            return true;
        }
        if (blank > 0) {
            lRow = row;
            icol = blank;
            return true;
        }
    }
    // When the grid's end is reached with no finding, the flags and text are cleared and lRow and
    // icol are left unchanged.
    bSeqError = false;
    bQM = false;
    sOther.clear();
    return false;
}
