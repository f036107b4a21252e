// The case rules of district names and volume codes, applied while typing and to whole texts.
#include "DistrictBox.h"

#include "CommonRoutines.h"
#include "Districts.h"
#include "Keyboard.h"
#include "ListGridContext.h"
#include "Project.h"

namespace {

QChar cased(QChar c, bool upper)
{
    return upper ? c.toUpper() : c.toLower();
}

} // namespace

DistrictBox::DistrictBox(Project& project, Districts& districts) : m_project(project), m_districts(districts)
{}

ListGridContext& DistrictBox::grid() const
{
    // Without a context set, every instance shares this one static context, so InVolumePart always
    // has an object to ask.
    static StandInListGridContext noGrid;
    return m_grid ? *m_grid : noGrid;
}

void DistrictBox::FormatDistrictName(const QString& sName, QString& FormattedName,
                                     QString& FormattedVol) const
{
    QString name, code;
    int format = 0;
    // Each call returns the whole text with one character re-cased, so the length stays fixed
    // while the loop runs.
    m_districts.SplitDistrict(sName, name, code, format);
    code = CaseVolume(code);
    const int length = int(name.size());
    for (int i = 1; i <= length; ++i)
        name = CaseDistrictChar(name, i);
    FormattedName = name;
    FormattedVol = code;
}

QString DistrictBox::CaseVolume(const QString& sCode) const
{
    // Only "U" and "L" change the code; any other rule leaves it as given.
    const QString rule = m_project.VolCCase();
    if (rule == QLatin1String("U"))
        return sCode.toUpper();
    if (rule == QLatin1String("L"))
        return sCode.toLower();
    return sCode;
}

QString DistrictBox::CaseDistrictChar(const QString& sText, int i) const
{
    if (sText.isEmpty())
        return QString();
    if (i < 1)
        i = 1;
    const bool shift = keyboard().shiftDown();
    // Mixed case is the default, and the project flags are tried in turn. A position in the volume
    // code always takes upper case.
    char rule = 'M';
    if (m_project.DistrictUpper())
        rule = 'U';
    else if (m_project.DistrictLeave())
        rule = 'D';
    else if (m_project.DistrictLower())
        rule = 'L';
    if (InVolumePart(sText, i))
        rule = 'U';

    QString out = sText;
    if (i <= out.size()) {
        const QChar c = out.at(i - 1);
        switch (rule) {
        case 'U':
            out[i - 1] = cased(c, !shift);
            break;
        case 'L':
            out[i - 1] = cased(c, shift);
            break;
        case 'M': {
            static const QString starters = QStringLiteral(" -.,/");
            // A capital goes at position 1, anywhere in a text shorter than two characters, or
            // after a space, hyphen, full stop, comma or slash. Shift inverts the result, so in
            // "st ives" position 4 gives "I", or "i" with Shift held.
            const bool capital = out.size() < 2 || i == 1 || starters.contains(out.at(i - 2));
            out[i - 1] = cased(c, capital != shift);
            break;
        }
        default:
            break;
        }
    }
    // Caps Lock then overrides the rule for the whole text: upper, or lower with Shift.
    if (CapsLockOn())
        out = shift ? out.toLower() : out.toUpper();
    return out;
}

bool DistrictBox::InVolumePart(const QString& sText, int i) const
{
    // This applies only under iVNFxx. In the volume column the whole text counts; elsewhere only
    // positions past the separator count.
    if (m_project.ivnf() != Project::iVNFxx)
        return false;
    if (grid().CurrentColumn() == grid().GetVolumeColumn())
        return true;
    const int separator = Districts::FindSeperator(sText);
    return separator > 0 && separator < i;
}

QChar DistrictBox::CaseVolumeChar(QChar sChar, const QString& sCase) const
{
    QChar c = sChar;
    if (sCase == QLatin1String("U"))
        c = c.toUpper();
    else if (sCase == QLatin1String("L"))
        c = c.toLower();
    // Caps Lock forces upper case, and then Shift inverts a "U" or "L" code: with "U", Caps Lock
    // and Shift give lower case.
    if (CapsLockOn())
        c = c.toUpper();
    if (keyboard().shiftDown()) {
        if (sCase == QLatin1String("U"))
            c = c.toLower();
        else if (sCase == QLatin1String("L"))
            c = c.toUpper();
    }
    return c;
}

int DistrictBox::CaseTypedChar(int KeyAscii, const QString& realText, int caret) const
{
    const QChar typed = QChar(char16_t(KeyAscii));
    static const QString others = QStringLiteral(" [_*{}");
    if (!typed.isLetter() && !others.contains(typed))
        return KeyAscii;
    const bool shift = keyboard().shiftDown();
    const bool caps = CapsLockOn();

    QChar result = typed;
    if (m_project.DistrictUpper()) {
        result = cased(typed, !shift);
    } else if (m_project.DistrictLower()) {
        result = cased(typed, shift || caps);
    } else if (m_project.DistrictName()) {
        // A capital goes at the start or after a space. Shift or Caps Lock then inverts the
        // letter.
        const bool wordStart =
            caret <= 0 || (caret <= realText.size() && realText.at(caret - 1) == QLatin1Char(' '));
        result = cased(typed, wordStart);
        if (shift || caps)
            result = cased(result, !(result < QLatin1Char('a')));
    }

    // This is the one-based position of the last comma, or 0 when there is none. In "Leeds,ab"
    // with the caret at 8, the comma at 6 lies before the caret, so the typed character takes the
    // volume case instead of the district rule.
    const int comma = int(realText.lastIndexOf(QLatin1Char(','))) + 1;
    if (m_project.VolInDist() && comma > 0 && comma <= caret)
        result = CaseVolumeChar(typed, m_project.VolCCase());
    return result.unicode();
}
