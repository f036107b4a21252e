// Loading the district list for the batch period, the user's supplementary districts, the record order and
// letter index, and the most-recently-used lists in the per-user store.
#include "Districts.h"

#include "CommonRoutines.h"
#include "FileRoutines.h"
#include "InitialLetter.h"
#include "ListSort.h"
#include "NumericText.h"
#include "PickList.h"
#include "Project.h"
#include "Prompter.h"
#include "WriteWholeFile.h"
#include "clsTranslator.h"

#include <QFile>
#include <utility>

namespace {

constexpr int InitialRoom = 1201;
// At most this many bad lines are quoted in the one message about them.
constexpr int MaxBadLinesShown = 20;

const QString BadDistrictLine = QStringLiteral("Invalid line in district file = ");
const QString BadSuppLine = QStringLiteral("Invalid line in Supplementary District file = ");
const QString BadSuppNoVolume =
    QStringLiteral("Invalid line in Supplementary District file (no volume number) = ");

// The ends of the six district periods, in table order.
struct PeriodEnd
{
    int year;
    int quarter;
};
// Period n ends with entry n-1, as a year and a quarter. The year 9999 leaves the sixth period
// open-ended.
const PeriodEnd PeriodEnds[] = {{1851, 4}, {1946, 2}, {1965, 1}, {1974, 1}, {1992, 4}, {9999, 4}};

// The lines of a text file in the system code page; a last line without a line end counts as a line.
bool readLines(const QString& path, QStringList& lines, QString& error)
{
    // The whole file is read at once, and an open or read failure hands back the file's error text
    // for the caller's message.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    lines.clear();
    const QList<QByteArray> raw = bytes.split('\n');
    for (int i = 0; i < raw.size(); ++i) {
        QByteArray line = raw.at(i);
        // Splitting at "\n" leaves an empty last piece when the file ends with a line end; that
        // piece is not a line. So "a\r\nb" gives "a" and "b", and "a\n" gives only "a".
        if (i + 1 == raw.size() && line.isEmpty())
            break; // the text after the last line end
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(clsTranslator::BytesToString(line));
    }
    return true;
}

} // namespace

Districts::Districts(Project& project) : m_project(project)
{
    // Every letter entry, and entry 27, starts at -1 (no records) until Read_Districts indexes a
    // list.
    m_LetterIndex.fill(-1);
    m_LetterIndex[27] = -1;
    m_VnFMsgDone = false;
    // The lists loaded here are written back by the destructor, so what Propose puts in them lasts
    // from one session to the next.
    LoadMRU();
    EnsureDistrictFile();
}

Districts::~Districts()
{
    m_records.clear();
    SaveMRU();
}

void Districts::setPickList(PickList* pickList)
{
    m_pickList = pickList;
}

void Districts::setGridContext(ListGridContext* context)
{
    m_grid = context;
}

void Districts::setCreateAllNeededFiles(std::function<void(const QString&)> creator)
{
    m_createFiles = std::move(creator);
}

void Districts::EnsureDistrictFile()
{
    // With no files folder set, nothing is done. Otherwise a missing district file is copied in
    // from the original files folder, when that folder has one.
    const QString files = m_project.GetFilePath();
    if (files.trimmed().isEmpty())
        return;
    const QString target = Project::BuildPath(files, DistrictFileName);
    const QString spare = Project::BuildPath(m_project.GetOriginalFilesPath(), DistrictFileName);
    if (!FileExists(target) && FileExists(spare))
        CopyFileTo(spare, target, false);
}

int Districts::Get_Header_Position() const
{
    const int y = m_project.iYear();
    // Quarter 0 is taken as 4. The first table end not before the header's year and quarter gives
    // the period: 1946 quarter 2 is period 2, 1946 quarter 3 is period 3.
    const int q = m_project.iQtr() == 0 ? 4 : m_project.iQtr();
    int period = 6;
    for (int i = 0; i < 6; ++i) {
        const PeriodEnd& e = PeriodEnds[i];
        if (e.year > y || (e.year == y && e.quarter >= q)) {
            period = i + 1;
            break;
        }
    }
    // Under the KVX letter "M", the year 1993 is put in period 5 instead of the 6 the table gives.
    if (m_project.KVXLetter() == QLatin1String("M") && y == 1993)
        period = 5;
    return period;
}

bool Districts::InPeriod(const QStringList& fields) const
{
    // A line without all four period fields, or with a field that is not a whole number, is kept
    // as covering every header.
    if (fields.size() < 5)
        return true;
    int sy = 0, sq = 0, ey = 0, eq = 0;
    if (!NumericText::WholeNumber(fields.at(1), sy) || !NumericText::WholeNumber(fields.at(2), sq) ||
        !NumericText::WholeNumber(fields.at(3), ey) || !NumericText::WholeNumber(fields.at(4), eq))
        return true;
    const int y = m_project.iYear();
    const int q = m_project.iQtr();
    // From FirstYearNoQtrs on, the quarters are ignored. Example: a header of 1900 quarter 3 is
    // covered by 1880|1|1920|4 through its years, and by 1900|4|... only once quarters no longer
    // count.
    const bool noQuarters = y >= Project::FirstYearNoQtrs;
    if (sy < y && y < ey)
        return true;
    if (y == sy && (q >= sq || noQuarters))
        return true;
    if (y == ey && (q <= eq || noQuarters))
        return true;
    return false;
}

bool Districts::IsDistrictRecordLine(const QString& line)
{
    const QString t = line.trimmed();
    // The line is trimmed here too, so callers may pass it untrimmed.
    return !t.startsWith(QLatin1Char('#')) && t.size() > 10;
}

bool Districts::IsDistrictLineValid(const QString& line)
{
    if (!IsDistrictRecordLine(line))
        return true;
    // Fields are split by SplitQuoted, so a "|" inside quotes does not start a new field.
    return SplitQuoted(line.trimmed(), QLatin1Char('|')).size() >= 10;
}

bool Districts::Read_Districts()
{
    m_records.clear();
    m_records.reserve(InitialRoom);
    // The letter index is reset along with the records, so a failed read leaves no stale entries.
    m_LetterIndex.fill(-1);

    const int period = Get_Header_Position();
    const int headerFormat = m_project.ivnf();
    QStringList badLines;

    const QString path = Project::BuildPath(m_project.GetFilePath(), DistrictFileName);
    QStringList lines;
    QString error;
    if (!readLines(path, lines, error)) {
        AppMsgBox(QStringLiteral("Read_Districts, Unable to open your District File ") + path +
                      QStringLiteral(", Line 100, ") + error,
                  Prompter::Information, AppTitle);
        return false;
    }

    for (const QString& rawLine : std::as_const(lines)) {
        const QString line = rawLine.trimmed();
        if (!IsDistrictRecordLine(line))
            continue;
        if (!IsDistrictLineValid(line)) {
            badLines.append(BadDistrictLine + line);
            continue;
        }
        const QStringList fields = SplitQuoted(line, QLatin1Char('|'));
        if (!InPeriod(fields))
            continue;
        // The volume for the header's period is field period+4, so period 1 reads field 5. A
        // missing field or "0" means the district had no volume then, and the line is left out.
        // The name is always field 0.
        QString code = fields.size() > period + 4 ? fields.at(period + 4).trimmed() : QStringLiteral("0");
        if (code == QLatin1String("0"))
            continue;
        int format = CodeFormat(code);
        // Under an xx header, a numeric code is turned into Roman numerals and every kept line is
        // recorded in xx format.
        if (headerFormat == Project::iVNFxx) {
            if (format == Project::iVNF99) {
                QString roman;
                // A volume that reads as 0 (such as "00") is no volume: never store a message as a code.
                if (!NumberToRoman(code, roman))
                    continue;
                code = roman;
            }
            format = Project::iVNFxx;
        }
        // Under any other header, only codes already in the header's format are kept.
        if (format != headerFormat)
            continue;
        DistrictRecord record;
        record.Name = fields.at(0);
        record.Code = code;
        record.Format = headerFormat;
        m_records.push_back(std::move(record));
    }

    // A supplementary file that cannot be read or created empties the whole list, but the bad
    // lines found so far are still reported.
    if (!readSupplementary(badLines)) {
        m_records.clear();
        m_LetterIndex.fill(-1);
        reportBadLines(badLines);
        return false;
    }

    // Sorting comes first because indexing needs each letter's records together, and duplicate
    // marking needs equal records next to each other.
    SortDistricts(0, LastIndex());
    IndexDistricts();
    MarkDuplicates();
    reportBadLines(badLines);
    return true;
}

bool Districts::readSupplementary(QStringList& badLines)
{
    QString path = m_project.SuppPath(0);
    QString error;
    // step is the stage number shown in the failure box, so the message tells which stage failed.
    int step = 612;
    auto fail = [&]() {
        AppMsgBox(QStringLiteral("Read_Districts, Unable to open your Supplementary District File ") + path +
                      QStringLiteral(", Line ") + QString::number(step) + QStringLiteral(", ") + error,
                  Prompter::Information, AppTitle);
        return false;
    };
    if (path.isEmpty()) {
        error = QStringLiteral("No supplementary file is known for this period");
        return fail();
    }
    if (!FileExists(path)) {
        step = 620;
        // The creator is called with an empty folder, meaning the current one. If the file is
        // still missing afterwards, an empty one is created so the read below can succeed.
        if (m_createFiles)
            m_createFiles(QString());
        if (!FileExists(path)) {
            step = 640;
            QFile empty(path);
            if (!empty.open(QIODevice::WriteOnly)) {
                error = empty.errorString();
                return fail();
            }
            empty.close();
        }
    }
    step = 660;
    QStringList lines;
    if (!readLines(path, lines, error))
        return fail();

    for (const QString& rawLine : std::as_const(lines)) {
        // Quotes are removed before the split, so a name saved in quotes for its comma reads back
        // whole: "Ash, Upper",12 becomes Ash, Upper,12, which is split at its last comma into Ash,
        // Upper and 12.
        const QString line = RemoveQuotes(rawLine).trimmed();
        // Blank or very short lines, under three characters after trimming, are passed over
        // without a complaint.
        if (line.size() < 3)
            continue;
        // A line needs a comma after its first character; a line without a code after the comma is
        // rejected just below.
        if (line.lastIndexOf(QLatin1Char(',')) <= 0) {
            badLines.append(BadSuppLine + line);
            continue;
        }
        DistrictRecord record;
        SplitDistrict(line, record.Name, record.Code, record.Format);
        if (record.Code.trimmed().isEmpty()) {
            badLines.append(BadSuppNoVolume + line);
            continue;
        }
        record.Supp = true;
        m_records.push_back(std::move(record));
    }
    return true;
}

// Every bad line of one reading goes into one error box, so a damaged or foreign file cannot bury the user
// under one box per line.
void Districts::reportBadLines(const QStringList& badLines) const
{
    if (badLines.isEmpty())
        return;
    // Past 20 lines, only the first 20 are quoted, followed by a count of the rest.
    QStringList shown = badLines.mid(0, MaxBadLinesShown);
    if (badLines.size() > MaxBadLinesShown)
        shown.append(QStringLiteral("... and %1 more invalid lines").arg(badLines.size() - MaxBadLinesShown));
    AppMsgBox(shown.join(QStringLiteral("\r\n")), Prompter::Critical, AppTitle);
}

bool Districts::DistrictLess(const DistrictRecord& a, const DistrictRecord& b)
{
    // Names compare case-insensitively, while codes compare exactly as stored.
    const int byName = QString::compare(a.Name, b.Name, Qt::CaseInsensitive);
    if (byName != 0)
        return byName < 0;
    if (a.Code != b.Code)
        return a.Code < b.Code;
    // A user district sorts before an identical district-file record, so that when the two are found to be
    // duplicates the district-file copy is the one marked, and the user's own line stays in its file.
    return a.Supp && !b.Supp;
}

void Districts::SortDistricts(int lo, int hi)
{
    ListSort(m_records, lo, hi, DistrictLess);
}

void Districts::IndexDistricts()
{
    // start only moves forward, because letters follow in sorted order; each letter's search
    // begins at the previous letter's first record.
    int start = 0;
    const int last = LastIndex();
    for (int k = 1; k <= 26; ++k) {
        m_LetterIndex[std::size_t(k)] = -1;
        for (int i = start; i <= last; ++i) {
            if (InitialLetter(m_records[std::size_t(i)].Name) == k) {
                m_LetterIndex[std::size_t(k)] = i;
                start = i;
                break;
            }
        }
    }
    // Entry 27 holds the last index, or -1 for an empty list.
    m_LetterIndex[27] = last;
}

void Districts::MarkDuplicates()
{
    // Neighbours equal in name and code, case-sensitively, mark the later one. The record stays in
    // place under DeletedName, so the letter index stays valid without a new sort.
    for (int i = 1; i <= LastIndex(); ++i) {
        DistrictRecord& r = m_records[std::size_t(i)];
        const DistrictRecord& before = m_records[std::size_t(i - 1)];
        if (r.Name == before.Name && r.Code == before.Code) {
            r.Deleted = true;
            r.Name = DeletedName;
        }
    }
}

int Districts::FindDistrict(const QString& sName, const QString& sCode) const
{
    // A blank name, a name with no initial letter, or a letter with no records finds nothing.
    if (sName.trimmed().isEmpty())
        return -1;
    const int k = InitialLetter(sName);
    if (k == 0)
        return -1;
    const int start = m_LetterIndex[std::size_t(k)];
    if (start < 0)
        return -1;
    int end = LastIndex();
    // The search ends just before the next letter's first record, when that letter has an entry.
    // Deleted records are still searched, but their DeletedName cannot match a real name.
    if (k < 26 && m_LetterIndex[std::size_t(k + 1)] >= 0)
        end = m_LetterIndex[std::size_t(k + 1)] - 1;
    for (int i = start; i <= end; ++i) {
        const DistrictRecord& r = m_records[std::size_t(i)];
        if (QString::compare(r.Name, sName, Qt::CaseInsensitive) == 0 &&
            QString::compare(r.Code, sCode, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool Districts::TestForDistrict(const QString& sDist) const
{
    QString name, code;
    int format = 0;
    SplitDistrict(sDist, name, code, format);
    // After 1992, with Match3 set, only the first three characters of the code are compared, so
    // "ABBEY,1234" is looked up as code "123".
    if (m_project.iYear() > 1992 && m_project.Match3() && code.size() > 3)
        code = code.left(3);
    return FindDistrict(name, code) >= 0;
}

bool Districts::AddDistrict(QString& NewDist)
{
    // A district already in the list is refused. Its text is not changed in that case.
    if (TestForDistrict(NewDist))
        return false;
    DistrictRecord record;
    SplitDistrict(NewDist, record.Name, record.Code, record.Format);
    record.Name = record.Name.trimmed();
    record.Supp = true;
    m_records.push_back(record);
    // The list is re-sorted before saving, and re-indexed afterwards, because the new record can
    // shift every later letter's first position.
    SortDistricts(0, LastIndex());
    NewDist = record.Name + QLatin1Char(',') + record.Code;
    SaveDistricts();
    IndexDistricts();
    return true;
}

bool Districts::DeleteDistrict(const QString& sDist)
{
    QString name, code;
    int format = 0;
    SplitDistrict(sDist, name, code, format);
    for (DistrictRecord& r : m_records) {
        // The match is exact and case-sensitive on the split name and code, and only the first
        // live match is deleted. The record stays in the array, so the letter index needs no
        // rebuild.
        if (!r.Deleted && r.Name == name && r.Code == code) {
            r.Deleted = true;
            r.Name = DeletedName;
            SaveDistricts();
            return true;
        }
    }
    return false;
}

QString Districts::QuoteIfComma(const QString& sName)
{
    if (sName.contains(QLatin1Char(',')))
        return QLatin1Char('"') + sName + QLatin1Char('"');
    return sName;
}

QString Districts::RemoveQuotes(const QString& sText)
{
    QString t = sText;
    t.remove(QLatin1Char('"'));
    return t;
}

// The whole supplementary file is written to a temporary file that replaces the old one only when complete,
// so a failed write leaves the user's districts on disk as they were.
bool Districts::SaveDistricts()
{
    // Only live user districts are written, one "name,code" per line, with a name holding a comma
    // put in quotes so that reading splits it correctly.
    const QString path = m_project.SuppPath(m_project.iSuppRange());
    QByteArray bytes;
    for (const DistrictRecord& r : m_records) {
        if (r.Deleted || !r.Supp)
            continue;
        bytes += clsTranslator::StringToBytes(QuoteIfComma(r.Name) + QLatin1Char(',') + r.Code);
        bytes += "\r\n";
    }
    QString error;
    if (WriteWholeFile(path, bytes, error))
        return true;
    BeepIfOn();
    AppMsgBox(QStringLiteral(
                  "SaveDistricts, Unable to open Supplementary district file to save your new District: ") +
                  path + QStringLiteral(" - ") + error,
              Prompter::Information, AppTitle);
    return false;
}

QString Districts::MruSlot(QChar letter, int slot) const
{
    // Any letter, in either case, maps to its list. A character that is not a letter, or a slot
    // outside 1 to 9, gives an empty text.
    const int k = InitialLetter(QString(letter));
    if (k == 0 || slot < 1 || slot > MruSlots)
        return QString();
    return m_MruLists[std::size_t(k)][std::size_t(slot)];
}

void Districts::LoadMRU()
{
    for (int k = 1; k <= 26; ++k) {
        auto& mru = m_MruLists[std::size_t(k)];
        for (QString& s : mru)
            s.clear();
        const QString letter(QChar(char16_t('A' + k - 1)));
        const QString value = GetUserSetting(AppTitle, MruSection, letter, QString());
        // Each slot's text is followed by the separator; whatever follows the last separator is ignored.
        const QStringList parts = value.split(MruSeparator);
        // For example, "ABBEY,1" followed by two separators splits into three parts and fills slot
        // 1 with "ABBEY,1" and slot 2 with an empty text. A value with no separator fills no slot.
        for (int j = 1; j <= MruSlots && j < parts.size(); ++j)
            mru[std::size_t(j)] = parts.at(j - 1);
    }
}

void Districts::SaveMRU() const
{
    // The 26 letters go to the store together and are written to disk once.
    QList<QPair<QString, QString>> values;
    values.reserve(26);
    for (int k = 1; k <= 26; ++k) {
        const auto& mru = m_MruLists[std::size_t(k)];
        QString value;
        for (int j = 1; j <= MruSlots; ++j)
            value += mru[std::size_t(j)] + MruSeparator;
        values.append({QString(QChar(char16_t('A' + k - 1))), value});
    }
    SaveUserSettings(AppTitle, MruSection, values);
}
