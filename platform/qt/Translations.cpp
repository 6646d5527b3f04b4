/*
 * Chooses the user interface language and installs the Qt translators. ChosenLanguage walks the
 * user's languages, trying each one whole and then its bare language part, against the translation
 * folders. SystemTextLocales picks the C library locales for system messages. InstallTranslations
 * installs the English file first, then the chosen translation and Qt's own, and passes the
 * locales on to UseSystemTextsOf.
 */
#include "platform/qt/Translations.h"

#include "platform/FileOps.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kestrin {

namespace {

// "de-DE" -> {"de_DE", "de"}: the names a translation file may carry.
QStringList fileLanguages(const QString& uiLanguage)
{
    QString name = uiLanguage;
    // QLocale writes "de-DE" while files are named "de_DE".
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    QStringList names{name};
    const qsizetype cut = name.indexOf(QLatin1Char('_'));
    // A name that starts with an underscore adds no shorter form.
    if (cut > 0)
        names << name.left(cut);
    return names;
}

// "de_AT.UTF-8@euro" -> "de": the language of a locale or language name.
QString languageOf(const QString& name)
{
    qsizetype end = 0;
    // Stops at the first non-letter, so "de_AT.UTF-8@euro" gives "de" and "C.UTF-8" gives "c".
    while (end < name.size() && name[end].isLetter())
        ++end;
    return name.left(end).toLower();
}

// The user's setting of the language of messages, as the C library reads it.
QString userMessagesLocale()
{
    // Same precedence as the C library; an empty value counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

QString translationFile(const QString& folder, const QString& program, const QString& language)
{
    // For example, folder "t", program "kestrin-editor" and language "de" give
    // "t/kestrin-editor_de.qm".
    return QDir(folder).filePath(program + QLatin1Char('_') + language + QLatin1String(".qm"));
}

} // namespace

QStringList TranslationFolders(const QString& programFolder)
{
    const QDir program(programFolder);
    return {QDir::cleanPath(program.filePath(QStringLiteral("translations"))),
            QDir::cleanPath(program.filePath(QStringLiteral("../share/kestrin-editor/translations")))};
}

QString ChosenLanguage(const QStringList& languages, const QStringList& folders, const QString& program)
{
    for (const QString& uiLanguage : languages) {
        for (const QString& language : fileLanguages(uiLanguage)) {
            // English and C are accepted before any file is looked for, so "en_GB" stops the
            // search even ahead of a later preferred language.
            if (language == QLatin1String("en") || language.startsWith(QLatin1String("en_"))
                || language == QLatin1String("C"))
                return QStringLiteral("en");
            for (const QString& folder : folders)
                if (QFileInfo(translationFile(folder, program, language)).isFile())
                    return language;
        }
    }
    return QStringLiteral("en");
}

QStringList SystemTextLocales(const QString& language, const QString& userLocale)
{
    // An empty language part covers names with no leading letters.
    if (languageOf(language) == QLatin1String("en") || languageOf(language).isEmpty())
        return {};
    QStringList locales;
    if (languageOf(userLocale) == languageOf(language))
        locales << userLocale;
    const QString usual = QLocale(language).name() + QLatin1String(".UTF-8");
    // The check drops the usual locale when QLocale does not map the name to a locale of the same
    // language.
    if (languageOf(usual) == languageOf(language) && !locales.contains(usual))
        locales << usual;
    return locales;
}

QString InstallTranslations(QCoreApplication& app, const QString& programFolder, const QString& program)
{
    const QStringList folders = TranslationFolders(programFolder);
    const auto install = [&](const QString& language) {
        for (const QString& folder : folders) {
            // Each translator is parented to app; one that fails to load is deleted at once so
            // that none leak.
            auto* own = new QTranslator(&app);
            if (own->load(translationFile(folder, program, language))) {
                QCoreApplication::installTranslator(own);
                return;
            }
            delete own;
        }
    };
    // English, the language of the sources, gives the plural forms of the
    // texts counted with %n; a translation installed after it comes first.
    install(QStringLiteral("en"));
    const QString language = ChosenLanguage(QLocale::system().uiLanguages(), folders, program);
    std::vector<std::string> locales;
    for (const QString& locale : SystemTextLocales(language, userMessagesLocale()))
        locales.push_back(locale.toStdString());
    // This is also called for English, with an empty list.
    UseSystemTextsOf(locales);
    if (language == QLatin1String("en"))
        return language;
    install(language);
    auto* qt = new QTranslator(&app);
    // Qt's own texts are looked for in Qt's translation path, not in the program's folders.
    if (qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return language;
}

} // namespace kestrin
