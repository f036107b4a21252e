/*
 * Re-cases a grid column's cells at the user's request. ChangeColumnCase asks once, then walks
 * rows from 2 onward, skips any row whose first cell starts with '+' or '#', and hands each other
 * row to convertRow. District and volume cells go through the injected district formatter, which
 * splits and re-cases the name and code together. Every other column goes through the
 * transcription's ConvertName. Events stay off for the whole run, so the grid writes set off no
 * handlers.
 */
#include "ColumnCase.h"

#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "GridControl.h"
#include "Project.h"
#include "Prompter.h"
#include "Transcription.h"
#include "clsEvents.h"
#include "clsWorkFile.h"

ColumnCase::ColumnCase(Transcription& transcription, DistrictFormatter formatDistrict,
                       std::function<void()> setTextBox)
    : m_t(transcription), m_formatDistrict(std::move(formatDistrict)), m_setTextBox(std::move(setTextBox))
{}

QString ColumnCase::Question(const QString& sLabel, bool bUpper, bool bLower)
{
    const QString word = bUpper   ? QStringLiteral("UPPERCASE")
                         : bLower ? QStringLiteral("lower case")
                                  : QStringLiteral("Mixed Case");
    return QStringLiteral("Would you like to change the ") + sLabel + QStringLiteral(" already entered to ") +
           word;
}

bool ColumnCase::ChangeColumnCase(const QString& sLabel, int iGridCol, bool bUpper, bool bLower, bool)
{
    if (iGridCol <= 0)
        return false;
    const EventsOffGuard quiet(appEvents());
    GridControl& grid = m_t.grid();
    bool converted = false;
    // Rows 0 and 1 are never re-cased, so with two rows or fewer there is nothing to convert and
    // no question is asked.
    if (grid.Rows() > 2 && AppMsgBox(Question(sLabel, bUpper, bLower), Prompter::YesNo + Prompter::Question,
                                     AppTitle) == Prompter::Yes) {
        for (int r = 2; r < grid.Rows(); ++r) {
            const QString first = grid.TextMatrix(r, 1);
            if (first.startsWith(QLatin1Char('+')) || first.startsWith(QLatin1Char('#')))
                continue;
            convertRow(r, iGridCol);
        }
        if (m_setTextBox)
            m_setTextBox();
        m_t.changeMonitor().Changed();
        // The re-cased cells are what a recovery after a crash must bring back.
        if (m_t.workFile())
            m_t.workFile()->SaveGridToWork();
        converted = true;
    }
    m_t.project().SetRegistryValues();
    return converted;
}

void ColumnCase::convertRow(int r, int iGridCol)
{
    GridControl& grid = m_t.grid();
    const int distCol = m_t.colDistrict;
    const int volCol = m_t.GetVolumeColumn();
    const bool volInDist = m_t.project().VolInDist();
    const bool district = iGridCol == distCol;
    const bool volume = !district && iGridCol == volCol;
    // Without a formatter, district and volume cells fall through to ConvertName like any other
    // column.
    if ((district || volume) && m_formatDistrict) {
        QString s = grid.TextMatrix(r, distCol);
        const QString ownVolume = !volInDist && volCol > 0 ? grid.TextMatrix(r, volCol) : QString();
        // A row with neither district nor volume stays as it is (it would otherwise gain a lone comma).
        if (s.trimmed().isEmpty() && ownVolume.trimmed().isEmpty())
            return;
        // A volume kept in its own column is joined on as "district,volume", so the formatter sees
        // the same form as a combined cell: "leeds" and "9b" become "leeds,9b".
        if (!volInDist && volCol > 0)
            s += QLatin1Char(',') + ownVolume;
        QString name, vol;
        m_formatDistrict(s, name, vol);
        // Re-casing the district keeps the code in the district cell only when the volume belongs
        // there. Re-casing the volume rewrites the district cell only in that combined case. A
        // separate volume column, when there is one, always receives the formatted code.
        if (district) {
            grid.setTextMatrix(r, distCol,
                               volInDist && !vol.isEmpty() ? name + QLatin1Char(',') + vol : name);
        } else if (volInDist) {
            grid.setTextMatrix(r, distCol, name + QLatin1Char(',') + vol);
        }
        if (volCol > 0)
            grid.setTextMatrix(r, volCol, vol);
        return;
    }
    grid.setTextMatrix(r, iGridCol, m_t.ConvertName(grid.TextMatrix(r, iGridCol), iGridCol));
}
