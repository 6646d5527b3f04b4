/*
 * Finds and loads the shared module holding the CardDAV network side. BookNetworkCandidates builds
 * the two paths to try, both from the executable's own folder. LoadBookNetwork takes the first
 * candidate that is a file, resolves its entry function and returns what that function gives; it
 * returns null with a reason when this fails.
 */
#include "forms/BookNetworkModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace kestrin {

std::vector<QString> BookNetworkCandidates(const std::string& executablePath)
{
    const QDir folder = QFileInfo(QString::fromStdString(executablePath)).absoluteDir();
    const QString name = QStringLiteral("kestrin-carddav.so");
    return {QDir::cleanPath(folder.filePath(name)),
            QDir::cleanPath(folder.filePath(QStringLiteral(KESTRIN_MODULE_FROM_BIN "/") + name))};
}

BookNetwork* LoadBookNetwork(const std::string& executablePath, QString& problem)
{
    problem.clear();
    const std::vector<QString> candidates = BookNetworkCandidates(executablePath);
    for (const QString& path : candidates) {
        // A candidate that is not a file is passed over. The first one that is a file decides the
        // result, so an unusable module beside the executable is reported even when an installed
        // one exists.
        if (!QFileInfo(path).isFile())
            continue;
        // Kept loaded: what it made lives until the process ends.
        QLibrary module(path);
        module.setLoadHints(QLibrary::PreventUnloadHint);
        const auto entry = reinterpret_cast<BookNetworkEntry>(module.resolve(KESTRIN_BOOK_NETWORK_ENTRY));
        if (!entry) {
            problem = QCoreApplication::translate("kestrin::BookNetworkModule",
                                                  "the network part of the program, %1, cannot be loaded: %2")
                          .arg(QDir::toNativeSeparators(path), module.errorString());
            return nullptr;
        }
        return entry();
    }
    // Reached only when neither candidate is a file; the message names the last, installed path.
    problem = QCoreApplication::translate("kestrin::BookNetworkModule",
                                          "the network part of the program, %1, is missing: the program is not "
                                          "installed completely")
                  .arg(QDir::toNativeSeparators(candidates.back()));
    return nullptr;
}

} // namespace kestrin
