// Cell validation: the dispatch of ValidateBox to the rules of each field, the field validators as the
// grid sees them, and the wildcard checks with their messages. The rules themselves are plain functions
// (FieldValidators, WildcardSyntax); this file reads the cells, asks the lists and shows the findings.

#include "Transcription.h"

#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "FieldValidators.h"
#include "GridControl.h"
#include "GridLayouts.h"
#include "ListServices.h"
#include "MarkerRows.h"
#include "Project.h"
#include "Prompter.h"
#include "ShowStatus.h"
#include "WildcardSyntax.h"
#include "clsEvents.h"

#include <algorithm>

using namespace FieldValidators;

// The field rules name fields by the layout's codes.
static_assert(int(fcPage) == int(GridLayouts::PageField));
// Each assert stops the build when a field's FieldValidators code differs from its layout code, so
// a value of either kind names the same field in both.
static_assert(int(fcDistrict) == int(GridLayouts::DistrictField));
static_assert(int(fcSurname) == int(GridLayouts::SurnameField));
static_assert(int(fcForenames) == int(GridLayouts::ForenamesField));
static_assert(int(fcMother) == int(GridLayouts::MotherField));
static_assert(int(fcSpouse) == int(GridLayouts::SpouseField));
static_assert(int(fcDoB) == int(GridLayouts::DoBField));
static_assert(int(fcAaD) == int(GridLayouts::AaDField));
static_assert(int(fcReg) == int(GridLayouts::RegField));
static_assert(int(fcVol) == int(GridLayouts::VolField));
static_assert(int(fcDoR) == int(GridLayouts::DoRField));
static_assert(int(fcMonth) == int(GridLayouts::MonthField));
static_assert(int(fcSource) == int(GridLayouts::SourceField));
static_assert(int(fcEntry) == int(GridLayouts::EntryField));
static_assert(int(fcRegNum) == int(GridLayouts::RegNumField));
static_assert(int(fcDistNum) == int(GridLayouts::DistNumField));

namespace {

// Critical icon and a single OK button, combined as bit flags; used for the wildcard-syntax and
// "?" error boxes.
constexpr int kCriticalBox = Prompter::Critical | Prompter::OkOnly;

// Shows a wildcard-syntax refusal met inside a field rule.
void showSyntax(const Verdict& v)
{
    // A verdict without a syntax message shows no box, so a plain refusal reaches the user only
    // through its reason.
    if (!v.syntaxError.isEmpty())
        AppMsgBox(v.syntaxError, kCriticalBox, AppTitle);
}

// The answer of a field rule as the validators give it: true/false, and the reason on refusal.
bool answer(const Verdict& v, QString& message)
{
    // The syntax box comes first, then the reason is copied only on refusal; on a pass the message
    // keeps whatever the caller left in it, which is why most callers clear it before the call.
    showSyntax(v);
    if (!v.ok)
        message = v.reason;
    return v.ok;
}

} // namespace

// Row comes before column here, the reverse of ValidateBox's (column, row) argument order.
QString Transcription::cellText(int lRow, int icol) const
{
    return grid().TextMatrix(lRow, icol);
}

void Transcription::setCellQuietly(int lRow, int icol, const QString& text)
{
    // An unchanged text returns before the guard exists, so nothing is written; otherwise the
    // application's events stay off only while the guard lives, which covers just this one write.
    if (grid().TextMatrix(lRow, icol) == text)
        return;
    EventsOffGuard quiet(appEvents());
    grid().setTextMatrix(lRow, icol, text);
}

bool Transcription::isCommentRow(int lRow) const
{
    // Rows outside the grid, and a layout whose surname column is unset (0 or below), have no
    // comment rows; leading blanks are ignored, so "  #note" in the surname cell marks the row.
    if (lRow < 0 || lRow >= grid().Rows() || colSurname <= 0)
        return false;
    return grid().TextAt(lRow, colSurname).trimmed().startsWith(QLatin1Char('#'));
}

// A layout with a district-number column answers -1, which matches no real grid column, so
// ValidateBox's volume branch is then skipped.
int Transcription::volumeColumn() const
{
    // The private volume column: present only in layouts without a district-number column.
    return colDistNum > 0 ? -1 : GetVolumeColumn();
}

// Returns 3 when the cell passes everything, 1 when only its field rule refused, and 2 when a
// list, name or string check refused (2 wins over 1). Two flags carry this: outcome for the field
// rules, valid for the district and forename lists, the surname rules and the closing string
// check.
int Transcription::ValidateBox(int aCol, int aRow, bool bDontShow, QString& sMessage)
{
    // Clears the status bar first, so a finding left from an earlier cell does not stay beside
    // this cell's result.
    ShowStatus().ShowMsg(QString(), false, false, false, false);
    bool outcome = true;
    bool valid = true;
    QString local;
    ListServices& services = lists();

    // Columns are tested in this order and the first match wins, so a column variable equal to an
    // earlier one never reaches its own branch.
    if (aCol == colAad) {
        outcome = ValidateAaD(aCol, aRow, local);
    } else if (aCol == colDistrict) {
        // The district cell is checked through its list box only while that box is visible; focus
        // goes back to the box only when the project's VolInDist is on.
        if (services.DistrictBox().Box().Visible() && !services.DistrictBox().Validate()) {
            if (project().VolInDist())
                services.DistrictBox().Box().SetFocus();
            valid = false;
        }
    } else if (aCol == volumeColumn()) {
        // Volume checks run only once a district is entered; the district itself is rechecked
        // against the list only when the change monitor reports an edit.
        if (!cellText(aRow, colDistrict).isEmpty()) {
            if (changeMonitor().CellChanged() && !services.DistrictBox().ValidateDistrict(aRow))
                valid = false;
            const int format = services.Districts().CodeFormat(cellText(aRow, GetVolumeColumn()));
            // A code format of 0 or below counts as unknown and passes; a positive format must
            // equal the project's, e.g. format 2 against project format 1 sets the message and
            // outcome false.
            if (format > 0 && format != project().ivnf()) {
                local = QStringLiteral("Incorrect Volume Number Format");
                outcome = false;
            }
        }
    } else if (aCol == colDistNum) {
        outcome = ValidateDistrictNum(aCol, aRow, local);
        // A bad district replaces the district-number rule's message and clears valid, so the
        // result is 2 even when the number itself passed.
        if (!cellText(aRow, colDistrict).isEmpty() && !services.DistrictBox().ValidateDistrict(aRow)) {
            local = QStringLiteral("Invalid District name or Vol Code");
            valid = false;
        }
    } else if (aCol == colDoB) {
        outcome = ValidateDoB(aCol, aRow, local);
    } else if (aCol == colDoR) {
        outcome = ValidateDoR(aCol, aRow, local);
    } else if (aCol == colEntry) {
        outcome = ValidateEntry(aCol, aRow, local);
    } else if (aCol == colForename) {
        // On refusal the forename box is made visible and given focus.
        if (!services.ForenameBox().ValidateforeName(aRow)) {
            services.ForenameBox().Box().setVisible(true);
            services.ForenameBox().Box().SetFocus();
            local = QStringLiteral("Invalid Forename");
            valid = false;
        }
    } else if (aCol == colMonth) {
        outcome = ValidateMonth(aCol, aRow, local);
    } else if (aCol == colMother) {
        outcome = ValidateMother(aCol, aRow, local);
    } else if (aCol == colPage) {
        // The page rule hands back no message, so local stays empty for this column.
        outcome = ValidatePage(aCol, aRow);
    } else if (aCol == colReg) {
        outcome = ValidateReg(aCol, aRow, local);
    } else if (aCol == colRegNum) {
        outcome = ValidateRegNum(aCol, aRow, local);
    } else if (aCol == colSource) {
        outcome = ValidateSource(aCol, aRow, local);
    } else if (aCol == colSpouse) {
        outcome = ValidateSpouse(aCol, aRow, local);
    } else if (aCol == colSurname) {
        // Surname refusals clear valid rather than outcome, so they give result 2, not 1; the
        // page-letter check runs afterwards whatever the surname rules said.
        valid = ValidateSurName(aCol, aRow, local);
        Check_PageLetter(aCol, aRow, false);
    } else {
        // An unknown column only gets a box: both flags stay true, so the string check still runs
        // and the result is 3 unless it refuses.
        AppMsgBox(QStringLiteral("Unknown Col ") + QString::number(aCol) + QStringLiteral(" in Validatebox"),
                  Prompter::OkOnly, AppTitle);
    }

    // A refusal shown on the status bar leaves sMessage untouched; every other case hands local
    // back, which may carry the district message even when outcome is true.
    if (!outcome && !bDontShow)
        ShowStatus().ShowMsg(local, false, true, false, true);
    else
        sMessage = local;

    // District and forename cells skip the string check, as does any cell already refused by a
    // list or name check.
    if (valid && aCol != colDistrict && aCol != colForename)
        valid = checkStringAt(cellText(aRow, aCol), aRow, aCol);

    // Example: a cell whose DoB rule refused gives 1; the same cell with an unbalanced "(" gives
    // 2, since checkStringAt then clears valid.
    const int result = !valid ? 2 : outcome ? 3 : 1;
    // Only result 2 marks the project invalid; results 1 and 3 pass false.
    project().setInvalid(result == 2);
    return result;
}

bool Transcription::ValidateAaD(int aCol, int aRow, QString& sMessage)
{
    sMessage.clear();
    return answer(FieldValidators::ValidateAaD(cellText(aRow, aCol), isCommentRow(aRow)), sMessage);
}

bool Transcription::ValidateDistrictNum(int icol, int lRow, QString& sError)
{
    sError.clear();
    return answer(FieldValidators::ValidateDistrictNum(cellText(lRow, icol), isCommentRow(lRow)), sError);
}

bool Transcription::ValidateDoB(int aCol, int aRow, QString& sMsg)
{
    // This, ValidateDoR and ValidateSource do not clear the message first, so on a pass it keeps
    // what the caller passed in.
    return answer(FieldValidators::ValidateDoB(cellText(aRow, aCol), isCommentRow(aRow)), sMsg);
}

bool Transcription::ValidateDoR(int icol, int iRow, QString& sMsg)
{
    // The DoR rule also takes the project's year.
    return answer(FieldValidators::ValidateDoR(cellText(iRow, icol), project().iYear(), isCommentRow(iRow)),
                  sMsg);
}

bool Transcription::ValidateEntry(int icol, int iRow, QString& sError)
{
    sError.clear();
    return answer(FieldValidators::ValidateEntry(cellText(iRow, icol), isCommentRow(iRow)), sError);
}

bool Transcription::ValidateReg(int icol, int iRow, QString& sError)
{
    sError.clear();
    // The Reg rule gets the project's year but no comment-row flag, so "#" rows are judged like
    // any other here.
    return answer(FieldValidators::ValidateReg(cellText(iRow, icol), project().iYear()), sError);
}

bool Transcription::ValidateRegNum(int icol, int iRow, QString& sError)
{
    sError.clear();
    return answer(FieldValidators::ValidateRegNum(cellText(iRow, icol), isCommentRow(iRow)), sError);
}

bool Transcription::ValidateMonth(int aCol, int aRow, QString& sMessage)
{
    sMessage.clear();
    return answer(FieldValidators::ValidateMonth(cellText(aRow, aCol), isCommentRow(aRow)), sMessage);
}

bool Transcription::ValidateMother(int aCol, int aRow, QString& sMsg)
{
    // Mother and spouse cells first pass the name wildcard rules under their own field code, then
    // the same surname rules as the surname column.
    const Verdict v = ValidateNameWildcards(cellText(aRow, aCol), fcMother, isCommentRow(aRow));
    if (!v.ok)
        return answer(v, sMsg);
    return ValidateSurName(aCol, aRow, sMsg);
}

bool Transcription::ValidateSpouse(int aCol, int aRow, QString& sMsg)
{
    const Verdict v = ValidateNameWildcards(cellText(aRow, aCol), fcSpouse, isCommentRow(aRow));
    if (!v.ok)
        return answer(v, sMsg);
    return ValidateSurName(aCol, aRow, sMsg);
}

bool Transcription::ValidatePage(int aCol, int aRow)
{
    if (!IsPageValidated(aRow))
        return true; // the user marked this row's page number as right
    // Only the syntax box reaches the user; the verdict's reason is dropped, since this rule
    // returns no message.
    const Verdict v = FieldValidators::ValidatePage(cellText(aRow, aCol), isCommentRow(aRow));
    showSyntax(v);
    return v.ok;
}

bool Transcription::ValidateSource(int aCol, int aRow, QString& sMsg)
{
    return answer(FieldValidators::ValidateSource(cellText(aRow, aCol), isCommentRow(aRow)), sMsg);
}

bool Transcription::CheckForOddChars(const QString& sText, int icol)
{
    // The column is mapped to a field code by FieldOrder, and the project's IgnoreOdd setting is
    // passed through.
    return FieldValidators::CheckForOddChars(sText, FieldOrder(icol), project().IgnoreOdd());
}

QString Transcription::ConvertName(const QString& sName, int iGridCol) const
{
    // Gathers every case setting from the project, then picks the field code for the column; any
    // other column, or one of 0 or below, gets fcNone.
    CaseOptions options;
    options.surnameCase = project().SurnameCase();
    options.forenameCase = project().ForenameCase();
    options.motherCase = project().MotherNameCase();
    options.spouseCase = project().SpouseNameCase();
    options.dobCase = project().DoBCase();
    options.sourceCase = project().SrceCCase();
    options.districtUpper = project().DistrictUpper();
    options.districtLower = project().DistrictLower();
    options.volInDist = project().VolInDist();
    int code = fcNone;
    if (iGridCol > 0) {
        if (iGridCol == colSurname)
            code = fcSurname;
        else if (iGridCol == colSpouse)
            code = fcSpouse;
        else if (iGridCol == colMother)
            code = fcMother;
        else if (iGridCol == colForename)
            code = fcForenames;
        else if (iGridCol == colDoB)
            code = fcDoB;
        else if (iGridCol == colSource)
            code = fcSource;
        else if (iGridCol == colDistrict)
            code = fcDistrict;
    }
    return FieldValidators::ConvertName(sName, code, options);
}

int Transcription::CountOccurance(const QString& sText, const QString& sChar)
{
    return FieldValidators::CountOccurance(sText, sChar);
}

// ---- Wildcard syntax ----

int Transcription::WildPosition(const QString& sText)
{
    return WildcardSyntax::WildPosition(sText);
}

QString Transcription::Compact(const QString& sString)
{
    return WildcardSyntax::Compact(sString);
}

bool Transcription::CheckSquareBracket(const QString& sText)
{
    return WildcardSyntax::CheckSquareBracket(sText);
}

bool Transcription::CheckRoundBracket(const QString& sText)
{
    return WildcardSyntax::CheckRoundBracket(sText);
}

bool Transcription::ValidateWildCards(const QString& sText)
{
    // Uses the current row for the comment-row test.
    return wildcardsAt(sText, lCurRow);
}

bool Transcription::wildcardsAt(const QString& sText, int lRow)
{
    // Text without a wildcard passes whatever its row.
    if (WildcardSyntax::WildPosition(sText) == 0)
        return true;
    // A comment row passes inside ValidateWildCards; a refusal is shown as an error box.
    const Verdict v = WildcardSyntax::ValidateWildCards(sText, isCommentRow(lRow));
    showSyntax(v);
    return v.ok;
}

bool Transcription::CheckQM(const QString& sText, bool bnoMessage)
{
    // Uses the current row and column.
    return CheckQM(sText, bnoMessage, lCurRow, iCurCol);
}

bool Transcription::CheckQM(const QString& sText, bool bnoMessage, int lRow, int icol)
{
    // Text without a "?" passes whatever its row and column.
    if (!sText.contains(QLatin1Char('?')))
        return true;
    WildcardSyntax::QmContext context;
    // The special-row test here uses ItsACommentLine, not isCommentRow as the wildcard checks do.
    context.specialRow = ItsACommentLine(lRow);
    context.distValidate = project().DistValidate();
    context.districtColumn = icol > 0 && icol == colDistrict;
    // The district list does the split; its format result is discarded.
    context.split = [](const QString& text, QString& name, QString& code) {
        int format = 0;
        lists().Districts().SplitDistrict(text, name, code, format);
    };
    if (WildcardSyntax::CheckQM(sText, context).ok)
        return true;
    // With change warnings on and the cell not reported changed, the finding goes to the status
    // bar; otherwise a box is shown unless bnoMessage. Focus is given back on every refusal, even
    // when nothing is shown.
    if (project().ChangeWarning() && !changeMonitor().IfCellChanged())
        ShowStatus().ShowMsg(QStringLiteral("Invalid use of ?"), false, true, false, true);
    else if (!bnoMessage)
        AppMsgBox(WildcardSyntax::QmMessage, kCriticalBox, AppTitle);
    GiveFocusBack();
    return false;
}

bool Transcription::CheckBalancedBrackets(const QString& aString, const QString& sBracket)
{
    // The reason, "Unmatched Brackets", goes to the status bar.
    const Verdict v = WildcardSyntax::CheckBalancedBrackets(aString, sBracket);
    if (!v.ok)
        ShowStatus().ShowMsg(v.reason, true, false, false, true);
    return v.ok;
}

bool Transcription::CheckString(const QString& aString)
{
    return checkStringAt(aString, lCurRow, iCurCol);
}

bool Transcription::checkStringAt(const QString& aString, int lRow, int icol)
{
    // Comment lines skip every check below.
    if (ItsACommentLine(lRow))
        return true;
    // The "?" rule runs first and shows its own message on refusal.
    if (!CheckQM(aString, false, lRow, icol))
        return false;
    // A text without brackets balances in every kind.
    const bool brackets = std::any_of(aString.cbegin(), aString.cend(), [](QChar c) {
        return c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('[') ||
               c == QLatin1Char(']') || c == QLatin1Char('{') || c == QLatin1Char('}');
    });
    // Kinds are checked in BracketKinds order and the first unbalanced one stops the loop: "a(b]"
    // fails on round brackets before square ones are looked at.
    for (const QString& bracket : WildcardSyntax::BracketKinds) {
        if (brackets && !CheckBalancedBrackets(aString, bracket))
            return false;
    }
    // Wildcard rules run last, on texts whose brackets already balance.
    return wildcardsAt(aString, lRow);
}
