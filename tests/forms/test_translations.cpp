// The program in the user's language: the translation chosen from the
// user's list of languages, the windows in German under a German locale
// (captions, messages, the help topics, Qt's own buttons), and the data file
// and the settings file the same in every language.
#include "support/EditorFixture.h"
#include "support/VectorTextList.h"
#include "support/FaultyFileOps.h"
#include "support/LocaleVariables.h"

#include "components/DateEdit.h"
#include "components/EntEdit.h"
#include "components/LinkLabel.h"
#include "components/ListBox.h"
#include "forms/ConfigureFrm.h"
#include "forms/AddressBooks.h"
#include "forms/Exchange.h"
#include "store/Import.h"
#include "forms/HTMLpopup.h"
#include "forms/NewFrm.h"
#include "forms/ComingUp.h"
#include "forms/CommandLine.h"
#include "forms/Guard.h"
#include "forms/Translations.h"
#include "platform/qt/QtMessages.h"
#include "platform/qt/TranslatedMessage.h"
#include "store/Anniversary.h"
#include "store/DateTexts.h"
#include "components/RadioGroup.h"
#include "components/SpinEdit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <QTranslator>

#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

using namespace kestrin;
using namespace kestrin::test;

namespace {

const QString buildDir = QStringLiteral(KESTRIN_BUILD_DIR);

std::vector<char> bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Removes the translators the program installed, so the next window is in English.
void removeTranslators()
{
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// The program speaking English, as it does for a user whose first language
// it has no translation for: its own texts and the system's reasons.
void speakEnglish()
{
    removeTranslators();
    UseSystemTextsOf({});
}

// What one session of work leaves in the data folder: two events added, one
// through the new event dialog, and the days of warning and a show setting
// changed in the configure dialog.
struct Files {
    std::vector<char> data;
    std::vector<char> settings;
};

void workOnce(Files& files)
{
    EditorFixture f({}, "M/d/yyyy");
    f.writeEvents({{"Anna", {1980, 12, 17}}});
    f.showAndActivate();
    whenModalShown([](QWidget& dialog) {
        auto* add = qobject_cast<TNewRecordForm*>(&dialog);
        if (!add)
            return;
        QTest::keyClicks(add->edName, QStringLiteral("Bob"));
        add->edDate->setText(QStringLiteral("7/1/1975"));
        QTest::mouseClick(add->AcceptCMD, Qt::LeftButton);
    });
    QTest::mouseClick(f.form->NewCMD, Qt::LeftButton);
    QTRY_COMPARE(f.form->lbName->count(), 2);
    {
        TConfigureForm configure(*f.context, QSize(470, 380), QMargins(), f.form.get());
        configure.show();
        configure.Spin1->setValue(21);
        configure.rgShowWhenIdle->setItemIndex(2);
        QTest::mouseClick(configure.AcceptCMD, Qt::LeftButton);
    }
    files = {bytesOf(f.context->where.DataFileName), bytesOf(f.context->where.SettingsIniName)};
}

// Messages of the plain core as the windows show them: translated.
class TranslatedLines : public Messages, public TranslatingMessages {
public:
    void showMessage(const std::string& text) override { lines << QString::fromStdString(text); }
    void showMessage(const MessageText& message) override { lines << TranslatedMessage(message); }
    MsgAnswer messageDialog(const std::string& text, MsgIcon, MsgButtons buttons) override
    {
        showMessage(text);
        return closedAnswer(buttons);
    }
    void errorReport(const std::string& text) override { showMessage(errorReportText(text)); }
    void errorReport(const MessageText& message) override { errorReport(TranslatedMessage(message).toStdString()); }

    QStringList lines;
};

// A text that holds a number, or a sentence once glued from pieces, as the
// program shows it in the language installed: "summary EVENTS DAYS" (Coming
// Up), "tooltip AGE DAYS" (an event's next day), "export GOOD DAMAGED" (the
// export's summary, the file being /x), "not saved" (a save that failed),
// "help" (the first lines of --help), "options" (the values --help names
// after its options), "refused" (a command line refused) and
// "failure 0" and "failure 1" (the general error report of a date that does
// not read, and of a failure of no known kind).
QString sample(const QString& key)
{
    const QStringList words = key.split(u' ');
    const int a = words.value(1).toInt(), b = words.value(2).toInt();
    if (words[0] == QLatin1String("summary"))
        return ComingUpSummary(static_cast<std::size_t>(a), b);
    if (words[0] == QLatin1String("tooltip"))
        return TranslatedMessage(AnniversaryMessage({{2026, 1, 1}, b, a}));
    if (words[0] == QLatin1String("help")) {
        const CommandLine line = ReadCommandLine({"/usr/bin/kestrin-editor", "--help"}, QtOptions::Removed);
        return line.output.section(u'\n', 0, 2);
    }
    if (words[0] == QLatin1String("options")) {
        const CommandLine line = ReadCommandLine({"/usr/bin/kestrin-editor", "--help"}, QtOptions::Removed);
        QStringList values;
        for (const QRegularExpressionMatch& value : QRegularExpression(QStringLiteral("<[^>]*>")).globalMatch(line.output))
            values << value.captured();
        return values.join(u' ');
    }
    if (words[0] == QLatin1String("refused"))
        return ReadCommandLine({"kestrin-editor", "--upcoming", "soon"}, QtOptions::Removed).error;
    TranslatedLines messages;
    if (words[0] == QLatin1String("failure")) {
        RunGuarded(messages, [a] {
            if (a == 1)
                throw 42;
            static_cast<void>(ParseDateText("31.02.", DateSettings{}, {2026, 1, 1}));
        });
        return messages.lines.join(u'|');
    }
    TempDir dir;
    Locations where;
    where.DataFolder = dir.folder();
    SetDataPaths(where);
    const DateSettings dates;
    auto files = std::make_shared<FaultyFileOps>();
    EventStore store(messages, where, dates, RecordFile(*files));
    if (words[0] == QLatin1String("export")) {
        for (int i = 0; i < a + b; ++i)
            store.StoreNewEvent("Ann", i < a ? DateSerial({1980, 3, 14}) : std::numeric_limits<double>::quiet_NaN());
        store.ExportEvents(dir.folder() + "x", EventFormat::Csv);
        return messages.lines.join(u'|').replace(QString::fromStdString(dir.folder()), QStringLiteral("/"));
    }
    store.StoreNewEvent("Ann", DateSerial({1980, 3, 14}));
    files->failAppend = files->appends + 1;
    store.SaveFile();
    return messages.lines.value(messages.lines.size() - 1);
}

// The rows every language shows: the key and the English text.
void addSampleRows(const char* language, const QStringList& texts)
{
    static const QStringList keys{"summary 0 1", "summary 1 1", "summary 7 30", "summary 2 1",
                                  "tooltip 42 5", "tooltip 1 1", "tooltip 0 20", "tooltip 3 0",
                                  "export 1 0",   "export 2 1",   "export 0 2",   "not saved",
                                  "help",          "refused",      "failure 0",    "failure 1",
                                  "options"};
    for (qsizetype i = 0; i < keys.size(); ++i)
        QTest::addRow("%s: %s", language, qPrintable(keys[i])) << keys[i] << texts.value(i);
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void chosenLanguage_data();
    void chosenLanguage();
    void windowsSpeakGerman_data();
    void windowsSpeakGerman();
    void filesAreTheSameInEveryLanguage();
    void coreMessagesInGerman_data();
    void coreMessagesInGerman();
    void englishWithAndWithoutItsPluralFile_data();
    void englishWithAndWithoutItsPluralFile();
    void sentencesInGerman_data();
    void sentencesInGerman();
    void captionsFitTheirButtons_data();
    void captionsFitTheirButtons();
    void systemTextLocales_data();
    void systemTextLocales();
    void cleanup() { speakEnglish(); }
};

void TestTranslations::chosenLanguage_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("German") << QStringList{"de-DE", "de"} << "de";
    QTest::newRow("Austrian German, by its language") << QStringList{"de-AT"} << "de";
    QTest::newRow("English first") << QStringList{"en-US", "de-DE"} << "en";
    QTest::newRow("British English") << QStringList{"en-GB", "en"} << "en";
    QTest::newRow("a language without a translation, then German") << QStringList{"fr-FR", "fr", "de"} << "de";
    QTest::newRow("only languages without a translation") << QStringList{"hu-HU", "ja-JP"} << "en";
    QTest::newRow("the C locale") << QStringList{"C"} << "en";
    QTest::newRow("no language") << QStringList{} << "en";
}

// The first of the user's languages the program speaks, English included:
// a user who puts English before German reads English.
void TestTranslations::chosenLanguage()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, chosen);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile german(folder.filePath(QStringLiteral("kestrin-editor_de.qm")));
    QVERIFY(german.open(QIODevice::WriteOnly));
    german.close();
    QCOMPARE(ChosenLanguage(languages, {folder.path() + QStringLiteral("/none"), folder.path()}), chosen);
}

void TestTranslations::windowsSpeakGerman_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("german");
    QTest::newRow("the main window's title") << "main title" << "Kestrin-Daten bearbeiten";
    QTest::newRow("a button") << "NewCMD" << " Neues Ereignis &anlegen ";
    QTest::newRow("a menu") << "File1" << "&Datei";
    QTest::newRow("a name a screen reader reads") << "lbName" << "Ereignisse nach Namen";
    QTest::newRow("the configure dialog") << "configure title" << " Kestrin einrichten";
    QTest::newRow("a help topic") << "Label12" << "Überblick";
    QTest::newRow("the help's heading") << "Label21" << "Kestrin-Hilfe";
    QTest::newRow("a button of Qt's own") << "preview cancel" << "Abbrechen";
    QTest::newRow("a message of a window") << "invalid date" << "Ungültiges Datum: 31.02.";
    QTest::newRow("an address book's change") << "update reason"
                                              << "hier und im Adressbuch geändert; die Datendatei kann Ł nicht "
                                                 "aufnehmen: ankreuzen, um „?ukasz“ zu speichern";
    QTest::newRow("the address books' dialog") << "books title" << "Adressbücher";
}

// Under a German locale (this test runs with LANG=de_DE.UTF-8) the program
// installs its German translation from the build tree, as it does at start.
void TestTranslations::windowsSpeakGerman()
{
    QFETCH(QString, what);
    QFETCH(QString, german);
    QVERIFY2(QLocale::system().uiLanguages().value(0).startsWith(QLatin1String("de")),
             qPrintable(QLocale::system().uiLanguages().join(QLatin1Char(' '))));
    QCOMPARE(InstallTranslations(*qApp, buildDir), QStringLiteral("de"));
    EditorFixture f;
    f.writeEvents({{"Anna", {1980, 12, 17}}});
    f.showAndActivate();
    QString shown;
    if (what == "main title") {
        shown = f.form->windowTitle();
    } else if (what == "NewCMD") {
        shown = f.form->NewCMD->text();
    } else if (what == "File1") {
        shown = f.form->File1->title();
    } else if (what == "lbName") {
        shown = f.form->lbName->accessibleName();
    } else if (what == "invalid date") {
        TNewRecordForm add(*f.context, f.context->dates, f.form.get());
        add.edDate->setText(QStringLiteral("31.02."));
        QTest::mouseClick(add.AcceptCMD, Qt::LeftButton);
        QVERIFY(!f.messages.texts().empty());
        shown = QString::fromStdString(f.messages.texts().back());
    } else if (what == "preview cancel") {
        ImportPlan none;
        ImportPreviewForm preview(none, f.context->dates, f.form.get());
        shown = preview.CancelCMD->text().remove(QLatin1Char('&'));
    } else if (what == "update reason") {
        // Anna's birthday moved here and in the book, which now spells her Łukasz.
        FollowedBooks followed;
        const int book = followed.add(BookKind::Folder, "/cards", "").id;
        followed.origins.push_back({book, "a", "birthday", "Anna", {1980, 12, 16}, "Anna", {1980, 12, 16}});
        const ReadResult read = ReadEvents("BEGIN:VCARD\r\nVERSION:4.0\r\nUID:a\r\nFN:Łukasz\r\n"
                                           "BDAY:1980-12-18\r\nEND:VCARD\r\n",
                                           EventFormat::VCard);
        UpdatePlan plan = PlanUpdate(f.context->store, followed, book, read);
        UpdatePreviewForm preview(QStringLiteral("/cards"), plan, f.context->dates, f.form.get());
        QCOMPARE(preview.Entries->topLevelItemCount(), 1);
        shown = preview.Entries->topLevelItem(0)->text(5);
    } else if (what == "books title") {
        VectorTextList names, days;
        AddressBooksForm books(*f.context, SortedLists{names, days, 0, true, {}}, f.form.get());
        shown = books.windowTitle();
    } else if (what == "configure title") {
        TConfigureForm configure(*f.context, QSize(470, 380), QMargins(), f.form.get());
        shown = configure.windowTitle();
    } else {
        ShowHelpPage(*f.context, f.context->help.HelpHtmlFolder + "kestrin.html");
        THtmlPopupForm* help = f.context->HtmlPopupForm;
        QVERIFY(help);
        const auto dispose = qScopeGuard([help] { delete help; });
        auto* label = help->findChild<QLabel*>(what);
        QVERIFY(label);
        shown = label->text();
    }
    QCOMPARE(shown, german);
}

// The same work in English and in German leaves the same bytes in the data
// file and in the settings file.
void TestTranslations::filesAreTheSameInEveryLanguage()
{
    removeTranslators();
    Files english, german;
    workOnce(english);
    QCOMPARE(InstallTranslations(*qApp, buildDir), QStringLiteral("de"));
    QCOMPARE(QCoreApplication::translate("kestrin::TEditBdayForm", "Edit Kestrin Data"),
             QStringLiteral("Kestrin-Daten bearbeiten"));
    workOnce(german);
    QCOMPARE(english.data.size(), std::size_t(80));
    QVERIFY(!english.settings.empty());
    QVERIFY(german.data == english.data);
    QVERIFY(german.settings == english.settings);
}

void TestTranslations::coreMessagesInGerman_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("shown");
    QTest::newRow("English") << false << "This program is limited to 500 entries.\n The limit has been reached.";
    QTest::newRow("German") << true << "Dieses Programm ist auf 500 Einträge begrenzt.\n Die Grenze ist erreicht.";
}

// A message of the plain core, an id and its arguments, is put together in
// the user's language in the message box.
void TestTranslations::coreMessagesInGerman()
{
    QFETCH(bool, german);
    QFETCH(QString, shown);
    if (german)
        QCOMPARE(InstallTranslations(*qApp, buildDir), QStringLiteral("de"));
    QtMessages messages;
    QString text;
    QTimer::singleShot(0, this, [&text] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    ShowMessage(messages, {QT_TRANSLATE_NOOP("Messages", "This program is limited to %1 entries.\n"
                                                         " The limit has been reached."),
                           {"500"}});
    QCOMPARE(text, shown);
}

void TestTranslations::englishWithAndWithoutItsPluralFile_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("english");
    addSampleRows("English", {
        "Nothing is coming up within 1 day.",
        "1 event within 1 day.",
        "7 events within 30 days.",
        "2 events within 1 day.",
        "turns 42 in 5 days",
        "turns 1 tomorrow",
        "due in 20 days",
        "turns 3 today",
        "1 event exported to /x.",
        "2 events exported to /x.\n1 event was left out: its date is damaged.",
        "0 events exported to /x.\n2 events were left out: their dates are damaged.",
        "Your change was not saved: No space left on device. It stays in the list and is saved with your next "
        "change once the problem is solved.",
        "Usage: kestrin-editor [options] [Config]\n       kestrin-editor --upcoming [DAYS]\nKeeps one user's "
        "list of named dates: birthdays, anniversaries and other",
        "kestrin-editor: DAYS of --upcoming must be a whole number from 0 to 36600, not 'soon'.\n"
        "Try 'kestrin-editor --help' for more information.\n",
        "'31.02.' is not a valid date.",
        "Unknown failure.",
        "<URL|FOLDER> <NAME>",
    });
}

// English reads the same with the program's English plural forms installed
// and without them (an install that lost the file): "1 day", never "1 days".
void TestTranslations::englishWithAndWithoutItsPluralFile()
{
    QFETCH(QString, key);
    QFETCH(QString, english);
    // A German environment, and the process's locale German where the
    // machine has it, change nothing: the program speaks English.
    const LocaleVariables locale("de_DE.UTF-8");
    speakEnglish();
    QCOMPARE(sample(key), english);
    auto* plurals = new QTranslator(qApp);
    QVERIFY(plurals->load(buildDir + QStringLiteral("/translations/kestrin-editor_en.qm")));
    QCoreApplication::installTranslator(plurals);
    QCOMPARE(QCoreApplication::translate("Messages", "%n days", nullptr, 1), QStringLiteral("1 day"));
    QCOMPARE(sample(key), english);
}

void TestTranslations::sentencesInGerman_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("german");
    addSampleRows("German", {
        "Nichts steht an (1 Tag).",
        "1 Ereignis (1 Tag).",
        "7 Ereignisse (30 Tage).",
        "2 Ereignisse (1 Tag).",
        "wird in 5 Tagen 42",
        "wird morgen 1",
        "fällig in 20 Tagen",
        "wird heute 3",
        "1 Ereignis nach /x exportiert.",
        "2 Ereignisse nach /x exportiert.\n1 Ereignis wurde ausgelassen: sein Datum ist beschädigt.",
        "0 Ereignisse nach /x exportiert.\n2 Ereignisse wurden ausgelassen: ihre Daten sind beschädigt.",
        "Ihre Änderung wurde nicht gespeichert: "
            + QString::fromUtf8(HasGermanSystemTexts() ? "Auf dem Gerät ist kein Speicherplatz mehr verfügbar"
                                                       : "No space left on device")
            + ". Sie bleibt in der Liste und wird mit Ihrer nächsten Änderung gespeichert, sobald das Problem "
              "behoben ist.",
        "Aufruf: kestrin-editor [Optionen] [Config]\n       kestrin-editor --upcoming [TAGE]\nVerwaltet die "
        "Liste benannter Tage eines Benutzers: Geburtstage, Jahrestage und andere",
        "kestrin-editor: TAGE von --upcoming muss eine ganze Zahl von 0 bis 36600 sein, nicht 'soon'.\n"
        "»kestrin-editor --help« zeigt mehr.\n",
        "'31.02.' ist kein gültiges Datum.",
        "Unbekannter Fehler.",
        "<URL|ORDNER> <BENUTZERNAME>",
    });
}

// The sentences once glued from pieces, and those with a number, read as
// whole German sentences with their German plurals; the system's reason in
// one reads in German too where the machine has the German locale, and in
// English where it lacks it.
void TestTranslations::sentencesInGerman()
{
    QFETCH(QString, key);
    QFETCH(QString, german);
    const LocaleVariables locale("de_DE.UTF-8");
    QCOMPARE(InstallTranslations(*qApp, buildDir), QStringLiteral("de"));
    QCOMPARE(sample(key), german);
}

QTEST_MAIN(TestTranslations)
void TestTranslations::captionsFitTheirButtons_data()
{
    QTest::addColumn<bool>("german");
    QTest::newRow("English") << false;
    QTest::newRow("German") << true;
}

// The main window's command buttons keep their sizes in every language: each
// caption, with no events, with nothing selected and with an event selected, is read whole.
void TestTranslations::captionsFitTheirButtons()
{
    QFETCH(bool, german);
    removeTranslators();
    if (german)
        QCOMPARE(InstallTranslations(*qApp, buildDir), QStringLiteral("de"));
    QStringList cut;
    auto check = [&cut](const QPushButton* button) {
        const QString text = QString(button->text()).remove(QLatin1Char('&')).trimmed();
        // The room a push button gives its text: its width less the frame
        // and the margins the style draws around the caption.
        const int room = button->width() - 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin) - 4;
        if (button->isVisible() && button->fontMetrics().horizontalAdvance(text) > room)
            cut << text;
    };
    for (const bool empty : {true, false}) {
        EditorFixture f;
        if (!empty)
            f.writeEvents({{"Anna", {1980, 12, 17}}});
        f.showAndActivate();
        const auto buttons = {f.form->NewCMD, f.form->EditCMD, f.form->DeleteCMD, f.form->CloseCMD};
        for (const QPushButton* button : buttons)
            check(button);
        for (int row : {-1, 0}) {
            if (empty)
                break;
            f.form->lbName->setCurrentRow(row);
            for (const QPushButton* button : buttons)
                check(button);
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void TestTranslations::systemTextLocales_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("userLocale");
    QTest::addColumn<QStringList>("locales");
    QTest::newRow("German, the user's locale German") << "de" << "de_DE.UTF-8" << QStringList{"de_DE.UTF-8"};
    QTest::newRow("German, the user's locale Austrian")
        << "de" << "de_AT.UTF-8" << QStringList{"de_AT.UTF-8", "de_DE.UTF-8"};
    QTest::newRow("German, the user's locale Latin-1") << "de" << "de_DE" << QStringList{"de_DE", "de_DE.UTF-8"};
    QTest::newRow("German by LANGUAGE, the user's locale English") << "de" << "en_US.UTF-8" << QStringList{"de_DE.UTF-8"};
    QTest::newRow("German, no locale set") << "de" << "" << QStringList{"de_DE.UTF-8"};
    QTest::newRow("a translation named by its country") << "de_CH" << "C.UTF-8" << QStringList{"de_CH.UTF-8"};
    QTest::newRow("English under a German locale") << "en" << "de_DE.UTF-8" << QStringList{};
}

// Where the system's reasons are looked for: a locale of the language the
// program speaks, the user's own first; none (English) for English.
void TestTranslations::systemTextLocales()
{
    QFETCH(QString, language);
    QFETCH(QString, userLocale);
    QFETCH(QStringList, locales);
    QCOMPARE(SystemTextLocales(language, userLocale), locales);
}

#include "test_translations.moc"
