#pragma once

#include <QSslConfiguration>

class QNetworkAccessManager;

// How the upload window and the version check reach the server: the network manager they send through (not
// owned; null makes each create its own) and the TLS configuration every request carries. Certificates are
// always verified and only https is spoken. Tests hand in a manager whose proxy is a local test server and a
// configuration that trusts the test's own certificate authority.
struct UploadNetwork
{
    QNetworkAccessManager* manager = nullptr;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // A send that receives nothing for this long is given up (no response).
    int transferTimeoutMs = 30000;
    // The version check's whole deadline.
    int versionDeadlineMs = 5000;
};
