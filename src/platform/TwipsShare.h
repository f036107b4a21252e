#pragma once

#include <vector>

// Widths in twips laid side by side (grid columns, printed cells) turned into whole device units edge by
// edge. Each edge is rounded from its own place in twips and a part is as wide as the distance between its
// rounded edges: the rounding left over by one part is carried into the next, so the parts add up to the
// rounded whole. Rounding each width on its own gathers up to half a unit per part, and a row of parts that
// fits its room in twips can then pass it in units.
class TwipsRun
{
public:
    // unitsPerInch: the device's resolution (screen pixels or printer dots per inch); startTwips: the first
    // edge.
    explicit TwipsRun(double unitsPerInch, int startTwips = 0);

    // The units given to the next part, `twips` wide; a part of 0 twips or less gets none and leaves the
    // edge where it is.
    int next(int twips);
    // The edge reached, in twips and in units.
    int edgeTwips() const { return m_edge; }
    int edgeUnits() const;
    // A place in twips as units, rounded as the edges are.
    int toUnits(int twips) const;

private:
    double m_unitsPerInch;
    int m_edge;
};

// The widths in units of parts laid side by side from edge 0: they add up to the rounded sum of the twips.
std::vector<int> shareTwips(const std::vector<int>& twips, double unitsPerInch);
