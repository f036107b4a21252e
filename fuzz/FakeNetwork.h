#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

// A network that answers every request at once with the next of a list of scripted responses (status,
// Location header and body), and with a refused connection when the list is used up. Every request's URL is
// kept.
class FakeNetwork : public QNetworkAccessManager
{
public:
    struct Response
    {
        int status = 200;
        QByteArray location;
        QByteArray body;
    };

    // Reads the responses from fuzz input: responses are separated by a line "#--#"; each begins with a line
    // "<status> [<location>]" followed by its body.
    static QList<Response> parse(const QByteArray& input);

    QList<Response> responses;
    QList<QUrl> requests;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* outgoingData = nullptr) override;
};
