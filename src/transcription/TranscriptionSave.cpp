// Saving a batch: the row checks of the save report and the file, written whole.

#include "Transcription.h"

#include "BusyPointer.h"
#include "Change_Monitor.h"
#include "CommonRoutines.h"
#include "DataEntryGlobals.h"
#include "FileRoutines.h"
#include "GridControl.h"
#include "ListServices.h"
#include "MainWindowServices.h"
#include "MarkerRows.h"
#include "PickListWindow.h"
#include "Project.h"
#include "ShowStatus.h"
#include "WriteWholeFile.h"
#include "clsTranslator.h"

#include <QFileDevice>
#include <algorithm>
#include <functional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

const QString kSavedResult =
    QStringLiteral("Your file has been saved.\r\n"
                   "Most messages, including Out of Sequence, are informative only.  "
                   "If you have typed exactly what is on the source document then you can ignore them "
                   "(see Save Results in Quillo Help)");
const QString kNotSavedResult = QStringLiteral("Your data has NOT been saved");
// A row's line could not be built whole (a corrupt layout): the file is written, but not as typed.
const QString kLineNotSavedResult = QStringLiteral("Your file has NOT been saved");
// The batch name is empty or could reach outside the save folder (it came from a damaged or hostile file).
const QString kUnsafeNameResult = QStringLiteral(
    "The batch name cannot be used as a file name in the save folder; use Edit Header to check "
    "the header, which names the file");

// Entries that are legal but seldom right, in the order they are reported.
const QStringList& unusualPatterns()
{
    static const QStringList patterns =
        QStringLiteral("(*)|(_)|--|_ _|_,_|(-)|()|,,|  |- -").split(QLatin1Char('|'));
    return patterns;
}

// Whether the text can hold one of the unusual patterns: each of them has a "(", "-", "_" or ",", or is two
// blanks. Most cells have none of these, and their pattern search is skipped.
bool mayHoldUnusualPattern(const QString& text)
{
    const QChar* chars = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        switch (chars[i].unicode()) {
        case u'(':
        case u'-':
        case u'_':
        case u',':
            return true;
        case u' ':
            if (i + 1 < text.size() && chars[i + 1] == QLatin1Char(' '))
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}

// A finding's "Row n", made only when a finding names it: most rows have none.
class RowName
{
public:
    explicit RowName(std::function<QString()> make) : m_make(std::move(make)) {}
    friend QString operator+(const RowName& name, const QString& tail) { return name.text() + tail; }

private:
    const QString& text() const
    {
        if (!m_made) {
            m_text = m_make();
            m_made = true;
        }
        return m_text;
    }

    std::function<QString()> m_make;
    mutable QString m_text;
    mutable bool m_made = false;
};

// What went wrong while writing: a number, the step it happened at and the system's description.
struct SaveFailure
{
    int number = 0;
    int step = 0;
    QString description;
};

} // namespace

void Transcription::checkRow(int r, QString& report, bool& serious)
{
    const GridControl& g = grid();
    const QString first = g.TextMatrix(r, 1);
    const RowName rowName([this, r] { return QStringLiteral("Row ") + QString::number(GetRowNumber(r)); });
    auto add = [&report](const QString& finding) { report += kCrLf + finding; };

    if (first.startsWith(QLatin1Char('+'))) {
        if (!MarkerRows::IsPageBreak(first))
            return;
        if (m_project.RandomFile()) {
            add(QStringLiteral("Can't have a +PAGE in a Random file"));
            m_project.setInvalid(true);
            serious = true;
        }
        QString message;
        if (!StartofPage(r, message)) {
            // A page number beyond 16 bits is refused without a message of its own.
            add(message.isEmpty() ? rowName + QStringLiteral(" Incorrect Page Number") : message);
            serious = true;
        }
        return;
    }
    if (first.startsWith(QLatin1Char('#'))) {
        if (ValidateComment(r))
            return;
        if (first.toUpper().startsWith(QLatin1String("#THEORY"))) {
            add(rowName + QStringLiteral(": Invalid #THEORY"));
            serious = true;
        } else {
            add(rowName + QStringLiteral(": Please check - invalid comment or theory"));
        }
        return;
    }

    if (!InSequence(r)) {
        add(rowName + QStringLiteral(": Out of Sequence"));
        ++m_seqErrCnt;
    }
    if (bEditing)
        return;

    bool incompleteReported = false;
    for (int c = 1; c <= iDataCols && c < g.Cols(); ++c) {
        iCurCol = c;
        const QString s = g.TextAt(r, c).trimmed().toString();
        const bool ageExempt = m_project.bDeath() && c == colAad && m_project.IgnoreAaD();
        if (s.isEmpty() && !ageExempt && !incompleteReported) {
            add(rowName + QStringLiteral(": Row is incomplete"));
            ++m_incompleteCount;
            incompleteReported = true;
            serious = true;
        }
        if (CheckForOddChars(s, c))
            add(rowName + QStringLiteral(": Unusual Character in \"") + s + QLatin1Char('"'));
        if (!CheckQM(s, true, r, c)) {
            add(rowName + QStringLiteral(": A ? must be the only character"));
            serious = true;
        }
        if (!m_project.IgnoreOdd()) {
            static const QStringList none;
            for (const QString& pattern : mayHoldUnusualPattern(s) ? unusualPatterns() : none) {
                if (!s.contains(pattern) || (pattern == QLatin1String("(*)") && c == colDistrict))
                    continue;
                if (pattern == QLatin1String("  "))
                    add(rowName + QStringLiteral(": Comment: Multiple spaces are unusual."));
                else
                    add(rowName + QStringLiteral(": Comment: \"") + pattern +
                        QStringLiteral("\" is an unusual entry."));
            }
            QString message;
            lLastValidate = ValidateBox(c, r, true, message);
            if (lLastValidate == 2 || lLastValidate == 1)
                add(rowName + QStringLiteral(": ") + message + QStringLiteral(", Col ") + QString::number(c));
        }
        if (c == colDistrict && IsDistrictValidated(r)) {
            if (!m_project.IgnoreOdd() && (s.contains(QLatin1Char('(')) || s.contains(QLatin1Char(')'))))
                add(rowName + QStringLiteral(": Comment: Brackets are unusual in Districts."));
            if (s.contains(QLatin1String("(*)"))) {
                add(rowName + QStringLiteral(": Error: (*) not allowed in District."));
                serious = true;
            }
        }
    }
}

bool Transcription::SaveData(bool bMessages, int Filenumber, const QString& filename)
{
    Q_UNUSED(Filenumber) // the file is always written whole here; see the header
    const int rememberedRow = lCurRow;
    const int rememberedCol = iCurCol;
    bSaveRunning = true;
    m_quietSave = !bMessages;
    QString report;
    m_incompleteCount = 0;
    m_seqErrCnt = 0;
    m_lineProblems.clear();

    if (colForename > 0 && iCurCol == colForename)
        lists().ForenameBox().AddForeNamePeriod();
    const bool hadChanges = changeMonitor().AnyChange();

    m_project.setSequenceError(false);
    if (m_project.DropDownPick())
        lists().frmPickList().setVisible(false);
    QString resultText = kSavedResult;

    QString path;
    SaveFailure failure;
    bool serious = false;
    {
        const BusyPointer busy;
        ShowStatus().ShowMsg(QStringLiteral("Saving"), false, false, false, true);

        m_project.RememberCols();
        lists().Districts().setVnFMsgDone(false);

        // The file's text is built in one buffer, each data line once, straight into it, and the header put
        // in front of them once the rows are checked; the character-set conversion then runs once over the
        // whole text. A line ends as the converter ends a line on its
        // own: a line of blanks only is written empty, and a random file leaves out every page break.
        const bool random = m_project.RandomFile();
        const GridControl& g = grid();
        QString text;
        text.reserve(static_cast<qsizetype>(g.Rows()) * (iDataCols + 1) * 12);
        auto endLineIn = [random](QString& out, qsizetype start) {
            const QStringView line = QStringView(out).mid(start);
            const bool pageBreak =
                random && line.startsWith(QLatin1Char('+')) && MarkerRows::IsPageBreak(line.toString());
            if (pageBreak ||
                std::all_of(line.begin(), line.end(), [](QChar c) { return c == QLatin1Char(' '); }))
                out.truncate(start);
            if (!pageBreak)
                out += kCrLf;
        };
        auto endLine = [&text, &endLineIn](qsizetype start) { endLineIn(text, start); };
        for (int r = 2; r < g.Rows(); ++r) {
            lCurRow = r;
            ClearInputFields();
            if (IsRowBlank(r))
                continue;
            checkRow(r, report, serious);
            const qsizetype start = text.size();
            appendOutputRow(r, text);
            endLine(start);
        }
        lists().Districts().setVnFMsgDone(false);

        // The header and the file's name are taken only now, after the row checks: the check of the first
        // surname may have set the page letter, which renames the batch (and saves it under its new name on
        // the way). The file is then written under the new name only, never again under the old one, which
        // the user may just have had deleted.
        // Only a path chosen in a file dialog (Save As) is taken whole; the batch's own name and any other
        // bare name is a batch file in the save folder, and one that could reach outside it is never written.
        if (!filename.isEmpty() && IsWholePath(filename))
            path = filename;
        else
            path = m_project.BatchPath(filename.isEmpty() ? m_project.BatchName() : filename);
        QStringList lines;
        m_project.BuildHeaderLines(lines);
        QString header;
        for (const QString& line : lines) {
            const qsizetype start = header.size();
            header += line;
            endLineIn(header, start);
        }
        text.prepend(header);

        for (const QString& problem : m_lineProblems)
            report += kCrLf + problem;
        if (!m_lineProblems.isEmpty())
            resultText = kLineNotSavedResult;

        // The whole file goes to a temporary file that replaces the old one only once it is complete, so a
        // failed save leaves the previous batch file as it was.
        const QByteArray bytes = clsTranslator::StringToBytes(m_translator->Translate(text, false));
        QString error;
        if (path.isEmpty())
            failure = {static_cast<int>(QFileDevice::OpenError), 11, kUnsafeNameResult};
        else if (!WriteWholeFile(path, bytes, error))
            failure = {static_cast<int>(QFileDevice::WriteError), 11, error};

        if (failure.step == 0) {
            ShowStatus().ShowMsg(QStringLiteral("Saved"), false, false, false, true);
            if (!m_copySave)
                Frm().Propose(path);
            m_project.SetRegistryValues();
            if (!m_copySave) {
                changeMonitor().DataSaved();
                Frm().Saved(hadChanges);
            }
        } else {
            // Said on the status bar even by a quiet save, which shows no report.
            ShowStatus().ShowMsg(kNotSavedResult, true, false, false, true);
            resultText = kNotSavedResult;
            report = QStringLiteral("xxError in SaveData, error=") + QString::number(failure.number) +
                     QStringLiteral(", Line=") + QString::number(failure.step) + kCrLf +
                     QStringLiteral(" (") + failure.description + QLatin1Char(')') + kCrLf +
                     QStringLiteral("If this error persists then try changing the SavePath.") + kCrLf +
                     QStringLiteral("bPath=") + path;
        }
    }

    const bool failed = failure.step != 0;
    lCurRow = rememberedRow;
    bSaveRunning = false;
    m_quietSave = false;
    iCurCol = rememberedCol;
    if (m_seqErrCnt > 0)
        m_project.setSequenceError(true);
    m_project.setInvalid(serious || !m_lineProblems.isEmpty() || failed);
    m_lastReport = report.mid(2);

    const bool reportShown = !report.isEmpty() && bMessages;
    if (reportShown)
        Frm().ShowSaveResults(resultText, m_lastReport);
    GiveFocusBack();
    const bool boxColumn =
        rememberedCol > 0 && (rememberedCol == colForename || rememberedCol == colDistrict);
    if (reportShown && m_project.DropDownPick() && boxColumn) {
        lists().frmPickList().setVisible(false);
        Frm().FocusSaveResultsButton();
    }
    return !failed;
}

bool Transcription::SaveCopy(bool bMessages, const QString& filename)
{
    m_copySave = true;
    const bool saved = SaveData(bMessages, -10, filename);
    m_copySave = false;
    return saved;
}
