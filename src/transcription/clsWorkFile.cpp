#include "clsWorkFile.h"

#include "CommonRoutines.h"
#include "GridControl.h"
#include "MarkerRows.h"
#include "Project.h"
#include "Prompter.h"
#include "SettingsStore.h"
#include "SystemInfo.h"
#include "Transcription.h"

#include <algorithm>

namespace {

const QString kMissing = QStringLiteral("??");
const QString kCrLf = QStringLiteral("\r\n");

} // namespace

clsWorkFile::clsWorkFile(Project& project, Transcription& transcription, SettingsStore* store)
    : m_project(project), m_transcription(transcription), m_store(store), m_userName(systemInfo().userName())
{
    m_section = QStringLiteral("WorkFile_") + QString::number(QUILLO_VERSION_MAJOR) + QLatin1Char('.') +
                QString::number(QUILLO_VERSION_MINOR) + QLatin1Char('_') + m_userName;
}

clsWorkFile::~clsWorkFile()
{
    // Closing first: a store that cannot be deleted now is found (and offered) at the next start, which
    // loses nothing, so the ending program tells nobody.
    m_closing = true;
    if (!m_keepOnRelease)
        DeleteWork();
    m_grid = nullptr;
}

SettingsStore& clsWorkFile::store() const
{
    return m_store ? *m_store : workStore();
}

void clsWorkFile::sync()
{
    if (store().sync()) {
        m_failed = false;
        return;
    }
    // The store could not read back rows it keeps on its disk only (its file removed, moved away, replaced,
    // cut short or grown from outside, or not readable just now), so it writes nothing from them: the grid
    // holds every row, so the store is written anew from it.
    if (!m_closing && !m_rewriting && store().sectionLost(Application, m_section)) {
        SaveGridToWork();
        return;
    }
    if (m_failed || m_closing)
        return;
    m_failed = true;
    const QString reason = store().lastError();
    AppMsgBox(QStringLiteral("The workfile cannot be written") +
                  (reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + QLatin1Char(')')) +
                  QStringLiteral(", so crash recovery is not working: if Quillo stops unexpectedly, the "
                                 "changes since your batch was last saved will be lost.") +
                  kCrLf +
                  QStringLiteral("Save your batch now and often, and put right what the reason in brackets "
                                 "names (a full disk, a read-only disk or folder)."),
              Prompter::Exclamation, AppTitle);
}

void clsWorkFile::setgrid(GridControl* agrid)
{
    m_grid = agrid;
}

QString clsWorkFile::RowKey(int row)
{
    if (row < 0)
        return QStringLiteral("L") + QStringLiteral("%1").arg(row, 5, 10, QLatin1Char('0'));
    // "L" and the row number, zero-padded to five digits (longer numbers keep all their digits). Made by
    // hand: a key is made for every row each time the whole grid is stored.
    char digits[16];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + row % 10);
        row /= 10;
    } while (row > 0);
    while (n < 5)
        digits[n++] = '0';
    QString key(n + 1, Qt::Uninitialized);
    QChar* out = key.data();
    out[0] = QLatin1Char('L');
    for (int i = 0; i < n; ++i)
        out[1 + i] = QLatin1Char(digits[n - 1 - i]);
    return key;
}

bool clsWorkFile::WorkExists() const
{
    const QString h1 = store().value(Application, m_section, QStringLiteral("H1"), kMissing).trimmed();
    return !h1.isEmpty() && h1 != kMissing;
}

void clsWorkFile::DeleteWork()
{
    store().removeSection(Application, m_section);
    sync();
}

void clsWorkFile::OpenWork(bool) {}

void clsWorkFile::StartNewWorkfile()
{
    DeleteWork();
    ZeroCount();
    store().setValue(Application, m_section, QStringLiteral("H1"), kMissing);
    sync();
}

void clsWorkFile::SaveHeaderToWork()
{
    if (m_closing)
        return;
    writeHeader();
    sync();
}

void clsWorkFile::SaveGridToWork()
{
    if (m_closing)
        return;
    // The old copy is replaced by the new one in a single sync, which the store writes all or nothing: a
    // program killed half-way through, or a disk that fills up, leaves the old copy whole rather than a
    // store with some of its rows (or without any section at all).
    const bool wasSaving = m_project.SavingWork();
    m_project.setSavingWork(true);
    const bool wasRewriting = m_rewriting;
    m_rewriting = true;
    // Begun as a rewrite, the section's new rows are kept by the store on its disk only, not as a second
    // copy of the grid in memory.
    store().beginSectionRewrite(Application, m_section);
    writeHeader();
    const GridControl& g = m_grid ? *m_grid : m_transcription.grid();
    if (g.Rows() > 2)
        for (int r = 2; r < g.Rows(); ++r)
            writeRow(r);
    m_project.setSavingWork(wasSaving);
    sync();
    m_rewriting = wasRewriting;
}

void clsWorkFile::writeHeader()
{
    const bool wasSaving = m_project.SavingWork();
    m_project.setSavingWork(true);
    for (int n = 1; n <= 6; ++n) {
        const QString line = m_project.BuildProjLine(n);
        if (!line.isEmpty())
            store().setValue(Application, m_section, QStringLiteral("H") + QString::number(n), line);
    }
    m_project.setSavingWork(wasSaving);
}

void clsWorkFile::SaveRowToWork(int lRow)
{
    if (m_closing)
        return;
    writeRow(lRow);
    sync();
}

void clsWorkFile::writeRow(int row)
{
    const GridControl& g = m_grid ? *m_grid : m_transcription.grid();
    if (row < 2 || row >= g.Rows())
        return;
    const QString first = g.TextMatrix(row, 1);
    const QString content = MarkerRows::IsSpecialText(first) ? first : m_transcription.BuildOutputRow(row);
    store().setValue(Application, m_section, RowKey(row), QString::number(row) + QLatin1Char(',') + content);
}

bool clsWorkFile::ReadSeqRecord(int lRec, QString& sRec) const
{
    const QString key = lRec < 0 ? QStringLiteral("H") + QString::number(-lRec) : RowKey(lRec);
    if (!store().contains(Application, m_section, key)) {
        sRec.clear();
        return false;
    }
    sRec = store().value(Application, m_section, key);
    return true;
}

void clsWorkFile::ZeroCount()
{
    m_recordCount = 0;
}

QList<int> clsWorkFile::RowKeys() const
{
    QList<int> rows;
    for (const QString& key : store().keys(Application, m_section)) {
        if (key.size() < 2 || key.at(0) != QLatin1Char('L'))
            continue;
        bool ok = false;
        const int row = key.mid(1).toInt(&ok);
        if (ok && key == RowKey(row))
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}
