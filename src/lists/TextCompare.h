#pragma once

#include <QString>
#include <QStringView>

// Pattern matching in the style of a "Like" test: "?" one character, "*" any run (also none), "#" one digit,
// "[list]" one character of the list and "[!list]" one character not in it. Every other pattern character
// stands for itself.
namespace TextCompare {

struct LikeOptions
{
    bool caseInsensitive = true; // letters compared without regard to case
    bool ranges = true;          // "A-Z" inside a list stands for a range of characters
    bool dashIsPercent = false;  // "-" on both sides is read as "%" (so a list never holds a range)
};

// True when value matches pattern; a pattern that cannot be used (an unclosed "[") matches nothing.
bool Like(QStringView value, QStringView pattern, const LikeOptions& options);

// The district list's test: "-" read as "%" on both sides, letters compared without regard to case.
bool TextLike(QStringView value, QStringView pattern);

} // namespace TextCompare
