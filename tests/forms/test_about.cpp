/*
 * Tests the About box and its data label against fixed inputs. A scratch file with a chosen
 * modification day stands in for the executable, German date settings fix the month names and
 * short format, and OsVersion values built by hand choose the system line. Each test builds its
 * own TempDir, file and dialog, so no state is shared between tests or rows. The data-driven tests
 * cover each TDataLabel display kind, the operating-system line, and which clicks close the box.
 * The other tests cover the version record, the painted gradient and closing with OK.
 */
#include "components/BevelPanel.h"
#include "components/DataLabl.h"
#include "components/GlyphButton.h"
#include "forms/AboutBx.h"
#include "support/FakeSystemInfo.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSysInfo>
#include <QTest>

using namespace kestrin;
using kestrin::test::TempDir;

// Lets OsVersion be a column type in QTest data tables.
Q_DECLARE_METATYPE(kestrin::OsVersion)

namespace {

// A file standing in for the executable, last modified at noon on day.
std::string fileModifiedOn(const TempDir& dir, QDate day)
{
    const QString path = QString::fromStdString(dir.folder()) + "kestrin-editor";
    QFile f(path);
    // Flushed first: writing the buffer out later would move the date again.
    if (!f.open(QIODevice::WriteOnly) || f.write("no version record here") < 0 || !f.flush() ||
        !f.setFileTime(QDateTime(day, QTime(12, 0)), QFileDevice::FileModificationTime))
        qFatal("cannot prepare %s", qPrintable(path));
    return path.toStdString();
}

// German settings make each expected text show where it comes from: month names such as März, and
// day.month.year short dates.
DateSettings germanDates()
{
    DateSettings d;
    d.shortDateFormat = "d.m.yyyy";
    d.dateSeparator = ".";
    d.longMonthNames = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    return d;
}

// Only the Windows part is set. A default OsVersion, as in the rows using none, stands for a
// system that is not Windows.
OsVersion windows(std::uint32_t id, std::uint32_t major, std::uint32_t minor)
{
    OsVersion os;
    os.windows = OsVersion::Windows{id, major, minor};
    return os;
}

} // namespace

// Each slot with a _data partner runs once per row of that table, with a fresh dialog each time.
class AboutTest : public QObject {
    Q_OBJECT

private slots:
    void dataLabelTexts_data();
    void dataLabelTexts();
    void dataLabelStartsWithTheLongDate();
    void versionLineReadsTheExecutablesRecord();
    void versionLineWithoutARecordHasNoNumbers();
    void operatingSystemLine_data();
    void operatingSystemLine();
    void revisionDateIsTheExecutablesModificationDay();
    void paintsBlueBandsFromBlackToBlue();
    void okCloses();
    void clickOnTheSurfaceCloses_data();
    void clickOnTheSurfaceCloses();
};

void AboutTest::dataLabelTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<OsVersion>("os");
    QTest::addColumn<QString>("text");
    OsVersion none;
    OsVersion dos = windows(1, 4, 10);
    // Major and minor come from the upper 16 bits, 0x070A: 0x07 gives 7 and 0x0A gives 10. The
    // lower half, 4, is not shown.
    dos.packedVersion = 0x070A0004u;
    // The long date puts the locale's month name before the day and keeps blanks at both ends; the
    // short date has no trailing blank.
    QTest::newRow("long date, locale month") << int(dtLongDate) << none
                                             << QString::fromUtf8(" Revised:  März 5, 2024 ");
    QTest::newRow("short date") << int(dtShortDate) << none << " Revised: 5.3.2024";
    // 2024-01-01 is day 45292 of this count. Adding 31 for January, 29 for February and 4 gives
    // 45356.
    QTest::newRow("days since 1899-12-30") << int(dtNumber) << none << " Revision: 45356 ";
    QTest::newRow("Win32s") << int(dtWinVer) << windows(0, 3, 10) << "os:  Win32s";
    QTest::newRow("95 family") << int(dtWinVer) << windows(1, 4, 0) << "os:  Windows 95";
    QTest::newRow("NT family") << int(dtWinVer) << windows(2, 10, 0) << "os:  Windows NT";
    // Platform ids 0 to 2 each name a family. Any other id, or no Windows version at all, leaves
    // the label empty.
    QTest::newRow("other platform id") << int(dtWinVer) << windows(3, 10, 0) << "";
    QTest::newRow("no Windows version") << int(dtWinVer) << none << "";
    QTest::newRow("dos version from the upper half") << int(dtDosVer) << dos << " Dos Version: 7.10 ";
    QTest::newRow("no packed version") << int(dtDosVer) << none << "";
}

void AboutTest::dataLabelTexts()
{
    QFETCH(int, kind);
    QFETCH(OsVersion, os);
    QFETCH(QString, text);
    TempDir dir;
    const DateSettings dates = germanDates();
    TDataLabel label(fileModifiedOn(dir, QDate(2024, 3, 5)), dates, os);
    label.setDisplay(TDisplayType(kind));
    // The kind must round-trip through setDisplay and Display() before the text is checked.
    QCOMPARE(label.Display(), TDisplayType(kind));
    QCOMPARE(label.text(), text);
}

void AboutTest::dataLabelStartsWithTheLongDate()
{
    TempDir dir;
    const DateSettings dates = germanDates();
    // Built without an OsVersion, the label starts in the long-date display.
    TDataLabel label(fileModifiedOn(dir, QDate(1999, 12, 31)), dates);
    QCOMPARE(label.Display(), dtLongDate);
    QCOMPARE(label.text(), QString(" Revised:  Dezember 31, 1999 "));
}

void AboutTest::versionLineReadsTheExecutablesRecord()
{
    // This test program carries the build's version record, as the editor does.
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    // The static VersionLine and the box's own label must read the same record from the same file.
    QCOMPARE(TAboutBox::VersionLine(*PosixFileOps::instance(), self), QString("Version " KESTRIN_EXPECTED_VERSION));
    const DateSettings dates = germanDates();
    TAboutBox box(self, dates, OsVersion());
    QCOMPARE(box.lblversion->text(), QString("Version " KESTRIN_EXPECTED_VERSION));
}

void AboutTest::versionLineWithoutARecordHasNoNumbers()
{
    TempDir dir;
    const DateSettings dates = germanDates();
    TAboutBox box(fileModifiedOn(dir, QDate(2020, 1, 1)), dates, OsVersion());
    // Without a version record, only the prefix and its trailing blank remain.
    QCOMPARE(box.lblversion->text(), QString("Version "));
}

void AboutTest::operatingSystemLine_data()
{
    QTest::addColumn<OsVersion>("os");
    QTest::addColumn<QString>("line");
    QTest::newRow("Windows 7") << windows(2, 6, 1) << "Operating System: Windows 7";
    // Windows 10 is matched by major version alone. 6.4 shares its major with Windows 7 (6.1), yet
    // is unknown because of its minor.
    QTest::newRow("Windows 10, any minor") << windows(2, 10, 3) << "Operating System: Windows 10";
    QTest::newRow("unknown Windows") << windows(2, 6, 4) << "Operating System: Unknown Version";
    QTest::newRow("not Windows: the system's own name")
        << OsVersion() << "Operating System: " + QSysInfo::prettyProductName();
}

void AboutTest::operatingSystemLine()
{
    QFETCH(OsVersion, os);
    QFETCH(QString, line);
    TempDir dir;
    const DateSettings dates = germanDates();
    TAboutBox box(fileModifiedOn(dir, QDate(2020, 1, 1)), dates, os);
    // The tooltip carries the whole line, while the label's text may be shortened to fit.
    QCOMPARE(box.lblWinVer->toolTip(), line);
    QVERIFY(line.startsWith(box.lblWinVer->text().chopped(1)));  // whole, or cut at the end
}

void AboutTest::revisionDateIsTheExecutablesModificationDay()
{
    TempDir dir;
    const DateSettings dates = germanDates();
    TAboutBox box(fileModifiedOn(dir, QDate(2003, 7, 14)), dates, OsVersion());
    QCOMPARE(box.DataLabel1->text(), QString(" Revised:  Juli 14, 2003 "));
}

void AboutTest::paintsBlueBandsFromBlackToBlue()
{
    TempDir dir;
    const DateSettings dates = germanDates();
    TAboutBox box(fileModifiedOn(dir, QDate(2020, 1, 1)), dates, OsVersion());
    box.show();
    // Grabbing the painted image needs the box shown and exposed first.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QImage image = box.grab().toImage();
    // 242 pixels high: bands of (242 + 255) / 256 = 1 pixel, band i blue i.
    for (int y : {20, 100, 199, 215})
        QCOMPARE(image.pixelColor(5, y), QColor(0, 0, y));
}

void AboutTest::okCloses()
{
    TempDir dir;
    const DateSettings dates = germanDates();
    TAboutBox box(fileModifiedOn(dir, QDate(2020, 1, 1)), dates, OsVersion());
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    // Return reaches OK both as the focused widget and as the default button.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box.OKButton));
    QVERIFY(box.OKButton->isDefault());
    QTest::keyClick(&box, Qt::Key_Return);
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Accepted));
}

void AboutTest::clickOnTheSurfaceCloses_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("closes");
    // Points are relative to the target widget. Only clicks on the box's own blue surface close
    // it; clicks on the panel or its labels leave it open.
    QTest::newRow("blue margin left of the panel") << "box" << QPoint(5, 100) << true;
    QTest::newRow("blue area beside OK") << "box" << QPoint(40, 210) << true;
    QTest::newRow("the panel") << "panel" << QPoint(150, 110) << false;
    QTest::newRow("a label in the panel") << "label" << QPoint(20, 5) << false;
    QTest::newRow("the version line") << "version" << QPoint(5, 5) << false;
    QTest::newRow("the revision line") << "revised" << QPoint(5, 5) << false;
}

void AboutTest::clickOnTheSurfaceCloses()
{
    QFETCH(QString, target);
    QFETCH(QPoint, at);
    QFETCH(bool, closes);
    TempDir dir;
    const DateSettings dates = germanDates();
    TAboutBox box(fileModifiedOn(dir, QDate(2020, 1, 1)), dates, OsVersion());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Any other target name falls back to the box itself.
    QWidget* widget = target == "panel"     ? static_cast<QWidget*>(box.Panel1)
                      : target == "label"   ? box.Label6
                      : target == "version" ? box.lblversion
                      : target == "revised" ? static_cast<QWidget*>(box.DataLabel1)
                                            : &box;
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QCOMPARE(box.isVisible(), !closes);
}

// QTEST_MAIN rather than the GUI-less form, because the tests create and show widgets.
QTEST_MAIN(AboutTest)
#include "test_about.moc"
