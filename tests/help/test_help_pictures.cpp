// The help pages' pictures of the windows stay true: kestrin-screenshots takes
// them again into a scratch folder and each one must match the shipped picture
// in help/pages/images, so a changed caption or telephone number in a window
// fails here until the pictures are retaken.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace kestrin::test {

namespace {

// A pixel counts as changed when one of its colour channels moved by more than
// this; smaller moves are the grey levels of anti-aliased edges, which a
// different font rasteriser or gamma may shade a little differently.
constexpr int kChannelTolerance = 48;
// Changed pixels allowed per picture: a stray anti-aliased corner or two. One
// changed digit of small text changes well over this (see changedTextIsCaught).
constexpr int kStrayPixels = 3;

const QString kRetake = QStringLiteral("cmake --build " KESTRIN_BINARY_DIR " --target help-pictures");

// Empty when the pictures match, otherwise what differs.
QString difference(const QImage& shipped, const QImage& fresh)
{
    if (shipped.size() != fresh.size())
        return QStringLiteral("size %1x%2, a fresh take is %3x%4")
            .arg(shipped.width()).arg(shipped.height()).arg(fresh.width()).arg(fresh.height());
    const QImage a = shipped.convertToFormat(QImage::Format_RGB32);
    const QImage b = fresh.convertToFormat(QImage::Format_RGB32);
    int changed = 0;
    QPoint first;
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int delta = std::max({std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                        std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
            if (delta > kChannelTolerance) {
                if (changed++ == 0)
                    first = QPoint(x, y);
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    if (changed <= kStrayPixels)
        return {};
    return QStringLiteral("%1 pixels differ (by more than %2 in a colour channel) within x %3..%4, y %5..%6")
        .arg(changed).arg(kChannelTolerance).arg(box.left()).arg(box.right()).arg(box.top()).arg(box.bottom());
}

QImage withText(QImage picture, const QString& text)
{
    QPainter painter(&picture);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    painter.setFont(font);
    const QRect spot(20, picture.height() / 2, picture.width() - 40, 16);
    painter.fillRect(spot, Qt::white);
    painter.setPen(QColor(0, 0, 128));
    painter.drawText(spot, Qt::AlignCenter, text);
    return picture;
}

} // namespace

class TestHelpPictures : public QObject {
    Q_OBJECT

    QDir shipped{QStringLiteral(KESTRIN_SOURCE_DIR "/help/pages/images")};

private slots:
    // The comparison itself: a changed digit or word in small text is caught
    // anywhere in a picture, the same text drawn again is not.
    void changedTextIsCaught_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("caught");
        QTest::newRow("same text") << "Tel. (907) 555-0142" << "Tel. (907) 555-0142" << false;
        QTest::newRow("last digit 2 to 3") << "Tel. (907) 555-0142" << "Tel. (907) 555-0143" << true;
        QTest::newRow("digit 1 to 7") << "Tel. (907) 555-0142" << "Tel. (907) 555-0742" << true;
        QTest::newRow("digit 8 to 6") << "Tel. (908) 555-0142" << "Tel. (906) 555-0142" << true;
        QTest::newRow("digit 3 to 8") << "Tel. (903) 555-0142" << "Tel. (908) 555-0142" << true;
        QTest::newRow("digit 0 to 8") << "Tel. (907) 555-0142" << "Tel. (907) 555-8142" << true;
        QTest::newRow("digit 6 to 5") << "Tel. (906) 555-0142" << "Tel. (905) 555-0142" << true;
        QTest::newRow("digit 5 to 6") << "Tel. (907) 555-0142" << "Tel. (907) 556-0142" << true;
        QTest::newRow("caption letter") << "Sort by: Name" << "Sort by: Nome" << true;
        QTest::newRow("full stop gone") << "Tel. (907) 555-0142" << "Tel (907) 555-0142" << true;
    }
    void changedTextIsCaught()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, caught);
        const QImage picture(shipped.filePath(QStringLiteral("mainwindow.png")));
        QVERIFY(!picture.isNull());
        const QString found = difference(withText(picture, before), withText(picture, after));
        QCOMPARE(!found.isEmpty(), caught);
    }

    void picturesMatchAFreshTake()
    {
        QTemporaryDir out, home;
        QVERIFY(out.isValid() && home.isValid());
        QProcess take;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            env.remove(QString::fromLatin1(name));
        take.setProcessEnvironment(env);
        take.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        take.start(QStringLiteral(KESTRIN_SCREENSHOTS), {out.path(), QStringLiteral(KESTRIN_BINARY_DIR)});
        QVERIFY2(take.waitForFinished(60000), "kestrin-screenshots did not finish within a minute");
        QCOMPARE(take.exitStatus(), QProcess::NormalExit);
        QCOMPARE(take.exitCode(), 0);

        const QStringList names = shipped.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
        const QStringList taken = QDir(out.path()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
        QVERIFY2(!names.isEmpty(), qPrintable(shipped.path() + " holds no pictures"));
        QVERIFY2(names == taken, qPrintable(QStringLiteral("shipped pictures %1, a fresh take made %2; retake them: %3")
                                                .arg(names.join(' '), taken.join(' '), kRetake)));
        QStringList stale;
        for (const QString& name : names) {
            const QImage old(shipped.filePath(name));
            const QImage fresh(QDir(out.path()).filePath(name));
            QVERIFY2(!old.isNull() && !fresh.isNull(), qPrintable(name + " cannot be read"));
            const QString found = difference(old, fresh);
            if (!found.isEmpty())
                stale << QStringLiteral("help/pages/images/%1 no longer shows the window: %2").arg(name, found);
        }
        QVERIFY2(stale.isEmpty(),
                 qPrintable(stale.join('\n') + QStringLiteral("\nIf the change is meant, retake the pictures: ") + kRetake));
    }
};

} // namespace kestrin::test

QTEST_MAIN(kestrin::test::TestHelpPictures)
#include "test_help_pictures.moc"
