#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace kestrin {

// The folders the program's translations are looked for in, first first:
// translations/ beside the executable (a build tree), then
// ../share/kestrin-editor/translations/ from it (an installed program).
QStringList TranslationFolders(const QString& programFolder);

// The first of languages (as QLocale::uiLanguages gives them, LANGUAGE's
// list first) that the program speaks: "en" for English, in which the program
// is written, or the language of a translation found in folders; "en" when
// none is.
QString ChosenLanguage(const QStringList& languages, const QStringList& folders);

// Installs the program's English plural forms, then the program's translation
// for the user's languages and Qt's own (the texts of standard buttons and
// dialogs) for the same language; English installs no more. Returns the
// language chosen. The translators belong to app.
QString InstallTranslations(QCoreApplication& app, const QString& programFolder);

} // namespace kestrin
