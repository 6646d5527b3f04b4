// The entry of kestrin-carddav.so: the network side of the address books
// behind the interface the editor sees.
#include "exchange/carddav/BookNetwork.h"
#include "exchange/carddav/BookSecrets.h"
#include "exchange/carddav/CardDavClient.h"

namespace kestrin {

namespace {

class QtBookNetwork final : public BookNetwork {
public:
    void read(QObject* owner, const QUrl& url, const QString& user, const QString& password, int timeoutMs,
              const BookSyncStart& since, std::function<void(const CardDavAnswer&)> done) override
    {
        // A child of owner: it goes with owner, and then nothing is called.
        auto* client = new CardDavClient(owner, {timeoutMs, kUpdateLimitMs});
        QObject::connect(client, &CardDavClient::finished, owner,
                         [client, done = std::move(done)](const CardDavAnswer& answer) {
                             client->deleteLater();
                             done(answer);
                         });
        client->read(url, user, password, since);
    }

    CardDavAnswer readNow(const QUrl& url, const QString& user, const QString& password, int timeoutMs,
                          const BookSyncStart& since) override
    {
        return CardDavClient::ReadNow(url, user, password, {timeoutMs, kUpdateLimitMs}, since);
    }

    SecretAnswer readPassword(const QString& key) override { return ReadBookPassword(key); }
    SecretAnswer storePassword(const QString& key, const QString& password) override
    {
        return StoreBookPassword(key, password);
    }
    void forgetPassword(const QString& key) override { ForgetBookPassword(key); }
};

} // namespace

} // namespace kestrin

extern "C" __attribute__((visibility("default"))) kestrin::BookNetwork* kestrin_book_network_1()
{
    static kestrin::QtBookNetwork network;
    return &network;
}
