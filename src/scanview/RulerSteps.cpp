/*
 * Pure arithmetic for the ruler: rounding half to even with the result clamped to the int range,
 * sharing one bar step between moving the band and scrolling the picture, and counting entry lines
 * across grid rows through a special-row test the caller supplies.
 */
#include "RulerSteps.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace RulerSteps {

int RoundEven(double value)
{
    const double r = std::nearbyint(value); // the default rounding mode rounds halves to even
    // Values outside the int range clamp, negatives to INT_MIN and the rest to INT_MAX; NaN fails
    // both comparisons and gives INT_MAX.
    if (!(r >= INT_MIN && r <= INT_MAX))
        return r < 0 ? INT_MIN : INT_MAX;
    return static_cast<int>(r);
}

Split SplitStepUp(int step, int band, int home, int position)
{
    Split s;
    const int d = band - home; // how far the band is below home
    // The band is below home by less than a step, so it first returns home and the picture takes
    // the rest, but no more than its scroll position; any excess goes back to the band. For step
    // 10, band 104, home 100 and position 3: band 4, picture 6 capped to 3, band 7.
    if (d > 0 && d < step) {
        s.bandPart = d;
        s.imagePart = step - d;
        if (s.imagePart > position) {
            s.bandPart += s.imagePart - position;
            s.imagePart = position;
        }
    } else if (d > 0) {
        s.bandPart = step;
        s.imagePart = 0;
    } else {
        s.imagePart = std::min(position, step);
        s.bandPart = step - s.imagePart;
    }
    return s;
}

Split SplitStepDown(int step, int band, int home, int position, int maximum)
{
    Split s;
    const int d = home - band; // how far the band is above home
    const int room = std::max(0, maximum - position);
    // This mirrors SplitStepUp, with the room left below the scroll position (never negative) in
    // place of the position.
    if (d > 0 && d >= step) {
        s.bandPart = step;
        s.imagePart = 0;
    } else if (d > 0) {
        s.bandPart = d;
        s.imagePart = step - d;
        if (s.imagePart > room) {
            s.bandPart += s.imagePart - room;
            s.imagePart = room;
        }
    } else {
        s.imagePart = std::min(step, room);
        s.bandPart = step - s.imagePart;
    }
    return s;
}

namespace {

// The nearest entry row at or above row (searching from start), ending at row 2.
int entryRowAtOrAbove(int row, int start, const std::function<bool(int)>& isSpecialRow)
{
    if (!isSpecialRow(row))
        return row;
    if (start < 2)
        return row;
    for (int r = start; r >= 2; --r)
        if (!isSpecialRow(r))
            return r;
    return 2;
}

} // namespace

int EntryLinesBetween(int fromRow, int toRow, const std::function<bool(int)>& isSpecialRow,
                      bool rowLeftBecameSpecial)
{
    // toRow is searched from itself and fromRow from the row above it. The walk counts special
    // rows from b to a inclusive and takes them off. From 3 to 6 with row 5 special: d is 3, one
    // special row, result 2.
    const int a = entryRowAtOrAbove(toRow, toRow, isSpecialRow);
    const int b = entryRowAtOrAbove(fromRow, fromRow - 1, isSpecialRow);
    int d = a - b;
    if (rowLeftBecameSpecial && isSpecialRow(fromRow))
        d -= 1;
    const int s = d >= 0 ? 1 : -1;
    int c = 0;
    for (int r = b;; r += s) {
        if (isSpecialRow(r))
            ++c;
        if (r == a)
            break;
    }
    return d - c * s;
}

} // namespace RulerSteps
