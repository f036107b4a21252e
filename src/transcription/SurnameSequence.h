#pragma once

#include <QString>

// The alphabetical-order check of index entries. Names are folded first: accented letters become plain
// ones by a fixed table, and everything that is not a letter is dropped (blanks too, for surnames).
namespace SurnameSequence {

// Folds a name: letters kept, accented letters (single-byte codes 192 to 255) replaced by the fold table,
// "#" and "+" kept only as the first character, blanks kept only when `dropBlanks` is false, the rest
// dropped.
QString FoldName(const QString& text, bool dropBlanks);

// True when an entry (surname, forenames) does not sort before the entry above it. Special rows on either
// side, empty surnames and names starting with a wildcard are always in sequence; a name with a later
// wildcard is compared only up to it. The caller answers True itself for the first data row.
bool InSequence(const QString& surname, const QString& forenames, const QString& prevSurname,
                const QString& prevForenames);

} // namespace SurnameSequence
