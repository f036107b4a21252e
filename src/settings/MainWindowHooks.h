#pragma once

#include <QString>

// What Project needs of the main window (Form1): the caption of the hidden server menu item, the input
// grid's column widths (fgInput) and the copy/paste window (myCopyPaste). The main window implements it; a
// stand-in without a grid or copy/paste window serves until then and in tests.
class MainWindowHooks
{
public:
    virtual ~MainWindowHooks() = default;

    // Sets the caption of the menu item mnuSwitchServer.
    virtual void setSwitchServerCaption(const QString& caption) = 0;

    // fgInput: the number of columns (0 when there is no grid) and a column's width in twips.
    virtual int GridCols() const = 0;
    virtual int GridColWidth(int col) const = 0;

    // Whether the copy/paste window exists; its list (frmCopyPaste.GetList) and its place in twips.
    virtual bool HasCopyPaste() const = 0;
    virtual QString CopyPasteList() const = 0;
    virtual double CopyPasteLeft() const = 0;
    virtual double CopyPasteTop() const = 0;
    virtual double CopyPasteWidth() const = 0;
};

// A main window that only holds values: no grid and no copy/paste window unless a test sets them.
class StandInMainWindow : public MainWindowHooks
{
public:
    void setSwitchServerCaption(const QString& caption) override { switchServerCaption = caption; }
    int GridCols() const override { return gridCols; }
    int GridColWidth(int col) const override
    {
        return col >= 0 && col < gridCols && col < 11 ? colWidths[col] : 0;
    }
    bool HasCopyPaste() const override { return copyPaste; }
    QString CopyPasteList() const override { return copyPasteList; }
    double CopyPasteLeft() const override { return pasteLeft; }
    double CopyPasteTop() const override { return pasteTop; }
    double CopyPasteWidth() const override { return pasteWidth; }

    QString switchServerCaption;
    int gridCols = 0;
    int colWidths[11] = {};
    bool copyPaste = false;
    QString copyPasteList;
    double pasteLeft = 0;
    double pasteTop = 0;
    double pasteWidth = 0;
};
