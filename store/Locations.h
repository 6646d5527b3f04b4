#pragma once

#include "platform/FileOps.h"
#include "platform/Messages.h"
#include "platform/SystemInfo.h"

#include <string>

namespace kestrin {

// The folders and files of the program. Folder paths end in a separator.
struct Locations {
    std::string AppFolder;        // the executable's folder
    std::string DataFolder;       // <documents>/Ardwell/Kestrin/
    std::string DataFileName;     // DataFolder + "KESTRIN32.DAT"
    std::string SettingsIniName;  // DataFolder + "kestrin.ini"
    std::string ProgramIniName;   // DataFolder + executable name with ".ini"
};

// Sets AppFolder and DataFolder, creates the data folder (silently passing
// over folders it cannot create), removes the temporary files that saves cut
// short by a crash left there, and copies the help archives "qvpgs.hgz" and
// "qvimg.hgz" into it when they are missing there, each from where
// HelpArchiveSource finds it. Also sets
// DataFileName, SettingsIniName and ProgramIniName before any copy. Throws
// Failure("Error Opening <path>") or Failure("Error Creating <path>") when a
// copy fails; AppFolder and DataFolder are set before that can happen.
void SetupFolders(Locations& where, SystemInfo& system, Messages& messages, FileOps& ops);

// The help archive `name` the program ships: the file in appFolder (a build
// tree) or else in appFolder's ../share/kestrin-editor/ (an installed program,
// the executable in <prefix>/bin/); an empty text when neither exists.
std::string HelpArchiveSource(const std::string& appFolder, const std::string& name, FileOps& ops);

// The data folder SetupFolders sets, found without a message and without
// touching any file (the program's start takes its lock there first).
std::string DataFolderPath(SystemInfo& system);

// Sets DataFileName and SettingsIniName from DataFolder (the main window's
// creation does this right after SetupFolders, also when SetupFolders failed).
void SetDataPaths(Locations& where);

// The user's documents folder; shows "error getting this path: " CR LF and the
// text when the system cannot say, and returns an empty text then.
std::string GetSpecialFolder(SystemInfo& system, Messages& messages);
// Appends the separator to a non-empty path that does not end in one.
std::string AddTrailingBackslash(const std::string& path);
// Copies a file into a folder under its own name, replacing a file there
// whole or not at all: a copy cut short would pass for the file next time.
// Throws Failure("Error Opening <source>") when the source cannot be opened
// or read, Failure("Error Creating <target>") when the copy cannot be written.
void CopyFileInto(const std::string& source, const std::string& destinationFolder, FileOps& ops);
// The program's own INI file in folder: the executable's file name (from a
// path or a bare name) with its extension, if any, replaced by ".ini".
std::string ProgramIniNameIn(const std::string& folder, const std::string& executable);
// The logon name, or an empty text.
std::string GetCurrentUserName(SystemInfo& system);

} // namespace kestrin
