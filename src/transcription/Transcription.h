#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class Change_Monitor;
class GridControl;
class MainWindowServices;
class Project;
class TextMeasurer;
class VerticalScrollBar;
class clsTranslator;
class clsWorkFile;
class GridLayoutInfo;

// The one owner of the rows of the batch in the input grid: the column layout by event and period, the
// rows with their numbers, colours, insertion, deletion and undo, the batch-file data lines, saving a batch
// with its report, reading one back, and rebuilding the batch from the crash-recovery work store.
//
// Grid coordinates: row 0 titles, column 0 row numbers, row 1 the page line, data rows from row 2.
// Column fields hold the grid column (1..9) of their field, or 0 / -1 when the layout lacks it: a column is
// present when its field is greater than 0.
class Transcription
{
public:
    // Row colours (blue-green-red integers).
    static constexpr int White = 16777215;
    static constexpr int StripeColour = 16771030;
    static constexpr int SpecialCellColour = 9698752;
    static constexpr int DeleteMarkColour = 255;

    explicit Transcription(Project& project);
    ~Transcription();
    Transcription(const Transcription&) = delete;
    Transcription& operator=(const Transcription&) = delete;

    // ---- Bindings (set once at start-up; not owned) ----
    void setpic(TextMeasurer* measurer);
    void setgrid(GridControl* grid);
    void setFrm(MainWindowServices* window);
    // Also sets the scroll bar's minimum to 1.
    void setScrollBar(VerticalScrollBar* bar);
    void setWorkFile(clsWorkFile* workFile);
    void setChangeMonitor(Change_Monitor* monitor);
    Project& project() const { return m_project; }
    GridControl& grid() const { return *m_grid; }
    MainWindowServices& Frm() const { return *m_frm; }
    TextMeasurer& pic() const { return *m_pic; }
    VerticalScrollBar& ScrollBar() const { return *m_scrollBar; }
    Change_Monitor& changeMonitor() const { return *m_changeMonitor; }
    clsWorkFile* workFile() const { return m_workFile; }
    // The layout facts Project asks for (column widths, the current column); hand to Project.setGridLayout.
    GridLayoutInfo& layoutInfo() const { return *m_layoutInfo; }

    // ---- Layout: column fields (grid column, or 0 / -1 when absent) ----
    int colPage = -1;
    int colAad = -1;
    int colDoB = -1;
    int colSurname = 1;
    int colForename = 2;
    int colDistrict = 3;
    int colMother = 0;
    int colSpouse = 0;
    int colReg = 0;
    int colRegNum = 0;
    int colDistNum = -1;
    int colEntry = -1;
    int colSource = -1;
    int colMonth = -1;
    int colDoR = -1;
    // The batch header is being edited (set by the main window).
    bool bEditing = false;

    // The field code of grid column k (1..iDataCols), -1 elsewhere.
    int FieldOrder(int k) const;
    // The grid column of a field code, 0 or less when the layout lacks it.
    int ColumnOfField(int code) const;
    // The letter case code ("U", "L", "M", "D") of a grid column under the current options.
    QString CaseCode(int col) const;

    // ---- Layout operations ----
    // Column widths: remembered percentages, or an equal split.
    void SetColumnWidths();
    // True when the layout has no district-number column.
    bool IsThereAVolCol() const;
    // Shows the volume inside the district column ("district,volume"), and back.
    void VolumeInDistCol();
    void VolumeInOwnCol();
    // Lays the grid out anew after the header was edited, carrying the typed rows into the new columns.
    // Only while Project.GridChange is set. False (grid untouched) when the new header cannot be laid out.
    bool ConvertGrid(int iNewEventType, int iNewYear, int iNewQtr, bool bVNF);
    int WidthToPercent(int lWidth) const;
    int PercentToWidth(int lPercent) const;
    // Lays out an empty grid (titles and page line row) for the header; false, after the message, for a
    // year after 1998, the grid then untouched.
    bool SetupInputGrid();
    // The volume (or district-number) cell of a row, trimmed.
    QString GetVolumeCode(int lRow) const;
    // colVol when present, else colDistNum.
    int GetVolumeColumn() const;
    QString GetVolumeEntry(int lRow) const;

    // ---- Rows ----
    // Whole grid rows that fit in the grid's height, minus one.
    int RowsVisible() const;
    // Writes the page line (row 1), adds a data row when there is none, sets the column widths.
    void AddLine1();
    // Inserts an empty row before row Prerow and makes it current (column 1).
    void InsertRow(int Prerow);
    int faIndex(int Row, int Col) const;
    // Appends a row numbered one more than the row above.
    void AddRow();
    // Paints one row: stripes, special rows.
    void ColourRow(int lRowNum);
    // Counts the entry rows into Project.DataLines and the status bar, and the last page text at or above
    // the entered row into Project.LastPageString. Returns the entry rows up to the grid's current row.
    int CountRows();
    // Deletes a row (asking first when it holds data), keeping it for one undo.
    void DeleteRow(int aRow);
    // Puts the last deleted row back before row lRow.
    void UndoDeleteRow(int lRow);
    // The current column's text in the nearest entry row above (the ditto).
    QString GetPreviousName(int lRow) const;
    // Every data cell of the row is empty after trimming.
    bool IsRowBlank(int Row) const;
    // Scrolls so that the row is visible, or at the top.
    void PositionGrid(int lNewRow, bool bMakeTop = false);
    // Scrolls the row to the top and makes it the grid's current row.
    void ScrollGrid(int lNewRow, bool bMakeTop = false);
    // Brings the scroll bar's range and position into step with the grid.
    void UpdateScrollBar();
    // Rewrites the row numbers from row lstart (at least 2) down and repaints those rows.
    void RenumberAllRows(int lstart = 0);

    // ---- Batch data lines ----
    // The data line of a grid row, or a special row's trimmed first cell.
    QString BuildOutputRow(int iRow);

    // ---- Saving and reading ----
    // Checks every row into the save report and writes the batch file whole. Filenumber -10: the file is
    // the save folder joined with filename (or the batch name when filename is empty); any other value: the
    // caller chose the file, filename is its full path. True when the file was written.
    bool SaveData(bool bMessages, int Filenumber, const QString& filename);
    // Writes the batch as SaveData does, with its checks and report, into filename in the save folder, as a
    // copy: the batch's change flags and name, the recent-file list and the companion program's saved notice
    // are left as they were. True when the copy was written.
    bool SaveCopy(bool bMessages, const QString& filename);
    // Rows reported incomplete and out of sequence by the last save.
    int IncompleteCount() const { return m_incompleteCount; }
    int SeqErrCnt() const { return m_seqErrCnt; }
    // The report text of the last save (findings separated by CR LF; empty when none).
    QString LastSaveReport() const { return m_lastReport; }
    // Loads a batch file (or, with an empty name, the work store when it holds a batch, else the batch's
    // own file). A failed read leaves the batch that was open before as it was.
    bool Restore(const QString& sOpt_FileName);
    // Rebuilds header and grid from the work store.
    bool RestoreWorkfile();

    // ---- validation, sequence and navigation ----
    // Cell checks (TranscriptionValidation.cpp). Each reads the cell (aRow, aCol) and answers through the
    // plain rules of FieldValidators; a refusal's short reason goes into the message argument.
    // Validates one cell: 3 valid, 1 warning (the field's rule refused it), 2 invalid (a name, list or
    // wildcard check refused it); sets Project.Invalid to (result == 2). With bDontShow the reason comes
    // back in sMessage instead of on the status bar.
    int ValidateBox(int aCol, int aRow, bool bDontShow, QString& sMessage);
    bool ValidateAaD(int aCol, int aRow, QString& sMessage);
    bool ValidateDistrictNum(int icol, int lRow, QString& sError);
    bool ValidateDoB(int aCol, int aRow, QString& sMsg);
    bool ValidateDoR(int icol, int iRow, QString& sMsg);
    bool ValidateEntry(int icol, int iRow, QString& sError);
    bool ValidateReg(int icol, int iRow, QString& sError);
    bool ValidateRegNum(int icol, int iRow, QString& sError);
    bool ValidateMonth(int aCol, int aRow, QString& sMessage);
    bool ValidateMother(int aCol, int aRow, QString& sMsg);
    // The wildcard rules; a row carrying the page do-not-validate mark is accepted as it stands.
    bool ValidatePage(int aCol, int aRow);
    bool ValidateSource(int aCol, int aRow, QString& sMsg);
    bool ValidateSpouse(int aCol, int aRow, QString& sMsg);
    // The text holds a character outside the column's allowed set (never with Project.IgnoreOdd).
    bool CheckForOddChars(const QString& sText, int icol);
    // Re-cases a name by its column's case option.
    QString ConvertName(const QString& sName, int iGridCol) const;
    static int CountOccurance(const QString& sText, const QString& sChar);

    // Wildcard syntax for the cell being edited (lCurRow, iCurCol); refusals shown as the rules say.
    static int WildPosition(const QString& sText);
    static QString Compact(const QString& sString);
    bool ValidateWildCards(const QString& sText);
    static bool CheckSquareBracket(const QString& sText);
    static bool CheckRoundBracket(const QString& sText);
    // A "?" stands only as a whole field (district column: whole name or whole code).
    bool CheckQM(const QString& sText, bool bnoMessage = false);
    // The same for a cell named by row and column (a save's or a search's checks of other rows).
    bool CheckQM(const QString& sText, bool bnoMessage, int lRow, int icol);
    bool CheckBalancedBrackets(const QString& aString, const QString& sBracket);
    bool CheckString(const QString& aString);

    // Special rows, page order and credits (TranscriptionMarkerRows.cpp).
    // The row (lCurRow when 0 or less) is a special row; false outside rows 2..Rows-1.
    bool ItsACommentLine(int lRow = 0);
    // The surname column's check, also of every special row; may re-case or rewrite the cell.
    bool ValidateSurName(int aCol, int aRow, QString& sMsg);
    // Page number and letters of the nearest page break at or above lStartRow (lCurRow - 1 when 0 or less);
    // -1 and no letters when none. False when its number does not fit 16 bits.
    bool GetLastPageNumber(int& iPageNum, QString& sPageLetter, int lStartRow = 0);
    static bool SplitPageNumber(const QString& sPage, int& iPageNum, QString& sPageLetter);
    // Format and order of the page break in a row; the refusal's text in sMessage.
    bool StartofPage(int lRow, QString& sMessage);
    // True when the row is not a "#" line or is an acceptable comment or theory.
    bool ValidateComment(int aRow);
    // Sets the header's page letter from the first surname, or warns once when they disagree.
    void Check_PageLetter(int icol, int lRow, bool bForceCheck = false);
    // False, after its box, while a credit line stands in the grid.
    bool TestForCredit(bool bNotSave = false);
    // A credit line's form ("+CREDIT,name,email,credit"); the tag upper-cased in sText.
    bool CheckCredit(QString& sText, bool bShowMessages);
    // The three fields of a credit line.
    void SplitCredit(const QString& sText, QString& sName, QString& sEmail, QString& sCredit);
    // A key the surname column refuses is let through in a special row.
    bool SpecialLineKey(int icol, int KeyAscii);
    // The next finding in a row from column icol on (blank cell, "?", district, sequence); see the command
    // "Find Next Warning".
    void CheckRow(int lRow, int& icol, bool& bSeqError, bool& bQM, QString& sOther, int& iBlank);
    // One pass from (lRow, icol) to the end of the grid, special rows skipped: the first finding of
    // CheckRow. True with its place (lRow, and icol = the column to go to) when one is found; false at the
    // end.
    bool FindNextWarning(int& lRow, int& icol, bool& bSeqError, bool& bQM, QString& sOther);

    // Surname sequence and do-not-validate marks (TranscriptionSequence.cpp).
    // The row does not sort before the entry row above it.
    bool InSequence(int lRow);
    void ClearValidation();
    // False when the row carries the district (page) do-not-validate mark.
    bool IsDistrictValidated(int lRow);
    bool IsPageValidated(int lRow);
    // Set or clear a row's mark, then Project.DistValidate / PageValidate accordingly.
    void SetDistrictNotValidated(int lRow);
    void SetPageNotValidated(int lRow);
    void SetDistrictValidated(int lRow);
    void SetPageValidated(int lRow);
    // Moves the marks with the rows after an insert or delete at lRow.
    void UpdateValidation(int lRow, bool bInsert);
    // The marks themselves (entries and capacity), for display and tests.
    const class ValidationExceptions& validationMarks() const { return *m_validationMarks; }

    // Navigation and fill (TranscriptionNavigation.cpp).
    // Moves the current cell: 1 back, 2 next, 3 up, 4 down. lRow 0 when no move was made, else the new
    // row and column. Next or down past a non-blank last row appends a row.
    void FindNextCell(int iDirection, int& lRow, int& icol);
    // Copies the value into rows below (existing or inserted) / above the current row; the first cell of a
    // special row is never overwritten.
    void FillDown(const QString& sText);
    void FillUp(const QString& sText);
    // Where an entry box in the given font goes over the current cell (twips), widened for long texts.
    void GetBoxPosition(const QString& sText, int& lleft, int& lWidth, const class QFont& boxFont);
    // Focus back to the visible entry box, or the right box placed anew.
    void GiveFocusBack();

private:
    // The do-not-validate marks (held by a shared pointer so that this header needs no definition).
    std::shared_ptr<class ValidationExceptions> m_validationMarks = makeValidationMarks();
    static std::shared_ptr<class ValidationExceptions> makeValidationMarks();
    // The checks of one cell, with the cell's row and column rather than the edited one.
    bool isCommentRow(int lRow) const;
    bool wildcardsAt(const QString& sText, int lRow);
    bool checkStringAt(const QString& aString, int lRow, int icol);
    int volumeColumn() const;
    bool fillProtected(int lRow, int icol) const;
    // Writes a fill's value into the cell it starts from and checks it there; false, after the refusal's
    // box, for a value that is not valid or that makes a special row. `cell`: the text the cell then holds.
    bool fillValueAccepted(int lRow, int icol, const QString& sText, QString& cell);
    // The cell's text without a copy (valid until the grid next changes).
    QString cellText(int lRow, int icol) const;
    void setCellQuietly(int lRow, int icol, const QString& text);

public:
    // ---- end validation ----

private:
    struct InputFieldsRecord
    {
        QString Surname, Forenames, District, Page, Reg, Mother, Spouse, DoB, AaD, Entry, DoR, Vol, Source,
            Month, RegNum, DistNum;
    };
    struct SavedBatch;

    // Layout
    void ResetLayout();
    int* columnField(int code);
    static QString* inputMember(InputFieldsRecord& r, int code);
    void ClearInputFields();
    int FirstRowNumber() const;
    // Rows
    int GetRowNumber(int lRow) const;
    void colourPageLine(int row);
    // Lines
    // BuildOutputRow's line, written at the end of `out` (no line end).
    void appendOutputRow(int iRow, QString& out);
    bool RestoreLine(const QString& sLine, int row);
    bool StoreInputfields(const QStringList& fields);
    // Reading: what a failed read puts back
    std::unique_ptr<SavedBatch> saveBatch() const;
    void putBack(const SavedBatch& saved, bool rewriteWorkStore = true);
    // Saving
    void checkRow(int r, QString& report, bool& serious);

    Project& m_project;
    GridControl* m_grid = nullptr;
    MainWindowServices* m_frm = nullptr;
    TextMeasurer* m_pic = nullptr;
    VerticalScrollBar* m_scrollBar = nullptr;
    clsWorkFile* m_workFile = nullptr;
    Change_Monitor* m_changeMonitor = nullptr;
    std::unique_ptr<GridControl> m_ownGrid;
    std::unique_ptr<MainWindowServices> m_ownFrm;
    std::unique_ptr<TextMeasurer> m_ownPic;
    std::unique_ptr<VerticalScrollBar> m_ownScrollBar;
    std::unique_ptr<Change_Monitor> m_ownChangeMonitor;
    std::unique_ptr<GridLayoutInfo> m_layoutInfo;
    std::unique_ptr<clsTranslator> m_translator;

    int colVol = -1;
    int m_fieldOrder[11];
    InputFieldsRecord InputFields;
    int lNumColDigits = 4;
    QStringList sUndoRow;
    bool bUndoValid = false;
    int m_incompleteCount = 0;
    int m_seqErrCnt = 0;
    QString m_lastReport;
    // Fields BuildOutputRow could not place since the last save began (a corrupt layout).
    QStringList m_lineProblems;
    // A save without messages is running: its checks show no boxes.
    bool m_quietSave = false;
    // The save running writes a copy (SaveCopy): the batch's own state is not touched.
    bool m_copySave = false;
};
