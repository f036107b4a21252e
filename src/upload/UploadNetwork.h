#pragma once

#include <QSslConfiguration>

#include <optional>

class QNetworkAccessManager;

// How the upload window and the version check reach the server: the network manager they send through (not
// owned; null makes each create its own) and the TLS configuration every request carries. Certificates are
// always verified and only https is spoken. Tests hand in a manager whose proxy is a local test server and a
// configuration that trusts the test's own certificate authority.
struct UploadNetwork
{
    QNetworkAccessManager* manager = nullptr;
    // Unset: the system's configuration, read when the first request is built. Reading it loads the TLS
    // library and the system's certificates, which start-up need not wait for.
    std::optional<QSslConfiguration> tls;
    QSslConfiguration tlsConfiguration() const { return tls ? *tls : QSslConfiguration::defaultConfiguration(); }
    // A send that receives nothing for this long is given up (no response).
    int transferTimeoutMs = 30000;
    // The version check's whole deadline.
    int versionDeadlineMs = 5000;
};
