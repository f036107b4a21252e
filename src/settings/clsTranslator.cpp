#include "clsTranslator.h"

#include "AppServices.h"
#include "CommonRoutines.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <utility>

namespace {

constexpr char16_t Replacement = 0xFFFD;
constexpr uchar UnknownByte = '?';

// A failure of the platform's conversion: its error number and text.
struct ConversionError
{
    int number = 0;
    QString description;
};

ConversionError errnoError(const char* what)
{
    const int e = errno;
    return {e, QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(e))};
}

// Owns one iconv descriptor.
class Iconv
{
public:
    Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (ok())
            iconv_close(m_cd);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_cd; }
    void reset() { iconv(m_cd, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t m_cd;
};

// A single-byte character set as two tables: byte to character and character to byte.
struct SingleByteTable
{
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, uchar> fromUnicode;
    bool ok = false;
    // Every printable ASCII character (blank to tilde) is its own byte, both ways.
    bool keepsAscii = false;
    ConversionError error;

    void checkAscii()
    {
        keepsAscii = ok;
        for (char16_t c = 0x20; c < 0x7F && keepsAscii; ++c)
            keepsAscii = toUnicode[c] == c && fromUnicode.value(c, 0) == c;
    }

    void addEncodeAlias(char16_t c, uchar b) { fromUnicode.insert(c, b); }
};

// A correction of the platform's table: the byte and the character it must stand for.
struct Correction
{
    uchar byte;
    char16_t character;
};

// Windows-1252 leaves five bytes unassigned; mapping them to the C1 controls of the same value lets every
// byte of a file round-trip through text.
constexpr Correction Cp1252Corrections[] = {
    {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},
};

// glibc's MACINTOSH table differs from Windows code page 10000 (Mac OS Roman) in three places: the Ohm sign
// at 0xBD, the increment sign at 0xC6 and the Apple logo (private use U+F8FF) at 0xF0.
constexpr Correction MacCorrections[] = {
    {0xBD, 0x2126},
    {0xC6, 0x2206},
    {0xF0, 0xF8FF},
};
// Characters that look the same and are written as the same byte.
constexpr Correction MacEncodeAliases[] = {
    {0xBD, 0x03A9}, // Greek capital omega
    {0xC6, 0x0394}, // Greek capital delta
};

template <size_t N>
SingleByteTable buildTable(const char* iconvName, const Correction (&corrections)[N],
                           const Correction* aliases = nullptr, size_t aliasCount = 0)
{
    SingleByteTable table;
    Iconv cd("UTF-16LE", iconvName);
    if (!cd.ok()) {
        table.error = errnoError(iconvName);
        return table;
    }
    for (int b = 0; b < 256; ++b) {
        cd.reset();
        char in = static_cast<char>(b);
        char out[8];
        char* inPtr = &in;
        char* outPtr = out;
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        const size_t r = iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft);
        const size_t produced = sizeof out - outLeft;
        if (r == static_cast<size_t>(-1) || produced != 2)
            table.toUnicode[b] = Replacement;
        else
            table.toUnicode[b] = static_cast<char16_t>(uchar(out[0]) | (uchar(out[1]) << 8));
    }
    for (const Correction& c : corrections)
        table.toUnicode[c.byte] = c.character;
    for (int b = 255; b >= 0; --b) {
        if (table.toUnicode[b] != Replacement)
            table.fromUnicode.insert(table.toUnicode[b], static_cast<uchar>(b));
    }
    for (size_t i = 0; i < aliasCount; ++i)
        table.addEncodeAlias(aliases[i].character, aliases[i].byte);
    table.ok = true;
    table.checkAscii();
    return table;
}

constexpr Correction NoCorrections[] = {{0, 0}};

const SingleByteTable& systemTable()
{
    static const SingleByteTable t = [] {
        SingleByteTable table = buildTable("CP1252", Cp1252Corrections);
        if (!table.ok) {
            // Without the platform's table every byte still round-trips as its Latin-1 character.
            for (int b = 0; b < 256; ++b) {
                table.toUnicode[b] = static_cast<char16_t>(b);
                table.fromUnicode.insert(static_cast<char16_t>(b), static_cast<uchar>(b));
            }
            table.ok = true;
            table.checkAscii();
        }
        return table;
    }();
    return t;
}

const SingleByteTable& macTable()
{
    static const SingleByteTable t =
        buildTable("MACINTOSH", MacCorrections, MacEncodeAliases, std::size(MacEncodeAliases));
    return t;
}

const SingleByteTable& cp437Table()
{
    static const SingleByteTable t = buildTable("IBM437", NoCorrections);
    return t;
}

const SingleByteTable& cp850Table()
{
    static const SingleByteTable t = buildTable("IBM850", NoCorrections);
    return t;
}

enum class CodePage { None, Utf8, Mac, Cp437, Cp850 };

// The character set of a name already in its lower-case form.
CodePage codePageOf(const QString& name)
{
    if (name == clsTranslator::ConstantUtf)
        return CodePage::Utf8;
    if (name == clsTranslator::ConstantMac)
        return CodePage::Mac;
    if (name == clsTranslator::Constant437)
        return CodePage::Cp437;
    if (name == clsTranslator::Constant850)
        return CodePage::Cp850;
    return CodePage::None;
}

const SingleByteTable& tableOf(CodePage cp)
{
    switch (cp) {
    case CodePage::Mac:
        return macTable();
    case CodePage::Cp437:
        return cp437Table();
    case CodePage::Cp850:
        return cp850Table();
    default:
        return systemTable();
    }
}

// A line of printable ASCII only comes out of a conversion to or from the set exactly as it went in (most
// lines of a batch are such lines).
bool keepsAsIs(const QString& line, CodePage cp)
{
    const bool asciiSame = cp == CodePage::Utf8 || tableOf(cp).keepsAscii;
    if (!asciiSame || !systemTable().keepsAscii)
        return false;
    return std::all_of(line.cbegin(), line.cend(),
                       [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

// Runs iconv over the whole input. An invalid or incomplete sequence is handed to onInvalid, which appends
// its replacement to the output and says how many input bytes to skip.
template <typename OnInvalid>
bool runIconv(const char* to, const char* from, const char* data, size_t size, QByteArray& out,
              ConversionError& error, OnInvalid onInvalid)
{
    thread_local std::unique_ptr<Iconv> cache[2];
    thread_local std::pair<QByteArray, QByteArray> names[2];
    const int slot = std::strcmp(to, "UTF-8") == 0 ? 0 : 1;
    if (!cache[slot] || names[slot].first != to || names[slot].second != from) {
        cache[slot] = std::make_unique<Iconv>(to, from);
        names[slot] = {to, from};
    }
    Iconv& cd = *cache[slot];
    if (!cd.ok()) {
        error = errnoError(from);
        cache[slot].reset();
        return false;
    }
    cd.reset();
    out.clear();
    out.reserve(static_cast<qsizetype>(size * 2 + 16));
    char* inPtr = const_cast<char*>(data);
    size_t inLeft = size;
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - outLeft));
        if (r != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        if (errno == EILSEQ || errno == EINVAL) {
            const size_t skip = std::min(inLeft, onInvalid(inPtr, inLeft, out));
            inPtr += skip;
            inLeft -= skip;
            cd.reset();
            continue;
        }
        error = errnoError("iconv");
        return false;
    }
    return true;
}

QString fromUtf16LE(const QByteArray& bytes)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(text.data());
    const uchar* src = reinterpret_cast<const uchar*>(bytes.constData());
    for (qsizetype i = 0; i < text.size(); ++i)
        dst[i] = static_cast<char16_t>(src[2 * i] | (src[2 * i + 1] << 8));
    return text;
}

QByteArray toUtf16LE(const QString& text)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    uchar* dst = reinterpret_cast<uchar*>(bytes.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        dst[2 * i] = static_cast<uchar>(u & 0xFF);
        dst[2 * i + 1] = static_cast<uchar>(u >> 8);
    }
    return bytes;
}

// Whether Qt's own conversion gives what iconv gives: valid UTF-8 without noncharacters (which the two may
// treat differently), the common case; anything else goes through iconv and its replacements.
bool qtDecodesAlike(const QByteArray& bytes, QString& text)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return false;
    for (const QChar c : decoded)
        if (c.isNonCharacter())
            return false;
    text = std::move(decoded);
    return true;
}

bool decodeUtf8(const QByteArray& bytes, QString& text, ConversionError& error)
{
    if (qtDecodesAlike(bytes, text))
        return true;
    QByteArray utf16;
    const bool ok = runIconv("UTF-16LE", "UTF-8", bytes.constData(), static_cast<size_t>(bytes.size()), utf16,
                             error, [](const char*, size_t, QByteArray& out) {
                                 // One replacement character for each byte that starts no valid sequence.
                                 out.append(char(0xFD));
                                 out.append(char(0xFF));
                                 return size_t(1);
                             });
    if (!ok)
        return false;
    text = fromUtf16LE(utf16);
    return true;
}

bool encodeUtf8(const QString& text, QByteArray& bytes, ConversionError& error)
{
    // Text without surrogates (so without a lone one to replace) converts the same through Qt.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSurrogate(); })) {
        bytes = text.toUtf8();
        return true;
    }
    const QByteArray utf16 = toUtf16LE(text);
    return runIconv("UTF-8", "UTF-16LE", utf16.constData(), static_cast<size_t>(utf16.size()), bytes, error,
                    [](const char*, size_t left, QByteArray& out) {
                        // A lone surrogate is written as the replacement character.
                        out.append("\xEF\xBF\xBD");
                        return left >= 2 ? size_t(2) : left;
                    });
}

bool decodeSingle(const SingleByteTable& table, const QByteArray& bytes, QString& text,
                  ConversionError& error)
{
    if (!table.ok) {
        error = table.error;
        return false;
    }
    text.resize(bytes.size());
    char16_t* dst = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = table.toUnicode[static_cast<uchar>(bytes.at(i))];
    return true;
}

bool encodeSingle(const SingleByteTable& table, const QString& text, QByteArray& bytes,
                  ConversionError& error)
{
    if (!table.ok) {
        error = table.error;
        return false;
    }
    bytes.resize(text.size());
    char* dst = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // ASCII maps to itself in every set here; only the rest needs the table.
        if (c < 0x80) {
            dst[i] = static_cast<char>(c);
            continue;
        }
        const auto it = table.fromUnicode.constFind(c);
        dst[i] = static_cast<char>(it == table.fromUnicode.cend() ? UnknownByte : it.value());
    }
    return true;
}

bool decode(CodePage cp, const QByteArray& bytes, QString& text, ConversionError& error)
{
    if (cp == CodePage::Utf8)
        return decodeUtf8(bytes, text, error);
    return decodeSingle(tableOf(cp), bytes, text, error);
}

bool encode(CodePage cp, const QString& text, QByteArray& bytes, ConversionError& error)
{
    if (cp == CodePage::Utf8)
        return encodeUtf8(text, bytes, error);
    return encodeSingle(tableOf(cp), text, bytes, error);
}

void reportCPBytesFromString(const ConversionError& e, int step)
{
    AppMsgBox(QStringLiteral("Error %1 (%2) in CPBytesFromString, Line %3")
                  .arg(e.number)
                  .arg(e.description)
                  .arg(step),
              0, AppTitle);
}

} // namespace

clsTranslator::clsTranslator(NameSource inputCodePage, NameSource saveAsCodePage)
    : m_input(std::move(inputCodePage)), m_saveAs(std::move(saveAsCodePage))
{}

void clsTranslator::setCodePages(NameSource inputCodePage, NameSource saveAsCodePage)
{
    m_input = std::move(inputCodePage);
    m_saveAs = std::move(saveAsCodePage);
}

QString clsTranslator::Translate(const QString& sLine, bool bLoading) const
{
    return Translate(sLine, bLoading, m_input ? m_input() : QString(), m_saveAs ? m_saveAs() : QString());
}

QString clsTranslator::Translate(const QString& sLine, bool bLoading, const QString& inputCodePage,
                                 const QString& saveAsCodePage)
{
    // A line of blanks only (checked without trimming a copy of every line read).
    if (std::all_of(sLine.cbegin(), sLine.cend(), [](QChar c) { return c == QLatin1Char(' '); }))
        return QString();

    int step = 55;
    ConversionError error;
    QString name = NormaliseCP(inputCodePage);
    // `name` is normalised already, so its validity is IsItValidCP's test without normalising it again.
    const auto valid = [](const QString& normalised) {
        return normalised.isEmpty() || normalised == ConstantRolvane ||
               codePageOf(normalised) != CodePage::None;
    };
    if (bLoading) {
        if (name.isEmpty())
            name = ConstantRolvane;
        step = 70;
        if (!valid(name))
            return sLine;
        const CodePage cp = codePageOf(name);
        if (cp == CodePage::None)
            return sLine;
        if (keepsAsIs(sLine, cp))
            return sLine;
        step = 80;
        const QByteArray bytes = StringToBytes(sLine);
        step = cp == CodePage::Utf8 ? 100 : cp == CodePage::Mac ? 140 : cp == CodePage::Cp437 ? 160 : 180;
        QString text;
        if (decode(cp, bytes, text, error))
            return text;
    } else {
        step = 240;
        QString saveName = NormaliseCP(saveAsCodePage);
        step = 250;
        if (saveName == ConstantOrig)
            saveName = name;
        step = 280;
        if (!valid(saveName))
            return sLine;
        const CodePage cp = codePageOf(saveName);
        if (cp == CodePage::None)
            return sLine;
        if (keepsAsIs(sLine, cp))
            return sLine;
        step = 300;
        QByteArray bytes;
        if (encode(cp, sLine, bytes, error))
            return BytesToString(bytes);
        // The line cannot be converted: say so, and write it as it stands rather than lose it.
        reportCPBytesFromString(error, 180);
        return sLine;
    }

    AppMsgBox(QStringLiteral("Error %1 (%2) in Translate, Line %3")
                  .arg(error.number)
                  .arg(error.description)
                  .arg(step),
              0, AppTitle);
    appServices().RaiseError(0, QString(), QString());
    appServices().EndProgram(0);
    return sLine;
}

QByteArray clsTranslator::CPBytesFromString(const QString& strInput, const QString& cpName)
{
    if (strInput.isEmpty())
        return QByteArray();
    if (!IsItValidCP(cpName))
        return toUtf16LE(strInput);
    const CodePage cp = codePageOf(cpName);
    if (cp == CodePage::None)
        return QByteArray();
    QByteArray bytes;
    ConversionError error;
    if (!encode(cp, strInput, bytes, error)) {
        reportCPBytesFromString(error, 180);
        return QByteArray();
    }
    return bytes;
}

QString clsTranslator::CPBytesToString(const QByteArray& abArray, const QString& sCP)
{
    const CodePage cp = codePageOf(NormaliseCP(sCP));
    if (abArray.isEmpty() || cp == CodePage::None)
        return QString();
    QString text;
    ConversionError error;
    if (!decode(cp, abArray, text, error))
        return QString();
    return text;
}

QString clsTranslator::BytesToString(const QByteArray& bytes)
{
    QString text;
    ConversionError error;
    decodeSingle(systemTable(), bytes, text, error);
    return text;
}

QByteArray clsTranslator::StringToBytes(const QString& text)
{
    QByteArray bytes;
    ConversionError error;
    encodeSingle(systemTable(), text, bytes, error);
    return bytes;
}

QString clsTranslator::NormaliseCP(const QString& name)
{
    return name.trimmed().toLower();
}

bool clsTranslator::IsItValidCP(const QString& aCPname)
{
    const QString name = NormaliseCP(aCPname);
    return name.isEmpty() || name == ConstantRolvane || codePageOf(name) != CodePage::None;
}
