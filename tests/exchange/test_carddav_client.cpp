// Reading a CardDAV book from small servers of the test's own on 127.0.0.1
// that answer too slowly, too steadily or too much, with limits short enough
// for a test.
#include "exchange/carddav/CardDavClient.h"

#include <QProcess>
#include <QTest>

using kestrin::CardDavAnswer;
using kestrin::CardDavClient;

namespace {

// One of carddav_servers.py, alive as long as the object.
class Server {
public:
    explicit Server(const QStringList& kind)
    {
        process.start(QStringLiteral("python3"), QStringList{QStringLiteral(KESTRIN_CARDDAV_SERVERS)} + kind);
        if (process.waitForReadyRead(10000))
            port = process.readLine().trimmed().toInt();
    }
    ~Server()
    {
        process.kill();
        process.waitForFinished();
    }
    QUrl url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path));
    }
    int port = 0;

private:
    QProcess process;
};

} // namespace

class CardDavLimits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsWithinItsLimits_data()
    {
        QTest::addColumn<QStringList>("server");
        QTest::addColumn<int>("idleMs");
        QTest::addColumn<int>("wholeMs");
        QTest::addColumn<QString>("error");  // empty: the book is read
        // A server that sends nothing is given up after the idle limit.
        QTest::newRow("silent") << QStringList{"silent"} << 1500 << 60000
                                << QStringLiteral("did not send anything for 1.5 seconds");
        // One that keeps sending, however slowly, is read to the end.
        QTest::newRow("slow but steady") << QStringList{"trickle", "3"} << 1500 << 60000 << QString();
        // But not for longer than the whole read may take.
        QTest::newRow("steady for too long") << QStringList{"trickle", "30"} << 1500 << 3000
                                             << QStringLiteral("took longer than 0.05 minutes");
        // An answer is broken off where it passes 64 MB, however long it is.
        QTest::newRow("an answer too large") << QStringList{"huge", "300"} << 60000 << 120000
                                             << QStringLiteral("was too large: it is larger than 64 MB");
        // A card larger than 10 MB, within an answer that is not.
        QTest::newRow("a card too large") << QStringList{"bigcard", "11"} << 60000 << 120000
                                          << QStringLiteral("the card /book/ann.vcf of 127.0.0.1 is larger than 10 MB");
        QTest::newRow("a large card") << QStringList{"bigcard", "9"} << 60000 << 120000 << QString();
    }
    void readsWithinItsLimits()
    {
        QFETCH(QStringList, server);
        QFETCH(int, idleMs);
        QFETCH(int, wholeMs);
        QFETCH(QString, error);
        const Server running(server);
        QVERIFY(running.port > 0);
        const CardDavAnswer answer =
            CardDavClient::ReadNow(running.url(QStringLiteral("/book/")), {}, {}, CardDavClient::Limits{idleMs, wholeMs});
        if (error.isEmpty()) {
            QVERIFY2(answer.error.isEmpty(), qPrintable(answer.error));
            QCOMPARE(answer.cards.size(), std::size_t{2});
        } else {
            QVERIFY2(answer.error.contains(error), qPrintable(answer.error));
            QVERIFY(answer.cards.empty());
        }
    }
};

QTEST_GUILESS_MAIN(CardDavLimits)
#include "test_carddav_client.moc"
