#pragma once

#include "MultipartForm.h"
#include "TestCertificates.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <memory>

class QNetworkAccessManager;
class QSslSocket;

// A loopback HTTPS server for tests, reached as an HTTP proxy: it answers "CONNECT host:port", then ends the
// tunnel's TLS itself with a certificate for that host from a certificate authority made at test time, so a
// client that trusts that authority reaches every host and port here with real server-name checks, and no
// name is ever looked up. Each request is recorded and answered by the next step of a script.
// A POST, or any request with a body, must carry a well-formed multipart form (see MultipartForm): one that
// does not fails the running test, naming the fault.
class TlsTestServer : public QTcpServer
{
    Q_OBJECT
public:
    // One answer of the script.
    struct Step
    {
        enum Action { Answer, Stall, Close, Garbage };
        Action action = Answer;
        int status = 200;
        QByteArray body;
        QByteArray location; // a Location header when not empty
    };
    static Step answer(int status, const QByteArray& body, const QByteArray& location = QByteArray());
    static Step reply(const QByteArray& body) { return answer(200, body); }
    static Step redirect(int status, const QByteArray& location)
    {
        return answer(status, QByteArray(), location);
    }
    static Step stall();
    static Step close();
    static Step garbage();

    // One part of a multipart form.
    using Part = MultipartForm::Part;
    // A request as it arrived.
    struct Request
    {
        QString host; // from the CONNECT target
        int port = 0;
        QByteArray method;
        QByteArray path;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QList<Part> parts;
        // Why the body is not a well-formed multipart form, when it must be one; empty when it is.
        QString formError;
        QByteArray header(const QByteArray& name) const;
        // The field names in order, and a field's value (the first part of that name).
        QStringList partNames() const;
        QString field(const QString& name) const;
        bool hasPart(const QString& name) const;
        Part part(const QString& name) const;
    };

    explicit TlsTestServer(QObject* parent = nullptr);
    ~TlsTestServer() override;

    // Queues answers for the requests to come, in order. A request with no step left gets a 500.
    void queue(const Step& step) { m_script.append(step); }
    int pendingSteps() const { return int(m_script.size()); }
    // Tunnels opened from now on present a certificate of an authority the client does not trust.
    void setUntrusted(bool on) { m_untrusted = on; }
    // Connections from now on are closed at once, before the CONNECT is answered.
    void setRefuse(bool on) { m_refuse = on; }

    // A manager whose proxy is this server, and a TLS configuration that trusts its authority.
    QNetworkAccessManager* manager();
    QSslConfiguration tls() const;

    // Every CONNECT target ("host:port") and every request so far.
    QStringList connects;
    QList<Request> requests;

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    struct Connection;
    void onReadyRead(Connection* c);
    void startTunnel(Connection* c, const QByteArray& head);
    void serve(Connection* c, Request request);

    TestCertificateAuthority m_ca;
    std::unique_ptr<TestCertificateAuthority> m_strangerCa;
    QList<Step> m_script;
    bool m_untrusted = false;
    bool m_refuse = false;
    QNetworkAccessManager* m_manager = nullptr;
};
