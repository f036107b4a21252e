#pragma once

#include <QMap>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// A certificate authority made at test time (OpenSSL libcrypto, P-256 keys, valid from yesterday to
// tomorrow) that issues a server certificate for any host name or loopback address on request.
class TestCertificateAuthority
{
public:
    explicit TestCertificateAuthority(const QString& commonName = QStringLiteral("Quillo Test CA"));
    ~TestCertificateAuthority();
    TestCertificateAuthority(const TestCertificateAuthority&) = delete;
    TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

    QSslCertificate certificate() const { return m_certificate; }
    // The certificate and key of a server named host (made once per host, then kept).
    QPair<QSslCertificate, QSslKey> serverFor(const QString& host);

private:
    struct Impl;
    Impl* d;
    QSslCertificate m_certificate;
    QMap<QString, QPair<QSslCertificate, QSslKey>> m_issued;
};
