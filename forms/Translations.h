#pragma once

#include "platform/qt/Translations.h"

namespace kestrin {

// The editor's translations, kestrin-editor_<language>.qm: ChosenLanguage
// and InstallTranslations of platform/qt for this program.
QString ChosenLanguage(const QStringList& languages, const QStringList& folders);
QString InstallTranslations(QCoreApplication& app, const QString& programFolder);

} // namespace kestrin
