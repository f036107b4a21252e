/*
 * Serves canned HTTP replies for fuzzing. parse splits the input into responses, and createRequest
 * records each requested URL and answers the nth request with the nth response, or with a refused
 * connection once the responses run out. Each reply holds its body in memory and reports its
 * signals through a zero-delay timer.
 */
#include "FakeNetwork.h"

#include <QTimer>

namespace {

class FakeReply : public QNetworkReply
{
public:
    FakeReply(const QNetworkRequest& request, QNetworkAccessManager::Operation op, const QByteArray* body,
              int status, const QByteArray& location, QObject* parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(op);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        if (body) {
            m_data = *body;
            setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
            if (!location.isEmpty())
                setRawHeader("Location", location);
            // The signals wait for the event loop so that the caller, which gets the reply only
            // after the constructor returns, has connected to them first.
            QTimer::singleShot(0, this, [this] {
                if (!m_data.isEmpty())
                    Q_EMIT readyRead();
                finish();
            });
        } else {
            QTimer::singleShot(0, this, [this] {
                setError(QNetworkReply::ConnectionRefusedError, QStringLiteral("Connection refused"));
                Q_EMIT errorOccurred(QNetworkReply::ConnectionRefusedError);
                finish();
            });
        }
    }

    void abort() override
    {
        // m_done makes finish run once, so abort after the end emits nothing more.
        if (m_done)
            return;
        m_data.clear();
        setError(QNetworkReply::OperationCanceledError, QStringLiteral("Operation canceled"));
        finish();
    }
    qint64 bytesAvailable() const override { return m_data.size() - m_at + QNetworkReply::bytesAvailable(); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Returning 0 before the end means "nothing yet"; -1 comes only once finished and drained.
        const qint64 n = qMin(maxSize, qint64(m_data.size()) - m_at);
        if (n <= 0)
            return m_done ? -1 : 0;
        memcpy(data, m_data.constData() + m_at, size_t(n));
        m_at += n;
        return n;
    }

private:
    void finish()
    {
        if (m_done)
            return;
        m_done = true;
        setFinished(true);
        Q_EMIT finished();
    }

    QByteArray m_data;
    qint64 m_at = 0;
    bool m_done = false;
};

} // namespace

QList<FakeNetwork::Response> FakeNetwork::parse(const QByteArray& input)
{
    QList<Response> out;
    qsizetype at = 0;
    static const QByteArray separator = "\n#--#\n";
    // With <= an empty input still yields one response (status 200, empty body), and a trailing
    // separator adds an empty last one.
    while (at <= input.size()) {
        qsizetype end = input.indexOf(separator, at);
        if (end < 0)
            end = input.size();
        const QByteArray piece = input.mid(at, end - at);
        Response r;
        const qsizetype lineEnd = piece.indexOf('\n');
        const QByteArray first = lineEnd < 0 ? piece : piece.left(lineEnd);
        r.body = lineEnd < 0 ? QByteArray() : piece.mid(lineEnd + 1);
        const qsizetype space = first.indexOf(' ');
        bool ok = false;
        // From "302 /next" the status is 302 and the location "/next"; from "hello" toInt fails,
        // so the status is 200 with no location.
        r.status = (space < 0 ? first : first.left(space)).trimmed().toInt(&ok);
        if (!ok)
            r.status = 200;
        if (space >= 0)
            r.location = first.mid(space + 1).trimmed();
        out << r;
        at = end + separator.size();
    }
    return out;
}

QNetworkReply* FakeNetwork::createRequest(Operation op, const QNetworkRequest& request, QIODevice*)
{
    requests << request.url();
    // Responses are matched by request order, not by URL.
    const qsizetype n = requests.size() - 1;
    const Response* r = n < responses.size() ? &responses[n] : nullptr;
    return new FakeReply(request, op, r ? &r->body : nullptr, r ? r->status : 0,
                         r ? r->location : QByteArray(), this);
}
