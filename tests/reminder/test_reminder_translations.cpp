// The reminder in the user's language: its translation chosen from the
// user's languages, the reminder's lines, its window and its command line in
// German under a German locale (this test runs with LANG=de_DE.UTF-8), and
// in English, with the English file of singular and plural forms, byte for
// byte the texts of the rules.
#include "platform/qt/Translations.h"
#include "reminder/Autostart.h"
#include "reminder/ReminderCommandLine.h"
#include "reminder/ReminderTexts.h"
#include "reminder/ReminderWindow.h"
#include "reminder/SettingsWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace kestrin;

namespace {

const QString buildDir = QStringLiteral(KESTRIN_BUILD_DIR);
const QString reminderProgram = QStringLiteral("kestrin-reminder");

void removeTranslators()
{
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// The build tree's English file, as the reminder installs it for English.
bool installEnglish()
{
    auto* english = new QTranslator(qApp);
    if (!english->load(QDir(buildDir).filePath(QStringLiteral("translations/kestrin-reminder_en.qm"))))
        return false;
    QCoreApplication::installTranslator(english);
    return true;
}

// A reminder of one event on its next day, due in days, at age; or of count
// events, each in two days, or of none at all (count 0) with days of warning.
Reminder oneEvent(const QString& name, int days, int age)
{
    Reminder r;
    r.events.push_back({name.toStdString(), Anniversary{{2026, 12, 12 + days}, days, age}, "k"});
    return r;
}

Reminder manyEvents(int count, int warnDays)
{
    Reminder r;
    r.warnDays = warnDays;
    r.nothingDue = count == 0;
    for (int i = 0; i < count; ++i)
        r.events.push_back({"E" + std::to_string(i), Anniversary{{2026, 12, 14}, 2, 3}, "k" + std::to_string(i)});
    return r;
}

QStringList linesOf(const Reminder& r)
{
    return Translated(ReminderLines(r, [](CivilDate d) { return "<" + std::to_string(d.day) + ">"; }));
}

} // namespace

class TestReminderTranslations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void chosenLanguage_data();
    void chosenLanguage();
    void eventLines_data();
    void eventLines();
    void countedLines_data();
    void countedLines();
    void windowInGerman();
    void commandLineInGerman();
    void settingsWindowWritesItsFile();
    void cleanup() { removeTranslators(); }
};

void TestReminderTranslations::initTestCase()
{
    QVERIFY2(QLocale::system().uiLanguages().value(0).startsWith(QLatin1String("de")),
             qPrintable(QLocale::system().uiLanguages().join(QLatin1Char(' '))));
}

void TestReminderTranslations::chosenLanguage_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("German") << QStringList{"de-DE", "de"} << "de";
    QTest::newRow("English first") << QStringList{"en-US", "de-DE"} << "en";
    QTest::newRow("a language without a translation, then German") << QStringList{"fr-FR", "fr", "de"} << "de";
    QTest::newRow("the C locale") << QStringList{"C"} << "en";
}

// The reminder looks for its own files beside the editor's: the build tree
// holds both programs' German files, and each program chooses by its own.
void TestReminderTranslations::chosenLanguage()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, chosen);
    const QStringList folders = TranslationFolders(buildDir);
    QCOMPARE(ChosenLanguage(languages, folders, reminderProgram), chosen);
    // A program without a German file reads English.
    QCOMPARE(ChosenLanguage(languages, folders, QStringLiteral("kestrin-nothing")), QStringLiteral("en"));
}

void TestReminderTranslations::eventLines_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    QTest::newRow("an age today") << "Bob" << 0 << 42 << "Bob: heute 42" << "Bob: 42 today";
    QTest::newRow("due today") << "Due" << 0 << 0 << "Due: heute fällig" << "Due: due today";
    QTest::newRow("an age tomorrow") << "Carl" << 1 << 1 << "Carl wird morgen 1 (<13>)" << "Carl turns 1 tomorrow (<13>)";
    QTest::newRow("due tomorrow") << "Dora" << 1 << 0 << "Dora ist morgen fällig (<13>)" << "Dora due tomorrow (<13>)";
    QTest::newRow("an age in two days") << "Anna" << 2 << 46 << "Anna wird in 2 Tagen 46 (<14>)"
                                        << "Anna turns 46 in 2 days (<14>)";
    QTest::newRow("due in nine days") << "Zoë & <Co>" << 9 << 0 << "Zoë & <Co> ist in 9 Tagen fällig (<21>)"
                                      << "Zoë & <Co> due in 9 days (<21>)";
    // A name is the user's text: what looks like a placeholder in it stays.
    QTest::newRow("placeholders in a name") << "50%n %1 %2" << 5 << 7 << "50%n %1 %2 wird in 5 Tagen 7 (<17>)"
                                            << "50%n %1 %2 turns 7 in 5 days (<17>)";
}

// Each kind of line, German under the German translation, and English with
// the English file of forms: the same bytes as the rules' own English.
void TestReminderTranslations::eventLines()
{
    QFETCH(QString, name);
    QFETCH(int, days);
    QFETCH(int, age);
    QFETCH(QString, german);
    QFETCH(QString, english);
    const Reminder r = oneEvent(name, days, age);
    QCOMPARE(InstallTranslations(*qApp, buildDir, reminderProgram), QStringLiteral("de"));
    QCOMPARE(linesOf(r), QStringList{german});
    QCOMPARE(Translated(ReminderSummary()), QStringLiteral("Demnächst"));
    removeTranslators();
    QVERIFY(installEnglish());
    QCOMPARE(linesOf(r), QStringList{english});
    QCOMPARE(linesOf(r).constFirst().toStdString(), EnglishText(ReminderLines(r, [](CivilDate d) {
                                                                    return "<" + std::to_string(d.day) + ">";
                                                                }).front()));
    QCOMPARE(Translated(ReminderSummary()), QStringLiteral("Coming up"));
}

void TestReminderTranslations::countedLines_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("warnDays");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    QTest::newRow("nothing in 14 days") << 0 << 14 << "In den nächsten 14 Tagen steht nichts an."
                                        << "Nothing comes up in the next 14 days.";
    QTest::newRow("nothing in 2 days") << 0 << 2 << "In den nächsten 2 Tagen steht nichts an."
                                       << "Nothing comes up in the next 2 days.";
    QTest::newRow("nothing today or tomorrow") << 0 << 1 << "Heute und morgen steht nichts an."
                                               << "Nothing comes up today or tomorrow.";
    QTest::newRow("one more") << 11 << 14 << "und 1 weiteres" << "and 1 more";
    QTest::newRow("two more") << 12 << 14 << "und 2 weitere" << "and 2 more";
    QTest::newRow("ten, none more") << 10 << 14 << "E9 wird in 2 Tagen 3 (<14>)" << "E9 turns 3 in 2 days (<14>)";
}

// The lines that count, in the singular and the plural; the last line shown.
void TestReminderTranslations::countedLines()
{
    QFETCH(int, count);
    QFETCH(int, warnDays);
    QFETCH(QString, german);
    QFETCH(QString, english);
    const Reminder r = manyEvents(count, warnDays);
    QCOMPARE(InstallTranslations(*qApp, buildDir, reminderProgram), QStringLiteral("de"));
    QCOMPARE(linesOf(r).constLast(), german);
    removeTranslators();
    QVERIFY(installEnglish());
    QCOMPARE(linesOf(r).constLast(), english);
}

// The reminder's own window: its buttons in German; its title is the
// program's name in every language.
void TestReminderTranslations::windowInGerman()
{
    QCOMPARE(InstallTranslations(*qApp, buildDir, reminderProgram), QStringLiteral("de"));
    ReminderWindow window;
    window.setReminder(Translated(ReminderSummary()), linesOf(oneEvent(QStringLiteral("Anna"), 0, 46)));
    QStringList buttons;
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        buttons << button->text();
    QCOMPARE(buttons, (QStringList{"Kestrin Editor öffnen", "Heute nicht mehr", "Später erinnern", "Schließen"}));
    QCOMPARE(window.windowTitle(), QStringLiteral("Kestrin Reminder"));
    QStringList labels;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            labels << label->text();
    QCOMPARE(labels, (QStringList{"Demnächst", "Anna: heute 46"}));

    // Each event with its own "Done", named with its event for a screen reader.
    ReminderView view;
    view.summary = Translated(ReminderSummary());
    view.eventLines = linesOf(oneEvent(QStringLiteral("Anna"), 0, 46));
    view.eventKeys = {QStringLiteral("k")};
    window.setView(view);
    QStringList named;
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Erledigt"))
            named << button->accessibleName();
    QCOMPARE(named, QStringList{QStringLiteral("Erledigt: Anna: heute 46")});
}

// --help and the command line's errors in German, Qt's own parts (the usage
// line, an unknown option) from Qt's German translation.
void TestReminderTranslations::commandLineInGerman()
{
    QCOMPARE(InstallTranslations(*qApp, buildDir, reminderProgram), QStringLiteral("de"));
    const ReminderCommandLine help = ReadReminderCommandLine({"kestrin-reminder", "--help"}, true);
    QCOMPARE(help.exitStatus, std::optional<int>(0));
    QVERIFY2(help.output.contains(QStringLiteral("Erinnert an die Ereignisse der Liste von Kestrin Editor")),
             qPrintable(help.output));
    QVERIFY2(help.output.contains(QStringLiteral("Zeigt diese Hilfe und endet.")), qPrintable(help.output));
    QVERIFY2(!help.output.contains(QStringLiteral("Usage:")), qPrintable(help.output));
    const ReminderCommandLine bad = ReadReminderCommandLine({"kestrin-reminder", "--idle-minutes", "0"}, false);
    QCOMPARE(bad.exitStatus, std::optional<int>(2));
    QCOMPARE(bad.error, QStringLiteral("kestrin-reminder: --idle-minutes nimmt eine Zahl von Minuten über 0 und "
                                       "höchstens 1440, nicht „0“.\n„kestrin-reminder --help“ gibt weitere "
                                       "Informationen.\n"));
    const ReminderCommandLine unknown = ReadReminderCommandLine({"kestrin-reminder", "--bogus"}, false);
    QCOMPARE(unknown.exitStatus, std::optional<int>(2));
    QCOMPARE(unknown.error, QStringLiteral("kestrin-reminder: Unbekannte Option „--bogus“.\n„kestrin-reminder --help“ "
                                           "gibt weitere Informationen.\n"));
}

// The settings window in German: it shows the reminder's own file, writes
// it on OK, and turns the start at login off in the user's own entry.
void TestReminderTranslations::settingsWindowWritesItsFile()
{
    QCOMPARE(InstallTranslations(*qApp, buildDir, reminderProgram), QStringLiteral("de"));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toLocal8Bit());
    PosixFileOps files;
    const std::string path = folder.filePath(QStringLiteral("kestrin-reminder.ini")).toStdString();
    {
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Reminder]\nTimeOfDay=07:45\nSnoozeMinutes=20\nSound=1\n");
    }
    SettingsWindow window(files, path);
    QCOMPARE(window.windowTitle(), QStringLiteral("Erinnerungseinstellungen"));
    QStringList boxes;
    for (const QCheckBox* box : window.findChildren<QCheckBox*>())
        boxes << box->text();
    QCOMPARE(boxes, (QStringList{"Jeden Tag zu dieser &Zeit erinnern:", "Für heutige Ereignisse einen &Ton spielen",
                                 "Bei der &Anmeldung starten"}));
    auto* time = window.findChild<QTimeEdit*>();
    auto* snooze = window.findChild<QSpinBox*>();
    QVERIFY(time && snooze);
    QCOMPARE(time->time(), QTime(7, 45));
    QCOMPARE(snooze->value(), 20);
    QVERIFY(time->isEnabled());
    const QList<QCheckBox*> checks = window.findChildren<QCheckBox*>();
    QVERIFY(checks[2]->isChecked());  // no entry of the user's: the system-wide one starts it
    snooze->setValue(5);
    checks[0]->setChecked(false);
    checks[1]->setChecked(false);
    checks[2]->setChecked(false);
    QCOMPARE(window.save(), QString());
    const ReminderOptions written = ReadReminderOptions(files, path);
    QVERIFY(!written.timeOfDay);
    QCOMPARE(written.snoozeMinutes, 5);
    QVERIFY(!written.sound);
    QVERIFY(!AutostartOn());
    QFile entry(AutostartEntryPath());
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QVERIFY(entry.readAll().contains("\nHidden=true\n"));
    if (configBefore.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configBefore);
}

QTEST_MAIN(TestReminderTranslations)
#include "test_reminder_translations.moc"
