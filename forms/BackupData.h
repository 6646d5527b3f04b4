#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace kestrin {

class EventStore;

// How the backup's save dialog is prepared.
struct SaveDialogSetup {
    QString nameFilter;  // "Backup files (*.bak)"
    QString folder;      // the data folder
    QString fileName;    // the data file's path with ".bak" for its extension
};

// Shows a save dialog; the chosen path, or nothing when the user cancelled.
using SaveDialogRunner = std::function<std::optional<QString>(QWidget* parent, const SaveDialogSetup&)>;

// The real save dialog: no question before replacing a file, no extension
// added to a typed name.
std::optional<QString> RunSaveDialog(QWidget* parent, const SaveDialogSetup& setup);

// The data file's path with its extension (if any) replaced by ext.
std::string ChangeFileExt(const std::string& path, const std::string& ext);

// The Backup Data File command: asks for a path, refuses the data file's own
// path in any case of A to Z with "Backup file has same name as the Data
// file", and otherwise writes every event there through WriteBackup.
void BackupDataFile(EventStore& store, QWidget* parent, const SaveDialogRunner& run = RunSaveDialog);

} // namespace kestrin
