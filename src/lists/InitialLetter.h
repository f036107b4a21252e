#pragma once

#include <QString>

// The number 1 to 26 of the letter A to Z a text begins with (compared in upper case), the key of the
// lists' letter indexes; 0 for an empty text or any other first character.
inline int InitialLetter(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QChar c = text.at(0).toUpper();
    if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
        return 0;
    return c.unicode() - 'A' + 1;
}
