/*
 * Checks with Qt Test that the caption buttons a CaptionButtons places on a menu bar are placed
 * and labelled as expected, and that they stay in step with their menu entries and with the
 * window. Each test builds its own Window: a form whose layout holds a menu bar and a text body, a
 * CaptionButtons on that bar, and a FormTopmost and a FormRoller handed to it. The topmost test
 * counts OnTopmostChanged reports from direct calls, the button and the menu entry. The roller
 * test folds the form by button or menu entry, animated or not, and waits for the height to
 * settle.
 */
#include "components/CaptionButtons.h"
#include "components/FormRoller.h"
#include "components/FormTopmost.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace kestrin;

namespace {

// A window with a menu bar and a body, like the help window.
struct Window {
    Window()
    {
        auto* column = new QVBoxLayout(&form);
        column->setContentsMargins(0, 0, 0, 0);
        bar = new QMenuBar(&form);
        bar->addAction(QStringLiteral("E&xit"));
        column->setMenuBar(bar);
        column->addWidget(new QTextEdit(&form));
        // Both controls take home in their constructors, so it is made first; declared after form,
        // it is also destroyed before form deletes the bar and the two controls it parents.
        home = std::make_unique<CaptionButtons>(bar);
        // Created in the other order on purpose: BtnOrder decides the places.
        topmost = new FormTopmost(&form, *home);
        roller = new FormRoller(&form, *home);
        form.resize(400, 300);
        form.show();
    }
    QWidget form;
    QMenuBar* bar;
    std::unique_ptr<CaptionButtons> home;
    FormTopmost* topmost;
    FormRoller* roller;
};

// A separator becomes "-" so that one list comparison shows the whole layout of the menu.
QStringList entryTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

} // namespace

class TestCaptionButtons : public QObject {
    Q_OBJECT

private slots:
    void buttonsSitAtTheRightEndOfTheMenuBarInTheirOrder();
    void topmost_everyChangeIsReported();
    void roller_foldsToTheMenuBarAndBack_data();
    void roller_foldsToTheMenuBarAndBack();
};

void TestCaptionButtons::buttonsSitAtTheRightEndOfTheMenuBarInTheirOrder()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    const QRect rollerRect(w.roller->button()->mapTo(w.bar, QPoint()), w.roller->button()->size());
    const QRect topmostRect(w.topmost->button()->mapTo(w.bar, QPoint()), w.topmost->button()->size());
    QVERIFY(rollerRect.right() < topmostRect.left());
    QVERIFY(topmostRect.right() > w.bar->width() - 30);
    // QRect::right() is left + width - 1, hence the -1: the pixels strictly between the two
    // buttons must number exactly SeparatorWidth.
    QCOMPARE(topmostRect.left() - rollerRect.right() - 1, CaptionButtons::SeparatorWidth);
    QCOMPARE(w.roller->button()->toolTip(), QStringLiteral("Roll up"));
    QCOMPARE(w.topmost->button()->toolTip(), QStringLiteral("Always on top"));
    QCOMPARE(w.roller->button()->cursor().shape(), Qt::PointingHandCursor);
    // The shared menu lists the roller's entry first, then the topmost's, each followed by a
    // separator, although the topmost was created first.
    QCOMPARE(entryTexts(w.home->menu()),
             (QStringList{"Roll up", "-", "Always on &top", "-"}));
    QCOMPARE(w.bar->contextMenuPolicy(), Qt::CustomContextMenu);
}

void TestCaptionButtons::topmost_everyChangeIsReported()
{
    Window w;
    QSignalSpy changes(w.topmost, &FormTopmost::OnTopmostChanged);
    auto onTop = [&w] { return w.form.windowFlags().testFlag(Qt::WindowStaysOnTopHint); };

    w.topmost->SetTopmost(true);
    QVERIFY(onTop());
    w.topmost->SetTopmost(true);  // no change, no report
    QCOMPARE(changes.count(), 1);

    w.topmost->button()->click();
    QVERIFY(!onTop());
    QVERIFY(!w.topmost->button()->isChecked());
    QVERIFY(!w.topmost->menuEntry()->isChecked());

    w.topmost->menuEntry()->trigger();
    QVERIFY(onTop());
    QVERIFY(w.topmost->button()->isChecked());
    QVERIFY(w.form.isVisible());

    QCOMPARE(changes.count(), 3);
    // Argument 1 of each report is the new state, so the three reports must read on, off, on: the
    // direct call, the button click and the menu entry.
    const QList<bool> states{changes.at(0).at(1).toBool(), changes.at(1).at(1).toBool(),
                             changes.at(2).at(1).toBool()};
    QCOMPARE(states, (QList<bool>{true, false, true}));
}

void TestCaptionButtons::roller_foldsToTheMenuBarAndBack_data()
{
    QTest::addColumn<bool>("animate");
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("button, animated") << true << false;
    QTest::newRow("menu entry, at once") << false << true;
}

void TestCaptionButtons::roller_foldsToTheMenuBarAndBack()
{
    QFETCH(bool, animate);
    QFETCH(bool, fromMenu);
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    w.roller->Animate = animate;
    auto toggle = [&] { fromMenu ? w.roller->menuEntry()->trigger() : w.roller->button()->click(); };
    // The rolled form keeps the menu bar plus RemainHeight pixels below it. The bar's bottom + 1
    // is its extent from the form's top, so a bar ending at y 21 with a RemainHeight of 4 gives
    // 26.
    const int rolledHeight = w.bar->geometry().bottom() + 1 + w.roller->RemainHeight;

    toggle();
    QVERIFY(w.roller->RollUp());
    // QTRY_COMPARE polls, which gives an animated roll time to reach its final height.
    QTRY_COMPARE(w.form.height(), rolledHeight);
    QCOMPARE(w.roller->button()->toolTip(), QStringLiteral("Roll down"));
    QVERIFY(w.roller->menuEntry()->isChecked());

    toggle();
    QVERIFY(!w.roller->RollUp());
    // 300 is the height Window gave the form, and rolling down must restore exactly that.
    QTRY_COMPARE(w.form.height(), 300);
    QCOMPARE(w.roller->button()->toolTip(), QStringLiteral("Roll up"));
    QVERIFY(!w.roller->menuEntry()->isChecked());
}

QTEST_MAIN(TestCaptionButtons)
#include "test_captionbuttons.moc"
