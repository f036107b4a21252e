/*
 * Keeps pick-list entries in a QStringList in the order they arrive. The row limit is asked for
 * afresh on every addition, so a changed setting applies to the next entry. Entries are numbered
 * from 1 for readers.
 */
#include "PickList.h"

#include <utility>

namespace {
constexpr int DefaultRows = 9;
constexpr int MaxRows = 999;
} // namespace

PickListModel::PickListModel(std::function<int()> rowLimit) : m_rowLimit(std::move(rowLimit)) {}

void PickListModel::setRowLimit(std::function<int()> rowLimit)
{
    m_rowLimit = std::move(rowLimit);
}

int PickListModel::limit() const
{
    const int n = m_rowLimit ? m_rowLimit() : DefaultRows;
    // With no limit function the limit is 9; a function answering 0 or -5 gives 999.
    return n <= 0 ? MaxRows : n;
}

void PickListModel::PickClear()
{
    m_entries.clear();
}

void PickListModel::setNextText(const QString& sText)
{
    // The limit is checked before appending: with a limit of 9 and 9 entries held, 9 + 1 > 9 and
    // the text is dropped. Lowering the limit never removes entries already held.
    if (m_entries.size() + 1 > limit())
        return;
    m_entries.append(sText.trimmed());
}

int PickListModel::iCount() const
{
    return int(m_entries.size());
}

QString PickListModel::PickText(int iEntry) const
{
    if (iEntry < 1 || iEntry > m_entries.size())
        return QString();
    // Entry numbers are 1-based, so entry 1 is the list's first element.
    return m_entries.at(iEntry - 1);
}
