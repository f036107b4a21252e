/*
 * Runs the proxy-style HTTPS test server. Each accepted socket gets a Connection holding its
 * unparsed bytes. onReadyRead first takes the CONNECT head and hands it to startTunnel, which
 * records the target, answers 200 and starts TLS with a certificate for that host. After that it
 * parses each complete request inside the tunnel and passes it to serve, which records it and
 * answers with the next scripted step.
 */
#include "TlsTestServer.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QSslSocket>
#include <QTest>

struct TlsTestServer::Connection
{
    QSslSocket* socket = nullptr;
    QByteArray buffer;
    // False until the CONNECT is answered; the first head on a connection is always read as a
    // CONNECT.
    bool tunnel = false;
    QString host;
    int port = 0;
};

TlsTestServer::Step TlsTestServer::answer(int status, const QByteArray& body, const QByteArray& location)
{
    Step s;
    s.status = status;
    s.body = body;
    s.location = location;
    return s;
}

TlsTestServer::Step TlsTestServer::stall()
{
    Step s;
    s.action = Step::Stall;
    return s;
}

TlsTestServer::Step TlsTestServer::close()
{
    Step s;
    s.action = Step::Close;
    return s;
}

TlsTestServer::Step TlsTestServer::garbage()
{
    Step s;
    s.action = Step::Garbage;
    return s;
}

QByteArray TlsTestServer::Request::header(const QByteArray& name) const
{
    // Names compare case-insensitively and the first match wins; an absent header gives an empty
    // array.
    for (const auto& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return QByteArray();
}

QStringList TlsTestServer::Request::partNames() const
{
    QStringList names;
    for (const Part& p : parts)
        names.append(p.name);
    return names;
}

QString TlsTestServer::Request::field(const QString& name) const
{
    return QString::fromUtf8(part(name).body);
}

bool TlsTestServer::Request::hasPart(const QString& name) const
{
    return partNames().contains(name);
}

TlsTestServer::Part TlsTestServer::Request::part(const QString& name) const
{
    for (const Part& p : parts) {
        if (p.name == name)
            return p;
    }
    // A default Part when no part has that name, so field() then gives an empty text.
    return Part();
}

TlsTestServer::TlsTestServer(QObject* parent) : QTcpServer(parent)
{
    // Port 0 lets the system choose a free port, read back later through serverPort().
    listen(QHostAddress::LocalHost, 0);
}

TlsTestServer::~TlsTestServer() = default;

QNetworkAccessManager* TlsTestServer::manager()
{
    // Made once on first call and owned by the server.
    if (!m_manager) {
        m_manager = new QNetworkAccessManager(this);
        m_manager->setProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), serverPort()));
    }
    return m_manager;
}

QSslConfiguration TlsTestServer::tls() const
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    // Only the main authority is added, so certificates from the stranger authority stay
    // untrusted.
    config.addCaCertificate(m_ca.certificate());
    return config;
}

void TlsTestServer::incomingConnection(qintptr socketDescriptor)
{
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    if (m_refuse) {
        // Dropped before any byte is read, so the client sees the connection close instead of a
        // CONNECT answer.
        socket->abort();
        socket->deleteLater();
        return;
    }
    auto* c = new Connection;
    c->socket = socket;
    connect(socket, &QSslSocket::readyRead, this, [this, c] { onReadyRead(c); });
    // The socket deletes itself on disconnect, and its destruction frees the Connection, so
    // neither outlives the other.
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QObject::destroyed, this, [c] { delete c; });
    // Handshake failures (the client refusing an untrusted certificate) are the client's to report.
    connect(socket, &QSslSocket::sslErrors, socket, [] {});
}

void TlsTestServer::onReadyRead(Connection* c)
{
    c->buffer += c->socket->readAll();
    // Loops because one read can hold several complete requests; it stops when a head or a body is
    // still incomplete.
    for (;;) {
        const int headEnd = int(c->buffer.indexOf("\r\n\r\n"));
        if (headEnd < 0)
            return;
        if (!c->tunnel) {
            const QByteArray head = c->buffer.left(headEnd);
            c->buffer.remove(0, headEnd + 4);
            startTunnel(c, head);
            return;
        }
        const QByteArray head = c->buffer.left(headEnd);
        const QList<QByteArray> lines = head.split('\n');
        Request request;
        request.host = c->host;
        request.port = c->port;
        const QList<QByteArray> first = lines.first().trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const int colon = int(line.indexOf(':'));
            // Lines without a colon, or starting with one, are skipped.
            if (colon > 0)
                request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        // A missing Content-Length reads as 0. Example: a 120-byte head with Content-Length 30
        // waits until 154 bytes are buffered.
        const int length = request.header("Content-Length").toInt();
        if (c->buffer.size() < headEnd + 4 + length)
            return; // the body is still on its way
        request.body = c->buffer.mid(headEnd + 4, length);
        c->buffer.remove(0, headEnd + 4 + length);
        // Any problem with the form is stored in formError for serve to report.
        if (request.method == "POST" || !request.body.isEmpty())
            MultipartForm::parse(request.header("Content-Type"), request.body, &request.parts,
                                 &request.formError);
        serve(c, request);
        // Close and Garbage steps disconnect, so no further request is read from this buffer.
        if (!c->socket || c->socket->state() != QAbstractSocket::ConnectedState)
            return;
    }
}

void TlsTestServer::startTunnel(Connection* c, const QByteArray& head)
{
    const QList<QByteArray> first = head.split('\n').first().trimmed().split(' ');
    if (first.value(0) != "CONNECT") {
        c->socket->write("HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\n\r\n");
        c->socket->disconnectFromHost();
        return;
    }
    const QByteArray target = first.value(1);
    connects.append(QString::fromUtf8(target));
    // The last colon splits the target, so "[::1]:443" gives host "[::1]", then "::1" once the
    // brackets are cut, and port 443.
    const int colon = int(target.lastIndexOf(':'));
    c->host = QString::fromUtf8(target.left(colon));
    if (c->host.startsWith(QLatin1Char('[')))
        c->host = c->host.mid(1, c->host.size() - 2);
    c->port = target.mid(colon + 1).toInt();
    c->tunnel = true;
    c->socket->write("HTTP/1.1 200 Connection established\r\n\r\n");
    // The 200 must go out in plain text before the TLS handshake starts on the same socket.
    c->socket->flush();

    TestCertificateAuthority* ca = &m_ca;
    if (m_untrusted) {
        // Made on first use and kept for later tunnels.
        if (!m_strangerCa)
            m_strangerCa = std::make_unique<TestCertificateAuthority>(QStringLiteral("Stranger CA"));
        ca = m_strangerCa.get();
    }
    const auto issued = ca->serverFor(c->host);
    c->socket->setLocalCertificate(issued.first);
    c->socket->setPrivateKey(issued.second);
    // No client certificate is requested.
    c->socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    c->socket->startServerEncryption();
}

void TlsTestServer::serve(Connection* c, Request request)
{
    // Recorded before the script is consulted, so stalled or closed exchanges still appear in
    // requests.
    requests.append(request);
    QSslSocket* socket = c->socket;
    // A malformed body fails the running test at once, with the reason; the exchange still follows the
    // script, so the test runs its course instead of waiting on an answer it did not plan for.
    if (!request.formError.isEmpty()) {
        const QByteArray why =
            "The test server received a malformed multipart body: " + request.formError.toUtf8();
        QTest::qFail(why.constData(), __FILE__, __LINE__);
    }
    // Each request takes exactly one step; with none left it gets a 500 with a short body.
    Step step = m_script.isEmpty() ? answer(500, "no answer scripted") : m_script.takeFirst();
    switch (step.action) {
    case Step::Stall:
        // Nothing is written and the connection stays open.
        return;
    case Step::Close:
        socket->disconnectFromHost();
        return;
    case Step::Garbage:
        socket->write("\x01\x02 this is not HTTP at all\r\n\r\n");
        socket->flush();
        socket->disconnectFromHost();
        return;
    case Step::Answer:
        break;
    }
    // The reason phrase is always "Scripted"; the exact Content-Length lets the client read the
    // next answer on the same kept-alive connection.
    QByteArray out = "HTTP/1.1 " + QByteArray::number(step.status) + " Scripted\r\n";
    out += "Content-Type: text/html\r\n";
    out += "Content-Length: " + QByteArray::number(step.body.size()) + "\r\n";
    if (!step.location.isEmpty())
        out += "Location: " + step.location + "\r\n";
    out += "Connection: keep-alive\r\n\r\n";
    out += step.body;
    socket->write(out);
    socket->flush();
}
