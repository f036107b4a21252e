// The check of one grid row's district and volume code against the district list.
#include "DistrictBox.h"

#include "CommonRoutines.h"
#include "Districts.h"
#include "ListGridContext.h"
#include "Project.h"
#include "Prompter.h"
#include "ShowStatus.h"
#include "WildcardSyntax.h"
#include "clsEvents.h"

namespace {
// Cancel, the third button of a Yes/No/Cancel box, as the default button.
constexpr int DefaultButton3 = 512;
} // namespace

bool DistrictBox::ValidateDistrict(int aRow)
{
    ListGridContext& g = grid();
    const bool volInDist = m_project.VolInDist();
    QString name, code;
    {
        // The row is read quietly. With the volume in the district column, both parts come from
        // the one cell.
        EventsOffGuard quiet(appEvents());
        if (volInDist) {
            int format = 0;
            m_districts.SplitDistrict(g.DistrictText(aRow), name, code, format);
        } else {
            name = g.DistrictText(aRow);
            code = g.GetVolumeCode(aRow);
        }
    }

    const bool nameEmpty = name.trimmed().isEmpty();
    const bool codeEmpty = code.trimmed().isEmpty();
    // Nothing is checked yet in these cases. With one cell, both parts must be empty; with two
    // cells, either one empty is enough, so "Leeds" with no code passes.
    if (volInDist ? (nameEmpty && codeEmpty) : (nameEmpty || codeEmpty))
        return true;

    // Under iVNF999, only the first three characters of the code are compared.
    const QString checkedCode = m_project.ivnf() == Project::iVNF999 ? code.left(3) : code;
    const QString a = WildcardSyntax::Compact(name) + QLatin1Char(',') + checkedCode;

    if (!g.IsDistrictValidated(aRow) || !m_project.DistValidate())
        return true;
    if (!g.CheckString(name) || !g.CheckString(code))
        return false;

    QString message = QStringLiteral("Missing");
    if (!m_districts.ValidateDistrict(a, true, false, message)) {
        // The status message is held back while a save runs.
        if (!g.SaveRunning())
            ShowStatus().ShowMsg(InvalidDistrict, volInDist, !volInDist, false, true);
        return false;
    }
    if (WildcardSyntax::WildPosition(a) > 0)
        return g.ValidateWildCards(a);
    if (m_districts.TestForDistrict(a))
        return true;
    // An unknown district passes without a question when the cell has not changed or a save runs.
    if (!g.IfCellChanged() || g.SaveRunning())
        return true;

    BeepIfOn();
    const int answer = AppMsgBox(a + QStringLiteral(" is a new District.") + QStringLiteral("\r\n") +
                                     QStringLiteral("Would you like to add it to your District File?"),
                                 Prompter::YesNoCancel + Prompter::Question + DefaultButton3, AppTitle);
    // No accepts the district without adding it. Cancel, or any answer other than Yes, fails the
    // row.
    if (answer == Prompter::No)
        return true;
    if (answer != Prompter::Yes)
        return false;
    QString added = a;
    if (!m_districts.AddDistrict(added)) {
        AppMsgBox(QStringLiteral("District failed to add - Please report this error"), Prompter::Critical,
                  AppTitle);
        return false;
    }
    return true;
}
