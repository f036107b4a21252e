#pragma once

#include <QByteArray>
#include <QIODevice>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// The body of one request, readable once from the start. The network layer sends a request again on a new
// connection when the old one breaks before the reply (a persistent connection the server closed, a reply it
// cannot read), and to do so it must rewind the body. This body refuses to rewind, so that resend fails as
// a broken exchange (QNetworkReply::ContentReSendError) instead of reaching the server a second time: an
// upload the server may already have stored is never sent again behind the user's back.
class SendOnceBody : public QIODevice
{
    Q_OBJECT
public:
    explicit SendOnceBody(const QByteArray& bytes, QObject* parent = nullptr);

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }
    // Only a move forward, or staying where it is, is allowed.
    bool seek(qint64 pos) override;
    // Never: a rewind is a resend.
    bool reset() override { return false; }

    // Sends the request exactly once: a POST with the body, or a GET (whose empty body guards it the same
    // way). A connection that breaks before the reply ends the reply with an error.
    static QNetworkReply* post(QNetworkAccessManager& manager, QNetworkRequest request,
                               const QByteArray& body);
    static QNetworkReply* get(QNetworkAccessManager& manager, QNetworkRequest request);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
};
