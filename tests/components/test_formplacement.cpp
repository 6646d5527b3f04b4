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
    void noFileNameReadsAndWritesNothing();

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::string ini;
};

void TestFormPlacement::init()
{
    dir = std::make_unique<QTemporaryDir>();
    ini = dir->filePath(QStringLiteral("kestrin-editor.ini")).toStdString();
}

void TestFormPlacement::positionSurvivesCloseAndReopenButNotTheSize()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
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
    QCOMPARE(file.readInteger("THtmlPopupForm", "Visible", -1), 1);

    QWidget again;
    FormPlacement placement(&again, QStringLiteral("THtmlPopupForm"));
    placement.IniFileName = ini;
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

void TestFormPlacement::noFileNameReadsAndWritesNothing()
{
    QWidget form;
    FormPlacement placement(&form, QStringLiteral("THtmlPopupForm"));
    form.show();
    placement.SaveFormPlacement();
    QVERIFY(!placement.RestoreFormPlacement());
    QVERIFY(QDir(dir->path()).isEmpty());
}

QTEST_MAIN(TestFormPlacement)
#include "test_formplacement.moc"
