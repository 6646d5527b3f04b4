/*
 * Backs up the event store's data file: BackupDataFile offers a save dialog through a replaceable
 * runner (RunSaveDialog being the real one), starting in the data folder with the data file's name
 * given a .bak extension. A chosen path equal to the data file name, ignoring ASCII case, is
 * refused with a message; otherwise the store writes the backup there.
 */
#include "forms/BackupData.h"

#include "store/EventStore.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace kestrin {

namespace {

// Only a to z change, so other bytes must match exactly.
std::string upperAsciiLetters(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace

std::optional<QString> RunSaveDialog(QWidget* parent, const SaveDialogSetup& setup)
{
    QFileDialog dialog(parent, QString(), setup.folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(setup.nameFilter);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(setup.fileName);
    // A cancelled dialog or an empty selection both give nothing, and the caller then stops.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::string ChangeFileExt(const std::string& path, const std::string& ext)
{
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.find_last_of('.');
    // A dot counts only after the last slash or backslash: "C:\a.b\data" gives "C:\a.b\data.bak",
    // "data.txt" gives "data.bak".
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExt ? path.substr(0, dot) : path) + ext;
}

void BackupDataFile(EventStore& store, QWidget* parent, const SaveDialogRunner& run)
{
    const SaveDialogSetup setup{
        QCoreApplication::translate("kestrin::BackupData", "Backup files (*.bak)"),
        QString::fromStdString(store.where.DataFolder),
        QString::fromStdString(ChangeFileExt(store.where.DataFileName, ".bak")),
    };
    const std::optional<QString> chosen = run(parent, setup);
    if (!chosen)
        return;
    const std::string path = chosen->toStdString();
    if (upperAsciiLetters(path) == upperAsciiLetters(store.where.DataFileName)) {
        store.messages.showMessage(
            QCoreApplication::translate("kestrin::BackupData", "Backup file has same name as the Data file").toStdString());
        return;
    }
    store.WriteBackup(path);
}

} // namespace kestrin
