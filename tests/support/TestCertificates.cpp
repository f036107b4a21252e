/*
 * Builds a certificate authority with OpenSSL and issues server certificates from it, returning
 * them as Qt objects. Each certificate gets a fresh P-256 key and the next serial from the shared
 * counter, has its extensions added against its issuer, is signed with the authority's key, and is
 * written to PEM in memory for QSslCertificate and QSslKey. Server results are cached by host, so
 * asking twice returns the same pair.
 */
#include "TestCertificates.h"

#include <QHostAddress>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace {

EVP_PKEY* newKey()
{
    // Throws instead of returning null, so no later step sees a missing key.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key)
        throw std::runtime_error("cannot make a test key");
    return key;
}

QByteArray bioBytes(BIO* bio)
{
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The pointer refers to the BIO's own buffer; QByteArray copies it before the caller frees the
    // BIO.
    return QByteArray(data, int(size));
}

QByteArray certificatePem(X509* cert)
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    const QByteArray pem = bioBytes(bio);
    BIO_free(bio);
    return pem;
}

QByteArray keyPem(EVP_PKEY* key)
{
    BIO* bio = BIO_new(BIO_s_mem());
    // No cipher and no passphrase, so the key is written unencrypted.
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    const QByteArray pem = bioBytes(bio);
    BIO_free(bio);
    return pem;
}

void addExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Issuer and subject must both be set so values such as "hash" for the key identifier are
    // computed from the right key.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        throw std::runtime_error("cannot make a certificate extension");
    X509_add_ext(cert, ext, -1);
    // X509_add_ext keeps its own copy, so the local extension is freed.
    X509_EXTENSION_free(ext);
}

// A certificate for subjectKey named commonName, issued by issuer (null: self-issued); signed by the caller.
X509* makeCertificate(EVP_PKEY* subjectKey, const QString& commonName, X509* issuer, long serial)
{
    X509* cert = X509_new();
    // The value 2 means an X.509 version 3 certificate, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Valid from one day before creation to one day after.
    X509_gmtime_adj(X509_getm_notBefore(cert), -24 * 3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, subjectKey);
    X509_NAME* name = X509_get_subject_name(cert);
    const QByteArray cn = commonName.toUtf8();
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(cn.constData()), -1, -1, 0);
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    return cert;
}

} // namespace

struct TestCertificateAuthority::Impl
{
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    // The authority itself takes serial 1; each issued server takes the next one.
    long serial = 1;
};

TestCertificateAuthority::TestCertificateAuthority(const QString& commonName) : d(new Impl)
{
    d->key = newKey();
    d->cert = makeCertificate(d->key, commonName, nullptr, d->serial++);
    // Self-issued, so the certificate acts as its own issuer for the extension context.
    addExtension(d->cert, d->cert, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(d->cert, d->cert, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(d->cert, d->cert, NID_subject_key_identifier, "hash");
    X509_sign(d->cert, d->key, EVP_sha256());
    m_certificate = QSslCertificate(certificatePem(d->cert), QSsl::Pem);
}

TestCertificateAuthority::~TestCertificateAuthority()
{
    X509_free(d->cert);
    EVP_PKEY_free(d->key);
    delete d;
}

QPair<QSslCertificate, QSslKey> TestCertificateAuthority::serverFor(const QString& host)
{
    const auto found = m_issued.constFind(host);
    if (found != m_issued.constEnd())
        return found.value();
    EVP_PKEY* key = newKey();
    X509* cert = makeCertificate(key, host, d->cert, d->serial++);
    const bool isAddress = !QHostAddress(host).isNull();
    const QByteArray san = (isAddress ? "IP:" : "DNS:") + host.toUtf8();
    addExtension(cert, d->cert, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert, d->cert, NID_subject_alt_name, san.constData());
    addExtension(cert, d->cert, NID_ext_key_usage, "serverAuth");
    X509_sign(cert, d->key, EVP_sha256());
    const QPair<QSslCertificate, QSslKey> issued(QSslCertificate(certificatePem(cert), QSsl::Pem),
                                                 QSslKey(keyPem(key), QSsl::Ec, QSsl::Pem));
    // The Qt objects were built from PEM copies, so the OpenSSL objects can be freed here.
    X509_free(cert);
    EVP_PKEY_free(key);
    m_issued.insert(host, issued);
    return issued;
}
