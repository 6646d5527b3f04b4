#include "platform/qt/Translations.h"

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
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    QStringList names{name};
    const qsizetype cut = name.indexOf(QLatin1Char('_'));
    if (cut > 0)
        names << name.left(cut);
    return names;
}

QString translationFile(const QString& folder, const QString& program, const QString& language)
{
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

QString InstallTranslations(QCoreApplication& app, const QString& programFolder, const QString& program)
{
    const QStringList folders = TranslationFolders(programFolder);
    const auto install = [&](const QString& language) {
        for (const QString& folder : folders) {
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
    if (language == QLatin1String("en"))
        return language;
    install(language);
    auto* qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return language;
}

} // namespace kestrin
