#include "StandInListServices.h"

#include "NumericText.h"
#include "Project.h"

namespace {

ListServices* g_installed = nullptr;

const QString kWildcardChars = QStringLiteral("[]*?_{}");

bool holdsWildcard(const QString& s)
{
    for (const QChar c : s)
        if (kWildcardChars.contains(c))
            return true;
    return false;
}

bool isRomanText(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s) {
        const QChar u = c.toUpper();
        if (u != QLatin1Char('I') && u != QLatin1Char('V') && u != QLatin1Char('X'))
            return false;
    }
    return true;
}

// Reads I, V and X right to left, subtracting a numeral smaller than the largest seen so far:
// "XIV" gives 5, then 1 below 5 so 4, then 10 so 14.
int romanValue(const QString& s)
{
    int total = 0;
    int previous = 0;
    for (int i = s.size() - 1; i >= 0; --i) {
        const QChar u = s.at(i).toUpper();
        const int v = u == QLatin1Char('X') ? 10 : u == QLatin1Char('V') ? 5 : 1;
        total += v < previous ? -v : v;
        previous = qMax(previous, v);
    }
    return total;
}

// Greedy, largest part first, so 14 gives X then IV. Numbers of 40 and up repeat X, and 0 or less
// gives an empty text.
QString romanText(int n)
{
    static const struct
    {
        int value;
        const char* text;
    } parts[] = {{10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}};
    QString out;
    for (const auto& p : parts)
        while (n >= p.value) {
            out += QLatin1String(p.text);
            n -= p.value;
        }
    return out;
}

// A number as the district list reads a volume code.
bool isNumber(const QString& s)
{
    return NumericText::IsNumeric(s);
}

} // namespace

ListServices& lists()
{
    static StandInListServices standIn;
    return g_installed ? *g_installed : standIn;
}

void setLists(ListServices* services)
{
    g_installed = services;
}

StandInListServices::StandInListServices()
{
    districts.eventType = [] { return 0; };
    districts.year = [] { return 0; };
    districts.ivnf = [] { return 0; };
}

void StandInListServices::useProject(const Project* project)
{
    if (!project) {
        districts.eventType = [] { return 0; };
        districts.year = [] { return 0; };
        districts.ivnf = [] { return 0; };
        return;
    }
    // The lambdas keep the raw pointer, so the header must outlive these services or be replaced
    // by useProject(nullptr) first.
    districts.eventType = [project] { return project->KVXType(); };
    districts.year = [project] { return project->iYear(); };
    districts.ivnf = [project] { return project->ivnf(); };
}

bool StandInListServices::StandInDistricts::Read_Districts()
{
    ++readCount;
    return readResult;
}

void StandInListServices::StandInDistricts::SplitDistrict(const QString& sDistCode, QString& sDist,
                                                          QString& sCode, int& iCodeFormat)
{
    int depth = 0;
    int split = -1;
    // A comma inside [ ] or { } belongs to a wildcard set and does not split, and an unmatched
    // closing bracket is ignored. The last top-level comma wins: "Leeds,9b" gives "Leeds" and
    // "9b".
    for (int i = 0; i < sDistCode.size(); ++i) {
        const QChar c = sDistCode.at(i);
        if (c == QLatin1Char('[') || c == QLatin1Char('{'))
            ++depth;
        else if ((c == QLatin1Char(']') || c == QLatin1Char('}')) && depth > 0)
            --depth;
        else if (c == QLatin1Char(',') && depth == 0)
            split = i;
    }
    if (split < 0) {
        sDist = sDistCode;
        sCode.clear();
        iCodeFormat = 0;
        return;
    }
    sDist = sDistCode.left(split);
    sCode = sDistCode.mid(split + 1);
    iCodeFormat = CodeFormat(sCode);
}

int StandInListServices::StandInDistricts::CodeFormat(const QString& sCode)
{
    const QString code = sCode.trimmed();
    if (code.isEmpty())
        return 0;
    if (holdsWildcard(code))
        return -1;
    // The year decides before the code's own content. After 1992 every code is format 4, except
    // event type 3 in 1993, which counts as numeric.
    const int y = year();
    if (eventType() == 3 && y == 1993)
        return 2;
    if (y > 1992)
        return 4;
    if (isNumber(code))
        return 2;
    if (isRomanText(code))
        return 3;
    return 1;
}

bool StandInListServices::StandInDistricts::ConvertDistrictVNF(const QString& sOldDistrict,
                                                               QString& sNewDistrict)
{
    sNewDistrict = sOldDistrict;
    QString name;
    QString code;
    int format = 0;
    SplitDistrict(sOldDistrict, name, code, format);
    if (code.trimmed().isEmpty())
        return false;
    const int target = ivnf();
    // Matching formats, wildcard codes and numeric codes wanted as format 1 keep the text
    // unchanged and count as converted.
    if (format == target || format == -1 || (format == 2 && target == 1))
        return true;
    if (format == 2 && target == 3) {
        bool ok = false;
        // toInt takes whole numbers only: "Leeds, 14" becomes "Leeds,XIV", while "9b" or "0" fails
        // and leaves the old text.
        const int n = code.trimmed().toInt(&ok);
        if (!ok || n <= 0)
            return false;
        sNewDistrict = name.trimmed() + QLatin1Char(',') + romanText(n);
        return true;
    }
    if (format == 3 && target == 2) {
        sNewDistrict = name.trimmed() + QLatin1Char(',') + QString::number(romanValue(code.trimmed()));
        return true;
    }
    return false;
}

bool StandInListServices::StandInDistricts::ValidateDistrict(const QString& InsDist, bool, bool,
                                                             QString& sMessage)
{
    // Only names in refused fail. A "Missing" message already set by the caller is kept.
    if (refused.contains(InsDist)) {
        if (sMessage != QLatin1String("Missing"))
            sMessage = QStringLiteral("Invalid District");
        return false;
    }
    return true;
}
