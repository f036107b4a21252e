#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The data side of the pick list: numbered entries 1 to n that the lists fill and the entry boxes read back.
// The pick-list window shows what this holds.
class PickList
{
public:
    virtual ~PickList() = default;

    // Removes every entry.
    virtual void PickClear() = 0;
    // Appends an entry with the trimmed text; ignored once the list holds its row limit.
    virtual void setNextText(const QString& sText) = 0;
    // The number of entries.
    virtual int iCount() const = 0;
    // The text of entry iEntry, 1 <= iEntry <= iCount(); an empty text otherwise.
    virtual QString PickText(int iEntry) const = 0;
};

// Pick-list entries held in memory, limited to a row count read at each addition (the pick-rows setting).
class PickListModel : public PickList
{
public:
    // rowLimit: the most entries the list takes; 9 when not given. A limit of 0 or less means 999.
    explicit PickListModel(std::function<int()> rowLimit = {});

    void PickClear() override;
    void setNextText(const QString& sText) override;
    int iCount() const override;
    QString PickText(int iEntry) const override;

    // The entries in order.
    const QStringList& entries() const { return m_entries; }
    void setRowLimit(std::function<int()> rowLimit);

private:
    int limit() const;

    std::function<int()> m_rowLimit;
    QStringList m_entries;
};
