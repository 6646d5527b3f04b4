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

// Installs program's English file, where it has one (the singular and plural
// forms of the texts counted with %n), then program's translation for the
// user's languages and Qt's own (the texts of standard buttons, dialogs and
// the command line's help) for the same language; English installs no more.
// Returns the language chosen. The translators belong to app.
QString InstallTranslations(QCoreApplication& app, const QString& programFolder, const QString& program);

} // namespace kestrin
