#pragma once

#include <QString>

// The floating pick-list window (frmPickList) as Project places, shows, hides and measures it. The lists
// layer implements it over the real window; a stand-in that only holds the values serves until then.
// Positions and sizes are in twips.
class PickListWindow
{
public:
    virtual ~PickListWindow() = default;

    virtual bool Visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    // Makes the window visible, nothing else.
    virtual void MakeVisible() = 0;
    // Puts the window into its normal state (neither minimised nor maximised).
    virtual void setNormalState() = 0;
    virtual bool Minimised() const = 0;
    // Moves the window to a left and top, its size unchanged.
    virtual void Move(double left, double top) = 0;
    virtual double Left() const = 0;
    virtual double Top() const = 0;
    virtual double Width() const = 0;
    virtual double Height() const = 0;
    // The window's caption: "Picklist" while it floats, empty as a drop-down under a cell.
    virtual void setCaption(const QString& caption) { (void)caption; }
    // Moves and sizes the window and fits the list inside it (the drop-down under a cell).
    virtual void MoveAndSize(double left, double top, double width, double height)
    {
        (void)width;
        (void)height;
        Move(left, top);
    }
};

class StandInPickListWindow : public PickListWindow
{
public:
    bool Visible() const override { return visible; }
    void setVisible(bool v) override { visible = v; }
    void MakeVisible() override { visible = true; }
    void setNormalState() override { minimised = false; }
    bool Minimised() const override { return minimised; }
    void Move(double l, double t) override
    {
        left = l;
        top = t;
        ++moves;
    }
    double Left() const override { return left; }
    double Top() const override { return top; }
    double Width() const override { return width; }
    double Height() const override { return height; }
    void setCaption(const QString& text) override { caption = text; }
    void MoveAndSize(double l, double t, double w, double h) override
    {
        Move(l, t);
        width = w;
        height = h;
    }

    bool visible = false;
    QString caption = QStringLiteral("Picklist");
    bool minimised = false;
    double left = 0;
    double top = 0;
    double width = 1695;
    double height = 2700;
    int moves = 0;
};
