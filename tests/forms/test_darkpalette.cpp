// The windows under a dark desktop palette: wherever the program sets its own
// text colours it also sets the backgrounds that text stands on, so lists and
// edit boxes stay white and buttons and panels keep the button face.
#include "support/EditorFixture.h"

#include "components/BevelPanel.h"
#include "components/EntEdit.h"
#include "components/GlyphButton.h"
#include "components/HtmlViewer.h"
#include "components/ListBox.h"
#include "components/Look.h"
#include "components/PromoPanel.h"
#include "components/RadioGroup.h"
#include "components/SpinEdit.h"
#include "forms/AboutBx.h"
#include "forms/ComingUp.h"
#include "forms/ConfigureFrm.h"
#include "forms/NewFrm.h"
#include "forms/HTMLpopup.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>

#include <cstdlib>

using namespace kestrin;
using namespace kestrin::test;

namespace {

QPalette darkPalette()
{
    QPalette dark;
    // Every colour role the program could leave to the desktop is dark, so any background the
    // program does not set shows up in a pixel check.
    const QColor window(45, 45, 48), base(30, 30, 30), button(60, 60, 64), text(230, 230, 230);
    for (auto [role, colour] : {std::pair{QPalette::Window, window}, {QPalette::Base, base},
                                {QPalette::AlternateBase, base}, {QPalette::Button, button},
                                {QPalette::Light, QColor(90, 90, 90)}, {QPalette::Dark, QColor(20, 20, 20)},
                                {QPalette::WindowText, text}, {QPalette::Text, text},
                                {QPalette::ButtonText, text}, {QPalette::Highlight, QColor(80, 80, 140)}})
        dark.setColor(role, colour);
    return dark;
}

QString hex(QRgb c)
{
    // The mask drops the alpha channel, and the value is padded to six hex digits, so green prints
    // as #00ff00.
    return QStringLiteral("#%1").arg(c & 0xffffff, 6, 16, QLatin1Char('0'));
}

// The colour of one pixel of a widget as it paints itself, give or take the
// shading a style lays over a face (16 per channel); a dark theme's colours
// lie far outside that.
void expectPixel(QWidget* widget, QPoint at, const QColor& want, const char* what)
{
    QVERIFY2(widget, what);
    const QImage image = widget->grab().toImage();
    // A negative coordinate counts from the right or bottom edge: -3 becomes width - 3, the third
    // column from the right.
    const QPoint p(at.x() < 0 ? image.width() + at.x() : at.x(), at.y() < 0 ? image.height() + at.y() : at.y());
    const QRgb got = image.pixel(p);
    // Each channel may differ by at most 16 from the colour wanted.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 16; };
    const bool close = near(qRed(got), want.red()) && near(qGreen(got), want.green()) && near(qBlue(got), want.blue());
    QVERIFY2(close, qPrintable(QStringLiteral("%1 at %2,%3: %4, want %5")
                                               .arg(QLatin1String(what))
                                               .arg(p.x()).arg(p.y())
                                               .arg(hex(got), hex(want.rgb()))));
}

// Whether the widget shows text in navy: a dark, clearly blue pixel.
bool showsNavyText(QWidget* widget)
{
    // Every pixel is scanned for a navy one: blue between 90 and 160 with red and green under 60.
    // (0, 0, 128) passes, and the dark theme's text (230, 230, 230) does not.
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() >= 90 && c.blue() <= 160 && c.red() < 60 && c.green() < 60)
                return true;
        }
    return false;
}

} // namespace

class TestDarkPalette : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void mainWindow();
    void newEventDialog();
    void configureDialog();
    void aboutDialog();
    void helpWindow();
    void comingUpWindow();
};

void TestDarkPalette::initTestCase()
{
    // Before any window is built, as a dark desktop theme would.
    QApplication::setPalette(darkPalette());
}

void TestDarkPalette::mainWindow()
{
    EditorFixture f;
    f.writeEvents({{"Ann", {1980, 3, 14}}, {"Bob", {1975, 7, 1}}});
    f.showAndActivate();
    TEditBdayForm& form = *f.form;
    // The bottom-right corner of each viewport lies below the last row, so it shows the list's
    // background and not an item.
    expectPixel(form.lbName->viewport(), {-3, -3}, kWindowWhite, "the name list below its names");
    expectPixel(form.lbDate->viewport(), {-3, -3}, kWindowWhite, "the date list below its dates");
    expectPixel(form.NewCMD, {4, 4}, kButtonFace, "the New button");
    expectPixel(form.Panel2, {3, 40}, kButtonFace, "the panel of the command buttons");
    expectPixel(form.Panel1, {-4, -4}, kWindowWhite, "the promotional panel");
    QVERIFY2(showsNavyText(form.NewCMD), "the New button's caption is not navy");

    // The edit panel is opened so that the panel and its name box are painted.
    form.EditCMDClick();
    QVERIFY(form.EditPanel->isVisible());
    expectPixel(form.EditPanel, {4, -4}, kButtonFace, "the edit panel");
    expectPixel(form.edName, {-5, -5}, kWindowWhite, "the name box of the edit panel");
    QVERIFY2(showsNavyText(form.edName), "the edited name is not navy");
}

void TestDarkPalette::newEventDialog()
{
    EditorFixture f;
    TNewRecordForm dialog(*f.context, f.context->dates, f.form.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    expectPixel(dialog.edName, {-5, -5}, kWindowWhite, "the name box");
    expectPixel(dialog.AcceptCMD, {4, 4}, kButtonFace, "the Accept button");
    QVERIFY2(showsNavyText(dialog.AcceptCMD), "the Accept button's caption is not navy");
}

void TestDarkPalette::configureDialog()
{
    EditorFixture f;
    // The margins are empty, so the main window's frame is not known.
    TConfigureForm dialog(*f.context, QSize(470, 380), QMargins(), f.form.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    expectPixel(dialog.Spin1, {6, -4}, kWindowWhite, "the days of warning box");
    expectPixel(dialog.rgShowOnStartup, {-4, -4}, kButtonFace, "the start-up choice");
    QVERIFY2(showsNavyText(dialog.rgShowOnStartup), "the start-up choice's text is not navy");
}

void TestDarkPalette::aboutDialog()
{
    EditorFixture f;
    TAboutBox box(f.system.executablePath(), f.context->dates, OsVersion(), f.form.get());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    expectPixel(box.OKButton, {4, 4}, kButtonFace, "the OK button");
    expectPixel(box.Panel1, {-8, -8}, kButtonFace, "the panel of texts");
    QVERIFY2(showsNavyText(box.Panel1), "the panel's texts are not navy");
}

void TestDarkPalette::helpWindow()
{
    EditorFixture f;
    // The help popup is kept in the context, where the test picks it up.
    ShowHelpPage(*f.context, f.context->help.HelpHtmlFolder + "kestrin.html");
    THtmlPopupForm* help = f.context->HtmlPopupForm;
    QVERIFY(help);
    // Gone before the fixture whose context it refers to.
    const auto dispose = qScopeGuard([help] { delete help; });
    QVERIFY(QTest::qWaitForWindowExposed(help));
    expectPixel(help->Viewer->viewport(), {-10, -10}, kWindowWhite, "the page");
    expectPixel(help->Panel1, {5, -5}, kWindowWhite, "the link panel");
}

void TestDarkPalette::comingUpWindow()
{
    EditorFixture f;
    f.writeEvents({{"Ann", {1980, 12, 14}}, {"Bob", {1975, 12, 20}}});
    f.showAndActivate();
    TComingUpForm window(*f.context, f.form.get());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Both events must be listed, so that the list has rows whose text can be checked for navy.
    QCOMPARE(window.lvEvents->topLevelItemCount(), 2);
    expectPixel(window.lvEvents->viewport(), {-3, -3}, kWindowWhite, "the list below its events");
    expectPixel(&window, {2, -2}, kButtonFace, "the window's face");
    expectPixel(window.PrintCMD, {4, 4}, kButtonFace, "the Print button");
    QVERIFY2(showsNavyText(window.lvEvents->viewport()), "the events are not navy");
    QVERIFY2(showsNavyText(window.lvEvents->header()), "the column titles are not navy");
    QVERIFY2(showsNavyText(window.lblSummary), "the summary is not navy");
    QVERIFY2(showsNavyText(window.cbDays), "the look-ahead is not navy");
    QVERIFY2(showsNavyText(window.CloseCMD), "the Close button's caption is not navy");
}

QTEST_MAIN(TestDarkPalette)
#include "test_darkpalette.moc"
