#pragma once

#include "clsTranslator.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <initializer_list>

class clsEvents;
class Change_Monitor;
class HeaderFormView;
class MainWindowHooks;
class PickListWindow;
class GridLayoutInfo;
class QIODevice;

// The one settings and batch-state object: the header of the batch being transcribed, every user option,
// the batch file names, the header lines of batch files, the settings file's keys, the data folder and its
// paths, and the remembered window places. A property Xyz is read with Xyz() and set with setXyz(value).
//
// Shared codes (plain ints): event type 0 none, 1 births, 2 deaths, 3 marriages; quarter 0 none, 1 March to
// 4 December (none from 1984); source type 0 none, 1 fiche, 2 film, 3 scan; volume number format 0 none,
// 1 "9z", 2 "99", 3 "XX", 4 "999".
class Project
{
public:
    Project();
    ~Project();
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    // ---- Collaborators (not owned; a null pointer means the built-in stand-in or nothing) ----
    void setEvents(clsEvents* events);              // default: appEvents()
    void setChangeMonitor(Change_Monitor* monitor); // cleared by ClearHeader and the header reader
    void setTranslator(clsTranslator* translator);  // created on demand by the header reader when missing
    void setHeaderForm(HeaderFormView* form);
    // A header form going away lets go of itself only: a newer form may have taken its place meanwhile.
    void releaseHeaderForm(HeaderFormView* form);
    void setMainWindow(MainWindowHooks* window);
    void setPickListWindow(PickListWindow* window);
    void setGridLayout(GridLayoutInfo* layout);

    // ---- Batch header record ----
    static constexpr int iVNF9z = 1;
    static constexpr int iVNF99 = 2;
    static constexpr int iVNFxx = 3;
    static constexpr int iVNF999 = 4;

    int KVXType() const { return m_KVXType; }
    void setKVXType(int eventType) { m_KVXType = eventType; } // loaders; menus use setKVXLetter
    // "B", "D", "M" for events 1 to 3, else empty. Set: first letter of the trimmed text; others ignored.
    QString KVXLetter() const;
    void setKVXLetter(const QString& letter);
    int iYear() const { return m_iYear; }
    // Stores the year; from 1984 the quarter becomes 0.
    void setiYear(int year);
    // The quarter in force: the stored one before 1984, else 0.
    int iQtr() const;
    // The quarter as stored.
    int Qtr() const { return m_Qtr; }
    void setQtr(int quarter) { m_Qtr = quarter; }
    int SourceType() const { return m_SourceType; }
    void setSourceType(int sourceType) { m_SourceType = sourceType; }
    QString SourceRef() const { return m_SourceRef; }
    void setSourceRef(const QString& ref) { m_SourceRef = ref; }
    // The page number text, trimmed both ways; PageNumber() is the same.
    QString Page() const { return m_Page.trimmed(); }
    void setPage(const QString& page) { m_Page = page.trimmed(); }
    QString PageNumber() const { return Page(); }
    int PageNumberLength() const { return m_PageNumberLength; }
    void setPageNumberLength(int length) { m_PageNumberLength = length; }
    // As stored; "0" means no letter. Set: empty/blank gives "0", else the first character of the trimmed
    // text.
    QString PageLetter() const { return m_PageLetter; }
    void setPageLetter(const QString& letter);
    QString PageSuffix() const { return m_PageSuffix; }
    void setPageSuffix(const QString& suffix); // keeps the first character after leading blanks
    int ivnf() const { return m_ivnf; }
    void setivnf(int format) { m_ivnf = format; }
    // "9z", "99", "xx", "999" for formats 1 to 4, else empty.
    QString vnf() const;
    int Batchnumber() const { return m_Batchnumber; }
    void setBatchnumber(int number) { m_Batchnumber = number; }
    // The batch file's name without folder.
    QString BatchName() const { return m_BatchName; }
    void setBatchName(const QString& name) { m_BatchName = name; }
    QDateTime BatchStarted() const { return m_BatchStarted; }
    void setBatchStarted(const QDateTime& when) { m_BatchStarted = when; }
    QDateTime BatchModified() const { return m_BatchModified; }
    void setBatchModified(const QDateTime& when) { m_BatchModified = when; }
    QString Transcriber() const { return m_Transcriber; }
    void setTranscriber(const QString& name) { m_Transcriber = name; }
    QString UserID() const { return m_Transcriber.trimmed(); }
    QString Syndicate() const { return m_Syndicate.trimmed(); }
    void setSyndicate(const QString& syndicate) { m_Syndicate = syndicate; }
    QString email() const { return m_email.trimmed(); }
    void setemail(const QString& address) { m_email = address; }
    QString Submitter() const { return m_Submitter.trimmed(); }
    // Trims, stores and rebuilds the settings image.
    void setSubmitter(const QString& id);
    // The upload password in the clear, held in memory only.
    QString Password() const { return m_Password.trimmed(); }
    // Trims, stores and keeps the enciphered form (Encpw2) for the settings file.
    void setPassword(const QString& password);
    QString Encpw2() const { return m_Encpw2; }
    // Stores a cipher text and sets the password to its decipherment.
    void setEncrpw2(const QString& cipherText);
    QString CommentLine() const { return m_CommentLine; }
    void setCommentLine(const QString& comment) { m_CommentLine = comment; }
    QString CreditName() const { return m_CreditName; }
    void setCreditName(const QString& name) { m_CreditName = name; }
    QString CreditEmail() const { return m_CreditEmail; }
    void setCreditEmail(const QString& address); // also rebuilds the settings image
    QString CreditType() const { return m_CreditType; }
    void setCreditType(const QString& type); // also rebuilds the settings image
    bool RandomFile() const { return m_RandomFile; }
    void setRandomFile(bool random) { m_RandomFile = random; }
    bool NoPageLetter() const { return m_NoPageLetter; }
    void setNoPageLetter(bool none) { m_NoPageLetter = none; }
    bool Invalid() const { return m_Invalid; }
    void setInvalid(bool invalid) { m_Invalid = invalid; }
    bool SequenceError() const { return m_SequenceError; }
    void setSequenceError(bool error) { m_SequenceError = error; }
    bool WrongPageletter() const { return m_WrongPageletter; }
    void setWrongPageletter(bool wrong) { m_WrongPageletter = wrong; }
    bool PageWarned() const { return m_PageWarned; }
    void setPageWarned(bool warned) { m_PageWarned = warned; }
    int DataLines() const { return m_DataLines; }
    void setDataLines(int lines) { m_DataLines = lines; }
    QString LastPageString() const { return m_LastPageString; }
    void setLastPageString(const QString& page) { m_LastPageString = page; }

    // ---- Period rules ----
    bool IsIt1984Births() const;
    bool IsIt1984Marriage() const;
    bool IsIt1984Deaths() const;
    bool Do1993() const { return true; }
    static constexpr int FirstYearNoQtrs = 1984;
    static constexpr int FirstYearSplitVol = 1984;
    static constexpr int DeathYear = 1969;
    static constexpr int DoBYear = 1969;
    static constexpr int MothersYear = 1911;
    static constexpr int SpouseYear = 1912;
    bool bDeath() const { return m_KVXType == 2; }
    int DoBQtr() const { return m_DoBQtr; }
    int MomsQtr() const { return m_MomsQtr; }
    int SpouseQtr() const { return m_SpouseQtr; }
    // Deaths with a date-of-birth column: from 1970, or 1969 from quarter DoBQtr.
    bool DoB() const;
    // Births with a mother's-name column: after 1911, or 1911 from quarter MomsQtr.
    bool Mother() const;
    // Marriages with a spouse's-name column: after 1912, or 1912 from quarter SpouseQtr.
    bool Spouse() const;

    // ---- Header operations ----
    // Copies the header into the header form, control events suppressed.
    void ShowProject();
    // The stored transcriber, syndicate, e-mail, submitter ID and password, untrimmed.
    void GetProjNames(QString& TranName, QString& Synd, QString& email, QString& Submit,
                      QString& Passw) const;
    // Empties the batch-specific header members (keeps names, credentials, batch number, name and dates).
    void ClearHeader();
    // Every required header field present; sets NoPageLetter on the way.
    bool HeaderIsComplete();
    // 1 "B", 2 "D", 3 "M", any other "?".
    static QString EventToString(int iEventType);
    // Copies the header form back into the header and rebuilds the settings image.
    void Store();

    // ---- Batch file names ----
    bool bTarnwick() const { return m_bTarnwick; }
    void setbTarnwick(bool on); // suppressible; then SaveProject and SetRegistryValues
    bool bTarnNoLetter() const { return m_bTarnNoLetter; }
    void setbTarnNoLetter(bool on); // suppressible; then SaveProject and SetRegistryValues
    // The file name (no folder) of the header in the chosen scheme.
    QString BuildBatchName() const;
    // The name under which the batch is uploaded.
    QString UploadName() const;
    // True when a batch name may be used as a file name in the save folder: not empty, no path separator,
    // no "..", no NUL, line end or other control character, no double quote, and short enough for a file
    // name. Names read from files or settings that fail are replaced by BuildBatchName(), which builds
    // from checked fields only and always passes unless it is empty.
    static bool IsSafeBatchName(const QString& name);
    // The file of that name in the save folder, or an empty text when the name fails IsSafeBatchName. Every
    // path made from a batch name is made here.
    QString BatchPath(const QString& name) const;
    // A page letter as a header holds it: exactly one letter A to Z.
    static bool IsPageLetter(const QString& letter);

    // ---- Batch header lines ----
    // Line 1 +INFO, 2 "#" details, 3 "#" comment, 4 source, 5 +CREDIT (empty without a credit), 6 +PAGE.
    QString BuildProjLine(int iLine) const;
    // Replaces sLines by the 5 or 6 header lines in order and returns their number; sets flags 1 to 5.
    int BuildHeaderLines(QStringList& sLines);
    // A field prepared for a comma-separated line.
    static QString ReQuote(const QString& sString);
    // ReQuote's result written at the end of `out`, after the separator unless that is null.
    static void AppendReQuoted(QString& out, QStringView field, QChar separator = QChar());
    // Reads the header lines of a batch file open for reading at its start; leaves the file on the first data
    // line (or closes it when the file is refused). The result is in Invalid().
    void GetProjFromFile(QIODevice& file);
    // The next non-empty line of the file, its bytes as Windows-1252 characters; empty at the end.
    static QString ByteGetInFile(QIODevice& file);
    // The rest of the file read whole: every non-empty line in order, each as ByteGetInFile gives it.
    static QStringList RestOfFileLines(QIODevice& file);
    // Sets InputCodePage from the raw first line.
    void SniffInfoCodePage(const QString& sLine);
    // Parses one converted header line; iHeaderLine is the caller's place counter. bCredit is set for a
    // +CREDIT line. True when the line was recognised as a counted header line.
    bool ParseHeaderLine(const QString& sLine, int iHeaderLine, bool& bCredit);
    void MissingFieldsWarning(const QString& sLine);
    static QString PageLetterFromName(const QString& sName);
    void HeadLineSet(int iEntry);
    bool HeadLineGet(int iEntry) const;
    void ClearHeadLines();
    int HeadLineCount() const;
    // 4, or 5 with a credit: the header lines before the +PAGE line.
    int HeaderLines() const;

    // ---- Character sets ----
    // The character-set names, kept by the converter.
    static inline const QString& ConstantRolvane = clsTranslator::ConstantRolvane;
    static inline const QString& ConstantUtf = clsTranslator::ConstantUtf;
    static inline const QString& ConstantMac = clsTranslator::ConstantMac;
    static inline const QString& Constant437 = clsTranslator::Constant437;
    static inline const QString& Constant850 = clsTranslator::Constant850;
    static inline const QString& ConstantOrig = clsTranslator::ConstantOrig;
    QString InputCodePage() const { return m_InputCodePage.trimmed().toLower(); }
    void setInputCodePage(const QString& sPage); // trimmed, lower case, "rolvane" for empty
    QString SaveAsCodePage() const { return m_SaveAsCodePage; }
    void setSaveAsCodePage(const QString& sNewPage); // the same rule
    // "rolvane", "", "utf-8", "macintosh", "cp437", "cp850" (trimmed, any case).
    static bool IsItValidCP(const QString& aCPname);

    // ---- Settings file ----
    // Start-up: supplementary paths, then every setting loaded, then the run flags reset.
    void Setup();
    // The column layout from the grid's column count 6 to 10; others are refused with a message.
    void setColType(int iNumCols);
    int ColLayout() const { return m_ColLayout; }
    // A column's remembered width in twips for the current layout (-1 without a layout).
    int ColWidth(int colNumber) const;
    int ColPercent(int colNumber) const;
    // Stores the grid's column widths as percentages, then rebuilds the settings image.
    void RememberCols();
    void SaveProject();
    // Loads every key from the settings file (defaults for missing keys; unreadable values are reset to
    // their defaults and reported in one message). False when the file exists but cannot be read: that is
    // reported and the program ended (OpenINI), and nothing is loaded.
    bool GetRegistryValues();
    bool ScanOn() const { return m_ScanOn; }
    void setScanOn(bool bState) { m_ScanOn = bState; }
    // Rebuilds the whole settings image from the current values (nothing is replaced when it fails) and
    // writes "App.Path" and "AppVersion" to the settings store.
    void SetRegistryValues();
    // Converts pending older column widths into percentages.
    void v9Setup();
    // Positive older column widths loaded; a conversion is pending while above 0.
    int iwCount = 0;
    // The settings file in use (DataPath + "Quilloini.txt", or the older "Quillo.ini" when only it exists).
    QString SettingsFilePath() const;
    // The program version as "major.minor.revision".
    static QString VersionText();
    // One key of the settings file: its section and name, its place in the load order (0: only written),
    // its rebuild step (0: only read, from older files) and whether the option's setter is suppressible.
    struct KeyInfo
    {
        QString section;
        QString key;
        int loadOrder;
        int step;
        bool suppressible;
    };
    // Every key in the order of the settings file.
    static QList<KeyInfo> SettingKeyList();

    // ---- Data folder and paths ----
    // The desktop folder (home when there is none), with a trailing separator.
    QString Home() const { return m_Home; }
    void setHome(const QString& sPath) { m_Home = sPath; }
    // The folder the installation shares with every user (installed share/quillo, or the source data/
    // folder in a build tree).
    QString CommonAppData() const { return m_CommonAppData; }
    void setCommonAppData(const QString& CommAppFolder);
    // The folder of the program's executable.
    QString ProgramFolder() const { return m_ProgramFolder; }
    void setProgramFolder(const QString& folder) { m_ProgramFolder = folder; }
    // Where a new data folder takes its default files from: a folder of the site's own defaults
    // (CommonAppData + "Quillo_Files/OriginalFiles") when there is one, else the program's built-in files.
    QString CopyFromPath() const;
    QString QuilloSysFiles() const;
    // The shared folder of a program installed as <prefix>/bin/quillo: <prefix>/share/quillo (whether or
    // not it exists), found from the program's folder so that the installation can be moved.
    static QString InstalledCommonFolder(const QString& programFolder);
    static QString iniName() { return QStringLiteral("Quilloini.txt"); }
    QString IconPath() const;
    QString DataPath() const { return m_DataPath; }
    void setDataPath(const QString& sPath) { m_DataPath = sPath; }
    QString FilesPath() const { return m_FilesPath; }
    void setFilesPath(const QString& sPath) { m_FilesPath = sPath; }
    QString GetFilePath() const { return m_FilesPath; }
    QString GetOriginalFilesPath() const;
    // The stored save folder, or DataPath + "Output" when none is stored.
    QString SavePath() const;
    void setSavePath(const QString& sPath) { m_SavePath = sPath; }
    // The stored scan folder, or the data folder when none is stored.
    QString ScanPath() const;
    void setScanPath(const QString& sPath) { m_ScanPath = sPath; }
    QString ScanFile() const { return m_ScanFile; }
    void setScanFile(const QString& sFile); // an empty name also sets Rotation to 0
    bool RegPresent() const { return m_iYear >= 1984; }
    // True for an absolute path.
    static bool ValidDrive(const QString& sPath);
    // Finds or creates the data folder and fills it with the default files; see the implementation.
    bool GetPathToFolders(bool& DoExit);
    // Makes the save folder current (falling back to the output folder with a message); always true.
    bool GoToSaveDir();
    // Makes the lists folder current.
    void GoToFileDir();
    // The supplementary district list range (1 to 5) of the header's period.
    int iSuppRange() const;
    // The file name of range 1 to 5, or of the range whose file starts in 1946, 1965, 1974, 1993; 0 is
    // range 1.
    QString SuppName(int iSuppNum) const;
    // The stored path of range 1 to 5; 0 or less: the header's range.
    QString SuppPath(int iRangeNum) const;
    static constexpr int SuppCount = 5;
    // Folder and name joined with one separator.
    static QString BuildPath(const QString& Path1, const QString& Path2);

    // ---- Options ----
    QString SurnameCase() const { return m_SurnameCase; }
    void setSurnameCase(const QString& code) { m_SurnameCase = code.toUpper(); }
    QString SpouseNameCase() const { return m_SpouseNameCase; }
    void setSpouseNameCase(const QString& code) { m_SpouseNameCase = code.toUpper(); }
    QString MotherNameCase() const { return m_MotherNameCase; }
    void setMotherNameCase(const QString& code) { m_MotherNameCase = code.toUpper(); }
    QString ForenameCase() const { return m_ForenameCase.toUpper(); }
    void setForenameCase(const QString& code) { m_ForenameCase = code.toUpper(); }
    static QString RegCase() { return QStringLiteral("D"); }
    static QString RegNumCase() { return QStringLiteral("U"); }
    static QString VolCase() { return QStringLiteral("D"); }

    // Exclusive case groups: setting a flag true clears the others of its group.
    bool DistrictUpper() const { return m_DistrictUpper; }
    void setDistrictUpper(bool on) { setDistrictFlag(&m_DistrictUpper, on); }
    bool DistrictLower() const { return m_DistrictLower; }
    void setDistrictLower(bool on) { setDistrictFlag(&m_DistrictLower, on); }
    bool DistrictLeave() const { return m_DistrictLeave; }
    void setDistrictLeave(bool on) { setDistrictFlag(&m_DistrictLeave, on); }
    bool DistrictName() const { return m_DistrictName; }
    void setDistrictName(bool on) { setDistrictFlag(&m_DistrictName, on); }
    bool DoBUpper() const { return m_DoBUpper; }
    void setDoBUpper(bool on) { setDoBFlag(&m_DoBUpper, on); }
    bool DoBLower() const { return m_DoBLower; }
    void setDoBLower(bool on) { setDoBFlag(&m_DoBLower, on); }
    bool DoBLeave() const { return m_DoBLeave; }
    void setDoBLeave(bool on) { setDoBFlag(&m_DoBLeave, on); }
    bool VolCUpper() const { return m_VolCUpper; }
    void setVolCUpper(bool on) { setVolCFlag(&m_VolCUpper, on); }
    bool VolCLower() const { return m_VolCLower; }
    void setVolCLower(bool on) { setVolCFlag(&m_VolCLower, on); }
    bool VolCLeave() const { return m_VolCLeave; }
    void setVolCLeave(bool on) { setVolCFlag(&m_VolCLeave, on); }
    bool SrceCUpper() const { return m_SrceCUpper; }
    void setSrceCUpper(bool on) { setSrceCFlag(&m_SrceCUpper, on); }
    bool SrceCLower() const { return m_SrceCLower; }
    void setSrceCLower(bool on) { setSrceCFlag(&m_SrceCLower, on); }
    bool SrceCLeave() const { return m_SrceCLeave; }
    void setSrceCLeave(bool on) { setSrceCFlag(&m_SrceCLeave, on); }
    // "U" for Upper, else "L" for Lower, else "D".
    QString DoBCase() const;
    QString VolCCase() const;
    QString SrceCCase() const;

    bool AddDot() const { return m_AddDot; }
    void setAddDot(bool on) { m_AddDot = on; }
    bool PeriodSpace() const { return m_PeriodSpace; }
    void setPeriodSpace(bool on) { m_PeriodSpace = on; }
    bool AutoTab() const { return m_AutoTab; }
    void setAutoTab(bool on); // suppressible; then SaveProject
    bool Beepit() const { return m_Beepit; }
    void setBeepit(bool on) { m_Beepit = on; }
    bool DontformatPaste() const { return m_DontformatPaste; }
    void setDontformatPaste(bool on) { m_DontformatPaste = on; }
    bool DontformatPick() const { return m_DontformatPick; }
    void setDontformatPick(bool on) { m_DontformatPick = on; }
    bool IgnoreEnter() const { return m_IgnoreEnter; }
    void setIgnoreEnter(bool on) { m_IgnoreEnter = on; }
    bool IgnoreOdd() const { return m_IgnoreOdd; }
    void setIgnoreOdd(bool on) { m_IgnoreOdd = on; }
    bool IgnoreAaD() const { return m_IgnoreAaD; }
    void setIgnoreAaD(bool on) { m_IgnoreAaD = on; }
    bool Match3() const { return m_Match3; }
    void setMatch3(bool on) { m_Match3 = on; }
    bool Skip() const { return m_Skip; }
    void setSkip(bool on) { m_Skip = on; }
    bool VerticalTab() const { return m_VerticalTab; }
    void setVerticalTab(bool on) { m_VerticalTab = on; }
    bool ShowFullPath() const { return m_ShowFullPath; }
    void setShowFullPath(bool on) { m_ShowFullPath = on; }
    bool HidePassword() const { return m_HidePassword; }
    void setHidePassword(bool on) { m_HidePassword = on; }
    bool InitialHelp() const { return m_InitialHelp; }
    void setInitialHelp(bool shown) { m_InitialHelp = shown; }

    bool ForenameWarning() const { return m_ForenameWarning; }
    void setForenameWarning(bool on); // suppressible
    bool SingleLetterWarning() const { return m_SingleLetterWarning; }
    void setSingleLetterWarning(bool on); // suppressible
    bool ChangeWarning() const { return m_ChangeWarning; }
    void setChangeWarning(bool on); // suppressible; then SetRegistryValues
    bool DistWarned() const { return m_DistWarned; }
    void setDistWarned(bool warned) { m_DistWarned = warned; }

    bool Stripes() const { return m_Stripes; }
    void setStripes(bool on) { m_Stripes = on; }
    bool RestoreColWidth() const { return m_RestoreColWidth; }
    void setRestoreColWidth(bool on); // then SetRegistryValues
    // False when the layout has a district-number column; else the flag of the batch year's period.
    bool VolInDist() const;
    void setVolInDist(bool on);
    // The row numbering mode as its code "0", "1" or "2" (empty for a held mode outside 0 to 2).
    QString RowNumbering() const;
    // Takes "0", "1" or "2" exactly; any other text leaves the mode unchanged.
    void setRowNumbering(const QString& code);
    // The held mode number.
    int RowNumberingMode() const { return m_RowNumbering; }
    int GridQuality() const { return m_GridQuality; }

    int Port() const { return 443; } // always the secure port; the held value is only kept in the file
    void setPort(int port) { m_Port = port; }
    bool UseHttps() const { return true; }
    void setUseHttps(bool on) { m_UseHttps = on; }
    QString Site() const { return m_Site; }
    void setSite(const QString& host) { m_Site = host; }
    QString TestSite() const { return m_TestSite; }
    void setTestSite(const QString& host) { m_TestSite = host; }
    bool UseTestMachine() const { return m_UseTestMachine; }
    void setUseTestMachine(bool on); // also sets the server menu caption
    QString DistrictVersion() const { return m_DistrictVersion; }
    void setDistrictVersion(const QString& version) { m_DistrictVersion = version; }
    // The organisation's upload host used when the settings file names none.
    static QString DefaultSite() { return QStringLiteral("www.rolvane.org.uk"); }

    bool SavingWork() const { return m_SavingWork; }
    void setSavingWork(bool on) { m_SavingWork = on; }
    bool GridChange() const { return m_GridChange; }
    void setGridChange(bool on) { m_GridChange = on; }
    bool GetDistrictFile() const { return m_GetDistrictFile; }
    void setGetDistrictFile(bool on) { m_GetDistrictFile = on; }
    bool DistValidate() const { return m_DistValidate; }
    void setDistValidate(bool on) { m_DistValidate = on; }
    bool PageValidate() const { return m_PageValidate; }
    void setPageValidate(bool on) { m_PageValidate = on; }

    // False for a code in the not-used character list ([Forms] NotUsedChars).
    bool IsCharUsed(int iChar) const;
    QList<int> NotUsedChars() const { return m_NotUsedChars; }
    void setNotUsedChars(const QList<int>& codes) { m_NotUsedChars = codes; }

    // ---- Windows (twips), pick list, fonts, scan viewer ----
    int Form1left() const;
    void setForm1left(int v);
    int Form1Top() const;
    void setForm1Top(int v);
    int Form1Width() const;
    void setForm1Width(int v);
    int Form1Height() const;
    void setForm1Height(int v);
    int HdrX() const { return m_HdrX; }
    void setHdrX(int v) { m_HdrX = v; }
    int HdrY() const { return m_HdrY; }
    void setHdrY(int v) { m_HdrY = v; }
    int PasteX() const { return m_PasteX; }
    void setPasteX(int v) { m_PasteX = v; }
    int PasteY() const { return m_PasteY; }
    void setPasteY(int v) { m_PasteY = v; }
    int PasteW() const { return m_PasteW; }
    void setPasteW(int v) { m_PasteW = v; }
    bool CopyPaste() const { return m_CopyPaste; }
    void setCopyPaste(bool on) { m_CopyPaste = on; }
    QString PasteList() const { return m_PasteList; }
    void setPasteList(const QString& list) { m_PasteList = list; }
    int CPHeight() const;
    void setCPHeight(int v); // suppressible; 0 to CPMaxTwips
    int CPWidth() const;
    void setCPWidth(int v); // suppressible; 0 to CPMaxTwips
    // The settings file keeps the table's size in a 16-bit field: a wider window is stored at this.
    static constexpr int CPMaxTwips = 32767;
    float CPSize() const { return m_CPSize; }
    void setCPSize(float v); // suppressible
    int Scanleft() const;
    void setScanleft(int v);
    int ScanTop() const;
    void setScanTop(int v);
    int ScanWidth() const;
    void setScanWidth(int v);
    int ScanHeight() const;
    void setScanHeight(int v);

    bool DistPick() const { return m_DistPick; }
    void setDistPick(bool on); // suppressible
    bool ForePick() const { return m_ForePick; }
    void setForePick(bool on); // suppressible
    bool DropDownPick() const { return m_DropDownPick; }
    void setDropDownPick(bool on); // suppressible
    bool OversizedDrop() const { return m_OversizedDrop; }
    void setOversizedDrop(bool on) { m_OversizedDrop = on; }
    bool OverSize() const { return m_OverSize; }
    void setOverSize(bool on); // suppressible
    bool KeepPickListVisible() const { return m_KeepPickListVisible; }
    void setKeepPickListVisible(bool on) { m_KeepPickListVisible = on; }
    bool MovePick() const { return m_MovePick; }
    void setMovePick(bool on) { m_MovePick = on; }
    bool bMoveState() const { return m_bMoveState; }
    void setbMoveState(bool on) { m_bMoveState = on; }
    // Standard district pick list; its complement is the most-recently-used one.
    bool DistPickStd() const { return m_DistPickStd; }
    void setDistPickStd(bool on);
    bool bDistGhost() const { return m_bDistGhost; }
    void setbDistGhost(bool on) { m_bDistGhost = on; }
    bool bForeGhost() const { return m_bForeGhost; }
    void setbForeGhost(bool on) { m_bForeGhost = on; }
    int PickRows() const { return m_PickRows; }
    void setPickRows(int rows) { m_PickRows = rows; }
    static constexpr int PickMax = 999;
    int Pickleft() const;
    void setPickleft(int v);
    int Picktop() const;
    void setPicktop(int v);
    int PickWidth() const { return m_PickWidth; }
    void setPickWidth(int v);
    int PickHeight() const;
    void setPickHeight(int v);
    void ShowPickList();
    void HidePickList();
    void HidePickIfNotWanted();
    void SavePickPosition();
    bool PickListColumn(int icol) const;

    QString fontname() const { return m_fontname.trimmed(); }
    int FontSize() const { return m_FontSize; }
    bool FontBold() const { return m_FontBold; }
    bool FontItal() const { return m_FontItal; }
    int FontColour() const { return m_FontColour; }
    QString Pfontname() const { return m_Pfontname.trimmed(); }
    int PFontSize() const { return m_PFontSize; }
    bool PFontBold() const { return m_PFontBold; }
    bool PFontItal() const { return m_PFontItal; }
    int PFontColour() const { return m_PFontColour; }
    void Set_Font(const QString& sName, int iSize, bool bBold, bool bItal, int lColour);
    void Set_PickFont(const QString& sName, int iSize, bool bBold, bool bItal, int lColour);

    double Zoom() const { return m_Zoom; }
    void setZoom(double v); // 3 decimals; 1.0 for a value below 0.001 or above 100
    float Rotation() const { return m_Rotation; }
    void setRotation(float v) { m_Rotation = v; }
    int ScanBackColour() const { return m_ScanBackColour; }
    void setScanBackColour(int v) { m_ScanBackColour = v; }
    int ScanTextColour() const { return m_ScanTextColour; }
    void setScanTextColour(int v) { m_ScanTextColour = v; }
    bool GreyScale() const { return m_GreyScale; }
    void setGreyScale(bool on) { m_GreyScale = on; }
    int RuleColour() const { return m_RuleColour; }
    void setRuleColour(int v) { m_RuleColour = v; }
    // Brings the held width into 1 .. 15 and returns it.
    int RuleWidth();
    void setRuleWidth(int v) { m_RuleWidth = v; }
    double RuleJumpDistance() const { return m_RuleJumpDistance; }
    void setRuleJumpDistance(double v) { m_RuleJumpDistance = v; }
    int RuleScrollX1() const { return m_RuleScrollX1; }
    void setRuleScrollX1(int v) { m_RuleScrollX1 = v; }
    int RuleVScY1() const { return m_RuleVScY1; }
    void setRuleVScY1(int v) { m_RuleVScY1 = v; }
    bool RuleSeeThru() const { return m_RuleSeeThru; }
    void setRuleSeeThru(bool on) { m_RuleSeeThru = on; }
    bool AutoMoveRuler() const { return m_AutoMoveRuler; }
    void setAutoMoveRuler(bool on) { m_AutoMoveRuler = on; }
    bool RulerTrace() const { return m_RulerTrace; }

    // Names the supplementary district files in the files folder (Setup does it; a test that sets the
    // files folder itself calls it).
    void SetSuppPaths();

private:
    struct SettingKey;
    struct LoadContext;
    static const QList<SettingKey>& settingKeys();

    clsEvents& events() const;
    bool eventsOff() const;
    MainWindowHooks& mainWindow() const;
    PickListWindow& pickListWindow() const;
    GridLayoutInfo& gridLayout() const;
    bool isEntryColumn(int col) const;
    static void applyGroup(std::initializer_list<bool*> group, bool* flag, bool on);
    void setDistrictFlag(bool* flag, bool on);
    void setDoBFlag(bool* flag, bool on);
    void setVolCFlag(bool* flag, bool on);
    void setSrceCFlag(bool* flag, bool on);
    QString BuildTarnwickName() const;
    QString translateLoaded(const QString& line) const;
    bool loadPercents(int layout, const QString& value);
    QString percentText(int layout) const;
    bool loadOlderWidths(int layout, const QString& value);
    static void CopyIfMissing(const QString& source, const QString& name, const QString& target);
    void resolveRefusedBatchName();
    // The page letter as a file name takes it: the stored letter when it is one ASCII letter or digit ("0"
    // for none), else nothing.
    QString NamePageLetter() const;
    // One ASCII letter or digit.
    static bool IsNameCharacter(const QString& text);
    // The machine's shared folder for the program: the share/quillo beside an installed program, or the
    // source data/ folder when the program runs from its build tree.
    static QString DefaultCommonFolder();

    clsEvents* m_events = nullptr;
    Change_Monitor* m_changeMonitor = nullptr;
    clsTranslator* m_translator = nullptr;
    HeaderFormView* m_headerForm = nullptr;
    MainWindowHooks* m_mainWindow = nullptr;
    PickListWindow* m_pickList = nullptr;
    GridLayoutInfo* m_gridLayout = nullptr;

    // Header
    int m_KVXType = 0;
    int m_iYear = 0;
    int m_Qtr = 0;
    int m_SourceType = 0;
    QString m_SourceRef;
    QString m_Page;
    int m_PageNumberLength = 0;
    QString m_PageLetter;
    QString m_PageSuffix;
    int m_ivnf = 0;
    int m_Batchnumber = 0;
    QString m_BatchName;
    bool m_BatchNameRefused = false;
    QDateTime m_BatchStarted;
    QDateTime m_BatchModified;
    QString m_Transcriber;
    QString m_Syndicate;
    QString m_email;
    QString m_Submitter;
    QString m_Password;
    QString m_Encpw2;
    QString m_CommentLine;
    QString m_CreditName;
    QString m_CreditEmail;
    QString m_CreditType;
    bool m_RandomFile = false;
    bool m_NoPageLetter = false;
    bool m_Invalid = false;
    bool m_SequenceError = false;
    bool m_WrongPageletter = false;
    bool m_PageWarned = false;
    int m_DataLines = 0;
    QString m_LastPageString;
    int m_MomsQtr = 3;
    int m_SpouseQtr = 1;
    int m_DoBQtr = 2;
    std::array<bool, 6> m_HeadLineFlags{};

    // Names and character sets
    bool m_bTarnwick = false;
    bool m_bTarnNoLetter = false;
    QString m_InputCodePage;
    QString m_SaveAsCodePage;

    // Column widths
    int m_ColLayout = 0;
    int m_ColPercents[6][11] = {};
    int m_ColWidths[6][11] = {};
    int m_ColPercentFound = 0;
    bool m_ScanOn = false;

    // Paths
    QString m_Home;
    QString m_CommonAppData;
    QString m_ProgramFolder;
    QString m_DataPath;
    QString m_FilesPath;
    QString m_SavePath;
    QString m_ScanPath;
    QString m_ScanFile;
    std::array<QString, 6> m_SuppPaths;

    // Options
    QString m_SurnameCase;
    QString m_SpouseNameCase;
    QString m_MotherNameCase;
    QString m_ForenameCase;
    bool m_DistrictUpper = false, m_DistrictLower = false, m_DistrictLeave = false, m_DistrictName = false;
    bool m_DoBUpper = false, m_DoBLower = false, m_DoBLeave = false;
    bool m_VolCUpper = false, m_VolCLower = false, m_VolCLeave = false;
    bool m_SrceCUpper = false, m_SrceCLower = false, m_SrceCLeave = false;
    bool m_AddDot = false;
    bool m_PeriodSpace = false;
    bool m_AutoTab = false;
    bool m_Beepit = false;
    bool m_DontformatPaste = false;
    bool m_DontformatPick = false;
    bool m_IgnoreEnter = false;
    bool m_IgnoreOdd = false;
    bool m_IgnoreAaD = false;
    bool m_Match3 = false;
    bool m_Skip = false;
    bool m_VerticalTab = false;
    bool m_ShowFullPath = false;
    bool m_HidePassword = true;
    bool m_InitialHelp = false;
    bool m_ForenameWarning = false;
    bool m_SingleLetterWarning = false;
    bool m_ChangeWarning = false;
    bool m_DistWarned = false;
    bool m_Stripes = false;
    bool m_RestoreColWidth = false;
    bool m_VolInDist = false;
    bool m_VolInDist84 = false;
    int m_RowNumbering = 0;
    int m_GridQuality = 0;
    int m_Port = 0;
    bool m_UseHttps = false;
    QString m_Site;
    QString m_TestSite;
    bool m_UseTestMachine = false;
    QString m_DistrictVersion;
    bool m_SavingWork = false;
    bool m_GridChange = false;
    bool m_GetDistrictFile = false;
    bool m_DistValidate = false;
    bool m_PageValidate = false;
    QList<int> m_NotUsedChars;

    // Windows, pick list, fonts, scan viewer
    int m_Form1left = 0, m_Form1Top = 0, m_Form1Width = 0, m_Form1Height = 0;
    int m_HdrX = 0, m_HdrY = 0;
    int m_PasteX = 0, m_PasteY = 0, m_PasteW = 0;
    bool m_CopyPaste = false;
    QString m_PasteList;
    int m_CPHeight = 0, m_CPWidth = 0;
    float m_CPSize = 0;
    int m_Scanleft = 0, m_ScanTop = 0, m_ScanWidth = 0, m_ScanHeight = 0;
    bool m_DistPick = false;
    bool m_ForePick = false;
    bool m_DropDownPick = false;
    bool m_OversizedDrop = false;
    bool m_OverSize = false;
    bool m_KeepPickListVisible = false;
    bool m_MovePick = false;
    bool m_bMoveState = false;
    bool m_DistPickStd = false;
    bool m_MRUPicklist = false;
    bool m_bDistGhost = false;
    bool m_bForeGhost = false;
    int m_PickRows = 0;
    int m_Pickleft = 0, m_Picktop = 0, m_PickWidth = 0, m_PickHeight = 0;
    QString m_fontname;
    int m_FontSize = 0;
    bool m_FontBold = false, m_FontItal = false;
    int m_FontColour = 0;
    QString m_Pfontname;
    int m_PFontSize = 0;
    bool m_PFontBold = false, m_PFontItal = false;
    int m_PFontColour = 0;
    double m_Zoom = 0;
    float m_Rotation = 0;
    int m_ScanBackColour = 0, m_ScanTextColour = 0;
    bool m_GreyScale = false;
    int m_RuleColour = 0;
    int m_RuleWidth = 0;
    double m_RuleJumpDistance = 0;
    int m_RuleScrollX1 = 0, m_RuleVScY1 = 0;
    bool m_RuleSeeThru = false;
    bool m_AutoMoveRuler = false;
    bool m_RulerTrace = false;
};
