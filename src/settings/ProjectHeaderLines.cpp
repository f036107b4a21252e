// The header lines at the top of every batch file (and of the crash-recovery copy): writing them from the
// header and reading them back into it.
#include "Project.h"

#include "Change_Monitor.h"
#include "Clock.h"
#include "CommonRoutines.h"
#include "ProjectConversions.h"
#include "Prompter.h"
#include "clsEvents.h"
#include "clsTranslator.h"

#include <QIODevice>
#include <algorithm>

using namespace ProjectConversions;

namespace {

// Separator for every field of the lines written here, the credit text included.
const QString kComma = QStringLiteral(",");

// Maps the event type 1 to 3 to the word the +INFO line carries; ParseHeaderLine maps the word
// back. Any other type gives an empty field, which reads back as Marriages with a warning.
QString eventWord(int eventType)
{
    switch (eventType) {
    case 1:
        return QStringLiteral("BIRTHS");
    case 2:
        return QStringLiteral("DEATHS");
    case 3:
        return QStringLiteral("MARRIAGES");
    default:
        return QString();
    }
}

// Quarter 1 to 4 as "Mar" to "Dec"; 0 (years without quarters) or any other value gives an empty
// field.
QString quarterWord(int quarter)
{
    static const char* const words[] = {"Mar", "Jun", "Sep", "Dec"};
    return quarter >= 1 && quarter <= 4 ? QString::fromLatin1(words[quarter - 1]) : QString();
}

// Format 1 to 4 as its header word; the reader compares upper-cased, so "9z" is matched as "9Z".
QString formatWord(int format)
{
    static const char* const words[] = {"9z", "99", "XX", "999"};
    return format >= 1 && format <= 4 ? QString::fromLatin1(words[format - 1]) : QString();
}

// An index past the end gives an empty field, so a short line reads its missing fields as empty
// instead of going out of range.
QString field(const QStringList& parts, int i)
{
    return i < parts.size() ? parts[i] : QString();
}

void critical(const QString& text)
{
    AppMsgBox(text, Prompter::Critical, AppTitle);
}

} // namespace

QString Project::VersionText()
{
    return QStringLiteral("%1.%2.%3")
        .arg(QUILLO_VERSION_MAJOR)
        .arg(QUILLO_VERSION_MINOR)
        .arg(QUILLO_VERSION_PATCH);
}

// One field in its written form, with no separator in front.
QString Project::ReQuote(const QString& sString)
{
    QString t;
    AppendReQuoted(t, sString);
    return t;
}

// Trims the field, drops one double quote at each end, wraps the rest in double quotes only if it
// holds a comma, and turns inner double quotes into single ones. Example: ` "a,b" ` becomes `a,b`,
// then `"a,b"`; `say "hi"` becomes `say 'hi'`.
void Project::AppendReQuoted(QString& out, QStringView field, QChar separator)
{
    QStringView t = field.trimmed();
    if (t.startsWith(QLatin1Char('"')))
        t = t.mid(1);
    if (t.endsWith(QLatin1Char('"')))
        t.chop(1);
    const bool wrap = std::any_of(t.begin(), t.end(), [](QChar c) { return c == QLatin1Char(','); });
    // Written straight into the line's buffer: a line is built from many short fields.
    const qsizetype at = out.size();
    // Exact size: the separator (0 or 1), two quotes when wrapping, and the text, which is copied
    // one character for one. Example: `a,b` with separator ',' adds 1 + 2 + 3 = 6 characters,
    // `,"a,b"`.
    out.resize(at + (separator.isNull() ? 0 : 1) + (wrap ? 2 : 0) + t.size());
    // The write pointer starts at the old end of the text, just after what was already there.
    char16_t* to = reinterpret_cast<char16_t*>(out.data()) + at;
    if (!separator.isNull())
        *to++ = separator.unicode();
    if (wrap)
        *to++ = u'"';
    for (const QChar c : t)
        *to++ = c == QLatin1Char('"') ? u'\'' : c.unicode();
    if (wrap)
        *to++ = u'"';
}

QString Project::BuildProjLine(int iLine) const
{
    QStringList f;
    switch (iLine) {
    case 1: {
        // Fields: tag, email, the fixed word "Password", the file order, the event word, then an
        // optional sixth field (index 5) with the code page, which SniffInfoCodePage reads before
        // any translation.
        f << QStringLiteral("+INFO") << ReQuote(m_email) << QStringLiteral("Password")
          << (m_RandomFile ? QStringLiteral("RANDOM") : QStringLiteral("SEQUENCED")) << eventWord(m_KVXType);
        // While saving work the input code page is written as it is. Otherwise the save-as code
        // page is written, and ConstantOrig there means the input one.
        if (m_SavingWork) {
            f << InputCodePage();
        } else {
            QString cp = SaveAsCodePage();
            if (cp == ConstantOrig)
                cp = InputCodePage();
            // An empty name stands for the organisation's own set, which the line leaves out.
            if (!cp.isEmpty() && cp != ConstantRolvane)
                f << cp;
        }
        break;
    }
    case 2:
        // Twelve fields. The letter stands at index 9 and the batch number at 10, the layout
        // ParseHeaderLine reads from lines of 11 or more fields.
        f << QStringLiteral("#") << formatWord(m_ivnf) << ReQuote(m_Transcriber) << ReQuote(m_Syndicate)
          << m_BatchName << HeaderDate(m_BatchStarted.date())
          << (m_SurnameCase == QLatin1String("U") ? QStringLiteral("Y") : QStringLiteral("N"))
          << (m_AutoTab ? QStringLiteral("Y") : QStringLiteral("N")) << QStringLiteral("N") << m_PageLetter
          << QString::number(m_Batchnumber) << VersionText();
        break;
    case 3:
        f << QStringLiteral("#") << ReQuote(m_CommentLine);
        break;
    case 4: {
        const QString today = HeaderDate(appClock().today());
        // Scan sources: tag, year, quarter, reference, today (5 fields). Others: tag, year,
        // quarter, an empty field, batch number, reference, today (7 fields). The reader takes
        // today's date as the last-change date.
        if (m_SourceType == 3) {
            f << QStringLiteral("+S") << QString::number(m_iYear) << quarterWord(m_Qtr)
              << ReQuote(m_SourceRef) << today;
        } else {
            f << (m_SourceType == 2 ? QStringLiteral("+M") : QStringLiteral("+F")) << QString::number(m_iYear)
              << quarterWord(m_Qtr) << QString() << QString::number(m_Batchnumber) << ReQuote(m_SourceRef)
              << today;
        }
        break;
    }
    case 5: {
        // When all three parts are empty after trimming, the text is just ",," and no credit line
        // is written.
        const QString credit = ReQuote(m_CreditName.trimmed()) + kComma + m_CreditEmail.trimmed() + kComma +
                               ReQuote(m_CreditType.trimmed());
        if (credit == QLatin1String(",,"))
            return QString();
        return QStringLiteral("+CREDIT,") + credit;
    }
    case 6:
        f << QStringLiteral("+PAGE") << Page();
        break;
    default:
        return QString();
    }
    return f.join(kComma);
}

int Project::BuildHeaderLines(QStringList& sLines)
{
    sLines.clear();
    for (int i = 1; i <= 4; ++i)
        sLines << BuildProjLine(i);
    const QString credit = BuildProjLine(5);
    if (!credit.isEmpty())
        sLines << credit;
    sLines << BuildProjLine(6);
    for (int i = 1; i <= 5; ++i)
        HeadLineSet(i);
    return int(sLines.size());
}

namespace {

// Takes the bytes of one line from data[0, size): line ends (CR, LF) before any text are passed over, other
// control bytes dropped, and the line end after text ends the line. Returns the number of bytes used, that
// line end included; `ended` tells whether it was reached (else the line goes on in the bytes that follow).
qsizetype takeLine(const char* data, qsizetype size, QByteArray& line, bool& ended)
{
    // Example: for the bytes CR LF "AB" CR LF "C", the first call passes over CR and LF, takes
    // "AB", and returns 5 with `ended` true. The next call passes over the LF, takes "C", and
    // returns the rest with `ended` false.
    ended = false;
    qsizetype i = 0;
    while (i < size) {
        const auto b = static_cast<unsigned char>(data[i]);
        if (b == 13 || b == 10) {
            ++i;
            if (!line.isEmpty()) {
                ended = true;
                return i;
            }
            continue;
        }
        // Tabs, NULs and other control bytes vanish. Bytes of 128 and up are kept, so multibyte
        // encodings pass through whole.
        if (b < 32) {
            ++i;
            continue;
        }
        // Copies a whole run of printable bytes at once rather than byte by byte.
        qsizetype end = i + 1;
        while (end < size && static_cast<unsigned char>(data[end]) >= 32)
            ++end;
        line.append(data + i, end - i);
        i = end;
    }
    // No line end in these bytes: the caller passes the following bytes with the same `line` to go
    // on.
    return size;
}

} // namespace

QString Project::ByteGetInFile(QIODevice& file)
{
    // Looks ahead a block at a time and consumes only the line's bytes, so that the file stands exactly at
    // the next line afterwards (the header reader may seek back to a line's start).
    QByteArray bytes;
    char block[1024];
    for (;;) {
        // peek does not consume; skip then moves past only the bytes takeLine used. A line longer
        // than the block builds up over several rounds.
        const qint64 available = file.peek(block, sizeof block);
        // End of file or a read error: whatever was gathered is returned, possibly nothing.
        if (available <= 0)
            break;
        bool ended = false;
        const qsizetype used = takeLine(block, available, bytes, ended);
        file.skip(used);
        if (ended)
            break;
    }
    return clsTranslator::BytesToString(bytes);
}

QStringList Project::RestOfFileLines(QIODevice& file)
{
    const QByteArray all = file.readAll();
    QStringList lines;
    // Only an estimate: blank lines are skipped, and CR-only line ends are not counted.
    lines.reserve(all.count('\n') + 1);
    qsizetype at = 0;
    while (at < all.size()) {
        QByteArray bytes;
        bool ended = false;
        at += takeLine(all.constData() + at, all.size() - at, bytes, ended);
        // takeLine passes over blank lines, so empty bytes mean only line ends or control bytes
        // were left.
        if (bytes.isEmpty())
            break;
        const QString line = clsTranslator::BytesToString(bytes);
        // A line whose conversion gives no text also ends the list.
        if (line.isEmpty())
            break;
        lines.append(line);
    }
    return lines;
}

void Project::SniffInfoCodePage(const QString& sLine)
{
    // Reads the raw, untranslated line, because the translation of every line depends on the input
    // code page found here. Fewer than six fields means ConstantRolvane.
    const QStringList parts = SplitQuoted(sLine.trimmed(), QLatin1Char(','));
    if (parts.size() < 6) {
        setInputCodePage(ConstantRolvane);
        return;
    }
    const QString name = Unquote(parts[5]).toLower();
    setInputCodePage(name.isEmpty() ? ConstantRolvane : name);
}

QString Project::translateLoaded(const QString& line) const
{
    // A translator object takes precedence; without one, the text is converted from the input code
    // page to the save-as one.
    if (m_translator)
        return m_translator->Translate(line, true);
    return clsTranslator::Translate(line, true, InputCodePage(), SaveAsCodePage());
}

void Project::GetProjFromFile(QIODevice& file)
{
    // `counter` is the number of the header line expected next.
    m_RandomFile = false;
    int counter = 1;
    // Loading a file is not counted as an unsaved change.
    if (m_changeMonitor) {
        m_changeMonitor->DataSaved();
        m_changeMonitor->ClearChange();
    }
    auto refuse = [this, &file] {
        file.close();
        m_Invalid = true;
    };

    while (!file.atEnd()) {
        // Kept so that a data line read in the +PAGE line's place can be read again.
        const qint64 lineStart = file.pos();
        const QString raw = ByteGetInFile(file);
        // ByteGetInFile gives an empty text for blank input, including at the end of the file.
        if (raw.isEmpty())
            continue;
        if (counter == 1)
            SniffInfoCodePage(raw);
        const QString line = translateLoaded(raw);
        if (counter == 1 && !line.trimmed().toUpper().startsWith(QLatin1String("+INFO"))) {
            critical(QStringLiteral("That is not a valid file - The first line does not start with +INFO."));
            refuse();
            return;
        }
        bool credit = false;
        // Credit lines leave `counter` alone; a recognised line moves it on.
        const bool recognised = ParseHeaderLine(line, counter, credit);
        if (credit) {
            // A credit line may stand anywhere and takes no place.
        } else if (recognised) {
            ++counter;
        } else if (counter == 5) {
            const int answer =
                m_RandomFile
                    ? int(Prompter::Yes)
                    : AppMsgBox(QStringLiteral("This file has a missing +Page line but is described as "
                                               "Sequential, is it a Random file?"),
                                Prompter::YesNoCancel + Prompter::Question, AppTitle);
            if (answer != Prompter::Yes) {
                refuse();
                return;
            }
            // The line read in the +PAGE line's place is the first data line: read it again from there.
            m_RandomFile = true;
            file.seek(lineStart);
            m_Page = QStringLiteral("0");
            m_Invalid = false;
            resolveRefusedBatchName();
            // Returns before the completeness check below; the file stands at the first data line.
            return;
        } else {
            QString caption;
            {
                // Events stay off while the box is up; the guard turns them back on at the end of
                // the block.
                EventsOffGuard quiet(events());
                caption =
                    prompter().customBox(QStringLiteral("Unknown line in File - ") + line +
                                             QStringLiteral("\nClick Ok to ignore this line, or Cancel "
                                                            "to abort this load"),
                                         32515, AppTitle, {QStringLiteral("Ok"), QStringLiteral("Cancel")});
            }
            if (caption != QLatin1String("Ok")) {
                refuse();
                return;
            }
            ++counter;
        }
        // The +PAGE flag ends the header; the file then stands at the first data line.
        if (HeadLineGet(5))
            break;
    }
    resolveRefusedBatchName();
    // The load still succeeds; the message only warns about the missing details.
    if (!HeaderIsComplete()) {
        critical(QStringLiteral("That File has details missing from the Header section.\n"
                                "When the Data Lines have been read I will display the Header Screen\n"
                                "Please use that to enter the missing details."));
    }
    m_Invalid = false;
}

bool Project::ParseHeaderLine(const QString& sLine, int iHeaderLine, bool& bCredit)
{
    bCredit = false;
    // A credit line is known by its first seven characters in any case, at any place. It returns
    // false with bCredit set, so the caller neither counts it nor asks about it.
    if (sLine.left(7).toUpper() == QLatin1String("+CREDIT")) {
        const QStringList parts = SplitQuoted(sLine, QLatin1Char(','));
        m_CreditName = field(parts, 1).trimmed();
        m_CreditEmail = field(parts, 2).trimmed();
        m_CreditType = field(parts, 3).trimmed();
        bCredit = true;
        return false;
    }

    QString line = sLine.trimmed();
    if (iHeaderLine == 3 && line.startsWith(QLatin1Char('#')) &&
        (line.size() < 2 || line[1] != QLatin1Char(',')))
        line.insert(1, QLatin1Char(','));
    QStringList parts = SplitQuoted(line, QLatin1Char(','));
    // A line with no separator is never a header line.
    if (parts.size() <= 1)
        return false;
    const QString tag = parts[0].toUpper();

    if (tag == QLatin1String("+INFO")) {
        m_NoPageLetter = false;
        // A second +INFO line is not taken; it comes back as an unknown line.
        if (HeadLineGet(1))
            return false;
        HeadLineSet(1);
        m_email = parts[1];
        // Any word but RANDOM, in any case, means sequenced. The event words below must match
        // exactly, upper case.
        m_RandomFile = field(parts, 3).trimmed().toUpper() == QLatin1String("RANDOM");
        const QString event = field(parts, 4);
        if (event == QLatin1String("MARRIAGES")) {
            m_KVXType = 3;
        } else if (event == QLatin1String("BIRTHS")) {
            m_KVXType = 1;
        } else if (event == QLatin1String("DEATHS")) {
            m_KVXType = 2;
        } else {
            critical(QStringLiteral("Invalid Event Type in Project File - Marriages assumed"));
            m_KVXType = 3;
        }
        const QString cp = field(parts, 5).trimmed();
        // An unknown code page only warns; loading goes on with it.
        setInputCodePage(cp.isEmpty() ? ConstantRolvane : cp.toLower());
        if (!IsItValidCP(InputCodePage())) {
            AppMsgBox(QStringLiteral("This file specifies an unknown codepage (") + InputCodePage() +
                          QStringLiteral(")\nYou can continue but it may not display or upload properly."),
                      Prompter::Exclamation, AppTitle);
        }
        return true;
    }

    if (tag == QLatin1String("#") && parts.size() >= 6) {
        HeadLineSet(2);
        const QString format = parts[1].toUpper();
        if (format == QLatin1String("XX")) {
            m_ivnf = iVNFxx;
        } else if (format == QLatin1String("99")) {
            m_ivnf = iVNF99;
        } else if (format == QLatin1String("9Z")) {
            m_ivnf = iVNF9z;
        } else if (format == QLatin1String("999")) {
            m_ivnf = iVNF999;
        } else {
            critical(QStringLiteral("Invalid VFN in Project File - 9z assumed"));
            m_ivnf = iVNF9z;
        }
        m_Transcriber = parts[2];
        m_Syndicate = parts[3];
        // The name becomes a file name in the save folder: one that could reach outside it is refused and
        // built again from the header once the header has been read.
        if (IsSafeBatchName(parts[4])) {
            m_BatchName = parts[4];
            m_BatchNameRefused = false;
        } else {
            m_BatchNameRefused = true;
            m_BatchName = BuildBatchName();
        }
        // A date ReadDate cannot read becomes the present moment.
        const QDate started = ReadDate(parts[5]);
        m_BatchStarted = started.isValid() ? QDateTime(started, QTime(0, 0)) : appClock().now();
        int number = 0;
        QString letter;
        // Field counts decide the layout. With 9 or fewer there is no letter field, so the letter
        // comes from the batch name and the number is 0. With exactly 10, the letter is at 8 and
        // the number at 9. With 11 or more, at 9 and 10. A number outside 16 bits gives 0, and
        // "12.5" rounds to 12.
        if (parts.size() <= 9) {
            m_Batchnumber = 0;
            letter = PageLetterFromName(parts[4]);
        } else if (parts.size() == 10) {
            letter = parts[8].trimmed();
            m_Batchnumber = TolerantInteger(parts[9].trimmed(), -32768, 32767, number) ? number : 0;
        } else {
            letter = parts[9].trimmed();
            m_Batchnumber = TolerantInteger(parts[10].trimmed(), -32768, 32767, number) ? number : 0;
        }
        // One letter A to Z; anything else ("0", a lower-case letter, several characters) is no letter.
        if (!IsPageLetter(letter))
            letter.clear();
        m_PageLetter = letter;
        // An empty letter marks the batch as having none.
        if (letter.trimmed().isEmpty())
            m_NoPageLetter = true;
        return true;
    }

    if (tag == QLatin1String("#")) {
        HeadLineSet(3);
        // Only the field after the tag is kept.
        m_CommentLine = parts[1];
        return true;
    }

    if (tag == QLatin1String("+S") || tag == QLatin1String("+F") || tag == QLatin1String("+B") ||
        tag == QLatin1String("+M")) {
        // A source line with no comment line before it marks the comment as present and empty, so
        // the header does not count it missing.
        if (!HeadLineGet(3)) {
            HeadLineSet(3);
            m_CommentLine.clear();
        }
        HeadLineSet(4);
        if (tag == QLatin1String("+B"))
            return true;
        const bool scan = tag == QLatin1String("+S");
        // A short line is padded with empty fields after the warning, so the indexes below stay in
        // range; the padded fields then fail their checks and take the defaults.
        const int needed = scan ? 5 : 7;
        if (parts.size() < needed) {
            MissingFieldsWarning(sLine);
            while (parts.size() < needed)
                parts << QString();
        }
        m_SourceType = scan ? 3 : tag == QLatin1String("+F") ? 1 : 2;
        int year = 0;
        bool yearRead = false;
        // Scan lines take the number at the start ("1900x" gives 1900); others must be a whole
        // number text, rounded if it has a fraction.
        if (scan) {
            yearRead = TolerantInteger(parts[1], -32768, 32767, year);
        } else {
            double v = 0;
            yearRead = StrictNumber(parts[1], -32768, 32767, true, v);
            year = int(v);
        }
        // A year that cannot be read, or lies outside 1837 to 2999, becomes 1837.
        if (!yearRead || year < 1837 || year > 2999) {
            critical(QStringLiteral("Year out of range 1837-2999 in Project File - Changed to 1837"));
            year = 1837;
        }
        setiYear(year);
        // Quarters apply only before FirstYearNoQtrs; later years store 0, which the writer leaves
        // as an empty field.
        if (m_iYear < FirstYearNoQtrs) {
            const QString quarter = parts[2].toUpper();
            if (quarter == QLatin1String("MAR")) {
                m_Qtr = 1;
            } else if (quarter == QLatin1String("JUN")) {
                m_Qtr = 2;
            } else if (quarter == QLatin1String("SEP")) {
                m_Qtr = 3;
            } else if (quarter == QLatin1String("DEC")) {
                m_Qtr = 4;
            } else {
                critical(QStringLiteral("Invalid Quarter in Project File - March assumed"));
                m_Qtr = 1;
            }
        } else {
            m_Qtr = 0;
        }
        // Scan lines hold the reference and date at 3 and 4, others at 5 and 6. The batch number
        // written at 4 is not read back from here.
        m_SourceRef = scan ? parts[3] : parts[5];
        const QDate modified = ReadDate(scan ? parts[4] : parts[6]);
        if (modified.isValid()) {
            m_BatchModified = QDateTime(modified, QTime(0, 0));
        } else {
            critical(QStringLiteral("Invalid Last Change Date in Project File - Today assumed"));
            m_BatchModified = appClock().now();
        }
        return true;
    }

    if (tag == QLatin1String("+PAGE")) {
        HeadLineSet(5);
        setPage(parts[1]);
        // The page is part of a built batch name, so a refused name can be built only now.
        resolveRefusedBatchName();
        return true;
    }
    return false;
}

void Project::MissingFieldsWarning(const QString& sLine)
{
    AppMsgBox(sLine +
                  QStringLiteral("\n\nThis line has missing field(s), you need to check the header details\n"
                                 "Please do that with Edit Header once I've finished loading"),
              Prompter::Exclamation, QStringLiteral("Input Error"));
}

QString Project::PageLetterFromName(const QString& sName)
{
    // Example: "1900M1A0012.KVX" gives the base "1900M1A0012". "1900" is a number, the character
    // at position 5 is 'M', and the one at 7 is 'A', so the result is "A".
    const int dot = sName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot >= 0 ? sName.left(dot) : sName;
    if (base.size() <= 5)
        return QString();
    double ignored = 0;
    int eventPos = 0;
    int letterPos = 0;
    // Two name shapes: a four-character number first (event at position 5, letter at 7, counting
    // from 1), or else a two-character one (event at 3, letter at 5).
    if (StrictNumber(base.left(4), -1e300, 1e300, false, ignored)) {
        eventPos = 5;
        letterPos = 7;
    } else if (StrictNumber(base.left(2), -1e300, 1e300, false, ignored)) {
        eventPos = 3;
        letterPos = 5;
    } else {
        return QString();
    }
    const QString event = base.mid(eventPos - 1, 1).toUpper();
    if (event != QLatin1String("M") && event != QLatin1String("B") && event != QLatin1String("D"))
        return QString();
    const QString letter = base.mid(letterPos - 1, 1).toUpper();
    // Only A to Z after upper-casing, so a lower-case letter in the name counts too.
    if (letter.isEmpty() || letter[0] < QLatin1Char('A') || letter[0] > QLatin1Char('Z'))
        return QString();
    return letter;
}

void Project::HeadLineSet(int iEntry)
{
    // Entries 1 to 5; others are ignored, and slot 0 is unused.
    if (iEntry >= 1 && iEntry <= 5)
        m_HeadLineFlags[size_t(iEntry)] = true;
}

bool Project::HeadLineGet(int iEntry) const
{
    // Entries outside 1 to 5 read as absent.
    return iEntry >= 1 && iEntry <= 5 && m_HeadLineFlags[size_t(iEntry)];
}

void Project::ClearHeadLines()
{
    m_HeadLineFlags.fill(false);
}

int Project::HeadLineCount() const
{
    int n = 0;
    for (int i = 1; i <= 5; ++i)
        n += m_HeadLineFlags[size_t(i)] ? 1 : 0;
    return n;
}

int Project::HeaderLines() const
{
    const bool credit = !m_CreditName.trimmed().isEmpty() || !m_CreditEmail.trimmed().isEmpty() ||
                        !m_CreditType.trimmed().isEmpty();
    return credit ? 5 : 4;
}
