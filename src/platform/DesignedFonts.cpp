#include "DesignedFonts.h"

#include <QFont>
#include <QStringList>
#include <iterator>

namespace {

// Liberation Serif, Sans and Mono share the metrics of Times New Roman, Arial and Courier New; MS Sans Serif
// (a screen font of about Arial's proportions) takes Liberation Sans. Fontconfig maps the first three by
// itself where Liberation is installed, but knows no metric match for MS Sans Serif.
const DesignedFont kFonts[] = {
    {"Times New Roman", "Liberation Serif"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
};

} // namespace

const DesignedFont* designedFonts(int& count)
{
    count = static_cast<int>(std::size(kFonts));
    return kFonts;
}

void InstallFontStandIns()
{
    for (const DesignedFont& f : kFonts) {
        const QString designed = QString::fromLatin1(f.designed);
        const QString standIn = QString::fromLatin1(f.standIn);
        if (!QFont::substitutes(designed).contains(standIn, Qt::CaseInsensitive))
            QFont::insertSubstitution(designed, standIn);
    }
}
