/*
 * Tests FormPlacement, which saves a widget's placement to an INI section under a given key and
 * restores it from there. Each test gets a fresh temporary directory and INI path from init. A
 * save writes the placement keys into the section. A later window with the same key takes the
 * saved position when first shown but keeps its own size. Damaged or unreachable NormPos entries
 * make restoring fail without moving the window, and entries partly off the screen are pulled
 * wholly onto the available area.
 */
#include "components/FormPlacement.h"

#include "platform/IniFile.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

using kestrin::FormPlacement;
using kestrin::IniFile;

class TestFormPlacement : public QObject {
    Q_OBJECT

private slots:
    void init();
    void positionSurvivesCloseAndReopenButNotTheSize();
    void damagedOrUnreachableEntryLeavesTheWindowAlone_data();
    void damagedOrUnreachableEntryLeavesTheWindowAlone();
    void partlyOffTheScreenComesWhollyOnIt_data();
    void partlyOffTheScreenComesWhollyOnIt();
    void noFileNameReadsAndWritesNothing();

private:
    // Held by pointer so init can replace it before every test; the old directory is removed with
    // its QTemporaryDir.
    std::unique_ptr<QTemporaryDir> dir;
    std::string ini;
};

void TestFormPlacement::init()
{
    dir = std::make_unique<QTemporaryDir>();
    // Only the path is made here; no file exists until something writes it, which
    // noFileNameReadsAndWritesNothing relies on.
    ini = dir->filePath(QStringLiteral("kestrin-editor.ini")).toStdString();
}

void TestFormPlacement::positionSurvivesCloseAndReopenButNotTheSize()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // An offset inside the available area, so restoring has no reason to pull the window back onto
    // the screen.
    const QPoint place = screen.topLeft() + QPoint(37, 41);
    {
        QWidget form;
        FormPlacement placement(&form, QStringLiteral("THtmlPopupForm"));
        placement.IniFileName = ini;
        form.resize(300, 200);
        form.show();
        form.move(place);
        placement.SaveFormPlacement();
    }
    const IniFile file(ini);
    for (const char* key : {"Flags", "ShowCmd", "PixelsPerInch", "MinMaxPos", "NormPos", "Visible"})
        QVERIFY2(file.readString("THtmlPopupForm", key, "<none>") != "<none>", key);
    // The form was shown when saved, so Visible is stored as 1.
    QCOMPARE(file.readInteger("THtmlPopupForm", "Visible", -1), 1);

    QWidget again;
    FormPlacement placement(&again, QStringLiteral("THtmlPopupForm"));
    placement.IniFileName = ini;
    // A size unlike the saved 300 x 200, so the last comparison shows the size was not taken from
    // the file.
    again.resize(250, 150);
    again.show();  // restored when first shown
    QCOMPARE(again.pos(), place);
    QCOMPARE(again.size(), QSize(250, 150));
}

void TestFormPlacement::damagedOrUnreachableEntryLeavesTheWindowAlone_data()
{
    QTest::addColumn<QString>("normPos");
    QTest::newRow("not numbers") << "a,b,c,d";
    QTest::newRow("three numbers") << "10,10,300";
    QTest::newRow("empty") << "";
    // Well formed, but no screen reaches it, so it must be rejected like the damaged entries.
    QTest::newRow("far off every screen") << "-30000,-30000,-29700,-29800";
}

void TestFormPlacement::damagedOrUnreachableEntryLeavesTheWindowAlone()
{
    QFETCH(QString, normPos);
    IniFile(ini).writeString("THtmlPopupForm", "NormPos", normPos.toStdString());
    QWidget form;
    FormPlacement placement(&form, QStringLiteral("THtmlPopupForm"));
    placement.IniFileName = ini;
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    form.move(centre);
    QVERIFY(!placement.RestoreFormPlacement());
    QCOMPARE(form.pos(), centre);
}

void TestFormPlacement::partlyOffTheScreenComesWhollyOnIt_data()
{
    // A window of 300 x 200, saved at an offset from the available area's
    // top left corner or (fromBottomRight) from the point just past its
    // bottom right corner. Where it must move, its frame ends at the edge
    // it lay beyond: -1 the left or top edge, 1 the right or bottom edge,
    // 0 it stays along that direction.
    QTest::addColumn<bool>("fromBottomRight");
    QTest::addColumn<QPoint>("saved");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::newRow("two-thirds off to the right") << true << QPoint(-100, -400) << 1 << 0;
    QTest::newRow("off the bottom right corner") << true << QPoint(-100, -50) << 1 << 1;
    QTest::newRow("off the left edge") << false << QPoint(-60, 30) << -1 << 0;
    QTest::newRow("wholly on the screen stays") << false << QPoint(37, 41) << 0 << 0;
}

void TestFormPlacement::partlyOffTheScreenComesWhollyOnIt()
{
    QFETCH(bool, fromBottomRight);
    QFETCH(QPoint, saved);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::bottomRight is inclusive, hence the +1. For an area of 0,0 1920x1080 the origin is
    // 1920,1080, and (-100, -400) puts the window at 1820,680, with 200 of its 300 columns past
    // the right edge.
    const QPoint origin = fromBottomRight ? area.bottomRight() + QPoint(1, 1) : area.topLeft();
    const QSize size(300, 200);
    const QRect place(origin + saved, size);
    // NormPos is left,top,right,bottom, with right and bottom one past the last pixel.
    IniFile(ini).writeString("THtmlPopupForm", "NormPos",
                             QStringLiteral("%1,%2,%3,%4")
                                 .arg(place.left())
                                 .arg(place.top())
                                 .arg(place.left() + size.width())
                                 .arg(place.top() + size.height())
                                 .toStdString());
    QWidget form;
    FormPlacement placement(&form, QStringLiteral("THtmlPopupForm"));
    placement.IniFileName = ini;
    form.resize(size);
    form.show();
    // Waiting for exposure lets frameGeometry include the frame the window manager adds.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect frame = form.frameGeometry();
    QCOMPARE(form.size(), size);
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                                  .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    // Direction 0 compares the client position with the saved one. Otherwise the frame's edge must
    // meet the area's edge; right() and bottom() are inclusive on both rectangles.
    const auto along = [](int direction, int now, int was, int low, int high, int frameLow, int frameHigh) {
        return direction == 0 ? now == was : direction < 0 ? frameLow == low : frameHigh == high;
    };
    QVERIFY(along(horizontal, form.geometry().x(), place.x(), area.left(), area.right(), frame.left(), frame.right()));
    QVERIFY(along(vertical, form.geometry().y(), place.y(), area.top(), area.bottom(), frame.top(), frame.bottom()));
}

void TestFormPlacement::noFileNameReadsAndWritesNothing()
{
    QWidget form;
    FormPlacement placement(&form, QStringLiteral("THtmlPopupForm"));
    form.show();
    placement.SaveFormPlacement();
    QVERIFY(!placement.RestoreFormPlacement());
    // An empty directory shows that neither the save nor the restore created a file.
    QVERIFY(QDir(dir->path()).isEmpty());
}

QTEST_MAIN(TestFormPlacement)
#include "test_formplacement.moc"
