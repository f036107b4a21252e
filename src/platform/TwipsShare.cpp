#include "TwipsShare.h"

#include <cmath>

TwipsRun::TwipsRun(double unitsPerInch, int startTwips) : m_unitsPerInch(unitsPerInch), m_edge(startTwips) {}

int TwipsRun::toUnits(int twips) const
{
    // The same sum and rounding as the screen's own twips conversion, so an edge lands where a position
    // converted on its own would.
    return static_cast<int>(std::nearbyint(twips / 1440.0 * m_unitsPerInch));
}

int TwipsRun::edgeUnits() const
{
    return toUnits(m_edge);
}

int TwipsRun::next(int twips)
{
    if (twips <= 0)
        return 0;
    const int left = edgeUnits();
    m_edge += twips;
    return edgeUnits() - left;
}

std::vector<int> shareTwips(const std::vector<int>& twips, double unitsPerInch)
{
    TwipsRun run(unitsPerInch);
    std::vector<int> units;
    units.reserve(twips.size());
    for (const int w : twips)
        units.push_back(run.next(w));
    return units;
}
