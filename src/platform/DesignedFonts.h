#pragma once

#include <QString>

// The fonts the windows are drawn in are named as designed ("Times New Roman", "MS Sans Serif", "Courier
// New", "Arial"). Where a named font is not installed, a font with the same metrics stands in for it: the
// Liberation fonts (Debian's fonts-liberation), so that texts keep the widths the windows were laid out for.
struct DesignedFont
{
    const char* designed;
    const char* standIn;
};

// The designed fonts and what stands in for each.
const DesignedFont* designedFonts(int& count);

// Tells Qt to use the stand-ins for designed fonts that are not installed. Called once at start-up, before
// any window is made.
void InstallFontStandIns();
