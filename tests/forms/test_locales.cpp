// Dates in the user's locale, from the environment to the data file: the
// date list, the typing hint, and a date typed as the hint shows it, added
// and saved again unchanged.
#include "support/EditorFixture.h"

#include "components/DateEdit.h"
#include "components/EntEdit.h"
#include "components/ListBox.h"
#include "forms/NewFrm.h"
#include "platform/qt/QtSystemInfo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kestrin;
using namespace kestrin::test;

namespace {

// The fixed day that is typed and then checked against storage. Its day (7) and month (3) differ,
// so reading the two in the wrong order would store a different date and fail the comparisons.
const CivilDate kDay{2019, 3, 7};

// The text a user types who follows the hint: each run of letters replaced
// by the day's number in that width.
QString typedAsHinted(const QString& hint, CivilDate day)
{
    // Example: hint "yyyy. MM. dd." gives "2019. 03. 07.", and "M/d/yy" gives "3/7/19".
    QString text;
    // The loop walks the hint one run of equal letters at a time. Runs are matched
    // case-insensitively, so the lowercase "m" in the C hint "m/d/yy" is also read as the month.
    for (qsizetype i = 0; i < hint.size();) {
        const QChar c = hint[i].toLower();
        qsizetype n = 1;
        while (i + n < hint.size() && hint[i + n].toLower() == c)
            ++n;
        // A year run longer than two letters gets all four digits. Otherwise the year is reduced
        // modulo 100 and padded, so "yy" gives "19".
        if (c == u'y')
            text += n > 2 ? QString::number(day.year) : QString::number(day.year % 100).rightJustified(2, u'0');
        else if (c == u'm')
            text += QString::number(day.month).rightJustified(int(n), u'0');
        else if (c == u'd')
            text += QString::number(day.day).rightJustified(int(n), u'0');
        else
            text += hint.mid(i, n);
        // Each run is consumed whole, so separators such as ". " are copied one run at a time.
        i += n;
    }
    return text;
}

} // namespace

class TestLocales : public QObject {
    Q_OBJECT
private slots:
    // QTest runs datesRoundTrip once for each row this slot adds.
    void datesRoundTrip_data();
    void datesRoundTrip();
};

void TestLocales::datesRoundTrip_data()
{
    // The first three columns are locale names handed to timeLocaleName. The last two are the
    // expected list text and the expected hint for kDay.
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcTime");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("listText");
    QTest::addColumn<QString>("hint");
    // Each row built here has LC_ALL and LC_TIME empty and LANG set to the name plus ".UTF-8".
    auto lang = [](const char* name, const char* list, const char* hint) {
        QTest::newRow(name) << "" << "" << (QString::fromLatin1(name) + ".UTF-8") << list << hint;
    };
    lang("en_US", "3/7/19", "M/d/yy");
    lang("en_GB", "07/03/2019", "dd/MM/yyyy");
    lang("de_DE", "07.03.19", "dd.MM.yy");
    lang("nl_NL", "07-03-2019", "dd-MM-yyyy");
    lang("hu_HU", "2019. 03. 07.", "yyyy. MM. dd.");
    lang("ar_EG", "7/3/2019", "d/M/yyyy");
    lang("ar_SA", "7/3/2019", "d/M/yyyy");
    lang("bg_BG", "7.03.19", "d.MM.yy");
    lang("ja_JP", "2019/03/07", "yyyy/MM/dd");
    lang("sv_SE", "2019-03-07", "yyyy-MM-dd");
    lang("pl_PL", "7.03.2019", "d.MM.yyyy");
    lang("cs_CZ", "07.03.19", "dd.MM.yy");
    lang("en_CA", "2019-03-07", "yyyy-MM-dd");
    // C, C.UTF-8 and no setting at all are all expected to fall back to the "m/d/yy" hint.
    QTest::newRow("C") << "" << "" << "C" << "3/7/19" << "m/d/yy";
    QTest::newRow("C.UTF-8") << "" << "" << "C.UTF-8" << "3/7/19" << "m/d/yy";
    QTest::newRow("nothing set") << "" << "" << "" << "3/7/19" << "m/d/yy";
    // Per these rows, a set LC_TIME wins over LANG and a set LC_ALL wins over both.
    QTest::newRow("LANG de_DE, LC_TIME C") << "" << "C" << "de_DE.UTF-8" << "3/7/19" << "m/d/yy";
    QTest::newRow("LANG de_DE, LC_TIME POSIX") << "" << "POSIX" << "de_DE.UTF-8" << "3/7/19" << "m/d/yy";
    QTest::newRow("LANG C, LC_TIME de_DE") << "" << "de_DE.UTF-8" << "C" << "07.03.19" << "dd.MM.yy";
    QTest::newRow("LANG en_US, LC_TIME de_DE") << "" << "de_DE.UTF-8" << "en_US.UTF-8" << "07.03.19" << "dd.MM.yy";
    QTest::newRow("LC_ALL C over LC_TIME de_DE") << "C" << "de_DE.UTF-8" << "de_DE.UTF-8" << "3/7/19" << "m/d/yy";
    QTest::newRow("LC_ALL bg_BG over LC_TIME C") << "bg_BG.UTF-8" << "C" << "" << "7.03.19" << "d.MM.yy";
}

void TestLocales::datesRoundTrip()
{
    QFETCH(QString, lcAll);
    QFETCH(QString, lcTime);
    QFETCH(QString, lang);
    QFETCH(QString, listText);
    QFETCH(QString, hint);
    // The byte arrays are named locals so the constData pointers stay valid for the whole call.
    const QByteArray all = lcAll.toUtf8(), time = lcTime.toUtf8(), language = lang.toUtf8();
    const LocaleDates locale
        = QtSystemInfo::localeDatesFor(QtSystemInfo::timeLocaleName(all.constData(), time.constData(), language.constData()));

    EditorFixture f(locale, {});
    // With one existing event, Ann sorts first, so row 0 and record 0 are the new entry.
    f.writeEvents({{"Zoe", {1990, 1, 2}}});
    f.showAndActivate();

    // Added through the dialog, typed as its hint shows.
    QString dialogHint;
    // The handler is set before NewCMD is clicked, because that click opens the dialog.
    whenModalShown([&](QWidget& w) {
        auto& d = static_cast<TNewRecordForm&>(w);
        dialogHint = d.lblFormat->text();
        QTest::keyClicks(d.edName, "Ann");
        QTest::keyClicks(d.edDate->lineEdit(), typedAsHinted(dialogHint, kDay));
        QTest::mouseClick(d.AcceptCMD, Qt::LeftButton);
        // If accepting left the dialog open, it is rejected so the test cannot stall. The later
        // message and list checks then report the failure.
        if (d.isVisible())
            d.reject();
    });
    QTest::mouseClick(f.form->NewCMD, Qt::LeftButton);
    QCOMPARE(dialogHint, hint);
    QCOMPARE(f.messages.texts(), std::vector<std::string>{});
    QCOMPARE(f.listTexts(false), (QStringList{"Ann", "Zoe"}));
    // value(0) yields an empty string on an empty list, so a missing row fails the comparison
    // instead of crashing.
    QCOMPARE(f.listTexts(true).value(0), listText);
    QCOMPARE(f.context->store.record(0).Date(), DateSerial(kDay));

    // Reopened in the edit panel and saved unchanged: the same day.
    f.form->lbName->setCurrentRow(0);
    QTest::mouseClick(f.form->EditCMD, Qt::LeftButton);
    QCOMPARE(f.form->lblFormat->text(), hint);
    QTest::mouseClick(f.form->PostCMD, Qt::LeftButton);
    QCOMPARE(f.messages.texts(), std::vector<std::string>{});
    // A successful post hides the edit panel.
    QVERIFY(!f.form->EditPanel->isVisible());
    QCOMPARE(f.context->store.record(0).Date(), DateSerial(kDay));
    QCOMPARE(f.listTexts(true).value(0), listText);

    // And once more after the panel was filled by choosing the event.
    QTest::mouseClick(f.form->EditCMD, Qt::LeftButton);
    // Selecting another row and then returning refills the panel from the stored event, so the
    // date text saved here comes from that fill.
    f.form->lbName->setCurrentRow(1);
    f.form->lbName->setCurrentRow(0);
    QTest::mouseClick(f.form->PostCMD, Qt::LeftButton);
    QCOMPARE(f.messages.texts(), std::vector<std::string>{});
    QCOMPARE(f.context->store.record(0).Date(), DateSerial(kDay));
}

QTEST_MAIN(TestLocales)
#include "test_locales.moc"
