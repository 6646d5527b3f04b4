#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace kestrin {

// The folders the programs' translations are looked for in, first first:
// translations/ beside the executable (a build tree), then
// ../share/kestrin-editor/translations/ from it (an installed program). The
// editor and the reminder keep theirs there side by side, each file named
// <program>_<language>.qm.
QStringList TranslationFolders(const QString& programFolder);

// The first of languages (as QLocale::uiLanguages gives them, LANGUAGE's
// list first) that program speaks: "en" for English, in which the programs
// are written, or the language of a translation of program found in folders;
// "en" when none is.
QString ChosenLanguage(const QStringList& languages, const QStringList& folders, const QString& program);

// The C library locales whose messages are in language (a code as "de" or
// "de_AT"), best first: userLocale (the user's LC_ALL, LC_MESSAGES or LANG)
// when it is of that language, then the language's usual locale in UTF-8
// ("de" -> "de_DE.UTF-8"). None for English.
QStringList SystemTextLocales(const QString& language, const QString& userLocale);

// Installs program's English file, where it has one (the singular and plural
// forms of the texts counted with %n), then program's translation for the
// user's languages and Qt's own (the texts of standard buttons, dialogs and
// the command line's help) for the same language; English installs no more.
// The system's reasons in messages (FileErrorText) follow the same language
// where the machine has a locale of it, else they read in English.
// Returns the language chosen. The translators belong to app.
QString InstallTranslations(QCoreApplication& app, const QString& programFolder, const QString& program);

} // namespace kestrin
