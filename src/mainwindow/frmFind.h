#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Searcher;

// The find window "Find": the text to find, "Current Column" or "All Columns", and "Match Case". Its
// options go straight into the searcher; "Find Next" searches from the grid's current cell and closes the
// window when a cell was found.
class frmFind : public QDialog
{
    Q_OBJECT

public:
    // Reading the searcher's text here makes the grid's current cell the start cell.
    explicit frmFind(Searcher& searcher, QWidget* parent = nullptr);

    // A search in this opening of the window found a cell.
    bool FoundHere() const { return m_foundHere; }

    QLineEdit* Text1() const { return m_text; }
    QRadioButton* optCurrentColumn() const { return m_optColumn; }
    QRadioButton* optAllColumns() const { return m_optAll; }
    QCheckBox* chkCase() const { return m_case; }
    QPushButton* cmdFind() const { return m_find; }
    QPushButton* cmdCancel() const { return m_cancel; }

private:
    void cmdFind_Click();

    Searcher& m_searcher;
    bool m_foundHere = false;
    QLineEdit* m_text;
    QRadioButton* m_optColumn;
    QRadioButton* m_optAll;
    QCheckBox* m_case;
    QPushButton* m_find;
    QPushButton* m_cancel;
};
