/*
 * A read-only request body that can only move forward, and the helpers that send a request with
 * it. The body opens itself unbuffered on construction, so every read goes straight to readData at
 * the position that seek checks against.
 */
#include "SendOnceBody.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <cstring>

SendOnceBody::SendOnceBody(const QByteArray& bytes, QObject* parent) : QIODevice(parent), m_bytes(bytes)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool SendOnceBody::seek(qint64 pos)
{
    // An earlier position, including the rewind to zero that a resend needs, is refused; so is one
    // past the end.
    if (pos < this->pos() || pos > size())
        return false;
    return QIODevice::seek(pos);
}

qint64 SendOnceBody::readData(char* data, qint64 maxSize)
{
    const qint64 from = pos();
    const qint64 n = qMin(maxSize, qint64(m_bytes.size()) - from);
    if (n <= 0)
        return 0;
    std::memcpy(data, m_bytes.constData() + from, size_t(n));
    return n;
}

namespace {

QNetworkReply* sendOnce(QNetworkAccessManager& manager, QNetworkRequest request, const QByteArray& verb,
                        const QByteArray& body)
{
    // HTTP/1.1 only: the one-send guard rests on the HTTP/1.1 connection's resend, which rewinds the body.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    auto* device = new SendOnceBody(body);
    QNetworkReply* reply = verb == "POST" ? manager.post(request, device)
                                          : manager.sendCustomRequest(request, verb, device);
    // The body starts without a parent and then belongs to the reply, so it is deleted with the
    // reply.
    device->setParent(reply);
    return reply;
}

} // namespace

QNetworkReply* SendOnceBody::post(QNetworkAccessManager& manager, QNetworkRequest request,
                                  const QByteArray& body)
{
    return sendOnce(manager, request, QByteArrayLiteral("POST"), body);
}

QNetworkReply* SendOnceBody::get(QNetworkAccessManager& manager, QNetworkRequest request)
{
    return sendOnce(manager, request, QByteArrayLiteral("GET"), QByteArray());
}
