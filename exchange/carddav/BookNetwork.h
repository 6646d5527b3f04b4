#pragma once

#include "exchange/BookContents.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QObject;

namespace kestrin {

// What reading an address book from a CardDAV server gave: its cards, or a
// plain message of what went wrong.
struct CardDavAnswer {
    std::vector<CardResource> cards;  // the cards read, each with its etag
    QUrl book;      // the address book found (the URL itself, or where discovery led)
    QString error;  // empty on success; else e.g. "dav.example.org did not send anything for 60 seconds"
    // Where the book offers sync-collection (RFC 6578), it was read by it:
    // cards then holds only the cards changed since the token given (or,
    // complete, those whose etag differs from the one given), unchanged the
    // cards a complete listing found as they were, removed those gone.
    bool synced = false;
    bool complete = true;  // every card of the book was listed
    std::string token;
    std::vector<std::string> unchanged;
    std::vector<std::string> removed;
};

// What the last read by sync-collection left: its token (empty for none)
// and the etag of each card it read, by the card's name (CardResource::name).
struct BookSyncStart {
    std::string token;
    std::map<std::string, std::string> etags;
};

// The passwords of address books, kept in the desktop's secret service and
// nowhere else: never in a file of the program. Where no secret service
// runs, nothing is stored and the reason says so.
struct SecretAnswer {
    std::optional<QString> password;  // read: the password, when one is kept
    bool stored = false;              // stored: the service took it
    bool serviceMissing = false;      // no secret service answers
    QString reason;                   // why nothing was read or stored, for the user
};

// The key of a book's password: the user and the address.
inline QString SecretKey(const QString& user, const QString& location)
{
    return user + u'@' + location;
}

// The network side of following address books: CardDAV over Qt Network and
// the secret service through QtKeychain. It lives in a module of its own
// (kestrin-carddav.so), which the editor loads only when a CardDAV book is
// read or a password kept, so that starting the editor maps none of those
// libraries. The editor sees only this interface.
class BookNetwork {
public:
    // How long a read waits for the server's next byte: a server that keeps
    // sending, however slowly, is read to the end.
    static constexpr int kTimeoutMs = 60000;
    // How long a whole read of a book may take.
    static constexpr int kUpdateLimitMs = 10 * 60 * 1000;

    virtual ~BookNetwork() = default;

    // Starts reading the book at url, waiting at most timeoutMs for each
    // next byte and kUpdateLimitMs for the whole; done is called once from the event
    // loop, also on failure, and never after owner is destroyed.
    virtual void read(QObject* owner, const QUrl& url, const QString& user, const QString& password, int timeoutMs,
                      const BookSyncStart& since, std::function<void(const CardDavAnswer&)> done) = 0;
    // Reads and waits for the answer in a local event loop.
    virtual CardDavAnswer readNow(const QUrl& url, const QString& user, const QString& password, int timeoutMs,
                                  const BookSyncStart& since) = 0;

    // Each waits for the secret service in a local event loop.
    virtual SecretAnswer readPassword(const QString& key) = 0;
    virtual SecretAnswer storePassword(const QString& key, const QString& password) = 0;
    virtual void forgetPassword(const QString& key) = 0;
};

// The module's one entry: the network side, alive until the process ends.
#define KESTRIN_BOOK_NETWORK_ENTRY "kestrin_book_network_1"
using BookNetworkEntry = BookNetwork* (*)();

} // namespace kestrin
