#pragma once

#include "exchange/carddav/BookNetwork.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace kestrin {

// How long a read waits: for the server's next byte, and for the whole book,
// every request of it.
struct CardDavLimits {
    int idleMs = BookNetwork::kTimeoutMs;
    int wholeMs = BookNetwork::kUpdateLimitMs;
};

// Reads every card of a CardDAV address book (RFC 6352). The URL is the
// address book itself or a server's base address, from which the book is
// found the standard way: /.well-known/carddav (RFC 6764), the user's
// principal, its address-book home, the first address book there. Where the
// book offers sync-collection (RFC 6578: its supported-report-set says so),
// that report lists what changed since the last token (or every card, with
// its etag); else the cards are listed with PROPFIND. The cards to read are
// read with addressbook-multiget REPORTs.
// Redirects are followed only within the same host and scheme; TLS uses the
// system's certificates and a certificate problem ends the read.
// An answer is read as it arrives, never more than kMaxAnswerBytes of it: a
// larger one is broken off there, as is a card larger than kMaxCardBytes.
class CardDavClient : public QObject {
    Q_OBJECT
public:
    using Limits = CardDavLimits;

    explicit CardDavClient(QObject* parent = nullptr, Limits limits = {});
    ~CardDavClient() override;

    // Starts reading; finished() is emitted once, also on failure.
    void read(const QUrl& url, const QString& user, const QString& password, const BookSyncStart& since = {});

    // Reads and waits for the answer in a local event loop.
    static CardDavAnswer ReadNow(const QUrl& url, const QString& user, const QString& password, Limits limits = {},
                                 const BookSyncStart& since = {});

Q_SIGNALS:
    void finished(const kestrin::CardDavAnswer& answer);

private:
    struct Request;
    using Handler = std::function<void(int status, const QByteArray& body, const QUrl& url)>;

    void send(const QByteArray& verb, const QUrl& url, int depth, const QByteArray& body, Handler handler,
              int redirects = 0);
    void takeBytes(QNetworkReply* reply, Request& request);
    void finishReply(QNetworkReply* reply, const std::shared_ptr<Request>& request);
    void fail(const QString& error);
    void succeed();

    void discover(const QUrl& url, bool wellKnownTried);
    void findHome(const QUrl& principal);
    void findBookIn(const QUrl& home);
    void openBook(const QUrl& book);
    void listBook(const QUrl& book);
    void syncBook(const std::string& token);
    void readCards(std::vector<QString> hrefs, std::size_t from);

    QNetworkAccessManager* network;
    QTimer* wholeTimer;
    QPointer<QNetworkReply> current;  // the request on its way
    Limits limits;
    QString user;
    QString password;
    QUrl start;
    BookSyncStart since;
    CardDavAnswer answer;
    bool done = false;
};

} // namespace kestrin

Q_DECLARE_METATYPE(kestrin::CardDavAnswer)
