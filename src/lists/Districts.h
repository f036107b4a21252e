#pragma once

#include "DistrictRecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class Project;
class PickList;
class ListGridContext;

// The district list: the registration districts and their volume codes valid for the batch header's
// period, read from "Quillo_Districts.txt", plus the user's own districts from the supplementary file of the
// period, with the checks, conversions, pick-list matching and most-recently-used lists that work on it.
//
// Volume formats (VolumeFormat): 0 no code, -1 a wildcard in the code, 1 "9z", 2 "99", 3 "xx", 4 "999".
// A district text is "name,code", split at the last comma outside [...] and {...}.
class Districts
{
public:
    static inline const QString DistrictFileName = QStringLiteral("Quillo_Districts.txt");
    // The name a deleted or duplicate record takes.
    static inline const QString DeletedName = QStringLiteral("????????");
    // The per-user store section of the most-recently-used lists, and the separator after each slot.
    static inline const QString MruSection = QStringLiteral("DistrictMRU");
    static constexpr QChar MruSeparator = QChar(8);
    static constexpr int MruSlots = 9;

    // Loads the most-recently-used lists and makes sure the district file exists in the files folder.
    explicit Districts(Project& project);
    // Writes the most-recently-used lists.
    ~Districts();
    Districts(const Districts&) = delete;
    Districts& operator=(const Districts&) = delete;

    // Collaborators (not owned).
    void setPickList(PickList* pickList);
    void setGridContext(ListGridContext* context);
    // Called with a data folder ("" for the current one) when the supplementary file of the period is
    // missing: creates every missing default file there.
    void setCreateAllNeededFiles(std::function<void(const QString& sPath)> creator);

    // ---- District list files ----
    // The volume-format mismatch box of ValidateDistrict has been shown (true) or may be shown (false).
    void setVnFMsgDone(bool bSetting) { m_VnFMsgDone = bSetting; }
    bool VnFMsgDone() const { return m_VnFMsgDone; }
    // Loads the list for the current header; false when the district or supplementary file cannot be read.
    bool Read_Districts();
    // The reader's rules for one line of the district file, without any message. A line is passed over when
    // it is, once trimmed, a comment ("#...") or 10 characters or fewer; any other line is a district record
    // and needs at least 10 fields separated by "|".
    static bool IsDistrictRecordLine(const QString& line);
    static bool IsDistrictLineValid(const QString& line);
    // The district period 1 to 6 of the batch header.
    int Get_Header_Position() const;
    // Adds a user district "name,code"; NewDist becomes the stored text. False when already in the list.
    bool AddDistrict(QString& NewDist);
    // Deletes a user district "name,code"; true when one was found and deleted.
    bool DeleteDistrict(const QString& sDist);
    // True when "name,code" is in the loaded list.
    bool TestForDistrict(const QString& sDist) const;

    // ---- Checks, conversions and matching ----
    // Puts a district text into slot 1 of its letter's most-recently-used list.
    void Propose(const QString& sDist);
    // The rows of the district editor's list: every live record in array order.
    QList<DistrictListRow> ListAllDistricts() const;
    // Fills the pick list with the districts matching what is typed; the number of entries handed over.
    int ListMatchingDistricts(const QString& Smatch);
    // Checks a district text for the header's volume format and the name's characters. sMessage "Missing"
    // on entry shows findings as boxes; otherwise it receives the short text of the finding.
    bool ValidateDistrict(const QString& InsDist, bool bAllowWilds, bool bOnly1VNFMSG, QString& sMessage);
    bool ValidateDistrict(const QString& InsDist, bool bAllowWilds);
    // The same checks of a "name,code" text on its own, whatever row the grid is on: no row's
    // do-not-validate mark, no volume cell joined in (the district editor's check of a typed district).
    bool ValidateDistrictText(const QString& InsDist, bool bAllowWilds, bool bOnly1VNFMSG, QString& sMessage);
    // Brings the code of a district text into the header's format; true when the result fits it.
    bool ConvertDistrictVNF(const QString& sOldDistrict, QString& sNewDistrict);
    // Converts the codes of the loaded list between numbers and Roman numerals for the header's format.
    void ConvertFormat();

    // ---- District texts and volume formats ----
    void SplitDistrict(const QString& sDistCode, QString& sDist, QString& sCode, int& iCodeFormat) const;
    // Position (from 1) of the separator comma; 0 when there is none.
    static int FindSeperator(const QString& sText);
    int CodeFormat(const QString& sCode) const;
    // Roman numerals of a number; 0 gives "Zero has no equivalent", a negative number an empty text.
    static QString ToRoman(int lCell);
    // The value of Roman numerals; 0 (after a warning box) for an invalid character or an overflow.
    int FromRoman(const QString& sText) const;

    // ---- Inspection (editor and tests) ----
    int LastIndex() const { return int(m_records.size()) - 1; }
    const DistrictRecord& Record(int index) const { return m_records.at(std::size_t(index)); }
    // Entry k (1 to 26) the first record of the k-th letter, or -1; entry 27 LastIndex.
    int LetterIndex(int k) const { return m_LetterIndex.at(std::size_t(k)); }
    // Slot 1 to 9 of a letter's most-recently-used list.
    QString MruSlot(QChar letter, int slot) const;
    // Whether a district line's year and quarter fields cover the header.
    bool InPeriod(const QStringList& fields) const;
    // Reads and writes the most-recently-used lists in the per-user store.
    void LoadMRU();
    void SaveMRU() const;

    static inline const QString ZeroRoman = QStringLiteral("Zero has no equivalent");

private:
    bool checkDistrictText(const QString& text, bool bAllowWilds, QString& sMessage);
    void EnsureDistrictFile();
    void SortDistricts(int lo, int hi);
    static bool DistrictLess(const DistrictRecord& a, const DistrictRecord& b);
    void IndexDistricts();
    void MarkDuplicates();
    int FindDistrict(const QString& sName, const QString& sCode) const;
    bool SaveDistricts();
    static QString QuoteIfComma(const QString& sName);
    static QString RemoveQuotes(const QString& sText);
    bool readSupplementary(QStringList& badLines);
    void reportBadLines(const QStringList& badLines) const;
    bool MatchDistrict(int mode, const QString& namePattern, const QString& codePattern, const QString& name,
                       const QString& code) const;
    // The Roman numerals of a code that reads as a positive number; false (code untouched) otherwise.
    static bool NumberToRoman(const QString& sCode, QString& sRoman);

    Project& m_project;
    PickList* m_pickList = nullptr;
    ListGridContext* m_grid = nullptr;
    std::function<void(const QString&)> m_createFiles;
    bool m_VnFMsgDone = false;
    std::vector<DistrictRecord> m_records;
    std::array<int, 28> m_LetterIndex{};
    std::array<std::array<QString, MruSlots + 1>, 27> m_MruLists; // [letter 1..26][slot 1..9]
};
