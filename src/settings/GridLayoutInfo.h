#pragma once

// What Project asks of the grid layout (Transcription) and of the data-entry loop: where the forename,
// district, district-number and volume columns are, the current column (iCurCol), and the conversion of
// column widths to and from percentages of the grid width. Transcription implements it; a stand-in with no
// such columns serves until then. A column number of 0 or less means the layout has no such column.
class GridLayoutInfo
{
public:
    virtual ~GridLayoutInfo() = default;

    virtual int colForename() const = 0;
    virtual int colDistrict() const = 0;
    virtual int colDistNum() const = 0;
    // The volume column of the layout (Transcription.GetVolumeColumn).
    virtual int GetVolumeColumn() const = 0;
    // The grid column being edited (iCurCol).
    virtual int CurrentColumn() const = 0;
    // A percentage of the grid width as a width in twips, and back.
    virtual int PercentToWidth(int percent) const = 0;
    virtual int WidthToPercent(int width) const = 0;
};

// No layout yet: no special columns; widths are percentages of a grid of gridWidth twips.
class StandInGridLayout : public GridLayoutInfo
{
public:
    int colForename() const override { return forename; }
    int colDistrict() const override { return district; }
    int colDistNum() const override { return distNum; }
    int GetVolumeColumn() const override { return volume; }
    int CurrentColumn() const override { return current; }
    int PercentToWidth(int percent) const override { return percent * gridWidth / 100; }
    int WidthToPercent(int width) const override
    {
        return gridWidth > 0 ? (width * 100 + gridWidth / 2) / gridWidth : 0;
    }

    int forename = 0;
    int district = 0;
    int distNum = 0;
    int volume = 0;
    int current = 0;
    int gridWidth = 10000;
};
