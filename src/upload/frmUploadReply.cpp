// Reading the server's reply to an upload or a district-list download: the outcome, the reason of a refusal,
// an upload link, a district list with its version, and the information, errors and warnings blocks.
#include "frmUpload.h"

#include "CommonRoutines.h"
#include "Project.h"
#include "Prompter.h"
#include "UploadReply.h"

#include <QStringList>

namespace {

// Every multi-line message built here joins its lines with this CR LF pair.
const QString kCrLf = QStringLiteral("\r\n");
// The start of most refusal messages.
const QString kFailurePrefix = QStringLiteral("Error in Upload.  Your file was NOT sent.  ");
// Searched for anywhere in the reply, ignoring case, before any other parsing; the same text also
// opens the failure message.
const QString kSystemErrorMarker = QStringLiteral("Rolvane System Error");

// How a plain refusal's message ends.
enum class Tail { ColonContact, Colon, CrLfContact };

// The refusals that only end the exchange: what the monitor shows and the message, P + text [+ errors] +
// tail.
struct PlainReason
{
    // Compared exactly, case included, with the code that ReasonCode takes from the REASON= line.
    const char* code;
    const char* monitor;
    const char* text;
    // When true, the text of the reply's errors block is appended right after text, before the
    // tail.
    bool withErrors;
    Tail tail;
};

// HandleReason searches this table in order before the other reasons, and a code found here always
// ends the exchange with SendFail and never resends. For example, PASSWORDFAILED gives
// kFailurePrefix + its text + " : ", with no contact text.
const PlainReason kPlainReasons[] = {
    {"MALFORMEDREQUEST", "Got Malformed Request", "Rolvane has reported a Malformed Request due to:-", true,
     Tail::ColonContact},
    {"SYSTEMERROR", "Got System Error", "Rolvane has reported a System Error:-", true, Tail::CrLfContact},
    {"USERNOTKNOWN", "Got Unknown User", "The UserID you specified is not known by Rolvane.", false,
     Tail::ColonContact},
    {"PASSWORDFAILED", "Got Incorrect Password", "The password you specified is incorrect for that UserID.",
     false, Tail::Colon},
    {"ACCOUNTSUSPENDED", "Got Account Suspended",
     "The SubmitterID you specified is suspended. Contact your Coordinator.", false, Tail::Colon},
    {"NEEDSCHALLENGE", "Got Needs Challenge", "The UserID you specified has not completed registration.",
     false, Tail::ColonContact},
    {"SYNTAXERROR", "Got Syntax Error", "Your file contains Syntax Error(s):-  ", true, Tail::Colon},
};

} // namespace

// The step names the check that failed: 3 when there is no <FILEUPLOAD, 5 when no '>' follows "
// key=", 8 when the reason line is missing or unreadable. The same number goes to the log, a
// message box and the failure message.
void frmUpload::ParseError(int step)
{
    // A reply that lacks a part the parser needs.
    const QString number = QString::number(step);
    LogLine(QStringLiteral("Error 5 in CheckforCompletedata Line ") + number);
    AppMsgBox(
        QStringLiteral("Error 5 (Invalid procedure call or argument) in procedure CheckforCompletedata, "
                       "Line=") +
            number,
        Prompter::OkOnly, AppTitle);
    SendFail(QStringLiteral("Error in CheckforCompleteData, Error 5 Line ") + number);
}

// Works on m_replyText. It checks for a system error, cuts the reply at <FILEUPLOAD, takes an
// upload link and a district list with its version, then branches on the first line (OK, FAILED or
// WARNINGS). Most paths end with SendOk or SendFail; a FAILED reason may instead set m_resend for
// another send.
void frmUpload::CheckforCompletedata(const QString& uploadName)
{
    LogLine(QStringLiteral("CheckforComplete ") + m_replyText.left(100));
    // A reply that arrives after the exchange has finished is ignored.
    if (m_finished)
        return;
    // Cleared first, so that only HandleReason can ask for another send from this reply.
    m_resend = false;

    if (m_replyText.contains(kSystemErrorMarker, Qt::CaseInsensitive)) {
        // The system-error message goes out only once while m_systemError stays set; a later reply
        // with the marker returns without a message.
        if (!m_systemError) {
            m_systemError = true;
            SendFail(kSystemErrorMarker + kCrLf + ContactText() + kCrLf +
                     QStringLiteral("Then wait an hour and try the upload again"));
        }
        return;
    }

    // Text before the first <FILEUPLOAD, found ignoring case, is dropped, so lines[0] is the
    // result line and lines[1] the reason line.
    const int start = int(m_replyText.indexOf(QStringLiteral("<FILEUPLOAD"), 0, Qt::CaseInsensitive));
    if (start < 0) {
        ParseError(3);
        return;
    }
    const QStringList lines = m_replyText.mid(start).split(QLatin1Char('\n'));

    // A new machine to send to.
    const UploadReply::TagBlock link = UploadReply::GetTagBlock(m_replyText, QStringLiteral("uploadlink"));
    // A complete uploadlink block goes to SwitchUploadLink, and parsing stops if that returns
    // false. A start tag with no end fails the exchange.
    if (link.count >= 1) {
        if (!SwitchUploadLink(link.text))
            return;
    } else if (link.found) {
        AddMonitorLine(QStringLiteral("Error: I found the start of a new Uploadlink but not the end") +
                       ContactText());
        SendFail(QStringLiteral("Upload Failed, incomplete Uploadlink"));
        return;
    }

    // A district list sent back, with its version.
    bool unfinishedList = false;
    // Searched case-sensitively from the <FILEUPLOAD position; the end tag is looked for after the
    // 7 characters of "<update".
    const int u = int(m_replyText.indexOf(QStringLiteral("<update "), start));
    const int e = u >= 0 ? int(m_replyText.indexOf(QStringLiteral("</update"), u + 7)) : -1;
    if (u >= 0 && e > u) {
        // The districts name must follow <update, and " key=" must follow it. The version is the
        // trimmed text from just past " key=" up to the next '>'. For example, with k = 40 and '>'
        // at 47, mid(45, 47-40-5) takes 2 characters.
        const int p = int(m_replyText.indexOf(UploadRequest::DistrictsName, u, Qt::CaseInsensitive));
        const int k = p >= 0 ? int(m_replyText.indexOf(QStringLiteral(" key="), p)) : -1;
        if (p >= 0 && k >= 0) {
            const int gt = int(m_replyText.indexOf(QLatin1Char('>'), k + 5));
            if (gt < 0) {
                ParseError(5);
                return;
            }
            const QString version = m_replyText.mid(k + 5, gt - k - 5).trimmed();
            // A version that IsValidListVersion refuses leaves the list, the version to send and
            // the request unchanged, and is only logged.
            if (UploadReply::IsValidListVersion(version)) {
                const UploadReply::TagBlock update =
                    UploadReply::GetTagBlock(m_replyText, QStringLiteral("update"));
                // Without a complete update block, the version held by the project is kept and the
                // list counts as unfinished.
                if (update.count > 0) {
                    m_versionToSend = version;
                    m_receivedList = update.text;
                    // A resend in this exchange announces the version just received.
                    m_request.RemoveField(QStringLiteral("data_version"));
                    // Removing the field before adding it keeps a single data_version field in the
                    // request.
                    m_request.AddField(QStringLiteral("data_version"), UploadRequest::DataVersion(version));
                } else {
                    m_versionToSend = m_project.DistrictVersion();
                    m_receivedList.clear();
                    unfinishedList = true;
                }
            } else {
                LogLine(QStringLiteral("District File version refused"));
            }
        }
    } else if (u >= 0) {
        // An <update with no </update after it marks the list unfinished. That fails a download,
        // but after an upload it only adds a warning.
        AddMonitorLine(QStringLiteral("Error: I've found an update without a /update terminator"));
        m_receivedList.clear();
        unfinishedList = true;
    }

    // Read before the result branch, so it is kept whatever the outcome.
    m_infoText = UploadReply::GetTagBlock(m_replyText, QStringLiteral("information")).text;

    // split always returns at least one item, so first() exists. Each result line must match the
    // whole string, ignoring case, so any trailing text makes the reply unrecognised.
    const QString& result = lines.first();
    if (result.compare(QLatin1String("<FILEUPLOAD RESULT=OK"), Qt::CaseInsensitive) == 0) {
        m_resend = false;
        AddMonitorLine(QStringLiteral("Got OK Reply"));
        if (m_download) {
            // On a download the unfinished list is the whole point of the exchange, so it fails;
            // on an upload the file was still accepted.
            if (unfinishedList)
                SendFail(
                    QStringLiteral("Error in download District File: I found the start of the new file") +
                    kCrLf + QStringLiteral("but no terminator.") + ContactText());
            else
                SendOk(QStringLiteral("Download Ended Ok ") + NowText());
        } else {
            QString message = QStringLiteral(" uploaded successfully");
            if (unfinishedList)
                message += kCrLf + QStringLiteral("Warning: I found the start of a new district file") +
                           kCrLf + QStringLiteral("but no terminator.") + ContactText();
            SendOk(message);
        }
        return;
    }

    // Read here because both the FAILED and the WARNINGS branches use them.
    const UploadReply::TagBlock errors = UploadReply::GetTagBlock(m_replyText, QStringLiteral("errors"));
    const UploadReply::TagBlock warnings = UploadReply::GetTagBlock(m_replyText, QStringLiteral("warnings"));
    if (result.compare(QLatin1String("<FILEUPLOAD RESULT=FAILED"), Qt::CaseInsensitive) == 0) {
        AddMonitorLine(QStringLiteral("Got FAILED Reply ") + NowText());
        // A FAILED reply must have a second line that holds the reason.
        if (lines.size() < 2) {
            ParseError(8);
            return;
        }
        const QString& reasonLine = lines.at(1);
        // A second line that does not start with REASON= fails with the prefix and the contact
        // text, but gives no reason.
        if (!reasonLine.startsWith(QLatin1String("REASON="), Qt::CaseInsensitive)) {
            SendFail(kFailurePrefix + QLatin1Char(' ') + ContactText());
            return;
        }
        QString code;
        // ParseError(8) also covers a REASON= line from which no code can be read.
        if (!UploadReply::ReasonCode(reasonLine, code)) {
            ParseError(8);
            return;
        }
        HandleReason(code, errors.text, errors.count, uploadName);
    } else if (result.compare(QLatin1String("<FILEUPLOAD RESULT=WARNINGS"), Qt::CaseInsensitive) == 0) {
        // A WARNINGS reply counts as success; its warnings text goes both to the monitor and into
        // the success message.
        AddMonitorLine(QStringLiteral("Got Warning Reply - Warnings were:-"));
        AddMonitorLine(warnings.text);
        SendOk(QStringLiteral(" Uploaded successfully.") + kCrLf +
               QStringLiteral(" However, Rolvane issued the following warning(s)...") + kCrLf +
               warnings.text);
    } else {
        // Any other first line, including an empty one, ends the exchange as unrecognised.
        AddMonitorLine(QStringLiteral("No recognised response"));
        SendFail(QStringLiteral("There was no recognised response from Rolvane.  ") + QStringLiteral(" : ") +
                 ContactText());
    }
}

// Table codes always fail. FILEEXISTS answered yes, FILEDOESNOTEXIST, and a WRONGDOMAIN that comes
// with a new link instead reset the file field and set m_resend for the next send. Every other
// outcome calls SendFail, except a FILEEXISTS question that outlasts the exchange.
void frmUpload::HandleReason(const QString& code, const QString& errors, int errorCount,
                             const QString& uploadName)
{
    for (const PlainReason& r : kPlainReasons) {
        if (code != QLatin1String(r.code))
            continue;
        AddMonitorLine(QLatin1String(r.monitor));
        // Layout: kFailurePrefix + text + [errors] + tail. For SYSTEMERROR the contact text
        // follows on a new CR LF line.
        QString message = kFailurePrefix + QLatin1String(r.text);
        if (r.withErrors)
            message += errors;
        switch (r.tail) {
        case Tail::ColonContact:
            message += QStringLiteral(" : ") + ContactText();
            break;
        case Tail::Colon:
            message += QStringLiteral(" : ");
            break;
        case Tail::CrLfContact:
            message += kCrLf + ContactText();
            break;
        }
        SendFail(message);
        return;
    }

    // Sends the file again under the field "file" (a new file) or "file_update" (replacing one).
    auto sendAgainAs = [this, &uploadName](const QString& field) {
        // Both file fields are removed first, so the earlier one does not stay beside the new one.
        m_request.RemoveField(QStringLiteral("file"));
        m_request.RemoveField(QStringLiteral("file_update"));
        // A download adds no file field, but m_resend is still set.
        if (!m_download)
            m_request.AddField(field, uploadName);
        m_resend = true;
    };

    if (code == QLatin1String("FILEEXISTS")) {
        SetUploadStatus(QStringLiteral("File Already Exists"));
        const int answer = AppMsgBox(
            QStringLiteral("There is already a file on Rolvane which you have uploaded with that name.") +
                kCrLf + QStringLiteral("Do you want to replace it with this one?"),
            Prompter::Question + Prompter::YesNo, QStringLiteral("Upload file exists"));
        // If the exchange finished while the question was open, the answer is dropped.
        if (m_finished)
            return;
        if (answer == Prompter::Yes) {
            AddMonitorLine(QStringLiteral("Yes to Replace Existing File"));
            sendAgainAs(QStringLiteral("file_update"));
        } else {
            AddMonitorLine(QStringLiteral("No to Replace File"));
            SendFail(QStringLiteral("File not uploaded as it already exists on Rolvane") +
                     QStringLiteral(" : "));
        }
    } else if (code == QLatin1String("FILEDOESNOTEXIST")) {
        AddMonitorLine(QStringLiteral("Got File DoesNOTExist Reply"));
        SetUploadStatus(QStringLiteral("Resending as new file"));
        sendAgainAs(QStringLiteral("file"));
    } else if (code == QLatin1String("WRONGDOMAIN")) {
        AddMonitorLine(QStringLiteral("Got Wrong Domain - Trying different machine"));
        // A resend happens only if a new upload link was taken. m_newLink is cleared on use, so
        // each link serves one WRONGDOMAIN.
        if (!m_newLink) {
            SendFail(kFailurePrefix +
                     QStringLiteral(
                         "The Rolvane machine address has changed but I haven't received a new address.") +
                     QStringLiteral(" : ") + ContactText());
            return;
        }
        ++m_linkChanges;
        m_newLink = false;
        // With MaxLinkChanges at 5, the sixth WRONGDOMAIN that follows a new link fails instead of
        // resending.
        if (m_linkChanges <= MaxLinkChanges) {
            sendAgainAs(QStringLiteral("file"));
        } else {
            AddMonitorLine(QStringLiteral("Too many Redirects"));
            SendFail(kFailurePrefix +
                     QStringLiteral(
                         "I've been redirected to a new machine more than the maximum number of items.") +
                     QStringLiteral(" : ") + ContactText());
        }
    } else if (code == QLatin1String("SERVICEUNAVAILABLE")) {
        AddMonitorLine(QStringLiteral("Service Unavailable - Rolvane is not accepting files"));
        // With no errors block the reader is told to try later; otherwise the server's explanation
        // follows on a new line.
        SendFail(kFailurePrefix + QStringLiteral("Rolvane is currently not accepting files.  ") +
                 (errorCount == 0
                      ? QStringLiteral("Please try again later.")
                      : QStringLiteral("The following explanation was received...") + kCrLf + errors) +
                 QStringLiteral(" : "));
    } else {
        // The unknown code is shown on the monitor only, not in the failure message.
        AddMonitorLine(QStringLiteral("Unknown Reason - ") + code);
        SendFail(kFailurePrefix + QStringLiteral("Rolvane has sent an Unknown Reply.") + kCrLf +
                 QStringLiteral(" : ") + ContactText());
    }
}
