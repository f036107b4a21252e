#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Converts batch-file lines between text and the file's character set, one line at a time.
//
// A line at the file boundary holds one character per byte of the file, in the system code page
// (Windows-1252 whose five unassigned bytes map to the C1 controls U+0081, U+008D, U+008F, U+0090 and
// U+009D, so every byte round-trips). On loading, Translate takes those characters back to their bytes and
// decodes them in the input character set; on saving it encodes the text in the save character set and
// gives back one system-code-page character per byte. Under "rolvane" nothing changes.
class clsTranslator
{
public:
    using NameSource = std::function<QString()>;

    // The character-set names (compared trimmed and in lower case).
    static inline const QString ConstantRolvane = QStringLiteral("rolvane");
    static inline const QString ConstantUtf = QStringLiteral("utf-8");
    static inline const QString ConstantMac = QStringLiteral("macintosh");
    static inline const QString Constant437 = QStringLiteral("cp437");
    static inline const QString Constant850 = QStringLiteral("cp850");
    static inline const QString ConstantOrig = QStringLiteral("original");

    // inputCodePage and saveAsCodePage give the current names (Project.InputCodePage and
    // Project.SaveAsCodePage); left empty they give the empty name, that is "rolvane".
    explicit clsTranslator(NameSource inputCodePage = {}, NameSource saveAsCodePage = {});
    void setCodePages(NameSource inputCodePage, NameSource saveAsCodePage);

    // Converts a line read from a file (bLoading) or about to be written. A line of blanks only gives the
    // empty text.
    QString Translate(const QString& sLine, bool bLoading) const;
    // The same with the two names given.
    static QString Translate(const QString& sLine, bool bLoading, const QString& inputCodePage,
                             const QString& saveAsCodePage);
    // The bytes of a text in a character set. A name IsItValidCP refuses gives the UTF-16LE code units;
    // "rolvane", the empty name or a name not already in lower-case form gives no bytes.
    static QByteArray CPBytesFromString(const QString& strInput, const QString& cpName);
    // The text of bytes in a character set ("utf-8", "macintosh", "cp437", "cp850"; any other name, or no
    // bytes, gives the empty text). Invalid input decodes to U+FFFD.
    static QString CPBytesToString(const QByteArray& abArray, const QString& sCP);

    // Each byte as its character of the system code page, and back ('?' for a character it lacks).
    static QString BytesToString(const QByteArray& bytes);
    static QByteArray StringToBytes(const QString& text);

    // The name trimmed and in lower case.
    static QString NormaliseCP(const QString& name);
    // True for "rolvane", the empty name, "utf-8", "macintosh", "cp437" and "cp850", in any case and with
    // blanks around; false for "original" and every other name.
    static bool IsItValidCP(const QString& aCPname);

private:
    NameSource m_input;
    NameSource m_saveAs;
};
