// Checking district texts against the header's volume format, converting volume codes between numbers and
// Roman numerals, filling the pick list with matching districts and keeping the most-recently-used lists.
#include "Districts.h"

#include "CommonRoutines.h"
#include "InitialLetter.h"
#include "ListGridContext.h"
#include "PickList.h"
#include "Project.h"
#include "Prompter.h"
#include "TextCompare.h"
#include "WildcardSyntax.h"

namespace {

const QString Digits = QStringLiteral("0123456789");
const QString MissingMarker = QStringLiteral("Missing");

bool allowedNameChar(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
        return true;
    static const QString others = QStringLiteral(",. '&:-()/\\");
    return others.contains(c);
}

// The value of a text of digits; -1 when it is too long to be a volume number.
long long digitsValue(const QString& digits)
{
    if (digits.isEmpty())
        return 0;
    bool ok = false;
    const long long v = digits.toLongLong(&ok);
    return ok ? v : -1;
}

} // namespace

bool Districts::ValidateDistrict(const QString& InsDist, bool bAllowWilds)
{
    QString message;
    return ValidateDistrict(InsDist, bAllowWilds, false, message);
}

bool Districts::ValidateDistrict(const QString& InsDist, bool bAllowWilds, bool bOnly1VNFMSG,
                                 QString& sMessage)
{
    // A static default context takes the grid's place when none has been set, so the row checks
    // below always have something to ask.
    static StandInListGridContext noGrid;
    ListGridContext& grid = m_grid ? *m_grid : noGrid;
    // Box mode is chosen only by the caller passing the exact text "Missing" in sMessage; any
    // other entry value means quiet mode.
    const bool boxMode = sMessage == MissingMarker;
    // A finding: its short text in quiet mode, its box in box mode (short text only when it has no box).
    auto finding = [&](const QString& quiet, const QString& box) {
        if (boxMode && !box.isEmpty())
            AppMsgBox(box, Prompter::Critical, AppTitle);
        else
            sMessage = quiet;
        return false;
    };

    // Unless the caller asks for one mismatch box per run, the volume-format mismatch box may be
    // shown again on this call.
    if (!bOnly1VNFMSG)
        m_VnFMsgDone = false;
    // Cleared so that a text which passes returns with an empty message in quiet mode.
    sMessage.clear();
    // The text checks below tell by this marker that they show their findings as boxes.
    auto passOn = [&](const QString& checked) {
        if (boxMode)
            sMessage = MissingMarker;
        return checkDistrictText(checked, bAllowWilds, sMessage);
    };

    // A row marked not to be validated accepts any text without a check.
    const int row = grid.CurrentRow();
    if (!grid.IsDistrictValidated(row))
        return true;

    const bool volInDist = m_project.VolInDist();
    QString text = InsDist;
    // When the volume lives in its own grid cell, that cell is joined to the typed text unless the
    // text already carries it: "ABBEY" with cell "12" becomes "ABBEY,12", while "ABBEY,12" stays
    // as it is.
    if (!volInDist) {
        const QString v = grid.GetVolumeCode(row);
        // An empty volume cell counts only while the user is in the volume column; anywhere else
        // the check passes.
        if (v.isEmpty() && grid.CurrentColumn() != grid.GetVolumeColumn())
            return true;
        QString n, c;
        int f = 0;
        SplitDistrict(InsDist, n, c, f);
        if (c != v)
            text = InsDist + QLatin1Char(',') + v;
        // comma is the position, counting from 1, of the last comma. 0 or 1 means there is no
        // comma or it comes first, so there is no name before a code. This finding has no box
        // text, so it only ever sets the short text.
        const int comma = int(text.lastIndexOf(QLatin1Char(','))) + 1;
        if (comma <= 1)
            return finding(QStringLiteral("Missing Volume Code"), QString());
    }

    return passOn(text);
}

bool Districts::ValidateDistrictText(const QString& InsDist, bool bAllowWilds, bool bOnly1VNFMSG,
                                     QString& sMessage)
{
    if (!bOnly1VNFMSG)
        m_VnFMsgDone = false;
    // No grid is consulted here. The text is checked as typed, and sMessage is reset to the marker
    // or to empty before the shared checks.
    const bool boxMode = sMessage == MissingMarker;
    sMessage = boxMode ? MissingMarker : QString();
    return checkDistrictText(InsDist, bAllowWilds, sMessage);
}

// The checks of a whole "name,code" text: the code's format against the header's, the code's own rule, and
// the name's characters. sMessage comes in as "Missing" for boxes, else empty.
bool Districts::checkDistrictText(const QString& text, bool bAllowWilds, QString& sMessage)
{
    // In box mode the marker is cleared at once, so a text that passes returns an empty message in
    // both modes.
    const bool boxMode = sMessage == MissingMarker;
    if (boxMode)
        sMessage.clear();
    auto finding = [&](const QString& quiet, const QString& box) {
        if (boxMode && !box.isEmpty())
            AppMsgBox(box, Prompter::Critical, AppTitle);
        else
            sMessage = quiet;
        return false;
    };

    QString name, code;
    int format = 0;
    SplitDistrict(text, name, code, format);

    // A wildcard code keeps its message even when bAllowWilds accepts it, and no code or name
    // check follows.
    if (format == -1) {
        sMessage = QStringLiteral("Volume Number has a wildcard");
        return bAllowWilds;
    }
    // On a mismatch with the header, box mode shows the box naming the header's format only for
    // the first mismatch since m_VnFMsgDone was last cleared; later ones, and every one in quiet
    // mode, give the short text.
    if (format >= 1 && format <= 4 && format != m_project.ivnf()) {
        if (!boxMode || m_VnFMsgDone) {
            sMessage = QStringLiteral("Wrong Volume Number Format");
        } else {
            m_VnFMsgDone = true;
            AppMsgBox(
                QStringLiteral("The format of the Volume Number does not match that specified on the Header "
                               "Form - it should be ") +
                    m_project.vnf(),
                Prompter::Critical, AppTitle);
        }
        return false;
    }
    if (format == 0)
        return finding(QStringLiteral("Volume Number missing"), QStringLiteral("Volume Number is missing"));

    switch (format) {
    // 9z: the trimmed code needs at least two characters and a final letter, in either case. For
    // example "12 B" leaves "12 " before the letter; the trailing space is dropped and 12 is
    // checked.
    case Project::iVNF9z: {
        const QString c = code.trimmed();
        const QChar last = c.isEmpty() ? QChar() : c.back().toUpper();
        if (c.size() < 2 || last < QLatin1Char('A') || last > QLatin1Char('Z'))
            return finding(QStringLiteral("Last char of Volume not A-Z"),
                           QStringLiteral("Trailing character in Volume Number must be A-Z"));
        QString rest = c.left(c.size() - 1);
        while (rest.endsWith(QLatin1Char(' ')))
            rest.chop(1);
        if (!AllCharsIn(rest, Digits))
            return finding(QStringLiteral("First chars of Volume Number must be numeric"),
                           QStringLiteral("Leading characters in Volume Number must be numbers"));
        // Leading zeros are allowed, so "05B" gives 5, while "0B" and "100B" fall outside 1-99.
        const long long v = digitsValue(rest);
        if (v < 1 || v > 99)
            return finding(QStringLiteral("Volume Number must be 1-99"),
                           QStringLiteral("Volume Number must be in the range 1-99"));
        break;
    }
    case Project::iVNF99: {
        // 99: only digits, with a value from 1 to 99, so "007" passes as 7.
        if (!AllCharsIn(code, Digits))
            return finding(QStringLiteral("Volume number must be numeric"),
                           QStringLiteral("Volume Number must be numeric"));
        const long long v = digitsValue(code);
        if (v < 1 || v > 99)
            return finding(QStringLiteral("Volume number must be 1-99"),
                           QStringLiteral("Volume Number must be in the range 1-99"));
        break;
    }
    case Project::iVNFxx:
        // Only the letters I, X and V are checked, in either case and in any order; the value of
        // the numeral is not tested here.
        if (!AllCharsIn(code.toUpper(), QStringLiteral("IXV")))
            return finding(QStringLiteral("Volume number must be a Roman Numeral"),
                           QStringLiteral("Volume Number must be a Roman Numeral X,V or I"));
        break;
    case Project::iVNF999: {
        // 999: a one-character code must be a digit. A longer code needs digits before its last
        // character, which may be anything, so "12A" passes and "1A2" fails. These two findings
        // set the short text in both modes and show no box.
        const QString u = code.toUpper();
        if (u.size() == 1) {
            if (!AllCharsIn(u, Digits)) {
                sMessage = QStringLiteral("Volume should be numeric");
                return false;
            }
        } else if (!AllCharsIn(u.left(u.size() - 1), Digits)) {
            sMessage = QStringLiteral("Volume number should only be numbers");
            return false;
        }
        break;
    }
    default:
        break;
    }

    // The name is checked only after the code has passed.
    if (name.trimmed().isEmpty())
        return finding(QStringLiteral("District Name missing"), QStringLiteral("District Name is missing"));
    // A name holding a wildcard is accepted without the character check, so the symbols of a
    // search pattern are not findings.
    if (WildcardSyntax::WildPosition(name) > 0)
        return true;
    for (const QChar c : name) {
        if (!allowedNameChar(c))
            return finding(QStringLiteral("Invalid char in District"),
                           QStringLiteral("Invalid character in District name - ") + c);
    }
    return true;
}

bool Districts::ConvertDistrictVNF(const QString& sOldDistrict, QString& sNewDistrict)
{
    QString name, code;
    int f = 0;
    SplitDistrict(sOldDistrict, name, code, f);
    const int h = m_project.ivnf();
    // sNewDistrict starts as the old text, so every false return and every case left unchanged
    // hands back the text as given.
    sNewDistrict = sOldDistrict;
    // A code already in the header's format needs nothing.
    if (f == h)
        return true;
    switch (f) {
    case Project::iVNF99:
        if (h == Project::iVNFxx) {
            QString roman;
            // A code that reads as 0 has no Roman form: it stays as it is and does not fit the header.
            if (!NumberToRoman(code, roman))
                return false;
            sNewDistrict = name.trimmed() + QLatin1Char(',') + roman.trimmed();
            return true;
        }
        // A 99 code counts as fitting a 9z header without being changed; against any other header
        // it is a mismatch.
        return h == Project::iVNF9z;
    case Project::iVNFxx:
        // A Roman code is rewritten as its number whatever the header's format and reported as
        // fitting. An invalid numeral becomes 0, after FromRoman's warning box.
        sNewDistrict = name.trimmed() + QLatin1Char(',') + QString::number(FromRoman(code));
        return true;
    // A wildcard code is passed through unchanged and counts as fitting.
    case -1:
        return true;
    default: // 0, "9z" and "999" codes cannot be brought into another format
        return false;
    }
}

void Districts::ConvertFormat()
{
    // Only xx and 99 headers change the list, and only between those two formats; deleted records
    // are skipped.
    const int h = m_project.ivnf();
    if (h != Project::iVNFxx && h != Project::iVNF99)
        return;
    for (DistrictRecord& r : m_records) {
        if (r.Deleted)
            continue;
        if (h == Project::iVNFxx && r.Format == Project::iVNF99) {
            QString roman;
            // A code with no Roman form keeps its number and its 99 format, so the pick list,
            // which offers only records in the header's format, leaves it out under an xx header.
            if (NumberToRoman(r.Code, roman)) {
                r.Code = roman;
                r.Format = Project::iVNFxx;
            }
        } else if (h == Project::iVNF99 && r.Format == Project::iVNFxx) {
            r.Code = QString::number(FromRoman(r.Code));
            r.Format = Project::iVNF99;
        }
    }
}

bool Districts::MatchDistrict(int mode, const QString& namePattern, const QString& codePattern,
                              const QString& name, const QString& code) const
{
    // Mode 1 matches the name pattern, mode 2 compares the code alone, and mode 3 splits the
    // pattern at "~" into a name start and a code start.
    switch (mode) {
    case 1:
        if (!TextCompare::TextLike(name, namePattern))
            return false;
        // The code pattern gets a trailing "*", so a typed code matches any code beginning with
        // it; an empty code pattern matches every code.
        return codePattern.isEmpty() || TextCompare::TextLike(code, codePattern + QLatin1Char('*'));
    case 2:
        return QString::compare(code, codePattern, Qt::CaseInsensitive) == 0;
    case 3: {
        // Mode 3 example: "AB~12" arrives as "AB~12*", giving a = "AB*" and b = "12*". The name's
        // first three characters are matched against a, and the upper-cased code's first three
        // against b.
        const int tilde = int(namePattern.indexOf(QLatin1Char('~')));
        const QString a = namePattern.left(tilde) + QLatin1Char('*');
        const QString b = namePattern.mid(tilde + 1);
        return TextCompare::TextLike(QStringView(name).left(a.size()), a) &&
               TextCompare::TextLike(code.toUpper().left(b.size()), b);
    }
    default:
        return false;
    }
}

int Districts::ListMatchingDistricts(const QString& Smatch)
{
    // The pick list is cleared first, so an empty text leaves it empty and returns 0.
    if (m_pickList)
        m_pickList->PickClear();
    const QString u = Smatch.toUpper();
    if (u.isEmpty())
        return 0;
    const int k = InitialLetter(u);
    int count = 0;
    auto hand = [&](const QString& text) {
        if (m_pickList)
            m_pickList->setNextText(text);
        ++count;
    };

    // A single typed letter, with the standard pick list turned off, offers that letter's nine
    // most-recently-used slots in place of a search of the list.
    if (u.size() == 1 && !m_project.DistPickStd() && k > 0) {
        for (int j = 1; j <= MruSlots; ++j) {
            hand(m_MruLists[std::size_t(k)][std::size_t(j)]);
            if (count > LastIndex())
                break;
        }
        return count;
    }

    int start = 0;
    int end = LastIndex();
    // A typed letter limits the scan to that letter's block: from its first record through the
    // position held for the next letter, or to the end when the next letter has no entry. A letter
    // with no records gives 0.
    if (k > 0) {
        start = m_LetterIndex[std::size_t(k)];
        if (start < 0)
            return 0;
        const int next = m_LetterIndex[std::size_t(k + 1)];
        if (next >= 0)
            end = next;
    } else {
        // From the first district of A; when no name begins with A, from the first of the earliest letter.
        start = -1;
        for (int letter = 1; letter <= 26 && start < 0; ++letter)
            start = m_LetterIndex[std::size_t(letter)];
        if (start < 0)
            start = 0;
    }

    QString namePattern, codePattern;
    int format = 0;
    SplitDistrict(u, namePattern, codePattern, format);
    // "_" becomes "?", an unclosed "[" is closed and "*" is appended, so "AB_E" searches as
    // "AB?E*".
    namePattern.replace(QLatin1Char('_'), QLatin1Char('?'));
    if (namePattern.count(QLatin1Char('[')) > namePattern.count(QLatin1Char(']')))
        namePattern += QLatin1Char(']');
    namePattern += QLatin1Char('*');

    // Text starting with a comma is a search by code alone; a "~" anywhere in the name part asks
    // for a name-and-code start match.
    int mode = 1;
    if (Smatch.startsWith(QLatin1Char(',')))
        mode = 2;
    else if (namePattern.contains(QLatin1Char('~')))
        mode = 3;

    const int header = m_project.ivnf();
    for (int i = start; i <= end; ++i) {
        const DistrictRecord& r = m_records[std::size_t(i)];
        // Deleted records, blank names and codes in a format other than the header's are never
        // offered. The scan stops once PickMax entries have been handed over.
        if (r.Deleted || r.Name.isEmpty() || r.Format != header)
            continue;
        if (!MatchDistrict(mode, namePattern, codePattern, r.Name, r.Code))
            continue;
        hand(r.Name + QLatin1Char(',') + r.Code);
        if (count >= Project::PickMax)
            break;
    }
    return count;
}

void Districts::Propose(const QString& sDist)
{
    if (sDist.isEmpty())
        return;
    // The letter is taken from the trimmed text, but the untrimmed text is what gets compared and
    // stored. A text whose initial gives no letter is not kept.
    const int k = InitialLetter(sDist.trimmed());
    if (k == 0)
        return;
    auto& mru = m_MruLists[std::size_t(k)];
    // found is the slot already holding this exact text, compared case-sensitively, or 0 when no
    // slot holds it.
    int found = 0;
    for (int j = 1; j <= MruSlots; ++j) {
        if (mru[std::size_t(j)] == sDist) {
            found = j;
            break;
        }
    }
    if (found == 1)
        return;
    // Slots above the found one shift down by one and the text goes to slot 1. For example, with
    // X, Y, Z in slots 1 to 3, proposing Z gives Z, X, Y. A new text pushes every slot down and
    // drops slot 9.
    const int last = found > 0 ? found : MruSlots;
    for (int j = last; j >= 2; --j)
        mru[std::size_t(j)] = mru[std::size_t(j - 1)];
    mru[1] = sDist;
}

QList<DistrictListRow> Districts::ListAllDistricts() const
{
    QList<DistrictListRow> rows;
    rows.reserve(int(m_records.size()));
    for (const DistrictRecord& r : m_records) {
        if (r.Deleted)
            continue;
        // User districts carry "*" in the mark column; the rows keep the sorted array order.
        rows.append({r.Name, r.Code, r.Supp ? QStringLiteral("*") : QString()});
    }
    return rows;
}
