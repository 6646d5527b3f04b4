#include "platform/qt/QtMessages.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace kestrin;

namespace {

// What a box showed about its owner, read while it was open.
struct Seen {
    QPointer<QWidget> parent;
    QWindow* transientParent = nullptr;
    bool staysOnTop = false;
    bool shown = false;
};

// Shows a message and reads the box while it is up, then closes it.
Seen showAndInspect(QtMessages& messages)
{
    Seen seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        seen.shown = true;
        seen.parent = box->parentWidget();
        seen.transientParent = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
        seen.staysOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        box->reject();
    });
    poll.start();
    messages.showMessage("a message");
    return seen;
}

} // namespace

class QtMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void aBoxIsOwnedByTheWindowTheUserWorksIn_data();
    void aBoxIsOwnedByTheWindowTheUserWorksIn();

    // A text of thousands of lines must still give a box whose OK button is
    // on the screen.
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

void QtMessagesTest::aBoxIsOwnedByTheWindowTheUserWorksIn_data()
{
    QTest::addColumn<QString>("working");
    // Between a dialog closing and the window manager activating its owner no
    // window of the program is active: the box still belongs to the main window.
    QTest::newRow("no window active") << QStringLiteral("none");
    QTest::newRow("main window active") << QStringLiteral("main");
    QTest::newRow("another window active") << QStringLiteral("other");
    QTest::newRow("modal dialog open") << QStringLiteral("dialog");
}

void QtMessagesTest::aBoxIsOwnedByTheWindowTheUserWorksIn()
{
    QFETCH(QString, working);
    QMainWindow main(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    main.resize(400, 300);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QWidget other;
    other.resize(200, 100);
    QtMessages messages;
    messages.setMainWindow(&main);

    QWidget* expected = &main;
    QDialog dialog(&main);
    if (working == QLatin1String("dialog")) {
        dialog.setModal(true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        expected = &dialog;
    } else if (working == QLatin1String("main")) {
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
    } else if (working == QLatin1String("other")) {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        expected = &other;
    } else {
        QApplication::setActiveWindow(nullptr);
        QTRY_VERIFY(!QApplication::activeWindow());
    }
    const Seen seen = showAndInspect(messages);
    QVERIFY(seen.shown);
    QCOMPARE(seen.parent.data(), expected);
    QCOMPARE(seen.transientParent, expected->windowHandle());
    // The main window stays on top of other windows; its boxes and those of
    // its dialogs must too, or they open behind it.
    QCOMPARE(seen.staysOnTop, working != QLatin1String("other"));
}

QTEST_MAIN(QtMessagesTest)
#include "test_qtmessages.moc"
