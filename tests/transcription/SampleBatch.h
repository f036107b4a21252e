#pragma once

#include <QList>
#include <QStringList>

// The sample batch of the save and read tests (births 1890, March quarter): entries, a comment, a blank
// row, a forename holding a comma, a page break, and letters outside ASCII.
inline QList<QStringList> sampleRows()
{
    return {
        {"ADAMS", "John Henry", "Leeds", "9b", "12"},
        {QString::fromUtf8("B\u00c9RANGER"), QString::fromUtf8("Zo\u00eb"), "Bath", "5c", "12"},
        {"   "},
        {"#COMMENT a note, with commas"},
        {"CLARK", "Mary, Ann", "Derby", "7b", "12"},
        {"+PAGE,13"},
        {"DAVIS", QString::fromUtf8("Ma\u00f1uel"), "Ely", "3a", "13"},
    };
}

// The rows a saved sample batch reads back as: the blank row is not saved; special rows fill column 1 only.
inline QList<QStringList> sampleRowsReadBack()
{
    QList<QStringList> rows = sampleRows();
    rows.removeAt(2);
    for (QStringList& r : rows)
        while (r.size() < 5)
            r.append(QString());
    return rows;
}
