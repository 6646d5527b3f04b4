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

#include <functional>

using namespace kestrin;

Q_DECLARE_METATYPE(kestrin::MsgButtons)
Q_DECLARE_METATYPE(kestrin::MsgAnswer)

namespace {

// What a box showed about its owner, read while it was open.
struct Seen {
    QPointer<QWidget> parent;
    QWindow* transientParent = nullptr;
    bool staysOnTop = false;
    bool shown = false;
};

// Runs act on the next message box once it is up, inside the box's own
// event loop.
void whenBoxShown(const std::function<void(QMessageBox&)>& act)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(*box);
    });
    poll->start();
}

// Shows a message and reads the box while it is up, then closes it.
Seen showAndInspect(QtMessages& messages)
{
    Seen seen;
    whenBoxShown([&seen](QMessageBox& box) {
        seen.shown = true;
        seen.parent = box.parentWidget();
        seen.transientParent = box.windowHandle() ? box.windowHandle()->transientParent() : nullptr;
        seen.staysOnTop = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        box.reject();
    });
    messages.showMessage("a message");
    return seen;
}

} // namespace

class QtMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void aBoxIsOwnedByTheWindowTheUserWorksIn_data();
    void aBoxIsOwnedByTheWindowTheUserWorksIn();
    void enterAndEscapeGiveTheAnswersOfTheButtons_data();
    void enterAndEscapeGiveTheAnswersOfTheButtons();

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

void QtMessagesTest::enterAndEscapeGiveTheAnswersOfTheButtons_data()
{
    QTest::addColumn<MsgButtons>("buttons");
    QTest::addColumn<int>("key");
    QTest::addColumn<MsgAnswer>("answer");
    QTest::addColumn<int>("shown");  // QMessageBox::StandardButtons
    const int ok = QMessageBox::Ok;
    const int okCancel = QMessageBox::Ok | QMessageBox::Cancel;
    const int yesNo = QMessageBox::Yes | QMessageBox::No;
    const int yesNoCancel = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    QTest::newRow("Ok, Enter") << MsgButtons::Ok << int(Qt::Key_Return) << MsgAnswer::Ok << ok;
    QTest::newRow("Ok, Escape") << MsgButtons::Ok << int(Qt::Key_Escape) << MsgAnswer::Ok << ok;
    QTest::newRow("OkCancel, Enter") << MsgButtons::OkCancel << int(Qt::Key_Return) << MsgAnswer::Ok << okCancel;
    QTest::newRow("OkCancel, Escape") << MsgButtons::OkCancel << int(Qt::Key_Escape) << MsgAnswer::Cancel << okCancel;
    QTest::newRow("YesNo, Enter") << MsgButtons::YesNo << int(Qt::Key_Return) << MsgAnswer::Yes << yesNo;
    QTest::newRow("YesNo, Escape") << MsgButtons::YesNo << int(Qt::Key_Escape) << MsgAnswer::No << yesNo;
    // A question whose Yes changes what is stored: Enter must not answer it.
    QTest::newRow("YesNoDefaultNo, Enter") << MsgButtons::YesNoDefaultNo << int(Qt::Key_Return) << MsgAnswer::No
                                           << yesNo;
    QTest::newRow("YesNoDefaultNo, Escape") << MsgButtons::YesNoDefaultNo << int(Qt::Key_Escape) << MsgAnswer::No
                                            << yesNo;
    QTest::newRow("YesNoCancel, Enter") << MsgButtons::YesNoCancel << int(Qt::Key_Return) << MsgAnswer::Yes
                                        << yesNoCancel;
    QTest::newRow("YesNoCancel, Escape") << MsgButtons::YesNoCancel << int(Qt::Key_Escape) << MsgAnswer::Cancel
                                         << yesNoCancel;
}

void QtMessagesTest::enterAndEscapeGiveTheAnswersOfTheButtons()
{
    QFETCH(MsgButtons, buttons);
    QFETCH(int, key);
    QFETCH(MsgAnswer, answer);
    QFETCH(int, shown);
    int seen = 0;
    whenBoxShown([&seen, key](QMessageBox& box) {
        seen = int(box.standardButtons());
        // Keys go where the user's keys go: to the widget with the focus.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &box, Qt::Key(key));
        if (box.isVisible())  // a key that answers nothing must not leave the test waiting
            box.done(-1);
    });
    QtMessages messages;
    QCOMPARE(messages.messageDialog("a question", MsgIcon::Question, buttons), answer);
    QCOMPARE(seen, shown);
}

QTEST_MAIN(QtMessagesTest)
#include "test_qtmessages.moc"
