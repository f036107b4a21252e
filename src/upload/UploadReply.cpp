/*
 * Stateless parsers and checks for what the server sends back. Each works on its arguments alone,
 * so they may be called in any order.
 */
#include "UploadReply.h"

#include "CommonRoutines.h"
#include "clsTranslator.h"

#include <QStringDecoder>
#include <QStringList>

UploadReply::TagBlock UploadReply::GetTagBlock(const QString& reply, const QString& tag)
{
    TagBlock block;
    // The opening tag is searched for as "<" plus the tag, in any case; when no closing tag
    // follows, the block is found but not complete and has no text.
    const int open = int(reply.indexOf(QLatin1Char('<') + tag.toUpper(), 0, Qt::CaseInsensitive));
    if (open < 0)
        return block;
    block.found = true;
    const QString closing = QStringLiteral("</") + tag;
    const int close = int(reply.indexOf(closing, open + int(tag.size()), Qt::CaseInsensitive));
    if (close < 0)
        return block;
    block.complete = true;
    // The first and last lines, which hold the tags, are dropped: "<LIST>\nA\nB\n</LIST>" gives
    // the text "A\r\nB" and a count of 2.
    const QStringList pieces = reply.mid(open, close + int(closing.size()) - open).split(QLatin1Char('\n'));
    if (pieces.size() > 2) {
        const QStringList content = pieces.mid(1, pieces.size() - 2);
        block.text = content.join(QStringLiteral("\r\n"));
        block.count = int(content.size());
    }
    return block;
}

QString UploadReply::DecodeBody(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    // A body that is not valid UTF-8 is decoded through clsTranslator instead.
    if (!utf8.hasError())
        return text;
    return clsTranslator::BytesToString(bytes);
}

bool UploadReply::IsRolvaneHost(const QString& host)
{
    // After a trailing dot is dropped, the host must equal the domain or end in a dot plus the
    // domain, so a name merely ending in the same letters fails.
    QString h = host.trimmed().toLower();
    if (h.endsWith(QLatin1Char('.')))
        h.chop(1);
    return h == RolvaneDomain || h.endsWith(QLatin1Char('.') + RolvaneDomain);
}

bool UploadReply::IsValidListVersion(const QString& version)
{
    if (version.isEmpty() || version.size() > 32)
        return false;
    for (const QChar c : version) {
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                        (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                        (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
                        c == QLatin1Char('-') || c == QLatin1Char('_');
        if (!ok)
            return false;
    }
    return true;
}

bool UploadReply::ReasonCode(const QString& line, QString& code)
{
    static const QString marker = QStringLiteral("REASON=");
    // The first seven characters are skipped unread; the rest is trimmed and upper-cased.
    const QString rest = TrimBlanks(line.mid(marker.size())).toUpper();
    if (rest.isEmpty())
        return false;
    // The last character is dropped: "REASON= ab;" gives "AB".
    code = rest.left(rest.size() - 1);
    return true;
}
