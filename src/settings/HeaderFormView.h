#pragma once

#include <QString>
#include <array>

// The controls of the batch header form (frmHeader) that Project fills (ShowProject) and reads back
// (Store). The header form implements it; a stand-in that only holds the values serves until the form
// exists and in tests.
class HeaderFormView
{
public:
    // Drop-down lists; the item data of an entry is its list index + 1.
    enum Combo { cboEvent, cboQuarter, cboSource, cboVNF, ComboCount };
    // Text boxes.
    enum TextBox {
        tbYear,
        tbPage,
        tbPageLetter,
        tbBatch,
        tbName,
        tbSyndicate,
        tbEmail,
        tbSubmitterID,
        tbPassword,
        tbSourceRef,
        tbComments,
        tbCreditName,
        tbCreditEmail,
        tbCreditType,
        TextBoxCount
    };
    // Labels.
    enum Label { lblBatchID, lblCreated, lblUpdated, LabelCount };

    virtual ~HeaderFormView() = default;

    // The selected list index, -1 for no selection.
    virtual int ListIndex(Combo box) const = 0;
    virtual void setListIndex(Combo box, int index) = 0;
    virtual QString Text(TextBox box) const = 0;
    virtual void setText(TextBox box, const QString& text) = 0;
    virtual QString Caption(Label label) const = 0;
    virtual void setCaption(Label label, const QString& caption) = 0;
    // Shows or hides cboQuarter together with its caption Label3.
    virtual void setQuarterVisible(bool visible) = 0;
    // Shows or hides tbBatch together with its caption lbBatch.
    virtual void setBatchVisible(bool visible) = 0;
    // The form's own batch-file name label (it builds the name and warns when that file exists).
    virtual void BuildBatchName() = 0;
};

// Holds the control values in memory; BuildBatchName only counts its calls.
class StandInHeaderForm : public HeaderFormView
{
public:
    int ListIndex(Combo box) const override { return lists[box]; }
    void setListIndex(Combo box, int index) override { lists[box] = index; }
    QString Text(TextBox box) const override { return texts[box]; }
    void setText(TextBox box, const QString& text) override { texts[box] = text; }
    QString Caption(Label label) const override { return captions[label]; }
    void setCaption(Label label, const QString& caption) override { captions[label] = caption; }
    void setQuarterVisible(bool visible) override { quarterVisible = visible; }
    void setBatchVisible(bool visible) override { batchVisible = visible; }
    void BuildBatchName() override { ++batchNameBuilds; }

    std::array<int, ComboCount> lists{-1, -1, -1, -1};
    std::array<QString, TextBoxCount> texts;
    std::array<QString, LabelCount> captions;
    bool quarterVisible = true;
    bool batchVisible = true;
    int batchNameBuilds = 0;
};
