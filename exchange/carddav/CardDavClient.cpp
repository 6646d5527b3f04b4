/*
 * Reads one CardDAV address book as a chain of asynchronous requests. read validates the address;
 * discover, findHome and findBookIn locate the book; openBook asks whether sync-collection is
 * offered. syncBook or listBook then names the cards to fetch, and readCards fetches them in
 * REPORT batches of kCardsPerReport. Every request goes through send, which keeps its state in a
 * shared Request, and through finishReply, which turns transport errors, redirects and refusals
 * into fail before the step's handler runs. answer accumulates across the steps, done makes sure
 * finished is emitted once, by fail or by succeed, and wholeTimer bounds the whole chain.
 */
#include "exchange/carddav/CardDavClient.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QStringList>
#include <QTimer>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace kestrin {

namespace {

constexpr int kMaxRedirects = 5;
constexpr int kCardsPerReport = 100;
// The most one answer may hold: takeBytes aborts a reply whose announced length or gathered bytes
// would pass it.
constexpr qint64 kMaxAnswerBytes = 64LL * 1024 * 1024;
// What Qt holds of an answer before it is taken: the rest waits in the
// socket, so that a large answer is never held twice.
constexpr qint64 kReplyBufferBytes = 1024 * 1024;

constexpr int megabytes(std::uint64_t bytes)
{
    // Whole megabytes, rounded down: kMaxAnswerBytes gives 64.
    return static_cast<int>(bytes / (1024 * 1024));
}

const QString kDav = QStringLiteral("DAV:");
const QString kCardDav = QStringLiteral("urn:ietf:params:xml:ns:carddav");

// One <response> of a multistatus answer.
struct DavResponse {
    QString href;
    bool collection = false;
    bool addressBook = false;
    QString principal;   // current-user-principal
    QString home;        // addressbook-home-set
    // Set when address-data was seen, even if it is empty; readCards counts a response without it
    // as a removed card.
    bool hasCard = false;
    QByteArray card;     // address-data
    QString etag;        // getetag
    bool syncReport = false;  // sync-collection among the supported-report-set
    bool gone = false;   // the response's own status is 404: a member removed
};

// The text of the <href> inside the element the reader is at.
QString innerHref(QXmlStreamReader& xml)
{
    QString href;
    // The reader stands on the element's start tag, so counting starts one level inside; the loop
    // ends at its matching end tag.
    const int depth = 1;
    int level = depth;
    while (level > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++level;
            if (xml.namespaceUri() == kDav && xml.name() == QLatin1String("href") && href.isEmpty()) {
                href = xml.readElementText().trimmed();
                // readElementText consumes the href's own end tag, so the level added for its
                // start tag is taken back here.
                --level;
            }
        } else if (xml.isEndElement()) {
            --level;
        }
    }
    return href;
}

// The responses of a 207 Multi-Status body; nothing when it is no such XML.
// syncToken, when given, gets the multistatus's own sync-token.
std::optional<std::vector<DavResponse>> parseMultistatus(const QByteArray& body, QString* syncToken = nullptr)
{
    QXmlStreamReader xml(body);
    std::vector<DavResponse> responses;
    bool multistatus = false;
    // Set right after each emplace_back, so a reallocation of responses never leaves it pointing
    // at an old element. It is null outside a response.
    DavResponse* current = nullptr;
    bool okPropstat = true;
    bool inPropstat = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            // End tags only close the current response or propstat; once a propstat closes, the
            // next one starts out as good again.
            if (xml.isEndElement() && xml.namespaceUri() == kDav && xml.name() == QLatin1String("response"))
                current = nullptr;
            if (xml.isEndElement() && xml.namespaceUri() == kDav && xml.name() == QLatin1String("propstat")) {
                inPropstat = false;
                okPropstat = true;
            }
            continue;
        }
        const QString ns = xml.namespaceUri().toString();
        const QString name = xml.name().toString();
        if (ns == kDav && name == QLatin1String("multistatus")) {
            multistatus = true;
        } else if (ns == kDav && name == QLatin1String("response")) {
            responses.emplace_back();
            current = &responses.back();
        } else if (!current) {
            if (ns == kDav && name == QLatin1String("sync-token") && syncToken)
                *syncToken = xml.readElementText().trimmed();
            continue;
        } else if (ns == kDav && name == QLatin1String("href") && current->href.isEmpty()) {
            current->href = xml.readElementText().trimmed();
        } else if (ns == kDav && name == QLatin1String("propstat")) {
            okPropstat = true;
            inPropstat = true;
        } else if (ns == kDav && name == QLatin1String("status")) {
            // HTTP/1.1 200 OK: a propstat of another status holds props that
            // are not there. The response's own status says the member is gone.
            const QString status = xml.readElementText();
            // Inside a propstat, a status without " 200", such as "HTTP/1.1 404 Not Found", makes
            // the elements after it in that propstat be skipped. Outside a propstat, a 404 marks
            // the whole member as gone.
            if (inPropstat)
                okPropstat = status.contains(QLatin1String(" 200"));
            else
                current->gone = status.contains(QLatin1String(" 404"));
        } else if (!okPropstat) {
            continue;
        } else if (ns == kDav && name == QLatin1String("collection")) {
            current->collection = true;
        } else if (ns == kCardDav && name == QLatin1String("addressbook")) {
            current->addressBook = true;
        } else if (ns == kDav && name == QLatin1String("current-user-principal")) {
            current->principal = innerHref(xml);
        } else if (ns == kCardDav && name == QLatin1String("addressbook-home-set")) {
            current->home = innerHref(xml);
        } else if (ns == kDav && name == QLatin1String("getetag")) {
            current->etag = xml.readElementText().trimmed();
        } else if (ns == kDav && name == QLatin1String("sync-collection")) {
            current->syncReport = true;
        } else if (ns == kCardDav && name == QLatin1String("address-data")) {
            current->card = xml.readElementText().toUtf8();
            current->hasCard = true;
        }
    }
    // A well-formed body without a multistatus element is refused, as is a truncated or malformed
    // one.
    if (xml.hasError() || !multistatus)
        return std::nullopt;
    return responses;
}

// props is pasted in as it is, so it must be well-formed XML that uses the d and c prefixes
// declared here.
QByteArray propfindBody(const char* props)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:carddav\"><d:prop>")
           + props + "</d:prop></d:propfind>";
}

QString xmlEscaped(const QString& text)
{
    // Escapes &, < and > and double quotes, so that an href or token cannot break the request's
    // XML.
    return text.toHtmlEscaped();
}

// The same place, as far as following a redirect goes: scheme, host and port.
bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
           && a.port(a.scheme() == QLatin1String("https") ? 443 : 80)
                  == b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

QString normalisedPath(const QUrl& url)
{
    // The encoded path with one trailing slash, so /book and /book/ compare equal when the
    // collection's own entry is picked out from among its members.
    QString path = url.path(QUrl::FullyEncoded);
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

} // namespace

struct CardDavClient::Request {
    QByteArray verb;
    QUrl url;
    int depth = 0;
    QByteArray body;
    Handler handler;
    int redirects = 0;
    bool authenticated = false;  // the credentials were given once: a second ask is a refusal
    QString sslProblem;
    QByteArray received;  // the answer so far
    // Set once the answer passes kMaxAnswerBytes; from then on, later bytes are ignored.
    bool tooLarge = false;
};

CardDavClient::CardDavClient(QObject* parent, Limits readLimits)
    : QObject(parent), network(new QNetworkAccessManager(this)), wholeTimer(new QTimer(this)), limits(readLimits)
{
    // Registers the answer type so that finished can carry it over queued connections.
    qRegisterMetaType<kestrin::CardDavAnswer>();
    wholeTimer->setSingleShot(true);
    connect(wholeTimer, &QTimer::timeout, this, [this] {
        fail(QStringLiteral("the update of %1 took longer than %2 minutes")
                 .arg(start.toDisplayString(QUrl::RemoveUserInfo))
                 .arg(limits.wholeMs / 60000.0));
    });
    // Every request asks once for the credentials: a second time means they
    // were refused.
    connect(network, &QNetworkAccessManager::authenticationRequired, this,
            [this](QNetworkReply* reply, QAuthenticator* authenticator) {
                // Qt asks again when the credentials it was given were refused; giving nothing
                // then lets the reply end with an authentication error, which finishReply reports.
                // Without a user name nothing is ever given.
                if (reply->property("kestrinAsked").toBool() || user.isEmpty())
                    return;
                reply->setProperty("kestrinAsked", true);
                authenticator->setUser(user);
                authenticator->setPassword(password);
            });
}

CardDavClient::~CardDavClient() = default;

void CardDavClient::read(const QUrl& url, const QString& userName, const QString& secret, const BookSyncStart& from)
{
    // Each read starts from fresh state: the credentials, the sync start, answer and done are all
    // replaced.
    user = userName;
    password = secret;
    since = from;
    start = url;
    answer = {};
    done = false;
    // Started before the address check, which may fail at once; fail stops the timer again.
    wholeTimer->start(limits.wholeMs);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
        || url.host().isEmpty()) {
        fail(QStringLiteral("%1 is not an http or https address").arg(url.toDisplayString()));
        return;
    }
    const QString path = url.path();
    // A bare server address is tried first at /.well-known/carddav; discover falls back to the
    // address itself when that answers anything other than 207.
    if (path.isEmpty() || path == QLatin1String("/"))
        discover(url.resolved(QUrl(QStringLiteral("/.well-known/carddav"))), false);
    else
        discover(url, true);
}

CardDavAnswer CardDavClient::ReadNow(const QUrl& url, const QString& user, const QString& password, Limits limits,
                                     const BookSyncStart& since)
{
    CardDavClient client(nullptr, limits);
    CardDavAnswer result;
    QEventLoop loop;
    connect(&client, &CardDavClient::finished, &loop, [&](const CardDavAnswer& a) {
        result = a;
        loop.quit();
    });
    client.read(url, user, password, since);
    // read may already have finished synchronously, for example on a bad address, and then no
    // later signal would quit the loop; done tells the two cases apart.
    if (!client.done)
        loop.exec();
    return result;
}

void CardDavClient::send(const QByteArray& verb, const QUrl& url, int depth, const QByteArray& body, Handler handler,
                         int redirects)
{
    // Shared by the three connected lambdas, so the Request lives as long as any of them does.
    auto request = std::make_shared<Request>(Request{verb, url, depth, body, std::move(handler), redirects, false, {}, {}, false});
    QNetworkRequest http(url);
    http.setRawHeader("Content-Type", "application/xml; charset=utf-8");
    http.setRawHeader("Depth", QByteArray::number(depth));
    // Redirects are left to finishReply, so that each can be checked for its origin and counted.
    http.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Qt ends a transfer when no byte came for this long.
    http.setTransferTimeout(limits.idleMs);
    QNetworkReply* reply = network->sendCustomRequest(http, verb, body);
    // Limits how much Qt buffers ahead; takeBytes moves the data out at each readyRead.
    reply->setReadBufferSize(kReplyBufferBytes);
    // Only the latest reply is kept, so that fail can abort it.
    current = reply;
    // The SSL errors are not ignored, so the handshake fails; the collected texts give finishReply
    // its reason.
    connect(reply, &QNetworkReply::sslErrors, this, [request](const QList<QSslError>& errors) {
        QStringList texts;
        for (const QSslError& e : errors)
            texts << e.errorString();
        request->sslProblem = texts.join(QStringLiteral("; "));
    });
    // Said again once the answer begins: Qt passes it on to the connection
    // only while the request is under way.
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] { reply->setReadBufferSize(kReplyBufferBytes); });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, request] { takeBytes(reply, *request); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, request] { finishReply(reply, request); });
}

void CardDavClient::takeBytes(QNetworkReply* reply, Request& request)
{
    if (request.tooLarge)
        return;
    // An answer that says it is too large is not waited for.
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    // A Content-Length over the limit, or bytes kept plus bytes waiting over it (say 63 MB kept
    // and 2 MB waiting), stops the transfer before those bytes are read.
    if (announced > kMaxAnswerBytes || request.received.size() + reply->bytesAvailable() > kMaxAnswerBytes) {
        request.tooLarge = true;
        reply->abort();
        return;
    }
    // Reserving the announced size once avoids regrowing the buffer; the check above keeps that
    // size at most kMaxAnswerBytes.
    if (request.received.isEmpty() && announced > 0)
        request.received.reserve(announced);
    request.received += reply->readAll();
}

void CardDavClient::finishReply(QNetworkReply* reply, const std::shared_ptr<Request>& request)
{
    // Deleted later because Qt is still inside the reply's finished signal.
    reply->deleteLater();
    // After fail or succeed, including the end of a reply that fail aborted, a finishing reply is
    // ignored.
    if (done)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString host = request->url.host();
    // Bytes that came with the finish but had no readyRead are taken here, before the size is
    // judged.
    if (!request->tooLarge && reply->isOpen())
        takeBytes(reply, *request);
    if (request->tooLarge) {
        fail(QStringLiteral("the answer of %1 was too large: it is larger than %2 MB").arg(host).arg(megabytes(kMaxAnswerBytes)));
        return;
    }
    if (!request->sslProblem.isEmpty()) {
        fail(QStringLiteral("the certificate of %1 is not trusted: %2").arg(host, request->sslProblem));
        return;
    }
    if (status == 401 || reply->error() == QNetworkReply::AuthenticationRequiredError) {
        fail(user.isEmpty() ? QStringLiteral("%1 asks for a user name and password").arg(host)
                            : QStringLiteral("%1 did not accept the user name or password").arg(host));
        return;
    }
    // Followed only on the same origin and at most kMaxRedirects times. The verb, depth, body and
    // handler are sent again unchanged, so the step's handler never sees the redirect, only the
    // final URL.
    if (status >= 300 && status < 400 && reply->hasRawHeader("Location")) {
        const QUrl target = request->url.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
        if (!sameOrigin(request->url, target)) {
            fail(QStringLiteral("%1 sent the request on to %2, which is not followed: only addresses on the same "
                                "server are")
                     .arg(request->url.toDisplayString(QUrl::RemoveUserInfo), target.toDisplayString(QUrl::RemoveUserInfo)));
            return;
        }
        if (request->redirects >= kMaxRedirects) {
            fail(QStringLiteral("%1 sent the request on more than %2 times").arg(host).arg(kMaxRedirects));
            return;
        }
        send(request->verb, target, request->depth, request->body, request->handler, request->redirects + 1);
        return;
    }
    // No HTTP status means the transfer itself failed. Aborts made by fail are already stopped by
    // done above, so a cancelled transfer here is one Qt ended after limits.idleMs without a byte.
    if (status == 0) {
        switch (reply->error()) {
        case QNetworkReply::OperationCanceledError:
        case QNetworkReply::TimeoutError:
            fail(QStringLiteral("%1 did not send anything for %2 seconds").arg(host).arg(limits.idleMs / 1000.0));
            return;
        case QNetworkReply::SslHandshakeFailedError:
            fail(QStringLiteral("the secure connection to %1 failed: %2").arg(host, reply->errorString()));
            return;
        default:
            fail(QStringLiteral("%1 cannot be reached: %2").arg(host, reply->errorString()));
            return;
        }
    }
    // The body is moved out of the Request, which the other lambdas still hold, and the handler
    // gets the URL reached after any redirects.
    request->handler(status, std::exchange(request->received, {}), request->url);
}

void CardDavClient::fail(const QString& error)
{
    if (done)
        return;
    done = true;
    wholeTimer->stop();
    if (current)
        current->abort();
    // Cards already read are dropped, while book, token and the other fields keep what earlier
    // steps set.
    answer.cards.clear();
    answer.error = error;
    Q_EMIT finished(answer);
}

void CardDavClient::succeed()
{
    if (done)
        return;
    done = true;
    wholeTimer->stop();
    Q_EMIT finished(answer);
}

void CardDavClient::discover(const QUrl& url, bool wellKnownTried)
{
    const QByteArray body = propfindBody("<d:resourcetype/><d:current-user-principal/><c:addressbook-home-set/>");
    // When wellKnownTried is false, url is the well-known address, and any answer other than 207
    // falls back to start once.
    send("PROPFIND", url, 0, body, [this, url, wellKnownTried](int status, const QByteArray& reply, const QUrl& at) {
        if (status != 207) {
            if (!wellKnownTried) {
                // No well-known address there: the base address itself.
                discover(start, true);
                return;
            }
            fail(QStringLiteral("%1 is no CardDAV address: the server answered %2").arg(url.toDisplayString()).arg(status));
            return;
        }
        const auto responses = parseMultistatus(reply);
        if (!responses) {
            fail(QStringLiteral("the answer of %1 is not a CardDAV answer").arg(at.host()));
            return;
        }
        // Checked in order: the address itself being a book, then a home set, then a principal.
        // Each step down costs one more request.
        for (const DavResponse& r : *responses) {
            if (r.addressBook) {
                openBook(at.resolved(QUrl(r.href)));
                return;
            }
        }
        for (const DavResponse& r : *responses) {
            if (!r.home.isEmpty()) {
                findBookIn(at.resolved(QUrl(r.home)));
                return;
            }
        }
        for (const DavResponse& r : *responses) {
            if (!r.principal.isEmpty()) {
                findHome(at.resolved(QUrl(r.principal)));
                return;
            }
        }
        fail(QStringLiteral("no address book was found at %1").arg(start.toDisplayString(QUrl::RemoveUserInfo)));
    });
}

void CardDavClient::findHome(const QUrl& principal)
{
    send("PROPFIND", principal, 0, propfindBody("<c:addressbook-home-set/>"),
         [this](int status, const QByteArray& reply, const QUrl& at) {
             // An answer other than 207, or one that does not parse, ends in the same not-found
             // message.
             const auto responses = status == 207 ? parseMultistatus(reply) : std::nullopt;
             if (responses) {
                 for (const DavResponse& r : *responses) {
                     if (!r.home.isEmpty()) {
                         findBookIn(at.resolved(QUrl(r.home)));
                         return;
                     }
                 }
             }
             fail(QStringLiteral("no address book was found at %1").arg(start.toDisplayString(QUrl::RemoveUserInfo)));
         });
}

void CardDavClient::findBookIn(const QUrl& home)
{
    // Depth 1 lists the members of the home; the first one that is an address book is taken, even
    // when there are several.
    send("PROPFIND", home, 1, propfindBody("<d:resourcetype/>"), [this](int status, const QByteArray& reply, const QUrl& at) {
        const auto responses = status == 207 ? parseMultistatus(reply) : std::nullopt;
        if (responses) {
            for (const DavResponse& r : *responses) {
                if (r.addressBook) {
                    openBook(at.resolved(QUrl(r.href)));
                    return;
                }
            }
        }
        fail(QStringLiteral("no address book was found at %1").arg(start.toDisplayString(QUrl::RemoveUserInfo)));
    });
}

void CardDavClient::openBook(const QUrl& book)
{
    answer.book = book;
    send("PROPFIND", book, 0, propfindBody("<d:supported-report-set/>"),
         [this, book](int status, const QByteArray& reply, const QUrl& at) {
             const auto responses = status == 207 ? parseMultistatus(reply) : std::nullopt;
             const bool offered = responses && std::any_of(responses->begin(), responses->end(),
                                                           [](const DavResponse& r) { return r.syncReport; });
             // at is the book's address after redirects, and every later step uses it.
             answer.book = at;
             // An answer other than 207, or one without sync-collection, leads to a plain listing,
             // which reports any error itself.
             if (offered)
                 syncBook(since.token);
             else
                 listBook(at);  // which says what is wrong, if anything
         });
}

void CardDavClient::syncBook(const std::string& token)
{
    answer.synced = true;
    // Without a token the server lists every member, so the result covers the whole book.
    answer.complete = token.empty();
    const QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<d:sync-collection xmlns:d=\"DAV:\"><d:sync-token>"
                            + xmlEscaped(QString::fromStdString(token)).toUtf8()
                            + "</d:sync-token><d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop>"
                              "</d:sync-collection>";
    send("REPORT", answer.book, 0, body, [this, token](int status, const QByteArray& reply, const QUrl& at) {
        // A token the server no longer knows: every card is listed again.
        if ((status == 403 || status == 409) && !token.empty() && reply.contains("valid-sync-token")) {
            syncBook({});
            return;
        }
        QString newToken;
        const auto responses = status == 207 ? parseMultistatus(reply, &newToken) : std::nullopt;
        // A sync answer without a new token leaves nothing to continue from later, so it is
        // refused.
        if (!responses || newToken.isEmpty()) {
            fail(status == 207 ? QStringLiteral("the answer of %1 is not a CardDAV answer").arg(at.host())
                               : QStringLiteral("the changes of %1 cannot be read: the server answered %2")
                                     .arg(at.toDisplayString(QUrl::RemoveUserInfo))
                                     .arg(status));
            return;
        }
        answer.token = newToken.toStdString();
        std::vector<QString> hrefs;
        const QString bookPath = normalisedPath(at);
        for (const DavResponse& r : *responses) {
            const QUrl member = at.resolved(QUrl(r.href));
            // The collection's own entry is skipped.
            if (normalisedPath(member) == bookPath)
                continue;
            // Cards are named by their decoded path, the same form as the keys of since.etags.
            const std::string name = member.path().toStdString();
            if (r.gone) {
                answer.removed.push_back(name);
                continue;
            }
            if (r.collection)
                continue;
            const auto known = since.etags.find(name);
            // If since.etags maps /book/a.vcf to "1" and the server reports "1" again, the card
            // goes to unchanged and is not fetched. An etag of "2", a missing etag or an unknown
            // name fetches it.
            if (!r.etag.isEmpty() && known != since.etags.end() && known->second == r.etag.toStdString()) {
                answer.unchanged.push_back(name);  // as it was: not read again
                continue;
            }
            // The encoded path is used for the multiget hrefs.
            hrefs.push_back(member.path(QUrl::FullyEncoded));
        }
        readCards(std::move(hrefs), 0);
    });
}

void CardDavClient::listBook(const QUrl& book)
{
    answer.book = book;
    send("PROPFIND", book, 1, propfindBody("<d:resourcetype/><d:getetag/>"),
         [this, book](int status, const QByteArray& reply, const QUrl& at) {
             if (status != 207) {
                 fail(QStringLiteral("the address book %1 cannot be listed: the server answered %2")
                          .arg(book.toDisplayString(QUrl::RemoveUserInfo))
                          .arg(status));
                 return;
             }
             const auto responses = parseMultistatus(reply);
             if (!responses) {
                 fail(QStringLiteral("the answer of %1 is not a CardDAV answer").arg(at.host()));
                 return;
             }
             std::vector<QString> hrefs;
             const QString bookPath = normalisedPath(at);
             for (const DavResponse& r : *responses) {
                 const QUrl member = at.resolved(QUrl(r.href));
                 // Sub-collections and the book itself hold no card.
                 if (r.collection || normalisedPath(member) == bookPath)
                     continue;
                 hrefs.push_back(member.path(QUrl::FullyEncoded));
             }
             readCards(std::move(hrefs), 0);
         });
}

void CardDavClient::readCards(std::vector<QString> hrefs, std::size_t from)
{
    // When no hrefs are left, including for an empty book, the read succeeds without another
    // request.
    if (from >= hrefs.size()) {
        succeed();
        return;
    }
    // Batches of kCardsPerReport: 250 hrefs make three reports, starting at 0, 100 and 200.
    const std::size_t to = std::min(hrefs.size(), from + kCardsPerReport);
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<c:addressbook-multiget xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:carddav\">"
                      "<d:prop><d:getetag/><c:address-data/></d:prop>";
    for (std::size_t i = from; i < to; ++i)
        body += "<d:href>" + xmlEscaped(hrefs[i]).toUtf8() + "</d:href>";
    body += "</c:addressbook-multiget>";
    // hrefs moves into the handler, which passes it on to the next batch, so the list is not
    // copied from one batch to the next.
    send("REPORT", answer.book, 1, body, [this, hrefs = std::move(hrefs), to](int status, const QByteArray& reply, const QUrl& at) mutable {
        const auto responses = status == 207 ? parseMultistatus(reply) : std::nullopt;
        if (!responses) {
            fail(status == 207 ? QStringLiteral("the answer of %1 is not a CardDAV answer").arg(at.host())
                               : QStringLiteral("the cards of %1 cannot be read: the server answered %2")
                                     .arg(at.toDisplayString(QUrl::RemoveUserInfo))
                                     .arg(status));
            return;
        }
        for (const DavResponse& r : *responses) {
            const std::string name = at.resolved(QUrl(r.href)).path().toStdString();
            // A requested card without address-data was removed after it was listed.
            if (!r.hasCard) {
                answer.removed.push_back(name);  // gone since it was listed
                continue;
            }
            // A single card over kMaxCardBytes fails the whole read.
            if (static_cast<std::uint64_t>(r.card.size()) > kMaxCardBytes) {
                fail(QStringLiteral("the card %1 of %2 is larger than %3 MB")
                         .arg(QString::fromStdString(name), at.host())
                         .arg(megabytes(kMaxCardBytes)));
                return;
            }
            answer.cards.push_back({name, r.card.toStdString(), r.etag.toStdString()});
        }
        readCards(std::move(hrefs), to);
    });
}

} // namespace kestrin
