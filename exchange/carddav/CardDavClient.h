#pragma once

#include "exchange/BookContents.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace kestrin {

// What reading an address book from a CardDAV server gave: its cards, or a
// plain message of what went wrong.
struct CardDavAnswer {
    std::vector<CardResource> cards;
    QUrl book;      // the address book found (the URL itself, or where discovery led)
    QString error;  // empty on success; else e.g. "the server did not answer within 15 seconds"
};

// Reads every card of a CardDAV address book (RFC 6352). The URL is the
// address book itself or a server's base address, from which the book is
// found the standard way: /.well-known/carddav (RFC 6764), the user's
// principal, its address-book home, the first address book there. The cards
// are listed with PROPFIND and read with addressbook-multiget REPORTs.
// Redirects are followed only within the same host and scheme; TLS uses the
// system's certificates and a certificate problem ends the read; each request
// waits at most timeoutMs for the server.
class CardDavClient : public QObject {
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 15000;

    explicit CardDavClient(QObject* parent = nullptr);
    ~CardDavClient() override;

    void setTimeout(int milliseconds) { timeoutMs = milliseconds; }
    // Starts reading; finished() is emitted once, also on failure.
    void read(const QUrl& url, const QString& user, const QString& password);

    // Reads and waits for the answer in a local event loop.
    static CardDavAnswer ReadNow(const QUrl& url, const QString& user, const QString& password,
                                 int timeoutMs = kTimeoutMs);

Q_SIGNALS:
    void finished(const kestrin::CardDavAnswer& answer);

private:
    struct Request;
    using Handler = std::function<void(int status, const QByteArray& body, const QUrl& url)>;

    void send(const QByteArray& verb, const QUrl& url, int depth, const QByteArray& body, Handler handler,
              int redirects = 0);
    void finishReply(QNetworkReply* reply, const std::shared_ptr<Request>& request);
    void fail(const QString& error);
    void succeed();

    void discover(const QUrl& url, bool wellKnownTried);
    void findHome(const QUrl& principal);
    void findBookIn(const QUrl& home);
    void listBook(const QUrl& book);
    void readCards(std::vector<QString> hrefs, std::size_t from);

    QNetworkAccessManager* network;
    int timeoutMs = kTimeoutMs;
    QString user;
    QString password;
    QUrl start;
    CardDavAnswer answer;
    bool done = false;
};

} // namespace kestrin

Q_DECLARE_METATYPE(kestrin::CardDavAnswer)
