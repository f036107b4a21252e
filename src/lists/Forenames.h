#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class Project;
class PickList;

// The list of common forenames from "Quillo_Name2.txt" in the files folder: the top names offered before
// anything is typed, the names matched while a forename is typed, the test whether a name is known, and the
// forename case rule. Every added or deleted name is written to the file at once.
//
// File layout: header comment lines (each beginning with a space), an empty line, the top names ("@Name"),
// then the names in groups by initial letter, an empty line before each group.
class Forenames
{
public:
    static inline const QString NameFileName = QStringLiteral("Quillo_Name2.txt");

    // One entry of the list; both texts empty for a deleted entry.
    struct NameRecord
    {
        QString Name;
        QString NameUpper;
    };

    // Reads the file. When it cannot be opened the user is told and the program is ended (code 518).
    explicit Forenames(Project& project);
    Forenames(const Forenames&) = delete;
    Forenames& operator=(const Forenames&) = delete;

    // The pick list the matching fills (not owned).
    void setPickList(PickList* pickList) { m_pickList = pickList; }
    // False when the file could not be read.
    bool Loaded() const { return m_loaded; }

    // Fills the pick list with the top names; sPrefix does not change the list.
    void ListTopNames(const QString& sPrefix);
    // The top name of slot iwhich (1 to TopCount), else an empty text.
    QString Topn(int iwhich) const;
    // Fills the pick list with the names matching the word Smatch being typed; the number listed.
    int ListMatchingNames(const QString& sPrefix, const QString& Smatch);
    // Adds an unknown name and saves the file; the name, or an empty text when nothing was added.
    QString AddName(const QString& NewName);
    // Swaps the case of every character.
    static QString InvertCase(const QString& sNames);
    // Deletes a listed name and saves the file.
    void DeleteName(const QString& DelName);
    // True for a listed name or a top name.
    bool TestForName(const QString& sName) const;
    // Applies the forename case rule at position iChar (1-based), or from there to the end.
    QString FormatForeName(const QString& sNames, bool bDoEveryChar, int iChar = 0) const;
    // The whole text re-cased by the forename case rule as Proper Case does it: Caps Lock counts, a held
    // Shift key does not.
    QString ProperCaseName(const QString& sNames) const;
    // The names for the forename editor's list.
    QStringList ListAllForenames() const;

    // ---- Inspection (editor and tests) ----
    int TopCount() const { return m_TopCount; }
    int NameStart() const { return m_NameStart; }
    int NameCount() const { return m_NameCount; }
    const NameRecord& Entry(int index) const { return m_NameList.at(std::size_t(index)); }
    // Entry k (1 to 26) the first name of the k-th letter, or -1; entry 27 NameCount + 1.
    int LetterIndex(int k) const { return m_LetterIndex.at(std::size_t(k)); }
    // The file's path.
    QString FilePath() const;

private:
    bool readFile();
    QString CaseOneChar(const QString& text, int position) const;
    QString CaseOneChar(const QString& text, int position, bool shift) const;
    bool Savenames();
    void IndexNames(int start);
    void SortNames(int first, int last);
    int FindName(const QString& text) const;
    // First and last index of a letter's range; false when the range is empty.
    bool letterRange(int k, int& first, int& last) const;

    Project& m_project;
    PickList* m_pickList = nullptr;
    bool m_loaded = false;
    std::vector<NameRecord> m_NameList; // from index 1; index 0 stays empty
    int m_NameCount = 0;
    int m_NameStart = 0;
    std::vector<NameRecord> m_TopNames; // slots 1 to PickMax + 1
    int m_TopCount = 0;
    std::array<int, 28> m_LetterIndex{};
};
