// Real message boxes: a text of thousands of lines must still give a box
// whose OK button is on the screen.
#include "platform/qt/QtMessages.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace kestrin::test {

class TestQtMessages : public QObject {
    Q_OBJECT

private slots:
    void longTextsGiveABoxThatFitsTheScreen()
    {
        std::string text = "Cannot extract qvpgs.hgz: 2000 damaged members:";
        for (int i = 0; i < 2000; ++i)
            text += "\npage" + std::to_string(i) + ".html: its CRC-32 does not match (damaged data)";

        QString shown;
        int height = 0;
        bool okVisible = false;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            shown = box->text();
            height = box->frameGeometry().height();
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            okVisible = ok && ok->isVisible();
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        QtMessages().showMessage(text);

        QCOMPARE(shown.count(QLatin1Char('\n')), int(kMessageMaxLines));
        QVERIFY(shown.endsWith(QStringLiteral("and 1981 more lines")));
        QVERIFY(okVisible);
        QVERIFY2(height <= QApplication::primaryScreen()->availableGeometry().height(),
                 qPrintable(QString::number(height)));
    }
};

} // namespace kestrin::test

QTEST_MAIN(kestrin::test::TestQtMessages)
#include "test_qtmessages.moc"
