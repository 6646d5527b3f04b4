// The program in the user's language: the translation chosen from the
// user's list of languages, the windows in German under a German locale
// (captions, messages, the help topics, Qt's own buttons), and the data file
// and the settings file the same in every language.
#include "support/EditorFixture.h"

#include "components/DateEdit.h"
#include "components/EntEdit.h"
#include "components/LinkLabel.h"
#include "components/ListBox.h"
#include "forms/ConfigureFrm.h"
#include "forms/Exchange.h"
#include "store/Import.h"
#include "forms/HTMLpopup.h"
#include "forms/NewFrm.h"
#include "forms/Translations.h"
#include "platform/qt/QtMessages.h"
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
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>

#include <fstream>
#include <iterator>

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
    void cleanup() { removeTranslators(); }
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

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
