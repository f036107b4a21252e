#pragma once

#include <functional>

// The ruler's arithmetic, free of any window: rounding, the sharing of one ruler-bar step between the band
// and the scrolling picture, and the count of entry lines between two grid rows.
namespace RulerSteps {

// Rounds to the nearest whole number, halves to the even neighbour (20.5 -> 20, 61.5 -> 62).
int RoundEven(double value);

// How one bar step is shared: pixels moved by the band and by the picture.
struct Split
{
    int bandPart = 0;
    int imagePart = 0;
};

// A step upwards: band is the band's top, home its home, position the picture's scroll position.
Split SplitStepUp(int step, int band, int home, int position);
// A step downwards; maximum is the picture's largest scroll position.
Split SplitStepDown(int step, int band, int home, int position, int maximum);

// The number of entry lines from grid row fromRow to grid row toRow (negative upwards), special rows not
// counted: each end that is a special row stands for the nearest entry row above it (down to row 2).
// rowLeftBecameSpecial: the row left was an entry row when entered but is a special row now (the ruler
// had already been moved onto it).
int EntryLinesBetween(int fromRow, int toRow, const std::function<bool(int)>& isSpecialRow,
                      bool rowLeftBecameSpecial = false);

} // namespace RulerSteps
