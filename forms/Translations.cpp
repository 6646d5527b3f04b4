/*
 * Binds the shared translation lookup and installer of platform/qt to this program's name,
 * kestrin-editor, so that callers need not pass it.
 */
#include "forms/Translations.h"

namespace kestrin {

namespace {

const QString programName = QStringLiteral("kestrin-editor");

} // namespace

QString ChosenLanguage(const QStringList& languages, const QStringList& folders)
{
    return ChosenLanguage(languages, folders, programName);
}

QString InstallTranslations(QCoreApplication& app, const QString& programFolder)
{
    return InstallTranslations(app, programFolder, programName);
}

} // namespace kestrin
