#pragma once

#include <QByteArray>
#include <QString>

// The plain parts of reading the server's reply: finding its tagged blocks, its text, the reason code of a
// refusal, and whether a host name or a district-list version may be trusted.
namespace UploadReply {

// The organisation's domain; its hosts are this name and every name ending in "." + it.
inline const QString RolvaneDomain = QStringLiteral("rolvane.org.uk");
// Replies and pages are read up to this many bytes; a longer one is not a reply of ours.
constexpr qint64 MaxReplyBytes = 16 * 1024 * 1024;

// A block "<tag ...>" ... "</tag" of the reply.
struct TagBlock
{
    QString text;          // the content lines joined by CR LF
    int count = 0;         // the number of content lines
    bool found = false;    // the opening was found
    bool complete = false; // the closing was found too
};

// Finds the block: the opening "<" + the tag searched from the start, the closing "</" + the tag searched
// from the opening's position plus the tag's length, both in any letter case. The content is the lines
// strictly between the opening's line and the closing's line.
TagBlock GetTagBlock(const QString& reply, const QString& tag);

// The reply's text: UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString DecodeBody(const QByteArray& bytes);

// The host (lower case, without a trailing dot) is the organisation's domain or one of its sub-domains.
bool IsRolvaneHost(const QString& host);

// A district-list version the program takes: 1 to 32 letters, digits, ".", "-" and "_".
bool IsValidListVersion(const QString& version);

// The reason code of a refusal's second line ("REASON=" in any case): the text after it, trimmed of blanks,
// in upper case, without its last character. False when the line has nothing after "REASON=".
bool ReasonCode(const QString& line, QString& code);

} // namespace UploadReply
