/*
 * Checks clsTranslator's conversions between file bytes and text. It covers the system code page,
 * the macintosh, cp437, cp850 and utf-8 sets, and the Translate entry point that loads or saves a
 * line by set name. A loaded line is modelled as one system-code-page character per byte, through
 * BytesToString. A saved result is turned back into bytes with StringToBytes, so expectations can
 * be written as raw file bytes. The tests also fix how names are matched, how blank lines and
 * malformed input are handled, and how a translator reads its set names from callables.
 */
#include "AppServices.h"
#include "ScriptedPrompter.h"
#include "TestRegistry.h"
#include "clsTranslator.h"

#include <QSet>
#include <QTest>

namespace {

// The upper halves of the single-byte sets as the files of other programs hold them.
const char16_t MacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, // 80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8, // 88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, // 90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, // 98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF, // A0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, // A8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, // B0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x2126, 0x00E6, 0x00F8, // B8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, // C0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, // C8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, // D0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, // D8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, // E0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, // E8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC, // F0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7, // F8
};

// These are the characters that the system code page test expects for bytes 0x80 to 0x9F. Every
// other byte is expected to give the character with the same value.
const char16_t Windows1252_80_9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98
};

QByteArray allBytes()
{
    // The index equals the byte value, so text.at(b) in the decoding tests is the character for
    // byte b.
    QByteArray bytes(256, '\0');
    for (int b = 0; b < 256; ++b)
        bytes[b] = static_cast<char>(b);
    return bytes;
}

// A line as the batch-file reader hands it over: one system-code-page character per byte.
QString fileLine(const QByteArray& bytes)
{
    // This is the inverse of fileBytes, so fileBytes(fileLine(x)) must give x for every byte.
    return clsTranslator::BytesToString(bytes);
}

using Samples = QList<QPair<int, int>>; // byte, character

QByteArray fileBytes(const QString& line)
{
    // The tests use this to state a saved line as the bytes it would put in a file.
    return clsTranslator::StringToBytes(line);
}

} // namespace

class TestClsTranslator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void systemCodePageRoundTripsEveryByte();
    void singleByteSetsBothWays_data();
    void singleByteSetsBothWays();
    void macRomanMatchesTable();
    void translateLoadAndSave_data();
    void translateLoadAndSave();
    void blankOnlyLinesBecomeEmpty_data();
    void blankOnlyLinesBecomeEmpty();
    void utf8Decoding_data();
    void utf8Decoding();
    void utf8EncodesEveryCharacter();
    void unknownCharactersBecomeQuestionMarks();
    void validNames_data();
    void validNames();
    void cpBytesFromStringNames();
    void cpBytesToStringNames();
    void namesComeFromSources();

private:
    std::unique_ptr<ScriptedPrompter> m_prompts;
    StandInAppServices m_services;
};

void TestClsTranslator::init()
{
    // A fresh prompter and fresh services for each test function keep answers and recorded errors
    // from carrying over.
    m_prompts = std::make_unique<ScriptedPrompter>();
    m_services = StandInAppServices();
    setAppServices(&m_services);
}

void TestClsTranslator::cleanup()
{
    // Each test here must run without showing a message or raising an error, so any prompt or
    // error fails the test in cleanup.
    QVERIFY(m_prompts->prompts().isEmpty());
    QVERIFY(m_services.raisedErrors.isEmpty());
    setAppServices(nullptr);
    m_prompts.reset();
}

void TestClsTranslator::systemCodePageRoundTripsEveryByte()
{
    // Each of the 256 bytes maps to exactly one character, so the string has one character per
    // byte.
    const QString text = clsTranslator::BytesToString(allBytes());
    QCOMPARE(text.size(), 256);
    for (int b = 0; b < 256; ++b) {
        // For example, byte 0x41 must give 'A', and byte 0x80 must give the first entry of
        // Windows1252_80_9F.
        const char16_t expected = b >= 0x80 && b < 0xA0 ? Windows1252_80_9F[b - 0x80] : char16_t(b);
        QCOMPARE(text.at(b).unicode(), expected);
    }
    // Every character produced above encodes back to its own byte, and an empty string gives an
    // empty array.
    QCOMPARE(clsTranslator::StringToBytes(text), allBytes());
    QCOMPARE(clsTranslator::StringToBytes(QString()), QByteArray());
}

void TestClsTranslator::singleByteSetsBothWays_data()
{
    QTest::addColumn<QString>("name");
    // Each sample pairs a byte with the character code it must decode to in that set.
    QTest::addColumn<Samples>("samples");

    QTest::newRow("macintosh")
        << "macintosh" << Samples{{0x41, 'A'}, {0x80, 0xC4}, {0x8E, 0xE9}, {0xA5, 0x2022}, {0xDB, 0x20AC}};
    QTest::newRow("cp437") << "cp437" << Samples{{0x41, 'A'},  {0x82, 0xE9},   {0x90, 0xC9}, {0x9E, 0x20A7},
                                                 {0xE1, 0xDF}, {0xC4, 0x2500}, {0xFF, 0xA0}};
    QTest::newRow("cp850") << "cp850" << Samples{{0x41, 'A'},   {0x82, 0xE9}, {0x90, 0xC9}, {0x9B, 0xF8},
                                                 {0xD5, 0x131}, {0xCF, 0xA4}, {0xFF, 0xA0}};
}

void TestClsTranslator::singleByteSetsBothWays()
{
    QFETCH(QString, name);
    QFETCH(Samples, samples);

    // Every byte decodes to its own character, and that character encodes back to the same byte.
    const QString text = clsTranslator::CPBytesToString(allBytes(), name);
    QCOMPARE(text.size(), 256);
    // 256 distinct characters means no two bytes share a character, which the round trip at the
    // end depends on.
    QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), 256);
    // The absence of U+FFFD proves that no byte in these sets is treated as undefined.
    QVERIFY(!text.contains(QChar(0xFFFD)));
    for (int b = 0; b < 0x80; ++b)
        QCOMPARE(text.at(b).unicode(), char16_t(b));
    for (const auto& s : samples)
        QCOMPARE(int(text.at(s.first).unicode()), s.second);
    QCOMPARE(clsTranslator::CPBytesFromString(text, name), allBytes());

    // The same through Translate, one byte per line, in a non-blank line.
    for (int b = 0; b < 256; ++b) {
        // The byte is wrapped in "x" and "y" because Translate empties a line that holds only
        // blanks, and byte 0x20 alone would be such a line.
        const QByteArray bytes = QByteArray("x") + char(b) + "y";
        // Loading takes the system-code-page image of the bytes and reinterprets those bytes in
        // the named set.
        const QString loaded = clsTranslator::Translate(fileLine(bytes), true, name, QString());
        QCOMPARE(loaded, QString("x") + text.at(b) + "y");
        // Saving with an empty input name and the set as the save name encodes back, and the
        // resulting image converts to the original three bytes.
        const QString saved = clsTranslator::Translate(loaded, false, QString(), name);
        QCOMPARE(fileBytes(saved), bytes);
    }
}

void TestClsTranslator::macRomanMatchesTable()
{
    // Only the upper half is compared because the loop in singleByteSetsBothWays already proves
    // that bytes below 0x80 map to themselves.
    const QString text = clsTranslator::CPBytesToString(allBytes(), "macintosh");
    for (int b = 0x80; b < 0x100; ++b)
        QCOMPARE(text.at(b).unicode(), MacRomanHigh[b - 0x80]);
    // Look-alike Greek letters are written as the Mac signs.
    QCOMPARE(clsTranslator::CPBytesFromString(QString(QChar(0x03A9)) + QChar(0x0394), "macintosh"),
             QByteArray("\xBD\xC6"));
}

void TestClsTranslator::translateLoadAndSave_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("save");
    // The result is compared as bytes because a saved line comes back as one system-code-page
    // character per encoded byte.
    QTest::addColumn<QByteArray>("resultBytes"); // the result as file bytes

    // In this row the result string holds two characters, one for each UTF-8 byte of É, so
    // StringToBytes gives C3 89.
    QTest::newRow("save É as utf-8") << "É" << false << ""
                                     << "utf-8" << QByteArray("\xC3\x89");
    QTest::newRow("load É from utf-8") << fileLine("\xC3\x89") << true << "utf-8"
                                       << "" << fileBytes("É");
    QTest::newRow("single letter saved as one byte") << "A" << false << ""
                                                     << "cp437" << QByteArray("A");
    QTest::newRow("blanks at the ends kept") << " a b " << false << ""
                                             << "utf-8" << QByteArray(" a b ");
    // The name rolvane means no conversion, so the euro sign and ü come back as they went in.
    QTest::newRow("rolvane save unchanged") << "Müller €" << false << ""
                                            << "rolvane" << fileBytes("Müller €");
    QTest::newRow("rolvane load unchanged") << fileLine("M\xFCller \x80") << true << "rolvane"
                                            << "" << QByteArray("M\xFCller \x80");
    // An empty input name behaves like rolvane, so the UTF-8 bytes are left undecoded.
    QTest::newRow("empty input name loads as rolvane") << fileLine("\xC3\x89") << true << ""
                                                       << "" << QByteArray("\xC3\x89");
    QTest::newRow("unknown input name loads unchanged") << fileLine("\xC3\x89") << true << "latin1"
                                                        << "" << QByteArray("\xC3\x89");
    // With save name original and an unknown input set, the line is saved unconverted.
    QTest::newRow("original with unknown input saves unchanged") << "Él" << false << "latin1"
                                                                 << "original" << fileBytes("Él");
    // With save name original, the line is encoded in the input set: cp850 gives É as byte 0x90,
    // which matches the cp850 sample {0x90, 0xC9}.
    QTest::newRow("original follows the input set") << "É" << false << "cp850"
                                                    << "original" << QByteArray("\x90");
    QTest::newRow("original with empty input saves unchanged") << "É" << false << ""
                                                               << "original" << fileBytes("É");
    // Translate trims names and ignores case, unlike CPBytesFromString, which compares names
    // exactly.
    QTest::newRow("names trimmed and any case") << "É" << false << ""
                                                << " UTF-8 " << QByteArray("\xC3\x89");
    QTest::newRow("cp850 save") << "Çé" << false << ""
                                << "cp850" << QByteArray("\x80\x82");
    QTest::newRow("macintosh save") << "Ω∆" << false << ""
                                    << "macintosh" << QByteArray("\xBD\xC6");
    QTest::newRow("unknown save name unchanged") << "É" << false << ""
                                                 << "latin1" << fileBytes("É");
}

void TestClsTranslator::translateLoadAndSave()
{
    QFETCH(QString, line);
    QFETCH(bool, loading);
    QFETCH(QString, input);
    QFETCH(QString, save);
    QFETCH(QByteArray, resultBytes);
    QCOMPARE(fileBytes(clsTranslator::Translate(line, loading, input, save)), resultBytes);
}

void TestClsTranslator::blankOnlyLinesBecomeEmpty_data()
{
    QTest::addColumn<QString>("name");
    // The list mixes valid names, rolvane, an empty name, original and an unknown name, so the
    // blank rule is shown to apply whatever the sets.
    for (const char* name : {"rolvane", "", "utf-8", "macintosh", "cp437", "cp850", "original", "latin1"})
        QTest::newRow(*name ? name : "empty name") << QString(name);
}

void TestClsTranslator::blankOnlyLinesBecomeEmpty()
{
    QFETCH(QString, name);
    // The null, one-space and five-space lines all give an empty string, whether loading or
    // saving.
    for (const QString& line : {QString(), QString(" "), QString("     ")}) {
        QCOMPARE(clsTranslator::Translate(line, true, name, QString()), QString());
        QCOMPARE(clsTranslator::Translate(line, false, name, name), QString());
        QCOMPARE(clsTranslator::Translate(line, false, QString(), name), QString());
    }
    // A tab is not a blank: the line is converted like any other.
    QCOMPARE(clsTranslator::Translate("\t", false, QString(), name), QString("\t"));
}

void TestClsTranslator::utf8Decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("plain") << QByteArray("Smith") << "Smith";
    QTest::newRow("two-byte") << QByteArray("Jos\xC3\xA9") << "José";
    QTest::newRow("three-byte euro") << QByteArray("\xE2\x82\xAC") << "€";
    QTest::newRow("four-byte") << QByteArray("a\xF0\x9F\x98\x80"
                                             "b")
                               << QString("a") + QString::fromUcs4(U"\U0001F600") + "b";
    QTest::newRow("invalid byte") << QByteArray("A\xFF"
                                                "B")
                                  << QString("A") + QChar(0xFFFD) + "B";
    QTest::newRow("lone continuation") << QByteArray("\x80x") << QString(QChar(0xFFFD)) + "x";
    QTest::newRow("Latin-1 é in a UTF-8 file")
        << QByteArray("Jos\xE9 Smith") << QString("Jos") + QChar(0xFFFD) + " Smith";
    QTest::newRow("truncated at end") << QByteArray("ab\xC3") << QString("ab") + QChar(0xFFFD);
    // The UTF-8 byte-order mark is decoded as U+FEFF and not dropped, so a line that begins with
    // it keeps that character.
    QTest::newRow("byte-order mark stays")
        << QByteArray("\xEF\xBB\xBF+INFO") << QString(QChar(0xFEFF)) + "+INFO";
    // Sequences that are not UTF-8 at all: one replacement character for each of their bytes.
    QTest::newRow("encoded surrogate") << QByteArray("a\xED\xA0\x80")
                                       << QString("a") + QString(3, QChar(0xFFFD));
    // The overlong form gives one U+FFFD per byte, so C0 AF yields two replacements before z.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAFz") << QString(2, QChar(0xFFFD)) + "z";
    // Decoding picks up again after an error, so the valid é before the bad byte is kept.
    QTest::newRow("valid, then invalid") << QByteArray("Jos\xC3\xA9 \xFF")
                                         << QString("José ") + QChar(0xFFFD);
}

void TestClsTranslator::utf8Decoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // The row must come out the same from a loaded line and from CPBytesToString on the raw bytes.
    QCOMPARE(clsTranslator::Translate(fileLine(bytes), true, "utf-8", QString()), text);
    QCOMPARE(clsTranslator::CPBytesToString(bytes, "utf-8"), text);
}

void TestClsTranslator::utf8EncodesEveryCharacter()
{
    QString all;
    // Starting at 1 skips the null character, and a step of 7 below the surrogate range samples
    // 7900 code units, the last being 0xD7FE.
    for (char16_t c = 1; c < 0xD800; c += 7)
        all += QChar(c);
    // Two characters above U+FFFF are added so that four-byte sequences and surrogate pairs are
    // covered.
    all += QString::fromUcs4(U"\U0001F600\U00010400");
    const QByteArray bytes = clsTranslator::CPBytesFromString(all, "utf-8");
    // Qt's own encoder is the reference for the expected bytes.
    QCOMPARE(bytes, all.toUtf8());
    QCOMPARE(clsTranslator::CPBytesToString(bytes, "utf-8"), all);
    // A lone surrogate cannot be written: it becomes the replacement character.
    const QString lone = QString("a") + QChar(0xD800) + "b";
    QCOMPARE(clsTranslator::CPBytesFromString(lone, "utf-8"), QByteArray("a\xEF\xBF\xBD"
                                                                         "b"));
}

void TestClsTranslator::unknownCharactersBecomeQuestionMarks()
{
    // Any character the target set lacks becomes a single '?', as the euro sign does in cp437.
    QCOMPARE(clsTranslator::CPBytesFromString("a€b", "cp437"), QByteArray("a?b"));
    // A character above U+FFFF is two UTF-16 code units, and each becomes its own '?'.
    QCOMPARE(clsTranslator::CPBytesFromString(QString::fromUcs4(U"\U0001F600"), "cp850"), QByteArray("??"));
    // The system code page has no Ł, so StringToBytes writes '?' for it.
    QCOMPARE(clsTranslator::StringToBytes(QString("Ł")), QByteArray("?"));
}

void TestClsTranslator::validNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    // IsItValidCP trims names and ignores case. Empty and blank names count as valid along with
    // rolvane.
    QTest::newRow("rolvane") << "rolvane" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("blanks") << "   " << true;
    QTest::newRow("utf-8 in capitals with blanks") << " UTF-8 " << true;
    QTest::newRow("macintosh") << "Macintosh" << true;
    QTest::newRow("cp437") << "cp437" << true;
    QTest::newRow("cp850") << "CP850" << true;
    // Translate accepts original as a save name, but IsItValidCP does not count it as a set.
    QTest::newRow("original") << "original" << false;
    QTest::newRow("latin1") << "latin1" << false;
    QTest::newRow("utf8 without hyphen") << "utf8" << false;
}

void TestClsTranslator::validNames()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(clsTranslator::IsItValidCP(name), valid);
}

void TestClsTranslator::cpBytesFromStringNames()
{
    // Empty input gives empty output even for a set that is otherwise converted.
    QCOMPARE(clsTranslator::CPBytesFromString(QString(), "utf-8"), QByteArray());
    // A name that is not valid gives the UTF-16 code units, low byte first.
    QCOMPARE(clsTranslator::CPBytesFromString("A€", "latin1"), QByteArray("A\0\xAC\x20", 4));
    // Valid names compare exactly here: rolvane and a name with capitals give nothing.
    QCOMPARE(clsTranslator::CPBytesFromString("A", "rolvane"), QByteArray());
    QCOMPARE(clsTranslator::CPBytesFromString("A", "UTF-8"), QByteArray());
    QCOMPARE(clsTranslator::CPBytesFromString("A", ""), QByteArray());
}

void TestClsTranslator::cpBytesToStringNames()
{
    // CPBytesToString gives an empty string for rolvane and for an unknown name, so callers cannot
    // tell these apart from empty input.
    QCOMPARE(clsTranslator::CPBytesToString(QByteArray(), "utf-8"), QString());
    QCOMPARE(clsTranslator::CPBytesToString("abc", "rolvane"), QString());
    QCOMPARE(clsTranslator::CPBytesToString("abc", "latin1"), QString());
    // Unlike CPBytesFromString, CPBytesToString trims the name and ignores case, so " CP437 " is
    // accepted.
    QCOMPARE(clsTranslator::CPBytesToString("abc", " CP437 "), QString("abc"));
}

void TestClsTranslator::namesComeFromSources()
{
    QString input = "rolvane";
    QString save = "utf-8";
    // The two callables are called on each Translate, so changing input and save below changes
    // later results without making a new translator.
    clsTranslator translator([&] { return input; }, [&] { return save; });
    QCOMPARE(fileBytes(translator.Translate("É", false)), QByteArray("\xC3\x89"));
    save = "original";
    input = "cp437";
    // Save name original with input cp437 encodes É as byte 0x90, which matches the cp437 sample
    // {0x90, 0xC9}.
    QCOMPARE(fileBytes(translator.Translate("É", false)), QByteArray("\x90"));
    // Loading byte 0x90 through the same input set gives É back.
    QCOMPARE(translator.Translate(fileLine("\x90"), true), QString("É"));

    // A translator built with no sources leaves lines unchanged in both directions, as rolvane
    // does.
    clsTranslator plain;
    QCOMPARE(plain.Translate(fileLine("\xC3\x89"), true), fileLine("\xC3\x89"));
    QCOMPARE(plain.Translate("É", false), QString("É"));
}

QUILLO_TEST_CLASS(TestClsTranslator)
#include "tst_clsTranslator.moc"
